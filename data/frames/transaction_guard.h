#pragma once

#include "data/frames/database.h"

#include <functional>

namespace orvel {

// One transaction of the newer store, begun when made, for the calling order
// that every writer follows: ids reserved first, then Begin, the writes, and
// exactly one End with the result. Whatever leaves the scope without End (an
// exception, an early return) rolls the transaction back, so none is left open.
//
//   TransactionGuard transaction(database);
//   if (!transaction.Begun()) return 1;   // another transaction is open: left alone
//   const int result = ...writes...;
//   transaction.End(result);
class TransactionGuard {
public:
    // Begins a transaction. Refused (another one open): Begun() is false and
    // the open transaction is never touched. When BeginTransaction throws after
    // it started its transaction (a lost transaction-number counter), that
    // transaction is rolled back and the exception continues.
    explicit TransactionGuard(TVEK3Database* database);
    // Rolls back a transaction begun here and not ended; never throws.
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    bool Begun() const { return begun_; }
    // EndTransaction(result): 0 commits with flush, anything else rolls back.
    // A commit that throws leaves the rollback to the destructor.
    void End(int result);

private:
    TVEK3Database* database_;
    bool begun_ = false;
    bool ended_ = false;
};

namespace store {
class Connection;
}

// The writes of one save on the connection of an older table: inside the
// caller's transaction when one is open (a failure there is the caller's to
// roll back), else in one of their own, committed only when they return 0 and
// rolled back otherwise, also when they throw. Returns what the writes
// returned; store errors are not caught here.
int WriteInOneTransaction(store::Connection& connection, const std::function<int()>& writes);

} // namespace orvel
