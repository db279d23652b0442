#include "platform/store/postgres_driver.h"

#include "platform/store/postgres_internal.h"

#include <QCryptographicHash>

#include <cstring>
#include <unistd.h>
#include <utility>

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
// A refused row lock is waited for this long before the refusal stands: the
// server frees the locks of a copy that was killed only when it notices, a
// moment after the copy has gone.
constexpr int kDeadHolderWaitMs = 250;
// The statements of the lock connection, prepared when it opens.
constexpr const char* kTryLock = "orvel_try_lock";
constexpr const char* kKeepAndRelease = "orvel_keep_release";
constexpr const char* kRelease = "orvel_release";
constexpr const char* kEndRelease = "orvel_end_release";
// Locks released inside a transaction are kept to its end up to this many,
// saving a round trip per edit while a long transaction still holds few.
constexpr std::size_t kMaxKeptInTransaction = 64;
// Takes the lock and, only when it got it, names itself as the holder; when
// refused, reads who holds it. One round trip either way.
constexpr const char* kTryLockSql =
    "WITH l AS (SELECT pg_try_advisory_lock($1::bigint) AS ok), "
    "w AS (INSERT INTO orvel_shared.record_lock_holders (lock_key, table_name, user_name, pid, backend_pid) "
    "SELECT $1::bigint, $2::text, $3::text, $4::bigint, pg_backend_pid() FROM l WHERE l.ok "
    "ON CONFLICT (lock_key) DO UPDATE SET table_name = EXCLUDED.table_name, user_name = EXCLUDED.user_name, "
    "pid = EXCLUDED.pid, backend_pid = EXCLUDED.backend_pid) "
    "SELECT l.ok, h.table_name, h.user_name, h.pid FROM l LEFT JOIN orvel_shared.record_lock_holders h "
    "ON NOT l.ok AND h.lock_key = $1::bigint";
// The holder row moves to the complement of its key, where a copy that takes
// the lock meanwhile does not overwrite it.
constexpr const char* kKeepAndReleaseSql =
    "WITH moved AS (DELETE FROM orvel_shared.record_lock_holders WHERE lock_key = ANY($1::bigint[]) AND "
    "backend_pid = pg_backend_pid() RETURNING lock_key, table_name, user_name, pid, backend_pid), "
    "kept AS (INSERT INTO orvel_shared.record_lock_holders (lock_key, table_name, user_name, pid, "
    "backend_pid) SELECT ~lock_key, table_name, user_name, pid, backend_pid FROM moved "
    "ON CONFLICT (lock_key) DO UPDATE SET table_name = EXCLUDED.table_name, user_name = "
    "EXCLUDED.user_name, pid = EXCLUDED.pid, backend_pid = EXCLUDED.backend_pid) "
    "SELECT pg_advisory_unlock(k) FROM unnest($1::bigint[]) AS k";
constexpr const char* kReleaseSql = "WITH d AS (DELETE FROM orvel_shared.record_lock_holders WHERE lock_key = "
                                    "ANY($1::bigint[]) AND backend_pid = pg_backend_pid()) "
                                    "SELECT pg_advisory_unlock(k) FROM unnest($1::bigint[]) AS k";
// Deletes the holder rows of $1 and releases the locks of $2.
constexpr const char* kEndReleaseSql = "WITH d AS (DELETE FROM orvel_shared.record_lock_holders WHERE lock_key = "
                                       "ANY($1::bigint[]) AND backend_pid = pg_backend_pid()) "
                                       "SELECT pg_advisory_unlock(k) FROM unnest($2::bigint[]) AS k";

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
} // namespace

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
    PGconn* conn = LockConnection();
    const QByteArray keyText = QByteArray::number(static_cast<qlonglong>(key));
    const QByteArray tableText = table.toUtf8();
    const QByteArray userText = user.toUtf8();
    const QByteArray pidText = QByteArray::number(static_cast<qlonglong>(::getpid()));
    const char* values[] = {keyText.constData(), tableText.constData(), userText.constData(), pidText.constData()};
    Result result(PQexecPrepared(conn, kTryLock, 4, values, nullptr, nullptr, 0));
    if (!Succeeded(result.get()) && PQstatus(conn) == CONNECTION_BAD) {
        // Lost unnoticed: its locks went with it, and a new session asks again.
        conn = LockConnection();
        result.reset(PQexecPrepared(conn, kTryLock, 4, values, nullptr, nullptr, 0));
    }
    if (!Succeeded(result.get())) {
        if (PQstatus(conn) == CONNECTION_BAD)
            throw StoreError(ErrorCode::ServerUnreachable, ErrorOf(conn, result.get()).message());
        throw ErrorOf(conn, result.get());
    }
    if (PQntuples(result.get()) > 0 && PQgetvalue(result.get(), 0, 0)[0] == 't') {
        held_.emplace(key, HeldLock{owner, physical});
        return true;
    }
    Result waited(PQexecParams(conn, "SELECT pg_advisory_lock($1::bigint)", 1, nullptr, values, nullptr, nullptr, 0));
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

