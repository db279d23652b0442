/*
 * Settles an invoice's receiving account, amount and payability in one InvoicePayment, from which
 * ReceivingIban and InvoiceBankBarcode then derive the IBAN and the barcode.
 */
#include "core/invoice_payment.h"

#include "core/bank_accounts.h"
#include "core/iban_barcode.h"
#include "core/money.h"
#include "core/settings_values.h"

namespace orvel {

namespace {

constexpr int kCreditNote = 2;
constexpr int kNoReferences = 6;

} // namespace

bool IsFactoringInvoice(bool factoringCustomer) {
    return Settings().FactoringBankAccount != 0 && factoringCustomer;
}

double ReminderFeeToPay(bool reminderFeeAdded, double reminderFee) {
    return reminderFeeAdded ? reminderFee : 0.0;
}

InvoicePayment MakeInvoicePayment(bool factoringCustomer, const QString& reference, double total, bool reminderFeeAdded,
                                  double reminderFee, int dueDate, int invoiceKind) {
    InvoicePayment payment;
    payment.account = IsFactoringInvoice(factoringCustomer) ? Settings().FactoringBankAccount : 1;
    payment.reference = reference;
    payment.amount = total + ReminderFeeToPay(reminderFeeAdded, reminderFee);
    payment.dueDate = dueDate;
    // A negative amount still counts as payable when IsZeroAt takes it for zero at 2, so a tiny
    // rounding remainder does not block the payment.
    payment.payable = invoiceKind != kCreditNote && !(payment.amount < 0.0 && !IsZeroAt(payment.amount, 2));
    return payment;
}

QString ReceivingIban(const InvoicePayment& payment) {
    // Accounts count from 1 here and from 0 in the lookup: account 1 asks for 0.
    return GetBankAccountIban(payment.account - 1);
}

QString SignificantReference(const QString& reference) {
    qsizetype zeros = 0;
    while (zeros < reference.size() && reference.at(zeros) == u'0')
        ++zeros;
    return reference.mid(zeros);
}

QString InvoiceBankBarcode(const InvoicePayment& payment) {
    if (!payment.payable)
        return {};
    // Tested here because BuildBankBarcode would answer the empty reference with an error box.
    if (payment.reference.isEmpty() && Settings().ReferenceMode == kNoReferences)
        return {};
    return BuildBankBarcode(ReceivingIban(payment), payment.dueDate, payment.reference, payment.amount);
}

} // namespace orvel
