/*
 * These tests drive ArrivalReceiving against a test database and read the tables back. An arrival
 * row waits in TDB1ATilatriv; receiving books its quantity into stock, takes it off order, and
 * moves the row to TDB1AOstorivi when it has a price or to TDB1ASapeihin when it has none. The
 * rows of one call are handled in turn, and the first failure ends the call. Deleting and saving
 * arrival rows are checked by what they do to the quantity on order.
 */
#include "purchasing/receiving/arrival_receiving.h"

#include "tests/purchasing/receiving_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using test::kToday;

// Product 1 starts with 10 in stock at an average price of 10 and 13 on order, product 2 with 4 at
// 3 and 5 on order. The figures expected below are worked out from these.
class ArrivalReceive : public test::ReceivingTest {
protected:
    ArrivalReceive() {
        ProductValues product;
        product.TuoteID = 1;
        product.Varastossa = 10;
        product.Keskihinta = 10;
        product.Tilattuna = 13;
        AddStockProduct(product);
        product.TuoteID = 2;
        product.Varastossa = 4;
        product.Keskihinta = 3;
        product.Tilattuna = 5;
        AddStockProduct(product);
    }

    // The price passed in is the total of the row, not a unit price. A delivery date of 0 stands
    // for no planned date. Luku1 and Luku2 get 7 and 8, which match no stock figure of product 1,
    // so a test can tell whether receiving kept them or wrote its own.
    static PurchaseRowValues Row(std::int16_t number, std::int32_t product, double quantity, double total,
                                 int deliveryDate = 0) {
        PurchaseRowValues row;
        row.Ostolista = 900;
        row.Ostorivi = number;
        row.TuoteID = product;
        row.Tilauspaiva = kToday - 20;
        row.Maara = quantity;
        row.Hinta = total;
        row.Toimpaiva = deliveryDate;
        row.Luku1 = 7;
        row.Luku2 = 8;
        return row;
    }

    // A new ArrivalReceiving is made for every call, so a failure step asked for in one call does
    // not carry over to the next.
    ReceivingOutcome Receive(const std::vector<PurchaseRowKey>& keys, std::optional<RowStep> failAfter = {}) {
        ArrivalReceiving receiving(db(), &database());
        receiving.FailAfterStep(failAfter);
        return receiving.Receive(keys, kToday);
    }
};

TEST_F(ArrivalReceive, APricedRowGoesIntoTheHistoryWithItsUnitPriceAndIsBooked) {
    AddRow(Row(1, 1, 10, 125.00, kToday - 2));
    const ReceivingOutcome outcome = Receive({{900, 1}});
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.received, (std::vector<PurchaseRowKey>{{900, 1}}));
    EXPECT_TRUE(RowsOf<TDB1ATilatriv>().empty());
    EXPECT_TRUE(RowsOf<TDB1ASapeihin>().empty());
    const std::vector<PurchaseRowValues> history = RowsOf<TDB1AOstorivi>();
    ASSERT_EQ(history.size(), 1u);
    // The history holds the price of one unit: 125.00 / 10 = 12.50.
    EXPECT_DOUBLE_EQ(history[0].Hinta, 12.50);
    EXPECT_EQ(history[0].Toimpaiva, kToday - 2) << "a planned date is the arrival date";
    EXPECT_DOUBLE_EQ(history[0].Luku1, 7) << "the figures from ordering stay";
    EXPECT_DOUBLE_EQ(history[0].Luku2, 8);
    // (10 x 10 + 125) / 20
    EXPECT_EQ(Stock(1), (test::PurchaseStock{20, 3, 11.25}));
}

