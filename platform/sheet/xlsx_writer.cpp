/*
 * Turns sheets of typed cells into an .xlsx file through libxlsxwriter, with user-facing error
 * texts in Finnish. The writer opens the workbook when constructed, and AddSheet picks the
 * worksheet that all later writes go to, so it has to come before any of them. Library results
 * pass through Check, which logs and throws, while Close finishes the file and reports its own
 * failure. WriteWorkbookXlsx drives the whole sequence for a workbook already in memory.
 */
#include "platform/sheet/xlsx_writer.h"

#include "platform/sheet/sheet_bounds.h"
#include "platform/sheet/sheet_names.h"

#include <QDir>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <clocale>
#include <locale.h>

namespace orvel {

namespace {

// The writer's errors in the user's words; its own English text goes to the
// log.
QString ErrorText(lxw_error error) {
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("tiedostoa ei voi luoda (tarkista kansio, kirjoitusoikeus ja nimen pituus)");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("väliaikaistiedostoa ei voi käyttää");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("muisti ei riitä");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("teksti on yli %1 merkkiä").arg(kSheetMaxTextLength);
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("solu on taulukon rajojen ulkopuolella");
    default:
        return QStringLiteral("kirjoitusvirhe %1").arg(static_cast<int>(error));
    }
}

} // namespace

// If either locale call fails, both pointers stay null and the thread keeps the locale it had.
XlsxWriter::CNumbers::CNumbers() : c_(nullptr), previous_(nullptr) {
    // The thread's locale with its numbers from "C"; the other categories
    // (the character set among them) stay as they are.
    const locale_t base = duplocale(uselocale(static_cast<locale_t>(nullptr)));
    if (base == static_cast<locale_t>(nullptr))
        return;
    const locale_t c = newlocale(LC_NUMERIC_MASK, "C", base);
    if (c == static_cast<locale_t>(nullptr)) {
        freelocale(base);
        return;
    }
    // A successful newlocale takes over base, so from here only c is left to free; on failure
    // above, base is still ours.
    c_ = c;
    previous_ = uselocale(c);
}

XlsxWriter::CNumbers::~CNumbers() {
    if (c_ == nullptr)
        return;
    // The old locale goes back first, because a locale still in use must not be freed. uselocale
    // acts on the calling thread alone, so the writer has to be destroyed on the thread that made
    // it.
    uselocale(static_cast<locale_t>(previous_));
    freelocale(static_cast<locale_t>(c_));
}

// cNumbers_ is the first member, so the numeric locale is set before the workbook opens and
// restored only after the destructor's body has closed it.
XlsxWriter::XlsxWriter(const QString& path) : path_(path) {
    lxw_workbook_options options = {};
    // In this mode the library flushes a row once a later one is started, which is why rows must
    // come in increasing order.
    options.constant_memory = LXW_TRUE;
    // Temporary files go to the target's own folder. The bytes sit in a named variable because
    // options holds only a pointer to them.
    const QByteArray tmpdir = QFileInfo(path).absolutePath().toLocal8Bit();
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    workbook_ = workbook_new_opt(path.toLocal8Bit().constData(), &options);
    if (workbook_ == nullptr)
        throw SheetError(QStringLiteral("Tiedostoa %1 ei voi luoda").arg(path));
    heading_ = workbook_add_format(workbook_);
    format_set_bold(heading_);
    date_ = workbook_add_format(workbook_);
    // The cell holds a day serial and the format makes it a date: 45292 shows as 1.1.2024.
    format_set_num_format(date_, "d.m.yyyy");
}

XlsxWriter::~XlsxWriter() {
    if (workbook_ != nullptr)
        workbook_close(workbook_); // an abandoned writer still frees its memory
}

void XlsxWriter::Check(int error, const char* what) {
    if (error == LXW_NO_ERROR)
        return;
    const auto code = static_cast<lxw_error>(error);
    qCWarning(lcSheet) << "writing" << what << "into" << path_ << "failed:" << lxw_strerror(code);
    throw SheetError(
        QStringLiteral("Taulukkoon %1 ei voi kirjoittaa: %2").arg(QDir::toNativeSeparators(path_), ErrorText(code)));
}

