#pragma once

// The PostgreSQL driver's classes, shared by its source files only.

#include "platform/store/driver.h"
#include "platform/store/postgres_dialect.h"
#include "platform/store/rows_returned.h"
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
// Its second key for the lock of every layout change on the server, which
// copies of an earlier version take alone. Layout changes take it shared, and
// alone only the lock of their own schema (SchemaLockKey): a long transaction
// that made a table keeps other data sets' set-up waiting no more.
constexpr int kSchemaLockKey = 0;
// First key of the write keys of LockWriteKey, apart from the store's own.
constexpr int kWriteKeyLockClass = 0x4F52564B; // "ORVK"
// The second key of the layout lock of one server schema (never kSchemaLockKey).
int SchemaLockKey(const QString& physicalSchema);
// The savepoint that a failed statement inside a transaction rolls back to,
// set only while a caller recovers from failed statements (BeginRecoverable).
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

// The application name of a session: the owner of its work schemas, then the
// process and user that a copy refused one of its record locks shows.
QByteArray HolderName(int workOwner, const QString& user);
// The holder an application name names; empty for another program's session.
LockHolder HolderOfName(const QByteArray& applicationName);

class PostgresDriver;

// A statement's values as libpq takes them, and the shape of their types
// that names the statement prepared for them. Not copied: pointers point
// into texts.
struct BoundValues {
    explicit BoundValues(const std::vector<Value>& values);
    BoundValues(const BoundValues&) = delete;
    BoundValues& operator=(const BoundValues&) = delete;
    int Count() const { return static_cast<int>(pointers.size()); }
    std::vector<Oid> types;
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    std::vector<int> formats;
    QByteArray shape;
};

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
        // Every new result starts before its first row: its shape is taken
        // then, once, instead of asking libpq for it in every cell.
        if (row_ == -1)
            TakeShape();
        if (row_ + 1 < rows_) {
            ++row_;
            ++rowsReturnedOnThread;
            return true;
        }
        row_ = rows_;
        return false;
    }

    int ColumnCount() const override {
        const_cast<PostgresStatement*>(this)->Run();
        return PQnfields(result_.get()) - hidden_;
    }

    QString ColumnName(int column) const override {
        const_cast<PostgresStatement*>(this)->Run();
        return QString::fromUtf8(PQfname(result_.get(), column + hidden_));
    }

    Value Column(int column) const override;

    void Reset() override {
        result_.reset();
        hidden_ = 0;
        row_ = -1;
        std::fill(values_.begin(), values_.end(), Value());
    }

    std::int64_t Changes() const override { return changes_; }

    // Whether the statement is a locked read of one row by its row id, which
    // RunTakingRecordLock can turn into the read that also takes the record lock.
    bool ReadsOneRowLocked(const QString& lockedRead) const;
    // Runs the locked read with the advisory lock of key taken in its row
    // filter: the server takes it only when the row is there, and locks the
    // row only when it got it. Returns whether a row came back; Step then
    // reads it without another round trip.
    bool RunTakingRecordLock(std::int64_t key);
    // Drops the result kept for Step (the bindings stay), so the next Step
    // runs the statement itself.
    void DropResult() {
        result_.reset();
        row_ = -1;
        hidden_ = 0;
    }

    // Takes the result of a run that the driver sent with others in one
    // round trip (MarkWith): Step reads its rows without running it again.
    void TakeResult(Result result) {
        result_ = std::move(result);
        row_ = -1;
        changes_ = 0;
        hidden_ = 0;
    }
    // Runs the statement, a plain select, with the server's snapshot as a
    // hidden first column: its data mark (PostgresDriver::MarkOf) read by
    // the very snapshot that read its rows, in the round trip of the rows.
    // Step and Column then read the rows as the statement's own. The mark
    // comes only with a row; none when the select gave none, or when it
    // cannot carry the column (the caller then reads the mark itself).
    std::optional<DataMark> RunCarryingMark();
    // Runs the statement now, unless its rows are there already.
    void RunNow() { Run(); }
    const QByteArray& Sql() const { return sql_; }
    const std::vector<Value>& Values() const { return values_; }

    // Server-side names of the statement, one per shape of parameter types.
    QHash<QByteArray, QByteArray>& Prepared() { return prepared_; }
    void Orphan() { driver_ = nullptr; }

