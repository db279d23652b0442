#include "data/reports/supplier_deliveries.h"

#include "core/money.h"
#include "core/state_names.h"
#include "data/frames/sql_names.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_row_record.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/purchase_row_query.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_query.h"
#include "data/reports/report_row.h"
#include "data/reports/report_row_sql.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/filter.h"
#include "platform/store/store_error.h"

#include <QHash>

#include <array>
#include <deque>

namespace orvel {

namespace {

// The work-table field the period filters.
constexpr const char* kDeliveryDateField = "LASKUPAIVA";

// The stages read, in this order.
constexpr std::array<int, 2> kDeliveryStages{PurchaseState::kWaitingForDelivery, PurchaseState::kBackOrder};
// Column 0 is the key row's OstotilaID, then PurchaseRowQueryColumns, then
// the stage's place in kDeliveryStages.
constexpr int kStageColumn = 1 + PurchaseRowQueryColumnCount;

// The supplier's key rows of each stage with their rows, stage by stage, the
// key rows in the table's primary order (OstotilaID;Tilapaiva;Lista) and each
// list's rows in row order, as the lines are numbered and summed: one
// statement instead of a range of rows opened for every key row.
void SelectSupplierStageRows(ReportQuery& query, std::int32_t supplierId) {
    using K = PurchaseStageColumns;
    using R = OstoriviColumns;
    query.VEKQuery.SetParam(QStringLiteral("toimittaja"), supplierId);
    QStringList selects;
    for (std::size_t stage = 0; stage < kDeliveryStages.size(); ++stage) {
        selects << QStringLiteral("SELECT %1 AS x_key, %2, %3 AS x_stage, %4 AS x_day, %5 AS x_list, %6 AS x_row "
                                  "FROM {%7} k JOIN {OSTORIVI} r ON %8 = %5 WHERE %9 = :toimittaja")
                       .arg(SqlColumn(u"k", K::OstotilaID), PurchaseRowQueryColumns(u"r"))
                       .arg(stage)
                       .arg(SqlColumn(u"k", K::Tilapaiva), SqlColumn(u"k", K::Lista), SqlColumn(u"r", R::Ostorivi),
                            PurchaseStageTableName(kDeliveryStages[stage]), SqlColumn(u"r", R::Ostolista),
                            SqlColumn(u"k", K::ToimitusID));
    }
    query.VEKQuery.SQL << selects.join(QStringLiteral(" UNION ALL "))
                       << QStringLiteral("ORDER BY x_stage, x_key, x_day, x_list, x_row");
}

// The supplier's rows of both stages with a quantity (not zero at cents),
// only those with a product id when stockOnly: each stage's key row and row
// in the columns PurchaseRowAmounts reads, with x_key, x_day, x_list, x_row
// and x_stage of SelectSupplierStageRows, x_product, x_number, x_name and
// x_delivery (the row's delivery date, 0 without one).
QString SupplierStageRowsSelect(std::int32_t supplierId, bool stockOnly, OlderQuery& query) {
    using K = PurchaseStageColumns;
    using R = OstoriviColumns;
    const auto r = [](const char* column) { return SqlColumn(u"r", column); };
    const auto orZero = [](const QString& column) { return QStringLiteral("COALESCE(%1, 0)").arg(column); };
    const auto orEmpty = [](const QString& column) { return QStringLiteral("COALESCE(%1, '')").arg(column); };
    query.SetParam(QStringLiteral("toimittaja"), supplierId);
    QString where = QStringLiteral("%1 = :toimittaja AND %2")
                        .arg(SqlColumn(u"k", K::ToimitusID), ReportInsert::NotZeroAt(orZero(r(R::Maara)), 2));
    if (stockOnly)
        where += QStringLiteral(" AND %1 <> 0").arg(orZero(r(R::TuoteID)));
    QStringList selects;
    for (std::size_t stage = 0; stage < kDeliveryStages.size(); ++stage) {
        selects << QStringLiteral("SELECT %1 AS x_key, %2 AS x_day, %3 AS x_list, %4 AS x_row, %5 AS x_stage, "
                                  "%6 AS x_product, %7 AS x_number, %8 AS x_name, %9 AS x_delivery, ")
                           .arg(SqlColumn(u"k", K::OstotilaID), SqlColumn(u"k", K::Tilapaiva),
                                SqlColumn(u"k", K::Lista), r(R::Ostorivi))
                           .arg(stage)
                           .arg(orZero(r(R::TuoteID)), orEmpty(r("Tuotenumero")), orEmpty(r("Tuotenimi")),
                                orZero(r(R::Toimpaiva))) +
                       QStringLiteral("%1 AS x_qty, %2 AS x_price, %3 AS x_vat, %4 AS x_mult, %5 AS x_discount "
                                      "FROM {%6} k JOIN {OSTORIVI} r ON %7 = %8 WHERE %9")
                           .arg(orZero(r(R::Maara)), orZero(r("Hinta")), orZero(r("Sisalvpros")), orZero(r("Kerroin")),
                                orEmpty(r("Alennus")), PurchaseStageTableName(kDeliveryStages[stage]), r(R::Ostolista),
                                SqlColumn(u"k", K::Lista), where);
    }
    return selects.join(QStringLiteral(" UNION ALL "));
}

// The itemised lines in one INSERT ... SELECT: the line counter of the rows
// in the order SelectSupplierStageRows gives them is the running count of
// the numbers each row takes (two for a row without a product: its line key
// and its row number, one for any other).
void InsertItemisedLines(TDR3Raportti& table, TVEK1Database* older, std::int32_t supplierId, bool stockOnly,
                         const std::array<QString, kDeliveryStages.size()>& stateNames) {
    ReportQuery query(older);
    const QString rows = SupplierStageRowsSelect(supplierId, stockOnly, query.VEKQuery);
    // The discount texts of the supplier's rows, each once, by a statement of
    // their own column alone (a text of a row left out later does no harm).
    QStringList passes;
    for (const int stage : kDeliveryStages)
        passes << QStringLiteral("SELECT COALESCE(%5, '') FROM {%1} k JOIN {OSTORIVI} r ON %2 = %3 "
                                 "WHERE %4 = :toimittaja")
                      .arg(PurchaseStageTableName(stage), SqlColumn(u"r", OstoriviColumns::Ostolista),
                           SqlColumn(u"k", PurchaseStageColumns::Lista),
                           SqlColumn(u"k", PurchaseStageColumns::ToimitusID),
                           SqlColumn(u"r", OstoriviColumns::Alennus));
    const QStringList discounts = DistinctTexts(query.VEKQuery, passes);
    ReportInsert insert(table.Database->Connection().dialect());
    const QString amounts = PurchaseRowAmounts(insert, query.VEKQuery, rows, discounts);
    const QString taken = QStringLiteral("CASE WHEN n.x_product = 0 THEN 2 ELSE 1 END");
    const QString numbered =
        QStringLiteral("(SELECT n.*, SUM(%1) OVER (ORDER BY n.x_stage, n.x_key, n.x_day, n.x_list, n.x_row "
                       "ROWS UNBOUNDED PRECEDING) - %1 AS x_counter FROM (%2) n) w")
            .arg(taken, amounts);
    insert.Set("LISTA", QStringLiteral("CASE WHEN w.x_product = 0 THEN w.x_counter ELSE w.x_product END"));
    insert.Set("RIVI", QStringLiteral("CASE WHEN w.x_product = 0 THEN w.x_counter + 1 ELSE w.x_counter END"));
    insert.Set("NIMI", QStringLiteral("w.x_number"));
    insert.Set("TEKSTI1", QStringLiteral("w.x_name"));
    QStringList stages;
    for (std::size_t stage = 0; stage < stateNames.size(); ++stage) {
        stages << QStringLiteral("WHEN %1 THEN :vaihe%1").arg(stage);
        query.VEKQuery.SetParam(QStringLiteral("vaihe%1").arg(stage), stateNames.at(stage));
    }
    insert.Set("TEKSTI2", QStringLiteral("CASE w.x_stage %1 END").arg(stages.join(QLatin1Char(' '))));
    // The key row's OstotilaID holds its date as days from 1.1.0001.
    insert.Set(
        "LASKUPAIVA",
        QStringLiteral("CASE WHEN w.x_delivery <> 0 THEN w.x_delivery ELSE w.x_key - %1 END").arg(kDayNumberOffset));
    for (const char* column : {"SUMMA1", "SUMMA2", "SUMMA3", "SUMMA4"})
        insert.Set(column, QStringLiteral("w.s") + QLatin1Char(column[5]));
    query.InsertInto(table, insert, numbered);
}

} // namespace

TDR3Toimtilkan::TDR3Toimtilkan(TVEK1Database* older, TVEK3Database* database) : TDR3Raportti(database), older_(older) {}

void TDR3Toimtilkan::Build(const ReportCriteria& criteria) {
    Build(criteria.Picks.empty() ? 0 : criteria.Picks.front().id, SortCode, RowChoice);
}

store::FilterExpr TDR3Toimtilkan::DeliveryDateCondition(int dateFrom, int dateTo) {
    ReportCriteria period;
    period.DateFrom = dateFrom;
    period.DateTo = dateTo;
    return period.DateRangeCondition(QString::fromLatin1(kDeliveryDateField));
}

void TDR3Toimtilkan::Build(std::int32_t supplierId, int sortCode, ProductRowChoice rowChoice) {
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    RowCounter = 0;
    if (supplierId == 0)
        return;
    TVEK1Database* older = older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
    const bool stockOnly = StockRowsOnly(rowChoice);

    std::array<QString, kDeliveryStages.size()> stateNames;
    for (std::size_t stage = 0; stage < kDeliveryStages.size(); ++stage)
        stateNames[stage] = GetPurchaseStateName(kDeliveryStages[stage]);
    if (!SumsRows(rowChoice)) {
        InsertItemisedLines(*this, older, supplierId, stockOnly, stateNames);
        SortBy(sortCode);
        Ready = true;
        VEKTable.First();
        return;
    }

    // Summed, a line keeps the texts of its first row and the average price
    // of the rows up to the last whose quantities do not add up to zero: the
    // rows are added here one by one, in order.
    std::deque<DO3Raportti> lines;
    QHash<std::int32_t, std::size_t> summedLine;
    COB1Ostorivi row;
    {
        ReportQuery query(older);
        SelectSupplierStageRows(query, supplierId);
        query.VEKQuery.Open();
        for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next()) {
            ReadPurchaseRowQueryColumns(query.VEKQuery, 1, row);
            if (IsZeroAt(row.Maara, 2))
                continue;
            if (stockOnly && row.TuoteID == 0)
                continue;
            DO3Raportti buffer;
            buffer.LISTA = row.TuoteID;
            buffer.NIMI = row.Tuotenumero;
            buffer.TEKSTI1 = row.Tuotenimi;
            buffer.TEKSTI2 = stateNames.at(static_cast<std::size_t>(query.VEKQuery.Fields(kStageColumn).AsInteger()));
            // The key row's OstotilaID holds its date as days from 1.1.0001.
            buffer.LASKUPAIVA =
                row.Toimpaiva != 0 ? row.Toimpaiva : query.VEKQuery.Fields(0).AsInteger() - kDayNumberOffset;
            buffer.FillFromPurchaseRow(row);
            const auto at = summedLine.constFind(row.TuoteID);
            if (at != summedLine.constEnd()) {
                DO3Raportti& line = lines[*at];
                line.AddAmounts(&buffer, AddSumma1 | AddSumma4);
                if (!IsZeroAt(line.SUMMA1, 2))
                    line.SUMMA3 = line.SUMMA4 / line.SUMMA1;
                continue;
            }
            summedLine.insert(row.TuoteID, lines.size());
            lines.emplace_back().Assign(&buffer);
        }
        query.VEKQuery.Close();
    }

    OpenTable();
    VEKTable.SetBatchedAppends(true);
    for (DO3Raportti& line : lines) {
        if (AppendObject(&line) != 0)
            throw store::StoreError(
                store::ErrorCode::General,
                QStringLiteral("open deliveries: line %1/%2 not written").arg(line.LISTA).arg(line.RIVI));
    }
    VEKTable.SetBatchedAppends(false);
    SortBy(sortCode);
    Ready = true;
    VEKTable.First();
}

} // namespace orvel
