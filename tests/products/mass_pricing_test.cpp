/*
 * Tests the pricing of single products and of whole stock groups. PriceProduct derives target
 * prices from a chosen source and SetProductValues writes given values; both change a
 * ProductValues in memory, so their tests need no database. GroupPricingRun reads the products of
 * each group, hands them to a step function and writes the results, reporting to a
 * PricingProgress. ScriptedProgress records those reports and can cancel at a set count. The run
 * tests compare stored prices afterwards, either with a commit per group or with one for the whole
 * run.
 */
#include "products/pricing/group_pricing_run.h"
#include "products/pricing/mass_pricing.h"
#include "tests/products/product_finding_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace orvel::test {
namespace {

// The values differ from one another, so a result shows which source it came from. Prices 3 to 5
// and the card's percentages are left unset.
ProductValues Sample() {
    ProductValues p;
    p.Tehdashinta = 50;
    p.Ostohinta = 80;
    p.Keskihinta = 60;
    p.Hinta1 = 100;
    p.Hinta2 = 90;
    p.Hinta6 = 70;
    return p;
}

TEST(MassPricing, EachSourceIntoPrice1WithTheVatUpliftOnlyForPurchaseSideSources) {
    struct Case {
        PricingSource source;
        double included;
        double expected;
    };
    const Case cases[] = {
        {PricingSource::FactoryPrice, 0, 100.0},    // 50 x 2
        {PricingSource::PurchasePrice, 0, 160.0},   // 80 x 2
        {PricingSource::AveragePrice, 0, 120.0},    // 60 x 2
        {PricingSource::Price1, 0, 200.0},          // 100 x 2
        {PricingSource::PurchasePrice, 24, 198.40}, // 160 x 1.24
        {PricingSource::Price1, 24, 200.0},         // no uplift from price 1
        {PricingSource::OwnPrices, 24, 200.0},      // no uplift from own prices
    };
    for (const Case& c : cases) {
        // Each case needs a new sample, because PriceProduct overwrites Hinta1, which is itself
        // one of the sources.
        ProductValues p = Sample();
        PricingChoices choices;
        choices.source = c.source;
        choices.targets = PricingTarget::Price1;
        // Multipliers count from 0, so index 0 belongs to price 1.
        choices.priceMultipliers[0] = 2;
        PriceProduct(p, choices, c.included);
        EXPECT_DOUBLE_EQ(p.Hinta1, c.expected) << static_cast<int>(c.source) << " incl " << c.included;
    }
}

TEST(MassPricing, ACodedPriceIsNeverChanged) {
    ProductValues p = Sample();
    // Codes stand at index 0, 1 and 5, which are prices 1, 2 and 6. Those keep their values though
    // every target is chosen, while price 3 has no code and becomes 80 x 2 = 160.
    p.Koodi = {QStringLiteral("+"), QStringLiteral("-"), {}, {}, {}, QStringLiteral("%")};
    PricingChoices choices;
    choices.source = PricingSource::PurchasePrice;
    choices.targets = PricingTarget::All;
    choices.priceMultipliers = {2, 2, 2, 2, 2, 2};
    PriceProduct(p, choices, 0);
    EXPECT_DOUBLE_EQ(p.Hinta1, 100);
    EXPECT_DOUBLE_EQ(p.Hinta2, 90);
    EXPECT_DOUBLE_EQ(p.Hinta3, 160);
    EXPECT_DOUBLE_EQ(p.Hinta6, 70);
}

// The targets build on each other: the new factory price feeds the purchase price, and the new
// purchase price feeds price 1. Changing that order would change the results.
TEST(MassPricing, PurchaseSideTargetsAndCardFactors) {
    ProductValues p = Sample();
    p.Tehdasalennus = 10;
    p.Hintakerroin = 2;
    p.Kulupros = 10;
    p.Katepros = 20;
    PricingChoices choices;
    choices.source = PricingSource::FactoryPrice;
    choices.targets = PricingTarget::FactoryPrice | PricingTarget::PurchasePriceByCard | PricingTarget::Price1ByMargin |
                      PricingTarget::AveragePrice;
    choices.factoryMultiplier = 2;
    choices.averageMultiplier = 0.5;
    PriceProduct(p, choices, 0);
    EXPECT_DOUBLE_EQ(p.Tehdashinta, 100);
    // (100 - 10 %) / 2 x 1.10
    EXPECT_DOUBLE_EQ(p.Ostohinta, 49.5);
    // 49.50 / 0.8 = 61.875
    EXPECT_DOUBLE_EQ(p.Hinta1, 61.88);
    // The average price comes from the source as it stood before the call: 50 x 0.5 = 25. The new
    // factory price of 100 would have given 50.
    EXPECT_DOUBLE_EQ(p.Keskihinta, 25);

    // A margin of 100 % has no price: the stored one stays.
    ProductValues full = Sample();
    // The divisor, 1 - 100 / 100, would be 0.
    full.Katepros = 100;
    choices.targets = PricingTarget::Price1ByMargin;
    PriceProduct(full, choices, 0);
    EXPECT_DOUBLE_EQ(full.Hinta1, 100);
}

TEST(MassPricing, OwnPricesActOnlyOnPriceTargets) {
    ProductValues p = Sample();
    PricingChoices choices;
    choices.source = PricingSource::OwnPrices;
    choices.targets = PricingTarget::FactoryPrice;
    choices.factoryMultiplier = 3;
    PriceProduct(p, choices, 0);
    // With own prices as the source the factory price is left alone, even though it is the target
    // and has a multiplier of 3.
    EXPECT_FALSE(PricedFieldsDiffer(p, Sample()));

    // Shifting the bit of price 2 by four places gives the bit of price 6. Price 2 itself is not
    // chosen, so it stays 90 in spite of its multiplier of 9.
    choices.targets = PricingTarget::Price1 | (PricingTarget::Price2 << 4);
    choices.priceMultipliers = {1.1, 9, 9, 9, 9, 0.5};
    PriceProduct(p, choices, 0);
    // 1.1 has no exact binary form, so the product is compared with a tolerance.
    EXPECT_NEAR(p.Hinta1, 110, 1e-9);
    EXPECT_DOUBLE_EQ(p.Hinta2, 90);
    EXPECT_DOUBLE_EQ(p.Hinta6, 35);
}

// The index counts from 0. Of the codes tried, the percent sign is taken for price 6 but not for
// prices 1 and 5, and the minus for prices 2 and 6 but not for price 1. An empty or unknown code
// is refused.
TEST(ValueSetting, PriceCodesAcceptedPerPrice) {
    struct Case {
        int index;
        const char* code;
        bool accepted;
    };
    const Case cases[] = {{0, "+", true},  {0, "-", false}, {0, "%", false}, {1, "-", true}, {4, "+", true},
                          {4, "%", false}, {5, "%", true},  {5, "-", true},  {2, "", false}, {2, "x", false}};
    for (const Case& c : cases)
        EXPECT_EQ(PriceCodeAccepted(c.index, QString::fromUtf8(c.code)), c.accepted) << c.index << c.code;
}

TEST(ValueSetting, PricesCodesLimitsAndCurrency) {
    ProductValues p = Sample();
    p.Koodi[2] = QStringLiteral("-");
    // The product's code is in small letters and the rate's in capitals, yet the rate is taken.
    p.Valuuttakoodi = QStringLiteral("usd");
    ValueSettingChoices choices;
    choices.setCurrencyRate = true;
    choices.currencyRate = 1.1;
    choices.rateCurrency = QStringLiteral("USD");
    choices.setPrice = {true, true, true, false, false, true};
    choices.prices = {30, 55, 0, 0, 0, 12};
    // A price and its code stand or fall together: where the code is refused or empty, the new
    // price (30 for price 1, 55 for price 2) is dropped too.
    choices.codes = {QStringLiteral("-"), QString(), QStringLiteral("*"), {}, {}, QStringLiteral("%")};
    choices.limits = {5, 10, 0, 0, 0};
    SetProductValues(p, choices, {});
    EXPECT_DOUBLE_EQ(p.Valuuttakurssi, 1.1);
    EXPECT_DOUBLE_EQ(p.Hinta1, 100) << "price 1 does not take a discount code";
    EXPECT_TRUE(p.Koodi[0].isEmpty());
    EXPECT_DOUBLE_EQ(p.Hinta2, 90) << "an empty code changes nothing";
    EXPECT_TRUE(p.Koodi[2].isEmpty()) << "* clears the code";
    EXPECT_DOUBLE_EQ(p.Hinta6, 12);
    EXPECT_EQ(p.Koodi[5], QStringLiteral("%"));
    EXPECT_DOUBLE_EQ(p.Raja1, 5);
    EXPECT_DOUBLE_EQ(p.Raja2, 10);

    // Clearing the choices keeps the prices and limits above from being set again; the product
    // carries over with its rate of 1.1.
    choices = {};
    choices.setCurrencyCode = true;
    choices.currencyCode = QStringLiteral("sek");
    choices.setCurrencyRate = true;
    choices.currencyRate = 9;
    choices.rateCurrency = QStringLiteral("usd"); // compared as typed
    SetProductValues(p, choices, {});
    EXPECT_EQ(p.Valuuttakoodi, QStringLiteral("SEK"));
    // The rate of 9 is given for usd while the product has become SEK, so the earlier rate stays.
    EXPECT_DOUBLE_EQ(p.Valuuttakurssi, 1.1);
}

TEST(ValueSetting, RoundingBandsByGrossPrice1) {
    const std::array<double, 5> bands{0.01, 0.05, 0.1, 1, 10};
    struct Case {
        double hinta1;
        double expected;
    };
    // A limit belongs to the band above it: 9.99 is in the second band and 10.00 in the third,
    // 999.99 in the fourth and 1000.00 in the fifth.
    const Case cases[] = {{0.99, 0.01}, {9.99, 0.05}, {10.00, 0.1}, {999.99, 1}, {1000.00, 10}};
    for (const Case& c : cases) {
        ProductValues p;
        p.Hinta1 = c.hinta1;
        ValueSettingChoices choices;
        choices.setRounding = true;
        choices.roundingBands = bands;
        // Prices of the group include 24 % VAT, so the stored price is the gross one.
        SetProductValues(p, choices, {24, 24});
        EXPECT_DOUBLE_EQ(p.Pyoristys, c.expected) << c.hinta1;
    }
    // Net prices: 9.00 + 24 % = 11.16 falls into the third band.
    ProductValues net;
    net.Hinta1 = 9;
    ValueSettingChoices choices;
    choices.setRounding = true;
    choices.roundingBands = bands;
    SetProductValues(net, choices, {24, 0});
    // Without the VAT the price of 9.00 lies below the 9.99 of the second band and could not reach
    // the third.
    EXPECT_DOUBLE_EQ(net.Pyoristys, 0.1);
}

// Stops after a given number of products of the run, as "Peruuta" would.
class ScriptedProgress : public PricingProgress {
public:
    // The default of -1 never cancels.
    explicit ScriptedProgress(int cancelAfter = -1) : cancelAfter_(cancelAfter) {}
    void StartGroup(const QString& text) override { texts.append(text); }
    void Advance(int, int) override { ++advanced; }
    // The count runs on across groups. With 4, and three products in the first group, the run
    // stops at the first product of the second.
    bool Cancelled() override { return cancelAfter_ >= 0 && advanced >= cancelAfter_; }
    void WriteFailed(const QString& number, const QString&) override { failures.append(number); }
    void Locked(const QString& number, const QString&, const QString&) override { locked.append(number); }

