#include "platform/store/postgres_driver.h"

#include "platform/store/postgres_internal.h"

#include "platform/store/store_logging.h"

#include <QCryptographicHash>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace orvel::store {

std::int64_t ServerLockKey(const QString& physicalSchema, const QString& table, std::int64_t rowId) {
    const QByteArray text = physicalSchema.toUtf8() + '\0' + FoldIdentifier(table).toUtf8() + '\0' +
                            QByteArray::number(static_cast<qlonglong>(rowId));
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Sha1);
    std::uint64_t key = 0;
    std::memcpy(&key, hash.constData(), sizeof key);
    return static_cast<std::int64_t>(key);
}

namespace pg {

namespace {
// A refused row lock is tried again for this long before the refusal stands:
// the server frees the locks of a copy that was killed only when it notices,
// a moment after the copy has gone. Most refusals meet a lock that another
// copy holds for one short transaction (a number series row), so the first
// tries come soon and the pauses grow to kDeadHolderRetryMs: a copy waits
// about as long as the row is really held, not a fixed 25 ms.
constexpr int kDeadHolderWaitMs = 250;
constexpr int kDeadHolderRetryMs = 25;
constexpr int kFirstRetryMicroseconds = 200;
// Locks released inside a transaction are kept to its end up to this many,
// saving a round trip per edit while a long transaction still holds few.
constexpr std::size_t kMaxKeptInTransaction = 64;
constexpr const char* kTryLockSql = "SELECT pg_try_advisory_lock($1::bigint)";
// One flag a key, in the order of the keys.
constexpr const char* kTryLocksSql =
    "SELECT pg_try_advisory_lock(k) FROM unnest($1::bigint[]) WITH ORDINALITY AS u(k, n) ORDER BY n";
constexpr const char* kUnlockSql = "SELECT pg_advisory_unlock(k) FROM unnest($1::bigint[]) AS k";
constexpr const char* kNameHolderSql = "SELECT set_config('application_name', $1, false)";
// The server keeps an application name of 63 bytes, of printable ASCII.
constexpr int kApplicationNameBytes = 63;

QByteArray KeyArray(const std::vector<std::int64_t>& keys) {
    QByteArray array = "{";
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            array += ',';
        array += QByteArray::number(static_cast<qlonglong>(keys[i]));
    }
    array += '}';
    return array;
}

// The user in the server's printable ASCII, short for Finnish names: other
// letters as "%XX" (Latin-1) or "%uXXXX" (UTF-16), "%" itself as "%25"; cut
// where a whole letter ends when the name would be too long.
QByteArray EncodedUser(const QString& user, int room) {
    QByteArray encoded;
    for (const QChar c : user) {
        const char16_t code = c.unicode();
        QByteArray part;
        if (code >= 0x20 && code < 0x7f && code != '%')
            part = QByteArray(1, static_cast<char>(code));
        else if (code < 0x100)
            part = '%' + QByteArray::number(code, 16).rightJustified(2, '0').toUpper();
        else
            part = "%u" + QByteArray::number(code, 16).rightJustified(4, '0').toUpper();
        if (encoded.size() + part.size() > room)
            break;
        encoded += part;
    }
    return encoded;
}

QString DecodedUser(const QByteArray& encoded) {
    QString user;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        bool ok = false;
        if (encoded[i] == '%' && i + 5 < encoded.size() && encoded[i + 1] == 'u') {
            const uint code = encoded.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                user += QChar(static_cast<char16_t>(code));
                i += 5;
                continue;
            }
        } else if (encoded[i] == '%' && i + 2 < encoded.size()) {
            const uint code = encoded.mid(i + 1, 2).toUInt(&ok, 16);
            if (ok) {
                user += QChar(static_cast<char16_t>(code));
                i += 2;
                continue;
            }
        }
        user += QLatin1Char(encoded[i]);
    }
    return user;
}

} // namespace

