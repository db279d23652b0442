/*
 * Checks how arrived purchase rows get their price and how that price reaches the product's
 * average, the costs of sales and the purchase history. The first three tests call the
 * calculations alone, with plain numbers. The others store rows and go through ArrivalPricing:
 * PriceRows writes row totals, SpreadExtraCosts raises them, and ProcessRows books the average,
 * corrects sales from the arrival day on and moves the priced row to the history. Hinta means the
 * total of the whole row while it waits and the unit price once it is in the history.
 */
#include "purchasing/receiving/arrival_pricing.h"

#include "core/money.h"
#include "tests/purchasing/receiving_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using test::kToday;

TEST(ArrivalPriceCalculation, TheRowTotalComesFromThePurchaseOrTheFactoryPrice) {
    COB1Ostorivi row;
    row.Maara = 4;
    row.Hinta = 7;
    ProductValues product;
    product.Ostohinta = 2.50;
    product.Tehdashinta = 30;
    product.Tehdasalennus = 10;
    product.Hintakerroin = 2;
    // The purchase price ignores the rate, discount and coefficient: 4 x 2.50 = 10.
    EXPECT_DOUBLE_EQ(PricedRowTotal(row, product, PriceBasis::PurchasePrice, 1.5), 10.00);
    EXPECT_DOUBLE_EQ(PricedRowTotal(row, product, PriceBasis::FactoryPrice, 1.5), 36); // 4 x (30 / 1.5 x 0.9 / 2)
    // A rate zero at 5 decimals converts nothing: the row's own total is the start.
    EXPECT_DOUBLE_EQ(PricedRowTotal(row, product, PriceBasis::FactoryPrice, 0.000004), 4 * (7 * 0.9 / 2));
    // Both values are zero at 2 decimals, so neither is applied and the total is 4 x 30 = 120.
    // Dividing by 0.004 would have made it 250 times larger.
    product.Tehdasalennus = 0.004;
    product.Hintakerroin = 0.004;
    EXPECT_DOUBLE_EQ(PricedRowTotal(row, product, PriceBasis::FactoryPrice, 1.0), 120);
}

TEST(ArrivalPriceCalculation, ExtraCostsWithoutTheirVatAreSpreadByTheTotals) {
    // 48 without its 24 % VAT is 38.71, and 38.71 / 400 adds about 9.68 %. The raised totals
    // 109.68 and 329.03 together exceed 400 by just that 38.71.
    const double factor = ExtraCostFactor(400, 48, 24);
    EXPECT_DOUBLE_EQ(factor, 48 / 1.24 / 400 + 1);
    EXPECT_NEAR(100 * factor, 109.677419, 1e-6);
    EXPECT_NEAR(300 * factor, 329.032258, 1e-6);
    EXPECT_DOUBLE_EQ(ExtraCostFactor(400, 0, 24), 1.0);
    // A total that is zero at 2 decimals gives factor 1, which also keeps the division from
    // running on almost nothing.
    EXPECT_DOUBLE_EQ(ExtraCostFactor(0.004, 48, 0), 1.0);
    EXPECT_DOUBLE_EQ(ExtraCostFactor(400, 40, 0), 1.1);
}

TEST(ArrivalPriceCalculation, TheAveragePriceCountsTheStockBeforeTheArrival) {
    struct Case {
        double quantity, total, stockBefore, averageBefore;
        double expected;
    };
    // When stock or average before the arrival is missing, the price is total / quantity, 50 / 10
    // = 5. When there is nothing to divide by, the current average passed in, 9.5, is returned.
    const Case cases[] = {
        {10, 50, 20, 4, 130.0 / 30}, // (50 + 20 x 4) / 30
        {10, 50, 0, 4, 5},           // no stock before: the row's own price
        {10, 50, -3, 4, 5},          //
        {10, 50, 20, 0, 5},          // no average before
        {-20, 50, 20, 4, 9.5},       // quantities summing to zero: the price stays
        {0, 50, 0, 4, 9.5},          //
        {0, 50, 20, 0, 9.5},         //
    };
    for (const Case& c : cases) {
        COB1Ostorivi row;
        row.Maara = c.quantity;
        row.Hinta = c.total;
        row.Luku1 = c.stockBefore;
        row.Luku2 = c.averageBefore;
        EXPECT_DOUBLE_EQ(AverageAfterPricing(row, 9.5), c.expected)
            << c.quantity << " " << c.total << " " << c.stockBefore << " " << c.averageBefore;
    }
}

