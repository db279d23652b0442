#pragma once

#include "sales/payments/bank_payment_files.h"
#include "sales/payments/payment_entry.h"

#include <QHash>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace orvel {

class PaymentInvoiceReader;
class TVEK1Database;
class TVEK3Database;

// The payments of a bank file entered as if typed: each is matched to its
// open invoice (by reference, or in settlement mode by the shop's order
// number), split by the entry's rules with its questions and checked as a
// save checks it. A payment that is not matched, or whose invoice already has
// an unposted payment, is left out and named by its line in Report(), read
// by the user in one list afterwards (a batch in another currency is noted
// there too). The rows taken are then written into LASKMAKS in one
// transaction that refuses, under the invoice's write key, a second unposted
// payment of an invoice, and a payment whose invoice another copy has paid,
// credited or moved on since it was looked up (both named in Report()), so a
// failure leaves the payment entry as it was.
class PaymentFileImport {
public:
    explicit PaymentFileImport(PaymentEntryMode mode, TVEK1Database* older = nullptr,
                               TVEK3Database* database = nullptr);

    // 0 when the rows taken (possibly none) were written; 1 when the write
    // failed and nothing was written.
    int Import(const std::vector<BankFilePayment>& payments);
    int Written() const { return written_; }
    // The payments left out or noted, one line each: "Rivi 12: ...".
    const QStringList& Report() const { return report_; }
    // Run after the payments are looked up and entered, before they are
    // written: a test lets another copy act in between.
    void SetBeforeWrite(std::function<void()> hook) { beforeWrite_ = std::move(hook); }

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
    QStringList report_;
    std::function<void()> beforeWrite_;
    // The file line of each invoice's payment taken.
    QHash<std::int32_t, int> lines_;
};

} // namespace orvel
