#include "platform/store/postgres_internal.h"
#include "platform/store/store_logging.h"

#include <QCryptographicHash>

#include <cstring>

namespace orvel::store::pg {

// Writers of different rows run side by side: the server's row locks order
// writers of one row, and the record locks order editors as on the embedded
// engine. Only changes of table layouts take a lock of the whole server.
void PostgresDriver::Begin() {
    BeginWith(QStringLiteral("BEGIN"));
}

// The reads see the snapshot the first of them takes, whatever other copies
// commit meanwhile, and wait for nobody: the server keeps the rows' older
// versions for them. Not READ ONLY: a report writes its work table, which
// lives in a work schema of this session on the same server.
void PostgresDriver::BeginSnapshot() {
    BeginWith(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"));
}

void PostgresDriver::BeginWith(const QString& plainBegin) {
    RequireOpen();
    EnsureConnected();
    // A failed statement fails the whole transaction unless a caller recovers
    // from it: a savepoint per change costs a quarter of a plain write.
    const bool recoverable = recoverable_ > 0;
    const QString begin =
        recoverable ? plainBegin + QStringLiteral("; SAVEPOINT ") + QLatin1String(kSavepoint) : plainBegin;
    Result begun(Exec(begin));
    if (!Succeeded(begun.get()) && SessionLost()) {
        // A session that went unnoticed: nothing had begun on it.
        Reconnect();
        begun.reset(Exec(begin));
    }
    if (!Succeeded(begun.get())) {
        const bool lost = PQstatus(conn_) == CONNECTION_BAD;
        StoreError error = ErrorOf(conn_, begun.get());
        if (!lost)
            Result(Exec(QStringLiteral("ROLLBACK")));
        throw error;
    }
    transactionOpen_ = true;
    savepoint_ = recoverable;
}

void PostgresDriver::BeginRecoverable() {
    if (recoverable_++ > 0 || !transactionOpen_ || savepoint_ || transactionLost_ || SessionLost())
        return;
    // After an unrecovered failure nothing can be recovered any more: the
    // next statement says so.
    if (PQtransactionStatus(conn_) != PQTRANS_INTRANS)
        return;
    Result set(Exec(QStringLiteral("SAVEPOINT ") + QLatin1String(kSavepoint)));
    if (!Succeeded(set.get())) {
        --recoverable_;
        Check(set);
    }
    savepoint_ = true;
}

void PostgresDriver::EndRecoverable() noexcept {
    if (recoverable_ == 0 || --recoverable_ > 0 || !savepoint_)
        return;
    // From here on a failure fails the transaction; none may return to a
    // savepoint older than the changes since.
    savepoint_ = false;
    if (SessionLost() || PQtransactionStatus(conn_) != PQTRANS_INTRANS)
        return;
    Result released(Exec(QStringLiteral("RELEASE SAVEPOINT ") + QLatin1String(kSavepoint)));
    if (!Succeeded(released.get())) {
        // The transaction is then in error, so its commit fails: nothing is lost unseen.
        qCWarning(lcStore) << "Releasing the savepoint of recoverable writes failed:"
                           << ErrorOf(conn_, released.get()).message();
    }
}

void PostgresDriver::RefuseAfterFailure() const {
    if (transactionOpen_ && PQtransactionStatus(conn_) == PQTRANS_INERROR)
        throw StoreError(ErrorCode::General,
                         QStringLiteral("An earlier statement of this transaction failed, so the transaction was "
                                        "abandoned; it must be rolled back"));
}

void PostgresDriver::LockSchemaChanges(const QString& schema) {
    RequireOpen();
    if (!InTransaction())
        throw StoreError(ErrorCode::General, QStringLiteral("Layout changes are locked inside a transaction only"));
    if (transactionLost_)
        ThrowLost();
    LockLayoutOf(dialect_.PhysicalSchema(schema));
}

void PostgresDriver::LockWriteKey(const QString& schema, const QString& table, std::int64_t key) {
    RequireOpen();
    if (!InTransaction())
        throw StoreError(ErrorCode::General, QStringLiteral("Write keys are locked inside a transaction only"));
    if (transactionLost_)
        ThrowLost();
    // The same on every workstation: the first 32 bits of a SHA-1 of the
    // table and the key. Two keys that meet only wait for each other.
    const QByteArray named = "write:" + dialect_.PhysicalSchema(schema).toUtf8() + '.' + table.toUpper().toUtf8() +
                             ':' + QByteArray::number(static_cast<qlonglong>(key));
    const QByteArray digest = QCryptographicHash::hash(named, QCryptographicHash::Sha1);
    int hashed = 0;
    std::memcpy(&hashed, digest.constData(), sizeof hashed);
    const QByteArray classKey = QByteArray::number(kWriteKeyLockClass);
    const QByteArray own = QByteArray::number(hashed);
    const char* values[] = {classKey.constData(), own.constData()};
    Check(Result(PQexecParams(conn_, "SELECT pg_advisory_xact_lock($1::integer, $2::integer)", 2, nullptr, values,
                              nullptr, nullptr, 0)));
}

void PostgresDriver::LockLayoutOf(const QString& physicalSchema) {
    const QByteArray classKey = QByteArray::number(kStoreLockClass);
    const QByteArray everyLayout = QByteArray::number(kSchemaLockKey);
    const QByteArray own = QByteArray::number(SchemaLockKey(physicalSchema));
    const char* values[] = {classKey.constData(), everyLayout.constData(), own.constData()};
    Check(Result(PQexecParams(conn_,
                              "SELECT pg_advisory_xact_lock_shared($1::integer, $2::integer), "
                              "pg_advisory_xact_lock($1::integer, $3::integer)",
                              3, nullptr, values, nullptr, nullptr, 0)));
}

void PostgresDriver::Commit() {
    RequireOpen();
    savepoint_ = false;
    transactionOpen_ = false;
    const EndOfTransaction end(this);
    if (transactionLost_) {
        transactionLost_ = false;
        ThrowLost();
    }
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        Result(Exec(QStringLiteral("ROLLBACK")));
        throw StoreError(ErrorCode::General, QStringLiteral("The transaction failed and was rolled back"));
    }
    Result result = CommitReleasingKeptLocks();
    // Whether the server committed cannot be known: the caller is told it did not.
    if (!Succeeded(result.get()) &&
        (SessionLost() || ErrorOf(conn_, result.get()).code() == ErrorCode::ServerUnreachable))
        ThrowLost();
    Check(result);
    // A transaction the server had to abort answers COMMIT with ROLLBACK.
    if (std::strcmp(PQcmdStatus(result.get()), "COMMIT") != 0)
        throw StoreError(ErrorCode::General, QStringLiteral("The transaction was rolled back by the server"));
}

// The record locks kept for the transaction go in the commit's round trip:
// a row another copy waits for (a number series row) is free one round trip
// sooner. The server runs the release only after a COMMIT that did not fail;
// whatever it did not release, ReleaseTransactionLocks releases afterwards.
Result PostgresDriver::CommitReleasingKeptLocks() {
    const QByteArray release = ReleaseKeptLocksSql();
    if (release.isEmpty())
        return Result(Exec(QStringLiteral("COMMIT")));
    if (PQsendQuery(conn_, QByteArray("COMMIT; " + release).constData()) == 0)
        return Result(PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR));
    Result committed(PQgetResult(conn_));
    bool released = false;
    while (PGresult* next = PQgetResult(conn_)) {
        released = Succeeded(next);
        PQclear(next);
    }
    if (!committed)
        return Result(PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR));
    if (released)
        releasedInTransaction_.clear();
    return committed;
}

