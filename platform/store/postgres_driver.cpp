#include "platform/store/postgres_driver.h"

#include "platform/store/postgres_dialect.h"
#include "platform/store/store_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace orvel::store {

namespace {

constexpr const char* kSavepoint = "orvel_write";
// First key of the two-part advisory locks of the store itself (row locks use
// the one-part form, which the server keeps apart).
constexpr int kStoreLockClass = 0x4F52564C; // "ORVL"
constexpr int kSchemaLockKey = 0;           // creating shared schemas and tables
// A refused row lock is waited for this long before the refusal stands: the
// server frees the locks of a copy that was killed only when it notices, a
// moment after the copy has gone.
constexpr int kDeadHolderWaitMs = 250;
// Owner of a lock whose cursor let go inside a transaction: the lock stays
// until the transaction ends, so no other copy reads the row's old value and
// writes over the change before it is committed.
const char kTransactionOwnerTag = 0;
const void* const kTransactionOwner = &kTransactionOwnerTag;
constexpr Oid kInt8Oid = 20;
constexpr Oid kFloat8Oid = 701;
constexpr Oid kByteaOid = 17;
const QByteArray kMarkerTitle = "Orvel data set on a PostgreSQL server";
const QRegularExpression kSchemaName(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));

QString DefaultServerHolder(const QString* set = nullptr) {
    static QString server;
    if (set != nullptr)
        server = *set;
    return server;
}

// Every server failure becomes a StoreError here and nowhere else.
int CodeOfState(const QByteArray& state) {
    if (state == "23505")
        return ErrorCode::KeyViolation;
    if (state == "23502")
        return ErrorCode::RequiredField;
    if (state == "55P03" || state == "40P01" || state == "40001" || state == "57014")
        return ErrorCode::DatabaseBusy;
    if (state == "42P01" || state == "3F000")
        return ErrorCode::TableNotFound;
    if (state.startsWith("42"))
        return ErrorCode::SqlError;
    if (state.startsWith("08") || state.startsWith("53") || state.startsWith("58") || state.startsWith("28") ||
        state.startsWith("57"))
        return ErrorCode::IoError;
    return ErrorCode::General;
}

StoreError ErrorOf(PGconn* conn, const PGresult* result) {
    if (result == nullptr)
        return StoreError(ErrorCode::IoError, QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    const char* detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL);
    QString text = primary != nullptr ? QString::fromUtf8(primary) : QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (detail != nullptr)
        text += QStringLiteral(" (%1)").arg(QString::fromUtf8(detail));
    const int code = state != nullptr                   ? CodeOfState(QByteArray(state))
                     : PQstatus(conn) == CONNECTION_BAD ? ErrorCode::IoError
                                                        : ErrorCode::General;
    return StoreError(code, text);
}

bool Succeeded(const PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

void IgnoreNotice(void*, const char*) {}

QByteArray SanitisedName(const QString& text, int maxLength) {
    QByteArray name;
    for (const QChar c : text.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            name += static_cast<char>(c.unicode());
        else if (!name.endsWith('_'))
            name += '_';
        if (name.size() >= maxLength)
            break;
    }
    if (name.isEmpty() || (name[0] >= '0' && name[0] <= '9'))
        name.prepend('s');
    return name;
}

QString SchemaForPath(const QString& path) {
    const QFileInfo info(path);
    const QString clean = QDir::cleanPath(info.absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(clean.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QString::fromLatin1(SanitisedName(info.completeBaseName(), 24) + '_' + hash);
}

QString ReadMarker(QFile& file) {
    const QByteArray head = file.read(4096);
    if (head.startsWith("SQLite format 3"))
        throw StoreError(ErrorCode::IoError,
                         QStringLiteral("%1 is a database of the embedded engine, not a data set of the server")
                             .arg(file.fileName()));
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("schema=")) {
            const QString schema = QString::fromUtf8(trimmed.mid(7)).trimmed();
            if (kSchemaName.match(schema).hasMatch())
                return schema;
        }
    }
    throw StoreError(ErrorCode::IoError, QStringLiteral("%1 names no server schema").arg(file.fileName()));
}

} // namespace

