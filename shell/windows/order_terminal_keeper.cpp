/*
 * Holds one window in a QPointer that Show fills through the opener and Closed empties, so a later
 * Show makes a fresh one.
 */
#include "shell/windows/order_terminal_keeper.h"

#include "shell/menus/window_ids.h"

#include <QAction>

#include <utility>

namespace orvel {

void OrderTerminalKeeper::SetOpener(OrderTerminalOpener opener, QAction* item, bool inUse) {
    open_ = std::move(opener);
    if (item == nullptr)
        return;
    const bool shown = inUse && HasOpener();
    item->setEnabled(shown);
    item->setVisible(shown);
}

void OrderTerminalKeeper::Show() {
    if (!open_)
        return;
    if (window_ == nullptr)
        window_ = open_(owner_);
    if (window_ == nullptr)
        return;
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool OrderTerminalKeeper::Closed(int windowId) {
    if (windowId != ListWindowId::TUIR3Tilauspaate || window_ == nullptr)
        return false;
    window_->deleteLater();
    // Deletion waits for the event loop, so the pointer is emptied now; a Show before then would
    // otherwise raise the dying window.
    window_ = nullptr;
    return true;
}

} // namespace orvel
