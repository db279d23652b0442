#pragma once

#include <QString>

namespace orvel {

class COB1Ostorivi;
class OlderQuery;

// The purchase-row columns a report reads from a statement that joins the
// rows (OSTORIVI) to their key rows, and their reading into a row as the
// table's own reading gives them (VAT rates in per cent from their stored tenths).

// "r.TuoteID, r.Ryhma, ..." under the alias: PurchaseRowQueryColumnCount columns.
QString PurchaseRowQueryColumns(QStringView alias);
inline constexpr int PurchaseRowQueryColumnCount = 11;

// Reads the columns of PurchaseRowQueryColumns from the current row of query,
// the first of them at column first, into row; its other members stay as they are.
void ReadPurchaseRowQueryColumns(const OlderQuery& query, int first, COB1Ostorivi& row);

} // namespace orvel