QString ServerSchemaOfFile(const QString& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return ReadMarker(file);
        if (file.exists())
            throw StoreError(ErrorCode::IoError, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        const QString schema = SchemaForPath(path);
        // NewOnly: of two copies that start at once, one writes and the other reads.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QByteArray text = kMarkerTitle + "\nschema=" + schema.toUtf8() + '\n';
            if (file.write(text) != text.size() || !file.flush()) {
                file.remove();
                throw StoreError(ErrorCode::IoError,
                                 QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
            }
            return schema;
        }
        if (!file.exists())
            throw StoreError(ErrorCode::IoError, QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()));
    }
    throw StoreError(ErrorCode::IoError, QStringLiteral("Cannot read %1").arg(path));
}

std::int64_t ServerLockKey(const QString& physicalSchema, const QString& table, std::int64_t rowId) {
    const QByteArray text = physicalSchema.toUtf8() + '\0' + FoldIdentifier(table).toUtf8() + '\0' +
                            QByteArray::number(static_cast<qlonglong>(rowId));
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Sha1);
    std::uint64_t key = 0;
    std::memcpy(&key, hash.constData(), sizeof key);
    return static_cast<std::int64_t>(key);
}

void SetDefaultServer(const QString& conninfo) {
    const QString trimmed = conninfo.trimmed();
    DefaultServerHolder(&trimmed);
}

QString DefaultServer() {
    return DefaultServerHolder();
}

std::unique_ptr<Driver> MakeDefaultDriver() {
    const QString server = DefaultServer();
    return server.isEmpty() ? MakeSqliteDriver() : MakePostgresDriver(server);
}

namespace {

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

// Highest $n of a statement, outside quotes.
int ParameterCount(const QByteArray& sql) {
    int highest = 0;
    char quote = 0;
    for (int i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '$' && i + 1 < sql.size() && sql[i + 1] >= '0' && sql[i + 1] <= '9') {
            int n = 0;
            int j = i + 1;
            while (j < sql.size() && sql[j] >= '0' && sql[j] <= '9')
                n = n * 10 + (sql[j++] - '0');
            highest = std::max(highest, n);
            i = j - 1;
        }
    }
    return highest;
}

class PostgresDriver final : public Driver {
public:
    PostgresDriver(QString conninfo, int busyTimeoutMs)
        : conninfo_(std::move(conninfo)), busyTimeoutMs_(busyTimeoutMs) {}
    ~PostgresDriver() override {
        for (PostgresStatement* statement : std::as_const(statements_))
            statement->Orphan();
        Close();
    }

    const Dialect& dialect() const override { return dialect_; }

    void Open(const QString& path) override {
        Close();
        conn_ = Connect();
        try {
            SetUpSession();
            EnsureShared();
            DropStaleWorkSchemas();
            const QString schema = ServerSchemaOfFile(path);
            EnsureSchema(schema, QFileInfo(path).absoluteFilePath());
            // The same on every workstation, whatever its Qt: the first 32 bits of a SHA-1.
            const QByteArray digest = QCryptographicHash::hash(schema.toUtf8(), QCryptographicHash::Sha1);
            std::memcpy(&mainKey_, digest.constData(), sizeof mainKey_);
            dialect_.MapSchema(QStringLiteral("main"), schema);
            order_ << QStringLiteral("main");
            UpdateSearchPath();
        } catch (...) {
            Close();
            throw;
        }
    }

