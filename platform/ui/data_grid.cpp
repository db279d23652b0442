#include "platform/ui/data_grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace orvel {

namespace {
// The average character width, in pixels, of the 8-point font that pixel
// widths of columns were drawn for.
constexpr int kDesignCharWidth = 6;

// The row marker column: a small triangle on the current row. Qt's own
// highlighting of the current row's section would track the selection of
// every row on each repaint, which a list over a million rows cannot afford.
class RowMarkerHeader : public QHeaderView {
public:
    explicit RowMarkerHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
        setHighlightSections(false);
        setSectionsClickable(false);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        const auto* view = qobject_cast<const QAbstractItemView*>(parentWidget());
        if (view == nullptr || view->currentIndex().row() != logicalIndex || rect.width() < 5)
            return;
        const int half = std::min(rect.width() / 2 - 1, rect.height() / 3);
        const QPoint centre = rect.center();
        const QPolygon marker{QPoint(centre.x() - half / 2, centre.y() - half),
                              QPoint(centre.x() - half / 2, centre.y() + half),
                              QPoint(centre.x() + half / 2 + 1, centre.y())};
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::WindowText));
        painter->drawPolygon(marker);
        painter->restore();
    }
};
} // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
    setVerticalHeader(new RowMarkerHeader(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumHeight(24);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A narrow indicator column at the left, without numbers, as a row marker.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int rowHeight = std::max(fontMetrics().height() + 4, 17);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setFixedWidth(11);
}

void DataGrid::SetGridModel(GridModel* model) {
    if (model_ != nullptr)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    setModel(model);
    if (model_ == nullptr)
        return;
    connect(model_, &GridModel::currentRowChanged, this, &DataGrid::FollowModelRow);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        ApplyColumnWidths();
        FollowModelRow(model_->CurrentRow());
    });
    connect(model_, &QAbstractItemModel::columnsInserted, this, &DataGrid::ApplyColumnWidths);
    ApplyColumnWidths();
    ReportScreenRows();
    FollowModelRow(model_->CurrentRow());
}

void DataGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    ReportScreenRows();
}

void DataGrid::ReportScreenRows() {
    const int rowHeight = verticalHeader()->defaultSectionSize();
    const int height = viewport()->height();
    if (model_ == nullptr || rowHeight <= 0 || height <= 0)
        return;
    model_->SetScreenRows((height + rowHeight - 1) / rowHeight);
}

void DataGrid::ApplyColumnWidths() {
    if (model_ == nullptr)
        return;
    const QFontMetrics metrics(font());
    const int charWidth = metrics.averageCharWidth();
    const GridColumns& columns = model_->Columns();
    const QFontMetrics titleMetrics(horizontalHeader()->font());
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const GridColumn& column = columns[static_cast<size_t>(i)];
        // Never narrower than its title.
        const int title = titleMetrics.horizontalAdvance(column.caption) + 14;
        const int wanted = column.pixels > 0 ? std::max(column.pixels, column.pixels * charWidth / kDesignCharWidth)
                                             : column.width * charWidth + 8;
        setColumnWidth(i, std::max(wanted, title));
    }
}

void DataGrid::SetMultiSelect(bool on) {
    if (model_ != nullptr)
        model_->SetMultiSelect(on);
}

void DataGrid::keyboardSearch(const QString&) {}

void DataGrid::FollowModelRow(int row) {
    if (following_ || model_ == nullptr)
        return;
    following_ = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
    } else {
        const int column = std::max(currentIndex().column(), 0);
        const QModelIndex index = model_->index(row, column);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    }
    following_ = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // The marker moves with the current row.
    if (current.row() != previous.row())
        verticalHeader()->viewport()->update();
    if (following_ || model_ == nullptr || !current.isValid() || current.row() == previous.row())
        return;
    following_ = true;
    model_->MoveCursorToRow(current.row());
    following_ = false;
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        QTableView::keyPressEvent(event);
        return;
    default:
        // Left to the window: it started a search, opened a row or accepted it.
        event->ignore();
        return;
    }
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    emit rowDoubleClicked(index.isValid() ? index.row() : -1);
    event->accept();
}

} // namespace orvel
