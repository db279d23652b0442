/*
 * Turns a stored price and its code into a gross and a net price: the code picks the starting
 * price, VAT is added or removed, and the factor scales both.
 */
#include "data/products/price_calculator.h"

#include "core/money.h"

namespace orvel {

BC1HintaLaskenta::BC1HintaLaskenta(double vatIncludedPercent, double vatPercent, double basePrice, double purchasePrice)
    : vatIncludedPercent_(vatIncludedPercent), vatPercent_(vatPercent), basePrice_(basePrice),
      purchasePrice_(purchasePrice) {}

void BC1HintaLaskenta::Calculate(double value, const QString& code, double factor) {
    const double d = 1 + vatPercent_ / 100;
    const bool pricesIncludeVat = !IsZeroAt(vatIncludedPercent_, 2);
    // With 24 % VAT, a price of 124 that includes it gives net 100; a price of 100 without it
    // gives gross 124.
    const auto asPrice = [&](double price) {
        if (pricesIncludeVat) {
            gross_ = price;
            net_ = price / d;
        } else {
            gross_ = price * d;
            net_ = price;
        }
    };
    const QChar c = code.isEmpty() ? QChar(u' ') : code.front();
    if (c == u'+') {
        const double divisor = 1 - value / 100;
        // A margin of 100 % or more leaves no price below it.
        if (divisor <= 0) {
            net_ = 0;
        } else {
            // The margin is a share of the selling price, not of the cost: purchase price 80 and
            // value 20 give 80 / 0.8 = 100.
            net_ = purchasePrice_ / divisor;
        }
        gross_ = net_ * d;
    } else if (c == u'-') {
        asPrice(basePrice_ * (1 - value / 100));
    } else if (c == u'%') {
        gross_ = 0;
        net_ = 0;
    } else {
        asPrice(value);
    }
    gross_ *= factor;
    net_ *= factor;
}

} // namespace orvel
