#pragma once

#include "platform/sheet/sheet.h"

#include <QByteArray>
#include <QString>

namespace orvel {

// The text as a spreadsheet that opens the CSV keeps it: one it would read as
// a formula (beginning with =, +, -, @, a tab or a carriage return) gets an
// apostrophe in front, the mark that makes a spreadsheet cell text. A plain
// number ("-12,50", "+5") stays a number unless numbersToo is set (a product
// number "-100" that must not become minus a hundred).
QString SpreadsheetText(const QString& text, bool numbersToo = false);

// CSV as the program's exports write it: separator ';', every row and column
// of the grid; a text cell through SpreadsheetText; double quotes in a value
// are doubled, and a value that then holds a quote, the separator or a line
// break is quoted, its CR LF pairs becoming the character 11; an empty cell is
// written as ""; lines end with CR LF; text in Windows-1252.
QByteArray CsvBytes(const Sheet& sheet, int rowCount, int columnCount, QChar separator = u';');

// Writes CsvBytes over an existing file of that name; throws SheetError.
void WriteCsv(const QString& path, const Sheet& sheet, int rowCount, int columnCount, QChar separator = u';');

} // namespace orvel
