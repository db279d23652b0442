#pragma once

#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/picker_references.h"

class QButtonGroup;
class QGroupBox;
class QToolButton;

namespace orvel {

class NumberEdit;

// "Valitse hinta": where the prices of the unpriced arrivals come from.
class TUIP3Hintaval : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Hintaval(QWidget* owner, int basis);
    // 0 purchase price, 1 factory price.
    int ChosenBasis() const;

    QGroupBox* RGKaythint;
    QButtonGroup* Items;
};

// "Valuuttakurssi": the rate that converts the factory prices; F5 and the
// button take the rate of a currency picked from the register.
class TUIP3Valkurssi : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Valkurssi(QWidget* owner, double rate);
    ~TUIP3Valkurssi() override;
    double Rate() const;
    void MenuF5Click();

    NumberEdit* NumValkurssi;
    QToolButton* SBValkurssi;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    PickerReferences pickers_;
};

// The extra costs of the delivery, spread over the priced rows.
class TUIP3Saapkust : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Saapkust(QWidget* owner, double total);

    NumberEdit* NumHintyht;
    NumberEdit* NumLisakust;
    NumberEdit* NumAlvpros;
};

} // namespace orvel
