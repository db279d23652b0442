#pragma once

#include "data/products/product_search.h"

#include <QAbstractTableModel>

#include <vector>

namespace orvel {

// The rows of the product search for its grid: "Tuotenumero", "Tuotenimi"
// (both left-aligned) and "Myytävissä" (right-aligned, two decimals).
class ProductSearchModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ProductSearchModel(QObject* parent = nullptr);

    // Takes the rows of a search (a copy; the query may run again).
    void SetRows(std::vector<ProductSearchRow> rows);
    const ProductSearchRow* RowAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ProductSearchRow> rows_;
};

} // namespace orvel
