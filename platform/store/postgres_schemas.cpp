/*
 * Ties a marker file on disk to a PostgreSQL schema and manages the schemas one connection works
 * with. The marker's schema= line names the schema; a fresh marker gets a new random name and is
 * put in place atomically. Attaching with a path resolves the marker and creates its schema if the
 * server lacks it, while an empty path makes a work schema that is dropped on detach. Attach and
 * detach both finish by rebuilding the search path from order_, so the logical-to-physical mapping
 * must be up to date by then. Shared tables and new schemas are created in a transaction under a
 * layout lock.
 */
#include "platform/store/postgres_driver.h"

#include "platform/store/postgres_internal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orvel::store {

namespace {

const QByteArray kMarkerTitle = "Orvel data set on a PostgreSQL server";
// Lower case and at most 63 characters, PostgreSQL's usual limit for an identifier, so a name that
// passes is not truncated by the server.
const QRegularExpression kSchemaName(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));

// Builds a lower-case identifier part from free text. Each run of other characters, underscores
// included, becomes one underscore: "2024 My--Books" gives "2024_my_books" and then, because it
// starts with a digit, "s2024_my_books". The added letter comes after the length cut, so the
// result can be maxLength + 1 long.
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

// A schema of its own for every new data set: the path and a random part, so
// that a folder whose marker was lost gets a new, empty data set and never
// the old one back (that stays on the server, untouched, until someone
// removes it on purpose).
QString SchemaForPath(const QString& path) {
    const QFileInfo info(path);
    const QString clean = QDir::cleanPath(info.absoluteFilePath());
    QByteArray seed = clean.toUtf8();
    for (int i = 0; i < 4; ++i) {
        const quint32 part = QRandomGenerator::system()->generate();
        seed.append(reinterpret_cast<const char*>(&part), sizeof part);
    }
    // Twelve hex digits keep 48 bits of the hash. With at most 25 characters from SanitisedName
    // and the underscore, the name has at most 38 and so passes kSchemaName when the marker is
    // read back.
    const QByteArray hash = QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex().left(12);
    return QString::fromLatin1(SanitisedName(info.completeBaseName(), 24) + '_' + hash);
}

QString ReadMarker(QFile& file) {
    // The schema line must lie within these first 4096 bytes. The title line is not checked; it is
    // there for people who open the file.
    const QByteArray head = file.read(4096);
    if (head.startsWith("SQLite format 3"))
        throw StoreError(ErrorCode::IoError,
                         QStringLiteral("%1 is a database of the embedded engine, not a data set of the server")
                             .arg(file.fileName()));
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("schema=")) {
            const QString schema = QString::fromUtf8(trimmed.mid(7)).trimmed();
            // A value that does not match is skipped and the search goes on, so the first
            // well-formed schema= line wins. If there is none, the file counts as damaged.
            if (kSchemaName.match(schema).hasMatch())
                return schema;
        }
    }
    throw StoreError(ErrorCode::DamagedFile,
                     QStringLiteral("%1 is damaged: it names no data set of the server").arg(file.fileName()));
}

// Written beside the final name, flushed and linked into place only when
// whole, so a crash or a full disk never leaves a half marker. Of two copies
// that start at once, one links its file and the other finds it there.
bool WriteMarker(const QString& path, const QString& schema) {
    const QByteArray text = kMarkerTitle + "\nschema=" + schema.toUtf8() + '\n';
    const QByteArray target = QFile::encodeName(path);
    // The process id keeps copies on one machine from writing to the same temporary file. It sits
    // in the target's own directory because a hard link cannot cross file systems.
    const QByteArray temporary = target + ".tmp" + QByteArray::number(static_cast<qlonglong>(::getpid()));
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw StoreError(ErrorCode::IoError,
                         QStringLiteral("Cannot create %1: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
    const bool written = ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
    const int writeError = errno;
    const bool synced = written && ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) {
        ::unlink(temporary.constData());
        throw StoreError(ErrorCode::IoError,
                         QStringLiteral("Cannot write %1: %2")
                             .arg(path, QString::fromLocal8Bit(strerror(written ? errno : writeError))));
    }
    // link() fails with EEXIST where rename() would replace the target, so a marker that another
    // copy has just made is never overwritten.
    const bool linked = ::link(temporary.constData(), target.constData()) == 0;
    // Saved at once, because the unlink that follows may change errno.
    const int linkError = errno;
    ::unlink(temporary.constData());
    // EEXIST is no error here: the function returns false and the caller reads the marker that
    // won.
    if (!linked && linkError != EEXIST)
        throw StoreError(ErrorCode::IoError,
                         QStringLiteral("Cannot create %1: %2").arg(path, QString::fromLocal8Bit(strerror(linkError))));
    if (linked) {
        // Flushing the file does not make its new directory entry durable; that takes an fsync of
        // the directory. This is best effort: the marker is already in place, so a failure here is
        // ignored.
        const QByteArray directory = QFile::encodeName(QFileInfo(path).absolutePath());
        const int dirFd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
    return linked;
}

} // namespace

// Returns the schema named by the marker at path. With create set, a missing marker is written
// first, but the schema itself is not made on the server here; EnsureSchema does that.
QString ServerSchemaOfFile(const QString& path, bool create) {
    // The second round is for a lost race: WriteMarker returned false because another copy linked
    // its marker first, and that file can now be opened and read.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return ReadMarker(file);
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink()) {
            // exists() follows links, so a link to a missing target is a symlink that does not
            // exist. Without create that means a missing data set; with create it is an error,
            // since link() would find the name taken.
            if (!create && info.isSymLink() && !info.exists())
                throw StoreError(ErrorCode::DataSetMissing, QStringLiteral("%1 does not exist").arg(path));
            throw StoreError(ErrorCode::IoError, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        }
        if (!create)
            throw StoreError(ErrorCode::DataSetMissing, QStringLiteral("%1 does not exist").arg(path));
        const QString schema = SchemaForPath(path);
        if (WriteMarker(path, schema))
            return schema;
    }
    throw StoreError(ErrorCode::IoError, QStringLiteral("Cannot read %1").arg(path));
}

