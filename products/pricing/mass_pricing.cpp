/*
 * Works out new prices and settings for one product at a time, directly in the record handed in.
 * PriceProduct scales a source value into the chosen targets, while SetProductValues writes fixed
 * values, and PricedFieldsDiffer tells whether two records differ in what these can write. The
 * order of the steps matters in both, as later steps read fields that earlier ones may just have
 * rewritten.
 */
#include "products/pricing/mass_pricing.h"

#include "core/money.h"
#include "core/price_rounding.h"
#include "core/settings_operating_conditions.h"
#include "data/products/price_calculator.h"

#include <tuple>

namespace orvel {

namespace {

// An index outside 0 to 4 lands on Hinta6, so callers must keep to 0 to 5.
double& PriceAt(ProductValues& product, int index) {
    switch (index) {
    case 0:
        return product.Hinta1;
    case 1:
        return product.Hinta2;
    case 2:
        return product.Hinta3;
    case 3:
        return product.Hinta4;
    case 4:
        return product.Hinta5;
    default:
        return product.Hinta6;
    }
}

// Index 5 would land on Raja5 as well, so callers must stop at 4.
double& LimitAt(ProductValues& product, int index) {
    switch (index) {
    case 0:
        return product.Raja1;
    case 1:
        return product.Raja2;
    case 2:
        return product.Raja3;
    case 3:
        return product.Raja4;
    default:
        return product.Raja5;
    }
}

bool CodeBlank(const ProductValues& product, int index) {
    return product.Koodi[static_cast<std::size_t>(index)].trimmed().isEmpty();
}

// Price 1 needs its own case because Price1ByMargin (16) sits between it and the other prices:
// index 1 gives 32, index 5 gives 32 << 4 = 512.
int PriceTargetBit(int index) {
    return index == 0 ? PricingTarget::Price1 : PricingTarget::Price2 << (index - 1);
}

int SalesDecimals() {
    return OperatingConditionGroup().SalesPriceDecimals;
}

int PurchaseDecimals() {
    return OperatingConditionGroup().PurchasePriceDecimals;
}

double SalesPrice(double price, double roundingCode) {
    return RoundHalfAway(RoundPriceByCode(price, roundingCode), SalesDecimals());
}

// Each price is scaled from its own stored value and no VAT is added, so a second run compounds:
// 10.00 at 1.1 becomes 11.00, then 12.10, before any rounding code. Other targets are ignored
// here.
void PriceFromOwnPrices(ProductValues& product, const PricingChoices& choices) {
    for (int i = 0; i < 6; ++i) {
        if ((choices.targets & PriceTargetBit(i)) == 0 || !CodeBlank(product, i))
            continue;
        double& price = PriceAt(product, i);
        price = SalesPrice(price * choices.priceMultipliers[static_cast<std::size_t>(i)], product.Pyoristys);
    }
}

double SourceValue(const ProductValues& product, PricingSource source) {
    switch (source) {
    case PricingSource::FactoryPrice:
        return product.Tehdashinta;
    case PricingSource::PurchasePrice:
        return product.Ostohinta;
    case PricingSource::AveragePrice:
        return product.Keskihinta;
    case PricingSource::Price1:
        return product.Hinta1;
    case PricingSource::OwnPrices:
        break;
    }
    return 0;
}

} // namespace

void PriceProduct(ProductValues& product, const PricingChoices& choices, double includedPercent) {
    if (choices.source == PricingSource::OwnPrices) {
        PriceFromOwnPrices(product, choices);
        return;
    }
    // Read once before anything is written, so each multiplier works on the old value: from a
    // factory price of 100, multipliers of 1.1 for the factory price and 2 for price 1 give 110
    // and 200, not 220 (no VAT added).
    const double x = SourceValue(product, choices.source);
    const int targets = choices.targets;
    // Fixed prices of a group with VAT-included prices hold the VAT; the
    // purchase-side sources never do.
    const bool uplift = includedPercent != 0 && choices.source != PricingSource::Price1;
    const auto withVat = [&](double p) { return uplift ? p * (1 + includedPercent / 100) : p; };

    if (targets & PricingTarget::FactoryPrice)
        product.Tehdashinta = RoundHalfAway(x * choices.factoryMultiplier, PurchaseDecimals());
    if (targets & PricingTarget::PurchasePrice)
        product.Ostohinta = RoundHalfAway(x * choices.purchaseMultiplier, PurchaseDecimals());
    if (targets & PricingTarget::PurchasePriceByCard) {
        // Takes the factory price as it stands now, including a value written above. With 100,
        // Tehdasalennus 10, Hintakerroin 2, Kulupros 10, Tullipros 20 and the rest 0, g goes from
        // 90 to 45 and the result is 45 * 1.1 * 1.2 = 59.40. A divisor that counts as zero is
        // passed over.
        double g = product.Tehdashinta - product.Tehdashinta * product.Tehdasalennus / 100;
        if (!IsZeroAt(product.Hintakerroin, 2))
            g /= product.Hintakerroin;
        if (!IsZeroAt(product.Valuuttakurssi, 5))
            g /= product.Valuuttakurssi;
        product.Ostohinta = RoundHalfAway(
            (1 + product.Kulupros / 100) * ((1 + product.Tuonnintasauspros / 100) * (1 + product.Tullipros / 100)) * g,
            PurchaseDecimals());
    }
    if ((targets & PricingTarget::Price1) && CodeBlank(product, 0))
        product.Hinta1 = SalesPrice(withVat(x * choices.priceMultipliers[0]), product.Pyoristys);
    // A margin of 100 % or more has no price; the stored price stays.
    if ((targets & PricingTarget::Price1ByMargin) && CodeBlank(product, 0) && product.Katepros < 100)
        product.Hinta1 = SalesPrice(withVat(product.Ostohinta / (1 - product.Katepros / 100)), product.Pyoristys);
    // Starts at 1 because price 1 has two targets of its own, both handled above.
    for (int i = 1; i < 6; ++i) {
        if ((targets & PriceTargetBit(i)) == 0 || !CodeBlank(product, i))
            continue;
        PriceAt(product, i) =
            SalesPrice(withVat(x * choices.priceMultipliers[static_cast<std::size_t>(i)]), product.Pyoristys);
    }
    if (targets & PricingTarget::AveragePrice)
        product.Keskihinta = RoundHalfAway(x * choices.averageMultiplier, PurchaseDecimals());
}

bool PriceCodeAccepted(int index, const QString& code) {
    if (code == QStringLiteral("+"))
        return index >= 0 && index < 6;
    if (code == QStringLiteral("-"))
        return index >= 1 && index < 6;
    if (code == QStringLiteral("%"))
        return index == 5;
    return false;
}

// The upper bound is outside its band: 9.995 still takes bands[1], exactly 10 takes bands[2].
double RoundingBandValue(double gross, const std::array<double, 5>& bands) {
    if (gross < 1)
        return bands[0];
    if (gross < 10)
        return bands[1];
    if (gross < 100)
        return bands[2];
    if (gross < 1000)
        return bands[3];
    return bands[4];
}

void SetProductValues(ProductValues& product, const ValueSettingChoices& choices, VatRate vat) {
    if (choices.setCurrencyCode)
        product.Valuuttakoodi = choices.currencyCode.toUpper();
    // Comes after the code is set, so a product just given "USD" takes a rate for USD in the same
    // pass.
    if (choices.setCurrencyRate && product.Valuuttakoodi.toUpper() == choices.rateCurrency)
        product.Valuuttakurssi = choices.currencyRate;
    for (int i = 0; i < 6; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (!choices.setPrice[at])
            continue;
        const QString& code = choices.codes[at];
        // "*" removes the code and keeps the price. An accepted code is stored even when the typed
        // price is 0, which keeps the old price; an empty or refused code changes neither. The
        // limit below is set regardless.
        if (code == QStringLiteral("*")) {
            product.Koodi[at].clear();
        } else if (PriceCodeAccepted(i, code)) {
            if (choices.prices[at] > 0)
                PriceAt(product, i) = choices.prices[at];
            product.Koodi[at] = code;
        }
        if (i < 5 && choices.limits[at] != 0)
            LimitAt(product, i) = choices.limits[at];
    }
    // Must stay last: the gross price is worked out from price 1 and its code as the loop above
    // left them.
    if (choices.setRounding) {
        BC1HintaLaskenta calculator(vat.includedPercent, vat.vatPercent, product.Hinta1, product.Ostohinta);
        calculator.Calculate(product.Hinta1, product.Koodi[0], 1);
        product.Pyoristys = RoundingBandValue(calculator.Gross(), choices.roundingBands);
    }
}

// Compares exactly, with no tolerance. A field that either tool starts to write must be added to
// the tie, or a change in it alone goes unnoticed.
bool PricedFieldsDiffer(const ProductValues& a, const ProductValues& b) {
    const auto fields = [](const ProductValues& p) {
        return std::tie(p.Pyoristys, p.Hinta1, p.Hinta2, p.Hinta3, p.Hinta4, p.Hinta5, p.Hinta6, p.Koodi, p.Raja1,
                        p.Raja2, p.Raja3, p.Raja4, p.Raja5, p.Keskihinta, p.Ostohinta, p.Tehdashinta, p.Valuuttakurssi,
                        p.Valuuttakoodi);
    };
    return fields(a) != fields(b);
}

} // namespace orvel
