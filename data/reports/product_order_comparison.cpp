/*
 * Projects the stock of one product over its coming sales and deliveries. The three collecting
 * steps fill collected_ with rows built in the shared RowBuffer; ComputeRunningStock then sorts
 * them, carries the stock through them and writes them to the work table. CollectSalesRows has to
 * run first, since it loads the opening stock and the lead time that the later steps use. Ready
 * stays false until the last step is done, so an error on the way leaves the report marked
 * unfinished.
 */
#include "data/reports/product_order_comparison.h"

#include "core/state_names.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/products/product_dao.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/report_row.h"
#include "data/reports/report_sort.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/filter.h"
#include "platform/store/store_error.h"

#include <algorithm>
#include <memory>

namespace orvel {

namespace {

constexpr const char* kArrivalListStateName = "Saap.lista";

} // namespace

TDR3Tuotetilver::TDR3Tuotetilver(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

TVEK1Database* TDR3Tuotetilver::Older() const {
    return older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
}

void TDR3Tuotetilver::Build(const ReportCriteria& criteria) {
    Build(criteria.Picks.empty() ? 0 : criteria.Picks.front().id,
          criteria.DateRangeCondition(QStringLiteral("LASKUPAIVA")));
}

void TDR3Tuotetilver::Build(std::int32_t productId, const store::FilterExpr& period) {
    // The rows read and the lines written under one read lock of the files,
    // not one taken and dropped by each statement; the lines then go in as
    // one transaction of the work table, not one each.
    const store::SharedRead together(&Database->Connection());
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    // Rows left by a build that ended in an exception would otherwise count in this one's stock.
    collected_.clear();
    if (productId == 0)
        return;
    OpenTable();
    CollectSalesRows(productId);
    CollectArrivalRows(productId);
    CollectPurchaseRows(productId);
    ComputeRunningStock(period);
    Ready = true;
}

void TDR3Tuotetilver::AppendRow(DO3Raportti& row) {
    row.LISTA = row.LASKUPAIVA;
    row.RIVI = InsertionCounter++;
    // A copy is kept because the callers clear and refill the same RowBuffer for the next row.
    collected_.push_back(std::make_unique<DO3Raportti>());
    collected_.back()->Assign(&row);
}

void TDR3Tuotetilver::CollectSalesRows(std::int32_t productId) {
    // Reset first, so a product missing from the register starts from 0 and not from the previous
    // product's figures.
    RunningStock = 0;
    LeadTimeDays = 0;
    {
        CDAO1Tuotteet products(Older());
        if (products.GetTable()->GotoId(productId)) {
            RunningStock = products.GetStockQty();
            LeadTimeDays = products.GetLeadTimeDays();
        }
    }
    ScanSalesRowsOfProduct(productId, Older(),
                           {SalesState::kDeliveryPermission, SalesState::kBackOrders, SalesState::kInvoicingPermission,
                            SalesState::kInvoicing, SalesState::kSamples});
}

void TDR3Tuotetilver::AddSalesRow(const COB1Myynrivi& row, const COB1Myyntila& header, std::uint16_t) {
    DO3Raportti& out = *RowBuffer;
    out.Clear();
    out.LASKUPAIVA = row.Paiva != 0 ? row.Paiva : header.Toimpaiva;
    out.SUMMA1 = row.Maara;
    out.NIMI = header.Toimnimi;
    out.LUKU1 = header.Myyntilista;
    out.TEKSTI1 = GetSalesStateName(StateCode);
    AppendRow(out);
}

void TDR3Tuotetilver::CollectArrivalRows(std::int32_t productId) {
    TDB1ATilatriv arrivals(Older(), true);
    arrivals.VEKTable->SetFilter(
        store::FilterExpr::Where(QStringLiteral("TuoteID"), store::CompareOp::Equal, productId));
    arrivals.VEKTable->SetFiltered(true);
    COB1Ostorivi row;
    std::unique_ptr<DO3Toimitta> supplier;
    std::int32_t loaded = 0;
    for (arrivals.VEKTable->First(); !arrivals.VEKTable->Eof(); arrivals.VEKTable->Next()) {
        if (arrivals.ReadInto(&row) != 0)
            continue;
        // Consecutive rows of one supplier read it once.
        if (row.ToimID != loaded) {
            // The id is remembered even when no supplier is found, so a run of rows with an
            // unknown id searches once. Ids 7, 7, 9, 7 make three reads.
            loaded = row.ToimID;
            supplier = row.ToimID != 0 ? CDAO3Toimitta::FindById(row.ToimID, 0, Database) : nullptr;
        }
        AddArrivalRow(row, supplier.get());
    }
}

void TDR3Tuotetilver::AddArrivalRow(const COB1Ostorivi& row, const DO3Toimitta* supplier) {
    DO3Raportti& out = *RowBuffer;
    out.Clear();
    // An order dated day 1000 with a lead time of 14 days is expected on day 1014. With neither
    // date the row stays undated and sorts ahead of the dated ones.
    if (row.Toimpaiva != 0)
        out.LASKUPAIVA = row.Toimpaiva;
    else if (row.Tilauspaiva != 0)
        out.LASKUPAIVA = row.Tilauspaiva + LeadTimeDays;
    out.SUMMA2 = row.Maara;
    out.NIMI = supplier != nullptr ? supplier->NIMI : QString();
    out.LUKU1 = row.Ostolista;
    out.TEKSTI1 = QString::fromLatin1(kArrivalListStateName);
    AppendRow(out);
}

void TDR3Tuotetilver::CollectPurchaseRows(std::int32_t productId) {
    ScanPurchaseRowsOfProduct(productId, Older(), {PurchaseState::kWaitingForDelivery, PurchaseState::kBackOrder});
}

void TDR3Tuotetilver::AddPurchaseRow(const COB1Ostorivi& row, const COB1Ostotila& header, std::uint16_t) {
    DO3Raportti& out = *RowBuffer;
    out.Clear();
    out.LASKUPAIVA = row.Toimpaiva != 0 ? row.Toimpaiva : header.Toimpaiva;
    // Purchases fill SUMMA2 and sales SUMMA1; the stock walk tells incoming from outgoing by the
    // field alone.
    out.SUMMA2 = row.Maara;
    out.NIMI = header.Toimittajanimi;
    out.LUKU1 = header.Ostolista;
    out.TEKSTI1 = GetPurchaseStateName(StateCode);
    AppendRow(out);
}

void TDR3Tuotetilver::ComputeRunningStock(const store::FilterExpr& period) {
    // The walk runs in key order over every row, whatever the period shows.
    std::sort(collected_.begin(), collected_.end(),
              [](const std::unique_ptr<DO3Raportti>& a, const std::unique_ptr<DO3Raportti>& b) {
                  // RIVI differs from row to row, so no two rows compare equal and the unstable
                  // std::sort still gives one fixed order.
                  return a->LISTA != b->LISTA ? a->LISTA < b->LISTA : a->RIVI < b->RIVI;
              });
    for (const std::unique_ptr<DO3Raportti>& row : collected_) {
        // From a stock of 10, a sale of 4 gives 6 and an arrival of 6 then gives 12. The figure
        // may go below zero, which shows a shortage.
        RunningStock = RunningStock - row->SUMMA1 + row->SUMMA2;
        row->SUMMA3 = RunningStock;
    }
    OpenTable();
    VEKTable.SetBatchedAppends(true);
    for (const std::unique_ptr<DO3Raportti>& kept : collected_) {
        DO3Raportti& row = *kept;
        if (AppendObject(&row) != 0)
            throw store::StoreError(
                store::ErrorCode::General,
                QStringLiteral("order comparison: row %1/%2 not written").arg(row.LISTA).arg(row.RIVI));
    }
    VEKTable.SetBatchedAppends(false);
    collected_.clear();
    SortBy(ReportSort::ByDate);
    // The condition comes after the walk, so hidden rows have already moved the stock: with 10 in
    // stock and 4 sold before the period, its first row starts from 6.
    if (!period.IsEmpty())
        ApplyCondition(period);
    VEKTable.First();
}

} // namespace orvel
