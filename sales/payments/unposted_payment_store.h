#pragma once

#include "data/sales/invoice_payment_table.h"
#include "sales/payments/open_invoice_check.h"

#include <QHash>

#include <cstdint>
#include <vector>

namespace orvel {

class OlderTableCursor;
class TDB1ALaskmaks;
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
// one transaction, each only when it passes CheckUnpostedPayments there. Two
// copies that enter a payment for one invoice at once, typed or from a file,
// never store two: the one that comes second finds the first's row. A payment
// filled in before another copy posted, credited or moved the invoice is
// refused rather than left over a closed invoice. Returns 0 when the
// transaction committed (also when every row was refused), 1 when it failed
// and nothing was stored.
int StoreNewUnpostedPayments(const std::vector<InvoicePaymentRecord>& rows, StoredPayments& out,
                             TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

// Writes a stored unposted payment changed in the editor (row, with the
// stored row's voucher) over the current row of editing, a cursor on
// LASKMAKS whose row is in edit (its record lock held), in one transaction
// that first runs CheckUnpostedPayments on it: its invoice, possibly another
// than before, must have no other unposted payment and still be open for the
// sum it was filled in against. A refused row is not written and the cursor
// keeps its edit as it was, so the stored row stays exactly as it was. out
// tells as for StoreNewUnpostedPayments (stored 1 or 0). Returns 0 when the
// transaction committed, 1 when it failed (nothing changed; an engine error
// of the write has been shown by the cursor's post-error event).
int StoreChangedUnpostedPayment(const InvoicePaymentRecord& row, OlderTableCursor& editing, StoredPayments& out,
                                TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

// The one check of every write of unposted payments, run inside the write's
// transaction: takes the invoices' write keys (Connection::LockWriteKey, in
// ascending order, so copies taking several never wait in a circle), then
// refuses a row whose invoice number is 0, whose invoice an earlier row of the
// same call took, or whose invoice has an unposted payment in LASKMAKS other
// than the stored row of voucher replacing (0: a new row, every stored payment
// counts), and finally a row whose invoice is no longer open as it was filled
// in (OpenInvoiceCheck). Returns the rows that pass, in the rows' order; out
// gets the refusals (stored is left to the caller). Store errors are thrown.
std::vector<InvoicePaymentRecord> CheckUnpostedPayments(const std::vector<InvoicePaymentRecord>& rows,
                                                        std::int32_t replacing, TDB1ALaskmaks& entries,
                                                        OpenInvoiceCheck& invoiceCheck, StoredPayments& out);

// For each of the invoices, the vouchers of its unposted payments in
// LASKMAKS, read in a few statements. Store errors are thrown.
QHash<std::int32_t, std::vector<std::int32_t>> UnpostedVouchers(TDB1ALaskmaks& entries,
                                                                const std::vector<std::int32_t>& invoices);

} // namespace orvel
