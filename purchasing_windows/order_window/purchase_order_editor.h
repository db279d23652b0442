#pragma once

#include "purchasing_windows/order_window/purchase_order_services.h"
#include "purchasing_windows/order_window/purchase_order_viewer.h"
#include "shell/lists/picker_references.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace orvel {

class DO3Toimitta;
class DocumentProductLookup;

// The purchase-order editing window: pickers, field checks, saving,
// printing, cancelling and the row commands over the viewer's layout.
// openedState is the purchase state the order is loaded from (10, 20 or
// 40), or 0 for a new order from the main menu, whose window stays open and
// is cleared after each save.
class TOstotilaEditE : public TOstotilaEditA {
    Q_OBJECT
public:
    TOstotilaEditE(QWidget* owner, const QString& caption, int openedState);
    ~TOstotilaEditE() override;

    // "Lähetetiedot": the delivery date and delivery-note number; confirmed,
    // every product row takes the date. The dialog's result
    // (QDialog::Accepted or Rejected).
    int AskDelivery(QWidget* owner);
    // The purchase-invoice entry for a list: 1 when the invoice data were
    // taken (the list then saves the order into the payables), else the
    // dialog's result, or 1 without a dialog when no own invoice number can
    // be had.
    int AskInvoice(QWidget* owner);
    // Stores the three and prints through the controller, without saving.
    void PrintWithOptions(int targetState, bool print, int printMode);

    // File menu.
    void MenuTaltioiClick();
    void MenuTTaltvalClick();
    void MenuF8Click();
    void MenuTSahkoinenClick();
    void MenuTPertilausClick();
    void MenuTTyhjennaClick();
    void MenuHaetilnoClick();
    // Row commands.
    void MenuMLisriviClick();
    void MenuMRivipoisClick();
    void MenuMKommriviClick();
    // "Määrä ja hinta" over the row of a product picked from the open list:
    // the dialog's result (kModalResultOk or kModalResultCancel).
    int EditPickedRowInDialog();
    // The lookup's multi pick was cancelled: the row just added goes.
    void DropPickedRow();
    // F5: the picker of the focused field.
    void MenuF5Click();
    // The quantity exit (also of the price and discount fields).
    void NumMaaraExit();
    void MenuF3Click() override;
    void MenuF4Click() override;
    // "&Lisätiedot".
    void MenuLValuuttaClick();
    void MenuLLahelaskClick();
    void MenuLLaskulajiClick();
    void MenuLProjektiClick();
    // "&Näytä": the contact list and the memo window of a party slot.
    void ShowContacts(int party);
    // Row page.
    void MenuNJalktuotClick();
    void MenuMTilalistClick();
    void MenuLToimaikaClick();
    void MenuLTiliointiClick();
    void MenuLJalktoimClick();
    void MenuCtrlEnterClick();
    // UM_PICKACCEPTED 238: the chosen back-ordered rows into this order.
    void TakeChosenBackorders();
    // UM_COMMAND 223: the order list's selected rows into this order.
    void TakeOrderListRows();

    // Pickers by party slot: 1 supplier, 2 recipient, 3 forwarder, 4 carrier.
    void OpenSupplierPicker(int slot);
    void OpenStaffPicker();
    void OpenPaymentTermsPicker();
    void OpenDeliveryTermsPicker();
    void OpenDeliveryMethodPicker();
    void OpenVatCodePicker();

    int OpenedState() const { return openedState_; }
    // The windows of other parts that the commands open.
    void SetServices(PurchaseOrderWindowServices services) { services_ = std::move(services); }
    // The owner's answer to UM_SAVERECORD; empty: none.
    void SetSaveRecord(std::function<std::optional<int>(int fromState, int toState)> saveRecord) {
        saveRecord_ = std::move(saveRecord);
    }
    // Runs once when the window closes.
    std::function<void()> OnClosed;

    // The purchase state chosen for the next save: 0, 10 after "Tulosta",
    // 40 after "Taltiointi valinta".
    int TargetState = 0;
    std::uint8_t PrintFlag = 0;
    int PrintModeValue = 0;
    std::uint8_t UnattendedFlag = 0;
    std::uint8_t AskOnClose = 1;
    // Set by the main menu after it has shown a new window.
    bool OpenedFromMenu = false;
    double QuantityAtEntry = 0;
    std::uint8_t SkipLookup = 0;

