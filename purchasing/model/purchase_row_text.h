#pragma once

#include <QString>

namespace orvel {

class COB1Ostorivi;

// The fixed-pitch lines of the purchase order's row table.
struct PurchaseRowTextLayout {
    int productNumberLength = 24;
    int productNameLength = 24;
    int priceDecimals = 2;
};

// The layout of the current settings.
PurchaseRowTextLayout CurrentPurchaseRowTextLayout();

// "Ryhmä Tuotenumero" filled to the number length plus 7, "Tuotenimi"
// filled past 56 characters, then the quantity, price and discount heads.
QString PurchaseRowsHeading(const PurchaseRowTextLayout& layout);

// A comment row: a blank and its text. A product row: group (4), number,
// name, quantity ("%10.2lf", blank when zero), unit (4), price (10 wide with
// the price decimals, blank when zero) and discount (5), each after a blank.
QString PurchaseRowText(const COB1Ostorivi& row, const PurchaseRowTextLayout& layout);

} // namespace orvel
