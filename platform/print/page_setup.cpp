/*
 * Gives the paper size, the fonts and the text measurements that page layout works with, all in
 * millimetres. Text is measured against a tiny image that carries only a resolution, so no printer
 * or screen affects the result.
 */
#include "platform/print/page_setup.h"

#include <QFontMetricsF>
#include <QImage>

namespace orvel {

namespace {

// Text is measured at the resolution the PDF writer draws at, so widths laid
// out in the prepare pass match the drawing pass.
constexpr int kMeasureDpi = 1200;

const QImage& MeasureDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        // 1200 / 0.0254 rounds to 47244 dots per metre; QImage takes its resolution only in this
        // unit.
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

QSizeF PageSetup::PaperSize() const {
    // A custom paper is returned as given; orientation turns only A4.
    if (!customPaper.isEmpty())
        return customPaper;
    return orientation == PageOrientation::Portrait ? QSizeF(210.0, 297.0) : QSizeF(297.0, 210.0);
}

QString InstalledFamilyFor(const QString& family) {
    const QString key = family.trimmed().toLower();
    if (key.isEmpty() || key == u"arial" || key == u"helvetica" || key == u"tahoma" || key == u"ms sans serif" ||
        key == u"verdana")
        return QStringLiteral("Liberation Sans");
    if (key == u"times new roman" || key == u"times")
        return QStringLiteral("Liberation Serif");
    if (key == u"courier new" || key == u"courier")
        return QStringLiteral("Liberation Mono");
    return family;
}

QFont DocumentFont(const QString& family, double pointSize, bool bold, bool italic) {
    QFont font(InstalledFamilyFor(family));
    // Qt requires a point size above zero, so a missing or negative size becomes 10 points.
    font.setPointSizeF(pointSize > 0 ? pointSize : 10.0);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

double TextWidthMm(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font, &MeasureDevice());
    // The advance is in pixels of the measuring device: 600 pixels are 600 * 25.4 / 1200 = 12.7
    // mm.
    return metrics.horizontalAdvance(text) * kMmPerInch / kMeasureDpi;
}

double FontHeightMm(const QFont& font) {
    const QFontMetricsF metrics(font, &MeasureDevice());
    return metrics.height() * kMmPerInch / kMeasureDpi;
}

} // namespace orvel
