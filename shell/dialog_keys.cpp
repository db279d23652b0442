#include "shell/dialog_keys.h"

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
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return EnterAction::Pass;
    if (auto* button = qobject_cast<QPushButton*>(receiver); button && button->isEnabled())
        return EnterAction::ClickFocused;
    if (!enterAsTab)
        return EnterAction::Pass;
    if (qobject_cast<QPlainTextEdit*>(receiver) || qobject_cast<QTextEdit*>(receiver))
        return EnterAction::Pass;
    return EnterAction::NextControl;
}

KeyPreview::KeyPreview(QDialog* dialog, Handler handler)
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
    if (!widget || widget->window() != dialog_)
        return false;
    return handler_(watched, static_cast<QKeyEvent*>(event));
}

} // namespace orvel
