/*
 * Shows the company's settings in a tabbed dialog and opens a second dialog for the further
 * details of one bank account. SettingsToControls fills the fields and the Banks array from the
 * shared settings, ControlsToSettings carries both back, and SaveSettings stores three settings
 * groups together. The bank dialog writes into its entry of Banks through a reference, while BIC
 * and IBAN travel as field texts that EditBankDetails copies back after acceptance. In the
 * factoring radio group the item index is itself the account number, with 0 for no account.
 */
#include "registers/company_dialog.h"

#include "core/message_presenter.h"
#include "core/text_helpers.h"
#include "data/settings/settings_keymap.h"
#include "data/settings/settings_store.h"
#include "registers/settings_dialog_logic.h"
#include "registers/settings_save.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace orvel {

namespace {

using namespace settings_form;

// The settings of bank account n (index 0 = account 1).
struct BankMembers {
    // Pointers to members of SettingsValues, not values: s.*bank.iban reaches the right numbered
    // setting, so one loop can load or store the four accounts.
    QString SettingsValues::*name;
    QString SettingsValues::*accountNo;
    QString SettingsValues::*bic;
    QString SettingsValues::*iban;
    QString SettingsValues::*fileDirectory;
    QString SettingsValues::*referenceFile;
    QString SettingsValues::*paymentServiceId;
    bool SettingsValues::*makePaymentFile;
};

// The entries must follow the field order of BankMembers. Seven of the eight pointers have the
// same type, so two swapped ones would still compile and mix up the settings. Account 3 is
// kBanks[2], whose iban leads to BankIban3.
constexpr std::array<BankMembers, 4> kBanks = {{
    {&SettingsValues::BankName1, &SettingsValues::BankAccountNo1, &SettingsValues::BankBic1, &SettingsValues::BankIban1,
     &SettingsValues::BankFileDirectory1, &SettingsValues::BankReferenceFile1, &SettingsValues::BankPaymentServiceId1,
     &SettingsValues::BankMakePaymentFile1},
    {&SettingsValues::BankName2, &SettingsValues::BankAccountNo2, &SettingsValues::BankBic2, &SettingsValues::BankIban2,
     &SettingsValues::BankFileDirectory2, &SettingsValues::BankReferenceFile2, &SettingsValues::BankPaymentServiceId2,
     &SettingsValues::BankMakePaymentFile2},
    {&SettingsValues::BankName3, &SettingsValues::BankAccountNo3, &SettingsValues::BankBic3, &SettingsValues::BankIban3,
     &SettingsValues::BankFileDirectory3, &SettingsValues::BankReferenceFile3, &SettingsValues::BankPaymentServiceId3,
     &SettingsValues::BankMakePaymentFile3},
    {&SettingsValues::BankName4, &SettingsValues::BankAccountNo4, &SettingsValues::BankBic4, &SettingsValues::BankIban4,
     &SettingsValues::BankFileDirectory4, &SettingsValues::BankReferenceFile4, &SettingsValues::BankPaymentServiceId4,
     &SettingsValues::BankMakePaymentFile4},
}};

// The longest IBAN the standard allows, counted without blanks. IbanEdit adds 34 / 4 = 8 for the
// grouping, which makes a field limit of 42.
constexpr int kIbanLength = 34;

// Makes the IBAN field that both dialogs use. It regroups the number when editing ends, not at
// each key, so the cursor doesn't jump while the user types. The field has no parent yet; the form
// layout it is added to gives it one.
QLineEdit* IbanEdit(const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    // 34 characters and a blank after every four.
    edit->setMaxLength(kIbanLength + kIbanLength / 4);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 44);
    // The text is set only when grouping changes it, because setText moves the cursor and clears
    // the undo history even for an equal text.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        const QString grouped = GroupIban(edit->text());
        if (grouped != edit->text())
            edit->setText(grouped);
    });
    return edit;
}

} // namespace

// ------------------------------------------------------------------ company

