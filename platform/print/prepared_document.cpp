#include "platform/print/prepared_document.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace orvel {

namespace {

QRectF ToPixels(const QRectF& mm, double k) {
    return {mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k};
}

template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

PageScope ScopeOf(const PreparedOp& op) {
    return std::visit([](const auto& item) { return item.scope; }, op);
}

} // namespace

bool IsShownOn(PageScope scope, int pageNumber, int pageCount) {
    switch (scope) {
    case PageScope::EveryPage:
        return true;
    case PageScope::FirstPageOnly:
        return pageNumber == 1;
    case PageScope::LastPageOnly:
        return pageNumber == pageCount;
    case PageScope::NotLastPage:
        return pageNumber != pageCount;
    }
    return true;
}

QString ResolvedText(const PreparedText& text, int pageNumber, int pageCount) {
    return text.pageText ? text.pageText(pageNumber, pageCount) : text.text;
}

void DrawPreparedPage(QPainter& painter, const PreparedDocument& document, int pageIndex, double k) {
    const PreparedPage& page = document.pages.at(static_cast<size_t>(pageIndex));
    const int pageNumber = pageIndex + 1;
    const int pageCount = document.PageCount();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Font and colour change only where they differ from the text before:
    // each change is written into a PDF page again.
    std::optional<QFont> font;
    std::optional<QColor> color;
    std::optional<QFontMetricsF> metrics;
    for (const PreparedOp& op : page.ops) {
        if (!IsShownOn(ScopeOf(op), pageNumber, pageCount))
            continue;
        std::visit(Overloaded{
                       [&](const PreparedText& t) {
                           const QString text = ResolvedText(t, pageNumber, pageCount);
                           if (text.isEmpty())
                               return;
                           if (!font || *font != t.font) {
                               painter.setFont(t.font);
                               font = t.font;
                               metrics.emplace(t.font, painter.device());
                           }
                           if (!color || *color != t.color) {
                               painter.setPen(t.color);
                               color = t.color;
                           }
                           const QRectF rect = ToPixels(t.rect, k);
                           int flags = static_cast<int>(t.alignment);
                           if (t.wordWrap)
                               flags |= Qt::TextWordWrap;
                           // A clip costs a state save and a clip path per
                           // cell; a single line that fits its width needs
                           // none. Upwards and downwards the whole line shows,
                           // so descenders of a tight row are not cut off.
                           const bool fits = !t.wordWrap && !text.contains(QLatin1Char('\n')) &&
                                             metrics->horizontalAdvance(text) <= rect.width();
                           if (t.clip && !fits) {
                               const double extra =
                                   std::max(0.0, metrics->height() - rect.height()) / 2 + metrics->descent();
                               painter.save();
                               painter.setClipRect(rect.adjusted(0, -extra, 0, extra), Qt::IntersectClip);
                               painter.drawText(rect, flags, text);
                               painter.restore();
                           } else {
                               painter.drawText(rect, flags | Qt::TextDontClip, text);
                           }
                       },
                       [&](const PreparedLine& l) {
                           QPen pen(Qt::black);
                           pen.setWidthF(l.penWidth * k);
                           pen.setCapStyle(Qt::FlatCap);
                           painter.setPen(pen);
                           color.reset();
                           painter.drawLine(QLineF(l.line.p1() * k, l.line.p2() * k));
                       },
                       [&](const PreparedBox& b) {
                           if (b.penWidth > 0) {
                               QPen pen(Qt::black);
                               pen.setWidthF(b.penWidth * k);
                               painter.setPen(pen);
                           } else {
                               painter.setPen(Qt::NoPen);
                           }
                           color.reset();
                           painter.setBrush(b.fill.isValid() ? QBrush(b.fill) : QBrush(Qt::NoBrush));
                           painter.drawRect(ToPixels(b.rect, k));
                           painter.setBrush(Qt::NoBrush);
                       },
                       [&](const PreparedImage& i) { painter.drawImage(ToPixels(i.rect, k), i.image); },
                       [&](const PreparedBarcode& b) {
                           painter.setRenderHint(QPainter::Antialiasing, false);
                           DrawBarcode(painter, ToPixels(b.rect, k), b.symbol, b.withText, b.font);
                           font.reset();
                           color.reset();
                           painter.setRenderHint(QPainter::Antialiasing, true);
                       },
                   },
                   op);
    }
    painter.restore();
}

QImage RenderPageImage(const PreparedDocument& document, int pageIndex, double dpi) {
    const PageSetup& setup = document.pages.at(static_cast<size_t>(pageIndex)).setup;
    const double k = dpi / kMmPerInch;
    const QSizeF paper = setup.PaperSize();
    QImage image(qRound(paper.width() * k), qRound(paper.height() * k), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawPreparedPage(painter, document, pageIndex, k);
    return image;
}

} // namespace orvel
