#pragma once

#include <QHash>
#include <QString>

namespace orvel::store {
class Dialect;
}

namespace orvel {

// Builds a report as one INSERT ... SELECT into its work table, so the rows are
// computed by the engine without a round trip per row. Each work-table column
// gets an SQL expression over the select's row; a column given none is written
// as a cleared DO3Raportti is (Clear). Every column is stored as a row written
// through the cursor stores it (store::CoerceToColumn): an empty text and a
// date of 0 as null, a number as it is, so a report's rows compare, sort and
// filter alike however they were written.
//
// The amounts are rounded as RoundHalfAway rounds (core/money.h): the same
// multiplication, addition of a half and truncation, in doubles, so a report
// built here gives the cents that the row-by-row calculations give.
class ReportInsert {
public:
    explicit ReportInsert(const store::Dialect& dialect) : dialect_(dialect) {}

    // The expression of a work-table column (a name of RaporttiDeclaration).
    void Set(const char* column, const QString& expression);
    // "INSERT INTO workTable (every column) SELECT the expressions FROM from".
    QString Sql(const QString& workTable, const QString& from) const;
    // The same, where a row whose key the work table holds already (or that
    // the select gives twice) is left out instead of failing the statement:
    // the first row of a key stays.
    QString SqlSkippingDuplicates(const QString& workTable, const QString& from) const;

    // expression rounded to decimals, halves away from zero.
    QString RoundHalfAway(const QString& expression, int decimals) const;
    // "expression does not round to zero at decimals" (the negation of IsZeroAt).
    static QString NotZeroAt(const QString& expression, int decimals);
    // select with the dialect's fence: a select of a FROM clause whose
    // columns the outer query names more than once (a rounded amount that
    // the next step rounds again) is computed once per row.
    QString Fenced(const QString& select) const;
    // A double as an SQL number that reads back as the same double.
    static QString Number(double value);
    const store::Dialect& Dialect() const { return dialect_; }

private:
    const store::Dialect& dialect_;
    QHash<QString, QString> expressions_;
};

} // namespace orvel
