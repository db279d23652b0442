#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace orvel {

class TDB1ATuotteet;
class TVEK3Database;

// The product whose stock booking failed inside a save, for the question
// asked once the save's transaction has been rolled back.
struct StockFailure {
    std::int32_t productId = 0;
    QString product; // number and name, as the question names it

    bool Failed() const { return productId != 0 || !product.isEmpty(); }
    // The first failure of an attempt stands; later ones follow from it.
    void Note(std::int32_t id, const QString& text) {
        if (!Failed()) {
            productId = id;
            product = text;
        }
    }
};

// The wait between two tries on a product row that another copy holds.
using StockRowWait = std::function<void(int milliseconds)>;

// Installs the wait and returns the one it replaces; an empty function puts
// the default back (WaitDispatchingEvents). Tests install one that does not
// sleep.
StockRowWait SetStockRowWait(StockRowWait wait);

// The product rows one attempt of a save books, locked before its
// transaction begins. Rows are taken in TuoteID order, so two saves that book
// the same products never each hold one that the other waits for; a recipe
// product brings the rows of its components along. A row that another copy
// holds is tried again, with growing pauses, for kWaitMs in all.
class StockRowLocks {
public:
    static constexpr int kWaitMs = 5000;

    explicit StockRowLocks(TDB1ATuotteet& products);
    // Releases what is still held.
    ~StockRowLocks();
    StockRowLocks(const StockRowLocks&) = delete;
    StockRowLocks& operator=(const StockRowLocks&) = delete;

    // Locks the rows of the products (zero and missing ids are passed over).
    // Outside any transaction only: the waits must not hold another copy's
    // writes up. true when every row is held; false when one stayed held by
    // another copy, which held then names, and nothing is locked. Engine
    // errors throw the store's error with nothing locked.
    bool Lock(std::vector<std::int32_t> productIds, StockFailure& held);
    // Right after the save's transaction has begun: the rows stay locked
    // against other copies until it ends, and any table of this copy may
    // edit them meanwhile.
    void KeepForTransaction();

private:
    void Release() noexcept;

    TDB1ATuotteet& products_;
    bool holding_ = false;
};

// The rule of every save that books stock (sales documents, stocktaking,
// purchase orders and arrivals):
//
//   1. the product rows that productIds names are locked (StockRowLocks);
//   2. attempt runs the whole save once: it begins its transaction, calls
//      locks.KeepForTransaction() at once, writes, and commits or rolls back;
//      a booking that fails notes its product in failure and makes the
//      attempt fail, so that nothing of it is stored;
//   3. when a row stayed held or a booking failed, and no transaction is
//      open any more, the user is asked warning 5 ("...Varastosaldon
//      päivitys ei onnistunut. Yritetäänkö uudestaan ?") naming the product:
//      Yes runs the whole save again (the failed product locked with the
//      rest), No ends it with nothing stored.
//
// The result is attempt's: 0 saved; 1 when a row stayed held and the user
// answered No; another failure of attempt is returned without a question.
// Called inside a transaction the caller already holds, attempt runs once
// with nothing locked ahead and nothing asked: the caller rolls back.
int RunStockSave(TDB1ATuotteet& products, const std::function<std::vector<std::int32_t>()>& productIds,
                 const std::function<int(StockRowLocks& locks, StockFailure& failure)>& attempt);

// The transaction of one attempt of such a save: write runs inside the
// caller's transaction when one is open (the caller commits or rolls back),
// otherwise inside one begun here, with the locked product rows kept for it,
// that commits when write gives 0 and rolls back otherwise. The result is
// write's, or 1 when no transaction could be begun. Exceptions pass through
// after the rollback.
int WriteInStockTransaction(TVEK3Database* database, StockRowLocks* locks, const std::function<int()>& write);

} // namespace orvel
