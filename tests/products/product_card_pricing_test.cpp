/*
 * Checks the calculations behind the product card on plain values: purchase price from the factory
 * price, price 1 from a margin, prices that follow a code, stock value and averaging, rounding
 * codes, open fields and mandatory fields. Many tests run a table of cases through one function,
 * and SCOPED_TRACE or a streamed message names the case that failed. An empty optional as the
 * expected result means that nothing is derived. Several inputs, such as 0.004, are not zero but
 * round to zero at the decimals in use, and the functions have to treat them as zero.
 */
#include "core/settings_mandatory_fields.h"
#include "data/products/product_record.h"
#include "products/card/product_card_pricing.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// The first number is the VAT percentage, the second the percentage the prices already contain: 0
// for net prices, 24 for prices including VAT.
constexpr VatRate kNetPrices{24.0, 0.0};
constexpr VatRate kGrossPrices{24.0, 24.0};

TEST(ProductCardPricing, PurchasePriceFromTheFactoryPrice) {
    struct Case {
        const char* what;
        ProductCosting costing;
        std::optional<double> expected;
    };
    // The discount comes off the factory price, the divisor and the rate divide it, and the last
    // three percentages raise it. First case: 100 less 10 % is 90, divided by the rate 2 is 45,
    // plus 5 % is 47.25. A divisor of zero is skipped, but a factory price or rate of zero gives
    // no result.
    const Case cases[] = {
        {"discount, rate and duty", {100, 10, 0, 2, 5, 0, 0}, 47.25},
        {"divisor applies after the discount", {100, 0, 4, 1, 0, 0, 0}, 25.0},
        {"divisor zero at 2 decimals is none", {100, 0, 0.004, 1, 0, 0, 0}, 100.0},
        {"cost, import and duty multiply", {100, 0, 0, 1, 10, 10, 10}, 100 * 1.1 * 1.1 * 1.1},
        {"rate divides", {50, 0, 0, 0.5, 0, 0, 0}, 100.0},
        {"no factory price: typed by hand", {0.004, 10, 0, 2, 5, 0, 0}, std::nullopt},
        {"no currency rate: typed by hand", {100, 10, 0, 0.000004, 5, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto price = PurchasePriceFromFactory(c.costing);
        // ASSERT rather than EXPECT, because *c.expected below may only be read when both sides
        // hold a value.
        ASSERT_EQ(price.has_value(), c.expected.has_value());
        if (price) {
            EXPECT_NEAR(*price, *c.expected, 1e-9);
        }
    }
}

TEST(ProductCardPricing, Price1FromTheMargin) {
    struct Case {
        const char* what;
        double margin;
        const char* code1;
        double purchase;
        VatRate vat;
        std::optional<double> expected;
    };
    // The margin is a share of the selling price, not an addition to the purchase price: 80 / (1 -
    // 0.20) = 100, and with VAT 100 * 1.24 = 124. At 100 % the divisor would be zero and above it
    // negative, so neither gives a price.
    const Case cases[] = {
        {"prices including VAT get the VAT", 20, "", 80, kGrossPrices, 124.0},
        {"net prices", 20, "", 80, kNetPrices, 100.0},
        {"a code on price 1 wins", 20, "+", 80, kGrossPrices, std::nullopt},
        {"margin zero at 2 decimals", 0.004, "", 80, kNetPrices, std::nullopt},
        {"100 % leaves no price", 100, "", 80, kNetPrices, std::nullopt},
        {"more than 100 % leaves no price", 150, "", 80, kNetPrices, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto price = Price1FromMargin(c.margin, QString::fromUtf8(c.code1), c.purchase, c.vat);
        ASSERT_EQ(price.has_value(), c.expected.has_value());
        if (price) {
            EXPECT_NEAR(*price, *c.expected, 1e-9);
        }
    }
}

TEST(ProductCardPricing, PriceCodesAllowedPerPrice) {
    using enum PriceCodeChange;
    struct Case {
        int index;
        const char* code;
        PriceCodeChange expected;
    };
    // The index counts from 0, so 0 is price 1 and 5 is price 6. Price 1 takes only +, prices 2 to
    // 5 also -, and % is left to price 6. A blank counts as an empty code and clears it.
    const Case cases[] = {
        {0, "+", Accepted}, {0, "-", Refused},  {0, "%", Refused},  {0, "", Cleared},   {0, " ", Cleared},
        {1, "+", Accepted}, {1, "-", Accepted}, {1, "%", Refused},  {4, "-", Accepted}, {4, "%", Refused},
        {5, "+", Accepted}, {5, "-", Accepted}, {5, "%", Accepted}, {5, "x", Refused},  {2, "*", Refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyPriceCode(c.index, QString::fromUtf8(c.code)), c.expected)
            << "price " << c.index + 1 << " code '" << c.code << "'";
}

TEST(ProductCardPricing, CodedPricesFollowTheirCodes) {
    // Each entry holds the first-page price, the pricing-page value and the code. Without a code
    // the first-page price is the input and is copied to the value; with a code the value is the
    // input and the first-page price the result.
    CardPrices prices;
    prices[0] = {200, 0, ""};
    prices[1] = {0, 10, "-"};  // 10 % off price 1
    prices[2] = {0, 100, "+"}; // 100 is no margin: mirrors the first page
    prices[3] = {55, 0, ""};   // no code: mirrored
    // Worked from the purchase price in the last argument, not from price 1: 80 / (1 - 0.20) =
    // 100.
    prices[4] = {0, 20, "+"};  // 20 % margin on 80
    prices[5] = {0, 0, "%"};   // price 0
    ComputeCodedPrices(prices, kNetPrices, 80);
    EXPECT_NEAR(prices[0].pricingValue, 200, 1e-9);
    EXPECT_NEAR(prices[1].firstPage, 180, 1e-9);
    EXPECT_NEAR(prices[1].pricingValue, 10, 1e-9);
    EXPECT_NEAR(prices[2].pricingValue, 0, 1e-9) << "set back to the first-page price";
    EXPECT_NEAR(prices[3].pricingValue, 55, 1e-9);
    EXPECT_NEAR(prices[4].firstPage, 100, 1e-9);
    EXPECT_EQ(prices[5].firstPage, 0);
}

TEST(ProductCardPricing, CodedPricesIncludeVatWhenTheGroupsPricesDo) {
    CardPrices prices;
    // Price 1 has to be computed before price 2 can use it: 80 / 0.8 = 100, times 1.24 is 124, and
    // 50 % off that is 62. VAT is not added again to price 2, as price 1 already contains it.
    prices[0] = {0, 20, "+"}; // margin: net 100, gross 124
    prices[1] = {0, 50, "-"}; // half of the price 1 just computed
    ComputeCodedPrices(prices, kGrossPrices, 80);
    EXPECT_NEAR(prices[0].firstPage, 124, 1e-9);
    EXPECT_NEAR(prices[1].firstPage, 62, 1e-9);
}

TEST(ProductCardPricing, StockValueShown) {
    struct Case {
        double stock, average, purchase, shownAverage, value;
    };
    // The last case keeps 0.6665, so the value leaves this function without being rounded to 2
    // decimals.
    const Case cases[] = {
        {10, 2.5, 9, 2.5, 25}, // the average price
        {10, 0.004, 3, 3, 30}, // no average: the purchase price
        {-4, 2.5, 9, 2.5, 0},  // never negative
        {0.5, 1.333, 0, 1.333, 0.6665},
    };
    for (const Case& c : cases) {
        const StockValueShown shown = ShowStockValue(c.stock, c.average, c.purchase);
        EXPECT_NEAR(shown.average, c.shownAverage, 1e-9);
        EXPECT_NEAR(shown.value, c.value, 1e-9);
    }
}

TEST(ProductCardPricing, AddingStockAveragesThePriceIn) {
    struct Case {
        const char* what;
        double stock, average, purchase;
        StockAddition addition;
        bool updateAverage;
        double newStock, newAverage;
        bool averageChanged;
    };
    // The new average is the old value plus the net cost of the addition, divided by the pieces.
    // Second case: (10 * 10 + 300) / 20 = 20. The discount text is a percentage: 200 less 50 % is
    // 100, for 10 pieces 10 each. A negative old stock adds neither value nor pieces, so the last
    // case is 100 / 10 = 10 although only 5 remain in stock.
    const Case cases[] = {
        {"first arrival, VAT taken off", 0, 0, 0, {10, 124, "", 24}, true, 10, 10, true},
        {"weighted with the old value", 10, 10, 0, {10, 300, "", 0}, true, 20, 20, true},
        {"old value at the purchase price", 10, 0, 10, {10, 300, "", 0}, true, 20, 20, true},
        {"discount text off the total", 0, 0, 0, {10, 200, "50", 0}, true, 10, 10, true},
        {"rounded to the purchase decimals", 0, 0, 0, {3, 10, "", 0}, true, 3, 3.33, true},
        {"no total: average unchanged", 5, 7, 0, {5, 0, "", 24}, true, 10, 7, false},
        {"setting off: average unchanged", 5, 7, 0, {5, 100, "", 0}, false, 10, 7, false},
        {"new stock zero keeps the average", -5, 7, 0, {5, 100, "", 0}, true, 0, 7, true},
        {"negative old stock counts as no value", -5, 7, 0, {10, 100, "", 0}, true, 5, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last argument is the number of purchase-price decimals: 10 / 3 becomes 3.33.
        const StockAfterAddition after = AddStockByHand(c.stock, c.average, c.purchase, c.addition, c.updateAverage, 2);
        EXPECT_NEAR(after.stock, c.newStock, 1e-9);
        EXPECT_NEAR(after.average, c.newAverage, 1e-9);
        EXPECT_EQ(after.averageChanged, c.averageChanged);
    }
}

TEST(ProductCardPricing, RoundingCodes) {
    // 0.0005 passes along with the listed codes, while 0.07 below is not taken for 0.05.
    for (double code : {0.0, -1.0, 0.05, 0.5, 1.0, 5.0, 10.0, 50.0, 100.0, 0.0005})
        EXPECT_TRUE(IsAcceptableRoundingCode(code)) << code;
    for (double code : {25.0, 0.2, 2.0, 1000.0, 0.07})
        EXPECT_FALSE(IsAcceptableRoundingCode(code)) << code;
}

TEST(ProductCardPricing, FieldAccessByModeCodesAndCosting) {
    CardPrices prices;
    prices[1].code = QStringLiteral("-");
    prices[5].code = QStringLiteral("%");

    const CardFieldAccess adding = CardFieldAccessFor(true, prices, 100, 2);
    EXPECT_TRUE(adding.stock && adding.reserved && adding.onOrder && adding.purchasePrice);
    EXPECT_TRUE(adding.firstPagePrice[1]) << "new mode opens every first-page price";

    // When changing a product, each price is open on one page only: the first page without a code,
    // the pricing page with one.
    const CardFieldAccess changing = CardFieldAccessFor(false, prices, 100, 2);
    EXPECT_FALSE(changing.stock || changing.reserved || changing.onOrder);
    EXPECT_FALSE(changing.purchasePrice) << "derived from the factory price";
    EXPECT_TRUE(changing.firstPagePrice[0]);
    EXPECT_FALSE(changing.pricingPagePrice[0]);
    EXPECT_FALSE(changing.firstPagePrice[1]);
    EXPECT_TRUE(changing.pricingPagePrice[1]);
    EXPECT_TRUE(changing.pricingPagePrice[5]);

    // The purchase price is locked only while both the factory price and the rate are there; with
    // either at zero it is typed by hand.
    EXPECT_TRUE(CardFieldAccessFor(false, prices, 0, 2).purchasePrice);
    EXPECT_TRUE(CardFieldAccessFor(false, prices, 100, 0).purchasePrice);
}

TEST(ProductCardPricing, MandatoryFieldsInCheckOrder) {
    ProductValues product;
    MandatoryFieldSettings required;
    // The product number is demanded even when no setting asks for anything.
    EXPECT_EQ(MissingProductFields(product, required, 2), QStringList{QStringLiteral("Tuotenumero puuttuu")});

    required.RequireProductName = required.RequireProductUnit = required.RequireProductAlarmLimit = true;
    required.RequireProductPrice1 = required.RequireProductShelf = required.RequireProductWeight = true;
    required.RequireProductVolume = true;
    product.Tuotenumero = QStringLiteral("A1");
    product.Yksikkopainokg = 0.0004; // zero at 3 decimals
    product.Hinta1 = 0.004;
    EXPECT_EQ(MissingProductFields(product, required, 2),
              (QStringList{"Tuotenimi puuttuu", "Yksikkö puuttuu", "Hälytysraja puuttuu", "Hinta1 puuttuu",
                           "Hyllypaikka puuttuu", "Yksikköpaino kg puuttuu", "Yksikkötil dm3 puuttuu"}));
    EXPECT_FALSE(MissingProductFields(product, required, 3).contains("Hinta1 puuttuu"))
        << "price 1 is checked at the sales-price decimals";

    product.Tuotenimi = QStringLiteral("Ruuvi");
    product.Yksikko = QStringLiteral("kpl");
    product.Halytysraja = 1;
    product.Hinta1 = 2;
    product.Hyllypaikka = QStringLiteral("A-1");
    // 0.001 is the smallest weight and volume that still counts as filled in at 3 decimals.
    product.Yksikkopainokg = 0.001;
    product.YksikkotilDM3 = 0.001;
    EXPECT_TRUE(MissingProductFields(product, required, 2).isEmpty());
}

TEST(ProductCardPricing, CaptionAndClassification) {
    // The name x is left out as long as there is no product number.
    EXPECT_EQ(ProductCardCaption("100", "", "x"), QStringLiteral("Ryhmä : 100 Tuote : "));
    EXPECT_EQ(ProductCardCaption("100", "A1", "Ruuvi"), QStringLiteral("Ryhmä : 100 Tuote : A1 Ruuvi"));
    EXPECT_EQ(ClassificationCaptionAndItems(false).size(), 4);
    EXPECT_EQ(ClassificationCaptionAndItems(true).front(), QStringLiteral("Teknologia"));
}

} // namespace
} // namespace orvel