TEST_F(ArrivalReceive, TheUnitPriceFollowsThePurchasePriceDecimals) {
    struct Case {
        double quantity;
        double total;
        int decimals;
        double unitPrice;
    };
    // 10.00 / 3 is rounded to the decimals set. With a quantity of 0 there is nothing to divide
    // by, and the total of 50.00 stands as the unit price.
    const Case cases[] = {{3, 10.00, 2, 3.33}, {3, 10.00, 3, 3.333}, {3, 10.00, 4, 3.3333}, {0, 50.00, 2, 50.00}};
    std::int16_t number = 1;
    for (const Case& c : cases) {
        OperatingConditionGroup().PurchasePriceDecimals = static_cast<std::int16_t>(c.decimals);
        AddRow(Row(number, 2, c.quantity, c.total));
        ASSERT_FALSE(Receive({{900, number}}).failed);
        EXPECT_DOUBLE_EQ(RowsOf<TDB1AOstorivi>().back().Hinta, c.unitPrice) << c.quantity << " for " << c.total;
        // A new number gives the next row a key of its own, and the check above relies on the
        // newest history row being read last.
        ++number;
    }
}

TEST_F(ArrivalReceive, AnUnpricedRowAwaitsItsPriceWithTheFiguresFromBeforeTheArrival) {
    // A total of 0.004 is not zero, yet the row still counts as unpriced.
    AddRow(Row(1, 1, 4, 0.004));
    ASSERT_FALSE(Receive({{900, 1}}).failed);
    EXPECT_TRUE(RowsOf<TDB1AOstorivi>().empty());
    const std::vector<PurchaseRowValues> unpriced = RowsOf<TDB1ASapeihin>();
    ASSERT_EQ(unpriced.size(), 1u);
    EXPECT_EQ(unpriced[0].Toimpaiva, kToday) << "no planned date: arrived today";
    // Luku1 now holds the stock and Luku2 the average price from before the booking, both 10 here,
    // in place of the 7 and 8 set at ordering.
    EXPECT_DOUBLE_EQ(unpriced[0].Luku1, 10);
    EXPECT_DOUBLE_EQ(unpriced[0].Luku2, 10);
    EXPECT_DOUBLE_EQ(unpriced[0].Hinta, 0.004);
    EXPECT_EQ(Stock(1), (test::PurchaseStock{14, 9, 10})) << "the average price stays";
}

TEST_F(ArrivalReceive, ReceivingStopsAtTheFirstRowThatFails) {
    AddRow(Row(1, 1, 1, 10));
    AddRow(Row(2, 77, 1, 10)); // no such product
    AddRow(Row(3, 2, 1, 10));
    const ReceivingOutcome outcome = Receive({{900, 1}, {900, 2}, {900, 3}});
    EXPECT_TRUE(outcome.failed);
    // Row 1 stays received although the call failed, because a later failure does not undo the
    // rows before it.
    EXPECT_EQ(outcome.received, (std::vector<PurchaseRowKey>{{900, 1}}));
    EXPECT_EQ(RowsOf<TDB1ATilatriv>().size(), 2u);
    // Product 2 keeps its starting figures: row 3 could have been booked, but it comes after the
    // failure and is not tried.
    EXPECT_EQ(Stock(2), (test::PurchaseStock{4, 5, 3}));
}

// The row is one transaction: a failure after any of its steps leaves stock,
// tables and the row as they were, and receiving it again books it once.
TEST_F(ArrivalReceive, AFailedRowIsReceivedAgainWithoutADoubleBooking) {
    // Both kinds are run because a priced row is appended to the history and an unpriced one to
    // the table of rows awaiting a price.
    for (const bool priced : {true, false}) {
        for (const RowStep step : {RowStep::StockBooking, RowStep::Append, RowStep::Remove}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(priced).arg(static_cast<int>(step)).toStdString());
            // Priced rows are numbered ten higher, which keeps the keys of the six passes apart as
            // long as the step values stay below ten.
            const std::int16_t number = static_cast<std::int16_t>(10 * priced + static_cast<int>(step) + 1);
            AddRow(Row(number, 1, 2, priced ? 30 : 0));
            // The bookings add up over the passes, so the starting figures are read anew each
            // time. Six passes of 2 take 12 of the 13 on order, so the full drop of 2 can still be
            // seen in the last one.
            const test::PurchaseStock stock = Stock(1);
            // The snapshot is taken after the row is added, so an equal result also shows that the
            // row is back in its place.
            const auto before = ReceivingTables();
            const ReceivingOutcome failed = Receive({{900, number}}, step);
            EXPECT_TRUE(failed.failed);
            EXPECT_EQ(ReceivingTables(), before);

            ASSERT_FALSE(Receive({{900, number}}).failed);
            EXPECT_DOUBLE_EQ(Stock(1).stock, stock.stock + 2);
            EXPECT_DOUBLE_EQ(Stock(1).onOrder, stock.onOrder - 2);
            EXPECT_TRUE(Receive({{900, number}}).failed) << "a received row is gone and cannot be booked again";
            EXPECT_DOUBLE_EQ(Stock(1).stock, stock.stock + 2);
        }
    }
}

