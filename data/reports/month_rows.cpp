/*
 * Builds month-by-month reports from one grouped query. MonthsFrom or MonthsBack sets the period,
 * a select limited by MonthWindow supplies the rows, and FillMonths sums them per day, folds the
 * days into months and writes the work table. The whole result is read into memory before the old
 * rows are cleared, so a failing query leaves them in place. The two per cent functions work on
 * finished sums and give no value when the base is zero at cents.
 */
#include "data/reports/month_rows.h"

#include "core/date_helpers.h"
#include "core/money.h"
#include "data/frames/older_query.h"
#include "data/reports/report_lines.h"
#include "data/session.h"
#include "platform/store/store_error.h"

#include <QStringList>

#include <cmath>
#include <map>
#include <utility>

namespace orvel {

namespace {

// A work-table column that month rows sum: its member and its AddAmounts bit.
struct AmountColumn {
    const char* name;
    double DO3Raportti::*member;
    std::uint16_t flag;
};

constexpr AmountColumn kAmountColumns[] = {
    {"LASKUSUMMA", &DO3Raportti::LASKUSUMMA, AddLaskusumma},
    {"SUMMA1", &DO3Raportti::SUMMA1, AddSumma1},
    {"SUMMA2", &DO3Raportti::SUMMA2, AddSumma2},
    {"SUMMA3", &DO3Raportti::SUMMA3, AddSumma3},
    {"SUMMA4", &DO3Raportti::SUMMA4, AddSumma4},
    {"SUMMA5", &DO3Raportti::SUMMA5, AddSumma5},
    {"SUMMA6", &DO3Raportti::SUMMA6, AddSumma6},
};

// A name that is not in the table throws instead of being skipped, so a mistyped column stops the
// build rather than losing an amount.
const AmountColumn& ColumnOf(const char* name) {
    for (const AmountColumn& column : kAmountColumns) {
        if (qstrcmp(column.name, name) == 0)
            return column;
    }
    throw store::StoreError(store::ErrorCode::UnknownField, QString::fromLatin1(name));
}

} // namespace

MonthPeriod MonthsFrom(int date, int count) {
    const QDate given = DayNumberToDate(date);
    const QDate first(given.year(), given.month(), 1);
    MonthPeriod period;
    period.start = DateToDayNumber(first);
    // Going to the first day after the period and one day back finds the month's real length:
    // February 2008 with a count of 1 ends on 29.2.2008.
    period.end = DateToDayNumber(first.addMonths(count).addDays(-1));
    period.previousStart = DateOneYearEarlier(period.start);
    return period;
}

MonthPeriod MonthsBack(int count, QDate today) {
    // The division drops the remainder, so 24 in May 2006 starts in May 2004, and a count below 12
    // starts in the current month.
    return MonthsFrom(DateToDayNumber(QDate(today.year() - count / 12, today.month(), 1)), count);
}

std::optional<double> MarginPercent(double margin, double sales) {
    if (IsZeroAt(sales, 2))
        return std::nullopt;
    // The absolute value keeps the margin's sign: a margin of -20 on sales of -100 is -20 per
    // cent, not 20.
    return margin / std::fabs(sales) * 100;
}

std::optional<double> ChangePercent(double now, double before) {
    // A zero now gives no value either, rather than -100 per cent.
    if (IsZeroAt(now, 2) || IsZeroAt(before, 2))
        return std::nullopt;
    // Dividing by the absolute value makes a rise positive even from a negative base: from -100 to
    // 80 is 180 per cent.
    return (now - before) / std::fabs(before) * 100;
}

TDR3Kuukausiraportti::TDR3Kuukausiraportti(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

TVEK1Database* TDR3Kuukausiraportti::Older() const {
    return older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
}

std::int32_t TDR3Kuukausiraportti::FirstPickId(const ReportCriteria& criteria) {
    return criteria.Picks.empty() ? 0 : criteria.Picks.front().id;
}

QString TDR3Kuukausiraportti::MonthWindow(const QString& column) {
    return QStringLiteral("%1 >= :mfrom AND %1 <= :mto").arg(column);
}

void TDR3Kuukausiraportti::FillMonths(const MonthPeriod& period, int count, OlderQuery& query, const QString& rows,
                                      std::span<const MonthAmount> amounts) {
    Ready = false;
    bool previousYear = false;
    for (const MonthAmount& amount : amounts)
        previousYear = previousYear || amount.previous != nullptr;
    // The window reaches back a year only when some amount has a previous-year column; otherwise
    // those rows would be read for nothing.
    query.SetParam(QStringLiteral("mfrom"), previousYear ? period.previousStart : period.start);
    query.SetParam(QStringLiteral("mto"), period.end);
    query.SetParam(QStringLiteral("mstart"), period.start);

    // Summed per day and year: a few hundred sums come back, whatever the
    // number of documents, and the calendar stays with QDate.
    QStringList inner{QStringLiteral("COALESCE(s.x_month, 0) AS x_day"),
                      QStringLiteral("CASE WHEN s.x_window >= :mstart THEN 0 ELSE 1 END AS x_pass")};
    QStringList sums;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        // Aliases go by index, so two amounts may sum the same source without a clash.
        inner << QStringLiteral("s.%1 AS x_a%2").arg(QString::fromLatin1(amounts[i].source)).arg(i);
        sums << QStringLiteral("SUM(d.x_a%1)").arg(i);
    }
    query.SQL.clear();
    // Grouping by x_pass as well keeps apart rows with the same x_month whose x_window dates fall
    // in different years.
    query.SQL << QStringLiteral(
                     "SELECT d.x_day, d.x_pass, %1 FROM (SELECT %2 FROM (%3) s) d GROUP BY d.x_day, d.x_pass")
                     .arg(sums.join(QStringLiteral(", ")), inner.join(QStringLiteral(", ")), rows);
    query.Open();

    std::map<std::pair<int, int>, DO3Raportti> months;
    std::uint16_t flags = 0;
    for (const MonthAmount& amount : amounts) {
        // Looking up the names here makes an unknown column throw while the work table is still
        // untouched.
        flags |= ColumnOf(amount.current).flag;
        if (amount.previous != nullptr)
            flags |= ColumnOf(amount.previous).flag;
    }
    for (query.First(); !query.Eof(); query.Next()) {
        const QDate day = DayNumberToDate(query.Fields(0).AsDate());
        const int pass = query.Fields(1).AsInteger();
        // A previous-year sum moves one year forward: 10.4.2004 in pass 1 goes to April 2005. Only
        // year and month form the key, so 29 February needs no care.
        DO3Raportti& month = months[{day.year() + pass, day.month()}];
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            const char* target = pass == 0 ? amounts[i].current : amounts[i].previous;
            if (target == nullptr)
                continue;
            const AmountColumn& column = ColumnOf(target);
            // The amounts start at field 2, after x_day and x_pass. Adding lets several days, and
            // several amounts with the same target, meet in one column.
            month.*column.member += query.Fields(static_cast<int>(i) + 2).AsFloat();
        }
    }
    query.Close();

