#pragma once

#include "platform/print/prepared_document.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>

namespace orvel {

// An item of a band, placed in millimetres from the band's top-left corner.
// Disabled items print nothing. Texts given as functions are read each time
// the band is printed, in the prepare pass.
class ReportItem {
public:
    virtual ~ReportItem() = default;
    QRectF geometry;
    bool enabled = true;
    PageScope scope = PageScope::EveryPage;
    // Adds the item's drawing to page, the band's top-left corner at origin.
    virtual void Prepare(PreparedPage& page, QPointF origin) const = 0;
};

class TextItem : public ReportItem {
public:
    QString text;
    std::function<QString()> textFunction; // set: read at each print of the band
    PageTextFunction pageText;             // set: filled in when the page count is known
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool clip = true;
    bool wordWrap = false;
    // The width follows the text; the edge opposite the alignment moves.
    bool autoSize = false;
    QColor color = Qt::black;

    QString CurrentText() const { return textFunction ? textFunction() : text; }
    void Prepare(PreparedPage& page, QPointF origin) const override;
};

// Width of the item's text in its own font, in millimetres.
double TextWidthMm(const TextItem& item);

class LineItem : public ReportItem {
public:
    double penWidth = 0.2; // a line from the top-left to the bottom-right corner of geometry
    void Prepare(PreparedPage& page, QPointF origin) const override;
};

class BoxItem : public ReportItem {
public:
    double penWidth = 0.2;
    QColor fill;
    void Prepare(PreparedPage& page, QPointF origin) const override;
};

class ImageItem : public ReportItem {
public:
    QImage image;
    // Loads the image from a file; false (and an empty image) when it cannot be read.
    bool LoadFile(const QString& path);
    void Prepare(PreparedPage& page, QPointF origin) const override;
};

class BarcodeItem : public ReportItem {
public:
    BarcodeSymbology symbology = BarcodeSymbology::Code128;
    QString data;
    std::function<QString()> dataFunction;
    bool withText = false;
    QFont font;
    // An invalid symbol prints nothing.
    void Prepare(PreparedPage& page, QPointF origin) const override;
};

} // namespace orvel
