/*
 * Runs the purchase list's commands that take orders from one state to another, and checks which
 * key rows end up in which table. Most tests store orders, open the list of a state, pass key rows
 * to its moves object and compare the list numbers per state afterwards. A selection is worked
 * through in order, and an order is locked before the user is asked about it. A run therefore can
 * stop halfway: what was moved stays moved, and the rest stays where it was.
 */
#include "purchasing/lists/purchase_stage_moves.h"

#include "data/purchases/purchase_key_rules.h"
#include "tests/purchasing/purchase_lists_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using test::PurchaseOrderValues;

class PurchaseStageMovesTest : public test::PurchaseListsTest {};

// Each stored order has 2 of product 1, so the three put 6 on order. After one delivery 2 are in
// stock and 4 are still on order.
TEST_F(PurchaseStageMovesTest, DeliveringMovesEachConfirmedOrderAndStopsAtTheFirstCancel) {
    const std::int32_t a = Store(10, {});
    const std::int32_t b = Store(10, {});
    const std::int32_t c = Store(10, {});
    auto list = OpenList(10);
    int left = 0;
    list->moves.OnLeavesSelection = [&] { ++left; };
    std::vector<std::int32_t> asked;
    const int result = list->moves.DeliverSelected(Keys(10, {a, b, c}), [&](RowCommandOrder& order) {
        asked.push_back(order.Order().KeyRow.Lista);
        // The order is already counted when this is evaluated, so the first question is answered
        // yes and the second no.
        return asked.size() == 1;
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(asked, (std::vector<std::int32_t>{a, b})) << "the third is not asked";
    EXPECT_EQ(ListsIn(40), std::vector<std::int32_t>{a});
    EXPECT_EQ(ListsIn(10), (std::vector<std::int32_t>{b, c}));
    EXPECT_EQ(left, 1) << "only the delivered order leaves the selection";
    EXPECT_DOUBLE_EQ(Stock(1).stock, 2) << "the delivered two arrived";
    EXPECT_DOUBLE_EQ(Stock(1).onOrder, 4);
    EXPECT_EQ(list->frame.VEKTable->State(), store::CursorState::Browse) << "no row stays locked";
}

TEST_F(PurchaseStageMovesTest, InvoicingABackOrderMovesItStraightIntoThePayables) {
    const std::int32_t a = Store(20, {});
    auto list = OpenList(20);
    EXPECT_EQ(list->moves.InvoiceSelected(Keys(20, {a}), [](RowCommandOrder&) { return true; }), 0);
    EXPECT_TRUE(ListsIn(20).empty());
    // One step takes the order from 20 to 200.
    EXPECT_EQ(ListsIn(200), std::vector<std::int32_t>{a});
}

TEST_F(PurchaseStageMovesTest, ARowGoneFromTheListIsPassedOverAfterASuccessAndEndsTheRunWhenFirst) {
    const std::int32_t a = Store(10, {});
    const std::int32_t b = Store(10, {});
    const std::int32_t c = Store(10, {});
    // The key rows are read before one of them is deleted, just as a list on screen can still show
    // an order that is gone from the table.
    const std::vector<PurchaseKeyRowValues> keys = Keys(10, {a, b, c});
    {
        TDB1AOstokeyt stage(db(), true, PurchaseStageTableName(10));
        COB1Ostokeyt gone;
        AssignKeyRow(gone, keys[1]);
        ASSERT_TRUE(stage.LocateKey(gone));
        ASSERT_EQ(stage.DeleteRecord(), 0);
    }
    auto list = OpenList(10);
    const auto yes = [](RowCommandOrder&) { return true; };
    // The missing row comes after a delivered one, so the run goes on to the third order and still
    // reports success.
    EXPECT_EQ(list->moves.DeliverSelected(keys, yes), 0);
    EXPECT_EQ(ListsIn(40), (std::vector<std::int32_t>{a, c}));

    const std::int32_t d = Store(10, {});
    // The same missing row now comes first. The run ends with 1 before it reaches the order behind
    // it, which stays in state 10.
    EXPECT_EQ(list->moves.DeliverSelected({keys[1], Keys(10, {d}).front()}, yes), 1);
    EXPECT_EQ(ListsIn(10), std::vector<std::int32_t>{d}) << "a missing first row ends the run";
}

TEST_F(PurchaseStageMovesTest, ARowHeldByAnotherUserStopsTheRunWithNothingMoved) {
    const std::int32_t a = Store(10, {});
    const std::int32_t b = Store(10, {});
    TDB1AOstokeyt other(db(), true, PurchaseStageTableName(10));
    ASSERT_TRUE(other.LocateKey(*KeyIn(10, a)));
    // Edit through a second table object holds the row's lock, as another user's program would,
    // until the Cancel at the end.
    other.VEKTable->Edit();
    auto list = OpenList(10);
    int asked = 0;
    EXPECT_EQ(list->moves.DeliverSelected(Keys(10, {a, b}), [&](RowCommandOrder&) { return ++asked > 0; }), 1);
    // The lock is tried before the question, so the user is not asked about an order that cannot
    // be moved. The second order is free but is not tried either.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(ListsIn(10), (std::vector<std::int32_t>{a, b}));
    other.VEKTable->Cancel();
}

TEST_F(PurchaseStageMovesTest, PrintingPrintsEachOrderInTheModeAndMovesNothing) {
    const std::int32_t a = Store(40, {});
    const std::int32_t b = Store(40, {});
    std::vector<std::pair<std::int32_t, int>> printed;
    const PurchaseOrderPrint previous = SetPurchaseOrderPrint([&](CLK1Ostotilaus& order, int mode) {
        printed.emplace_back(order.KeyRow.Lista, mode);
        return 0;
    });
    auto list = OpenList(40);
    int left = 0;
    list->moves.OnLeavesSelection = [&] { ++left; };
    EXPECT_EQ(list->moves.PrintSelected(Keys(40, {a, b}), true, 2), 0);
    // Put back before the checks, since the lambda refers to this test's local vector.
    SetPurchaseOrderPrint(previous);
    EXPECT_EQ(printed, (std::vector<std::pair<std::int32_t, int>>{{a, 2}, {b, 2}}));
    // The callback runs for each printed order, although both stay in state 40.
    EXPECT_EQ(left, 2);
    EXPECT_EQ(ListsIn(40), (std::vector<std::int32_t>{a, b}));
    EXPECT_EQ(list->frame.VEKTable->State(), store::CursorState::Browse);
}

TEST_F(PurchaseStageMovesTest, AKeyRowAlreadyInTheTargetIsOverwrittenNotDuplicated) {
    const std::int32_t a = Store(40, {});
    const std::unique_ptr<COB1Ostokeyt> loaded = KeyIn(40, a);
    {
        // A stale copy of the row in the processed orders, with the same key.
        TDB1AOstokeyt processed(db(), true, PurchaseStageTableName(100));
        COB1Ostokeyt stale(loaded.get());
        stale.Toimittaja = QStringLiteral("Vanha");
        // Only the supplier name differs from the loaded row, so the move meets a row with its own
        // key in the target table.
        ASSERT_EQ(processed.AppendObject(&stale), 0);
    }
    auto list = OpenList(40);
    COB1Ostokeyt moved(loaded.get());
    moved.Toimittaja = QStringLiteral("Uusi");
    // The loaded row tells which record to take out of state 40, and the changed copy is what gets
    // written to state 100.
    ASSERT_EQ(list->moves.SaveFromEditor(40, 100, *loaded, moved), 0);
    EXPECT_TRUE(ListsIn(40).empty());
    EXPECT_EQ(ListsIn(100), std::vector<std::int32_t>{a});
    // The new name shows that the stale row was overwritten; keeping it would also have left a
    // single row, but with the old name.
    EXPECT_EQ(KeyIn(100, a)->Toimittaja, "Uusi");
}

TEST_F(PurchaseStageMovesTest, ASaveIntoTheSameStateRewritesTheLoadedRowAndAMissingOneFails) {
    const std::int32_t a = Store(10, {});
    const std::unique_ptr<COB1Ostokeyt> loaded = KeyIn(10, a);
    auto list = OpenList(10);
    COB1Ostokeyt changed(loaded.get());
    changed.Toimittaja = QStringLiteral("Muutettu");
    EXPECT_EQ(list->moves.SaveFromEditor(10, 10, *loaded, changed), 0);
    EXPECT_EQ(KeyIn(10, a)->Toimittaja, "Muutettu");

    COB1Ostokeyt missing(loaded.get());
    // No stored order has this list number, so the row to replace cannot be found.
    missing.Lista = 1;
    EXPECT_EQ(list->moves.SaveFromEditor(10, 10, missing, changed), 1);
    // A move must not write to the target when its source row is missing, or state 40 would gain
    // an order that never left state 10.
    EXPECT_EQ(list->moves.SaveFromEditor(10, 40, missing, changed), 1);
    EXPECT_EQ(ListsIn(10), std::vector<std::int32_t>{a});
    EXPECT_TRUE(ListsIn(40).empty());
}

TEST_F(PurchaseStageMovesTest, OrdersWithoutRowsMoveToProcessedAndAHeldOneIsNamedAtTheEnd) {
    const std::int32_t a = Store(20, {});
    const std::int32_t b = Store(20, {});
    const std::int32_t c = Store(20, {});
    const std::int32_t d = Store(20, {});
    // Orders b and d lose their product rows and so qualify for the move, while a and c keep
    // theirs and have to stay.
    DropProductRows(b);
    DropProductRows(d);
    TDB1AOstokeyt other(db(), true, PurchaseStageTableName(20));
    ASSERT_TRUE(other.LocateKey(*KeyIn(20, d)));
    // Holds d as another user would, so that of the two empty orders b alone can move.
    other.VEKTable->Edit();

    auto list = OpenList(20);
    // Unlike a delivery run, this one does not end at a held row: it collects the list number and
    // returns it to the caller.
    const std::vector<std::int32_t> notMoved = list->moves.MoveOrdersWithoutRows(nullptr);
    EXPECT_EQ(notMoved, std::vector<std::int32_t>{d});
    EXPECT_EQ(ListsIn(20), (std::vector<std::int32_t>{a, c, d}));
    EXPECT_EQ(ListsIn(100), std::vector<std::int32_t>{b});
    EXPECT_EQ(OrdersNotMovedText(notMoved), QStringLiteral("Näitä tilauksia ei voitu siirtää:\n%1").arg(d));
    EXPECT_EQ(presenter.texts(), std::vector<QString>{}) << "the held row shows no message of its own";
    other.VEKTable->Cancel();

    // Once free, the next run moves it.
    EXPECT_TRUE(list->moves.MoveOrdersWithoutRows(nullptr).empty());
    EXPECT_EQ(ListsIn(100), (std::vector<std::int32_t>{b, d}));
    // With nothing left behind the text is empty, so there is nothing to show.
    EXPECT_EQ(OrdersNotMovedText({}), QString());
}

} // namespace
} // namespace orvel
