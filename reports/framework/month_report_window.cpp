/*
 * Runs a report over twelve whole months from a single start date and supplies the percentage
 * columns such reports declare. ShowCriteria first snaps the window's dates to month limits, so
 * the caption and the printed period are formed from the dates already moved. The column helpers
 * differ only in the rule they hand to PercentColumn.
 */
#include "reports/framework/month_report_window.h"

#include "data/reports/month_rows.h"

#include <QLineEdit>

namespace orvel {

namespace {

// The two field names are captured as strings of their own, because the calculation runs per row
// after this call has returned. They are also given as the fields read. When rule gives no number
// the cell gets an empty value instead of zero.
ReportColumn PercentColumn(const char* name, const char* caption, int width, int decimals, const char* a, const char* b,
                           std::optional<double> (*rule)(double, double)) {
    const QString first = QString::fromLatin1(a);
    const QString second = QString::fromLatin1(b);
    return ReportColumn::Right(name, caption, width)
        .Fixed(decimals)
        .Computed(
            [first, second, rule](const GridRowValues& row) {
                const std::optional<double> value = rule(row.Field(first).ToDouble(), row.Field(second).ToDouble());
                return value ? store::Value(*value) : store::Value();
            },
            {first, second});
}

} // namespace

void MonthReportWindow::ShowCriteria() {
    // A zero DateFrom means no date is chosen, and both dates are then left alone. Otherwise a
    // start of 15 May becomes 1 May, and DateTo becomes 30 April of the next year.
    if (DateFrom != 0) {
        const MonthPeriod months = MonthsFrom(DateFrom, 12);
        DateFrom = months.start;
        DateTo = months.end;
    }
    TVEK3Rapoform::ShowCriteria();
    if (CaptionDate.has_value() && DateFrom != 0)
        setWindowTitle(ReportTitle + *CaptionDate + FormatShortDate(DateFrom));
    else
        setWindowTitle(ReportTitle);
}

QString MonthReportWindow::PrintSubtitle() const {
    if (SubtitleLabel.isEmpty())
        return {};
    // Label "A" with first pick "B" gives "A : B"; with nothing picked the label and colon still
    // stand.
    QString subtitle = SubtitleLabel + QStringLiteral(" : ") + (PickCount() > 0 ? Picked(0).text : QString());
    if (SubtitlePeriod)
        subtitle += QStringLiteral("      ") + FormatDateRange(true);
    return subtitle;
}

ReportColumn MarginPercentColumn(const char* name, const char* caption, int width, const char* margin,
                                 const char* sales, int decimals) {
    return PercentColumn(name, caption, width, decimals, margin, sales, &MarginPercent);
}

// The argument order matters: the new value goes first and the base it is compared with second.
ReportColumn ChangePercentColumn(const char* name, const char* caption, int width, const char* now, const char* before,
                                 int decimals) {
    return PercentColumn(name, caption, width, decimals, now, before, &ChangePercent);
}

ReportPeriod StartDate(const char* label, const char* hint, const char* menuText, bool afterPicks) {
    ReportPeriod period;
    period.label = QString::fromUtf8(label);
    period.hint = QString::fromUtf8(hint);
    period.menuText = QString::fromUtf8(menuText);
    period.single = true;
    period.commandName = QStringLiteral("MenuVAlkupaiva");
    period.afterPicks = afterPicks;
    return period;
}

} // namespace orvel