TEST_F(ArrivalReceive, DeletingARowTakesItsQuantityOffOrderNeverBelowZero) {
    AddRow(Row(1, 1, 5, 0));
    AddRow(Row(2, 2, 8, 0));
    ArrivalReceiving receiving(db(), &database());
    ASSERT_EQ(receiving.DeleteArrival({900, 1}), 0);
    ASSERT_EQ(receiving.DeleteArrival({900, 2}), 0);
    // Product 1 goes from 13 to 13 - 5 = 8. Product 2 would go to 5 - 8 = -3 and is held at 0.
    EXPECT_DOUBLE_EQ(Stock(1).onOrder, 8);
    EXPECT_DOUBLE_EQ(Stock(2).onOrder, 0);
    EXPECT_TRUE(RowsOf<TDB1ATilatriv>().empty());
    // The row is already deleted, and a second attempt reports this with a result other than 0.
    EXPECT_EQ(receiving.DeleteArrival({900, 1}), 1);
}

TEST_F(ArrivalReceive, SavingARowMovesTheQuantityOnOrderByTheChange) {
    ArrivalReceiving receiving(db(), &database());
    // An empty original marks the row as new, so its whole quantity goes on order: 5 + 5 = 10.
    COB1Ostorivi none;
    COB1Ostorivi added;
    added.TuoteID = 2;
    added.Tuotenumero = QStringLiteral("T2");
    added.Maara = 5;
    ASSERT_EQ(receiving.SaveArrival(added, none, kToday), 0);
    EXPECT_EQ(added.Ostolista, test::kFirstPurchaseList);
    EXPECT_EQ(added.Ostorivi, 1);
    EXPECT_EQ(added.Tilauspaiva, kToday);
    EXPECT_DOUBLE_EQ(Stock(2).onOrder, 10);

    struct Case {
        double quantity;
        double onOrder;
    };
    COB1Ostorivi copy(&added);
    // The change is measured from the row as last saved. From 5 to 8 adds 3 and gives 13; from 8
    // to 8.004 is no change at two decimals; down to 2 takes off 6 and leaves 7.
    for (const Case& c : {Case{8, 13}, Case{8.004, 13}, Case{2, 7}}) {
        COB1Ostorivi edited(&copy);
        edited.Maara = c.quantity;
        edited.Ostolista = 0; // the editor's fields carry no numbers
        ASSERT_EQ(receiving.SaveArrival(edited, copy, kToday + 1), 0);
        EXPECT_EQ(edited.Ostolista, test::kFirstPurchaseList);
        // The order date from the first save is kept, although the save is now made with the
        // following day.
        EXPECT_EQ(edited.Tilauspaiva, kToday);
        EXPECT_DOUBLE_EQ(Stock(2).onOrder, c.onOrder) << c.quantity;
        // The saved row becomes the original of the next pass; without this the next change would
        // be measured from an outdated quantity.
        copy.Assign(&edited);
    }
    // The three edits changed the one row in place and added none.
    EXPECT_EQ(RowsOf<TDB1ATilatriv>().size(), 1u);
}

} // namespace
} // namespace orvel
