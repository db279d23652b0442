#pragma once

#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/schema.h"
#include "platform/store/value.h"

#include <QString>

#include <vector>

namespace orvel::store {

enum class CompareOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, IsNull, IsNotNull };

// One typed condition on a declared column.
struct Condition {
    QString field;
    CompareOp op = CompareOp::Equal;
    Value value;
};

// A filter as a tree of conditions joined by AND, OR and NOT. It becomes SQL
// only through FilterToSql, which binds every value: a literal never becomes
// SQL text.
struct FilterExpr {
    enum class Kind { Empty, Condition, And, Or, Not };
    Kind kind = Kind::Empty;
    store::Condition condition;
    std::vector<FilterExpr> children;

    bool IsEmpty() const { return kind == Kind::Empty; }
    static FilterExpr Where(const QString& field, CompareOp op, const Value& value = {});
    static FilterExpr And(std::vector<FilterExpr> parts);
    static FilterExpr Or(std::vector<FilterExpr> parts);
    static FilterExpr Not(FilterExpr part);
};

// Reads the engine's filter text, e.g. "(TILA = 0)", "(PVM >= '1.3.2024') AND
// (NIMI <> 'x' OR SUMMA < 10.5)", "NOT (A = 1)", "X IS NULL". Fields must be
// columns of the table; literals are numbers, quoted texts ('' or "" inside
// doubles the quote), TRUE, FALSE and NULL. A quoted literal on a date column
// is a date (d.M.yyyy or yyyy-MM-dd); on a date-time column a date with an
// optional time (hh:mm[:ss]). Literals are converted to the column's type.
// Throws StoreError: InvalidFilter for text it cannot read (also nesting
// deeper than kMaxFilterNesting), UnknownField for a field the table does not
// have.
FilterExpr ParseFilter(const QString& text, const TableDef& table);

// WHERE-clause text for the expression with "?" placeholders; the values are
// appended to params in order. Empty expression gives "1 = 1".
// Throws StoreError (UnknownField) for a field the table does not have.
QString FilterToSql(const FilterExpr& filter, const TableDef& table, const Dialect& dialect, Params& params);

// A value converted to what a column of that type stores (text cut to the
// column's size, empty text to null, 0 day number to null, booleans to 0/1). Throws StoreError
// (General) when text cannot be read as the column's number or date.
Value CoerceToColumn(const Value& value, const ColumnDef& column);

// A value as a search compares it with a column (filters, locates, key
// seeks, ranges): converted to the column's type like CoerceToColumn, but a
// text longer than the column and a fraction on a whole-number column stay
// as given, so they match no stored value instead of one they were cut to.
Value CoerceForComparison(const Value& value, const ColumnDef& column);

// Parentheses and NOTs nested deeper than this are refused as InvalidFilter.
inline constexpr int kMaxFilterNesting = 64;

// Quoted-literal reading used by the filter: d.M.yyyy or yyyy-MM-dd.
bool ParseDateText(const QString& text, int* dayNumber);

} // namespace orvel::store
