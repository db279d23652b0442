#pragma once

#include <memory>
#include <vector>

namespace orvel {

class BC1Myyntila;

// One invoice made of several stored documents of one invoicing customer
// (combining invoices, periodic invoicing). Nothing here saves: the caller
// saves the invoice and closes its sources in one transaction.

// The invoice under construction starts from its customer's first document:
// no rows, the invoicing customer as the receiver (with its id in the key),
// no delivery costs.
void StartCombinedInvoice(BC1Myyntila& invoice);

// The source's caption rows and row copies by the row-picking mode
// (CombiningMode), and its delivery costs added to the invoice's.
void AddToCombinedInvoice(BC1Myyntila& invoice, const BC1Myyntila& source, int mode);

// The invoice becomes a new document: no list number, only the flags a new
// document keeps, its rows new rows that remember the rows they copy, and
// no row log (the rows were logged with their sources).
void FinishCombinedInvoice(BC1Myyntila& invoice);

// The three steps over sources in their order; first is the customer's first
// document, loaded again for the invoice.
std::unique_ptr<BC1Myyntila> BuildCombinedInvoice(std::unique_ptr<BC1Myyntila> first,
                                                  const std::vector<std::unique_ptr<BC1Myyntila>>& sources, int mode);

} // namespace orvel
