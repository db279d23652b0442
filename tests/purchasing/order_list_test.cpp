/*
 * These tests follow an order from shortage to arrival row. BuildOrderProposal goes through the
 * chosen stock groups and appends a row to the order list, TDB1AVartilli, for products whose free
 * stock is below the alarm limit. OrderListOrdering then takes the keys of chosen rows, draws one
 * purchase list number for the call, and for each row it can order writes an arrival row to
 * TDB1ATilatriv, raises the product's quantity on order and removes the list row. The list lives
 * in the database between calls, so a second build meets the rows of the first.
 */
#include "purchasing/receiving/order_list_ordering.h"
#include "purchasing/receiving/order_proposal.h"

#include "tests/purchasing/receiving_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using test::kToday;

// Free stock is negative when there is a shortage. With a batch size, the results are the whole
// batches that fit in the shortage plus one more: 10 short in batches of 5 gives 3 x 5 = 15, in
// batches of 4 gives 3 x 4 = 12, and 0.5 short in batches of 2 gives 2.
TEST(OrderProposalQuantity, RoundsTheShortageUpToWholeBatches) {
    struct Case {
        double freeStock;
        double batch;
        double expected;
    };
    const Case cases[] = {
        {-3, 0, 3},        // no batch: the shortage itself
        {-10, 5, 15},      // a shortage of exactly one batch orders two
        {-10, 4, 12},      //
        {-10, 0.004, 10},  // a batch zero at 2 decimals is no batch
        {-10, -5, 10},     // a negative batch counts as no batch
        {-10, -0.5, 10},   //
        {-0.5, 2, 2},      //
        {-7.25, 2.5, 7.5}, //
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(OrderProposalQuantity(c.freeStock, c.batch), c.expected)
            << "free stock " << c.freeStock << ", batch " << c.batch;
}

// Answers "Peruuta" once the group of the text has begun.
class CancellingProgress : public OrderProposalProgress {
public:
    explicit CancellingProgress(QString cancelAt) : cancelAt_(std::move(cancelAt)) {}
    void StartGroup(const QString& text) override { groups.push_back(text); }
    void SetPercent(int percent) override { percents.push_back(percent); }
    // The text is compared with the latest group begun, so the answer is no until the build has
    // announced that group. The check for an empty list must come first, as back() needs an
    // element.
    bool Cancelled() override { return !groups.empty() && groups.back() == cancelAt_; }

    std::vector<QString> groups;
    std::vector<int> percents;

private:
    QString cancelAt_;
};

// The products are chosen around the limit, so that listed and unlisted ones lie close together.
// Free stock here is stock less reservations plus quantity on order, less the alarm limit; for
// product 1 that is 5 - 2 + 4 - 10 = -3.
class OrderList : public test::ReceivingTest {
protected:
    OrderList() {
        // Group A: 1 short by 3 (7 without the quantity on order), 2 with free
        // stock exactly 0, 3 at -0.004, 4 short by 10 with a batch of 5 and
        // two weeks' delivery time. Group B: 5 short by 1.
        AddStockProduct(Values(1, "A", 5, 2, 10, 4));
        AddStockProduct(Values(2, "A", 10, 0, 10, 0));
        // 9.996 - 10 = -0.004 is zero at two decimals, so this product must not be listed.
        AddStockProduct(Values(3, "A", 9.996, 0, 10, 0));
        ProductValues batched = Values(4, "A", 0, 0, 10, 0);
        batched.Tilausera = 5;
        batched.Toimitusaikapv = 14;
        batched.Ostohinta = 2.345;
        batched.Keskihinta = 2.1;
        AddStockProduct(batched);
        AddStockProduct(Values(5, "B", 0, 1, 0, 0));
    }

    // The figures are given in the order stock, reserved, alarm limit, on order. Batch size,
    // delivery time and prices are left at their defaults, and a test that needs them sets them on
    // the result.
    static ProductValues Values(std::int32_t id, const char* group, double stock, double reserved, double alarm,
                                double onOrder) {
        ProductValues product;
        product.TuoteID = id;
        product.Ryhmaindex = QString::fromLatin1(group);
        product.Varastossa = stock;
        product.Varattu = reserved;
        product.Halytysraja = alarm;
        product.Tilattuna = onOrder;
        product.Yksikko = QStringLiteral("kpl");
        return product;
    }

    // The two names differ on purpose: the index, such as A, picks the products and is reported
    // among the groups done, while A1 is what the list rows and the progress text carry.
    static StockGroupValues Group(const char* key) {
        StockGroupValues group;
        group.Ryhmaindex = QString::fromLatin1(key);
        group.Ryhma = QString::fromLatin1(key) + QStringLiteral("1");
        return group;
    }

    // The list is opened anew, but rows from earlier builds are still in it. Without a progress
    // object the build runs without reporting and cannot be cancelled.
    OrderProposalResult Build(const std::vector<StockGroupValues>& groups, OrderProposalProgress* progress = nullptr) {
        TDB1AVartilli list(db(), true);
        return BuildOrderProposal(groups, list, db(), kToday, progress);
    }

    // The keys are copied out in list order, so they stay usable while ordering removes the rows
    // they came from.
    std::vector<OrderListKey> AllKeys() {
        std::vector<OrderListKey> keys;
        for (const OrderListValues& row : OrderListRows())
            keys.push_back({row.Ryhma, row.Tuotenumero});
        return keys;
    }

    OrderingOutcome Order(const std::vector<OrderListKey>& keys, std::optional<RowStep> failAfter = {}) {
        TDB1AVartilli list(db(), true);
        OrderListOrdering ordering(db(), &database());
        ordering.FailAfterStep(failAfter);
        return ordering.Order(list, keys, kToday);
    }
};

TEST_F(OrderList, TheProposalListsTheProductsBelowTheirAlarmLimit) {
    const OrderProposalResult result = Build({Group("A"), Group("B")});
    // Products 1, 4 and 5 are listed. Product 2 has free stock of exactly 0 and product 3 counts
    // as 0, so neither is short.
    EXPECT_EQ(result.rows, 3);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.doneGroups, (std::vector<QString>{QStringLiteral("A"), QStringLiteral("B")}));
    const std::vector<OrderListValues> rows = OrderListRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Ryhma, "A1");
    EXPECT_EQ(rows[0].Tuotenumero, "T1");
    EXPECT_EQ(rows[0].Tuotenimi, "Tuote 1");
    EXPECT_EQ(rows[0].Yksikko, "kpl");
    EXPECT_EQ(rows[0].TuoteID, 1);
    EXPECT_DOUBLE_EQ(rows[0].Maara, 3);
    EXPECT_EQ(rows[0].Paiva, kToday);
    EXPECT_EQ(rows[0].ToimID, 0);
    EXPECT_EQ(rows[0].Toimittajanimi, "");
    EXPECT_EQ(rows[1].Tuotenumero, "T4");
    // 10 short with a batch of 5 gives 15.
    EXPECT_DOUBLE_EQ(rows[1].Maara, 15);
    // The date is today plus the product's delivery time of 14 days; a product without one gets
    // today.
    EXPECT_EQ(rows[1].Paiva, kToday + 14);
    EXPECT_EQ(rows[2].Ryhma, "B1");
    EXPECT_DOUBLE_EQ(rows[2].Maara, 1);
}

