/*
 * Checks how the product data-access object changes stock, reservations, quantities on order and
 * prices. A booking takes a product id and a quantity, returns 0 or 1 and, for reservations and
 * takes, hands back the unit cost. Recipe products pass their shortage on to their components, and
 * bookings join a transaction the caller has begun. Results are read back with Stored, which also
 * refreshes storedValue.
 */
#include "data/purchases/purchase_row_record.h"
#include "tests/data/products/product_booking_fixture.h"

#include "platform/store/connection.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

class StockBooking : public test::ProductBookingTest {};

TEST_F(StockBooking, ReservationsAndReleases) {
    AddProduct(1, {.stock = 10, .reserved = 2, .average = 5.00, .purchase = 4.00});
    // Moves the clock on, so that a booking that wrote a new change stamp would be noticed.
    now += 100;

    // No booking yields -1, so the value still being there proves that cost was not touched.
    double cost = -1;
    EXPECT_EQ(dao->AddReserved(1, cost, 0.004), 0) << "zero at 2 decimals";
    EXPECT_EQ(cost, -1) << "nothing booked, cost not set";
    EXPECT_EQ(Stored(1).Varattu, 2);

    EXPECT_EQ(dao->AddReserved(1, cost, 3), 0);
    // The cost is the average price of 5.00, not the purchase price of 4.00.
    EXPECT_EQ(cost, 5.00);
    EXPECT_DOUBLE_EQ(Stored(1).Varattu, 5);

    // Releasing more than is reserved leaves 0.
    EXPECT_EQ(dao->AddReserved(1, cost, -8), 0);
    const ProductValues after = Stored(1);
    EXPECT_DOUBLE_EQ(after.Varattu, 0);
    EXPECT_DOUBLE_EQ(after.Varastossa, 10);
    EXPECT_EQ(after.Viimmuutos, now - 100) << "bookings keep the change stamp";

    EXPECT_EQ(dao->AddReserved(99, cost, 1), 1) << "no such product";
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(StockBooking, TakingAndGivingBack) {
    // The second line holds what is expected after the take; a cost of -1 stands for a booking
    // that did nothing.
    struct Case {
        double average, purchase, take;
        double stock, value, cost;
    };
    // Stock 4 at the start of each case.
    const std::vector<Case> cases = {
        {2.50, 2.00, 1, 3, 7.50, 2.50},
        {0.004, 2.00, 1, 3, 6.00, 2.00}, // an average zero at 2 decimals: the purchase price
        {2.50, 2.00, 6, -2, 0, 2.50},    // negative stock has no value
        {2.50, 2.00, -1.5, 5.5, 13.75, 2.50},
        {2.50, 2.00, 0.001, 4, 10.00, -1},
    };
    std::int32_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "take " << c.take << " average " << c.average);
        // A new product per case keeps the figures of one case out of the next.
        AddProduct(id, {.stock = 4, .average = c.average, .purchase = c.purchase});
        double cost = -1;
        EXPECT_EQ(dao->TakeFromStock(id, cost, c.take), 0);
        EXPECT_DOUBLE_EQ(cost, c.cost);
        const ProductValues p = Stored(id);
        EXPECT_DOUBLE_EQ(p.Varastossa, c.stock);
        EXPECT_DOUBLE_EQ(storedValue, c.value);
        ++id;
    }
}

TEST_F(StockBooking, OnOrderAndPlainStockChanges) {
    AddProduct(1, {.stock = 2, .average = 3.00, .onOrder = 5});
    EXPECT_EQ(dao->AddOnOrder(1, 4), 0);
    EXPECT_DOUBLE_EQ(Stored(1).Tilattuna, 9);
    EXPECT_EQ(dao->AddOnOrder(1, -12), 0);
    // 9 - 12 would be -3, which is held at 0.
    EXPECT_DOUBLE_EQ(Stored(1).Tilattuna, 0) << "a release beyond the quantity on order";
    EXPECT_EQ(dao->AddToStock(1, 3), 0);
    EXPECT_DOUBLE_EQ(Stored(1).Varastossa, 5);
    EXPECT_DOUBLE_EQ(storedValue, 15.00);
    EXPECT_EQ(dao->AddOnOrder(7, 1), 1);
    EXPECT_EQ(dao->AddToStock(7, 1), 1);
}

