#pragma once

#include "list_print/text_rows.h"
#include "platform/sheet/sheet.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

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

    // Told as a sheet loads: the work done of the total; false stops the load.
    using LoadProgress = std::function<bool(std::int64_t done, std::int64_t total)>;
    // Loads a sheet of an .xlsx, .xls or .csv file (CSV in Windows-1252, ';'
    // or ','); an empty name takes the first sheet. The rows are kept as they
    // are read, only as texts. Throws SheetError, also when the file has no
    // sheet of that name, and SheetCancelled when progress answers false; the
    // grid is then empty.
    void LoadSheet(const QString& path, const QString& sheetName = QString(), const LoadProgress& progress = {});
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

    // How a cell read as a number went, and the number.
    struct CellNumber {
        enum class Reading {
            Empty,      // nothing in the cell: 0
            Number,     // value holds it
            NotANumber, // text that is no number with a decimal comma: read as 0
            Unstorable, // NaN, infinite or past kFieldNumberLimit: to be refused
        };
        Reading reading = Reading::Empty;
        double value = 0; // 0 unless Number
        QString text;     // the cell as shown, trimmed
    };
    // The cell's number: blanks at both ends and every space inside removed
    // (1 234,50 reads as 1234.5), then read with the decimal comma of the
    // program's Finnish settings.
    CellNumber ReadCellNumber(int column, int row) const;
    // ReadCellNumber's value: an empty cell, one that is not a number and one
    // that no field can hold give 0.
    double CellAsFloat(int column, int row) const;

private:
    TextRows grid_;
    int rowCount_ = 5;
    int columnCount_ = 5;
};

// "Rivi 12, sarake N" for row and column numbered from 0, as a spreadsheet
// shows them.
QString SheetCellPlace(int row, int column);
// "'<text>' ei ole luku, jonka voi tallentaa; ..." for a cell whose reading is
// Unstorable, and the same after its place ("Rivi 12, sarake N: ").
QString UnstorableCellReason(const TVEK3ExcelFrame::CellNumber& cell);
QString UnstorableCellText(int row, int column, const TVEK3ExcelFrame::CellNumber& cell);
// "Rivi 12, sarake N: '<text>'" for a cell read as 0.
QString ReadAsZeroCellText(int row, int column, const TVEK3ExcelFrame::CellNumber& cell);
// The cells read as 0 that a run tells the user of: the first kListed of
// them and how many there were.
struct ReadAsZeroCells {
    static constexpr int kListed = 20;
    QStringList listed;
    int count = 0;
    void Add(const QString& text);
    // The notice: which cells held no number and were read as 0, one a line,
    // then how many more, and what to do.
    QString Notice() const;
};

} // namespace orvel
