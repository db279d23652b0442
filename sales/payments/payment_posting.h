#pragma once

#include "data/sales/invoice_payment_table.h"
#include "data/sales/sales_key_record.h"
#include "sales/payments/payment_entry.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace orvel {

class TVEK1Database;
class TVEK3Database;

// The invoice of a receivable key row, with its order header's dates and
// penalty interest and its payment terms. 1 (nothing filled) when the header
// is missing, with error 22 when showMissing.
int LoadPaymentInvoice(const SalesKeyRecord& key, PaymentInvoice& out, TVEK1Database* older = nullptr,
                       bool showMissing = true);

// The open invoice whose payment reference is the typed one. A reference of
// digits is compared by its significant digits (leading zeros aside), so the
// mode's short form, the long form and the bank's 20 digits all find it; any
// other text is normalised by the reference mode and compared without case.
// out.reference is the reference as the invoice stores it. 0 found; 1 when the reference is
// empty or no receivable has it (hand entry: error 27 is shown).
int FindInvoiceByReference(const QString& typed, int referenceMode, bool handEntry, PaymentInvoice& out,
                           TVEK1Database* older = nullptr);
// The open invoice of that number. 0 found; 1 with error 26 when none.
int FindInvoiceByNumber(std::int32_t invoiceNumber, PaymentInvoice& out, TVEK1Database* older = nullptr);

// The open invoice of the order whose order number (Tilausnumero) is the
// trimmed text, as settlement files name their payments. 0 found; 1 when the
// text is empty or no open invoice belongs to such an order. Shows nothing.
int FindInvoiceByOrderNumber(const QString& orderNumber, PaymentInvoice& out, TVEK1Database* older = nullptr);

// Laskulaji of the open invoice of that number (2: a credit note); 0 when it
// is not open. Shows nothing.
std::int16_t OpenInvoiceKind(std::int32_t invoiceNumber, TVEK1Database* older = nullptr);

// True when LASKMAKS already holds an unposted payment of the invoice, other
// than the one of voucher exceptVoucher (a stored payment being changed; 0:
// any). True also when the table cannot be read (logged).
bool HasUnpostedPayment(std::int32_t invoiceNumber, TVEK1Database* older = nullptr, std::int32_t exceptVoucher = 0);
// "Maksettu yhteensä": the paid amounts of the unposted payments, each at
// whole cents, added in one statement. 0 when the table cannot be read (logged).
Cents UnpostedPaidTotal(TVEK1Database* older = nullptr);

// A row without a voucher takes the next payment voucher (number series 9).
// 0 when the row has a voucher.
int TakePaymentVoucher(InvoicePaymentRecord& row);
// The rows without a voucher take theirs in one go, in the rows' order, so a
// file of payments does not commit once for each. 0 when every row has one.
int TakePaymentVouchers(std::vector<InvoicePaymentRecord>& rows);

// The voucher of a payment received: the entry's voucher with the booking
// year as a prefix, voucher + (year mod 1000 + 100) x 1000000.
std::int32_t ReceivedPaymentVoucher(std::int32_t voucher, std::int32_t bookingDate);

// Steps after which a test makes a posting fail, to see it roll back.
enum class PaymentPostingStep { None, Received, Receivable, OrderState, Balance, EntryDeleted };

// Posts the unposted payments of LASKMAKS. Each row is one transaction: the
// payment received (MYYNSUOR), the receivable reduced or moved to the paid
// stage with its order marked paid, the customer's balance and the removal of
// the row stand together or not at all. An interest claim follows the commit;
// its failure does not stop the posting. A row that fails (held by another
// copy, its invoice no longer open) stays in LASKMAKS and is passed over; the
// others are posted, and the failed ones are named by their invoice numbers in
// one message at the end. A row that another copy posting at the same time
// has posted first (gone from LASKMAKS when it is taken, or by the time its
// transaction reads it) is no failure: it is passed over without a message of
// its own and such invoices are named together in one line at the end.
class PaymentPosting {
public:
    explicit PaymentPosting(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    void FailAfter(PaymentPostingStep step) { failAfter_ = step; }
    // Run with each row's voucher after the row is chosen and before it is
    // taken: a test lets another copy act in between. False ends the run
    // there, the row and the rest left as they are.
    void SetBeforeRow(std::function<bool(std::int32_t voucher)> hook) { beforeRow_ = std::move(hook); }

    // 0 when every row with an invoice number was posted here or by another
    // copy, 1 when one or more stayed. A row with a payment difference refuses
    // the whole run before anything is written. What the user is told (the
    // rows that stayed, the invoices another copy posted) is shown in one
    // message at the end: an error when rows stayed, else a notice.
    int PostPayments();

    // The rows that stayed, one line each; empty when none did.
    const QString& Failure() const { return failure_; }
    int Posted() const { return posted_; }
    // The invoices whose payments another copy posted during this run, in the
    // order they were met.
    const std::vector<std::int32_t>& PostedElsewhere() const { return postedElsewhere_; }

private:
    // What became of a row the run tried to take or post.
    enum class RowResult { Posted, Failed, PostedElsewhere };
    RowResult PostRow(TDB1ALaskmaks& entries, const InvoicePaymentRecord& row);
    int CloseReceivable(const InvoicePaymentRecord& row);
    void AddInterestClaim(const InvoicePaymentRecord& row);
    bool Fails(PaymentPostingStep step) const { return failAfter_ == step; }

    TVEK1Database* older_;
    TVEK3Database* database_;
    PaymentPostingStep failAfter_ = PaymentPostingStep::None;
    std::function<bool(std::int32_t)> beforeRow_;
    QString failure_;
    int posted_ = 0;
    std::vector<std::int32_t> postedElsewhere_;
};

// The closing line of a posting for the invoices another copy posted:
// "Laskun 7001 suoritus on jo kirjattu toisella työasemalla." or, for several,
// "Laskujen 7001, 7002 suoritukset on jo kirjattu toisella työasemalla.".
// Empty for none.
QString PostedElsewhereText(const std::vector<std::int32_t>& invoices);

} // namespace orvel
