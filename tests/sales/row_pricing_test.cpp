/*
 * Prices sales rows from a product, its stock group and the order's data, and checks what ends up
 * in the row and in the returned result. A PricingCase holds one complete input with working
 * defaults; a test changes the parts it is about and then calls PriceInto, which links the parts
 * together and runs ApplyProductToRow. Most of the rules stand in two tables: one for price level,
 * discount, currency, VAT code and contract price, one for the recycling fee. The remaining tests
 * cover the fields copied from product and group, and the inputs that must leave the row as it
 * was. The VAT rates come from a shared table that the fixture prepares before a test runs.
 */
#include "sales/model/row_pricing.h"
#include "tests/sales/sales_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvel {
namespace {

// One product row priced from scratch: the product has six levels (a "-"
// level holding a 10 % discount and a "+" level holding a 30 % margin on the
// purchase price 70), its group sells at VAT code 1 (24 %, prices without VAT).
struct PricingCase {
    COB1Tuotteet product;
    StockGroupValues group;
    ContractPriceValues contract;
    bool withContract = false;
    RowPricingInput input;

    PricingCase() {
        product.TuoteID = 501;
        product.Tuotenumero = QStringLiteral("R-100");
        product.Tuotenimi = QStringLiteral("Ruuvi");
        product.Yksikko = QStringLiteral("kpl");
        product.Hinta1 = 100;
        product.Hinta2 = 90;
        product.Hinta3 = 10;
        product.Hinta4 = 30;
        product.Hinta5 = 85;
        product.Hinta6 = 70;
        // The codes run parallel to Hinta1 to Hinta6, and levels count from 0. Level 2 is
        // therefore the "-" level with Hinta3 = 10 as its percentage, and level 3 the "+" level
        // with Hinta4 = 30; neither number is a price in itself.
        product.Koodi = {QString(), QString(), QStringLiteral("-"), QStringLiteral("+"), QString(), QString()};
        product.Ostohinta = 70;
        group.Ryhma = QStringLiteral("rau");
        group.Myyntitili = 3000;
        group.Alvkoodi = 1;
        contract.AsiakasID = 7;
        contract.TuoteID = 501;
        contract.Hinta = 77;
        contract.Valkoodi = QStringLiteral("EUR");
        input.order.currency = QStringLiteral("EUR");
    }

