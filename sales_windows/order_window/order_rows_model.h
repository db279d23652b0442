#pragma once

#include "sales_windows/order_window/order_row_text.h"

#include <QAbstractTableModel>

#include <functional>

namespace orvel {

class BC1Myyntila;

// The order window's row table as a view over the order's rows: line n shows
// row n - 1 as its fixed-pitch text, computed from the row each time the line
// is drawn, so the table never holds a copy that could fall behind. Column 0
// marks the active line, column 1 holds the text; the heading is column 1's
// header. The table has RowLimit - 1 lines (the limit counts the heading),
// lines past the last row are blank.
class OrderRowsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // The rows of another document: how many there are, and the text values
    // of the row at a 0-based index below that count.
    struct RowSource {
        std::function<int()> count;
        std::function<RowTextValues(int index)> values;
    };

    OrderRowsModel(const BC1Myyntila& order, QObject* parent);
    OrderRowsModel(RowSource source, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Read again at form creation, when the settings may have changed.
    void SetLayout(const OrderRowLayout& layout);
    const QString& Heading() const { return heading_; }

    int RowLimit() const { return rowLimit_; }
    // Grows or shrinks the table to limit - 1 lines (at least one).
    void SetRowLimit(int limit);
    // The marked line (1-based; 0 marks none).
    int ActiveLine() const { return activeLine_; }
    void SetActiveLine(int line);
    // Every line drawn again from the rows.
    void Redraw();

private:
    const BC1Myyntila* order_ = nullptr;
    RowSource source_;
    OrderRowLayout layout_;
    QString heading_;
    int rowLimit_ = 2;
    int activeLine_ = 1;
};

} // namespace orvel
