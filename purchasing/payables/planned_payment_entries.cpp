#include "purchasing/payables/planned_payment_entries.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/purchases/payment_objects.h"
#include "data/purchases/purchase_records.h"
#include "data/registers/register_objects_finance.h"

#include <cmath>

namespace orvel {

namespace {

// Below this the open amount counts as negative: what rounding leaves is not.
constexpr double kPaymentNegativeOpenLimit = -0.001;
constexpr std::int16_t kPaymentReferenceMessage = 1;
constexpr std::int16_t kPaymentInvoiceDataMessage = 2;

} // namespace

PlannedPaymentEntries PlannedPaymentEntries::Of(const DO3Ostolama& payment) {
    PlannedPaymentEntries entries;
    entries.payable = payment.MAKSETTAVA;
    entries.paid = payment.MAKSETTU;
    entries.cashDiscount = payment.KASSAALEN;
    entries.interest = payment.KORKO;
    entries.exchangeDifference = payment.KURSSIERO;
    entries.collectionCosts = payment.PERINTAKULUT;
    entries.otherSum = payment.MUUDEBETSUMMA;
    entries.payables = payment.OSTOVELKA;
    entries.difference = payment.EROTUS;
    entries.open = payment.AVOIMENA;
    return entries;
}

void PlannedPaymentEntries::StoreInto(DO3Ostolama& payment) const {
    payment.MAKSETTAVA = payable;
    payment.MAKSETTU = paid;
    payment.KASSAALEN = cashDiscount;
    payment.KORKO = interest;
    payment.KURSSIERO = exchangeDifference;
    payment.PERINTAKULUT = collectionCosts;
    payment.MUUDEBETSUMMA = otherSum;
    payment.OSTOVELKA = payables;
    payment.EROTUS = difference;
    payment.AVOIMENA = open;
}

void RecalcPayables(PlannedPaymentEntries& e) {
    if (std::fabs(e.paid) >= std::fabs(e.payable)) {
        e.payables = e.payable;
    } else {
        e.payables = -e.paid - e.cashDiscount - e.interest - e.exchangeDifference - e.collectionCosts - e.otherSum;
        if (std::fabs(e.payable) < std::fabs(e.payables))
            e.payables = e.payable;
    }
    RecalcBalance(e);
}

void RecalcBalance(PlannedPaymentEntries& e) {
    e.difference = RoundHalfAway(
        e.paid + e.payables + e.cashDiscount + e.interest + e.exchangeDifference + e.collectionCosts + e.otherSum, 2);
    e.open = RoundHalfAway(e.payable - e.payables, 2);
}

PaymentEntriesCheck CheckPaymentEntries(const PlannedPaymentEntries& e) {
    if (e.open < kPaymentNegativeOpenLimit)
        return PaymentEntriesCheck::OpenNegative;
    if (!IsZeroAt(e.difference, 2))
        return PaymentEntriesCheck::Unbalanced;
    if (!IsZeroAt(e.open, 2))
        return PaymentEntriesCheck::OpenLeft;
    return PaymentEntriesCheck::Ready;
}

void TakeOpenAsCashDiscount(PlannedPaymentEntries& e) {
    e.cashDiscount -= e.open;
    e.open = 0;
    RecalcPayables(e);
}

double OrderInvoiceSumInEuros(const COB1Ostotila& order) {
    if (order.Valuutta.toUpper() == QStringLiteral("EUR"))
        return RoundHalfAway(order.Tilausyht, 2);
    return RoundHalfAway(order.Tilausyht * order.Laskutuskurssi / FimPerEur, 2);
}

void FillPaymentFromPayable(DO3Ostolama& payment, const COB1Ostokeyt& key, const COB1Ostotila& order,
                            const DO3Maksehto* terms) {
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
        if (!IsZeroAt(terms->KASSAPROS, 2))
            payment.LASKUKASSAALEN = RoundHalfAway(order.Tilausyht * terms->KASSAPROS * 0.01, 2);
    }
    PlannedPaymentEntries entries = PlannedPaymentEntries::Of(payment);
    RecalcBalance(entries);
    entries.StoreInto(payment);
}

} // namespace orvel
