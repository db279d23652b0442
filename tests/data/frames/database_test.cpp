#include "data/frames/database.h"
#include "tests/support/second_copy.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <set>

namespace orvel {
namespace {

std::int64_t Counter(TVEK3Database& db, int key) {
    const store::RowSet rows = db.Connection().Query("SELECT ARVO FROM SETUPSEQ WHERE KENTTAID = ?", {key});
    return rows.rows.empty() ? -1 : rows.rows[0][0].ToInt();
}

void SetCounter(TVEK3Database& db, int key, int value) {
    db.Connection().Execute("UPDATE SETUPSEQ SET ARVO = ? WHERE KENTTAID = ?", {value, key});
}

// The ids one reservation takes: a block, or where the server's counter
// deals them, the blocks a connection takes from it at once.
std::int32_t IdsReservedAtOnce(TVEK3Database& db) {
    const bool server = db.Connection().dialect().ConcurrentWriters();
    return TVEK3Database::kRecordIdBlock * (server ? TVEK3Database::kRecordIdDrawsAhead : 1);
}

TEST(TVEK3Database, NewDataDirectoryGetsTheThreeCountersAndKeepsThemOnReconnect) {
    test::TempDatabase t;
    EXPECT_EQ(t.database.VEKDB.DatabaseName, "Orvel");
    EXPECT_EQ(t.database.VEKDB.SessionName, "VEKLocal");
    EXPECT_EQ(t.database.VEKSession.PrivateDir, t.path() + "/work");
    for (int key = 1; key <= 3; ++key)
        EXPECT_EQ(Counter(t.database, key), 1) << key;
    EXPECT_EQ(t.database.NewRecordId(), 1);
    t.database.Disconnect();
    t.database.Connect(t.path(), t.path() + "/work");
    EXPECT_EQ(t.database.RecordIdsEnd(), 1 + IdsReservedAtOnce(t.database)) << "the first id reserved a block";
    EXPECT_EQ(t.database.Connection().Query("SELECT COUNT(*) FROM SETUPSEQ").rows[0][0].ToInt(), 3);
}

// Counters lost with their table, or a counter row deleted, come back above
// every id and transaction number already in the tables, never at 1.
TEST(TVEK3Database, LostCountersAreRebuiltAboveTheValuesInUse) {
    test::TempDatabase t;
    store::TableDef account;
    account.name = QStringLiteral("KPTILI");
    account.columns = {store::IntegerColumn(QStringLiteral("KPTILIID"), true),
                       store::IntegerColumn(QStringLiteral("TAPAHTUMA"))};
    account.indexes = {store::MakeIndex(QString(), QStringLiteral("KPTILIID"), true, true)};
    t.database.Connection().EnsureTable(account);
    t.database.Connection().Execute("INSERT INTO KPTILI (KPTILIID, TAPAHTUMA) VALUES (?, ?), (?, ?)", {57, 9, 1203, 4});
    // Stored without the marks of the declarations: a key not named after its
    // table counts when it is the table's one-column integer primary key.
    store::TableDef role;
    role.name = QStringLiteral("TOIMITTA");
    role.columns = {store::IntegerColumn(QStringLiteral("SIDOSID"), true),
                    store::IntegerColumn(QStringLiteral("TAPAHTUMA"))};
    role.indexes = {store::MakeIndex(QString(), QStringLiteral("SIDOSID"), true, true)};
    t.database.Connection().EnsureTable(role);
    t.database.Connection().Execute("INSERT INTO TOIMITTA (SIDOSID, TAPAHTUMA) VALUES (?, ?)", {2100, 2});

    for (const char* loss : {"DELETE FROM SETUPSEQ WHERE KENTTAID = 1", "DROP TABLE SETUPSEQ"}) {
        SCOPED_TRACE(loss);
        SetCounter(t.database, 3, 40);
        t.database.Connection().Execute(QString::fromLatin1(loss));
        t.database.Disconnect();
        t.database.Connect(t.path(), t.path() + "/work");
        EXPECT_EQ(Counter(t.database, 1), 2101);
        // Where the server deals the ids, its counter made by the first draw
        // goes on whatever happens to the row.
        const std::int32_t id = t.database.NewRecordId();
        if (t.database.Connection().dialect().ConcurrentWriters())
            EXPECT_GE(id, 2101);
        else
            EXPECT_EQ(id, 2101);
        if (QByteArray(loss).startsWith("DROP")) {
            EXPECT_EQ(Counter(t.database, 2), 10);
        } else {
            EXPECT_EQ(Counter(t.database, 3), 40); // rows still there are kept as they are
        }
    }
}

TEST(TVEK3Database, NextSequenceHandsOutTheValueAndLeavesTheNext) {
    test::TempDatabase t;
    SetCounter(t.database, 2, 41);
    EXPECT_EQ(t.database.NextSequence(2), 41);
    EXPECT_EQ(Counter(t.database, 2), 42);
    EXPECT_THROW(t.database.NextSequence(7), SilentAbort);
    try {
        t.database.NextSequence(7);
    } catch (const SilentAbort& e) {
        EXPECT_STREQ(e.what(), "");
    }
    EXPECT_EQ(t.database.Connection().Query("SELECT COUNT(*) FROM SETUPSEQ").rows[0][0].ToInt(), 3);
}

TEST(TVEK3Database, TransactionsAreNumberedInsideThemselvesAndNeverNested) {
    test::TempDatabase t;
    TVEK3Database& db = t.database;
    SetCounter(db, 2, 100);
    ASSERT_TRUE(db.BeginTransaction());
    EXPECT_EQ(db.CurrentTransaction, 100);
    EXPECT_FALSE(db.BeginTransaction());
    EXPECT_EQ(db.CurrentTransaction, 100);
    EXPECT_TRUE(db.InTransaction());
    db.EndTransaction(1); // rolled back: the number is given again
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(db.CurrentTransaction, 100) << "kept after the transaction ends";
    ASSERT_TRUE(db.BeginTransaction());
    EXPECT_EQ(db.CurrentTransaction, 100);
    db.EndTransaction(0);
    ASSERT_TRUE(db.BeginTransaction());
    EXPECT_EQ(db.CurrentTransaction, 101);
    db.EndTransaction(0);
    EXPECT_EQ(Counter(db, 2),
              db.Connection().dialect().ConcurrentWriters() ? 100 + TVEK3Database::kTransactionNumberBlock : 102);
    db.Commit(); // nothing open: nothing happens
    db.Rollback();
}

// Numbered transactions of two copies run at once where writers do: each
// copy numbers from a block of its own, so the second does not wait for the
// first, no number is handed out twice, and a rolled-back number goes to the
// copy's next transaction.
TEST(TVEK3Database, NumberedTransactionsOfCopiesRunAtOnceWhereWritersDo) {
    test::TempDatabase t;
    if (!t.database.Connection().dialect().ConcurrentWriters())
        GTEST_SKIP() << "a writer holds the data set alone on this engine";
    constexpr std::int32_t kBlock = TVEK3Database::kTransactionNumberBlock;
    TVEK3Database& db = t.database;
    TVEK3Database other;
    other.Connect(t.path(), t.path() + "/work");
    SetCounter(db, 2, 100);

    ASSERT_TRUE(db.BeginTransaction());
    ASSERT_TRUE(other.BeginTransaction());
    EXPECT_EQ(db.CurrentTransaction, 100);
    EXPECT_EQ(other.CurrentTransaction, 100 + kBlock);
    EXPECT_EQ(Counter(db, 2), 100 + 2 * kBlock) << "one committed update a block";
    other.EndTransaction(1);
    db.EndTransaction(1);

    ASSERT_TRUE(db.BeginTransaction());
    EXPECT_EQ(db.CurrentTransaction, 100) << "given back";
    ASSERT_TRUE(other.BeginTransaction());
    EXPECT_EQ(other.CurrentTransaction, 100 + kBlock) << "given back";
    other.EndTransaction(0);
    db.EndTransaction(0);
    for (std::int32_t number = 101; number < 100 + kBlock; ++number) {
        ASSERT_TRUE(db.BeginTransaction());
        ASSERT_EQ(db.CurrentTransaction, number);
        db.EndTransaction(0);
    }
    // A used-up block is followed by a new one, past the other copy's.
    ASSERT_TRUE(db.BeginTransaction());
    EXPECT_EQ(db.CurrentTransaction, 100 + 2 * kBlock);
    db.EndTransaction(0);
    EXPECT_EQ(Counter(db, 2), 100 + 3 * kBlock);
}

TEST(TVEK3Database, BeginTransactionWithoutCounterRowLeavesTheTransactionForTheCaller) {
    test::TempDatabase t;
    t.database.Connection().Execute("DELETE FROM SETUPSEQ WHERE KENTTAID = 2");
    EXPECT_THROW(t.database.BeginTransaction(), SilentAbort);
    EXPECT_TRUE(t.database.InTransaction());
    t.database.EndTransaction(1);
    EXPECT_FALSE(t.database.InTransaction());
}

TEST(TVEK3Database, RecordIdsAndPaymentFileNumbersUseTheirOwnCommittedTransactions) {
    test::TempDatabase t;
    TVEK3Database& db = t.database;
    SetCounter(db, 1, 500);
    EXPECT_EQ(db.NewRecordId(), 500);
    EXPECT_EQ(db.NewRecordId(), 501);

    ASSERT_TRUE(db.BeginTransaction());
    EXPECT_EQ(db.NewRecordId(), 0) << "refused inside a transaction";
    EXPECT_EQ(db.NewPaymentFileNumber(), 0);
    db.EndTransaction(1);
    EXPECT_EQ(db.RecordIdsEnd(), 500 + IdsReservedAtOnce(db));

    // An id is not given back when the save that used it is rolled back.
    const int id = db.NewRecordId();
    ASSERT_TRUE(db.BeginTransaction());
    db.EndTransaction(1);
    EXPECT_EQ(db.NewRecordId(), id + 1);

    const std::int64_t ids = db.RecordIdsEnd();
    const std::int64_t transactions = Counter(db, 2);
    EXPECT_EQ(db.NewPaymentFileNumber(), 1);
    EXPECT_EQ(db.NewPaymentFileNumber(), 2);
    EXPECT_EQ(db.RecordIdsEnd(), ids);
    EXPECT_EQ(Counter(db, 2), transactions);

    db.Connection().Execute("DELETE FROM SETUPSEQ WHERE KENTTAID = 3");
    EXPECT_EQ(db.NewPaymentFileNumber(), 0) << "a missing counter gives 0";
    EXPECT_FALSE(db.InTransaction());
}

// Ids for saves come from a block reserved by one committed update, so most
// saves commit no reservation of their own; nothing the block handed out
// comes again, and what it has left is skipped, never given back. Where the
// server's counter deals the blocks, a connection takes several at once.
TEST(TVEK3Database, RecordIdsForSavesComeFromABlockReservedOnce) {
    test::TempDatabase t;
    TVEK3Database& db = t.database;
    constexpr std::int32_t kBlock = TVEK3Database::kRecordIdBlock;
    const bool server = db.Connection().dialect().ConcurrentWriters();
    const std::int32_t reserved = IdsReservedAtOnce(db);
    SetCounter(db, 1, 1000);

    EXPECT_EQ(db.NewRecordIds(3), 1000);
    EXPECT_EQ(db.RecordIdsEnd(), 1000 + reserved) << "one reservation for the whole block";
    EXPECT_EQ(db.NewRecordIds(2), 1003);

    // Refused inside a transaction, and a rolled-back save loses only its own ids.
    ASSERT_TRUE(db.BeginTransaction());
    EXPECT_EQ(db.NewRecordIds(1), 0);
    db.EndTransaction(1);
    EXPECT_EQ(db.NewRecordIds(1), 1005);
    EXPECT_EQ(db.NewRecordIds(0), 0);
    EXPECT_EQ(db.RecordIdsEnd(), 1000 + reserved);

    // A single id comes from the same block.
    EXPECT_EQ(db.NewRecordId(), 1006);

    // A save needing more than the block has left skips the rest; one needing
    // more than a block gets exactly what it asks for, past every block this
    // connection took (those taken ahead are skipped).
    EXPECT_EQ(db.NewRecordIds(kBlock - 8), 1007);
    const std::int32_t second = 1000 + kBlock;
    EXPECT_EQ(db.NewRecordIds(2), second) << "the one id left is skipped";
    const std::int32_t large = 1000 + std::max(2 * kBlock, reserved);
    EXPECT_EQ(db.NewRecordIds(kBlock * 2), large);
    const std::int32_t after = large + kBlock * 2;
    EXPECT_EQ(db.RecordIdsEnd(), after) << "the large block was taken once";
    EXPECT_EQ(db.NewRecordIds(2), after);
    EXPECT_EQ(db.RecordIdsEnd(), after + reserved);

    if (server) {
        // The server's counter deals the ids: the row no longer counts, and a
        // new connection starts a block of its own after the last one taken.
        db.Connection().Execute("DELETE FROM SETUPSEQ WHERE KENTTAID = 1");
        EXPECT_EQ(db.NewRecordIds(kBlock - 1), after + kBlock);
        db.Disconnect();
        db.Connect(t.path(), t.path() + "/work");
        EXPECT_EQ(db.NewRecordIds(1), after + reserved);
        return;
    }
    // A lost counter row fails the save without touching the block's ids...
    db.Connection().Execute("DELETE FROM SETUPSEQ WHERE KENTTAID = 1");
    EXPECT_EQ(db.NewRecordIds(kBlock - 1), 0);
    EXPECT_EQ(db.NewRecordIds(kBlock - 2), after + 2) << "what the block held is still handed out";

    // ...and a new connection starts from the counter, not from an old block.
    db.Disconnect();
    db.Connect(t.path(), t.path() + "/work");
    const std::int64_t rebuilt = Counter(db, 1);
    EXPECT_EQ(db.NewRecordIds(1), rebuilt);
}

// Where writers take turns, a block a save needs inside its transaction is
// taken by that transaction: the save commits once, with the counter's move
// in it. A rollback takes the move back, so the ids may go to another copy,
// and this copy forgets them.
TEST(TVEK3Database, ABlockASaveNeedsInsideItsTransactionMovesTheCounterThere) {
    test::TempDatabase t;
    TVEK3Database& db = t.database;
    if (!db.RecordIdsInTransaction()) {
        ASSERT_TRUE(db.BeginTransaction());
        EXPECT_EQ(db.NewRecordIdsForSave(3), 0) << "the server's counter deals blocks outside transactions";
        db.EndTransaction(1);
        EXPECT_NE(db.NewRecordIdsForSave(3), 0);
        return;
    }
    constexpr std::int32_t kBlock = TVEK3Database::kRecordIdBlock;
    SetCounter(db, 1, 2000);
    TVEK3Database other;
    other.Connect(t.path(), t.path() + "/work");

    ASSERT_TRUE(db.BeginTransaction());
    EXPECT_EQ(db.NewRecordIds(1), 0) << "ids that a rollback would not take back are refused";
    EXPECT_EQ(db.NewRecordIdsForSave(21), 2000);
    EXPECT_EQ(db.NewRecordIdsForSave(21), 2021) << "the rest of the block serves the same save";
    EXPECT_EQ(Counter(other, 1), 2000) << "nothing committed before the save";
    db.EndTransaction(1);
    EXPECT_EQ(Counter(db, 1), 2000) << "the rollback took the counter's move back";
    EXPECT_EQ(other.NewRecordIds(3), 2000);
    EXPECT_EQ(db.NewRecordIdsForSave(1), 2000 + kBlock) << "the forgotten block is not handed out";

    // Committed with the save: the block stays this copy's for the next saves.
    EXPECT_EQ(db.NewRecordIds(kBlock - 1), 2001 + kBlock) << "the rest of the block";
    ASSERT_TRUE(db.BeginTransaction());
    EXPECT_EQ(db.NewRecordIdsForSave(2), 2000 + 2 * kBlock);
    EXPECT_EQ(Counter(other, 1), 2000 + 2 * kBlock);
    db.EndTransaction(0);
    EXPECT_EQ(Counter(other, 1), 2000 + 3 * kBlock);
    ASSERT_TRUE(db.BeginTransaction());
    db.EndTransaction(1);
    EXPECT_EQ(db.NewRecordIds(1), 2002 + 2 * kBlock) << "a later rollback leaves a committed block";

    // A transaction opened on the connection itself takes no ids, as before.
    db.Connection().BeginTransaction();
    EXPECT_EQ(db.NewRecordIdsForSave(kBlock), 0);
    db.Connection().Rollback();
}

// An id taken for a save that rolled back is never handed out again, on
// the same connection nor on the next one.
TEST(TVEK3Database, RolledBackAppendsLeaveTheirIdsUnused) {
    test::TempDatabase t;
    TVEK3Database& db = t.database;
    store::TableDef rows;
    rows.name = "WORKROWS";
    rows.columns = {store::IntegerColumn("WORKROWSID", true), store::IntegerColumn("TAPAHTUMA")};
    rows.indexes = {store::MakeIndex("", "WORKROWSID", true, true)};
    db.Connection().EnsureTable(rows);
    std::set<std::int32_t> seen;
    for (const std::int32_t count : {1, TVEK3Database::kRecordIdBlock + 10}) {
        SCOPED_TRACE(count);
        const std::int32_t first = db.NewRecordIds(count);
        ASSERT_NE(first, 0);
        ASSERT_TRUE(db.BeginTransaction());
        for (std::int32_t id = first; id < first + count; ++id)
            db.Connection().Execute("INSERT INTO WORKROWS (WORKROWSID) VALUES (?)", {id});
        db.EndTransaction(1);
        const std::int32_t next = db.NewRecordId();
        EXPECT_GE(next, first + count) << "the same connection";
        db.Disconnect();
        db.Connect(t.path(), t.path() + "/work");
        EXPECT_GE(db.NewRecordIds(count), next + 1) << "a new connection";
    }
    EXPECT_EQ(db.Connection().Query("SELECT COUNT(*) FROM WORKROWS").rows[0][0].ToInt(), 0);
}

// A data set whose ids came from counter 1 goes on above it. Where the
// server deals the ids, a counter left behind the ids in the tables (a
// table restored from elsewhere) starts above the ids.
TEST(TVEK3Database, AStoredDataSetGoesOnAboveItsCounter) {
    struct Case {
        int counter;
        int highestId;
        int embedded;
        int server;
    };
    // 0: not looked at.
    for (const Case& c : {Case{5000, 57, 5000, 5000}, Case{10, 2100, 0, 2101}}) {
        SCOPED_TRACE(c.counter);
        test::TempDatabase t;
        store::TableDef rows;
        rows.name = "WORKROWS";
        rows.columns = {store::IntegerColumn("WORKROWSID", true)};
        rows.indexes = {store::MakeIndex("", "WORKROWSID", true, true)};
        t.database.Connection().EnsureTable(rows);
        t.database.Connection().Execute("INSERT INTO WORKROWS (WORKROWSID) VALUES (?)", {c.highestId});
        SetCounter(t.database, 1, c.counter);
        t.database.Disconnect();
        t.database.Connect(t.path(), t.path() + "/work");
        const bool server = t.database.Connection().dialect().ConcurrentWriters();
        if (!server && c.embedded == 0)
            continue;
        EXPECT_EQ(t.database.NewRecordIds(3), server ? c.server : c.embedded);
        EXPECT_EQ(t.database.RecordIdsEnd(), (server ? c.server : c.embedded) + IdsReservedAtOnce(t.database));
    }
}

// ---- several running copies on one data directory ----

TEST(TVEK3DatabaseCopies, ChildTakesRecordIds) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    TVEK3Database db;
    db.Connect(test::SecondCopyArg("dir"), test::SecondCopyArg("dir") + "/work");
    test::SayToParent("ready");
    test::HearFromParent(); // all copies start together
    const int count = test::SecondCopyArg("count").toInt();
    // "few": the copy takes ids as saves do, a few at a time; "large": more
    // than a block at a time, as an import does.
    const QString sizes = test::SecondCopyArg("sizes");
    const bool blocks = sizes != "single";
    for (int taken = 0; taken < count;) {
        const int wanted = sizes == "large" ? TVEK3Database::kRecordIdBlock + 6 : 1 + taken % 5;
        const int many = blocks ? std::min(wanted, count - taken) : 1;
        const std::int32_t first = blocks ? db.NewRecordIds(many) : db.NewRecordId();
        for (int i = 0; i < many; ++i)
            test::SayToParent(QString::number(first == 0 ? 0 : first + i));
        taken += many;
    }
    test::SayToParent("done");
}

// One id at a time, a few at a time and more than a block at a time, each
// copy from its own blocks, while this copy takes its own beside them.
TEST(TVEK3DatabaseCopies, CopiesTakingRecordIdsAtOnceGetDistinctIds) {
    for (const char* sizes : {"single", "few", "large"}) {
        SCOPED_TRACE(sizes);
        const bool blocks = QByteArray(sizes) != "single";
        test::TempDatabase t;
        constexpr int kCopies = 4;
        const int kEach = QByteArray(sizes) == "large" ? 3 * (TVEK3Database::kRecordIdBlock + 6) : 40;
        std::vector<std::unique_ptr<test::SecondCopy>> copies;
        for (int i = 0; i < kCopies; ++i) {
            copies.push_back(std::make_unique<test::SecondCopy>(
                "TVEK3DatabaseCopies.ChildTakesRecordIds",
                QMap<QString, QString>{{"dir", t.path()}, {"count", QString::number(kEach)}, {"sizes", sizes}}));
        }
        for (auto& copy : copies)
            copy->Expect("ready");
        for (auto& copy : copies)
            copy->Say("go");
        std::set<int> ids;
        const int ownEach = QByteArray(sizes) == "large" ? TVEK3Database::kRecordIdBlock * 2 : 2;
        for (int i = 0; blocks && i < 40; ++i) {
            const std::int32_t own = t.database.NewRecordIds(ownEach);
            EXPECT_NE(own, 0);
            for (int k = 0; k < ownEach; ++k)
                EXPECT_TRUE(ids.insert(own + k).second) << "id " << own + k << " handed out twice";
        }
        for (auto& copy : copies) {
            int previous = 0;
            for (int i = 0; i < kEach; ++i) {
                const int id = copy->Hear().toInt();
                EXPECT_NE(id, 0) << copy->Errors().toStdString();
                EXPECT_GT(id, previous) << "ids of one copy grow";
                previous = id;
                EXPECT_TRUE(ids.insert(id).second) << "id " << id << " handed out twice";
            }
            copy->Expect("done");
            EXPECT_EQ(copy->Finish(), 0);
        }
        const size_t taken = static_cast<size_t>(kCopies * kEach + (blocks ? 40 * ownEach : 0));
        EXPECT_EQ(ids.size(), taken);
        EXPECT_LT(*ids.rbegin(), t.database.RecordIdsEnd());
    }
}

// Child: on "go" commits one row after another, each holding the data set
// alone, for the milliseconds given, then says how many it committed.
TEST(TVEK3DatabaseCopies, ChildCommitsWithoutPause) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    TVEK3Database db;
    db.Connect(test::SecondCopyArg("dir"), test::SecondCopyArg("dir") + "/work");
    store::Connection& c = db.Connection();
    test::SayToParent("ready");
    test::HearFromParent();
    QElapsedTimer clock;
    clock.start();
    int committed = 0;
    while (clock.elapsed() < test::SecondCopyArg("ms").toInt()) {
        c.driver().ExecuteScript("BEGIN EXCLUSIVE");
        c.Execute("INSERT INTO WORKROWS (ID) VALUES (?)", {++committed});
        c.Commit();
        if (committed == 1)
            test::SayToParent("writing");
    }
    test::SayToParent(QString::number(committed));
}

