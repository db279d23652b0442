#include "sales/payments/unposted_payment_store.h"

#include "data/frames/database.h"
#include "data/frames/older_layout.h"
#include "data/frames/older_table.h"
#include "data/frames/transaction_guard.h"
#include "platform/store/connection.h"
#include "platform/store/cursor.h"
#include "platform/store/store_error.h"
#include "sales/sales_logging.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_set>

namespace orvel {

namespace {

// The rows appended with one prepared insert for each shape of row (which
// fields are set), run once for each row: the module's Post would read every
// new row back, and a file's payments are not looked at one by one. Each row
// goes through the module's own field rules into the cursor's insert buffer
// first, so it is stored as Post stores it. 1 when a row failed (logged).
int AppendUnpostedRows(TDB1ALaskmaks& entries, const std::vector<InvoicePaymentRecord>& rows) {
    OlderTableCursor& cursor = *entries.VEKTable;
    const store::TableDef& definition = cursor.Definition();
    for (const store::ColumnDef& column : definition.columns)
        if (column.type == store::ColumnType::AutoInc) {
            // Post numbers such a column; rows of this table have none.
            for (const InvoicePaymentRecord& row : rows)
                if (entries.WritePaymentRecord(&row, WriteAppend) != 0)
                    return 1;
            return 0;
        }
    store::Connection& connection = *cursor.connection();
    const std::shared_ptr<const store::TableLayout> layout =
        connection.SharedLayout(cursor.TableName(), cursor.SchemaName());
    struct Shape {
        QString sql;
        store::StatementRef ref;
    };
    QHash<QByteArray, Shape> shapes;
    const int count = cursor.FieldCount();
    QByteArray shape(count, '0');
    std::vector<store::Value> values(static_cast<std::size_t>(count));
    for (const InvoicePaymentRecord& row : rows) {
        try {
            cursor.Append();
            const int written = entries.WriteFromBuffer(row, WriteOnly);
            for (int i = 0; written == 0 && i < count; ++i) {
                values[static_cast<std::size_t>(i)] = cursor.ValueAt(i);
                shape[i] = values[static_cast<std::size_t>(i)].IsNull() ? '0' : '1';
            }
            cursor.Cancel();
            if (written != 0)
                return 1;
            Shape& known = shapes[shape];
            if (known.sql.isEmpty()) {
                // Columns left empty are not named, as Post leaves them to
                // their defaults.
                QStringList names, marks;
                for (int i = 0; i < count; ++i)
                    if (shape[i] == '1') {
                        names << layout->quotedColumns.at(i);
                        marks << QStringLiteral("?");
                    }
                known.sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(layout->table)
                                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                  .arg(layout->table, names.join(QStringLiteral(", ")),
                                                       marks.join(QStringLiteral(", ")));
            }
            try {
                store::StatementLease statement = connection.Prepare(known.sql, known.ref);
                int slot = 1;
                for (int i = 0; i < count; ++i)
                    if (shape[i] == '1')
                        statement->Bind(slot++, values[static_cast<std::size_t>(i)]);
                while (statement->Step()) {
                }
            } catch (const store::StoreError& error) {
                // Shown as a failed Post shows it.
                if (cursor.OnPostError)
                    cursor.OnPostError(error);
                throw;
            }
        } catch (const std::exception& error) {
            qCWarning(lcSales) << "writing a payment of a bank file:" << error.what();
            return 1;
        }
    }
    return 0;
}

// Invoice numbers read with one statement: few enough for any engine's
// limit of parameters.
constexpr std::size_t kUnpostedInvoicesTogether = 500;

// The distinct invoice numbers of the rows, in ascending order.
std::vector<std::int32_t> DistinctPaymentInvoices(const std::vector<InvoicePaymentRecord>& rows) {
    std::vector<std::int32_t> invoices;
    invoices.reserve(rows.size());
    for (const InvoicePaymentRecord& row : rows)
        invoices.push_back(row.Laskuno);
    std::sort(invoices.begin(), invoices.end());
    invoices.erase(std::unique(invoices.begin(), invoices.end()), invoices.end());
    return invoices;
}

// Made and opened before any transaction: a table made inside one would go
// with a rollback.
void ReadyEntryTable(TDB1ALaskmaks& entries) {
    entries.CreateTableIfMissing();
    entries.OpenTable();
}

} // namespace

QHash<std::int32_t, std::vector<std::int32_t>> UnpostedVouchers(TDB1ALaskmaks& entries,
                                                                const std::vector<std::int32_t>& invoices) {
    OlderTableCursor& cursor = *entries.VEKTable;
    store::Connection& connection = *cursor.connection();
    const std::shared_ptr<const store::TableLayout> layout =
        connection.SharedLayout(cursor.TableName(), cursor.SchemaName());
    QHash<std::int32_t, std::vector<std::int32_t>> found;
    for (std::size_t first = 0; first < invoices.size(); first += kUnpostedInvoicesTogether) {
        const std::size_t end = std::min(invoices.size(), first + kUnpostedInvoicesTogether);
        QStringList marks;
        store::Params params;
        for (std::size_t i = first; i < end; ++i) {
            marks << QStringLiteral("?");
            params << store::Value(static_cast<std::int64_t>(invoices[i]));
        }
        const QString sql =
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                .arg(layout->QuotedColumn(QStringLiteral("Laskuno")), layout->QuotedColumn(QStringLiteral("Tosite")),
                     layout->table, marks.join(QStringLiteral(", ")));
        for (const std::vector<store::Value>& row : connection.Query(sql, params).rows)
            found[static_cast<std::int32_t>(row[0].ToInt())].push_back(static_cast<std::int32_t>(row[1].ToInt()));
    }
    return found;
}

std::vector<InvoicePaymentRecord> CheckUnpostedPayments(const std::vector<InvoicePaymentRecord>& rows,
                                                        std::int32_t replacing, TDB1ALaskmaks& entries,
                                                        OpenInvoiceCheck& invoiceCheck, StoredPayments& out) {
    OlderTableCursor& cursor = *entries.VEKTable;
    const std::vector<std::int32_t> invoices = DistinctPaymentInvoices(rows);
    for (const std::int32_t invoice : invoices)
        cursor.connection()->LockWriteKey(cursor.SchemaName(), cursor.TableName(), invoice);
    // Looked up under the keys: a row another copy stored for one of the
    // invoices has committed by now.
    const QHash<std::int32_t, std::vector<std::int32_t>> stored = UnpostedVouchers(entries, invoices);
    std::vector<InvoicePaymentRecord> candidates;
    std::unordered_set<std::int32_t> entered;
    for (const InvoicePaymentRecord& row : rows) {
        const std::vector<std::int32_t> vouchers = stored.value(row.Laskuno);
        // The row being changed is not another payment of its invoice.
        const bool another = std::any_of(vouchers.begin(), vouchers.end(),
                                         [&](std::int32_t voucher) { return replacing == 0 || voucher != replacing; });
        if (row.Laskuno == 0 || entered.contains(row.Laskuno) || another) {
            out.refused.push_back(row.Laskuno);
            continue;
        }
        entered.insert(row.Laskuno);
        candidates.push_back(row);
    }
    // Read after the looks for unposted rows: while another copy posts one
    // of these invoices its row is still seen there, so no copy holds a
    // receivable that a posting is about to change.
    std::vector<InvoicePaymentRecord> taken;
    taken.reserve(candidates.size());
    const std::vector<InvoiceClosure> closures = invoiceCheck.Check(candidates);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (closures[i] == InvoiceClosure::Open)
            taken.push_back(candidates[i]);
        else
            out.closed.push_back({candidates[i].Laskuno, closures[i]});
    }
    return taken;
}

