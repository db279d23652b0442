#include "core/dataset_busy.h"

#include "core/wait_cursor.h"

namespace orvel {

namespace {

QVariant savedPosition;
bool cursorShown = false;

void ShowBusyCursor() {
    if (cursorShown)
        return;
    ShowWaitCursor(true);
    cursorShown = true;
}

// Takes away only the cursor this module showed, so a second restore (mode 2
// then mode 1) leaves other override cursors alone.
void RestoreCursor() {
    if (!cursorShown)
        return;
    cursorShown = false;
    ShowWaitCursor(false);
}

} // namespace

void SetDatasetBusy(int mode, DataControls& dataset) {
    switch (mode) {
    case 0:
        savedPosition = dataset.GetBookmark();
        dataset.DisableControls();
        ShowBusyCursor();
        break;
    case 1:
        dataset.EnableControls();
        RestoreCursor();
        if (!dataset.IsEmpty() && savedPosition.isValid()) {
            dataset.GotoBookmark(savedPosition);
            savedPosition.clear();
        }
        break;
    case 2:
        RestoreCursor();
        break;
    default:
        break;
    }
}

} // namespace orvel
