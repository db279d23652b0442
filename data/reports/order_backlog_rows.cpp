#include "data/reports/order_backlog_rows.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/query_dialect.h"
#include "data/frames/sql_names.h"
#include "data/reports/invoiced_lists.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_query.h"
#include "data/reports/report_row_sql.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace orvel {

namespace {

// What a row of an open order must hold to be reported, over MYYNRIVI r.
QString BacklogRowConditions(ProductRowChoice choice) {
    using R = MyynriviColumns;
    const auto number = [](const char* column) {
        return QStringLiteral("COALESCE(%1, 0)").arg(SqlColumn(u"r", column));
    };
    QString conditions = ReportInsert::NotZeroAt(number(R::Maara), QuantityDecimals);
    if (StockRowsOnly(choice))
        conditions += QStringLiteral(" AND %1 <> 0").arg(number(R::Tuoteindex));
    return conditions;
}

// The line's texts, date and VAT per cent of a row under the alias r and its
// header under h, by the names the lines are written from.
std::vector<std::pair<const char*, QString>> BacklogLineValues() {
    using M = MyyntilaColumns;
    using R = MyynriviColumns;
    const auto r = [](const char* column) { return SqlColumn(u"r", column); };
    const auto number = [&r](const char* column) { return QStringLiteral("COALESCE(%1, 0)").arg(r(column)); };
    const auto text = [&r](const char* column) { return QStringLiteral("COALESCE(%1, '')").arg(r(column)); };
    return {{"x_pnumber", text(R::Tuotenumero)},
            {"x_pname", text(R::Tuotenimi)},
            {"x_discount", text(R::Alennus)},
            {"x_group", text(R::Ryhma)},
            {"x_date", QStringLiteral("CASE WHEN %1 = 0 THEN COALESCE(%2, 0) ELSE %1 END")
                           .arg(number(R::Paiva), SqlColumn(u"h", M::Toimpaiva))},
            {"x_currency", QStringLiteral("COALESCE(%1, '')").arg(SqlColumn(u"h", M::Valuutta))},
            {"x_vatpct", QStringLiteral("%1 / 10.0").arg(number(R::Maksalvpros))}};
}

// The rows of the counted stages' open orders with what the amounts need, in
// the reading order x_stage, x_k1, x_k2, x_list, x_row. withLineValues: with
// BacklogLineValues too; without, x_discount alone of them and the row ids
// x_r and x_h of the row and its header, from which the few lines of the
// summed choices read the rest afterwards rather than every row carrying its
// texts through the sort.
QString BacklogRows(const store::Dialect& dialect, const std::vector<OrderStage>& stages,
                    const BacklogSelection& selection, ProductRowChoice choice, bool withLineValues,
                    OlderQuery& query) {
    using K = SalesStageColumns;
    using M = MyyntilaColumns;
    using R = MyynriviColumns;
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    const auto r = [](const char* column) { return SqlColumn(u"r", column); };
    const auto number = [&r](const char* column) { return QStringLiteral("COALESCE(%1, 0)").arg(r(column)); };

    QStringList columns{QStringLiteral("k.") + dialect.Quote(QString::fromLatin1(K::Index)) +
                            QStringLiteral(" AS x_k1"),
                        k(K::Tilapaiva) + QStringLiteral(" AS x_k2"),
                        // The key row's list number, which its header's and rows' equal.
                        k(K::Lista) + QStringLiteral(" AS x_list"), number(R::Rivi) + QStringLiteral(" AS x_row"),
                        number(R::Tuoteindex) + QStringLiteral(" AS x_product")};
    for (const auto& [name, expression] : BacklogLineValues()) {
        if (withLineValues || qstrcmp(name, "x_discount") == 0)
            columns << expression + QStringLiteral(" AS ") + QLatin1String(name);
    }
    if (!withLineValues)
        columns << QStringLiteral("r.%1 AS x_r, h.%1 AS x_h").arg(dialect.RowId());
    columns << QStringLiteral("%1 AS x_qty, %2 AS x_price, %3 AS x_vatpm, %4 AS x_mult, %5 AS x_fee, %6 AS x_cost, "
                              "CASE WHEN (COALESCE(%7, 0) & %8) <> 0 THEN 1 ELSE 0 END AS x_euro")
                   .arg(number(R::Maara), number(R::Hinta), number(R::Sisalvpros), number(R::Kerroin),
                        number(R::Kiermaksu), number(R::Ostohinta), h(M::Riveja),
                        QString::number(SalesHeaderFlags::kEuroPurchasePrices));
    const QString selected = columns.join(QStringLiteral(", "));

    const QString rowConditions = BacklogRowConditions(choice);
    const QString keyConditions = BacklogKeyConditions(selection, query);
    QStringList passes;
    int place = 0;
    for (const OrderStage& stage : stages) {
        // The key rows lead, then their headers and rows by list number: a
        // stage table with few rows (or no statistics yet) must not make the
        // engine walk every header and seek its key row. CROSS JOIN fixes that
        // order on SQLite and is an inner join elsewhere. No index finds the
        // key rows of a period, so they are read in stored order, in which
        // their lists and rows lie near each other; the window below gives
        // the reading order.
        const QString from = QStringLiteral("%1 CROSS JOIN {MYYNTILA} h CROSS JOIN {MYYNRIVI} r")
                                 .arg(dialect.ByRowIdOnly(QStringLiteral("{%1} k").arg(stage.table)));
        const QString joined = QStringLiteral("%1 = %2 AND %3 = %2").arg(k(K::Lista), h(M::Myyntilista), r(R::Lista));
        passes << QStringLiteral("SELECT %1 AS x_stage, %2 FROM %3 WHERE %4 AND %5 AND %6")
                      .arg(QString::number(++place), selected, from, joined, keyConditions, rowConditions);
    }
    return passes.join(QStringLiteral(" UNION ALL "));
}

// The discount texts that the rows of BacklogRows carry, each once (and
// perhaps a few more: a key row whose header is missing is not left out
// here, and a text no row uses only adds unused terms). Only the key rows, in
// stored order, and their rows are read, and only the text column.
QStringList BacklogDiscountTexts(const std::vector<OrderStage>& stages, const BacklogSelection& selection,
                                 ProductRowChoice choice, OlderQuery& query) {
    const QString keyConditions = BacklogKeyConditions(selection, query);
    const QString rowConditions = BacklogRowConditions(choice);
    QStringList passes;
    for (const OrderStage& stage : stages) {
        passes << QStringLiteral("SELECT COALESCE(%1, '') FROM %2 CROSS JOIN {MYYNRIVI} r WHERE %3 = %4 AND %5 "
                                 "AND %6")
                      .arg(SqlColumn(u"r", MyynriviColumns::Alennus),
                           DialectOf(query).ByRowIdOnly(QStringLiteral("{%1} k").arg(stage.table)),
                           SqlColumn(u"r", MyynriviColumns::Lista), SqlColumn(u"k", SalesStageColumns::Lista),
                           keyConditions, rowConditions);
    }
    return DistinctTexts(query, passes);
}

// What an itemised line is written from, of the rows with their amounts under
// alias: the sort below carries these alone, not the values the amounts were
// computed from.
QString BacklogLineColumns(const QString& alias) {
    QStringList columns;
    for (const char* column : {"x_list", "x_product", "x_pnumber", "x_pname", "x_discount", "x_group", "x_date",
                               "x_currency", "x_vatpct", "s1", "s2", "s3", "s4", "s5", "s6"})
        columns << alias + QLatin1Char('.') + QLatin1String(column);
    return columns.join(QStringLiteral(", "));
}

// The line texts and the date: value gives the expression of a name of
// BacklogLineValues.
template <typename Value> void SetBacklogRowTexts(ReportInsert& insert, Value&& value) {
    insert.Set("NIMI", value("x_pnumber"));
    insert.Set("TEKSTI1", value("x_pname"));
    insert.Set("TEKSTI2", value("x_discount"));
    insert.Set("TEKSTI3", value("x_group"));
    insert.Set("LASKUNO", QStringLiteral("o.x_list"));
    insert.Set("LASKUPAIVA", value("x_date"));
    insert.Set("VALUUTTA", value("x_currency"));
    insert.Set("ALVOSUUS", value("x_vatpct"));
}

} // namespace

