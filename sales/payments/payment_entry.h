#pragma once

#include "core/money.h"
#include "data/sales/invoice_payment_table.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace orvel {

// The payment reference as the bank gives it, without the blanks of its
// printed groups ("10 00000 00010"), brought to the length that the
// reference mode uses (0 and 2: 7, 1: 13, 3 and 5: 20, 4: 14): shorter texts
// get leading "0" characters, longer ones lose characters from the left.
// Other modes have no length of their own: the text stays as typed.
QString NormalisedPaymentReference(const QString& reference, int referenceMode);

// The forms in which a stored reference of the same significant digits may
// stand (blanks of printed groups left out): the digits without their leading zeros, padded with "0" to every
// length up to the field's 20 characters. Short references (seven characters
// in mode 0) and the long form of small invoice numbers ("100000000010") are
// both found this way. Empty when the text is not all digits or all zeros.
QStringList PaymentReferenceForms(const QString& reference);

// The invoice a payment is entered against, as read from its receivable key
// row, its order header and its payment terms.
struct PaymentInvoice {
    std::int32_t invoiceNumber = 0; // Lasku
    std::int32_t list = 0;          // Lista
    std::int32_t customerId = 0;    // LaskuasID
    QString customerName;
    QString reference;
    std::int16_t kind = 0; // Laskulaji; 2 is a credit note
    std::int16_t reminders = 0;
    Cents invoiceSum = 0;      // the open sum of the key row
    std::int32_t cashDate = 0; // 0: the terms have no cash discount
    std::int32_t netDate = 0;
    double penaltyPercent = 0; // Korkopros of the order
    std::int16_t netDays = 0;
    std::int16_t cashDays = 0;
    double cashPercent = 0;
    Cents orderTotal = 0; // Tilausyht, from which the cash discount is computed
};

// Where an entered payment comes from: typed, a reference-payment file, or a
// settlement file (which books any difference as cash discount unasked).
enum class PaymentEntryMode { Hand = 0, ReferenceFile = 1, SettlementFile = 2 };

// The booking entries of one payment against one invoice, and the questions
// the entry asks, without a window: the payment editor and the file readers
// drive it field by field, as a user leaves the fields. Questions and errors
// go through the message boxes of the catalogue.
class PaymentEntry {
public:
    explicit PaymentEntry(PaymentEntryMode mode = PaymentEntryMode::Hand) : mode_(mode) {}

    // A typed payment starts as paid in full on the net date.
    void LoadInvoice(const PaymentInvoice& invoice);
    // An unposted row back into the entry (its invoice context included).
    void LoadRecord(const InvoicePaymentRecord& record, std::int16_t kind);
    // The row to store. The voucher is kept as loaded (0 for a new row).
    InvoicePaymentRecord ToRecord() const;

    // Leaving the payment date: the booking date follows it when empty or
    // earlier; the late days and the interest claim are computed again.
    // allowedDelayDays: the days of delay allowed before interest runs.
    void LeavePaymentDate(std::int32_t paymentDate, int allowedDelayDays);
    void SetBookingDate(std::int32_t day) { bookingDate_ = day; }
    // Leaving the paid amount: splits it into receivable and cash discount,
    // asking the questions of a late or too large discount or a shortfall.
    void LeavePaid(Cents paid);

    enum class Entry { Receivable, CashDiscount, Interest, ExchangeDifference, CollectionCosts, OtherSum };
    // Leaving one of the entries: a receivable larger than the invoice is cut
    // to the invoice.
    void LeaveEntry(Entry entry, Cents value);
    // The receivable that balances the other entries (F2).
    void ComputeReceivable();
    void Recompute();

    // What the save asks and checks before the row is stored: 0 when it may
    // be stored (with the answers applied), else the error or refusal shown.
    // alreadyEntered: the invoice already has an unposted payment other than
    // the one being saved (a changed row does not count against itself); it
    // and an invoice number 0 give error 32, for a new and a changed row alike.
    int CheckSave(bool alreadyEntered, int referenceMode);

    const PaymentInvoice& Invoice() const { return invoice_; }
    bool IsCreditNote() const { return invoice_.kind == 2; }
    Cents Paid() const { return paid_; }
    Cents Receivable() const { return receivable_; }
    Cents CashDiscount() const { return cashDiscount_; }
    Cents InterestEntry() const { return interest_; }
    Cents OtherSum() const { return otherSum_; }
    Cents ExchangeDifference() const { return exchange_; }
    Cents CollectionCosts() const { return collection_; }
    PaymentEntryMode Mode() const { return mode_; }
    Cents PaymentDifference() const { return paymentDifference_; }
    Cents EntriesDifference() const { return entriesDifference_; }
    Cents Open() const { return open_; }
    Cents InterestClaim() const { return interestClaim_; }
    int LateDays() const { return lateDays_; }
    Cents ComputedCashDiscount() const { return computedCashDiscount_; }
    std::int32_t PaymentDate() const { return paymentDate_; }
    std::int32_t BookingDate() const { return bookingDate_; }

    std::int32_t voucher = 0;
    std::int16_t account = 0; // payment account kind 0-6
    std::int32_t otherDebitAccount = 0;
    std::int32_t otherCreditAccount = 0;

private:
    Cents Smaller() const;

    PaymentEntryMode mode_;
    PaymentInvoice invoice_;
    Cents computedCashDiscount_ = 0;
    std::int32_t paymentDate_ = 0;
    std::int32_t bookingDate_ = 0;
    int lateDays_ = 0;
    Cents interestClaim_ = 0;
    Cents paid_ = 0;
    bool splitForced_ = false;
    Cents receivable_ = 0;
    Cents cashDiscount_ = 0;
    Cents interest_ = 0;
    Cents exchange_ = 0;
    Cents collection_ = 0;
    Cents otherSum_ = 0;
    Cents paymentDifference_ = 0;
    Cents entriesDifference_ = 0;
    Cents open_ = 0;
};

} // namespace orvel
