#pragma once

#include "data/frames/orvel_object.h"

#include <memory>

class QWidget;

namespace orvel {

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

} // namespace orvel
