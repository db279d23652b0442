#pragma once

#include <QString>

namespace orvel {

// What an invoice asks its payer to pay and where: the one rule that the
// printed invoice and giro, the bank barcode and the Finvoice payment fields
// all read, so that none of them can tell the payer something else.
struct InvoicePayment {
    int account = 1;     // the company bank account (1 to 4) that receives the payment
    QString reference;   // the payment reference as stored, leading zeros included
    double amount = 0.0; // the amount to pay: the invoice total plus an added reminder fee
    int dueDate = 0;     // day number; 0 for none
    bool payable = true; // false for a credit note or an amount below zero: nothing to pay
};

// True when the invoice goes to factoring: FactoringBankAccount is not 0 and
// the invoicing customer is a factoring customer.
bool IsFactoringInvoice(bool factoringCustomer);

// The reminder fee the payer pays: the fee when the document adds it, else 0.
double ReminderFeeToPay(bool reminderFeeAdded, double reminderFee);

// The payment of an invoice. The receiving account is FactoringBankAccount
// for a factoring invoice (a setting outside 1-4 names no account, so such an
// invoice gets no IBAN rather than another account's), else account 1.
// invoiceKind is the key record's Laskulaji: 2, a credit note, is not payable.
InvoicePayment MakeInvoicePayment(bool factoringCustomer, const QString& reference, double total, bool reminderFeeAdded,
                                  double reminderFee, int dueDate, int invoiceKind);

// The IBAN of the receiving account, trimmed; empty when it has none.
QString ReceivingIban(const InvoicePayment& payment);

// The payment reference as the payer types it: without its leading zeros.
QString SignificantReference(const QString& reference);

// The bank barcode of the payment (BuildBankBarcode): none, without a
// message, when nothing is payable or when the company gives its invoices no
// references (ReferenceMode 6) and this one has none; otherwise the 54 digits,
// or none after BuildBankBarcode's error box.
QString InvoiceBankBarcode(const InvoicePayment& payment);

} // namespace orvel
