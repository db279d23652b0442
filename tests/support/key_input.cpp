/*
 * Sends synthetic key and focus events straight to a widget, without the window system. sendEvent
 * returns once the handlers have run, so their direct effects are in place when a call ends.
 */
#include "tests/support/key_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace orvel::test {

void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The press may delete the widget, as a key that closes a window can; the pointer then turns
    // null and no release is sent.
    const QPointer<QWidget> target(widget);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
}

void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

void TypeIntoField(QLineEdit* field, const QString& text) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field, &in);
    field->selectAll();
    field->del();
    TypeText(field, text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

} // namespace orvel::test