    void Close() override {
        if (conn_ != nullptr) {
            for (const QString& schema : std::as_const(memory_)) {
                Result r(Exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE")
                                  .arg(dialect_.Dialect::Quote(dialect_.PhysicalSchema(schema)))));
            }
            PQfinish(conn_);
            conn_ = nullptr;
        }
        if (lockConn_ != nullptr) {
            // The server drops a closed session's locks only when its backend has
            // gone; released here, they are free by the time Close returns.
            if (!held_.empty())
                Result(PQexec(lockConn_, "WITH d AS (DELETE FROM orvel_shared.record_lock_holders WHERE "
                                         "backend_pid = pg_backend_pid()) SELECT pg_advisory_unlock_all()"));
            PQfinish(lockConn_);
            lockConn_ = nullptr;
        }
        held_.clear();
        memory_.clear();
        order_.clear();
        dialect_.ClearSchemas();
        pendingDeallocate_.clear();
        savepoint_ = false;
        ++generation_;
    }

    bool IsOpen() const override { return conn_ != nullptr; }

    void Attach(const QString& schema, const QString& path) override {
        RequireOpen();
        const QString key = schema.toLower();
        QString physical;
        if (path.isEmpty()) {
            physical = QString::fromLatin1("orvel_tmp_%1_").arg(PQbackendPID(conn_)) +
                       QString::fromLatin1(SanitisedName(schema, 30));
            const QString quoted = dialect_.Dialect::Quote(physical);
            Check(Exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(quoted)));
            Check(Exec(QStringLiteral("CREATE SCHEMA %1").arg(quoted)));
            memory_ << key;
        } else {
            physical = ServerSchemaOfFile(path);
            EnsureSchema(physical, QFileInfo(path).absoluteFilePath());
        }
        dialect_.MapSchema(key, physical);
        order_.removeAll(key);
        order_ << key;
        UpdateSearchPath();
    }

    void Detach(const QString& schema) override {
        RequireOpen();
        const QString key = schema.toLower();
        if (memory_.contains(key)) {
            Check(Exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE")
                           .arg(dialect_.Dialect::Quote(dialect_.PhysicalSchema(key)))));
            memory_.remove(key);
        } else {
            const QString physical = dialect_.PhysicalSchema(key);
            std::vector<std::int64_t> keys;
            for (auto it = held_.begin(); it != held_.end();) {
                if (it->second.schema == physical) {
                    keys.push_back(it->first);
                    it = held_.erase(it);
                } else {
                    ++it;
                }
            }
            ReleaseLocks(keys);
        }
        dialect_.UnmapSchema(key);
        order_.removeAll(key);
        UpdateSearchPath();
    }

    std::unique_ptr<Statement> Prepare(const QString& sql) override {
        RequireOpen();
        const QByteArray text = sql.toUtf8();
        auto statement = std::make_unique<PostgresStatement>(this, text, ParameterCount(text));
        statements_.insert(statement.get());
        return statement;
    }

    void ExecuteScript(const QString& sql) override {
        RequireOpen();
        Result result(Exec(sql));
        Finish(result);
    }

    void Begin() override {
        RequireOpen();
        Check(Exec(QStringLiteral("BEGIN")));
        try {
            // One writer per data set at a time, as the embedded engine has it.
            const QByteArray classKey = QByteArray::number(kStoreLockClass);
            const QByteArray setKey = QByteArray::number(mainKey_);
            const char* values[] = {classKey.constData(), setKey.constData()};
            Check(Result(PQexecParams(conn_, "SELECT pg_advisory_xact_lock($1::integer, $2::integer)", 2, nullptr,
                                      values, nullptr, nullptr, 0)));
            Check(Exec(QStringLiteral("SAVEPOINT ") + QLatin1String(kSavepoint)));
        } catch (...) {
            Result(Exec(QStringLiteral("ROLLBACK")));
            throw;
        }
        savepoint_ = true;
    }

    void Commit() override {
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

    void Rollback() override {
        savepoint_ = false;
        const LocksOfTransaction release(this);
        if (InTransaction())
            Check(Exec(QStringLiteral("ROLLBACK")));
    }

    bool InTransaction() const override {
        if (conn_ == nullptr)
            return false;
        const PGTransactionStatusType status = PQtransactionStatus(conn_);
        return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
    }

    bool TryLockRow(const QString& schema, const QString& table, std::int64_t rowId, const void* owner,
                    const QString& user, LockHolder* holder) override {
        RequireOpen();
        if (memory_.contains(schema.toLower()))
            return true;
        const QString physical = dialect_.PhysicalSchema(schema);
        const std::int64_t key = ServerLockKey(physical, table, rowId);
        const auto found = held_.find(key);
        if (found != held_.end()) {
            if (found->second.owner == owner)
                return true;
            if (found->second.owner == kTransactionOwner) {
                found->second.owner = owner;
                return true;
            }
            if (holder != nullptr)
                *holder = LockHolder{table, user, static_cast<std::int64_t>(::getpid())};
            return false;
        }
        PGconn* conn = LockConnection();
        const QByteArray keyText = QByteArray::number(static_cast<qlonglong>(key));
        const QByteArray tableText = table.toUtf8();
        const QByteArray userText = user.toUtf8();
        const QByteArray pidText = QByteArray::number(static_cast<qlonglong>(::getpid()));
        const char* values[] = {keyText.constData(), tableText.constData(), userText.constData(), pidText.constData()};
        // Takes the lock and, only when it got it, names itself as the holder;
        // when refused, reads who holds it. One round trip either way.
        Result result(PQexecParams(
            conn,
            "WITH l AS (SELECT pg_try_advisory_lock($1::bigint) AS ok), "
            "w AS (INSERT INTO orvel_shared.record_lock_holders (lock_key, table_name, user_name, pid, backend_pid) "
            "SELECT $1::bigint, $2::text, $3::text, $4::bigint, pg_backend_pid() FROM l WHERE l.ok "
            "ON CONFLICT (lock_key) DO UPDATE SET table_name = EXCLUDED.table_name, user_name = EXCLUDED.user_name, "
            "pid = EXCLUDED.pid, backend_pid = EXCLUDED.backend_pid) "
            "SELECT l.ok, h.table_name, h.user_name, h.pid FROM l LEFT JOIN orvel_shared.record_lock_holders h "
            "ON NOT l.ok AND h.lock_key = $1::bigint",
            4, nullptr, values, nullptr, nullptr, 0));
        if (!Succeeded(result.get()))
            throw ErrorOf(conn, result.get());
        if (PQntuples(result.get()) > 0 && PQgetvalue(result.get(), 0, 0)[0] == 't') {
            held_.emplace(key, HeldLock{owner, physical});
            return true;
        }
        Result waited(
            PQexecParams(conn, "SELECT pg_advisory_lock($1::bigint)", 1, nullptr, values, nullptr, nullptr, 0));
        if (Succeeded(waited.get())) {
            held_.emplace(key, HeldLock{owner, physical});
            Result named(PQexecParams(conn,
                                      "INSERT INTO orvel_shared.record_lock_holders (lock_key, table_name, user_name, "
                                      "pid, backend_pid) VALUES ($1::bigint, $2::text, $3::text, $4::bigint, "
                                      "pg_backend_pid()) ON CONFLICT (lock_key) DO UPDATE SET table_name = "
                                      "EXCLUDED.table_name, user_name = EXCLUDED.user_name, pid = EXCLUDED.pid, "
                                      "backend_pid = EXCLUDED.backend_pid",
                                      4, nullptr, values, nullptr, nullptr, 0));
            return true;
        }
        const char* state = PQresultErrorField(waited.get(), PG_DIAG_SQLSTATE);
        if (state == nullptr || std::strcmp(state, "55P03") != 0)
            throw ErrorOf(conn, waited.get());
        if (holder != nullptr) {
            *holder = LockHolder{};
            if (PQntuples(result.get()) > 0 && !PQgetisnull(result.get(), 0, 1)) {
                holder->table = QString::fromUtf8(PQgetvalue(result.get(), 0, 1));
                holder->user = QString::fromUtf8(PQgetvalue(result.get(), 0, 2));
                holder->pid = QByteArray(PQgetvalue(result.get(), 0, 3)).toLongLong();
            }
        }
        return false;
    }

    void UnlockRow(const QString& schema, const QString& table, std::int64_t rowId, const void* owner) override {
        if (conn_ == nullptr || memory_.contains(schema.toLower()))
            return;
        const std::int64_t key = ServerLockKey(dialect_.PhysicalSchema(schema), table, rowId);
        const auto found = held_.find(key);
        if (found == held_.end() || found->second.owner != owner)
            return;
        if (InTransaction()) {
            found->second.owner = kTransactionOwner;
            return;
        }
        held_.erase(found);
        ReleaseLocks({key});
    }

    void UnlockAll(const void* owner) override {
        if (InTransaction()) {
            for (auto& [key, lock] : held_) {
                if (lock.owner == owner)
                    lock.owner = kTransactionOwner;
            }
            return;
        }
        ReleaseOwnedBy(owner);
    }

    void ReleaseOwnedBy(const void* owner) {
        std::vector<std::int64_t> keys;
        for (auto it = held_.begin(); it != held_.end();) {
            if (it->second.owner == owner) {
                keys.push_back(it->first);
                it = held_.erase(it);
            } else {
                ++it;
            }
        }
        ReleaseLocks(keys);
    }

    // Runs a prepared statement with its values; the statement keeps the
    // server-side name per shape of parameter types.
    Result Execute(PostgresStatement* statement, const QByteArray& sql, const std::vector<Value>& values) {
        RequireOpen();
        DeallocatePending();
        const int count = static_cast<int>(values.size());
        std::vector<Oid> types(static_cast<size_t>(count), 0);
        std::vector<QByteArray> texts(static_cast<size_t>(count));
        std::vector<const char*> pointers(static_cast<size_t>(count), nullptr);
        std::vector<int> lengths(static_cast<size_t>(count), 0);
        std::vector<int> formats(static_cast<size_t>(count), 0);
        QByteArray shape(count, 'u');
        for (int i = 0; i < count; ++i) {
            const Value& value = values[static_cast<size_t>(i)];
            QByteArray& text = texts[static_cast<size_t>(i)];
            switch (value.kind()) {
            case Value::Kind::Null:
                continue;
            case Value::Kind::Integer:
                types[i] = kInt8Oid;
                shape[i] = 'i';
                text = QByteArray::number(static_cast<qlonglong>(value.toInt()));
                break;
            case Value::Kind::Real: {
                types[i] = kFloat8Oid;
                shape[i] = 'r';
                const double d = value.toDouble();
                text = std::isnan(d)   ? QByteArray("NaN")
                       : std::isinf(d) ? QByteArray(d > 0 ? "Infinity" : "-Infinity")
                                       : QByteArray::number(d, 'g', 17);
                break;
            }
            case Value::Kind::Text:
                // Left to the server, so a text given for a number column is read as that number.
                text = value.bytes();
                break;
            case Value::Kind::Blob:
                types[i] = kByteaOid;
                shape[i] = 'b';
                formats[i] = 1;
                text = value.bytes();
                break;
            }
            pointers[i] = text.constData();
            lengths[i] = static_cast<int>(text.size());
        }
        QByteArray& name = statement->Prepared()[shape];
        if (name.isEmpty()) {
            const QByteArray candidate = "orvel_" + QByteArray::number(++statementCounter_);
            Result prepared(PQprepare(conn_, candidate.constData(), sql.constData(), count, types.data()));
            if (!Succeeded(prepared.get())) {
                statement->Prepared().remove(shape);
                StoreError error = ErrorOf(conn_, prepared.get());
                RecoverFromError();
                throw error;
            }
            name = candidate;
        }
        Result result(
            PQexecPrepared(conn_, name.constData(), count, pointers.data(), lengths.data(), formats.data(), 0));
        Finish(result);
        return result;
    }

    void Forget(PostgresStatement* statement, std::uint64_t generation) {
        statements_.remove(statement);
        if (generation != generation_)
            return;
        for (const QByteArray& name : std::as_const(statement->Prepared()))
            pendingDeallocate_ << name;
    }

    std::uint64_t Generation() const { return generation_; }

private:
    // Frees the locks kept for the transaction once it has ended either way.
    struct LocksOfTransaction {
        explicit LocksOfTransaction(PostgresDriver* driver) : driver(driver) {}
        ~LocksOfTransaction() {
            try {
                if (!driver->InTransaction())
                    driver->ReleaseOwnedBy(kTransactionOwner);
            } catch (...) {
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

    PGconn* Connect() const {
        RefusePassword();
        PGconn* conn = PQconnectdb(conninfo_.toUtf8().constData());
        if (PQstatus(conn) != CONNECTION_OK) {
            // libpq's message names host and reason, never the password.
            const QString text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
            PQfinish(conn);
            throw StoreError(ErrorCode::IoError, QStringLiteral("Cannot connect to the database server: %1").arg(text));
        }
        PQsetNoticeProcessor(conn, IgnoreNotice, nullptr);
        if (PQsetClientEncoding(conn, "UTF8") != 0) {
            PQfinish(conn);
            throw StoreError(ErrorCode::IoError, QStringLiteral("The database server does not take UTF-8"));
        }
        const QByteArray timeout = QByteArray::number(busyTimeoutMs_) + "ms";
        const char* values[] = {timeout.constData()};
        Result result(PQexecParams(conn,
                                   "SELECT set_config('lock_timeout', $1, false), "
                                   "set_config('synchronous_commit', 'on', false), "
                                   "set_config('client_min_messages', 'warning', false)",
                                   1, nullptr, values, nullptr, nullptr, 0));
        if (!Succeeded(result.get())) {
            StoreError error = ErrorOf(conn, result.get());
            PQfinish(conn);
            throw error;
        }
        return conn;
    }

    // The conninfo comes from the settings file, where no password may stand in
    // clear; libpq finds it in the password file, a service file or PGPASSWORD.
    void RefusePassword() const {
        char* error = nullptr;
        PQconninfoOption* options = PQconninfoParse(conninfo_.toUtf8().constData(), &error);
        if (options == nullptr) {
            const QString text = error != nullptr ? QString::fromUtf8(error).trimmed() : QString();
            PQfreemem(error);
            throw StoreError(ErrorCode::IoError, QStringLiteral("Invalid database server setting: %1").arg(text));
        }
        bool password = false;
        for (PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
            if (std::strcmp(option->keyword, "password") == 0 && option->val != nullptr && option->val[0] != '\0')
                password = true;
        }
        PQconninfoFree(options);
        if (password)
            throw StoreError(ErrorCode::IoError,
                             QStringLiteral("The database server setting holds a password; keep it in the password "
                                            "file (~/.pgpass), a service file or PGPASSWORD instead"));
    }

    PGconn* LockConnection() {
        if (lockConn_ == nullptr || PQstatus(lockConn_) != CONNECTION_OK) {
            if (lockConn_ != nullptr) {
                // Locks of a lost connection are gone on the server too.
                PQfinish(lockConn_);
                lockConn_ = nullptr;
                held_.clear();
            }
            lockConn_ = Connect();
            const QByteArray wait = QByteArray::number(kDeadHolderWaitMs) + "ms";
            const char* values[] = {wait.constData()};
            Result set(PQexecParams(lockConn_, "SELECT set_config('lock_timeout', $1, false)", 1, nullptr, values,
                                    nullptr, nullptr, 0));
            if (!Succeeded(set.get()))
                throw ErrorOf(lockConn_, set.get());
        }
        return lockConn_;
    }

    void ReleaseLocks(const std::vector<std::int64_t>& keys) {
        if (keys.empty() || lockConn_ == nullptr)
            return;
        QByteArray array = "{";
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i > 0)
                array += ',';
            array += QByteArray::number(static_cast<qlonglong>(keys[i]));
        }
        array += '}';
        const char* values[] = {array.constData()};
        Result result(PQexecParams(lockConn_,
                                   "WITH d AS (DELETE FROM orvel_shared.record_lock_holders WHERE lock_key = "
                                   "ANY($1::bigint[]) AND backend_pid = pg_backend_pid()) "
                                   "SELECT pg_advisory_unlock(k) FROM unnest($1::bigint[]) AS k",
                                   1, nullptr, values, nullptr, nullptr, 0));
        if (!Succeeded(result.get()))
            throw ErrorOf(lockConn_, result.get());
    }

    PGresult* Exec(const QString& sql) { return PQexec(conn_, sql.toUtf8().constData()); }

    void Check(const Result& result) {
        if (!Succeeded(result.get())) {
            StoreError error = ErrorOf(conn_, result.get());
            RecoverFromError();
            throw error;
        }
    }
    void Check(PGresult* raw) { Check(Result(raw)); }

    // After a statement ran inside a transaction: a failure undoes only the
    // statement (back to the savepoint), a change moves the savepoint past it.
    void Finish(const Result& result) {
        Check(result);
        if (savepoint_ && std::strncmp(PQcmdStatus(result.get()), "SELECT", 6) != 0) {
            Check(Exec(QStringLiteral("RELEASE SAVEPOINT %1; SAVEPOINT %1").arg(QLatin1String(kSavepoint))));
        }
    }

    void RecoverFromError() {
        if (conn_ == nullptr || PQtransactionStatus(conn_) != PQTRANS_INERROR)
            return;
        if (savepoint_) {
            Result result(Exec(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(QLatin1String(kSavepoint))));
            if (Succeeded(result.get()))
                return;
        }
        savepoint_ = false;
    }

    void DeallocatePending() {
        if (pendingDeallocate_.size() < 32 || PQtransactionStatus(conn_) != PQTRANS_IDLE)
            return;
        QStringList statements;
        for (const QByteArray& name : std::as_const(pendingDeallocate_))
            statements << QStringLiteral("DEALLOCATE %1").arg(QString::fromLatin1(name));
        pendingDeallocate_.clear();
        Result(Exec(statements.join(QLatin1String("; "))));
    }

    void SetUpSession() {
        // Upper-casing must know ä -> Ä whatever the database's own locale is.
        static const char* const candidates[] = {"und-x-icu", "fi-FI-x-icu", "C.utf8", "C.UTF-8", "fi_FI.utf8"};
        for (const char* candidate : candidates) {
            const char* values[] = {candidate};
            Result found(PQexecParams(conn_, "SELECT 1 FROM pg_catalog.pg_collation WHERE collname = $1", 1, nullptr,
                                      values, nullptr, nullptr, 0));
            if (!Succeeded(found.get()) || PQntuples(found.get()) == 0)
                continue;
            const QString collation = QString::fromLatin1(candidate);
            Result probe(Exec(QStringLiteral("SELECT upper('\u00e4' COLLATE %1) = '\u00c4'")
                                  .arg(dialect_.Dialect::Quote(collation))));
            if (Succeeded(probe.get()) && PQntuples(probe.get()) > 0 && PQgetvalue(probe.get(), 0, 0)[0] == 't') {
                dialect_.SetCaseCollation(collation);
                return;
            }
        }
        dialect_.SetCaseCollation(QString());
    }

    // Runs the statements in a transaction that holds the store's schema lock,
    // so copies that start together do not create the same object twice.
    void UnderSchemaLock(const QStringList& statements, const QList<QList<QByteArray>>& parameters) {
        const bool own = !InTransaction();
        if (own)
            Check(Exec(QStringLiteral("BEGIN")));
        try {
            const QByteArray classKey = QByteArray::number(kStoreLockClass);
            const QByteArray lockKey = QByteArray::number(kSchemaLockKey);
            const char* lockValues[] = {classKey.constData(), lockKey.constData()};
            Check(PQexecParams(conn_, "SELECT pg_advisory_xact_lock($1::integer, $2::integer)", 2, nullptr, lockValues,
                               nullptr, nullptr, 0));
            for (int i = 0; i < statements.size(); ++i) {
                const QList<QByteArray>& values = parameters.value(i);
                std::vector<const char*> pointers;
                for (const QByteArray& value : values)
                    pointers.push_back(value.constData());
                Check(PQexecParams(conn_, statements[i].toUtf8().constData(), static_cast<int>(pointers.size()),
                                   nullptr, pointers.data(), nullptr, nullptr, 0));
            }
            if (own)
                Check(Exec(QStringLiteral("COMMIT")));
        } catch (...) {
            if (own)
                Result(Exec(QStringLiteral("ROLLBACK")));
            throw;
        }
    }

    void EnsureShared() {
        Result present(Exec(QStringLiteral("SELECT to_regclass('orvel_shared.record_lock_holders') IS NOT NULL AND "
                                           "to_regclass('orvel_shared.data_sets') IS NOT NULL")));
        Check(present);
        if (PQgetvalue(present.get(), 0, 0)[0] == 't')
            return;
        UnderSchemaLock({QStringLiteral("CREATE SCHEMA IF NOT EXISTS orvel_shared"),
                         QStringLiteral("CREATE TABLE IF NOT EXISTS orvel_shared.data_sets (schema_name TEXT PRIMARY "
                                        "KEY, path TEXT NOT NULL, created TIMESTAMPTZ NOT NULL DEFAULT now())"),
                         QStringLiteral("CREATE TABLE IF NOT EXISTS orvel_shared.record_lock_holders (lock_key BIGINT "
                                        "PRIMARY KEY, table_name TEXT, user_name TEXT, pid BIGINT, backend_pid "
                                        "INTEGER, taken TIMESTAMPTZ NOT NULL DEFAULT now())")},
                        {});
    }

    void EnsureSchema(const QString& schema, const QString& path) {
        const QByteArray name = schema.toUtf8();
        const char* values[] = {name.constData()};
        Result present(PQexecParams(conn_, "SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = $1", 1, nullptr,
                                    values, nullptr, nullptr, 0));
        Check(present);
        if (PQntuples(present.get()) > 0)
            return;
        UnderSchemaLock({QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(dialect_.Dialect::Quote(schema)),
                         QStringLiteral("INSERT INTO orvel_shared.data_sets (schema_name, path) VALUES ($1, $2) "
                                        "ON CONFLICT (schema_name) DO NOTHING")},
                        {{}, {name, path.toUtf8()}});
    }

    // Work schemas of copies whose server session has ended (a killed copy).
    void DropStaleWorkSchemas() {
        Result stale(Exec(QStringLiteral(
            "SELECT nspname FROM pg_catalog.pg_namespace WHERE nspname LIKE 'orvel\\_tmp\\_%' AND NOT EXISTS "
            "(SELECT 1 FROM pg_catalog.pg_stat_activity WHERE pid::text = split_part(nspname, '_', 3))")));
        if (!Succeeded(stale.get()))
            return;
        for (int i = 0; i < PQntuples(stale.get()); ++i) {
            const QString name = QString::fromUtf8(PQgetvalue(stale.get(), i, 0));
            Result(Exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(dialect_.Dialect::Quote(name))));
        }
    }

    // Unqualified names find main first, then the attached schemas in order, as in SQLite.
    void UpdateSearchPath() {
        QStringList path;
        for (const QString& schema : std::as_const(order_))
            path << dialect_.Dialect::Quote(dialect_.PhysicalSchema(schema));
        const QByteArray text = path.join(QLatin1String(", ")).toUtf8();
        const char* values[] = {text.constData()};
        Check(PQexecParams(conn_, "SELECT set_config('search_path', $1, false)", 1, nullptr, values, nullptr, nullptr,
                           0));
    }

    QString conninfo_;
    int busyTimeoutMs_;
    PostgresDialect dialect_;
    PGconn* conn_ = nullptr;
    PGconn* lockConn_ = nullptr;
    int mainKey_ = 0;
    bool savepoint_ = false;
    QSet<QString> memory_;
    QStringList order_;
    std::unordered_map<std::int64_t, HeldLock> held_;
    QSet<PostgresStatement*> statements_;
    QList<QByteArray> pendingDeallocate_;
    std::uint64_t statementCounter_ = 0;
    std::uint64_t generation_ = 1;

    friend class PostgresStatement;
};

