/*
 * Converts between day numbers, QDate and week codes. The arithmetic is done on QDate, which knows
 * month lengths and leap years: a day number is turned into a date, moved, and turned back. A
 * typed week code is first brought to four digits and then resolved to a Monday.
 */
#include "core/date_helpers.h"

#include "core/helper_errors.h"

namespace orvel {

namespace {

// Day 1 is thus 31 December 1899 and day 2 is 1 January 1900.
const QDate kDayZero(1899, 12, 30);

QDate FirstOfMonth(const QDate& date) {
    return QDate(date.year(), date.month(), 1);
}

// Expects the first day of a month: 1.3.2024 goes to 1.3.2025 and then back one day to 28.2.2025.
QDate LastOfTwelveMonths(const QDate& first) {
    return first.addYears(1).addDays(-1);
}

// Checks the characters itself because QString::toInt would also take a sign or surrounding
// blanks.
int DigitsToInt(const QString& digits) {
    bool allDigits = !digits.isEmpty();
    for (QChar c : digits)
        allDigits = allDigits && c >= u'0' && c <= u'9';
    if (!allDigits)
        throw ConversionError(QStringLiteral("'%1' ei ole kelvollinen kokonaisluku").arg(digits));
    return digits.toInt();
}

} // namespace

QDate DayNumberToDate(int day) {
    return kDayZero.addDays(day);
}

int DateToDayNumber(const QDate& date) {
    return static_cast<int>(kDayZero.daysTo(date));
}

void GetMonthRange(DatePeriod& period) {
    const QDate first = FirstOfMonth(DayNumberToDate(period.from));
    period.from = DateToDayNumber(first);
    period.to = DateToDayNumber(LastOfTwelveMonths(first));
}

void GetMonthBounds(int& date, int& last) {
    const QDate first = FirstOfMonth(DayNumberToDate(date));
    date = DateToDayNumber(first);
    last = DateToDayNumber(LastOfTwelveMonths(first));
}

int DateOneYearEarlier(int date) {
    // QDate::addYears already turns 29 February into 28 February.
    return DateToDayNumber(DayNumberToDate(date).addYears(-1));
}

int DateToYearWeek(int date) {
    const QDate d = DayNumberToDate(date);
    int year = d.year();
    if (year > 100)
        year %= 100;
    return year * 100 + d.weekNumber();
}

int YearWeekToDate(const QString& text) {
    return YearWeekToDate(text, QDate::currentDate());
}

int YearWeekToDate(const QString& text, const QDate& today) {
    QString code = text;
    if (code.size() == 1 || code.size() == 2) {
        // The four-digit padding keeps the year's leading zero: week 7 of 2005 is 507, printed as
        // "0507", and the first two characters give "05".
        const QString yy = QString::asprintf("%04d", DateToYearWeek(DateToDayNumber(today))).left(2);
        code = yy + (code.size() == 1 ? QStringLiteral("0") : QString()) + code;
    } else if (code.size() == 3) {
        code.prepend(u'0');
    }
    // The code is cut by position, so "245" padded to "0245" reads as year 02, week 45.
    const int yy = DigitsToInt(code.mid(0, 2));
    const int ww = DigitsToInt(code.mid(2, 2));
    const int year = yy < 50 ? 2000 + yy : 1900 + yy;

    // Week 1 begins on the Monday of the week that holds 4 January.
    const QDate jan4(year, 1, 4);
    // dayOfWeek runs from 1 for Monday to 7, so this steps back 0 to 6 days. 4 January 2024 is a
    // Thursday (4): three days back gives Monday 1 January, and week 10 begins 63 days later, on 4
    // March.
    const QDate firstMonday = jan4.addDays(1 - jan4.dayOfWeek());
    const QDate monday = firstMonday.addDays(7 * (ww - 1));
    return DateToDayNumber(monday < today ? today : monday);
}

} // namespace orvel