TUIA4Yritys::TUIA4Yritys(QWidget* owner) : TVEK4Editconf(owner, QStringLiteral("Yritystiedot"), true) {
    // Must hold a callable before a bank dialog is opened: EditBankDetails calls it untested, and
    // an empty std::function throws.
    BankDialogRunner = [](QDialog& dialog) { return dialog.exec(); };

    auto* page = new QGridLayout(TabSivu1);
    auto* company = new QFormLayout;
    company->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    page->addLayout(company, 0, 0);
    EditLaskunimi = AddText(company, QStringLiteral("Laskutusnimi"), QStringLiteral("EditLaskunimi"), 35);
    EditYritysnimi = AddText(company, QStringLiteral("Yritysnimi"), QStringLiteral("EditYritysnimi"), 35);
    // Both names start locked; SettingsToControls unlocks a name that the settings don't have yet.
    EditLaskunimi->setReadOnly(true);
    EditYritysnimi->setReadOnly(true);
    EditLahiosoite = AddText(company, QStringLiteral("Lähiosoite"), QStringLiteral("EditLahiosoite"), 30);
    EditPostiosoite = AddText(company, QStringLiteral("Postiosoite"), QStringLiteral("EditPostiosoite"), 30);
    EditPuhelin = AddText(company, QStringLiteral("Puhelin"), QStringLiteral("EditPuhelin"), 30);
    EditTelefax = AddText(company, QStringLiteral("Telefax"), QStringLiteral("EditTelefax"), 30);
    EditLytunnus = AddText(company, QStringLiteral("Ly-tunnus"), QStringLiteral("EditLytunnus"), 30);
    EditVatnumero = AddText(company, QStringLiteral("VAT-numero"), QStringLiteral("EditVatnumero"), 30);
    EditKotipaikka = AddText(company, QStringLiteral("Kotipaikka"), QStringLiteral("EditKotipaikka"), 30);
    EditOrgyks = AddText(company, QStringLiteral("Organisaatioyks."), QStringLiteral("EditOrgyks"), 30);

    auto* banks = new QFormLayout;
    banks->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    page->addLayout(banks, 0, 1, Qt::AlignTop);
    page->setColumnStretch(2, 1);
    page->setRowStretch(1, 1);
    // Builds one BIC row and one IBAN row per account. Arrays count from 0, while object names,
    // labels and EditBankDetails count from 1, so i = 0 makes EditBIC1 and opens account 1.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        auto* bicRow = new QHBoxLayout;
        EditBIC[i] = new QLineEdit;
        EditBIC[i]->setObjectName(QStringLiteral("EditBIC") + n);
        EditBIC[i]->setMaxLength(13);
        EditBIC[i]->setMinimumWidth(EditBIC[i]->fontMetrics().averageCharWidth() * 15);
        EditBIC[i]->installEventFilter(this);
        SBPankki[i] = new QToolButton;
        SBPankki[i]->setObjectName(QStringLiteral("SBPankki") + n);
        SBPankki[i]->setText(QStringLiteral("..."));
        SBPankki[i]->setToolTip(QStringLiteral("Pankin %1 tiedot").arg(i + 1));
        bicRow->addWidget(EditBIC[i]);
        bicRow->addWidget(SBPankki[i]);
        bicRow->addStretch();
        banks->addRow(QStringLiteral("BIC ") + n, bicRow);
        EditIBAN[i] = IbanEdit(QStringLiteral("EditIBAN") + n);
        banks->addRow(QStringLiteral("IBAN ") + n, EditIBAN[i]);
        // The index is captured by value, as the loop variable is gone by the time of the click.
        // Focus then goes to the account's BIC field, where F5 opens the same account again.
        connect(SBPankki[i], &QToolButton::clicked, this, [this, i] {
            EditBankDetails(i + 1);
            EditBIC[i]->setFocus();
        });
    }

    QFormLayout* internet = AddFormPage(PageControl, QStringLiteral("Internet"), QStringLiteral("TabInternet"));
    EditWWW = AddText(internet, QStringLiteral("Kotisivu"), QStringLiteral("EditWWW"), 80);
    EditEmail = AddText(internet, QStringLiteral("Sähköposti"), QStringLiteral("EditEmail"), 80);

    QFormLayout* factoring = AddFormPage(PageControl, QStringLiteral("Factoring"), QStringLiteral("TabFactoring"));
    // The number is kept in 16 bits: the field stops at what that holds.
    NumRahyhtio = AddInt(factoring, QStringLiteral("Rahoitusyhtiönumero"), QStringLiteral("NumRahyhtio"), 0, 32767);
    EditSopimusno = AddText(factoring, QStringLiteral("Sopimusnumero"), QStringLiteral("EditSopimusno"), 6);
    EditRahyhttunnus = AddText(factoring, QStringLiteral("Rah.yhtiötunnus"), QStringLiteral("EditRahyhttunnus"), 2);
    EditRahsovellustunnus =
        AddText(factoring, QStringLiteral("Rah.sovellustunnus"), QStringLiteral("EditRahsovellustunnus"), 4);
    EditRahsopimustunnus =
        AddText(factoring, QStringLiteral("Rah.sopimustunnus"), QStringLiteral("EditRahsopimustunnus"), 3);
    // Five items, so that the index equals the account number: 0 for none, 1 to 4 for the
    // accounts. The four empty texts are placeholders that BankChoiceTexts fills in once the bank
    // data is loaded.
    RGPankkitili =
        AddRadio(factoring, QStringLiteral("Factoring pankkitili verkkolaskussa"), QStringLiteral("RGPankkitili"),
                 {QStringLiteral("Ei factoring pankkitiliä"), QString(), QString(), QString(), QString()});
    // Focus leaves a single button, not the group, so every button is watched; eventFilter works
    // out whether the group as a whole was left.
    for (int i = 0; i < RGPankkitili->Count(); ++i)
        RGPankkitili->Button(i)->installEventFilter(this);

    QFormLayout* einvoice = AddFormPage(PageControl, QStringLiteral("Verkkolasku"), QStringLiteral("TabVerkkolasku"));
    EditVerkkolaskutunnus =
        AddText(einvoice, QStringLiteral("Verkkolaskutunnus"), QStringLiteral("EditVerkkolaskutunnus"), 35);
    EditVerkkolaskuoper =
        AddText(einvoice, QStringLiteral("Verkkolaskuoper."), QStringLiteral("EditVerkkolaskuoper"), 35);

    PopupEdit->addSeparator();
    MenuF5 = PopupEdit->addAction(QStringLiteral("&Muokkaa pankkitietoa"));
    MenuF5->setObjectName(QStringLiteral("MenuF5"));
    MenuF5->setShortcut(QKeySequence(Qt::Key_F5));
    // The dialog gets the action as well as the popup menu, so that F5 works while the menu is
    // closed.
    addAction(MenuF5);
    // The focused BIC field tells which account is meant. With focus anywhere else F5 does
    // nothing.
    connect(MenuF5, &QAction::triggered, this, [this] {
        for (int i = 0; i < 4; ++i) {
            if (EditBIC[i]->hasFocus()) {
                EditBankDetails(i + 1);
                return;
            }
        }
    });

    // The same three groups that SaveSettings stores. They are loaded before Start(), and Start()
    // comes last, because the overrides of this class use the loaded settings and the fields
    // created above.
    LoadSettingsGroup(SettingsGroup::BankAccountSettings);
    LoadSettingsGroup(SettingsGroup::CompanySettings);
    LoadSettingsGroup(SettingsGroup::OperatingConditions);
    Start();
}

