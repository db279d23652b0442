#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace orvel {

// The texts of a grid, one block of bytes a row: the ends of its cells, then
// the cells in UTF-8. A sheet of a million rows read for an import takes a
// few hundred bytes a row this way, where a cell object each would take well
// over a kilobyte.
class TextRows {
public:
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Cells of the widest row.
    int ColumnCount() const { return widest_; }
    // Empty outside the data.
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    // Replaces a whole row; cells past the last non-empty one are dropped.
    void SetRow(int row, const std::vector<QString>& cells);
    void Clear();

private:
    static std::vector<QString> CellsOf(const QByteArray& block);

    std::vector<QByteArray> rows_;
    int widest_ = 0;
};

} // namespace orvel
