#include "data/frames/older_table.h"

#include "tests/data/frames/older_test_table.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/second_copy.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using test::CDAO1Testi;
using test::COB1Testi;
using test::TDB1ATesti;

// The other running copy: locks row 1 of TESTI for the user MATTI until told
// to let go, then saves a change.
TEST(OlderLockCopies, ChildHoldsRowOne) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    test::OlderStoreOn store(test::SecondCopyArg("dir"), "MATTI");
    CDAO1Testi dao(store.database.get());
    dao.BindDatabase(store.database.get());
    dao.GetTable()->SetIndexName("");
    if (!dao.GetTable()->GotoId(1) || dao.Read() != 0) {
        test::SayToParent("failed");
        return;
    }
    test::SayToParent("locked");
    test::HearFromParent();
    dao.Testi()->Nimi = "MATIN";
    test::SayToParent(dao.Save(0) == 0 ? "saved" : "failed");
}

TEST(OlderLockCopies, RowLockedByAnotherCopyNamesTableAndUser) {
    test::OlderStore s("LIISA");
    s.on.AddRows({{1, "yksi"}, {2, "kaksi"}});
    test::SecondCopy child("OlderLockCopies.ChildHoldsRowOne", {{"dir", s.path()}});
    child.Expect("locked");

    test::ScriptedPresenter presenter;
    TDB1ATesti table(s.db(), true);
    ASSERT_TRUE(table.GotoId(1));
    EXPECT_EQ(table.EditReadNew(), nullptr);
    ASSERT_EQ(presenter.count(), 1);
    // The holder's table and user, as the holding copy wrote them.
    EXPECT_EQ(presenter.last().text, "Tiedot käytössä !!!\n\rTaulu     :  TESTI\nKäyttäjä :  MATTI");
    EXPECT_EQ(table.ErrorFlag, 1);
    EXPECT_EQ(table.VEKTable->State(), store::CursorState::Browse);

    // The DAO's Read fails the same way and leaves its object cleared.
    CDAO1Testi dao(&table);
    dao.Testi()->Nimi = "vanha";
    ASSERT_TRUE(table.GotoId(1));
    EXPECT_EQ(dao.Read(), 1);
    EXPECT_EQ(dao.Testi()->Nimi, "");
    EXPECT_EQ(dao.Testi()->Id, 0);
    EXPECT_EQ(presenter.count(), 2);

    // Other rows stay free.
    ASSERT_TRUE(table.GotoId(2));
    EXPECT_EQ(dao.Read(), 0);
    EXPECT_EQ(dao.Testi()->Nimi, "kaksi");
    table.VEKTable->Cancel();

    child.Say("release");
    child.Expect("saved");
    EXPECT_EQ(child.Finish(), 0) << child.Errors().toStdString();

    ASSERT_TRUE(table.GotoId(1));
    EXPECT_EQ(dao.Read(), 0);
    EXPECT_EQ(dao.Testi()->Nimi, "MATIN");
    EXPECT_EQ(dao.Save(0), 0);
    EXPECT_EQ(presenter.count(), 2);
}

} // namespace
} // namespace orvel
