/*
 * Presents document rows to a table view without storing their text. The rows come either from a
 * sales order or from a pair of callbacks, and data formats the requested one with the current
 * layout. The model does not watch the rows, so whoever changes them has to call Redraw, and the
 * number of lines follows SetRowLimit, not the number of rows.
 */
#include "sales_windows/order_window/order_rows_model.h"

#include "sales/model/sales_order.h"

namespace orvel {

namespace {

// The active line's mark in the row-header column.
const QString kActiveMark = QStringLiteral("\u25B6");

} // namespace

// Only the order's address is kept, so the order has to outlive the model. The other constructor
// leaves order_ null, which is how data knows to use the callbacks.
OrderRowsModel::OrderRowsModel(const BC1Myyntila& order, QObject* parent)
    : QAbstractTableModel(parent), order_(&order) {
    SetLayout(CurrentOrderRowLayout());
}

OrderRowsModel::OrderRowsModel(RowSource source, QObject* parent)
    : QAbstractTableModel(parent), source_(std::move(source)) {
    SetLayout(CurrentOrderRowLayout());
}

int OrderRowsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means the children of a cell, and a flat table has none.
    return parent.isValid() ? 0 : rowLimit_ - 1;
}

int OrderRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant OrderRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const int row = index.row();
    if (index.column() == 0)
        return row + 1 == activeLine_ ? kActiveMark : QString();
    if (order_ == nullptr) {
        // The bound is checked on every call, so values is not asked for a row past the end; such
        // lines are blank.
        if (row < 0 || row >= source_.count())
            return QString();
        return DocumentRowText(source_.values(row), layout_);
    }
    if (row < 0 || row >= static_cast<int>(order_->Rows.size()))
        return QString();
    return OrderRowText(*order_->Rows[static_cast<std::size_t>(row)], layout_);
}

QVariant OrderRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Lines are numbered from 1 where the row heading is shown.
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == 1 ? heading_ : QString();
}

Qt::ItemFlags OrderRowsModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void OrderRowsModel::SetLayout(const OrderRowLayout& layout) {
    layout_ = layout;
    heading_ = OrderRowHeading(layout.productNumberLength);
    emit headerDataChanged(Qt::Horizontal, 1, 1);
    Redraw();
}

void OrderRowsModel::SetRowLimit(int limit) {
    if (limit < 2)
        limit = 2;
    if (limit == rowLimit_)
        return;
    // A limit going from 5 to 8 means 4 lines become 7, so rows 4 to 6 are inserted; going back
    // removes the same three. The limit has to change between the begin and end calls, because
    // views read rowCount again after them.
    const int lines = rowLimit_ - 1;
    const int newLines = limit - 1;
    if (newLines > lines) {
        beginInsertRows(QModelIndex(), lines, newLines - 1);
        rowLimit_ = limit;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), newLines, lines - 1);
        rowLimit_ = limit;
        endRemoveRows();
    }
}

void OrderRowsModel::SetActiveLine(int line) {
    if (line == activeLine_)
        return;
    const int old = activeLine_;
    activeLine_ = line;
    // Just the mark column of the old and new line is redrawn. A line outside the table, including
    // 0 for no mark, is skipped.
    for (int changed : {old, line}) {
        if (changed >= 1 && changed < rowLimit_)
            emit dataChanged(index(changed - 1, 0), index(changed - 1, 0));
    }
}

void OrderRowsModel::Redraw() {
    if (rowLimit_ > 1)
        emit dataChanged(index(0, 0), index(rowLimit_ - 2, 1));
}

} // namespace orvel
