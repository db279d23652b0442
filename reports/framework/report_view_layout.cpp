/*
 * Turns an item model into pages of placed texts and lines, measured in millimetres. The
 * constructor of TreePageWriter fixes the margins, fonts and column spans; Write then opens the
 * first page and walks the tree, each heading before its children. y_ is the running position down
 * the current page: Room may start a new page and reset it, so it must be called before a row
 * reads y_. A writer serves one Write, because the document is moved out at the end.
 */
#include "reports/framework/report_view_layout.h"

#include "platform/print/page_setup.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace orvel {

namespace {

constexpr double kInchesPerMillimetre = 0.039370078740157482516;
constexpr double kTwipsPerInch = 1440.0;
constexpr double kIndentMm = 4.0;
constexpr double kLineGapMm = 0.6;

// 1440 twips make one inch, so 567 twips come to about 10 mm.
double TwipsToMillimetres(int twips) {
    return twips / kTwipsPerInch * kMmPerInch;
}

// A quarter is added to the font's size for leading, then the fixed gap: 9 points are 3.175 mm,
// which gives about 4.57 mm. The font must have its size set in points, since pointSizeF is -1 for
// one set in pixels.
double LineHeight(const QFont& font) {
    return font.pointSizeF() * kMmPerPoint * 1.25 + kLineGapMm;
}

// Lays rows out page by page: the page header and the column titles on each.
class TreePageWriter {
public:
    TreePageWriter(const QAbstractItemModel& model, const ReportViewPrint& print) : model_(model), print_(print) {
        setup_.leftMargin = TwipsToMillimetres(print.leftTwips);
        setup_.topMargin = TwipsToMillimetres(print.topTwips);
        setup_.rightMargin = TwipsToMillimetres(print.rightTwips);
        setup_.bottomMargin = TwipsToMillimetres(print.bottomTwips);
        data_ = QFont(print.fontName);
        data_.setPointSizeF(print.fontSize);
        bold_ = data_;
        bold_.setBold(true);
        title_ = bold_;
        title_.setPointSizeF(print.fontSize + 3);
        const int columns = model.columnCount();
        double total = 0;
        for (int c = 0; c < columns; ++c)
            total += c < static_cast<int>(print.columnWidths.size()) ? std::max(1, print.columnWidths[c]) : 100;
        double x = setup_.leftMargin;
        for (int c = 0; c < columns; ++c) {
            const double pixels =
                c < static_cast<int>(print.columnWidths.size()) ? std::max(1, print.columnWidths[c]) : 100;
            // The columns share the whole printable width in proportion to their pixels: widths of
            // 100 and 300 on 160 mm become 40 mm and 120 mm.
            const double width = setup_.PrintableWidth() * pixels / total;
            columns_.push_back({x, width});
            x += width;
        }
    }

    PreparedDocument Write() {
        document_.title = print_.headerLines.value(0);
        NewPage();
        WriteChildren(QModelIndex(), 0);
        if (!print_.footer.isEmpty()) {
            // Room is asked for two lines, the blank one and the footer, so that a page break
            // cannot fall between them.
            Room(LineHeight(data_) * 2);
            y_ += LineHeight(data_);
            Text({setup_.leftMargin, y_, setup_.PrintableWidth(), LineHeight(data_)}, print_.footer, data_,
                 Qt::AlignLeft);
        }
        return std::move(document_);
    }

private:
    struct ColumnSpan {
        double x;
        double width;
    };

    void Text(const QRectF& rect, const QString& text, const QFont& font, Qt::Alignment alignment) {
        PreparedText item;
        item.rect = rect;
        item.text = text;
        item.font = font;
        item.alignment = alignment | Qt::AlignVCenter;
        page().ops.push_back(std::move(item));
    }

    PreparedPage& page() { return document_.pages.back(); }

    // Each page repeats the header lines and column titles and leaves y_ at the first row's place.
    // The page must be added to the document before anything is written, because Text writes to
    // the last page.
    void NewPage() {
        PreparedPage fresh;
        fresh.setup = setup_;
        document_.pages.push_back(std::move(fresh));
        y_ = setup_.topMargin;
        const double width = setup_.PrintableWidth();
        for (int i = 0; i < print_.headerLines.size(); ++i) {
            const QFont& font = i == 0 ? title_ : data_;
            const double height = LineHeight(font);
            Text({setup_.leftMargin, y_, width, height}, print_.headerLines[i], font, Qt::AlignLeft);
            if (i == 0) {
                // The page number shares the title's line, right-aligned in the same rectangle, so
                // it appears only when there is a first header line. It is a function because the
                // page count is not known until the whole tree is laid out.
                PreparedText pageText;
                pageText.rect = {setup_.leftMargin, y_, width, height};
                pageText.font = data_;
                pageText.alignment = Qt::AlignRight | Qt::AlignVCenter;
                pageText.pageText = [](int number, int count) {
                    return QStringLiteral("Sivu %1 / %2").arg(number).arg(count);
                };
                page().ops.push_back(std::move(pageText));
            }
            y_ += height;
        }
        y_ += kLineGapMm * 2;
        const double height = LineHeight(bold_);
        // Half a millimetre is left free on both sides, as in the cells below, so that titles and
        // values line up.
        for (int c = 0; c < static_cast<int>(columns_.size()); ++c)
            Text({columns_[c].x + 0.5, y_, columns_[c].width - 1.0, height},
                 model_.headerData(c, Qt::Horizontal).toString(), bold_, Alignment(QModelIndex(), c));
        y_ += height;
        PreparedLine rule;
        rule.line = QLineF(setup_.leftMargin, y_, setup_.leftMargin + width, y_);
        page().ops.push_back(rule);
        y_ += kLineGapMm;
    }

