#pragma once

#include "core/data_controls.h"

#include <QVariant>

namespace orvel {

// Busy state around a long pass over a data set, for as long as the scope
// lives: it remembers the current position, switches the bound controls off
// and shows the hourglass; when it ends it switches the controls on again,
// brings the normal cursor back and, when the data set is not empty, returns
// to the remembered position. Each scope keeps its own position, so passes may
// nest, and an exception leaves the data set as a normal end does. A null data
// set (a list with no table open) makes a scope that does nothing. GUI thread
// only.
class DatasetBusyScope {
public:
    explicit DatasetBusyScope(DataControls* dataset);
    explicit DatasetBusyScope(DataControls& dataset) : DatasetBusyScope(&dataset) {}
    ~DatasetBusyScope();
    DatasetBusyScope(const DatasetBusyScope&) = delete;
    DatasetBusyScope& operator=(const DatasetBusyScope&) = delete;

    // Brings the normal cursor back before the pass ends, e.g. before a
    // preview window opens; the controls stay off.
    void RestoreCursor();
    // The pass ends on the row it reached instead of the remembered one.
    void StayOnCurrentRow() { position_.clear(); }

private:
    DataControls* dataset_;
    QVariant position_;
    bool cursorShown_ = false;
};

} // namespace orvel