void XlsxWriter::AddSheet(const QString& name) {
    ++sheetCount_;
    // Sheet names are unique without regard to case; a repeated one gets the
    // sheet's number, cut so that the whole still fits.
    QString clean = CleanSheetName(name, sheetCount_);
    // For example, a third sheet whose clean name is "Lista", when "lista" is taken, becomes
    // "Lista (3)". The suffix has 4 characters, so the name is cut at 27 to stay within the 31
    // that Excel allows.
    if (sheetNames_.contains(clean.toCaseFolded())) {
        const QString number = QStringLiteral(" (%1)").arg(sheetCount_);
        clean = CutAtCharacterBoundary(clean, 31 - static_cast<int>(number.size())) + number;
    }
    sheetNames_.insert(clean.toCaseFolded());
    sheet_ = workbook_add_worksheet(workbook_, clean.toUtf8().constData());
    if (sheet_ == nullptr)
        throw SheetError(QStringLiteral("Taulukkoa %1 ei voi lisätä").arg(name));
}

void XlsxWriter::SetColumnWidth(int column, double characters) {
    Check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), characters,
                               nullptr),
          "column");
}

void XlsxWriter::WriteHeading(int row, int column, const QString& text) {
    Check(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                 text.toUtf8().constData(), heading_),
          "heading");
}

void XlsxWriter::WriteText(int row, int column, const QString& text) {
    if (text.isEmpty())
        return;
    Check(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                 text.toUtf8().constData(), nullptr),
          "text");
}

// Gives the shared format for 0 to 6 decimals, made on first use and kept in its slot of numbers_:
// 0 gives "0", 2 gives "0.00". Other values, the default -1 among them, give null, which means the
// general format.
lxw_format* XlsxWriter::NumberFormat(int decimals) {
    if (decimals < 0 || decimals > 6)
        return nullptr;
    lxw_format*& format = numbers_[decimals];
    if (format == nullptr) {
        format = workbook_add_format(workbook_);
        const QByteArray code = decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
        format_set_num_format(format, code.constData());
    }
    return format;
}

// Decimals affect only the display: 12.347 with 2 decimals shows as 12.35, but the cell keeps
// 12.347.
void XlsxWriter::WriteNumber(int row, int column, double value, int decimals) {
    Check(worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), value,
                                 NumberFormat(decimals)),
          "number");
}

void XlsxWriter::WriteDate(int row, int column, double dayNumber) {
    if (dayNumber == 0)
        return;
    Check(worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), dayNumber, date_),
          "date");
}

void XlsxWriter::WriteCell(int row, int column, const SheetCell& cell) {
    switch (cell.kind) {
    case SheetCell::Kind::Empty:
        break;
    case SheetCell::Kind::Text:
        WriteText(row, column, cell.text);
        break;
    case SheetCell::Kind::Number:
        WriteNumber(row, column, cell.number);
        break;
    case SheetCell::Kind::Date:
        WriteDate(row, column, cell.number);
        break;
    // Booleans share the number field; anything but 0 is written as TRUE.
    case SheetCell::Kind::Boolean:
        Check(worksheet_write_boolean(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                      cell.number != 0, nullptr),
              "boolean");
        break;
    }
}

void XlsxWriter::Close() {
    if (workbook_ == nullptr)
        return;
    // A workbook needs at least one sheet, so an empty one gets a blank sheet.
    if (sheetCount_ == 0)
        AddSheet(QStringLiteral("Taulukko1"));
    const lxw_error error = workbook_close(workbook_);
    // workbook_close frees the workbook even when it fails, so the pointer is cleared before the
    // throw; otherwise the destructor would close it again.
    workbook_ = nullptr;
    if (error != LXW_NO_ERROR) {
        qCWarning(lcSheet) << "closing" << path_ << "failed:" << lxw_strerror(error);
        throw SheetError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa: %2")
                             .arg(QDir::toNativeSeparators(path_), ErrorText(error)));
    }
}

void WriteWorkbookXlsx(const QString& path, const Workbook& workbook, bool headingRow) {
    XlsxWriter writer(path);
    for (const Sheet& sheet : workbook.sheets) {
        writer.AddSheet(sheet.name);
        for (int r = 0; r < sheet.RowCount(); ++r) {
            const auto& cells = sheet.rows[static_cast<size_t>(r)];
            for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
                const SheetCell& cell = cells[static_cast<size_t>(c)];
                // Only text in the first row turns bold; a number or date there keeps its usual
                // format.
                if (headingRow && r == 0 && cell.kind == SheetCell::Kind::Text)
                    writer.WriteHeading(r, c, cell.text);
                else
                    writer.WriteCell(r, c, cell);
            }
        }
    }
    // Called explicitly because the destructor discards the result of closing, and a failed write
    // would go unnoticed.
    writer.Close();
}

} // namespace orvel
