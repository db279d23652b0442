/*
 * Presents search results to a table view as three read-only columns. SetRows replaces the whole
 * content in one model reset, and the view then pulls texts and alignment through data and
 * headerData. Row access goes through RowAt, which answers null outside the range, so an invalid
 * index yields an empty value.
 */
#include "products/product_search_model.h"

#include "platform/ui/number_text.h"

namespace orvel {

namespace {

// The order is the column order on screen, and ColumnCount must stay last to equal 3. The search
// window sets its widths by the plain numbers 0 to 2, so a reordering has to be matched there.
enum Column { NumberColumn, NameColumn, AvailableColumn, ColumnCount };

} // namespace

ProductSearchModel::ProductSearchModel(QObject* parent) : QAbstractTableModel(parent) {}

void ProductSearchModel::SetRows(std::vector<ProductSearchRow> rows) {
    // The swap must stay between the two reset calls. A reset also clears the view's current row,
    // so the window has to select one again.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// The pointer is into rows_ and holds only until the next SetRows. An invalid index has row -1 and
// so gives null.
const ProductSearchRow* ProductSearchModel::RowAt(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return nullptr;
    return &rows_[static_cast<std::size_t>(row)];
}

int ProductSearchModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ProductSearchModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProductSearchModel::data(const QModelIndex& index, int role) const {
    const ProductSearchRow* row = RowAt(index.row());
    if (!row)
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == AvailableColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case NumberColumn:
        return row->Tuotenumero;
    case NameColumn:
        return row->Tuotenimi;
    case AvailableColumn:
        return ShowNumberText(row->Myytavissa, 2);
    default:
        return {};
    }
}

QVariant ProductSearchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return section == AvailableColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                          : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NumberColumn:
        return QStringLiteral("Tuotenumero");
    case NameColumn:
        return QStringLiteral("Tuotenimi");
    case AvailableColumn:
        return QStringLiteral("Myytävissä");
    default:
        return {};
    }
}

} // namespace orvel
