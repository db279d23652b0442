/*
 * Checks how an offer row gets its price, discount and recycling fee from a product's six prices,
 * the customer's terms and an optional contract price. The functions work on plain values, so no
 * data set or session is needed.
 */
#include "sales/offers/offer_row_pricing.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// The six prices all differ, so the price found on a row tells which level was used.
ProductValues PricedProduct() {
    ProductValues product;
    product.Hinta1 = 100;
    product.Hinta2 = 90;
    product.Hinta3 = 80;
    product.Hinta4 = 70;
    product.Hinta5 = 60;
    product.Hinta6 = 50;
    return product;
}

TEST(OfferRowPricing, ThePriceLevelIsTheChosenOneElseTheCustomersWithinTheSixPrices) {
    // Levels count from 0 to 5, and 99 stands for no choice. The customer's 7 is therefore cut to
    // 5 and -1 raised to 0, while a chosen 1 wins over the customer's 4.
    EXPECT_EQ(OfferPriceLevel(99, 7), 5);
    EXPECT_EQ(OfferPriceLevel(99, 2), 2);
    EXPECT_EQ(OfferPriceLevel(1, 4), 1);
    EXPECT_EQ(OfferPriceLevel(99, -1), 0);

    DO3Myyntirivi row;
    OfferPricingInput input;
    input.customerPriceLevel = 7;
    // The result is false for a price from the levels and true for one from a contract.
    EXPECT_FALSE(PriceOfferRow(row, PricedProduct(), input));
    EXPECT_DOUBLE_EQ(row.HINTA, 50); // the sixth price
}

TEST(OfferRowPricing, ADomesticFeeInThePriceIsAddedWithTheVatOfPricesThatIncludeIt) {
    DO3Myyntirivi row;
    OfferPricingInput input;
    input.vatIncludedPercent = 25.5;
    input.vatPercent = 25.5;
    input.recyclingFee = 2.0;
    input.recyclingFeeInPrice = true;
    PriceOfferRow(row, PricedProduct(), input);
    // The fee is raised by the VAT percent before it is added, giving 102.51, while KIERMAKSU
    // keeps the bare 2.00.
    EXPECT_DOUBLE_EQ(row.HINTA, 100 + 2.0 * 1.255);
    EXPECT_DOUBLE_EQ(row.KIERMAKSU, 2.0);

    // Abroad, a fee not in the prices is taken off the price.
    DO3Myyntirivi foreign;
    input.salesType = 2;
    input.recyclingFeeInPrice = false;
    PriceOfferRow(foreign, PricedProduct(), input);
    // 100 less the fee of 2 gives 98, and the row then carries no fee of its own.
    EXPECT_DOUBLE_EQ(foreign.HINTA, 98);
    EXPECT_DOUBLE_EQ(foreign.KIERMAKSU, 0);
}

TEST(OfferRowPricing, AContractPriceBeatsTheLevelsAndTakesTheCustomersDiscountWhenItHasNone) {
    DO3Myyntirivi row;
    OfferPricingInput input;
    input.customerRowDiscount = QStringLiteral("5");
    ContractPriceValues contract;
    contract.Hinta = 42;
    contract.Valkoodi = QStringLiteral("eur");
    input.contractPrice = contract;
    EXPECT_TRUE(PriceOfferRow(row, PricedProduct(), input));
    EXPECT_DOUBLE_EQ(row.HINTA, 42);
    // The contract has no discount, so the customer's text is taken as it stands, without added
    // decimals.
    EXPECT_EQ(row.ALENNUS, "5");

    // Another currency: the contract price is taken at the offer's rate.
    DO3Myyntirivi inSek;
    input.currencyCode = QStringLiteral("SEK");
    input.currencyRate = 11.0;
    contract.Alennus = 12.5;
    input.contractPrice = contract;
    PriceOfferRow(inSek, PricedProduct(), input);
    // 42 at the rate 11 gives 462. The contract's own 12.5 now displaces the customer's 5 and is
    // written with two decimals.
    EXPECT_DOUBLE_EQ(inSek.HINTA, 462);
    EXPECT_EQ(inSek.ALENNUS, "12.50");
}

TEST(OfferRowPricing, AMinusCodeLevelIsADiscountOffTheFirstPrice) {
    ProductValues product = PricedProduct();
    // Koodi counts from 0, so index 2 belongs to Hinta3 and to price level 2. The minus makes the
    // 15 in Hinta3 a percentage instead of a price.
    product.Koodi[2] = QStringLiteral("-");
    product.Hinta3 = 15;
    DO3Myyntirivi row;
    OfferPricingInput input;
    input.chosenPriceLevel = 2;
    PriceOfferRow(row, product, input);
    EXPECT_DOUBLE_EQ(row.HINTA, 100);
    EXPECT_EQ(row.ALENNUS, "15.00");
}

} // namespace
} // namespace orvel::test
