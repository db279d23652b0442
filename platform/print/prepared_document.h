#pragma once

#include "platform/barcode/barcode.h"
#include "platform/print/page_setup.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

class QPainter;

namespace orvel {

// Which pages of the finished document show an item; decided when the page is
// drawn, once the page count is known.
enum class PageScope { EveryPage, FirstPageOnly, LastPageOnly, NotLastPage };

// Text that is only known when the pages are counted ("Sivu 2 / 5").
using PageTextFunction = std::function<QString(int pageNumber, int pageCount)>;

// Everything below is in millimetres from the paper's top-left corner.
struct PreparedText {
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool clip = true;
    bool wordWrap = false;
    QColor color = Qt::black;
    PageTextFunction pageText; // set: replaces text when drawn
    PageScope scope = PageScope::EveryPage;
};

struct PreparedLine {
    QLineF line;
    double penWidth = 0.2;
    PageScope scope = PageScope::EveryPage;
};

struct PreparedBox {
    QRectF rect;
    double penWidth = 0.2; // 0: no frame
    QColor fill;           // invalid: not filled
    PageScope scope = PageScope::EveryPage;
};

struct PreparedImage {
    QRectF rect;
    QImage image;
    PageScope scope = PageScope::EveryPage;
};

struct PreparedBarcode {
    QRectF rect;
    BarcodeSymbol symbol;
    bool withText = false;
    QFont font;
    PageScope scope = PageScope::EveryPage;
};

using PreparedOp = std::variant<PreparedText, PreparedLine, PreparedBox, PreparedImage, PreparedBarcode>;

struct PreparedPage {
    PageSetup setup;
    std::vector<PreparedOp> ops;
};

// The outcome of the prepare pass: every page laid out, ready to be drawn any
// number of times on any device.
struct PreparedDocument {
    QString title;
    QString author;
    int copies = 1;
    std::vector<PreparedPage> pages;

    int PageCount() const { return static_cast<int>(pages.size()); }
};

bool IsShownOn(PageScope scope, int pageNumber, int pageCount);

// The text an item shows on page pageNumber (1-based) of pageCount.
QString ResolvedText(const PreparedText& text, int pageNumber, int pageCount);

// Draws pages with the painter's origin at the paper's top-left corner and
// pixelsPerMm device pixels to the millimetre. Fonts are sized by the device's
// own resolution, which must equal pixelsPerMm * 25.4. Font, colour and line
// width are set only where they differ from the item drawn before, also from
// one page to the next: each change is written into a PDF page again. The
// painter is used by nothing else while a drawer draws on it.
class PreparedPageDrawer {
public:
    PreparedPageDrawer(QPainter& painter, double pixelsPerMm);
    // Page pageIndex (0-based) of document.
    void Draw(const PreparedDocument& document, int pageIndex);

private:
    QPainter& painter_;
    double k_;
    std::optional<QFont> font_;
    std::optional<QColor> color_;
    double lineWidth_ = -1; // mm while the pen is a line's pen, else negative
    std::optional<QFontMetricsF> metrics_;
};

// One page with a drawer of its own; the painter's state is as before after.
void DrawPreparedPage(QPainter& painter, const PreparedDocument& document, int pageIndex, double pixelsPerMm);

// The page as an image at dpi dots per inch (white paper).
QImage RenderPageImage(const PreparedDocument& document, int pageIndex, double dpi);

} // namespace orvel
