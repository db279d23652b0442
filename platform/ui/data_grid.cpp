/*
 * Shows a long list through a table view that holds only a window of its rows. SetGridModel wraps
 * the source model in a GridWindowModel; the view's indexes and scroll bar count window rows, the
 * source model's cursor counts model rows. When scrolling or the cursor nears the window's edge,
 * the window shifts and the bar is set back, so the same rows stay on screen. A second bar laid
 * over the view's own spans the whole model. scrolling_ is held during window shifts and
 * following_ while the current row is copied between view and model, so neither side answers its
 * own change.
 */
#include "platform/ui/data_grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QStyledItemDelegate>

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
        // Both numbers are window rows, so they compare without going through the offset.
        if (view == nullptr || view->currentIndex().row() != logicalIndex || rect.width() < 5)
            return;
        // A section 11 wide and 17 high gives min(4, 5) = 4: with the centre at (5, 8), the
        // corners fall on (3, 4) and (3, 12) and the tip on (8, 8).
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

// A row with a colour of its own (a chosen row of a multi-select list is
// green) keeps it, darker, when it is the current row: the current row's
// highlight would otherwise hide that the row was just chosen.
class RowColourHighlight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!option->state.testFlag(QStyle::State_Selected))
            return;
        // A model without a colour for the row gives an invalid value or an empty brush, and the
        // usual highlight stays. Otherwise darker(160) divides the brightness by 1.6, so a green
        // of 200 becomes 125 under white text.
        const QVariant background = index.data(Qt::BackgroundRole);
        if (!background.canConvert<QBrush>() || background.value<QBrush>().style() == Qt::NoBrush)
            return;
        const QColor own = background.value<QBrush>().color();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            option->palette.setColor(group, QPalette::Highlight, own.darker(160));
            option->palette.setColor(group, QPalette::HighlightedText, Qt::white);
        }
    }
};
} // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
    setVerticalHeader(new RowMarkerHeader(this));
    setItemDelegate(new RowColourHighlight(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    // Scrolling per item makes the bar's value the window row at the top of the screen.
    // TopModelRow and every sum of Offset() and the bar's value depend on it.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumHeight(24);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A narrow indicator column at the left, without numbers, as a row marker.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A font 15 pixels high gives rows of 19. The fixed height also lets ReportScreenRows divide
    // the viewport by a single row height.
    const int rowHeight = std::max(fontMetrics().height() + 4, 17);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setFixedWidth(11);

    // Over the view's own bar, which spans the window: the same place and
    // look, spanning all the model's rows.
    rangeBar_ = new QScrollBar(Qt::Vertical, this);
    rangeBar_->hide();
    connect(rangeBar_, &QScrollBar::valueChanged, this, &DataGrid::RangeBarMoved);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DataGrid::ViewScrolled);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &DataGrid::UpdateRangeBar);
    // The bar and the container it sits in are watched, because the overlay bar must follow their
    // place, size and visibility.
    verticalScrollBar()->installEventFilter(this);
    if (verticalScrollBar()->parentWidget() != nullptr)
        verticalScrollBar()->parentWidget()->installEventFilter(this);
}

void DataGrid::SetGridModel(GridModel* model) {
    if (model_ != nullptr)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    // setModel makes a new selection model and leaves the old one undeleted. It and the old window
    // are held here and deleted only after the view has switched away from them.
    GridWindowModel* oldWindow = window_;
    QItemSelectionModel* oldSelection = selectionModel();
    window_ = model_ != nullptr ? new GridWindowModel(model_, this) : nullptr;
    if (window_ != nullptr)
        window_->SetWindowRows(windowRows_);
    setModel(window_);
    delete oldSelection;
    delete oldWindow;
    if (model_ == nullptr) {
        UpdateRangeBar();
        return;
    }
    connect(model_, &GridModel::currentRowChanged, this, &DataGrid::FollowModelRow);
    // Connected after setModel, so the view and its headers have handled the reset first. The
    // widths and the current row set here would otherwise be lost to their own resetting.
    connect(window_, &QAbstractItemModel::modelReset, this, [this] {
        ApplyColumnWidths();
        FollowModelRow(model_->CurrentRow());
        UpdateRangeBar();
    });
    connect(window_, &QAbstractItemModel::columnsInserted, this, &DataGrid::ApplyColumnWidths);
    ApplyColumnWidths();
    ReportScreenRows();
    FollowModelRow(model_->CurrentRow());
    UpdateRangeBar();
}

