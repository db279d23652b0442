/*
 * Gives dialogs a common way to treat Enter, preview keys and receive window messages. KeyPreview
 * catches a key press before the focused control and passes it to the dialog's handler, which can
 * call RunEnterKey to have Enter classified and carried out. Throughout, true means the event is
 * used up and false lets it travel on.
 */
#include "shell/dialogs/dialog_keys.h"

#include "shell/windows/window_messages.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace orvel {

EnterAction ClassifyEnter(QObject* receiver, const QKeyEvent* key, bool enterAsTab) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return EnterAction::Pass;
    // Keypad Enter carries KeypadModifier, so that bit is masked out; Shift+Enter or Ctrl+Enter
    // still passes.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return EnterAction::Pass;
    // A disabled button is not clicked: Enter then moves on with Enter-as-Tab and passes without
    // it.
    if (auto* button = qobject_cast<QPushButton*>(receiver); button && button->isEnabled())
        return EnterAction::ClickFocused;
    if (!enterAsTab)
        return EnterAction::Pass;
    if (qobject_cast<QPlainTextEdit*>(receiver) || qobject_cast<QTextEdit*>(receiver))
        return EnterAction::Pass;
    return EnterAction::NextControl;
}

bool RunEnterKey(QObject* receiver, const QKeyEvent* key, bool enterAsTab, const std::function<void()>& focusNext) {
    switch (ClassifyEnter(receiver, key, enterAsTab)) {
    case EnterAction::ClickFocused:
        // The cast holds because ClickFocused is returned only after the receiver proved to be a
        // QPushButton.
        static_cast<QPushButton*>(receiver)->click();
        return true;
    case EnterAction::NextControl:
        focusNext();
        return true;
    case EnterAction::Pass:
        break;
    }
    return false;
}

bool DispatchDialogMessage(QEvent* event, const std::function<void(int)>& pickAccepted,
                           const std::function<void(int)>& childClosed) {
    WindowMessageEvent* message = AsWindowMessage(event);
    if (message == nullptr)
        return false;
    if (message->message() == UM_PICKACCEPTED) {
        pickAccepted(message->wParam);
        return true;
    }
    if (message->message() == UM_CHILDCLOSED) {
        childClosed(message->wParam);
        return true;
    }
    return false;
}

KeyPreview::KeyPreview(QWidget* dialog, Handler handler)
    : QObject(dialog), dialog_(dialog), handler_(std::move(handler)) {
    // Key events go to the focused control first; an application filter is
    // the one place that sees them before it, as the form's key preview did.
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees the whole application's keys; comparing the top-level window leaves other
    // windows alone, including a message box opened from this dialog.
    if (!widget || widget->window() != dialog_)
        return false;
    return handler_(watched, static_cast<QKeyEvent*>(event));
}

} // namespace orvel
