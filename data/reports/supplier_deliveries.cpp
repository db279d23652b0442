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

#include <deque>

namespace orvel {

namespace {

// The work-table field the period filters.
constexpr const char* kDeliveryDateField = "LASKUPAIVA";

// The supplier's key rows of the stage table with their rows, the key rows
// in the table's primary order (OstotilaID;Tilapaiva;Lista) and each list's
// rows in row order, as the lines are numbered and summed: one statement
// instead of a range of rows opened for every key row. Column 0 is the key
// row's OstotilaID, then PurchaseRowQueryColumns.
void SelectSupplierStageRows(ReportQuery& query, const QString& table, std::int32_t supplierId) {
    using K = PurchaseStageColumns;
    using R = OstoriviColumns;
    query.VEKQuery.SetParam(QStringLiteral("toimittaja"), supplierId);
    query.VEKQuery.SQL << QStringLiteral("SELECT %1, %2 FROM {%3} k JOIN {OSTORIVI} r ON %4 = %5 "
                                         "WHERE %6 = :toimittaja ORDER BY %7, %8")
                              .arg(SqlColumn(u"k", K::OstotilaID), PurchaseRowQueryColumns(u"r"), table,
                                   SqlColumn(u"r", R::Ostolista), SqlColumn(u"k", K::Lista),
                                   SqlColumn(u"k", K::ToimitusID),
                                   SqlColumnList({K::OstotilaID, K::Tilapaiva, K::Lista}, u"k"),
                                   SqlColumn(u"r", R::Ostorivi));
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
    for (const int state : {PurchaseState::kWaitingForDelivery, PurchaseState::kBackOrder}) {
        ReportQuery query(older);
        SelectSupplierStageRows(query, PurchaseStageTableName(state), supplierId);
        query.VEKQuery.Open();
        const QString stateName = GetPurchaseStateName(state);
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
            buffer.TEKSTI2 = stateName;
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