int StoreNewUnpostedPayments(const std::vector<InvoicePaymentRecord>& rows, StoredPayments& out, TVEK1Database* older,
                             TVEK3Database* database) {
    out = {};
    if (rows.empty())
        return 0;
    if (database == nullptr)
        database = DefaultDatabase();
    try {
        TDB1ALaskmaks entries(older, false);
        ReadyEntryTable(entries);
        OpenInvoiceCheck invoiceCheck(older);
        TransactionGuard transaction(database);
        if (!transaction.Begun())
            return 1;
        StoredPayments result;
        const std::vector<InvoicePaymentRecord> taken = CheckUnpostedPayments(rows, 0, entries, invoiceCheck, result);
        const int appended = AppendUnpostedRows(entries, taken);
        transaction.End(appended);
        if (appended != 0)
            return 1;
        result.stored = static_cast<int>(taken.size());
        out = std::move(result);
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "storing unposted payments:" << error.what();
        return 1;
    }
}

int StoreChangedUnpostedPayment(const InvoicePaymentRecord& row, OlderTableCursor& editing, StoredPayments& out,
                                TVEK1Database* older, TVEK3Database* database) {
    out = {};
    if (database == nullptr)
        database = DefaultDatabase();
    try {
        if (editing.State() != store::CursorState::Edit)
            return 1;
        TDB1ALaskmaks entries(older, false);
        ReadyEntryTable(entries);
        OpenInvoiceCheck invoiceCheck(older);
        // The row as stored names itself, whatever the editor holds.
        const auto replacing = static_cast<std::int32_t>(editing.FieldByName(QStringLiteral("Tosite")).AsInteger());
        TransactionGuard transaction(database);
        if (!transaction.Begun())
            return 1;
        StoredPayments result;
        const std::vector<InvoicePaymentRecord> taken =
            CheckUnpostedPayments({row}, replacing, entries, invoiceCheck, result);
        int written = 0;
        if (!taken.empty()) {
            TDB1ALaskmaks changed(&editing);
            // Fields only, then the post: a failed post leaves the edit to the
            // caller, the transaction rolled back.
            written = changed.WritePaymentRecord(&taken.front(), WriteOnly);
            if (written == 0)
                editing.Post();
        }
        transaction.End(written);
        if (written != 0)
            return 1;
        result.stored = static_cast<int>(taken.size());
        out = std::move(result);
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "storing a changed unposted payment:" << error.what();
        return 1;
    }
}

} // namespace orvel
