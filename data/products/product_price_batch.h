#pragma once

#include "data/products/product_record.h"
#include "platform/store/connection.h"
#include "platform/store/record_locks.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

class TDB1ATuotteet;
class TVEK1Database;

// The products of one stock group read and rewritten as a set, for the batch
// tools that reprice many products at once. Reading takes no record lock;
// writing locks only the rows that change and writes just the price fields
// that changed (prices and codes, limits, rounding, purchase-side prices,
// currency, the stock value that follows the cost price) and the write stamp,
// with one prepared statement per set of changed fields. The caller runs both inside one transaction, so the locks
// taken are kept until it ends and another copy cannot edit a row from before the commit.
class ProductPriceBatch {
public:
    struct Item {
        std::int64_t rowId = 0;
        ProductValues product;
    };

    // A row that another user holds: passed over, with the holder for the message.
    struct Refusal {
        QString number;
        QString name;
        store::LockHolder holder;
    };

    explicit ProductPriceBatch(TVEK1Database* database);
    ~ProductPriceBatch();

    // Every product of the group in key order (the group index). Throws
    // StoreError when the table cannot be read.
    std::vector<Item> ReadGroup(const QString& groupKey);

    // Locks the row and writes the price fields of the product that differ
    // from before (the product as read), then gives the lock to the open
    // transaction (freed at once outside one). false when another user holds
    // the row (refusal filled); throws StoreError when the write fails.
    bool Write(const Item& item, const ProductValues& before, Refusal& refusal);

    // Ends this batch's hold on its rows; inside a transaction they stay
    // locked against other copies until it ends.
    void ReleaseLocks();

    store::Connection& Connection();

private:
    TVEK1Database* database_;
    std::unique_ptr<TDB1ATuotteet> products_;
    struct Update {
        QString sql;
        store::StatementRef ref;
    };
    // One statement per set of changed fields.
    QHash<std::uint32_t, Update> updates_;
};

} // namespace orvel
