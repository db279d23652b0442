/*
 * Reads an .xls file through FreeXL into a workbook held in memory. The handle class keeps the
 * file open for the whole read and closes it on a throw as well. For each sheet the code selects
 * it, asks its dimensions and walks them cell by cell; CellOf turns a FreeXL value into a
 * SheetCell, and SheetBounds places it and counts it against the limits. Selecting must come
 * first, as FreeXL answers for the active sheet.
 */
#include "platform/sheet/sheet_bounds.h"
#include "platform/sheet/sheet_reader.h"

#include <QDateTime>

#include <freexl.h>

namespace orvel {

namespace {

class XlsHandle {
public:
    explicit XlsHandle(const QString& path) {
        if (freexl_open(path.toLocal8Bit().constData(), &handle_) != FREEXL_OK) {
            handle_ = nullptr;
            throw SheetError(QStringLiteral("Tiedostoa %1 ei voi lukea xls-taulukkona").arg(path));
        }
    }
    ~XlsHandle() {
        if (handle_ != nullptr)
            freexl_close(handle_);
    }
    XlsHandle(const XlsHandle&) = delete;
    XlsHandle& operator=(const XlsHandle&) = delete;
    const void* get() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

// The texts belong to FreeXL, so they are turned into QString here and no pointer into the library
// leaves with the cell.
SheetCell CellOf(const FreeXL_CellValue& value) {
    switch (value.type) {
    case FREEXL_CELL_INT:
        return SheetCell::Number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return SheetCell::Number(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return SheetCell::Text(QString::fromUtf8(value.value.text_value));
    case FREEXL_CELL_DATE:
        return SheetCell::Date(QDate::fromString(QString::fromLatin1(value.value.text_value), Qt::ISODate));
    case FREEXL_CELL_DATETIME: {
        const QDateTime stamp =
            QDateTime::fromString(QString::fromLatin1(value.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!stamp.isValid())
            return SheetCell::Text(QString::fromLatin1(value.value.text_value));
        // The time becomes a fraction of a day: 18:00 is 64,800,000 ms, and divided by 86,400,000
        // that adds 0.75 to the day number.
        return SheetCell::Date(DayNumberFromDate(stamp.date()) + stamp.time().msecsSinceStartOfDay() / 86400000.0);
    }
    case FREEXL_CELL_TIME:
        return SheetCell::Text(QString::fromLatin1(value.value.text_value));
    default:
        return {};
    }
}

} // namespace

Workbook ReadXls(const QString& path, const SheetReadOptions& limits) {
    XlsHandle xls(path);
    SheetBounds bounds(limits, path);
    unsigned int count = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        throw SheetError(QStringLiteral("Tiedostoa %1 ei voi lukea xls-taulukkona").arg(path));
    Workbook book;
    for (unsigned short index = 0; index < count; ++index) {
        Sheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls.get(), index, &name) == FREEXL_OK && name != nullptr)
            sheet.name = QString::fromUtf8(name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(xls.get(), index) != FREEXL_OK ||
            freexl_worksheet_dimensions(xls.get(), &rows, &columns) != FREEXL_OK)
            throw SheetError(QStringLiteral("Tiedoston %1 taulukkoa %2 ei voi lukea").arg(path, sheet.name));
        // The last declared place is checked before any cell is fetched. The test for zero
        // matters, since the counts are unsigned and 0 - 1 would wrap to a huge row.
        if (rows > 0 && columns > 0)
            bounds.CheckPlace(rows - 1, columns - 1);
        // Progress is counted in rows of the sheet at hand, so the total is set anew for each
        // sheet.
        bounds.SetTotal(rows);
        for (unsigned int r = 0; r < rows; ++r) {
            bounds.Advance(r);
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(xls.get(), r, c, &value) != FREEXL_OK)
                    continue;
                SheetCell cell = CellOf(value);
                if (cell.kind != SheetCell::Kind::Empty)
                    bounds.Put(sheet, static_cast<int>(r), c, std::move(cell));
            }
        }
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

} // namespace orvel
