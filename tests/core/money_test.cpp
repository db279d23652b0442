/*
 * Pins down the arithmetic on amounts with tables of inputs and results: rounding, conversion
 * between decimals and scaled integers, discounts written as text, and cash rounding to five
 * cents. The functions treat halves and negative values differently, so the tables cover both
 * sides of zero and the values around a half. The tests share no state and can run in any order.
 */
#include "core/money.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvel {
namespace {

TEST(MoneyTest, RoundHalfAwayRoundsHalvesAwayFromZero) {
    struct Case {
        double x;
        int n;
        double expected;
    };
    // Only the first digit dropped decides: 2.345 at 1 decimal is 23.45 tenths and gives 2.3. For
    // -0.004 the sign of the resulting zero doesn't matter, as EXPECT_DOUBLE_EQ takes -0.0 and 0.0
    // as equal.
    const Case cases[] = {
        {0.5, 0, 1.0},      {-0.5, 0, -1.0},  {2.5, 0, 3.0},       {-2.5, 0, -3.0},
        {2.345, 1, 2.3},    {1.245, 2, 1.25}, {-1.245, 2, -1.25},  {0.0, 2, 0.0},
        {1.2349, 3, 1.235}, {-0.004, 2, 0.0}, {12.3449, 2, 12.34}, {99.995001, 2, 100.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfAway(c.x, c.n), c.expected) << c.x << " at " << c.n;
}

TEST(MoneyTest, IsZeroAtTellsWhetherTheValueRoundsToZero) {
    struct Case {
        double x;
        int n;
        bool expected;
    };
    // Exactly half counts as zero here: 0.5 at 0 decimals is true, although RoundHalfAway(0.5, 0)
    // gives 1. The two functions can't replace each other at a half.
    const Case cases[] = {
        {0.004, 2, true}, {0.006, 2, false}, {-0.004, 2, true}, {-0.006, 2, false},
        {0.5, 0, true},   {-0.5, 0, true},   {0.51, 0, false},  {0.0, 4, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsZeroAt(c.x, c.n), c.expected) << c.x << " at " << c.n;
}

TEST(MoneyTest, FixedPointConversions) {
    struct Case {
        double x;
        int n;
        int32_t stored;
    };
    // Half up with a division that truncates toward zero: -1.26 gives -12.
    const Case toInt[] = {
        {1.25, 1, 13},       {-1.26, 1, -12}, {1.15, 2, 115},
        {12.5, 0, 13},       {0.0005, 4, 5},  {0.99, 4, 9900},
        {100.0, 4, 1000000}, {23.0, 2, 2300}, {1234567.89, 2, 123456789},
    };
    // Half a unit is added whatever the sign, then the rest is cut off: 1.25 at 1 is 12.5 + 0.5 =
    // 13, while -1.26 is -12.6 + 0.5 = -12.1, cut to -12.
    for (const Case& c : toInt)
        EXPECT_EQ(DecimalToInt(c.x, c.n), c.stored) << c.x << " at " << c.n;

    EXPECT_EQ(DecimalToShort(12.34, 2), 1234);
    EXPECT_DOUBLE_EQ(ShortToDecimal(1234, 2), 12.34);
    EXPECT_DOUBLE_EQ(ShortToDecimal(-50, 2), -0.5);
    EXPECT_DOUBLE_EQ(IntToDecimal(-505, 2), -5.05);
    EXPECT_DOUBLE_EQ(IntToDecimal(123456789, 2), 1234567.89);

    // A stored value survives the round trip (negative values do not: the
    // truncating division takes them one unit toward zero).
    for (int32_t v : {0, 1, 2300, 9999, 12345, 2147483})
        EXPECT_EQ(DecimalToInt(IntToDecimal(v, 3), 3), v) << v;
}

TEST(MoneyTest, ZeroIfNegativeKeepsTinyNegatives) {
    EXPECT_DOUBLE_EQ(ZeroIfNegative(5.0), 5.0);
    // The limit lies somewhere between -0.00005, which is kept, and -0.001, which becomes 0.
    EXPECT_DOUBLE_EQ(ZeroIfNegative(-0.00005), -0.00005);
    EXPECT_DOUBLE_EQ(ZeroIfNegative(-0.001), 0.0);
    EXPECT_DOUBLE_EQ(ZeroIfNegative(-12.0), 0.0);
}

TEST(MoneyTest, FimToEurFactor) {
    // The factor is 1 / 5.94573, from the fixed rate of 5.94573 markka to the euro.
    EXPECT_NEAR(FimToEurFactor(), 0.16818792646151104, 1e-15);
}

TEST(MoneyTest, DiscountFromText) {
    struct Case {
        double price;
        const char* text;
        double expected;
    };
    // Percentages joined by "+" apply one after the other: "10+5" on 200 takes 20, then 5 % of the
    // remaining 180, which is 9, so 29 in all. Comma and point both work, parts without a number
    // add nothing, and "0,004" counts as zero. An exponent is read, so "1e1" is 10 %.
    const Case cases[] = {
        {200, "", 0},          {200, "0", 0},          {200, "0,004", 0}, {200, "0.004", 0}, {200, "abc", 0},
        {200, "7,5", 15},      {200, "7.5", 15},       {200, " 10", 20},  {200, "10%", 20},  {200, "10+5", 29},
        {200, "10,0+5,0", 29}, {100, "5,5+10", 14.95}, {200, "10+", 20},  {200, "+10", 20},  {200, "10+x", 20},
        {-200, "10", -20},     {200, "1e1", 20},       {200, "10e", 20},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DiscountFromText(c.price, QString::fromUtf8(c.text)), c.expected, 1e-9)
            << c.price << " '" << c.text << "'";
}

TEST(MoneyTest, CashRoundingAdjustmentReachesTheNearestFiveCents) {
    struct Case {
        double amount;
        double adjustment;
    };
    // The adjustment is the amount to add, not the rounded sum: 12.33 needs 0.02 to reach 12.35.
    // Negative amounts mirror the positive ones, so -12.32 gets 0.02 and becomes -12.30.
    const Case cases[] = {
        {12.30, 0},      {12.31, -0.01}, {12.32, -0.02}, {12.33, 0.02},       {12.34, 0.01},   {12.35, 0},
        {12.36, -0.01},  {12.37, -0.02}, {12.38, 0.02},  {12.39, 0.01},       {-12.34, -0.01}, {-12.32, 0.02},
        {-12.38, -0.02}, {0.0, 0},       {0.04, 0.01},   {1234567.91, -0.01},
    };
    for (const Case& c : cases) {
        const double adjustment = CashRoundingAdjustment(c.amount);
        EXPECT_NEAR(adjustment, c.adjustment, 1e-12) << c.amount;
        // The adjusted amount is a whole multiple of five cents.
        const double cents = RoundHalfAway(c.amount + adjustment, 2) * 100;
        // std::remainder measures the distance to the nearest multiple on either side. A value a
        // hair below a multiple gives almost 0, where fmod would give almost 5.
        EXPECT_NEAR(std::remainder(cents, 5.0), 0.0, 1e-6) << c.amount;
    }
}

} // namespace
} // namespace orvel
