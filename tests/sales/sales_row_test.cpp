/*
 * Checks the price, VAT, discount, margin and copying rules of BC1Myynrivi on rows built in
 * memory. The calculation tests fill the row's input members, call the calculation and read the
 * results back from members of the same row or from its return value. VAT percentages on the row
 * are whole tenths, so 240 means 24 %, while the rate table and offer rows hold plain percentages.
 * The settings and the VAT rate table are shared by all rows, and a new row takes its VAT from
 * that table when it is built.
 */
#include "core/date_helpers.h"
#include "data/sales/offer_objects.h"
#include "sales/model/sales_row.h"
#include "tests/sales/sales_fixture.h"

#include <gtest/gtest.h>

#include <QDate>

#include <vector>

namespace orvel {
namespace {

using SalesRow = test::SalesFixture;

TEST_F(SalesRow, RowTotalsOnBothVatPaths) {
    struct Case {
        const char* what;
        // A nonzero included rate means that price already contains VAT; zero means that VAT is
        // added on top. The payable rate is the one the VAT amount is worked out with.
        std::int16_t included, payable;
        double price, quantity;
        const char* discount;
        // The unit price is the net total divided by the quantity, after discounts. A credited row
        // therefore keeps a positive one: -180 / -2 = 90.
        double net, vat, gross, unit;
    };
    // Chained discounts apply one after the other and are not summed: 200 less 10 % is 180, less 5
    // % is 171, where 15 % at once would give 170. When the two rates differ, the VAT-inclusive
    // price stays the gross and the payable rate splits it: 12.40 / 1.14 is 10.8772 at 4 decimals,
    // and the VAT is the remainder, 1.5228. In the decimal comma case 11.40 / 1.14 = 10, times 3
    // is 30, less 7.5 % is 27.75.
    const Case cases[] = {
        {"VAT included, no discount", 240, 240, 12.40, 1, "", 10.0, 2.40, 12.40, 10.0},
        {"VAT excluded, 10 % plus 5 %", 0, 240, 100, 2, "10+5", 171.0, 41.04, 212.04, 85.5},
        {"VAT excluded, credited", 0, 240, 100, -2, "10", -180.0, -43.2, -223.2, 90.0},
        {"VAT included, decimal comma", 140, 140, 11.40, 3, "7,5", 27.75, 3.885, 31.635, 9.25},
        {"VAT included, taxed at another rate", 240, 140, 12.40, 1, "", 10.8772, 1.5228, 12.40, 10.8772},
        {"VAT excluded at 0 %", 0, 0, 33.3333, 3, "", 99.9999, 0, 99.9999, 33.3333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BC1Myynrivi row;
        row.Sisalvpros = c.included;
        row.Maksalvpros = c.payable;
        row.Hinta = c.price;
        row.Maara = c.quantity;
        row.Alennus = QString::fromUtf8(c.discount);
        row.CalcRowTotals();
        EXPECT_NEAR(row.NetTotal, c.net, 1e-9);
        EXPECT_NEAR(row.VatTotal, c.vat, 1e-9);
        EXPECT_NEAR(row.GrossTotal, c.gross, 1e-9);
        EXPECT_NEAR(row.NetUnitPrice, c.unit, 1e-9);
    }

    // A quantity that is zero at 4 decimals leaves the unit price as it was.
    BC1Myynrivi empty;
    empty.Hinta = 10;
    // Rounds to 0.0000, so there is no quantity to divide the net total by.
    empty.Maara = 0.00004;
    empty.NetUnitPrice = 7.5;
    empty.CalcRowTotals();
    EXPECT_EQ(empty.NetUnitPrice, 7.5);
}

TEST_F(SalesRow, PrintPricesWithAndWithoutVat) {
    struct Case {
        std::int16_t included;
        double price;
        const char* discount;
        double exclVat, inclVat, discountedExcl, discountedIncl;
    };
    // All four expected prices are for one unit, although the quantity is 2. In the first case 100
    // less 10 % and 5 % is 85.5, and 85.5 * 1.24 = 106.02. In the second the VAT comes out first:
    // 12.40 / 1.24 = 10, less 10 % is 9, and 9 * 1.24 = 11.16.
    const Case cases[] = {
        {0, 100, "10+5", 100, 124, 85.5, 106.02},
        {240, 12.40, "10", 10, 12.40, 9.0, 11.16},
        {0, 10, "", 10, 12.4, 10, 12.4},
    };
    for (const Case& c : cases) {
        BC1Myynrivi row;
        row.Sisalvpros = c.included;
        row.Maksalvpros = 240;
        row.Hinta = c.price;
        row.Maara = 2;
        row.Alennus = QString::fromUtf8(c.discount);
        row.CalcRowTotals();
        row.CalcPrintPrices();
        EXPECT_NEAR(row.PriceExclVat, c.exclVat, 1e-9) << c.price;
        EXPECT_NEAR(row.PriceInclVat, c.inclVat, 1e-9) << c.price;
        EXPECT_NEAR(row.DiscountedPriceExclVat, c.discountedExcl, 1e-9) << c.price;
        EXPECT_NEAR(row.DiscountedPriceInclVat, c.discountedIncl, 1e-9) << c.price;
    }
}

TEST_F(SalesRow, QuantityBreaksPickTheHighestLimitBelowTheQuantity) {
    BC1Myynrivi row;
    row.Product.Raja1 = 10;
    row.Product.Raja2 = 20;
    row.Product.Raja4 = 50; // level 3 has no limit
    struct Case {
        double quantity;
        int level;
    };
    // A limit has to be exceeded, not just reached: 10 stays on level 0 and 20 on level 1, while
    // 10.5 is already level 1. The unset level 3 does not stop the search, so 60 gets level 4. The
    // sign counts, so a return of 30 stays on level 0.
    const Case cases[] = {{5, 0}, {10, 0}, {10.5, 1}, {20, 1}, {25, 2}, {60, 4}, {-30, 0}};
    for (const Case& c : cases) {
        row.Maara = c.quantity;
        EXPECT_EQ(row.QuantityBreakLevel(), c.level) << c.quantity;
    }
}

TEST_F(SalesRow, PriceForQuantityAsksTheCalculatorForTheLevelsPrice) {
    std::vector<PriceRequest> asked;
    // Stands in for the real price calculation and records what it was asked. It returns the price
    // with VAT first and without VAT second, so the expected price also shows which of the two the
    // row took.
    const PriceCalculator calculator = [&asked](const PriceRequest& request) {
        asked.push_back(request);
        return CalculatedPrice{request.value * request.factor * 1.24, request.value * request.factor};
    };
    COB1Tuotteet product;
    product.Hinta1 = 100;
    product.Hinta2 = 12.5; // a "-" level keeps its discount percentage here
    product.Hinta3 = 40;
    product.Ostohinta = 30;
    product.Raja1 = 10;
    product.Raja2 = 20;
    // Codes run parallel to the prices: the first belongs to Hinta1, which applies until Raja1 is
    // exceeded, the "-" to Hinta2 and the "+" to Hinta3.
    product.Koodi = {" ", "-", "+", " ", " ", " "};

    struct Case {
        const char* what;
        double quantity;
        std::int16_t included;
        bool hideDiscounts;
        const char* typed;
        double value;
        const char* code;
        const char* discount; // Alennus afterwards; it starts as "3"
        double price;
    };
    // With quantity 15 the "-" level applies: the calculator gets 100 from Hinta1, and 12.5
    // becomes the row's discount "12.50" unless one was typed. With 25 the "+" level sends its own
    // 40 and its code, 40 * 2 = 80, and the typed "5" is ignored. Hiding discounts sends 12.5
    // itself with code "-" and leaves the discount alone. Blank input counts as nothing typed, and
    // " 7 " is trimmed.
    const Case cases[] = {
        {"price level, typed discount", 5, 0, false, "5", 100, "", "5", 200},
        {"price level, nothing typed", 5, 0, false, " ", 100, "", "3", 200},
        {"discount level prices from level 1", 15, 0, false, "", 100, "", "12.50", 200},
        {"discount level, typed discount wins", 15, 0, false, " 7 ", 100, "", "7", 200},
        {"margin level", 25, 0, false, "5", 40, "+", "3", 80},
        {"discounts hidden", 15, 0, true, "5", 12.5, "-", "3", 25},
        {"VAT-inclusive row takes the gross price", 5, 240, false, "", 100, "", "3", 248},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings outlive the round, so each case sets the flag again; otherwise the hidden
        // case would change the one after it.
        Settings().HideDiscounts = c.hideDiscounts;
        BC1Myynrivi row;
        row.SetProductSnapshot(&product);
        row.Sisalvpros = c.included;
        row.Maksalvpros = 240;
        row.Maara = c.quantity;
        row.Alennus = QStringLiteral("3");
        // Emptied so that the size check below proves exactly one request per price.
        asked.clear();
        EXPECT_NEAR(row.PriceForQuantity(QString::fromUtf8(c.typed), 2.0, calculator), c.price, 1e-9);
        EXPECT_NEAR(row.Hinta, c.price, 1e-9);
        EXPECT_EQ(row.Alennus, QString::fromUtf8(c.discount));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].value, c.value);
        EXPECT_EQ(asked[0].code, QString::fromUtf8(c.code));
        EXPECT_EQ(asked[0].factor, 2.0);
        EXPECT_EQ(asked[0].basePrice, 100);
        EXPECT_EQ(asked[0].purchasePrice, 30);
        EXPECT_NEAR(asked[0].vatPercent, 24.0, 1e-9);
        EXPECT_NEAR(asked[0].includedVatPercent, c.included * 0.1, 1e-9);
    }
}

TEST_F(SalesRow, MarginPercentOfTheNetUnitPrice) {
    BC1Myynrivi row;
    row.NetUnitPrice = 100;
    row.Ostohinta = 10;
    row.Kiermaksu = 0.5;
    // The purchase price is multiplied by the given rate before it is deducted: 10 * 5.94573 =
    // 59.4573. With a rate of 1.0 it counts as 10, which leaves 89.5.
    EXPECT_NEAR(row.MarginPercent(FimPerEur), 100 - 59.4573 - 0.5, 1e-9);
    EXPECT_NEAR(row.MarginPercent(1.0), 89.5, 1e-9);
    row.NetUnitPrice = 0;
    EXPECT_EQ(row.MarginPercent(1.0), 0) << "a row without a price has no margin, not a division by zero";
}

TEST_F(SalesRow, ClearTakesTheVatOfCodeOneAndAssignCopiesEverything) {
    BC1Myynrivi fresh;
    EXPECT_EQ(fresh.Alvkoodi, 1);
    EXPECT_EQ(fresh.Sisalvpros, 0);
    EXPECT_EQ(fresh.Maksalvpros, 240);
    EXPECT_EQ(fresh.Kerroin, 1.0);

    // Changed after the first row was built, so the next one shows that the rates are read at
    // construction and turned into tenths: 25.5 becomes 255.
    VatRateTable[1] = {25.5, 25.5};
    BC1Myynrivi row(std::uint8_t{1});
    EXPECT_EQ(row.IsNewRow, 1);
    EXPECT_EQ(row.Sisalvpros, 255);
    EXPECT_EQ(row.Maksalvpros, 255);

    row.Tuotenumero = QStringLiteral("A-1");
    row.BackorderQuantity = 2;
    row.CommentText = QStringLiteral("huom");
    row.Product.Tuotenimi = QStringLiteral("Ruuvi");
    row.NetTotal = 12;
    // Copying from a full row brings the working members too, such as the backorder quantity, the
    // product data and the totals, not just the stored ones.
    BC1Myynrivi copy(&row);
    EXPECT_EQ(copy.Tuotenumero, "A-1");
    EXPECT_EQ(copy.BackorderQuantity, 2);
    EXPECT_EQ(copy.CommentText, "huom");
    EXPECT_EQ(copy.Product.Tuotenimi, "Ruuvi");
    EXPECT_EQ(copy.NetTotal, 12);

    // From a plain stored row only the stored members come.
    COB1Myynrivi stored;
    stored.Tuotenumero = QStringLiteral("B-2");
    copy.Assign(&stored);
    EXPECT_EQ(copy.Tuotenumero, "B-2");
    EXPECT_EQ(copy.BackorderQuantity, 2);

    copy.Clear();
    EXPECT_TRUE(copy.Tuotenumero.isEmpty());
    EXPECT_EQ(copy.BackorderQuantity, 0);
    EXPECT_TRUE(copy.Product.Tuotenimi.isEmpty());
}

TEST_F(SalesRow, CommentOfferAndWeek) {
    COB1Kommrivi comment;
    comment.Lista = 5;
    comment.Rivi = 3;
    comment.Teksti = QStringLiteral("Toimitus ovelle");
    BC1Myynrivi row;
    row.AssignFromCommentRow(&comment);
    EXPECT_EQ(row.IsComment, 1);
    EXPECT_EQ(row.Lista, 5);
    EXPECT_EQ(row.Rivi, 3);
    // The comment goes back into a new object that the caller owns, with its text and row number
    // unchanged.
    const std::unique_ptr<COB1Kommrivi> back = row.NewCommentRow();
    EXPECT_EQ(back->Teksti, "Toimitus ovelle");
    EXPECT_EQ(back->Rivi, 3);

    DO3Myyntirivi offer;
    offer.RecordId = 9;
    offer.RIVI = 2;
    offer.TUOTETUNNUS = QStringLiteral("P-7");
    offer.MAARA = 4;
    offer.HINTA = 12.4;
    offer.KATEHINTA = 6;
    // The VAT code is a referenced object, so it must exist before its members are set.
    DO3Alvkoodi::EnsureRef(offer.VatCode);
    offer.VatCode->ALVTUNNUS = 2;
    offer.VatCode->ALVPROS = 24;
    offer.VatCode->ALVSISPROS = 24;
    offer.TEKSTI = QStringLiteral("teksti");
    BC1Myynrivi fromOffer;
    fromOffer.AssignFromOfferRow(&offer);
    EXPECT_EQ(fromOffer.Lista, 9);
    EXPECT_EQ(fromOffer.Tuotenumero, "P-7");
    EXPECT_EQ(fromOffer.Alvkoodi, 2);
    EXPECT_EQ(fromOffer.Sisalvpros, 240);
    EXPECT_EQ(fromOffer.Maksalvpros, 240);
    EXPECT_EQ(fromOffer.Ostohinta, 6);
    // The offer row's own RecordId ends up as the list number, not as the row's id, which stays 0
    // as for a row not yet stored.
    EXPECT_EQ(fromOffer.MyynriviID, 0);
    EXPECT_EQ(fromOffer.CommentText, "teksti");
    EXPECT_EQ(fromOffer.IsComment, 0);

    BC1Myynrivi dated;
    dated.UpdateWeekText();
    EXPECT_TRUE(dated.WeekText.isEmpty());
    dated.Paiva = DateToDayNumber(QDate(2024, 12, 31));
    dated.UpdateWeekText();
    EXPECT_EQ(dated.WeekText, "2401");
    // The text is the two-digit year followed by the two-digit week: 4 March 2026 falls in week
    // 10, which gives 2610. A row without a date gets an empty text.
    dated.Paiva = DateToDayNumber(QDate(2026, 3, 4));
    dated.UpdateWeekText();
    EXPECT_EQ(dated.WeekText, "2610");
}

} // namespace
} // namespace orvel
