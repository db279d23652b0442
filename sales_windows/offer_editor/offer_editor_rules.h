#pragma once

namespace orvel {

// The rules of the offer editor that need no screen.

// The state a save stores the offer in: the window's state; a print request
// that carries a higher state, that one; when it is still 0, the command's
// target (20 "&Taltioi", 10 "T&altioi tarjouspohjaksi").
int OfferSaveState(int windowState, int printState, int target);

// The question asked before the save: 41 "Tulostetaan tarjous ?" with a
// print request, 40 "Taltioidaan tarjous ?" for state 20, otherwise 43
// "Taltioidaan tarjouspohjaksi ?".
int OfferSaveQuestion(bool printRequested, int state);

// The state that a print request of the kind carries: 20 for kind 1 in a new
// window and for any kind in a window of an open offer; 0 (nothing is saved or
// printed) in a template or processed-offer window.
int OfferPrintRequestState(int windowState, int kind);

// Whether a successful save closes the window: a stored offer's window, or a
// new offer made from a template; a plain new-offer window is cleared instead.
bool OfferSaveCloses(int windowState, bool closeAfterSave);

// A total in which one part changed: total - old + new, rounded half away
// from zero to 4 decimals.
double ReplaceInTotal(double total, double oldPart, double newPart);

// Leaving the delivery-cost field: the cost as shown (the typed value, with
// the header VAT added when the setting charges VAT on delivery costs) and
// the offer total with the cost on entry replaced by it.
struct DeliveryCostChange {
    double cost = 0;
    double total = 0;
};
DeliveryCostChange ChangeDeliveryCost(double typed, double costOnEntry, double total, bool vatOnDeliveryCosts,
                                      double vatPercent);

// The caption of the price field by the row VAT code's VAT-included percent:
// "Tarjoushinta sis alv" when it is not zero, else "Tarjoushinta ei alv".
const char* OfferPriceCaption(double vatIncludedPercent);

} // namespace orvel
