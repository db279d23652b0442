#pragma once

#include "data/frames/orvel_object.h"

#include <functional>
#include <memory>

class QEvent;
class QWidget;

namespace orvel {

class PickerReferences;

// A list whose picked row needs more than its own table row (a customer with
// its SIDOSDET row) gives it through this.
class PickedRowSource {
public:
    virtual ~PickedRowSource() = default;
    virtual std::unique_ptr<DA3OrvelDbObj> ReadPickedRow() = 0;
};

// The current row of a picker as a new object: a PickedRowSource's own, a
// register list's CreateCurrentObject, or the row of a table list's table.
// Null when the picker has no current row or cannot read it.
std::unique_ptr<DA3OrvelDbObj> ReadPickedRow(QWidget* picker);

// The picker kept under the pick id, made by make on first use, shown and
// raised; null when none could be made.
QWidget* ShowPicker(PickerReferences& pickers, int pickId, const std::function<QWidget*()>& make);

// What a focus event means to a code field that is resolved when left
// changed: entered, left, or neither. Losing the focus to another window (a
// picker, a message) or a popup is no exit.
enum class FieldFocus { None, Entered, Left };
FieldFocus FieldFocusChange(const QEvent* event);

} // namespace orvel
