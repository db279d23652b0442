#pragma once

#include "shell/dialogs/ok_dialog.h"

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;

namespace orvel {

// "Valitse pankkitilit": the company accounts whose reference-payment files
// are read. Box n is offered (enabled, checked, captioned) only when account
// n has its text and a reference-file name in the settings.
class TUIP3KtllukuVal : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3KtllukuVal(QWidget* owner);
    // The chosen accounts, 0-3, in account order.
    std::vector<int> ChosenAccounts() const;

    std::array<QCheckBox*, 4> CBTili{};
};

// "Valitse pankkitili": the account the settlement's payments are booked to,
// of the accounts with their text and IBAN; the first account is chosen when
// it is listed. OK is enabled only with an account chosen.
class TUIP3PaytrailVal : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3PaytrailVal(QWidget* owner);
    // The account (0-3) of the chosen entry; -1 when none is chosen.
    int ChosenAccount() const;
    // True when an account other than the first has an IBAN, so that the
    // choice is asked at all.
    static bool Needed();

    QButtonGroup* RGPankkitili;
};

} // namespace orvel
