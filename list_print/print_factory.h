#pragma once

#include "list_print/list_grid.h"
#include "platform/print/prepared_document.h"
#include "platform/sheet/sheet_names.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

namespace orvel {

// Where a finished list goes. The program's own output shows the preview
// window and the printer dialog; tests put their own in its place.
class ListPrintOutput {
public:
    virtual ~ListPrintOutput() = default;
    virtual void Preview(QObject* owner, const PreparedDocument& document) = 0;
    // The printer dialog, then the print as chosen there (a printer or a PDF
    // file, copies, pages): false when cancelled. Throws PrintError.
    virtual bool PrintWithDialog(QObject* owner, const PreparedDocument& document) = 0;
    // Throws PrintError when the printer cannot be used.
    virtual void Print(const PreparedDocument& document, const QString& printerName, int copies) = 0;
};

// Replaces the output for the rest of the program (null: the program's own).
ListPrintOutput* SetListPrintOutput(ListPrintOutput* output);

// The destination a menu item or button asks for: its "Tag" property
// (1 printer dialog, 2 preview, anything else print at once); a null sender or
// one without the property counts as 0.
int SenderTag(const QObject* sender);

// A document laid out by its window (a tree report view) to the destination
// the sender asks for, through the same output as the lists.
void OutputPreparedDocument(QObject* owner, QObject* sender, const PreparedDocument& document);

// One print or export of a list, whole: where it goes, its texts, its total
// columns and its VAT-number line. The positional functions below make one
// from their arguments and the sender's tag.
struct ListPrintJob {
    QObject* owner = nullptr;
    // 1 the printer dialog, 2 the preview, anything else printed at once.
    int destination = 0;
    QString title;
    // Empty: the print settings' own.
    QString subtitle;
    int rowLines = 1;
    // 0: the size of the print settings.
    int dataFontSize = 0;
    // 1-based positions in the grid's column collection, 0 none; a first 0
    // means no total line.
    std::array<int, 6> totals{};
    std::uint8_t vatNumber = 0;
};

// The list without totals, with the totals, and as a spreadsheet (totals and
// VAT-number line as the job says; the destination is not used).
void PrintList(const ListPrintJob& job, const ListGrid& grid, ListDataset& dataset);
void PrintListWithTotals(const ListPrintJob& job, const ListGrid& grid, ListDataset& dataset);
void ExportList(const ListPrintJob& job, const ListGrid& grid, ListDataset& dataset, const QString& fileName);

// The print factory of every list and report window. Each call keeps the data
// set on its row (DatasetBusyScope) whatever happens, shows no message of
// its own and lets print and file errors (PrintError, SheetError) reach the
// caller. Totals are 1-based positions in the grid's column collection.
void PrintGridList(QObject* owner, QObject* sender, const ListGrid& grid, ListDataset& dataset, int rowLines,
                   const QString& title, const QString& subtitle, int dataFontSize);

void PrintGridListWithTotals(QObject* owner, QObject* sender, const ListGrid& grid, ListDataset& dataset,
                             const QString& title, int total1, int total2, int total3, int total4, int total5,
                             int total6, const QString& subtitle, int dataFontSize, std::uint8_t vatNumber);

// Writes the list with its totals as a spreadsheet: a heading row of the
// visible columns' captions, one row per data row with numbers and dates
// typed, and the total line "Yhteensä". A file name ending ".xls" is written
// as ".xlsx".
void ExportGridListToXls(QObject* owner, QObject* sender, const ListGrid& grid, ListDataset& dataset,
                         const QString& title, int total1, int total2, int total3, int total4, int total5, int total6,
                         const QString& subtitle, const QString& fileName, std::uint8_t vatNumber);

// The spreadsheet name the program writes for a name a caller gives: ".xls"
// becomes ".xlsx"; the name (not its folder) is made safe as SafeFileNamePart
// does and cut between whole characters to fit the file system (255 bytes) and
// the path length spreadsheet programs open (218 characters, keeping at least
// 8 characters of the name); an empty name becomes "Taulukko".
QString SpreadsheetFileName(const QString& fileName);

// directory joined with fileName, or an empty text when the result would lie
// outside directory.
QString PathInsideDirectory(const QString& directory, const QString& fileName);

} // namespace orvel
