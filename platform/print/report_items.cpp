/*
 * Turns report items into drawing operations. Each Prepare shifts the item's geometry by the
 * band's origin and copies its current look into the page, so a hook may change the item for the
 * next row without touching what is already laid out. A null image or an invalid barcode adds no
 * operation.
 */
#include "platform/print/report_items.h"

#include "platform/print/page_setup.h"

namespace orvel {

void TextItem::Prepare(PreparedPage& page, QPointF origin) const {
    PreparedText out;
    out.rect = geometry.translated(origin);
    out.font = font;
    out.alignment = alignment;
    out.clip = clip;
    out.wordWrap = wordWrap;
    out.color = color;
    out.scope = scope;
    out.pageText = pageText;
    if (!pageText)
        out.text = CurrentText();
    // Text from pageText needs the page count, so it cannot be measured yet and keeps its full
    // box.
    if (autoSize && !pageText) {
        // A box from 10 to 50 mm with 12 mm of text becomes 12.2 wide: right-aligned it spans 37.8
        // to 50, centred 23.9 to 36.1.
        const double width = TextWidthMm(font, out.text) + 0.2;
        if (alignment & Qt::AlignRight)
            out.rect.setLeft(out.rect.right() - width);
        else if (alignment & Qt::AlignHCenter)
            out.rect = QRectF(out.rect.center().x() - width / 2, out.rect.top(), width, out.rect.height());
        else
            out.rect.setWidth(width);
    }
    page.ops.emplace_back(std::move(out));
}

void LineItem::Prepare(PreparedPage& page, QPointF origin) const {
    const QRectF r = geometry.translated(origin);
    page.ops.emplace_back(PreparedLine{QLineF(r.topLeft(), r.bottomRight()), penWidth, scope});
}

void BoxItem::Prepare(PreparedPage& page, QPointF origin) const {
    page.ops.emplace_back(PreparedBox{geometry.translated(origin), penWidth, fill, scope});
}

bool ImageItem::LoadFile(const QString& path) {
    // A failed load also replaces the earlier image, leaving a null one.
    image = QImage(path);
    return !image.isNull();
}

void ImageItem::Prepare(PreparedPage& page, QPointF origin) const {
    if (image.isNull())
        return;
    page.ops.emplace_back(PreparedImage{geometry.translated(origin), image, scope});
}

void BarcodeItem::Prepare(PreparedPage& page, QPointF origin) const {
    BarcodeSymbol symbol = EncodeBarcode(symbology, dataFunction ? dataFunction() : data);
    if (!symbol.valid)
        return;
    page.ops.emplace_back(PreparedBarcode{geometry.translated(origin), std::move(symbol), withText, font, scope});
}

double TextWidthMm(const TextItem& item) {
    return TextWidthMm(item.font, item.text);
}

} // namespace orvel
