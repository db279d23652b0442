#include "data/reports/sales_report.h"

#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_tables.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_row_sql.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

namespace orvel {

namespace {

// The state of a processed document, which the report leaves out.
constexpr int kProcessedState = 100;

} // namespace

TDR3Myynmyynti::TDR3Myynmyynti(TVEK1Database* older, TVEK3Database* database) : TDR3Raportti(database), older_(older) {}

void TDR3Myynmyynti::Build(const ReportCriteria& criteria) {
    using M = MyyntilaColumns;
    using A = AsiakasColumns;
    ClearWorkTable();
    Ready = 0;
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
    if (criteria.DateFrom != 0) {
        conditions << h(M::Tilauspaiva) + QStringLiteral(" >= :alku");
        query.VEKQuery.SetParam(QStringLiteral("alku"), criteria.DateFrom);
    }
    if (criteria.DateTo != 0) {
        conditions << h(M::Tilauspaiva) + QStringLiteral(" <= :loppu");
        query.VEKQuery.SetParam(QStringLiteral("loppu"), criteria.DateTo);
    }
    // A customer number may be held by a deleted customer row too: the live
    // one (the lowest state) gives the group.
    const QString rows =
        QStringLiteral("SELECT %1 AS x_list, %2 AS x_date, %3 AS x_customer, %4 AS x_name, %5 AS x_seller, "
                       "%6 AS x_total, %7 AS x_vat, %8 AS x_margin, %9 AS x_rate, "
                       "COALESCE((SELECT %10 FROM %11 a WHERE %12 = %3 ORDER BY %13 LIMIT 1), 0) AS x_group "
                       "FROM {MYYNTILA} h WHERE %14")
            .arg(h(M::Myyntilista), h(M::Tilauspaiva), h(M::Laskuasnum), h(M::Laskunimi), h(M::Myyja), h(M::Tilausyht),
                 h(M::Alvosuus), h(M::Katemk), insert.RoundHalfAway(h(M::Laskutuskurssi), 5))
            .arg(SqlColumn(u"a", A::SIDOSLAJITUNNUS), QStringLiteral("ASIAKAS"), SqlColumn(u"a", A::ASIAKASNO),
                 SqlColumn(u"a", A::TILA), conditions.join(QStringLiteral(" AND ")));
    const QString net = SalesDocumentInEuros(insert, rows);

    insert.Set("LISTA", QStringLiteral("o.x_list"));
    insert.Set("LASKUPAIVA", QStringLiteral("o.x_date"));
    insert.Set("VALUUTTA", QStringLiteral(":eur"));
    insert.Set("LUKU2", QStringLiteral("o.x_customer"));
    insert.Set("NIMI", QStringLiteral("o.x_name"));
    insert.Set("TEKSTI1", QStringLiteral("o.x_seller"));
    insert.Set("LASKUTUSKURSSI", QStringLiteral("o.x_rate"));
    insert.Set("ALVOSUUS", QStringLiteral("o.x_vatsum"));
    insert.Set("LASKUSUMMA", QStringLiteral("o.x_sum"));
    insert.Set("SUMMA1", QStringLiteral("o.x_marginsum"));
    insert.Set("SUMMA2", QStringLiteral("CASE WHEN %1 THEN o.x_marginsum * 100.0 / abs(o.x_sum) ELSE 0.0 END")
                             .arg(ReportInsert::NotZeroAt(QStringLiteral("o.x_sum"), 2)));
    insert.Set(RaporttiColumns::LUKU1, QStringLiteral("o.x_group"));
    query.VEKQuery.SQL << insert.Sql(dialect.Table(kReportMemorySchema, TableName), QStringLiteral("(%1) o").arg(net));
    query.VEKQuery.SetParam(QStringLiteral("eur"), QStringLiteral("EUR"));
    if (VEKTable.Active())
        VEKTable.Close();
    query.VEKQuery.ExecSQL();
    Ready = 1;
    OpenTable();
    VEKTable.First();
}

} // namespace orvel
