// The sales row log's stamps: the local time of the write as days from
// 30.12.1899, each later than the one before, also when many come within one
// millisecond.
#include "core/date_helpers.h"
#include "data/sales/sales_row_log.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>

namespace orvel {
namespace {

double LocalDays(const QDateTime& time) {
    return DateToDayNumber(time.date()) + time.time().msecsSinceStartOfDay() / 86400000.0;
}

TEST(SalesLogStamp, IsTheLocalTimeAndGrowsByAtLeastAMillisecond) {
    constexpr double kMillisecond = 1.0 / 86400000.0;
    constexpr double kSecond = 1000 * kMillisecond;
    constexpr int kStamps = 2000;
    const double before = LocalDays(QDateTime::currentDateTime());
    const double first = NextLogStamp();
    // Stamps taken earlier in this process may have run it ahead a little.
    EXPECT_GE(first, before - kMillisecond);
    EXPECT_LE(first, LocalDays(QDateTime::currentDateTime()) + kSecond);
    double previous = first;
    for (int i = 1; i < kStamps; ++i) {
        const double stamp = NextLogStamp();
        // Half a millisecond of slack for the double's rounding.
        ASSERT_GE(stamp - previous, kMillisecond * 0.5) << i;
        previous = stamp;
    }
    const double after = LocalDays(QDateTime::currentDateTime());
    EXPECT_LE(previous, std::max(first, after) + kStamps * kMillisecond);
}

} // namespace
} // namespace orvel
