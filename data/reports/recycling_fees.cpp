#include "data/reports/recycling_fees.h"

#include "core/money.h"
#include "data/frames/query_dialect.h"
#include "data/frames/sql_names.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_query.h"
#include "data/reports/report_row.h"
#include "data/reports/report_sort.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/dialect.h"
#include "platform/store/store_error.h"

#include <QHash>
#include <QStringList>

#include <deque>

namespace orvel {

namespace {

// The rows with a product and a fee (a margin wider than a cent's rounding:
// the check of the build decides) on an open or a paid invoice, dated in the
// period, in the rows' key order: a product's first row gives its texts and
// its amounts add up in that order. The engine picks the few rows first, so
// the invoices of rows without a fee are never looked for: the rows are read
// in stored order (no index finds the fee rows), each fee row's list is sought
// in the key tables by their list index, and only the fee rows are sorted. A
// set of every invoiced list would be built whole first, and the server,
// guessing it small, would then seek the rows list by list.
void SelectFeeRows(ReportQuery& query, const ReportCriteria& criteria) {
    using R = MyynriviColumns;
    using K = SalesStageColumns;
    const auto r = [](const char* column) { return SqlColumn(u"r", column); };
    QStringList conditions = InvoiceDateConditions(r(R::Paiva), criteria, query.VEKQuery);
    conditions << QStringLiteral("%1 <> 0").arg(r(R::Tuoteindex))
               << QStringLiteral("(%1 >= 0.004 OR %1 <= -0.004)").arg(r(R::Kiermaksu))
               << QStringLiteral("(EXISTS (SELECT 1 FROM {MYYNSAAT} k WHERE %1 = %2) OR "
                                 "EXISTS (SELECT 1 FROM {MAKSETUT} k WHERE %1 = %2))")
                      .arg(SqlColumn(u"k", K::Lista), r(R::Lista));
    query.VEKQuery.SQL << QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                              .arg(SqlColumnList({R::Tuoteindex, R::Tuotenumero, R::Tuotenimi, R::Maara, R::Kiermaksu},
                                                 u"r"),
                                   DialectOf(query.VEKQuery).ByRowIdOnly(QStringLiteral("{MYYNRIVI} r")),
                                   conditions.join(QStringLiteral(" AND ")), SqlColumnList({R::Lista, R::Rivi}, u"r"));
}

} // namespace

TDR3Kiermaksu::TDR3Kiermaksu(TVEK1Database* older, TVEK3Database* database) : TDR3Raportti(database), older_(older) {}

void TDR3Kiermaksu::Build(const ReportCriteria& criteria) {
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    FeeTotal = 0;
    if (criteria.HasDateRange() == 0)
        return;
    TVEK1Database* older = older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
    ReportQuery query(older);
    SelectFeeRows(query, criteria);
    query.VEKQuery.Open();

    std::deque<DO3Raportti> lines;
    QHash<std::int32_t, std::size_t> lineOf;
    for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next()) {
        const std::int32_t product = query.VEKQuery.Fields(0).AsInteger();
        const double quantity = query.VEKQuery.Fields(3).AsFloat();
        const double fee = query.VEKQuery.Fields(4).AsFloat();
        if (product == 0 || IsZeroAt(fee, 2))
            continue;
        const double fees = quantity * fee;
        FeeTotal += fees;
        const auto at = lineOf.constFind(product);
        if (at != lineOf.constEnd()) {
            lines[*at].SUMMA1 += quantity;
            lines[*at].SUMMA2 += fees;
            continue;
        }
        DO3Raportti& line = lines.emplace_back(product);
        line.NIMI = query.VEKQuery.Fields(1).AsString();
        line.TEKSTI1 = query.VEKQuery.Fields(2).AsString();
        line.SUMMA1 = quantity;
        line.SUMMA2 = fees;
        line.VALUUTTA = QStringLiteral("EUR");
        lineOf.insert(product, lines.size() - 1);
    }
    query.VEKQuery.Close();

    OpenTable();
    VEKTable.SetBatchedAppends(true);
    for (DO3Raportti& line : lines) {
        if (AppendObject(&line) != 0)
            throw store::StoreError(store::ErrorCode::General,
                                    QStringLiteral("recycling fees: line of product %1 not written").arg(line.LISTA));
    }
    VEKTable.SetBatchedAppends(false);
    SortBy(ReportSort::ByName);
    Ready = true;
    VEKTable.First();
}

} // namespace orvel
