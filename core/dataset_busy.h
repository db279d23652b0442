#pragma once

#include "core/data_controls.h"

namespace orvel {

// Busy state around a long pass over a data set:
// 0 remembers the current position, disables the controls and shows the
//   hourglass cursor;
// 1 enables the controls, restores the normal cursor and, when the data set
//   is not empty, returns to the remembered position and forgets it;
// 2 only restores the normal cursor.
// Other modes do nothing. There is one remembered position for the whole
// program, so calls must not be nested. GUI thread only.
void SetDatasetBusy(int mode, DataControls& dataset);

} // namespace orvel
