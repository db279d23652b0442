#pragma once

class QApplication;

namespace orvel {

// The start-up benchmark times a start up to the first paint of a window.
// With ORVEL_REPORT_FIRST_PAINT set in the environment, the line "painted" is
// written to standard output once the first widget has been painted and its
// pixels handed to the window system; otherwise nothing is installed. Qt only,
// so that the benchmark's bare window reports the same way.
void ReportFirstPaintWhenAsked(QApplication& app);

} // namespace orvel