private:
    void Run();
    void TakeShape();

    PostgresDriver* driver_;
    QByteArray sql_;
    std::vector<Value> values_;
    QHash<QByteArray, QByteArray> prepared_;
    // The same read taking the record lock (RunTakingRecordLock), made when first needed.
    std::unique_ptr<PostgresStatement> lockingRead_;
    // The same read with the snapshot column before its own (RunCarryingMark),
    // made when first needed; refused once the server would not take it.
    std::unique_ptr<PostgresStatement> markedRead_;
    bool carriesNoMark_ = false;
    Result result_;
    // Leading columns of the result that the statement's own columns follow.
    int hidden_ = 0;
    int row_ = -1;
    // The rows and the column types of result_, taken by the first Step.
    int rows_ = 0;
    std::vector<Oid> types_;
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
    void BeginSnapshot() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;
    void BeginRecoverable() override;
    void EndRecoverable() noexcept override;
    bool TransactionFailed() const override {
        return transactionLost_ || (conn_ != nullptr && PQtransactionStatus(conn_) == PQTRANS_INERROR);
    }
    void LockSchemaChanges(const QString& schema) override;
    void LockWriteKey(const QString& schema, const QString& table, std::int64_t key) override;

    bool TryLockRow(const QString& schema, const QString& table, std::int64_t rowId, const void* owner,
                    const QString& user, LockHolder* holder) override;
    void UnlockRow(const QString& schema, const QString& table, std::int64_t rowId, const void* owner) override;
    void UnlockAll(const void* owner) override;
    bool TryLockRowForRead(const QString& schema, const QString& table, std::int64_t rowId, const void* owner,
                           const QString& user, LockHolder* holder, Statement& read) override;
    std::vector<RefusedRow> LockRows(const QString& schema, const QString& table,
                                     const std::vector<std::int64_t>& rowIds, const void* owner, const QString& user,
                                     RefusalWait wait) override;
    LockHolder HolderOf(const QString& schema, const QString& table, std::int64_t rowId) override;
    std::optional<DataMark> MarkOf(const QString& schema) override;
    bool MarksWithRead() const override { return true; }
    std::optional<DataMark> MarkWith(const QString& schema, Statement& next) override;

    Result Execute(PostgresStatement* statement, const QByteArray& sql, const std::vector<Value>& values);
    void Forget(PostgresStatement* statement, std::uint64_t generation);

    std::uint64_t Generation() const { return generation_; }
    // Registers a statement made by the driver or a statement itself (its
    // server-side names are forgotten when the session is opened again).
    void Adopt(PostgresStatement* statement) { statements_.insert(statement); }