PostgresStatement::~PostgresStatement() {
    result_.reset();
    if (driver_ != nullptr)
        driver_->Forget(this, driver_->Generation());
}

void PostgresStatement::Run() {
    if (result_)
        return;
    if (driver_ == nullptr)
        throw StoreError(ErrorCode::General, QStringLiteral("Database is not open"));
    row_ = -1;
    changes_ = 0;
    result_ = driver_->Execute(this, sql_, values_);
    changes_ = QByteArray(PQcmdTuples(result_.get())).toLongLong();
}

Value PostgresStatement::Column(int column) const {
    const PGresult* result = result_.get();
    if (result == nullptr || row_ < 0 || row_ >= PQntuples(result) || PQgetisnull(result, row_, column))
        return Value();
    const char* text = PQgetvalue(result, row_, column);
    const int length = PQgetlength(result, row_, column);
    switch (PQftype(result, column)) {
    case 16: // bool
        return Value(static_cast<std::int64_t>(text[0] == 't' ? 1 : 0));
    case 20: // int8
    case 21: // int2
    case 23: // int4
    case 26: // oid
        return Value(static_cast<std::int64_t>(QByteArray::fromRawData(text, length).toLongLong()));
    case 700: // float4
    case 701: // float8
        return Value(QByteArray::fromRawData(text, length).toDouble());
    case 1700: { // numeric: SUM of integers is numeric on the server, an integer in SQLite
        const QByteArray number(text, length);
        bool whole = false;
        const qlonglong integer = number.toLongLong(&whole);
        return whole ? Value(static_cast<std::int64_t>(integer)) : Value(number.toDouble());
    }
    case 17: { // bytea, in hex text form
        if (length >= 2 && text[0] == '\\' && text[1] == 'x')
            return Value::Blob(QByteArray::fromHex(QByteArray(text + 2, length - 2)));
        return Value::Blob(QByteArray(text, length));
    }
    default:
        return Value::Text(QByteArray(text, length));
    }
}

} // namespace

std::unique_ptr<Driver> MakePostgresDriver(const QString& conninfo, int busyTimeoutMs) {
    return std::make_unique<PostgresDriver>(conninfo, busyTimeoutMs);
}

} // namespace orvel::store
