#pragma once

#include <QDate>
#include <QString>

namespace orvel {

// Dates are day numbers: whole days since 30 December 1899 (0 is "no date").

QDate DayNumberToDate(int day);
int DateToDayNumber(const QDate& date);

// A period of two day numbers, both inclusive.
struct DatePeriod {
    int from = 0;
    int to = 0;
};

// period.from := the first day of its month; period.to := the day before the
// same month one year later (a twelve-month period). period.to is not read.
void GetMonthRange(DatePeriod& period);

// date := the first day of its month; last := the day before the same month
// one year later.
void GetMonthBounds(int& date, int& last);

// The same day and month one year earlier; 29 February gives 28 February.
int DateOneYearEarlier(int date);

// Delivery-week code yyww: (calendar year mod 100) * 100 + ISO week number.
// The year is the calendar year even where the ISO week belongs to the
// neighbouring year: 31.12.2024 gives 2401.
int DateToYearWeek(int date);

// The Monday of a typed week code, never earlier than today (an earlier
// Monday gives today). "w" or "ww" is a week of the current year, "yww" is
// year 0y, "yyww" a year of 2000 + yy below 50, else 1900 + yy.
// Throws ConversionError when the year or week is not digits (also for an
// empty text).
int YearWeekToDate(const QString& text);
int YearWeekToDate(const QString& text, const QDate& today);

} // namespace orvel
