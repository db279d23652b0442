/*
 * Takes arrival rows into stock, deletes them and stores edited ones. Each of these writes goes
 * through RunRowTransaction: the product id is found first, because it has to be handed over
 * before the transaction starts, and the row is then located and written inside the callback,
 * where a return of 1 fails the row as a whole. Stock and on-order figures change through
 * CDAO1Tuotteet on the shared products_ frame, while the arrival frames are local to each call and
 * are cleared of pending edits afterwards.
 */
#include "purchasing/receiving/arrival_receiving.h"

#include "core/money.h"
#include "core/settings_operating_conditions.h"
#include "data/frames/cursor_rows.h"
#include "data/products/product_dao.h"
#include "data/products/product_tables.h"
#include "data/products/stock_save.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/number_series.h"
#include "purchasing/model/arrival_row_prices.h"

namespace orvel {

namespace {

QString ArrivalProductText(const COB1Ostorivi& row) {
    return row.Tuotenumero + QLatin1Char(' ') + row.Tuotenimi;
}

// The product id of the stored row of key; 0 when it is not there.
std::int32_t StoredArrivalProduct(TDB1AOstorivi& table, const PurchaseRowKey& key) {
    // Runs before the row transaction, so the answer only names the product; the callers locate
    // the row again inside.
    if (!table.LocateKey({key.list, key.row}, 2))
        return 0;
    return table.GetIntField(QStringLiteral("TuoteID"));
}

} // namespace

ArrivalReceiving::ArrivalReceiving(TVEK1Database* older, TVEK3Database* newer)
    : older_(older), newer_(newer), products_(std::make_unique<TDB1ATuotteet>(older, true)) {}

ArrivalReceiving::~ArrivalReceiving() = default;

ReceivingOutcome ArrivalReceiving::Receive(const std::vector<PurchaseRowKey>& rows, int today) {
    ReceivingOutcome outcome;
    for (const PurchaseRowKey& key : rows) {
        if (ReceiveRow(key, today) != 0) {
            // Rows before this one stay received, since each had a transaction of its own.
            outcome.failed = true;
            break;
        }
        outcome.received.push_back(key);
    }
    return outcome;
}

int ArrivalReceiving::ReceiveRow(const PurchaseRowKey& key, int today) {
    TDB1ATilatriv arrivals(older_, true);
    const std::int32_t productId = StoredArrivalProduct(arrivals, key);
    // 0 stands for a missing row as well as for a row without a product; both fail here, before a
    // transaction is opened.
    if (productId == 0)
        return 1;
    TDB1ASapeihin unpriced(older_, true);
    TDB1AOstorivi history(older_, true);
    const int result =
        RunRowTransaction(*products_, newer_, {productId}, "receiving an arrival row", [&](StockFailure& failure) {
            COB1Ostorivi row;
            // Located again because the first look was outside the transaction; DeleteRecord below
            // relies on this position.
            if (!arrivals.LocateKey({key.list, key.row}, 2) || arrivals.EditReadInto(&row) != 0)
                return 1;
            // The product as it was before the arrival.
            COB1Tuotteet product;
            // A missing product fails the row without the booking's retry question.
            if (!products_->GotoId(row.TuoteID) || products_->ReadInto(&product) != 0)
                return 1;
            CDAO1Tuotteet dao(products_.get());
            // Booked while Hinta is still the row total; the change to a unit price comes later
            // and only for the history row.
            if (dao.ReceiveArrival(row, 0, 1.0) != 0) {
                failure.Note(row.TuoteID, ArrivalProductText(row));
                return 1;
            }
            // A set failAfter_ fails the row although the step succeeded, here with the stock
            // booked and the row not yet moved.
            if (FailsAfter(failAfter_, RowStep::StockBooking))
                return 1;
            if (row.Toimpaiva == 0)
                row.Toimpaiva = today;
            const int decimals = OperatingConditionGroup().PurchasePriceDecimals;
            int appended = 0;
            // The decimals setting decides what counts as unpriced: a total of 0.004 is zero at 2
            // decimals but a price at 3.
            if (IsZeroAt(row.Hinta, decimals)) {
                // Taken from product, read before the booking: the stored stock includes this
                // arrival by now, and pricing the row later needs the figures without it.
                row.Luku1 = product.Varastossa;
                row.Luku2 = product.Keskihinta;
                appended = unpriced.AppendObject(&row);
            } else {
                // When there is no unit price to be had, Hinta goes into the history unchanged.
                if (const std::optional<double> unit = ArrivalUnitPrice(row.Hinta, row.Maara, decimals))
                    row.Hinta = *unit;
                appended = history.AppendObject(&row);
            }
            if (appended != 0 || FailsAfter(failAfter_, RowStep::Append))
                return 1;
            if (arrivals.DeleteRecord() != 0)
                return 1;
            return FailsAfter(failAfter_, RowStep::Remove) ? 1 : 0;
        });
    // The casts give the list one element type, the base class of the frames; the cancelling runs
    // after success and failure alike.
    for (TDB1AOstorivi* table :
         {static_cast<TDB1AOstorivi*>(&arrivals), static_cast<TDB1AOstorivi*>(&unpriced), &history})
        CancelAnyPending(*table->VEKTable);
    return result;
}

int ArrivalReceiving::DeleteArrival(const PurchaseRowKey& key) {
    TDB1ATilatriv arrivals(older_, true);
    // Unlike in ReceiveRow, 0 is not refused: a row without a product can still be deleted, and a
    // missing row fails at LocateKey.
    const std::int32_t productId = StoredArrivalProduct(arrivals, key);
    const int result =
        RunRowTransaction(*products_, newer_, {productId}, "deleting an arrival row", [&](StockFailure& failure) {
            COB1Ostorivi row;
            if (!arrivals.LocateKey({key.list, key.row}, 2) || arrivals.EditReadInto(&row) != 0)
                return 1;
            if (arrivals.DeleteRecord() != 0)
                return 1;
            if (row.TuoteID == 0)
                return 0;
            CDAO1Tuotteet dao(products_.get());
            // A product no longer there has no quantity on order to lower.
            if (!products_->GotoId(row.TuoteID))
                return 0;
            // The quantity was read before the deletion and goes in negated: a row of 5 asks for a
            // change of -5.
            if (dao.AddOnOrder(row.TuoteID, -row.Maara) != 0) {
                failure.Note(row.TuoteID, ArrivalProductText(row));
                return 1;
            }
            return 0;
        });
    CancelAnyPending(*arrivals.VEKTable);
    return result;
}

void PrepareArrivalRow(COB1Ostorivi& row, const COB1Ostorivi& copy, std::int32_t newList, int today) {
    // Whether the row is new depends on copy alone, whatever row holds; both numbers follow the
    // same test so that they stay a pair.
    row.Ostolista = copy.Ostolista != 0 ? copy.Ostolista : newList;
    row.Ostorivi = copy.Ostolista != 0 ? copy.Ostorivi : std::int16_t{1};
    row.Tilauspaiva = copy.Tilauspaiva != 0 ? copy.Tilauspaiva : today;
    row.Kerroin = 1.0;
}

double ArrivalOnOrderChange(const COB1Ostorivi& row, const COB1Ostorivi& copy) {
    // Maara going from 5 to 8 gives 3 and from 8 to 5 gives -3; from 5 to 5.004 the change rounds
    // to 0.
    const double change = RoundHalfAway(row.Maara - copy.Maara, 2);
    return IsZeroAt(change, 2) || row.TuoteID == 0 ? 0 : change;
}

int ArrivalReceiving::SaveArrival(COB1Ostorivi& row, const COB1Ostorivi& copy, int today) {
    const bool isNew = copy.Ostolista == 0;
    std::int32_t newList = 0;
    if (isNew) {
        // Taken before the row transaction begins; a save that fails later does not give the
        // number back.
        const int taken = Numbers ? Numbers(NumberSeriesId::PurchaseOrder, newList)
                                  : CDAO3Numesarj::TakeNextNumberInTransaction(NumberSeriesId::PurchaseOrder, newList);
        if (taken != 0)
            return 1;
    }
    // The work is done on a copy, so that row keeps the editor's values when the save fails.
    COB1Ostorivi stored(&row);
    PrepareArrivalRow(stored, copy, newList, today);
    const double change = ArrivalOnOrderChange(stored, copy);
    TDB1ATilatriv arrivals(older_, true);
    std::vector<std::int32_t> ids;
    // With no change the list stays empty, and the callback returns before it touches the product.
    if (change != 0)
        ids.push_back(stored.TuoteID);
    const int result = RunRowTransaction(*products_, newer_, ids, "saving an arrival row", [&](StockFailure& failure) {
        if (isNew) {
            if (arrivals.AppendObject(&stored) != 0)
                return 1;
        } else {
            // Found by the copy's key, which PrepareArrivalRow has also put into stored, so the
            // update keeps the key.
            if (!arrivals.LocateKey({copy.Ostolista, copy.Ostorivi}, 2) || arrivals.UpdateObject(&stored, 1) != 0)
                return 1;
        }
        if (change == 0)
            return 0;
        CDAO1Tuotteet dao(products_.get());
        if (dao.AddOnOrder(stored.TuoteID, change) != 0) {
            failure.Note(stored.TuoteID, ArrivalProductText(stored));
            return 1;
        }
        return 0;
    });
    CancelAnyPending(*arrivals.VEKTable);
    if (result == 0)
        row.Assign(&stored);
    return result;
}

} // namespace orvel
