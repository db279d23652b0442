#pragma once

#include "platform/sheet/sheet_reader.h"

#include <QLoggingCategory>
#include <QString>

#include <cstdint>
#include <vector>

namespace orvel {

Q_DECLARE_LOGGING_CATEGORY(lcSheet)

// Keeps one read inside its SheetReadOptions: places cells, counts what they
// take and reports progress. Every refusal throws SheetError naming the file.
class SheetBounds {
public:
    SheetBounds(const SheetReadOptions& limits, const QString& path);

    // Throws unless row and column (0-based) lie inside the sheet's limits.
    void CheckPlace(std::int64_t row, std::int64_t column) const;
    // Puts a non-empty cell into the sheet after checking its place, its text
    // and the cells the sheet would then take.
    void Put(Sheet& sheet, int row, int column, SheetCell cell);
    // Counts places taken outside a sheet (shared strings).
    void Take(std::int64_t places);
    // Throws unless the text fits in one cell.
    void CheckText(const QString& text) const;

    // The total of the work, then the work done so far; the callback hears of
    // each whole per mille once the total is set. Throws SheetCancelled when
    // it answers false.
    void SetTotal(std::int64_t total) { total_ = total; }
    std::int64_t Total() const { return total_; }
    void Advance(std::int64_t done);
    // As Advance, but answers false in place of throwing, for C callbacks.
    bool TryAdvance(std::int64_t done);

    const SheetReadOptions& Limits() const { return limits_; }
    const QString& Path() const { return path_; }

private:
    const SheetReadOptions& limits_;
    QString path_;
    std::int64_t places_ = 0;
    std::int64_t total_ = 0;
    std::int64_t lastShown_ = -1;
};

// Gathers the cells of one row at a time and hands the row to a sink when the
// next one begins, so that a reader keeps one row, not the sheet. Every row
// handed on counts its cells and one place for itself against the limits.
class SheetRowCollector {
public:
    SheetRowCollector(SheetBounds& bounds, const SheetRowSink& sink) : bounds_(bounds), sink_(sink) {}

    // Puts a non-empty cell after checking its place and text; a cell of
    // another row than the one gathered hands that one on first.
    void Put(std::int64_t row, std::int64_t column, SheetCell cell);
    // Hands the row on, also when it holds no cell (a CSV line of empty fields).
    void EndRow(std::int64_t row);
    // Hands on the row gathered, if any.
    void Flush();

private:
    SheetBounds& bounds_;
    const SheetRowSink& sink_;
    std::int64_t row_ = -1;
    std::vector<SheetCell> cells_;
};

// A sink that puts the rows into a sheet; a row handed on twice keeps the
// cells of both.
SheetRowSink RowsInto(Sheet& sheet);

// "Tiedostossa <file name> ei ole taulukkoa <name>".
QString MissingSheet(const QString& path, const QString& sheetName);

// ReadSheetRows of an .xlsx file.
void ReadXlsxRows(const QString& path, const QString& sheetName, const SheetRowSink& sink,
                  const SheetReadOptions& limits);

} // namespace orvel
