#pragma once

#include <QString>
#include <QStringList>

namespace orvel {

class OlderQuery;
class ReportCriteria;
class ReportInsert;
namespace store {
class Dialect;
}

// What the sales and the purchase invoice list build alike, over a select of
// invoice rows that gives x_list, x_name, x_number, x_date, x_total, x_vat,
// x_free, x_currency, x_rate, x_kind and x_type.

// The conditions of the criteria's invoice-date range on dateColumn, their
// values bound to the query.
QStringList InvoiceDateConditions(const QString& dateColumn, const ReportCriteria& criteria, OlderQuery& query);

// The FROM item of the key table (an older-store table name, written "{name}"
// for the query to place) under the alias k, read in its stored order: the
// headers are then found in about the order of their list numbers, which
// rises with the invoices as they are written. Walked by the invoice-date
// index instead, the key rows come in date order and each header is found
// at a random place: at 100,000 invoices the engine's page cache then no
// longer holds the pages, and the build takes ten times as long.
QString InvoiceKeyRowsFrom(const store::Dialect& dialect, const QString& keyTable);

// The rows with their amounts in euros, rounded to cents: x_sum, x_vatsum and
// x_freesum. The rate is markkas per currency unit, so rate / FimPerEur turns
// an amount of the invoice's currency into euros; a euro invoice or one
// without a rate is taken as stored. Binds nothing itself: ":eur" is the
// caller's.
QString InvoiceRowsInEuros(const ReportInsert& insert, const store::Dialect& dialect, const QString& rows);

// The work-table columns every invoice list fills from those rows.
void SetInvoiceColumns(ReportInsert& insert);

} // namespace orvel
