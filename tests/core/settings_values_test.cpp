/*
 * Checks how settings are packed into single integers and what the process-wide settings hold
 * after a reset. The packing tests run tables of values against the stored number in both
 * directions, so they fix the stored format: changing an expected number means that values already
 * stored would read differently. The reset test alters several values, resets, and compares the
 * set with the start-up defaults, some of which are built from the start directory and the home
 * directory.
 */
#include "core/settings_values.h"
#include "core/settings_values_packing.h"

#include "tests/support/temp_data_dir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace orvel;

// The first part is multiplied by 1000 and the second added, so 14 and 12 give 14012. The second
// part has room up to 999; 1000 carries into the first, and 5 with 1000 reads back as 6 and 0.
TEST(SettingsPacking, PairsAndParts) {
    struct Case {
        std::int16_t a, b;
        std::int32_t stored;
        std::int16_t readA, readB;
    };
    for (const Case& c : {
             Case{5, 7, 5007, 5, 7}, Case{0, 0, 0, 0, 0}, Case{999, 999, 999999, 999, 999}, Case{14, 12, 14012, 14, 12},
             Case{5, 1000, 6000, 6, 0}, // a second part of 1000 does not read back
         }) {
        EXPECT_EQ(PackPair(c.a, c.b), c.stored) << c.a << "," << c.b;
        // Unpacks the expected number and not the packed result, so a fault in one direction
        // cannot hide one in the other.
        const SettingsPair read = UnpackPair(c.stored);
        EXPECT_EQ(read.a, c.readA) << c.stored;
        EXPECT_EQ(read.b, c.readB) << c.stored;
    }
    EXPECT_EQ(PackHighPart(3), 3000);
    // The other half of the number is ignored: 3999 has high part 3 whatever its low part.
    EXPECT_EQ(UnpackHighPart(3999), 3);
    EXPECT_EQ(PackLowPart(1), 1);
    EXPECT_EQ(UnpackLowPart(1001), 1);
    EXPECT_EQ(UnpackLowPart(999), 999);
}

TEST(SettingsPacking, Bits) {
    // The masks of the true flags add up: 1 + 4 + 512 = 517.
    const std::int32_t word = PackBits({{1, true}, {2, false}, {4, true}, {512, true}});
    EXPECT_EQ(word, 517);
    EXPECT_TRUE(BitIsSet(word, 1));
    EXPECT_FALSE(BitIsSet(word, 2));
    EXPECT_TRUE(BitIsSet(word, 512));
    EXPECT_EQ(PackBits({{1, false}, {8, false}}), 0);
}

// Each length is kept in tenths, the first multiplied by 10000: 12.5 and 7.0 give 125 * 10000 +
// 70. Tenths are rounded, not cut, so 2.36 becomes 24. The signed form marks a negative length by
// adding 5000 to its tenths: -12.5 is stored as 5125 and -5.0 as 5050.
TEST(SettingsPacking, Lengths) {
    struct Case {
        double x, y;
        bool isSigned;
        std::int32_t stored;
        double readX, readY;
    };
    for (const Case& c : {
             Case{12.5, 7.0, false, 1250070, 12.5, 7.0},
             Case{2.3, 0.0, false, 230000, 2.3, 0.0}, // 23 tenths, not 22
             Case{2.34, 2.36, false, 230024, 2.3, 2.4},
             Case{0.0, 0.0, false, 0, 0.0, 0.0},
             Case{-12.5, 4.5, true, 51250045, -12.5, 4.5},
             Case{-3.0, 4.5, true, 50300045, -3.0, 4.5},
             Case{500.0, 0.0, true, 50000000, 500.0, 0.0}, // 500.0 itself stays positive
             Case{10.0, -5.0, true, 1005050, 10.0, -5.0},
         }) {
        const std::int32_t stored = c.isSigned ? PackSignedCoordinates(c.x, c.y) : PackCoordinates(c.x, c.y);
        EXPECT_EQ(stored, c.stored) << c.x << "," << c.y;
        const SettingsLengths read = c.isSigned ? UnpackSignedCoordinates(c.stored) : UnpackCoordinates(c.stored);
        EXPECT_DOUBLE_EQ(read.x, c.readX) << c.stored;
        EXPECT_DOUBLE_EQ(read.y, c.readY) << c.stored;
    }

    // The margin takes the place of the first length, in tenths, and the mode that of the second.
    EXPECT_EQ(PackMarginWithMode(12.5, 1), 125 * 10000 + 1);
    const SettingsMarginMode margin = UnpackMarginWithMode(125 * 10000 + 3);
    EXPECT_DOUBLE_EQ(margin.margin, 12.5);
    EXPECT_EQ(margin.mode, 3);

    EXPECT_EQ(PackTenths(12.5), 125);
    EXPECT_DOUBLE_EQ(UnpackTenths(125), 12.5);
    EXPECT_DOUBLE_EQ(UnpackTenths(10125), 12.5); // only the low four digits count
}

