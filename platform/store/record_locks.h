#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orvel::store {

// Who holds a record lock, as a refused copy can read it.
struct LockHolder {
    QString table;
    QString user;
    std::int64_t pid = 0;
};

// Record locks that every running copy on this machine (and on a file system
// that passes POSIX locks on) sees: one byte per row in one of kLockShards
// lock files, locked with an open-file-description lock. The kernel drops such
// locks when the holding process ends in any way, SIGKILL included, so a
// killed copy never leaves a row locked. Within one process the lock table
// below refuses a row that another owner (a cursor) of this process holds.
//
// A transaction keeps each row it posted locked until it ends. The kernel
// keeps a file's locks in a list that every lock call walks, so a transaction
// that keeps tens of thousands of rows would make each further lock call, its
// own and other copies', walk them all. Past kTableLockThreshold kept rows of
// one table the transaction takes instead one lock on the table's byte in the
// file "tables" and frees the kernel's bytes of the rows it keeps: every copy
// checks that byte after taking a row's byte, and refuses the row while
// another copy holds it. Another copy is so refused every row of that table
// until the transaction ends, not only the rows it wrote; a copy cannot write
// to the data set during another's write transaction anyway. The large
// transaction does not take each further row's byte: when it takes the table
// it notes the bytes that other copies hold in the lock files, and only a row
// among them is tried in the kernel. Another copy cannot take a byte of the
// table for longer than it takes to see the table lock, so a row that another
// copy is editing was held before and is refused, and every other row costs
// no system call at all.
//
// Beside the lock file a holder file keeps, per slot of the row's hash, the
// table, user and pid of the last copy that took that lock (a table lock has a
// slot of its own, and a copy holding a table writes no row slots of it
// meanwhile); a refused copy reads it for its message. A slot shared by
// two rows may name the other row's holder: the info is only ever shown, never
// trusted. The holder file is written with pwrite and grows only by the slots
// written, so opening the store reserves no disk space.
class RecordLockFile {
public:
    static constexpr int kLockShards = 64;
    // Kept rows of one table from which a transaction holds the table instead:
    // the lists then stay at a few dozen locks a file.
    static constexpr std::size_t kTableLockThreshold = 1024;

    // Opens (creating when missing) the directory "<basePath>.locks" of the
    // lock files (each opened when first needed) and "<basePath>.lkh".
    // Throws StoreError (IoError) when they cannot be opened.
    explicit RecordLockFile(const QString& basePath);
    ~RecordLockFile();
    RecordLockFile(const RecordLockFile&) = delete;
    RecordLockFile& operator=(const RecordLockFile&) = delete;

    // 62-bit key of one row: KeyOf(TableHash(table), rowId).
    static std::uint64_t KeyOf(const QString& table, std::int64_t rowId) { return KeyOf(TableHash(table), rowId); }
    static std::uint64_t TableHash(const QString& table);
    static std::uint64_t KeyOf(std::uint64_t tableHash, std::int64_t rowId);

    // Takes the lock at once or refuses; never waits. A lock already held by
    // the same owner succeeds again. Refused also while another copy's
    // transaction holds the table. On refusal fills holder when given.
    bool TryLock(std::uint64_t key, const void* owner, const QString& table, const QString& user,
                 LockHolder* holder = nullptr);
    // A row of TryLockMany that was refused: its place in the keys, and who holds it.
    struct Refused {
        std::size_t index = 0;
        LockHolder holder;
    };
    // Several rows of one table for one owner, each as TryLock, but the
    // table's byte is looked at once, after every new row's byte is taken,
    // instead of once a row: the order TryLock keeps (the rows' bytes first,
    // the table's second) holds for each of them, so a copy taking the table
    // meanwhile is seen all the same, and then every new row is refused and
    // given back. Nothing of a refused row is held afterwards.
    std::vector<Refused> TryLockMany(const std::vector<std::uint64_t>& keys, const void* owner, const QString& table,
                                     const QString& user);
    // Releases a lock of this owner; anything else is ignored. Inside an open
    // transaction (keepUntilTransactionEnds) the row stays locked against other
    // copies until ReleaseTransactionLocks: they would otherwise read the row's
    // old value before the commit and write over the change. Owners of this
    // process may take such a row at once.
    void Unlock(std::uint64_t key, const void* owner, bool keepUntilTransactionEnds = false);
    // Releases every lock of the owner (a cursor that closes), kept as above
    // inside a transaction.
    void UnlockAll(const void* owner, bool keepUntilTransactionEnds = false);
    // The transaction has committed or rolled back: the rows kept for it are free.
    void ReleaseTransactionLocks();
    bool HeldHere(std::uint64_t key) const { return held_.count(key) != 0; }

private:
    struct Shard {
        int fd = -1;
        std::size_t held = 0; // rows of held_ whose byte is locked in this file
        std::size_t kept = 0; // of them kept only for the open transaction
    };
    struct Held {
        const void* owner = nullptr; // nullptr: kept only for the open transaction
        std::uint64_t tableHash = 0;
        bool inFile = true; // false: covered by the transaction's table lock
    };
    // Bytes that other copies held in the lock files when this copy last took
    // a table; only these can be held against the rows of the tables it holds.
    struct ForeignBytes {
        bool unknown = false; // too many, or a range: every row is tried in the kernel
        std::unordered_set<std::uint64_t> keys;
    };
    // A table that the open transaction keeps rows of.
    struct KeptTable {
        std::size_t kept = 0;
        bool locked = false;  // the transaction holds the table's byte
        bool refused = false; // another copy held it: rows stay locked one by one
    };

    static Shard& ShardOf(Shard* shards, std::uint64_t key) { return shards[key % kLockShards]; }
    int LockFd(Shard& shard, std::uint64_t key);
    int TablesFd();
    std::uint64_t HashOf(const QString& table);
    bool HeldByAnotherCopy(std::uint64_t tableHash, LockHolder* holder);
    // true when the entry is to be dropped: the table lock covers the row.
    bool Keep(std::uint64_t key, Held& entry);
    void LockTable(std::uint64_t tableHash);
    void NoteForeignBytes();
    bool ForeignMayHold(std::uint64_t key) const {
        return foreign_.unknown || (!foreign_.keys.empty() && foreign_.keys.count(key) != 0);
    }
    // Takes a row's byte that another copy may hold only for a moment.
    bool TakeRowByte(Shard& shard, std::uint64_t key);
    // Under the table lock: the row's own byte for an owner that may keep it
    // after the transaction.
    bool TryLockUnderTable(std::uint64_t key, const void* owner, std::uint64_t tableHash, LockHolder* holder);
    bool ReadHolder(std::uint64_t key, LockHolder* holder) const;
    void WriteHolder(std::uint64_t key, const QString& table, const QString& user);

    QByteArray lockDirectory_;
    Shard shards_[kLockShards];
    int tablesFd_ = -1;
    int holderFd_ = -1;
    // Table and user as last written, encoded once (they rarely change).
    QString lastTable_;
    QString lastUser_;
    char names_[112] = {};
    std::int64_t pid_ = 0;
    // The last table hashed, with its hash (an edit loop stays on one table).
    QString hashedTable_;
    std::uint64_t tableHash_ = 0;
    // Names of the tables hashed, for the holder slot of a table lock.
    std::unordered_map<std::uint64_t, QString> tableNames_;
    QString user_;
    std::unordered_map<std::uint64_t, Held> held_;
    std::unordered_map<std::uint64_t, KeptTable> keptTables_;
    ForeignBytes foreign_;
};

} // namespace orvel::store
