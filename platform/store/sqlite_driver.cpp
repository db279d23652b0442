#include "platform/store/commit_sync.h"
#include "platform/store/driver.h"
#include "platform/store/rows_returned.h"
#include "platform/store/sqlite_unsynced_vfs.h"
#include "platform/store/store_error.h"
#include "platform/store/store_logging.h"
#include "platform/store/upper_contains.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvel::store {

namespace {

// The folder of a database file of the connection that cannot be written:
// the file was opened read-only (its own mode), or its folder refuses the
// journal. Empty for an in-memory database and for a writable one.
QString UnwritableFolderOf(sqlite3* db, const char* schema) {
    const char* file = sqlite3_db_filename(db, schema);
    if (file == nullptr || *file == '\0')
        return {};
    const QString folder = QFileInfo(QFile::decodeName(file)).absolutePath();
    return sqlite3_db_readonly(db, schema) == 1 || !FolderWritable(folder) ? folder : QString();
}

// Of every database of the connection, the first whose folder cannot be written.
QString UnwritableFolderOf(sqlite3* db) {
    for (int i = 0; const char* schema = sqlite3_db_name(db, i); ++i) {
        if (QString folder = UnwritableFolderOf(db, schema); !folder.isEmpty())
            return folder;
    }
    return {};
}

// Every SQLite failure becomes a StoreError here and nowhere else.
[[noreturn]] void Raise(sqlite3* db, int rc, const QString& context = {}) {
    const QString engineText =
        db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const QString text = context.isEmpty() ? engineText : context + QStringLiteral(": ") + engineText;
    int code = ErrorCode::General;
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        code = ErrorCode::KeyViolation;
        break;
    case SQLITE_CONSTRAINT_NOTNULL:
        code = ErrorCode::RequiredField;
        break;
    default:
        switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            code = ErrorCode::DatabaseBusy;
            break;
        case SQLITE_FULL:
            code = ErrorCode::DiskFull;
            break;
        case SQLITE_READONLY:
            code = ErrorCode::ReadOnly;
            break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            code = ErrorCode::DamagedFile;
            break;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN: {
            // A write that found no room, or a journal the folder refused, is
            // reported as an I/O error or a file that would not open.
            const int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
            code = systemError == ENOSPC         ? ErrorCode::DiskFull
                   : IsWriteRefused(systemError) ? ErrorCode::ReadOnly
                                                 : ErrorCode::IoError;
            break;
        }
        case SQLITE_ERROR:
            code =
                engineText.startsWith(QLatin1String("no such table")) ? ErrorCode::TableNotFound : ErrorCode::SqlError;
            break;
        default:
            break;
        }
    }
    throw StoreError(code, text, code == ErrorCode::ReadOnly && db != nullptr ? UnwritableFolderOf(db) : QString());
}

void UpperFunction(sqlite3_context* context, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const int length = sqlite3_value_bytes(args[0]);
    const QByteArray upper = QString::fromUtf8(text, length).toUpper().toUtf8();
    sqlite3_result_text(context, upper.constData(), static_cast<int>(upper.size()), SQLITE_TRANSIENT);
}

void DeleteNeedle(void* needle) {
    delete static_cast<QString*>(needle);
}

