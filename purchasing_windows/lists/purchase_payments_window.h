#pragma once

#include "data/purchases/purchase_records.h"
#include "purchasing/lists/purchase_payment_entries.h"
#include "shell/dialogs/edit_dialog.h"
#include "shell/lists/table_list_form.h"

#include <cstdint>
#include <memory>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace orvel {

class CalendarDateEdit;
class DO3Ostosuor;
class NumberEdit;

// "Ostolaskujen suoritukset" (window 229): the booked payments (OSTOSUOR) of
// one purchase invoice, with the supplier and the own invoice number above.
// A purchase list makes it once (ShowPayments), hands it the current key row
// (ShowInvoice) and opens it; closing tells the list, which frees it. Rows are
// corrected through TUIE3Ostosuor, never added or deleted here.
class TUIL3Ostosuor : public TVEK3Tablelist {
    Q_OBJECT
public:
    explicit TUIL3Ostosuor(QWidget* ownerList);

    void InitWindow() override;
    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    // "Haetaan tosite": the shown payment of the voucher number typed.
    void SearchByCode() override;
    void SearchByName() override { SearchByCode(); }
    void OpenEditor(std::uint8_t isNew) override;
    void DeleteCurrent() override {}
    void UpdateMenuItems(bool isEmpty) override;

    // The invoice's own number and supplier above, and only the payments of
    // its purchase list (a bound value) below.
    void ShowInvoice(const COB1Ostokeyt& key);
    std::int32_t ShownList() const { return list_; }

    QLineEdit* ViewNimi;
    QLineEdit* ViewLaskuno;

private:
    std::int32_t list_ = 0;
};

// "Maksusuoritus": one booked payment corrected. Only the account, the date,
// the currency, the amounts and the other accounts change; "Taltioi" stores
// only entries that balance (message 30). The payable's key row stays as it is.
class TUIE3Ostosuor : public TVEK3Editdb {
    Q_OBJECT
public:
    TUIE3Ostosuor(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* recordObject);

    std::uint8_t IsModified() override;
    // The payment date and "Maksettu" given.
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    // F2, leaving an amount field: "Ostovelat" balances the other entries,
    // then the difference is shown.
    void SBLaskostovelkClick();
    // "Vientien erotus" from the fields as they stand: grey on the window's
    // colour when zero, black on red otherwise.
    void RecalcBalance();
    void RGPankkitiliExit();
    PurchasePaymentEntries FieldEntries() const;

    QLineEdit* ViewLaskunum;
    QLineEdit* ViewTosite;
    CalendarDateEdit* DateMaksupaiva;
    NumberEdit* NumMaksetaan;
    NumberEdit* NumKassaalen;
    NumberEdit* NumKorko;
    NumberEdit* NumKurssiero;
    NumberEdit* NumPerinta;
    NumberEdit* NumDMuutili;
    NumberEdit* NumMuusumma;
    NumberEdit* NumOstovelat;
    QButtonGroup* RGSuorval;
    QButtonGroup* RGPankkitili;
    NumberEdit* NumKredittili;
    QLineEdit* ViewErotus;
    QButtonGroup* RGViestityyppi;
    QLineEdit* ViewViesti1;
    QLineEdit* ViewViesti2;
    QLineEdit* ViewSiirtotied;
    QAction* MenuF2;
    QAction* MenuF5;

protected:
    void BtnTaltClick(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page's two columns: the payment with its currency and account,
    // then the entries with the message (its box returned for the window's
    // size); then the popup's F2 and F5 and the exits of the fields.
    void BuildPaymentColumn(QGridLayout* left);
    QGroupBox* BuildEntriesColumn(QGridLayout* right);
    void AddCommands();

    DO3Ostosuor* Payment() const;
    int loadedBank_ = 0;
    int loadedCurrency_ = 0;
    int loadedDate_ = 0;
};

} // namespace orvel
