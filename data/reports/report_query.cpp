/*
 * Runs the statements of a report's build through the older query class: the insert into the work
 * table, the reading of distinct texts, and the keeping of a select's rows in a table of their
 * own. The helpers that borrow a caller's query replace its statement text, so text the caller
 * still needs must be set again after them; only the drop of the kept table puts it back.
 */
#include "data/reports/report_query.h"

#include "core/settings_workstation.h"
#include "data/data_log.h"
#include "data/frames/older_table.h"
#include "data/frames/query_dialect.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_work_table.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/store_error.h"

namespace orvel {

ReportQuery::ReportQuery(TVEK1Database* older)
    : TVEK1AFRQuery(older != nullptr ? older : GetSession()->GetParadoxDatabase3(), nullptr) {
    VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
}

void ReportQuery::InsertInto(TDR3Raportti& table, const ReportInsert& insert, const QString& from) {
    const store::Dialect& dialect = table.Database->Connection().dialect();
    // The statement is added to the text already in SQL, so that must be empty on entry, and it is
    // still there on return.
    VEKQuery.SQL << insert.Sql(dialect.Table(kReportMemorySchema, table.TableName), from);
    if (table.VEKTable.Active())
        table.VEKTable.Close();
    VEKQuery.ExecSQL();
}

QStringList DistinctTexts(OlderQuery& query, const QStringList& passes) {
    query.SQL.clear();
    // UNION drops rows that repeat within or between the passes. A single pass gets no UNION, so
    // it has to be distinct by itself.
    query.SQL << passes.join(QStringLiteral(" UNION "));
    query.Open();
    QStringList texts;
    for (query.First(); !query.Eof(); query.Next())
        texts << query.Fields(0).AsString();
    query.Close();
    query.SQL.clear();
    return texts;
}

ReportKeptRows::ReportKeptRows(OlderQuery& query, const QString& name, const QString& select)
    : query_(query), name_(DialectOf(query).Table(kReportMemorySchema, name)) {
    // One that a build before could not drop (its failure was logged) would
    // stand in the way.
    query_.SQL.clear();
    query_.SQL << QStringLiteral("DROP TABLE IF EXISTS %1").arg(name_);
    query_.ExecSQL();
    query_.SQL.clear();
    query_.SQL << QStringLiteral("CREATE TABLE %1 AS %2").arg(name_, select);
    query_.ExecSQL();
    query_.SQL.clear();
}

ReportKeptRows::~ReportKeptRows() {
    // The kept table may go out of scope when the query already holds the caller's next statement,
    // so the text is put back after the drop, also when that fails. The query must outlive this
    // object.
    const QStringList statement = query_.SQL;
    try {
        query_.SQL.clear();
        query_.SQL << QStringLiteral("DROP TABLE IF EXISTS %1").arg(name_);
        query_.ExecSQL();
    } catch (...) {
        // A destructor must not throw; the table goes with the connection.
        LogSwallowed("dropping the kept report rows", name_);
    }
    query_.SQL = statement;
}

QStringList ReportKeptRows::DistinctTexts(const QString& column) {
    query_.SQL.clear();
    // The column goes into the SQL unquoted, so it is given as the engine reads it.
    query_.SQL << QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL").arg(column, name_);
    query_.Open();
    QStringList texts;
    for (query_.First(); !query_.Eof(); query_.Next())
        texts << query_.Fields(0).AsString();
    query_.Close();
    query_.SQL.clear();
    return texts;
}

} // namespace orvel
