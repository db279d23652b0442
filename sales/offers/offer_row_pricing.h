#pragma once

#include "data/products/product_record.h"
#include "data/products/stock_records.h"
#include "data/sales/offer_objects.h"

#include <QString>

#include <optional>

namespace orvel {

// What an offer row's price follows, read before pricing: the customer, the
// offer, the row's VAT code and the settings.
struct OfferPricingInput {
    // The customer's HINTARYHMA; 0 for a prospect.
    int customerPriceLevel = 0;
    // RIVIALENNUS, a discount text.
    QString customerRowDiscount;
    // The customer's contract price for the product, when the customer has
    // contract prices and one is stored.
    std::optional<ContractPriceValues> contractPrice;
    // Chosen in the product lookup's price window; 99 when none was.
    int chosenPriceLevel = 99;
    // MYYNTYYPPI: 0 domestic.
    int salesType = 0;
    // The offer's currency code and rate ("EUR", 1.0 without a currency).
    QString currencyCode = QStringLiteral("EUR");
    double currencyRate = 1.0;
    // The row VAT code's VAT-included percentage and VAT percentage.
    double vatIncludedPercent = 0;
    double vatPercent = 0;
    // The fee of the product's recycling-fee class, when it has one that the
    // register holds.
    std::optional<double> recyclingFee;
    bool hideDiscounts = false;
    bool recyclingFeeInPrice = false;
};

// The price level used: the chosen one, else the customer's, within 0 to 5.
int OfferPriceLevel(int chosenPriceLevel, int customerPriceLevel);

// HINTA, ALENNUS and KIERMAKSU of the row from the product's prices for the
// customer: a contract price before the level prices, then the recycling fee.
// The row's cost price (KATEHINTA) must be set. Returns true when the price
// came from a contract price.
bool PriceOfferRow(DO3Myyntirivi& row, const ProductValues& product, const OfferPricingInput& input);

} // namespace orvel
