#pragma once

#include "platform/print/prepared_document.h"

#include <QString>
#include <QStringList>

#include <vector>

class QAbstractItemModel;

namespace orvel {

// A length in millimetres as the twips (1/1440 inch) the print margins are
// given in, truncated toward zero: 10.0 mm is 566 twips.
int MillimetresToTwips(double millimetres);

// How a tree report prints: up to three header lines above every page (the
// first as the title), the margins in twips, the widths of the columns as the
// view shows them (pixels, scaled to the paper) and the footer text under the
// last row.
struct ReportViewPrint {
    QStringList headerLines;
    QString footer;
    int leftTwips = 566;
    int topTwips = 566;
    int rightTwips = 566;
    int bottomTwips = 566;
    std::vector<int> columnWidths;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 9; // points
};

// Lays out every row of the model, groups before their rows and indented by
// depth, group rows in bold, with the column titles on every page and
// "Sivu n / m" in the title line. Cells align as the model's
// TextAlignmentRole says. Runs without a screen.
PreparedDocument LayoutReportView(const QAbstractItemModel& model, const ReportViewPrint& print);

} // namespace orvel
