#pragma once

#include <QString>
#include <QStringList>

namespace orvel {

class OlderQuery;
class ReportInsert;

// The fills of DO3Raportti (report_row.h) as SQL over a select of stored
// rows, for reports that compute their rows in one statement. Each gives the
// cents that the fill gives for the same row: the same operations in the same
// order, in doubles, rounded as RoundHalfAway rounds. Constants that are not
// whole numbers are written as doubles, so no engine computes them exactly in
// decimals first.

// DO3Raportti::FillFromSalesRow over rows that give x_qty (Maara), x_price
// (Hinta), x_vatpm (Sisalvpros), x_mult (Kerroin), x_fee (Kiermaksu),
// x_discount (Alennus), x_cost (Ostohinta) and x_euro (non-zero: the purchase
// price is in euros), none of them null: the rows with s1 .. s6, SUMMA1 ..
// SUMMA6 of the fill. discountTexts: every discount text the rows carry (a
// text missing from it counts as no discount); their terms are bound into
// query.
QString SalesRowAmounts(const ReportInsert& insert, OlderQuery& query, const QString& rows,
                        const QStringList& discountTexts);

} // namespace orvel