TEST_F(OrderList, WithoutTheQuantityOnOrderTheShortageIsLarger) {
    OperatingConditionGroup().CountOrderedQuantity = false;
    Build({Group("A")});
    const std::vector<OrderListValues> rows = OrderListRows();
    ASSERT_EQ(rows.size(), 2u);
    // The 4 on order no longer help: 5 - 2 - 10 = -7.
    EXPECT_DOUBLE_EQ(rows[0].Maara, 7);
}

TEST_F(OrderList, ACancelKeepsTheGroupsDoneAndEndsTheBuild) {
    // The text must match the one the build announces, letter for letter, or the cancel does not
    // happen.
    CancellingProgress progress(QStringLiteral("Tarkistetaan ryhmä B1"));
    const OrderProposalResult result = Build({Group("A"), Group("B")}, &progress);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.doneGroups, std::vector<QString>{QStringLiteral("A")});
    EXPECT_EQ(OrderListRows().size(), 2u);
    // Group A has four products, so each is a quarter. Group B adds no percentage, which shows
    // that the cancel was noticed before its first product.
    EXPECT_EQ(progress.percents, (std::vector<int>{25, 50, 75, 100}));
}

TEST_F(OrderList, ASecondRowOfTheSameGroupAndNumberStopsTheBuildKeepingTheRows) {
    Build({Group("A")});
    // Group B comes first and is completed. Group A then stops at T1, which the list already
    // holds, leaving 2 + 1 = 3 rows.
    const OrderProposalResult again = Build({Group("B"), Group("A")});
    EXPECT_TRUE(again.stopped);
    EXPECT_EQ(again.doneGroups, std::vector<QString>{QStringLiteral("B")});
    EXPECT_EQ(OrderListRows().size(), 3u);
}

