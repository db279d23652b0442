/*
 * Builds one supplier's purchase invoice sums over twelve months, in euros without VAT. The
 * criteria are reduced to a start date and a supplier, from which one statement is composed over
 * the payable and the paid key tables. FillMonths then runs it and gets the months to fill.
 */
#include "data/reports/supplier_months.h"

#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/report_insert.h"
#include "platform/store/connection.h"

#include <array>

namespace orvel {

void TDR3Toimosto::Build(const ReportCriteria& criteria) {
    Build(criteria.DateFrom, FirstPickId(criteria));
}

void TDR3Toimosto::Build(int startDate, int supplierId) {
    using K = PurchaseStageColumns;
    using O = OstotilaColumns;
    // Without a start date there is no first month to count from, so the work table stays as it
    // was.
    if (startDate == 0)
        return;
    TVEK1AFRQuery query(Older(), nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
    query.VEKQuery.SetParam(QStringLiteral("toimittaja"), supplierId);
    query.VEKQuery.SetParam(QStringLiteral("eur"), QStringLiteral("EUR"));
    const ReportInsert insert(Database->Connection().dialect());
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    // A null would make the whole difference null, so it counts as 0.
    const auto h = [](const char* column) { return QStringLiteral("COALESCE(%1, 0)").arg(SqlColumn(u"h", column)); };

    // rate / FimPerEur turns an amount of the document's currency into euros.
    const QString factor =
        QStringLiteral("%1 / %2").arg(insert.RoundHalfAway(h(O::Laskutuskurssi), 5), ReportInsert::Number(FimPerEur));
    // Total and VAT are each rounded to cents before the subtraction. A euro header with 124.00
    // and 24.00 gives 100.00 and its rate is not used; a header with a null currency takes the
    // converted branch.
    const QString amount = QStringLiteral("CASE WHEN %1 = :eur THEN %2 - %3 ELSE %4 - %5 END")
                               .arg(SqlColumn(u"h", O::Valuutta), h(O::Tilausyht), h(O::Alvosuus),
                                    insert.RoundHalfAway(QStringLiteral("%1 * %2").arg(factor, h(O::Tilausyht)), 2),
                                    insert.RoundHalfAway(QStringLiteral("%1 * %2").arg(factor, h(O::Alvosuus)), 2));
    QStringList tables;
    // The window tests the key row's date, while x_month carries the header's.
    for (const int stage : {PurchaseState::kPayable, PurchaseState::kPaid})
        tables << QStringLiteral("SELECT %1 AS x_window, %2 AS x_month, %3 AS x_sum FROM {%4} k "
                                 "JOIN {OSTOTILA} h ON %5 = %6 WHERE %7 = :toimittaja AND %8")
                      .arg(k(K::Laskupaiva), SqlColumn(u"h", O::Laskupaiva), amount, PurchaseStageTableName(stage),
                           SqlColumn(u"h", O::Ostolista), k(K::Lista), k(K::ToimitusID), MonthWindow(k(K::Laskupaiva)));
    static constexpr std::array<MonthAmount, 1> kAmounts{MonthAmount{"x_sum", "LASKUSUMMA", "SUMMA4"}};
    // UNION ALL, because UNION would merge two invoices with equal dates and sums into one.
    FillMonths(MonthsFrom(startDate, 12), 12, query.VEKQuery, tables.join(QStringLiteral(" UNION ALL ")), kAmounts);
}

} // namespace orvel
