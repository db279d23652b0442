/*
 * Fills the report work table from the order headers of a period with a single INSERT ... SELECT,
 * so no row passes through program memory. The two free functions form a pair: one names the inner
 * select's columns x_..., the other maps those names to work-table columns, and Build wraps the
 * select between them under the alias o.
 */
#include "data/reports/sales_report.h"

#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/sales_document_amounts.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

namespace orvel {

namespace {

// The state of a processed document, which the report leaves out.
constexpr int kProcessedState = 100;

} // namespace

// The caller's FROM must give the order header the alias h, and must also supply any join that a
// passed group expression refers to. An empty group falls back to a lookup by the customer number.
QString SalesReportColumns(const ReportInsert& insert, const char* dateColumn, const QString& group) {
    using M = MyyntilaColumns;
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    return QStringLiteral("%1 AS x_list, %2 AS x_date, %3 AS x_customer, %4 AS x_name, %5 AS x_seller, %6 AS x_group, "
                          "%7")
        .arg(h(M::Myyntilista), h(dateColumn), h(M::Laskuasnum), h(M::Laskunimi), h(M::Myyja),
             group.isEmpty() ? CustomerGroupOfNumber(h(M::Laskuasnum)) : group, SalesDocumentEuroColumns(insert, u"h"));
}

// The query must be the one that later runs the insert, since :eur is bound on it here.
void SetSalesReportColumns(ReportInsert& insert, OlderQuery& query) {
    insert.Set("LISTA", QStringLiteral("o.x_list"));
    // Whatever column was passed as dateColumn ends up here; Build passes Tilauspaiva, so
    // LASKUPAIVA then holds that date.
    insert.Set("LASKUPAIVA", QStringLiteral("o.x_date"));
    insert.Set("VALUUTTA", QStringLiteral(":eur"));
    query.SetParam(QStringLiteral("eur"), QStringLiteral("EUR"));
    insert.Set("LUKU2", QStringLiteral("o.x_customer"));
    insert.Set("NIMI", QStringLiteral("o.x_name"));
    insert.Set("TEKSTI1", QStringLiteral("o.x_seller"));
    insert.Set(RaporttiColumns::LUKU1, QStringLiteral("o.x_group"));
    SetSalesDocumentColumns(insert);
}

TDR3Myynmyynti::TDR3Myynmyynti(TVEK1Database* older, TVEK3Database* database) : TDR3Raportti(database), older_(older) {}

void TDR3Myynmyynti::Build(const ReportCriteria& criteria) {
    using M = MyyntilaColumns;
    // Resetting comes before the date check, so a call without a period still removes the previous
    // result and leaves Ready at 0.
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    if (criteria.HasDateRange() == 0)
        return;
    TVEK1AFRQuery query(older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3(), nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
    const store::Dialect& dialect = Database->Connection().dialect();
    ReportInsert insert(dialect);
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };

    QStringList conditions{h(M::Tila) + QStringLiteral(" <> :kasitelty")};
    query.VEKQuery.SetParam(QStringLiteral("kasitelty"), kProcessedState);
    conditions += InvoiceDateConditions(h(M::Tilauspaiva), criteria, query.VEKQuery);
    // One arg call with all three texts fills the places in a single pass, so a percent sign
    // inside an inserted SQL piece is not taken for a place marker.
    const QString rows = QStringLiteral("SELECT %1 FROM {MYYNTILA} h%2 WHERE %3")
                             .arg(SalesReportColumns(insert, M::Tilauspaiva, LiveCustomerGroupOf(h(M::Laskuasnum))),
                                  LiveCustomerJoin(h(M::Laskuasnum)), conditions.join(QStringLiteral(" AND ")));
    SetSalesReportColumns(insert, query.VEKQuery);
    insert.Set("SUMMA2", MarginPercent(QStringLiteral("o.x_marginsum"), QStringLiteral("o.x_sum")));
    // The fence keeps the rounded amounts computed once per document: flattened,
    // each place that names them would compute them again. Computing them
    // straight from the header, with the rate rounded in each, saves a layer
    // that would copy every column of every document once more.
    query.VEKQuery.SQL << insert.Sql(dialect.Table(kReportMemorySchema, TableName),
                                     QStringLiteral("(%1) o").arg(SalesDocumentSum(insert.Fenced(rows))));
    // The insert goes to the table by SQL, past VEKTable, which is therefore closed first and
    // reopened afterwards on the new rows.
    if (VEKTable.Active())
        VEKTable.Close();
    query.VEKQuery.ExecSQL();
    // Reached only when the insert did not throw; after an error Ready stays 0.
    Ready = true;
    OpenTable();
    VEKTable.First();
}

} // namespace orvel
