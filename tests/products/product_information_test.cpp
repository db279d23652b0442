/*
 * Checks how a product's prices, availability and group VAT are worked out, and how the browser
 * steps and seeks through the product table. The price tests hand an in-memory product to
 * ProductInformationReader, which takes the VAT code from the product's group. The browser tests
 * run on db(), with the standard products or with an empty table.
 */
#include "products/product_browser.h"
#include "products/product_information.h"
#include "tests/products/product_finding_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

class ProductInformationTest : public test::ProductFindingTest {};

TEST_F(ProductInformationTest, PricesFollowTheirCodesAndTheGroupsVatCode) {
    COB1Tuotteet product;
    product.Ryhmaindex = "RU"; // VAT code 1: net prices, 24 %
    product.Hinta1 = 100;
    product.Hinta2 = 10; // "-": 10 % off price 1
    product.Hinta3 = 25; // "+": 25 % margin on the purchase price
    product.Hinta4 = 55; // "%": no price
    product.Hinta5 = 50; // no code: the price itself
    product.Hinta6 = 0;
    product.Ostohinta = 60;
    product.SetPriceCode(1, "-");
    product.SetPriceCode(2, "+");
    product.SetPriceCode(3, "%");
    product.Varastossa = 5;
    product.Varattu = 7;
    product.Tilattuna = 3;
    product.Hyllypaikka = "B12";

    ProductInformationReader reader;
    const ProductInformation info = reader.Describe(product);
    EXPECT_DOUBLE_EQ(info.Myytavissa, -2);
    EXPECT_DOUBLE_EQ(info.Tilattuna, 3);
    EXPECT_EQ(info.Hyllypaikka, "B12");
    struct Expected {
        double net;
        double gross;
    };
    // Price 2 is 100 less 10 %, so 90 net and 90 x 1.24 = 111.6 gross. Price 3 is 60 x 100 / (100
    // - 25) = 80 net: the margin is a share of the selling price, not a mark-up of 25 % on 60,
    // which would give 75.
    const Expected expected[] = {{100, 124}, {90, 111.6}, {80, 99.2}, {0, 0}, {50, 62}, {0, 0}};
    for (std::size_t n = 0; n < 6; ++n) {
        EXPECT_NEAR(info.Net[n], expected[n].net, 1e-9) << "price " << n + 1;
        EXPECT_NEAR(info.Gross[n], expected[n].gross, 1e-9) << "price " << n + 1;
    }

    // Group TY holds its prices with VAT included.
    product.Ryhmaindex = "TY";
    // The same reader must notice the new group key: 100 is now the gross price, and the net price
    // is divided out of it.
    const ProductInformation gross = reader.Describe(product);
    EXPECT_NEAR(gross.Gross[0], 100, 1e-9);
    EXPECT_NEAR(gross.Net[0], 100 / 1.24, 1e-9);
}

TEST_F(ProductInformationTest, TheGroupIsReadOncePerRunOfProductsInIt) {
    int reads = 0;
    ProductInformationReader reader([&reads](const QString& key) {
        ++reads;
        return FindProductGroup(key);
    });
    COB1Tuotteet product;
    // Reads fall on the first RU, the first TY, the return to RU and the first XX, so 4. One group
    // is remembered at a time, and a key without a group is remembered too, or the second XX would
    // make it 5.
    for (const char* group : {"RU", "RU", "TY", "TY", "RU", "XX", "XX"}) {
        product.Ryhmaindex = group;
        reader.Describe(product);
    }
    EXPECT_EQ(reads, 4);
}

TEST_F(ProductInformationTest, TheBrowserSeeksOnTheChosenKeyAndStaysAtTheEnds) {
    AddStandardProducts();
    ProductBrowser browser(db());
    auto idNow = [&browser] {
        auto p = browser.GetCurrentProduct();
        return p ? p->TuoteID : 0;
    };
    struct Case {
        ProductKeyKind key;
        QString text;
        int mode;
        int found;
        std::int32_t id; // where the window stands when found
    };
    const Case cases[] = {
        {ProductKeyKind::Number, "AB-2", kLocateExact, 1, 2},
        {ProductKeyKind::Number, "AB-3", kLocateExact, 0, 0},
        {ProductKeyKind::Number, "AB-3", kLocateNearest, 1, 3}, // CD-100 comes next
        {ProductKeyKind::Number, "ZZZ", kLocateNearest, 1, 5},  // past the end: the last
        {ProductKeyKind::Name, "Puu", kLocateNearest, 1, 3},
        {ProductKeyKind::Barcode, "6400000000042", kLocateExact, 1, 4},
        {ProductKeyKind::Barcode, "640000000004", kLocateExact, 0, 0}, // no prefix match
    };
    for (const Case& c : cases) {
        browser.SelectKey(c.key);
        EXPECT_EQ(browser.LocateByKey(c.text, c.mode), c.found) << c.text.toStdString();
        // After a miss only the result is checked; the 0 in those cases says nothing about where
        // the browser stands.
        if (c.found == 1) {
            EXPECT_EQ(idNow(), c.id) << c.text.toStdString();
        }
    }

    browser.SelectKey(ProductKeyKind::Number);
    ASSERT_EQ(browser.LocateByKey("ZZ-9", kLocateExact), 1);
    browser.Next();
    EXPECT_EQ(idNow(), 5) << "F3 on the last product shows it again";
    // One step back reaches product 4, so the Next before it did not run past the last row.
    browser.Prior();
    EXPECT_EQ(idNow(), 4);
    ASSERT_EQ(browser.LocateByKey("AB-1", kLocateExact), 1);
    browser.Prior();
    EXPECT_EQ(idNow(), 1);

    EXPECT_EQ(browser.LocateProduct(3), 1);
    EXPECT_EQ(idNow(), 3);
    EXPECT_EQ(browser.LocateProduct(99), 0);
}

TEST_F(ProductInformationTest, AnEmptyTableFindsNothingEvenByNearest) {
    ProductBrowser browser(db());
    browser.SelectKey(ProductKeyKind::Number);
    // Nearest falls back to the last row when the text lies past the end, and here there is no row
    // to fall back to.
    EXPECT_EQ(browser.LocateByKey("A", kLocateNearest), 0);
    EXPECT_EQ(browser.GetCurrentProduct(), nullptr);
}

} // namespace
} // namespace orvel