void DataGrid::SetWindowRows(int rows) {
    // Kept also without a model, for the window SetGridModel makes later.
    windowRows_ = std::max(rows, 1);
    if (window_ != nullptr)
        window_->SetWindowRows(windowRows_);
}

int DataGrid::CurrentModelRow() const {
    return window_ != nullptr ? window_->SourceRow(currentIndex().row()) : -1;
}

int DataGrid::TopModelRow() const {
    return window_ != nullptr ? window_->SourceRow(verticalScrollBar()->value()) : -1;
}

int DataGrid::Margin() const {
    // Several screens: the window moves long before a page reaches its edge.
    return windowRows_ / 4;
}

void DataGrid::KeepInWindow(int modelRow) {
    if (window_ == nullptr || !window_->Windowed() || modelRow < 0)
        return;
    // The earlier value is put back at the end, since a caller may already be holding the flag.
    const bool was = scrolling_;
    scrolling_ = true;
    // Read before the shift, while the bar still matches the old offset. With offset 100 and bar
    // value 50 the top is model row 150; if the offset becomes 120, the bar is set to 30 and row
    // 150 stays on top.
    const int top = TopModelRow();
    if (window_->Keep(modelRow, Margin()) != 0)
        verticalScrollBar()->setValue(top - window_->Offset());
    scrolling_ = was;
}

void DataGrid::ViewScrolled() {
    // Setting the bar back below emits valueChanged and comes here again; the flag stops that
    // second call from shifting the window once more.
    if (!scrolling_ && window_ != nullptr && window_->Windowed()) {
        scrolling_ = true;
        const int wasCurrent = model_ != nullptr ? model_->CurrentRow() : -1;
        const int top = TopModelRow();
        if (window_->Keep(top, Margin()) != 0) {
            verticalScrollBar()->setValue(top - window_->Offset());
            KeepCurrentOnScreen(wasCurrent);
        }
        scrolling_ = false;
    }
    UpdateRangeBar();
}

void DataGrid::RangeBarMoved(int top) {
    // The overlay's value is a model row. The window is shifted to hold it first, and only then
    // can it be turned into a value of the view's bar.
    if (scrolling_ || window_ == nullptr)
        return;
    scrolling_ = true;
    const int wasCurrent = model_ != nullptr ? model_->CurrentRow() : -1;
    window_->Keep(top, Margin());
    verticalScrollBar()->setValue(top - window_->Offset());
    KeepCurrentOnScreen(wasCurrent);
    scrolling_ = false;
    UpdateRangeBar();
}

void DataGrid::KeepCurrentOnScreen(int wasModelRow) {
    // Acts only when the view has lost its current index in the shift; a current row still in the
    // window stays, even off screen.
    if (wasModelRow < 0 || currentIndex().isValid() || window_->rowCount() == 0)
        return;
    // The row at the same place in the direction the screen went.
    const int top = std::max(verticalScrollBar()->value(), 0);
    // With top 40, a page of 20 and 50 window rows this is min(60, 50) - 1 = 49. The outer max
    // keeps bottom from falling under top, which std::clamp requires.
    const int bottom = std::max(std::min(top + verticalScrollBar()->pageStep(), window_->rowCount()) - 1, top);
    // If the old row lies above the screen, say at -100, the top row is taken; if below, the
    // bottom one. following_ is not set here, so currentChanged moves the model's cursor to the
    // new row too.
    const int row = std::clamp(wasModelRow - window_->Offset(), top, bottom);
    const int column = std::max(horizontalHeader()->logicalIndexAt(0), 0);
    selectionModel()->setCurrentIndex(window_->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DataGrid::UpdateRangeBar() {
    if (rangeBar_ == nullptr)
        return;
    QScrollBar* bar = verticalScrollBar();
    const bool shown = window_ != nullptr && window_->Windowed() && bar->parentWidget() != nullptr &&
                       bar->parentWidget()->isVisibleTo(this);
    if (!shown) {
        rangeBar_->hide();
        return;
    }
    // Without the blocker, setRange and setValue would reach RangeBarMoved as if the user had
    // dragged the bar.
    const QSignalBlocker quiet(rangeBar_);
    const int screen = bar->pageStep();
    // The value is the top row, so the range ends one screen early: 1000 rows and a page of 20
    // give 0 to 980. A list shorter than the screen gives 0.
    rangeBar_->setRange(0, std::max(window_->TotalRows() - screen, 0));
    rangeBar_->setPageStep(screen);
    rangeBar_->setSingleStep(bar->singleStep());
    rangeBar_->setValue(window_->Offset() + bar->value());
    rangeBar_->setGeometry(QRect(bar->mapTo(this, QPoint(0, 0)), bar->size()));
    rangeBar_->show();
    rangeBar_->raise();
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        UpdateRangeBar();
        break;
    default:
        break;
    }
    return QTableView::eventFilter(watched, event);
}

void DataGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    ReportScreenRows();
    UpdateRangeBar();
}