// orvel_upper_contains(text, needle): 1 when the text, upper-cased as
// orvel_upper does it, contains the needle (upper-cased by the caller), as
// orvel_upper(text) LIKE '%needle%' would answer without its wild cards; null
// when either is null. A search calls it once per row with one needle, which
// is converted once and kept with the statement.
void UpperContainsFunction(sqlite3_context* context, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL || sqlite3_value_type(args[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    QString converted;
    const auto* needle = static_cast<const QString*>(sqlite3_get_auxdata(context, 1));
    if (needle == nullptr) {
        converted =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(args[1])), sqlite3_value_bytes(args[1]));
        needle = &converted;
        // The engine may drop the copy at once; this call uses its own.
        sqlite3_set_auxdata(context, 1, std::make_unique<QString>(converted).release(), &DeleteNeedle);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    sqlite3_result_int(context, UpperContains(text, sqlite3_value_bytes(args[0]), *needle) ? 1 : 0);
}

Value SqliteValueOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return Value(static_cast<std::int64_t>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return Value(sqlite3_value_double(value));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return Value::Text(QByteArray(text, sqlite3_value_bytes(value)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
        return Value::Blob(QByteArray(data, sqlite3_value_bytes(value)));
    }
    default:
        return Value();
    }
}

class SqliteStatement final : public Statement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~SqliteStatement() override { sqlite3_finalize(stmt_); }

    void Bind(int index, const Value& value) override {
        int rc = SQLITE_OK;
        switch (value.GetKind()) {
        case Value::Kind::Null:
            rc = sqlite3_bind_null(stmt_, index);
            break;
        case Value::Kind::Integer:
            rc = sqlite3_bind_int64(stmt_, index, value.ToInt());
            break;
        case Value::Kind::Real:
            rc = sqlite3_bind_double(stmt_, index, value.ToDouble());
            break;
        case Value::Kind::Text: {
            const QByteArray& bytes = value.StoredBytes();
            // The server keeps a text only up to a NUL and refuses it; so
            // does this engine, so that no data set holds what the other cannot.
            if (bytes.contains('\0'))
                throw StoreError(ErrorCode::TextHoldsNul, QStringLiteral("A text value holds a NUL character"));
            rc = sqlite3_bind_text64(stmt_, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case Value::Kind::Blob: {
            const QByteArray& bytes = value.StoredBytes();
            rc = sqlite3_bind_blob64(stmt_, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            Raise(db_, rc);
    }

    bool Step() override {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            ++rowsReturnedOnThread;
            return true;
        }
        if (rc == SQLITE_DONE) {
            changes_ = sqlite3_changes64(db_);
            return false;
        }
        const int error = sqlite3_extended_errcode(db_);
        sqlite3_reset(stmt_);
        Raise(db_, error);
    }

    int ColumnCount() const override { return sqlite3_column_count(stmt_); }
    QString ColumnName(int column) const override { return QString::fromUtf8(sqlite3_column_name(stmt_, column)); }

    Value Column(int column) const override {
        // The column's value taken once and read through it: each
        // sqlite3_column_* call would find the column again. The connection
        // is opened without a mutex (SQLITE_OPEN_NOMUTEX) and used by one
        // thread at a time, which is all an unprotected value asks for.
        return SqliteValueOf(sqlite3_column_value(stmt_, column));
    }

    void ColumnsInto(int first, Value* const* targets, int count) const override {
        // A row's texts share one block: a page of rows then costs an
        // allocation per row, not one per text, and frees as few.
        constexpr int kNear = 32;
        if (count > kNear) {
            Statement::ColumnsInto(first, targets, count);
            return;
        }
        std::array<sqlite3_value*, kNear> values{};
        // Of each column, the bytes of a text that goes into the block; 0 for the others.
        std::array<int, kNear> sizes{};
        qsizetype bytes = 0;
        int texts = 0;
        for (int i = 0; i < count; ++i) {
            sqlite3_value* value = sqlite3_column_value(stmt_, first + i);
            values[static_cast<size_t>(i)] = value;
            if (sqlite3_value_type(value) == SQLITE_TEXT) {
                const int size = sqlite3_value_bytes(value);
                sizes[static_cast<size_t>(i)] = size;
                bytes += size > 0 ? size + 1 : 0;
                texts += size > 0 ? 1 : 0;
            }
        }
        if (texts < 2) {
            for (int i = 0; i < count; ++i)
                *targets[i] = SqliteValueOf(values[static_cast<size_t>(i)]);
            return;
        }
        QByteArray block(bytes, Qt::Uninitialized);
        char* at = block.data();
        for (int i = 0; i < count; ++i) {
            sqlite3_value* value = values[static_cast<size_t>(i)];
            const int size = sizes[static_cast<size_t>(i)];
            if (size == 0) {
                *targets[i] = SqliteValueOf(value);
                continue;
            }
            std::memcpy(at, sqlite3_value_text(value), static_cast<size_t>(size));
            at[size] = '\0';
            // A view of the block that holds a reference to it: the text
            // outlives the block's other texts as any text would.
            QByteArray::DataPointer piece = block.data_ptr();
            piece.ptr = at;
            piece.size = size;
            *targets[i] = Value::Text(QByteArray(std::move(piece)));
            at += size + 1;
        }
    }

    void Reset() override {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    std::int64_t Changes() const override { return changes_; }
    std::int64_t InsertedRowId() const override { return sqlite3_last_insert_rowid(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    std::int64_t changes_ = 0;
};

// The engine's page caches take their pages one by one instead of a first
// block of twenty: each temporary table of a statement (a RETURNING list, a
// sort, a UNION) has a cache of its own, and a block of that size lies above
// what the allocator keeps when it is given back, so the heap shrinks after
// the statement and grows again, page fault by page fault, in the next one:
// more than a small report's whole query. Settable only before the engine's
// first use in the process; later calls change nothing.
void TakeCachePagesOneByOne() {
    static const int configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    (void)configured;
}

class SqliteDriver final : public Driver {
public:
    explicit SqliteDriver(int busyTimeoutMs) : busyTimeoutMs_(busyTimeoutMs) {}
    ~SqliteDriver() override { Close(); }

    const Dialect& dialect() const override { return dialect_; }

    void Open(const QString& path, bool create) override {
        Close();
        const QFileInfo info(path);
        if (!create && !info.isFile())
            throw StoreError(ErrorCode::DataSetMissing, info.exists() || info.isSymLink()
                                                            ? QStringLiteral("%1 is not a database file").arg(path)
                                                            : QStringLiteral("%1 does not exist").arg(path));
        const QByteArray file = QFile::encodeName(path);
        // CREATE also without create: the flag is the connection's, and the
        // databases it attaches later are made when missing. The main file's
        // presence was checked above.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        TakeCachePagesOneByOne();
        sqlite3* db = nullptr;
        // The files it attaches go through the same file layer.
        const int rc = sqlite3_open_v2(file.constData(), &db, flags, CommitsReachDisk() ? nullptr : UnsyncedVfsName());
        if (rc != SQLITE_OK) {
            const QString text = db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
            // A new data set in a folder that cannot be written: the engine
            // tries the file read-only too, so its last errno may be ENOENT.
            const bool refused = (db != nullptr && IsWriteRefused(sqlite3_system_errno(db))) ||
                                 (!info.exists() && !FolderWritable(info.absolutePath()));
            sqlite3_close(db);
            if (refused)
                throw StoreError(ErrorCode::ReadOnly, QStringLiteral("Cannot create %1: %2").arg(path, text),
                                 info.absolutePath());
            throw StoreError(ErrorCode::IoError, QStringLiteral("Cannot open %1: %2").arg(path, text));
        }
        db_ = db;
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_handler(db_, &SqliteDriver::OnBusy, this);
        watched_.clear();
        Watch(path);
        sqlite3_create_function_v2(db_, "orvel_upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, UpperFunction,
                                   nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, "orvel_upper_contains", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   UpperContainsFunction, nullptr, nullptr, nullptr);
        if (!create && !HoldsTables(path)) {
            Close();
            throw StoreError(ErrorCode::DataSetMissing, QStringLiteral("%1 holds no tables").arg(path));
        }
        try {
            // Every save, record id and record lock writes there: a data set
            // that cannot be written is refused when it opens, not at the
            // first save after the user's work.
            RefuseUnwritable("main", path);
            // A sort or temporary table that outgrows its share of the page
            // cache goes on in memory rather than in a file written and read
            // back: a report's sort of its rows in reading order, for one.
            ExecuteScript(QStringLiteral("PRAGMA temp_store = MEMORY"));
            ConfigureSchema(QStringLiteral("main"));
            SetLocks(QStringLiteral("main"), std::make_shared<RecordLockFile>(path));
        } catch (...) {
            Close();
            throw;
        }
    }

    void Close() override {
        locks_.clear();
        watched_.clear();
        sharedReads_ = 0;
        sharedReadOpen_ = false;
        sharedBegin_.reset();
        sharedEnd_.reset();
        snapshotLocks_.reset();
        snapshotLocksText_.clear();
        dataVersions_.clear();
        if (db_ != nullptr) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
        }
    }

    bool IsOpen() const override { return db_ != nullptr; }

    void Attach(const QString& schema, const QString& path) override {
        RequireOpen();
        auto stmt = Prepare(QStringLiteral("ATTACH DATABASE ? AS ?"));
        stmt->Bind(1, path.isEmpty() ? Value(":memory:") : Value(path));
        stmt->Bind(2, Value(schema));
        try {
            stmt->Step();
        } catch (const StoreError& error) {
            // A missing file that its folder does not let the engine make.
            if (error.code() == ErrorCode::ReadOnly && error.folder().isEmpty())
                throw StoreError(error.code(), error.message(), QFileInfo(path).absolutePath());
            throw;
        }
        if (!path.isEmpty()) {
            try {
                RefuseUnwritable(schema.toUtf8(), path);
            } catch (...) {
                try {
                    Detach(schema);
                } catch (const StoreError& detachError) {
                    qCWarning(lcStore) << "detaching" << schema << "failed:" << detachError.message();
                }
                throw;
            }
            Watch(path);
            ConfigureSchema(schema);
            SetLocks(schema, std::make_shared<RecordLockFile>(path));
        }
    }

    void Detach(const QString& schema) override {
        RequireOpen();
        auto stmt = Prepare(QStringLiteral("DETACH DATABASE ?"));
        stmt->Bind(1, Value(schema));
        stmt->Step();
        SetLocks(schema, nullptr);
        dataVersions_.erase(schema);
    }

    std::unique_ptr<Statement> Prepare(const QString& sql) override {
        RequireOpen();
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v3(db_, text.constData(), static_cast<int>(text.size()),
                                          SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK)
            Raise(db_, rc);
        return std::make_unique<SqliteStatement>(db_, stmt);
    }

    void ExecuteScript(const QString& sql) override {
        RequireOpen();
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
        sqlite3_free(error);
        if (rc != SQLITE_OK)
            Raise(db_, sqlite3_extended_errcode(db_));
    }

    void KeepPlannerStatistics() noexcept override {
        if (db_ == nullptr || sqlite3_get_autocommit(db_) == 0)
            return;
        // Without statistics SQLite may walk a list's key index with a look-up
        // per row where scanning a column would do. optimize measures only the
        // tables whose indexes this connection's queries weighed and that were
        // never measured or have grown 25-fold, so a table is measured again
        // only after it has grown that much. Each index is read whole: a
        // sample reads its first rows only, and where they share one value of
        // the leading column (the active, undeleted rows of a list index) it
        // takes that column to pick a few hundred rows, and the planner then
        // walks the whole list by that index to find one customer by name.
        // Another copy's write transaction is not waited for: a later close
        // does it.
        sqlite3_busy_handler(db_, nullptr, nullptr);
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, "PRAGMA analysis_limit = 0; PRAGMA optimize;", nullptr, nullptr, &error);
        if (rc != SQLITE_OK)
            qCInfo(lcStore) << "planner statistics not brought up to date:" << (error != nullptr ? error : "");
        sqlite3_free(error);
        sqlite3_busy_handler(db_, &SqliteDriver::OnBusy, this);
    }

    void Begin() override {
        EndSharedReadNow();
        ExecuteScript(dialect_.BeginTransaction());
    }
    void Commit() override {
        ExecuteScript(QStringLiteral("COMMIT"));
        ReleaseTransactionLocks();
    }
    void Rollback() override {
        if (InTransaction())
            ExecuteScript(QStringLiteral("ROLLBACK"));
        ReleaseTransactionLocks();
    }
    bool InTransaction() const override {
        return db_ != nullptr && sqlite3_get_autocommit(db_) == 0 && !sharedReadOpen_;
    }

    void BeginSharedRead() override {
        if (db_ == nullptr)
            return;
        // Inside a transaction the reads already share its locks.
        if (sharedReads_ == 0 && sqlite3_get_autocommit(db_) != 0) {
            // A deferred transaction takes the read lock with its first read
            // and keeps it until its end.
            if (!sharedBegin_)
                sharedBegin_ = Prepare(QStringLiteral("BEGIN DEFERRED"));
            sharedBegin_->Step();
            sharedBegin_->Reset();
            sharedReadOpen_ = true;
        }
        ++sharedReads_;
    }

    // One deferred transaction: a file's read lock stays until its end, and
    // a commit of another copy needs the lock of every file it writes, so
    // nothing read here changes under the reads. Writes to the databases in
    // memory take no lock of the files. The read locks of all files are
    // taken at once, in the order in which a commit takes its write locks:
    // a file first read half-way could be held by a commit that waits for
    // one this read holds, and each would wait for the other.
    bool SnapshotIsTransaction() const override { return false; }
    void BeginSnapshot() override {
        BeginSharedRead();
        if (!sharedReadOpen_ || locks_.empty())
            return;
        QStringList reads;
        for (const auto& [schema, file] : locks_)
            reads << QStringLiteral("(SELECT 1 FROM %1.sqlite_master LIMIT 1)").arg(dialect_.Quote(schema));
        const QString text = QStringLiteral("SELECT ") + reads.join(QStringLiteral(", "));
        try {
            if (snapshotLocksText_ != text) {
                snapshotLocks_ = Prepare(text);
                snapshotLocksText_ = text;
            }
            snapshotLocks_->Step();
            snapshotLocks_->Reset();
        } catch (...) {
            EndSharedRead();
            throw;
        }
    }

    std::optional<DataMark> MarkOf(const QString& schema) override {
        RequireOpen();
        // The pragma starts the read a shared read has begun, which is when
        // the engine looks for other copies' commits.
        std::unique_ptr<Statement>& version = dataVersions_[schema];
        if (!version)
            version = Prepare(QStringLiteral("PRAGMA %1.data_version").arg(dialect_.Quote(schema)));
        struct ResetAfter {
            Statement& statement;
            ~ResetAfter() { statement.Reset(); }
        } reset{*version};
        if (!version->Step())
            return std::nullopt;
        // The version does not count this connection's own commits; the
        // changed rows count those, and its changes not yet committed.
        return DataMark{version->Column(0).ToInt(), sqlite3_total_changes64(db_), {}};
    }

    void EndSharedRead() noexcept override {
        if (sharedReads_ == 0 || --sharedReads_ > 0)
            return;
        EndSharedReadNow();
    }

    bool TryLockRow(const QString& schema, const QString& table, std::int64_t rowId, const void* owner,
                    const QString& user, LockHolder* holder) override {
        RecordLockFile* file = LocksOf(schema);
        if (file == nullptr)
            return true;
        return file->TryLock(KeyOf(table, rowId), owner, table, user, holder);
    }

    // The rows' bytes in turn and the table's byte once, where TryLockRow
    // looks at the table for every row. Never waits, as TryLockRow.
    std::vector<RefusedRow> LockRows(const QString& schema, const QString& table,
                                     const std::vector<std::int64_t>& rowIds, const void* owner, const QString& user,
                                     RefusalWait wait) override {
        (void)wait;
        RecordLockFile* file = LocksOf(schema);
        if (file == nullptr)
            return {};
        std::vector<std::uint64_t> keys;
        keys.reserve(rowIds.size());
        for (const std::int64_t rowId : rowIds)
            keys.push_back(KeyOf(table, rowId));
        std::vector<RefusedRow> refused;
        for (RecordLockFile::Refused& row : file->TryLockMany(keys, owner, table, user))
            refused.push_back(RefusedRow{rowIds[row.index], std::move(row.holder)});
        return refused;
    }

    void UnlockRow(const QString& schema, const QString& table, std::int64_t rowId, const void* owner) override {
        if (RecordLockFile* file = LocksOf(schema))
            file->Unlock(KeyOf(table, rowId), owner, InTransaction());
    }

    void UnlockAll(const void* owner) override {
        const bool inTransaction = InTransaction();
        for (const auto& [schema, file] : locks_)
            file->UnlockAll(owner, inTransaction);
    }

private:
    // A file of the data set whose commits tell that the copy holding it is
    // getting on: every committed write transaction rewrites the file (its
    // change counter at least), so its modification time moves. Looked at
    // with stat only: opening and closing the file in this process would drop
    // the engine's own POSIX locks on it.
    struct WatchedFile {
        QByteArray path;
        std::int64_t stamp = 0;
    };

    void Watch(const QString& path) {
        const QByteArray native = QFile::encodeName(path);
        watched_.push_back(WatchedFile{native, ChangeStamp(native)});
    }

    static std::int64_t ChangeStamp(const QByteArray& path) {
        struct stat status;
        if (::stat(path.constData(), &status) != 0)
            return 0;
        return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec +
               static_cast<std::int64_t>(status.st_size);
    }

    // Whether any watched file has had a commit since the last look.
    bool OthersCommitted() {
        bool moved = false;
        for (WatchedFile& file : watched_) {
            const std::int64_t now = ChangeStamp(file.path);
            moved = moved || now != file.stamp;
            file.stamp = now;
        }
        return moved;
    }

    // Another copy holds the data set. A copy waits its turn for as long as
    // the holder keeps committing (several copies writing in turn), and gives
    // up with DatabaseBusy only when nothing has been committed for
    // busyTimeoutMs: a holder that is stuck, not one that is busy. The waits
    // are short so that a turn between two commits of the others is not missed.
    static int OnBusy(void* self, int count) {
        auto* driver = static_cast<SqliteDriver*>(self);
        if (count == 0) {
            driver->busySince_.start();
            driver->OthersCommitted();
        } else if (driver->OthersCommitted()) {
            driver->busySince_.restart();
        }
        if (driver->busySince_.elapsed() >= driver->busyTimeoutMs_)
            return 0;
        sqlite3_sleep(count < 10 ? 1 : count < 100 ? 2 : 5);
        return 1;
    }

    // Ends the transaction of a shared read, which reads only; a write made
    // inside one anyway is committed here, or rolled back and logged.
    void EndSharedReadNow() noexcept {
        if (!sharedReadOpen_)
            return;
        sharedReadOpen_ = false;
        if (db_ == nullptr || sqlite3_get_autocommit(db_) != 0)
            return;
        try {
            if (!sharedEnd_)
                sharedEnd_ = Prepare(QStringLiteral("COMMIT"));
            sharedEnd_->Step();
            sharedEnd_->Reset();
        } catch (const StoreError& error) {
            qCWarning(lcStore) << "ending a shared read failed:" << error.message();
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        } catch (...) {
            // Preparing the statement ran out of memory: the transaction is
            // still dropped, so no read lock stays behind.
            qCWarning(lcStore) << "ending a shared read failed";
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }

    void ReleaseTransactionLocks() {
        for (const auto& [schema, file] : locks_)
            file->ReleaseTransactionLocks();
    }

    // The folder is named as the caller gave it, not as the engine resolved it.
    void RefuseUnwritable(const QByteArray& schema, const QString& path) {
        if (!UnwritableFolderOf(db_, schema.constData()).isEmpty())
            throw StoreError(ErrorCode::ReadOnly, QStringLiteral("%1 or its folder cannot be written").arg(path),
                             QFileInfo(path).absolutePath());
    }

    // Reads the schema, which also tells a file that is no database at all.
    bool HoldsTables(const QString& path) {
        sqlite3_stmt* stmt = nullptr;
        int rc =
            sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' LIMIT 1", -1, &stmt, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        const QString text = QString::fromUtf8(sqlite3_errmsg(db_));
        Close();
        throw StoreError(ErrorCode::IoError, QStringLiteral("Cannot read %1: %2").arg(path, text));
    }

    void RequireOpen() const {
        if (db_ == nullptr)
            throw StoreError(ErrorCode::General, QStringLiteral("Database is not open"));
    }

    // Rollback journal, not WAL, and synchronous on: a transaction over
    // several attached files is atomic only with both, through the engine's
    // super-journal. FULL makes every commit reach the disk before it returns;
    // where commits need not (commit_sync.h) the connection's file layer
    // makes the syncs return at once instead (sqlite_unsynced_vfs.h).
    void ConfigureSchema(const QString& schema) {
        ExecuteScript(QStringLiteral("PRAGMA %1.journal_mode = DELETE; PRAGMA %1.synchronous = FULL;")
                          .arg(dialect_.Quote(schema)));
    }

    RecordLockFile* LocksOf(const QString& schema) const {
        // Runs on every edit: a few schemas at most, so no lower-cased copy.
        for (const auto& [name, file] : locks_) {
            if (name.compare(schema, Qt::CaseInsensitive) == 0)
                return file.get();
        }
        return nullptr;
    }

    // An edit loop locks rows of one table: its name is hashed once.
    std::uint64_t KeyOf(const QString& table, std::int64_t rowId) {
        if (table != hashedTable_) {
            hashedTable_ = table;
            tableHash_ = RecordLockFile::TableHash(table);
        }
        return RecordLockFile::KeyOf(tableHash_, rowId);
    }

    // Replaces the lock files of a schema; nullptr removes them.
    void SetLocks(const QString& schema, std::shared_ptr<RecordLockFile> file) {
        std::erase_if(locks_, [&](const auto& entry) { return entry.first.compare(schema, Qt::CaseInsensitive) == 0; });
        if (file)
            locks_.emplace_back(schema, std::move(file));
    }

    SqliteDialect dialect_;
    sqlite3* db_ = nullptr;
    int busyTimeoutMs_;
    std::vector<WatchedFile> watched_;
    QElapsedTimer busySince_; // time without a commit of the others
    std::vector<std::pair<QString, std::shared_ptr<RecordLockFile>>> locks_;
    // Nesting depth of BeginSharedRead, and whether the outermost one began
    // the engine's transaction (it does not inside a transaction of ours).
    int sharedReads_ = 0;
    bool sharedReadOpen_ = false;
    std::unique_ptr<Statement> sharedBegin_;
    std::unique_ptr<Statement> sharedEnd_;
    // The read that takes the read locks of every file (BeginSnapshot), for
    // the files attached when it was made.
    std::unique_ptr<Statement> snapshotLocks_;
    QString snapshotLocksText_;
    std::unordered_map<QString, std::unique_ptr<Statement>> dataVersions_;
    QString hashedTable_;
    std::uint64_t tableHash_ = RecordLockFile::TableHash(QString());
};

} // namespace

std::unique_ptr<Driver> MakeSqliteDriver(int busyTimeoutMs) {
    return std::make_unique<SqliteDriver>(busyTimeoutMs);
}

} // namespace orvel::store
