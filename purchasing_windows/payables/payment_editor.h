#pragma once

#include "purchasing/payables/planned_payment_entries.h"
#include "shell/dialogs/edit_dialog.h"
#include "shell/lists/picker_references.h"

#include <cstdint>
#include <functional>
#include <memory>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QToolButton;

namespace orvel {

class CalendarDateEdit;
class COB1Ostokeyt;
class DO3Ostolama;
class NumberEdit;
class TVEK1Database;

// The payables list as the payment editor's invoice picker (pick id 85).
struct PayablesPicker {
    // The list made with owner as its owner, in pick mode, opened and
    // totalled, not shown yet; null when it cannot be opened.
    std::function<QWidget*(QWidget* owner)> make;
    // The key row under the picker's cursor; null when it cannot be read.
    std::function<std::unique_ptr<COB1Ostokeyt>(QWidget* picker)> currentKeyRow;
};

// "Ostolaskun maksu": one planned payment of a purchase invoice. The invoice
// is found by its own number or picked from the payables; the payment is
// filled from the payable's key row, its order and payment terms, and the
// entries are kept balanced (PlannedPaymentEntries). Taltioi refuses an
// open amount below zero and unbalanced entries, and asks whether an amount
// left open is cash discount.
class TUIE3Ostolama : public TVEK3Editdb {
    Q_OBJECT
public:
    // older: the older store's module of the payables (module 4 when null).
    TUIE3Ostolama(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* record, PayablesPicker picker = {},
                  TVEK1Database* older = nullptr);
    ~TUIE3Ostolama() override;

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    // Leaving the invoice number: a changed number is looked up.
    void NumLaskunumAfterExit();
    // Finds the invoice among the payables and fills the payment from it;
    // an unknown number shows message 26 and the previous number comes back.
    void LookupInvoice();
    void FillFromKeyRow(const COB1Ostokeyt& key);
    // F5 or the button beside the invoice number.
    void OpenPayablesPicker();
    void OpenAccountPicker(QLineEdit* field);
    // "&Laske ostovelat kenttä" (F2), and leaving any of the amount fields.
    void RecalcPayables();
    void RGPankkitiliExit();
    void RGViestityyppiExit();
    // Taltioi's own checks, then the base save.
    void BtnTaltClick(QObject* sender) override;

    // The entries as the fields show them.
    PlannedPaymentEntries Entries() const;
    QWidget* Picker(int pickCode) const { return pickers_.Get(pickCode); }

    QLineEdit* ViewTosite;
    QLineEdit* ViewToimittaja;
    QLineEdit* ViewToimlasku;
    QLineEdit* ViewLaskusumma;
    QLineEdit* ViewKassaalen;
    QLineEdit* ViewMaksettu;
    QLineEdit* ViewLaskupaiva;
    QLineEdit* ViewKassapaiva;
    QLineEdit* ViewNettopaiva;
    QLineEdit* NumLaskunum;
    QToolButton* SBLaskunum;
    CalendarDateEdit* DateMaksupaiva;
    NumberEdit* NumMaksetaan;
    NumberEdit* NumKassaalen;
    NumberEdit* NumKorko;
    NumberEdit* NumKurssiero;
    NumberEdit* NumPerinta;
    QLineEdit* NumDebettili;
    QToolButton* SBDebettili;
    NumberEdit* NumMuusumma;
    NumberEdit* NumOstovelat;
    QToolButton* SBLaskostovelk;
    QButtonGroup* RGPankkitili;
    QLineEdit* NumKredittili;
    QToolButton* SBKredittili;
    QButtonGroup* RGViestityyppi;
    QLineEdit* EditViesti1;
    QLineEdit* EditViesti2;
    QLineEdit* ViewAvoin;
    QLineEdit* ViewErotus;

    static constexpr int kPickPayables = 85;
    static constexpr int kPickAccount = 7;

protected:
    void ChildClosed(int windowId) override;
    void PickAccepted(int pickCode) override;

private:
    // The page's four boxes: the invoice paid, the entries of the payment,
    // the account it is paid from and the message to the payee.
    QGroupBox* BuildInvoiceBox();
    QGroupBox* BuildEntriesBox();
    QGroupBox* BuildBankBox();
    QGroupBox* BuildMessageBox();
    // The popup menu's own commands: F2 computes the payables field, F5 picks.
    void AddPopupCommands();
    // The pickers, the recalculation after every amount and the choices.
    void ConnectFields();

    DO3Ostolama* Row() const;
    void ShowEntries(const PlannedPaymentEntries& entries);
    void ApplyMessageRules(int choice);
    int MessageChoice() const;

    PayablesPicker picker_;
    TVEK1Database* older_;
    PickerReferences pickers_;
    QLineEdit* accountTarget_ = nullptr;
    std::int32_t invoiceOnEnter_ = 0;
    int messageChoiceShown_ = -1;
};

} // namespace orvel