void DataGrid::ReportScreenRows() {
    const int rowHeight = verticalHeader()->defaultSectionSize();
    const int height = viewport()->height();
    if (model_ == nullptr || rowHeight <= 0 || height <= 0)
        return;
    // Rounded up, so a partly visible last row counts: 350 pixels at 17 a row give 21.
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
        // Pixel widths grow with a larger font but do not shrink with a smaller one: 120 becomes
        // 160 at 8 pixels a character and stays 120 at 5. A width in characters, say 10, gives 10
        // * 8 + 8 = 88.
        int wanted = column.pixels > 0 ? std::max(column.pixels, column.pixels * charWidth / kDesignCharWidth)
                                       : column.width * charWidth + 8;
        // The cell's text margins and the grid line.
        if (!column.fits.isEmpty())
            wanted = std::max(wanted, metrics.horizontalAdvance(column.fits) + 12);
        setColumnWidth(i, std::max(wanted, title));
    }
}

// The view itself stays in single selection; the model keeps the chosen rows. The setting is not
// stored here, so call this after SetGridModel.
void DataGrid::SetMultiSelect(bool on) {
    if (model_ != nullptr)
        model_->SetMultiSelect(on);
}

// Left empty to switch off Qt's type-ahead, which would move the current row to a matching cell.
void DataGrid::keyboardSearch(const QString&) {}

void DataGrid::FollowModelRow(int row) {
    // Set while currentChanged is moving the model's cursor: the model's answering signal then
    // ends here, as the view is already on the row.
    if (following_ || model_ == nullptr)
        return;
    following_ = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
    } else {
        const int column = std::max(currentIndex().column(), 0);
        // The window must hold the row before WindowRow is asked for its place there.
        KeepInWindow(row);
        // Persistent: scrolling to the row may move the window on.
        const QPersistentModelIndex index = window_->index(window_->WindowRow(row), column);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    }
    following_ = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Taken before the view scrolls to the row, which may move the window.
    const int row = current.isValid() && window_ != nullptr ? window_->SourceRow(current.row()) : -1;
    const bool moved = current.row() != previous.row();
    QTableView::currentChanged(current, previous);
    // The marker moves with the current row.
    if (moved)
        verticalHeader()->viewport()->update();
    // A move within the row changes only the column, which the model's cursor does not have.
    if (following_ || model_ == nullptr || row < 0 || !moved)
        return;
    following_ = true;
    model_->MoveCursorToRow(row);
    following_ = false;
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
        // Qt's own handling would stop at the window's first or last row. Home and End without
        // Ctrl still go to Qt.
        if ((event->modifiers() & Qt::ControlModifier) != 0 && window_ != nullptr && window_->Windowed()) {
            // The first or last row of the model, which the window may not hold.
            const int row = event->key() == Qt::Key_End ? window_->TotalRows() - 1 : 0;
            const int column = std::max(currentIndex().column(), 0);
            KeepInWindow(row);
            const QPersistentModelIndex index = window_->index(window_->WindowRow(row), column);
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollTo(index);
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QTableView::keyPressEvent(event);
        // Shifts the window as soon as the cursor nears its edge, so the next key press finds rows
        // beyond it.
        KeepInWindow(CurrentModelRow());
        return;
    default:
        // Left to the window: it started a search, opened a row or accepted it.
        event->ignore();
        return;
    }
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // A double click below the last row reports -1. The base class is not called, so Qt's
    // doubleClicked signal is not emitted.
    emit rowDoubleClicked(index.isValid() && window_ != nullptr ? window_->SourceRow(index.row()) : -1);
    event->accept();
}

} // namespace orvel
