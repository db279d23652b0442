#pragma once

#include "platform/ui/grid_model.h"

#include <QTableView>

namespace orvel {

// The grid of a list window: a table view over a GridModel with the look of
// the program's lists (titles, a row indicator, column and row lines, whole
// rows selected, column widths in characters) and the current row kept in
// step with the model's cursor both ways.
//
// Keys that the list window handles (letters and digits that start a search,
// Enter, Space, Insert, Delete) are not taken by the view: it passes them on
// to its window, and keeps only the moves between rows and columns.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    // Shows the model (not owned); column widths follow its columns.
    void SetGridModel(GridModel* model);
    GridModel* gridModel() const { return model_; }
    // Sets each column's width from its width in characters.
    void ApplyColumnWidths();
    // Whole rows selectable one by one with Ctrl and Shift, besides the current row.
    void SetMultiSelect(bool on);

    // No search by typing in the view: the window owns typing.
    void keyboardSearch(const QString& search) override;

signals:
    // A row was double-clicked (or the empty grid below the rows).
    void rowDoubleClicked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FollowModelRow(int row);
    // Tells the model how many rows a screen shows, so that one page holds it.
    void ReportScreenRows();

    GridModel* model_ = nullptr;
    bool following_ = false;
};

} // namespace orvel
