#pragma once

#include "purchasing/model/purchase_order.h"
#include "purchasing/receiving/row_transaction.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace orvel {

class COB1Ostorivi;
class TDB1ATuotteet;
class TVEK1Database;
class TVEK3Database;

// A row of the purchase-row layout by its unique key.
struct PurchaseRowKey {
    std::int32_t list = 0; // Ostolista
    std::int16_t row = 0;  // Ostorivi
    bool operator==(const PurchaseRowKey&) const = default;
};

struct ReceivingOutcome {
    // The rows received, in the order given; the rows after them were not
    // tried once one failed.
    std::vector<PurchaseRowKey> received;
    bool failed = false;
};

// The row an arrival editor's fields become when stored in place of copy:
// copy's purchase-order number, row number and order date (today when it has
// none), Kerroin 1. A new row (copy.Ostolista 0) takes newList and row 1.
void PrepareArrivalRow(COB1Ostorivi& row, const COB1Ostorivi& copy, std::int32_t newList, int today);
// How much the product's quantity on order moves when row is stored in place
// of copy: the change of Maara to 2 decimals, 0 when it is zero at 2 decimals
// or the row has no product.
double ArrivalOnOrderChange(const COB1Ostorivi& row, const COB1Ostorivi& copy);

// Receiving the rows of the arrival list Tilatriv, and the list's own writes.
// Each row is one transaction: its stock booking (stock up, quantity on order
// down, the average price at the row total when the row has a price), the
// arrival date (today when the row has none), the row's move into the
// purchase-row history OSTORIVI with its unit price, or, unpriced, into the
// arrivals awaiting a price Sapeihin with the product's stock and average
// price from before the booking, and its removal from Tilatriv. Receiving
// stops at the first row that fails, which is left as it was.
class ArrivalReceiving {
public:
    explicit ArrivalReceiving(TVEK1Database* older, TVEK3Database* newer = nullptr);
    ~ArrivalReceiving();

    ReceivingOutcome Receive(const std::vector<PurchaseRowKey>& rows, int today);

    // Deletes the arrival row and lowers its product's quantity on order by
    // its quantity (never below 0), in one transaction. 0 done, 1 failed.
    int DeleteArrival(const PurchaseRowKey& key);

    // Stores a row of the editor: as a new row (copy.Ostolista 0) under a new
    // purchase-order number from series 5, row 1, ordered today; otherwise in
    // place of the row of copy, keeping its numbers and order date. The
    // product's quantity on order follows the change of Maara (new minus the
    // copy's, counted when not zero at 2 decimals). row gets the numbers
    // stored. One transaction; 0 done, 1 failed (nothing stored).
    int SaveArrival(COB1Ostorivi& row, const COB1Ostorivi& copy, int today);

    // Where new purchase-order numbers come from (default: the number series).
    PurchaseNumberTaker Numbers;
    void FailAfterStep(std::optional<RowStep> step) { failAfter_ = step; }

private:
    int ReceiveRow(const PurchaseRowKey& key, int today);

    TVEK1Database* older_;
    TVEK3Database* newer_;
    std::unique_ptr<TDB1ATuotteet> products_;
    std::optional<RowStep> failAfter_;
};

} // namespace orvel
