#include "data/reports/best_customers.h"

#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_tables.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/sales_document_amounts.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

namespace orvel {

namespace {

// The invoices of one key table (source 1 open, 2 paid) with their headers;
// a key row without a header is left out by the join. The key rows are read
// in their stored order (InvoiceKeyRowsFrom), so their headers are met in
// about list order; the order the running sums need is the window's own.
QString InvoicesOf(const ReportInsert& insert, const store::Dialect& dialect, const QString& keyTable, int source,
                   const QStringList& conditions) {
    using K = SalesStageColumns;
    using M = MyyntilaColumns;
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    QString sql = QStringLiteral("SELECT %1 AS x_party, %2 AS x_source, %3 AS x_index, %4 AS x_stage, %5 AS x_key, "
                                 "%6 AS x_number, %7 AS x_name, %8 FROM %9 JOIN {MYYNTILA} h ON %10 = %5")
                      .arg(k(K::LaskuasID), QString::number(source),
                           QStringLiteral("k.") + dialect.Quote(QString::fromLatin1(K::Index)), k(K::Tilapaiva),
                           k(K::Lista), k(K::Laskuasnum), h(M::Laskunimi), SalesDocumentAmountColumns(insert, u"h"),
                           InvoiceKeyRowsFrom(dialect, keyTable))
                      .arg(h(M::Myyntilista));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql;
}

} // namespace

int BestCustomersSortCode(int ranking, int direction) {
    switch (ranking) {
    case 0:
        return 190 + direction;
    case 1:
        return 200 + direction;
    case 2:
        return 202 + direction;
    default:
        return -1;
    }
}

TDR3Asiakparas::TDR3Asiakparas(TVEK1Database* older, TVEK3Database* database) : TDR3Raportti(database), older_(older) {}

void TDR3Asiakparas::Build(const ReportCriteria& criteria) {
    using K = SalesStageColumns;
    using A = AsiakasColumns;
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    TVEK1AFRQuery query(older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3(), nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
    const store::Dialect& dialect = Database->Connection().dialect();
    ReportInsert insert(dialect);

    QStringList conditions = InvoiceDateConditions(SqlColumn(u"k", K::Laskupaiva), criteria, query.VEKQuery);
    if (criteria.GroupFrom != 0 || criteria.GroupTo != 0) {
        QStringList group{SqlColumn(u"a", A::SIDOSID) + QStringLiteral(" = ") + SqlColumn(u"k", K::LaskuasID)};
        if (criteria.GroupFrom != 0) {
            group << SqlColumn(u"a", A::SIDOSLAJITUNNUS) + QStringLiteral(" >= :ryhmasta");
            query.VEKQuery.SetParam(QStringLiteral("ryhmasta"), criteria.GroupFrom);
        }
        if (criteria.GroupTo != 0) {
            group << SqlColumn(u"a", A::SIDOSLAJITUNNUS) + QStringLiteral(" <= :ryhmaan");
            query.VEKQuery.SetParam(QStringLiteral("ryhmaan"), criteria.GroupTo);
        }
        conditions
            << QStringLiteral("EXISTS (SELECT 1 FROM ASIAKAS a WHERE %1)").arg(group.join(QStringLiteral(" AND ")));
    }
    const QString invoices = QStringLiteral("%1 UNION ALL %2")
                                 .arg(InvoicesOf(insert, dialect, QStringLiteral("MYYNSAAT"), 1, conditions),
                                      InvoicesOf(insert, dialect, QStringLiteral("MAKSETUT"), 2, conditions));
    // The customer's line is summed invoice by invoice in the order the
    // invoices are met, and its margin per cent follows every addition that
    // leaves the sales not zero at cents: running sums give each step.
    const QString order = QStringLiteral("PARTITION BY d.x_party ORDER BY d.x_source, d.x_index, d.x_stage, d.x_key");
    const QString running =
        QStringLiteral("SELECT d.*, SUM(d.x_sum) OVER (%1 ROWS UNBOUNDED PRECEDING) AS x_runsum, "
                       "SUM(d.x_marginsum) OVER (%1 ROWS UNBOUNDED PRECEDING) AS x_runmargin, "
                       "ROW_NUMBER() OVER (%1) AS x_n, COUNT(*) OVER (PARTITION BY d.x_party) AS x_count "
                       "FROM (%2) d")
            .arg(order, SalesDocumentAmounts(insert, QStringLiteral("SELECT * FROM (%1) u").arg(invoices)));
    const QString counted = ReportInsert::NotZeroAt(QStringLiteral("s.x_runsum"), 2);
    const QString steps =
        QStringLiteral("SELECT s.*, CASE WHEN %1 THEN s.x_runmargin * 100.0 / abs(s.x_runsum) END AS x_percent, "
                       "MAX(CASE WHEN %1 THEN s.x_n END) OVER (PARTITION BY s.x_party) AS x_lastcounted FROM (%2) s")
            .arg(counted, running);
    const QString lines =
        QStringLiteral("SELECT p.x_party, MAX(CASE WHEN p.x_n = 1 THEN p.x_number END) AS x_number, "
                       "MAX(CASE WHEN p.x_n = 1 THEN p.x_name END) AS x_name, "
                       "MAX(CASE WHEN p.x_n = 1 THEN p.x_rate END) AS x_rate, "
                       "MAX(CASE WHEN p.x_n = 1 THEN p.x_vatsum END) AS x_vatsum, "
                       "MAX(CASE WHEN p.x_n = p.x_count THEN p.x_runsum END) AS x_sum, "
                       "MAX(CASE WHEN p.x_n = p.x_count THEN p.x_runmargin END) AS x_marginsum, "
                       "COALESCE(MAX(CASE WHEN p.x_n = p.x_lastcounted THEN p.x_percent END), 0.0) AS x_percent "
                       "FROM (%1) p GROUP BY p.x_party")
            .arg(steps);

    insert.Set("LISTA", QStringLiteral("o.x_party"));
    insert.Set("LUKU2", QStringLiteral("o.x_number"));
    insert.Set("NIMI", QStringLiteral("o.x_name"));
    insert.Set("VALUUTTA", QStringLiteral(":eur"));
    query.VEKQuery.SetParam(QStringLiteral("eur"), QStringLiteral("EUR"));
    SetSalesDocumentColumns(insert);
    insert.Set("SUMMA2", QStringLiteral("o.x_percent"));
    query.VEKQuery.SQL << insert.Sql(dialect.Table(kReportMemorySchema, TableName),
                                     QStringLiteral("(%1) o").arg(lines));
    if (VEKTable.Active())
        VEKTable.Close();
    query.VEKQuery.ExecSQL();
    OpenTable();
    SortBy(SortCode);
    Ready = true;
    VEKTable.First();
}

std::vector<std::int32_t> TDR3Asiakparas::ListedCustomerNumbers() {
    std::vector<std::int32_t> numbers;
    if (!VEKTable.Active())
        return numbers;
    for (VEKTable.First(); !VEKTable.Eof(); VEKTable.Next())
        numbers.push_back(GetIntField(QStringLiteral("LUKU2")));
    VEKTable.First();
    return numbers;
}

} // namespace orvel