// Levels 0 and 1 may edit and begin at the street address. From level 2 up the controls are
// disabled, the bank buttons and F5 included, since these would open an editable bank dialog.
void TUIA4Yritys::InitControls() {
    if (UserLevel() < 2) {
        EditLahiosoite->setFocus();
        return;
    }
    // A read-only view for sellers and warehouse users.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setEnabled(false);
    // Needs its own call: the search above can reach only the line edit inside a spin box, and its
    // arrows would still change the value.
    NumRahyhtio->setEnabled(false);
    for (QToolButton* button : SBPankki)
        button->setEnabled(false);
    RGPankkitili->setEnabled(false);
    MenuF5->setEnabled(false);
    BtnSulje->setFocus();
}

// n is the account number, 1 to 4, and is not checked here. BankChoiceTexts keeps to the range by
// its loop and RGPankkitiliExit by testing the choice first; 0 would index far outside the arrays.
QString TUIA4Yritys::BankText(int n) const {
    const SettingsValues& s = Settings();
    return BankAccountChoiceText(s.*kBanks[static_cast<std::size_t>(n - 1)].iban,
                                 Banks[static_cast<std::size_t>(n - 1)].name);
}

// Item 0 keeps its fixed text. Banks must be filled before this runs, as the bank names are taken
// from there.
void TUIA4Yritys::BankChoiceTexts() {
    for (int n = 1; n <= 4; ++n)
        RGPankkitili->SetItemText(n, BankText(n));
}

