#pragma once

// The PostgreSQL driver's classes, shared by its source files only.

#include "platform/store/driver.h"
#include "platform/store/postgres_dialect.h"
#include "platform/store/store_error.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace orvel::store::pg {

// First key of the two-part advisory locks of the store itself (row locks use
// the one-part form, which the server keeps apart).
constexpr int kStoreLockClass = 0x4F52564C; // "ORVL"
// Its second key for the lock of layout changes: creating shared schemas and
// tables, and LockSchemaChanges.
constexpr int kSchemaLockKey = 0;
// The savepoint that a failed statement inside a transaction rolls back to.
inline constexpr const char* kSavepoint = "orvel_write";

StoreError ErrorOf(PGconn* conn, const PGresult* result);
bool Succeeded(const PGresult* result);

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

void IgnoreNotice(void*, const char*);
bool ReadsOnly(const QByteArray& sql);

// Highest $n of a statement, outside quotes.
int ParameterCount(const QByteArray& sql);

class PostgresDriver;

class PostgresStatement final : public Statement {
public:
    PostgresStatement(PostgresDriver* driver, QByteArray sql, int parameters)
        : driver_(driver), sql_(std::move(sql)), values_(static_cast<size_t>(parameters)) {}
    ~PostgresStatement() override;

    void Bind(int index, const Value& value) override {
        if (index < 1)
            throw StoreError(ErrorCode::General, QStringLiteral("Parameter %1 out of range").arg(index));
        if (static_cast<size_t>(index) > values_.size())
            values_.resize(static_cast<size_t>(index));
        values_[static_cast<size_t>(index - 1)] = value;
        result_.reset();
    }

    bool Step() override {
        Run();
        if (row_ + 1 < PQntuples(result_.get())) {
            ++row_;
            return true;
        }
        row_ = PQntuples(result_.get());
        return false;
    }

    int ColumnCount() const override {
        const_cast<PostgresStatement*>(this)->Run();
        return PQnfields(result_.get());
    }

    QString ColumnName(int column) const override {
        const_cast<PostgresStatement*>(this)->Run();
        return QString::fromUtf8(PQfname(result_.get(), column));
    }

    Value Column(int column) const override;

    void Reset() override {
        result_.reset();
        row_ = -1;
        std::fill(values_.begin(), values_.end(), Value());
    }

    std::int64_t Changes() const override { return changes_; }

    // Server-side names of the statement, one per shape of parameter types.
    QHash<QByteArray, QByteArray>& Prepared() { return prepared_; }
    void Orphan() { driver_ = nullptr; }

private:
    void Run();

    PostgresDriver* driver_;
    QByteArray sql_;
    std::vector<Value> values_;
    QHash<QByteArray, QByteArray> prepared_;
    Result result_;
    int row_ = -1;
    std::int64_t changes_ = 0;
};

class PostgresDriver final : public Driver {
public:
    PostgresDriver(QString conninfo, int busyTimeoutMs)
        : conninfo_(std::move(conninfo)), busyTimeoutMs_(busyTimeoutMs) {}
    ~PostgresDriver() override;

    const Dialect& dialect() const override { return dialect_; }

    void Open(const QString& path, bool create) override;
    void Close() override;
    bool IsOpen() const override { return conn_ != nullptr; }
    void Attach(const QString& schema, const QString& path) override;
    void Detach(const QString& schema) override;
    std::unique_ptr<Statement> Prepare(const QString& sql) override;
    void ExecuteScript(const QString& sql) override;

    void Begin() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;
    void LockSchemaChanges() override;

    bool TryLockRow(const QString& schema, const QString& table, std::int64_t rowId, const void* owner,
                    const QString& user, LockHolder* holder) override;
    void UnlockRow(const QString& schema, const QString& table, std::int64_t rowId, const void* owner) override;
    void UnlockAll(const void* owner) override;
    LockHolder HolderOf(const QString& schema, const QString& table, std::int64_t rowId) override;

    Result Execute(PostgresStatement* statement, const QByteArray& sql, const std::vector<Value>& values);
    void Forget(PostgresStatement* statement, std::uint64_t generation);

