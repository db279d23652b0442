/*
 * Proves that two processes booking the same product at once lose no quantity. The parent test
 * creates the store and one product, then starts this program twice, each copy running the child
 * test under its own user name. The copies report ready, wait for go, make their takes and answer
 * done. The parent then compares the remaining stock with the sum of the takes.
 */
#include "data/products/product_dao.h"
#include "data/products/product_tables.h"
#include "tests/data/frames/older_test_table.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/second_copy.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Two copies take 500 units each, 1000 in all, which the opening stock of 1500 has to cover.
constexpr int kTakesPerCopy = 500;
constexpr std::int32_t kProduct = 1;

// One running copy saving documents of one row each: a transaction, one
// single-unit take of the product, commit. A take refused because the other
// copy holds the row rolls the save back and tries again, as the user answers
// Yes to the retry question.
TEST(ProductBookingCopies, ChildTakesOneAtATime) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    test::ScriptedPresenter presenter;
    test::OlderStoreOn store(test::SecondCopyArg("dir"), test::SecondCopyArg("user"));
    TDB1ATuotteet table(store.database.get(), true);
    CDAO1Tuotteet dao(&table);
    // The table is open by now. Waiting here lets the parent start both loops together, so that
    // they really compete.
    test::SayToParent("ready");
    test::HearFromParent();
    int retries = 0;
    // The count moves only after a commit, so a copy ends with exactly 500 takes however often it
    // was refused.
    for (int done = 0; done < kTakesPerCopy;) {
        int result = 1;
        try {
            store.connection.BeginTransaction();
            double cost = 0;
            result = dao.TakeFromStock(kProduct, cost, 1);
            if (result == 0)
                store.connection.Commit();
            else
                store.connection.Rollback();
        } catch (const std::exception&) {
            store.connection.Rollback();
            // The take may have returned 0 before Commit threw; without this reset a rolled-back
            // take would count as done.
            result = 1;
        }
        if (result == 0)
            ++done;
        else
            ++retries;
    }
    test::SayToParent(QStringLiteral("done %1").arg(retries));
}

TEST(ProductBookingCopies, TwoCopiesLoseNoQuantity) {
    test::OlderStore s;
    {
        // The inner block closes the parent's own tables before the copies start.
        TDB1ATuotteet table(s.db(), false);
        ASSERT_EQ(table.CreateTableIfMissing(), 0);
        table.OpenTable();
        COB1Tuotteet product;
        product.TuoteID = kProduct;
        product.Varastossa = 1500;
        product.Keskihinta = 2.00;
        ASSERT_EQ(table.AppendObject(&product), 0);
        TDB1AResetuot lines(s.db(), false);
        ASSERT_EQ(lines.CreateTableIfMissing(), 0);
    }
    // The text must match the suite and test name of the child above.
    test::SecondCopy first("ProductBookingCopies.ChildTakesOneAtATime", {{"dir", s.path()}, {"user", "EKA"}});
    test::SecondCopy second("ProductBookingCopies.ChildTakesOneAtATime", {{"dir", s.path()}, {"user", "TOKA"}});
    first.Expect("ready");
    second.Expect("ready");
    first.Say("go");
    second.Say("go");
    const QString firstDone = first.Hear();
    const QString secondDone = second.Hear();
    EXPECT_TRUE(firstDone.startsWith("done")) << first.Errors().toStdString();
    EXPECT_TRUE(secondDone.startsWith("done")) << second.Errors().toStdString();
    EXPECT_EQ(first.Finish(), 0) << first.Errors().toStdString();
    EXPECT_EQ(second.Finish(), 0) << second.Errors().toStdString();

    TDB1ATuotteet table(s.db(), true);
    ASSERT_TRUE(table.GotoId(kProduct));
    // 1500 - 2 * 500 = 500. A lost update would leave more.
    EXPECT_DOUBLE_EQ(table.GetFloatField("Varastossa"), 500)
        << firstDone.toStdString() << ", " << secondDone.toStdString();
    EXPECT_DOUBLE_EQ(table.GetFloatField("Varastoarvo"), 1000.00);
}

} // namespace
} // namespace orvel
