/*
 * Checks a received payment's values without touching a table. CheckReceivedPayment reports only
 * the first problem it meets, and the balance comes before the mandatory fields.
 */
#include "sales/ledger/received_payment_rules.h"

#include "core/money.h"

namespace orvel {

namespace {
constexpr int kCents = 2;
} // namespace

double ReceivedPaymentEntriesDifference(const ReceivedPaymentValues& payment) {
    // The whole sum is rounded once, so tiny remainders of adding doubles do not count as a
    // difference: 98.00 paid, 2.00 discount and -100.00 receivable give 0.
    return RoundHalfAway(payment.Muukreditsumma + payment.Perintakulut + payment.Kurssiero + payment.Korko +
                             payment.Kassaalen + payment.Myyntisaatava + payment.Maksettu,
                         kCents);
}

ReceivedPaymentProblem CheckReceivedPayment(const ReceivedPaymentValues& payment) {
    if (!IsZeroAt(ReceivedPaymentEntriesDifference(payment), kCents))
        return ReceivedPaymentProblem::Unbalanced;
    if (payment.Laskuno == 0)
        return ReceivedPaymentProblem::NoInvoice;
    if (IsZeroAt(payment.Maksettu, kCents))
        return ReceivedPaymentProblem::NoPaidAmount;
    if (payment.Maksupaiva == 0)
        return ReceivedPaymentProblem::NoPaymentDate;
    if (payment.Kirjauspaiva == 0)
        return ReceivedPaymentProblem::NoBookingDate;
    if (IsZeroAt(payment.Myyntisaatava, kCents))
        return ReceivedPaymentProblem::NoReceivable;
    return ReceivedPaymentProblem::None;
}

int BookingDateAfterPaymentDate(int paymentDate, int bookingDate) {
    // Zero means an empty date. Payment day 45010 moves booking day 45000 to 45010 but leaves
    // 45020 alone.
    if (paymentDate != 0 && (bookingDate == 0 || bookingDate < paymentDate))
        return paymentDate;
    return bookingDate;
}

} // namespace orvel
