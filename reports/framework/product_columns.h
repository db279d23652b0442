#pragma once

namespace orvel {

// The widths in pixels of a report's product number and product name columns,
// which share 334 pixels: 167 each at the usual product-number length of 24;
// otherwise the number column grows with the length (length x 167 / 24, cut
// to a whole number, at least 88) and the name column takes the rest.
struct ProductColumnWidths {
    int number = 167;
    int name = 167;
};
ProductColumnWidths ProductColumnWidthsFor(int productNumberLength);

} // namespace orvel