// "orvel_work_owner:<work schema owner>:<pid>:<user>": the first part keeps
// the work schemas of the copy (DropStaleWorkSchemas), the rest names the
// holder of its record locks to a copy that is refused one.
QByteArray HolderName(int workOwner, const QString& user) {
    const QByteArray head = "orvel_work_owner:" + QByteArray::number(workOwner) + ':' +
                            QByteArray::number(static_cast<qlonglong>(::getpid())) + ':';
    return head + EncodedUser(user, kApplicationNameBytes - static_cast<int>(head.size()));
}

LockHolder HolderOfName(const QByteArray& applicationName) {
    LockHolder holder;
    const QList<QByteArray> parts = applicationName.split(':');
    if (parts.size() < 4 || parts[0] != "orvel_work_owner")
        return holder;
    holder.pid = parts[2].toLongLong();
    holder.user = DecodedUser(parts.mid(3).join(':'));
    return holder;
}

bool PostgresStatement::ReadsOneRowLocked(const QString& lockedRead) const {
    const QByteArray suffix = lockedRead.toUtf8();
    return !suffix.isEmpty() && sql_.endsWith(suffix) && sql_.contains(" WHERE ") && !values_.empty();
}

bool PostgresStatement::RunTakingRecordLock(std::int64_t key) {
    if (driver_ == nullptr)
        throw StoreError(ErrorCode::General, QStringLiteral("Database is not open"));
    const QByteArray suffix = driver_->dialect().LockedRead().toUtf8();
    if (!lockingRead_) {
        // The lock is an uncorrelated sub-select of the row filter: the server
        // evaluates it once, for the row the row id found, before it locks
        // that row, and a re-check of a row changed meanwhile reuses its value.
        const QByteArray sql = sql_.left(sql_.size() - suffix.size()) + " AND (SELECT pg_try_advisory_lock($" +
                               QByteArray::number(static_cast<qlonglong>(values_.size() + 1)) + "::bigint))" + suffix;
        lockingRead_ = std::make_unique<PostgresStatement>(driver_, sql, static_cast<int>(values_.size()) + 1);
        driver_->Adopt(lockingRead_.get());
    }
    for (size_t i = 0; i < values_.size(); ++i)
        lockingRead_->values_[i] = values_[i];
    lockingRead_->values_.back() = Value(key);
    lockingRead_->DropResult();
    lockingRead_->Run();
    result_ = std::move(lockingRead_->result_);
    hidden_ = 0;
    row_ = -1;
    changes_ = 0;
    return PQntuples(result_.get()) > 0;
}

bool PostgresDriver::TryAdvisoryLock(std::int64_t key) {
    if (!tryLock_) {
        tryLock_ = std::make_unique<PostgresStatement>(this, kTryLockSql, 1);
        Adopt(tryLock_.get());
    }
    Result result = Execute(tryLock_.get(), kTryLockSql, {Value(key)});
    return PQntuples(result.get()) > 0 && PQgetvalue(result.get(), 0, 0)[0] == 't';
}

void PostgresDriver::NameHolder(const QString& user) {
    if (holderNamed_ && user == namedUser_)
        return;
    if (!nameHolder_) {
        nameHolder_ = std::make_unique<PostgresStatement>(this, kNameHolderSql, 1);
        Adopt(nameHolder_.get());
    }
    Execute(nameHolder_.get(), kNameHolderSql, {Value::Text(HolderName(workOwner_, user))});
    namedUser_ = user;
    holderNamed_ = true;
}

