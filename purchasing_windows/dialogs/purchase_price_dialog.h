#pragma once

#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/picker_references.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace orvel {

class NumberEdit;

// "Määrä ja hinta": the quantity, unit, price, discount and VAT code of the
// purchase row being entered. The caller copies the row entry's values into
// the fields, shows the dialog and copies them back on OK. Leaving or picking
// the VAT code shows that code's VAT-included percentage and the price caption
// that goes with it.
class TUIP3Ostohinta : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Ostohinta(QWidget* owner);
    ~TUIP3Ostohinta() override;

    // "Hin. sis alv %" from the code's entry in VatRateTable, then the caption.
    void NumAlvkoodiExit();
    // "Ostohinta ei alv" or "Ostohinta sis alv" by the shown percentage.
    void UpdatePriceLabel();
    // SBAlv and F5: the VAT codes as a picker on the typed code.
    void SBAlvClick();

    NumberEdit* NumMaara;
    QLineEdit* EditYksikko;
    QLabel* LblHinta;
    NumberEdit* NumHinta;
    QLineEdit* EditVal1;
    QLineEdit* EditAlennus;
    NumberEdit* NumAlvkoodi;
    QToolButton* SBAlv;
    NumberEdit* NumAlvprosrivi;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    PickerReferences pickers_;
};

} // namespace orvel