void TUIA4Yritys::SettingsToControls() {
    const SettingsValues& s = Settings();
    EditLaskunimi->setText(s.InvoicingName);
    EditYritysnimi->setText(s.CompanyName);
    // A data set without names gets them here; once stored they are only shown.
    EditLaskunimi->setReadOnly(!s.InvoicingName.isEmpty());
    EditYritysnimi->setReadOnly(!s.CompanyName.isEmpty());
    EditLahiosoite->setText(s.CompanyStreet);
    EditPostiosoite->setText(s.CompanyPostal);
    EditPuhelin->setText(s.CompanyPhone);
    EditTelefax->setText(s.CompanyFax);
    EditLytunnus->setText(s.CompanyBusinessId);
    EditVatnumero->setText(s.CompanyVatNo);
    EditKotipaikka->setText(s.CompanyDomicile);
    EditOrgyks->setText(s.CompanyOrgUnit);
    // Copies each account into the fields and the working copy. The braces fill BankDetails by
    // position, so their order must follow its declaration. The IBAN is grouped for reading only:
    // 18 characters show as 22, with four blanks.
    for (std::size_t i = 0; i < 4; ++i) {
        const BankMembers& bank = kBanks[i];
        EditBIC[i]->setText(s.*bank.bic);
        EditIBAN[i]->setText(GroupIban(s.*bank.iban));
        Banks[i] = {s.*bank.name,          s.*bank.accountNo,        s.*bank.fileDirectory,
                    s.*bank.referenceFile, s.*bank.paymentServiceId, s.*bank.makePaymentFile};
    }
    EditWWW->setText(s.CompanyHomepage);
    EditEmail->setText(s.CompanyEmail);
    NumRahyhtio->setValue(s.FinanceCompanyNo);
    EditSopimusno->setText(s.FactoringContractNo);
    EditRahyhttunnus->setText(s.FactoringCompanyCode);
    EditRahsovellustunnus->setText(s.FactoringApplicationId);
    EditRahsopimustunnus->setText(s.FactoringContractId);
    EditVerkkolaskutunnus->setText(s.EInvoiceAddress);
    EditVerkkolaskuoper->setText(s.EInvoiceOperator);
    // Comes after the loop, which fills the bank names these texts are made of.
    BankChoiceTexts();
    RGPankkitili->SetItemIndex(s.FactoringBankAccount);
}

// The radio choice is compared on its own with the stored account number, in addition to the
// change flag and the field comparison.
bool TUIA4Yritys::IsModified() {
    return Changed || ControlsDiffer() || RGPankkitili->ItemIndex() != Settings().FactoringBankAccount;
}

// Nothing holds a save back here; the factoring choice is checked earlier, when focus leaves its
// radio group.
bool TUIA4Yritys::ValidateFields() {
    return true;
}