TEST_F(StockBooking, ArrivalsWithTheAveragePrice) {
    struct Case {
        const char* what;
        double stock, average, purchase, onOrder;
        double qty, price;
        const char* discount;
        double vatIncluded;
        int fromOrderSave;
        double rate;
        bool updateAverage;
        double newAverage, newValue, newOnOrder;
    };
    // The new average weighs old stock and arrival: (10 * 5.00 + 10 * 4.00) / 20 = 4.50, and 20 *
    // 4.50 = 90.00. Discount and VAT come off first: 12.40 less 50 % is 6.20, and 6.20 / 1.24 =
    // 5.00. A foreign price is turned into euros: 10.00 * 11.89146 / 5.94573 = 20.00.
    const std::vector<Case> cases = {
        {"unit price from an order at rate 1", 10, 5.00, 0, 10, 10, 4.00, "", 0, 1, 1, true, 4.50, 90.00, 10},
        {"old stock without value", 0, 7.00, 0, 0, 4, 3.00, "", 0, 1, 1, true, 3.00, 12.00, 0},
        {"setting off", 10, 5.00, 0, 0, 10, 4.00, "", 0, 1, 1, false, 5.00, 100.00, 0},
        {"price 0", 10, 5.00, 0, 0, 10, 0, "", 0, 1, 1, false, 5.00, 100.00, 0},
        {"discount and VAT in the price", 0, 0, 0, 0, 2, 12.40, "50", 24, 1, 1, true, 5.00, 10.00, 0},
        {"arrival list: row total, on order released", 10, 5.00, 0, 6, 10, 40.00, "", 0, 0, 1, true, 4.50, 90.00, 0},
        // Rates are markkas per unit: 5.94573 is the euro itself.
        {"order in euros at the markka rate", 10, 5.00, 0, 0, 10, 4.00, "", 0, 1, 5.94573, true, 4.50, 90.00, 0},
        {"order in another currency", 0, 0, 0, 0, 10, 10.00, "", 0, 1, 11.89146, true, 20.00, 200.00, 0},
        {"old stock valued at the purchase price", 10, 0, 5.00, 0, 10, 4.00, "", 0, 1, 1, true, 4.50, 90.00, 0},
    };
    std::int32_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting outlives the loop round, so each case sets it anew.
        OperatingConditionGroup().UpdateAveragePriceOnArrival = c.updateAverage;
        AddProduct(id, {.stock = c.stock, .average = c.average, .purchase = c.purchase, .onOrder = c.onOrder});
        COB1Ostorivi row;
        row.TuoteID = id;
        row.Maara = c.qty;
        row.Hinta = c.price;
        row.Alennus = QString::fromLatin1(c.discount);
        row.Sisalvpros = c.vatIncluded;
        // With 1 the row price is per unit and the quantity on order stays. With 0 the price is
        // the row total, 40.00 / 10 = 4.00, and the arrival is taken off the quantity on order, 6
        // - 10 being held at 0.
        EXPECT_EQ(dao->ReceiveArrival(row, static_cast<std::uint8_t>(c.fromOrderSave), c.rate), 0);
        const ProductValues p = Stored(id);
        EXPECT_DOUBLE_EQ(p.Varastossa, c.stock + c.qty);
        EXPECT_DOUBLE_EQ(p.Keskihinta, c.newAverage);
        EXPECT_DOUBLE_EQ(storedValue, c.newValue);
        EXPECT_DOUBLE_EQ(p.Tilattuna, c.newOnOrder);
        ++id;
    }
    COB1Ostorivi missing;
    missing.TuoteID = 999;
    missing.Maara = 1;
    EXPECT_EQ(dao->ReceiveArrival(missing, 1, 1), 1);
}

