#pragma once

#include "platform/sheet/sheet.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace orvel {

// 8-bit and Unicode encodings of CSV files; the Windows programs that write
// price lists use Windows-1252. A file that starts with a UTF-8 or UTF-16
// byte-order mark is read in that encoding whatever is chosen here.
enum class CsvEncoding { Windows1252, Latin1, Utf8 };

struct CsvOptions {
    CsvEncoding encoding = CsvEncoding::Windows1252;
    QChar separator = u'\0'; // '\0': ';' or ',', whichever the first line holds more of
};

// The user stopped a read through the progress callback. Callers that show
// reader errors end quietly on this one.
class SheetCancelled : public SheetError {
public:
    SheetCancelled() : SheetError(QStringLiteral("Taulukon luku keskeytettiin")) {}
};

// What a read may take. The defaults are the spreadsheet format's own limits
// and caps that keep a small hostile file from taking the memory or the time
// of the machine; a file past any of them is refused with a SheetError.
struct SheetReadOptions {
    int maxRows = kSheetMaxRows;
    int maxColumns = kSheetMaxColumns;
    int maxTextLength = kSheetMaxTextLength; // characters in one cell
    // Bytes of one part of an .xlsx after inflating, and of a whole CSV file.
    std::int64_t maxPartBytes = std::int64_t{256} << 20;
    // Bytes of one CSV line.
    std::int64_t maxLineBytes = std::int64_t{1} << 20;
    // Cell places the sheets may take in memory: every cell up to the last one
    // of its row, one for each row and one for each shared string.
    std::int64_t maxCells = std::int64_t{16} << 20;
    // Called as the read goes on with the work done so far out of the total
    // (bytes or rows); answering false stops the read with SheetCancelled.
    std::function<bool(std::int64_t done, std::int64_t total)> progress;
};

// One row of a sheet as a reader finds it: its number from 0 and its cells by
// column, up to the last one that holds something (empty ones between). The
// sink may move the cells away. CSV rows come in order, each once; .xlsx rows
// in the order the file holds them (in order, as spreadsheet programs write
// them; a row met twice comes twice).
using SheetRowSink = std::function<void(int row, std::vector<SheetCell>& cells)>;

// Reads one sheet (an empty name: the first) row by row, handing each row to
// the sink and keeping none, so that a sheet of a million rows costs only
// what the sink keeps. A CSV file's one sheet is named after the file. Throws
// as the readers below do, and SheetError when the file has no sheet of that
// name. An .xls file is read whole first (it holds at most 65,536 rows).
void ReadSheetRows(const QString& path, const QString& sheetName, const SheetRowSink& sink, const CsvOptions& csv = {},
                   const SheetReadOptions& limits = {});

// Readers of the three file kinds into one model. All throw SheetError with a
// Finnish text when the file cannot be opened, is not of its kind, is broken
// anywhere (no partial sheet is returned) or passes a limit of the options.
// The parsers' own messages go to the log, never to the terminal.
Workbook ReadXlsx(const QString& path, const SheetReadOptions& limits = {});
Workbook ReadXls(const QString& path, const SheetReadOptions& limits = {});
// One sheet named after the file. A field that begins with a quote runs to
// the next single quote, line breaks included; a quote that is never closed,
// or is followed by more than blanks before the separator or the line end,
// is refused with the line where its field begins. A quote inside a field
// that did not begin with one is a character of the field.
Workbook ReadCsv(const QString& path, const CsvOptions& options = {}, const SheetReadOptions& limits = {});
Sheet ParseCsv(const QString& text, QChar separator, const SheetReadOptions& limits = {});

// Chooses the reader by the file's extension (.xlsx, .xls, .csv, .txt).
Workbook ReadWorkbook(const QString& path, const CsvOptions& csv = {}, const SheetReadOptions& limits = {});

} // namespace orvel
