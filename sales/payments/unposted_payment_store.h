#pragma once

#include "data/sales/invoice_payment_table.h"

#include <cstdint>
#include <vector>

namespace orvel {

class TVEK1Database;
class TVEK3Database;

// The unposted payments stored, and the invoices refused because they had one.
struct StoredPayments {
    int stored = 0;
    // Invoice numbers, in the rows' order, whose payment was not stored
    // because LASKMAKS already held an unposted payment of the invoice (or an
    // earlier row of the same call had one).
    std::vector<std::int32_t> refused;
};

// Appends new unposted payments (rows with their vouchers) into LASKMAKS in
// one transaction, each only when its invoice has none there yet. The look
// and the insert run in that transaction under the invoice's write key
// (Connection::LockWriteKey), so two copies that enter a payment for one
// invoice at once, typed or from a file, never store two: the one that comes
// second finds the first's row. Returns 0 when the transaction committed
// (also when every row was refused), 1 when it failed and nothing was stored.
int StoreNewUnpostedPayments(const std::vector<InvoicePaymentRecord>& rows, StoredPayments& out,
                             TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

} // namespace orvel