bool PostgresDriver::TryLockRow(const QString& schema, const QString& table, std::int64_t rowId, const void* owner,
                                const QString& user, LockHolder* holder) {
    RequireOpen();
    if (memory_.contains(schema.toLower()))
        return true;
    const QString physical = dialect_.PhysicalSchema(schema);
    const std::int64_t key = ServerLockKey(physical, table, rowId);
    const auto found = held_.find(key);
    if (found != held_.end()) {
        if (found->second.owner == owner)
            return true;
        if (holder != nullptr)
            *holder = LockHolder{table, user, static_cast<std::int64_t>(::getpid())};
        return false;
    }
    const auto released = releasedInTransaction_.find(key);
    if (released != releasedInTransaction_.end()) {
        // Still held for the transaction: taken over without a round trip.
        releasedInTransaction_.erase(released);
        held_.emplace(key, HeldLock{owner, physical});
        return true;
    }
    NameHolder(user);
    bool granted = TryAdvisoryLock(key);
    QElapsedTimer waited;
    waited.start();
    std::chrono::microseconds pause(kFirstRetryMicroseconds);
    while (!granted && waited.elapsed() < kDeadHolderWaitMs) {
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(kDeadHolderRetryMs));
        granted = TryAdvisoryLock(key);
    }
    if (granted) {
        held_.emplace(key, HeldLock{owner, physical});
        return true;
    }
    if (holder != nullptr) {
        *holder = LookUpHolder(key, QString(), 0);
        holder->table = table;
    }
    return false;
}

std::vector<Driver::RefusedRow> PostgresDriver::LockRows(const QString& schema, const QString& table,
                                                         const std::vector<std::int64_t>& rowIds, const void* owner,
                                                         const QString& user, RefusalWait wait) {
    RequireOpen();
    std::vector<RefusedRow> refused;
    if (memory_.contains(schema.toLower()) || rowIds.empty())
        return refused;
    const QString physical = dialect_.PhysicalSchema(schema);
    // Only keys that this session does not hold yet go to the server, each
    // once: a session's advisory locks stack, so a key asked twice would
    // stay locked after one release. The rest take the one-row path, which
    // answers them without a round trip.
    std::vector<std::int64_t> asked;
    std::vector<std::int64_t> askedRows;
    std::vector<std::int64_t> local;
    std::unordered_set<std::int64_t> seen;
    // Without waiting: the keys the server refused, answered at once, also
    // where the same row was asked twice.
    std::unordered_map<std::int64_t, LockHolder> refusedKeys;
    asked.reserve(rowIds.size());
    for (const std::int64_t rowId : rowIds) {
        const std::int64_t key = ServerLockKey(physical, table, rowId);
        if (held_.count(key) != 0 || releasedInTransaction_.count(key) != 0 || !seen.insert(key).second) {
            local.push_back(rowId);
        } else {
            asked.push_back(key);
            askedRows.push_back(rowId);
        }
    }
    if (!asked.empty()) {
        NameHolder(user);
        if (!tryLocks_) {
            tryLocks_ = std::make_unique<PostgresStatement>(this, kTryLocksSql, 1);
            Adopt(tryLocks_.get());
        }
        const Result result = Execute(tryLocks_.get(), kTryLocksSql, {Value::Text(KeyArray(asked))});
        const int rows = PQntuples(result.get());
        for (std::size_t i = 0; i < asked.size(); ++i) {
            if (static_cast<int>(i) < rows && PQgetvalue(result.get(), static_cast<int>(i), 0)[0] == 't') {
                held_.emplace(asked[i], HeldLock{owner, physical});
            } else if (wait == RefusalWait::NoWait) {
                LockHolder holder = LookUpHolder(asked[i], QString(), 0);
                holder.table = table;
                refusedKeys.emplace(asked[i], holder);
                refused.push_back(RefusedRow{askedRows[i], holder});
            } else {
                local.push_back(askedRows[i]); // refused: tried again as one row, which waits for a dead holder
            }
        }
    }
    for (const std::int64_t rowId : local) {
        const auto known = refusedKeys.find(ServerLockKey(physical, table, rowId));
        if (known != refusedKeys.end()) {
            refused.push_back(RefusedRow{rowId, known->second});
            continue;
        }
        LockHolder holder;
        if (!TryLockRow(schema, table, rowId, owner, user, &holder))
            refused.push_back(RefusedRow{rowId, holder});
    }
    return refused;
}

