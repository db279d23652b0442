#include "platform/store/postgres_driver.h"

#include "platform/store/postgres_internal.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>

namespace orvel::store {

namespace {

QString DefaultServerHolder(const QString* set = nullptr) {
    static QString server;
    if (set != nullptr)
        server = *set;
    return server;
}

} // namespace

void SetDefaultServer(const QString& conninfo) {
    const QString trimmed = conninfo.trimmed();
    DefaultServerHolder(&trimmed);
}

QString DefaultServer() {
    return DefaultServerHolder();
}

namespace {
std::atomic<int> defaultBusyTimeoutMs{10000};
} // namespace

int SetDefaultBusyTimeout(int busyTimeoutMs) {
    return defaultBusyTimeoutMs.exchange(busyTimeoutMs);
}

std::unique_ptr<Driver> MakeDefaultDriver() {
    const QString server = DefaultServer();
    const int busyTimeoutMs = defaultBusyTimeoutMs.load();
    return server.isEmpty() ? MakeSqliteDriver(busyTimeoutMs) : MakePostgresDriver(server, busyTimeoutMs);
}

namespace pg {

namespace {

constexpr Oid kInt8Oid = 20;
constexpr Oid kFloat8Oid = 701;
constexpr Oid kByteaOid = 17;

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
    // "cannot execute ... in a read-only transaction": a standby, or a server
    // or database set to read-only transactions.
    if (state == "25006")
        return ErrorCode::ServerReadOnly;
    if (state.startsWith("42"))
        return ErrorCode::SqlError;
    if (state.startsWith("08") || state.startsWith("53") || state.startsWith("58") || state.startsWith("28") ||
        state.startsWith("57"))
        return ErrorCode::IoError;
    return ErrorCode::General;
}

} // namespace

StoreError ErrorOf(PGconn* conn, const PGresult* result) {
    if (result == nullptr)
        return StoreError(PQstatus(conn) == CONNECTION_BAD ? ErrorCode::ServerUnreachable : ErrorCode::IoError,
                          QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    const char* detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL);
    QString text = primary != nullptr ? QString::fromUtf8(primary) : QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (detail != nullptr)
        text += QStringLiteral(" (%1)").arg(QString::fromUtf8(detail));
    // libpq's own failures carry no state; a session the server closed
    // ("server closed the connection unexpectedly") is one that is gone,
    // whether or not libpq has marked the connection bad yet.
    const bool gone = PQstatus(conn) == CONNECTION_BAD ||
                      text.contains(QLatin1String("server closed the connection")) ||
                      text.contains(QLatin1String("no connection to the server"));
    const int code = state != nullptr ? CodeOfState(QByteArray(state))
                     : gone           ? ErrorCode::ServerUnreachable
                                      : ErrorCode::General;
    return StoreError(code, text);
}

bool Succeeded(const PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

void IgnoreNotice(void*, const char*) {}

// A plain query: it changes nothing, so a savepoint need not move past it.
bool ReadsOnly(const QByteArray& sql) {
    int i = 0;
    while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\n' || sql[i] == '\t' || sql[i] == '('))
        ++i;
    return sql.size() - i >= 6 && qstrnicmp(sql.constData() + i, "SELECT", 6) == 0;
}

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

PostgresDriver::~PostgresDriver() {
    for (PostgresStatement* statement : std::as_const(statements_))
        statement->Orphan();
    Close();
}

void PostgresDriver::Open(const QString& path, bool create) {
    Close();
    conn_ = Connect();
    workOwner_ = PQbackendPID(conn_);
    try {
        SetUpSession();
        RefuseReadOnlySession();
        const QString schema = ServerSchemaOfFile(path, create);
        if (!create && !SchemaHoldsTables(schema))
            throw StoreError(ErrorCode::DataSetMissing,
                             QStringLiteral("The data set of %1 (schema %2) is not on the server").arg(path, schema));
        EnsureShared();
        DropStaleWorkSchemas();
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

void PostgresDriver::Close() {
    // Prepared on the session that ends here.
    tryLock_.reset();
    unlock_.reset();
    nameHolder_.reset();
    dataMark_.reset();
    noDataMark_ = false;
    if (conn_ != nullptr) {
        // The server drops a closed session's locks only when its backend has
        // gone; released here, they are free by the time Close returns.
        if ((!held_.empty() || !releasedInTransaction_.empty()) && !SessionLost())
            Result(PQexec(conn_, "SELECT pg_advisory_unlock_all()"));
        for (const QString& schema : std::as_const(memory_)) {
            Result r(Exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE")
                              .arg(dialect_.Dialect::Quote(dialect_.PhysicalSchema(schema)))));
        }
        PQfinish(conn_);
        conn_ = nullptr;
    }
    if (holderConn_ != nullptr) {
        ForgetHolderRows();
        PQfinish(holderConn_);
        holderConn_ = nullptr;
    }
    keptHolders_.clear();
    ForgetLocks();
    transactionLost_ = false;
    sessionBroken_ = false;
    memory_.clear();
    order_.clear();
    dialect_.ClearSchemas();
    pendingDeallocate_.clear();
    releaseName_.clear();
    markName_.clear();
    savepoint_ = false;
    transactionOpen_ = false;
    ++generation_;
}

bool PostgresDriver::SchemaHoldsTables(const QString& schema) {
    const QByteArray name = schema.toUtf8();
    const char* values[] = {name.constData()};
    Result found(PQexecParams(conn_, "SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = $1 LIMIT 1", 1, nullptr,
                              values, nullptr, nullptr, 0));
    Check(found);
    return PQntuples(found.get()) > 0;
}

std::unique_ptr<Statement> PostgresDriver::Prepare(const QString& sql) {
    RequireOpen();
    const QByteArray text = sql.toUtf8();
    auto statement = std::make_unique<PostgresStatement>(this, text, ParameterCount(text));
    statements_.insert(statement.get());
    return statement;
}

void PostgresDriver::ExecuteScript(const QString& sql) {
    RequireOpen();
    RefuseAfterFailure();
    Result result(Exec(sql));
    Finish(result);
}

BoundValues::BoundValues(const std::vector<Value>& values) {
    const int count = static_cast<int>(values.size());
    types.assign(static_cast<size_t>(count), 0);
    texts.resize(static_cast<size_t>(count));
    pointers.assign(static_cast<size_t>(count), nullptr);
    lengths.assign(static_cast<size_t>(count), 0);
    formats.assign(static_cast<size_t>(count), 0);
    shape = QByteArray(count, 'u');
    for (int i = 0; i < count; ++i) {
        const Value& value = values[static_cast<size_t>(i)];
        QByteArray& text = texts[static_cast<size_t>(i)];
        switch (value.GetKind()) {
        case Value::Kind::Null:
            continue;
        case Value::Kind::Integer:
            types[i] = kInt8Oid;
            shape[i] = 'i';
            text = QByteArray::number(static_cast<qlonglong>(value.ToInt()));
            break;
        case Value::Kind::Real: {
            types[i] = kFloat8Oid;
            shape[i] = 'r';
            const double d = value.ToDouble();
            text = std::isnan(d)   ? QByteArray("NaN")
                   : std::isinf(d) ? QByteArray(d > 0 ? "Infinity" : "-Infinity")
                                   : QByteArray::number(d, 'g', 17);
            break;
        }
        case Value::Kind::Text:
            // Left to the server, so a text given for a number column is read as that number.
            text = value.Bytes();
            // libpq passes texts NUL-terminated: the server would keep only the part before it.
            if (text.contains('\0'))
                throw StoreError(ErrorCode::TextHoldsNul,
                                 QStringLiteral("A text holds a NUL character, which the server cannot store"));
            break;
        case Value::Kind::Blob:
            types[i] = kByteaOid;
            shape[i] = 'b';
            formats[i] = 1;
            text = value.Bytes();
            break;
        }
        pointers[i] = text.constData();
        lengths[i] = static_cast<int>(text.size());
    }
}

// Runs a prepared statement with its values; the statement keeps the
// server-side name per shape of parameter types.
Result PostgresDriver::Execute(PostgresStatement* statement, const QByteArray& sql, const std::vector<Value>& values) {
    RequireOpen();
    // A query outside a transaction is run again on a new session when the
    // old one turns out lost (below): it need not look at the socket first,
    // a system call that a list's every page would pay.
    const bool reads = ReadsOnly(sql);
    EnsureConnected(!reads || transactionOpen_);
    DeallocatePending();
    const BoundValues bound(values);
    const std::vector<Oid>& types = bound.types;
    const std::vector<const char*>& pointers = bound.pointers;
    const std::vector<int>& lengths = bound.lengths;
    const std::vector<int>& formats = bound.formats;
    const QByteArray& shape = bound.shape;
    QByteArray name = statement->Prepared().value(shape);
    QByteArray prepareAs;
    if (name.isEmpty()) {
        prepareAs = "orvel_" + QByteArray::number(++statementCounter_);
        name = prepareAs;
    }
    const bool moveSavepoint = savepoint_ && !reads;
    const bool lockedRead = sql.endsWith(" NOWAIT");
    for (int attempt = 0;; ++attempt) {
        bool prepared = false;
        Result result = RunPipeline(prepareAs, sql, name, types, pointers, lengths, formats, moveSavepoint, &prepared);
        if (Succeeded(result.get())) {
            statement->Prepared().insert(shape, name);
            return result;
        }
        const bool lost = SessionLost();
        if (prepared && !lost)
            pendingDeallocate_ << prepareAs;
        const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        // A session the server ended before the statement ran (administrator
        // shutdown, restart) is opened again and the statement run there, when
        // no transaction was open on it. A query is run again however the
        // session went: it cannot have changed anything.
        const bool endedByServer = state != nullptr && std::strncmp(state, "57P0", 4) == 0;
        if (lost && !transactionOpen_ && attempt == 0 && (endedByServer || reads)) {
            Reconnect();
            prepareAs = "orvel_" + QByteArray::number(++statementCounter_);
            name = prepareAs;
            continue;
        }
        statement->Prepared().remove(shape);
        if (lost && transactionOpen_) {
            transactionLost_ = true;
            savepoint_ = false;
            ThrowLost();
        }
        if (lost) {
            // Outside a transaction: the next statement connects anew. The
            // server's own text stays in the message, after the store's.
            throw StoreError(ErrorCode::ServerUnreachable, ErrorOf(conn_, result.get()).message());
        }
        StoreError error = ErrorOf(conn_, result.get());
        RecoverFromError();
        // Another copy's open transaction has changed the row that an edit reads.
        if (lockedRead && error.code() == ErrorCode::DatabaseBusy)
            throw StoreError(ErrorCode::RecordLocked, error.message());
        throw error;
    }
}

void PostgresDriver::EndPipeline(bool readToSync) {
    if (readToSync) {
        while (PQstatus(conn_) == CONNECTION_OK) {
            const Result result(PQgetResult(conn_));
            if (!result || PQresultStatus(result.get()) == PGRES_PIPELINE_SYNC)
                break;
        }
    }
    if (PQexitPipelineMode(conn_) == 0) {
        // Results left behind (the session broke half-way): a session still in
        // pipeline mode would refuse every later statement, so it is given up.
        for (int i = 0; i < 16 && PQstatus(conn_) == CONNECTION_OK; ++i)
            Result(PQgetResult(conn_));
        if (PQexitPipelineMode(conn_) == 0)
            sessionBroken_ = true;
    }
}

// Sends, in one round trip, the preparing of a new statement, its run and,
// after a change inside a transaction, the moving of the savepoint past it.
// A failed part makes the server skip the rest. Returns the first failure, or
// the result of the run; prepared tells whether a new statement was prepared.
Result PostgresDriver::RunPipeline(const QByteArray& prepareAs, const QByteArray& sql, const QByteArray& name,
                                   const std::vector<Oid>& types, const std::vector<const char*>& pointers,
                                   const std::vector<int>& lengths, const std::vector<int>& formats, bool moveSavepoint,
                                   bool* prepared) {
    const int count = static_cast<int>(pointers.size());
    if (prepareAs.isEmpty() && !moveSavepoint)
        return Result(
            PQexecPrepared(conn_, name.constData(), count, pointers.data(), lengths.data(), formats.data(), 0));
    if (PQenterPipelineMode(conn_) == 0)
        return Result(nullptr);
    int sent = 0;
    bool ok = true;
    if (!prepareAs.isEmpty()) {
        ok = PQsendPrepare(conn_, prepareAs.constData(), sql.constData(), count, types.data()) != 0;
        sent += ok ? 1 : 0;
    }
    ok = ok &&
         PQsendQueryPrepared(conn_, name.constData(), count, pointers.data(), lengths.data(), formats.data(), 0) != 0;
    sent += ok ? 1 : 0;
    // The savepoint's two statements are prepared in the round trip of their
    // first use on a session, so the server parses them once, not per change.
    const bool preparePair = moveSavepoint && releaseName_.isEmpty();
    QByteArray releaseName = releaseName_;
    QByteArray markName = markName_;
    if (ok && preparePair) {
        static const QByteArray release = QByteArray("RELEASE SAVEPOINT ") + kSavepoint;
        static const QByteArray again = QByteArray("SAVEPOINT ") + kSavepoint;
        releaseName = "orvel_" + QByteArray::number(++statementCounter_);
        markName = "orvel_" + QByteArray::number(++statementCounter_);
        ok = PQsendPrepare(conn_, releaseName.constData(), release.constData(), 0, nullptr) != 0 &&
             PQsendPrepare(conn_, markName.constData(), again.constData(), 0, nullptr) != 0;
        sent += ok ? 2 : 0;
    }
    if (ok && moveSavepoint) {
        ok = PQsendQueryPrepared(conn_, releaseName.constData(), 0, nullptr, nullptr, nullptr, 0) != 0 &&
             PQsendQueryPrepared(conn_, markName.constData(), 0, nullptr, nullptr, nullptr, 0) != 0;
        sent += ok ? 2 : 0;
    }
    ok = ok && PQpipelineSync(conn_) != 0;
    if (!ok)
        sessionBroken_ = true; // what was sent and what was not cannot be told apart
    Result failure;
    Result run;
    const int runIndex = prepareAs.isEmpty() ? 0 : 1;
    bool releasePrepared = false;
    bool markPrepared = false;
    for (int i = 0; i < sent && PQstatus(conn_) == CONNECTION_OK; ++i) {
        Result result(PQgetResult(conn_));
        if (!result)
            break;
        while (PGresult* extra = PQgetResult(conn_))
            PQclear(extra); // the end of this query's results
        if (!Succeeded(result.get())) {
            if (!failure)
                failure = std::move(result);
        } else if (i == 0 && !prepareAs.isEmpty()) {
            *prepared = true;
        } else if (i == runIndex) {
            run = std::move(result);
        } else if (preparePair && i == runIndex + 1) {
            releasePrepared = true;
        } else if (preparePair && i == runIndex + 2) {
            markPrepared = true;
        }
    }
    if (releasePrepared && markPrepared) {
        releaseName_ = releaseName;
        markName_ = markName;
    } else if (releasePrepared) {
        pendingDeallocate_ << releaseName;
    }
    EndPipeline(ok);
    if (failure)
        return failure;
    return run;
}

void PostgresDriver::Forget(PostgresStatement* statement, std::uint64_t generation) {
    statements_.remove(statement);
    if (generation != generation_)
        return;
    for (const QByteArray& name : std::as_const(statement->Prepared()))
        pendingDeallocate_ << name;
}

PGconn* PostgresDriver::Connect() const {
    RefusePassword();
    PGconn* conn = PQconnectdb(conninfo_.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq's message names host and reason, never the password.
        const QString text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw StoreError(ErrorCode::ServerUnreachable, text);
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
void PostgresDriver::RefusePassword() const {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo_.toUtf8().constData(), &error);
    if (options == nullptr) {
        const QString text = error != nullptr ? QString::fromUtf8(error).trimmed() : QString();
        PQfreemem(error);
        throw StoreError(ErrorCode::IoError, QStringLiteral("Invalid database server setting: %1").arg(text));
    }
    bool password = false;
    for (PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
        // sslpassword unlocks the client key: as secret as the password itself.
        const bool secret =
            std::strcmp(option->keyword, "password") == 0 || std::strcmp(option->keyword, "sslpassword") == 0;
        if (secret && option->val != nullptr && option->val[0] != '\0')
            password = true;
    }
    PQconninfoFree(options);
    if (password)
        throw StoreError(ErrorCode::IoError,
                         QStringLiteral("The database server setting holds a password; keep it in the password "
                                        "file (~/.pgpass), a service file or PGPASSWORD instead"));
}

void PostgresDriver::DeallocatePending() {
    if (pendingDeallocate_.size() < 32 || PQtransactionStatus(conn_) != PQTRANS_IDLE)
        return;
    QStringList statements;
    for (const QByteArray& name : std::as_const(pendingDeallocate_))
        statements << QStringLiteral("DEALLOCATE %1").arg(QString::fromLatin1(name));
    pendingDeallocate_.clear();
    Result(Exec(statements.join(QLatin1String("; "))));
}

void PostgresDriver::RefuseReadOnlySession() {
    // Saves, record ids and record locks all write: a session that may not is
    // refused when it opens, not at the first save after the user's work.
    const Result result(Exec(QStringLiteral("SELECT current_setting('transaction_read_only')")));
    Check(result);
    if (PQntuples(result.get()) > 0 && std::strcmp(PQgetvalue(result.get(), 0, 0), "on") == 0)
        throw StoreError(ErrorCode::ServerReadOnly, QStringLiteral("The server's transactions are read-only"));
}

void PostgresDriver::SetUpSession() {
    // The user is named with the first record lock (NameHolder).
    const QByteArray owner = HolderName(workOwner_, QString());
    holderNamed_ = false;
    const char* ownerValues[] = {owner.constData()};
    Check(Result(PQexecParams(conn_, "SELECT set_config('application_name', $1, false)", 1, nullptr, ownerValues,
                              nullptr, nullptr, 0)));
    // Upper-casing must know ä -> Ä whatever the database's own locale is.
    static const char* const candidates[] = {"und-x-icu", "fi-FI-x-icu", "C.utf8", "C.UTF-8", "fi_FI.utf8"};
    for (const char* candidate : candidates) {
        const char* values[] = {candidate};
        Result found(PQexecParams(conn_, "SELECT 1 FROM pg_catalog.pg_collation WHERE collname = $1", 1, nullptr,
                                  values, nullptr, nullptr, 0));
        if (!Succeeded(found.get()) || PQntuples(found.get()) == 0)
            continue;
        const QString collation = QString::fromLatin1(candidate);
        Result probe(Exec(
            QStringLiteral("SELECT upper('\u00e4' COLLATE %1) = '\u00c4'").arg(dialect_.Dialect::Quote(collation))));
        if (Succeeded(probe.get()) && PQntuples(probe.get()) > 0 && PQgetvalue(probe.get(), 0, 0)[0] == 't') {
            dialect_.SetCaseCollation(collation);
            return;
        }
    }
    dialect_.SetCaseCollation(QString());
}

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
    hidden_ = 0;
    result_ = driver_->Execute(this, sql_, values_);
    changes_ = QByteArray(PQcmdTuples(result_.get())).toLongLong();
}

void PostgresStatement::TakeShape() {
    const PGresult* result = result_.get();
    rows_ = result != nullptr ? PQntuples(result) : 0;
    const int columns = result != nullptr ? PQnfields(result) : 0;
    types_.resize(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column)
        types_[static_cast<size_t>(column)] = PQftype(result, column);
}

Value PostgresStatement::Column(int column) const {
    column += hidden_;
    const PGresult* result = result_.get();
    if (result == nullptr || row_ < 0 || row_ >= rows_ || column < 0 || static_cast<size_t>(column) >= types_.size())
        return Value();
    const char* text = PQgetvalue(result, row_, column);
    // Every statement asks for text results, whose cells libpq ends with a
    // NUL that no value holds: their length is where it stands.
    const auto length = static_cast<int>(std::strlen(text));
    // A null reads as an empty text: only an empty cell can be one.
    if (length == 0 && PQgetisnull(result, row_, column))
        return Value();
    switch (types_[static_cast<size_t>(column)]) {
    case 16: // bool
        return Value(static_cast<std::int64_t>(text[0] == 't' ? 1 : 0));
    case 20:   // int8
    case 21:   // int2
    case 23:   // int4
    case 26: { // oid
        // The server writes plain decimal digits; from_chars reads them
        // without the locale machinery that a list's every cell would pay.
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(text, text + length, number);
        if (error == std::errc() && end == text + length)
            return Value(number);
        return Value(static_cast<std::int64_t>(QByteArray::fromRawData(text, length).toLongLong()));
    }
    case 700:   // float4
    case 701: { // float8
        // Correctly rounded as Qt's reading is; "NaN" and "Infinity" too.
        double number = 0;
        const auto [end, error] = std::from_chars(text, text + length, number);
        if (error == std::errc() && end == text + length)
            return Value(number);
        return Value(QByteArray::fromRawData(text, length).toDouble());
    }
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

} // namespace pg

std::unique_ptr<Driver> MakePostgresDriver(const QString& conninfo, int busyTimeoutMs) {
    return std::make_unique<pg::PostgresDriver>(conninfo, busyTimeoutMs);
}

} // namespace orvel::store
