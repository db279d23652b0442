/*
 * Runs one row's writes as a stock save inside a database transaction and reduces every outcome to
 * 0 or a failure code, so that callers need not handle exceptions from it.
 */
#include "purchasing/receiving/row_transaction.h"

#include "data/frames/cursor_rows.h"
#include "data/frames/table_frame.h"
#include "data/log_caught.h"
#include "data/products/product_tables.h"
#include "data/products/stock_save.h"
#include "purchasing/purchasing_logging.h"

namespace orvel {

int RunRowTransaction(TDB1ATuotteet& products, TVEK3Database* database, std::vector<std::int32_t> productIds,
                      const char* what, const std::function<int(StockFailure& failure)>& write) {
    // A null database means the default one; without that either, nothing is run.
    if (database == nullptr)
        database = DefaultDatabase();
    if (database == nullptr)
        return 1;
    int result = 1;
    try {
        result = RunStockSave(
            products, [&] { return productIds; },
            [&](StockRowLocks& locks, StockFailure& failure) {
                return WriteInStockTransaction(database, &locks, [&] {
                    try {
                        // Exceptions from the callback become a result of 1 here, inside the
                        // transaction; the outer catch takes those of the save itself.
                        return write(failure);
                    } catch (...) {
                        LogCaught(lcPurchasing, what, QString());
                        return 1;
                    }
                });
            });
    } catch (...) {
        LogCaught(lcPurchasing, what, QString());
        result = 1;
    }
    // The products frame outlives this call, so it is cleared whatever the result.
    CancelAnyPending(*products.VEKTable);
    return result;
}

} // namespace orvel
