#pragma once

#include <QString>

namespace orvel {

class SalesVatSlots;

// The texts of a sales document that follow from its data alone, with no form
// and no screen, so that each can be checked over tables of cases.

// The caption sets of the document builders.
namespace CaptionSet {
inline constexpr int DeliveryNote = 1;
inline constexpr int PlainInvoice = 2; // also cash invoices
inline constexpr int PreprintedGiro = 3;
inline constexpr int PrintedGiro = 4;
inline constexpr int OrderConfirmation = 5;
inline constexpr int WorkOrder = 6;
} // namespace CaptionSet

// The document's title: "LÄHETE", "TILAUSVAHVISTUS", "TYÖMÄÄRÄIN", or for
// invoices "LASKU" after the reminder, credit or interest word; a cash invoice
// is a "KÄTEISKUITTI" ("KÄTEIS" on pre-printed paper, which carries the word
// "LASKU" itself). invoiceKind is the key record's Laskulaji (1 cash, 2
// credit, 3 interest); the credit word wins over the reminder word.
QString DocumentTitle(int captionSet, bool reminderMode, int invoiceKind);

// The caption of the amount due: "MAKSETTAVA", "MAKSETTU" (cash),
// "HYVITETÄÄN" (credit) on invoices, "TILAUS YHTEENSÄ" on order
// confirmations; empty for the other sets.
QString AmountDueCaption(int captionSet, int invoiceKind);

// The breakdowns of the VAT vatSlots, entries "24.0% = 100.00" joined by two
// blanks. Sales lists every used slot but an empty header slot; VAT leaves out
// 0 % rates and a header slot without VAT. With a cash-discount date the text
// goes on with " ( ", cashCaption and, when cashPercent is not zero, the same
// entries at the cash-discount share, then ")".
QString SalesBreakdownText(const SalesVatSlots& vatSlots, bool cashDate, const QString& cashCaption,
                           double cashPercent);
QString VatBreakdownText(const SalesVatSlots& vatSlots, bool cashDate, const QString& cashCaption, double cashPercent);

// The payment reference as the payer types it (SignificantReference) in
// groups of five from the right, separated by one blank: "1234567" gives
// "12 34567".
QString FormatReference(const QString& reference);

// The cash-day text: the first "%1" becomes the cash-discount date, the first
// "%2" a blank, the amount after the cash discount and the currency, the first
// "%3" a blank, that amount's VAT part and the currency. The VAT part is 0
// when the total is zero or the template has no "%2".
QString FormatCashDayText(const QString& pattern, int cashDate, double total, double cashDiscount, double vatTotal,
                          const QString& currency);

// A date of the documents, "d.M.yyyy"; empty for day 0.
QString DocumentDate(int day);
// The same, or empty for no date (day 0).
QString DocumentDateOrEmpty(int day);

} // namespace orvel
