/*
 * Works out one offer row's price, discount and recycling fee in place from values the caller has
 * gathered. The price comes from the customer's contract price or, failing that, from one of the
 * product's six level prices, run through the price calculator. The recycling fee is applied last,
 * since it adjusts whatever price the first step wrote. A branch that sets no discount leaves the
 * row's earlier ALENNUS standing.
 */
#include "sales/offers/offer_row_pricing.h"

#include "core/money.h"
#include "data/products/price_calculator.h"

#include <algorithm>

namespace orvel {

int OfferPriceLevel(int chosenPriceLevel, int customerPriceLevel) {
    const int level = chosenPriceLevel != 99 ? chosenPriceLevel : customerPriceLevel;
    // The clamp keeps the level a valid index into the six prices: 7 becomes 5 and -1 becomes 0.
    return std::clamp(level, 0, 5);
}

bool PriceOfferRow(DO3Myyntirivi& row, const ProductValues& product, const OfferPricingInput& input) {
    const bool vatIncluded = !IsZeroAt(input.vatIncludedPercent, 2);
    BC1HintaLaskenta calculator(input.vatIncludedPercent, input.vatPercent, product.Hinta1, row.KATEHINTA);
    auto price = [&](double value, const QString& code) {
        calculator.Calculate(value, code, input.currencyRate);
        return vatIncluded ? calculator.Gross() : calculator.Net();
    };
    const bool euros = input.currencyCode.compare(QLatin1String("EUR"), Qt::CaseInsensitive) == 0;
    const QString customerDiscount = input.customerRowDiscount.trimmed();
    bool contract = false;
    if (input.contractPrice) {
        const ContractPriceValues& c = *input.contractPrice;
        contract = true;
        // A contract price in another currency than the offer's is multiplied by the offer's rate:
        // 10.00 at 1.2 gives 12.00.
        row.HINTA =
            c.Valkoodi.compare(input.currencyCode, Qt::CaseInsensitive) == 0 ? c.Hinta : c.Hinta * input.currencyRate;
        if (IsZeroAt(c.Alennus, 2)) {
            if (!customerDiscount.isEmpty())
                row.ALENNUS = input.customerRowDiscount;
        } else {
            row.ALENNUS = QString::number(c.Alennus, 'f', 2);
        }
    } else {
        const int level = OfferPriceLevel(input.chosenPriceLevel, input.customerPriceLevel);
        const double prices[6] = {product.Hinta1, product.Hinta2, product.Hinta3,
                                  product.Hinta4, product.Hinta5, product.Hinta6};
        const QString& code = product.Koodi[static_cast<std::size_t>(level)];
        const QChar first = code.isEmpty() ? QChar() : code.at(0);
        if (input.hideDiscounts || first == QLatin1Char('+')) {
            row.HINTA = price(prices[level], code);
        } else if (first == QLatin1Char('-')) {
            // The level holds a discount percentage off the first price.
            row.HINTA = price(product.Hinta1, product.Koodi[0]);
            // Width 5 pads short values, so 7.5 is stored as " 7.50".
            row.ALENNUS =
                !customerDiscount.isEmpty() ? input.customerRowDiscount : QString::asprintf("%5.2lf", prices[level]);
        } else {
            if (!customerDiscount.isEmpty())
                row.ALENNUS = input.customerRowDiscount;
            row.HINTA = price(prices[level], code);
        }
    }
    if (input.recyclingFee) {
        double fee = *input.recyclingFee;
        if (!euros)
            fee *= input.currencyRate;
        if (input.salesType == 0 && input.recyclingFeeInPrice) {
            row.KIERMAKSU = fee;
            // KIERMAKSU already holds the fee without VAT; a VAT-inclusive price takes it with
            // VAT, so 2.00 at 25 % adds 2.50.
            if (vatIncluded)
                fee *= 1.0 + input.vatPercent / 100.0;
            row.HINTA += fee;
        } else if (input.salesType != 0 && !input.recyclingFeeInPrice) {
            row.HINTA -= fee;
        }
    }
    return contract;
}

} // namespace orvel
