/*
 * Splits one payment against one invoice into booking entries, kept in whole cents. LoadInvoice or
 * LoadRecord fills the state, the Leave methods change it as fields are left, and Recompute
 * derives the differences and the open sum from it. The payment date has to be left before the
 * paid amount, since LeavePaid compares it with the cash date. CheckSave applies the user's
 * answers to the entries, so ToRecord belongs after it. Entries that credit the receivable are
 * negative: a full payment of 100.00 gives a receivable of -100.00. The two reference functions at
 * the top work on text alone.
 */
#include "sales/payments/payment_entry.h"

#include "core/message_catalogue.h"
#include "core/money.h"
#include "data/frames/older_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvel {

namespace {

constexpr int kNoReferences = 6;

QString AmountText(Cents cents) {
    return QString::asprintf("%9.2f", ToEuros(cents));
}

} // namespace

namespace {

// A reference is printed in groups of five (four for an RF reference) and is
// typed as printed; the bank and the stored key have it without blanks.
QString ReferenceWithoutBlanks(const QString& reference) {
    QString text = reference;
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

} // namespace

// In mode 0, "12 345" becomes "0012345" and "100000000010" becomes "0000010".
QString NormalisedPaymentReference(const QString& reference, int referenceMode) {
    static constexpr int kLengths[] = {7, 13, 7, 20, 14, 20};
    const QString text = ReferenceWithoutBlanks(reference);
    if (referenceMode < 0 || referenceMode > 5)
        return text;
    const int length = kLengths[referenceMode];
    if (text.size() >= length)
        return text.right(length);
    return QString(length - text.size(), QLatin1Char('0')) + text;
}

QStringList PaymentReferenceForms(const QString& reference) {
    constexpr int kReferenceFieldLength = 20;
    const QString text = ReferenceWithoutBlanks(reference);
    if (text.isEmpty() || text.size() > kReferenceFieldLength)
        return {};
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    qsizetype first = 0;
    while (first < text.size() && text[first] == QLatin1Char('0'))
        ++first;
    const QString digits = text.mid(first);
    if (digits.isEmpty())
        return {};
    QStringList forms;
    // Reference "00123" gives 18 forms, from "123" through "0123" to the one of 20 characters.
    for (qsizetype length = digits.size(); length <= kReferenceFieldLength; ++length)
        forms << QString(length - digits.size(), QLatin1Char('0')) + digits;
    return forms;
}

void PaymentEntry::LoadInvoice(const PaymentInvoice& invoice) {
    invoice_ = invoice;
    computedCashDiscount_ = 0;
    if (!IsZeroAt(invoice.cashPercent, 2))
        computedCashDiscount_ = ToCents(ToEuros(invoice.orderTotal) * invoice.cashPercent / 100.0);
    // Only a typed payment is filled in beforehand; the other modes keep the date and amount they
    // have until these are left.
    if (mode_ == PaymentEntryMode::Hand) {
        paymentDate_ = invoice.netDate;
        paid_ = invoice.invoiceSum;
    }
    // Makes the next LeavePaid split the amount even when it equals the one filled in here. The
    // entries and the open sum follow this invoice only after that, as Recompute is not called
    // here.
    splitForced_ = true;
    lateDays_ = 0;
    interestClaim_ = 0;
}

void PaymentEntry::LoadRecord(const InvoicePaymentRecord& record, std::int16_t kind) {
    PaymentInvoice invoice;
    invoice.invoiceNumber = record.Laskuno;
    invoice.list = record.Myyntilista;
    invoice.customerId = record.AsiakasID;
    invoice.customerName = TextFromBuffer(record.Asiakasnimi, sizeof record.Asiakasnimi);
    invoice.reference = TextFromBuffer(record.Pankkiviite, sizeof record.Pankkiviite);
    invoice.kind = kind;
    invoice.reminders = record.Maksumuistutuksia;
    invoice.invoiceSum = ToCents(record.Laskusumma);
    invoice.cashDate = record.Kassapaiva;
    invoice.netDate = record.Nettopaiva;
    invoice.netDays = record.Nettopaivia;
    invoice.cashDays = record.Kassapaivia;
    invoice.cashPercent = record.Kassapros / 100.0;
    invoice.orderTotal = invoice.invoiceSum;
    invoice_ = invoice;
    computedCashDiscount_ = ToCents(record.Laskusumma * invoice.cashPercent / 100.0);
    voucher = record.Tosite;
    account = record.Pankkitili;
    otherDebitAccount = record.Muudebettili;
    otherCreditAccount = record.Muukredittili;
    paymentDate_ = record.Maksupaiva;
    bookingDate_ = record.Kirjauspaiva;
    lateDays_ = record.Korkopaivia;
    interestClaim_ = ToCents(record.Korkosumma);
    paid_ = ToCents(record.Maksettu);
    // Leaving the paid amount unchanged then keeps the stored split and asks nothing.
    splitForced_ = false;
    receivable_ = ToCents(record.Myyntisaatava);
    cashDiscount_ = ToCents(record.Kassaalen);
    interest_ = ToCents(record.Korko);
    exchange_ = ToCents(record.Kurssiero);
    collection_ = ToCents(record.Perintakulut);
    otherSum_ = ToCents(record.Muukreditsumma);
    Recompute();
}

InvoicePaymentRecord PaymentEntry::ToRecord() const {
    InvoicePaymentRecord record;
    record.Tosite = voucher;
    CopyTextToBuffer(invoice_.reference, record.Pankkiviite, sizeof record.Pankkiviite);
    record.Laskuno = invoice_.invoiceNumber;
    CopyTextToBuffer(invoice_.customerName, record.Asiakasnimi, sizeof record.Asiakasnimi);
    record.Laskusumma = ToEuros(invoice_.invoiceSum);
    record.Kassapaiva = invoice_.cashDate;
    record.Nettopaiva = invoice_.netDate;
    record.Maksupaiva = paymentDate_;
    record.Kirjauspaiva = bookingDate_;
    record.Maksettu = ToEuros(paid_);
    record.Korkopaivia = static_cast<std::int16_t>(lateDays_);
    record.Korkosumma = ToEuros(interestClaim_);
    record.Pankkitili = account;
    record.Muudebettili = otherDebitAccount;
    record.Myyntisaatava = ToEuros(receivable_);
    record.Kassaalen = ToEuros(cashDiscount_);
    record.Korko = ToEuros(interest_);
    record.Kurssiero = ToEuros(exchange_);
    record.Perintakulut = ToEuros(collection_);
    record.Muukredittili = otherCreditAccount;
    record.Muukreditsumma = ToEuros(otherSum_);
    record.Erotus = ToEuros(paymentDifference_);
    record.Avoimena = ToEuros(open_);
    record.AsiakasID = invoice_.customerId;
    record.Nettopaivia = invoice_.netDays;
    record.Kassapaivia = invoice_.cashDays;
    // Rounded, not cut: 2.3 * 100.0 falls just below 230 as a double, and a plain cast would store
    // 229.
    record.Kassapros = static_cast<std::int16_t>(std::floor(invoice_.cashPercent * 100.0 + 0.5));
    record.Myyntilista = invoice_.list;
    record.Maksumuistutuksia = invoice_.reminders;
    return record;
}

void PaymentEntry::LeavePaymentDate(std::int32_t paymentDate, int allowedDelayDays) {
    // Dates are day numbers. The first day after the net date is not counted as late: two days
    // after it gives 1.
    paymentDate_ = paymentDate;
    if (bookingDate_ == 0 || bookingDate_ < paymentDate)
        bookingDate_ = paymentDate;
    // Without a net date there is no due day to be late from.
    const int late = invoice_.netDate == 0 ? 0 : std::max(0, paymentDate - invoice_.netDate - 1);
    // With the same late days the claim stays as it is, so one the user turned down in CheckSave
    // does not come back.
    if (late == lateDays_)
        return;
    lateDays_ = late;
    const int charged = late - allowedDelayDays;
    if (charged <= 0) {
        interestClaim_ = 0;
        return;
    }
    // 80 late days with 7 allowed charge 73, a fifth of a year: 1000.00 at 8 percent gives 16.00.
    interestClaim_ = ToCents(charged * (1.0 / 365.0) * ToEuros(invoice_.invoiceSum) * invoice_.penaltyPercent / 100.0);
}

Cents PaymentEntry::Smaller() const {
    // A credit note's sums are negative, so size is compared and the sign kept: of -30.00 and
    // -100.00 it gives -30.00, where std::min would give -100.00.
    if (IsCreditNote())
        return std::llabs(paid_) <= std::llabs(invoice_.invoiceSum) ? paid_ : invoice_.invoiceSum;
    return std::min(paid_, invoice_.invoiceSum);
}

void PaymentEntry::LeavePaid(Cents paid) {
    // An unchanged amount keeps a split adjusted by hand and does not repeat the questions.
    if (paid == paid_ && !splitForced_)
        return;
    splitForced_ = false;
    paid_ = paid;
    const Cents invoice = invoice_.invoiceSum;
    const Cents diff = paid - invoice;
    if (invoice_.cashDate != 0) {
        if (diff >= 0) {
            receivable_ = -Smaller();
            cashDiscount_ = 0;
        } else {
            bool accepted = true;
            if (invoice_.cashDate < paymentDate_)
                accepted = AskQuestion(kQuestionLateCashDiscount, QString::number(paymentDate_ - invoice_.cashDate)) ==
                           kResultYes;
            // Invoice 100.00, computed discount 2.00, paid 97.00: the shortfall of 3.00 is 1.00
            // too much, and this is asked only if a late discount was not refused. Yes books
            // -100.00 and a discount of 3.00; any other answer books -97.00 and leaves 3.00 open.
            const Cents excess = std::llabs(diff) - std::llabs(computedCashDiscount_);
            if (accepted && excess > 0)
                accepted = AskQuestion(kQuestionExcessCashDiscount, AmountText(excess)) == kResultYes;
            receivable_ = accepted ? -invoice : -paid;
            cashDiscount_ = accepted ? -diff : 0;
        }
    } else if (mode_ == PaymentEntryMode::SettlementFile) {
        // Reached only for an invoice without a cash date. An over-payment gives a negative
        // discount: 105.00 on 100.00 books -5.00.
        receivable_ = -invoice;
        cashDiscount_ = -diff;
    } else {
        receivable_ = -Smaller();
        cashDiscount_ = 0;
        if (diff < 0 && AskQuestion(kQuestionCashDiscountShortfall, AmountText(-diff)) == kResultYes) {
            receivable_ = -invoice;
            cashDiscount_ = -diff;
        }
    }
    Recompute();
}

void PaymentEntry::LeaveEntry(Entry entry, Cents value) {
    switch (entry) {
    case Entry::Receivable:
        receivable_ = value;
        break;
    case Entry::CashDiscount:
        cashDiscount_ = value;
        break;
    case Entry::Interest:
        interest_ = value;
        break;
    case Entry::ExchangeDifference:
        exchange_ = value;
        break;
    case Entry::CollectionCosts:
        collection_ = value;
        break;
    case Entry::OtherSum:
        otherSum_ = value;
        break;
    }
    // Checked after every entry, not just the receivable. With an invoice of 100.00, -120.00
    // becomes -100.00.
    if (std::llabs(receivable_) > std::llabs(invoice_.invoiceSum))
        receivable_ = -invoice_.invoiceSum;
    Recompute();
}

void PaymentEntry::ComputeReceivable() {
    // Paid 97.00 with a discount of 3.00 gives -100.00, so the entries add up to zero.
    if (invoice_.invoiceSum >= paid_)
        receivable_ = -paid_ - cashDiscount_ - interest_ - exchange_ - collection_ - otherSum_;
    else
        receivable_ = -invoice_.invoiceSum;
    Recompute();
}

void PaymentEntry::Recompute() {
    Cents base = IsCreditNote() ? paid_ + invoice_.invoiceSum : paid_ - invoice_.invoiceSum;
    base = std::max<Cents>(base, 0);
    // Only an over-payment has a difference, which the other entries can settle: 105.00 on 100.00
    // gives 5.00, and an other sum of -5.00 brings it to 0.
    paymentDifference_ = base == 0 ? 0 : base + cashDiscount_ + interest_ + exchange_ + collection_ + otherSum_;
    entriesDifference_ =
        otherSum_ + collection_ + exchange_ + interest_ + cashDiscount_ + receivable_ + (paid_ - paymentDifference_);
    open_ = invoice_.invoiceSum + receivable_;
}

int PaymentEntry::CheckSave(bool alreadyEntered, int referenceMode) {
    if (invoice_.invoiceNumber == 0 || alreadyEntered) {
        ShowErrorMessage(kErrorInvoiceHasEntry);
        return kErrorInvoiceHasEntry;
    }
    if (!IsCreditNote() && open_ < 0) {
        ShowErrorMessage(kErrorOpenAmountNegative);
        return kErrorOpenAmountNegative;
    }
    if (IsCreditNote() && open_ > 0) {
        ShowErrorMessage(kErrorOpenAmountPositive);
        return kErrorOpenAmountPositive;
    }
    if (entriesDifference_ != 0) {
        ShowErrorMessage(kErrorEntriesUnbalanced);
        return kErrorEntriesUnbalanced;
    }
    // Only No writes the rest off: 3.00 open on 100.00 with 97.00 paid becomes a discount of 3.00,
    // and ComputeReceivable then gives -100.00.
    if (open_ != 0 && AskQuestion(kQuestionLeaveOpen, AmountText(open_)) == kResultNo) {
        cashDiscount_ += open_;
        open_ = 0;
        ComputeReceivable();
    }
    if (interestClaim_ != 0 && AskQuestion(kQuestionInterestInvoice, AmountText(interestClaim_)) == kResultNo)
        interestClaim_ = 0;
    // Checked after the questions, so answers already given stay applied even when the save is
    // refused here.
    const bool filled = (!invoice_.reference.trimmed().isEmpty() || referenceMode == kNoReferences) &&
                        invoice_.invoiceNumber != 0 && paid_ != 0 && paymentDate_ != 0 && bookingDate_ != 0 &&
                        !invoice_.customerName.trimmed().isEmpty();
    if (!filled) {
        ShowErrorMessage(kErrorMandatoryFields);
        return kErrorMandatoryFields;
    }
    // With a receivable of zero the payment leaves the invoice's open sum as it was, so anything
    // but Yes stops the save, with the question's number as the result.
    if (receivable_ == 0 && AskQuestion(kQuestionPaidZero) != kResultYes)
        return kQuestionPaidZero;
    return 0;
}

} // namespace orvel
