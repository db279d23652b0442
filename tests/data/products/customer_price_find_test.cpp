/*
 * Stores contract prices and checks that FindCustomerPrice returns a row only when customer and
 * product both match. The fixture supplies the database, the presenter and the expected change
 * time.
 */
#include "data/products/contract_prices.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

class CustomerPriceFind : public test::OlderFamilyTest {
protected:
    // A failed ASSERT_EQ leaves only this helper, not the calling test, and it needs the void
    // return type.
    void AddPrice(std::int32_t customer, std::int32_t product, double price, double discount) {
        TDB1AAsiahint table(db(), false);
        Ready(table);
        COB1Asiahint row;
        row.AsiakasID = customer;
        row.TuoteID = product;
        row.Hinta = price;
        row.Alennus = discount;
        row.Alvkoodi = 2;
        row.Valkurssi = 5.94573;
        row.Valkoodi = QStringLiteral("USD");
        ASSERT_EQ(table.AppendObject(&row), 0);
    }
};

TEST_F(CustomerPriceFind, OnlyTheExactCustomerAndProductCount) {
    // Without the table there is no contract price, and no error box.
    EXPECT_EQ(FindCustomerPrice(10, 100, db()), nullptr);

    AddPrice(10, 100, 12.3456, 7.5);
    // Shares neither key with the first row, so 10 with 101 and 11 with 100 are pairs whose halves
    // both exist, but never in one row.
    AddPrice(11, 101, 99, 0);
    struct Case {
        std::int32_t customer;
        std::int32_t product;
        bool found;
        const char* rule;
    };
    const Case cases[] = {
        {10, 100, true, "the row of that customer and product"},
        {10, 101, false, "another customer's product: no fallback to other customers"},
        {11, 100, false, "another customer's price of the product"},
        {10, 0, false, "no product"},
        {0, 100, false, "no customer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        auto price = FindCustomerPrice(c.customer, c.product, db());
        // Stops the case on a mismatch, so a missing price is not read below.
        ASSERT_EQ(price != nullptr, c.found);
        if (price) {
            EXPECT_EQ(price->AsiakasID, 10);
            EXPECT_EQ(price->TuoteID, 100);
            EXPECT_DOUBLE_EQ(price->Hinta, 12.3456);
            EXPECT_DOUBLE_EQ(price->Alennus, 7.5);
            EXPECT_EQ(price->Alvkoodi, 2);
            EXPECT_DOUBLE_EQ(price->Valkurssi, 5.94573);
            EXPECT_EQ(price->Valkoodi, "USD");
            // AddPrice never sets this field; storing the row stamps it.
            EXPECT_EQ(price->Viimmuutos, now);
        }
    }
    // Misses, including the one without a table, show no message.
    EXPECT_EQ(presenter.count(), 0);
}

} // namespace
} // namespace orvel
