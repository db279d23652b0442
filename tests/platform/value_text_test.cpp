#include "platform/store/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvel::store {
namespace {

// Whole numbers take a shorter way to their text: every kind of number reads
// as the general format with 15 significant digits gives it.
TEST(ValueText, RealsReadAsTheGeneralFormatWithFifteenDigits) {
    const double cases[] = {0.0,
                            -0.0,
                            5.0,
                            -5.0,
                            999.0,
                            1e14,
                            999999999999999.0,
                            -999999999999999.0,
                            1e15,
                            -1e15,
                            1e16,
                            123456789012345678.0,
                            0.5,
                            -2.25,
                            1.0 / 3,
                            1e-5,
                            9007199254740993.0,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (const double d : cases)
        EXPECT_EQ(Value(d).ToString(), QString::number(d, 'g', 15)) << d;
}

} // namespace
} // namespace orvel::store