    QStringList texts;
    QStringList failures;
    QStringList locked;
    int advanced = 0;

private:
    int cancelAfter_;
};

class GroupPricingRunTest : public ProductFindingTest {
protected:
    GroupPricingRunTest() { AddStandardProducts(); }

    std::vector<StockGroupValues> Groups() {
        std::vector<StockGroupValues> list;
        for (const char* key : {"RU", "TY"}) {
            StockGroupValues group;
            group.Ryhmaindex = QString::fromLatin1(key);
            group.Ryhma = group.Ryhmaindex;
            // The groups get different VAT codes, so a step can tell which group's rate it was
            // given.
            group.Alvkoodi = key[0] == 'R' ? 1 : 2;
            list.push_back(group);
        }
        return list;
    }

    // Moves the shared products table to another row, so a test that holds a row open there must
    // cancel the edit before calling this.
    double Price1(std::int32_t id) {
        EXPECT_TRUE(products->GotoId(id));
        return products->GetFloatField(QStringLiteral("Hinta 1"));
    }

    // Doubling shows repeats as well as gaps: product 3 starts at 30 and must end at 60, while a
    // second pass would make it 120.
    GroupPricingRun::ProductStep DoublePrice1() {
        return [](ProductValues& p, const StockGroupValues&) { p.Hinta1 *= 2; };
    }
};

TEST_F(GroupPricingRunTest, PricesEveryGroupAndCountsTheChanges) {
    ScriptedProgress progress;
    const GroupRunResult result = GroupPricingRun(db()).Run(Groups(), DoublePrice1(), progress);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.changed, 5);
    EXPECT_EQ(result.doneGroups.size(), 2U);
    EXPECT_EQ(progress.texts,
              QStringList({QStringLiteral("Asetetaan ryhmään RU"), QStringLiteral("Asetetaan ryhmään TY")}));
    for (std::int32_t id = 1; id <= 5; ++id)
        EXPECT_DOUBLE_EQ(Price1(id), 20.0 * id);
    EXPECT_EQ(GroupRunSummary(result), QStringLiteral("Tuotteita muutettu: 5"));
}