    std::uint64_t Generation() const { return generation_; }

private:
    // Forgets the holder rows kept for the transaction once it has ended either way.
    struct EndOfTransaction {
        explicit EndOfTransaction(PostgresDriver* driver) : driver(driver) {}
        ~EndOfTransaction() {
            try {
                driver->ForgetKeptHolders();
            } catch (...) {
                // A destructor must not throw; holder rows only name who holds
                // a lock, so a failed clean-up can leave a stale name in a lock
                // message at worst, never lost data.
            }
        }
        PostgresDriver* driver;
    };

    struct HeldLock {
        const void* owner;
        QString schema;
    };

    void RequireOpen() const {
        if (conn_ == nullptr)
            throw StoreError(ErrorCode::General, QStringLiteral("Database is not open"));
    }

    PGconn* Connect() const;
    void RefusePassword() const;
    PGconn* LockConnection();
    void ReleaseLocks(const std::vector<std::int64_t>& keys, bool keepHolders = false);
    // Inside a transaction: keeps the lock until it ends (a bounded number).
    void ReleaseLater(std::int64_t key, const QString& physicalSchema);
    // After a transaction: the locks kept for it and the holder rows of the
    // locks released during it go, in one round trip.
    void ForgetKeptHolders();
    // Outside a transaction a connection that the server or the network has
    // closed is opened again; inside one its loss fails the transaction.
    void EnsureConnected();
    // The server schema of a database in memory: its name and this session's number.
    QString WorkSchemaName(const QString& logical) const;
    void Reconnect();
    // The session cannot be used any more: the server or the network closed
    // it, or it was left in a state that refuses every statement.
    bool SessionLost() const { return sessionBroken_ || PQstatus(conn_) == CONNECTION_BAD; }
    [[noreturn]] void ThrowLost();
    Result RunPipeline(const QByteArray& prepareAs, const QByteArray& sql, const QByteArray& name,
                       const std::vector<Oid>& types, const std::vector<const char*>& pointers,
                       const std::vector<int>& lengths, const std::vector<int>& formats, bool moveSavepoint,
                       bool* prepared);

    PGresult* Exec(const QString& sql) { return PQexec(conn_, sql.toUtf8().constData()); }

    void Check(const Result& result);
    void Check(PGresult* raw) { Check(Result(raw)); }
    void Finish(const Result& result);
    void RecoverFromError();
    void DeallocatePending();
    void SetUpSession();
    void UnderSchemaLock(const QStringList& statements, const QList<QList<QByteArray>>& parameters);
    void EnsureShared();
    bool SchemaHoldsTables(const QString& schema);
    void EnsureSchema(const QString& schema, const QString& path);
    void DropStaleWorkSchemas();
    void UpdateSearchPath();

    QString conninfo_;
    int busyTimeoutMs_;
    PostgresDialect dialect_;
    PGconn* conn_ = nullptr;
    PGconn* lockConn_ = nullptr;
    int mainKey_ = 0;
    // The server process number of the first session since Open: it names the
    // work schemas, also after the connection has been opened again.
    int workOwner_ = 0;
    bool savepoint_ = false;
    // The connection broke inside a transaction: every statement fails until
    // the caller ends the transaction, whose commit fails too.
    bool transactionLost_ = false;
    // Set by SessionLost's second cause; the next use connects anew.
    bool sessionBroken_ = false;
    // Holder rows of locks released inside the transaction (the server's
    // row locks keep the rows from other writers until it ends).
    std::vector<std::int64_t> keptHolders_;
    // Locks released inside the transaction but still held on the server,
    // with the server schema of their rows; they go when it ends.
    std::unordered_map<std::int64_t, QString> releasedInTransaction_;
    QSet<QString> memory_;
    QStringList order_;
    std::unordered_map<std::int64_t, HeldLock> held_;
    QSet<PostgresStatement*> statements_;
    QList<QByteArray> pendingDeallocate_;
    std::uint64_t statementCounter_ = 0;
    std::uint64_t generation_ = 1;

    friend class PostgresStatement;
};

} // namespace orvel::store::pg
