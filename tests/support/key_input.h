#pragma once

#include <QString>
#include <Qt>

class QLineEdit;
class QWidget;

namespace orvel::test {

// Delivers a key press and release to the widget as the keyboard would: the
// application's filters first, then the widget, then its parents while the
// key is left unhandled. The widget's window is shown and does not need focus.
void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types the text into the widget one character at a time.
void TypeText(QWidget* widget, const QString& text);

// Enters the field, empties it, types the text key by key and leaves it with
// Tab, as the user does: the field's enter and exit steps run.
void TypeIntoField(QLineEdit* field, const QString& text);

} // namespace orvel::test
