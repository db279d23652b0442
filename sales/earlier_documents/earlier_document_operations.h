#pragma once

namespace orvel {

class BC1Myyntila;

// What other windows do to a document loaded in the order window to make a
// new one of it: none of these saves, and the window shows the result.

// The document forgets its list number (a new one is taken at its save) and
// keeps only the flags a new document keeps (the periodic mode and the
// euro bits).
void ForgetListNumber(BC1Myyntila& order);

// The document becomes an unsaved new order (the window's caller state 0):
// no list number or invoice kind, no numbers, dates or totals of its earlier
// life, today's order and delivery date, the current penalty interest, and an
// old VAT percent above 20 becomes today's DefaultVatPercent. The rows lose
// their delivery dates and record ids, so they are stored as new rows.
void PrepareCopyAsNewOrder(BC1Myyntila& order, int today);

// A credit note of the invoice: every product row's quantity negated, the
// comment "Hyvitys laskuun <number> / <date>" inserted at row index at
// (clamped to the rows), no invoice or due dates and number, and the credit
// flag set (the save then numbers it from the invoice series and the totals
// negate its delivery costs). Returns the index of the inserted comment.
int TurnIntoCreditNote(BC1Myyntila& order, int at);

// The delivery customer becomes a copy of the invoicing customer, with the
// invoicing number, name, department, street and postal line.
void CopyInvoicingToDelivery(BC1Myyntila& order);

} // namespace orvel
