#include "data/reports/supplier_deliveries.h"

#include "core/money.h"
#include "core/state_names.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/report_row.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/filter.h"
#include "platform/store/store_error.h"

#include <QHash>

#include <deque>
#include <optional>

namespace orvel {

namespace {

// The work-table field the period filters.
constexpr const char* kDeliveryDateField = "LASKUPAIVA";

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
    TDB1AOstorivi rows(older, true);
    COB1Ostokeyt key;
    COB1Ostorivi row;
    // Every key row opens a range of rows: under one read lock of the files,
    // not one taken and dropped by every statement.
    std::optional<store::SharedRead> together;
    together.emplace(rows.VEKTable->connection());
    for (const int state : {PurchaseState::kWaitingForDelivery, PurchaseState::kBackOrder}) {
        TDB1AOstokeyt keys(older, true, PurchaseStageTableName(state));
        keys.VEKTable->SetFilter(store::FilterExpr::Where(QString::fromLatin1(PurchaseStageColumns::ToimitusID),
                                                          store::CompareOp::Equal, supplierId));
        keys.VEKTable->SetFiltered(true);
        const QString stateName = GetPurchaseStateName(state);
        for (keys.VEKTable->First(); !keys.VEKTable->Eof(); keys.VEKTable->Next()) {
            if (keys.ReadInto(&key) != 0)
                continue;
            rows.SetRangeInt(key.Lista);
            for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
                if (rows.ReadInto(&row) != 0 || IsZeroAt(row.Maara, 2))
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
                buffer.LASKUPAIVA = row.Toimpaiva != 0 ? row.Toimpaiva : key.OstotilaID - kDayNumberOffset;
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
            rows.VEKTable->CancelRange();
        }
    }
    together.reset();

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
