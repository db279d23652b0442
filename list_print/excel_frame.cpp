#include "list_print/excel_frame.h"

#include "platform/sheet/csv.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/sheet/xlsx_writer.h"

#include <QFileInfo>

namespace orvel {

TVEK3ExcelFrame::TVEK3ExcelFrame(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("TVEK3ExcelFrame"));
}

void TVEK3ExcelFrame::LoadSheet(const QString& path, const QString& sheetName) {
    const Workbook book = ReadWorkbook(path);
    const Sheet* sheet =
        sheetName.isEmpty() ? (book.sheets.empty() ? nullptr : &book.sheets.front()) : book.SheetByName(sheetName);
    if (sheet == nullptr)
        throw SheetError(
            QStringLiteral("Tiedostossa %1 ei ole taulukkoa %2").arg(QFileInfo(path).fileName(), sheetName));
    Sheet grid;
    grid.name = sheet->name;
    for (int r = 0; r < sheet->RowCount(); ++r) {
        const auto& cells = sheet->rows[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            const QString text = cells[static_cast<size_t>(c)].DisplayText();
            if (!text.isEmpty())
                grid.SetCell(r, c, SheetCell::Text(text));
        }
    }
    grid_ = std::move(grid);
    rowCount_ = std::max(1, sheet->RowCount());
    columnCount_ = std::max(1, sheet->ColumnCount());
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
    WriteCsv(path, grid_, rowCount_, columnCount_, separator);
}

void TVEK3ExcelFrame::SetRowCount(int rows) {
    rowCount_ = std::max(1, rows);
}
void TVEK3ExcelFrame::SetColumnCount(int columns) {
    columnCount_ = std::max(1, columns);
}

QString TVEK3ExcelFrame::Cell(int column, int row) const {
    return grid_.Cell(row, column).DisplayText();
}

void TVEK3ExcelFrame::SetCell(int column, int row, const QString& text) {
    if (column < 0 || row < 0)
        return;
    grid_.SetCell(row, column, SheetCell::Text(text));
    rowCount_ = std::max(rowCount_, row + 1);
    columnCount_ = std::max(columnCount_, column + 1);
}

void TVEK3ExcelFrame::SetFloat(int column, int row, double value) {
    SetCell(column, row, QString::asprintf("%.2f", value).replace(u'.', u','));
}

double TVEK3ExcelFrame::CellAsFloat(int column, int row) const {
    QString text = Cell(column, row).trimmed();
    text.remove(u' ');
    text.remove(QChar(0x00A0)); // the grouping space of Finnish numbers
    if (text.isEmpty() || text.contains(u'.'))
        return 0.0;
    text.replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace orvel
