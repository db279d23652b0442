/*
 * Drives the business, DAO and table layers together on a small test table in the session's
 * database. A save reserves an id, begins a transaction, takes a transaction number, writes
 * through the DAO and then commits or rolls back; the tests break that chain at different steps
 * and look at what is left. They check the stored rows with direct SQL and the messages through a
 * scripted presenter. Other tests cover row locks, soft deletion, who owns a table, moving a DAO
 * to another database and the transaction guard alone.
 */
#include "data/frames/business.h"

#include "data/frames/transaction_guard.h"
#include "data/session.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/temp_session.h"
#include "tests/support/test_tables.h"

#include <gtest/gtest.h>

#include <optional>

#include <QDir>

#include <stdexcept>

namespace orvel {
namespace {

using test::DO3Testi;

// The test table, telling when it is freed.
class TDB3Testi : public test::TDB3Testi {
public:
    // The freed flag belongs to the caller and is written in the destructor, so it has to outlive
    // the table.
    explicit TDB3Testi(TVEK3Database* database = nullptr, bool* freed = nullptr)
        : test::TDB3Testi(database), freed_(freed) {}
    ~TDB3Testi() override {
        if (freed_ != nullptr)
            *freed_ = true;
    }

private:
    bool* freed_;
};

class CDAO3Testi : public CVEK3Dao {
public:
    using CVEK3Dao::CVEK3Dao;
    // The table is opened before it is handed over, so the tests can move its cursor at once.
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override {
        auto table = std::make_unique<TDB3Testi>(database);
        table->OpenTable();
        return table;
    }
    QString GetNameFieldName() override { return "NIMI"; }
    // The exception comes after the base class has written the row, so the transaction already
    // holds a change that must be undone.
    int Save(std::uint8_t isNew) override {
        const int result = CVEK3Dao::Save(isNew);
        if (throwAfterWrite)
            throw std::runtime_error("kesken");
        return result;
    }
    bool throwAfterWrite = false;
};

class CBUS3Testi : public CVEK3Business {
public:
    using CVEK3Business::CVEK3Business;
    std::unique_ptr<CVEK3Dao> NewDao() override { return std::make_unique<CDAO3Testi>(); }
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) override {
        return std::make_unique<CDAO3Testi>(std::move(table));
    }
    void AssignNewIds() override { AssignNewId(GetDao()->GetDataObject()); }

    // The cast holds because the tables made or given in these tests are test tables, whose data
    // object is a DO3Testi.
    DO3Testi* Row() { return static_cast<DO3Testi*>(GetDao()->GetDataObject()); }
    TVEK3Table* Table() { return GetDao()->GetTable(); }
    CDAO3Testi* Dao() { return static_cast<CDAO3Testi*>(GetDao()); }
};

// The session's database in a temporary sales directory.
class BusinessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The session has to exist before its database can be asked for, and the table is declared
        // before any test opens a cursor on it.
        session_.emplace();
        database_ = GetSession()->GetDatabase();
        database_->Connection().EnsureTable(test::TestiDeclaration().Definition());
    }
    // TearDown runs before the fixture's members are destroyed, so the session is freed while
    // session_ is still in place.
    void TearDown() override { FreeSession(); }

    // Saves a new row through a business object of its own; returns its id.
    std::int32_t Add(const QString& code, const QString& name, std::int32_t id = 0) {
        // An id of 0 lets the save reserve one, while any other id is kept, as with 900 in the
        // first test. The object is gone on return, so it holds no row for the test that follows.
        CBUS3Testi business;
        business.Row()->RecordId = id;
        business.Row()->TUNNUS = code;
        business.Row()->NIMI = name;
        EXPECT_EQ(business.Save(1), 0);
        return business.Row()->RecordId;
    }

    // The condition is pasted into the SQL as it stands. The default counts every row,
    // soft-deleted ones included.
    std::int64_t Count(const QString& where = "1=1") {
        return database_->Connection().Query("SELECT COUNT(*) FROM TESTI WHERE " + where).rows.at(0).at(0).ToInt();
    }

    // Reads the stored counter straight from its table, past any numbers the connection has
    // reserved. Key 2 is the transaction counter, and its row must exist.
    std::int32_t Counter(int key) {
        return database_->Connection()
            .Query("SELECT ARVO FROM SETUPSEQ WHERE KENTTAID = ?", {key})
            .rows.at(0)
            .at(0)
            .ToInt();
    }

    // Made in SetUp, after the test's engine is chosen.
    std::optional<test::TempSession> session_;
    test::ScriptedPresenter presenter_;
    TVEK3Database* database_ = nullptr;
};

