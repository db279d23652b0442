/*
 * Walks the order's product rows and, for each one that carries a source list, finds the stored
 * row, deletes it and then takes its quantity off the product's reservation. The table frame and
 * the product access object are created at the first such row and shared by the rest, so an order
 * without picked rows opens neither. The first failure ends the walk with 1, and rows deleted
 * before it are left to the caller's rollback. The source marks stay set until ForgetTakenRows
 * zeroes them.
 */
#include "sales/store/taken_rows.h"

#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/products/product_dao.h"
#include "data/products/stock_save.h"
#include "data/sales/sales_tables.h"
#include "sales/model/sales_order.h"

#include <memory>

namespace orvel {

namespace {

// The back-order stage reserved the row's quantity when it was not negative.
int ReleaseReservation(CDAO1Tuotteet& products, const COB1Myynrivi& stored, StockFailure& failure) {
    if (RoundHalfAway(stored.Maara, QuantityDecimals) < 0)
        return 0;
    double cost = 0;
    // The negated quantity undoes the booking: a stored 5 is passed as -5. The cost argument is
    // not used afterwards.
    if (products.AddReserved(stored.Tuoteindex, cost, -stored.Maara) == 0)
        return 0;
    failure.Note(stored.Tuoteindex, stored.Tuotenumero + QLatin1Char(' ') + stored.Tuotenimi);
    return 1;
}

} // namespace

int ReleaseTakenRows(const BC1Myyntila& order, TVEK1Database* older, TDB1ATuotteet* products, StockFailure& failure) {
    std::unique_ptr<TDB1AMyynrivi> rows;
    std::unique_ptr<CDAO1Tuotteet> dao;
    for (const std::unique_ptr<BC1Myynrivi>& row : order.Rows) {
        if (row->IsComment != 0 || row->TakenFromList == 0)
            continue;
        if (!rows) {
            rows = std::make_unique<TDB1AMyynrivi>(older, true);
            dao = products != nullptr ? std::make_unique<CDAO1Tuotteet>(products) : std::make_unique<CDAO1Tuotteet>();
        }
        COB1Myynrivi stored;
        const bool found = rows->LocateKey({row->TakenFromList, row->TakenFromRow}, 2) && rows->ReadInto(&stored) == 0;
        // List and row number alone could by now point at a different row, so the row's own ID
        // must match too.
        if (!found || stored.MyynriviID != row->MyynriviID) {
            ShowErrorMessage(kTextOnly, QStringLiteral("Jälkitoimitusrivi on jo otettu toiseen tilaukseen : %1 %2 !!!")
                                            .arg(row->Tuotenumero, row->Tuotenimi));
            return 1;
        }
        if (rows->DeleteRecord() != 0)
            return 1;
        if (stored.Tuoteindex != 0 && stored.Tuoteindex == row->TakenProduct &&
            ReleaseReservation(*dao, stored, failure) != 0)
            return 1;
    }
    return 0;
}

void ForgetTakenRows(BC1Myyntila& order) {
    for (const std::unique_ptr<BC1Myynrivi>& row : order.Rows)
        row->TakenFromList = row->TakenFromRow = row->TakenProduct = 0;
}

} // namespace orvel
