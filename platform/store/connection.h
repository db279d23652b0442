#pragma once

#include "platform/store/driver.h"
#include "platform/store/schema.h"
#include "platform/store/store_error.h"
#include "platform/store/value.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace orvel::store {

using Params = QList<Value>;
// Named parameters, as ":paramSeq" in SQL text; names match case-insensitively.
using NamedParams = QMap<QString, Value>;

// A table's definition with the SQL text that every cursor on it builds its
// statements from, made once per connection and definition: opening a cursor
// is part of opening every list.
struct TableLayout {
    std::shared_ptr<const TableDef> definition;
    // Column position by the upper-case name and by the name as declared.
    QHash<QString, int> fieldIndex;
    QStringList quotedColumns;
    // The table's name as statements write it (schema and quotes).
    QString table;
    // The quoted column that code names by its declared name to build a
    // statement; a name the table does not declare throws
    // (TableDef::DeclaredColumnIndex) rather than giving another column.
    const QString& QuotedColumn(const QString& name) const {
        return quotedColumns.at(definition->DeclaredColumnIndex(name));
    }
    // SELECT of the row id and every column; readRow adds the row id's
    // condition, lockedReadRow the engine's lock of the row read.
    QString selectAll;
    QString readRow;
    QString lockedReadRow;
    // Texts its cursors make from it for their statements (an index's
    // order, a filter's conditions, a view's select), by what they depend
    // on beside the layout: made once, as a list opens again and again. A
    // changed table gets a new layout, which starts without them.
    // Never more than kMaxTexts are kept. The reference is good until the
    // next call.
    mutable QHash<QString, QString> texts;
    static constexpr qsizetype kMaxTexts = 128;
    template <typename Build> const QString& Text(const QString& key, Build&& build) const {
        auto known = texts.constFind(key);
        if (known != texts.constEnd())
            return *known;
        QString made = build();
        if (texts.size() >= kMaxTexts)
            texts.clear();
        return *texts.insert(key, std::move(made));
    }
};

// ":name" placeholders (outside quotes) turned into "?"; names in order of use.
struct NamedSql {
    QString sql;
    QStringList names;
};
NamedSql TranslateNamedParameters(const QString& sql);

// Rows a query returned, read in full so that no read lock outlives the call.
struct RowSet {
    QStringList columns;
    std::vector<std::vector<Value>> rows;
    // Column position by name, case-insensitive; -1 when there is none.
    int ColumnIndex(const QString& name) const;
};

// A prepared statement borrowed from the connection's cache; giving it back
// resets it (ends its run and releases its read lock) and clears its bindings.
class StatementLease {
public:
    StatementLease(Statement* statement, bool* inUse) : statement_(statement), inUse_(inUse) {}
    StatementLease(StatementLease&& other) noexcept;
    StatementLease(const StatementLease&) = delete;
    StatementLease& operator=(const StatementLease&) = delete;
    ~StatementLease();
    Statement* operator->() const { return statement_; }
    Statement& operator*() const { return *statement_; }
    // Binds the values to placeholders 1..n.
    void BindAll(const Params& params);

private:
    Statement* statement_;
    bool* inUse_;
};

// Where a caller remembers a statement it runs again and again, so that taking
// it once more skips the lookup by its text. Valid until the connection's cache
// is cleared; then the next Prepare looks the text up again.
struct StatementRef {
    void* entry = nullptr;
    std::uint64_t generation = 0;
};

// The version of the store's own bookkeeping in each file. A file of a higher
// version is refused (NewerFileVersion); a lower one is upgraded step by step
// when it is opened.
inline constexpr int kStoreFileVersion = 2;

// One connection per running program: the main database in a directory, the
// further databases attached to it (one per data directory of the older
// tables, and databases in memory for report work tables), the tables declared
// on them, transactions over all of them at once, and SQL with bound values.
//
// Errors: every failure throws StoreError.
class Cursor;

