#pragma once

#include "core/data_controls.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace orvel {

enum class ColumnKind { Text, Number, Date };

// One column of a grid as the list print and export see it. Widths are the
// grid's pixels at its own font (FontPointSize of the grid).
struct ListColumn {
    QString caption;
    QString fieldName;
    int width = 64;
    bool visible = true;
    Qt::Alignment alignment = Qt::AlignLeft;
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    ColumnKind kind = ColumnKind::Text;
    int decimals = 2; // numbers: decimals shown in the grid and in the export
};

// Pixels that show characters average characters of a pointSize font on a
// 96 dpi screen, for grids that declare their widths in characters.
int ColumnWidthFromCharacters(int characters, int pointSize);

// What a grid offers: its whole column collection in order (hidden columns
// included, so 1-based positions count them) and its font size.
class ListGrid {
public:
    virtual ~ListGrid() = default;
    virtual QList<ListColumn> Columns() const = 0;
    virtual int FontPointSize() const { return 8; }
};

// The rows behind a grid, walked from the first in the shown order. Column
// numbers are those of the grid's column collection. The busy-state members
// (DataControls) keep the grid on its row while the list is printed.
class ListDataset : public DataControls {
public:
    virtual bool First() = 0; // false when there are no rows
    virtual bool Next() = 0;  // false past the last row
    virtual QVariant Value(int column) const = 0;
    // The text the grid shows; by default the value formatted by its kind.
    virtual QString Text(int column, const ListColumn& format) const;
};

// The text of a value as the grid shows it under Finnish settings: numbers with
// a decimal comma and the column's decimals, dates d.M.yyyy (QDate or a day
// number from 30.12.1899, 0 empty).
QString FormatListValue(const QVariant& value, const ListColumn& column);
double ListNumber(const QVariant& value); // 0 for anything but a number
QDate ListDate(const QVariant& value);

// A grid and its rows held in memory.
class MemoryList : public ListGrid, public ListDataset {
public:
    QList<ListColumn> columns;
    QList<QVariantList> rows;
    int fontPointSize = 8;

    QList<ListColumn> Columns() const override { return columns; }
    int FontPointSize() const override { return fontPointSize; }
    bool First() override;
    bool Next() override;
    QVariant Value(int column) const override;
    int CurrentRow() const { return current_; }
    void SetCurrentRow(int row) { current_ = row; }
    bool ControlsDisabled() const { return disabled_ > 0; }

    QVariant GetBookmark() override { return current_; }
    void GotoBookmark(const QVariant& bookmark) override { current_ = bookmark.toInt(); }
    bool IsEmpty() const override { return rows.isEmpty(); }
    void DisableControls() override { ++disabled_; }
    void EnableControls() override { disabled_ = std::max(0, disabled_ - 1); }

private:
    int current_ = 0;
    int disabled_ = 0;
};

} // namespace orvel
