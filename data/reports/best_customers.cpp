#include "data/reports/best_customers.h"

#include "core/money.h"
#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_tables.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_lines.h"
#include "data/reports/sales_document_amounts.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/value.h"

#include <cmath>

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
    // leaves the sales not zero at cents: the statement gives each customer's
    // invoices in that order, and the running sums are kept here, so the
    // engine sorts the invoices once instead of once per running figure.
    query.VEKQuery.SQL << QStringLiteral("SELECT d.x_party, d.x_number, d.x_name, d.x_rate, d.x_vatsum, d.x_sum, "
                                         "d.x_marginsum FROM (%1) d ORDER BY %2, %3, %4, %5, %6")
                              .arg(SalesDocumentAmounts(insert, insert.Fenced(invoices)),
                                   dialect.OrderTerm(QStringLiteral("d.x_party"), false),
                                   dialect.OrderTerm(QStringLiteral("d.x_source"), false),
                                   dialect.OrderTerm(QStringLiteral("d.x_index"), false),
                                   dialect.OrderTerm(QStringLiteral("d.x_stage"), false),
                                   dialect.OrderTerm(QStringLiteral("d.x_key"), false));
    query.VEKQuery.Open();
    ReportLines lines;
    DO3Raportti* line = nullptr;
    store::Value party;
    for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next()) {
        const double sum = query.VEKQuery.Fields(5).AsFloat();
        const double margin = query.VEKQuery.Fields(6).AsFloat();
        if (line == nullptr || query.VEKQuery.Fields(0).AsValue() != party) {
            // The customer's first invoice gives its number, name, rate and VAT.
            party = query.VEKQuery.Fields(0).AsValue();
            DO3Raportti first;
            first.LISTA = query.VEKQuery.Fields(0).AsInteger();
            first.LUKU2 = query.VEKQuery.Fields(1).AsInteger();
            first.NIMI = query.VEKQuery.Fields(2).AsString();
            first.VALUUTTA = QStringLiteral("EUR");
            first.LASKUTUSKURSSI = query.VEKQuery.Fields(3).AsFloat();
            first.ALVOSUUS = query.VEKQuery.Fields(4).AsFloat();
            line = &lines.Add(first);
        }
        line->LASKUSUMMA += sum;
        line->SUMMA1 += margin;
        if (!IsZeroAt(line->LASKUSUMMA, 2))
            line->SUMMA2 = line->SUMMA1 * 100.0 / std::fabs(line->LASKUSUMMA);
    }
    query.VEKQuery.Close();
    lines.WriteTo(*this);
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
