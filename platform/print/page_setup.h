#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

namespace orvel {

enum class PageOrientation { Portrait, Landscape };

// Paper and margins in millimetres: A4, or a paper of its own size (a roll of
// labels), given as it lies.
struct PageSetup {
    PageOrientation orientation = PageOrientation::Portrait;
    double leftMargin = 10.0;
    double rightMargin = 10.0;
    double topMargin = 10.0;
    double bottomMargin = 10.0;
    QSizeF customPaper; // empty: A4

    QSizeF PaperSize() const; // A4 as oriented (or the custom paper), mm
    double PrintableWidth() const { return PaperSize().width() - leftMargin - rightMargin; }
    double PrintableHeight() const { return PaperSize().height() - topMargin - bottomMargin; }
};

constexpr double kMmPerInch = 25.4;
constexpr double kMmPerPoint = kMmPerInch / 72.0;
// Pixels of a 96 dpi screen design, as the layouts of the list prints are given.
constexpr double MmFromDesignPixels(double pixels) {
    return pixels * kMmPerInch / 96.0;
}

// The font a document names, mapped to an installed font with the same
// metrics (Arial to Liberation Sans, Times New Roman to Liberation Serif,
// Courier New to Liberation Mono), so text widths in millimetres agree on
// every machine. Hinting is off for the same reason.
QFont DocumentFont(const QString& family, double pointSize, bool bold = false, bool italic = false);
QString InstalledFamilyFor(const QString& family);

// Width and height of text set in font, in millimetres.
double TextWidthMm(const QFont& font, const QString& text);
double FontHeightMm(const QFont& font); // ascent + descent

} // namespace orvel
