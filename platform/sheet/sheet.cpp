/*
 * Holds the cell and sheet operations that do not depend on a file format: day numbers to dates
 * and back, display text, and access to a grid whose rows differ in length. Reading outside the
 * data gives a shared empty cell, while writing there grows the grid.
 */
#include "platform/sheet/sheet.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace orvel {

namespace {

const QDate kEpoch(1899, 12, 30);

} // namespace

QString SheetColumnName(int column) {
    QString letters;
    // Letters have no zero, so each step takes one off first: column 27 starts as n = 28, gives B,
    // then n = 1 gives A, making "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

double DayNumberFromDate(const QDate& date) {
    return date.isValid() ? static_cast<double>(kEpoch.daysTo(date)) : 0.0;
}

QDate DateFromDayNumber(double dayNumber) {
    // Rounding down drops the time of day, also before the epoch: -0.5 belongs to day -1.
    return kEpoch.addDays(static_cast<qint64>(std::floor(dayNumber)));
}

SheetCell SheetCell::Date(const QDate& date) {
    // An invalid date becomes an empty cell, not day 0, which is a real date.
    return date.isValid() ? Date(DayNumberFromDate(date)) : SheetCell();
}

QDate SheetCell::AsDate() const {
    return kind == Kind::Date ? DateFromDayNumber(number) : QDate();
}

QString SheetCell::DisplayText() const {
    switch (kind) {
    case Kind::Empty:
        return {};
    case Kind::Text:
        return text;
    case Kind::Boolean:
        return number != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Date:
        return AsDate().toString(QStringLiteral("d.M.yyyy"));
    case Kind::Number: {
        // Fifteen digits hide binary rounding noise (0.1 + 0.2 shows as 0,3), but from 1e15 up
        // this form turns to an exponent.
        QString out = QString::number(number, 'g', 15);
        if (out.contains(u'e')) // keep whole values readable
            out = QString::number(number, 'f', 0);
        out.replace(u'.', u',');
        return out;
    }
    }
    return {};
}

int Sheet::ColumnCount() const {
    size_t widest = 0;
    for (const auto& row : rows)
        widest = std::max(widest, row.size());
    return static_cast<int>(widest);
}

const SheetCell& Sheet::Cell(int row, int column) const {
    static const SheetCell empty;
    if (row < 0 || column < 0 || row >= RowCount())
        return empty;
    const auto& cells = rows[static_cast<size_t>(row)];
    return column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)] : empty;
}

// Only the row written to is widened; rows added before it stay without cells.
void Sheet::SetCell(int row, int column, SheetCell cell) {
    if (row < 0 || column < 0)
        return;
    if (row >= RowCount())
        rows.resize(static_cast<size_t>(row) + 1);
    auto& cells = rows[static_cast<size_t>(row)];
    if (column >= static_cast<int>(cells.size()))
        cells.resize(static_cast<size_t>(column) + 1);
    cells[static_cast<size_t>(column)] = std::move(cell);
}

// The first match wins; the pointer holds only until sheets changes.
const Sheet* Workbook::SheetByName(const QString& name) const {
    for (const Sheet& sheet : sheets) {
        if (sheet.name.compare(name, Qt::CaseInsensitive) == 0)
            return &sheet;
    }
    return nullptr;
}

} // namespace orvel
