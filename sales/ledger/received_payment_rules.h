#pragma once

#include "data/sales/sales_records.h"

namespace orvel {

// The entries of a payment received balance when the paid amount and every
// entry (receivable, cash discount, interest, exchange difference, collection
// costs and the other account's sum) add up to zero at two decimals: the
// receivable entry carries the opposite sign of the paid amount.
double ReceivedPaymentEntriesDifference(const ReceivedPaymentValues& payment);

// Why a corrected payment received cannot be stored; None when it can.
enum class ReceivedPaymentProblem {
    None,
    Unbalanced, // message 30 "Vientien erotus oltava nolla !!!"
    NoInvoice,  // the mandatory fields (message 5), in the order checked
    NoPaidAmount,
    NoPaymentDate,
    NoBookingDate,
    NoReceivable,
};
ReceivedPaymentProblem CheckReceivedPayment(const ReceivedPaymentValues& payment);

// The booking date after the payment date was left: the payment date when the
// booking date is empty or earlier, else the booking date as it was.
int BookingDateAfterPaymentDate(int paymentDate, int bookingDate);

} // namespace orvel