class ArrivalPrice : public test::ReceivingTest {
protected:
    ArrivalPrice() {
        ProductValues product;
        product.TuoteID = 1;
        // The stock of 30 already includes an arrival of 10; the 20 before it is carried in the
        // rows.
        product.Varastossa = 30;
        product.Keskihinta = 4;
        product.Ostohinta = 2.5;
        product.Tehdashinta = 30;
        product.Tehdasalennus = 10;
        product.Hintakerroin = 2;
        AddStockProduct(product);
        // The same values are stored again under id 2, with only the purchase price changed.
        product.TuoteID = 2;
        product.Ostohinta = 7.5;
        AddStockProduct(product);
    }

    // A waiting row with a total, not a unit price. Luku1 and Luku2 hold the stock and the average
    // before the arrival, 20 and 4, from which the new average is calculated.
    static PurchaseRowValues Row(std::int16_t number, std::int32_t product, double quantity, double total) {
        PurchaseRowValues row;
        row.Ostolista = 900;
        row.Ostorivi = number;
        row.TuoteID = product;
        row.Maara = quantity;
        row.Hinta = total;
        row.Toimpaiva = kToday;
        row.Luku1 = 20;
        row.Luku2 = 4;
        return row;
    }

    // A sales document with one row of product 1: 2 at 10.00, cost 1.00.
    void AddSale(std::int32_t list, int day) {
        TDB1AMyyntila headers(db(), true);
        COB1Myyntila header;
        header.Myyntilista = list;
        ASSERT_EQ(headers.AppendObject(&header), 0);
        TDB1AMyynrivi rows(db(), true);
        COB1Myynrivi row;
        row.Lista = list;
        row.Rivi = 1;
        row.Tuoteindex = 1;
        row.Paiva = day;
        row.Maara = 2;
        row.Hinta = 10;
        row.Ostohinta = 1;
        ASSERT_EQ(rows.AppendObject(&row), 0);
    }

    double SaleCost(std::int32_t list) {
        TDB1AMyynrivi rows(db(), true);
        rows.SetRangeInt(list);
        return rows.GetFloatField(QStringLiteral("Ostohinta"));
    }

    // -1 tells a missing header apart from a margin that is really 0.
    double SaleMargin(std::int32_t list) {
        TDB1AMyyntila headers(db(), true);
        return headers.LocateInt(QStringLiteral("Myyntilista"), list) ? headers.GetFloatField(QStringLiteral("Katemk"))
                                                                      : -1;
    }

    // With failAfter given, processing is made to fail after that step; left empty, it runs to the
    // end.
    ProcessingOutcome Process(const std::vector<PurchaseRowKey>& keys, std::optional<RowStep> failAfter = {}) {
        ArrivalPricing pricing(db(), &database());
        pricing.FailAfterStep(failAfter);
        return pricing.ProcessRows(keys);
    }
};

