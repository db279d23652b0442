#pragma once

#include "data/products/product_record.h"
#include "platform/store/connection.h"
#include "platform/store/record_locks.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvel {

class TDB1ATuotteet;
class TVEK1Database;

// The products of one stock group read and rewritten as a set, for the batch
// tools that reprice many products at once (mass pricing, value setting, the
// price-list import). Reading takes no record lock; writing locks each row it
// writes and sets just the chosen fields, the stock value that follows the
// cost price and the write stamp, by row id, with one prepared statement per
// set of fields. The caller runs both inside one transaction, so the locks
// taken are kept until it ends and another copy cannot edit a row from before
// the commit.
class ProductPriceBatch {
public:
    // The fields the batch writes, one bit each in a write's shape.
    enum Column : int {
        kPyoristys = 0,
        kHinta1 = 1, // Hinta 1 to Hinta 6: kHinta1 + 0 to 5
        kKoodi1 = 7, // Koodi 1 to Koodi 6
        kRaja1 = 13, // Raja 1 to Raja 5
        kKeskihinta = 18,
        kOstohinta,
        kTehdashinta,
        kValuuttakurssi,
        kValuuttakoodi,
        kVarastoarvo,
        kTuotenimi,
        kKatepros,
        kViivakoodi,
        kYksikkopainokg,
        kYksikkotilDM3,
        kABCluokka,
        kColumnCount
    };
    using Values = std::array<store::Value, kColumnCount>;
    static constexpr std::uint32_t Bit(int column) { return std::uint32_t{1} << column; }

    // What a row's stock value is computed from, as read.
    struct StockInputs {
        double purchase = 0; // Ostohinta
        double average = 0;  // Keskihinta
        double stock = 0;    // Varastossa
    };

    // A row to write: its id, what a refusal names, and its stock inputs as
    // last read or written.
    struct Target {
        std::int64_t rowId = 0;
        QString number;
        QString name;
        StockInputs stock;
    };

    // A changed product ready to write: the fields of shape, in column order
    // (the stock value is worked out at the write).
    struct Pending {
        Target target;
        std::uint32_t shape = 0;
        std::vector<store::Value> values;
    };

    // A row that another user holds: passed over, with the holder for the message.
    struct Refusal {
        QString number;
        QString name;
        store::LockHolder holder;
    };

    explicit ProductPriceBatch(TVEK1Database* database);
    ~ProductPriceBatch();

    // Hands every product of the group to visit in key order (the group
    // index), with its row id, its place (from 1) and the group's count; the
    // product is the same object each time, read again for the next row.
    // Stops when visit gives false, and then gives false. Throws StoreError
    // when the table cannot be read.
    using Visit = std::function<bool(std::int64_t rowId, ProductValues& product, int place, int count)>;
    bool ReadGroup(const QString& groupKey, const Visit& visit);

    // The products of the group in the same key order, each only with its row
    // id, its Tuoteindex (as number) and its stock inputs: all a writer by
    // number needs. Throws StoreError.
    std::vector<Target> ReadGroupKeys(const QString& groupKey);

    // The price fields in which after differs from before (the product as
    // read), with the stock value when the cost price changed; shape 0 when
    // none did.
    static Pending Changes(std::int64_t rowId, const ProductValues& before, const ProductValues& after);

    // Rows locked ahead at a time: a server round trip for as many rows, and
    // no more locks held than a transaction keeps anyway.
    static constexpr std::size_t kLockAhead = 64;

    // Locks the rows of targets before they are written, in one call of the
    // engine where it can; Write and WriteColumns then find them held. Gives
    // the refused ones by row id, as their write would have been refused.
    QHash<std::int64_t, Refusal> LockAhead(const std::vector<const Target*>& targets);

    // Writes a pending change as WriteColumns does.
    bool Write(Pending& pending, Refusal& refusal);

    // Locks the row and writes the fields of shape from values, then gives
    // the lock to the open transaction (freed at once outside one). With
    // kVarastoarvo in shape the stock value is worked out here from the new
    // cost fields and the row's stock inputs; it is written only over the
    // inputs it came from, and when another copy changed them since they were
    // read, they are read again under the lock. target.stock then holds what
    // the row has. false when another user holds the row (refusal filled);
    // throws StoreError when the write fails or the row is gone.
    bool WriteColumns(Target& target, std::uint32_t shape, Values& values, Refusal& refusal);

    // Ends this batch's hold on its rows; inside a transaction they stay
    // locked against other copies until it ends.
    void ReleaseLocks();

    store::Connection& Connection();

private:
    bool Lock(const Target& target, Refusal& refusal);
    // Runs the update of shape; guarded: only over the stock inputs of target.
    std::int64_t Update(const Target& target, std::uint32_t shape, const Values& values, bool guarded);
    // The row's stock inputs read again; false when the row is gone.
    bool ReadStockInputs(std::int64_t rowId, StockInputs& inputs);

    TVEK1Database* database_;
    std::unique_ptr<TDB1ATuotteet> products_;
    struct Statement {
        QString sql;
        store::StatementRef ref;
    };
    // One statement per set of fields (and whether it is guarded).
    QHash<std::uint64_t, Statement> updates_;
    Statement keys_;
    Statement stockInputs_;
    Values scratch_;
};

} // namespace orvel