private:
    // Releases the record locks kept for the transaction once it has ended either way.
    struct EndOfTransaction {
        explicit EndOfTransaction(PostgresDriver* driver) : driver(driver) {}
        ~EndOfTransaction() { driver->ReleaseTransactionLocks(); }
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
    // One try of the advisory lock of key on the main session; never waits.
    bool TryAdvisoryLock(std::int64_t key);
    // Sets the application name that a refused copy reads when the user
    // differs from the one the session names (HolderName).
    void NameHolder(const QString& user);
    // Who holds the advisory lock of key or, with a row, the transaction that
    // has changed or locked the row; empty when nobody does.
    LockHolder LookUpHolder(std::int64_t key, const QString& tableSql, std::int64_t rowId);
    void ReleaseLocks(const std::vector<std::int64_t>& keys);
    // Names this copy as the holder of rows whose locks a long transaction
    // releases before it ends (the server's row locks still refuse them), on
    // a connection of its own whose writes others see at once.
    void KeepHolderRows(const std::vector<std::int64_t>& keys);
    void ForgetHolderRows() noexcept;
    // Inside a transaction: keeps the lock until it ends (a bounded number).
    void ReleaseLater(std::int64_t key, const QString& physicalSchema);
    // After a transaction: the locks kept for it go, in one round trip; a
    // failure is swallowed (it runs from a destructor): the locks then go
    // with the session.
    void ReleaseTransactionLocks() noexcept;
    // COMMIT, and in the same round trip the release of the locks kept for
    // the transaction; the result is COMMIT's.
    Result CommitReleasingKeptLocks();
    // The statement that, sent after COMMIT in the same round trip, releases
    // the locks kept for the transaction; empty when none are kept.
    QByteArray ReleaseKeptLocksSql() const;
    // The session's locks went with it (it was opened again or closed).
    void ForgetLocks();
    // Outside a transaction a connection that the server or the network has
    // closed is opened again; inside one its loss fails the transaction.
    // probe: look at the socket for a session the server has closed
    // (without it a lost session is found by the next statement).
    void EnsureConnected(bool probe = true);
    // The server schema of a database in memory: its name and this session's number.
    QString WorkSchemaName(const QString& logical) const;
    void Reconnect();
    // The session cannot be used any more: the server or the network closed
    // it, or it was left in a state that refuses every statement.
    bool SessionLost() const { return sessionBroken_ || PQstatus(conn_) == CONNECTION_BAD; }
    [[noreturn]] void ThrowLost();
    // An earlier statement failed outside BeginRecoverable: the server refuses
    // everything until the transaction ends, so the caller is told why.
    void RefuseAfterFailure() const;
    // Begin, with the text that begins the transaction (its isolation).
    void BeginWith(const QString& begin);
    Result RunPipeline(const QByteArray& prepareAs, const QByteArray& sql, const QByteArray& name,
                       const std::vector<Oid>& types, const std::vector<const char*>& pointers,
                       const std::vector<int>& lengths, const std::vector<int>& formats, bool moveSavepoint,
                       bool* prepared);

    // Leaves pipeline mode; readToSync: every result up to the pipeline's end
    // is read first (the parts that were sent all went).
    void EndPipeline(bool readToSync);
    // The snapshot statement, made on first use.
    PostgresStatement& DataMarkStatement();

    PGresult* Exec(const QString& sql) { return PQexec(conn_, sql.toUtf8().constData()); }

    void Check(const Result& result);
    void Check(PGresult* raw) { Check(Result(raw)); }
    void Finish(const Result& result);
    void RecoverFromError();
    void DeallocatePending();
    void SetUpSession();
    // Throws ServerReadOnly when the session's transactions may not write.
    void RefuseReadOnlySession();
    // Waits for the layout lock of a server schema and keeps it until the transaction ends.
    void LockLayoutOf(const QString& physicalSchema);
    void UnderSchemaLock(const QString& physicalSchema, const QStringList& statements,
                         const QList<QList<QByteArray>>& parameters);
    void EnsureShared();
    bool SchemaHoldsTables(const QString& schema);
    void EnsureSchema(const QString& schema, const QString& path);
    void DropStaleWorkSchemas();
    void UpdateSearchPath();

    QString conninfo_;
    int busyTimeoutMs_;
    PostgresDialect dialect_;
    PGconn* conn_ = nullptr;
    // Opened only when a transaction first releases locks before its end.
    PGconn* holderConn_ = nullptr;
    // Holder rows written for the open transaction (under the complements
    // of the keys, where a copy that takes the lock meanwhile does not
    // overwrite them); deleted when it ends.
    std::vector<std::int64_t> keptHolders_;
    int mainKey_ = 0;
    // The server process number of the first session since Open: it names the
    // work schemas, also after the connection has been opened again.
    int workOwner_ = 0;
    // Begun here and not yet ended (the session may have been lost meanwhile).
    bool transactionOpen_ = false;
    // Nesting of BeginRecoverable; while above zero every change inside a
    // transaction moves kSavepoint past it.
    int recoverable_ = 0;
    // kSavepoint is set and a failed statement returns to it.
    bool savepoint_ = false;
    // The connection broke inside a transaction: every statement fails until
    // the caller ends the transaction, whose commit fails too.
    bool transactionLost_ = false;
    // Set by SessionLost's second cause; the next use connects anew.
    bool sessionBroken_ = false;
    // Locks released inside the transaction but still held on the server,
    // with the server schema of their rows; they go when it ends.
    std::unordered_map<std::int64_t, QString> releasedInTransaction_;
    // The user the session's application name names; unset after a rollback,
    // which also undoes the name set inside the transaction.
    QString namedUser_;
    bool holderNamed_ = false;
    // The driver's own statements of the record locks, prepared on first use.
    std::unique_ptr<PostgresStatement> tryLock_;
    std::unique_ptr<PostgresStatement> tryLocks_; // several keys at once
    std::unique_ptr<PostgresStatement> unlock_;
    std::unique_ptr<PostgresStatement> nameHolder_;
    // The server's snapshot, which MarkOf gives as the data mark.
    std::unique_ptr<PostgresStatement> dataMark_;
    // The server has no snapshot function (before version 13): no mark.
    bool noDataMark_ = false;
    QSet<QString> memory_;
    QStringList order_;
    std::unordered_map<std::int64_t, HeldLock> held_;
    QSet<PostgresStatement*> statements_;
    QList<QByteArray> pendingDeallocate_;
    // Server-side names of RELEASE and SAVEPOINT of kSavepoint on this session; empty until first prepared.
    QByteArray releaseName_;
    QByteArray markName_;
    std::uint64_t statementCounter_ = 0;
    std::uint64_t generation_ = 1;

    friend class PostgresStatement;
};

} // namespace orvel::store::pg
