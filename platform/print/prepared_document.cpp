/*
 * Paints prepared pages on any painter. The drawer walks a page's operations in order, so later
 * ones cover earlier ones, skips those whose scope leaves the page out, and scales millimetres to
 * device pixels with k_. It remembers the font, pen colour and line width it last set, to avoid
 * setting them again; while a drawer is in use, other code must not change the painter's font or
 * pen. DrawPreparedPage wraps this for a borrowed painter, and RenderPageImage uses that to make
 * an image.
 */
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

// Joins several lambdas into one visitor for std::visit, which picks the overload by the type of
// the operation. A type that no lambda accepts does not compile.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// The generic lambda requires each kind of operation to have a scope member.
PageScope ScopeOf(const PreparedOp& op) {
    return std::visit([](const auto& item) { return item.scope; }, op);
}

} // namespace

// Page numbers start at 1. On a document of one page, that page is both first and last, so
// FirstPageOnly and LastPageOnly show and NotLastPage does not.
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

// A pageText function takes precedence over the fixed text; it runs at drawing time, when the page
// number and the page count are known.
QString ResolvedText(const PreparedText& text, int pageNumber, int pageCount) {
    return text.pageText ? text.pageText(pageNumber, pageCount) : text.text;
}

PreparedPageDrawer::PreparedPageDrawer(QPainter& painter, double pixelsPerMm) : painter_(painter), k_(pixelsPerMm) {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void PreparedPageDrawer::Draw(const PreparedDocument& document, int pageIndex) {
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and is
    // caught as well.
    const PreparedPage& page = document.pages.at(static_cast<size_t>(pageIndex));
    const int pageNumber = pageIndex + 1;
    const int pageCount = document.PageCount();
    for (const PreparedOp& op : page.ops) {
        if (!IsShownOn(ScopeOf(op), pageNumber, pageCount))
            continue;
        std::visit(Overloaded{
                       [&](const PreparedText& t) {
                           const QString text = ResolvedText(t, pageNumber, pageCount);
                           if (text.isEmpty())
                               return;
                           // The metrics belong to font_ and must be renewed together with it, or
                           // the fit test below would measure with the wrong font.
                           if (!font_ || *font_ != t.font) {
                               painter_.setFont(t.font);
                               font_ = t.font;
                               metrics_.emplace(t.font, painter_.device());
                           }
                           if (!color_ || *color_ != t.color) {
                               painter_.setPen(t.color);
                               color_ = t.color;
                               // The new pen has lost the line's width and cap; -1 makes the next
                               // line set its own pen again.
                               lineWidth_ = -1;
                           }
                           const QRectF rect = ToPixels(t.rect, k_);
                           int flags = static_cast<int>(t.alignment);
                           if (t.wordWrap)
                               flags |= Qt::TextWordWrap;
                           // A clip costs a state save and a clip path per
                           // cell; a single line that fits its width needs
                           // none. Upwards and downwards the whole line shows,
                           // so descenders of a tight row are not cut off.
                           const bool fits = !t.wordWrap && !text.contains(QLatin1Char('\n')) &&
                                             metrics_->horizontalAdvance(text) <= rect.width();
                           if (t.clip && !fits) {
                               // Half of what the line exceeds the cell by, plus the descent. With
                               // a line height of 20, a cell of 16 and a descent of 4, the clip
                               // grows by 2 + 4 = 6 pixels above and below.
                               const double extra =
                                   std::max(0.0, metrics_->height() - rect.height()) / 2 + metrics_->descent();
                               // Font and pen were set before the save, so the restore removes
                               // only the clip and the remembered values stay true.
                               painter_.save();
                               painter_.setClipRect(rect.adjusted(0, -extra, 0, extra), Qt::IntersectClip);
                               painter_.drawText(rect, flags, text);
                               painter_.restore();
                           } else {
                               painter_.drawText(rect, flags | Qt::TextDontClip, text);
                           }
                       },
                       [&](const PreparedLine& l) {
                           // Text takes only its colour from the pen, so black
                           // text after a line keeps the line's pen, and the
                           // next line of that width needs no new one.
                           if (lineWidth_ != l.penWidth) {
                               QPen pen(Qt::black);
                               pen.setWidthF(l.penWidth * k_);
                               pen.setCapStyle(Qt::FlatCap);
                               painter_.setPen(pen);
                               // Records the pen's colour, so black text that follows skips setPen
                               // and leaves the width in place.
                               color_ = QColor(Qt::black);
                               lineWidth_ = l.penWidth;
                           }
                           painter_.drawLine(QLineF(l.line.p1() * k_, l.line.p2() * k_));
                       },
                       [&](const PreparedBox& b) {
                           if (b.penWidth > 0) {
                               QPen pen(Qt::black);
                               pen.setWidthF(b.penWidth * k_);
                               painter_.setPen(pen);
                           } else {
                               painter_.setPen(Qt::NoPen);
                           }
                           // The box's pen matches neither remembered value, so both are dropped
                           // and the next text or line sets its own.
                           color_.reset();
                           lineWidth_ = -1;
                           painter_.setBrush(b.fill.isValid() ? QBrush(b.fill) : QBrush(Qt::NoBrush));
                           painter_.drawRect(ToPixels(b.rect, k_));
                           // A brush left set would fill later shapes too.
                           painter_.setBrush(Qt::NoBrush);
                       },
                       [&](const PreparedImage& i) { painter_.drawImage(ToPixels(i.rect, k_), i.image); },
                       [&](const PreparedBarcode& b) {
                           // Smoothing would turn bar edges that fall between pixels grey and blur
                           // the widths of bars and gaps.
                           painter_.setRenderHint(QPainter::Antialiasing, false);
                           DrawBarcode(painter_, ToPixels(b.rect, k_), b.symbol, b.withText, b.font);
                           // DrawBarcode works on the same painter and may change font and pen, so
                           // nothing remembered can be relied on afterwards.
                           font_.reset();
                           color_.reset();
                           lineWidth_ = -1;
                           painter_.setRenderHint(QPainter::Antialiasing, true);
                       },
                   },
                   op);
    }
}

void DrawPreparedPage(QPainter& painter, const PreparedDocument& document, int pageIndex, double k) {
    // The drawer changes render hints, font and pen; the save and restore give the caller its
    // painter state back.
    painter.save();
    PreparedPageDrawer(painter, k).Draw(document, pageIndex);
    painter.restore();
}

QImage RenderPageImage(const PreparedDocument& document, int pageIndex, double dpi) {
    const PageSetup& setup = document.pages.at(static_cast<size_t>(pageIndex)).setup;
    const double k = dpi / kMmPerInch;
    const QSizeF paper = setup.PaperSize();
    // A4 at 96 dpi has k = 3.78, so 210 x 297 mm becomes 794 x 1123 pixels.
    QImage image(qRound(paper.width() * k), qRound(paper.height() * k), QImage::Format_RGB32);
    // Fonts are sized in points and take their pixel size from the image's resolution; without it
    // the text would not scale along with the positions.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds uninitialised pixels, so the paper has to be painted first.
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawPreparedPage(painter, document, pageIndex, k);
    return image;
}

} // namespace orvel
