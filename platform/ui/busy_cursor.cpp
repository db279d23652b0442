/*
 * Puts up Qt's wait cursor in two ways, scoped by an object or by paired calls, both keeping Qt's
 * override stack balanced.
 */
#include "platform/ui/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace orvel {

BusyCursor::BusyCursor() {
    if (qGuiApp == nullptr)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    shown_ = true;
}

BusyCursor::~BusyCursor() {
    if (shown_ && qGuiApp != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

void ShowOverrideWaitCursor(bool busy) {
    // Counts only this function's pushes, so an unmatched false at zero pops nothing.
    static int pushed = 0;
    if (busy) {
        if (qGuiApp == nullptr)
            return;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ++pushed;
    } else if (pushed > 0) {
        --pushed;
        if (qGuiApp != nullptr)
            QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace orvel
