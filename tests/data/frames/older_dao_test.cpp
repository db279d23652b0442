/*
 * Covers which tables the data access object frees, how locating, reading and saving work
 * together, and what a failed open does. Read puts the row LocateKey found into edit state and
 * fills the DAO's object; Save(0) writes the object into that open edit, while Save(1) appends it
 * as a new row. Every Save(0) therefore needs a Read of its own first.
 */
#include "data/frames/older_dao.h"

#include "data/session.h"
#include "tests/data/frames/older_test_table.h"
#include "tests/support/scripted_presenter.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <QPointer>

namespace orvel {
namespace {

using test::CDAO1Testi;
using test::COB1Testi;
using test::TDB1ATesti;

TEST(OlderDao, OwnsOnlyTheTablesItMade) {
    test::OlderStore s;
    TDB1ATesti given(s.db(), false);
    // A QPointer turns null when its object is destroyed, so the checks after the block can tell a
    // freed table from a living one.
    QPointer<TVEK1AFRTable> made;
    QPointer<TVEK1AFRTable> madeOnDatabase;
    {
        CDAO1Testi withTable(&given);
        EXPECT_EQ(withTable.GetTable(), &given);

        CDAO1Testi lazy;
        EXPECT_EQ(lazy.Table, nullptr);
        made = lazy.GetTable();
        EXPECT_EQ(made->Database, GetSession()->GetParadoxDatabase4()) << "made on module 4";

        CDAO1Testi onDatabase(s.db());
        madeOnDatabase = onDatabase.Table;
        ASSERT_TRUE(madeOnDatabase);
        EXPECT_NE(dynamic_cast<TDB1ATesti*>(onDatabase.Table), nullptr) << "the derived class's table";
        EXPECT_EQ(onDatabase.Table->Database, s.db());
    }
    EXPECT_TRUE(made.isNull());
    EXPECT_TRUE(madeOnDatabase.isNull());
    EXPECT_EQ(given.TableName, "TESTI") << "the given table is still alive";
    FreeSession();
}

TEST(OlderDao, ReadSaveAndNearestKey) {
    test::OlderStore s;
    s.on.AddRows({{1, "Banaani"}, {2, "Kiivi"}, {3, "Omena"}});
    test::ScriptedPresenter presenter;
    CDAO1Testi dao(s.db());
    dao.BindDatabase(s.db());

    // Between two keys: the next greater one.
    dao.LocateKey("Date");
    ASSERT_EQ(dao.Read(), 0);
    EXPECT_EQ(dao.Testi()->Nimi, "Kiivi");
    // Read left the row in edit state, and cancelling ends that without a write before the cursor
    // moves on.
    dao.GetTable()->VEKTable->Cancel();

    // A second Read leaves only the second row's values.
    dao.LocateKey("Omena");
    // The seeded rows have no sum, so a 0 after Read shows that this leftover 9.5 was wiped and
    // not kept.
    dao.Testi()->Summa = 9.5;
    ASSERT_EQ(dao.Read(), 0);
    EXPECT_EQ(dao.Testi()->Id, 3);
    EXPECT_DOUBLE_EQ(dao.Testi()->Summa, 0);

    dao.Testi()->Summa = 4.25;
    ASSERT_EQ(dao.Save(0), 0);
    EXPECT_EQ(dao.Save(0), 1) << "no edit state without a new Read";

    COB1Testi* fresh = dao.Testi();
    fresh->Clear();
    fresh->Id = 4;
    fresh->Nimi = "Appelsiini";
    ASSERT_EQ(dao.Save(1), 0);
    EXPECT_EQ(dao.Save(1), 1) << "the same id again";
    EXPECT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, "Tuote on jo olemassa !!!");

    // A separate table object shows what was stored, not what the DAO holds. Three seeded rows and
    // Appelsiini make 4, so the refused duplicate added nothing.
    TDB1ATesti check(s.db(), true);
    ASSERT_TRUE(check.GotoId(3));
    EXPECT_DOUBLE_EQ(check.GetFloatField("Summa"), 4.25);
    EXPECT_EQ(check.VEKTable->RecordCount(), 4);
}

TEST(OlderDao, BindDatabaseOnATableThatCannotBeOpenedShowsMessage13) {
    test::OlderStore s;
    test::ScriptedPresenter presenter;
    // A missing table is created; an alias without a directory cannot be opened.
    auto aliases = SetOlderStoreAliasDirectorySource([](const QString&) { return QString(); });
    const auto restore = qScopeGuard([&aliases] { SetOlderStoreAliasDirectorySource(std::move(aliases)); });
    CDAO1Testi dao(s.db());
    EXPECT_THROW(dao.BindDatabase(s.db()), SilentAbort);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_TRUE(presenter.last().text.endsWith("Tietokantaa ei voi avata !!!"));
}

} // namespace
} // namespace orvel
