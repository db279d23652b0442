#pragma once

#include <QVariant>

namespace orvel {

// What SetDatasetBusy needs of a data set; the table frames implement it.
class BusyDataset {
public:
    virtual ~BusyDataset() = default;
    // An opaque position that GotoBookmark can return to.
    virtual QVariant GetBookmark() = 0;
    virtual void GotoBookmark(const QVariant& bookmark) = 0;
    virtual bool IsEmpty() const = 0;
    // Stop and restart repainting the controls bound to the data set.
    virtual void DisableControls() = 0;
    virtual void EnableControls() = 0;
};

// Busy state around a long pass over a data set:
// 0 remembers the current position, disables the controls and shows the
//   hourglass cursor;
// 1 enables the controls, restores the normal cursor and, when the data set
//   is not empty, returns to the remembered position and forgets it;
// 2 only restores the normal cursor.
// Other modes do nothing. There is one remembered position for the whole
// program, so calls must not be nested. GUI thread only.
void SetDatasetBusy(int mode, BusyDataset& dataset);

} // namespace orvel
