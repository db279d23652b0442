#pragma once

#include "registers/settings_dialog_base.h"
#include "registers/settings_form.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace orvel {

// One bank account's details that the bank dialog edits. The company dialog
// holds the four as its working copy; they reach the settings only when the
// company dialog is saved.
struct BankDetails {
    QString name;
    QString accountNo;
    QString fileDirectory;
    QString referenceFile;
    QString paymentServiceId;
    bool makePaymentFile = false;
};

// "Yritystiedot": the company's own data, its four bank accounts, factoring
// and the e-invoice address; stores groups 2, 8 and 4 together.
class TUIA4Yritys : public TVEK4Editconf {
    Q_OBJECT
public:
    explicit TUIA4Yritys(QWidget* owner);

    QLineEdit* EditLaskunimi;
    QLineEdit* EditYritysnimi;
    QLineEdit* EditLahiosoite;
    QLineEdit* EditPostiosoite;
    QLineEdit* EditPuhelin;
    QLineEdit* EditTelefax;
    QLineEdit* EditLytunnus;
    QLineEdit* EditVatnumero;
    QLineEdit* EditKotipaikka;
    QLineEdit* EditOrgyks;
    std::array<QLineEdit*, 4> EditBIC{};
    std::array<QLineEdit*, 4> EditIBAN{};
    std::array<QToolButton*, 4> SBPankki{};
    QLineEdit* EditWWW;
    QLineEdit* EditEmail;
    QSpinBox* NumRahyhtio;
    QLineEdit* EditSopimusno;
    QLineEdit* EditRahyhttunnus;
    QLineEdit* EditRahsovellustunnus;
    QLineEdit* EditRahsopimustunnus;
    TRadioGroup* RGPankkitili;
    QLineEdit* EditVerkkolaskutunnus;
    QLineEdit* EditVerkkolaskuoper;
    QAction* MenuF5;

    void SettingsToControls() override;
    void ControlsToSettings() override;
    bool IsModified() override;
    bool ValidateFields() override;
    int SaveSettings() override;
    void InitControls() override;

    // Runs the bank dialog of account n (1 to 4).
    void EditBankDetails(int n);
    // The factoring checks when the choice is left.
    void RGPankkitiliExit();

    // The working copy of the bank accounts (index 0 = account 1).
    std::array<BankDetails, 4> Banks;

    // How the bank dialog is shown; exec() unless a test replaces it.
    std::function<int(QDialog&)> BankDialogRunner;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BankChoiceTexts();
    QString BankText(int n) const;
};

// "Pankkitiedot pankille n": one bank account's details; it stores nothing
// itself, "Taltioi" hands the values to the company dialog's working copy.
class TUIA4Pankkitieto : public TVEK4Editconf {
    Q_OBJECT
public:
    // bic and iban are the texts of the company dialog's BIC n and IBAN n fields.
    TUIA4Pankkitieto(QWidget* owner, int n, BankDetails& details, const QString& bic, const QString& iban);

    QLineEdit* EditBIC;
    QLineEdit* EditIBAN;
    QLineEdit* EditPankki;
    QLineEdit* EditTilino;
    QLineEdit* EditPankkihak;
    QLineEdit* EditKTL;
    QLineEdit* EditMakstunnus;
    QCheckBox* CBLMP;

    int BankNo;

    void SettingsToControls() override;
    void ControlsToSettings() override;
    bool IsModified() override;
    bool ValidateFields() override;
    int SaveSettings() override;
    void InitControls() override;

private:
    BankDetails& details_;
    QString bic_;
    QString iban_;
};

} // namespace orvel
