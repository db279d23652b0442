#pragma once

#include "platform/store/connection.h"

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace orvel {

// An exception with an empty message: the operation stops and the user has
// already been told, or nothing is to be shown (a lost sequence update).
class SilentAbort : public std::runtime_error {
public:
    SilentAbort() : std::runtime_error("") {}
};

// The database of the newer table generation: database "Orvel" in the sales
// data directory, its private directory in the work directory, the one
// transaction at a time, and the three counters of SETUPSEQ (1 record ids,
// 2 transaction numbers, 3 payment-file numbers).
//
// Connecting through the settings opens an existing database only; a
// missing or empty one is refused (store::ErrorCode::DataSetMissing), so that
// the start-up can ask before it makes a new data set. Connecting to
// directories the caller names (tests, tools) creates the database when it is
// missing. A SETUPSEQ that is missing or lacks a counter row is rebuilt with
// every counter above the highest value already used in the tables, so ids
// never go back; a new database starts each counter at 1.
class TVEK3Database {
public:
    // The database component's names (filled by VEKDBBeforeConnect).
    struct Database {
        QString DatabaseName;
        QString Directory;
        QString SessionName;
        store::Connection Connection;
    };
    struct Session {
        QString SessionName = QStringLiteral("VEKLocal");
        QString PrivateDir;
    };
    struct SequenceQuery {
        QString DatabaseName;
        QString SessionName;
    };

    TVEK3Database();
    ~TVEK3Database();
    TVEK3Database(const TVEK3Database&) = delete;
    TVEK3Database& operator=(const TVEK3Database&) = delete;

    // Opens VEKDB when closed: runs VEKDBBeforeConnect (directories from the
    // settings SalesDirectory and WorkDirectory, read now), opens the database
    // (with CreateWhenMissing also a new one) and rebuilds SETUPSEQ when it is
    // missing or short. Throws store::StoreError.
    void Connect(store::Connection::OpenMode mode = store::Connection::OpenMode::ExistingOnly);
    // The same with directories given by the caller (tests, tools).
    void Connect(const QString& salesDirectory, const QString& workDirectory);
    void Disconnect();
    bool Connected() const;
    void VEKDBBeforeConnect();

    // The counter's value, leaving value + 1 in SETUPSEQ, read and written
    // by one update. A key without a row throws SilentAbort. Engine errors
    // throw store::StoreError unchanged.
    std::int32_t NextSequence(std::int32_t key);
    // false when a transaction is open (nothing touched); otherwise begins one
    // over every table and numbers it from counter 2. A rolled-back
    // transaction's number goes to the next one. When numbering throws, the
    // transaction stays open for the caller's EndTransaction(1). Where copies
    // write at once the numbers come from a block of kTransactionNumberBlock
    // that this connection reserved by one committed update of the counter;
    // a counter row lost meanwhile is noticed when the block runs out.
    bool BeginTransaction();
    // failed != 0 rolls back, 0 commits (with forced flush).
    void EndTransaction(int failed);
    void Commit();
    void Rollback();
    bool InTransaction() const;
    // A new record id (counter 1), from the block of NewRecordIds, whose
    // reservation commits at once; 0 inside an open transaction or on any
    // failure (nothing shown).
    std::int32_t NewRecordId();
    // count consecutive record ids for one save: the first of them, or 0 as
    // NewRecordId (nothing taken). count below 1 gives 0. Ids come from a
    // block that this connection reserved by one committed update of the
    // counter (kRecordIdBlock ids, or count when more), so most saves commit
    // no reservation of their own. Ids the block holds are never handed out
    // again; those left when it runs short or the connection closes are
    // skipped, not given back. Where copies write at once the blocks come
    // from the server's counter of record ids instead (store::Dialect's
    // counter), which copies draw from without waiting for each other; the
    // first draw on a data set makes it, above counter 1 and every id in the
    // tables, and counter 1 no longer moves. There the connection takes
    // kRecordIdDrawsAhead blocks from the counter at once and draws the next
    // ones from its session alone: the blocks it took and never drew are
    // skipped when it closes.
    std::int32_t NewRecordIds(std::int32_t count);
    // The same for a save that, when its transaction rolls back, takes the
    // ids back from every object it gave them to. Inside a transaction begun
    // by BeginTransaction where RecordIdsInTransaction holds, a block needed
    // is taken by an update in that transaction, so the save still commits
    // once; a rollback forgets that block, whose ids may then go to another
    // copy. Elsewhere inside a transaction 0.
    std::int32_t NewRecordIdsForSave(std::int32_t count);
    // true where the engine's writers take turns and the ids come from
    // counter 1: there a save takes its ids inside its own transaction.
    bool RecordIdsInTransaction() const;
    // The end of the record ids reserved on this data set so far: every id
    // handed out by any copy lies below it. Throws store::StoreError.
    std::int64_t RecordIdsEnd();
    static constexpr std::int32_t kRecordIdBlock = 64;
    // Eight copies drawing blocks at once queued for the server counter's one
    // page; taking eight at a time they meet there an eighth as often, and a
    // copy that closes skips at most seven blocks (448 ids).
    static constexpr std::int32_t kRecordIdDrawsAhead = 8;
    static constexpr std::int32_t kTransactionNumberBlock = 64;
    // The same on counter 3.
    std::int32_t NewPaymentFileNumber();

    store::Connection& Connection() { return VEKDB.Connection; }

    Database VEKDB;
    Session VEKSession;
    SequenceQuery VEKQuery;
    // The number of the last transaction begun; 0 until one is.
    std::int32_t CurrentTransaction = 0;

private:
    void OpenAndPrepare(store::Connection::OpenMode mode);
    std::int32_t OwnTransactionSequence(std::int32_t key, std::int32_t count = 1);
    // Moves the counter on by count in one statement; the first value taken.
    std::int32_t TakeSequence(std::int32_t key, std::int32_t count);
    void GiveBackTransactionNumber();
    std::int32_t NextTransactionNumber();
    void DropReservedBlocks();
    // A block of size record ids from the server's counter: the first, or 0.
    std::int32_t DrawRecordIds(std::int32_t size);
    void EnsureRecordIdCounter();
    std::int32_t TakeRecordIds(std::int32_t count, bool forSave);
    std::int32_t RecordIdBlockInTransaction(std::int32_t size);
    void EndOwnTransaction(bool committed);
    void ForgetUncommittedRecordIds();
    bool recordIdCounterReady_ = false;
    // A transaction begun by BeginTransaction is open.
    bool ownTransaction_ = false;
    // recordIds_ was reserved inside the open (or an unseen ended)
    // transaction and is not known to be committed.
    bool recordIdsUncommitted_ = false;
    // The number of the open transaction, taken outside it, to give back if
    // the transaction does not commit; 0 when there is none to give back.
    std::int32_t numberToGiveBack_ = 0;
    // Values of a counter reserved in one update and not yet handed out:
    // [next, end).
    struct ReservedValues {
        std::int64_t next = 0;
        std::int64_t end = 0;
        bool Holds(std::int32_t count) const { return end - next >= count; }
        void Reserved(std::int32_t first, std::int32_t size) {
            next = first;
            end = std::int64_t{first} + size;
        }
        std::int32_t Take(std::int32_t count) {
            const auto first = static_cast<std::int32_t>(next);
            next += count;
            return first;
        }
    };
    ReservedValues recordIds_;
    // Only where copies write at once.
    ReservedValues transactionNumbers_;
    QString salesDirectory_;
    QString workDirectory_;
    bool explicitDirectories_ = false;
};

// The definition of SETUPSEQ.
store::TableDef SequenceTableDef();

} // namespace orvel
