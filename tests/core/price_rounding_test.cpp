/*
 * Checks how a price is rounded by a numeric code, whose meaning depends on the
 * PriceRoundingByCode setting. With it on, the code selects both step and direction; with it off,
 * only its size matters and rounding goes to the nearest step. Each rounding test sets the option
 * itself before it calls RoundPriceByCode.
 */
#include "core/price_rounding.h"
#include "core/settings_values.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// The settings are shared by the whole process, so they are reset on both sides of a test to keep
// a changed option from leaking into others.
class PriceRoundingTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSettings(); }
    void TearDown() override { ResetSettings(); }
};

struct Case {
    double price;
    double code;
    double expected;
};

TEST_F(PriceRoundingTest, IsRoundingCodeKnowsTheSixteenCodes) {
    for (double code :
         {0.0005, 0.0009, 0.001, 0.005, 0.009, 0.01, 0.05, 0.09, 0.1, 0.5, 0.99, 1.0, 5.0, 10.0, 50.0, 100.0})
        EXPECT_TRUE(IsRoundingCode(code)) << code;
    // Near misses such as 0.95 and 99 show that a code must match a listed value, not just fall in
    // its range.
    for (double code : {0.0, 0.2, 0.95, 2.0, 20.0, 99.0, 500.0, -1.0})
        EXPECT_FALSE(IsRoundingCode(code)) << code;
}

TEST_F(PriceRoundingTest, ByCodeRoundsToTheCodesStep) {
    Settings().PriceRoundingByCode = true;
    // A code with the digit 5 is half its step: 5 rounds to the nearest 10, so 125 gives 130. A
    // code with the digit 1 is the step itself and rounds up. Codes with 9 round up and then step
    // back: 12.31 by 0.09 goes to 12.40, less 0.01 is 12.39.
    const Case cases[] = {
        // nearest
        {1.2346, 0.0005, 1.235},
        {12.346, 0.005, 12.35},
        {12.31, 0.05, 12.3},
        {12.35, 0.05, 12.4},
        {12.4, 0.5, 12},
        {12.5, 0.5, 13},
        {123, 5, 120},
        {125, 5, 130},
        {1249, 50, 1200},
        {1250, 50, 1300},
        // up
        {1.2342, 0.001, 1.235},
        {1.2341, 0.001, 1.2341}, // within 0.0001 of its rounding: left
        {12.341, 0.01, 12.35},
        {12.31, 0.1, 12.4},
        {12.26, 0.1, 12.3},
        {12.3, 0.1, 12.3},
        {12.01, 1, 13},
        {12.00, 1, 12},
        {123, 10, 130},
        {120, 10, 120},
        {1201, 100, 1300},
        {1200, 100, 1200},
        // a price below half a step still goes up to the step
        {0.04, 0.1, 0.1},
        {0.0, 0.1, 0.0},
        // up, then one unit of the finer step off
        {1.2342, 0.0009, 1.2349},
        {12.341, 0.009, 12.349},
        {12.31, 0.09, 12.39},
        {12.31, 0.99, 12.99},
        {12.99, 0.99, 12.99},
        // not a rounding code
        {12.34, 0.2, 12.34},
        {12.34, 0, 12.34},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RoundPriceByCode(c.price, c.code), c.expected, 1e-9) << c.price << " by " << c.code;
}

TEST_F(PriceRoundingTest, WithoutTheSettingTheCodesMagnitudePicksABand) {
    Settings().PriceRoundingByCode = false;
    // 0.1 and 0.5 round to tenths, 1 and 5 to whole units, 10 and 50 to tens, 100 and 500 to
    // hundreds. Codes outside these bands leave the price alone.
    const Case cases[] = {
        {12.34, 0.1, 12.3}, {12.36, 0.1, 12.4},   {12.35, 0.5, 12.4},    {12.5, 5, 13},     {12.49, 1, 12},
        {1234, 50, 1230},   {1235, 10, 1240},     {1250, 500, 1300},     {1249, 100, 1200}, {12.34, 0, 12.34},
        {12.34, -1, 12.34}, {12.34, 1000, 12.34}, {12.34, 0.004, 12.34},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RoundPriceByCode(c.price, c.code), c.expected, 1e-9) << c.price << " with " << c.code;
}

TEST_F(PriceRoundingTest, ATinyCodeCountsWhenSalesPricesHaveMoreDecimals) {
    Settings().PriceRoundingByCode = false;
    // The previous test leaves 12.34 unchanged for the same code, 0.004. With three decimals it
    // counts as a code and falls in the lowest band, tenths.
    Settings().SalesPriceDecimals = 3;
    EXPECT_NEAR(RoundPriceByCode(12.34, 0.004), 12.3, 1e-9);
}

} // namespace
} // namespace orvel
