#pragma once

#include "purchasing/model/purchase_order.h"
#include "purchasing/receiving/row_transaction.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace orvel {

class TDB1AVartilli;
class TDB1ATuotteet;
class TVEK1Database;
class TVEK3Database;

// An order-list row by its unique key.
struct OrderListKey {
    QString group;  // Ryhma
    QString number; // Tuotenumero
    bool operator==(const OrderListKey&) const = default;
};

struct OrderingOutcome {
    // 0, or the number series' failure: nothing was ordered then.
    int numberResult = 0;
    std::int32_t list = 0; // the purchase-order number taken
    // The rows ordered (and gone from the order list), in the order given.
    std::vector<OrderListKey> ordered;
};

// Orders order-list rows stand-alone: one purchase-order number from series 5
// for all of them, and for each row whose product is there a row of the
// arrival list Tilatriv (Hinta the row total at the purchase price, Luku 1 and
// Luku 2 the product's stock and average price), its quantity on order and the
// order-list row's removal, in one transaction per row. Row numbers count the
// rows built: a missing product leaves no gap, a row that fails its write
// leaves one. A row that fails stays in the list.
class OrderListOrdering {
public:
    // older: the older tables' session; newer: the store whose transactions
    // cover the rows (null: the session's).
    explicit OrderListOrdering(TVEK1Database* older, TVEK3Database* newer = nullptr);
    ~OrderListOrdering();

    OrderingOutcome Order(TDB1AVartilli& list, const std::vector<OrderListKey>& rows, int today);

    // Where the purchase-order number comes from (default: the number series).
    PurchaseNumberTaker Numbers;
    void FailAfterStep(std::optional<RowStep> step) { failAfter_ = step; }

private:
    TVEK1Database* older_;
    TVEK3Database* newer_;
    std::unique_ptr<TDB1ATuotteet> products_;
    std::optional<RowStep> failAfter_;
};

} // namespace orvel