    // Sets the pointers at the moment of pricing, so changes made to product, group, contract or
    // withContract after construction are seen. It overwrites the pointers in input: a test that
    // needs a null group has to call ApplyProductToRow directly.
    RowPricingResult PriceInto(BC1Myynrivi& row) {
        input.product = &product;
        input.group = &group;
        input.contractPrice = withContract ? &contract : nullptr;
        return ApplyProductToRow(row, input);
    }
};

class RowPricing : public test::SalesFixture {
protected:
    RowPricing() {
        VatRateTable[3] = {0.0, 0.0}; // export: no VAT
    }
};

TEST_F(RowPricing, PriceOverATableOfCases) {
    // The expected discount is the text the row shows, not a number. The last column is the row's
    // contract price flag, which can be 1 even when the price itself came from the product.
    struct Case {
        const char* what;
        std::function<void(PricingCase&)> setUp;
        double price;
        const char* discount;
        std::int16_t vatCode;
        std::uint8_t contractPrice;
    };
    // A case starts from the defaults: level 0, an order in euros, a domestic customer and no
    // contract. Levels outside 0 to 5 move to the nearest end, so 7 gives Hinta6 = 70 and -3 gives
    // Hinta1 = 100.
    const Case cases[] = {
        {"level 0 is price 1", [](PricingCase&) {}, 100, "", 1, 0},
        {"level 1 is price 2", [](PricingCase& s) { s.input.customer.priceLevel = 1; }, 90, "", 1, 0},
        {"level 7 is clamped to price 6", [](PricingCase& s) { s.input.customer.priceLevel = 7; }, 70, "", 1, 0},
        {"a negative level is price 1", [](PricingCase& s) { s.input.customer.priceLevel = -3; }, 100, "", 1, 0},
        {"the customer's discount goes with a plain level",
         [](PricingCase& s) {
             s.input.customer.priceLevel = 1;
             // The customer's text is trimmed but otherwise kept, hence "5". Discounts made from
             // numbers come out with two decimals instead, as "10.00" and "12.50" in other cases.
             s.input.customer.rowDiscount = QStringLiteral(" 5 ");
         },
         90, "5", 1, 0},
        {"a \"-\" level shows its percentage as the discount of price 1",
         [](PricingCase& s) { s.input.customer.priceLevel = 2; }, 100, "10.00", 1, 0},
        {"the customer's discount wins over a \"-\" level",
         [](PricingCase& s) {
             // The two discounts are not added together: the price stays at price 1 and the
             // customer's 5 stands in place of the level's 10.00.
             s.input.customer.priceLevel = 2;
             s.input.customer.rowDiscount = QStringLiteral("5");
         },
         100, "5", 1, 0},
        {"hidden discounts price a \"-\" level net of its discount",
         [](PricingCase& s) {
             // With discounts hidden the level's percentage goes into the price, 100 - 10 % = 90.
             // The customer's 5 is left out altogether; taking it as well would give 85.5.
             s.input.customer.priceLevel = 2;
             s.input.customer.rowDiscount = QStringLiteral("5");
             s.input.settings.hideDiscounts = true;
         },
         90, "", 1, 0},
        {"hidden discounts drop the customer's discount",
         [](PricingCase& s) {
             s.input.customer.priceLevel = 1;
             s.input.customer.rowDiscount = QStringLiteral("5");
             s.input.settings.hideDiscounts = true;
         },
         90, "", 1, 0},
        {"a \"+\" level is a margin on the purchase price, without discount",
         [](PricingCase& s) {
             // A margin is a share of the selling price: 70 / (1 - 0.30) = 100. Adding 30 % to the
             // purchase price would give 91.
             s.input.customer.priceLevel = 3;
             s.input.customer.rowDiscount = QStringLiteral("5");
         },
         100, "", 1, 0},
        {"a level chosen in the price window wins over the customer's",
         [](PricingCase& s) {
             s.input.customer.priceLevel = 1;
             s.input.chosenPriceLevel = 4;
         },
         85, "", 1, 0},
        {"a chosen level is clamped too", [](PricingCase& s) { s.input.chosenPriceLevel = 9; }, 70, "", 1, 0},
        {"an order in another currency takes the factor",
         [](PricingCase& s) {
             // The factor multiplies the product's price: 100 x 10 = 1000.
             s.input.order.currency = QStringLiteral("SEK");
             s.input.order.currencyFactor = 10;
         },
         1000, "", 1, 0},
        {"a VAT-inclusive group prices gross",
         [](PricingCase& s) {
             s.group.Alvkoodi = 2;
             s.product.Hinta1 = 124;
         },
         124, "", 2, 0},
        {"a foreign customer sells at code 3, net of the group's VAT",
         [](PricingCase& s) {
             // Code 2 means the price includes 24 % VAT, so the row gets 124 / 1.24 = 100 before
             // it moves to code 3. Types 1 and 2 both count as foreign in these tests.
             s.group.Alvkoodi = 2;
             s.product.Hinta1 = 124;
             s.input.order.invoiceType = 2;
         },
         100, "", 3, 0},
        {"contract price in the order's currency",
         [](PricingCase& s) {
             // Both settings are needed for a contract price: the contract row and the customer's
             // right to it. The contract has no discount of its own here, so the customer's 3
             // applies to the 77.
             s.withContract = true;
             s.input.customer.hasContractPrices = true;
             s.input.customer.rowDiscount = QStringLiteral("3");
         },
         77, "3", 1, 1},
        {"contract price in another currency takes the factor",
         [](PricingCase& s) {
             s.withContract = true;
             s.input.customer.hasContractPrices = true;
             s.input.order.currency = QStringLiteral("sek");
             s.input.order.currencyFactor = 10;
         },
         770, "", 1, 1},
        {"contract currency compared with the order's upper-cased",
         [](PricingCase& s) {
             // The same currency in different case is no conversion. A plain comparison of "SEK"
             // with "sek" would apply the factor and give 770.
             s.withContract = true;
             s.contract.Valkoodi = QStringLiteral("SEK");
             s.input.customer.hasContractPrices = true;
             s.input.order.currency = QStringLiteral("sek");
             s.input.order.currencyFactor = 10;
         },
         77, "", 1, 1},
        {"a zero contract price falls back to price 1",
         [](PricingCase& s) {
             // Level 1 is set to show where the fallback goes: to price 1 (100), not to the
             // customer's own level price (90). The row is still flagged as a contract row.
             s.withContract = true;
             s.contract.Hinta = 0;
             s.input.customer.hasContractPrices = true;
             s.input.customer.priceLevel = 1;
         },
         100, "", 1, 1},
        {"the contract's own discount wins over the customer's",
         [](PricingCase& s) {
             s.withContract = true;
             s.contract.Alennus = 12.5;
             s.input.customer.hasContractPrices = true;
             s.input.customer.rowDiscount = QStringLiteral("3");
         },
         77, "12.50", 1, 1},
        {"a contract row of a customer without contract prices is not read",
         [](PricingCase& s) {
             s.withContract = true;
             s.input.customer.priceLevel = 1;
         },
         90, "", 1, 0},
        {"a foreign customer's contract price sells at code 3",
         [](PricingCase& s) {
             // The group sells at code 1, whose prices hold no VAT, so there is nothing to take
             // off: the 77 stays and the code alone changes.
             s.withContract = true;
             s.input.customer.hasContractPrices = true;
             s.input.order.invoiceType = 1;
         },
         77, "", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new setup and a new row for each round, as a case changes its setup freely and a
        // leftover would alter the next result. The tolerance below absorbs the rounding of
        // divisions such as 124 / 1.24.
        PricingCase setup;
        c.setUp(setup);
        BC1Myynrivi row;
        setup.PriceInto(row);
        EXPECT_NEAR(row.Hinta, c.price, 1e-9);
        EXPECT_EQ(row.Alennus, QString::fromUtf8(c.discount));
        EXPECT_EQ(row.Alvkoodi, c.vatCode);
        EXPECT_EQ(row.ContractPrice, c.contractPrice);
    }
}

// The fee joins the price in euros before the factor is applied: (100 + 2) x 10 = 1020, and (100 -
// 2) x 10 = 980 for export. In gross prices it brings its VAT along, 100 + 2 x 1.24 = 102.48. The
// row's own fee field stays at 2 euros without VAT, whatever the currency.
TEST_F(RowPricing, RecyclingFees) {
    struct Case {
        const char* what;
        std::int16_t invoiceType;
        bool feeInPrice;
        std::int16_t groupVat;
        const char* currency;
        double price, fee;
    };
    // The fee is 2.00 euros; the product's price 1 is 100 in its group's VAT
    // code; the factor of a SEK order is 10.
    const Case cases[] = {
        {"domestic, fee in price, net prices", 0, true, 1, "EUR", 102, 2},
        {"domestic, fee in price, gross prices add the fee's VAT", 0, true, 2, "EUR", 102.48, 2},
        {"domestic, fee in price, another currency", 0, true, 1, "SEK", 1020, 2},
        {"domestic, fee not in price", 0, false, 1, "EUR", 100, 0},
        {"export, fee not in price: the fee comes off", 1, false, 1, "EUR", 98, 0},
        {"export in another currency", 1, false, 1, "SEK", 980, 0},
        {"export, fee in price: nothing", 1, true, 1, "EUR", 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PricingCase setup;
        setup.product.RecyclingFeeClass = 4;
        setup.group.Alvkoodi = c.groupVat;
        setup.input.order.invoiceType = c.invoiceType;
        setup.input.order.currency = QString::fromUtf8(c.currency);
        // The factor is derived from the currency so that a case cannot pair euros with a factor
        // of 10.
        setup.input.order.currencyFactor = setup.input.order.currency == QLatin1String("EUR") ? 1 : 10;
        setup.input.settings.recyclingFeeInPrice = c.feeInPrice;
        setup.input.recyclingFee = 2.0;
        BC1Myynrivi row;
        setup.PriceInto(row);
        EXPECT_NEAR(row.Hinta, c.price, 1e-9);
        EXPECT_NEAR(row.Kiermaksu, c.fee, 1e-9);
    }

    // A product without a fee class pays no fee, and a row re-priced to it
    // loses the fee of its former product.
    PricingCase setup;
    setup.input.settings.recyclingFeeInPrice = true;
    // The fee is handed in although the product has no fee class, so it is the missing class that
    // must keep it out of the price.
    setup.input.recyclingFee = 2.0;
    BC1Myynrivi row;
    row.Kiermaksu = 2;
    setup.input.product = &setup.product;
    setup.input.group = &setup.group;
    ApplyProductToRow(row, setup.input);
    EXPECT_NEAR(row.Hinta, 100, 1e-9);
    EXPECT_EQ(row.Kiermaksu, 0);
}

TEST_F(RowPricing, RowTakesTheProductAndGroup) {
    PricingCase setup;
    setup.product.Keskihinta = 65.5;
    setup.input.chosenPriceLevel = 1;
    BC1Myynrivi row;
    RowPricingResult result = setup.PriceInto(row);
    EXPECT_TRUE(result.priced);
    EXPECT_TRUE(result.productChanged);
    EXPECT_FALSE(result.notifyContractPrice);
    EXPECT_EQ(row.Ryhma, QStringLiteral("rau"));
    EXPECT_EQ(row.Kptili, 3000);
    // The row holds VAT rates in tenths of a percent, 24 % as 240. For code 1 the rate included in
    // the price is 0 and the rate to be paid is 240; the two fields together tell net from gross
    // prices.
    EXPECT_EQ(row.Sisalvpros, 0);
    EXPECT_EQ(row.Maksalvpros, 240);
    EXPECT_EQ(row.Tuotenumero, QStringLiteral("R-100"));
    EXPECT_EQ(row.Tuotenimi, QStringLiteral("Ruuvi"));
    EXPECT_EQ(row.Yksikko, QStringLiteral("kpl"));
    EXPECT_EQ(row.Tuoteindex, 501);
    EXPECT_EQ(row.Ostohinta, 65.5); // the average price when there is one
    EXPECT_EQ(row.PriceLevelChosen, 1);
    EXPECT_EQ(row.Product.TuoteID, 501);

    // The same product again is no change; the average price below the
    // purchase decimals gives way to the purchase price.
    setup.product.Keskihinta = 0.001;
    setup.input.chosenPriceLevel = kNoChosenPriceLevel;
    // The input still points to setup.product from the PriceInto call above, so the new average
    // price is seen without linking again. A level chosen earlier does not stick to the row:
    // without a choice it returns to 0.
    ApplyProductToRow(row, setup.input);
    RowPricingResult again = ApplyProductToRow(row, setup.input);
    EXPECT_FALSE(again.productChanged);
    EXPECT_EQ(row.Ostohinta, 70);
    EXPECT_EQ(row.PriceLevelChosen, 0);

    // The notice of a contract price follows its setting.
    setup.withContract = true;
    setup.input.customer.hasContractPrices = true;
    setup.input.settings.autoNotifyContractPrice = true;
    BC1Myynrivi contractRow;
    EXPECT_TRUE(setup.PriceInto(contractRow).notifyContractPrice);
}

TEST_F(RowPricing, ProductWithoutGroupLeavesTheRow) {
    PricingCase setup;
    BC1Myynrivi row;
    row.Tuotenumero = QStringLiteral("VANHA");
    row.Hinta = 12;
    // Linked by hand, since PriceInto would fill in the group. A null group is a normal answer of
    // "not priced", which callers learn from the result alone.
    setup.input.product = &setup.product;
    setup.input.group = nullptr;
    EXPECT_FALSE(ApplyProductToRow(row, setup.input).priced);
    EXPECT_EQ(row.Tuotenumero, QStringLiteral("VANHA"));
    EXPECT_EQ(row.Hinta, 12);
}

// A group whose VAT code the register does not hold (a new data set before
// its codes are entered) would sell without VAT: the row is refused as it
// was, also when the order sells abroad under a code that is held.
TEST_F(RowPricing, AVatCodeOutsideTheRegisterIsRefused) {
    struct Case {
        std::int16_t groupCode;
        std::int16_t invoiceType;
        std::int16_t refusedCode;
    };
    // The code reported is the group's own, even for the foreign order that would sell at code 3.
    // Unlike price levels, codes are not clamped: -1 and 12 are refused and returned as they are.
    const Case cases[] = {{5, 0, 5}, {5, 1, 5}, {-1, 0, -1}, {12, 0, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupCode);
        PricingCase setup;
        setup.group.Alvkoodi = c.groupCode;
        setup.input.order.invoiceType = c.invoiceType;
        BC1Myynrivi row;
        row.Tuotenumero = QStringLiteral("VANHA");
        row.Hinta = 12;
        const RowPricingResult result = setup.PriceInto(row);
        EXPECT_FALSE(result.priced);
        EXPECT_TRUE(result.vatCodeNotInRegister);
        EXPECT_EQ(result.vatCode, c.refusedCode);
        EXPECT_EQ(row.Tuotenumero, QStringLiteral("VANHA"));
        EXPECT_EQ(row.Hinta, 12);
        // The VAT rate is still 0, which shows that the refusal comes before the row is written,
        // not halfway through it.
        EXPECT_EQ(row.Maksalvpros, 0);
    }
    EXPECT_EQ(VatCodeNotInRegisterText(5),
              QStringLiteral("Alvkoodia 5 ei ole alvkoodeissa !!!\nLisää koodi kohdassa Asetukset / Alvkoodit."));
}

} // namespace
} // namespace orvel
