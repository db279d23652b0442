/*
 * Fills the work table with a single statement that inserts from a nested select. Build resets the
 * table, the totals and Ready, and AddInvoices then composes the statement from the inside out:
 * one select per key table, the result passed through Fenced and SalesDocumentSum, and the
 * report's columns read from that as o. The outer columns refer to the x_ names given in the inner
 * select, so both ends must change together.
 */
#include "data/reports/invoicing_report.h"

#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_sort.h"
#include "data/reports/sales_document_amounts.h"
#include "data/reports/sales_invoice_rows.h"
#include "data/reports/sales_report.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

namespace orvel {

TDR3Myynlaskutus::TDR3Myynlaskutus(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void TDR3Myynlaskutus::Build(const ReportCriteria& criteria) {
    ClearWorkTable();
    // Stays false until the rows are in, so a build that returns early or throws leaves the report
    // not ready, with its table already emptied.
    Ready = false;
    Totals.fill(0);
    if (criteria.HasDateRange() == 0)
        return;
    AddInvoices(criteria);
    Ready = true;
    SortBy(ReportSort::ByInvoiceNumber);
}

void TDR3Myynlaskutus::AddInvoices(const ReportCriteria& criteria) {
    using K = SalesStageColumns;
    using M = MyyntilaColumns;
    TVEK1AFRQuery query(older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3(), nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
    const store::Dialect& dialect = Database->Connection().dialect();
    ReportInsert insert(dialect);
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };

    const QStringList conditions = InvoiceDateConditions(SqlColumn(u"k", K::Laskupaiva), criteria, query.VEKQuery);
    // The freight is stored with its VAT at the header's VAT per cent.
    const QString vatFactor = QStringLiteral("((%1 + 100.0) * 0.01)").arg(h(M::Alvpros));
    // A Toimkulut of 12.40 at 24 per cent gives the factor 1.24 and a freight of 10.00. The second
    // test keeps a per cent of -100, whose factor is zero, from dividing by zero.
    const QString freight = QStringLiteral("CASE WHEN %1 AND %2 <> 0.0 THEN %3 / %2 ELSE 0.0 END")
                                .arg(ReportInsert::NotZeroAt(h(M::Toimkulut), 2), vatFactor, h(M::Toimkulut));
    // The condition that always holds keeps the WHERE clause valid when there are no date
    // conditions.
    const QString where = conditions.isEmpty() ? QStringLiteral("1 = 1") : conditions.join(QStringLiteral(" AND "));
    const QString rows = SalesInvoicesOfBothKeyTables([&](const QString& keyTable, int) {
        return QStringLiteral("SELECT %1, %2 AS x_number, %3 AS x_freight FROM %4 WHERE %5")
            .arg(SalesReportColumns(insert, M::Laskupaiva), h(M::Laskunumero), freight,
                 SalesInvoiceHeadersFrom(InvoiceKeyRowsFrom(dialect, keyTable)), where);
    });

    SetSalesReportColumns(insert, query.VEKQuery);
    insert.Set("LASKUNO", QStringLiteral("o.x_number"));
    insert.Set("SUMMA3", QStringLiteral("o.x_freight"));
    // The margin per cent of the goods, without the freight.
    insert.Set("SUMMA2",
               QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0.0 END")
                   .arg(ReportInsert::NotZeroAt(QStringLiteral("o.x_sum"), 2),
                        MarginPercent(QStringLiteral("o.x_marginsum"), QStringLiteral("o.x_sum - o.x_freight"))));
    // The fence keeps the rounded amounts computed once per invoice:
    // flattened, each place that names them would compute them again.
    InsertInvoiceRows(*this, query.VEKQuery, insert,
                      QStringLiteral("(%1) o").arg(SalesDocumentSum(insert.Fenced(rows))));
}

} // namespace orvel
