#pragma once

#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/picker_references.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace orvel {

class NumberEdit;

// "Määrä ja hinta": the quantity, unit, price, discount and VAT code of the
// row a product was just picked for, in one dialog; the caller fills the
// fields and reads them after OK. Changing the VAT code shows that code's
// price-includes-VAT percentage and the matching price caption.
class TUIP3Myynhint : public TVEK3OK {
    Q_OBJECT
public:
    // priceCaption: the window's price caption; currency: the order's.
    TUIP3Myynhint(QWidget* owner, const QString& priceCaption, const QString& currency);
    ~TUIP3Myynhint() override;

    // The VAT code's included percentage and the price caption.
    void ShowVatCode();
    // "Näytä alvkoodit" (F5): the VAT codes as a picker.
    void SBAlvkoodiClick();

    NumberEdit* NumMaara;
    QLineEdit* EditYksikko;
    QLabel* LblHinta;
    NumberEdit* NumHinta;
    QLineEdit* EditValuutta;
    QLineEdit* EditAlennus;
    NumberEdit* NumAlvkoodi;
    QToolButton* SBAlvkoodi;
    NumberEdit* NumAlvpros;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    PickerReferences pickers_;
};

} // namespace orvel
