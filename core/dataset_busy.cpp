#include "core/dataset_busy.h"

#include <QCursor>
#include <QGuiApplication>

namespace orvel {

namespace {

QVariant savedPosition;
bool cursorShown = false;

void ShowBusyCursor() {
    if (cursorShown || qGuiApp == nullptr)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    cursorShown = true;
}

// Pops only the cursor this module pushed, so a second restore (mode 2 then
// mode 1) leaves other override cursors alone.
void RestoreCursor() {
    if (!cursorShown)
        return;
    cursorShown = false;
    if (qGuiApp != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

void SetDatasetBusy(int mode, BusyDataset& dataset) {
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