class Connection {
public:
    // Without a driver the connection uses the default engine (MakeDefaultDriver),
    // chosen again each time it opens.
    explicit Connection(std::unique_ptr<Driver> driver = nullptr);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    enum class OpenMode {
        CreateWhenMissing,
        // A missing or empty database throws DataSetMissing and leaves every
        // file as it was.
        ExistingOnly,
    };
    // Opens "<directory>/<databaseName>.db" as schema "main". The work
    // directory is the private directory for temporary files and is created
    // when missing, once the database is open. lockConflictCode is the error
    // code a record lock conflict raises on this database's tables.
    void Open(const QString& directory, const QString& databaseName, const QString& workDirectory = {},
              int lockConflictCode = ErrorCode::RecordLocked, OpenMode mode = OpenMode::CreateWhenMissing);
    // Also brings the planner's statistics up to date (KeepPlannerStatistics).
    void Close();
    bool IsOpen() const;
    // After a large import: the planner's statistics of the tables this
    // connection used brought up to date where that pays, outside a
    // transaction (Driver::KeepPlannerStatistics). At close this happens anyway.
    void KeepPlannerStatistics() noexcept { driver_->KeepPlannerStatistics(); }
    // Attaches "<directory>/<databaseName>.db" as schema, so one query can join it.
    void Attach(const QString& schema, const QString& directory, const QString& databaseName,
                int lockConflictCode = ErrorCode::OlderRecordLocked);
    // Attaches an empty database in memory (report work tables).
    void AttachMemory(const QString& schema);
    void Detach(const QString& schema);
    bool HasSchema(const QString& schema) const;
    // The data directory of a schema; empty for one in memory.
    QString DirectoryOf(const QString& schema) const;
    QString FileOf(const QString& schema) const;
    const QString& WorkDirectory() const { return workDirectory_; }
    int LockConflictCode(const QString& schema) const;

    // The user named in record-lock conflicts that others see.
    void SetUserName(const QString& user) { userName_ = user; }
    const QString& UserName() const { return userName_; }

    // Whether EnsureTable builds the indexes that a table in a database in
    // memory lacks, or only declares those that are not unique (a cursor
    // orders its rows by a declared index all the same), for the caller to
    // build when its rows make the index worth it (see Dialect::CreateIndex).
    // A table in a data set's file gets every index built.
    enum class NewIndexes { Build, DeclareOnly };
    // Creates the table with its indexes when missing; on an existing table adds
    // columns and indexes that it lacks. Remembers the definition for cursors.
    void EnsureTable(const TableDef& table, const QString& schema = QStringLiteral("main"),
                     NewIndexes newIndexes = NewIndexes::Build);
    // True for a table whose definition the connection holds (see
    // Definition) without asking the engine; a table dropped other than by
    // DropTable may then still count as present.
    bool TableExists(const QString& table, const QString& schema = QStringLiteral("main"));
    // The declared (or stored) definition; throws TableNotFound when the table
    // has none.
    const TableDef& Definition(const QString& table, const QString& schema = QStringLiteral("main"));
    // The same definition, shared: a cursor keeps it alive while a later
    // EnsureTable or DropTable replaces the cached one.
    std::shared_ptr<const TableDef> SharedDefinition(const QString& table,
                                                     const QString& schema = QStringLiteral("main"));
    // The definition with its SQL text (see TableLayout); throws as Definition.
    std::shared_ptr<const TableLayout> SharedLayout(const QString& table,
                                                    const QString& schema = QStringLiteral("main"));
    void DropTable(const QString& table, const QString& schema = QStringLiteral("main"));
    // Removes every row.
    void EmptyTable(const QString& table, const QString& schema = QStringLiteral("main"));

    // One transaction over every attached database. Commit writes through to
    // disk before it returns. Begin while one is open throws.
    void BeginTransaction();
    void Commit();
    // Does nothing when no transaction is open.
    void Rollback();
    bool InTransaction() const;
    // Inside a transaction: no other copy changes the table layouts or the
    // store's bookkeeping of schema until it ends (see Driver::LockSchemaChanges).
    void LockSchemaChanges(const QString& schema = QStringLiteral("main")) { driver_->LockSchemaChanges(schema); }
    // Inside a transaction: see Driver::LockWriteKey.
    void LockWriteKey(const QString& schema, const QString& table, std::int64_t key) {
        driver_->LockWriteKey(schema, table, key);
    }

