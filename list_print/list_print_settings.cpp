/*
 * Fills a new settings object with a snapshot of the report settings, so one print job can change
 * its own copy without touching the shared values; the remaining members keep their in-class
 * defaults.
 */
#include "list_print/list_print_settings.h"

#include "core/settings_values.h"

namespace orvel {

SRAPTULAsetus::SRAPTULAsetus() {
    const SettingsValues& s = Settings();
    LeftMargin = s.ReportLeftMargin;
    RightMargin = s.ReportRightMargin;
    TopMargin = s.ReportTopMargin;
    BottomMargin = s.ReportBottomMargin;
    TitleFontName = s.ReportTitleFontName;
    TitleFontSize = s.ReportTitleFontSize;
    HeadingFontName = s.ReportHeadingFontName;
    HeadingFontSize = s.ReportHeadingFontSize;
    DataFontName = s.ReportDataFontName;
    DataFontSize = s.ReportDataFontSize;
    Copies = s.ReportCopies;
}

} // namespace orvel
