/*
 * Checks how a report row is filled from a sales row, a purchase row and a sales header, and how
 * rows are added up, copied and cleared. Sales amounts go in as markkas and come out as euros
 * rounded to cents, while purchase amounts keep their unit. Each test builds its source objects in
 * memory, calls the fill or sum method and compares the result columns, without a database. The
 * purchase test also depends on the global settings, which it resets before and after.
 */
#include "data/reports/report_row.h"

#include "core/settings_values.h"
#include "data/purchases/purchase_row_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

// The cases fill this struct by position, so a field added or moved here shifts the values of each
// case. Prices are in markkas and are divided by 5.94573: 100 becomes 16.82.
struct SalesRowCase {
    const char* name;
    double maara;
    double hinta;
    // Tenths of a percent: 240 means 24 %, so 124.00 becomes 100 before the conversion.
    std::int16_t sisalvpros;
    double kerroin;
    double kiermaksu;
    const char* alennus;
    double ostohinta;
    // 1 says that ostohinta is in euros, 0 that it is in markkas. For 3 pieces at 100 with a cost
    // of 10, the margin is 50.46 - 30 = 20.46 in the first case and (300 - 30) / 5.94573 = 45.41
    // in the second.
    std::uint16_t euroCost;
    // Expected SUMMA2..SUMMA6 (euros, margin % unconverted).
    double summa2, summa3, summa4, summa5, summa6;
};

// The recycling fee comes off before the multiplier: (10 - 0.5) * 2 = 19 markkas, or 3.20 euros.
// Chained discounts apply one after the other: 100, 90, 85.5, or 14.38 euros. The margin % is
// taken before the euro amounts are rounded: 20.4564 / 50.4564 gives 40.54, where the rounded
// amounts would give 40.55.
TEST(ReportRowTest, FillFromSalesRowRemovesVatAppliesMultiplierAndConvertsToEuros) {
    const std::vector<SalesRowCase> cases = {
        {"VAT 24 % removed", 1, 124.00, 240, 1, 0, "", 0, 0, 16.82, 16.82, 16.82, 16.82, 100},
        {"credit row by multiplier", 2, 100, 0, -1, 0, "", 40, 0, -16.82, -16.82, -33.64, -20.18, -60},
        {"negative quantity", -2, 100, 0, 1, 0, "", 40, 0, 16.82, 16.82, 33.64, -20.18, -60},
        {"discount 10+5", 1, 100, 0, 1, 0, "10+5", 0, 0, 16.82, 14.38, 14.38, 14.38, 100},
        {"euro purchase price", 3, 100, 0, 1, 0, "", 10, 1, 16.82, 16.82, 50.46, 20.46, 40.54},
        {"markka purchase price", 3, 100, 0, 1, 0, "", 10, 0, 16.82, 16.82, 50.46, 45.41, 90},
        {"recycling fee and multiplier", 1, 10, 0, 2, 0.5, "", 0, 0, 3.20, 3.20, 3.20, 3.20, 100},
        {"zero quantity keeps margin % 0", 0, 100, 0, 1, 0, "", 0, 0, 16.82, 16.82, 0, 0, 0},
    };
    for (const SalesRowCase& c : cases) {
        COB1Myynrivi row;
        row.Maara = c.maara;
        row.Hinta = c.hinta;
        row.Sisalvpros = c.sisalvpros;
        row.Kerroin = c.kerroin;
        row.Kiermaksu = c.kiermaksu;
        row.Alennus = QString::fromUtf8(c.alennus);
        row.Ostohinta = c.ostohinta;
        DO3Raportti report;
        report.FillFromSalesRow(row, c.euroCost);
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(report.SUMMA1, c.maara);
        EXPECT_DOUBLE_EQ(report.SUMMA2, c.summa2);
        EXPECT_DOUBLE_EQ(report.SUMMA3, c.summa3);
        EXPECT_DOUBLE_EQ(report.SUMMA4, c.summa4);
        EXPECT_DOUBLE_EQ(report.SUMMA5, c.summa5);
        EXPECT_DOUBLE_EQ(report.SUMMA6, c.summa6);
    }
}

TEST(ReportRowTest, FillFromPurchaseRowRoundsPricesToPurchaseDecimalsWithoutConversion) {
    ResetSettings();
    Settings().PurchasePriceDecimals = 3;
    COB1Ostorivi row;
    row.Maara = 3;
    row.Hinta = 12.3456;
    row.Alennus = QStringLiteral("10");
    DO3Raportti report;
    report.FillFromPurchaseRow(row);
    EXPECT_DOUBLE_EQ(report.SUMMA1, 3);
    EXPECT_DOUBLE_EQ(report.SUMMA2, 12.346);
    EXPECT_DOUBLE_EQ(report.SUMMA3, 11.111); // discount 1.2346 -> 1.235
    // The row sum is rounded to cents although the prices carry three decimals: 3 * 11.111 =
    // 33.333.
    EXPECT_DOUBLE_EQ(report.SUMMA4, 33.33);
    EXPECT_DOUBLE_EQ(report.SUMMA5, 0);

    // A purchase row gives VAT in whole percents, unlike a sales row: 124 / 1.24 = 100. The
    // multiplier turns the sign, and the quantity is still 3 from above, hence -300.
    row.Hinta = 124;
    row.Sisalvpros = 24;
    row.Alennus.clear();
    row.Kerroin = -1;
    report.FillFromPurchaseRow(row);
    EXPECT_DOUBLE_EQ(report.SUMMA2, -100);
    EXPECT_DOUBLE_EQ(report.SUMMA3, -100);
    EXPECT_DOUBLE_EQ(report.SUMMA4, -300);
    // The settings are global, so three decimals would otherwise leak into later tests.
    ResetSettings();
}

