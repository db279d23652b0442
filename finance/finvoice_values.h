#pragma once

#include "core/invoice_payment.h"

#include <QString>

namespace orvel {

class BC1Myyntila;
class DO3Asiakas;

// The value formats of the Finvoice messages. Numbers are C formats with the
// first "." turned into "," and no thousands separator; a negative value
// keeps its minus sign.

// An amount: "%.2lf" (12.5 gives "12,50").
QString FinvoiceAmount(double amount);
// A percentage: "%.1lf" (24 gives "24,0").
QString FinvoicePercent(double percent);
// A percentage with two decimals: "%.2lf".
QString FinvoicePercent2(double percent);
// A unit price with SalesPriceDecimals decimals.
QString FinvoiceUnitPrice(double price);
// A day number as "yyyymmdd"; day 0 is 30 December 1899, "18991230".
QString FinvoiceDate(int day);
// A whole number: "%ld".
QString FinvoiceNumber(long number);
// The town and the post code "%05ld" of a postal line such as "00100 HELSINKI"
// ("00000" when it has none).
void FinvoiceTownAndPostCode(const QString& postal, QString& town, QString& postCode);

// True when the amount does not round to zero at two decimals.
bool FinvoiceNotZero(double amount);

// The company bank account that receives the payment (InvoicePayment): its
// IBAN through GetBankAccountIban, its BIC trimmed.
struct FinvoiceReceivingAccount {
    QString iban;
    QString bic;
};
FinvoiceReceivingAccount ReceivingAccount(const InvoicePayment& payment);

// The payment of the order's invoice as the Finvoice file states it: the
// order's own key record, factoring as the writers were told.
InvoicePayment FinvoicePayment(const BC1Myyntila& order, bool factoring);

// Gives every row its order number (EInvoiceText) before the rows are written:
// a running text starts as Tilausnumero; a comment row holding "TILAUSNUMERO"
// sets it to the text between the first "TILAUSNUMERO" and the first
// "TILAUSMERKKI" after it, trimmed (empty when "TILAUSMERKKI" is missing or
// comes first); each row, that comment row included, takes the running text.
// Combined invoices put such a comment ahead of the rows of each order.
void SetRowOrderNumbers(BC1Myyntila& order);

} // namespace orvel
