/*
 * Splits a fixed width between the product number and product name columns according to the
 * product number length.
 */
#include "reports/framework/product_columns.h"

#include <algorithm>

namespace orvel {

namespace {

constexpr int kProductColumnsTogether = 334;
constexpr int kProductColumnHalf = 167;
constexpr int kUsualProductNumberLength = 24;
constexpr int kNarrowestProductNumberColumn = 88;

} // namespace

ProductColumnWidths ProductColumnWidthsFor(int productNumberLength) {
    if (productNumberLength == kUsualProductNumberLength)
        return {};
    // Length 30 gives 5010 / 24 = 208 and leaves 126 for the name; length 10 gives 69, raised to
    // 88, and leaves 246.
    const int number =
        std::max(productNumberLength * kProductColumnHalf / kUsualProductNumberLength, kNarrowestProductNumberColumn);
    return {.number = number, .name = kProductColumnsTogether - number};
}

} // namespace orvel
