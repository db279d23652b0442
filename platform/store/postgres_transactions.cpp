#include "platform/store/postgres_internal.h"

#include <cstring>

namespace orvel::store::pg {

namespace {
constexpr const char* kSavepoint = "orvel_write";
} // namespace

void PostgresDriver::Begin() {
    RequireOpen();
    Check(Exec(QStringLiteral("BEGIN")));
    try {
        // One writer per data set at a time, as the embedded engine has it.
        const QByteArray classKey = QByteArray::number(kStoreLockClass);
        const QByteArray setKey = QByteArray::number(mainKey_);
        const char* values[] = {classKey.constData(), setKey.constData()};
        Check(Result(PQexecParams(conn_, "SELECT pg_advisory_xact_lock($1::integer, $2::integer)", 2, nullptr, values,
                                  nullptr, nullptr, 0)));
        Check(Exec(QStringLiteral("SAVEPOINT ") + QLatin1String(kSavepoint)));
    } catch (...) {
        Result(Exec(QStringLiteral("ROLLBACK")));
        throw;
    }
    savepoint_ = true;
}

void PostgresDriver::Commit() {
    RequireOpen();
    savepoint_ = false;
    const LocksOfTransaction release(this);
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        Result(Exec(QStringLiteral("ROLLBACK")));
        throw StoreError(ErrorCode::General, QStringLiteral("The transaction failed and was rolled back"));
    }
    Result result(Exec(QStringLiteral("COMMIT")));
    Check(result);
    // A transaction the server had to abort answers COMMIT with ROLLBACK.
    if (std::strcmp(PQcmdStatus(result.get()), "COMMIT") != 0)
        throw StoreError(ErrorCode::General, QStringLiteral("The transaction was rolled back by the server"));
}

void PostgresDriver::Rollback() {
    savepoint_ = false;
    const LocksOfTransaction release(this);
    if (InTransaction())
        Check(Exec(QStringLiteral("ROLLBACK")));
}

bool PostgresDriver::InTransaction() const {
    if (conn_ == nullptr)
        return false;
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

void PostgresDriver::Check(const Result& result) {
    if (!Succeeded(result.get())) {
        StoreError error = ErrorOf(conn_, result.get());
        RecoverFromError();
        throw error;
    }
}

// After a statement ran inside a transaction: a failure undoes only the
// statement (back to the savepoint), a change moves the savepoint past it.
void PostgresDriver::Finish(const Result& result) {
    Check(result);
    if (savepoint_ && std::strncmp(PQcmdStatus(result.get()), "SELECT", 6) != 0) {
        Check(Exec(QStringLiteral("RELEASE SAVEPOINT %1; SAVEPOINT %1").arg(QLatin1String(kSavepoint))));
    }
}

void PostgresDriver::RecoverFromError() {
    if (conn_ == nullptr || PQtransactionStatus(conn_) != PQTRANS_INERROR)
        return;
    if (savepoint_) {
        Result result(Exec(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(QLatin1String(kSavepoint))));
        if (Succeeded(result.get()))
            return;
    }
    savepoint_ = false;
}

} // namespace orvel::store::pg