// A copy that starts while another commits without pause waits its turn for
// as long as the other gets on, however short its own limit for a stuck
// holder: the start and its reads never fail because others are writing.
TEST(TVEK3DatabaseCopies, StartWhileAnotherCopyCommitsWaitsItsTurn) {
    if (!test::TestServer().isEmpty())
        GTEST_SKIP() << "the embedded engine's file lock";
    test::TempDatabase t;
    store::TableDef rows;
    rows.name = "WORKROWS";
    rows.columns = {store::IntegerColumn("ID", true), store::IntegerColumn("TAPAHTUMA")};
    rows.indexes = {store::MakeIndex("", "ID", true, true)};
    t.database.Connection().EnsureTable(rows);
    t.database.Disconnect();
    // Long enough that a writer the scheduler stalls between two commits on a
    // loaded machine is not taken for a stuck one; the writer goes on for
    // several times as long, so a plain time limit would fail.
    constexpr int kStuckMs = 500;
    test::SecondCopy writer("TVEK3DatabaseCopies.ChildCommitsWithoutPause",
                            {{"dir", t.path()}, {"ms", QString::number(kStuckMs * 6)}});
    writer.Expect("ready");
    writer.Say("go");
    writer.Expect("writing");
    store::Connection starting(store::MakeSqliteDriver(kStuckMs));
    int reads = 0;
    try {
        starting.Open(t.path(), "Orvel", t.path() + "/work", store::ErrorCode::RecordLocked,
                      store::Connection::OpenMode::ExistingOnly);
        for (; reads < 50; ++reads)
            starting.Query("SELECT COUNT(*) FROM WORKROWS");
    } catch (const store::StoreError& error) {
        ADD_FAILURE() << "read " << reads << " failed: " << error.message().toStdString();
    }
    EXPECT_GT(writer.Hear().toInt(), 1);
    EXPECT_EQ(writer.Finish(), 0);
}

