#pragma once

#include "purchasing/model/purchase_order.h"
#include "purchasing/model/purchase_order_window.h"

#include <functional>
#include <memory>
#include <optional>

namespace orvel {

class COB1Ostokeyt;
class TVEK1Database;
class TVEK3Database;

// An order loaded for one row of a list's row command, with what the command
// asks of it. The list windows make it over the unattended order window; a
// run without a screen over HiddenPurchaseOrder.
class RowCommandOrder {
public:
    virtual ~RowCommandOrder() = default;
    virtual CLK1Ostotilaus& Order() = 0;
    // The delivery dialog; true when confirmed.
    virtual bool AskDelivery() = 0;
    // The invoice dialog; true when confirmed.
    virtual bool AskInvoice() = 0;
    // Prints the order as the list's state shows it, with the print-order
    // flag and mode (0 printer, 1 preview, 2 electronic), without saving.
    virtual void Print(int listState, bool printOrder, int printMode) = 0;
};

// The answer of the list to UM_SAVERECORD of the order: 0 when it stored the
// key row.
using ListSaveRecord = std::function<int(CLK1Ostotilaus& order, int fromState, int toState)>;

// Loads the order of key (the list holds its row locked) into a new hidden
// order whose saves the list answers through saveRecord; null when the order
// cannot be loaded (the load has shown why).
using RowCommandOrderMaker = std::function<std::unique_ptr<RowCommandOrder>(const COB1Ostokeyt& key, int listState,
                                                                            const ListSaveRecord& saveRecord)>;

// An order window without a screen for the runs of the purchase lists: it
// never prints by itself or closes, and sends UM_SAVERECORD to the list that
// made it (saveRecord: the list's key-row step, answered 0 when stored).
// Its dialogs are never confirmed: a run without a screen confirms them itself.
class HiddenPurchaseOrder : public PurchaseOrderWindow, public RowCommandOrder {
public:
    using SaveRecord = ListSaveRecord;

    HiddenPurchaseOrder(TVEK1Database* older, TVEK3Database* newer, SaveRecord saveRecord);

    CLK1Ostotilaus& Order() override { return *order_; }
    bool AskDelivery() override { return false; }
    bool AskInvoice() override { return false; }
    void Print(int listState, bool printOrder, int printMode) override;

    void StoreCurrentRow() override {}
    void StoreHeaderFields() override {}
    void ShowTotal() override {}
    void ShowCurrentRow() override {}
    void ShowOrderNumber() override {}
    void ClearOrder() override {}
    void CloseWindow() override {}
    bool PrintRequested() const override { return printRequested_; }
    void SetPrintRequested(bool on) override { printRequested_ = on; }
    int PrintMode() const override { return printMode_; }
    void SetPrintMode(int mode) { printMode_ = mode; }
    bool Unattended() const override { return true; }
    void SetAskOnClose(bool) override {}
    std::optional<int> SendSaveRecord(int fromState, int toState) override;

private:
    SaveRecord saveRecord_;
    bool printRequested_ = false;
    int printMode_ = 0;
    std::unique_ptr<CLK1Ostotilaus> order_;
};

} // namespace orvel
