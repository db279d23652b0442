#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// The rules of the purchase-invoice dialogs that work without a screen:
// due dates from payment terms, the check of a typed payment reference and
// the dates a bank barcode brings. Dates are day numbers, 0 for none.

// The invoice and due dates as the arrival dialog shows them.
struct InvoiceDueDates {
    int invoice = 0;
    int cash = 0;
    int net = 0;

    bool operator==(const InvoiceDueDates&) const = default;
};

// Net days of payment terms whose due date is typed on each invoice, as the
// sales invoices read them too: such terms give no net date.
inline constexpr int kNetDaysTypedByHand = 9999;

// Whether terms with these net days give a net date: not 0 and not
// kNetDaysTypedByHand.
bool TermsGiveNetDate(int netDays);

// Due dates derived from the invoice date by the terms' cash and net days:
// a day count of 0 (net days that give no net date) leaves its date as it
// was; a derived date replaces one already typed. Without an invoice date
// nothing changes.
InvoiceDueDates DueDatesFromTerms(InvoiceDueDates dates, int cashDays, int netDays);

// An invoice dated more than ten days after today is worth a question: such
// a date is usually mistyped and would hold the payment back for weeks.
bool InvoiceDateFarAhead(int invoiceDate, int today);

// The dates after a bank barcode has given its due date (0: none, which
// empties the net date). With a net date, an empty invoice date is set back
// by the net days (when they give a net date), and an empty cash date follows the invoice date by the
// cash days.
InvoiceDueDates DatesFromBarcodeDueDate(InvoiceDueDates dates, int barcodeDueDate, int cashDays, int netDays);

// A reference as it is checked and stored: without the blanks users type
// between its groups of five.
QString ReferenceWithoutBlanks(const QString& typed);

// The Finnish 7-3-1 check of a payment reference, typed with or without
// blanks: an empty reference is valid; a single character must be "0" (the
// check digit of an empty base); otherwise the last digit must be the check
// digit of those before it. Anything but digits and blanks is refused.
bool PaymentReferenceValid(const QString& typed);

// What a dialog's invoice-number field keeps on leaving: an order that can no
// longer be cancelled (Toiminta 0x20) cannot lose its invoice number, so an
// empty field gets the number it was loaded with back.
QString KeptSupplierInvoiceNumber(const QString& typed, const QString& loaded, std::int16_t toiminta);

// The caption above a purchase price: whether the price includes VAT, by the
// VAT-included percentage of the row's VAT code.
QString PurchasePriceCaption(double includedVatPercent);

} // namespace orvel
