#pragma once

#include "platform/store/value.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace orvel {

class TVEK3Table;

// The current row of a picker list, column by column, whichever list it is
// (a party list or a code register): the asking window takes the columns it
// needs (the id, the code) and reads the rest through its own finders.
struct PickedRow {
    bool valid = false;
    QHash<QString, store::Value> values;

    std::int32_t Integer(const QString& column) const;
    QString Text(const QString& column) const;
};

// The table a picker list shows; null for a window that is not a list.
TVEK3Table* TableOfPicker(QWidget* picker);
PickedRow CurrentRowOfPicker(QWidget* picker);
// Frees the picker (later, outside its own event) and forgets it.
void ClosePicker(QPointer<QWidget>& picker);

} // namespace orvel
