#pragma once

#include "sales/payments/bank_payment_files.h"
#include "sales/payments/payment_entry.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace orvel {

class PaymentInvoiceReader;
class TVEK1Database;
class TVEK3Database;

// The payments of a bank file entered as if typed: each is matched to its
// open invoice (by reference, or in settlement mode by the shop's order
// number), split by the entry's rules with its questions and checked as a
// save checks it; a payment that is not matched or is refused is reported and
// left out. The rows taken are then written into LASKMAKS in one transaction,
// so a failure leaves the payment entry as it was.
class PaymentFileImport {
public:
    explicit PaymentFileImport(PaymentEntryMode mode, TVEK1Database* older = nullptr,
                               TVEK3Database* database = nullptr);

    // 0 when the rows taken (possibly none) were written; 1 when the write
    // failed and nothing was written.
    int Import(const std::vector<BankFilePayment>& payments);
    int Written() const { return written_; }

private:
    // What the store says of one payment, read without asking anything.
    struct Lookup {
        bool found = false;
        bool unposted = false; // the invoice already has an unposted payment
        PaymentInvoice invoice;
    };
    Lookup Look(const BankFilePayment& payment, PaymentInvoiceReader& reader) const;
    // invoicesTaken: the invoices that earlier payments of the file paid.
    bool Enter(const BankFilePayment& payment, const Lookup& lookup,
               const std::unordered_set<std::int32_t>& invoicesTaken, InvoicePaymentRecord& row);

    PaymentEntryMode mode_;
    TVEK1Database* older_;
    TVEK3Database* database_;
    int written_ = 0;
};

} // namespace orvel