void PostgresDriver::Rollback() {
    savepoint_ = false;
    transactionOpen_ = false;
    holderNamed_ = false; // a name set inside the transaction is undone with it
    const EndOfTransaction end(this);
    if (transactionLost_) {
        transactionLost_ = false; // the server rolled it back when the connection went
        return;
    }
    if (InTransaction())
        Check(Exec(QStringLiteral("ROLLBACK")));
}

bool PostgresDriver::InTransaction() const {
    if (conn_ == nullptr)
        return false;
    if (transactionLost_)
        return true;
    // A session given up half-way may still look busy to libpq: nothing is
    // open on it any more.
    if (SessionLost())
        return false;
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

void PostgresDriver::Check(const Result& result) {
    if (!Succeeded(result.get())) {
        if (SessionLost() && transactionOpen_) {
            transactionLost_ = true;
            savepoint_ = false;
            ThrowLost();
        }
        StoreError error = ErrorOf(conn_, result.get());
        RecoverFromError();
        throw error;
    }
}

// After a script ran inside a transaction: a failure undoes only the script
// (back to the savepoint), a change moves the savepoint past it.
void PostgresDriver::Finish(const Result& result) {
    Check(result);
    if (savepoint_ && std::strncmp(PQcmdStatus(result.get()), "SELECT", 6) != 0)
        Check(Exec(QStringLiteral("RELEASE SAVEPOINT %1; SAVEPOINT %1").arg(QLatin1String(kSavepoint))));
}

void PostgresDriver::RecoverFromError() {
    if (conn_ == nullptr || PQtransactionStatus(conn_) != PQTRANS_INERROR)
        return;
    holderNamed_ = false; // a name set since the savepoint is undone with it
    if (savepoint_) {
        Result result(Exec(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(QLatin1String(kSavepoint))));
        if (Succeeded(result.get()))
            return;
    }
    savepoint_ = false;
}

void PostgresDriver::ThrowLost() {
    throw StoreError(ErrorCode::ConnectionLost,
                     QStringLiteral("The connection to the database server was lost inside a transaction; the "
                                    "server rolled the transaction back"));
}

// Checks without a round trip whether the server has closed the session (it
// says so before it goes) or the socket has been closed; then connects anew,
// as long as no transaction was open on the old session.
void PostgresDriver::EnsureConnected(bool probe) {
    if (transactionLost_)
        ThrowLost();
    if (!sessionBroken_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE) {
        if (probe && (PQconsumeInput(conn_) == 0 || PQstatus(conn_) != CONNECTION_OK))
            Reconnect();
        return;
    }
    if (SessionLost()) {
        if (transactionOpen_) {
            transactionLost_ = true;
            savepoint_ = false;
            ThrowLost();
        }
        Reconnect();
    }
    RefuseAfterFailure();
}

void PostgresDriver::Reconnect() {
    PGconn* fresh = Connect();
    PQfinish(conn_);
    conn_ = fresh;
    savepoint_ = false;
    transactionOpen_ = false;
    // The record locks went with the old session.
    ForgetLocks();
    sessionBroken_ = false;
    // Prepared statements went with the old session.
    for (PostgresStatement* statement : std::as_const(statements_))
        statement->Prepared().clear();
    pendingDeallocate_.clear();
    releaseName_.clear();
    markName_.clear();
    SetUpSession();
    // Work schemas keep their names (statements of open cursors name them);
    // they hold report data only, and go when this copy closes.
    UpdateSearchPath();
}

} // namespace orvel::store::pg
