#pragma once

#include "data/sales/received_payment_view.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_records.h"
#include "shell/lists/middle_form_editor.h"
#include "shell/lists/middle_form_list.h"

#include <QString>

#include <cstdint>
#include <memory>

class QButtonGroup;
class QLineEdit;

namespace orvel {

class CalendarDateEdit;
class NumberEdit;
class TVEK1Database;

// The payments received of one invoice ("Myyntisuoritukset", window 219): its
// posted MYYNSUOR rows in voucher order, with the invoicing name and the
// invoice number above. A stage list makes it once, opens it (OpenView) and
// gives it the current invoice (ShowInvoice) each time the user asks;
// closing tells the list (UM_CHILDCLOSED 219), which frees it.
class TMyynsuorView : public TVEK1Tablelist {
    Q_OBJECT
public:
    TMyynsuorView(QWidget* ownerList, TVEK1Database* database);
    ~TMyynsuorView() override;

    // The window id 219, then the base's set-up.
    void InitWindow() override;
    // Opens the rows and updates the menus; a table that cannot be opened has
    // shown its message and throws SilentAbort.
    void OpenView();
    // The invoice's number and invoicing name above, and only the rows of
    // that invoice number (a bound value) below.
    void ShowInvoice(const SalesKeyRecord& key);
    std::int32_t InvoiceNumber() const { return invoice_; }

    // "Haetaan tosite": the row of the voucher shown as the number typed, of
    // the newest booking year that holds it (VoucherForShownNumber).
    void SearchByCode() override;
    void SearchByName() override { SearchByCode(); }
    void GetRecordTitle(QString& title) override;
    int DeleteCurrent() override;
    void SetErrorFlag(std::uint8_t flag) override { view_->ErrorFlag = flag; }
    std::uint8_t GetErrorFlag() override { return view_->ErrorFlag; }

    QLineEdit* ViewNimi;
    QLineEdit* ViewLaskuno;
    COB1Myynsuor Record;
    TVEK1Database* Database;

protected:
    TDV1AMyynsuor& View() { return *view_; }

private:
    std::unique_ptr<TDV1AMyynsuor> view_;
    std::int32_t invoice_ = 0;
};

// The view with its editor: "Muuta" and "Poista" correct or delete a row
// (only that row changes: the receivable, its stage and the customer's
// balance stay as they are); "Lisää" is hidden.
class TMyynsuorBase : public TMyynsuorView {
    Q_OBJECT
public:
    TMyynsuorBase(QWidget* ownerList, TVEK1Database* database);

    void OpenEditor(std::uint8_t isNew) override;
    // The current row read (locked) into Record and shown; 0 = shown.
    int LoadEditor() override;
    // The editor's fields over Record, the row updated (or appended for a new
    // one); 0 = stored.
    int SaveEditor() override;
};

// "Laskun maksu": one payment received, its dates, paid amount, currency,
// bank and entries. Taltioi stores only entries that balance (message 30)
// and a row with invoice, paid amount, both dates and a receivable (message 5).
class TMyynsuorEdit : public TVEK2Editdb {
    Q_OBJECT
public:
    TMyynsuorEdit(QWidget* ownerList, std::uint8_t newMode, COB1Myynsuor* record);

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;
    // The entries difference of the fields shown in ViewVienero, red on black
    // when it is not zero at two decimals; returned.
    double Recalculate();

    QButtonGroup* RGValuutta;
    QButtonGroup* RGPankkitili;
    QLineEdit* NumTosite;
    QLineEdit* NumLaskuno;
    CalendarDateEdit* EditMaksupaiva;
    CalendarDateEdit* EditKirjauspaiva;
    NumberEdit* NumMaksettu;
    QLineEdit* NumKirtili;
    NumberEdit* NumMyynsaat;
    NumberEdit* NumKassalen;
    NumberEdit* NumKorko;
    NumberEdit* NumKurssiero;
    NumberEdit* NumPerkulut;
    QLineEdit* NumMuutili;
    NumberEdit* NumMuusumma;
    QLineEdit* ViewVienero;

protected:
    void BtnTaltClick(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    COB1Myynsuor* Row() const { return static_cast<COB1Myynsuor*>(GetRecordObject()); }
    // The fields as the values they would store.
    ReceivedPaymentValues FieldValues() const;
    void EditMaksupaivaExit();

    int loadedCurrency_ = 0;
    int loadedBank_ = 0;
};

} // namespace orvel
