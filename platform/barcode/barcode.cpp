/*
 * Turns text into barcode geometry with the zint library and paints it with Qt. EncodeBarcode
 * validates the data, lets zint lay out the bars and converts them to module units starting at
 * zero, reporting problems in the result's error text. DrawBarcode scales that geometry to any
 * target rectangle, BarcodeImage wraps it for a bitmap, and BarSpacePattern reduces it to a string
 * of widths.
 */
#include "platform/barcode/barcode.h"

#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <memory>

namespace orvel {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

int ZintType(BarcodeSymbology symbology) {
    switch (symbology) {
    case BarcodeSymbology::Code128:
    // Both variants use the same zint symbology; the even-digit rule in Validate is what sets
    // Code128C apart.
    case BarcodeSymbology::Code128C:
        return BARCODE_CODE128;
    case BarcodeSymbology::Code39:
        return BARCODE_CODE39;
    case BarcodeSymbology::Ean13:
        return BARCODE_EANX;
    }
    return BARCODE_CODE128;
}

bool AllDigits(const QString& data) {
    // Accepts ASCII digits only, which the check digit arithmetic below depends on. Empty text
    // does not count as digits.
    return !data.isEmpty() && std::all_of(data.begin(), data.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int Ean13CheckDigit(const QString& twelve) {
    int sum = 0;
    // Weights alternate 1, 3 from the left. For 123456789012 the sum is 92, so the check digit is
    // 10 - 2 = 8. The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    for (int i = 0; i < 12; ++i)
        sum += (twelve[i].unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

// Checks that the symbology can hold data; returns the data to encode.
QString Validate(BarcodeSymbology symbology, const QString& data, QString& error) {
    switch (symbology) {
    case BarcodeSymbology::Code128C:
        // Code set C packs two digits into each symbol character, so an odd count such as 123 is
        // refused.
        if (!AllDigits(data) || data.size() % 2 != 0)
            error = QStringLiteral("Viivakoodiin kelpaa vain parillinen määrä numeroita");
        return data;
    case BarcodeSymbology::Ean13:
        if (!AllDigits(data) || (data.size() != 12 && data.size() != 13)) {
            error = QStringLiteral("EAN-13-koodiin tarvitaan 12 tai 13 numeroa");
            // Leaves at once, because the check below indexes the first twelve characters.
            return data;
        }
        if (data.size() == 13 && Ean13CheckDigit(data.left(12)) != data[12].unicode() - u'0')
            error = QStringLiteral("EAN-13-koodin tarkiste on väärä");
        // A given thirteenth digit has been compared by now and is dropped; zint appends the check
        // digit itself.
        return data.left(12);
    case BarcodeSymbology::Code39:
        for (QChar c : data) {
            if (!(c.isDigit() || (c >= u'A' && c <= u'Z') || QStringLiteral(" -.$/+%").contains(c))) {
                error = QStringLiteral("Merkki '%1' ei kelpaa Code 39 -viivakoodiin").arg(c);
                break;
            }
        }
        return data;
    case BarcodeSymbology::Code128:
        for (QChar c : data) {
            // The data is later converted to Latin-1, which has no place for characters above
            // 0xFF.
            if (c.unicode() > 0xFF) {
                error = QStringLiteral("Merkki '%1' ei kelpaa viivakoodiin").arg(c);
                break;
            }
        }
        return data;
    }
    return data;
}

} // namespace

BarcodeSymbol EncodeBarcode(BarcodeSymbology symbology, const QString& data) {
    BarcodeSymbol result;
    if (data.isEmpty()) {
        result.error = QStringLiteral("Viivakoodin tieto puuttuu");
        return result;
    }
    const QString input = Validate(symbology, data, result.error);
    // The error text is the failure signal; the string Validate returns counts only while it is
    // empty.
    if (!result.error.isEmpty())
        return result;

    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    symbol->symbology = ZintType(symbology);
    // Keeps zint's own caption out of the drawing, since DrawBarcode places the text itself.
    symbol->show_hrt = 0;
    symbol->input_mode = DATA_MODE;
    const QByteArray bytes = input.toLatin1();
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                   static_cast<int>(bytes.size()));
    // Codes below ZINT_ERROR are warnings, and a symbol that has only those is still used.
    if (rc >= ZINT_ERROR) {
        result.error = QStringLiteral("Viivakoodia ei voi muodostaa: %1").arg(QString::fromLatin1(symbol->errtxt));
        return result;
    }
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || symbol->vector == nullptr) {
        result.error = QStringLiteral("Viivakoodia ei voi piirtää: %1").arg(QString::fromLatin1(symbol->errtxt));
        return result;
    }
    // The extremes start reversed so that the first rectangle replaces them all.
    double left = 1e9;
    double right = 0;
    double top = 1e9;
    double bottom = 0;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r != nullptr; r = r->next) {
        left = std::min<double>(left, r->x);
        right = std::max<double>(right, r->x + r->width);
        top = std::min<double>(top, r->y);
        bottom = std::max<double>(bottom, r->y + r->height);
    }
    // Every symbol here starts and ends with a bar, so the bars span the
    // symbol's whole width in modules.
    const double unit = (right - left) / std::max(1, symbol->width);
    for (const zint_vector_rect* r = symbol->vector->rectangles; r != nullptr; r = r->next)
        result.bars.append(QRectF((r->x - left) / unit, (r->y - top) / unit, r->width / unit, r->height / unit));
    // BarSpacePattern measures each gap from the bar before it, so the bars must run from left to
    // right.
    std::sort(result.bars.begin(), result.bars.end(),
              [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    result.width = (right - left) / unit;
    result.height = (bottom - top) / unit;
    result.readableText = QString::fromLatin1(reinterpret_cast<const char*>(symbol->text));
    // The caption falls back to the caller's data, not the shortened input.
    if (result.readableText.isEmpty())
        result.readableText = data;
    result.valid = true;
    return result;
}

QString BarSpacePattern(const BarcodeSymbol& symbol) {
    QString pattern;
    // Negative means no bar has been seen yet, so no leading gap is written. Bars covering 0-2,
    // 3-4 and 6-7 give 2, 1, 1, 2, 1, that is "21121".
    double previousEnd = -1;
    for (const QRectF& bar : symbol.bars) {
        if (previousEnd >= 0)
            pattern += QString::number(qRound(bar.left() - previousEnd));
        pattern += QString::number(qRound(bar.width()));
        previousEnd = bar.right();
    }
    return pattern;
}

void DrawBarcode(QPainter& painter, const QRectF& target, const BarcodeSymbol& symbol, bool withText,
                 const QFont& textFont) {
    if (!symbol.valid || symbol.width <= 0 || symbol.height <= 0)
        return;
    // The caption takes the bottom fifth: a target 100 high leaves 80 for the bars. Width and
    // height scale separately, so the symbol fills the target without keeping its proportions.
    const double textHeight = withText ? target.height() / 5.0 : 0.0;
    const double sx = target.width() / symbol.width;
    const double sy = (target.height() - textHeight) / symbol.height;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF& bar : symbol.bars)
        painter.drawRect(QRectF(target.left() + bar.left() * sx, target.top() + bar.top() * sy, bar.width() * sx,
                                bar.height() * sy));
    if (withText) {
        painter.setPen(Qt::black);
        painter.setFont(textFont);
        painter.drawText(QRectF(target.left(), target.bottom() - textHeight, target.width(), textHeight),
                         Qt::AlignCenter, symbol.readableText);
    }
    painter.restore();
}

QImage BarcodeImage(const BarcodeSymbol& symbol, QSize pixels, bool withText) {
    if (!symbol.valid || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font;
    // At 60 pixels high the font is 10 pixels, which fits the 12-pixel caption band; small images
    // stop at 6.
    font.setPixelSize(std::max(6, pixels.height() / 6));
    DrawBarcode(painter, QRectF(QPointF(0, 0), QSizeF(pixels)), symbol, withText, font);
    return image;
}

} // namespace orvel
