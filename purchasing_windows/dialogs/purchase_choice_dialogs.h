#pragma once

#include "shell/dialogs/ok_dialog.h"

class QPushButton;

namespace orvel {

// "Valitse tulostus" of purchase orders: "   &1 - Ostotilaus" prints the
// order and closes with OK; the base's OK button, captioned "Esikatselu",
// toggles between printer and preview without closing and names the other
// choice.
class TUIP3TulvalOsto : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3TulvalOsto(QWidget* owner);

    // 1 once the order was chosen.
    int PrintOrder() const { return printOrder_; }
    // 0 printer, 1 preview.
    int Preview() const { return preview_; }
    // The print mode the callers read on OK: the preview flag, or 2 (the
    // electronic copy) when SetElectronic disabled the toggle.
    int PrintMode() const;
    // An electronic print: the toggle disabled.
    void SetElectronic();

    void ButtonOkClick();
    void BtnOstotilausClick();

    QPushButton* BtnOstotilaus;

private:
    int printOrder_ = 0;
    int preview_ = 0;
    bool electronic_ = false;
};

// "Taltiointi valinta": "   &1 - Odottaa laskua" chooses the state 40 and
// closes with OK.
class TUIP3Ostotalval : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Ostotalval(QWidget* owner);

    // 40 once chosen, 0 before.
    int ChosenState() const { return state_; }

    void BtnOdotlaskClick();

    QPushButton* BtnOdotlask;

private:
    int state_ = 0;
};

} // namespace orvel