TEST(TVEK3DatabaseCopies, ChildWritesAndWaitsInsideATransaction) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    TVEK3Database db;
    db.Connect(test::SecondCopyArg("dir"), test::SecondCopyArg("dir") + "/work");
    if (!db.BeginTransaction())
        return;
    for (int i = 0; i < 50; ++i)
        db.Connection().Execute("INSERT INTO WORKROWS (ID, TAPAHTUMA) VALUES (?, ?)", {i + 1, db.CurrentTransaction});
    db.Connection().Execute("UPDATE SETUPSEQ SET ARVO = 9999 WHERE KENTTAID = 3");
    test::SayToParent("written");
    test::HearFromParent(); // killed here
    db.EndTransaction(0);
}

TEST(TVEK3DatabaseCopies, CopyKilledInsideATransactionLeavesNoneOfItsWrites) {
    test::TempDatabase t;
    store::TableDef rows;
    rows.name = "WORKROWS";
    rows.columns = {store::IntegerColumn("ID", true), store::IntegerColumn("TAPAHTUMA")};
    rows.indexes = {store::MakeIndex("", "ID", true, true)};
    t.database.Connection().EnsureTable(rows);
    t.database.Disconnect();
    {
        test::SecondCopy child("TVEK3DatabaseCopies.ChildWritesAndWaitsInsideATransaction", {{"dir", t.path()}});
        child.Expect("written");
        child.Kill();
    }
    t.database.Connect(t.path(), t.path() + "/work");
    EXPECT_EQ(t.database.Connection().Query("SELECT COUNT(*) FROM WORKROWS").rows[0][0].ToInt(), 0);
    EXPECT_EQ(Counter(t.database, 3), 1);
    // Where copies write at once a transaction's number comes from the copy's
    // block, reserved before the transaction began: a copy that dies leaves
    // its block as a gap, never a repeat.
    EXPECT_EQ(Counter(t.database, 2),
              t.database.Connection().dialect().ConcurrentWriters() ? 1 + TVEK3Database::kTransactionNumberBlock : 1)
        << "the transaction number went with the transaction";
    // The data directory works on: a new transaction writes and commits.
    ASSERT_TRUE(t.database.BeginTransaction());
    t.database.Connection().Execute("INSERT INTO WORKROWS (ID) VALUES (1)");
    t.database.EndTransaction(0);
    EXPECT_EQ(t.database.Connection().Query("SELECT COUNT(*) FROM WORKROWS").rows[0][0].ToInt(), 1);
}

} // namespace
} // namespace orvel
