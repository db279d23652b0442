/*
 * Serves the order's rows to a table view as text, reading the order on each request and keeping
 * no copy of the rows. The layout is taken once at construction and shapes both the heading and
 * the lines, so the two stay aligned.
 */
#include "purchasing_windows/order_window/purchase_rows_model.h"

#include "purchasing/model/purchase_order.h"

namespace orvel {

PurchaseRowsModel::PurchaseRowsModel(CLK1Ostotilaus& order, QObject* parent)
    : QAbstractTableModel(parent), order_(order), layout_(CurrentPurchaseRowTextLayout()),
      heading_(PurchaseRowsHeading(layout_)) {}

int PurchaseRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.Rows.size());
}

int PurchaseRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant PurchaseRowsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(order_.Rows.size()))
        return {};
    return PurchaseRowText(*order_.Rows[static_cast<std::size_t>(index.row())], layout_);
}

QVariant PurchaseRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return heading_;
    // Sections count from 0, so the first row is headed 1.
    return section + 1;
}

void PurchaseRowsModel::Refresh() {
    // No row text is cached, so an empty reset is enough to make views read everything again.
    beginResetModel();
    endResetModel();
}

} // namespace orvel
