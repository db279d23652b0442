#pragma once

#include <functional>
#include <optional>

namespace orvel {

class CLK1Ostotilaus;

// What the purchase-order controller asks of the window that owns it: the
// window keeps its controls, the controller calls back for display and reads
// the window's flags. A window without a screen (a test, an import) gives
// its own answers.
class PurchaseOrderWindow {
public:
    virtual ~PurchaseOrderWindow() = default;

    // The row fields into the current row; the header page into the header.
    virtual void StoreCurrentRow() = 0;
    virtual void StoreHeaderFields() = 0;
    virtual void ShowTotal() = 0;
    virtual void ShowCurrentRow() = 0;
    virtual void ShowOrderNumber() = 0;
    // Clears the window for the next order, rows shown.
    virtual void ClearOrder() = 0;
    virtual void CloseWindow() = 0;

    // Printing was asked for with the save.
    virtual bool PrintRequested() const = 0;
    virtual void SetPrintRequested(bool on) = 0;
    // 0 printer, 1 preview, 2 electronic copy.
    virtual int PrintMode() const = 0;
    // Driven by a list or an import: neither prints by itself nor closes
    // after a save.
    virtual bool Unattended() const = 0;
    virtual void SetAskOnClose(bool on) = 0;

    // UM_SAVERECORD (wParam fromState, lParam toState) to the window's owner,
    // sent inside the save's transaction so that the owner's key-row write
    // stands or falls with the save: the owner's answer (0 stored), or no
    // answer when the window has no owner that handles it; the controller
    // then rewrites the key row itself.
    virtual std::optional<int> SendSaveRecord(int fromState, int toState) = 0;

    // What the controller changed from outside data (a party, terms, the
    // currency, a row's VAT code): each shows its fields. Nothing here, for
    // windows without a screen.
    virtual void ShowSupplier() {}
    virtual void ShowRecipient() {}
    virtual void ShowHandler() {}
    virtual void ShowPaymentTerms() {}
    virtual void ShowDeliveryTerms() {}
    virtual void ShowDeliveryMethod() {}
    virtual void ShowForwarder() {}
    virtual void ShowCarrier() {}
    virtual void ShowCurrencyFields() {}
    // The memo window of a party: 1 supplier, 2 recipient, 3 forwarder, 4 carrier.
    virtual void ShowPartyMemo(int /*party*/) {}
    // The current row's VAT code changed: shown and the row recomputed.
    virtual void RefreshRowVat() {}
};

// The purchase-order print, installed by the print layer (which stands above
// purchasing): prints, previews or writes the order of the controller in the
// window's print mode. 0 done; any other value is a failure already shown.
using PurchaseOrderPrint = std::function<int(CLK1Ostotilaus& order, int printMode)>;

// Installs the print and returns the one it replaces; without one, Print
// does nothing.
PurchaseOrderPrint SetPurchaseOrderPrint(PurchaseOrderPrint print);

} // namespace orvel
