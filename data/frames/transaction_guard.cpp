/*
 * Keeps a group of writes in one transaction that is rolled back unless it was ended with success;
 * TransactionGuard does so for a TVEK3Database, WriteInOneTransaction for a bare connection.
 */
#include "data/frames/transaction_guard.h"

#include "data/data_log.h"
#include "platform/store/connection.h"

namespace orvel {

TransactionGuard::TransactionGuard(TVEK3Database* database) : database_(database) {
    // A destructor does not run for an object whose constructor throws, so the rollback is done
    // here.
    try {
        begun_ = database_->BeginTransaction();
    } catch (...) {
        // BeginTransaction refuses before touching anything when one is open, so
        // a transaction open now is the one it started.
        if (database_->InTransaction())
            database_->EndTransaction(1);
        throw;
    }
}

TransactionGuard::~TransactionGuard() {
    if (!begun_ || ended_)
        return;
    try {
        database_->EndTransaction(1);
    } catch (...) {
        LogSwallowed("rolling back a transaction", QString());
    }
}

void TransactionGuard::End(int result) {
    if (!begun_ || ended_)
        return;
    database_->EndTransaction(result);
    // Set only after EndTransaction returns, so that a commit that throws still gets its rollback
    // from the destructor.
    ended_ = true;
}

int WriteInOneTransaction(store::Connection& connection, const std::function<int()>& writes) {
    if (connection.InTransaction())
        return writes();
    store::TransactionScope scope(connection);
    const int result = writes();
    if (result == 0)
        scope.Commit();
    return result;
}

} // namespace orvel
