/*
 * Checks the layout and sums of the list report forms without printing anything. A form has its
 * column places, orientation and band heights ready once it is built, so those checks follow the
 * constructor directly; the sums are read only after Prepare.
 */
#include "list_print/report_list_print.h"

#include "core/settings_values.h"
#include "tests/list_print/list_fixture.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

MemoryList WideList(int columns, int width) {
    MemoryList list;
    for (int i = 0; i < columns; ++i)
        list.columns.append({QStringLiteral("Sarake %1").arg(i + 1), QStringLiteral("S%1").arg(i + 1), width});
    list.rows.append(QVariantList(columns, QStringLiteral("x")));
    return list;
}

TEST(ReportListPrintTest, ColumnsAreScaledPlacedAndTurnedAsTheyFit) {
    struct Case {
        const char* name;
        int columns;
        int width; // grid pixels at 8 pt
        int dataFont;
        int exportMode;
        bool landscape;
        int lines;
        int printed;
        int firstWidth;
    };
    // Widths scale by font size over 8 and lose the fraction: 150 * 10 / 8 = 187.5 gives 187. A
    // list too wide for portrait turns to landscape and only then wraps; an export does neither,
    // and a sixteenth column is not printed.
    const Case cases[] = {
        {"fits portrait", 4, 100, 10, 0, false, 1, 4, 125},
        {"scaled 12/8", 2, 100, 12, 0, false, 1, 2, 150},
        {"turns landscape", 5, 150, 10, 0, true, 1, 5, 187},
        {"wraps in landscape", 8, 150, 10, 0, true, 2, 8, 187},
        {"export keeps one portrait line", 8, 150, 10, 1, false, 1, 8, 187},
        {"fifteen columns at most", 16, 20, 10, 0, false, 1, 15, 25},
    };
    for (const Case& c : cases) {
        MemoryList list = WideList(c.columns, c.width);
        SRAPTULAsetus settings;
        settings.DataFontSize = c.dataFont;
        settings.ExportMode = c.exportMode;
        TVEK3Rapprn form(settings, list, list);
        EXPECT_EQ(form.landscape(), c.landscape) << c.name;
        EXPECT_EQ(form.lineCount(), c.lines) << c.name;
        ASSERT_EQ(form.printedColumns().size(), c.printed) << c.name;
        EXPECT_EQ(form.printedColumns().front().width, c.firstWidth) << c.name;
        EXPECT_EQ(form.printedColumns().front().left, 0) << c.name;
        EXPECT_EQ(form.printedColumns()[1].left, c.firstWidth + TVEK3Rapprn::kSpacer) << c.name;
    }
}

TEST(ReportListPrintTest, BandsGrowForSubtitleRowLinesAndWrappedLines) {
    MemoryList narrow = WideList(3, 100);
    SRAPTULAsetus plain;
    TVEK3Rapprn base(plain, narrow, narrow);
    EXPECT_EQ(base.headerBandHeight(), 83);
    EXPECT_EQ(base.detailBandHeight(), 17); // 10 pt is 13 pixels, + 4

    SRAPTULAsetus withSubtitle;
    withSubtitle.Subtitle = QStringLiteral("Aikavälillä : 1.1.2024 - 31.1.2024");
    EXPECT_EQ(TVEK3Rapprn(withSubtitle, narrow, narrow).headerBandHeight(), 104);

    SRAPTULAsetus twoLines;
    twoLines.RowLines = 2;
    EXPECT_EQ(TVEK3Rapprn(twoLines, narrow, narrow).detailBandHeight(), 34);

    MemoryList wide = WideList(8, 150);
    TVEK3Rapprn wrapped(plain, wide, wide);
    ASSERT_EQ(wrapped.lineCount(), 2);
    // Two caption lines make 83 + 34 = 117. A wrapped row takes 34 plus half a line, and 17 / 2
    // drops to 8, so 42.
    EXPECT_EQ(wrapped.headerBandHeight(), 83 + 2 * 17);
    EXPECT_EQ(wrapped.detailBandHeight(), 2 * 17 + 17 / 2);
    // Five columns fill the first line, so index 5 opens the second at the left edge, with lines
    // counted from zero.
    const auto& sixth = wrapped.printedColumns()[5];
    EXPECT_EQ(sixth.left, 0);
    EXPECT_EQ(sixth.top, 4 + 17);
    EXPECT_EQ(sixth.line, 1);
}

TEST(ReportListPrintTest, TotalsFollowTheFirstPositionAndLineUpUnderTheirColumns) {
    MemoryList list = MakeInvoiceList(3);
    SRAPTULAsetus settings;
    // Positions count grid columns from one, and 0 switches a place off. Position 6 is grid index
    // 5.
    TVEK3RapprnSum one({6, 0, 0, 0, 0, 0}, settings, list, list);
    ASSERT_TRUE(one.hasTotals());
    const auto& summa = one.printedColumns()[4]; // the hidden column is left out of the print
    EXPECT_EQ(summa.gridIndex, 5);
    EXPECT_EQ(one.totals()[0].left, summa.left);
    EXPECT_EQ(one.totals()[0].width, summa.width);
    EXPECT_FALSE(one.totals()[1].enabled);

    // With 0 in the first place there are no totals at all, even though the second names a column.
    TVEK3RapprnSum none({0, 6, 0, 0, 0, 0}, settings, list, list);
    EXPECT_FALSE(none.hasTotals());
    EXPECT_FALSE(none.totals()[1].enabled);

    TVEK3RapprnSum both({6, 4, 0, 0, 0, 0}, settings, list, list);
    both.Prepare();
    // 1.125 -> 1.13, 2.125 -> 2.13, 3.125 -> 3.13 (halves away from zero), then summed.
    EXPECT_EQ(TVEK3RapprnSum::FormatTotal(both.totals()[0].sum), QStringLiteral("6.39"));
    // The quantities are 1.5, 3 and 4.5. The 6.39 above would be 6.38 if the amounts were rounded
    // only after summing to 6.375.
    EXPECT_EQ(TVEK3RapprnSum::FormatTotal(both.totals()[1].sum), QStringLiteral("9.00"));
    // A second run of the same form starts from zero.
    both.Prepare();
    EXPECT_EQ(TVEK3RapprnSum::FormatTotal(both.totals()[0].sum), QStringLiteral("6.39"));
}

TEST(ReportListPrintTest, PaymentsListTotalsItsFourFields) {
    MemoryList list;
    for (const char* field : {"Lasku", "Nimi", "Pvm", "Laskusumma", "Tosite", "Maksettu", "Kassaalen", "Avoimena"})
        list.columns.append({QString::fromLatin1(field), QString::fromLatin1(field), 60});
    list.rows.append({1, "A", "", 100.0, 1, 60.0, 1.5, 38.5});
    list.rows.append({2, "B", "", 50.0, 2, 50.0, 0.0, 0.0});
    SRAPTULAsetus settings;
    // This form is given no positions; its four totals run in the order Laskusumma, Maksettu,
    // Kassaalen, Avoimena, so 100 + 50 = 150 comes first and 60 + 50 = 110 second.
    TUIQ3Myynmaks form(settings, list, list);
    form.Prepare();
    // These sums are exact in binary, so plain equality holds. The outer parentheses keep the
    // macro from splitting at the commas.
    EXPECT_EQ(form.totals(), (std::array<double, 4>{150.0, 110.0, 1.5, 38.5}));
}

} // namespace
} // namespace orvel
