#include "data/reports/supplier_deliveries.h"

#include "core/money.h"
#include "core/state_names.h"
#include "data/frames/sql_names.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_row_record.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/purchase_row_query.h"
#include "data/reports/report_line_values.h"
#include "data/reports/report_query.h"
#include "data/reports/report_row.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/filter.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

namespace orvel {

namespace {

// The work-table field the period filters.
constexpr const char* kDeliveryDateField = "LASKUPAIVA";

// The stages read, in this order.
constexpr std::array<int, 2> kDeliveryStages{PurchaseState::kWaitingForDelivery, PurchaseState::kBackOrder};
// Column 0 is the key row's OstotilaID, then PurchaseRowQueryColumns, then
// the stage's place in kDeliveryStages.
constexpr int kStageColumn = 1 + PurchaseRowQueryColumnCount;

// The supplier's key rows of both stages with their rows, in one statement
// instead of a range of rows opened for every key row. Unordered: the few
// rows are put in order here (SortedStageRows), which costs less than the
// engine's sort of the wide rows.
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
    query.VEKQuery.SQL << selects.join(QStringLiteral(" UNION ALL "));
}

// A row of SelectSupplierStageRows with its place in the order the lines are
// numbered and summed in: stage by stage, the key rows in the table's
// primary order (OstotilaID;Tilapaiva;Lista), each list's rows in row order.
struct StageRow {
    std::array<std::int64_t, 5> order{};
    DO3Raportti line;
};

// The supplier's rows with a quantity (not zero at cents), only those with a
// product id when stockOnly, each as its own line (LISTA the product id,
// NIMI, TEKSTI1, TEKSTI2, LASKUPAIVA and the amounts of the row fill), in
// the order of StageRow: pointers into rows, which holds them.
std::vector<StageRow*> SortedStageRows(std::deque<StageRow>& rows, TVEK1Database* older, std::int32_t supplierId,
                                       bool stockOnly, const std::array<QString, kDeliveryStages.size()>& stateNames) {
    COB1Ostorivi row;
    ReportQuery query(older);
    SelectSupplierStageRows(query, supplierId);
    query.VEKQuery.Open();
    for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next()) {
        ReadPurchaseRowQueryColumns(query.VEKQuery, 1, row);
        if (IsZeroAt(row.Maara, 2))
            continue;
        if (stockOnly && row.TuoteID == 0)
            continue;
        StageRow& read = rows.emplace_back();
        const auto integer = [&query](int column) -> std::int64_t { return query.VEKQuery.Fields(column).AsInteger(); };
        const std::int64_t key = integer(0);
        const std::int64_t stage = integer(kStageColumn);
        read.order = {stage, key, integer(kStageColumn + 1), integer(kStageColumn + 2), integer(kStageColumn + 3)};
        DO3Raportti& line = read.line;
        line.LISTA = row.TuoteID;
        line.NIMI = row.Tuotenumero;
        line.TEKSTI1 = row.Tuotenimi;
        line.TEKSTI2 = stateNames.at(static_cast<std::size_t>(stage));
        // The key row's OstotilaID holds its date as days from 1.1.0001.
        line.LASKUPAIVA = row.Toimpaiva != 0 ? row.Toimpaiva : static_cast<int>(key) - kDayNumberOffset;
        line.FillFromPurchaseRow(row);
    }
    query.VEKQuery.Close();
    std::vector<StageRow*> sorted;
    sorted.reserve(rows.size());
    for (StageRow& read : rows)
        sorted.push_back(&read);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const StageRow* a, const StageRow* b) { return a->order < b->order; });
    return sorted;
}

// The columns a delivery line sets.
constexpr std::array<const char*, 10> kDeliveryLineColumns{"LISTA",  "RIVI",   "LASKUPAIVA", "SUMMA1",  "SUMMA2",
                                                           "SUMMA3", "SUMMA4", "NIMI",       "TEKSTI1", "TEKSTI2"};

} // namespace

TDR3Toimtilkan::TDR3Toimtilkan(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), ChosenReportSort(ReportSort::ByDate), older_(older) {}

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
    // The rows read and the lines written under one read lock of the files,
    // not one taken and dropped by each statement; the lines then go in as
    // one transaction of the work table, not one each.
    const store::SharedRead together(&Database->Connection());
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    RowCounter = 0;
    if (supplierId == 0)
        return;
    TVEK1Database* older = older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
    const bool stockOnly = StockRowsOnly(rowChoice);
    const bool summed = SumsRows(rowChoice);
    std::array<QString, kDeliveryStages.size()> stateNames;
    for (std::size_t stage = 0; stage < kDeliveryStages.size(); ++stage)
        stateNames[stage] = GetPurchaseStateName(kDeliveryStages[stage]);

    // Itemised, each row's line key and row number come from the running
    // line counter; summed, a line keeps the texts of its first row and the
    // average price of the rows up to the last whose quantities do not add
    // up to zero. The fill computes a row's amounts from its discount text as
    // it stands, so no statement has to read the texts first.
    std::deque<StageRow> rows;
    std::vector<DO3Raportti*> lines;
    QHash<std::int32_t, DO3Raportti*> summedLine;
    std::int32_t lineCounter = 0;
    for (StageRow* read : SortedStageRows(rows, older, supplierId, stockOnly, stateNames)) {
        DO3Raportti& row = read->line;
        if (summed) {
            const auto at = summedLine.constFind(row.LISTA);
            if (at != summedLine.constEnd()) {
                DO3Raportti& line = **at;
                line.AddToSummedPurchaseLine(row);
                continue;
            }
            summedLine.insert(row.LISTA, &row);
        } else {
            // A row without a product gets a line key of its own.
            if (row.LISTA == 0)
                row.LISTA = lineCounter++;
            row.RIVI = lineCounter++;
        }
        lines.push_back(&row);
    }

    InsertReportLines(*this, kDeliveryLineColumns, lines.size(), [&lines](std::size_t at, ReportLineValues& values) {
        const DO3Raportti& line = *lines[at];
        values << line.LISTA << line.RIVI << line.LASKUPAIVA << line.SUMMA1 << line.SUMMA2 << line.SUMMA3 << line.SUMMA4
               << line.NIMI << line.TEKSTI1 << line.TEKSTI2;
    });
    SortBy(sortCode);
    Ready = true;
    VEKTable.First();
}

} // namespace orvel
