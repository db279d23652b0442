/*
 * Builds the input fields, labels and buttons that the order window and its dialogs are made of,
 * each with its object name, input limit and width set in one place. The number makers rest on one
 * another: a computed amount is a number field made read-only, and a code field is a text field
 * with a fixed width. DisconnectFields belongs to the other end of a dialog's life, its
 * destructor.
 */
#include "sales_windows/order_window/order_fields.h"

#include "platform/ui/form_building.h"
#include "shell/dialogs/ok_dialog.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cmath>

namespace orvel {

namespace {

// The frame and the margins a line edit keeps beside its text.
constexpr int kFieldFrameRoom = 16;

// The first matching prefix is replaced: "NumLista" gives "LblLista" and "CBx" gives "Lblx". The
// match is case sensitive, and a name without a known prefix is kept whole after "Lbl".
QString LabelNameFor(const QString& fieldName) {
    for (const char* prefix : {"Edit", "Num", "View", "CB", "RG"}) {
        const QLatin1String p(prefix);
        if (fieldName.startsWith(p))
            return QStringLiteral("Lbl") + fieldName.mid(p.size());
    }
    return QStringLiteral("Lbl") + fieldName;
}

} // namespace

// A one-letter picture is repeated length times, a longer one is used as it stands, and without a
// picture length is the input limit. The minimum width stops growing at 40 characters, so a long
// text scrolls inside its field.
QLineEdit* MakeTextField(QWidget* parent, const QString& name, int length, const QString& picture) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (picture.size() == 1)
        SetPictureMask(edit, QString(length, picture.at(0)));
    else if (!picture.isEmpty())
        SetPictureMask(edit, picture);
    else
        edit->setMaxLength(length);
    edit->setMinimumWidth(FieldWidthFor(edit, qMin(length, 40)));
    return edit;
}

QLineEdit* MakeCodeField(QWidget* parent, const QString& name, int length, const QString& picture) {
    QLineEdit* edit = MakeTextField(parent, name, length, picture);
    // A code may be any letters: room for as many of the widest capital.
    const int widest = edit->fontMetrics().horizontalAdvance(QString(length, QLatin1Char('W'))) + kFieldFrameRoom;
    edit->setFixedWidth(qMax(edit->minimumWidth(), widest));
    return edit;
}

NumberEdit* MakeNumberField(QWidget* parent, const QString& name, int integerDigits, int decimals, bool allowNegative) {
    // The largest value the digits can show: 10 digits with 2 decimals give 9999999999.99, and 6
    // with none give 999999. The lower limit is its negative or 0.
    const double maximum = std::pow(10.0, integerDigits) - std::pow(10.0, -decimals);
    auto* edit = new NumberEdit(decimals, allowNegative ? -maximum : 0.0, maximum, parent);
    edit->setObjectName(name);
    // Sign, digits, separator and decimals.
    edit->setMinimumWidth(FieldWidthFor(edit, integerDigits + decimals + (decimals > 0 ? 2 : 1)));
    return edit;
}

QLabel* AddDialogField(TVEK3OK* dialog, QWidget* field, const QString& caption) {
    return AddFieldRow(dialog->PanelLayout(), LabelNameFor(field->objectName()), caption, field);
}

// Searches children at every depth and cuts each connection whose receiver is the dialog, lambdas
// with the dialog as context included. The dialog's own handling of its children is gone
// afterwards, so call it when the dialog is about to go.
void DisconnectFields(QWidget* dialog) {
    for (QObject* child : dialog->findChildren<QObject*>())
        QObject::disconnect(child, nullptr, dialog, nullptr);
}

void ShowNumber(NumberEdit* field, double value, bool zeroBlank) {
    field->SetValue(value, zeroBlank);
}

QString NumberOrEmpty(std::int32_t number) {
    return number == 0 ? QString() : QString::number(number);
}

std::int16_t TenthsOf(double percent) {
    return static_cast<std::int16_t>(percent * 10);
}

QLineEdit* MakeCurrencyView(QWidget* parent, const QString& name) {
    QLineEdit* field = MakeViewField(parent, name, 3);
    field->setMaximumWidth(field->minimumWidth());
    return field;
}

NumberEdit* MakeComputedAmount(QWidget* parent, const QString& name, int decimals) {
    NumberEdit* field = MakeNumberField(parent, name, kAmountDigits, decimals);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

QToolButton* MakeSpeedButton(QWidget* parent, const QString& name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    // Without focus the click leaves the cursor in the field, so the field's exit does not run
    // before its list opens.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* MakeFieldLabel(QWidget* parent, const QString& name, const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    if (buddy != nullptr)
        label->setBuddy(buddy);
    return label;
}

QWidget* PackLeft(QWidget* parent, const std::vector<QWidget*>& widgets, bool stretch) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    if (stretch)
        layout->addStretch();
    return row;
}

} // namespace orvel