// The fast path of an edit: one round trip takes the record lock, reads the
// row and takes the server's row lock. A missing row and a refused lock both
// come back empty; those rare cases are told apart afterwards.
bool PostgresDriver::TryLockRowForRead(const QString& schema, const QString& table, std::int64_t rowId,
                                       const void* owner, const QString& user, LockHolder* holder, Statement& read) {
    RequireOpen();
    auto& statement = static_cast<PostgresStatement&>(read);
    const QString physical = dialect_.PhysicalSchema(schema);
    const std::int64_t key = ServerLockKey(physical, table, rowId);
    if (memory_.contains(schema.toLower()) || held_.count(key) != 0 || releasedInTransaction_.count(key) != 0 ||
        !statement.ReadsOneRowLocked(dialect_.LockedRead()))
        return TryLockRow(schema, table, rowId, owner, user, holder);
    NameHolder(user);
    try {
        if (statement.RunTakingRecordLock(key)) {
            held_.emplace(key, HeldLock{owner, physical});
            return true;
        }
    } catch (const StoreError& e) {
        // Refused by another copy's transaction on the row after the record
        // lock was taken: the caller releases it as any held lock.
        if (e.code() == ErrorCode::RecordLocked)
            held_.emplace(key, HeldLock{owner, physical});
        throw;
    }
    // Releasing tells whether the lock was taken: then the row is gone, and
    // the empty result makes the caller say so.
    std::vector<std::int64_t> keys{key};
    if (!unlock_) {
        unlock_ = std::make_unique<PostgresStatement>(this, kUnlockSql, 1);
        Adopt(unlock_.get());
    }
    const Result released = Execute(unlock_.get(), kUnlockSql, {Value::Text(KeyArray(keys))});
    if (PQntuples(released.get()) > 0 && PQgetvalue(released.get(), 0, 0)[0] == 't')
        return true;
    // Refused, or the row was not there to take it for: the plain way.
    statement.DropResult();
    return TryLockRow(schema, table, rowId, owner, user, holder);
}

// Inside a transaction the lock stays until the transaction ends: the
// server's own row locks keep other writers from the changed rows until then,
// and an edit of another copy finds such a row refused when it reads it
// (LockedRead).
void PostgresDriver::UnlockRow(const QString& schema, const QString& table, std::int64_t rowId, const void* owner) {
    if (conn_ == nullptr || memory_.contains(schema.toLower()))
        return;
    const std::int64_t key = ServerLockKey(dialect_.PhysicalSchema(schema), table, rowId);
    const auto found = held_.find(key);
    if (found == held_.end() || found->second.owner != owner)
        return;
    const QString physical = found->second.schema;
    held_.erase(found);
    if (InTransaction())
        ReleaseLater(key, physical);
    else
        ReleaseLocks({key});
}

void PostgresDriver::UnlockAll(const void* owner) {
    std::vector<std::int64_t> keys;
    const bool inTransaction = InTransaction();
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->second.owner != owner) {
            ++it;
            continue;
        }
        if (inTransaction)
            ReleaseLater(it->first, it->second.schema);
        else
            keys.push_back(it->first);
        it = held_.erase(it);
    }
    ReleaseLocks(keys);
}

void PostgresDriver::ReleaseLater(std::int64_t key, const QString& physicalSchema) {
    releasedInTransaction_.emplace(key, physicalSchema);
    if (releasedInTransaction_.size() < kMaxKeptInTransaction)
        return;
    std::vector<std::int64_t> keys;
    keys.reserve(releasedInTransaction_.size());
    for (const auto& released : releasedInTransaction_)
        keys.push_back(released.first);
    releasedInTransaction_.clear();
    KeepHolderRows(keys);
    ReleaseLocks(keys);
}

