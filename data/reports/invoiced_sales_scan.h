#pragma once

#include "platform/store/filter.h"

#include <functional>

namespace orvel {

class COB1Myynkeyt;
class COB1Myyntila;
class COB1Myynrivi;
class TVEK1Database;

// How the product reports of a customer, a customer group or a salesperson
// walk the invoiced sales rows: the key rows of the open receivables
// (MYYNSAAT) first, then those of the paid invoices (MAKSETUT), each in its
// key order, and for each key row the rows of its list in row order.
struct InvoicedSalesScan {
    // The key rows read (their own columns, values bound); empty: all.
    store::FilterExpr keyCondition;
    // A key row is read on only when this accepts it; null accepts all.
    std::function<bool(const COB1Myynkeyt&)> takeKey;
    // Whether each key row's sales header is read: a key row whose header is
    // missing or cannot be read is then skipped. Without it the visit gets a
    // cleared header.
    bool readHeaders = true;
};

// Calls visit for every row of every list that scan takes, in the order
// above. Key rows and rows that cannot be read are skipped silently; rows of
// zero quantity are given too (each report decides). Engine errors of the
// tables pass out; what was visited before stays visited.
void ScanInvoicedSalesRows(
    TVEK1Database* older, const InvoicedSalesScan& scan,
    const std::function<void(const COB1Myynkeyt&, const COB1Myyntila&, const COB1Myynrivi&)>& visit);

} // namespace orvel
