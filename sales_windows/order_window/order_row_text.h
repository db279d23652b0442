#pragma once

#include "sales/model/row_pricing.h"

#include <QString>

namespace orvel {

class BC1Myynrivi;

// The widths of the one-line-per-row text of the order window's row table:
// the product number and name lengths of the settings and the decimals of
// quantities and sales prices.
struct OrderRowLayout {
    int productNumberLength = 24;
    int productNameLength = 24;
    int quantityDecimals = 2;
    int priceDecimals = 2;
};

// The layout of the current settings.
OrderRowLayout CurrentOrderRowLayout();

// A quantity or price as the row text shows it: right-aligned in ten
// characters with the given decimals and a decimal point ("%10.<n>lf"), or ten
// blanks when the value is zero at those decimals. A value too large for ten
// characters takes more, as the format does.
QString RowNumberText(double value, int decimals);

// What the one-line text of a document row shows, whatever document the row
// belongs to (sales orders and offers share the line).
struct RowTextValues {
    bool comment = false;
    QString commentText;
    QString group;
    QString number;
    QString name;
    double quantity = 0;
    QString unit;
    double price = 0;
    QString discount;
};

// The text of one row in a fixed-pitch font. A comment row is " " + the
// comment. A product row is " " + group (4) + " " + product number + " " +
// product name + " " + quantity + " " + unit (4) + " " + price + " " +
// discount (5); each text is padded with blanks to its width and cut there.
QString DocumentRowText(const RowTextValues& row, const OrderRowLayout& layout);
QString OrderRowText(const BC1Myynrivi& row, const OrderRowLayout& layout);

// The caption line above the rows: "Ryhmä Tuotenumero" padded to at least the
// product number length + 7, then "Tuotenimi" padded past 56 characters, then
// the quantity, price and discount captions, each ending where its column ends
// in a row of the default widths.
QString OrderRowHeading(int productNumberLength);

// The pixel width of the product number field: 177 for 24 characters, in
// proportion for other lengths (cut to whole pixels), never below 92.
int ProductNumberFieldWidth(int productNumberLength);

} // namespace orvel
