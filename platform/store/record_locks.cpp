#include "platform/store/record_locks.h"

#include "platform/store/store_error.h"
#include "platform/store/store_logging.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace orvel::store {

namespace {

constexpr std::uint64_t kKeyMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t kHolderSlots = 65536;
// Slot layout: key (8 bytes), pid (8), table (56, UTF-8, zero-filled), user (56).
constexpr int kNameBytes = 56;
constexpr int kSlotBytes = 8 + 8 + kNameBytes * 2;
constexpr int kTakeBackAttempts = 1000;

int OpenFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        const QString text = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(error)));
        if (IsWriteRefused(error))
            throw StoreError(ErrorCode::ReadOnly, text, QFileInfo(path).absolutePath());
        throw StoreError(error == ENOSPC ? ErrorCode::DiskFull : ErrorCode::IoError, text);
    }
    return fd;
}

// length 0: from key to the end of every possible key.
bool SetLock(int fd, std::uint64_t key, short type, off_t length = 1) {
    struct flock lock;
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(key);
    lock.l_len = length;
    while (true) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EACCES)
            return false;
        throw StoreError(ErrorCode::IoError,
                         QStringLiteral("Record lock failed: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    }
}

// A table's byte in the file "tables", and the key of its holder slot.
std::uint64_t TableByte(std::uint64_t tableHash) {
    return tableHash & kKeyMask;
}

std::uint64_t TableHolderKey(std::uint64_t tableHash) {
    return RecordLockFile::KeyOf(tableHash, -1);
}

void PutName(char* target, const QString& name) {
    QByteArray bytes = name.toUtf8().left(kNameBytes);
    std::memcpy(target, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString GetName(const char* source) {
    return QString::fromUtf8(source, static_cast<qsizetype>(strnlen(source, kNameBytes)));
}

} // namespace

RecordLockFile::RecordLockFile(const QString& basePath) : pid_(::getpid()), tableHash_(TableHash(QString())) {
    static_assert(sizeof names_ == kNameBytes * 2);
    const QString directory = basePath + QStringLiteral(".locks");
    lockDirectory_ = QFile::encodeName(directory);
    if (::mkdir(lockDirectory_.constData(), 0777) != 0 && errno != EEXIST) {
        const int error = errno;
        const QString text = QStringLiteral("%1: %2").arg(directory, QString::fromLocal8Bit(strerror(error)));
        if (IsWriteRefused(error))
            throw StoreError(ErrorCode::ReadOnly, text, QFileInfo(basePath).absolutePath());
        throw StoreError(error == ENOSPC ? ErrorCode::DiskFull : ErrorCode::LockFolder, text);
    }
    // Something else by the folder's name (a plain file), or a folder of lock
    // files that cannot be written, would fail only at the first edit; the
    // start says so instead.
    struct stat status;
    if (::stat(lockDirectory_.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        throw StoreError(ErrorCode::LockFolder, QStringLiteral("%1: not a folder").arg(directory));
    if (!FolderWritable(directory))
        throw StoreError(ErrorCode::ReadOnly, QStringLiteral("%1: cannot be written").arg(directory),
                         QFileInfo(directory).absoluteFilePath());
    // Written with pwrite only, never mapped: a mapped page whose file another
    // copy shrank, or whose block the disk cannot give, would kill the
    // process. The file is sparse and grows by the slots written.
    holderFd_ = OpenFile(basePath + QStringLiteral(".lkh"));
}

RecordLockFile::~RecordLockFile() {
    // Closing the descriptions releases every lock they hold.
    for (const Shard& shard : shards_) {
        if (shard.fd >= 0)
            ::close(shard.fd);
    }
    if (tablesFd_ >= 0)
        ::close(tablesFd_);
    if (holderFd_ >= 0)
        ::close(holderFd_);
}

// FNV-1a over the table name, then the row id mixed in (splitmix64 finaliser).
std::uint64_t RecordLockFile::TableHash(const QString& table) {
    std::uint64_t h = 14695981039346656037ull;
    for (const QChar c : table) {
        h ^= c.toUpper().unicode();
        h *= 1099511628211ull;
    }
    return h;
}

int RecordLockFile::LockFd(Shard& shard, std::uint64_t key) {
    if (shard.fd < 0) {
        char name[8];
        std::snprintf(name, sizeof name, "/%02d", static_cast<int>(key % kLockShards));
        shard.fd = OpenFile(QFile::decodeName(lockDirectory_ + name));
    }
    return shard.fd;
}

std::uint64_t RecordLockFile::KeyOf(std::uint64_t tableHash, std::int64_t rowId) {
    std::uint64_t h = tableHash;
    h ^= static_cast<std::uint64_t>(rowId) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    return h & kKeyMask;
}

int RecordLockFile::TablesFd() {
    if (tablesFd_ < 0)
        tablesFd_ = OpenFile(QFile::decodeName(lockDirectory_ + "/tables"));
    return tablesFd_;
}

std::uint64_t RecordLockFile::HashOf(const QString& table) {
    if (table != hashedTable_) {
        hashedTable_ = table;
        tableHash_ = TableHash(table);
        tableNames_.emplace(tableHash_, table);
    }
    return tableHash_;
}

bool RecordLockFile::HeldByAnotherCopy(std::uint64_t tableHash, LockHolder* holder) {
    const auto kept = keptTables_.find(tableHash);
    if (kept != keptTables_.end() && kept->second.locked)
        return false;
    // A lock of this description never conflicts with its own request, so
    // only another copy's table lock is reported.
    struct flock lock;
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(TableByte(tableHash));
    lock.l_len = 1;
    while (::fcntl(TablesFd(), F_OFD_GETLK, &lock) != 0) {
        if (errno != EINTR)
            throw StoreError(ErrorCode::IoError,
                             QStringLiteral("Record lock failed: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    }
    if (lock.l_type == F_UNLCK)
        return false;
    if (holder != nullptr && !ReadHolder(TableHolderKey(tableHash), holder))
        *holder = LockHolder{};
    return true;
}

bool RecordLockFile::TryLock(std::uint64_t key, const void* owner, const QString& table, const QString& user,
                             LockHolder* holder) {
    const auto found = held_.find(key);
    if (found != held_.end()) {
        Held& entry = found->second;
        if (entry.owner == owner)
            return true;
        if (entry.owner == nullptr) {
            Shard& shard = ShardOf(shards_, key);
            if (entry.inFile) {
                --shard.kept;
            } else {
                // A row that an owner holds keeps its own byte, because the
                // table lock ends with the transaction.
                if (!TakeRowByte(shard, key)) {
                    if (holder != nullptr && !ReadHolder(key, holder))
                        *holder = LockHolder{};
                    return false;
                }
                entry.inFile = true;
                ++shard.held;
            }
            entry.owner = owner;
            WriteHolder(key, table, user);
            return true;
        }
        if (holder != nullptr && !ReadHolder(key, holder))
            *holder = LockHolder{table, user, static_cast<std::int64_t>(::getpid())};
        return false;
    }
    const std::uint64_t tableHash = HashOf(table);
    const auto keptTable = keptTables_.find(tableHash);
    if (keptTable != keptTables_.end() && keptTable->second.locked)
        return TryLockUnderTable(key, owner, tableHash, holder);
    Shard& shard = ShardOf(shards_, key);
    if (!SetLock(LockFd(shard, key), key, F_WRLCK)) {
        // A copy that holds the table writes no row slots meanwhile: its
        // table slot names it.
        if (holder != nullptr && !HeldByAnotherCopy(tableHash, holder) && !ReadHolder(key, holder))
            *holder = LockHolder{};
        return false;
    }
    // The row's byte first, the table's second; a transaction taking the
    // table does so before it frees its rows' bytes. So of two copies that
    // meet, one always sees the other.
    if (HeldByAnotherCopy(tableHash, holder)) {
        SetLock(shard.fd, key, F_UNLCK);
        return false;
    }
    held_.emplace(key, Held{owner, tableHash, true});
    ++shard.held;
    user_ = user;
    WriteHolder(key, table, user);
    return true;
}

std::vector<RecordLockFile::Refused> RecordLockFile::TryLockMany(const std::vector<std::uint64_t>& keys,
                                                                 const void* owner, const QString& table,
                                                                 const QString& user) {
    std::vector<Refused> refused;
    const std::uint64_t tableHash = HashOf(table);
    const auto keptTable = keptTables_.find(tableHash);
    const bool underTable = keptTable != keptTables_.end() && keptTable->second.locked;
    // Rows whose byte this call took, not yet granted: the table decides
    // for them and for the places that give their key again.
    std::vector<std::size_t> taken;
    std::vector<std::size_t> repeated;
    std::unordered_set<std::uint64_t> takenKeys;
    const auto giveBack = [&] {
        for (const std::size_t i : taken)
            SetLock(ShardOf(shards_, keys[i]).fd, keys[i], F_UNLCK);
    };
    try {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::uint64_t key = keys[i];
            if (takenKeys.count(key) != 0) {
                repeated.push_back(i);
                continue;
            }
            if (underTable || held_.count(key) != 0) {
                // These paths do not look at the table: TryLock as it is.
                LockHolder holder;
                if (!TryLock(key, owner, table, user, &holder))
                    refused.push_back(Refused{i, std::move(holder)});
                continue;
            }
            Shard& shard = ShardOf(shards_, key);
            if (!SetLock(LockFd(shard, key), key, F_WRLCK)) {
                LockHolder holder;
                if (!HeldByAnotherCopy(tableHash, &holder) && !ReadHolder(key, &holder))
                    holder = LockHolder{};
                refused.push_back(Refused{i, std::move(holder)});
                continue;
            }
            taken.push_back(i);
            takenKeys.insert(key);
        }
        if (taken.empty())
            return refused;
        LockHolder holder;
        if (HeldByAnotherCopy(tableHash, &holder)) {
            giveBack();
            for (const std::vector<std::size_t>* places : {&taken, &repeated}) {
                for (const std::size_t i : *places)
                    refused.push_back(Refused{i, holder});
            }
            std::sort(refused.begin(), refused.end(),
                      [](const Refused& a, const Refused& b) { return a.index < b.index; });
            return refused;
        }
    } catch (...) {
        giveBack();
        throw;
    }
    for (const std::size_t i : taken) {
        const std::uint64_t key = keys[i];
        held_.emplace(key, Held{owner, tableHash, true});
        ++ShardOf(shards_, key).held;
        WriteHolder(key, table, user);
    }
    user_ = user;
    return refused;
}

bool RecordLockFile::TryLockUnderTable(std::uint64_t key, const void* owner, std::uint64_t tableHash,
                                       LockHolder* holder) {
    // Another copy takes a row's byte and then looks at the table, so since
    // this copy took the table no other copy has kept a byte of it: only a
    // byte held before can stand against the row. The table's holder slot
    // names this copy meanwhile, so no row slot is written.
    if (!ForeignMayHold(key)) {
        held_.emplace(key, Held{owner, tableHash, false});
        return true;
    }
    Shard& shard = ShardOf(shards_, key);
    if (!TakeRowByte(shard, key)) {
        if (holder != nullptr && !ReadHolder(key, holder))
            *holder = LockHolder{};
        return false;
    }
    held_.emplace(key, Held{owner, tableHash, true});
    ++shard.held;
    return true;
}

bool RecordLockFile::TakeRowByte(Shard& shard, std::uint64_t key) {
    // Another copy holds this byte only between taking it and seeing the
    // table lock, unless it held it before: a few tries get it. Never waited
    // for, so a copy that keeps it after all cannot hang this one.
    for (int attempt = 0; attempt < kTakeBackAttempts; ++attempt) {
        if (SetLock(LockFd(shard, key), key, F_WRLCK))
            return true;
        ::sched_yield();
    }
    return false;
}

bool RecordLockFile::Keep(std::uint64_t key, Held& entry) {
    entry.owner = nullptr;
    KeptTable& table = keptTables_[entry.tableHash];
    ++table.kept;
    Shard& shard = ShardOf(shards_, key);
    if (table.locked) {
        if (entry.inFile) {
            SetLock(shard.fd, key, F_UNLCK);
            --shard.held;
        }
        return true;
    }
    ++shard.kept;
    if (!table.refused && table.kept >= kTableLockThreshold)
        LockTable(entry.tableHash);
    return false;
}

void RecordLockFile::LockTable(std::uint64_t tableHash) {
    KeptTable& table = keptTables_[tableHash];
    if (!SetLock(TablesFd(), TableByte(tableHash), F_WRLCK)) {
        table.refused = true;
        return;
    }
    table.locked = true;
    NoteForeignBytes();
    const auto name = tableNames_.find(tableHash);
    WriteHolder(TableHolderKey(tableHash), name != tableNames_.end() ? name->second : QString(), user_);
    for (auto& [key, entry] : held_) {
        if (entry.owner != nullptr || !entry.inFile || entry.tableHash != tableHash)
            continue;
        Shard& shard = ShardOf(shards_, key);
        SetLock(shard.fd, key, F_UNLCK);
        entry.inFile = false;
        --shard.held;
        --shard.kept;
    }
}

void RecordLockFile::NoteForeignBytes() {
    // Each lock file walked once from its first byte: the kernel reports the
    // first lock of another description at or after the start.
    constexpr std::size_t kMostNoted = 4096;
    constexpr off_t kLongestNoted = 16;
    // Until the walk is through every row is tried in the kernel, so a
    // failed walk grants nothing on a guess.
    foreign_ = ForeignBytes{};
    foreign_.unknown = true;
    ForeignBytes noted;
    for (int i = 0; i < kLockShards && !noted.unknown; ++i) {
        const int fd = LockFd(shards_[i], static_cast<std::uint64_t>(i));
        off_t start = 0;
        while (true) {
            struct flock lock;
            std::memset(&lock, 0, sizeof lock);
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = start;
            lock.l_len = 0;
            if (::fcntl(fd, F_OFD_GETLK, &lock) != 0) {
                if (errno == EINTR)
                    continue;
                throw StoreError(ErrorCode::IoError,
                                 QStringLiteral("Record lock failed: %1").arg(QString::fromLocal8Bit(strerror(errno))));
            }
            if (lock.l_type == F_UNLCK)
                break;
            if (lock.l_len <= 0 || lock.l_len > kLongestNoted ||
                noted.keys.size() + static_cast<std::size_t>(lock.l_len) > kMostNoted) {
                noted.unknown = true;
                break;
            }
            for (off_t byte = lock.l_start; byte < lock.l_start + lock.l_len; ++byte)
                noted.keys.insert(static_cast<std::uint64_t>(byte));
            start = lock.l_start + lock.l_len;
        }
    }
    foreign_ = std::move(noted);
}

void RecordLockFile::Unlock(std::uint64_t key, const void* owner, bool keepUntilTransactionEnds) {
    const auto found = held_.find(key);
    if (found == held_.end() || found->second.owner != owner || owner == nullptr)
        return;
    if (keepUntilTransactionEnds) {
        if (Keep(key, found->second))
            held_.erase(found);
        return;
    }
    Shard& shard = ShardOf(shards_, key);
    const bool inFile = found->second.inFile;
    held_.erase(found);
    if (inFile) {
        --shard.held;
        SetLock(shard.fd, key, F_UNLCK);
    }
}

void RecordLockFile::UnlockAll(const void* owner, bool keepUntilTransactionEnds) {
    if (owner == nullptr)
        return;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->second.owner != owner) {
            ++it;
        } else if (keepUntilTransactionEnds) {
            if (Keep(it->first, it->second))
                it = held_.erase(it);
            else
                ++it;
        } else {
            if (it->second.inFile) {
                Shard& shard = ShardOf(shards_, it->first);
                SetLock(shard.fd, it->first, F_UNLCK);
                --shard.held;
            }
            it = held_.erase(it);
        }
    }
}

void RecordLockFile::ReleaseTransactionLocks() {
    if (keptTables_.empty())
        return;
    // A row that an owner took under the table lock stays its own after the
    // transaction: it gets its byte before the table goes.
    for (auto& [key, entry] : held_) {
        if (entry.owner == nullptr || entry.inFile)
            continue;
        Shard& shard = ShardOf(shards_, key);
        if (TakeRowByte(shard, key)) {
            entry.inFile = true;
            ++shard.held;
        } else {
            qCWarning(lcStore) << "A record lock taken during a transaction could not be kept after it";
        }
    }
    // A file that holds nothing but the transaction's rows is freed in one
    // call instead of one walk of its lock list per row.
    for (Shard& shard : shards_) {
        if (shard.kept != 0 && shard.kept == shard.held)
            SetLock(shard.fd, 0, F_UNLCK, 0);
    }
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->second.owner != nullptr) {
            ++it;
            continue;
        }
        Shard& shard = ShardOf(shards_, it->first);
        if (it->second.inFile && shard.kept != shard.held)
            SetLock(shard.fd, it->first, F_UNLCK);
        it = held_.erase(it);
    }
    for (Shard& shard : shards_) {
        shard.held -= shard.kept;
        shard.kept = 0;
    }
    for (const auto& [tableHash, table] : keptTables_) {
        if (table.locked)
            SetLock(tablesFd_, TableByte(tableHash), F_UNLCK);
    }
    keptTables_.clear();
    foreign_ = ForeignBytes{};
}

bool RecordLockFile::ReadHolder(std::uint64_t key, LockHolder* holder) const {
    char slot[kSlotBytes];
    const off_t offset = static_cast<off_t>((key % kHolderSlots) * kSlotBytes);
    if (::pread(holderFd_, slot, kSlotBytes, offset) != kSlotBytes)
        return false;
    std::uint64_t storedKey = 0;
    std::int64_t pid = 0;
    std::memcpy(&storedKey, slot, 8);
    std::memcpy(&pid, slot + 8, 8);
    if (storedKey != key)
        return false;
    holder->pid = pid;
    holder->table = GetName(slot + 16);
    holder->user = GetName(slot + 16 + kNameBytes);
    return true;
}

void RecordLockFile::WriteHolder(std::uint64_t key, const QString& table, const QString& user) {
    if (table != lastTable_ || user != lastUser_) {
        std::memset(names_, 0, sizeof names_);
        PutName(names_, table);
        PutName(names_ + kNameBytes, user);
        lastTable_ = table;
        lastUser_ = user;
    }
    const off_t offset = static_cast<off_t>((key % kHolderSlots) * kSlotBytes);
    char slot[kSlotBytes];
    std::memcpy(slot, &key, 8);
    std::memcpy(slot + 8, &pid_, 8);
    std::memcpy(slot + 16, names_, sizeof names_);
    // Only informative; a failed write (a full disk) leaves a refused copy
    // without names.
    const ssize_t written = ::pwrite(holderFd_, slot, kSlotBytes, offset);
    if (written >= 0 && written != kSlotBytes) {
        // A short write past the old end: cut back, so no half slot stays allocated.
        struct stat status;
        if (::fstat(holderFd_, &status) == 0 && status.st_size == offset + written &&
            ::ftruncate(holderFd_, offset) != 0) {
            return;
        }
    }
}

} // namespace orvel::store
