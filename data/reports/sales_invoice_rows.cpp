/*
 * Composes the select over both invoice key tables and their headers, and writes its rows to a
 * report's work table. The two builders only return SQL text; InsertInvoiceRows runs it, first as
 * a plain insert and, on a duplicate key or inside a transaction, as a count followed by an insert
 * that skips duplicates.
 */
#include "data/reports/sales_invoice_rows.h"

#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_work_table.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/store_error.h"

#include <QStringList>

namespace orvel {

QString SalesInvoiceHeadersFrom(const QString& keyRows) {
    return QStringLiteral("%1 JOIN {MYYNTILA} h ON %2 = %3")
        .arg(keyRows, SqlColumn(u"h", MyyntilaColumns::Myyntilista), SqlColumn(u"k", SalesStageColumns::Lista));
}

// UNION ALL keeps a list number found in both tables as two rows; such repeats are left for
// InsertInvoiceRows to sort out.
QString SalesInvoicesOfBothKeyTables(const std::function<QString(const QString&, int)>& rowsOf) {
    QStringList passes;
    int place = 0;
    for (const char* keyTable : kSalesInvoiceKeyTables)
        passes << rowsOf(QString::fromLatin1(keyTable), ++place);
    return passes.join(QStringLiteral(" UNION ALL "));
}

std::int64_t InsertInvoiceRows(TDR3Raportti& table, OlderQuery& query, const ReportInsert& insert,
                               const QString& from) {
    store::Connection& connection = table.Database->Connection();
    const QString workTable = connection.dialect().Table(kReportMemorySchema, table.TableName);
    if (table.VEKTable.Active())
        table.VEKTable.Close();
    // A list number comes twice only in damaged data, so the plain statement
    // runs first. A failed statement spoils a server's open transaction,
    // where the rows are counted first instead.
    if (!connection.InTransaction()) {
        query.SQL.clear();
        query.SQL << insert.Sql(workTable, from);
        try {
            return query.ExecSQL();
        } catch (const store::StoreError& error) {
            // Only a duplicate key leads on to the skipping insert; other store errors go to the
            // caller.
            if (error.code() != store::ErrorCode::KeyViolation)
                throw;
        }
    }
    // Counted before the insert, as the difference tells how many rows were skipped. Parameters
    // are not set again here, so those the caller bound must serve each statement run on query.
    query.SQL.clear();
    query.SQL << QStringLiteral("SELECT COUNT(*) FROM %1").arg(from);
    query.Open();
    const std::int64_t selected = query.Fields(0).AsLargeInt();
    query.Close();
    query.SQL.clear();
    query.SQL << insert.SqlSkippingDuplicates(workTable, from);
    const std::int64_t written = query.ExecSQL();
    // One message per skipped row: 120 selected and 118 written show two.
    for (std::int64_t left = selected - written; left > 0; --left)
        ShowTableEngineError(store::ErrorCode::KeyViolation, table.Caption);
    return written;
}

} // namespace orvel