void PostgresDriver::KeepHolderRows(const std::vector<std::int64_t>& keys) {
    if (holderConn_ != nullptr && PQstatus(holderConn_) != CONNECTION_OK) {
        PQfinish(holderConn_);
        holderConn_ = nullptr;
        keptHolders_.clear(); // its rows are stale; the next ones are written anew
    }
    if (holderConn_ == nullptr) {
        holderConn_ = Connect();
        // The rows only name who holds a lock: their writes need not wait for the disk.
        Result set(PQexec(holderConn_, "SELECT set_config('synchronous_commit', 'off', false)"));
        if (!Succeeded(set.get()))
            throw ErrorOf(holderConn_, set.get());
    }
    std::vector<std::int64_t> complements;
    complements.reserve(keys.size());
    for (const std::int64_t key : keys)
        complements.push_back(~key);
    const QByteArray array = KeyArray(complements);
    const QByteArray user = namedUser_.toUtf8();
    const QByteArray pid = QByteArray::number(static_cast<qlonglong>(::getpid()));
    const char* values[] = {array.constData(), user.constData(), pid.constData()};
    Result written(PQexecParams(
        holderConn_,
        "INSERT INTO orvel_shared.record_lock_holders (lock_key, table_name, user_name, pid, backend_pid) "
        "SELECT k, NULL, $2::text, $3::bigint, pg_backend_pid() FROM unnest($1::bigint[]) AS k ON CONFLICT "
        "(lock_key) DO UPDATE SET table_name = NULL, user_name = EXCLUDED.user_name, pid = EXCLUDED.pid, "
        "backend_pid = EXCLUDED.backend_pid, taken = now()",
        3, nullptr, values, nullptr, nullptr, 0));
    if (!Succeeded(written.get()))
        throw ErrorOf(holderConn_, written.get());
    keptHolders_.insert(keptHolders_.end(), complements.begin(), complements.end());
}

void PostgresDriver::ForgetHolderRows() noexcept {
    if (keptHolders_.empty() || holderConn_ == nullptr)
        return;
    const QByteArray array = KeyArray(keptHolders_);
    keptHolders_.clear();
    const char* values[] = {array.constData()};
    // Rows that another copy has written since name that copy, not this one.
    Result deleted(PQexecParams(holderConn_,
                                "DELETE FROM orvel_shared.record_lock_holders WHERE lock_key = ANY($1::bigint[]) "
                                "AND backend_pid = pg_backend_pid()",
                                1, nullptr, values, nullptr, nullptr, 0));
    if (!Succeeded(deleted.get()))
        qCWarning(lcStore) << "Deleting the record lock holder rows of a transaction failed:"
                           << ErrorOf(holderConn_, deleted.get()).message();
}

LockHolder PostgresDriver::HolderOf(const QString& schema, const QString& table, std::int64_t rowId) {
    if (conn_ == nullptr || memory_.contains(schema.toLower()))
        return {};
    const std::int64_t key = ServerLockKey(dialect_.PhysicalSchema(schema), table, rowId);
    LockHolder holder = LookUpHolder(key, dialect_.Table(schema, table), rowId);
    if (holder.user.isEmpty() && holder.pid == 0) {
        // A row whose lock a long transaction released before its end.
        const QByteArray complement = QByteArray::number(static_cast<qlonglong>(~key));
        const char* values[] = {complement.constData()};
        Result named(PQexecParams(conn_,
                                  "SELECT user_name, pid FROM orvel_shared.record_lock_holders h WHERE lock_key = "
                                  "$1::bigint AND EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity a WHERE a.pid = "
                                  "h.backend_pid)",
                                  1, nullptr, values, nullptr, nullptr, 0));
        if (Succeeded(named.get()) && PQntuples(named.get()) > 0) {
            holder.user = QString::fromUtf8(PQgetvalue(named.get(), 0, 0));
            holder.pid = QByteArray(PQgetvalue(named.get(), 0, 1)).toLongLong();
        } else if (!Succeeded(named.get())) {
            qCWarning(lcStore) << "Reading a record lock holder row failed:" << ErrorOf(conn_, named.get()).message();
            RecoverFromError();
        }
    }
    holder.table = table;
    return holder;
}

