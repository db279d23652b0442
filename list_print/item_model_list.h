#pragma once

#include "list_print/list_grid.h"

#include <QPointer>

class QAbstractItemModel;
class QTableView;

namespace orvel {

// A list window's grid for the print factory: the rows of a (lazily fetched)
// item model and its declared columns. With a table view the captions, widths,
// hidden columns and font come from the view, the current row is kept through
// the print and the view does not repaint while the rows are walked. A view
// that holds only a window of its rows names the model that has them all
// (rows); the rows are read from it.
class ItemModelList : public ListGrid, public ListDataset {
public:
    ItemModelList(QAbstractItemModel* model, QList<ListColumn> columns, int fontPointSize = 8);
    ItemModelList(QTableView* view, QList<ListColumn> columns, QAbstractItemModel* rows = nullptr);

    QList<ListColumn> Columns() const override;
    int FontPointSize() const override { return fontPointSize_; }
    bool First() override;
    bool Next() override;
    QVariant Value(int column) const override;
    QString Text(int column, const ListColumn& format) const override;

    QVariant GetBookmark() override;
    void GotoBookmark(const QVariant& bookmark) override;
    bool IsEmpty() const override;
    void DisableControls() override;
    void EnableControls() override;

private:
    bool Ensure(int row);

    QPointer<QAbstractItemModel> model_;
    QPointer<QTableView> view_;
    QList<ListColumn> columns_;
    int fontPointSize_ = 8;
    int row_ = 0;
};

} // namespace orvel
