/*
 * Runs the VAT change on the fixture's database and compares what is stored afterwards: register
 * codes and the default rate, the price rounding scheme, and customer prices. A run returns 0 when
 * done and 1 when it failed or was cancelled, and after a 1 the tests check that nothing of the
 * steps already taken was kept. Settings are overwritten in memory before they are loaded again,
 * so that the compared value has to come from the database.
 */
#include "purchasing/vat_change/vat_change_master.h"

#include "core/money.h"
#include "data/products/contract_prices.h"
#include "tests/purchasing/vat_change/vat_change_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

class VatChangeMaster : public test::VatChangeTest {};

TEST_F(VatChangeMaster, CodesAndTheDefaultMoveToTheNewRateAndASecondRunChangesNothing) {
    SeedCode(1, 24.0, 24.0);
    SeedCode(2, 24.0, 0);
    SeedCode(3, 14.0, 14.0);
    SeedCode(4, 23.96, 0);
    SeedCode(5, 24.0, 0, true);
    Settings().DefaultVatPercent = 24.0;
    ASSERT_EQ(SaveSettingsGroup(7, &database()), 0);
    ASSERT_EQ(ChangeVatCodesAndDefault(&database()), 0);
    const QStringList raised = {"1:25.5/25.5", "2:25.5/0", "3:14/14", "4:25.46/0", "5:24/0"};
    EXPECT_EQ(StoredCodes(), raised) << "a deleted code is left as it was";
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"Alv-prosentit korotettu"});
    EXPECT_DOUBLE_EQ(VatRateTable[1].vatPercent, 25.5);
    EXPECT_DOUBLE_EQ(VatRateTable[1].includedPercent, 25.5);
    EXPECT_DOUBLE_EQ(VatRateTable[4].vatPercent, 25.46);
    EXPECT_FALSE(VatRateTable[5].inRegister);
    // Zeroed in memory first, so the 25.5 below can come only from the saved settings group.
    Settings().DefaultVatPercent = 0;
    LoadSettingsGroup(7, &database());
    EXPECT_DOUBLE_EQ(Settings().DefaultVatPercent, 25.5);

    presenter.clear();
    ASSERT_EQ(ChangeVatCodesAndDefault(&database()), 0);
    EXPECT_EQ(StoredCodes(), raised);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"Alv-prosentit korotettu"});
    EXPECT_DOUBLE_EQ(VatRateTable[2].vatPercent, 25.5);
}

TEST_F(VatChangeMaster, ACodeThatCannotBeWrittenLeavesEveryCodeAndTheRateTableAsStored) {
    SeedCode(1, 24.0, 24.0);
    SeedCode(2, 24.0, 0);
    // Whatever the table held, it holds the stored rates afterwards.
    VatRateTable[2].vatPercent = 99;
    // Code 2 is open for editing in the register window.
    TDB3Alvkoodi held(&database());
    held.OpenTable();
    // The codes were added in the order 1, 2, so the second record is code 2. Code 1 stays free to
    // be written, and its unchanged 24/24 below shows that the codes stand or fall together.
    held.VEKTable.First();
    held.VEKTable.Next();
    held.VEKTable.Edit();
    presenter.clear();
    EXPECT_EQ(ChangeVatCodesAndDefault(&database()), 1);
    held.VEKTable.Cancel();
    EXPECT_EQ(StoredCodes(), (QStringList{"1:24/24", "2:24/0"}));
    // Who holds the code, then that the step failed; no success notice.
    EXPECT_EQ(presenter.texts(),
              (std::vector<QString>{"Tiedot toisen käyttäjän käytössä !!!\nYritä kohta uudelleen.\nKäyttäjä : TESTAAJA",
                                    "Virhe luettaessa alvkoodeja"}));
    EXPECT_DOUBLE_EQ(VatRateTable[1].vatPercent, 24.0);
    EXPECT_DOUBLE_EQ(VatRateTable[2].vatPercent, 24.0);
    EXPECT_TRUE(VatRateTable[2].inRegister);
}

TEST_F(VatChangeMaster, OldRoundingConvertsEveryProductInOneGoOrNone) {
    // Old rounding value and the code it becomes: 5 lies between 1 and 10 and gives 1, while 0 and
    // 1500 stay. Product ids run from 1 in this order.
    const std::pair<double, double> cases[] = {{0.05, 0.1}, {5, 1}, {50, 10}, {500, 100}, {0, 0}, {1500, 1500}};
    std::int32_t id = 1;
    for (const auto& [value, expected] : cases) {
        AddProduct(id, 0);
        SetRounding(id, value);
        ++id;
    }
    Settings().PriceRoundingByCode = true;
    ASSERT_EQ(SaveSettingsGroup(4, &database()), 0);

    // Cancelled after the second product: nothing is converted, the scheme stays.
    test::RecordedVatChangeProgress cancelling;
    // Cancelled() turns true once two products are reported. Products 1 and 2 would read 0.1 and 1
    // by then if conversions were kept one at a time.
    cancelling.cancelAfter = 2;
    EXPECT_EQ(UseOldRounding(cancelling, db(), &database()), 1);
    EXPECT_DOUBLE_EQ(Rounding(1), 0.05);
    EXPECT_DOUBLE_EQ(Rounding(2), 5);
    LoadSettingsGroup(4, &database());
    EXPECT_TRUE(Settings().PriceRoundingByCode);

    test::RecordedVatChangeProgress progress;
    ASSERT_EQ(UseOldRounding(progress, db(), &database()), 0);
    id = 1;
    for (const auto& [value, expected] : cases)
        EXPECT_DOUBLE_EQ(Rounding(id++), expected) << value;
    EXPECT_EQ(progress.advanced, 6);
    // True is put in memory so that the load has to bring the stored false; the check after
    // UseNewRounding does the same the other way round.
    Settings().PriceRoundingByCode = true;
    LoadSettingsGroup(4, &database());
    EXPECT_FALSE(Settings().PriceRoundingByCode);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"Alkuperäiset pyöristykset otettu käyttöön"});

    presenter.clear();
    ASSERT_EQ(UseNewRounding(&database()), 0);
    Settings().PriceRoundingByCode = false;
    LoadSettingsGroup(4, &database());
    EXPECT_TRUE(Settings().PriceRoundingByCode);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"Uudet pyöristykset otettu käyttöön"});
}