// Inside a transaction the holder row stays until the transaction ends: the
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
    ReleaseLocks(keys, true);
}

LockHolder PostgresDriver::HolderOf(const QString& schema, const QString& table, std::int64_t rowId) {
    LockHolder holder;
    if (conn_ == nullptr || memory_.contains(schema.toLower()))
        return holder;
    const QByteArray key =
        QByteArray::number(static_cast<qlonglong>(ServerLockKey(dialect_.PhysicalSchema(schema), table, rowId)));
    const char* values[] = {key.constData()};
    Result result(PQexecParams(LockConnection(),
                               "SELECT table_name, user_name, pid FROM orvel_shared.record_lock_holders WHERE "
                               "lock_key = ~$1::bigint",
                               1, nullptr, values, nullptr, nullptr, 0));
    if (Succeeded(result.get()) && PQntuples(result.get()) > 0) {
        holder.table = QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
        holder.user = QString::fromUtf8(PQgetvalue(result.get(), 0, 1));
        holder.pid = QByteArray(PQgetvalue(result.get(), 0, 2)).toLongLong();
    }
    return holder;
}

void PostgresDriver::ForgetKeptHolders() {
    if ((keptHolders_.empty() && releasedInTransaction_.empty()) || lockConn_ == nullptr || InTransaction())
        return;
    std::vector<std::int64_t> holders;
    holders.swap(keptHolders_);
    std::vector<std::int64_t> locks;
    for (const auto& released : releasedInTransaction_) {
        locks.push_back(released.first);
        holders.push_back(released.first);
    }
    releasedInTransaction_.clear();
    const QByteArray holderArray = KeyArray(holders);
    const QByteArray lockArray = KeyArray(locks);
    const char* values[] = {holderArray.constData(), lockArray.constData()};
    // Kept rows (under the complement of their keys) that another copy has
    // written since name that copy, not this one.
    Result result(PQexecPrepared(lockConn_, kEndRelease, 2, values, nullptr, nullptr, 0));
}

PGconn* PostgresDriver::LockConnection() {
    // A session the server has closed (a restart while this copy was idle)
    // tells so only when read; it is found here, before the lock is asked for.
    if (lockConn_ != nullptr && PQstatus(lockConn_) == CONNECTION_OK && PQtransactionStatus(lockConn_) == PQTRANS_IDLE)
        PQconsumeInput(lockConn_);
    if (lockConn_ == nullptr || PQstatus(lockConn_) != CONNECTION_OK) {
        if (lockConn_ != nullptr) {
            // Locks of a lost connection are gone on the server too.
            PQfinish(lockConn_);
            lockConn_ = nullptr;
            held_.clear();
            releasedInTransaction_.clear();
            keptHolders_.clear();
        }
        lockConn_ = Connect();
        const QByteArray wait = QByteArray::number(kDeadHolderWaitMs) + "ms";
        const char* values[] = {wait.constData()};
        // Holder rows only name who holds a lock, and the locks end with the
        // server anyway: their writes need not wait for the disk.
        Result set(PQexecParams(lockConn_,
                                "SELECT set_config('lock_timeout', $1, false), "
                                "set_config('synchronous_commit', 'off', false)",
                                1, nullptr, values, nullptr, nullptr, 0));
        if (!Succeeded(set.get()))
            throw ErrorOf(lockConn_, set.get());
        for (const auto& [name, sql] :
             {std::pair{kTryLock, kTryLockSql}, std::pair{kKeepAndRelease, kKeepAndReleaseSql},
              std::pair{kRelease, kReleaseSql}, std::pair{kEndRelease, kEndReleaseSql}}) {
            Result prepared(PQprepare(lockConn_, name, sql, 0, nullptr));
            if (!Succeeded(prepared.get()))
                throw ErrorOf(lockConn_, prepared.get());
        }
    }
    return lockConn_;
}

void PostgresDriver::ReleaseLocks(const std::vector<std::int64_t>& keys, bool keepHolders) {
    if (keys.empty() || lockConn_ == nullptr)
        return;
    const QByteArray array = KeyArray(keys);
    const char* values[] = {array.constData()};
    if (keepHolders) {
        for (const std::int64_t key : keys)
            keptHolders_.push_back(~key);
    }
    Result result(PQexecPrepared(lockConn_, keepHolders ? kKeepAndRelease : kRelease, 1, values, nullptr, nullptr, 0));
    if (!Succeeded(result.get()))
        throw ErrorOf(lockConn_, result.get());
}

} // namespace pg

} // namespace orvel::store
