#pragma once

#include "reports/framework/report_window.h"

#include <optional>

namespace orvel {

// The window of a month-by-month report: a declared report with one start
// date, whose twelve months run from the first day of that date's month.
// Choosing a date moves it to the first of its month at once (and DateTo to
// the last day of the twelfth month), so the date field, the caption and the
// print show the months built.
class MonthReportWindow : public TVEK3Rapoform {
    Q_OBJECT
public:
    using TVEK3Rapoform::TVEK3Rapoform;

    // The dates moved as above; the caption: the title, then, with a start
    // date and CaptionDate set, CaptionDate and the start date.
    void ShowCriteria() override;

protected:
    // The print's and the spreadsheet's subtitle: SubtitleLabel + " : " and
    // the first pick's text, then, with SubtitlePeriod, six blanks and the
    // period with its label. Empty without a label.
    QString PrintSubtitle() const override;

    // The text between the title and the date in the caption; none: the
    // caption is the title alone.
    std::optional<QString> CaptionDate;
    QString SubtitleLabel;
    bool SubtitlePeriod = false;
};

// The calculated per cents of the month rows (month_rows.h), empty cells
// where the base is zero: margin / |sales| and (now - before) / |before|.
ReportColumn MarginPercentColumn(const char* name, const char* caption, int width, const char* margin,
                                 const char* sales, int decimals);
ReportColumn ChangePercentColumn(const char* name, const char* caption, int width, const char* now, const char* before,
                                 int decimals);

// The start date field of a month report: one date, label and texts given.
ReportPeriod StartDate(const char* label, const char* hint, const char* menuText, bool afterPicks);

} // namespace orvel