TEST_F(ArrivalPrice, PricingWritesTheTotalsThatTheExtraCostsThenRaise) {
    AddRow<TDB1ASapeihin>(Row(1, 1, 40, 0));
    AddRow<TDB1ASapeihin>(Row(2, 2, 40, 0));
    ArrivalPricing pricing(db(), &database());
    const PricingOutcome outcome = pricing.PriceRows({{900, 1}, {900, 2}}, PriceBasis::PurchasePrice, 1.0);
    // 40 x 2.50 = 100 and 40 x 7.50 = 300, the 400 over which the extra costs are spread.
    EXPECT_EQ(outcome.priced, 2);
    EXPECT_DOUBLE_EQ(outcome.total, 400);
    pricing.SpreadExtraCosts({{900, 1}, {900, 2}}, ExtraCostFactor(outcome.total, 48, 24));
    const std::vector<PurchaseRowValues> rows = RowsOf<TDB1ASapeihin>();
    EXPECT_NEAR(rows[0].Hinta, 109.677419, 1e-6);
    EXPECT_NEAR(rows[1].Hinta, 329.032258, 1e-6);

    // Pricing again replaces the raised total: 40 x (20 x 0.9 / 2) = 360, with none of the extra
    // costs left in it.
    const PricingOutcome factory = pricing.PriceRows({{900, 1}}, PriceBasis::FactoryPrice, 1.5);
    EXPECT_DOUBLE_EQ(factory.total, 40 * (30 / 1.5 * 0.9 / 2));
}

TEST_F(ArrivalPrice, PricingEndsAtARowWithoutItsProduct) {
    AddRow<TDB1ASapeihin>(Row(1, 1, 4, 0));
    // Product 77 does not exist. Pricing stops here, keeps the 4 x 2.50 = 10 already written to
    // row 1 and never reaches row 3.
    AddRow<TDB1ASapeihin>(Row(2, 77, 4, 0));
    AddRow<TDB1ASapeihin>(Row(3, 2, 4, 0));
    ArrivalPricing pricing(db(), &database());
    const PricingOutcome outcome = pricing.PriceRows({{900, 1}, {900, 2}, {900, 3}}, PriceBasis::PurchasePrice, 1);
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.priced, 1);
    EXPECT_DOUBLE_EQ(RowsOf<TDB1ASapeihin>()[0].Hinta, 10);
    EXPECT_DOUBLE_EQ(RowsOf<TDB1ASapeihin>()[2].Hinta, 0);
}

TEST_F(ArrivalPrice, ProcessingSetsTheAverageTheSalesCostsAndMovesThePricedRow) {
    AddRow<TDB1ASapeihin>(Row(1, 1, 10, 50));
    // The two sales lie on either side of the limit: a sale on the arrival day takes the new
    // average as its cost, one from the day before keeps its own.
    AddSale(5001, kToday - 1);
    AddSale(5002, kToday);
    const ProcessingOutcome outcome = Process({{900, 1}});
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.moved, (std::vector<PurchaseRowKey>{{900, 1}}));
    // (50 + 20 x 4) / 30, with the total of the row and the stock and average it carries.
    const double average = 130.0 / 30;
    EXPECT_DOUBLE_EQ(Product(1).Keskihinta, average) << "not rounded";
    EXPECT_DOUBLE_EQ(SaleCost(5001), 1) << "sold the day before the arrival";
    EXPECT_DOUBLE_EQ(SaleCost(5002), average);
    EXPECT_DOUBLE_EQ(SaleMargin(5001), 0) << "not summed again";
    // Sales of 2 x 10 less the cost of 2 x 4.3333 leave 11.33. Only the margin is rounded, not the
    // average.
    EXPECT_DOUBLE_EQ(SaleMargin(5002), RoundHalfAway(20 - 2 * average, 2));
    EXPECT_TRUE(RowsOf<TDB1ASapeihin>().empty());
    const std::vector<PurchaseRowValues> history = RowsOf<TDB1AOstorivi>();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_DOUBLE_EQ(history[0].Hinta, 5.00);
}

TEST_F(ArrivalPrice, ThePricedRowKeepsItsUnitPriceAtThePurchasePriceDecimals) {
    // The same rule as receiving a priced row: total / quantity at the
    // purchase price decimals, the total itself when the quantity is zero.
    struct Case {
        double quantity;
        double total;
        int decimals;
        double unitPrice;
    };
    // 10 / 3 gives 3.33 or 3.333 depending on the decimals, and 1 / 7 = 0.142857 gives 0.143. The
    // zero quantity skips the division.
    const Case cases[] = {{3, 10.00, 2, 3.33}, {3, 10.00, 3, 3.333}, {7, 1.00, 3, 0.143}, {0, 50.00, 3, 50.00}};
    std::int16_t number = 1;
    for (const Case& c : cases) {
        OperatingConditionGroup().PurchasePriceDecimals = static_cast<std::int16_t>(c.decimals);
        AddRow<TDB1ASapeihin>(Row(number, 1, c.quantity, c.total));
        ASSERT_FALSE(Process({{900, number}}).failed) << c.quantity << " for " << c.total;
        // Each case uses a higher row number, and back() is read as the row just moved.
        EXPECT_DOUBLE_EQ(RowsOf<TDB1AOstorivi>().back().Hinta, c.unitPrice) << c.quantity << " for " << c.total;
        ++number;
    }
}

