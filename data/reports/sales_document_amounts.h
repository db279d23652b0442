#pragma once

#include <QString>
#include <QStringView>

namespace orvel {

class ReportInsert;

// DO3Raportti::FillFromSalesDocument computed by the engine, for the reports
// that write one work-table row per sales document (or sum them): the same
// rates, rounding and markka conversion as the row calculation, so a report
// built in one statement shows the cents the row calculation gives.

// The select columns a document's amounts are computed from, read from the
// sales header under alias: x_total (Tilausyht), x_vat (Alvosuus), x_margin
// (Katemk) and x_rate (Laskutuskurssi rounded to 5 decimals).
QString SalesDocumentAmountColumns(const ReportInsert& insert, QStringView alias);

// rows (a select that gives those columns) with its amounts in euros at
// cents added: x_vatsum (the VAT part), x_sum (the sum without VAT) and
// x_marginsum (the margin). The header's amounts are markkas of its currency:
// the total and the VAT are taken at the rate and divided by FimPerEur, and
// count as 0 without a rate; the margin is divided by FimPerEur alone.
QString SalesDocumentAmounts(const ReportInsert& insert, const QString& rows);

// The same amounts as select columns of a sales header under alias, each
// computed from its columns without a select of its own: x_rate, x_vatsum,
// x_gross and x_marginsum (the rounded rate stands in each amount that
// takes it, so a select that fences these columns computes each once per
// document with no further layer between). Without x_sum:
// SalesDocumentSum adds it.
QString SalesDocumentEuroColumns(const ReportInsert& insert, QStringView alias);

// rows (a select with x_gross and x_vatsum) with x_sum added, the sum
// without VAT.
QString SalesDocumentSum(const QString& rows);

// LASKUTUSKURSSI, ALVOSUUS, LASKUSUMMA and SUMMA1 from those columns of a
// select under the alias o.
void SetSalesDocumentColumns(ReportInsert& insert);

// margin × 100 / |base| when base is not zero at cents, else 0: the margin
// per cent of the sales reports, not rounded.
QString MarginPercent(const QString& margin, const QString& base);

// The customer group (SIDOSLAJITUNNUS) of the customer whose number is
// number, 0 when no customer has it. A number may be held by a deleted
// customer row too: the live one (the lowest state) gives the group.
QString CustomerGroupOfNumber(const QString& number);

// The same group where a select joins LiveCustomerJoin of the number: a
// live customer row (TILA 0, the lowest state, which nearly every number
// has; at most one a number, by the unique index of number and state) found
// by the join, whose cursor stays open from row to row, gives its
// group at one seek; only a number without a live row or whose live row has
// no group asks CustomerGroupOfNumber.
QString LiveCustomerJoin(const QString& number);
QString LiveCustomerGroupOf(const QString& number);

} // namespace orvel
