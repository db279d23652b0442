#pragma once

#include "platform/sheet/sheet.h"

#include <QObject>
#include <QString>

namespace orvel {

// An invisible sheet grid ("ExcelGrid") that the spreadsheet imports load
// sheets into and read numbers from, and that exports fill cell by cell and
// write as CSV. Cells hold texts as a grid shows them; rows and columns are
// numbered from 0 and row 0 holds the headings. A new grid has 5 columns and
// 5 rows.
class TVEK3ExcelFrame : public QObject {
    Q_OBJECT
public:
    explicit TVEK3ExcelFrame(QObject* owner = nullptr);

    // Loads a sheet of an .xlsx, .xls or .csv file (CSV in Windows-1252, ';'
    // or ','); an empty name takes the first sheet. Throws SheetError, also
    // when the file has no sheet of that name.
    void LoadSheet(const QString& path, const QString& sheetName = QString());
    // Writes the grid as an .xlsx file with one sheet of that name.
    void SaveSheet(const QString& path, const QString& sheetName) const;
    // Writes every row and column as CSV (see platform/sheet/csv.h); throws.
    void SaveAsCsv(const QString& path, QChar separator = u';') const;

    int RowCount() const { return rowCount_; }
    int ColumnCount() const { return columnCount_; }
    void SetRowCount(int rows);
    void SetColumnCount(int columns);
    void AddRow() { SetRowCount(rowCount_ + 1); }
    void AddColumn() { SetColumnCount(columnCount_ + 1); }

    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text); // grows the grid when needed
    void SetFloat(int column, int row, double value);       // "%.2f"

    // The cell's number: blanks at both ends and every space inside removed
    // (1 234,50 reads as 1234.5), then read with the decimal comma of the
    // program's Finnish settings. An empty cell, or one that is not a number,
    // gives 0.
    double CellAsFloat(int column, int row) const;

    const Sheet& ExcelGrid() const { return grid_; }

private:
    Sheet grid_;
    int rowCount_ = 5;
    int columnCount_ = 5;
};

} // namespace orvel
