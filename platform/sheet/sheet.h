#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <stdexcept>
#include <vector>

namespace orvel {

// The spreadsheet format's own limits: rows and columns of a sheet, and
// characters in one cell.
inline constexpr int kSheetMaxRows = 1048576;
inline constexpr int kSheetMaxColumns = 16384;
inline constexpr int kSheetMaxTextLength = 32767;

// A spreadsheet file that cannot be read or written; text is Finnish.
class SheetError : public std::runtime_error {
public:
    explicit SheetError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// One cell. Dates are day numbers from 30 December 1899 (the program's own
// date numbers and the spreadsheet serial numbers alike), a fraction for the
// time of day.
struct SheetCell {
    enum class Kind { Empty, Number, Text, Date, Boolean };
    Kind kind = Kind::Empty;
    double number = 0;
    QString text;

    static SheetCell Number(double value) { return {Kind::Number, value, {}}; }
    static SheetCell Text(const QString& value) { return {Kind::Text, 0, value}; }
    static SheetCell Date(double dayNumber) { return {Kind::Date, dayNumber, {}}; }
    static SheetCell Date(const QDate& date);
    static SheetCell Boolean(bool value) { return {Kind::Boolean, value ? 1.0 : 0.0, {}}; }

    bool IsEmpty() const { return kind == Kind::Empty || (kind == Kind::Text && text.isEmpty()); }
    QDate AsDate() const; // invalid unless a date
    // The text a grid shows: numbers in the shortest form with a decimal comma
    // and no grouping, dates as d.M.yyyy, booleans as 1 and 0.
    QString DisplayText() const;
    bool operator==(const SheetCell& other) const = default;
};

// Rows of cells, numbered from 0; rows may be shorter than others.
struct Sheet {
    QString name;
    std::vector<std::vector<SheetCell>> rows;

    int RowCount() const { return static_cast<int>(rows.size()); }
    int ColumnCount() const;                          // the longest row
    const SheetCell& Cell(int row, int column) const; // an empty cell outside the data
    void SetCell(int row, int column, SheetCell cell);
};

struct Workbook {
    std::vector<Sheet> sheets;
    const Sheet* SheetByName(const QString& name) const; // case-insensitive; null when absent
};

// The column's letters as a spreadsheet shows them: 0 is "A", 26 "AA".
QString SheetColumnName(int column);

double DayNumberFromDate(const QDate& date);
QDate DateFromDayNumber(double dayNumber);

} // namespace orvel