TEST_F(ArrivalPrice, AnUnpricedRowIsCountedButStaysAwaitingItsPrice) {
    AddRow<TDB1ASapeihin>(Row(1, 1, 10, 0));
    const ProcessingOutcome outcome = Process({{900, 1}});
    EXPECT_EQ(outcome.processed, (std::vector<PurchaseRowKey>{{900, 1}}));
    EXPECT_TRUE(outcome.moved.empty());
    // A total of 0 still enters the average: (0 + 20 x 4) / 30. The row is listed as processed but
    // not as moved, and it stays in the waiting table.
    EXPECT_DOUBLE_EQ(Product(1).Keskihinta, 80.0 / 30);
    EXPECT_EQ(RowsOf<TDB1ASapeihin>().size(), 1u);
}

TEST_F(ArrivalPrice, ProcessingEndsAtARowWithoutArrivalDate) {
    // A date of 0 means no arrival date. Processing stops at this row before changing anything, so
    // the complete row after it is not handled either.
    PurchaseRowValues undated = Row(1, 1, 10, 50);
    undated.Toimpaiva = 0;
    AddRow<TDB1ASapeihin>(undated);
    AddRow<TDB1ASapeihin>(Row(2, 2, 10, 50));
    const auto before = ReceivingTables();
    const ProcessingOutcome outcome = Process({{900, 1}, {900, 2}});
    EXPECT_TRUE(outcome.failed);
    EXPECT_TRUE(outcome.processed.empty());
    EXPECT_EQ(ReceivingTables(), before);
}

// A failure after any step leaves the average price, the sales costs and the
// row as they were; processing again counts the arrival once.
TEST_F(ArrivalPrice, AFailedRowIsProcessedAgainFromTheSameFigures) {
    for (const RowStep step : {RowStep::StockBooking, RowStep::SalesCosts, RowStep::Append, RowStep::Remove}) {
        SCOPED_TRACE(static_cast<int>(step));
        // Each round gets its own row number and sales document from the step, so the rounds do
        // not collide.
        const std::int16_t number = static_cast<std::int16_t>(static_cast<int>(step) + 1);
        const std::int32_t list = 6000 + number;
        AddRow<TDB1ASapeihin>(Row(number, 1, 10, 50));
        AddSale(list, kToday);
        // Taken after the row and the sale are added, so the comparison covers only what the
        // failed run might have left behind.
        const auto before = ReceivingTables();
        EXPECT_TRUE(Process({{900, number}}, step).failed);
        EXPECT_EQ(ReceivingTables(), before);

        // The same row again, now without a forced failure. An arrival counted twice would move
        // the average away from 130 / 30.
        ASSERT_FALSE(Process({{900, number}}).failed);
        EXPECT_DOUBLE_EQ(Product(1).Keskihinta, 130.0 / 30);
        EXPECT_DOUBLE_EQ(SaleCost(list), 130.0 / 30);
        // The next round starts from the same average.
        ASSERT_TRUE(products->GotoId(1));
        products->VEKTable->Edit();
        products->VEKTable->FieldByName(QStringLiteral("Keskihinta")).SetFloat(4);
        products->VEKTable->Post();
    }
    // One history row for each of the four rounds: the failed attempts left none, and each repeat
    // moved its row once.
    EXPECT_EQ(RowsOf<TDB1AOstorivi>().size(), 4u);
}

} // namespace
} // namespace orvel