TDR3Myyntlktuote::TDR3Myyntlktuote(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void TDR3Myyntlktuote::Build(const BacklogSelection& selection, OrderStageMask stages, ProductRowChoice choice) {
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    if (selection.DateFrom == 0 && selection.DateTo == 0)
        return;
    const std::vector<OrderStage> counted = CountedStages(stages);
    if (!counted.empty()) {
        TVEK1AFRQuery query(older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3(), nullptr);
        query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
        store::Connection& connection = Database->Connection();
        ReportInsert insert(connection.dialect());
        const bool summed = SumsRows(choice);
        const QString rows = BacklogRows(connection.dialect(), counted, selection, choice, !summed, query.VEKQuery);
        const QString amounts = SalesRowAmounts(insert, query.VEKQuery, rows,
                                                BacklogDiscountTexts(counted, selection, choice, query.VEKQuery));
        const QString readingOrder = QStringLiteral("x_stage, x_k1, x_k2, x_list, x_row");
        QString from;
        if (!summed) {
            SetBacklogRowTexts(insert, [](const char* name) { return QStringLiteral("o.") + QLatin1String(name); });
            insert.Set("LISTA", choice == ProductRowChoice::StockItemised
                                    ? QStringLiteral("o.x_list")
                                    : QStringLiteral("CASE WHEN o.x_product <> 0 THEN o.x_product ELSE o.x_n END"));
            insert.Set("RIVI", QStringLiteral("o.x_n"));
            for (const char* column : {"SUMMA1", "SUMMA2", "SUMMA3", "SUMMA4", "SUMMA5", "SUMMA6"})
                insert.Set(column, QStringLiteral("o.s") + QLatin1Char(column[5]));
            // The running number of each row in reading order, from 0.
            from = QStringLiteral("(SELECT %1, ROW_NUMBER() OVER (ORDER BY %2) - 1 AS x_n FROM (%3) a) o")
                       .arg(BacklogLineColumns(QStringLiteral("a")), readingOrder, amounts);
        } else {
            // A line per product id; the rows without one share the key 0.
            // Its first row in reading order gives the texts; the sums add the
            // rows in reading order too. One window, so the rows are sorted once;
            // it carries numbers only, and the first rows' texts are read by
            // their row ids after.
            const QString grouped =
                QStringLiteral("SELECT g.x_list, g.x_product, g.x_r, g.x_h, g.s2, g.s3, g.s6, "
                               "ROW_NUMBER() OVER w AS x_first, COUNT(*) OVER w AS x_count, "
                               "SUM(g.s1) OVER w AS x_q, SUM(g.s4) OVER w AS x_net, SUM(g.s5) OVER w AS x_margin "
                               "FROM (%1) g WINDOW w AS (PARTITION BY g.x_product ORDER BY %2 "
                               "ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)")
                    .arg(insert.Fenced(amounts), readingOrder);
            std::map<QString, QString> values;
            for (auto& [name, expression] : BacklogLineValues())
                values[QString::fromLatin1(name)] = std::move(expression);
            SetBacklogRowTexts(insert, [&values](const char* name) { return values.at(QString::fromLatin1(name)); });
            const QString mean = QStringLiteral("CASE WHEN o.x_count > 1 AND %1 THEN o.x_net / o.x_q ELSE o.s2 END")
                                     .arg(ReportInsert::NotZeroAt(QStringLiteral("o.x_q"), 2));
            insert.Set("LISTA", QStringLiteral("o.x_product"));
            insert.Set("RIVI", QStringLiteral("0"));
            insert.Set("SUMMA1", QStringLiteral("o.x_q"));
            insert.Set("SUMMA2", mean);
            insert.Set("SUMMA3", QStringLiteral("CASE WHEN o.x_count > 1 THEN %1 ELSE o.s3 END").arg(mean));
            insert.Set("SUMMA4", QStringLiteral("o.x_net"));
            insert.Set("SUMMA5", QStringLiteral("o.x_margin"));
            insert.Set("SUMMA6",
                       QStringLiteral("CASE WHEN o.x_count > 1 AND %1 THEN o.x_margin / o.x_net * 100.0 ELSE o.s6 END")
                           .arg(ReportInsert::NotZeroAt(QStringLiteral("o.x_net"), 2)));
            from = QStringLiteral("(%1) o CROSS JOIN {MYYNRIVI} r CROSS JOIN {MYYNTILA} h WHERE o.x_first = 1 AND "
                                  "r.%2 = o.x_r AND h.%2 = o.x_h")
                       .arg(grouped, connection.dialect().RowId());
        }
        if (VEKTable.Active())
            VEKTable.Close();
        query.VEKQuery.SQL.clear();
        query.VEKQuery.SQL << insert.Sql(connection.dialect().Table(kReportMemorySchema, TableName), from);
        query.VEKQuery.ExecSQL();
    }
    Ready = true;
    OpenTable();
    VEKTable.First();
}

double TDR3Myyntlktuote::MarginPercentTotal() const {
    const double net = TotalSumma(4);
    return IsZeroAt(net, 2) ? 0.0 : TotalSumma(5) * 100 / std::abs(net);
}

} // namespace orvel