TEST(ReportRowTest, FillFromSalesDocumentGivesSumWithoutVatInEuros) {
    COB1Myyntila header;
    header.Laskutuskurssi = 1.2;
    header.Tilausyht = 1000;
    header.Alvosuus = 200;
    header.Katemk = 300;
    DO3Raportti report;
    report.FillFromSalesDocument(header);
    // Total and VAT are multiplied by the rate and then converted: 1000 * 1.2 / 5.94573 = 201.83
    // and 200 * 1.2 / 5.94573 = 40.37. The margin is converted without the rate: 300 / 5.94573 =
    // 50.46.
    EXPECT_DOUBLE_EQ(report.LASKUTUSKURSSI, 1.2);
    EXPECT_DOUBLE_EQ(report.ALVOSUUS, 40.37);
    EXPECT_DOUBLE_EQ(report.LASKUSUMMA, 201.83 - 40.37);
    EXPECT_DOUBLE_EQ(report.SUMMA1, 50.46);

    // A zero rate is not taken as 1: total and VAT become 0, while the margin, which does not use
    // the rate, stays.
    header.Laskutuskurssi = 0;
    DO3Raportti noRate;
    noRate.FillFromSalesDocument(header);
    EXPECT_DOUBLE_EQ(noRate.LASKUSUMMA, 0);
    EXPECT_DOUBLE_EQ(noRate.ALVOSUUS, 0);
    EXPECT_DOUBLE_EQ(noRate.SUMMA1, 50.46);
}

TEST(ReportRowTest, AddAmountsAddsOnlyFlaggedMembers) {
    DO3Raportti other;
    other.LASKUSUMMA = 1;
    other.ALVOSUUS = 2;
    other.SUMMA1 = 3;
    other.SUMMA2 = 4;
    other.SUMMA3 = 5;
    other.SUMMA4 = 6;
    other.SUMMA5 = 7;
    other.SUMMA6 = 8;
    other.LUKU1 = 9;
    other.LUKU2 = 10;
    other.LUKU3 = 11;
    other.NIMI = QStringLiteral("x");

    // 0x7FF sets eleven bits, one for each of the eleven amounts filled above. The second call
    // shows that values are added and not overwritten; the name is no amount and stays empty.
    DO3Raportti all;
    all.AddAmounts(&other, 0x7FF);
    all.AddAmounts(&other, 0x7FF);
    EXPECT_DOUBLE_EQ(all.LASKUSUMMA, 2);
    EXPECT_DOUBLE_EQ(all.ALVOSUUS, 4);
    EXPECT_DOUBLE_EQ(all.SUMMA6, 16);
    EXPECT_EQ(all.LUKU1, 18);
    EXPECT_EQ(all.LUKU3, 22);
    EXPECT_TRUE(all.NIMI.isEmpty());

    DO3Raportti some;
    some.AddAmounts(&other, AddSumma3 | AddLuku2);
    // An empty mask and a null source both leave the row as it was.
    some.AddAmounts(&other, 0);
    some.AddAmounts(nullptr, 0x7FF);
    EXPECT_DOUBLE_EQ(some.SUMMA3, 5);
    EXPECT_EQ(some.LUKU2, 10);
    EXPECT_DOUBLE_EQ(some.LASKUSUMMA, 0);
    EXPECT_DOUBLE_EQ(some.SUMMA4, 0);
    EXPECT_EQ(some.LUKU1, 0);
}

TEST(ReportRowTest, ClearAndAssignCoverEveryColumnButNotState) {
    DO3Raportti source(5);
    source.KERROIN = 1;
    source.TEKSTI4 = QStringLiteral("t");
    source.PAIVA1 = 3;
    source.TILA = 9;
    // TILA is left out both ways: the copy starts at 0 instead of taking the 9, and Clear keeps
    // the 9 in the source.
    DO3Raportti copy(&source);
    EXPECT_EQ(copy.LISTA, 5);
    EXPECT_EQ(copy.TEKSTI4, QStringLiteral("t"));
    EXPECT_EQ(copy.PAIVA1, 3);
    EXPECT_EQ(copy.TILA, 0);
    source.Clear();
    EXPECT_EQ(source.LISTA, 0);
    EXPECT_DOUBLE_EQ(source.KERROIN, 0);
    EXPECT_TRUE(source.TEKSTI4.isEmpty());
    EXPECT_EQ(source.TILA, 9);
}

} // namespace
} // namespace orvel
