/*
 * Keeps the reading of a sheet within the caller's limits and reports its progress. SheetBounds
 * checks places and text lengths, counts the room used and can stop the work through the progress
 * function. SheetRowCollector gathers the cells of one row at a time and hands the finished row to
 * a sink, charging it to the same count. RowsInto is the sink that builds a whole Sheet.
 */
#include "platform/sheet/sheet_bounds.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace orvel {

Q_LOGGING_CATEGORY(lcSheet, "orvel.sheet")

SheetBounds::SheetBounds(const SheetReadOptions& limits, const QString& path)
    : limits_(limits), path_(QDir::toNativeSeparators(path)) {}

// Row and column count from 0 and the limits are exclusive; the message counts from 1.
void SheetBounds::CheckPlace(std::int64_t row, std::int64_t column) const {
    if (row < 0 || column < 0 || row >= limits_.maxRows || column >= limits_.maxColumns)
        throw SheetError(QStringLiteral("Tiedostossa %1 on solu taulukon rajojen ulkopuolella (rivi %2, sarake %3); "
                                        "taulukossa voi olla enintään %4 riviä ja %5 saraketta")
                             .arg(path_)
                             .arg(row + 1)
                             .arg(column + 1)
                             .arg(limits_.maxRows)
                             .arg(limits_.maxColumns));
}

void SheetBounds::CheckText(const QString& text) const {
    if (text.size() > limits_.maxTextLength)
        throw SheetError(
            QStringLiteral("Tiedostossa %1 on teksti, jossa on yli %2 merkkiä").arg(path_).arg(limits_.maxTextLength));
}

// The count is a running total over the whole read and never goes down.
void SheetBounds::Take(std::int64_t places) {
    places_ += places;
    if (places_ > limits_.maxCells)
        throw SheetError(
            QStringLiteral("Tiedosto %1 on liian suuri luettavaksi (yli %2 solua)").arg(path_).arg(limits_.maxCells));
}

void SheetBounds::Put(Sheet& sheet, int row, int column, SheetCell cell) {
    CheckPlace(row, column);
    if (cell.kind == SheetCell::Kind::Text)
        CheckText(cell.text);
    // Padding counts as well as the cell itself: a first cell at row 4, column 2 takes five rows
    // and three cells, 8 places. Overwriting an existing cell takes none.
    std::int64_t growth = 0;
    if (row >= sheet.RowCount())
        growth += row + 1 - sheet.RowCount();
    const std::int64_t width = row < sheet.RowCount() ? static_cast<std::int64_t>(sheet.rows[row].size()) : 0;
    if (column >= width)
        growth += column + 1 - width;
    // Must come before SetCell, so that a far-off cell is refused before memory is set aside for
    // it.
    Take(growth);
    sheet.SetCell(row, column, std::move(cell));
}

bool SheetBounds::TryAdvance(std::int64_t done) {
    if (!limits_.progress || total_ <= 0) // nothing to show before the total is known
        return true;
    const std::int64_t total = total_;
    // Progress is told in thousandths, and the function is called only when that figure changes.
    // With a total of 200000, it moves every 200 steps.
    const std::int64_t shown = std::min<std::int64_t>(done, total) * 1000 / total;
    if (shown == lastShown_)
        return true;
    lastShown_ = shown;
    // False from the function means stop; Advance turns it into SheetCancelled.
    return limits_.progress(std::min(done, total), total);
}

void SheetBounds::Advance(std::int64_t done) {
    if (!TryAdvance(done))
        throw SheetCancelled();
}

void SheetRowCollector::Put(std::int64_t row, std::int64_t column, SheetCell cell) {
    bounds_.CheckPlace(row, column);
    if (cell.kind == SheetCell::Kind::Text)
        bounds_.CheckText(cell.text);
    // A new row number closes the row before it, so cells should come row by row; a row returned
    // to later reaches the sink a second time.
    if (row != row_) {
        Flush();
        row_ = row;
    }
    if (column >= static_cast<std::int64_t>(cells_.size()))
        cells_.resize(static_cast<std::size_t>(column) + 1);
    cells_[static_cast<std::size_t>(column)] = std::move(cell);
}

// Opens the row if no cell has, so a row without cells still reaches the sink.
void SheetRowCollector::EndRow(std::int64_t row) {
    bounds_.CheckPlace(row, 0);
    if (row != row_) {
        Flush();
        row_ = row;
    }
    Flush();
}

void SheetRowCollector::Flush() {
    if (row_ < 0)
        return;
    // One place for the row plus its cells, gaps included: values in columns 0 and 2 take 4.
    bounds_.Take(1 + static_cast<std::int64_t>(cells_.size()));
    const auto row = static_cast<int>(row_);
    row_ = -1;
    sink_(row, cells_);
    // The sink may have moved the cells out; clearing makes the vector fit for the next row.
    cells_.clear();
}

QString MissingSheet(const QString& path, const QString& sheetName) {
    return QStringLiteral("Tiedostossa %1 ei ole taulukkoa %2").arg(QFileInfo(path).fileName(), sheetName);
}

// The returned function refers to sheet, which must outlive it.
SheetRowSink RowsInto(Sheet& sheet) {
    return [&sheet](int row, std::vector<SheetCell>& cells) {
        if (row >= sheet.RowCount()) {
            sheet.rows.resize(static_cast<std::size_t>(row) + 1);
            sheet.rows[static_cast<std::size_t>(row)] = std::move(cells);
            return;
        }
        // The row exists already, so only filled cells are copied in; the gaps must not wipe out
        // earlier values.
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (cells[column].kind != SheetCell::Kind::Empty)
                sheet.SetCell(row, static_cast<int>(column), std::move(cells[column]));
        }
    };
}

} // namespace orvel
