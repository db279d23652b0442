#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace orvel {

class TDB1ATuotteet;
class TVEK3Database;
struct StockFailure;

// The steps of one row of ordering, receiving or processing after which a
// test may make the row fail.
enum class RowStep { StockBooking, SalesCosts, Append, Remove };

// One row of a batch command as one transaction of the store, booking stock
// by the rule of every stock save (RunStockSave): the products' rows are
// locked first, write runs inside the transaction and it commits only when
// write gives 0. So a row is either wholly done (booked, written elsewhere and
// gone from its list) or not at all, and running the command again after a
// failure books nothing twice. The result is write's, 1 when no transaction
// could be begun or write threw (logged with what).
int RunRowTransaction(TDB1ATuotteet& products, TVEK3Database* database, std::vector<std::int32_t> productIds,
                      const char* what, const std::function<int(StockFailure& failure)>& write);

// A test's failure after a step: true when step is the one asked for.
inline bool FailsAfter(const std::optional<RowStep>& asked, RowStep step) {
    return asked && *asked == step;
}

} // namespace orvel
