#pragma once

#include "platform/store/dialect.h"
#include "platform/store/record_locks.h"
#include "platform/store/value.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace orvel::store {

// One prepared statement of an engine. Placeholders are numbered from 1.
// Every failure throws StoreError.
class Statement {
public:
    virtual ~Statement() = default;
    virtual void Bind(int index, const Value& value) = 0;
    // Runs to the next row; false when there is none (or for statements without rows).
    virtual bool Step() = 0;
    virtual int ColumnCount() const = 0;
    virtual QString ColumnName(int column) const = 0;
    virtual Value Column(int column) const = 0;
    // Columns first .. first + count - 1 into targets (one value each), as
    // Column reads them. An engine may keep the texts of one call in one
    // shared block (a row's texts in one allocation instead of one each);
    // each value still reads as its own text, ended by a NUL.
    virtual void ColumnsInto(int first, Value* const* targets, int count) const {
        for (int i = 0; i < count; ++i)
            *targets[i] = Column(first + i);
    }
    // Ends the run and clears the bindings, so the statement can be used again
    // and holds no read lock on the files.
    virtual void Reset() = 0;
    // Rows changed by the last run of a data-changing statement.
    virtual std::int64_t Changes() const = 0;
    // The row id of the last row that the last run of an insert wrote, where
    // the dialect TellsInsertedRowId; 0 elsewhere.
    virtual std::int64_t InsertedRowId() const { return 0; }
};

// An engine behind the store: the connection to its files, statements,
// transactions and record locks: the embedded SQLite, or a PostgreSQL server
// that keeps each attached data directory as a schema and its record locks as
// advisory locks.
// What Driver::MarkOf gives: the engine's count of commits it has seen to
// the schema's file and this connection's count of changed rows; a server
// gives its own mark as text instead.
struct DataMark {
    std::int64_t version = 0;
    std::int64_t changes = 0;
    QByteArray text;
    bool operator==(const DataMark&) const = default;
};

class Driver {
public:
    virtual ~Driver() = default;
    virtual const Dialect& dialect() const = 0;

    // The main database. For SQLite path is the database file. Without create
    // a database that is missing or holds no table is refused with
    // DataSetMissing, and nothing is made on the disk or the server.
    virtual void Open(const QString& path, bool create) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // A further database under its schema name; an empty path attaches a
    // database in memory (report work tables), which has no record locks.
    virtual void Attach(const QString& schema, const QString& path) = 0;
    virtual void Detach(const QString& schema) = 0;

    virtual std::unique_ptr<Statement> Prepare(const QString& sql) = 0;
    // Runs statements without parameters or rows (schema changes, pragmas).
    virtual void ExecuteScript(const QString& sql) = 0;

    // Brings the query planner's statistics of the tables this connection
    // used up to date where that pays (a table never measured, or grown much
    // since), cheaply and without waiting for other copies; outside a
    // transaction only. An engine that keeps them itself does nothing.
    // Never throws: a failure leaves the statistics as they were.
    virtual void KeepPlannerStatistics() noexcept {}

    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;
    // Between these two calls (which nest) a failed statement inside a
    // transaction undoes only itself, so the caller can catch it and go on.
    // Elsewhere an engine may fail the whole transaction on a failed
    // statement (its commit then fails); SQLite undoes the statement alone
    // anyway, so it has nothing to do. EndRecoverable never throws.
    virtual void BeginRecoverable() {}
    virtual void EndRecoverable() noexcept {}
    // Inside a transaction that a failed statement (or a lost connection)
    // has failed as a whole: it can only be rolled back.
    virtual bool TransactionFailed() const { return false; }
    // Between these two calls (which nest) the reads made outside a
    // transaction share one read lock of the files, where the engine would
    // otherwise take and drop one for every statement (SQLite in its
    // rollback-journal mode: a lock, a look for a hot journal and a read of
    // the change counter, about 12 us a statement). For a few reads that
    // belong together, such as a list's row count and its first page:
    // another copy's commit waits until EndSharedRead, so nothing may wait on
    // the user in between. Begin ends the shared read before it begins its
    // transaction, and InTransaction stays false inside one. Engines whose
    // statements take no such lock (a server) do nothing. EndSharedRead never
    // throws.
    virtual void BeginSharedRead() {}
    virtual void EndSharedRead() noexcept {}
    // Outside a transaction: begins reads that all see one committed state
    // of every attached data set, the one that stood at the first of them,
    // and that take no write lock of a data set, so that they never wait for
    // another copy's write longer than its commit; this connection may write
    // its databases in memory meanwhile. Where SnapshotIsTransaction it is a
    // transaction, ended by Commit (which keeps what was written in memory)
    // or Rollback; elsewhere a shared read (BeginSharedRead), ended by
    // EndSharedRead. Here: a plain transaction.
    virtual bool SnapshotIsTransaction() const { return true; }
    virtual void BeginSnapshot() { Begin(); }
    // A mark of the schema's rows: two equal marks mean no other copy has
    // committed to the schema and this connection has changed no row in
    // between, so a figure computed from the rows then still holds. Read
    // inside a shared read or a transaction, it holds for the reads that
    // follow there. Empty where the engine gives no such mark; a server gives
    // none inside a transaction, where this connection's own changes would
    // not move it.
    virtual std::optional<DataMark> MarkOf(const QString& schema) {
        (void)schema;
        return std::nullopt;
    }
    // Whether MarkWith reads the mark and a statement in one round trip (a
    // server); elsewhere a caller reads the mark alone and the rows when it
    // needs them, since a round trip costs nothing there.
    virtual bool MarksWithRead() const { return false; }
    // MarkOf, then the bound read next run after it, in one round trip once
    // next is prepared on the session: its rows are then there for Step
    // without running it again. Only where MarksWithRead.
    virtual std::optional<DataMark> MarkWith(const QString& schema, Statement& next) {
        (void)next;
        return MarkOf(schema);
    }
    // Inside a transaction: waits until no other copy changes the layout of
    // the tables of schema or its bookkeeping, and keeps them from doing so
    // until the transaction ends. Other schemas (other data sets, other
    // copies' work databases) stay free. Where every writer holds the data set
    // alone (SQLite) there is nothing to do.
    virtual void LockSchemaChanges(const QString& schema) { (void)schema; }
    // Inside a transaction: waits until no other copy's transaction holds the
    // same key of the table, and holds it until this transaction ends. A
    // writer that looks for a row and adds one only when there is none (one
    // unposted payment per invoice) takes the key first, so two copies never
    // both find it missing; several keys are taken in ascending order. Where
    // every writer holds the data set alone (SQLite) there is nothing to do.
    virtual void LockWriteKey(const QString& schema, const QString& table, std::int64_t key) {
        (void)schema, (void)table, (void)key;
    }

