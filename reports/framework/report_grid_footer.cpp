/*
 * Paints a strip of texts in line with a grid's columns. The constructor ties the strip to the
 * grid's horizontal header and scroll bar, so a resized, added, removed or scrolled column
 * schedules a repaint. paintEvent then takes each position anew from the header and each text
 * through CellText. Neither texts nor positions are kept between paints, so when only the texts
 * change, the owner has to call update() itself.
 */
#include "reports/framework/report_grid_footer.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace orvel {

namespace {
constexpr int kFooterHeight = 22; // pixels
constexpr int kCellMargin = 3;    // pixels inside each cell
} // namespace

ReportGridFooter::ReportGridFooter(QTableView* grid, std::function<QString(int)> cellText, QWidget* parent)
    : QWidget(parent), grid_(grid), cellText_(std::move(cellText)) {
    setFixedHeight(kFooterHeight);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // The grid is used here, in sizeHint and at each paint without a null check, so it must exist
    // before the footer and outlive its last paint.
    QHeaderView* header = grid_->horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

QString ReportGridFooter::CellText(int column) const {
    return cellText_ ? cellText_(column) : QString();
}

QSize ReportGridFooter::sizeHint() const {
    return {grid_->sizeHint().width(), kFooterHeight};
}

void ReportGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QHeaderView* header = grid_->horizontalHeader();
    const QAbstractItemModel* model = grid_->model();
    // The cells start where the grid's viewport starts, after the row header.
    const int origin = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(0, 0))).x();
    // The clip keeps a column scrolled partly out on the left from painting beside the viewport:
    // with origin 30 and a scroll of 50, a first column 80 wide runs from -20 to 60 and shows only
    // from 30.
    painter.setClipRect(QRect(origin, 0, grid_->viewport()->width(), height()));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int left = origin + header->sectionViewportPosition(column);
        const int width = header->sectionSize(column);
        const QRect cell(left, 1, width, height() - 1);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        const QString text = CellText(column);
        if (text.isEmpty())
            continue;
        Qt::Alignment alignment = Qt::AlignLeft;
        if (model != nullptr)
            alignment = model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        // Only the horizontal part of the title's alignment counts; the text is centred vertically
        // whatever the title asks for.
        alignment = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        QRect area = cell.adjusted(kCellMargin, 0, -kCellMargin, 0);
        // A text wider than its cell ("Yhteensä" under a narrow first column)
        // runs on to the right instead of being cut.
        const int textWidth = painter.fontMetrics().horizontalAdvance(text);
        // A column 50 wide leaves 44 between the margins, so a text 60 wide gets an area of 60,
        // left-aligned to keep its start in place.
        if (textWidth > area.width()) {
            area.setWidth(textWidth);
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
        // The fill hides the separator just drawn where a long text runs across it. Columns are
        // painted in index order, so a later cell with a text of its own paints over the run-on
        // where the two overlap.
        painter.fillRect(area, palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(area, static_cast<int>(alignment), text);
    }
}

} // namespace orvel
