/*
 * Finds the invoice that a payment belongs to, from a bank reference or an order number, and tells
 * whether that invoice already has an unposted payment. A reference or order number leads to a
 * receivable's key record, and Load joins that record with its order header and payment terms into
 * a PaymentInvoice. ReadAhead fills three hashes for a batch of references, and the lookups ask
 * these first, falling back to a read of their own where a hash has no entry. The tables open on
 * first use and are shared by the single and the batch reads. What was read ahead stays in use
 * until the next ReadAhead, so a caller working in batches calls it before the lookups of each
 * batch.
 */
#include "sales/payments/payment_invoice_reader.h"

#include "core/message_catalogue.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_objects_finance.h"
#include "data/sales/invoice_payment_table.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "platform/store/cursor.h"
#include "platform/store/filter.h"
#include "sales/sales_logging.h"
#include "sales/store/sales_document_store.h"

#include <QSet>

#include <algorithm>
#include <exception>
#include <utility>

namespace orvel {

namespace {

// The forms a reference is looked up by, in the order they are tried: the
// mode's form first. reference: the reference normalised by the mode.
QStringList ReferenceSearchForms(const QString& typed, int referenceMode, QString& reference) {
    // Handed back through the parameter because the caller searches by it when there are no forms,
    // and names it in its log line.
    reference = NormalisedPaymentReference(typed, referenceMode);
    // A reference of digits is matched by its significant digits: the mode's
    // length cuts a long reference ("100000000010") and the bank pads to 20.
    QStringList forms = PaymentReferenceForms(typed);
    // The mode's form moves to the front only when it is one of the forms. Otherwise the list
    // keeps its order and the mode's form is not tried.
    if (forms.removeOne(reference))
        forms.prepend(reference);
    return forms;
}

// The first of ReferenceSearchForms without making the others (up to twenty
// for every reference of a file); empty when there are none. The forms are
// the significant digits padded with "0" up to the field's length, so the
// mode's form is among them when it is such digits with only zeros before.
QString FirstSearchForm(const QString& typed, int referenceMode) {
    constexpr qsizetype kReferenceFieldLength = 20;
    const QString text = typed.trimmed();
    if (text.isEmpty() || text.size() > kReferenceFieldLength)
        return {};
    // Leading zeros are counted so that only the significant digits are compared below. A text of
    // nothing but zeros has none, and gives no form.
    qsizetype zeros = 0;
    while (zeros < text.size() && text[zeros] == QLatin1Char('0'))
        ++zeros;
    if (zeros == text.size())
        return {};
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    const QStringView digits = QStringView(text).mid(zeros);
    // With significant digits "1234", a normalised "00001234" has a padding of 4, all zeros, and
    // is returned as it is. A normalised "991234" has a padding of 2 that is not zeros, and a cut
    // "234" has a padding of -1, so for both the plain "1234" is returned.
    const QString reference = NormalisedPaymentReference(typed, referenceMode);
    const qsizetype padding = reference.size() - digits.size();
    bool padded = padding >= 0 && reference.size() <= kReferenceFieldLength && reference.endsWith(digits);
    for (qsizetype i = 0; padded && i < padding; ++i)
        padded = reference[i] == QLatin1Char('0');
    return padded ? reference : digits.toString();
}

// "?, ?, ..." for count values.
QString Placeholders(qsizetype count) {
    // Three characters a value is just enough: 3 values make "?, ?, ?", 7 characters of the 9
    // reserved.
    QString marks;
    marks.reserve(count * 3);
    for (qsizetype i = 0; i < count; ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return marks;
}

} // namespace

// The pointer is kept for tables that open later, so the database it names must stay valid as long
// as the reader is used.
PaymentInvoiceReader::PaymentInvoiceReader(TVEK1Database* older) : older_(older) {}

// Defined here, where the table classes are complete: the header only declares them, and
// unique_ptr needs the whole type to delete it.
PaymentInvoiceReader::~PaymentInvoiceReader() = default;

void PaymentInvoiceReader::OpenTables() {
    Receivables();
    Headers();
    Entries();
}

TDB1AMyynsaat& PaymentInvoiceReader::Receivables() {
    if (!receivables_)
        receivables_ = std::make_unique<TDB1AMyynsaat>(older_, true);
    return *receivables_;
}

TDB1AMyyntila& PaymentInvoiceReader::Headers() {
    if (!headers_)
        headers_ = std::make_unique<TDB1AMyyntila>(older_, true);
    return *headers_;
}

TDB1ALaskmaks& PaymentInvoiceReader::Entries() {
    // The member is set only after the table is made and opened. If either step throws, it stays
    // empty and the next call starts afresh instead of using a table that is not open.
    if (!entries_) {
        // Made before any transaction: a table created inside one would go
        // with a rollback.
        auto entries = std::make_unique<TDB1ALaskmaks>(older_, false);
        entries->CreateTableIfMissing();
        entries->OpenTable();
        entries_ = std::move(entries);
    }
    return *entries_;
}

// A code whose terms can't be read is kept too, with zero days and percent, so it is not read
// again. The reference returned points into the hash and may not outlive the next call, which can
// insert and move the entries.
const PaymentInvoiceReader::Terms& PaymentInvoiceReader::TermsOf(const QString& code) {
    const auto known = terms_.constFind(code);
    if (known != terms_.constEnd())
        return *known;
    Terms terms;
    if (std::unique_ptr<DO3Maksehto> row = ReadMaksehtoByCode(code, 0); row && row->ReadResult == 0) {
        terms.netDays = row->NETTOPAIVIA;
        terms.cashDays = row->KASSAPAIVIA;
        terms.cashPercent = row->KASSAPROS;
    }
    return *terms_.insert(code, terms);
}

// Returns 0 with out filled, or 1 when the header is not found. out is assigned in one step at the
// end, so a failed load leaves the caller's invoice as it was.
int PaymentInvoiceReader::Load(const SalesKeyRecord& key, PaymentInvoice& out, bool showMissing) {
    HeaderFields header;
    // A list missing here was not read ahead or did not have exactly one header row. It is then
    // read from the table.
    if (const auto ahead = headersAhead_.constFind(key.Lista); ahead != headersAhead_.constEnd()) {
        header = *ahead;
    } else {
        COB1Myyntila read;
        if (ReadSalesHeaderFields(Headers(), key.Lista, &read) != 0) {
            if (showMissing)
                ShowErrorMessage(kErrorOrderNotFound);
            return 1;
        }
        header = {read.Kassapaiva, read.Nettopaiva, read.Korkopros, read.Tilausyht, read.Maksuehto};
    }
    PaymentInvoice invoice;
    invoice.invoiceNumber = key.Lasku;
    invoice.list = key.Lista;
    invoice.customerId = key.LaskuasID;
    invoice.customerName = KeyLaskunimi(key);
    invoice.reference = KeyPankkiviite(key);
    invoice.kind = key.Laskulaji;
    invoice.reminders = key.Huomautuksia;
    invoice.invoiceSum = ToCents(key.Laskusumma);
    invoice.cashDate = header.cashDate;
    invoice.netDate = header.netDate;
    invoice.penaltyPercent = header.penaltyPercent;
    invoice.orderTotal = ToCents(header.orderTotal);
    const Terms& terms = TermsOf(header.terms);
    invoice.netDays = terms.netDays;
    invoice.cashDays = terms.cashDays;
    invoice.cashPercent = terms.cashPercent;
    out = invoice;
    return 0;
}

int PaymentInvoiceReader::ByReference(const QString& typed, int referenceMode, bool handEntry, PaymentInvoice& out) {
    if (typed.trimmed().isEmpty())
        return 1;
    SalesKeyRecord key;
    bool found = false;
    // With nothing read ahead, working out the form would be wasted. An empty form goes straight
    // to the table search as well.
    const QString first = keysAhead_.isEmpty() ? QString() : FirstSearchForm(typed, referenceMode);
    if (const auto ahead = first.isEmpty() ? keysAhead_.constEnd() : keysAhead_.constFind(first);
        ahead != keysAhead_.constEnd()) {
        key = *ahead;
        found = true;
    } else {
        QString reference;
        const QStringList forms = ReferenceSearchForms(typed, referenceMode, reference);
        try {
            TDB1AMyynsaat& receivables = Receivables();
            // Without forms the normalised reference itself is searched for once, ignoring case.
            if (forms.isEmpty()) {
                store::LocateOptions options;
                options.caseInsensitive = true;
                found = receivables.VEKTable->Locate(QStringLiteral("Pankkiviite"), {reference}, options);
            }
            // The first form that matches wins and leaves the cursor on its row, which the key
            // record is then read from. No other search on this table may come in between.
            for (const QString& form : forms)
                if ((found = receivables.VEKTable->Locate(QStringLiteral("Pankkiviite"), {form})))
                    break;
            found = found && receivables.ReadKeyRecord(&key, 0) == 0;
        } catch (const std::exception& error) {
            qCWarning(lcSales) << "looking up reference" << reference << ":" << error.what();
        }
    }
    if (found && Load(key, out, handEntry) == 0)
        return 0;
    if (handEntry)
        ShowErrorMessage(kErrorBankReferenceNotFound);
    return 1;
}

// Goes by way of the order: the header with this number gives its list, and the list finds the
// receivable. found is set only when both steps have answered, so an exception leaves it false and
// the result is 1.
int PaymentInvoiceReader::ByOrderNumber(const QString& orderNumber, PaymentInvoice& out) {
    const QString text = orderNumber.trimmed();
    if (text.isEmpty())
        return 1;
    SalesKeyRecord key;
    bool found = false;
    try {
        TDB1AMyyntila& headers = Headers();
        if (headers.LocateText(QStringLiteral("Tilausnumero"), text)) {
            const std::int32_t list = headers.GetIntField(QStringLiteral("Myyntilista"));
            TDB1AMyynsaat& receivables = Receivables();
            found = receivables.LocateInt(QStringLiteral("Lista"), list) && receivables.ReadKeyRecord(&key, 0) == 0;
        }
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "looking up order number" << text << ":" << error.what();
    }
    return found && Load(key, out, false) == 0 ? 0 : 1;
}

bool PaymentInvoiceReader::HasUnposted(std::int32_t invoiceNumber) {
    // A stored false is an answer as well: the invoice was asked about and had no unposted
    // payment. Only an invoice without an entry goes to the table.
    if (const auto ahead = unpostedAhead_.constFind(invoiceNumber); ahead != unpostedAhead_.constEnd())
        return *ahead;
    try {
        return Entries().LocateInt(QStringLiteral("Laskuno"), invoiceNumber);
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "looking for an unposted payment of" << invoiceNumber << ":" << error.what();
        // Unknown counts as entered: a second payment must not slip through.
        return true;
    }
}

void PaymentInvoiceReader::ReadAhead(const QStringList& typed, int referenceMode) {
    keysAhead_.clear();
    headersAhead_.clear();
    unpostedAhead_.clear();
    QStringList forms;
    for (const QString& text : typed) {
        if (text.trimmed().isEmpty())
            continue;
        const QString form = FirstSearchForm(text, referenceMode);
        if (!form.isEmpty())
            forms << form;
    }
    // Differently typed references can share a form, such as "00123" and "123" when both come down
    // to "123". One placeholder serves them all.
    forms.removeDuplicates();
    if (forms.isEmpty())
        return;
    // Anything that fails here is left to the reads row by row, which report it.
    try {
        // The order matters: the headers and the unposted payments are looked up for the
        // receivables that the first step put in keysAhead_.
        ReadKeysAhead(forms);
        ReadHeadersAhead();
        ReadUnpostedAhead();
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "reading the invoices of payments ahead:" << error.what();
        // All three are emptied together. ReadUnpostedAhead marks its invoices false before its
        // query runs, so after a failure there the leftovers would say that no invoice has an
        // unposted payment.
        keysAhead_.clear();
        headersAhead_.clear();
        unpostedAhead_.clear();
    }
}

void PaymentInvoiceReader::ReadKeysAhead(const QStringList& forms) {
    OlderTableCursor& cursor = *Receivables().VEKTable;
    store::Connection& connection = *cursor.connection();
    // Held for the whole method, since referenceDef points into the layout.
    const std::shared_ptr<const store::TableLayout> layout =
        connection.SharedLayout(cursor.TableName(), cursor.SchemaName());
    const QString& referenceColumn = layout->QuotedColumn(QStringLiteral("Pankkiviite"));
    const store::ColumnDef& referenceDef =
        layout->definition->columns.at(layout->definition->DeclaredColumnIndex(QStringLiteral("Pankkiviite")));
    // The fields an invoice takes from its receivable, converted as the
    // table module reads them.
    const QString sql =
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8 FROM %9 WHERE %5 IN (%10)")
            .arg(layout->QuotedColumn(QStringLiteral("Lasku")), layout->QuotedColumn(QStringLiteral("Lista")),
                 layout->QuotedColumn(QStringLiteral("LaskuasID")), layout->QuotedColumn(QStringLiteral("Laskunimi")),
                 referenceColumn, layout->QuotedColumn(QStringLiteral("Laskulaji")),
                 layout->QuotedColumn(QStringLiteral("Huomautuksia")),
                 layout->QuotedColumn(QStringLiteral("Laskusumma")), layout->table, Placeholders(forms.size()));
    store::Params params;
    params.reserve(forms.size());
    // Each form is converted to suit the column it is compared with, in the order of the
    // placeholders.
    for (const QString& form : forms)
        params << store::CoerceForComparison(store::Value(form), referenceDef);
    const store::RowSet rows = connection.Query(sql, params);
    QSet<QString> several;
    for (const std::vector<store::Value>& row : rows.rows) {
        SalesKeyRecord key;
        key.Lasku = static_cast<std::int32_t>(row[0].ToInt());
        key.Lista = static_cast<std::int32_t>(row[1].ToInt());
        key.LaskuasID = static_cast<std::int32_t>(row[2].ToInt());
        SetKeyLaskunimi(key, row[3].ToString());
        // Kept under the text as stored, while ByReference asks by the search form. If the two
        // differ in any character the entry is not hit, and the reference is searched for in the
        // table.
        const QString stored = row[4].ToString();
        SetKeyPankkiviite(key, stored);
        key.Laskulaji = static_cast<std::int16_t>(row[5].ToInt());
        key.Huomautuksia = static_cast<std::int16_t>(row[6].ToInt());
        key.Laskusumma = row[7].ToDouble();
        // Of several receivables with one reference the row-by-row read
        // takes the first in the table's order.
        if (keysAhead_.contains(stored))
            several.insert(stored);
        else
            keysAhead_.insert(stored, key);
    }
    // Removed after the loop, not at the second row: with three receivables of one reference, the
    // third would otherwise be inserted again as if it were the only one.
    for (const QString& reference : several)
        keysAhead_.remove(reference);
}

void PaymentInvoiceReader::ReadHeadersAhead() {
    QList<std::int32_t> lists;
    for (const SalesKeyRecord& key : std::as_const(keysAhead_))
        lists << key.Lista;
    // Several receivables may share a list. Sorting brings equal numbers together, which
    // std::unique needs to drop the repeats.
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    if (lists.isEmpty())
        return;
    OlderTableCursor& cursor = *Headers().VEKTable;
    store::Connection& connection = *cursor.connection();
    const std::shared_ptr<const store::TableLayout> layout =
        connection.SharedLayout(cursor.TableName(), cursor.SchemaName());
    // %1 stands both first in the selected columns and in the condition, so row[0] tells which
    // list a header belongs to.
    const QString sql =
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %1 IN (%8)")
            .arg(layout->QuotedColumn(QStringLiteral("Myyntilista")),
                 layout->QuotedColumn(QStringLiteral("Kassapaiva")), layout->QuotedColumn(QStringLiteral("Nettopaiva")),
                 layout->QuotedColumn(QStringLiteral("Korkopros")), layout->QuotedColumn(QStringLiteral("Tilausyht")),
                 layout->QuotedColumn(QStringLiteral("Maksuehto")), layout->table, Placeholders(lists.size()));
    store::Params params;
    params.reserve(lists.size());
    for (const std::int32_t list : lists)
        params << store::Value(static_cast<std::int64_t>(list));
    const store::RowSet rows = connection.Query(sql, params);
    QSet<std::int32_t> several;
    for (const std::vector<store::Value>& row : rows.rows) {
        const auto list = static_cast<std::int32_t>(row[0].ToInt());
        HeaderFields header;
        header.cashDate = static_cast<std::int32_t>(row[1].ToInt());
        header.netDate = static_cast<std::int32_t>(row[2].ToInt());
        header.penaltyPercent = row[3].ToDouble();
        header.orderTotal = row[4].ToDouble();
        header.terms = row[5].ToString();
        if (headersAhead_.contains(list))
            several.insert(list);
        else
            headersAhead_.insert(list, header);
    }
    // A list with more than one header row is dropped here, after the loop for the same reason as
    // the receivables, and Load reads it itself.
    for (const std::int32_t list : several)
        headersAhead_.remove(list);
}

void PaymentInvoiceReader::ReadUnpostedAhead() {
    QList<std::int32_t> invoices;
    for (const SalesKeyRecord& key : std::as_const(keysAhead_))
        invoices << key.Lasku;
    std::sort(invoices.begin(), invoices.end());
    invoices.erase(std::unique(invoices.begin(), invoices.end()), invoices.end());
    if (invoices.isEmpty())
        return;
    OlderTableCursor& cursor = *Entries().VEKTable;
    store::Connection& connection = *cursor.connection();
    const std::shared_ptr<const store::TableLayout> layout =
        connection.SharedLayout(cursor.TableName(), cursor.SchemaName());
    const QString& invoiceColumn = layout->QuotedColumn(QStringLiteral("Laskuno"));
    const QString sql = QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IN (%3)")
                            .arg(invoiceColumn, layout->table, Placeholders(invoices.size()));
    store::Params params;
    params.reserve(invoices.size());
    for (const std::int32_t invoice : invoices) {
        params << store::Value(static_cast<std::int64_t>(invoice));
        // The query returns only invoices that have a payment, so the others must be set
        // beforehand. Of invoices 501 and 502 with a row for 502 alone, both start as false, 502
        // is overwritten with true, and 501 stays known as having none.
        unpostedAhead_.insert(invoice, false);
    }
    const store::RowSet rows = connection.Query(sql, params);
    for (const std::vector<store::Value>& row : rows.rows)
        unpostedAhead_.insert(static_cast<std::int32_t>(row[0].ToInt()), true);
}

} // namespace orvel
