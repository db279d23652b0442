/*
 * Builds the two-field prompt and moves its values in and out. The constructor creates both
 * fields, falls back to default Finnish labels when the caller passes empty ones, and enables and
 * focuses the fields by mode. After that SetKey and SetNumber fill them, and GetKey and GetNumber
 * read them back.
 */
#include "parties/key_number_prompt.h"

#include "platform/ui/form_building.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvel {

TUIP3Aakkosno::TUIP3Aakkosno(QWidget* owner, const QString& caption, const QString& keyLabel, int keyLength,
                             const QString& numberLabel, int mode)
    : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Aakkosno"));
    setWindowTitle(caption);
    EditAakkos = new QLineEdit(PanelForm);
    EditAakkos->setObjectName(QStringLiteral("EditAakkos"));
    // The mask repeats X keyLength times: a length of 3 gives XXX.
    SetPictureMask(EditAakkos, QString(keyLength, QLatin1Char('X')));
    EditAakkos->setMinimumWidth(EditAakkos->fontMetrics().averageCharWidth() * 32);
    LblAakkos = AddFieldRow(PanelLayout(), QStringLiteral("LblAakkos"),
                            keyLabel.isEmpty() ? QStringLiteral("Aakkostustunnus") : keyLabel, EditAakkos);
    NumNumero = new NumberEdit(0, 0, 999999, PanelForm);
    NumNumero->setObjectName(QStringLiteral("NumNumero"));
    NumNumero->setMaxLength(6);
    LblNumero = AddFieldRow(PanelLayout(), QStringLiteral("LblNumero"),
                            numberLabel.isEmpty() ? QStringLiteral("Numero") : numberLabel, NumNumero);
    // Enabling comes before focusing, because Qt gives no focus to a disabled widget. A mode other
    // than 1 or 2 leaves both fields enabled.
    NumNumero->setEnabled(mode != 1);
    EditAakkos->setEnabled(mode != 2);
    if (mode == 2)
        NumNumero->setFocus();
    else
        EditAakkos->setFocus();
}

void TUIP3Aakkosno::SetKey(const QString& text) {
    if (!text.isEmpty())
        EditAakkos->setText(text.left(EditAakkos->maxLength()));
}

void TUIP3Aakkosno::SetNumber(std::int32_t number) {
    NumNumero->SetValue(number);
}

QString TUIP3Aakkosno::GetKey() const {
    return EditAakkos->text();
}

std::int32_t TUIP3Aakkosno::GetNumber() const {
    return static_cast<std::int32_t>(NumNumero->Value());
}

} // namespace orvel
