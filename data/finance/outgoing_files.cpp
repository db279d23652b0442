/*
 * Gets a file out exactly when the booking it belongs to commits, even if the program is killed in
 * between. Write puts the bytes under a temporary name and keeps the file locked, RecordPending
 * stores its path in the database with the booking, and Finish gives it the final name and drops
 * the record. FinishOutgoingFiles settles what stopped runs left: recorded files are named,
 * unrecorded ones removed. The file lock tells such leftovers from files a running copy still
 * works on.
 */
#include "data/finance/outgoing_files.h"

#include "core/settings_values.h"
#include "data/data_log.h"
#include "data/frames/database.h"
#include "data/frames/sql_names.h"
#include "platform/store/connection.h"
#include "platform/store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orvel {

namespace {

// The files of committed bookings that have not taken their names yet.
struct OutgoingColumns {
    static constexpr const char* TIEDOSTO = "TIEDOSTO";
};
const QString kOutgoingTable = QStringLiteral("LAHTOTIED");
constexpr int kOutgoingPathLength = 1000;
const QString kOutgoingTemporarySuffix = QStringLiteral(".tmp");

OutgoingFileStepHook& OutgoingStepHook() {
    static OutgoingFileStepHook hook;
    return hook;
}

// Lets an installed hook run at fixed points of the sequence; without one the step does nothing.
void OutgoingStep(OutgoingFileStep step) {
    if (OutgoingStepHook())
        OutgoingStepHook()(step);
}

store::TableDef OutgoingTableDef() {
    store::TableDef table;
    table.name = kOutgoingTable;
    table.columns = {store::TextColumn(QLatin1String(OutgoingColumns::TIEDOSTO), kOutgoingPathLength, true)};
    table.indexes = {store::MakeIndex(QString(), QLatin1String(OutgoingColumns::TIEDOSTO), true, true)};
    return table;
}

QString OutgoingTableName(store::Connection& c) {
    return c.dialect().Table(QStringLiteral("main"), kOutgoingTable);
}

QString OutgoingSystemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The folder's entry itself synced, so a rename or a new file survives a
// power cut as well as a kill.
void SyncOutgoingFolder(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// True when the open file is still the one under path (not removed or
// replaced since it was opened).
bool OutgoingStillNamed(int fd, const QString& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && held.st_nlink > 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           held.st_ino == named.st_ino && held.st_dev == named.st_dev;
}

// The temporary file under path opened and locked without waiting; -1 when it
// is missing or a running copy holds it.
int TakeAbandonedOutgoing(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // The system drops a flock when its holder exits or is killed, so getting it without waiting
    // shows that no running copy holds the file. The name is checked after locking, since the
    // former holder may have renamed or removed the file between the open and the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !OutgoingStillNamed(fd, path)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Gives the temporary file its own name, never over another file. False
// (with error) when it cannot.
bool NameOutgoingFile(const QString& temporary, const QString& path, QString& error) {
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(path);
    // A link fails where the name is taken, where a rename would replace it.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
    } else if (errno == EEXIST) {
        error = QStringLiteral("tiedosto on jo olemassa");
        return false;
    } else if (::rename(from.constData(), to.constData()) != 0) {
        error = OutgoingSystemError();
        return false;
    }
    // Reached after either way of naming, so the new name is on disk before the caller drops the
    // record that would repair it.
    SyncOutgoingFolder(path);
    return true;
}

bool WriteOutgoingBytes(int fd, const char* data, qsizetype size) {
    // write may take fewer bytes than asked: if 6 of 10 go out, data moves on by 6 and 4 remain.
    // An interrupted call is repeated, and a size of 0 succeeds without writing.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

bool HasOutgoingRecord(store::Connection& c, const QString& path) {
    return !c.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?")
                        .arg(QLatin1String(OutgoingColumns::TIEDOSTO), OutgoingTableName(c)),
                    {path})
                .rows.empty();
}

void DropOutgoingRecord(store::Connection& c, const QString& path) {
    c.Execute(QStringLiteral("DELETE FROM %2 WHERE %1 = ?")
                  .arg(QLatin1String(OutgoingColumns::TIEDOSTO), OutgoingTableName(c)),
              {path});
}

} // namespace

OutgoingFileStepHook SetOutgoingFileStepHook(OutgoingFileStepHook hook) {
    return std::exchange(OutgoingStepHook(), std::move(hook));
}

// For the code that commits the booking: the commit happens outside OutgoingFile, so this step has
// to be announced from there.
void OutgoingFileCommitted() {
    OutgoingStep(OutgoingFileStep::Committed);
}

OutgoingFile::OutgoingFile(TVEK3Database* database) : database_(database) {}

// Removes a file that was written but neither finished nor let go, so leaving early by an error or
// exception cleans up.
OutgoingFile::~OutgoingFile() {
    Discard();
}

QString OutgoingFile::TemporaryPath() const {
    return path_.isEmpty() ? QString() : path_ + kOutgoingTemporarySuffix;
}

bool OutgoingFile::Write(const QString& path, const QByteArray& bytes) {
    // An object can be used again; a file it still holds from an earlier Write is deleted first.
    Discard();
    error_.clear();
    // The path has to fit the column that RecordPending writes it to, so a longer one is refused
    // before a file exists.
    if (path.size() > kOutgoingPathLength) {
        error_ = QStringLiteral("polku on liian pitkä");
        return false;
    }
    try {
        // Done here so that the table is there by the time RecordPending inserts into it.
        database_->Connection().EnsureTable(OutgoingTableDef());
    } catch (const store::StoreError& error) {
        error_ = error.message();
        return false;
    }
    // An early refusal, before anything is written. The name can still be taken later, which is
    // why NameOutgoingFile tests it again.
    if (QFileInfo::exists(path)) {
        error_ = QStringLiteral("tiedosto on jo olemassa");
        return false;
    }
    const QString temporary = path + kOutgoingTemporarySuffix;
    const QByteArray name = QFile::encodeName(temporary);
    int fd = -1;
    // A copy clearing what killed runs left may take a new, still empty file
    // for an abandoned one and remove it before this copy holds it: then
    // the file is made again.
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        // Opened without truncating, because the file may be in another copy's hands until the
        // lock is obtained; ftruncate empties it below. O_CLOEXEC keeps a started program from
        // inheriting the descriptor and holding the lock on.
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            break;
        // This lock waits, unlike the one in TakeAbandonedOutgoing. By the time it is granted the
        // name may be gone or point to another file, and then the next attempt opens it afresh.
        if (::flock(fd, LOCK_EX) != 0 || !OutgoingStillNamed(fd, temporary)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        error_ = OutgoingSystemError();
        return false;
    }
    // Stored before the first write, since Discard needs both to remove a half-written file.
    fd_ = fd;
    path_ = path;
    // Written in two parts so that the Writing step falls while the file is incomplete; 7 bytes go
    // out as 3 and 4.
    const qsizetype half = bytes.size() / 2;
    bool written = ::ftruncate(fd, 0) == 0 && WriteOutgoingBytes(fd, bytes.constData(), half);
    if (written)
        OutgoingStep(OutgoingFileStep::Writing);
    written = written && WriteOutgoingBytes(fd, bytes.constData() + half, bytes.size() - half);
    if (!written || ::fsync(fd) != 0) {
        // Read before Discard, whose own system calls could change errno.
        error_ = OutgoingSystemError();
        Discard();
        return false;
    }
    // The temporary name must be on disk before a record can refer to it.
    SyncOutgoingFolder(temporary);
    OutgoingStep(OutgoingFileStep::Written);
    return true;
}

// Belongs after a successful Write and inside the booking's transaction: FinishOutgoingFiles takes
// every record as proof of a committed booking, and a rollback has to take the record away too.
void OutgoingFile::RecordPending() {
    store::Connection& c = database_->Connection();
    c.Execute(QStringLiteral("INSERT INTO %2 (%1) VALUES (?)")
                  .arg(QLatin1String(OutgoingColumns::TIEDOSTO), OutgoingTableName(c)),
              {path_});
    OutgoingStep(OutgoingFileStep::Recorded);
}

// Needs the path, so it has to run before Discard or LetGo clears it.
void OutgoingFile::Withdraw() {
    DropOutgoingRecord(database_->Connection(), path_);
}

// To be called after the commit. The file is named first and the record dropped second: a stop in
// between leaves a record whose file is already in place, which the next start simply deletes. The
// other order could leave a temporary file without a record, and that would be removed as
// uncommitted.
bool OutgoingFile::Finish() {
    if (fd_ < 0) {
        error_ = QStringLiteral("tiedostoa ei ole kirjoitettu");
        return false;
    }
    // On failure the file stays open and held, so the destructor would delete it. A caller whose
    // booking has committed uses LetGo to leave it for the next start.
    if (!NameOutgoingFile(TemporaryPath(), path_, error_)) {
        qCWarning(lcData) << "outgoing file" << path_ << "not named:" << error_;
        return false;
    }
    OutgoingStep(OutgoingFileStep::Named);
    try {
        DropOutgoingRecord(database_->Connection(), path_);
    } catch (const store::StoreError& error) {
        // Named: the next start finds the file there and drops the record.
        LogSwallowed("dropping the record of an outgoing file", kOutgoingTable, error.message());
    }
    ::close(fd_);
    // Marks the file as no longer held, so a later Discard leaves the finished file alone.
    fd_ = -1;
    OutgoingStep(OutgoingFileStep::Done);
    return true;
}

// Gives up the lock but leaves the temporary file on disk, where FinishOutgoingFiles names it if
// it is recorded and removes it if not.
void OutgoingFile::LetGo() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    path_.clear();
}

