#pragma once

#include "purchasing/model/purchase_row_text.h"

#include <QAbstractTableModel>

namespace orvel {

class CLK1Ostotilaus;

// The purchase order's rows as one fixed-pitch text line each, with the
// heading line as the column's header and the row numbers as row headers.
class PurchaseRowsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    PurchaseRowsModel(CLK1Ostotilaus& order, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The rows have changed: every line is read again.
    void Refresh();
    const PurchaseRowTextLayout& Layout() const { return layout_; }

private:
    CLK1Ostotilaus& order_;
    PurchaseRowTextLayout layout_;
    QString heading_;
};

} // namespace orvel