    // Runs a statement with "?" placeholders; returns the rows changed.
    std::int64_t Execute(const QString& sql, const Params& params = {});
    // Runs a statement with ":name" placeholders; an unset name binds null.
    std::int64_t Execute(const QString& sql, const NamedParams& params);
    RowSet Query(const QString& sql, const Params& params = {});
    RowSet Query(const QString& sql, const NamedParams& params);

    StatementLease Prepare(const QString& sql);
    // The same; ref remembers the statement for the next call with the same text.
    StatementLease Prepare(const QString& sql, StatementRef& ref);
    // A statement's text made once per key: a list opened again and again
    // builds the same texts, and building one costs more than running it.
    // The key names what the text depends on beside this connection's
    // dialect; never more than kMaxSqlTexts are kept.
    template <typename Build> QString SqlText(const QString& key, Build&& build) {
        const auto known = sqlTexts_.constFind(key);
        if (known != sqlTexts_.constEnd())
            return *known;
        if (sqlTexts_.size() >= kMaxSqlTexts)
            sqlTexts_.clear();
        return *sqlTexts_.insert(key, build());
    }
    // Figures computed from a schema's rows (a list's row count, say), kept
    // under a key with the schema's data mark (Driver::MarkOf) of the time:
    // KeptFigures gives them back while the mark is the same, null after any
    // change or where the engine gives no mark. Never more than
    // kMaxKeptFigures are kept.
    const std::vector<std::int64_t>* KeptFigures(const QString& key, const DataMark& mark) const;
    void KeepFigures(const QString& key, const DataMark& mark, std::vector<std::int64_t> figures);
    Driver& driver() { return *driver_; }
    const Dialect& dialect() const { return driver_->dialect(); }

    // Writes the rows that a cursor keeps for a batch (Cursor::
    // SetBatchedAppends), throwing as Cursor::FlushAppends. Every statement
    // of the connection, its commit and its layout changes do this first;
    // a rollback drops them.
    void FlushAppends();
    // Inside a RecoverableWrite.
    bool InRecoverableWrite() const { return recoverableWrites_ > 0; }
    // Inside a SnapshotRead (also one that reads in a caller's transaction).
    bool InSnapshotRead() const { return snapshotReads_ > 0; }

private:
    friend class Cursor;
    friend class RecoverableWrite;
    friend class SnapshotRead;
    struct SchemaInfo {
        QString name;
        QString directory;
        QString file;
        int lockConflictCode = ErrorCode::RecordLocked;
    };
    struct CachedStatement {
        std::unique_ptr<Statement> statement;
        bool inUse = false;
    };

    void PrepareSchema(const QString& schema);
    void DropAppends() noexcept;
    void ClearCache();
    // ClearCache, save that the prepared statements that do not name the
    // table stay.
    void ForgetStatementsOn(const QString& table, const QString& schema);
    // Keeps (or, without a table, drops) a cached definition, noting it when
    // a transaction is open.
    void RememberTable(const QString& key, std::shared_ptr<TableDef> table);
    void ForgetTablesOfTransaction();
    // EnsureTable of a table in memory outside a transaction, by its DDL
    // alone; false where that does not do (columns changed, or a table
    // present that this connection holds no definition of).
    bool EnsureMemoryTable(const TableDef& table, const QString& schema, NewIndexes newIndexes);
    // The table made again under the declaration, its rows kept: where a
    // unique index that goes is a constraint of the table
    // (Dialect::MemoryUniqueIndexesInTable).
    void RebuildMemoryTable(const TableDef& table, const QString& schema);
    // Writes the declaration rows that EnsureMemoryTable left out.
    void WriteUndeclaredMemoryTables();
    const SchemaInfo& Info(const QString& schema) const;
    // TranslateNamedParameters of the text, made once: a report runs the
    // same few statements at every build, and the translation cost a few
    // per cent of a small one.
    NamedSql Translated(const QString& sql);
    static QString Key(const QString& schema, const QString& table);

