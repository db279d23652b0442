#include "platform/store/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace orvel::store {
namespace {

// Day numbers count from 30.12.1899, also for constants of other files made
// while the program starts (as the report benchmark's periods are).
const int kDayOfMillennium = DayNumber(QDate(2000, 1, 1));

TEST(DayNumbers, CountFromTheLastDaysOf1899) {
    EXPECT_EQ(kDayOfMillennium, 36526);
    EXPECT_EQ(DayNumber(QDate(1899, 12, 31)), 1);
    EXPECT_EQ(DayNumber(QDate(2024, 1, 1)), 45292);
    EXPECT_EQ(DateOfDayNumber(45292), QDate(2024, 1, 1));
    EXPECT_EQ(DayNumber(QDate()), 0);
    EXPECT_EQ(DateOfDayNumber(0), QDate());
}

// A real's text is Qt's fifteen significant digits whichever way it is
// found: the edges of the range written without an exponent, both zeros,
// fractions of few and of many digits, and random reals of every size.
TEST(ValueText, WritesRealsAsFifteenSignificantDigits) {
    std::vector<double> reals = {0.0,
                                 -0.0,
                                 1.0,
                                 -1.0,
                                 0.1,
                                 0.5,
                                 -12.25,
                                 100.5,
                                 1.0 / 3.0,
                                 2.0 / 3.0,
                                 0.1 + 0.2,
                                 1e-4,
                                 9.99999999999999e-5,
                                 0.000123,
                                 1.5e-7,
                                 999999999999999.0,
                                 999999999999999.9,
                                 1e15,
                                 123456789012345.6,
                                 12345678901234.56,
                                 4503599627370496.0,
                                 1e300,
                                 -1e-300,
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::denorm_min(),
                                 5.0,
                                 -5.0,
                                 999.0,
                                 1e-5,
                                 1e16,
                                 123456789012345678.0,
                                 9007199254740993.0,
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(79);
    std::uniform_int_distribution<std::int64_t> cents(-1000000000, 1000000000);
    std::uniform_int_distribution<int> exponent(-12, 20);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    for (int i = 0; i < 2000; ++i) {
        reals.push_back(static_cast<double>(cents(random)) / 100.0);
        reals.push_back(static_cast<double>(cents(random)) / 1000.0);
        reals.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    }
    for (const double real : reals)
        ASSERT_EQ(Value(real).ToString(), QString::number(real, 'g', 15)) << real;
}

// An integer's text is its decimal digits as QString::number writes them:
// zero, one digit, the edges of each width, negatives and the two ends of
// the range (the lowest has no positive counterpart).
TEST(ValueText, WritesIntegersAsDecimalDigits) {
    std::vector<std::int64_t> integers = {0,
                                          1,
                                          -1,
                                          9,
                                          10,
                                          -10,
                                          99,
                                          100,
                                          45123,
                                          -500001,
                                          2147483647,
                                          -2147483648LL,
                                          4294967296LL,
                                          999999999999999999LL,
                                          1000000000000000000LL,
                                          std::numeric_limits<std::int64_t>::max(),
                                          std::numeric_limits<std::int64_t>::min(),
                                          std::numeric_limits<std::int64_t>::min() + 1};
    std::mt19937_64 random(83);
    for (int i = 0; i < 2000; ++i) {
        const auto bits = static_cast<std::int64_t>(random());
        integers.push_back(bits);
        integers.push_back(bits >> (i % 63));
    }
    for (const std::int64_t integer : integers)
        ASSERT_EQ(Value(integer).ToString(), QString::number(integer)) << integer;
}

} // namespace
} // namespace orvel::store
