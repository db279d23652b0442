#pragma once

#include "platform/sheet/sheet.h"

#include <QString>

namespace orvel {

// 8-bit and Unicode encodings of CSV files; the Windows programs that write
// price lists use Windows-1252.
enum class CsvEncoding { Windows1252, Latin1, Utf8 };

struct CsvOptions {
    CsvEncoding encoding = CsvEncoding::Windows1252;
    QChar separator = u'\0'; // '\0': ';' or ',', whichever the first line holds more of
};

// Readers of the three file kinds into one model. All throw SheetError with a
// Finnish text when the file cannot be opened or is not of its kind.
Workbook ReadXlsx(const QString& path);
Workbook ReadXls(const QString& path);
Workbook ReadCsv(const QString& path, const CsvOptions& options = {}); // one sheet named after the file
Sheet ParseCsv(const QString& text, QChar separator);

// Chooses the reader by the file's extension (.xlsx, .xls, .csv, .txt).
Workbook ReadWorkbook(const QString& path, const CsvOptions& csv = {});

} // namespace orvel
