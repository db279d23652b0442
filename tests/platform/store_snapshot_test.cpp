// Reads under one snapshot (SnapshotRead), on the engine of the run: SQLite,
// or the server of ORVEL_TEST_PG.
#include "platform/store/connection.h"
#include "platform/store/store_error.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvel::store {
namespace {

TableDef SnapshotNamesTable() {
    TableDef t;
    t.name = QStringLiteral("NIMET");
    t.columns = {IntegerColumn("ID", true), TextColumn("NIMI", 20)};
    t.indexes = {MakeIndex("", "ID", true, true)};
    return t;
}

int SnapshotCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const StoreError& e) {
        return e.code();
    }
    return 0;
}

class StoreSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Connection& c = store.connection;
        c.EnsureTable(SnapshotNamesTable());
        c.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (1, 'alku'), (2, 'alku')"));
        c.AttachMemory(kWork);
        c.EnsureTable(SnapshotNamesTable(), kWork);
        const QString server = test::TestServer();
        other = std::make_unique<Connection>(server.isEmpty() ? MakeSqliteDriver(50) : MakePostgresDriver(server, 50));
        other->Open(store.path(), QStringLiteral("Orvel"), store.workPath());
    }

    static QString NameOn(Connection& on, int id) {
        return on.Query(QStringLiteral("SELECT NIMI FROM NIMET WHERE ID = ?"), {id}).rows[0][0].ToString();
    }
    std::int64_t WorkRows() {
        Connection& c = store.connection;
        return c.Query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.dialect().Table(kWork, QStringLiteral("NIMET"))))
            .rows[0][0]
            .ToInt();
    }
    void PutWorkRow(int id) {
        Connection& c = store.connection;
        c.Execute(QStringLiteral("INSERT INTO %1 (ID, NIMI) VALUES (?, 'rivi')")
                      .arg(c.dialect().Table(kWork, QStringLiteral("NIMET"))),
                  {id});
    }

    const QString kWork = QStringLiteral("WORK");
    test::TempStore store;
    std::unique_ptr<Connection> other;
};

// The reads see the state of the first one while another copy writes and
// commits; the snapshot takes no write lock, so the other copy's save begins
// and writes, and the work table in memory is written meanwhile. On SQLite
// the other copy's commit waits for the reads to end (and gives up at its
// short busy timeout here); a server commits it, unseen by the snapshot.
TEST_F(StoreSnapshotTest, ReadsSeeOneStateAndWriteTheirWorkTableBesideAnotherCopysSave) {
    Connection& c = store.connection;
    const bool serverCommits = !test::TestServer().isEmpty();
    {
        SnapshotRead snapshot(c);
        EXPECT_TRUE(c.InSnapshotRead());
        EXPECT_EQ(NameOn(c, 1), QStringLiteral("alku"));
        other->BeginTransaction();
        other->Execute(QStringLiteral("UPDATE NIMET SET NIMI = 'muu' WHERE ID = 2"));
        PutWorkRow(1);
        EXPECT_EQ(NameOn(c, 2), QStringLiteral("alku"));
        EXPECT_EQ(SnapshotCodeOf([&] { other->Commit(); }), serverCommits ? 0 : ErrorCode::DatabaseBusy);
        other->Rollback();
        EXPECT_EQ(NameOn(c, 2), QStringLiteral("alku"));
        PutWorkRow(2);
        snapshot.Finish();
    }
    EXPECT_FALSE(c.InSnapshotRead());
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(WorkRows(), 2) << "the work table keeps what the reads wrote";
    EXPECT_EQ(NameOn(c, 2), serverCommits ? QStringLiteral("muu") : QStringLiteral("alku"));
    // Nothing stays held: the other copy's save commits now.
    EXPECT_EQ(SnapshotCodeOf([&] {
                  TransactionScope save(*other);
                  other->Execute(QStringLiteral("UPDATE NIMET SET NIMI = 'toka' WHERE ID = 2"));
                  save.Commit();
              }),
              0);
    EXPECT_EQ(NameOn(c, 2), QStringLiteral("toka"));
}

// A scope left without Finish (a build that threw) drops what it wrote in
// memory where the snapshot is a transaction, and leaves nothing open.
TEST_F(StoreSnapshotTest, LeftWithoutFinishItEndsAndDropsItsWritesWhereItCan) {
    Connection& c = store.connection;
    {
        SnapshotRead snapshot(c);
        PutWorkRow(1);
    }
    EXPECT_FALSE(c.InSnapshotRead());
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(WorkRows(), c.driver().SnapshotIsTransaction() ? 0 : 1);
    EXPECT_EQ(SnapshotCodeOf([&] {
                  TransactionScope save(*other);
                  other->Execute(QStringLiteral("UPDATE NIMET SET NIMI = 'toka' WHERE ID = 2"));
                  save.Commit();
              }),
              0);
}

// Inside a caller's transaction, and inside another snapshot, the reads go
// on in that: its own changes are read, and it stays open for its owner.
TEST_F(StoreSnapshotTest, InsideACallersTransactionItReadsInThat) {
    Connection& c = store.connection;
    c.BeginTransaction();
    c.Execute(QStringLiteral("UPDATE NIMET SET NIMI = 'oma' WHERE ID = 1"));
    {
        SnapshotRead outer(c);
        SnapshotRead inner(c);
        EXPECT_EQ(NameOn(c, 1), QStringLiteral("oma"));
        PutWorkRow(1);
        inner.Finish();
        outer.Finish();
    }
    EXPECT_TRUE(c.InTransaction());
    c.Commit();
    EXPECT_EQ(NameOn(*other, 1), QStringLiteral("oma"));
    EXPECT_EQ(WorkRows(), 1);
    {
        SnapshotRead outer(c);
        {
            SnapshotRead inner(c);
            EXPECT_EQ(NameOn(c, 2), QStringLiteral("alku"));
            inner.Finish();
        }
        EXPECT_TRUE(c.InSnapshotRead());
        PutWorkRow(2);
        outer.Finish();
    }
    EXPECT_EQ(WorkRows(), 2);
}

} // namespace
} // namespace orvel::store
