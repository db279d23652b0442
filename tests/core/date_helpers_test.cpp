/*
 * Pins the date helpers that work on day numbers, plain integers with 0 at 30.12.1899, by
 * comparing their results with known calendar dates. Day turns a readable date into such a number,
 * so the expectations stay legible while the helpers receive integers. The period helpers change
 * their arguments in place, and the year-week helpers are tested in both directions, from a date
 * to a code and from typed text to a Monday.
 */
#include "core/date_helpers.h"
#include "core/helper_errors.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

int Day(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

TEST(DateHelpersTest, DayNumbersCountFromTheEndOf1899) {
    EXPECT_EQ(Day(1899, 12, 30), 0);
    EXPECT_EQ(Day(1900, 1, 1), 2);
    EXPECT_EQ(Day(2024, 1, 1), 45292);
    EXPECT_EQ(DayNumberToDate(45292), QDate(2024, 1, 1));
}

TEST(DateHelpersTest, TwelveMonthPeriods) {
    // Only the month of from matters: the period starts on its first day and ends with the
    // eleventh month after it, so March 2024 runs to 28.2.2025. The incoming to, 0 here and a date
    // in 2000 below, is overwritten.
    DatePeriod period{Day(2024, 3, 15), 0};
    GetMonthRange(period);
    EXPECT_EQ(period.from, Day(2024, 3, 1));
    EXPECT_EQ(period.to, Day(2025, 2, 28));

    period = {Day(2023, 3, 31), Day(2000, 1, 1)};
    GetMonthRange(period);
    EXPECT_EQ(period.from, Day(2023, 3, 1));
    EXPECT_EQ(period.to, Day(2024, 2, 29));

    int date = Day(2023, 12, 31);
    int last = 0;
    GetMonthBounds(date, last);
    EXPECT_EQ(date, Day(2023, 12, 1));
    EXPECT_EQ(last, Day(2024, 11, 30));
}

TEST(DateHelpersTest, DateOneYearEarlier) {
    EXPECT_EQ(DateOneYearEarlier(Day(2024, 3, 15)), Day(2023, 3, 15));
    EXPECT_EQ(DateOneYearEarlier(Day(2024, 2, 29)), Day(2023, 2, 28));
    EXPECT_EQ(DateOneYearEarlier(Day(2025, 3, 1)), Day(2024, 3, 1));
}

TEST(DateHelpersTest, DateToYearWeekUsesTheCalendarYear) {
    struct Case {
        QDate date;
        int code;
    };
    // The code is the calendar year's last two digits times 100 plus the ISO week, even when that
    // week belongs to the neighbouring year: 31.12.2024 lies in week 1 of 2025 but gives 24 * 100
    // + 1 = 2401.
    const Case cases[] = {
        {QDate(2024, 3, 15), 2411},  {QDate(2024, 12, 31), 2401}, {QDate(2021, 1, 1), 2153}, {QDate(2005, 1, 1), 553},
        {QDate(2020, 12, 31), 2053}, {QDate(1999, 6, 14), 9924},  {QDate(2000, 1, 3), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateToYearWeek(DateToDayNumber(c.date)), c.code) << c.date.toString(Qt::ISODate).toStdString();
}

TEST(DateHelpersTest, YearWeekToDateGivesTheMondayButNeverThePast) {
    struct Case {
        const char* text;
        QDate today;
        QDate expected;
    };
    const QDate today(2024, 1, 10);
    const Case cases[] = {
        {"5", today, QDate(2024, 1, 29)}, // week of the current year
        {"12", today, QDate(2024, 3, 18)},
        {"1", today, today}, // Monday 1.1.2024 has passed
        {"2415", today, QDate(2024, 4, 8)},
        {"2501", today, QDate(2024, 12, 30)},          // week 1 of 2025 starts in 2024
        {"9915", today, today},                        // 1999
        {"415", QDate(2000, 1, 3), QDate(2004, 4, 5)}, // yww is year 0y
        {"2053", QDate(2020, 1, 1), QDate(2020, 12, 28)},
        {"30", QDate(2009, 6, 1), QDate(2009, 7, 20)}, // the year keeps its leading zero
        {"2620", today, QDate(2026, 5, 11)},           // 4 January on a Sunday
        {"2710", today, QDate(2027, 3, 8)},            // 1 January on a Friday
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayNumberToDate(YearWeekToDate(QString::fromLatin1(c.text), c.today)), c.expected) << c.text;

    // The week code of a date leads back to the Monday of that week.
    const QDate thursday(2025, 6, 12);
    // The zero padding matters for 2000-2009: the code 1 for week 1 of 2000 would otherwise read
    // as a week of today's year.
    const QString code = QString::asprintf("%04d", DateToYearWeek(DateToDayNumber(thursday)));
    EXPECT_EQ(DayNumberToDate(YearWeekToDate(code, QDate(2025, 1, 1))), QDate(2025, 6, 9));
}

TEST(DateHelpersTest, YearWeekToDateRefusesNonDigits) {
    for (const char* text : {"", "ab", "x", " 5", "24x5", "2a05", "-1"})
        EXPECT_THROW(YearWeekToDate(QString::fromLatin1(text), QDate(2024, 1, 10)), ConversionError) << text;
}

} // namespace
} // namespace orvel