void OutgoingFile::Discard() {
    if (fd_ < 0)
        return;
    const QString temporary = TemporaryPath();
    // Another file may have taken the name by now, and that one must stay. The removal comes
    // before the close, while the lock still keeps other copies away.
    if (OutgoingStillNamed(fd_, temporary))
        ::unlink(QFile::encodeName(temporary).constData());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

// Works in two passes, records first and then the folders, and returns messages for the user.
// Without a connection it returns none and touches no file, because commitment cannot be judged
// without the records.
QStringList FinishOutgoingFiles(TVEK3Database* database, const QStringList& folders, const QStringList& suffixes) {
    QStringList problems;
    if (database == nullptr || !database->Connected())
        return problems;
    store::Connection& c = database->Connection();
    try {
        if (!c.TableExists(kOutgoingTable))
            c.EnsureTable(OutgoingTableDef());
        // Recorded: the booking committed, the file must go out.
        const store::RowSet recorded = c.Query(
            QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(OutgoingColumns::TIEDOSTO), OutgoingTableName(c)));
        for (const auto& row : recorded.rows) {
            const QString path = row[0].ToString();
            const QString temporary = path + kOutgoingTemporarySuffix;
            // Either the file got its name before the run stopped, or it is lost. The record goes
            // in both cases, so a missing file is reported once and not at each start.
            if (!QFileInfo::exists(temporary)) {
                if (!QFileInfo::exists(path))
                    problems << QStringLiteral("Kirjatun siirron tiedosto %1 puuttuu.").arg(path);
                DropOutgoingRecord(c, path);
                continue;
            }
            // Held: its own run is naming it right now.
            const int fd = TakeAbandonedOutgoing(temporary);
            if (fd < 0)
                continue;
            QString error;
            // When naming fails the record and the temporary file both stay, so the next start
            // tries again.
            if (NameOutgoingFile(temporary, path, error))
                DropOutgoingRecord(c, path);
            else
                problems << QStringLiteral("Kirjatun siirron tiedostoa %1 ei voitu nimetä: %2.").arg(temporary, error);
            ::close(fd);
        }
        // Not recorded and held by nobody: the run did not commit.
        for (const QString& folder : folders) {
            // An empty path would make QDir use the current directory, so unset folders must be
            // skipped.
            if (folder.trimmed().isEmpty())
                continue;
            const QDir dir(folder);
            for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
                if (!name.endsWith(kOutgoingTemporarySuffix))
                    continue;
                // "A1.XM.tmp" gives "A1.XM", which is then matched against the suffixes. Temporary
                // files with other endings are left alone, and an empty suffix list matches
                // nothing.
                const QString own = name.chopped(kOutgoingTemporarySuffix.size());
                if (std::none_of(suffixes.cbegin(), suffixes.cend(),
                                 [&own](const QString& suffix) { return own.endsWith(suffix); }))
                    continue;
                const QString temporary = dir.filePath(name);
                const int fd = TakeAbandonedOutgoing(temporary);
                if (fd < 0)
                    continue;
                const QString path = dir.filePath(own);
                // Read under the lock: the copy that wrote it is gone, so
                // its booking has committed or never will.
                if (HasOutgoingRecord(c, path)) {
                    QString error;
                    if (NameOutgoingFile(temporary, path, error))
                        DropOutgoingRecord(c, path);
                    else
                        problems << QStringLiteral("Kirjatun siirron tiedostoa %1 ei voitu nimetä: %2.")
                                        .arg(temporary, error);
                } else {
                    ::unlink(QFile::encodeName(temporary).constData());
                }
                ::close(fd);
            }
        }
    } catch (const store::StoreError& error) {
        // A store failure ends the work and goes to the log, not into the list; problems found
        // before it are still returned.
        LogSwallowed("finishing outgoing files", kOutgoingTable, error.message());
    }
    return problems;
}

// Directories that are not set are passed as they are and skipped there. The two suffixes limit
// which temporary files may be removed: "A1.XML.tmp" in the same folder matches neither.
QStringList FinishOutgoingBankFiles(TVEK3Database* database) {
    const SettingsValues& s = Settings();
    return FinishOutgoingFiles(database,
                               {s.BankFileDirectory1, s.BankFileDirectory2, s.BankFileDirectory3, s.BankFileDirectory4},
                               {QStringLiteral(".XM"), QStringLiteral(".FE")});
}

} // namespace orvel