    // PurchaseOrderWindow.
    void StoreHeaderFields() override;
    void ClearOrder() override { ClearOrder(true); }
    bool PrintRequested() const override { return PrintFlag != 0; }
    void SetPrintRequested(bool on) override { PrintFlag = on ? 1 : 0; }
    int PrintMode() const override { return PrintModeValue; }
    bool Unattended() const override { return UnattendedFlag != 0; }
    void SetAskOnClose(bool on) override { AskOnClose = on ? 1 : 0; }
    std::optional<int> SendSaveRecord(int fromState, int toState) override;
    void ShowSupplier() override;
    void ShowRecipient() override;
    void ShowHandler() override;
    void ShowPaymentTerms() override;
    void ShowDeliveryTerms() override;
    void ShowDeliveryMethod() override;
    void ShowForwarder() override;
    void ShowCarrier() override;
    void ShowPartyMemo(int party) override;
    void RefreshRowVat() override;

    void ShowCurrentRow(bool focus) override;
    void ClearOrder(bool show) override;
    void ApplyCurrencyToLookup() override;
    // The factor the lookup turns euro prices into the order's currency with.
    double LookupCurrencyFactor() const { return lookupFactor_; }

    // Menus of the editor.
    QAction* MenuHaetilno = nullptr;
    QAction* MenuTTaltioi = nullptr;
    QAction* MenuTTaltval = nullptr;
    QAction* MenuTTulosta = nullptr;
    QAction* MenuTSahkoinen = nullptr;
    QAction* MenuTPertilaus = nullptr;
    QAction* MenuTTyhjenna = nullptr;
    QMenu* MenuHaeM = nullptr;
    QMenu* MenuNaytaM = nullptr;
    QAction* MenuMLisrivi = nullptr;
    QAction* MenuMRivipois = nullptr;
    QAction* MenuMKommrivi = nullptr;
    QMenu* MenuHaeT = nullptr;
    QMenu* MenuNaytaT = nullptr;
    QAction* MenuNJalktuot = nullptr;
    QAction* MenuNHintikkuna = nullptr;
    QAction* MenuMTilalist = nullptr;
    QAction* MenuLToimaika = nullptr;
    QAction* MenuLTiliointi = nullptr;
    QAction* MenuLJalktoim = nullptr;
    QAction* MenuCtrlEnter = nullptr;
    QAction* MenuF5 = nullptr;
    QAction* MenuF8 = nullptr;

protected:
    void BtnOKClick() override;
    bool event(QEvent* event) override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    void PageChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildEditorMenus();
    // "&Hae": a picker for each party and term of the order.
    void BuildSearchMenu();
    // "&Näytä": the parties' contacts and comment windows.
    void BuildShowMenu();
    // "&Muokkaa"'s row commands: insert, delete and comment row.
    void AddRowCommands();
    void ConnectFields();
    void SupplierNumberExit(int slot);
    void HandlerExit();
    void PaymentTermsExit();
    void DeliveryWeekExit();
    // A changed delivery date shows its week, as a changed week shows its date.
    void DeliveryDateExit();
    // Before a save: an unreadable date of the window is named, a missing
    // delivery date asked for, each with the focus in its field.
    bool DeliveryDateReady();
    void RecipientNameExit();
    void VatCodeExit();
    bool RecipientMissing() const;
    void RunPrintChoice(bool electronic);
    const DO3Toimitta* PartyOfSlot(int slot) const;
    // True when any field of either page was changed since the last show.
    bool AnyFieldModified() const;
    // Saves with the question; the save's result, or -1 when nothing was
    // saved (a check failed or the user said No).
    int SaveAsked();

    int openedState_;
    std::function<std::optional<int>(int, int)> saveRecord_;
    PickerReferences pickers_;
    int supplierSlot_ = 0;
    QPointer<QWidget> memoWindow_;
    double lookupFactor_ = 1.0;
    std::unique_ptr<DocumentProductLookup> lookup_;
    PurchaseOrderWindowServices services_;
    BackorderPickerHandle backorderPicker_;
    void BuildRowMenus();
    bool modified_ = false;
};

} // namespace orvel
