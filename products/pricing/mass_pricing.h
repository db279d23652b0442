#pragma once

#include "data/products/product_record.h"
#include "data/registers/vat_rate_table.h"

#include <QString>

#include <array>
#include <cstdint>

namespace orvel {

// PricingSource: where the mass pricing takes its source value from.
enum class PricingSource : int {
    FactoryPrice = 0,  // "Tehdashinnasta"
    PurchasePrice = 1, // "Ostohinnasta"
    AveragePrice = 2,  // "Keskihinnasta"
    OwnPrices = 3,     // "Hinnasta itsestään": each price from its own value
    Price1 = 4,        // "Hinnasta 1"
};

// PricingTargets: the bits of the targets the result goes to.
namespace PricingTarget {
inline constexpr int FactoryPrice = 1;
inline constexpr int PurchasePrice = 2;
inline constexpr int PurchasePriceByCard = 4;
inline constexpr int Price1 = 8;
inline constexpr int Price1ByMargin = 16;
// Prices 2 to 6: Price2 << (n - 2).
inline constexpr int Price2 = 32;
inline constexpr int AveragePrice = 1024;
inline constexpr int All = 2047;
} // namespace PricingTarget

struct PricingChoices {
    PricingSource source = PricingSource::FactoryPrice;
    int targets = 0;
    double factoryMultiplier = 0;
    double purchaseMultiplier = 0;
    // Prices 1 to 6.
    std::array<double, 6> priceMultipliers{};
    double averageMultiplier = 0;
};

// One product priced by the choices; includedPercent is the VAT-included
// percentage of the product's group (0: its prices exclude VAT). A price that
// has a price code is never changed. Purchase-side results round half away at
// PurchasePriceDecimals, sales prices at SalesPriceDecimals after the
// product's rounding code (Pyoristys).
void PriceProduct(ProductValues& product, const PricingChoices& choices, double includedPercent);

// The value setting's choices; each part acts only when its flag is set.
struct ValueSettingChoices {
    bool setCurrencyCode = false;
    QString currencyCode;
    bool setCurrencyRate = false;
    double currencyRate = 0;
    // The code of the currency whose rate is set, compared exactly as typed.
    QString rateCurrency;
    std::array<bool, 6> setPrice{};
    std::array<double, 6> prices{};
    std::array<QString, 6> codes{};
    // Quantity limits of prices 1 to 5; 0 leaves a limit alone.
    std::array<double, 5> limits{};
    bool setRounding = false;
    // Rounding values of the bands below 1, 1 to 9.99, 10 to 99.99, 100 to
    // 999.99 and from 1000 (gross price 1).
    std::array<double, 5> roundingBands{};
};

// Whether the value setting takes the typed code for price index + 1: price 1
// "+", prices 2 to 5 "-" and "+", price 6 "-", "+" and "%".
bool PriceCodeAccepted(int index, const QString& code);

// The rounding value of the band that the gross price falls into.
double RoundingBandValue(double gross, const std::array<double, 5>& bands);

// One product set by the choices, in the order currency code, rate, prices,
// rounding; vat is the entry of the product's group.
void SetProductValues(ProductValues& product, const ValueSettingChoices& choices, VatRate vat);

// True when any of the fields the two tools write differ.
bool PricedFieldsDiffer(const ProductValues& a, const ProductValues& b);

} // namespace orvel
