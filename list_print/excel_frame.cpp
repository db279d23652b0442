/*
 * Keeps a sheet as plain texts in grid_ and moves it between spreadsheet files, single cells and
 * numbers. The declared size, rowCount_ by columnCount_, is held apart from grid_ and can be
 * larger or smaller than what grid_ stores; the saves follow the declared size. Numbers are read
 * through ReadCellNumber, and the free functions below turn its refused or zeroed cells into
 * Finnish message text.
 */
#include "list_print/excel_frame.h"

#include "core/money.h"
#include "platform/sheet/csv.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/sheet/xlsx_writer.h"

#include <algorithm>
#include <cmath>

namespace orvel {

TVEK3ExcelFrame::TVEK3ExcelFrame(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("TVEK3ExcelFrame"));
}

void TVEK3ExcelFrame::LoadSheet(const QString& path, const QString& sheetName, const LoadProgress& progress) {
    grid_.Clear();
    int rows = 0;
    std::vector<QString> texts;
    SheetReadOptions limits;
    limits.progress = progress;
    try {
        ReadSheetRows(
            path, sheetName,
            [&](int row, std::vector<SheetCell>& cells) {
                texts.assign(cells.size(), QString());
                for (std::size_t c = 0; c < cells.size(); ++c)
                    texts[c] = cells[c].DisplayText();
                grid_.SetRow(row, texts);
                // The size follows the highest row index, not the number of calls: rows 0 and 4
                // alone make 5 rows.
                rows = std::max(rows, row + 1);
            },
            {}, limits);
    } catch (...) {
        // Rows delivered before the failure are dropped, so half a sheet cannot pass for a whole
        // one.
        grid_.Clear();
        throw;
    }
    // A sheet without cells still counts as one row and one column.
    rowCount_ = std::max(1, rows);
    columnCount_ = std::max(1, grid_.ColumnCount());
}

void TVEK3ExcelFrame::SaveSheet(const QString& path, const QString& sheetName) const {
    XlsxWriter writer(path);
    writer.AddSheet(sheetName);
    for (int r = 0; r < rowCount_; ++r) {
        for (int c = 0; c < columnCount_; ++c)
            writer.WriteText(r, c, Cell(c, r));
    }
    writer.Close();
}

void TVEK3ExcelFrame::SaveAsCsv(const QString& path, QChar separator) const {
    Sheet sheet;
    // A row that grid_ does not store has no text to copy, while the full declared counts still go
    // to WriteCsv.
    for (int r = 0; r < std::min(rowCount_, grid_.RowCount()); ++r) {
        for (int c = 0; c < columnCount_; ++c) {
            const QString text = grid_.Cell(r, c);
            if (!text.isEmpty())
                sheet.SetCell(r, c, SheetCell::Text(text));
        }
    }
    WriteCsv(path, sheet, rowCount_, columnCount_, separator);
}

void TVEK3ExcelFrame::SetRowCount(int rows) {
    // Only the declared size changes: texts beyond a smaller count stay in grid_, are left out of
    // the saves and come back when the count grows.
    rowCount_ = std::max(1, rows);
}
void TVEK3ExcelFrame::SetColumnCount(int columns) {
    columnCount_ = std::max(1, columns);
}

QString TVEK3ExcelFrame::Cell(int column, int row) const {
    // Callers give the column first and grid_ takes the row first; the order is swapped here and
    // in SetCell.
    return grid_.Cell(row, column);
}

void TVEK3ExcelFrame::SetCell(int column, int row, const QString& text) {
    if (column < 0 || row < 0)
        return;
    grid_.SetCell(row, column, text);
    // The size only grows here: column 6, row 0 in a new grid makes 7 columns and leaves 5 rows.
    rowCount_ = std::max(rowCount_, row + 1);
    columnCount_ = std::max(columnCount_, column + 1);
}

void TVEK3ExcelFrame::SetFloat(int column, int row, double value) {
    // The comma matters for reading back, because ReadCellNumber refuses a point: 1234.5 is stored
    // as "1234,50".
    SetCell(column, row, QString::asprintf("%.2f", value).replace(u'.', u','));
}

TVEK3ExcelFrame::CellNumber TVEK3ExcelFrame::ReadCellNumber(int column, int row) const {
    CellNumber cell;
    cell.text = Cell(column, row).trimmed();
    QString text = cell.text;
    text.remove(u' ');
    text.remove(QChar(0x00A0)); // the grouping space of Finnish numbers
    if (text.isEmpty())
        return cell;
    cell.reading = CellNumber::Reading::NotANumber;
    // Tested before the comma becomes a point, after which "1.5" and "1,5" would look alike.
    // "1.234,50" is refused here too.
    if (text.contains(u'.'))
        return cell;
    text.replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    // A number too large for a double ("1e999") fails as infinite.
    if (!ok && !std::isinf(value))
        return cell;
    // The limit itself is still accepted. An Unstorable cell keeps value 0, so a caller must look
    // at reading to tell it from a real zero.
    if (!ok || !std::isfinite(value) || std::fabs(value) > kFieldNumberLimit) {
        cell.reading = CellNumber::Reading::Unstorable;
        return cell;
    }
    cell.reading = CellNumber::Reading::Number;
    cell.value = value;
    return cell;
}

double TVEK3ExcelFrame::CellAsFloat(int column, int row) const {
    return ReadCellNumber(column, row).value;
}

namespace {

// The cell's text for a message: a long one is cut, so the box stays readable.
QString ShownCellText(const QString& text) {
    constexpr int kShown = 40;
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("…");
}

} // namespace

QString SheetCellPlace(int row, int column) {
    return QStringLiteral("Rivi %1, sarake %2").arg(row + 1).arg(SheetColumnName(column));
}

QString UnstorableCellReason(const TVEK3ExcelFrame::CellNumber& cell) {
    // The range is spelled out in the message, so a change of kFieldNumberLimit must be repeated
    // here.
    return QStringLiteral("'%1' ei ole luku, jonka voi tallentaa; luvun pitää olla välillä -999999999,99 ja "
                          "999999999,99")
        .arg(ShownCellText(cell.text));
}

QString UnstorableCellText(int row, int column, const TVEK3ExcelFrame::CellNumber& cell) {
    return SheetCellPlace(row, column) + QStringLiteral(": ") + UnstorableCellReason(cell);
}

QString ReadAsZeroCellText(int row, int column, const TVEK3ExcelFrame::CellNumber& cell) {
    // Both texts go into one arg call, so a "%2" inside a cell's text is not taken for a
    // placeholder.
    return QStringLiteral("%1: '%2'").arg(SheetCellPlace(row, column), ShownCellText(cell.text));
}

void ReadAsZeroCells::Add(const QString& text) {
    if (listed.size() < kListed)
        listed.append(text);
    // Counted even when no longer listed; Notice needs the difference. After 25 cells 20 are
    // listed and the notice adds "... ja 5 muuta solua".
    ++count;
}

QString ReadAsZeroCells::Notice() const {
    QString text = QStringLiteral("Näissä soluissa ei ollut lukua, ja ne luettiin nollaksi:");
    for (const QString& cell : listed)
        text += u'\n' + cell;
    if (count > listed.size())
        text += QStringLiteral("\n... ja %1 muuta solua").arg(count - listed.size());
    text += QStringLiteral("\nKorjaa solut ja lue tiedosto uudelleen, jos nolla ei ole oikea arvo.");
    return text;
}

} // namespace orvel
