#pragma once

#include "data/sales/invoice_payment_table.h"
#include "sales/payments/open_invoice_check.h"

#include <cstdint>
#include <vector>

namespace orvel {

class TVEK1Database;
class TVEK3Database;

// An invoice whose payment was not stored because the invoice is no longer
// open as it was when the payment was filled in.
struct ClosedInvoice {
    std::int32_t invoice = 0;
    InvoiceClosure closure = InvoiceClosure::Open;
};

// The unposted payments stored, and the invoices refused.
struct StoredPayments {
    int stored = 0;
    // Invoice numbers, in the rows' order, whose payment was not stored
    // because LASKMAKS already held an unposted payment of the invoice (or an
    // earlier row of the same call had one).
    std::vector<std::int32_t> refused;
    // In the rows' order: payments not stored because their invoice was no
    // longer open (OpenInvoiceCheck).
    std::vector<ClosedInvoice> closed;
};

// Appends new unposted payments (rows with their vouchers) into LASKMAKS in
// one transaction, each only when its invoice has none there yet and is still
// open for the sum the payment was entered for. The looks and the insert run
// in that transaction under the invoice's write key (Connection::LockWriteKey),
// so two copies that enter a payment for one invoice at once, typed or from a
// file, never store two: the one that comes second finds the first's row. The
// receivable is read again there too, held against other copies' changes, so
// a payment filled in before another copy posted, credited or moved the
// invoice is refused rather than left over a closed invoice. Returns 0 when
// the transaction committed (also when every row was refused), 1 when it
// failed and nothing was stored.
int StoreNewUnpostedPayments(const std::vector<InvoicePaymentRecord>& rows, StoredPayments& out,
                             TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

} // namespace orvel
