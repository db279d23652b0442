/*
 * Reads a product's sales texts and looks up and writes customers' contract prices for order
 * entry, keeping nothing between calls. The text reader and the price writer catch exceptions, log
 * them and answer with an empty list or 1, while ContractPriceExists hands its search to
 * FindCustomerPrice and has no handler of its own.
 */
#include "sales_windows/order_window/order_entry_data.h"

#include "data/frames/older_table_component.h"
#include "data/log_caught.h"
#include "data/products/contract_prices.h"
#include "data/products/product_tables.h"
#include "data/products/stock_records.h"
#include "data/session.h"
#include "sales_windows/order_window/order_window_logging.h"

#include <exception>

namespace orvel {

namespace {

// Kind 1 of TUOTTEXT: the lines printed on sales orders.
constexpr std::int16_t kSalesTextKind = 1;

TVEK1Database* ContractPriceModule(TVEK1Database* database) {
    return database != nullptr ? database : GetSession()->GetParadoxDatabase3();
}

} // namespace

QStringList ReadProductSalesTexts(std::int32_t productId, TVEK1Database* database) {
    QStringList texts;
    try {
        TDB1ATuottext table(database, false);
        if (!table.TableExists())
            return texts;
        table.OpenTable();
        // The primary index runs by product, kind and line.
        table.SetRangeInt(productId);
        for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
            COB1Tuottext line;
            if (table.ReadInto(&line) != 0)
                continue;
            if (line.LajiID == kSalesTextKind)
                texts << line.Teksti;
        }
    } catch (const std::exception&) {
        LogCaught(lcSalesOrderWindow, "reading the sales texts of a product", QStringLiteral("TUOTTEXT"));
        // Texts gathered before the exception are dropped, so an interrupted read gives no partial
        // list.
        texts.clear();
    }
    return texts;
}

bool ContractPriceExists(std::int32_t customerId, std::int32_t productId, TVEK1Database* database) {
    return FindCustomerPrice(customerId, productId, ContractPriceModule(database)) != nullptr;
}

int WriteContractPrice(COB1Asiahint& price, TVEK1Database* database) {
    try {
        TDB1AAsiahint table(ContractPriceModule(database), false);
        if (table.CreateTableIfMissing() != 0)
            return 1;
        table.OpenTable();
        // The two key fields are customer and product, so a found row is the one UpdateObject then
        // overwrites.
        if (!table.LocateKey({price.AsiakasID, price.TuoteID}, 2))
            return table.AppendObject(&price);
        const int result = table.UpdateObject(&price, 1);
        // A failed update is cancelled so that the row does not stay in edit state.
        if (result != 0)
            table.VEKTable->Cancel();
        return result;
    } catch (const std::exception&) {
        LogCaught(lcSalesOrderWindow, "writing a contract price", QStringLiteral("ASIAHINT"));
        return 1;
    }
}

} // namespace orvel