TEST_F(OrderList, AFailedAppendKeepsTheRowsAppendedBeforeItInItsGroup) {
    Build({Group("A")});
    {
        // The list keeps T4 and loses T1, so the next build appends T1 and
        // then stops at T4; on a server, too, T1 must stay.
        TDB1AVartilli list(db(), true);
        list.VEKTable->First();
        // The delete acts on the current row, so the test first makes sure that it is T1.
        ASSERT_EQ(list.VEKTable->FieldByName(QStringLiteral("Tuotenumero")).AsString(), "T1");
        ASSERT_EQ(list.DeleteRecord(), 0);
    }
    const OrderProposalResult again = Build({Group("A"), Group("B")});
    EXPECT_TRUE(again.stopped);
    // The row count includes T1 although its group was not finished; the list of groups done
    // leaves such a group out.
    EXPECT_EQ(again.rows, 1);
    EXPECT_TRUE(again.doneGroups.empty());
    const std::vector<OrderListValues> rows = OrderListRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Tuotenumero, "T1");
    EXPECT_DOUBLE_EQ(rows[0].Maara, 3);
    EXPECT_EQ(rows[1].Tuotenumero, "T4");
}

TEST_F(OrderList, EmptyStockFiguresCountAsZero) {
    // Product 6 of group B with no stock, reservation or quantity on order
    // stored at all, and an alarm limit of 2: short by 2.
    ProductValues empty = Values(6, "B", 0, 0, 2, 0);
    AddStockProduct(empty);
    ASSERT_TRUE(products->GotoId(6));
    products->VEKTable->Edit();
    // The product was stored with zeros, so the fields are cleared afterwards to make them empty
    // in the database. The alarm limit of 2 stays, and the shortage comes from it alone.
    for (const char* field : {"Varastossa", "Varattu", "Tilattuna", "Tilausera"})
        products->VEKTable->FieldByName(QString::fromLatin1(field)).Clear();
    products->VEKTable->Post();
    Build({Group("B")});
    const std::vector<OrderListValues> rows = OrderListRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Tuotenumero, "T6");
    EXPECT_DOUBLE_EQ(rows[1].Maara, 2);
}

TEST_F(OrderList, OrderingMakesArrivalRowsOfOneNewNumberAndPutsTheQuantitiesOnOrder) {
    Build({Group("A"), Group("B")});
    const OrderingOutcome outcome = Order(AllKeys());
    EXPECT_EQ(outcome.numberResult, 0);
    EXPECT_EQ(outcome.list, test::kFirstPurchaseList);
    EXPECT_EQ(outcome.ordered.size(), 3u);
    EXPECT_TRUE(OrderListRows().empty());

    const std::vector<PurchaseRowValues> rows = RowsOf<TDB1ATilatriv>();
    ASSERT_EQ(rows.size(), 3u);
    // The rows share one list number and are numbered from 1 in the order of the keys.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Ostolista, test::kFirstPurchaseList);
        EXPECT_EQ(rows[i].Ostorivi, static_cast<std::int16_t>(i + 1));
        EXPECT_EQ(rows[i].Tilauspaiva, kToday);
        EXPECT_EQ(rows[i].Alvkoodi, 1);
        EXPECT_DOUBLE_EQ(rows[i].Kerroin, 1.0);
    }
    const PurchaseRowValues& batched = rows[1];
    EXPECT_EQ(batched.TuoteID, 4);
    EXPECT_EQ(batched.Ryhma, "A1");
    EXPECT_DOUBLE_EQ(batched.Maara, 15);
    // 15 x 2.345 = 35.175, kept at two decimals.
    EXPECT_DOUBLE_EQ(batched.Hinta, 35.18); // 15 x 2.345, the row total
    EXPECT_EQ(batched.Toimpaiva, kToday + 14);
    // Luku1 and Luku2 record the product's stock and average price as they were when it was
    // ordered.
    EXPECT_DOUBLE_EQ(batched.Luku1, 0);
    EXPECT_DOUBLE_EQ(batched.Luku2, 2.1);
    // The ordered 3 are added to the 4 already on order.
    EXPECT_DOUBLE_EQ(Product(1).Tilattuna, 4 + 3);
    EXPECT_DOUBLE_EQ(Product(4).Tilattuna, 15);
    EXPECT_DOUBLE_EQ(Product(5).Tilattuna, 1);
}

