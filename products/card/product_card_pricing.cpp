/*
 * Works out the figures and field states of the product card from plain values passed in, so apart
 * from one environment lookup a result depends only on the arguments. A factory price yields a
 * purchase price, which in turn feeds price 1 through the margin, the coded prices and the stock
 * value. Whether a price has a code steers several of these steps: it blocks the margin
 * calculation, selects computing over mirroring and decides which page's field is open. Amounts
 * are compared with zero at a fixed number of decimals, so a tiny remainder counts as not given.
 */
#include "products/card/product_card_pricing.h"

#include "core/money.h"
#include "core/price_rounding.h"
#include "core/settings_mandatory_fields.h"
#include "data/products/price_calculator.h"
#include "data/products/product_record.h"

#include <QtGlobal>

namespace orvel {

namespace {

// Returns the null QChar for an empty or all-blank code, which HasCode and ClassifyPriceCode both
// take to mean that there is no code.
QChar CodeChar(const QString& code) {
    const QString trimmed = code.trimmed();
    return trimmed.isEmpty() ? QChar() : trimmed.front();
}

bool HasCode(const QString& code) {
    return !CodeChar(code).isNull();
}

// One coded price: mirrors or computes, as ComputeCodedPrices says.
void ComputeOne(CardPrice& price, int index, BC1HintaLaskenta& calculator, const VatRate& groupVat) {
    if (price.pricingValue >= 100 || !HasCode(price.code)) {
        price.pricingValue = price.firstPage;
        return;
    }
    // Must come before the calculator call, because a percent code sets the price to 0 directly
    // and leaves the pricing-page value as typed.
    if (index == kProductPriceCount - 1 && price.code.contains(QLatin1Char('%'))) {
        price.firstPage = 0;
        return;
    }
    // Net and Gross take no arguments and give the outcome of this call, so read them before the
    // shared calculator moves on to the next price.
    calculator.Calculate(price.pricingValue, price.code, 1);
    price.firstPage = IsZeroAt(groupVat.includedPercent, 2) ? calculator.Net() : calculator.Gross();
}

} // namespace

// The percentages compound instead of being summed. For example, 200 less 10 % is 180, divisor 2
// gives 90, a cost of 10 % gives 99, and a rate of 1.1 gives 90.
std::optional<double> PurchasePriceFromFactory(const ProductCosting& c) {
    if (IsZeroAt(c.factoryPrice, 2) || IsZeroAt(c.currencyRate, 5))
        return std::nullopt;
    double f = c.factoryPrice - c.factoryPrice * c.factoryDiscount / 100;
    if (!IsZeroAt(c.priceDivisor, 2))
        f /= c.priceDivisor;
    return (1 + c.costPercent / 100) * (1 + c.importPercent / 100) * (1 + c.dutyPercent / 100) * f / c.currencyRate;
}

std::optional<double> Price1FromMargin(double marginPercent, const QString& code1, double purchasePrice,
                                       const VatRate& groupVat) {
    // The limit of 100 also keeps the divisor below above zero.
    if (IsZeroAt(marginPercent, 2) || HasCode(code1) || marginPercent >= 100)
        return std::nullopt;
    // The margin is a share of the selling price, not a markup on the purchase price: 75 with a
    // margin of 25 % gives 100, and 24 % included VAT then makes it 124.
    double price = purchasePrice / (1 - marginPercent / 100);
    if (!IsZeroAt(groupVat.includedPercent, 2))
        price *= 1 + groupVat.includedPercent / 100;
    return price;
}

PriceCodeChange ClassifyPriceCode(int index, const QString& code) {
    const QChar c = CodeChar(code);
    if (c.isNull())
        return PriceCodeChange::Cleared;
    bool allowed = c == u'+';
    if (index >= 1)
        allowed = allowed || c == u'-';
    if (index == kProductPriceCount - 1)
        allowed = allowed || c == u'%';
    // The index is checked only for a non-empty code; an empty one has already returned Cleared.
    return allowed && index >= 0 && index < kProductPriceCount ? PriceCodeChange::Accepted : PriceCodeChange::Refused;
}

void ComputeCodedPrices(CardPrices& prices, const VatRate& groupVat, double purchasePrice) {
    {
        BC1HintaLaskenta first(groupVat.includedPercent, groupVat.vatPercent, prices[0].firstPage, purchasePrice);
        ComputeOne(prices[0], 0, first, groupVat);
    }
    // A second calculator is needed because the first was built with price 1 as it stood before
    // its own code was applied.
    BC1HintaLaskenta calculator(groupVat.includedPercent, groupVat.vatPercent, prices[0].firstPage, purchasePrice);
    for (int n = 1; n < kProductPriceCount; ++n)
        ComputeOne(prices[static_cast<std::size_t>(n)], n, calculator, groupVat);
}

StockValueShown ShowStockValue(double stock, double average, double purchasePrice) {
    StockValueShown shown;
    shown.average = IsZeroAt(average, 2) ? purchasePrice : average;
    shown.value = stock * shown.average;
    // Negative stock gives a value of 0, but the average is still shown.
    if (shown.value < 0)
        shown.value = 0;
    return shown;
}

StockAfterAddition AddStockByHand(double stock, double average, double purchasePrice, const StockAddition& addition,
                                  bool updateAverage, int purchaseDecimals) {
    StockAfterAddition after;
    after.stock = stock + addition.quantity;
    after.average = average;
    // Falls back to the purchase price as ShowStockValue does, so the value averaged in matches
    // the one on the card.
    double oldValue = stock * (IsZeroAt(average, 2) ? purchasePrice : average);
    if (oldValue < 0)
        oldValue = 0;
    // Without a usable total the quantity is still added, while the average is returned unrounded
    // and averageChanged stays false.
    if (IsZeroAt(addition.total, 2) || !updateAverage)
        return after;
    const double net =
        (addition.total - DiscountFromText(addition.total, addition.discountText)) / (1 + addition.vatPercent / 100);
    if (!IsZeroAt(after.stock, 2)) {
        if (IsZeroAt(oldValue, 2)) {
            // A zero quantity with a total gives no unit price to average in.
            if (!IsZeroAt(addition.quantity, 4))
                after.average = net / addition.quantity;
        } else {
            // With 10 in stock at 4, adding 10 for 124 including 24 % VAT and no discount gives
            // net 100, so the average becomes (40 + 100) / 20 = 7.
            after.average = (oldValue + net) / after.stock;
        }
    }
    after.average = RoundHalfAway(after.average, purchaseDecimals);
    after.averageChanged = true;
    return after;
}

bool IsAcceptableRoundingCode(double code) {
    return code <= 0 || IsRoundingCode(code);
}

CardFieldAccess CardFieldAccessFor(bool newMode, const CardPrices& prices, double factoryPrice, double currencyRate) {
    CardFieldAccess access;
    if (newMode) {
        access.stock = access.reserved = access.onOrder = access.purchasePrice = true;
        access.firstPagePrice.fill(true);
        access.pricingPagePrice.fill(true);
        return access;
    }
    // Exactly one of the two fields is open for each price, so a computed price cannot be typed
    // over.
    for (std::size_t n = 0; n < prices.size(); ++n) {
        access.firstPagePrice[n] = !HasCode(prices[n].code);
        access.pricingPagePrice[n] = !access.firstPagePrice[n];
    }
    // Keep these tests and decimals the same as in PurchasePriceFromFactory, or the field could be
    // open while its value is derived.
    access.purchasePrice = IsZeroAt(factoryPrice, 2) || IsZeroAt(currencyRate, 5);
    return access;
}

QStringList MissingProductFields(const ProductValues& p, const MandatoryFieldSettings& required, int salesDecimals) {
    QStringList missing;
    // The product number is required whatever the settings say.
    if (p.Tuotenumero.isEmpty())
        missing << QStringLiteral("Tuotenumero puuttuu");
    if (required.RequireProductName && p.Tuotenimi.isEmpty())
        missing << QStringLiteral("Tuotenimi puuttuu");
    if (required.RequireProductUnit && p.Yksikko.isEmpty())
        missing << QStringLiteral("Yksikkö puuttuu");
    if (required.RequireProductAlarmLimit && IsZeroAt(p.Halytysraja, 2))
        missing << QStringLiteral("Hälytysraja puuttuu");
    if (required.RequireProductPrice1 && IsZeroAt(p.Hinta1, salesDecimals))
        missing << QStringLiteral("Hinta1 puuttuu");
    if (required.RequireProductShelf && p.Hyllypaikka.isEmpty())
        missing << QStringLiteral("Hyllypaikka puuttuu");
    if (required.RequireProductWeight && IsZeroAt(p.Yksikkopainokg, 3))
        missing << QStringLiteral("Yksikköpaino kg puuttuu");
    if (required.RequireProductVolume && IsZeroAt(p.YksikkotilDM3, 3))
        missing << QStringLiteral("Yksikkötil dm3 puuttuu");
    return missing;
}

QString ProductCardCaption(const QString& group, const QString& number, const QString& name) {
    QString caption = QStringLiteral("Ryhmä : ") + group + QStringLiteral(" Tuote : ");
    // Without a number the name is left out too.
    if (!number.isEmpty())
        caption += number + QLatin1Char(' ') + name;
    return caption;
}

QStringList ClassificationCaptionAndItems(bool technology) {
    if (technology)
        return {QStringLiteral("Teknologia"), QStringLiteral("LIQUID"), QStringLiteral("POWDER"),
                QStringLiteral("ECOAT"), QStringLiteral("OTHER")};
    return {QStringLiteral("ABC-Luokka"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
}

bool TechnologyClassification() {
    // An unset or non-numeric variable reads as 0, which leaves the ABC classes in use.
    return qEnvironmentVariableIntValue("ORVEL_TECHNOLOGY_CLASSES") == 1;
}

} // namespace orvel
