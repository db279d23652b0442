#pragma once

#include "data/sales/invoice_payment_table.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

class TDB1AMyynmaks;
class TDB1AMyynsaat;
class TVEK1Database;

// Whether the invoice of a payment is still open as it was when the payment
// was filled in, and if not, what became of it.
enum class InvoiceClosure {
    Open,
    Paid,       // in the paid stage
    Credited,   // in the paid stage as fully credited
    Moved,      // out of the receivables, but not paid (returned to invoicing)
    SumChanged, // still open, but for another sum (a part payment posted)
};

// The invoice's receivable read again inside a write, so that a payment is
// never stored for an invoice that another copy has paid, credited or moved
// on since the payment was filled in. Made before the write's transaction
// (it opens the stage tables, which may make them); Check runs inside it,
// where the read sees every commit before it and, on an engine of concurrent
// writers, holds the receivable row against others' changes until the
// transaction ends (Dialect::SharedRowLock).
class OpenInvoiceCheck {
public:
    explicit OpenInvoiceCheck(TVEK1Database* older = nullptr);
    ~OpenInvoiceCheck();
    OpenInvoiceCheck(const OpenInvoiceCheck&) = delete;
    OpenInvoiceCheck& operator=(const OpenInvoiceCheck&) = delete;

    // Open when the row's invoice (Laskuno, of the order Myyntilista when set)
    // is among the receivables with the open sum the row was entered for
    // (Laskusumma, at whole cents). Store errors are thrown.
    InvoiceClosure Check(const InvoicePaymentRecord& row);
    // The same for each row, in the rows' order, read in a few statements
    // (a bank file's payments are many).
    std::vector<InvoiceClosure> Check(const std::vector<InvoicePaymentRecord>& rows);

private:
    std::unique_ptr<TDB1AMyynsaat> receivables_;
    std::unique_ptr<TDB1AMyynmaks> paid_;
};

// What the user is told of a payment refused for that reason, naming the
// invoice: "Lasku 7001 on jo maksettu toisella työasemalla. Suoritusta ei
// tallennettu." Empty for Open.
QString InvoiceClosureText(std::int32_t invoiceNumber, InvoiceClosure closure);

} // namespace orvel