// The holder's session is found in the server's lock table: by the advisory
// lock, or by the transaction id that the row's newest version names as its
// updater or locker; its application name names user and process.
LockHolder PostgresDriver::LookUpHolder(std::int64_t key, const QString& tableSql, std::int64_t rowId) {
    // The activity view is read once per transaction unless asked again.
    Result cleared(PQexec(conn_, "SELECT pg_stat_clear_snapshot()"));
    const auto bits = static_cast<std::uint64_t>(key);
    const QByteArray high = QByteArray::number(static_cast<qulonglong>(bits >> 32));
    const QByteArray low = QByteArray::number(static_cast<qulonglong>(bits & 0xffffffffu));
    const QByteArray row = QByteArray::number(static_cast<qlonglong>(rowId));
    QByteArray sql = "SELECT a.application_name FROM pg_catalog.pg_locks l JOIN pg_catalog.pg_stat_activity a ON "
                     "a.pid = l.pid WHERE l.granted AND l.pid <> pg_backend_pid() AND ((l.locktype = 'advisory' "
                     "AND l.objsubid = 1 AND l.classid = $1::oid AND l.objid = $2::oid AND l.database = (SELECT "
                     "oid FROM pg_catalog.pg_database WHERE datname = current_database()))";
    if (!tableSql.isEmpty()) {
        sql += " OR (l.locktype = 'transactionid' AND l.mode = 'ExclusiveLock' AND l.transactionid = (SELECT xmax "
               "FROM " +
               tableSql.toUtf8() + " WHERE " + dialect_.RowId().toUtf8() + " = $3::bigint))";
    }
    sql += ") ORDER BY l.locktype = 'advisory' DESC LIMIT 1";
    const char* values[] = {high.constData(), low.constData(), row.constData()};
    Result result(
        PQexecParams(conn_, sql.constData(), tableSql.isEmpty() ? 2 : 3, nullptr, values, nullptr, nullptr, 0));
    if (!Succeeded(result.get())) {
        // Only the message is at stake: a refusal without a name is still a refusal.
        qCWarning(lcStore) << "Looking up a record lock holder failed:" << ErrorOf(conn_, result.get()).message();
        RecoverFromError();
        return {};
    }
    if (PQntuples(result.get()) == 0)
        return {};
    return HolderOfName(QByteArray(PQgetvalue(result.get(), 0, 0)));
}

void PostgresDriver::ReleaseTransactionLocks() noexcept {
    if (!InTransaction())
        ForgetHolderRows();
    if (releasedInTransaction_.empty())
        return;
    if (conn_ == nullptr || SessionLost() || InTransaction()) {
        // A lost session's locks went with it.
        if (conn_ == nullptr || SessionLost())
            releasedInTransaction_.clear();
        return;
    }
    std::vector<std::int64_t> keys;
    keys.reserve(releasedInTransaction_.size());
    for (const auto& released : releasedInTransaction_)
        keys.push_back(released.first);
    releasedInTransaction_.clear();
    try {
        ReleaseLocks(keys);
    } catch (const StoreError& e) {
        // Called when a transaction ends, where the commit's own outcome must
        // stand; the locks stay until the session ends.
        qCWarning(lcStore) << "Releasing the record locks of a transaction failed:" << e.message();
    }
}

QByteArray PostgresDriver::ReleaseKeptLocksSql() const {
    if (releasedInTransaction_.empty())
        return {};
    std::vector<std::int64_t> keys;
    keys.reserve(releasedInTransaction_.size());
    for (const auto& released : releasedInTransaction_)
        keys.push_back(released.first);
    // The keys are numbers this copy made, never outside text.
    return "SELECT pg_advisory_unlock(k) FROM unnest('" + KeyArray(keys) + "'::bigint[]) AS k";
}

void PostgresDriver::ForgetLocks() {
    held_.clear();
    releasedInTransaction_.clear();
    holderNamed_ = false;
}

void PostgresDriver::ReleaseLocks(const std::vector<std::int64_t>& keys) {
    if (keys.empty() || conn_ == nullptr)
        return;
    if (!unlock_) {
        unlock_ = std::make_unique<PostgresStatement>(this, kUnlockSql, 1);
        Adopt(unlock_.get());
    }
    Execute(unlock_.get(), kUnlockSql, {Value::Text(KeyArray(keys))});
}

} // namespace pg

} // namespace orvel::store
