#pragma once

#include <optional>

namespace orvel {

// The rules by which the VAT-rate change moves rates and prices from the
// general rate 24 % to 25.5 %. Plain arithmetic on doubles; nothing here
// reads a table or a setting.

// The old and the new general rate, in percent.
inline constexpr double kOldGeneralVatRate = 24.0;
inline constexpr double kNewGeneralVatRate = 25.5;

// The default multiplier of VAT-exclusive prices: 125.5 / 124.
inline constexpr double kVatChangeMultiplier = 125.5 / 124.0;

// A rate that reads 24.0 in tenths (DecimalToInt(rate, 1) == 240: 23.95 up to
// but not including 24.05) becomes the rate plus 1.5; every other rate is
// returned as it is.
double ChangeVatRate(double rate);

// DecimalToInt(rate, 1) is 255, and 0.
bool IsNewVatRate(double rate);
bool IsZeroVatRate(double rate);

// A product's rounding value of the rounding-code scheme turned back into the
// magnitude scheme: below 0 gives 0; above 0 and below 1 gives 0.1; then 1, 10
// or 100 for the decades up to 1000; 0 and 1000 or more stay as they are.
double OldRoundingCode(double value);

// How a document step treats the prices of rows whose rate is the new rate.
enum class VatChangeMode {
    // VAT-inclusive prices are raised by the multiplier; the VAT moves.
    RaisePrices = 0,
    // Prices stay, only the VAT moves; VAT-exclusive prices are lowered so
    // that their VAT-inclusive amount stays.
    KeepPrices = 1,
};

// Whether a step rounds prices by the product card's rounding value afterwards.
enum class VatChangeRounding { None = 0, ByProductCard = 1 };

// What a document row gets after its rates have been changed: the new price
// when it changes (rounded half away to decimals), and whether the row's
// totals are computed again. included: the VAT-included percentage of the
// row; vat: its VAT percentage, both after the change.
struct VatChangeRowAction {
    std::optional<double> price;
    bool recompute = false;
};
VatChangeRowAction ChangeRowPrice(VatChangeMode mode, double included, double vat, double price, double multiplier,
                                  int decimals);

// A customer price at the new rate: a VAT-exclusive price (included 0) times
// the multiplier; a VAT-inclusive one has its VAT-exclusive part re-derived
// (price / 1.24 x multiplier x 1.255). Not rounded.
double CustomerPriceAfterChange(double price, double includedPercent, double multiplier);

} // namespace orvel
