#pragma once

#include "data/reports/report_work_table.h"

#include <QDate>
#include <QString>

#include <optional>
#include <span>

namespace orvel {

class OlderQuery;
class TVEK1Database;

// The months of a month-by-month report, as day numbers from 30.12.1899.
// start is the first day of the first month and end the last day of the last;
// the year before them runs from previousStart (DateOneYearEarlier(start)) to
// the day before start, so it is the same number of months, a 29 February
// included.
struct MonthPeriod {
    int start = 0;
    int end = 0;
    int previousStart = 0;
};

// count months from the month of date: date moved to the first day of its
// month (15.3.2005 and 12 give 1.3.2005 to 28.2.2006).
MonthPeriod MonthsFrom(int date, int count);
// count months from this month of today count / 12 years ago: 13 gives this
// month a year ago up to this month, 12 a year ago up to last month.
MonthPeriod MonthsBack(int count, QDate today);

// The calculated per cents of the month rows, empty where the base rounds to
// zero at cents. MarginPercent: margin / |sales| * 100, empty when the sales
// are zero. ChangePercent: (now - before) / |before| * 100, empty when either
// is zero. Not rounded: the grid's format shows one or two decimals.
std::optional<double> MarginPercent(double margin, double sales);
std::optional<double> ChangePercent(double now, double before);

// One amount of the rows a month report reads: the alias of the rows' select
// that is summed, the work-table column that takes its sums in the chosen
// months and the one that takes them a year earlier (null: no previous year).
struct MonthAmount {
    const char* source;
    const char* current;
    const char* previous;
};

// The base of the month-by-month reports: one row per month (LISTA the year,
// RIVI the month, VALUUTTA "EUR"), and every document or sales row added to
// the row of the month its date falls in; a document of the year before the
// months lands on the row of the same month a year later, so each row holds
// a month beside the same month one year earlier. A date outside the months
// gets a row of its own for its year and month.
//
// The reading is one statement that sums the rows per day, and the sums are
// then added to their month rows here: the engine reads the documents, and
// only the day sums come back. Totals[] of the summed columns are the sums of
// the rows (LASKUSUMMA in Totals[0], SUMMAn in Totals[n]), not rounded.
class TDR3Kuukausiraportti : public TDR3Raportti {
public:
    // older: the module of the older tables (null: module 3 of the session).
    explicit TDR3Kuukausiraportti(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // The months of the last build.
    const MonthPeriod& Months() const { return months_; }

    // "column >= :mfrom AND column <= :mto": the dates of the months, and of
    // the year before them when there are previous-year columns, that the
    // rows of a build must select; FillMonths binds both.
    static QString MonthWindow(const QString& column);

protected:
    TVEK1Database* Older() const;
    // The id of the criteria's first pick; 0 without one.
    static std::int32_t FirstPickId(const ReportCriteria& criteria);

    // Reads rows through query (its alias and its own parameters set): a
    // select that gives x_window, the date MonthWindow selects (in the months
    // or in the year before them), x_month, the date that decides the month
    // (may be null: day 0), and the amounts' sources. Then the work table is
    // emptied, count month rows from the period's start written, the sums
    // added to their months and Ready := 1. An engine error passes out with
    // Ready 0 and the table as it was.
    void FillMonths(const MonthPeriod& period, int count, OlderQuery& query, const QString& rows,
                    std::span<const MonthAmount> amounts);

private:
    TVEK1Database* older_;
    MonthPeriod months_;
};

} // namespace orvel