TEST_F(BusinessTest, NewRowGetsAReservedIdAndItsTransactionNumber) {
    CBUS3Testi business;
    DO3Testi* row = business.Row();
    row->TUNNUS = "ABC";
    row->NIMI = "Ensimmäinen";

    ASSERT_EQ(business.Save(1), 0);

    EXPECT_NE(row->RecordId, 0);
    EXPECT_FALSE(database_->InTransaction());
    const store::RowSet stored =
        database_->Connection().Query("SELECT TESTIID, TAPAHTUMA FROM TESTI WHERE TUNNUS = 'ABC'");
    ASSERT_EQ(stored.rows.size(), 1u);
    EXPECT_EQ(stored.rows[0][0].ToInt(), row->RecordId);
    // The row carries the number of the transaction that wrote it, and the database still holds
    // that number after the commit.
    EXPECT_EQ(stored.rows[0][1].ToInt(), database_->CurrentTransaction);
    EXPECT_NE(database_->CurrentTransaction, 0);

    // A row that has an id keeps it.
    EXPECT_EQ(Add("DEF", "Toinen", 900), 900);
    EXPECT_EQ(Count(), 2);
}

TEST_F(BusinessTest, ReadLocksAndAnUpdateWritesTheRowBack) {
    const std::int32_t id = Add("ABC", "Vanha");
    CBUS3Testi business;
    // Read takes the table's current row, so the cursor has to be placed first.
    ASSERT_TRUE(business.Table()->GotoId(id));
    ASSERT_EQ(business.Read(), 0);
    EXPECT_EQ(business.Row()->NIMI, "Vanha");
    // Reading for a change leaves the cursor in Edit state, which keeps the row locked until the
    // save posts it.
    EXPECT_EQ(business.Table()->VEKTable.State(), store::CursorState::Edit);

    business.Row()->NIMI = "Uusi";
    ASSERT_EQ(business.Save(0), 0);
    EXPECT_EQ(Count("NIMI = 'Uusi' AND TESTIID = " + QString::number(id)), 1);
    EXPECT_EQ(Count(), 1);
}

