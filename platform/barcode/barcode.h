#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace orvel {

enum class BarcodeSymbology {
    Code128,  // the encoder picks the subsets (digit pairs go into subset C)
    Code128C, // digits only, an even count: the whole symbol in subset C
    Code39,
    Ean13, // 12 digits, or 13 with a check digit that must be right
};

// Bars of one symbol in module units: x and width across, y and height down.
// The quiet zones are not included.
struct BarcodeSymbol {
    bool valid = false;
    QString error;        // Finnish text when the data cannot be encoded
    double width = 0;     // modules
    double height = 0;    // modules, tallest bar
    QList<QRectF> bars;   // left to right
    QString readableText; // the text printed under the bars (EAN-13 with its check digit)
};

// Encodes data; never throws. An invalid symbol has no bars and a reason.
BarcodeSymbol EncodeBarcode(BarcodeSymbology symbology, const QString& data);

// Widths of the bars and spaces from the first bar to the last, in whole
// modules ("211232..." for the start of a subset C symbol).
QString BarSpacePattern(const BarcodeSymbol& symbol);

// Draws the bars stretched into target (millimetres or any unit the painter
// uses); with readable text the lowest fifth of target holds the text.
void DrawBarcode(QPainter& painter, const QRectF& target, const BarcodeSymbol& symbol, bool withText,
                 const QFont& textFont = QFont());

// The symbol drawn straight into an image of the given size in pixels, black
// on white; an invalid symbol gives an empty (null) image.
QImage BarcodeImage(const BarcodeSymbol& symbol, QSize pixels, bool withText);

} // namespace orvel
