#pragma once

#include "platform/ui/form_building.h"

#include <QString>

#include <cstdint>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace orvel {

class NumberEdit;
class TVEK3OK;

// Digits before the decimal separator of an amount field.
inline constexpr int kAmountDigits = 10;

// A number as a field shows it: empty for 0 (none).
QString NumberOrEmpty(std::int32_t number);
// A percent in the tenths the stored rows keep it in (12.5 -> 125).
std::int16_t TenthsOf(double percent);

// Field makers of the order window and its dialogs: every field is named as
// the form names it and is wide enough for its longest value.

// A text field of at most length characters; a picture mask of one letter
// (such as "X") applies to every character.
QLineEdit* MakeTextField(QWidget* parent, const QString& name, int length, const QString& picture = QString());
// A code field (payment terms, currency, group): wide enough for its length
// in the widest capitals and no wider, so that the button or field beside it
// stays close.
QLineEdit* MakeCodeField(QWidget* parent, const QString& name, int length, const QString& picture = QString());
// A number field with the given digits before and after the decimal
// separator; negative values only when allowNegative.
NumberEdit* MakeNumberField(QWidget* parent, const QString& name, int integerDigits, int decimals,
                            bool allowNegative = true);
// The three-letter currency code beside an amount, no wider than its code.
QLineEdit* MakeCurrencyView(QWidget* parent, const QString& name);
// An amount the window works out: read-only and passed over by the focus.
NumberEdit* MakeComputedAmount(QWidget* parent, const QString& name, int decimals = 2);
// The "..." button beside a field that opens its list; never takes the focus
// from the field.
QToolButton* MakeSpeedButton(QWidget* parent, const QString& name);
// A caption whose "&" key focuses buddy (none when null).
QLabel* MakeFieldLabel(QWidget* parent, const QString& name, const QString& caption, QWidget* buddy = nullptr);
// Widgets side by side in one grid cell, packed to the left unless stretch is off.
QWidget* PackLeft(QWidget* parent, const std::vector<QWidget*>& widgets, bool stretch = true);

// A field in the dialog's next row with its caption; returns the label, named
// "Lbl" + the field's name without its first three or four letters ("Edit",
// "Num").
QLabel* AddDialogField(TVEK3OK* dialog, QWidget* field, const QString& caption);

// The text of a number field's value, or empty for a zero value when
// zeroBlank (fields that show nothing for "none").
void ShowNumber(NumberEdit* field, double value, bool zeroBlank = false);

// Cuts the fields' signals to their dialog: a field that loses the focus
// while the dialog is being destroyed must not run the dialog's exit
// handlers. For the destructors of dialogs that act when a field is left.
void DisconnectFields(QWidget* dialog);

} // namespace orvel
