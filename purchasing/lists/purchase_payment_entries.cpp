/*
 * Holds the arithmetic for correcting a booked purchase payment, with two small helpers for its
 * editor. Of copies the stored amounts, BalancingPayable works out the payable from the other six,
 * and Balanced tests the rounded sum that Difference gives.
 */
#include "purchasing/lists/purchase_payment_entries.h"

#include "core/money.h"
#include "data/purchases/payment_objects.h"

namespace orvel {

PurchasePaymentEntries PurchasePaymentEntries::Of(const DO3Ostosuor& payment) {
    PurchasePaymentEntries entries;
    entries.Maksettu = payment.MAKSETTU;
    entries.Kassaalen = payment.KASSAALEN;
    entries.Korko = payment.KORKO;
    entries.Kurssiero = payment.KURSSIERO;
    entries.Perintakulut = payment.PERINTAKULUT;
    entries.Muudebetsumma = payment.MUUDEBETSUMMA;
    entries.Ostovelka = payment.OSTOVELKA;
    return entries;
}

// With 100 paid and 2 of discount, stored as -100 and -2, the payable is 102. The result is not
// rounded.
double PurchasePaymentEntries::BalancingPayable() const {
    return -Maksettu - Kassaalen - Korko - Kurssiero - Perintakulut - Muudebetsumma;
}

double PurchasePaymentEntries::Difference() const {
    return RoundHalfAway(Maksettu + Ostovelka + Kassaalen + Korko + Kurssiero + Perintakulut + Muudebetsumma, 2);
}

// A leftover of 0.004 rounds to zero and passes; 0.01 does not.
bool PurchasePaymentEntries::Balanced() const {
    return RoundHalfAway(Difference(), 2) == 0.0;
}

int PaymentMessageTypeIndex(int messageType) {
    switch (messageType) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 5:
        return 2;
    case 7:
        return 3;
    default:
        return -1;
    }
}

QString PurchasePaymentCaption(std::int32_t invoiceNumber) {
    QString caption = QStringLiteral("Ostolaskun maksu laskunumeroon : ");
    if (invoiceNumber != 0)
        caption += QString::number(invoiceNumber);
    return caption;
}

} // namespace orvel