    months_ = period;
    ClearWorkTable();
    Totals.fill(0);
    // The month rows are gathered here and written in one batch: the rows of
    // the months first (as AddMonthRows writes them), then a row of its own
    // for each month outside them.
    ReportLines lines;
    DO3Raportti row;
    row.VALUUTTA = QStringLiteral("EUR");
    const QDate first = DayNumberToDate(period.start);
    // March 2005 gives 200503.
    FirstMonthKey = first.year() * 100 + first.month();
    // Every month gets its row here, even one without any sums.
    for (int i = 0; i < count; ++i) {
        const QDate month = first.addMonths(i);
        row.LISTA = month.year();
        row.RIVI = month.month();
        lines.Add(row);
    }
    for (auto& [key, sums] : months) {
        // Keys in the map are unique and sorted, so each month outside the period is added once,
        // in order of time.
        if (DO3Raportti* line = lines.Find(key.first, key.second)) {
            line->AddAmounts(&sums, flags);
            continue;
        }
        sums.LISTA = key.first;
        sums.RIVI = key.second;
        sums.VALUUTTA = QStringLiteral("EUR");
        lines.Add(sums);
    }
    lines.WriteTo(*this);

    // The totals are the sums of the rows the grid shows, as the documents
    // added them.
    std::vector<ReportTotal> totals;
    // Going through the column table rather than the amounts totals a column once even when
    // several amounts feed it.
    for (const AmountColumn& column : kAmountColumns) {
        if ((flags & column.flag) != 0)
            totals.push_back({QString::fromLatin1(column.name), false});
    }
    SumColumns(totals);
    Ready = true;
    VEKTable.First();
}

} // namespace orvel
