#include "core/price_rounding.h"

#include "core/money.h"
#include "core/settings_operating_conditions.h"

#include <cmath>

namespace orvel {

namespace {

// Rounding codes as DecimalToInt(code, 4).
constexpr int kRoundingCodes[] = {5,    9,    10,   50,    90,    100,    500,    900,
                                  1000, 5000, 9900, 10000, 50000, 100000, 500000, 1000000};

// Up to the step of n decimals: a price that differs from its rounding gets
// half a step added and is rounded again. The difference is taken as the
// remainder of the price over its rounding; a rounding of 0 (a price below half
// a step) counts the whole price as the remainder instead of dividing by zero.
double RoundUp(double price, int n) {
    const double rounded = RoundHalfAway(price, n);
    const double remainder = rounded != 0.0 ? std::fmod(price, rounded) : price;
    if (remainder > 0.0001)
        return RoundHalfAway(price + 0.5 * std::pow(10.0, -n), n);
    return price;
}

double RoundByCode(double price, double code) {
    switch (DecimalToInt(code, 4)) {
    case 5: // 0.0005
        return RoundHalfAway(price, 3);
    case 10: // 0.001
        return RoundUp(price, 3);
    case 9: // 0.0009
        return RoundUp(price, 3) - 0.0001;
    case 50: // 0.005
        return RoundHalfAway(price, 2);
    case 100: // 0.01
        return RoundUp(price, 2);
    case 90: // 0.009
        return RoundUp(price, 2) - 0.001;
    case 500: // 0.05
        return RoundHalfAway(price, 1);
    case 1000: // 0.1
        return RoundUp(price, 1);
    case 900: // 0.09
        return RoundUp(price, 1) - 0.01;
    case 5000: // 0.5
        return RoundHalfAway(price, 0);
    case 10000: // 1
        return RoundUp(price, 0);
    case 9900: // 0.99: prices ending in .99
        return RoundUp(price, 0) - 0.01;
    case 50000: // 5
        return RoundHalfAway(price / 10.0, 0) * 10.0;
    case 100000: // 10
        return RoundUp(price / 100.0, 1) * 100.0;
    case 500000: // 50
        return RoundHalfAway(price / 100.0, 0) * 100.0;
    case 1000000: // 100
        return RoundUp(price / 1000.0, 1) * 1000.0;
    default:
        return price;
    }
}

double RoundByBand(double price, double code) {
    double step = 0;
    double scale = 0; // price * scale has the step as its unit
    if (code > 0 && code < 1) {
        step = 0.1;
        scale = 10;
    } else if (code >= 1 && code < 10) {
        step = 1;
        scale = 1;
    } else if (code >= 10 && code < 100) {
        step = 10;
        scale = 0.1;
    } else if (code >= 100 && code < 1000) {
        step = 100;
        scale = 0.01;
    } else {
        return price;
    }
    double whole = 0;
    const double remainder = std::modf(price * scale, &whole) * step;
    double result = price - remainder;
    if (remainder >= step / 2)
        result += step;
    return result;
}

} // namespace

bool IsRoundingCode(double code) {
    const int key = DecimalToInt(code, 4);
    for (int c : kRoundingCodes) {
        if (c == key)
            return true;
    }
    return false;
}

double RoundPriceByCode(double price, double code) {
    const OperatingConditionSettings& settings = OperatingConditionGroup();
    if (settings.PriceRoundingByCode)
        return RoundByCode(price, code);
    if (IsZeroAt(code, settings.SalesPriceDecimals))
        return price;
    return RoundByBand(price, code);
}

} // namespace orvel