TEST_F(GroupPricingRunTest, CancelHalfWayLeavesThatGroupAsItWas) {
    // Three products in RU, then two in TY: cancel on the first of TY.
    ScriptedProgress progress(4);
    // The default scope commits group by group, so RU keeps its new prices when TY is cancelled.
    const GroupRunResult result = GroupPricingRun(db()).Run(Groups(), DoublePrice1(), progress);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.changed, 3);
    ASSERT_EQ(result.doneGroups.size(), 1U);
    EXPECT_EQ(result.doneGroups[0], QStringLiteral("RU"));
    for (std::int32_t id = 1; id <= 3; ++id)
        EXPECT_DOUBLE_EQ(Price1(id), 20.0 * id);
    EXPECT_DOUBLE_EQ(Price1(4), 40.0);
    EXPECT_DOUBLE_EQ(Price1(5), 50.0);
    EXPECT_TRUE(GroupRunSummary(result).contains(QStringLiteral("keskeytettiin")));
}

// In the default scope a locked product costs only itself: its group still counts as done, and the
// product is reported as locked, not as failed.
TEST_F(GroupPricingRunTest, AProductOpenElsewhereIsPassedOverAndTheGroupGoesOn) {
    // Product 2 is open for editing (a card) through another table module.
    ASSERT_TRUE(products->GotoId(2));
    products->VEKTable->Edit();
    ScriptedProgress progress;
    const GroupRunResult result = GroupPricingRun(db()).Run(Groups(), DoublePrice1(), progress);
    // The edit is cancelled before the prices are read, since Price1 moves this same table.
    products->VEKTable->Cancel();
    EXPECT_EQ(result.changed, 4);
    EXPECT_EQ(result.doneGroups.size(), 2U);
    ASSERT_EQ(progress.locked.size(), 1);
    EXPECT_TRUE(progress.failures.isEmpty());
    EXPECT_DOUBLE_EQ(Price1(2), 20.0);
    for (std::int32_t id : {1, 3, 4, 5})
        EXPECT_DOUBLE_EQ(Price1(id), 20.0 * id) << id;
    // The locks of the run ended with its transactions: the row can be edited.
    ASSERT_TRUE(products->GotoId(1));
    EXPECT_NO_THROW(products->VEKTable->Edit());
    products->VEKTable->Cancel();
}

