#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace orvel {

class OlderQuery;
class ReportInsert;

// What the receivables and the payables at a date build alike. The stage
// tables hold today's state only, so the amount an invoice had open at the
// date is added up from contributions: its open amount today, and what was
// booked on it after the date. Each contribution is an amount rounded to
// cents; a contribution select gives the invoice's list number as x_list, the
// rounded amount in cents as x_cents (a whole number held in a double, which
// sums exactly) and the columns the rows carry.

// The cents of a key row's open amount: amount in euros when flags has
// euroFlag, otherwise in markkas (divided by FimPerEur), as the stage lists
// read a row not yet converted; rounded half away from zero.
QString KeyRowCents(const ReportInsert& insert, const QString& amount, const QString& flags, int euroFlag);

// The cents of a payment's amount, divided by FimPerEur when inMarkkas (a
// condition) holds; rounded half away from zero.
QString PaymentCents(const ReportInsert& insert, const QString& amount, const QString& inMarkkas);

// The columns every row of a report at a date fills from the summed
// contributions (alias o) and the rate of the invoice's header: LISTA,
// LASKUSUMMA (the cents in euros), LASKUTUSKURSSI (the rate at 5 decimals)
// and VALUUTTA "EUR", bound to the query as ":eur".
void SetOpenAmountColumns(ReportInsert& insert, const QString& rate, OlderQuery& query);

// The contributions summed by invoice: one row per x_list with the sum of
// x_cents as x_cents and, under its own name, the greatest value of each
// carried column (the contributions of one invoice carry the same values).
QString SumByInvoice(const QStringList& contributions, const QStringList& carried);

// The key row of the invoice a payment was made on: the invoice's row in the
// paid stage table when it has one, otherwise its row in the open one. The
// rows are read once each, grouped by list number, so a build joins them
// instead of seeking a table per payment (the purchase stage tables have no
// index on the list number).
class PaidOrOpenKeyRow {
public:
    // Tables as the older query writes them ("{OSTOMAKS}"); listColumn the
    // key tables' list column; carried pairs of a key-row column and the name
    // it is carried as.
    PaidOrOpenKeyRow(QString paidTable, QString openTable, const char* listColumn,
                     std::vector<std::pair<const char*, QString>> carried);

    // FROM items to append after the payments: two LEFT JOINs on listExpression.
    QString Joins(const QString& listExpression) const;
    // The condition that the invoice has a key row in either table.
    QString Found() const;
    // The value of a carried column from the row that counts.
    QString Value(const QString& name) const;

private:
    QString Grouped(const QString& table) const;
    QString paidTable_;
    QString openTable_;
    const char* listColumn_;
    std::vector<std::pair<const char*, QString>> carried_;
};

// The same key row where the key tables have an index on the list number
// (the sales stage tables): each payment's key rows are sought through it,
// so a build reads the rows its payments name instead of grouping both
// tables whole.
class IndexedPaidOrOpenKeyRow {
public:
    // Tables as the older query writes them ("{MAKSETUT}"); listColumn the
    // key tables' list column; list the payment's list number (an expression).
    IndexedPaidOrOpenKeyRow(QString paidTable, QString openTable, const char* listColumn, QString list);

    // The condition that the invoice has a key row in either table.
    QString Found() const;
    // The value of a key-row column from the row that counts (the greatest
    // where the table holds several rows of the invoice).
    QString Value(const char* column) const;

private:
    QString Rows(const QString& table) const;
    QString paidTable_;
    QString openTable_;
    const char* listColumn_;
    QString list_;
};

} // namespace orvel