namespace pg {

void PostgresDriver::Attach(const QString& schema, const QString& path) {
    RequireOpen();
    EnsureConnected();
    const QString key = schema.toLower();
    QString physical;
    if (path.isEmpty()) {
        // A work schema starts empty: whatever an earlier attach under the same name left behind
        // is dropped first. The key goes into memory_, which later tells Detach to drop the schema
        // rather than release locks.
        physical = WorkSchemaName(key);
        const QString quoted = dialect_.Dialect::Quote(physical);
        Check(Exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(quoted)));
        Check(Exec(QStringLiteral("CREATE SCHEMA %1").arg(quoted)));
        memory_ << key;
    } else {
        physical = ServerSchemaOfFile(path);
        EnsureSchema(physical, QFileInfo(path).absoluteFilePath());
    }
    dialect_.MapSchema(key, physical);
    // Attaching a name again moves it to the end of the search order instead of listing it twice.
    order_.removeAll(key);
    order_ << key;
    UpdateSearchPath();
}

void PostgresDriver::Detach(const QString& schema) {
    RequireOpen();
    const QString key = schema.toLower();
    if (memory_.contains(key)) {
        Check(Exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE")
                       .arg(dialect_.Dialect::Quote(dialect_.PhysicalSchema(key)))));
        memory_.remove(key);
    } else {
        // The data set's schema stays on the server; what goes are this connection's locks in it.
        // Keys are gathered from both held_ and releasedInTransaction_, so that locks whose
        // release was noted during a transaction are given up too.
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
        for (auto it = releasedInTransaction_.begin(); it != releasedInTransaction_.end();) {
            if (it->second == physical) {
                keys.push_back(it->first);
                it = releasedInTransaction_.erase(it);
            } else {
                ++it;
            }
        }
        ReleaseLocks(keys);
    }
    // Must come after the branches above, which still need the mapping to find the physical name.
    dialect_.UnmapSchema(key);
    order_.removeAll(key);
    UpdateSearchPath();
}

// The owner is the third part between underscores, as in orvel_tmp_4711_main. DropStaleWorkSchemas
// reads it back from that position, so the two must change together.
QString PostgresDriver::WorkSchemaName(const QString& logical) const {
    return QString::fromLatin1("orvel_tmp_%1_").arg(workOwner_) + QString::fromLatin1(SanitisedName(logical, 30));
}

// The same on every workstation, whatever its Qt: the first 32 bits of a SHA-1.
int SchemaLockKey(const QString& physicalSchema) {
    const QByteArray digest = QCryptographicHash::hash("layout:" + physicalSchema.toUtf8(), QCryptographicHash::Sha1);
    int key = 0;
    std::memcpy(&key, digest.constData(), sizeof key);
    // A digest that happens to equal kSchemaLockKey moves up by one, so no schema shares that
    // reserved key.
    return key == kSchemaLockKey ? kSchemaLockKey + 1 : key;
}

// Runs the statements in a transaction that holds the layout lock of the
// schema they make or fill, so copies that start together do not create the
// same object twice.
void PostgresDriver::UnderSchemaLock(const QString& physicalSchema, const QStringList& statements,
                                     const QList<QList<QByteArray>>& parameters) {
    // Inside a caller's transaction the statements simply join it, and commit or rollback is left
    // to the caller.
    const bool own = !InTransaction();
    if (own)
        Check(Exec(QStringLiteral("BEGIN")));
    try {
        LockLayoutOf(physicalSchema);
        for (int i = 0; i < statements.size(); ++i) {
            // value() gives an empty list when i is past the end, so statements without parameters
            // need no entry. The pointers refer to bytes owned by this list, which lives until the
            // end of the round.
            const QList<QByteArray>& values = parameters.value(i);
            std::vector<const char*> pointers;
            for (const QByteArray& value : values)
                pointers.push_back(value.constData());
            Check(PQexecParams(conn_, statements[i].toUtf8().constData(), static_cast<int>(pointers.size()), nullptr,
                               pointers.data(), nullptr, nullptr, 0));
        }
        if (own)
            Check(Exec(QStringLiteral("COMMIT")));
    } catch (...) {
        // The rollback's result is not checked, so the error that is passed on is the one that
        // stopped the work.
        if (own)
            Result(Exec(QStringLiteral("ROLLBACK")));
        throw;
    }
}

