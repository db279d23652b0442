// What a sales document books on its products' stock: early stages reserve
// the quantity, invoicing stages take it out, and leaving a stage first
// undoes what that stage booked for the rows as stored.
#include "core/money.h"
#include "core/settings_values.h"
#include "data/log_caught.h"
#include "data/products/product_dao.h"
#include "data/products/stock_save.h"
#include "data/sales/sales_tables.h"
#include "sales/model/sales_order.h"
#include "sales/sales_logging.h"

#include <memory>
#include <vector>

namespace orvel {

namespace {

enum class StockMove { None, Reserve, Take };

// Warranty deliveries (Laskulaji 5) take their goods out in the processed stage.
constexpr std::int16_t kWarrantyDelivery = 5;

// Credited rows that the user chose not to return to stock are left alone.
bool Returnable(const COB1Myynrivi& row, std::int16_t toiminta) {
    return !((toiminta & SalesKeyFlags::kCreditedRowsNotToStock) != 0 &&
             RoundHalfAway(row.Maara, QuantityDecimals) < 0);
}

// The booking of a row for a stage (reversal false) or the undoing of what
// the stage booked (reversal true); the quantity to book goes into quantity.
StockMove MoveFor(int state, bool reversal, const COB1Myynrivi& row, const SalesKeyRecord& key, double& quantity) {
    const bool returned = (key.Toiminta & SalesKeyFlags::kReturnedInvoice) != 0;
    const double q = reversal ? -row.Maara : row.Maara;
    quantity = q;
    const auto reserve = [&] { return row.Maara >= 0 ? StockMove::Reserve : StockMove::None; };
    const auto take = [&] { return Returnable(row, key.Toiminta) ? StockMove::Take : StockMove::None; };
    switch (state) {
    case SalesState::kDeliveryPermission:
    case SalesState::kBackOrders:
    case SalesState::kInvoicingPermission:
    case SalesState::kSamples:
        return reserve();
    case SalesState::kInvoicing:
        return returned ? take() : reserve();
    case SalesState::kPeriodic:
        return take();
    case SalesState::kProcessed:
        return !reversal && key.Laskulaji == kWarrantyDelivery ? StockMove::Take : StockMove::None;
    case SalesState::kReceivables:
    case SalesState::kPaid:
        return reversal ? StockMove::None : take();
    default:
        return StockMove::None;
    }
}

// One stock call; a failure notes the row's product for the question that
// follows the save's rollback.
int BookRow(CDAO1Tuotteet& products, StockMove move, const COB1Myynrivi& row, double quantity, double& cost,
            StockFailure& failure) {
    cost = 0;
    const int result = move == StockMove::Reserve ? products.AddReserved(row.Tuoteindex, cost, quantity)
                                                  : products.TakeFromStock(row.Tuoteindex, cost, quantity);
    if (result != 0)
        failure.Note(row.Tuoteindex, row.Tuotenumero + QLatin1Char(' ') + row.Tuotenimi);
    return result;
}

std::unique_ptr<CDAO1Tuotteet> ProductsDao(TDB1ATuotteet* products) {
    return products != nullptr ? std::make_unique<CDAO1Tuotteet>(products) : std::make_unique<CDAO1Tuotteet>();
}

} // namespace

int BC1Myyntila::UndoStockEffects(int oldState, TVEK1Database* database, TDB1ATuotteet* products,
                                  StockFailure& failure) {
    try {
        std::unique_ptr<CDAO1Tuotteet> dao = ProductsDao(products);
        TDB1AMyynrivi stored(database, true);
        stored.SetRangeInt(Key.Lista);
        // The walk reads every row first: the bookings move other frames only,
        // but a failed read must skip one row, not end the walk.
        std::vector<std::unique_ptr<COB1Myynrivi>> rows;
        for (stored.VEKTable->First(); !stored.VEKTable->Eof(); stored.VEKTable->Next()) {
            auto row = std::make_unique<COB1Myynrivi>();
            if (stored.ReadInto(row.get()) == 0 && row->Tuoteindex != 0)
                rows.push_back(std::move(row));
        }
        for (const std::unique_ptr<COB1Myynrivi>& kept : rows) {
            const COB1Myynrivi& row = *kept;
            double quantity = 0;
            const StockMove move = MoveFor(oldState, true, row, Key, quantity);
            if (move == StockMove::None)
                continue;
            double cost = 0;
            if (BookRow(*dao, move, row, quantity, cost, failure) != 0)
                return 1;
        }
        return 0;
    } catch (...) {
        LogCaught(lcSales, "undoing the stock bookings of sales rows", QStringLiteral("MYYNRIVI"));
        return 1;
    }
}

int BC1Myyntila::BookStock(int newState, TDB1ATuotteet* products, StockFailure& failure) {
    std::unique_ptr<CDAO1Tuotteet> dao = ProductsDao(products);
    const bool returned = (Key.Toiminta & SalesKeyFlags::kReturnedInvoice) != 0;
    for (const std::unique_ptr<BC1Myynrivi>& row : Rows) {
        if (row->IsComment || row->Tuoteindex == 0)
            continue;
        double quantity = 0;
        const StockMove move = MoveFor(newState, false, *row, Key, quantity);
        if (move == StockMove::None)
            continue;
        double cost = 0;
        if (BookRow(*dao, move, *row, quantity, cost, failure) != 0)
            return 1;
        // Returned invoices keep the costs they were invoiced with.
        if (!IsZeroAt(cost, 2) && !returned)
            row->Ostohinta = cost;
    }
    return 0;
}

std::vector<std::int32_t> BC1Myyntila::StockProducts(int oldState, TVEK1Database* database) const {
    std::vector<std::int32_t> ids;
    for (const std::unique_ptr<BC1Myynrivi>& row : Rows) {
        if (row->IsComment)
            continue;
        ids.push_back(row->Tuoteindex);
        if (row->TakenFromList != 0)
            ids.push_back(row->TakenProduct);
    }
    if (oldState > 0 && Key.Lista != 0) {
        TDB1AMyynrivi stored(database, true);
        stored.SetRangeInt(Key.Lista);
        for (stored.VEKTable->First(); !stored.VEKTable->Eof(); stored.VEKTable->Next())
            ids.push_back(stored.GetIntField(QStringLiteral("Tuoteindex")));
    }
    return ids;
}

} // namespace orvel