TEST_F(GroupPricingRunTest, AWholeRunCommitsEveryGroupTogether) {
    ScriptedProgress progress;
    const GroupRunResult result = GroupPricingRun(db(), PricingScope::WholeRun).Run(Groups(), DoublePrice1(), progress);
    EXPECT_EQ(result.changed, 5);
    EXPECT_EQ(result.doneGroups, std::vector<QString>({QStringLiteral("RU"), QStringLiteral("TY")}));
    for (std::int32_t id = 1; id <= 5; ++id)
        EXPECT_DOUBLE_EQ(Price1(id), 20.0 * id);
}

// With one transaction for the whole run, any of the three stops also undoes the group that was
// already written. This differs from the default scope, where a locked product is merely skipped.
TEST_F(GroupPricingRunTest, AWholeRunStoppedInItsSecondGroupLeavesEveryProductAsItWas) {
    // RU (products 1-3) is priced and written before TY (4 and 5) stops the run.
    enum class Stop { Cancel, HeldByAnotherUser, FailingStep };
    struct Case {
        Stop stop;
        bool cancelled;
        int failedGroups;
    };
    // The count of 2 covers RU as well as TY, because the work on RU is lost with the transaction.
    // A cancelled run counts no failed groups.
    for (const Case& c :
         {Case{Stop::Cancel, true, 0}, Case{Stop::HeldByAnotherUser, false, 2}, Case{Stop::FailingStep, false, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.stop));
        ScriptedProgress progress(c.stop == Stop::Cancel ? 4 : -1);
        if (c.stop == Stop::HeldByAnotherUser) {
            // Product 5 is the last of the run, so the lock is met when the other products have
            // had their turn.
            ASSERT_TRUE(products->GotoId(5));
            products->VEKTable->Edit();
        }
        GroupPricingRun::ProductStep step = DoublePrice1();
        if (c.stop == Stop::FailingStep) {
            step = [](ProductValues& p, const StockGroupValues& group) {
                if (group.Ryhmaindex == QStringLiteral("TY"))
                    throw std::runtime_error("disk full");
                p.Hinta1 *= 2;
            };
        }
        const GroupRunResult result = GroupPricingRun(db(), PricingScope::WholeRun).Run(Groups(), step, progress);
        // The row is released here so that the price checks and the next case find it free.
        if (c.stop == Stop::HeldByAnotherUser)
            products->VEKTable->Cancel();
        EXPECT_EQ(result.cancelled, c.cancelled);
        EXPECT_EQ(result.failedGroups, c.failedGroups);
        EXPECT_EQ(result.changed, 0);
        EXPECT_TRUE(result.doneGroups.empty());
        EXPECT_EQ(progress.locked.size(), c.stop == Stop::HeldByAnotherUser ? 1 : 0);
        // An exception from the step is reported once under the name of the group, not once for
        // each product.
        EXPECT_EQ(progress.failures, c.stop == Stop::FailingStep ? QStringList{QStringLiteral("TY")} : QStringList{});
        for (std::int32_t id = 1; id <= 5; ++id)
            EXPECT_DOUBLE_EQ(Price1(id), 10.0 * id) << id;
    }
    // The run's locks ended with its transaction.
    ASSERT_TRUE(products->GotoId(1));
    EXPECT_NO_THROW(products->VEKTable->Edit());
    products->VEKTable->Cancel();
}