void PostgresDriver::EnsureShared() {
    // to_regclass gives NULL for a missing table instead of an error, so this test is harmless
    // inside an open transaction and takes no layout lock in the usual case. Another copy may
    // create the tables right after it, hence IF NOT EXISTS below.
    Result present(Exec(QStringLiteral("SELECT to_regclass('orvel_shared.record_lock_holders') IS NOT NULL AND "
                                       "to_regclass('orvel_shared.data_sets') IS NOT NULL")));
    Check(present);
    if (PQgetvalue(present.get(), 0, 0)[0] == 't')
        return;
    UnderSchemaLock(QStringLiteral("orvel_shared"),
                    {QStringLiteral("CREATE SCHEMA IF NOT EXISTS orvel_shared"),
                     QStringLiteral("CREATE TABLE IF NOT EXISTS orvel_shared.data_sets (schema_name TEXT PRIMARY "
                                    "KEY, path TEXT NOT NULL, created TIMESTAMPTZ NOT NULL DEFAULT now())"),
                     QStringLiteral("CREATE TABLE IF NOT EXISTS orvel_shared.record_lock_holders (lock_key BIGINT "
                                    "PRIMARY KEY, table_name TEXT, user_name TEXT, pid BIGINT, backend_pid "
                                    "INTEGER, taken TIMESTAMPTZ NOT NULL DEFAULT now())")},
                    {});
}

// An existing schema is left as it is, without a new row in data_sets. For a new one the row is
// written in the same transaction, so orvel_shared.data_sets must already exist.
void PostgresDriver::EnsureSchema(const QString& schema, const QString& path) {
    const QByteArray name = schema.toUtf8();
    const char* values[] = {name.constData()};
    Result present(PQexecParams(conn_, "SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = $1", 1, nullptr, values,
                                nullptr, nullptr, 0));
    Check(present);
    if (PQntuples(present.get()) > 0)
        return;
    // CREATE SCHEMA cannot take bound parameters, so the name is quoted into the text, while the
    // INSERT binds its values. The empty first list stands for the statement without parameters.
    UnderSchemaLock(schema,
                    {QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(dialect_.Dialect::Quote(schema)),
                     QStringLiteral("INSERT INTO orvel_shared.data_sets (schema_name, path) VALUES ($1, $2) "
                                    "ON CONFLICT (schema_name) DO NOTHING")},
                    {{}, {name, path.toUtf8()}});
}

// Work schemas of copies whose server session has ended (a killed copy). A
// copy that connected again names the first session's number in its
// application name, and keeps its work schemas.
void PostgresDriver::DropStaleWorkSchemas() {
    // The backslashes make LIKE take the underscores literally. The colon before % ends the
    // number, so owner 471 is not kept alive by a session named for 4711. An unrelated session
    // that has the same pid merely delays the cleanup.
    Result stale(Exec(QStringLiteral(
        "SELECT nspname FROM pg_catalog.pg_namespace WHERE nspname LIKE 'orvel\\_tmp\\_%' AND NOT EXISTS "
        "(SELECT 1 FROM pg_catalog.pg_stat_activity WHERE pid::text = split_part(nspname, '_', 3) OR "
        "application_name = 'orvel_work_owner:' || split_part(nspname, '_', 3) OR application_name LIKE "
        "'orvel\\_work\\_owner:' || split_part(nspname, '_', 3) || ':%')")));
    // Cleaning up is optional: if the query or one of the drops fails, the driver carries on and
    // the schemas wait for a later run.
    if (!Succeeded(stale.get()))
        return;
    for (int i = 0; i < PQntuples(stale.get()); ++i) {
        const QString name = QString::fromUtf8(PQgetvalue(stale.get(), i, 0));
        Result(Exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(dialect_.Dialect::Quote(name))));
    }
}

// Unqualified names find main first, then the attached schemas in order, as in SQLite.
void PostgresDriver::UpdateSearchPath() {
    QStringList path;
    for (const QString& schema : std::as_const(order_))
        path << dialect_.Dialect::Quote(dialect_.PhysicalSchema(schema));
    const QByteArray text = path.join(QLatin1String(", ")).toUtf8();
    const char* values[] = {text.constData()};
    // set_config accepts the list as a bound value, which SET does not. The false makes it last
    // for the session rather than just the current transaction, though rolling back a surrounding
    // transaction still undoes it.
    Check(PQexecParams(conn_, "SELECT set_config('search_path', $1, false)", 1, nullptr, values, nullptr, nullptr, 0));
}

} // namespace pg

} // namespace orvel::store