// Writes to the settings in memory only; SaveSettings does the storing. Values that were reshaped
// for the screen are turned back on the way, and the bank details come from the working copy, not
// from fields of this dialog.
void TUIA4Yritys::ControlsToSettings() {
    SettingsValues& s = Settings();
    // The names are given once, while the data set has none.
    if (s.CompanyName.isEmpty())
        s.CompanyName = EditYritysnimi->text().trimmed().left(45);
    if (s.InvoicingName.isEmpty())
        s.InvoicingName = EditLaskunimi->text().trimmed().left(45);
    s.CompanyStreet = EditLahiosoite->text();
    s.CompanyPostal = EditPostiosoite->text();
    s.CompanyPhone = EditPuhelin->text();
    s.CompanyFax = EditTelefax->text();
    s.CompanyBusinessId = EditLytunnus->text();
    s.CompanyVatNo = EditVatnumero->text();
    s.CompanyDomicile = EditKotipaikka->text();
    s.CompanyOrgUnit = EditOrgyks->text();
    for (std::size_t i = 0; i < 4; ++i) {
        const BankMembers& bank = kBanks[i];
        s.*bank.bic = EditBIC[i]->text().trimmed();
        // Takes out the blanks that GroupIban added, so a full field of 42 characters is kept as
        // 34.
        s.*bank.iban = RemoveSpaces(EditIBAN[i]->text());
        s.*bank.name = Banks[i].name;
        s.*bank.accountNo = Banks[i].accountNo;
        s.*bank.fileDirectory = Banks[i].fileDirectory;
        s.*bank.referenceFile = Banks[i].referenceFile;
        s.*bank.paymentServiceId = Banks[i].paymentServiceId;
        s.*bank.makePaymentFile = Banks[i].makePaymentFile;
    }
    s.CompanyHomepage = EditWWW->text();
    s.CompanyEmail = EditEmail->text();
    s.FinanceCompanyNo = static_cast<std::int16_t>(NumRahyhtio->value());
    s.FactoringContractNo = EditSopimusno->text();
    s.FactoringCompanyCode = EditRahyhttunnus->text();
    s.FactoringApplicationId = EditRahsovellustunnus->text();
    s.FactoringContractId = EditRahsopimustunnus->text();
    s.EInvoiceAddress = EditVerkkolaskutunnus->text();
    s.EInvoiceOperator = EditVerkkolaskuoper->text();
    // A negative index, meaning that no button is chosen, is stored as 0, the same as no factoring
    // account. The cast loses nothing, as the group has items 0 to 4.
    s.FactoringBankAccount = static_cast<std::int16_t>(std::max(0, RGPankkitili->ItemIndex()));
}

int TUIA4Yritys::SaveSettings() {
    // One transaction for the three groups and the company's names: all of
    // them are stored, or none.
    const QString companyName = EditYritysnimi->text();
    const QString invoicingName = EditLaskunimi->text();
    // The callback refers to the two local strings, so it has to run before this method returns.
    return SaveSettingsGroupsTogether(
        {SettingsGroup::BankAccountSettings, SettingsGroup::CompanySettings, SettingsGroup::OperatingConditions},
        [&](CBUS3Setup& setup) {
            setup.Dao().WriteMissingCompanyNames(companyName, invoicingName);
            return 0;
        });
}

// Opens the dialog for one account and takes its results over; a number outside 1 to 4 is ignored.
// The dialog holds a reference to Banks[i], which outlives it because the dialog is local to this
// call. BIC and IBAN are copied back only on Accepted, so a cancelled dialog leaves those two
// fields as they were.
void TUIA4Yritys::EditBankDetails(int n) {
    if (n < 1 || n > 4)
        return;
    const std::size_t i = static_cast<std::size_t>(n - 1);
    TUIA4Pankkitieto dialog(this, n, Banks[i], EditBIC[i]->text(), EditIBAN[i]->text());
    if (BankDialogRunner(dialog) == QDialog::Accepted) {
        EditBIC[i]->setText(dialog.EditBIC->text());
        EditIBAN[i]->setText(GroupIban(dialog.EditIBAN->text()));
        Changed = dialog.IsModified();
        // The bank's name may have changed, and it is part of the radio button's text.
        BankChoiceTexts();
    }
}

// Lets CheckFactoringChoice judge the choice against the contract code and the finance company
// number. An empty message means the choice stands. Otherwise the index it leaves in choice is
// selected before the error appears, so the group already shows the result behind the message.
// Item 0 or no choice passes an empty account text.
void TUIA4Yritys::RGPankkitiliExit() {
    int choice = RGPankkitili->ItemIndex();
    const QString accountText = choice >= 1 && choice <= 4 ? BankText(choice) : QString();
    const QString message =
        CheckFactoringChoice(&choice, EditRahsopimustunnus->text(), NumRahyhtio->value(), accountText);
    if (message.isEmpty())
        return;
    RGPankkitili->SetItemIndex(choice);
    CurrentPresenter().Show(QStringLiteral("Virhe"), message, MessageIcon::Error, MessageButtons::Ok);
}

