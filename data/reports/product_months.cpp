/*
 * Builds the twelve-month sales reports of one product or one product group. Each Build checks its
 * input, binds the values that its row condition names into a fresh query, and passes both to the
 * shared BuildRows. There the date window is added, the matching rows are kept together with their
 * document's flags, and FillMonths sums them per month. The alias r ties the row conditions, the
 * column helpers and the FROM clause together.
 */
#include "data/reports/product_months.h"

#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/products/stock_groups.h"
#include "data/reports/invoiced_lists.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_query.h"
#include "data/reports/report_row_sql.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"

#include <array>

namespace orvel {

namespace {

using K = SalesStageColumns;
using SR = MyynriviColumns;

QString SalesRowColumn(const char* column) {
    return SqlColumn(u"r", column);
}

// The flags of the row's document in a key table; null when the table holds
// no key row of it.
QString DocumentKeyFlags(const char* table) {
    // The inner COALESCE turns empty flags into 0, so a null result comes from a missing key row;
    // BuildRows relies on that to drop rows without an invoice. LIMIT 1 keeps the subquery to one
    // value when a list has several key rows.
    return QStringLiteral("(SELECT COALESCE(%1, 0) FROM {%2} k WHERE %3 = %4 LIMIT 1)")
        .arg(SqlColumn(u"k", K::Toiminta), QString::fromLatin1(table), SqlColumn(u"k", K::Lista),
             SalesRowColumn(SR::Lista));
}

QString RowValueOrZero(const char* column) {
    return QStringLiteral("COALESCE(%1, 0)").arg(SalesRowColumn(column));
}

} // namespace

void TDR3Tuotemyynti::Build(int startDate, int productId) {
    if (startDate == 0 || productId == 0)
        return;
    TVEK1AFRQuery query(Older(), nullptr);
    query.VEKQuery.SetParam(QStringLiteral("tuote"), productId);
    BuildRows(startDate, query.VEKQuery, SalesRowColumn(SR::Tuoteindex) + QStringLiteral(" = :tuote"));
}

void TDR3Tuotemyynti::Build(const ReportCriteria& criteria) {
    Build(criteria.DateFrom, FirstPickId(criteria));
}

void TDR3Tuoteryhmyy::Build(const ReportCriteria& criteria) {
    const QString key = criteria.Picks.empty() ? QString() : criteria.Picks.front().key;
    if (criteria.DateFrom == 0 || key.isEmpty())
        return;
    const std::unique_ptr<COB1Tuoteryhma> group = FindProductGroup(key);
    // For a key that no group has, both parameters hold the key itself and the condition comes
    // down to Ryhma = key.
    Build(criteria.DateFrom, key, group ? group->Ryhma : key);
}

bool TDR3Tuoteryhmyy::Build(int startDate, const QString& ryhmaindex, const QString& ryhma) {
    if (startDate == 0 || ryhmaindex.isEmpty())
        return false;
    TVEK1AFRQuery query(Older(), nullptr);
    query.VEKQuery.SetParam(QStringLiteral("ryhmaindex"), ryhmaindex);
    query.VEKQuery.SetParam(QStringLiteral("ryhma"), ryhma);
    // The parentheses matter because BuildRows appends AND with the date window; without them a
    // row matching :ryhmaindex would pass whatever its date.
    BuildRows(startDate, query.VEKQuery,
              QStringLiteral("(%1 = :ryhmaindex OR %1 = :ryhma)").arg(SalesRowColumn(SR::Ryhma)));
    return true;
}

void TDR3Myyntirivikk::BuildRows(int startDate, OlderQuery& query, const QString& rowCondition) {
    query.DatabaseName = WorkstationGroup().SalesAlias;
    const QString where = rowCondition + QStringLiteral(" AND ") + MonthWindow(SalesRowColumn(SR::Paiva));
    const MonthPeriod period = MonthsFrom(startDate, 12);
    // One window fetches both years: for twelve months from January 2024 it opens in January 2023,
    // so the comparison needs no second query.
    query.SetParam(QStringLiteral("mfrom"), period.previousStart);
    query.SetParam(QStringLiteral("mto"), period.end);

    // The document of a row is sought among the open receivables first.
    const QString found =
        QStringLiteral("COALESCE(%1, %2)").arg(DocumentKeyFlags("MYYNSAAT"), DocumentKeyFlags("MAKSETUT"));
    // The first arg call fills %1 to %9 in one go and the second fills %10, so the nine inserted
    // texts must hold no place marks of their own.
    const QString rows =
        QStringLiteral("SELECT %1 AS x_window, %1 AS x_month, %2 AS x_qty, %3 AS x_price, %4 AS x_vatpm, "
                       "%5 AS x_mult, %6 AS x_fee, %7 AS x_discount, %8 AS x_cost, %9 AS x_flags "
                       "FROM {MYYNRIVI} r WHERE %10")
            .arg(SalesRowColumn(SR::Paiva), RowValueOrZero(SR::Maara), RowValueOrZero(SR::Hinta),
                 RowValueOrZero(SR::Sisalvpros), RowValueOrZero(SR::Kerroin), RowValueOrZero(SR::Kiermaksu),
                 SalesRowColumn(SR::Alennus), RowValueOrZero(SR::Ostohinta), found)
            .arg(where);
    // The rows are sought in the sales rows once: their discount texts and
    // their amounts are read from the rows kept.
    ReportKeptRows kept(query, QStringLiteral("x_month_rows"),
                        QStringLiteral("SELECT i.* FROM (%1) i WHERE i.x_flags IS NOT NULL").arg(rows));
    const QStringList discounts = kept.DistinctTexts(QStringLiteral("x_discount"));
    const QString invoiced =
        QStringLiteral("SELECT i.*, CASE WHEN (i.x_flags & %1) <> 0 THEN 1 ELSE 0 END AS x_euro FROM %2 i")
            .arg(SalesKeyFlags::kEuroPurchasePrices)
            .arg(kept.Name());
    const ReportInsert insert(Database->Connection().dialect());
    // A row inside the twelve months adds to the first field of its entry, one from the year
    // before to the second: a quantity of 5 goes to SUMMA1 or to SUMMA4.
    static constexpr std::array<MonthAmount, 3> kAmounts{MonthAmount{"s1", "SUMMA1", "SUMMA4"},
                                                         MonthAmount{"s4", "SUMMA2", "SUMMA5"},
                                                         MonthAmount{"s5", "SUMMA3", "SUMMA6"}};
    FillMonths(period, 12, query, SalesRowAmounts(insert, query, invoiced, discounts), kAmounts);
}

} // namespace orvel
