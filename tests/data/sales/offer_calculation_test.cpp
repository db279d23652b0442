/*
 * Checks the arithmetic and in-memory behaviour of offers and their rows, without a database. The
 * row tests fill in price, quantity, discount text and VAT code, call CalcAmounts and compare the
 * net, VAT and gross figures. The totals tests build an offer through AddRow, call CalcTotals and
 * read the VAT breakdown slots, the sums and the texts made from them. The last tests cover
 * defaults taken from the settings, the moves of the row cursor, and what Assign, Clear and
 * AssignFromProduct carry over, keep or drop.
 */
#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/sales/offer_objects.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvel::test {
namespace {

// The charged rate is the VAT due on the row, the included rate the VAT already inside its price.
// With 24 and 0 a price of 10 is net; with 24 and 24 it is gross.
std::unique_ptr<DO3Alvkoodi> VatCode(double charged, double included) {
    auto code = std::make_unique<DO3Alvkoodi>();
    code->ALVPROS = charged;
    code->ALVSISPROS = included;
    return code;
}

// Returns a non-owning pointer so that a test can alter the row before CalcTotals. The list owns
// the row, so the pointer is valid only while the row stays in offer.Rows.
DO3Myyntirivi* AddRow(DO3Tarjous& offer, double price, double quantity, const char* discount, double charged,
                      double included = 0) {
    auto row = std::make_unique<DO3Myyntirivi>();
    row->HINTA = price;
    row->MAARA = quantity;
    row->ALENNUS = QString::fromLatin1(discount);
    row->VatCode = VatCode(charged, included);
    // Taken before the move, because the unique_ptr is empty afterwards.
    DO3Myyntirivi* added = row.get();
    offer.Rows.Add(std::move(row));
    return added;
}

TEST(OfferRowAmounts, ExcludedAndIncludedVat) {
    struct Case {
        const char* name;
        double price, quantity;
        const char* discount;
        double charged, included;
        // The unit figures are per piece after the discount, the price figures per piece before
        // it: 10.00 less 10 % gives unitNet 9.00 and unitGross 11.16, while priceNet stays 10.00
        // and priceGross 12.40.
        double net, vat, gross, unitNet, unitGross, priceNet, priceGross;
    };
    // With VAT included, 3 x 10 less 10 % is 27.00 gross, and 27 / 1.24 is expected as 21.7742,
    // rounded to four decimals. Chained discounts apply one after the other: 100 x 0.90 x 0.95 =
    // 85.50, not 85.00. A negative quantity makes the row sums negative but leaves the unit
    // figures positive.
    const Case cases[] = {
        {"prices exclude VAT", 10.0, 3, "10", 24, 0, 27.0, 6.48, 33.48, 9.0, 11.16, 10.0, 12.4},
        {"prices include VAT", 10.0, 3, "10", 24, 24, 21.7742, 5.2258, 27.0, 7.2581, 9.0, 8.0645, 10.0},
        {"no discount text", 12.5, 2, "", 14, 0, 25.0, 3.5, 28.5, 12.5, 14.25, 12.5, 14.25},
        {"chained discount", 100.0, 1, "10+5", 24, 0, 85.5, 20.52, 106.02, 85.5, 106.02, 100.0, 124.0},
        {"decimal comma discount", 10.0, 2, "7,5", 0, 0, 18.5, 0.0, 18.5, 9.25, 9.25, 10.0, 10.0},
        {"credit row", 10.0, -2, "", 24, 0, -20.0, -4.8, -24.8, 10.0, 12.4, 10.0, 12.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DO3Myyntirivi row;
        row.HINTA = c.price;
        row.MAARA = c.quantity;
        row.ALENNUS = QString::fromLatin1(c.discount);
        row.VatCode = VatCode(c.charged, c.included);
        row.CalcAmounts();
        EXPECT_DOUBLE_EQ(row.NetAmount, c.net);
        EXPECT_DOUBLE_EQ(row.VatAmount, c.vat);
        EXPECT_DOUBLE_EQ(row.GrossAmount, c.gross);
        EXPECT_DOUBLE_EQ(row.UnitNet, c.unitNet);
        EXPECT_DOUBLE_EQ(row.UnitGross, c.unitGross);
        EXPECT_DOUBLE_EQ(row.PriceNet, c.priceNet);
        EXPECT_DOUBLE_EQ(row.PriceGross, c.priceGross);
    }
}

// One row is calculated twice, so the order matters: the first run sets UnitNet to 10, and the
// second, with quantity 0 and price 99, must leave that 10 in place while the row sum drops to
// zero.
TEST(OfferRowAmounts, ZeroQuantityKeepsTheUnitPriceAndNoVatCodeIsZeroPercent) {
    DO3Myyntirivi row;
    row.HINTA = 10;
    row.MAARA = 2;
    row.CalcAmounts();
    EXPECT_DOUBLE_EQ(row.UnitNet, 10.0);
    EXPECT_DOUBLE_EQ(row.VatAmount, 0.0);
    row.MAARA = 0;
    row.HINTA = 99;
    row.CalcAmounts();
    EXPECT_DOUBLE_EQ(row.NetAmount, 0.0);
    EXPECT_DOUBLE_EQ(row.UnitNet, 10.0);
}

TEST(OfferRowAmounts, DeliveryWeekText) {
    DO3Myyntirivi row;
    EXPECT_EQ(row.GetDeliveryWeekText(), QString());
    // This day is in ISO week 5, so the text is 26 for the year and 05 for the week. The check
    // above it shows that a row with no date set gives an empty text.
    row.PAIVA = DateToDayNumber(QDate(2026, 1, 29));
    EXPECT_EQ(row.GetDeliveryWeekText(), QStringLiteral("2605"));
}

TEST(OfferTotals, SeveralRatesAndFreightWithHeaderVat) {
    DO3Tarjous offer;
    offer.ALVPROS = 24;
    // Freight is entered with VAT in it: 12.40 / 1.24 = 10.00 net, leaving 2.40 VAT at the
    // header's 24 %.
    offer.TOIMKULUT = 12.40;
    AddRow(offer, 10.0, 3, "10", 24); // 27.00 + 6.48
    AddRow(offer, 100.0, 1, "", 14);  // 100.00 + 14.00
    auto* comment = AddRow(offer, 1000.0, 5, "", 24);
    comment->IsComment = true; // skipped whatever it holds
    offer.CalcTotals();

    // A key is the rate times ten, so 25.5 % still fits an integer as 255. Slot 0 belongs to the
    // header's rate and takes the freight as well: 27.00 + 10.00 = 37.00 base and 6.48 + 2.40 =
    // 8.88 VAT.
    EXPECT_EQ(offer.Breakdown.Keys[0], 240);
    EXPECT_DOUBLE_EQ(offer.Breakdown.Bases[0], 37.0);
    EXPECT_DOUBLE_EQ(offer.Breakdown.Amounts[0], 8.88);
    EXPECT_EQ(offer.Breakdown.Keys[1], 140);
    EXPECT_DOUBLE_EQ(offer.Breakdown.Bases[1], 100.0);
    EXPECT_DOUBLE_EQ(offer.Breakdown.Amounts[1], 14.0);
    // -1 marks a slot that no rate has taken.
    EXPECT_EQ(offer.Breakdown.Keys[2], -1);
    // The total includes VAT: 37.00 + 8.88 + 100.00 + 14.00.
    EXPECT_DOUBLE_EQ(offer.TARJOUSYHT, 159.88);
    EXPECT_DOUBLE_EQ(offer.ALVSUMMA, 22.88);
    EXPECT_DOUBLE_EQ(offer.VEROTONSUMMA, 0.0);
    EXPECT_EQ(offer.GetVatAmountsText(), QStringLiteral("24.0% = 8.88  14.0% = 14.00"));
    EXPECT_EQ(offer.GetVatBasesText(), QStringLiteral("24.0% = 37.00  14.0% = 100.00"));
}

TEST(OfferTotals, HeaderWithoutVatAndRowsWithoutVat) {
    DO3Tarjous offer;
    offer.ALVPROS = 0;
    offer.TOIMKULUT = 20;
    AddRow(offer, 50, 2, "", 0);    // a row without VAT
    AddRow(offer, 10, 1, "", 25.5); // 10.00 + 2.55
    auto* noCode = AddRow(offer, 5, 1, "", 0);
    noCode->VatCode.reset(); // no VAT code: counted as a row without VAT
    offer.CalcTotals();

    EXPECT_EQ(offer.Breakdown.Keys[0], 0);
    EXPECT_DOUBLE_EQ(offer.Breakdown.Bases[0], 125.0); // rows 100 + 5 and the freight 20
    EXPECT_EQ(offer.Breakdown.Keys[1], 255);
    EXPECT_DOUBLE_EQ(offer.VEROTONSUMMA, 105.0); // freight never counts here
    // 125.00 + 10.00 + 2.55; at a header rate of 0 % the freight enters as the full 20.
    EXPECT_DOUBLE_EQ(offer.TARJOUSYHT, 137.55);
    // The code was removed before CalcTotals, so the calculation itself has given the row a new
    // one.
    ASSERT_TRUE(noCode->VatCode);
    // The 0 % slot is never listed; the first listed item of another slot
    // still starts with two blanks.
    EXPECT_EQ(offer.GetVatAmountsText(), QStringLiteral("  25.5% = 2.55"));
    EXPECT_EQ(offer.GetVatBasesText(), QStringLiteral("  25.5% = 10.00"));
}

// No row uses 24 % and there is no freight, so slot 0 has a zero base and is left out. The rate is
// padded to four characters, which puts one blank before 9.5 on top of the two that start the
// item.
TEST(OfferTotals, HeaderSlotListedOnlyWithABaseAndRatesBelowTenPercentPadded) {
    DO3Tarjous offer;
    offer.ALVPROS = 24;
    AddRow(offer, 10, 1, "", 9.5);
    offer.CalcTotals();
    EXPECT_EQ(offer.GetVatAmountsText(), QStringLiteral("   9.5% = 0.95"));
    EXPECT_FALSE(offer.VatBreakdownOverflow);
}

// The header's 24 % holds slot 0 and the rates 1 to 9 take slots 1 to 9, so the row at 10 % finds
// none free. The keys already stored must stay 10 to 90.
TEST(OfferTotals, AnEleventhRateIsNeverWrittenAndMarksTheOffer) {
    DO3Tarjous offer;
    offer.ALVPROS = 24;
    for (int rate = 1; rate <= 10; ++rate)
        AddRow(offer, 10, 1, "", rate);
    offer.CalcTotals();
    EXPECT_TRUE(offer.VatBreakdownOverflow);
    for (int slot = 1; slot < VatBreakdown::kSlots; ++slot)
        EXPECT_EQ(offer.Breakdown.Keys[static_cast<size_t>(slot)], slot * 10);
    // Nine rates and the header's fit; a second run over the same rows stays inside too.
    offer.Rows.Delete(9);
    // Index 9 was the 10 % row, the one that did not fit. The new run must also clear the flag
    // left by the first.
    offer.CalcTotals();
    EXPECT_FALSE(offer.VatBreakdownOverflow);
}

TEST(OfferObject, DefaultsAndRowCursor) {
    ResetSettings();
    // Set before the offer is made, because its constructor picks up the default rate.
    Settings().DefaultVatPercent = 25.5;
    DO3Tarjous offer;
    EXPECT_DOUBLE_EQ(offer.ALVPROS, 25.5);
    EXPECT_DOUBLE_EQ(offer.VALKURSSI, 1.0);
    EXPECT_EQ(offer.Currency->VALUUTTATUNNUS, QStringLiteral("EUR"));
    EXPECT_EQ(offer.TILAPAIVA, TodayDayNumber() + 14);
    ResetSettings();

    // A new row copies the header VAT code, made empty when there is none.
    EXPECT_FALSE(offer.HeaderVatCode);
    offer.EnsureRowCount(2);
    ASSERT_TRUE(offer.HeaderVatCode);
    ASSERT_TRUE(offer.GetRow(0)->VatCode);
    EXPECT_EQ(offer.RowCursor, 1);

    offer.NextRow(); // past the last row: exactly one row appended
    EXPECT_EQ(offer.GetRowCount(), 3);
    EXPECT_EQ(offer.RowCursor, 2);
    // GoToRow counts from 1, while RowCursor and GetRow count from 0. Row 0 does not exist, so the
    // cursor stays where it was.
    offer.GoToRow(0);
    EXPECT_EQ(offer.RowCursor, 2);
    offer.GoToRow(1);
    EXPECT_EQ(offer.RowCursor, 0);
    offer.PriorRow();
    EXPECT_EQ(offer.RowCursor, 0);

    offer.GetCurrentRow()->MAARA = 1;
    offer.MakeCommentRow(); // a row with a quantity stays a product row
    EXPECT_FALSE(offer.GetCurrentRow()->IsComment);
    // The second row still has no quantity, so this one may become a comment.
    offer.GoToRow(2);
    offer.MakeCommentRow();
    EXPECT_TRUE(offer.GetCurrentRow()->IsComment);

    offer.FirstRow();
    // The new row goes in before the current one, which pushes the row with quantity 1 from index
    // 0 to index 1.
    offer.InsertRow();
    EXPECT_EQ(offer.GetRowCount(), 4);
    EXPECT_DOUBLE_EQ(offer.GetRow(1)->MAARA, 1.0);

    while (offer.GetRowCount() > 0)
        offer.DeleteRow();
    // An empty list has the cursor at -1, and a further delete throws instead of being ignored.
    EXPECT_EQ(offer.RowCursor, -1);
    EXPECT_THROW(offer.DeleteRow(), std::out_of_range);
}

TEST(OfferObject, TextsAndAssign) {
    DO3Tarjous offer;
    // These calls also prepare the end of the test: after them the offer has an OpeningText for
    // Clear to keep.
    EXPECT_EQ(offer.GetMemoText()->TEXTTYPE, 1);
    EXPECT_EQ(offer.GetOpeningText()->TEXTTYPE, 2);
    EXPECT_EQ(offer.GetClosingText()->TEXTTYPE, 3);
    offer.TARJOUSNO = QStringLiteral("T-1");
    DO3Asiakas::SetRefId(offer.Customer, 42);
    offer.EnsureRowCount(1);

    DO3Tarjous copy;
    copy.Assign(&offer);
    EXPECT_EQ(copy.TARJOUSNO, QStringLiteral("T-1"));
    EXPECT_EQ(DO3Asiakas::GetRefId(copy.Customer.get()), 42);
    EXPECT_EQ(copy.GetRowCount(), 0); // rows are not copied
    EXPECT_FALSE(copy.OpeningText);   // nor the opening and closing texts

    offer.Clear();
    EXPECT_EQ(offer.GetRowCount(), 0);
    EXPECT_TRUE(offer.OpeningText); // kept by Clear
}

TEST(OfferObject, AssignFromProduct) {
    ProductSource product{7,
                          QStringLiteral("IDX"),
                          QStringLiteral("GRP"),
                          QStringLiteral("NO-1"),
                          QStringLiteral("Name"),
                          QStringLiteral("123"),
                          QStringLiteral("kpl")};
    DO3Tilaustuote reference;
    // Filled beforehand to show that AssignFromProduct also clears what the product does not
    // supply.
    reference.SpareText = QStringLiteral("x");
    reference.AssignFromProduct(product);
    EXPECT_EQ(reference.RecordId, 7);
    EXPECT_EQ(reference.TUOTETUNNUS, QStringLiteral("NO-1"));
    EXPECT_EQ(reference.YKSIKKO, QStringLiteral("kpl"));
    EXPECT_TRUE(reference.SpareText.isEmpty());
    ASSERT_TRUE(reference.Group);
    EXPECT_EQ(reference.Group->Code, QStringLiteral("GRP"));
}

} // namespace
} // namespace orvel::test
