/*
 * Runs a purchase order without a screen, holding its print settings and handing its saves to the
 * list's callback.
 */
#include "purchasing/lists/hidden_purchase_order.h"

namespace orvel {

HiddenPurchaseOrder::HiddenPurchaseOrder(TVEK1Database* older, TVEK3Database* newer, SaveRecord saveRecord)
    : saveRecord_(std::move(saveRecord)), order_(std::make_unique<CLK1Ostotilaus>(this, older, newer)) {}

void HiddenPurchaseOrder::Print(int, bool printOrder, int printMode) {
    // Set before printing starts, so that PrintRequested and PrintMode already answer for this
    // run.
    printRequested_ = printOrder;
    printMode_ = printMode;
    order_->Print();
}

std::optional<int> HiddenPurchaseOrder::SendSaveRecord(int fromState, int toState) {
    // Without a callback there is no answer, which differs from an answer of 0.
    if (!saveRecord_)
        return std::nullopt;
    return saveRecord_(*order_, fromState, toState);
}

} // namespace orvel