TEST(SettingsPacking, HundredthsAndCents) {
    struct Case {
        double value;
        std::int32_t stored;
    };
    // 0.29 * 100 falls just below 29 in a double, so cutting instead of rounding would store 28.
    for (const Case& c : {Case{23.0, 2300}, Case{24.0, 2400}, Case{13.5, 1350}, Case{0.29, 29}, Case{0.0, 0}}) {
        EXPECT_EQ(PackHundredths(c.value), c.stored) << c.value;
        EXPECT_DOUBLE_EQ(UnpackHundredths(c.stored), c.value) << c.stored;
    }
    // Only the low 16 bits are read, as a signed number.
    EXPECT_DOUBLE_EQ(UnpackHundredths(70000), 44.64);
    EXPECT_DOUBLE_EQ(UnpackHundredths(65535), -0.01);

    // Cents use the whole 32-bit number: 10000000 would not survive the 16-bit reading of
    // hundredths.
    for (const Case& c : {Case{1234.56, 123456}, Case{0.1, 10}, Case{99.99, 9999}, Case{100000.0, 10000000}}) {
        EXPECT_EQ(PackCents(c.value), c.stored) << c.value;
        EXPECT_DOUBLE_EQ(UnpackCents(c.stored), c.value) << c.stored;
    }
}

TEST(SettingsPacking, IbanLosesEveryBlank) {
    EXPECT_EQ(PackIban(" FI21 1234 5600 0007 85 "), "FI2112345600000785");
    // Unpacking strips blanks too, so a number stored in printed form still reads as the
    // electronic one.
    EXPECT_EQ(UnpackIban("FI21 1234 5600 0007 85"), "FI2112345600000785");
    EXPECT_EQ(PackIban(""), "");
}

class SettingsReset : public testing::Test {
protected:
    // Returns to the start directory held before the test, and clears the values it changed.
    void TearDown() override { ResetSettings(saved_); }
    const QString saved_ = StartDirectory();
};

TEST_F(SettingsReset, ResetRestoresStartUpDefaults) {
    orvel::test::TempDataDir dir;
    ResetSettings(dir.path());
    // The reference is taken before the second reset and used after it, so the reset must refill
    // the same object and not replace it.
    SettingsValues& s = Settings();
    s.SalesDirectory = "/muu";
    s.EnterActsAsTab = false;
    s.DefaultVatPercent = 24.0;
    s.InvoiceLayout.HeaderHeight = -3.0;
    s.DatabaseVersion = 4517;
    s.BankIban2 = "FI21";
    // Called without a path, the reset keeps the directory given above; the work, document and
    // Finvoice directories are built from it again.
    ResetSettings();

    const QString start = QDir(dir.path()).absolutePath();
    EXPECT_EQ(StartDirectory(), start);
    EXPECT_EQ(s.SalesDirectory, QDir::homePath() + "/OrvelData");
    EXPECT_EQ(s.WarehouseDirectory, QDir::homePath() + "/OrvelData");
    EXPECT_EQ(s.CustomerDirectory, QDir::homePath() + "/OrvelData");
    EXPECT_EQ(s.WorkDirectory, start + "/RAPORTTI");
    EXPECT_EQ(s.DocumentDirectory, start + "/RAPORTTI");
    EXPECT_EQ(s.FinvoiceDirectory, start + "/RAPORTTI");
    EXPECT_EQ(s.NetworkDirectory, "/");
    EXPECT_EQ(s.PaytrailDirectory, "./");
    EXPECT_EQ(s.OrderTerminalFile, start + "/tilauspaate.txt");
    EXPECT_EQ(s.SalesAlias, "OrvDataDB");
    EXPECT_EQ(s.WorkAlias, "OrvRaporttiDB");
    EXPECT_TRUE(s.EnterActsAsTab);
    EXPECT_TRUE(s.CashTerminalPrintOn);
    EXPECT_TRUE(s.RequireCustomerName);
    EXPECT_TRUE(s.RequireSalespersonLastName);
    EXPECT_FALSE(s.RequireOrderSalesperson);
    EXPECT_TRUE(s.UpdateAveragePriceOnArrival);
    EXPECT_TRUE(s.CountOrderedQuantity);
    EXPECT_EQ(s.BarcodeKind, 1);
    EXPECT_EQ(s.BackupIntervalDays, 7);
    EXPECT_EQ(s.ProductNumberLength, 24);
    EXPECT_EQ(s.LabelsAcross, 4);
    EXPECT_EQ(s.LabelsDown, 8);
    EXPECT_EQ(s.ParcelLabelsAcross, 2);
    EXPECT_EQ(s.ParcelLabelsDown, 4);
    EXPECT_EQ(s.DocSmallFontSize, 8);
    EXPECT_EQ(s.DocCustomerFontName, "Arial");
    EXPECT_DOUBLE_EQ(s.DefaultVatPercent, 23.0);
    EXPECT_DOUBLE_EQ(s.PenaltyInterestPercent, 13.0);
    EXPECT_EQ(s.ReminderDays, 8);
    // Nested layout values must be reset along with the plain ones.
    EXPECT_DOUBLE_EQ(s.InvoiceLayout.HeaderHeight, 0.0);
    EXPECT_DOUBLE_EQ(s.InvoiceLayout.BottomMargin, 10.0);
    EXPECT_EQ(s.InvoiceLayout.Copies, 1);
    EXPECT_EQ(s.EInvoiceCopies, 1);
    EXPECT_EQ(s.CashQuantityDecimals, 2);
    EXPECT_EQ(s.DatabaseVersion, 0);
    EXPECT_TRUE(s.BankIban2.isEmpty());
    EXPECT_EQ(&s, &Settings()) << "one process-wide set";
}

} // namespace