    // A new page when the height does not fit on this one.
    void Room(double height) {
        // With paper 297 mm high and a bottom margin of 10, rows may reach 287: a row of 4.57 at
        // 284 would end at 288.57 and goes to a new page.
        if (y_ + height > setup_.PaperSize().height() - setup_.bottomMargin)
            NewPage();
    }

    Qt::Alignment Alignment(const QModelIndex& index, int column) const {
        const QVariant value = index.isValid() ? model_.data(index, Qt::TextAlignmentRole)
                                               : model_.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
        const auto alignment = Qt::Alignment(value.toInt()) & Qt::AlignHorizontal_Mask;
        // An alignment set on the cell or title itself wins; a cell without one is set left.
        if (alignment != 0)
            return alignment;
        // A title without an alignment of its own stands over its column's values.
        if (!index.isValid()) {
            const QModelIndex leaf = FirstLeaf(QModelIndex());
            if (leaf.isValid())
                return Alignment(model_.index(leaf.row(), column, leaf.parent()), column);
        }
        return Qt::AlignLeft;
    }

    // Searches depth first for the first row without children, which may be a top-level row. An
    // empty model gives an invalid index, and the titles then fall back to the left.
    QModelIndex FirstLeaf(const QModelIndex& parent) const {
        for (int row = 0; row < model_.rowCount(parent); ++row) {
            const QModelIndex first = model_.index(row, 0, parent);
            if (!model_.hasChildren(first))
                return first;
            const QModelIndex leaf = FirstLeaf(first);
            if (leaf.isValid())
                return leaf;
        }
        return {};
    }

    void WriteChildren(const QModelIndex& parent, int depth) {
        for (int row = 0; row < model_.rowCount(parent); ++row) {
            const QModelIndex first = model_.index(row, 0, parent);
            const bool group = model_.hasChildren(first);
            const QFont& font = group ? bold_ : data_;
            const double height = LineHeight(font);
            Room(height);
            // A group heading alone on its row reads across the row, as the
            // screen shows it, rather than being cut at its column's edge.
            bool alone = group;
            // One non-empty cell in a later column is enough to keep the heading within its own
            // column, since its text would otherwise run over that value.
            for (int c = 1; alone && c < static_cast<int>(columns_.size()); ++c)
                alone = model_.data(model_.index(row, c, parent)).toString().isEmpty();
            for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
                const QModelIndex cell = model_.index(row, c, parent);
                const double indent = c == 0 ? kIndentMm * depth : 0.0;
                if (c > 0 && alone)
                    break;
                // From the left edge of the first column to the right edge of the last: spans of
                // 40 at 20 and 120 at 60 give 160.
                const double width = c == 0 && alone ? columns_.back().x + columns_.back().width - columns_.front().x
                                                     : columns_[c].width;
                // The indent moves the left edge and is taken off the width, so the right edge
                // stays put: in a column 40 wide at depth 2, the text starts 8.5 in and is 31
                // wide. Only the first column is indented.
                Text({columns_[c].x + 0.5 + indent, y_, width - 1.0 - indent, height}, model_.data(cell).toString(),
                     font, Alignment(cell, c));
            }
            y_ += height;
            // The children follow their heading directly and may start new pages; y_ carries on
            // from wherever they end.
            if (group)
                WriteChildren(first, depth + 1);
        }
    }

    // Both are references, so the model and the print settings must outlive the writer.
    const QAbstractItemModel& model_;
    const ReportViewPrint& print_;
    PageSetup setup_;
    QFont data_;
    QFont bold_;
    QFont title_;
    std::vector<ColumnSpan> columns_;
    PreparedDocument document_;
    double y_ = 0;
};

} // namespace

int MillimetresToTwips(double millimetres) {
    // The fraction is cut off, not rounded: 20 mm are 1133.86 twips and give 1133, about 0.015 mm
    // short when converted back.
    return static_cast<int>(std::trunc(millimetres * kInchesPerMillimetre * kTwipsPerInch));
}

PreparedDocument LayoutReportView(const QAbstractItemModel& model, const ReportViewPrint& print) {
    return TreePageWriter(model, print).Write();
}

} // namespace orvel
