#include "data/reports/supplier_deliveries.h"

#include "core/money.h"
#include "core/state_names.h"
#include "data/frames/sql_names.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_row_record.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/purchase_row_query.h"
#include "data/reports/report_query.h"
#include "data/reports/report_row.h"
#include "data/session.h"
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
    const bool summed = SumsRows(rowChoice);
    const bool stockOnly = StockRowsOnly(rowChoice);

    std::deque<DO3Raportti> lines;
    QHash<std::int32_t, std::size_t> summedLine;
    COB1Ostorivi row;
    std::array<QString, kDeliveryStages.size()> stateNames;
    for (std::size_t stage = 0; stage < kDeliveryStages.size(); ++stage)
        stateNames[stage] = GetPurchaseStateName(kDeliveryStages[stage]);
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
            if (!summed) {
                // A row without a product gets a line key of its own.
                if (buffer.LISTA == 0)
                    buffer.LISTA = RowCounter++;
                buffer.RIVI = RowCounter++;
            }
            buffer.NIMI = row.Tuotenumero;
            buffer.TEKSTI1 = row.Tuotenimi;
            buffer.TEKSTI2 = stateNames.at(static_cast<std::size_t>(query.VEKQuery.Fields(kStageColumn).AsInteger()));
            // The key row's OstotilaID holds its date as days from 1.1.0001.
            buffer.LASKUPAIVA =
                row.Toimpaiva != 0 ? row.Toimpaiva : query.VEKQuery.Fields(0).AsInteger() - kDayNumberOffset;
            buffer.FillFromPurchaseRow(row);
            if (summed) {
                const auto at = summedLine.constFind(row.TuoteID);
                if (at != summedLine.constEnd()) {
                    DO3Raportti& line = lines[*at];
                    line.AddAmounts(&buffer, AddSumma1 | AddSumma4);
                    if (!IsZeroAt(line.SUMMA1, 2))
                        line.SUMMA3 = line.SUMMA4 / line.SUMMA1;
                    continue;
                }
                summedLine.insert(row.TuoteID, lines.size());
            }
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
