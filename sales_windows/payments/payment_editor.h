#pragma once

#include "data/sales/invoice_payment_table.h"
#include "sales/payments/payment_entry.h"
#include "shell/lists/older_form_editor.h"
#include "shell/lists/picker_references.h"

#include <cstdint>
#include <functional>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace orvel {

class CalendarDateEdit;
class NumberEdit;
class TVEK1Database;

// "Laskun maksu": one payment against one open invoice. The invoice is found
// by its reference, its number or the receivables picker (pick id 20); the
// paid amount is split into the entries as the payment entry's rules say
// (PaymentEntry, which asks the questions), and Taltioi stores the row through
// the owner list. The fields only show and feed the entry.
class TEPxMyynmaks : public TVEKEditdb {
    Q_OBJECT
public:
    TEPxMyynmaks(QWidget* ownerList, std::uint8_t newMode, TVEK1Database* database);
    ~TEPxMyynmaks() override;

    // A stored row into the fields (modify mode), its invoice kind read again.
    void RecordToFields(const InvoicePaymentRecord& record);
    // The row to store: the entry with the bank choice and accounts; a row
    // without a voucher takes the next payment voucher. 0 = ready.
    int FieldsToRecord(InvoicePaymentRecord& record);

    std::uint8_t ClearFields() override;
    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;

    // The exit handlers of the fields, as leaving each field runs them.
    void EditPankkiviiteExit();
    void NumLaskunoExit();
    void EditMaksupaivaExit();
    void NumMaksettuAfterExit();
    void NumMyynsaatAfterExit(QLineEdit* field);
    // "&Laske myyntisaatavat kenttä" (F2).
    void MenuLaskeClick();
    // "&Valitse kenttään" (F5) and the button beside the reference.
    void SBPankkiviiteClick();
    QWidget* Picker() const { return pickers_.Get(kPickReceivable); }

    // Answers whether the invoice already has an unposted payment other than
    // the stored one of the voucher given (0 for a new row): the list's look
    // before the save asks its questions; the save's write decides. Unset:
    // nothing is entered.
    std::function<bool(std::int32_t invoice, std::int32_t ownVoucher)> InvoiceEntered;
    const PaymentEntry& Entry() const { return entry_; }

    QLineEdit* EditPankkiviite;
    QToolButton* SBPankkiviite;
    QLineEdit* NumLaskuno;
    CalendarDateEdit* EditMaksupaiva;
    CalendarDateEdit* EditKirjauspaiva;
    NumberEdit* NumMaksettu;
    QLineEdit* ViewTosite;
    QLineEdit* ViewAsiakas;
    QLineEdit* ViewLaskusumma;
    QLineEdit* ViewKassapaiva;
    QLineEdit* ViewNettopaiva;
    QLineEdit* ViewKorkopv;
    QLineEdit* ViewKorkosumma;
    QLineEdit* ViewMaksuerotus;
    QLineEdit* ViewLaskkass;
    QLineEdit* ViewMaksumuis;
    QButtonGroup* RGPankkitili;
    QLineEdit* NumKirtili;
    NumberEdit* NumMyynsaat;
    NumberEdit* NumKassalen;
    NumberEdit* NumKorko;
    NumberEdit* NumKurssiero;
    NumberEdit* NumPerkulut;
    QLineEdit* NumMuutili;
    NumberEdit* NumMuusumma;
    QLineEdit* ViewAvoin;
    QLineEdit* ViewVienero;
    QPushButton* BtnLaske;

    static constexpr int kPickReceivable = 20;

protected:
    void BtnTaltClick(QObject* sender) override;
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    void LoadInvoice(const PaymentInvoice& invoice);
    // Every value of the entry into its field, coloured as it says.
    void ShowEntry();
    void ShowDates();
    void ColourView(QLineEdit* view, bool alarm);
    std::uint8_t BankChoice() const;

    TVEK1Database* database_;
    PaymentEntry entry_;
    PickerReferences pickers_;
    QString referenceOnEnter_;
    std::int32_t invoiceOnEnter_ = 0;
    int bankAtLoad_ = 0;
    bool entryChanged_ = false;
};

} // namespace orvel
