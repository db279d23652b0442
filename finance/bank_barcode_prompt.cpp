#include "finance/bank_barcode_prompt.h"

#include "platform/ui/form_building.h"

#include <QGridLayout>
#include <QLineEdit>

namespace orvel {

namespace {
// A bank barcode of version 2 or 4 is 54 digits.
constexpr int kBarcodeDigits = 54;
} // namespace

TUIP3Pankkiean::TUIP3Pankkiean(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Pankkiean"));
    setWindowTitle(QStringLiteral("Pankkiviivakoodi"));
    EditPankkiean = new QLineEdit(PanelForm);
    EditPankkiean->setObjectName(QStringLiteral("EditPankkiean"));
    SetPictureMask(EditPankkiean, QString(kBarcodeDigits, QLatin1Char('9')));
    EditPankkiean->setMinimumWidth(EditPankkiean->fontMetrics().averageCharWidth() * (kBarcodeDigits + 4));
    AddFieldRow(PanelLayout(), QStringLiteral("LblPankkiean"), QStringLiteral("Viivakoodi"), EditPankkiean);
    // The scanner's Enter closes the prompt with OK.
    SetEnterAsTab(0);
    EditPankkiean->setFocus();
}

QString TUIP3Pankkiean::GetBarcode() const {
    return EditPankkiean->text().trimmed();
}

} // namespace orvel
