#pragma once

#include "data/sales/sales_key_record.h"
#include "sales/payments/payment_entry.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace orvel {

class TDB1ALaskmaks;
class TDB1AMyynsaat;
class TDB1AMyyntila;
class TVEK1Database;

// The reads that find the invoice of a payment, on tables opened once and
// kept open while one reader lives: a file of payments reads several tables
// for each payment, and opening them again for each costs more than the reads.
// Payment terms are read once for each code. Each read answers from the
// tables as they are when it runs; the reader holds no lock between reads.
class PaymentInvoiceReader {
public:
    explicit PaymentInvoiceReader(TVEK1Database* older = nullptr);
    ~PaymentInvoiceReader();
    PaymentInvoiceReader(const PaymentInvoiceReader&) = delete;
    PaymentInvoiceReader& operator=(const PaymentInvoiceReader&) = delete;

    // As LoadPaymentInvoice, FindInvoiceByReference, FindInvoiceByOrderNumber
    // and HasUnpostedPayment (payment_posting.h).
    int Load(const SalesKeyRecord& key, PaymentInvoice& out, bool showMissing);
    int ByReference(const QString& typed, int referenceMode, bool handEntry, PaymentInvoice& out);
    int ByOrderNumber(const QString& orderNumber, PaymentInvoice& out);
    bool HasUnposted(std::int32_t invoiceNumber);

    // Reads in a few statements what ByReference, Load and HasUnposted would
    // read row by row for these references (typed as ByReference takes them):
    // the receivable of each reference's first search form, its order header
    // and whether it has an unposted payment. They then answer from it. A form
    // that names no receivable or several, and a receivable whose header is not
    // found once, are left to the reads row by row, which decide as before.
    // Replaces what was read ahead before.
    void ReadAhead(const QStringList& typed, int referenceMode);
    // Opens (and makes when missing) the tables the reads use, outside any
    // shared read: opening one inside it may write, and a copy holding a read
    // lock that wants to write is refused at once while another writes.
    void OpenTables();

private:
    struct Terms {
        std::int16_t netDays = 0;
        std::int16_t cashDays = 0;
        double cashPercent = 0;
    };
    TDB1AMyynsaat& Receivables();
    TDB1AMyyntila& Headers();
    TDB1ALaskmaks& Entries();
    const Terms& TermsOf(const QString& code);
    void ReadKeysAhead(const QStringList& forms);
    void ReadHeadersAhead();
    void ReadUnpostedAhead();

    // The fields of an order header that an invoice takes.
    struct HeaderFields {
        std::int32_t cashDate = 0;
        std::int32_t netDate = 0;
        double penaltyPercent = 0;
        double orderTotal = 0;
        QString terms;
    };

    TVEK1Database* older_;
    std::unique_ptr<TDB1AMyynsaat> receivables_;
    std::unique_ptr<TDB1AMyyntila> headers_;
    std::unique_ptr<TDB1ALaskmaks> entries_;
    QHash<QString, Terms> terms_;
    // Read ahead: the one receivable of a search form, the header of a list,
    // and for each invoice whether it has an unposted payment.
    QHash<QString, SalesKeyRecord> keysAhead_;
    QHash<std::int32_t, HeaderFields> headersAhead_;
    QHash<std::int32_t, bool> unpostedAhead_;
};

} // namespace orvel
