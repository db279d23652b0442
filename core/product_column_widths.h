#pragma once

namespace orvel {

// The pixel widths of a grid's product-number and product-name columns, which
// share 334 pixels: 167 each for product numbers of 24 characters; otherwise
// the number column is productNumberLength / 24 x 167 cut to a whole number,
// at least 88, and the name column the rest (0 or less for numbers over 48
// characters: the caller hides it).
struct ProductColumnWidths {
    int number = 167;
    int name = 167;
};
ProductColumnWidths ProductColumnWidthsOf(int productNumberLength);

} // namespace orvel
