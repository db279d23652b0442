/*
 * Splits a fixed pixel width between two grid columns by product number length.
 */
#include "core/product_column_widths.h"

#include <algorithm>
#include <cmath>

namespace orvel {

namespace {
constexpr int kNumberAndName = 334; // pixels
constexpr int kMinimumNumber = 88;
} // namespace

ProductColumnWidths ProductColumnWidthsOf(int productNumberLength) {
    if (productNumberLength == 24)
        return {};
    // Length 30 gives 208, leaving 126; length 12 gives 83, raised to 88.
    const int number =
        std::max(kMinimumNumber, static_cast<int>(std::trunc(productNumberLength / 24.0 * (kNumberAndName / 2))));
    return {number, kNumberAndName - number};
}

} // namespace orvel