bool TUIA4Yritys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Leaving the radio group: focus went to a control outside it.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // The buttons must be direct children of the group for this test to know them. A watched
        // line edit fails the cast and goes straight to the base class.
        if (button != nullptr && button->parent() == RGPankkitili) {
            // Qt has already moved the focus when FocusOut arrives, so this is the control being
            // entered. Going from one radio button to another finds the same parent and runs no
            // check; no focus widget at all counts as leaving.
            QWidget* next = QApplication::focusWidget();
            if (next == nullptr || next->parent() != RGPankkitili)
                RGPankkitiliExit();
        }
    }
    return TVEK4Editconf::eventFilter(watched, event);
}

// ------------------------------------------------------------------ bank

TUIA4Pankkitieto::TUIA4Pankkitieto(QWidget* owner, int n, BankDetails& details, const QString& bic, const QString& iban)
    : TVEK4Editconf(owner, QStringLiteral("Pankkitiedot pankille %1").arg(n), true), BankNo(n), details_(details),
      bic_(bic), iban_(iban) {
    // BIC and IBAN were copied as texts above, but details_ refers to the caller's object, which
    // must live as long as this dialog.
    auto* form = new QFormLayout(TabSivu1);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    EditBIC = AddText(form, QStringLiteral("BIC"), QStringLiteral("EditBIC"), 11);
    EditIBAN = IbanEdit(QStringLiteral("EditIBAN"));
    form->addRow(QStringLiteral("IBAN"), EditIBAN);
    EditPankki = AddText(form, QStringLiteral("Pankki"), QStringLiteral("EditPankki"), 25);
    EditTilino = AddText(form, QStringLiteral("Tili"), QStringLiteral("EditTilino"), 0);
    // Six digits, the dash, up to nine digits.
    EditTilino->setInputMask(QStringLiteral("999999-999999999;_"));
    // The mask sets the length of this field: 6 + 1 + 9 = 16 characters, and the width leaves some
    // room around them.
    EditTilino->setMinimumWidth(EditTilino->fontMetrics().averageCharWidth() * 20);
    EditPankkihak = AddText(form, QStringLiteral("Pankkiaineiston hakemisto"), QStringLiteral("EditPankkihak"), 80);
    EditKTL = AddText(form, QStringLiteral("Viitemaksutiedoston nimi"), QStringLiteral("EditKTL"), 20);
    EditMakstunnus = AddText(form, QStringLiteral("Maksatustunnus"), QStringLiteral("EditMakstunnus"), 11);
    CBLMP = AddCheck(form, QStringLiteral("Muod. laskunmaksutied."), QStringLiteral("CBLMP"));
    Start();
}

// The user level isn't asked here: the company dialog disables the buttons and F5 that lead to
// this dialog from level 2 up.
void TUIA4Pankkitieto::InitControls() {
    EditBIC->setFocus();
}

void TUIA4Pankkitieto::SettingsToControls() {
    EditBIC->setText(bic_);
    EditIBAN->setText(GroupIban(iban_));
    EditPankki->setText(details_.name.trimmed());
    // The number is converted to suit the input mask and converted back by AccountNumberFromField
    // in ControlsToSettings; the two calls belong together.
    EditTilino->setText(AccountNumberToField(details_.accountNo));
    EditPankkihak->setText(details_.fileDirectory);
    EditKTL->setText(details_.referenceFile);
    EditMakstunnus->setText(details_.paymentServiceId);
    CBLMP->setChecked(details_.makePaymentFile);
}

bool TUIA4Pankkitieto::IsModified() {
    return Changed || ControlsDiffer();
}

bool TUIA4Pankkitieto::ValidateFields() {
    return true;
}

// Writes through the reference straight into the company dialog's Banks entry. BIC and IBAN are
// left out, because EditBankDetails reads them from the fields after the dialog is accepted.
void TUIA4Pankkitieto::ControlsToSettings() {
    details_.name = EditPankki->text();
    details_.accountNo = AccountNumberFromField(EditTilino->text());
    details_.fileDirectory = EditPankkihak->text();
    details_.referenceFile = EditKTL->text();
    details_.paymentServiceId = EditMakstunnus->text();
    details_.makePaymentFile = CBLMP->isChecked();
}

int TUIA4Pankkitieto::SaveSettings() {
    return 0; // the company dialog stores the bank accounts
}

} // namespace orvel