// The step sets only the average price; the run itself must bring the stock value along, as stock
// x 2.5. The stock is read beforehand, because the run is not meant to change it.
TEST_F(GroupPricingRunTest, TheStockValueFollowsANewCostPrice) {
    ASSERT_TRUE(products->GotoId(1));
    const double stock = products->GetFloatField(QStringLiteral("Varastossa"));
    ScriptedProgress progress;
    GroupPricingRun(db()).Run(
        Groups(), [](ProductValues& p, const StockGroupValues&) { p.Keskihinta = 2.5; }, progress);
    ASSERT_TRUE(products->GotoId(1));
    EXPECT_DOUBLE_EQ(products->GetFloatField(QStringLiteral("Varastoarvo")), stock * 2.5);
}

TEST_F(GroupPricingRunTest, StockBookedAfterTheGroupWasReadStillGivesTheRightStockValue) {
    // The group is read and priced before anything is written; product 1's
    // stock moves meanwhile (as a delivery booked from another window would).
    ScriptedProgress progress;
    bool booked = false;
    GroupPricingRun(db()).Run(
        Groups(),
        [&](ProductValues& p, const StockGroupValues&) {
            // The step is called for each product, but the booking must happen once, on the first
            // call.
            if (!booked) {
                booked = true;
                TDB1ATuotteet other(db(), true);
                ASSERT_TRUE(other.GotoId(1));
                other.VEKTable->Edit();
                other.VEKTable->FieldByName(QStringLiteral("Varastossa")).SetFloat(8);
                // Post ends the edit, so the row is no longer held when the run comes to write it.
                other.VEKTable->Post();
            }
            p.Keskihinta = 2.5;
        },
        progress);
    ASSERT_TRUE(products->GotoId(1));
    EXPECT_DOUBLE_EQ(products->GetFloatField(QStringLiteral("Varastossa")), 8);
    // The stock value must use the stock found at the time of writing: 8 x 2.5 = 20. Stock
    // remembered from the first read would give a wrong value.
    EXPECT_DOUBLE_EQ(products->GetFloatField(QStringLiteral("Varastoarvo")), 8 * 2.5);
    ASSERT_TRUE(products->GotoId(2));
    EXPECT_DOUBLE_EQ(products->GetFloatField(QStringLiteral("Varastoarvo")), 10 * 2.5);
}

TEST_F(GroupPricingRunTest, MassPricingStepUsesTheGroupVat) {
    ScriptedProgress progress;
    PricingChoices choices;
    choices.source = PricingSource::Price1;
    choices.targets = PricingTarget::Price2;
    // Index 1 is the multiplier of price 2.
    choices.priceMultipliers[1] = 0.5;
    GroupPricingRun(db()).Run(
        Groups(),
        [&](ProductValues& p, const StockGroupValues& group) {
            PriceProduct(p, choices, VatRateOf(group.Alvkoodi).includedPercent);
        },
        progress);
    ASSERT_TRUE(products->GotoId(4));
    // Product 4 has a price 1 of 40, and 40 x 0.5 = 20. A price 1 source takes no VAT uplift, so
    // the group's percentage does not alter the result.
    EXPECT_DOUBLE_EQ(products->GetFloatField(QStringLiteral("Hinta 2")), 20.0);
}

} // namespace
} // namespace orvel::test
