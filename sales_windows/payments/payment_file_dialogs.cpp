/*
 * Builds the two dialogs that choose company accounts for the payment files: check boxes for
 * several reference files, radio buttons for the one account of a settlement. Both fill their
 * choices from the settings once, in the constructor, and return zero-based account numbers, while
 * object names and the fallback caption count from one. The caller reads the choice after the
 * dialog is accepted.
 */
#include "sales_windows/payments/payment_file_dialogs.h"

#include "core/bank_accounts.h"
#include "core/settings_bank_accounts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

// The account must be 0-3. Trimming makes a name of only spaces count as no file.
QString ReferenceFileOf(int account) {
    const BankAccountSettings& bank = BankAccountGroup();
    const QString* files[] = {&bank.BankReferenceFile1, &bank.BankReferenceFile2, &bank.BankReferenceFile3,
                              &bank.BankReferenceFile4};
    return files[account]->trimmed();
}

QString IbanOf(int account) {
    const BankAccountSettings& bank = BankAccountGroup();
    const QString* ibans[] = {&bank.BankIban1, &bank.BankIban2, &bank.BankIban3, &bank.BankIban4};
    return ibans[account]->trimmed();
}

} // namespace

TUIP3KtllukuVal::TUIP3KtllukuVal(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3KtllukuVal"));
    setWindowTitle(QStringLiteral("Valitse pankkitilit"));
    auto* group = new QGroupBox(QStringLiteral("Valitse pankkitilit joilta KTL-tiedosto luetaan"), this);
    group->setObjectName(QStringLiteral("GBTilit"));
    auto* layout = new QVBoxLayout(group);
    for (int account = 0; account < 4; ++account) {
        const QString text = GetBankAccountText(account);
        // Both the account text and a file name are needed. Without either, the box stays in its
        // place, disabled and unchecked, with a numbered caption: account 2 shows as "Pankkitili
        // 3".
        const bool offered = !text.trimmed().isEmpty() && !ReferenceFileOf(account).isEmpty();
        auto* box = new QCheckBox(offered ? text : QStringLiteral("Pankkitili %1").arg(account + 1), group);
        box->setObjectName(QStringLiteral("CBTili%1").arg(account + 1));
        box->setEnabled(offered);
        box->setChecked(offered);
        layout->addWidget(box);
        CBTili[static_cast<std::size_t>(account)] = box;
    }
    PanelLayout()->addWidget(group, 0, 0);
}

std::vector<int> TUIP3KtllukuVal::ChosenAccounts() const {
    std::vector<int> chosen;
    for (int account = 0; account < 4; ++account)
        if (CBTili[static_cast<std::size_t>(account)]->isEnabled() &&
            CBTili[static_cast<std::size_t>(account)]->isChecked())
            chosen.push_back(account);
    return chosen;
}

TUIP3PaytrailVal::TUIP3PaytrailVal(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3PaytrailVal"));
    setWindowTitle(QStringLiteral("Valitse pankkitili"));
    auto* group = new QGroupBox(QStringLiteral("Valitse pankkitili, jolle Paytrail maksut kohdistetaan"), this);
    group->setObjectName(QStringLiteral("RGPankkitili"));
    auto* layout = new QVBoxLayout(group);
    RGPankkitili = new QButtonGroup(this);
    for (int account = 0; account < 4; ++account) {
        const QString text = GetBankAccountText(account);
        if (text.trimmed().isEmpty() || IbanOf(account).isEmpty())
            continue;
        auto* button = new QRadioButton(text, group);
        button->setObjectName(QStringLiteral("RBTili%1").arg(account + 1));
        // The button id is the account number, not the position in the list. With accounts 0 and 2
        // listed the ids are 0 and 2, so ChosenAccount can return checkedId as it is.
        RGPankkitili->addButton(button, account);
        layout->addWidget(button);
        // If account 0 is not listed, nothing is preselected and checkedId stays -1 until the user
        // picks.
        if (account == 0)
            button->setChecked(true);
    }
    PanelLayout()->addWidget(group, 0, 0);
    // No payment is booked to no account.
    ButtonOk->setEnabled(RGPankkitili->checkedId() >= 0);
    connect(RGPankkitili, &QButtonGroup::idToggled, this,
            [this] { ButtonOk->setEnabled(RGPankkitili->checkedId() >= 0); });
}

int TUIP3PaytrailVal::ChosenAccount() const {
    return RGPankkitili->checkedId();
}

// Starts from account 1, since account 0 is what the caller falls back on when this returns false.
bool TUIP3PaytrailVal::Needed() {
    for (int account = 1; account < 4; ++account)
        if (!IbanOf(account).isEmpty())
            return true;
    return false;
}

} // namespace orvel
