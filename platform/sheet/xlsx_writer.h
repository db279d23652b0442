#pragma once

#include "platform/sheet/sheet.h"

#include <QSet>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace orvel {

// Writes an .xlsx file row by row, so a large list never sits in memory twice.
// Numbers stay numbers and dates are date serials with a date format. Rows
// must be written in increasing order within a sheet. Errors throw SheetError;
// the file is complete only after Close.
class XlsxWriter {
public:
    explicit XlsxWriter(const QString& path);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    // The name is cleaned and cut as spreadsheet programs require
    // (CleanSheetName); a name already used gets the sheet's number.
    void AddSheet(const QString& name);
    void SetColumnWidth(int column, double characters);
    void WriteHeading(int row, int column, const QString& text); // bold
    void WriteText(int row, int column, const QString& text);
    void WriteNumber(int row, int column, double value, int decimals = -1); // -1: general format
    void WriteDate(int row, int column, double dayNumber);                  // 0 writes nothing
    void WriteCell(int row, int column, const SheetCell& cell);
    void Close();

private:
    lxw_format* NumberFormat(int decimals);
    void Check(int error, const char* what);

    // libxlsxwriter prints numbers (cells, column widths) with the C
    // library's printf, which follows the locale: under a Finnish one 12.5
    // would be written "12,5", which no spreadsheet program reads. This
    // thread's numbers stay in the C locale while the writer lives.
    class CNumbers {
    public:
        CNumbers();
        ~CNumbers();
        CNumbers(const CNumbers&) = delete;
        CNumbers& operator=(const CNumbers&) = delete;

    private:
        void* c_;
        void* previous_;
    };
    CNumbers cNumbers_;

    QString path_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* heading_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* numbers_[7] = {};
    int sheetCount_ = 0;
    QSet<QString> sheetNames_;
};

// The whole workbook in one call; the first row of each sheet in bold when
// headingRow is set.
void WriteWorkbookXlsx(const QString& path, const Workbook& workbook, bool headingRow = true);

} // namespace orvel