TEST_F(StockBooking, RecipeBooksItsShortageOnTheComponents) {
    AddProduct(1, {.stock = 3, .average = 10.00, .recipe = 1});
    AddProduct(2, {.stock = 20, .reserved = 1, .average = 1.00});
    AddProduct(3, {.stock = 20, .average = 2.00});
    // One unit of product 1 uses 3 of product 2 and 0.5 of product 3.
    AddLine(1, 2, 3);
    AddLine(1, 3, 0.5);

    double cost = 0;
    ASSERT_EQ(dao->AddReserved(1, cost, 5), 0);
    EXPECT_EQ(cost, 10.00);
    EXPECT_DOUBLE_EQ(Stored(1).Varattu, 3) << "the own stock covers 3";
    // 5 reserved less 3 in stock leaves 2 units to make, so 2 * 3 = 6 is added to the 1 reserved
    // before.
    EXPECT_DOUBLE_EQ(Stored(2).Varattu, 1 + 2 * 3);
    EXPECT_DOUBLE_EQ(Stored(3).Varattu, 2 * 0.5);

    // The release has to undo both parts, the 3 on the product itself and the shares of its
    // components.
    ASSERT_EQ(dao->AddReserved(1, cost, -5), 0);
    EXPECT_DOUBLE_EQ(Stored(1).Varattu, 0);
    EXPECT_DOUBLE_EQ(Stored(2).Varattu, 1);
    EXPECT_DOUBLE_EQ(Stored(3).Varattu, 0);

    // Taking 4 of 3 in stock: the own stock goes to 0 and one unit comes from the components.
    ASSERT_EQ(dao->TakeFromStock(1, cost, 4), 0);
    EXPECT_DOUBLE_EQ(Stored(1).Varastossa, 0);
    EXPECT_DOUBLE_EQ(Stored(2).Varastossa, 17);
    // Still the value of product 2 from the line above, 17 * 1.00; reading another product in
    // between would change it.
    EXPECT_DOUBLE_EQ(storedValue, 17.00);
    EXPECT_DOUBLE_EQ(Stored(3).Varastossa, 19.5);

    // A component that is a recipe itself is booked on its own stock; a deleted component is passed over.
    AddProduct(4, {.stock = 0, .recipe = 1});
    AddLine(4, 1, 2);
    AddLine(4, 77, 1);
    ASSERT_EQ(dao->TakeFromStock(4, cost, 1), 0);
    // Product 4 needs 2 of product 1, whose stock is 0, so it goes to -2 although product 1 has a
    // recipe of its own.
    EXPECT_DOUBLE_EQ(Stored(1).Varastossa, -2);
    EXPECT_DOUBLE_EQ(Stored(4).Varastossa, 0);
    EXPECT_DOUBLE_EQ(Stored(2).Varastossa, 17) << "one level deep";
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(StockBooking, AFailedComponentIsReportedAndLeavesNothing) {
    AddProduct(1, {.stock = 0, .recipe = 1});
    AddProduct(2, {.stock = 10});
    AddProduct(3, {.stock = 10});
    AddLine(1, 2, 1);
    AddLine(1, 3, 1);

    // Another window holds product 3 in edit.
    TDB1ATuotteet card(db(), true);
    ASSERT_TRUE(card.GotoId(3));
    // The open edit locks product 3, so the take gets through product 2 and then fails.
    card.VEKTable->Edit();

    double cost = 0;
    EXPECT_EQ(dao->TakeFromStock(1, cost, 2), 1);
    EXPECT_EQ(presenter.count(), 1) << "the lock message";
    // Ends the edit, without which the retry below would meet the same lock.
    card.VEKTable->Cancel();
    EXPECT_DOUBLE_EQ(Stored(1).Varastossa, 0);
    EXPECT_DOUBLE_EQ(Stored(2).Varastossa, 10) << "the first component is taken back";
    EXPECT_DOUBLE_EQ(Stored(3).Varastossa, 10);

    // The retry after the card closed books every component once.
    EXPECT_EQ(dao->TakeFromStock(1, cost, 2), 0);
    // 10 - 2 = 8; a leftover from the failed attempt would make it 6.
    EXPECT_DOUBLE_EQ(Stored(2).Varastossa, 8);
    EXPECT_DOUBLE_EQ(Stored(3).Varastossa, 8);
}

TEST_F(StockBooking, BookingsWriteInsideTheCallersTransaction) {
    AddProduct(1, {.stock = 10});
    AddProduct(2, {.stock = 10});
    AddProduct(3, {.stock = 0, .recipe = 1});
    AddLine(3, 1, 1);
    store::Connection& connection = database().Connection();

    // A document save: every row books, then the save fails and rolls back.
    double cost = 0;
    connection.BeginTransaction();
    EXPECT_EQ(dao->TakeFromStock(1, cost, 4), 0);
    EXPECT_EQ(dao->AddReserved(2, cost, 3), 0);
    // Product 3 has no stock, so this take lands on product 1, which the first take has already
    // changed in the same transaction.
    EXPECT_EQ(dao->TakeFromStock(3, cost, 2), 0);
    EXPECT_EQ(dao->AddOnOrder(2, 5), 0);
    EXPECT_TRUE(connection.InTransaction()) << "no booking ends the caller's transaction";
    connection.Rollback();
    EXPECT_DOUBLE_EQ(Stored(1).Varastossa, 10);
    EXPECT_DOUBLE_EQ(Stored(2).Varattu, 0);
    EXPECT_DOUBLE_EQ(Stored(2).Tilattuna, 0);
    EXPECT_DOUBLE_EQ(Stored(3).Varastossa, 0);

    // A booking that fails half-way: the caller rolls back and nothing of its save stays.
    TDB1ATuotteet card(db(), true);
    ASSERT_TRUE(card.GotoId(2));
    card.VEKTable->Edit();
    connection.BeginTransaction();
    // This take succeeds by itself, yet it has to vanish with the one refused after it. Undoing it
    // is the caller's job, through Rollback.
    EXPECT_EQ(dao->TakeFromStock(1, cost, 4), 0);
    EXPECT_EQ(dao->TakeFromStock(2, cost, 1), 1);
    connection.Rollback();
    card.VEKTable->Cancel();
    EXPECT_DOUBLE_EQ(Stored(1).Varastossa, 10);
    EXPECT_DOUBLE_EQ(Stored(2).Varastossa, 10);

    // And a save that succeeds keeps every row.
    connection.BeginTransaction();
    EXPECT_EQ(dao->TakeFromStock(1, cost, 4), 0);
    EXPECT_EQ(dao->TakeFromStock(2, cost, 1), 0);
    connection.Commit();
    EXPECT_DOUBLE_EQ(Stored(1).Varastossa, 6);
    EXPECT_DOUBLE_EQ(Stored(2).Varastossa, 9);
}

TEST_F(StockBooking, CostPricesFlagsAndFinders) {
    AddProduct(1, {.average = 1.80, .purchase = 2.00});
    AddProduct(2, {.average = 5.00, .purchase = 0.004});
    // The purchase price comes before the average of 1.80 here, the reverse of the cost a booking
    // hands back.
    EXPECT_DOUBLE_EQ(dao->GetCostPrice(1), 2.00);
    EXPECT_DOUBLE_EQ(dao->GetCostPrice(2), 5.00) << "the purchase price is zero at 2 decimals";
    EXPECT_DOUBLE_EQ(dao->GetCostPrice(3), 0);

    now += 50;
    // With 0 as the second argument both prices are written; with 1 the purchase price stays as it
    // was.
    EXPECT_EQ(dao->SetCostPrices(1, 0, 8.5), 0);
    EXPECT_EQ(dao->SetCostPrices(2, 1, 6.0), 0);
    EXPECT_EQ(dao->SetCostPrices(3, 0, 1.0), 0) << "a missing product writes nothing";
    ProductValues p = Stored(1);
    EXPECT_DOUBLE_EQ(p.Keskihinta, 8.5);
    EXPECT_DOUBLE_EQ(p.Ostohinta, 8.5);
    EXPECT_EQ(p.Viimmuutos, now - 50);
    EXPECT_DOUBLE_EQ(Stored(2).Keskihinta, 6.0);
    EXPECT_DOUBLE_EQ(Stored(2).Ostohinta, 0.004);

    // The third argument sets or clears the given bit and leaves the others: 4 on, 1 on, 4 off
    // ends with the sales-text bit alone.
    EXPECT_EQ(CDAO1Tuotteet::SetExtraFlagBits(1, 4, 1), 0);
    EXPECT_EQ(CDAO1Tuotteet::SetExtraFlagBits(1, 1, 1), 0);
    EXPECT_EQ(CDAO1Tuotteet::SetExtraFlagBits(1, 4, 0), 0);
    p = Stored(1);
    EXPECT_EQ(p.HasSalesTexts, 1);
    EXPECT_EQ(p.HasSuppliers, 0);
    EXPECT_EQ(CDAO1Tuotteet::SetExtraFlagBits(9, 4, 1), 1);

    CDAO1Tuotteet::SetRecipeFlag(2, 1);
    // There is no product 9 and the call has no checked result; the last id below shows that it
    // added no row.
    CDAO1Tuotteet::SetRecipeFlag(9, 1);
    EXPECT_EQ(Stored(2).Resepti, 1);
    EXPECT_EQ(Stored(2).Viimmuutos, now - 50);

    EXPECT_EQ(CDAO1Tuotteet::LastProductId(), 2);
}

TEST_F(StockBooking, FindByGroupAndNumber) {
    COB1Tuotteet a;
    a.TuoteID = 10;
    a.Ryhmaindex = "AB";
    a.Tuoteindex = "RUUVI";
    ASSERT_EQ(products->AppendObject(&a), 0);
    COB1Tuotteet b;
    b.TuoteID = 11;
    // Shares its number with the first product and differs by having no group, so the group has to
    // decide the match.
    b.Tuoteindex = "RUUVI";
    ASSERT_EQ(products->AppendObject(&b), 0);

    auto found = CDAO1Tuotteet::FindByGroupAndNumber("AB", "ruuvi", products.get());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->TuoteID, 10);
    found = CDAO1Tuotteet::FindByGroupAndNumber("", "Ruuvi", products.get());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->TuoteID, 11) << "no group is the empty key";
    EXPECT_FALSE(CDAO1Tuotteet::FindByGroupAndNumber("CD", "RUUVI", products.get()));
    // The finder works on the caller's table and has to leave it without an index or a range, or
    // later reads would see a narrowed table.
    EXPECT_TRUE(products->VEKTable->IndexName().isEmpty());
    EXPECT_FALSE(products->VEKTable->RangeActive());
    EXPECT_TRUE(CDAO1Tuotteet::FindByGroupAndNumber("AB", "RUUVI"));
}

} // namespace
} // namespace orvel