class VatChangeCustomerPrices : public test::VatChangeTest {
protected:
    // The rate table already holds the new rates, as it would after the codes have moved: code 1
    // includes VAT, code 2 is net, code 3 has another rate. Product 20 gets a rounding value,
    // product 10 is given none, and products 11 to 13 have no card.
    VatChangeCustomerPrices() {
        VatRateTable[1] = {25.5, 25.5};
        VatRateTable[2] = {25.5, 0};
        VatRateTable[3] = {14.0, 0};
        Settings().SalesPriceDecimals = 2;
        Settings().PriceRoundingByCode = false;
        prices = std::make_unique<TDB1AAsiahint>(db(), false);
        Ready(*prices);
        AddProduct(10, 0);
        AddProduct(20, 0);
        SetRounding(20, 1); // whole euros
    }

    void AddPrice(std::int32_t customer, std::int32_t product, std::int16_t code, double price) {
        COB1Asiahint row;
        row.AsiakasID = customer;
        row.TuoteID = product;
        row.Alvkoodi = code;
        row.Hinta = price;
        ASSERT_EQ(prices->AppendObject(&row), 0);
    }

    // A reader of its own goes through the table, so these are the stored prices in table order.
    // The expected lists rely on that being the order of adding.
    std::vector<double> Prices() {
        TDB1AAsiahint reader(db(), true);
        std::vector<double> all;
        for (reader.VEKTable->First(); !reader.VEKTable->Eof(); reader.VEKTable->Next())
            all.push_back(reader.GetFloatField(QStringLiteral("Hinta")));
        return all;
    }

    std::unique_ptr<TDB1AAsiahint> prices;
};

TEST_F(VatChangeCustomerPrices, PricesAtTheNewRateMoveAndOthersStay) {
    AddPrice(1, 10, 1, 124.0); // gross at the new rate
    AddPrice(1, 11, 2, 100.0); // net at the new rate
    AddPrice(1, 12, 3, 50.0);  // another rate
    AddPrice(1, 13, 12, 80.0); // a code without an entry
    AddPrice(2, 20, 2, 100.0); // net, rounded by its product
    test::RecordedVatChangeProgress progress;

    // 0.00004 becomes 0.0000 at four decimals, and a zero multiplier ends the run with 0 before a
    // caption is shown.
    ASSERT_EQ(ChangeCustomerPrices(VatChangeRounding::None, 0.00004, progress, db()), 0);
    EXPECT_EQ(Prices(), (std::vector<double>{124.0, 100.0, 50.0, 80.0, 100.0})) << "multiplier zero at 4 decimals";
    EXPECT_TRUE(progress.captions.isEmpty());

    progress.cancelAfter = 3;
    EXPECT_EQ(ChangeCustomerPrices(VatChangeRounding::None, 1.0, progress, db()), 1);
    EXPECT_EQ(Prices(), (std::vector<double>{124.0, 100.0, 50.0, 80.0, 100.0})) << "a cancelled run changes none";

    progress.cancelAfter = 0;
    // 124 / 1.24 times 1.255 is 125.5 even with multiplier 1, because a gross price takes in the
    // new rate. A net price is just multiplied, so it stays at 100.
    ASSERT_EQ(ChangeCustomerPrices(VatChangeRounding::None, 1.0, progress, db()), 0);
    EXPECT_EQ(Prices(), (std::vector<double>{125.5, 100.0, 50.0, 80.0, 100.0}));
    EXPECT_EQ(progress.captions.last(), "Asiakashintojen käsittely");

    ASSERT_EQ(ChangeCustomerPrices(VatChangeRounding::ByProductCard, kVatChangeMultiplier, progress, db()), 0);
    const std::vector<double> after = Prices();
    // The gross price starts from the 125.5 of the run before: 101.2097 without VAT, 102.4340
    // after the multiplier, and 128.55 with the new VAT.
    EXPECT_DOUBLE_EQ(after[0], RoundHalfAway(125.5 / 1.24 * kVatChangeMultiplier * 1.255, 2));
    EXPECT_DOUBLE_EQ(after[1], 101.21);
    EXPECT_DOUBLE_EQ(after[2], 50.0);
    EXPECT_DOUBLE_EQ(after[3], 80.0);
    EXPECT_DOUBLE_EQ(after[4], 101.0) << "101.21 to whole euros by the product's rounding value";
}

} // namespace
} // namespace orvel