TEST_F(OrderList, ARowWhoseProductIsGoneStaysAndLeavesNoGap) {
    Build({Group("A"), Group("B")});
    // The product is deleted after the build, so the list row for T4 now points to a product that
    // does not exist.
    ASSERT_TRUE(products->GotoId(4));
    ASSERT_EQ(products->DeleteRecord(), 0);
    const OrderingOutcome outcome = Order(AllKeys());
    EXPECT_EQ(outcome.ordered, (std::vector<OrderListKey>{{QStringLiteral("A1"), QStringLiteral("T1")},
                                                          {QStringLiteral("B1"), QStringLiteral("T5")}}));
    const std::vector<PurchaseRowValues> rows = RowsOf<TDB1ATilatriv>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].TuoteID, 5);
    // T5 is the third key but gets row number 2, as a number is used up by a row that is ordered
    // and not by one that is passed over.
    EXPECT_EQ(rows[1].Ostorivi, 2);
    ASSERT_EQ(OrderListRows().size(), 1u);
    EXPECT_EQ(OrderListRows()[0].Tuotenumero, "T4");
}

TEST_F(OrderList, WithNothingChosenANumberIsStillTaken) {
    Build({Group("A")});
    // The number is drawn before the rows are looked at. The empty call uses up the first one, and
    // the next call gets the one after it.
    EXPECT_EQ(Order({}).list, test::kFirstPurchaseList);
    EXPECT_EQ(Order(AllKeys()).list, test::kFirstPurchaseList + 1);
}

TEST_F(OrderList, ARefusedNumberOrdersNothing) {
    Build({Group("A")});
    const auto before = ReceivingTables();
    TDB1AVartilli list(db(), true);
    OrderListOrdering ordering(db(), &database());
    // The number source can be replaced. A result other than 0 means no number was given; it is
    // handed back in numberResult and the tables stay untouched.
    ordering.Numbers = [](int, std::int32_t&) { return 3; };
    const OrderingOutcome outcome = ordering.Order(list, AllKeys(), kToday);
    EXPECT_EQ(outcome.numberResult, 3);
    EXPECT_TRUE(outcome.ordered.empty());
    EXPECT_EQ(ReceivingTables(), before);
}

// A failure after any step of a row leaves that row as it was: no arrival row,
// nothing on order, the order-list row in place; the rows after it are still
// ordered, and ordering the row again books it once.
TEST_F(OrderList, AFailedRowLeavesNothingOfItAndCanBeOrderedAgain) {
    for (const RowStep step : {RowStep::Append, RowStep::StockBooking, RowStep::Remove}) {
        SCOPED_TRACE(static_cast<int>(step));
        Build({Group("A")});
        const std::vector<OrderListKey> keys = AllKeys();
        const auto before = ReceivingTables();
        // T1 alone is ordered here, so the comparison below shows whether its one row was fully
        // undone.
        const OrderingOutcome failed = Order({keys[0]}, step);
        EXPECT_TRUE(failed.ordered.empty());
        EXPECT_EQ(ReceivingTables(), before);

        const OrderingOutcome again = Order(keys);
        EXPECT_EQ(again.ordered, keys);
        // 7 and not 10: the failed attempt added nothing to the quantity on order.
        EXPECT_DOUBLE_EQ(Product(1).Tilattuna, 4 + 3);

        // Back to the start for the next step.
        TDB1ATilatriv arrivals(db(), true);
        // The loop goes back to the first row after each delete and ends when the table is empty.
        for (arrivals.VEKTable->First(); !arrivals.VEKTable->Eof(); arrivals.VEKTable->First())
            ASSERT_EQ(arrivals.DeleteRecord(), 0);
        // Without this the next build would find no shortage: with 7 on order product 1 has 5 - 2
        // + 7 - 10 = 0. The order list needs no reset, since ordering has emptied it.
        for (const std::int32_t id : {1, 4}) {
            ASSERT_TRUE(products->GotoId(id));
            products->VEKTable->Edit();
            products->VEKTable->FieldByName(QStringLiteral("Tilattuna")).SetFloat(id == 1 ? 4 : 0);
            products->VEKTable->Post();
        }
    }
}

} // namespace
} // namespace orvel