    // Record locks of one row of a table of a schema; refused at once when held
    // by another copy or by another owner of this process.
    virtual bool TryLockRow(const QString& schema, const QString& table, std::int64_t rowId, const void* owner,
                            const QString& user, LockHolder* holder) = 0;
    // The record lock of an edit with the locked read of its row (read: the
    // prepared statement of Dialect::LockedRead, bound), in one round trip
    // where the engine can: read's rows are then there for Step without
    // running it again. The row is locked on the engine only when the record
    // lock is granted. Otherwise as TryLockRow, the caller running read.
    virtual bool TryLockRowForRead(const QString& schema, const QString& table, std::int64_t rowId, const void* owner,
                                   const QString& user, LockHolder* holder, Statement& read) {
        (void)read;
        return TryLockRow(schema, table, rowId, owner, user, holder);
    }
    // A row that LockRows refused, with who holds it.
    struct RefusedRow {
        std::int64_t rowId = 0;
        LockHolder holder;
    };
    // Whether LockRows tries a refused row again for a moment before the
    // refusal stands, as TryLockRow does where a killed copy's locks go only a
    // moment after it (the server's). NoWait is for a caller that retries
    // itself, one row at a time in its own order: two copies that each hold
    // a row the other asked for would otherwise wait on each other inside
    // the call until the moment is over.
    enum class RefusalWait { Wait, NoWait };
    // Several rows of one table, each as TryLockRow for owner, in fewer calls
    // where the engine can (one server round trip instead of one a row). The
    // rows not given back are held by owner until UnlockRow or UnlockAll.
    virtual std::vector<RefusedRow> LockRows(const QString& schema, const QString& table,
                                             const std::vector<std::int64_t>& rowIds, const void* owner,
                                             const QString& user, RefusalWait wait) {
        (void)wait;
        std::vector<RefusedRow> refused;
        for (const std::int64_t rowId : rowIds) {
            LockHolder holder;
            if (!TryLockRow(schema, table, rowId, owner, user, &holder))
                refused.push_back(RefusedRow{rowId, holder});
        }
        return refused;
    }
    virtual void UnlockRow(const QString& schema, const QString& table, std::int64_t rowId, const void* owner) = 0;
    virtual void UnlockAll(const void* owner) = 0;
    // Who last held the record lock of a row (for the message of a copy that
    // finds the row changed in another copy's open transaction); empty when
    // the engine does not know.
    virtual LockHolder HolderOf(const QString& schema, const QString& table, std::int64_t rowId) {
        (void)schema, (void)table, (void)rowId;
        return {};
    }
};

// The embedded default. busyTimeoutMs is how long a copy waits for another
// copy's write transaction before it fails with DatabaseBusy.
std::unique_ptr<Driver> MakeSqliteDriver(int busyTimeoutMs = 10000);

// A PostgreSQL server for several workstations on one data set; conninfo is a
// libpq connection string (postgres_driver.h tells how the data is laid out).
std::unique_ptr<Driver> MakePostgresDriver(const QString& conninfo, int busyTimeoutMs = 10000);

// The engine of connections made without a driver: PostgreSQL at the server
// set here (a libpq conninfo, from the settings file), the embedded SQLite
// while it is empty. A connection takes the choice in force when it opens.
void SetDefaultServer(const QString& conninfo);
QString DefaultServer();
std::unique_ptr<Driver> MakeDefaultDriver();
// The busy timeout of the drivers MakeDefaultDriver makes from now on
// (10000 ms unless set), for a copy that must not wait as long; returns the
// one it replaces.
int SetDefaultBusyTimeout(int busyTimeoutMs);

} // namespace orvel::store