TEST_F(BusinessTest, OperationsRefuseWhileAnotherTransactionIsOpen) {
    const std::int32_t existing = Add("OLD", "Vanha");
    ASSERT_TRUE(database_->BeginTransaction());
    // An uncommitted change by the transaction's owner; it must still be there to commit after all
    // four refusals.
    database_->Connection().Execute("UPDATE TESTI SET NIMI = 'toisen' WHERE TESTIID = ?", {existing});

    struct Case {
        const char* name;
        std::function<int(CBUS3Testi&)> run;
    };
    const Case cases[] = {
        // No id can be reserved inside a transaction: the save fails before writing.
        {"save without id", [](CBUS3Testi& b) { return b.Save(1); }},
        // With an id, the refused BeginTransaction is what stops it.
        {"save with id",
         [](CBUS3Testi& b) {
             // An id set beforehand skips the reservation, so this save gets as far as beginning
             // its transaction.
             b.Row()->RecordId = 700;
             return b.Save(1);
         }},
        {"delete",
         [existing](CBUS3Testi& b) {
             b.Table()->GotoId(existing);
             return b.Delete();
         }},
        {"mark deleted",
         [existing](CBUS3Testi& b) {
             b.Table()->GotoId(existing);
             return b.MarkDeleted();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBUS3Testi business;
        business.Row()->TUNNUS = "NEW";
        EXPECT_EQ(c.run(business), 1);
        // An operation may end only a transaction it began itself; rolling back here would throw
        // away the owner's update.
        EXPECT_TRUE(database_->InTransaction());
    }

    // The other transaction is untouched and commits as its owner wants.
    database_->EndTransaction(0);
    EXPECT_EQ(Count(), 1);
    // TILA is still 0 and the row still exists, so neither the deletion nor the soft deletion
    // reached it.
    EXPECT_EQ(Count("NIMI = 'toisen' AND TILA = 0"), 1);
}

TEST_F(BusinessTest, DuplicateCodeShowsTheMessageAndLeavesNoRowNorReusesTheId) {
    const std::int32_t first = Add("ABC", "Eka");

    CBUS3Testi business;
    business.Row()->TUNNUS = "ABC";
    presenter_.clear();
    EXPECT_EQ(business.Save(1), 1);

    ASSERT_EQ(presenter_.count(), 1);
    EXPECT_EQ(presenter_.last().text, "Testirivi on jo olemassa !!!");
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(database_->InTransaction());
    // The id is assigned before the write and is not given back when the write fails. If the first
    // row got 5, the failed one holds 6 and the next save gets a higher id, which leaves a gap but
    // never a reused id.
    const std::int32_t failed = business.Row()->RecordId;
    EXPECT_EQ(failed, first + 1) << "the next id of the session's block";
    EXPECT_GT(Add("XYZ", "Toka"), failed);
    EXPECT_GT(database_->RecordIdsEnd(), failed);
}

TEST_F(BusinessTest, ExceptionDuringTheWriteRollsBackAndReachesTheCaller) {
    CBUS3Testi business;
    business.Row()->TUNNUS = "ABC";
    business.Dao()->throwAfterWrite = true;

    // The exception passes through Save unchanged instead of becoming a result of 1, and the
    // rollback has to happen on its way out.
    EXPECT_THROW(business.Save(1), std::runtime_error);

    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(Count(), 0);
    // The transaction number went back with the rollback; the id stayed taken.
    const std::int32_t rolledBack = database_->CurrentTransaction;
    const std::int32_t id = business.Row()->RecordId;
    EXPECT_NE(id, 0);
    EXPECT_GT(Add("DEF", "Toinen"), id);
    // Ids and transaction numbers differ here: the counter was raised inside the transaction that
    // rolled back, so the next save takes the same number again.
    EXPECT_EQ(database_->CurrentTransaction, rolledBack);
}

TEST_F(BusinessTest, LostTransactionCounterRollsBackTheTransactionJustBegun) {
    Add("ABC", "Eka");
    // Where copies write at once, the numbers the connection has reserved
    // would be used first; a new connection has none.
    database_->Disconnect();
    database_->Connect();
    database_->Connection().Execute("DELETE FROM SETUPSEQ WHERE KENTTAID = 2");

    CBUS3Testi business;
    business.Row()->TUNNUS = "DEF";
    // The missing counter is noticed only after the transaction has begun, so the exception must
    // close it on the way out; otherwise later saves would be refused.
    EXPECT_THROW(business.Save(1), SilentAbort);
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(Count(), 1);
}

TEST_F(BusinessTest, MarkDeletedKeepsTheRowWithItsOwnIdAsState) {
    Add("ABC", "Poistettava", 57);
    Add("XYZ", "Jää");

    CBUS3Testi business;
    TVEK3Table* table = business.Table();
    ASSERT_TRUE(table->GotoId(57));
    ASSERT_EQ(business.MarkDeleted(), 0);
    EXPECT_FALSE(database_->InTransaction());
    // A live row has TILA 0 and a soft-deleted one has its own id there, here 57. As ids are
    // unique, any number of deleted rows can share a code without clashing.
    EXPECT_EQ(Count("TESTIID = 57 AND TILA = 57"), 1);

    table->VEKTable.First();
    EXPECT_FALSE(table->LocateActiveText("TUNNUS", "abc"));
    // The search ignores case, as the hit on "JÄÄ" for "Jää" shows, so this miss comes from the
    // deletion and not from the lower-case letters.
    EXPECT_FALSE(business.GetDao()->LocateActiveName("poistettava"));
    EXPECT_TRUE(business.GetDao()->LocateActiveName("JÄÄ"));
    EXPECT_TRUE(table->GotoId(57));

    // Look-ups by code see soft-deleted rows too.
    table->VEKTable.Last();
    business.GetDao()->LocateCodeText("abc");
    EXPECT_EQ(table->GetIntField("TESTIID"), 57);

    // The code is free again for a live row.
    Add("ABC", "Uusi");
    // Both rows have the code ABC, one with TILA 57 and the new one with TILA 0.
    EXPECT_EQ(Count("TUNNUS = 'ABC'"), 2);
}

TEST_F(BusinessTest, MarkDeletedOfARowLockedElsewhereFailsWithoutATransaction) {
    const std::int32_t id = Add("ABC", "Lukittu");
    TDB3Testi other(database_);
    other.OpenTable();
    ASSERT_TRUE(other.GotoId(id));
    // Editing through a second table takes the row's lock, as another user would.
    other.VEKTable.Edit();

    CBUS3Testi business;
    ASSERT_TRUE(business.Table()->GotoId(id));
    const std::int32_t transactionBefore = Counter(2);
    presenter_.clear();

    EXPECT_EQ(business.MarkDeleted(), 1);

    ASSERT_EQ(presenter_.count(), 1);
    EXPECT_EQ(presenter_.last().text, "Tiedot toisen käyttäjän käytössä !!!\nYritä kohta uudelleen.");
    // The lock is tried before a transaction number is taken, so a refusal uses none up.
    EXPECT_EQ(Counter(2), transactionBefore);
    EXPECT_EQ(business.Row()->RecordId, 0); // the failed read leaves the object cleared
    EXPECT_EQ(Count("TILA = 0"), 1);
    other.VEKTable.Cancel();
}

TEST_F(BusinessTest, DeleteRemovesTheCurrentRow) {
    Add("ABC", "Eka", 10);
    Add("DEF", "Toka", 20);
    CBUS3Testi business;
    // Delete works on the row the cursor stands on; the data object has not been read and plays no
    // part.
    ASSERT_TRUE(business.Table()->GotoId(20));
    EXPECT_EQ(business.Delete(), 0);
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(Count("TESTIID = 20"), 0);
    EXPECT_EQ(Count(), 1);
}

TEST_F(BusinessTest, GivenTableBelongsToTheDaoAndIsFreedWithIt) {
    bool freed = false;
    {
        auto owned = std::make_unique<TDB3Testi>(nullptr, &freed);
        // Ownership moves into the business object below, so this plain pointer is good only until
        // the block ends.
        TDB3Testi* view = owned.get();
        view->OpenTable();
        CBUS3Testi business(std::move(owned));
        EXPECT_EQ(business.Table(), view);
        // The table was made without a database and ends up on the session's own.
        EXPECT_EQ(view->Database, database_);
    }
    EXPECT_TRUE(freed);

    // Given to a business object that never made its DAO: still freed.
    freed = false;
    { CBUS3Testi unused(std::make_unique<TDB3Testi>(nullptr, &freed)); }
    EXPECT_TRUE(freed);

    // A DAO over a borrowed table leaves it to its giver.
    freed = false;
    TDB3Testi work(nullptr, &freed);
    { CDAO3Testi dao(work); }
    EXPECT_FALSE(freed);
}

TEST_F(BusinessTest, DaoSearchesAndSmallWrites) {
    Add("B20", "Bertta", 20);
    Add("A10", "Aatu", 10);
    // Used without a business object, the DAO makes its own table on the session's database when
    // first asked for it.
    CDAO3Testi dao;
    TVEK3Table* table = dao.GetTable();
    EXPECT_EQ(table->Database, database_);
    EXPECT_EQ(dao.GetCodeFieldName(), "TUNNUS");
    EXPECT_EQ(CVEK3Dao::MakeStatusFilter(0), "(TILA = 0)");
    EXPECT_EQ(CVEK3Dao::MakeStatusFilter(57), "(TILA = 57)");

    table->SetIndexName("UNQ_TESTI");
    // No code equals "B", so the cursor lands on B20, the nearest one that follows it in this
    // index; A10 sorts before it.
    dao.GotoNearestCodeText("B");
    EXPECT_EQ(table->GetIntField("TESTIID"), 20);

    EXPECT_TRUE(dao.LocateInt("TESTIID", 10));
    // The result is true on failure, so false here means the value was stored.
    EXPECT_FALSE(dao.StoreIntField("TILA", 5));
    EXPECT_EQ(Count("TESTIID = 10 AND TILA = 5"), 1);
    EXPECT_EQ(table->VEKTable.State(), store::CursorState::Browse);

    // A second table on the same row holds the lock: the write fails, is
    // shown, and leaves no edit behind.
    TDB3Testi other(database_);
    other.OpenTable();
    ASSERT_TRUE(other.GotoId(20));
    other.VEKTable.Edit();
    ASSERT_TRUE(dao.LocateInt("TESTIID", 20));
    presenter_.clear();
    EXPECT_TRUE(dao.StoreIntField("TILA", 5));
    EXPECT_EQ(presenter_.count(), 1);
    // The failed write must leave the cursor in Browse state, or the next move or edit would start
    // from a half-finished one.
    EXPECT_EQ(table->VEKTable.State(), store::CursorState::Browse);
    other.VEKTable.Cancel();
}

TEST_F(BusinessTest, AttachDatabaseMovesTheTableToAnotherDatabase) {
    test::TempDataDir otherDir;
    // Declared after its directory and before the DAO, so that the DAO goes first, then the
    // database, then the directory.
    TVEK3Database other;
    other.Connect(otherDir.path(), otherDir.path() + "/work");
    other.Connection().EnsureTable(test::TestiDeclaration().Definition());

    CDAO3Testi dao;
    dao.GetTable();
    // The table already exists and is open, so attaching has to move it and open it again on the
    // new connection.
    dao.AttachDatabase(&other);
    EXPECT_EQ(dao.GetTable()->Database, &other);
    EXPECT_TRUE(dao.GetTable()->VEKTable.Active());
    EXPECT_EQ(dao.GetTable()->VEKTable.connection(), &other.Connection());

    // A null database means the session's own, not none.
    dao.AttachDatabase(nullptr);
    EXPECT_EQ(dao.GetTable()->Database, database_);
}

TEST(TransactionGuardTest, ScopeLeftWithoutEndRollsBack) {
    test::TempDataDir dir;
    TVEK3Database database;
    database.Connect(dir.path(), dir.path() + "/work");
    database.Connection().Execute("CREATE TABLE T (A INTEGER)");
    {
        TransactionGuard transaction(&database);
        ASSERT_TRUE(transaction.Begun());
        // End is never called in this block, so the guard's destructor has to undo the insert.
        database.Connection().Execute("INSERT INTO T VALUES (1)");
    }
    EXPECT_FALSE(database.InTransaction());
    {
        TransactionGuard transaction(&database);
        database.Connection().Execute("INSERT INTO T VALUES (2)");
        transaction.End(0);
    }
    // Only the row with value 2 is left, the one whose guard was ended with 0.
    EXPECT_EQ(database.Connection().Query("SELECT A FROM T").rows.size(), 1u);
}

} // namespace
} // namespace orvel
