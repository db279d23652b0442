#include "data/reports/report_query.h"

#include "core/settings_workstation.h"
#include "data/frames/older_table.h"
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
    VEKQuery.SQL << insert.Sql(dialect.Table(kReportMemorySchema, table.TableName), from);
    if (table.VEKTable.Active())
        table.VEKTable.Close();
    VEKQuery.ExecSQL();
}

QStringList DistinctTexts(OlderQuery& query, const QStringList& passes) {
    query.SQL.clear();
    query.SQL << passes.join(QStringLiteral(" UNION "));
    query.Open();
    QStringList texts;
    for (query.First(); !query.Eof(); query.Next())
        texts << query.Fields(0).AsString();
    query.Close();
    query.SQL.clear();
    return texts;
}

} // namespace orvel