    std::unique_ptr<Driver> driver_;
    bool defaultEngine_ = false;
    QString defaultServer_;
    QString userName_;
    QString workDirectory_;
    QList<SchemaInfo> schemas_;
    std::unordered_map<QString, std::vector<std::unique_ptr<CachedStatement>>> cache_;
    std::uint64_t cacheGeneration_ = 1; // a StatementRef of an older generation is stale
    QHash<QString, QString> sqlTexts_;
    static constexpr qsizetype kMaxSqlTexts = 256;
    QHash<QString, NamedSql> namedSql_;
    struct KeptFigure {
        DataMark mark;
        std::vector<std::int64_t> figures;
    };
    QHash<QString, KeptFigure> keptFigures_;
    static constexpr qsizetype kMaxKeptFigures = 64;
    QHash<QString, std::shared_ptr<TableDef>> tables_;
    QHash<QString, std::shared_ptr<const TableLayout>> layouts_;
    // Keys of tables_ changed inside the open transaction: a rollback undoes
    // the layouts they describe, so they are read again afterwards.
    QSet<QString> tablesChangedInTransaction_;
    // Keys of tables in memory whose declaration row lags their definition
    // (EnsureMemoryTable), with their schema.
    QHash<QString, QString> undeclaredMemoryTables_;
    // The cursor whose batched appends keep rows (one at a time, so rows
    // reach the engine in the order they were posted).
    Cursor* queuedAppends_ = nullptr;
    bool flushingAppends_ = false;
    int recoverableWrites_ = 0;
    int snapshotReads_ = 0;
};

// Rolls the transaction back when it leaves scope uncommitted, so an exception
// can never leave a transaction open. Begins one when constructed.
class TransactionScope {
public:
    explicit TransactionScope(Connection& connection);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;
    void Commit();
    void Rollback();

private:
    Connection& connection_;
    bool open_ = true;
};

// A few reads that belong together (a list's row count and its first page)
// under one read lock of the files where the engine takes one per statement
// (Driver::BeginSharedRead); the reads see one state of the data. Keep it to
// reads that run straight on: another copy's commit waits until it ends.
// Without a connection (or with a closed one) it does nothing.
class SharedRead {
public:
    explicit SharedRead(Connection* connection);
    ~SharedRead();
    SharedRead(const SharedRead&) = delete;
    SharedRead& operator=(const SharedRead&) = delete;

private:
    Connection* connection_;
};

// Reads of several tables that must agree with each other (a report's
// build, which counts an order in one stage or another, never in both or
// neither): while one is in scope every read of the connection sees one
// committed state of the data sets, fixed by the first read, and writes go
// to the databases in memory only (Driver::BeginSnapshot). No data set's
// write lock is taken, so the reads never wait for another copy's write
// longer than its commit; on an engine whose writers hold the data set alone
// (SQLite) another copy's commit waits until the scope ends instead, so keep
// it to reads that run straight on, never across a question to the user.
// Inside a caller's transaction (or another SnapshotRead) it reads in that.
// Without Finish the scope ends by dropping what was written in memory
// where the engine can (a failed build). Errors: the begin throws as
// Connection::BeginTransaction does, Finish as Commit.
class SnapshotRead {
public:
    explicit SnapshotRead(Connection& connection);
    ~SnapshotRead();
    SnapshotRead(const SnapshotRead&) = delete;
    SnapshotRead& operator=(const SnapshotRead&) = delete;
    // Ends the reads, keeping what was written in memory. A transaction that a
    // failed statement has failed is rolled back without a word: whoever
    // caught that failure tells it.
    void Finish();

private:
    enum class Kind { CallersTransaction, SharedRead, Transaction };
    void End(bool keep);
    Connection& connection_;
    Kind kind_ = Kind::CallersTransaction;
    bool open_ = true;
};

// Where a caller catches a failed statement inside a transaction and goes on
// with that transaction (a fallback write, a row skipped because another copy
// holds it): while one is in scope, a failed statement undoes only itself on
// every engine. Everywhere else a failed statement may fail the whole
// transaction on a server, whose commit then reports the failure; this costs
// a savepoint per write there, so it guards only the statements a caller
// recovers from.
class RecoverableWrite {
public:
    explicit RecoverableWrite(Connection& connection);
    ~RecoverableWrite();
    RecoverableWrite(const RecoverableWrite&) = delete;
    RecoverableWrite& operator=(const RecoverableWrite&) = delete;

private:
    Connection& connection_;
};

// Table definitions to and from the text the store keeps in each file.
QString DefinitionToJson(const TableDef& table);
TableDef DefinitionFromJson(const QString& json);

} // namespace orvel::store
