#pragma once

#include "data/sales/invoice_payment_table.h"
#include "sales/payments/bank_payment_files.h"
#include "sales/payments/payment_entry.h"
#include "shell/lists/older_form_grids.h"

#include <cstdint>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;

namespace orvel {

class DecimalSpinBox;
class TEPxMyynmaks;

// "Maksusuoritukset myyntireskontraan" (window 21): the unposted payments of
// LASKMAKS with the current row's amounts on the right and "Maksettu
// yhteensä" below. The editor TEPxMyynmaks adds and changes rows; "Maksata
// laskut" (F2) posts them all; the bank-file readers feed the same rows.
class TLPxMyynmaks : public TVEKPXSplit {
    Q_OBJECT
public:
    TLPxMyynmaks(QWidget* owner, TVEK1Database* database);
    ~TLPxMyynmaks() override;

    void OpenEditor(std::uint8_t isNew) override;
    int ShowRecordInEditor() override;
    int StoreEditorToRecord() override;
    // A new or changed payment is stored only when its invoice has no other
    // unposted payment and is still open for the sum it was filled in for,
    // checked in the write's own transaction (StoreNewUnpostedPayments,
    // StoreChangedUnpostedPayment); a refusal says which invoice and why, the
    // stored row stays as it was and the editor keeps its values.
    int SaveFromEditor() override;
    std::uint8_t IsNewRecord() override;
    void AfterInsert() override;
    void AfterSave() override;
    std::uint8_t IsRefreshBlocked() override { return editor_ != nullptr ? 1 : 0; }
    // "Haetaan laskunumero": the row of the typed invoice number.
    void SearchByCode() override;
    void SearchByName() override { SearchByCode(); }

    // 1 when the invoice number is 0 or already has an unposted row other
    // than the stored one of ownVoucher (0: any).
    int CheckInvoiceEntered(std::int32_t invoiceNumber, std::int32_t ownVoucher = 0);
    // The sum of the paid amounts into ViewYhteensa.
    void UpdateTotal();
    // "&Maksata laskut": posts every row; the list and total follow.
    void PostPayments();
    // "Lue &KTL-tiedosto": the reference-payment file of each chosen account.
    void MenuMKtlClick();
    // "Lue &Paytrail-tiedosto": a settlement report chosen by the user.
    // fileName and account: given by a test instead of the dialogs (account -1: asked).
    void MenuMPaytrailClick(const QString& fileName = {}, int account = -1);
    // One file read whole, its payments entered and written in one
    // transaction; a file that cannot be read shows why and writes nothing.
    void ReadKtlFile(const QString& path, int account);
    void ReadPaytrailFile(int account, const QString& fileName);
    // The payments read from a file entered; what was left out or noted
    // shown together in one PaymentFileReport, and a file without payments
    // said to be so.
    void EnterFilePayments(const QString& path, const QStringList& lines, const BankFileReading& reading,
                           PaymentEntryMode mode);
    // The current row's amounts on the right, red on black where not zero.
    void ShowCurrentRow();

    // The editor while it is open (tests fill and save it).
    TEPxMyynmaks* Editor() const { return editor_; }

    QAction* MenuTMaksata;
    QAction* TBMaksata;
    QAction* MenuMKtl;
    QAction* MenuMPaytrail;
    DecimalSpinBox* ViewYhteensa;
    QLabel* LblValuutta;
    QLineEdit* ViewKassapaiva;
    QLineEdit* ViewNettopaiva;
    QLineEdit* ViewKirjauspaiva;
    QLineEdit* ViewLaskusumma;
    QLineEdit* ViewMaksettu;
    QLineEdit* ViewAvoimena;
    QLineEdit* ViewErotus;
    QLineEdit* ViewKorkosumma;
    QLineEdit* ViewKassaalen;

protected:
    void PrepareTable(const QString& aliasName) override;
    bool WindowMessage(int message, int wParam, int lParam, int& result) override;
    // The list printed without the reference, interest and difference columns.
    void MenuTTulostaClick(QAction* sender) override;

private:
    void BuildDetailPane();
    void BuildTotalPanel();
    void BuildMenus();

    TEPxMyynmaks* editor_ = nullptr;
    std::uint8_t editorNew_ = 0;
};

// Registers window 21 with the menu.
void InitPaymentWindows();

} // namespace orvel
