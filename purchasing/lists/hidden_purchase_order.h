#pragma once

#include "purchasing/model/purchase_order.h"
#include "purchasing/model/purchase_order_window.h"

#include <functional>
#include <memory>
#include <optional>

namespace orvel {

class TVEK1Database;
class TVEK3Database;

// An order window without a screen for the runs of the purchase lists: it
// never prints by itself or closes, and sends UM_SAVERECORD to the list that
// made it (saveRecord: the list's key-row step, answered 0 when stored).
class HiddenPurchaseOrder : public PurchaseOrderWindow {
public:
    using SaveRecord = std::function<int(CLK1Ostotilaus& order, int fromState, int toState)>;

    HiddenPurchaseOrder(TVEK1Database* older, TVEK3Database* newer, SaveRecord saveRecord);

    CLK1Ostotilaus& Order() { return *order_; }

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
