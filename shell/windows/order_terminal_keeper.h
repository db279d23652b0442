#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;

namespace orvel {

// Makes the order-terminal window with the list as its owner; null when it
// could not be made.
using OrderTerminalOpener = std::function<QWidget*(QWidget* owner)>;

// The order-terminal window of a stage list: made once by the opener and
// shown again on each call; its closing message frees it, after which the
// list reads its rows again (the terminal may have added orders).
class OrderTerminalKeeper {
public:
    explicit OrderTerminalKeeper(QWidget* owner) : owner_(owner) {}
    OrderTerminalKeeper(const OrderTerminalKeeper&) = delete;
    OrderTerminalKeeper& operator=(const OrderTerminalKeeper&) = delete;

    // Takes the opener; the item (when given) shows and is enabled only when
    // the terminal is in use and there is a window to open.
    void SetOpener(OrderTerminalOpener opener, QAction* item, bool inUse);
    bool HasOpener() const { return static_cast<bool>(open_); }
    // Makes the window on the first call, then shows and raises it.
    void Show();
    // True when windowId is the order terminal's and its window was open:
    // the window is deleted once the events of its closing are through.
    // Any other id is the owner's own to handle.
    bool Closed(int windowId);

private:
    QWidget* owner_;
    OrderTerminalOpener open_;
    QPointer<QWidget> window_;
};

} // namespace orvel
