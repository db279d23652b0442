#include "purchasing/model/arrival_row_prices.h"

#include "core/money.h"

#include <cmath>

namespace orvel {

double ArrivalRowTotal(double quantity, double unitPrice) {
    return RoundHalfAway(quantity * unitPrice, 2);
}

std::optional<double> ArrivalUnitPrice(double total, double quantity, int priceDecimals) {
    if (IsZeroAt(quantity, 2))
        return std::nullopt;
    return RoundHalfAway(total / quantity, priceDecimals);
}

double VatPercentInTenths(double percent) {
    // A typed 4.1 is 40.999... tenths in binary; the small margin keeps the
    // tenth the user typed.
    constexpr double kMargin = 1e-7;
    const double tenths = percent < 0 ? std::ceil(percent * 10 - kMargin) : std::floor(percent * 10 + kMargin);
    return tenths / 10;
}

} // namespace orvel
