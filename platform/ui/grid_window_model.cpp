/*
 * Presents a sliding range of a larger source model's rows by adding an offset to each row before
 * passing the request on, so no cell is stored here. The offset is the only link between the two
 * numberings, and it must stay between 0 and the total rows less the window size. Row changes in
 * the source become a full reset that clamps the offset again, while moving the window is
 * announced as a layout change so that persistent indexes survive it.
 */
#include "platform/ui/grid_window_model.h"

#include "platform/ui/grid_model.h"

#include <algorithm>

namespace orvel {

GridWindowModel::GridWindowModel(GridModel* source, QObject* parent) : QAbstractTableModel(parent), source_(source) {
    // A change of the source's rows may move every row of the window: the
    // view takes the window again (a reset of at most WindowRows() rows).
    const auto begin = [this] { beginResetModel(); };
    // The offset is clamped before endResetModel because views read the model again as soon as the
    // reset ends, and a source that shrank could leave the old offset past its last rows.
    const auto end = [this] {
        ClampOffset();
        endResetModel();
    };
    connect(source_, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(source_, &QAbstractItemModel::modelReset, this, end);
    connect(source_, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
    connect(source_, &QAbstractItemModel::rowsInserted, this, end);
    connect(source_, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
    connect(source_, &QAbstractItemModel::rowsRemoved, this, end);
    connect(source_, &QAbstractItemModel::rowsAboutToBeMoved, this, begin);
    connect(source_, &QAbstractItemModel::rowsMoved, this, end);
    connect(source_, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
    connect(source_, &QAbstractItemModel::layoutChanged, this, end);
    // Columns are not windowed, so their numbers pass through unchanged and an insert or removal
    // needs no reset.
    connect(source_, &QAbstractItemModel::columnsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertColumns({}, first, last); });
    connect(source_, &QAbstractItemModel::columnsInserted, this, [this] { endInsertColumns(); });
    connect(source_, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { beginRemoveColumns({}, first, last); });
    connect(source_, &QAbstractItemModel::columnsRemoved, this, [this] { endRemoveColumns(); });
    connect(source_, &QAbstractItemModel::columnsAboutToBeMoved, this, begin);
    connect(source_, &QAbstractItemModel::columnsMoved, this, end);
    connect(source_, &QAbstractItemModel::dataChanged, this, &GridWindowModel::SourceDataChanged);
    connect(source_, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation == Qt::Horizontal)
                    emit headerDataChanged(orientation, first, last);
            });
}

void GridWindowModel::SetWindowRows(int rows) {
    beginResetModel();
    windowRows_ = std::max(rows, 1);
    ClampOffset();
    endResetModel();
}

int GridWindowModel::TotalRows() const {
    return source_->rowCount();
}

int GridWindowModel::WindowRow(int sourceRow) const {
    const int row = sourceRow - offset_;
    return sourceRow >= 0 && row >= 0 && row < rowCount() ? row : -1;
}

void GridWindowModel::ClampOffset() {
    // With 1500 source rows and a window of 1000 the offset may reach 500; with 300 rows it can
    // only be 0. The inner max keeps the upper bound from going below 0, which std::clamp does not
    // allow.
    offset_ = std::clamp(offset_, 0, std::max(TotalRows() - windowRows_, 0));
}

int GridWindowModel::MoveTo(int first) {
    const int rows = rowCount();
    first = std::clamp(first, 0, std::max(TotalRows() - rows, 0));
    const int shift = first - offset_;
    if (shift == 0)
        return 0;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after layoutAboutToBeChanged, since views and selection models may create persistent
    // indexes in answer to that signal.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        // A source row keeps its identity, so its window row falls by the shift: after a move of
        // 450, window row 900 becomes 450, while row 100 would be -350 and gets an invalid index.
        const int row = index.row() - shift;
        after.push_back(row >= 0 && row < rows ? createIndex(row, index.column()) : QModelIndex());
    }
    offset_ = first;
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return shift;
}

int GridWindowModel::Keep(int sourceRow, int margin) {
    if (!Windowed() || sourceRow < 0)
        return 0;
    const int rows = rowCount();
    // At most a quarter of the window, so the band between the margins stays at least half the
    // window and a row centred below falls inside it.
    margin = std::min(margin, rows / 4);
    const bool atStart = offset_ == 0;
    const bool atEnd = offset_ + rows >= TotalRows();
    const int low = atStart ? 0 : offset_ + margin;
    const int high = atEnd ? TotalRows() : offset_ + rows - margin;
    if (sourceRow >= low && sourceRow < high)
        return 0;
    // With offset 2000, 1000 rows and margin 100, the band is 2100 to 2899; source row 2950 asks
    // for a start of 2450, which MoveTo clamps near the ends.
    return MoveTo(sourceRow - rows / 2);
}

int GridWindowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::min(TotalRows(), windowRows_);
}

int GridWindowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : source_->columnCount();
}

QVariant GridWindowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    return source_->data(source_->index(SourceRow(index.row()), index.column()), role);
}

QVariant GridWindowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The row headers show no numbers: a window row has none of its own.
    return orientation == Qt::Horizontal ? source_->headerData(section, orientation, role) : QVariant();
}

Qt::ItemFlags GridWindowModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return source_->flags(source_->index(SourceRow(index.row()), index.column()));
}

void GridWindowModel::SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                        const QList<int>& roles) {
    // The changed range is cut to the window; one wholly outside it gives first > last and is
    // dropped.
    const int first = std::max(topLeft.row() - offset_, 0);
    const int last = std::min(bottomRight.row() - offset_, rowCount() - 1);
    if (first > last || columnCount() == 0)
        return;
    emit dataChanged(index(first, topLeft.column()), index(last, bottomRight.column()), roles);
}

} // namespace orvel
