#pragma once

#include "core/money.h"

#include <cstdint>

namespace orvel {

class COB1Ostokeyt;
class COB1Ostotila;
class DO3Maksehto;
class DO3Ostolama;

// The entries of one planned payment of a purchase invoice, in cents (the
// stored fields are euros), signed as a voucher: the payment and credits (cash discount) negative, the payable
// and costs (interest, collection costs) positive. They balance when the
// difference is 0.
struct PlannedPaymentEntries {
    Cents payable = 0;            // MAKSETTAVA: what is still owed on the invoice
    Cents paid = 0;               // "Maksetaan"
    Cents cashDiscount = 0;       // "Kassa-alennus"
    Cents interest = 0;           // "Korko"
    Cents exchangeDifference = 0; // "Kurssiero"
    Cents collectionCosts = 0;    // "Perintäkulut"
    Cents otherSum = 0;           // "Muu tilin summa"
    Cents payables = 0;           // "Ostovelat": the payable cleared by this payment
    Cents difference = 0;         // "Vientien erotus"
    Cents open = 0;               // "Jää avoimeksi"

    // The stored amounts, each rounded to cents.
    static PlannedPaymentEntries Of(const DO3Ostolama& payment);
    // The entries other than the payment and the payables: what else the
    // payment clears or adds.
    Cents OtherEntries() const { return cashDiscount + interest + exchangeDifference + collectionCosts + otherSum; }
    // The amounts into the payment's MAKSETTAVA, MAKSETTU ... EROTUS, AVOIMENA.
    void StoreInto(DO3Ostolama& payment) const;
};

// The payable cleared: all of it when the payment covers it, else what the
// payment and the other entries clear, never more than is owed. Then
// RecalcBalance.
void RecalcPayables(PlannedPaymentEntries& entries);
// The difference of all entries and the amount left open; the payables entry
// stays as it is.
void RecalcBalance(PlannedPaymentEntries& entries);

// What keeps a payment from being saved, in the order the checks run.
enum class PaymentEntriesCheck {
    Ready,
    OpenNegative, // more cleared than owed: message 31
    Unbalanced,   // the entries do not balance: message 30
    OpenLeft,     // something stays open: ask whether it is a cash discount
};
PaymentEntriesCheck CheckPaymentEntries(const PlannedPaymentEntries& entries);
// The amount left open taken as cash discount, then RecalcPayables.
void TakeOpenAsCashDiscount(PlannedPaymentEntries& entries);

// The invoice amount of an order in euros: Tilausyht of a euro order,
// otherwise Tilausyht times the invoicing rate (markkas per unit) in euros;
// two decimals.
double OrderInvoiceSumInEuros(const COB1Ostotila& order);

// Fills a cleared payment from the payable's key row and its purchase order,
// planned for the order's net due date and paying all that is owed; terms,
// when given, add the term days and the cash discount of the invoice. The
// message is the key row's reference, or for a foreign invoice without one
// the order's invoice number as invoice data.
void FillPaymentFromPayable(DO3Ostolama& payment, const COB1Ostokeyt& key, const COB1Ostotila& order,
                            const DO3Maksehto* terms);

} // namespace orvel
