/*
 * Composes the SQL fragments of reports that show open amounts at a date; nothing is executed
 * here. KeyRowCents and PaymentCents give the x_cents of a contribution, SumByInvoice adds the
 * contributions up per x_list, and SetOpenAmountColumns reads that sum under the alias o. The two
 * key row classes both prefer the paid table to the open one. PaidOrOpenKeyRow needs its Joins in
 * the FROM clause before Found or Value can be used, while IndexedPaidOrOpenKeyRow uses subqueries
 * that stand alone.
 */
#include "data/reports/open_at_date_rows.h"

#include "core/settings_values.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/reports/report_insert.h"

namespace orvel {

namespace {

// The aliases of the two grouped key tables and of their list column.
const QString kPaidAlias = QStringLiteral("kp");
const QString kOpenAlias = QStringLiteral("ko");
const QString kKeyList = QStringLiteral("x_key");

QString CentsOfEuros(const ReportInsert& insert, const QString& euros) {
    // The brackets let euros be a whole expression. An amount of 12.345 becomes 1234.5 and rounds
    // to 1235.
    return insert.RoundHalfAway(QStringLiteral("(%1) * 100.0").arg(euros), 0);
}

} // namespace

QString KeyRowCents(const ReportInsert& insert, const QString& amount, const QString& flags, int euroFlag) {
    // Only the bit of euroFlag counts, and null flags are read as 0, so such a row is taken as
    // markkas.
    return CentsOfEuros(insert, QStringLiteral("CASE WHEN (COALESCE(%1, 0) & %2) <> 0 THEN %3 ELSE %3 / %4 END")
                                    .arg(flags)
                                    .arg(euroFlag)
                                    .arg(amount, ReportInsert::Number(FimPerEur)));
}

QString PaymentCents(const ReportInsert& insert, const QString& amount, const QString& inMarkkas) {
    // A condition that comes out null falls to ELSE, and the amount is then taken as euros.
    return CentsOfEuros(insert, QStringLiteral("CASE WHEN %1 THEN %2 / %3 ELSE %2 END")
                                    .arg(inMarkkas, amount, ReportInsert::Number(FimPerEur)));
}

void SetOpenAmountColumns(ReportInsert& insert, const QString& rate, OlderQuery& query) {
    insert.Set("LISTA", QStringLiteral("o.x_list"));
    insert.Set("LASKUSUMMA", QStringLiteral("o.x_cents / 100.0"));
    insert.Set("LASKUTUSKURSSI", insert.RoundHalfAway(rate, 5));
    insert.Set("VALUUTTA", QStringLiteral(":eur"));
    query.SetParam(QStringLiteral("eur"), QStringLiteral("EUR"));
}

QString SumByInvoice(const QStringList& contributions, const QStringList& carried) {
    QString columns = QStringLiteral("c.x_list, SUM(c.x_cents) AS x_cents");
    for (const QString& name : carried)
        columns += QStringLiteral(", MAX(c.%1) AS %1").arg(name);
    // UNION ALL keeps equal rows: 3000 cents open and two payments of 5000 sum to 13000, where a
    // plain UNION could drop one payment. The list of contributions must not be empty.
    return QStringLiteral("SELECT %1 FROM (%2) c GROUP BY c.x_list")
        .arg(columns, contributions.join(QStringLiteral(" UNION ALL ")));
}

PaidOrOpenKeyRow::PaidOrOpenKeyRow(QString paidTable, QString openTable, const char* listColumn,
                                   std::vector<std::pair<const char*, QString>> carried)
    : paidTable_(std::move(paidTable)), openTable_(std::move(openTable)), listColumn_(listColumn),
      carried_(std::move(carried)) {}

// One row per list number means that the joins cannot multiply the payment rows.
QString PaidOrOpenKeyRow::Grouped(const QString& table) const {
    QString columns = QStringLiteral("%1 AS %2").arg(SqlColumn(u"g", listColumn_), kKeyList);
    for (const auto& [column, name] : carried_)
        columns += QStringLiteral(", MAX(%1) AS %2").arg(SqlColumn(u"g", column), name);
    return QStringLiteral("(SELECT %1 FROM %2 g GROUP BY %3)").arg(columns, table, SqlColumn(u"g", listColumn_));
}

QString PaidOrOpenKeyRow::Joins(const QString& listExpression) const {
    // LEFT JOIN keeps payments without a key row, which Found then tells apart.
    return QStringLiteral("LEFT JOIN %1 %2 ON %2.%3 = %4 LEFT JOIN %5 %6 ON %6.%3 = %4")
        .arg(Grouped(paidTable_), kPaidAlias, kKeyList, listExpression, Grouped(openTable_), kOpenAlias);
}

QString PaidOrOpenKeyRow::Found() const {
    return QStringLiteral("(%1.%2 IS NOT NULL OR %3.%2 IS NOT NULL)").arg(kPaidAlias, kKeyList, kOpenAlias);
}

QString PaidOrOpenKeyRow::Value(const QString& name) const {
    // The choice rests on the paid row being there, not on its value, so a null in the paid row is
    // not replaced from the open one.
    return QStringLiteral("CASE WHEN %1.%2 IS NOT NULL THEN %1.%3 ELSE %4.%3 END")
        .arg(kPaidAlias, kKeyList, name, kOpenAlias);
}

IndexedPaidOrOpenKeyRow::IndexedPaidOrOpenKeyRow(QString paidTable, QString openTable, const char* listColumn,
                                                 QString list)
    : paidTable_(std::move(paidTable)), openTable_(std::move(openTable)), listColumn_(listColumn),
      list_(std::move(list)) {}

QString IndexedPaidOrOpenKeyRow::Rows(const QString& table) const {
    // The alias g is taken inside the subquery, so list_ must not refer to an outer table by that
    // name.
    return QStringLiteral("FROM %1 g WHERE %2 = %3").arg(table, SqlColumn(u"g", listColumn_), list_);
}

QString IndexedPaidOrOpenKeyRow::Found() const {
    return QStringLiteral("(EXISTS (SELECT 1 %1) OR EXISTS (SELECT 1 %2))").arg(Rows(paidTable_), Rows(openTable_));
}

QString IndexedPaidOrOpenKeyRow::Value(const char* column) const {
    const QString greatest = QStringLiteral("MAX(%1)").arg(SqlColumn(u"g", column));
    // EXISTS is asked separately because MAX over no rows is null, just like a stored null.
    // Without a row in either table the value is null.
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 %1) THEN (SELECT %2 %1) ELSE (SELECT %2 %3) END")
        .arg(Rows(paidTable_), greatest, Rows(openTable_));
}

} // namespace orvel
