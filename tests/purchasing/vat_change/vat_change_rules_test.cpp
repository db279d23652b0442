/*
 * Checks the arithmetic of the VAT change as plain functions, without a database: which rates
 * move, the rounding codes, and the new prices of order rows and customers. The tests are tables
 * of inputs and expected results, with values on both sides of each limit. Row prices come back
 * rounded, customer prices unrounded.
 */
#include "purchasing/vat_change/vat_change_rules.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvel {
namespace {

TEST(VatChangeRules, OnlyARateThatReadsTwentyFourInTenthsMovesByOnePointFive) {
    struct Case {
        double rate;
        double expected;
    };
    // Rounded to tenths, 23.95 reads 24.0 and moves to 25.45, while 23.94 reads 23.9 and 24.05
    // reads 24.1, so both stay. The hundredths of a moved rate are kept.
    const Case cases[] = {
        {23.94, 23.94}, {23.95, 25.45}, {23.96, 25.46}, {24.0, 25.5}, {24.04, 25.54},
        {24.05, 24.05}, {25.5, 25.5},   {14.0, 14.0},   {10.0, 10.0}, {0.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ChangeVatRate(c.rate), c.expected) << c.rate;
    // A second run finds no old rate.
    EXPECT_DOUBLE_EQ(ChangeVatRate(ChangeVatRate(24.0)), 25.5);
}

TEST(VatChangeRules, TheMultiplierIsTheNewGrossOverTheOld) {
    // 1.255 / 1.24, compared exactly and not within a tolerance.
    EXPECT_EQ(kVatChangeMultiplier, 1.0120967741935485);
}

TEST(VatChangeRules, OldRoundingCodesByMagnitude) {
    struct Case {
        double value;
        double expected;
    };
    // Negative values and zero give 0, and a value below 1 gives 0.1. From 1 up, the lower bound
    // of the band is taken, so 99 gives 10; from 1000 the value itself is kept.
    const Case cases[] = {
        {-5, 0},  {-0.01, 0}, {0, 0},     {0.05, 0.1}, {0.99, 0.1},  {1, 1},       {9.99, 1},
        {10, 10}, {99, 10},   {100, 100}, {999, 100},  {1000, 1000}, {2500, 2500},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(OldRoundingCode(c.value), c.expected) << c.value;
}

TEST(VatChangeRules, RowPricesByModeAndRates) {
    struct Case {
        const char* what;
        VatChangeMode mode;
        double included;
        double vat;
        double price;
        double multiplier;
        // Empty means that the row's price is left alone. The row may still need its sums
        // recomputed, as a net price at the new rate does when prices are raised.
        std::optional<double> newPrice;
        bool recompute;
    };
    const double x = kVatChangeMultiplier;
    // An included rate of 0 marks a net price. Raising multiplies a gross price, 124 times x being
    // 125.5; keeping divides a net price, 100 / x being 98.8048 and so 98.80.
    const Case cases[] = {
        {"raise: a gross price at the new rate", VatChangeMode::RaisePrices, 25.5, 25.5, 124.0, x, 125.5, true},
        {"raise: rounded half away", VatChangeMode::RaisePrices, 25.5, 25.5, 10.0, x, 10.12, true},
        {"raise: a net price keeps its price", VatChangeMode::RaisePrices, 0, 25.5, 100.0, x, std::nullopt, true},
        {"raise: another rate is left", VatChangeMode::RaisePrices, 14.0, 14.0, 50.0, x, std::nullopt, false},
        {"raise: a net price at another rate", VatChangeMode::RaisePrices, 0, 10.0, 50.0, x, std::nullopt, false},
        {"keep: a gross price stays", VatChangeMode::KeepPrices, 25.5, 25.5, 124.0, x, std::nullopt, true},
        {"keep: a net price keeps its gross", VatChangeMode::KeepPrices, 0, 25.5, 100.0, x, 98.80, true},
        {"keep: another rate is left", VatChangeMode::KeepPrices, 0, 14.0, 100.0, x, std::nullopt, false},
        {"keep: a still old rate is left", VatChangeMode::KeepPrices, 0, 24.0, 100.0, x, std::nullopt, false},
        {"raise: multiplier 1 keeps the price", VatChangeMode::RaisePrices, 25.5, 25.5, 99.99, 1.0, 99.99, true},
    };
    for (const Case& c : cases) {
        const VatChangeRowAction action = ChangeRowPrice(c.mode, c.included, c.vat, c.price, c.multiplier, 2);
        ASSERT_EQ(action.price.has_value(), c.newPrice.has_value()) << c.what;
        if (c.newPrice) {
            EXPECT_NEAR(*action.price, *c.newPrice, 1e-9) << c.what;
        }
        EXPECT_EQ(action.recompute, c.recompute) << c.what;
    }
    // The gross amount of a net price kept in mode 1 stays about the same.
    const VatChangeRowAction kept = ChangeRowPrice(VatChangeMode::KeepPrices, 0, 25.5, 100.0, x, 2);
    // 98.80 times 1.255 is 123.994, against 100 times 1.24, or 124.00, before the change.
    EXPECT_NEAR(*kept.price * 1.255, 123.99, 0.005);
    // Purchase prices round to their own decimals.
    EXPECT_NEAR(*ChangeRowPrice(VatChangeMode::RaisePrices, 25.5, 25.5, 10.0, x, 4).price, 10.121, 1e-9);
}

TEST(VatChangeRules, CustomerPricesScaleNetPricesAndRederiveGrossOnes) {
    struct Case {
        double price;
        double included;
        double multiplier;
        double expected;
    };
    const double x = kVatChangeMultiplier;
    // With VAT included, the old VAT is taken off and the new put on: 124 / 1.24 times 1.255 is
    // 125.5, and with x about 127.018.
    const Case cases[] = {
        {100.0, 0, 1.0, 100.0},
        {100.0, 0, x, 100.0 * x},
        {124.0, 25.5, 1.0, 125.5},
        {124.0, 25.5, x, 124.0 / 1.24 * x * 1.255},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CustomerPriceAfterChange(c.price, c.included, c.multiplier), c.expected, 1e-9)
            << c.price << " " << c.included;
}

} // namespace
} // namespace orvel
