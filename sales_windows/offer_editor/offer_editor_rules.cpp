/*
 * Decides and calculates for the offer editor from plain values, without reading widgets or the
 * offer. ChangeDeliveryCost builds on ReplaceInTotal; the other functions stand alone.
 */
#include "sales_windows/offer_editor/offer_editor_rules.h"

#include "core/message_catalogue.h"
#include "core/money.h"
#include "data/sales/offer_objects.h"

namespace orvel {

int OfferSaveState(int windowState, int printState, int target) {
    int state = windowState;
    if (printState > state)
        state = printState;
    // The target counts only when both states are 0: window 0, print 20, target 10 gives 20, while
    // 0, 0, 10 gives 10.
    return state != 0 ? state : target;
}

int OfferSaveQuestion(bool printRequested, int state) {
    if (printRequested)
        return kQuestionPrintOffer;
    return state == kOfferOpen ? kQuestionSaveOffer : kQuestionSaveOfferTemplate;
}

int OfferPrintRequestState(int windowState, int kind) {
    if ((windowState == 0 && kind == 1) || windowState == kOfferOpen)
        return kOfferOpen;
    return 0;
}

bool OfferSaveCloses(int windowState, bool closeAfterSave) {
    return windowState != 0 || closeAfterSave;
}

double ReplaceInTotal(double total, double oldPart, double newPart) {
    return RoundHalfAway(total - oldPart + newPart, 4);
}

DeliveryCostChange ChangeDeliveryCost(double typed, double costOnEntry, double total, bool vatOnDeliveryCosts,
                                      double vatPercent) {
    DeliveryCostChange change;
    change.cost = vatOnDeliveryCosts ? typed * (1 + vatPercent / 100) : typed;
    // costOnEntry must be the amount that total already contains. Typed 10 with 24 % VAT is 12.4,
    // so a total of 110 with 10 on entry becomes 112.4.
    change.total = ReplaceInTotal(total, costOnEntry, change.cost);
    return change;
}

const char* OfferPriceCaption(double vatIncludedPercent) {
    return IsZeroAt(vatIncludedPercent, 2) ? "Tarjoushinta ei alv" : "Tarjoushinta sis alv";
}

} // namespace orvel
