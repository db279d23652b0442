/*
 * Takes arrived purchase rows from unpriced to priced. PriceRows stores each row's total in Hinta,
 * SpreadExtraCosts scales those totals by the factor from ExtraCostFactor, and ProcessRows books
 * the result and moves the rows to the purchase history. Until ProcessRow divides it by the
 * quantity, Hinta holds a row total and not a unit price, so the steps must run in that order. The
 * margins of the sales documents touched are summed again at the end.
 */
#include "purchasing/receiving/arrival_pricing.h"

#include "core/money.h"
#include "core/settings_operating_conditions.h"
#include "data/frames/cursor_rows.h"
#include "data/log_caught.h"
#include "data/products/product_tables.h"
#include "data/products/stock_save.h"
#include "data/purchases/purchase_tables.h"
#include "data/sales/sales_tables.h"
#include "platform/store/filter.h"
#include "purchasing/model/arrival_row_prices.h"
#include "purchasing/purchasing_logging.h"

namespace orvel {

// The purchase price basis ignores the rate, the discount and the coefficient. Otherwise a
// Tehdashinta of 50 at rate 5 gives 10, a 10 % discount makes it 9, a coefficient of 0.9 makes it
// 10 again, and 4 pieces total 40.
double PricedRowTotal(const COB1Ostorivi& row, const ProductValues& product, PriceBasis basis, double rate) {
    if (basis == PriceBasis::PurchasePrice)
        return row.Maara * product.Ostohinta;
    // With a zero rate the row's own Hinta is the start, so it must still be a unit price here.
    double start = row.Hinta;
    if (!IsZeroAt(rate, 5))
        start = product.Tehdashinta / rate;
    if (!IsZeroAt(product.Tehdasalennus, 2))
        start = start * (1 - product.Tehdasalennus * 0.01);
    if (!IsZeroAt(product.Hintakerroin, 2))
        start = start / product.Hintakerroin;
    return row.Maara * start;
}

// The VAT is taken out of the costs first: 124 at 24 % is 100, and over a total of 1000 the factor
// is 1.1. Without costs or without a total the factor is 1, which also avoids a division by zero.
double ExtraCostFactor(double total, double extraCosts, double vatPercent) {
    if (!IsZeroAt(vatPercent, 2))
        extraCosts = extraCosts / (vatPercent / 100 + 1);
    if (IsZeroAt(extraCosts, 2) || IsZeroAt(total, 2))
        return 1.0;
    return extraCosts / total + 1;
}

// Weighs the arrival, whose Hinta is a row total, against a quantity Luku1 at price Luku2. Ten
// pieces for 50 with 30 at 3 give (50 + 90) / 40 = 3.5.
double AverageAfterPricing(const COB1Ostorivi& row, double current) {
    const int decimals = OperatingConditionGroup().PurchasePriceDecimals;
    if (row.Luku1 > 0) {
        // A quantity without a price is left out, or it would pull the average towards zero.
        if (IsZeroAt(row.Luku2, decimals))
            return IsZeroAt(row.Maara, 2) ? current : row.Hinta / row.Maara;
        // A negative Maara can cancel Luku1 exactly; the current average then stands.
        if (IsZeroAt(row.Maara + row.Luku1, 2))
            return current;
        return (row.Hinta + row.Luku1 * row.Luku2) / (row.Maara + row.Luku1);
    }
    return IsZeroAt(row.Maara, 2) ? current : row.Hinta / row.Maara;
}

ArrivalPricing::ArrivalPricing(TVEK1Database* older, TVEK3Database* newer)
    : older_(older), newer_(newer), products_(std::make_unique<TDB1ATuotteet>(older, true)) {}

ArrivalPricing::~ArrivalPricing() = default;

// Stops at the first row that cannot be found, locked or written. Rows priced before it keep their
// new totals, and the outcome's count and sum cover just those.
PricingOutcome ArrivalPricing::PriceRows(const std::vector<PurchaseRowKey>& rows, PriceBasis basis, double rate) {
    PricingOutcome outcome;
    TDB1ASapeihin unpriced(older_, true);
    for (const PurchaseRowKey& key : rows) {
        COB1Ostorivi row;
        COB1Tuotteet product;
        if (!unpriced.LocateKey({key.list, key.row}, 2) || unpriced.EditReadInto(&row) != 0 ||
            !products_->GotoId(row.TuoteID) || products_->ReadInto(&product) != 0) {
            // The row may already be in edit when the product lookup fails, so the edit is dropped
            // before returning.
            CancelAnyPending(*unpriced.VEKTable);
            outcome.failed = true;
            return outcome;
        }
        row.Hinta = PricedRowTotal(row, product, basis, rate);
        if (unpriced.UpdateObject(&row, 0) != 0) {
            CancelAnyPending(*unpriced.VEKTable);
            outcome.failed = true;
            return outcome;
        }
        ++outcome.priced;
        outcome.total += row.Hinta;
    }
    return outcome;
}

// A row that cannot be found or locked is passed over and keeps its total. A factor of 1.1 turns
// 40.00 into 44.00.
void ArrivalPricing::SpreadExtraCosts(const std::vector<PurchaseRowKey>& rows, double factor) {
    TDB1ASapeihin unpriced(older_, true);
    for (const PurchaseRowKey& key : rows) {
        COB1Ostorivi row;
        if (!unpriced.LocateKey({key.list, key.row}, 2) || unpriced.EditReadInto(&row) != 0)
            continue;
        row.Hinta = factor * row.Hinta;
        if (unpriced.UpdateObject(&row, 0) != 0)
            CancelAnyPending(*unpriced.VEKTable);
    }
}

// Each row is processed on its own, and the first failure ends the run with the earlier rows still
// done. A row can be processed without being moved, so the outcome lists the two separately.
ProcessingOutcome ArrivalPricing::ProcessRows(const std::vector<PurchaseRowKey>& rows) {
    ProcessingOutcome outcome;
    std::set<std::int32_t> documents;
    for (const PurchaseRowKey& key : rows) {
        bool moved = false;
        std::set<std::int32_t> changed;
        if (ProcessRow(key, moved, changed) != 0) {
            outcome.failed = true;
            break;
        }
        documents.insert(changed.begin(), changed.end());
        outcome.processed.push_back(key);
        if (moved)
            outcome.moved.push_back(key);
    }
    // Also runs after a failure, because the rows finished before it have already changed sales
    // costs.
    RecomputeMargins(documents);
    return outcome;
}

int ArrivalPricing::ProcessRow(const PurchaseRowKey& key, bool& moved, std::set<std::int32_t>& documents) {
    TDB1ASapeihin unpriced(older_, true);
    if (!unpriced.LocateKey({key.list, key.row}, 2))
        return 1;
    // Read ahead of the transaction, which needs the product's id when it starts. The row itself
    // is located again inside and read under its lock.
    const std::int32_t productId = unpriced.GetIntField(QStringLiteral("TuoteID"));
    TDB1AOstorivi history(older_, true);
    TDB1AMyynrivi salesRows(older_, true);
    const int decimals = OperatingConditionGroup().PurchasePriceDecimals;
    const int result =
        RunRowTransaction(*products_, newer_, {productId}, "processing a priced arrival", [&](StockFailure& failure) {
            COB1Ostorivi row;
            if (!unpriced.LocateKey({key.list, key.row}, 2) || unpriced.EditReadInto(&row) != 0)
                return 1;
            // Without an arrival date no sales row can be chosen by it.
            if (row.Toimpaiva == 0)
                return 1;
            COB1Tuotteet product;
            if (!products_->GotoId(row.TuoteID))
                return 1;
            if (products_->EditReadInto(&product) != 0) {
                failure.Note(row.TuoteID, row.Tuotenumero + QLatin1Char(' ') + row.Tuotenimi);
                return 1;
            }
            // Taken while Hinta is still the row total; after the division further down the
            // average would come out wrong.
            const double average = AverageAfterPricing(row, product.Keskihinta);
            product.Keskihinta = average;
            if (products_->UpdateObject(&product, 0) != 0) {
                failure.Note(row.TuoteID, row.Tuotenumero + QLatin1Char(' ') + row.Tuotenimi);
                return 1;
            }
            if (FailsAfter(failAfter_, RowStep::StockBooking))
                return 1;

            // Selects the sales of this product from the arrival day onwards. The loop changes
            // neither filtered field, so no row drops out of the walk.
            salesRows.VEKTable->SetFilter(store::FilterExpr::And(
                {store::FilterExpr::Where(QStringLiteral("Tuoteindex"), store::CompareOp::Equal, row.TuoteID),
                 store::FilterExpr::Where(QStringLiteral("Paiva"), store::CompareOp::GreaterEqual, row.Toimpaiva)}));
            salesRows.VEKTable->SetFiltered(true);
            for (salesRows.VEKTable->First(); !salesRows.VEKTable->Eof(); salesRows.VEKTable->Next()) {
                COB1Myynrivi sold;
                // A row another user is editing keeps its cost price.
                if (salesRows.EditReadInto(&sold) != 0)
                    continue;
                salesRows.VEKTable->FieldByName(QStringLiteral("Ostohinta")).SetFloat(average);
                salesRows.VEKTable->Post();
                // Remembered so that the document's margin can be summed again after the run.
                documents.insert(sold.Lista);
            }
            if (FailsAfter(failAfter_, RowStep::SalesCosts))
                return 1;

            // A row without a price ends here successfully: the average and sales costs are kept,
            // but the row stays among the unpriced ones and moved stays false.
            if (IsZeroAt(row.Hinta, decimals))
                return 0;
            // From here Hinta is a unit price. When no unit price comes back, it stays as it was.
            if (const std::optional<double> unit = ArrivalUnitPrice(row.Hinta, row.Maara, decimals))
                row.Hinta = *unit;
            // The copy is written before the original is deleted, and a failure of either fails
            // the transaction.
            if (history.AppendObject(&row) != 0 || FailsAfter(failAfter_, RowStep::Append))
                return 1;
            if (!unpriced.LocateKey({key.list, key.row}, 2) || unpriced.DeleteRecord() != 0)
                return 1;
            moved = true;
            return FailsAfter(failAfter_, RowStep::Remove) ? 1 : 0;
        });
    // Needed on success too: a row without a price returns with its edit still open.
    for (store::Cursor* cursor : {unpriced.VEKTable, history.VEKTable, salesRows.VEKTable})
        CancelAnyPending(*cursor);
    // The steps may have filled both before a later one failed, and the caller must not count a
    // row that was not booked.
    if (result != 0) {
        moved = false;
        documents.clear();
    }
    return result;
}

// Sums every row of a document afresh instead of adjusting the old figure, so repeating it does no
// harm.
void ArrivalPricing::RecomputeMargins(const std::set<std::int32_t>& documents) {
    if (documents.empty())
        return;
    TDB1AMyyntila headers(older_, true);
    TDB1AMyynrivi rows(older_, true);
    for (const std::int32_t list : documents) {
        try {
            if (!headers.LocateInt(QStringLiteral("Myyntilista"), list))
                continue;
            headers.VEKTable->Edit();
            double margin = 0;
            rows.SetRangeInt(list);
            for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
                COB1Myynrivi row;
                if (rows.ReadInto(&row) == 0)
                    margin += row.Margin();
            }
            // Rounded once after the sum, so cent errors of single rows do not add up.
            headers.VEKTable->FieldByName(QStringLiteral("Katemk")).SetFloat(RoundHalfAway(margin, 2));
            headers.VEKTable->Post();
        } catch (...) {
            // One document's failure is logged and its edit dropped; the remaining documents are
            // still summed.
            LogCaught(lcPurchasing, "summing a sales document's margin", QStringLiteral("MYYNTILA"), "Katemk");
            CancelAnyPending(*headers.VEKTable);
        }
    }
}

} // namespace orvel
