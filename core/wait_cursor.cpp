#include "core/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <utility>

namespace orvel {
namespace {

std::function<void(bool)>& Hook() {
    static std::function<void(bool)> hook;
    return hook;
}

void OverrideCursor(bool busy) {
    // Pops only what was pushed here, so a stray end leaves others' cursors alone.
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

} // namespace

std::function<void(bool)> SetWaitCursorHook(std::function<void(bool)> hook) {
    return std::exchange(Hook(), std::move(hook));
}

void ShowWaitCursor(bool busy) {
    if (Hook())
        Hook()(busy);
    else
        OverrideCursor(busy);
}

} // namespace orvel
