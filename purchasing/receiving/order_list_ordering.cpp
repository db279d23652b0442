/*
 * Turns order-list rows into arrival rows under one shared purchase-order number. The number is
 * taken once, before the loop and outside the row transactions, so it stays used even when no row
 * gets ordered. Each row is then built from the order-list row and its product, and one
 * transaction appends it, raises the quantity on order and removes the order-list row.
 */
#include "purchasing/receiving/order_list_ordering.h"

#include "core/money.h"
#include "data/frames/cursor_rows.h"
#include "data/products/product_dao.h"
#include "data/products/product_tables.h"
#include "data/products/stock_records.h"
#include "data/products/stock_save.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/number_series.h"

namespace orvel {

OrderListOrdering::OrderListOrdering(TVEK1Database* older, TVEK3Database* newer)
    : older_(older), newer_(newer), products_(std::make_unique<TDB1ATuotteet>(older, true)) {}

OrderListOrdering::~OrderListOrdering() = default;

OrderingOutcome OrderListOrdering::Order(TDB1AVartilli& list, const std::vector<OrderListKey>& rows, int today) {
    OrderingOutcome outcome;
    outcome.numberResult =
        Numbers ? Numbers(NumberSeriesId::PurchaseOrder, outcome.list)
                : CDAO3Numesarj::TakeNextNumberInTransaction(NumberSeriesId::PurchaseOrder, outcome.list);
    if (outcome.numberResult != 0)
        return outcome;
    TDB1ATilatriv arrivals(older_, true);
    std::int16_t position = 1;
    for (const OrderListKey& key : rows) {
        COB1Vartilli wanted;
        // A key that is no longer in the list is passed over, as happens when a key is given twice
        // and its first turn was ordered.
        if (!list.LocateKey({key.group, key.number}, 2) || list.ReadInto(&wanted) != 0)
            continue;
        COB1Tuotteet product;
        if (!products_->GotoId(wanted.TuoteID) || products_->ReadInto(&product) != 0)
            continue;
        COB1Ostorivi row;
        row.Alvkoodi = 1;
        row.Ostolista = outcome.list;
        // Counted up before the write: if the first of three rows has no product, the others get 1
        // and 2, and the last keeps 2 even when the one before it fails.
        row.Ostorivi = position++;
        row.TuoteID = wanted.TuoteID;
        row.Tilauspaiva = today;
        row.Ryhma = wanted.Ryhma;
        row.Tuotenumero = wanted.Tuotenumero;
        row.Tuotenimi = wanted.Tuotenimi;
        row.Maara = wanted.Maara;
        row.Yksikko = wanted.Yksikko;
        // The total is rounded, not the unit price: 3 at 2.333 gives 6.999, stored as 7.00.
        row.Hinta = RoundHalfAway(wanted.Maara * product.Ostohinta, 2);
        row.Kerroin = 1.0;
        row.ToimID = wanted.ToimID;
        row.Toimpaiva = wanted.Paiva;
        row.Luku1 = product.Varastossa;
        row.Luku2 = product.Keskihinta;
        const int result = RunRowTransaction(
            *products_, newer_, {row.TuoteID}, "ordering an order-list row", [&](StockFailure& failure) {
                if (arrivals.AppendObject(&row) != 0 || FailsAfter(failAfter_, RowStep::Append))
                    return 1;
                CDAO1Tuotteet dao(products_.get());
                if (dao.AddOnOrder(row.TuoteID, row.Maara) != 0) {
                    failure.Note(row.TuoteID, row.Tuotenumero + QLatin1Char(' ') + row.Tuotenimi);
                    return 1;
                }
                if (FailsAfter(failAfter_, RowStep::StockBooking))
                    return 1;
                // DeleteRecord works on the frame's current row, so the row is located again
                // first. It goes last, once the arrival row and the quantity on order are written.
                if (!list.LocateKey({key.group, key.number}, 2) || list.DeleteRecord() != 0)
                    return 1;
                return FailsAfter(failAfter_, RowStep::Remove) ? 1 : 0;
            });
        CancelAnyPending(*arrivals.VEKTable);
        // The list frame belongs to the caller and must not keep a pending edit from a failed row.
        CancelAnyPending(*list.VEKTable);
        // A failed row is just left out of ordered and the loop goes on, unlike
        // ArrivalReceiving::Receive, which stops.
        if (result == 0)
            outcome.ordered.push_back(key);
    }
    return outcome;
}

} // namespace orvel
