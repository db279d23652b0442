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

// The discount terms of the texts, each read as ReadDiscountText reads it, as
// a FROM item under the alias t with the columns dt (the text), dk (the kind
// of DiscountTerms), df, da and db, their values bound into query. Empty when
// no text gives a discount.
QString DiscountTermsTable(OlderQuery& query, const QStringList& discountTexts);
// DiscountFromTerms of price (an expression) under the terms of the alias t:
// the same operations in the same order; 0.0 where t has no row.
QString DiscountOfTerms(const QString& price);

// DO3Raportti::FillFromSalesRow over rows that give x_qty (Maara), x_price
// (Hinta), x_vatpm (Sisalvpros), x_mult (Kerroin), x_fee (Kiermaksu),
// x_discount (Alennus), x_cost (Ostohinta) and x_euro (non-zero: the purchase
// price is in euros), none of them null: the rows with s1 .. s6, SUMMA1 ..
// SUMMA6 of the fill. discountTexts: every discount text the rows carry (a
// text missing from it counts as no discount); their terms are bound into
// query.
QString SalesRowAmounts(const ReportInsert& insert, OlderQuery& query, const QString& rows,
                        const QStringList& discountTexts);

// DO3Raportti::FillFromPurchaseRow over rows that give x_qty (Maara), x_price
// (Hinta), x_vat (Sisalvpros as stored, in tenths of a per cent), x_mult
// (Kerroin) and x_discount (Alennus), none of them null: the rows with s1 ..
// s4, SUMMA1 .. SUMMA4 of the fill, the prices rounded to the settings'
// purchase-price decimals. discountTexts as for SalesRowAmounts.
QString PurchaseRowAmounts(const ReportInsert& insert, OlderQuery& query, const QString& rows,
                           const QStringList& discountTexts);

} // namespace orvel
