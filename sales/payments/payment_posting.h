#pragma once

#include "data/sales/invoice_payment_table.h"
#include "data/sales/sales_key_record.h"
#include "sales/payments/payment_entry.h"

#include <QString>

#include <cstdint>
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

// True when LASKMAKS already holds an unposted payment of the invoice.
bool HasUnpostedPayment(std::int32_t invoiceNumber, TVEK1Database* older = nullptr);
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
// its failure does not stop the posting. The first row that fails stops the
// run: it and the rows after it stay in LASKMAKS.
class PaymentPosting {
public:
    explicit PaymentPosting(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    void FailAfter(PaymentPostingStep step) { failAfter_ = step; }

    // 0 when every row with an invoice number was posted. A row with a
    // payment difference refuses the whole run before anything is written.
    int PostPayments();

    const QString& Failure() const { return failure_; }
    int Posted() const { return posted_; }

private:
    int PostRow(TDB1ALaskmaks& entries, const InvoicePaymentRecord& row);
    int CloseReceivable(const InvoicePaymentRecord& row);
    void AddInterestClaim(const InvoicePaymentRecord& row);
    bool Fails(PaymentPostingStep step) const { return failAfter_ == step; }

    TVEK1Database* older_;
    TVEK3Database* database_;
    PaymentPostingStep failAfter_ = PaymentPostingStep::None;
    QString failure_;
    int posted_ = 0;
};

} // namespace orvel
