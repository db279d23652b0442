/*
 * Does the arithmetic of a planned payment in whole cents, so that its entries can be tested for
 * an exact balance. The stored euro fields are read with Of, recalculated and written back with
 * StoreInto. RecalcPayables decides how much of the debt is cleared and ends in RecalcBalance,
 * which derives the difference and the open amount. FillPaymentFromPayable takes the same path for
 * a new payment.
 */
#include "purchasing/payables/planned_payment_entries.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/purchases/payment_objects.h"
#include "data/purchases/purchase_records.h"
#include "data/registers/register_objects_finance.h"

#include <cstdlib>

namespace orvel {

namespace {

constexpr std::int16_t kPaymentReferenceMessage = 1;
constexpr std::int16_t kPaymentInvoiceDataMessage = 2;

} // namespace

PlannedPaymentEntries PlannedPaymentEntries::Of(const DO3Ostolama& payment) {
    PlannedPaymentEntries entries;
    entries.payable = ToCents(payment.MAKSETTAVA);
    entries.paid = ToCents(payment.MAKSETTU);
    entries.cashDiscount = ToCents(payment.KASSAALEN);
    entries.interest = ToCents(payment.KORKO);
    entries.exchangeDifference = ToCents(payment.KURSSIERO);
    entries.collectionCosts = ToCents(payment.PERINTAKULUT);
    entries.otherSum = ToCents(payment.MUUDEBETSUMMA);
    entries.payables = ToCents(payment.OSTOVELKA);
    entries.difference = ToCents(payment.EROTUS);
    entries.open = ToCents(payment.AVOIMENA);
    return entries;
}

void PlannedPaymentEntries::StoreInto(DO3Ostolama& payment) const {
    payment.MAKSETTAVA = ToEuros(payable);
    payment.MAKSETTU = ToEuros(paid);
    payment.KASSAALEN = ToEuros(cashDiscount);
    payment.KORKO = ToEuros(interest);
    payment.KURSSIERO = ToEuros(exchangeDifference);
    payment.PERINTAKULUT = ToEuros(collectionCosts);
    payment.MUUDEBETSUMMA = ToEuros(otherSum);
    payment.OSTOVELKA = ToEuros(payables);
    payment.EROTUS = ToEuros(difference);
    payment.AVOIMENA = ToEuros(open);
}

void RecalcPayables(PlannedPaymentEntries& e) {
    // Compared by size, because the payment is negative and the payable positive. Paying -10500 on
    // 10000 clears 10000 and leaves a difference of -500.
    if (std::llabs(e.paid) >= std::llabs(e.payable)) {
        e.payables = e.payable;
    } else {
        // The amount that brings the difference to 0: a payment of -9800 with a discount of -200
        // clears 9800 + 200 = 10000.
        e.payables = -e.paid - e.OtherEntries();
        // Never clears more than is owed. With a discount of -500 the sum above would be 10300; it
        // is held at 10000, and the difference of -300 shows the excess.
        if (std::llabs(e.payable) < std::llabs(e.payables))
            e.payables = e.payable;
    }
    RecalcBalance(e);
}

void RecalcBalance(PlannedPaymentEntries& e) {
    e.difference = e.paid + e.payables + e.OtherEntries();
    e.open = e.payable - e.payables;
}

PaymentEntriesCheck CheckPaymentEntries(const PlannedPaymentEntries& e) {
    // The order matters: OpenLeft is reached only by entries that balance, so the question about a
    // cash discount is never asked about an unbalanced payment.
    if (e.open < 0)
        return PaymentEntriesCheck::OpenNegative;
    if (e.difference != 0)
        return PaymentEntriesCheck::Unbalanced;
    if (e.open != 0)
        return PaymentEntriesCheck::OpenLeft;
    return PaymentEntriesCheck::Ready;
}

void TakeOpenAsCashDiscount(PlannedPaymentEntries& e) {
    // Credits are negative, so the open amount is subtracted. With 10000 owed and -9800 paid, the
    // open 200 becomes a discount of -200, and the recalculation then clears all 10000.
    e.cashDiscount -= e.open;
    e.open = 0;
    RecalcPayables(e);
}

double OrderInvoiceSumInEuros(const COB1Ostotila& order) {
    if (order.Valuutta.toUpper() == QStringLiteral("EUR"))
        return RoundHalfAway(order.Tilausyht, 2);
    // The rate is in markkas per unit: 100.00 at a rate of 5 is 500 markkas, or 84.09 euros.
    return RoundHalfAway(order.Tilausyht * order.Laskutuskurssi / FimPerEur, 2);
}

void FillPaymentFromPayable(DO3Ostolama& payment, const COB1Ostokeyt& key, const COB1Ostotila& order,
                            const DO3Maksehto* terms) {
    // Cleared first because several fields below are set only under a condition and would
    // otherwise keep values from an earlier payment.
    payment.Clear();
    payment.TOIMITTANIMI1 = key.Toimittaja;
    payment.TOIMLASKUNO = key.Lasku;
    payment.LASKUSUMMA = OrderInvoiceSumInEuros(order);
    payment.MAKSETTAVA = RoundHalfAway(key.Laskusumma, 2);
    payment.LASKUPAIVA = order.Laskupaiva;
    payment.NETTOPAIVA = order.Nettopaiva;
    if (order.Kassapaiva != 0)
        payment.KASSAPAIVA = order.Kassapaiva;
    payment.OMALASKUNO = key.Sisainenlasku;
    // The payment is planned for the net due date.
    payment.MAKSUPAIVA = order.Nettopaiva;
    // The whole debt is paid, with the sign turned as for any payment entry.
    payment.MAKSETTU = -payment.MAKSETTAVA;
    payment.OSTOVELKA = payment.MAKSETTAVA;
    payment.TOIMITTAID = key.ToimitusID;
    payment.OSTOLISTA = key.Lista;
    payment.LASKUVALTUNNUS = order.Valuutta;

    payment.VIESTI1 = key.Pankkiviite;
    if (!key.Pankkiviite.trimmed().isEmpty()) {
        payment.VIESTITYYPPI = kPaymentReferenceMessage;
    } else if (key.Laskutyyppi != 0) {
        // An EU or foreign invoice has no Finnish reference: its number is the message.
        payment.VIESTI1 = order.Laskunumero;
        payment.VIESTITYYPPI = kPaymentInvoiceDataMessage;
    } else {
        payment.VIESTITYYPPI = kPaymentReferenceMessage;
    }

    if (terms != nullptr) {
        payment.NETTOPAIVIA = terms->NETTOPAIVIA;
        payment.KASSAPAIVIA = terms->KASSAPAIVIA;
        // Reckoned from Tilausyht without conversion, so it stays in the order's currency: 2 % of
        // 1000.00 is 20.00.
        if (!IsZeroAt(terms->KASSAPROS, 2))
            payment.LASKUKASSAALEN = RoundHalfAway(order.Tilausyht * terms->KASSAPROS * 0.01, 2);
    }
    PlannedPaymentEntries entries = PlannedPaymentEntries::Of(payment);
    // The payables entry was set above, so only the balance is derived: -12550 paid against 12550
    // cleared gives difference 0 and open 0.
    RecalcBalance(entries);
    entries.StoreInto(payment);
}

} // namespace orvel
