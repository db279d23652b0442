#pragma once

#include <QObject>

#include <functional>

class QDialog;
class QEvent;
class QKeyEvent;

namespace orvel {

// Modal results of the dialogs: the platform's OK and Cancel.
inline constexpr int kModalResultOk = 1;
inline constexpr int kModalResultCancel = 2;

// What Enter does in a dialog whose form sees the keys first.
enum class EnterAction {
    Pass,         // leave it to the focused control and the dialog (default button)
    ClickFocused, // the focused push button is clicked
    NextControl,  // swallowed; focus moves to the next control
};

// Enter (Return or keypad Enter, no other modifier) on a push button clicks
// it; with Enter-as-Tab on it moves to the next control, except in a
// multi-line text, which takes the line break.
EnterAction ClassifyEnter(QObject* receiver, const QKeyEvent* key, bool enterAsTab);

// Does what ClassifyEnter decides: clicks the focused push button, or calls
// focusNext (the dialog's focusNextChild). True when the key was used.
bool RunEnterKey(QObject* receiver, const QKeyEvent* key, bool enterAsTab, const std::function<void()>& focusNext);

// Hands UM_PICKACCEPTED and UM_CHILDCLOSED to the dialog's handlers with the
// message's wParam. True when the event was one of them.
bool DispatchDialogMessage(QEvent* event, const std::function<void(int pickCode)>& pickAccepted,
                           const std::function<void(int windowId)>& childClosed);

// Sees every key press meant for a control of one dialog before the control
// does and hands it to the dialog's handler; the handler returns true to
// consume the key. Lives as a child of the dialog (or list window).
class KeyPreview final : public QObject {
public:
    using Handler = std::function<bool(QObject* receiver, QKeyEvent* key)>;
    KeyPreview(QWidget* window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* dialog_;
    Handler handler_;
};

} // namespace orvel
