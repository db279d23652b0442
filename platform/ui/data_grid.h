#pragma once

#include "platform/ui/grid_model.h"
#include "platform/ui/grid_window_model.h"

#include <QTableView>

class QScrollBar;

namespace orvel {

// The grid of a list window: a table view over a GridModel with the look of
// the program's lists (titles, a row indicator, column and row lines, whole
// rows selected, column widths in characters) and the current row kept in
// step with the model's cursor both ways.
//
// The view holds a window of the model's rows (GridWindowModel), so that
// nothing in Qt's view or headers grows with the rows of a large list. The
// grid moves the window as the user pages, scrolls or jumps, and a scroll bar
// of its own, over the view's, spans all the model's rows. Rows the grid
// speaks of (rowDoubleClicked, the model's current row) are the model's rows;
// the view's indexes (model(), currentIndex()) are the window's.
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

    // The rows the view holds at a time (tests use a small window).
    void SetWindowRows(int rows);
    const GridWindowModel* window() const { return window_; }
    // The model row of the view's current row; -1 for none.
    int CurrentModelRow() const;
    // The model row shown at the top of the screen.
    int TopModelRow() const;
    // The scroll bar over all the model's rows, shown while the view holds a
    // window of them.
    QScrollBar* RangeBar() const { return rangeBar_; }

signals:
    // A row was double-clicked (or the empty grid below the rows).
    void rowDoubleClicked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowModelRow(int row);
    // Tells the model how many rows a screen shows, so that one page holds it.
    void ReportScreenRows();
    // Keeps the row well inside the window, the screen showing the same rows.
    void KeepInWindow(int modelRow);
    // The view scrolled within the window, or the whole-range bar moved.
    void ViewScrolled();
    void RangeBarMoved(int top);
    // A current row that left the window with a move of it is replaced by the
    // nearest row on the screen.
    void KeepCurrentOnScreen(int wasModelRow);
    void UpdateRangeBar();
    int Margin() const;

    GridModel* model_ = nullptr;
    GridWindowModel* window_ = nullptr;
    QScrollBar* rangeBar_ = nullptr;
    int windowRows_ = GridWindowModel::kDefaultWindowRows;
    bool following_ = false;
    bool scrolling_ = false;
};

} // namespace orvel
