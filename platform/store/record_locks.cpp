#include "platform/store/record_locks.h"

#include "platform/store/store_error.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvel::store {

namespace {

constexpr std::uint64_t kKeyMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t kHolderSlots = 65536;
// Slot layout: key (8 bytes), pid (8), table (56, UTF-8, zero-filled), user (56).
constexpr int kNameBytes = 56;
constexpr int kSlotBytes = 8 + 8 + kNameBytes * 2;

int OpenFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        throw StoreError(errno == ENOSPC ? ErrorCode::DiskFull : ErrorCode::IoError,
                         QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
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

void PutName(char* target, const QString& name) {
    QByteArray bytes = name.toUtf8().left(kNameBytes);
    std::memcpy(target, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString GetName(const char* source) {
    return QString::fromUtf8(source, static_cast<qsizetype>(strnlen(source, kNameBytes)));
}

} // namespace

RecordLockFile::RecordLockFile(const QString& basePath) : pid_(::getpid()) {
    static_assert(sizeof names_ == kNameBytes * 2);
    const QString directory = basePath + QStringLiteral(".locks");
    lockDirectory_ = QFile::encodeName(directory);
    if (::mkdir(lockDirectory_.constData(), 0777) != 0 && errno != EEXIST)
        throw StoreError(errno == ENOSPC ? ErrorCode::DiskFull : ErrorCode::LockFolder,
                         QStringLiteral("%1: %2").arg(directory, QString::fromLocal8Bit(strerror(errno))));
    // Something else by the folder's name (a plain file) would fail only at
    // the first edit; the start says so instead.
    struct stat status;
    if (::stat(lockDirectory_.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        throw StoreError(ErrorCode::LockFolder, QStringLiteral("%1: not a folder").arg(directory));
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

bool RecordLockFile::TryLock(std::uint64_t key, const void* owner, const QString& table, const QString& user,
                             LockHolder* holder) {
    const auto found = held_.find(key);
    if (found != held_.end()) {
        if (found->second == owner)
            return true;
        if (found->second == nullptr) {
            found->second = owner;
            --ShardOf(shards_, key).kept;
            WriteHolder(key, table, user);
            return true;
        }
        if (holder != nullptr && !ReadHolder(key, holder))
            *holder = LockHolder{table, user, static_cast<std::int64_t>(::getpid())};
        return false;
    }
    Shard& shard = ShardOf(shards_, key);
    if (!SetLock(LockFd(shard, key), key, F_WRLCK)) {
        if (holder != nullptr && !ReadHolder(key, holder))
            *holder = LockHolder{};
        return false;
    }
    held_.emplace(key, owner);
    ++shard.held;
    WriteHolder(key, table, user);
    return true;
}

void RecordLockFile::Unlock(std::uint64_t key, const void* owner, bool keepUntilTransactionEnds) {
    const auto found = held_.find(key);
    if (found == held_.end() || found->second != owner || owner == nullptr)
        return;
    Shard& shard = ShardOf(shards_, key);
    if (keepUntilTransactionEnds) {
        found->second = nullptr;
        ++shard.kept;
        return;
    }
    held_.erase(found);
    --shard.held;
    SetLock(shard.fd, key, F_UNLCK);
}

void RecordLockFile::UnlockAll(const void* owner, bool keepUntilTransactionEnds) {
    if (owner == nullptr)
        return;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->second != owner) {
            ++it;
        } else if (keepUntilTransactionEnds) {
            it->second = nullptr;
            ++ShardOf(shards_, it->first).kept;
            ++it;
        } else {
            Shard& shard = ShardOf(shards_, it->first);
            SetLock(shard.fd, it->first, F_UNLCK);
            --shard.held;
            it = held_.erase(it);
        }
    }
}

void RecordLockFile::ReleaseTransactionLocks() {
    // A file that holds nothing but the transaction's rows is freed in one
    // call instead of one walk of its lock list per row.
    bool any = false;
    for (Shard& shard : shards_) {
        if (shard.kept != 0 && shard.kept == shard.held)
            SetLock(shard.fd, 0, F_UNLCK, 0);
        any = any || shard.kept != 0;
    }
    if (!any)
        return;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->second != nullptr) {
            ++it;
            continue;
        }
        Shard& shard = ShardOf(shards_, it->first);
        if (shard.kept != shard.held)
            SetLock(shard.fd, it->first, F_UNLCK);
        it = held_.erase(it);
    }
    for (Shard& shard : shards_) {
        shard.held -= shard.kept;
        shard.kept = 0;
    }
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
