#pragma once

#include "data/products/product_record.h"
#include "data/products/stock_groups.h"
#include "data/products/stock_records.h"
#include "sales/model/sales_row.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace orvel {

// What row pricing reads of the invoicing customer.
struct PricingCustomer {
    int priceLevel = 0;             // HINTARYHMA, 0 = price 1
    bool hasContractPrices = false; // CustomerFlags bit 1
    QString rowDiscount;            // RIVIALENNUS, a discount text
};

// What row pricing reads of the order.
struct PricingOrder {
    std::int16_t invoiceType = 0; // Laskutyyppi; 0 = domestic
    QString currency;             // Valuutta
    // Prices of the registers (euros) times this give the order's currency.
    double currencyFactor = 1.0;
};

// The settings that change a row price.
struct PricingSettings {
    bool hideDiscounts = false;
    bool autoNotifyContractPrice = false;
    bool recyclingFeeInPrice = false;
    int purchasePriceDecimals = 2;

    static PricingSettings FromProcessSettings();
};

// The price level a product lookup reports when none was chosen in its price
// window.
inline constexpr int kNoChosenPriceLevel = 99;

struct RowPricingInput {
    const COB1Tuotteet* product = nullptr;
    // The product's group; null leaves the row unchanged.
    const StockGroupValues* group = nullptr;
    PricingCustomer customer;
    // The customer's contract price for the product, when there is one; only
    // read when the customer has contract prices.
    const ContractPriceValues* contractPrice = nullptr;
    PricingOrder order;
    int chosenPriceLevel = kNoChosenPriceLevel;
    // The fee of the product's recycling-fee class, when the class is set and
    // found in the register.
    std::optional<double> recyclingFee;
    PricingSettings settings;
};

struct RowPricingResult {
    // False when the product has no group, or its VAT code is not in the
    // register: the row was not touched.
    bool priced = false;
    // The row's VAT code is not in the VAT register (VatCodeInRegister):
    // the row would sell without VAT, so it was refused.
    bool vatCodeNotInRegister = false;
    std::int16_t vatCode = 0;
    // The row now refers to another product than before.
    bool productChanged = false;
    // The price came from a contract price and the user wants to hear so
    // ("Asiakkaan sopimushinta.").
    bool notifyContractPrice = false;
};

// Puts the product on the row and prices it for the customer: the group's
// account and VAT code (code 3 on an order that is not domestic), the product's
// number, name, unit and purchase price, then the price of the customer's level
// (or of the level chosen in the lookup's price window), or the customer's
// contract price, and the recycling fee. VAT percentages come from
// VatRateTable. Prices include VAT when the row's VAT code includes it.
RowPricingResult ApplyProductToRow(BC1Myynrivi& row, const RowPricingInput& input);

// Row prices of the products subsystem's price calculator (BC1HintaLaskenta),
// for BC1Myynrivi::PriceForQuantity.
PriceCalculator ProductPriceCalculator();

// The VAT code of a new product row: the group's code, 3 on an order that is
// not domestic.
std::int16_t RowVatCodeFor(std::int16_t groupVatCode, std::int16_t invoiceType);

// Order-currency units per euro, the factor the product lookup multiplies euro
// prices by: 1 for "EUR" (any case); FimPerEur for "FIM" or when the invoicing
// rate is zero at 2 decimals; otherwise FimPerEur / the invoicing rate (rates
// are markkas per unit of the order's currency).
double OrderCurrencyFactor(const QString& currency, double invoicingRate);

} // namespace orvel
