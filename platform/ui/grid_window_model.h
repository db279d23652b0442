#pragma once

#include <QAbstractTableModel>

namespace orvel {

class GridModel;

// The rows of a GridModel that a grid view holds at a time: a window of at
// most WindowRows() consecutive rows, which the grid moves along as the user
// pages and scrolls. Qt's table view and its headers keep state for every row
// they are told of (one header section per row, made again on every reset),
// so a view told of a million rows does a million rows' work on each reset;
// over the window that work stays the same at any size.
//
// The window is only what the view shows: printing, export and every walk
// over a list's rows read the GridModel, which has them all.
class GridWindowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridWindowModel(GridModel* source, QObject* parent = nullptr);

    // Large enough that a screen moves inside it for many pages between two
    // moves of the window; small enough that a view over it is cheap.
    static constexpr int kDefaultWindowRows = 1000;
    void SetWindowRows(int rows);
    int WindowRows() const { return windowRows_; }

    GridModel* source() const { return source_; }
    // The source row of the window's first row.
    int Offset() const { return offset_; }
    // The source's rows, of which the window shows a part.
    int TotalRows() const;
    // True when the source has more rows than the window holds.
    bool Windowed() const { return TotalRows() > windowRows_; }
    // The source row of a window row (-1 for -1), and the window row of a
    // source row (-1 outside the window).
    int SourceRow(int row) const { return row < 0 ? -1 : row + offset_; }
    int WindowRow(int sourceRow) const;

    // Moves the window to start at the source row (kept within the source's
    // rows). Persistent indexes (the view's current row and selection) follow
    // their rows; those of rows that leave the window become invalid. Returns
    // how many rows the window moved (positive: towards the end).
    int MoveTo(int first);
    // Moves the window, when needed, so that the source row lies at least
    // margin rows inside it (or the window reaches that end of the source);
    // the window is then centred on the row. Returns as MoveTo.
    int Keep(int sourceRow, int margin);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void ClampOffset();

    GridModel* source_;
    int windowRows_ = kDefaultWindowRows;
    int offset_ = 0;
};

} // namespace orvel
