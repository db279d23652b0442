#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// Settings of one list print, filled per call from the workstation's report
// settings (section RAPORTTI) and the caller's title. Margins in millimetres,
// font sizes in points, the heading band height in design pixels (96 dpi).
struct SRAPTULAsetus {
    SRAPTULAsetus(); // copies the report settings as they stand now

    std::uint8_t AskPrinter = 0;
    double LeftMargin;
    double RightMargin;
    double TopMargin;
    double BottomMargin;
    QString PaperName = QStringLiteral("A4");
    QString Title;
    QString TitleFontName;
    int TitleFontSize;
    QString HeadingFontName;
    int HeadingFontSize;
    QString DataFontName;
    int DataFontSize;
    int RowLines = 1;
    int Copies;
    int HeadingBandHeight = 83;
    QString Subtitle;
    QString SpareText;
    int ExportMode = 0;
    std::uint8_t ShowVatNumber = 0;
};

} // namespace orvel
