#include "purchasing/vat_change/vat_change_rules.h"

#include "core/money.h"

namespace orvel {

namespace {

// The rates as fractions that carry a price across the change: out of the
// old gross, into the new gross.
constexpr double kOldGrossFactor = 1.24;
constexpr double kNewGrossFactor = 1.255;

} // namespace

double ChangeVatRate(double rate) {
    if (DecimalToInt(rate, 1) == 240)
        return rate + (kNewGeneralVatRate - kOldGeneralVatRate);
    return rate;
}

bool IsNewVatRate(double rate) {
    return DecimalToInt(rate, 1) == 255;
}

bool IsZeroVatRate(double rate) {
    return DecimalToInt(rate, 1) == 0;
}

double OldRoundingCode(double value) {
    if (value < 0)
        return 0;
    if (value > 0 && value < 1)
        return 0.1;
    if (value >= 1 && value < 10)
        return 1;
    if (value >= 10 && value < 100)
        return 10;
    if (value >= 100 && value < 1000)
        return 100;
    return value;
}

VatChangeRowAction ChangeRowPrice(VatChangeMode mode, double included, double vat, double price, double multiplier,
                                  int decimals) {
    VatChangeRowAction action;
    const bool grossAtNewRate = IsNewVatRate(included);
    const bool netAtNewRate = IsZeroVatRate(included) && IsNewVatRate(vat);
    if (mode == VatChangeMode::RaisePrices) {
        if (grossAtNewRate)
            action.price = RoundHalfAway(multiplier * price, decimals);
        action.recompute = grossAtNewRate || netAtNewRate;
    } else {
        // The VAT-inclusive amount of a net price stays: out of the old gross
        // and into the new one.
        if (netAtNewRate)
            action.price = RoundHalfAway(price * kOldGrossFactor * (1 / kNewGrossFactor), decimals);
        action.recompute = grossAtNewRate || netAtNewRate;
    }
    return action;
}

double CustomerPriceAfterChange(double price, double includedPercent, double multiplier) {
    if (IsZeroVatRate(includedPercent))
        return multiplier * price;
    return price * (1 / kOldGrossFactor) * multiplier * kNewGrossFactor;
}

} // namespace orvel
