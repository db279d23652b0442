/*
 * Checks how numbers become text: with a decimal point, with a decimal comma, as bare digits, and
 * as the masks that display fields use. The expected strings are exact, so padding, rounding and
 * kept zeros all count.
 */
#include "core/format_masks.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace orvel {
namespace {

TEST(FormatMasksTest, FormatDecimalsUsesAPointWhateverTheLocale) {
    // Holds the current default locale, which is process-wide. The EXPECT checks do not leave the
    // test on failure, so the restore at the end is still reached; an ASSERT here could skip it.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    EXPECT_EQ(FormatDecimals(1.5, 2), QStringLiteral("1.50"));
    EXPECT_EQ(FormatDecimals(1234.5678, 0), QStringLiteral("1235"));
    EXPECT_EQ(FormatDecimals(-2.0, 3), QStringLiteral("-2.000"));
    EXPECT_EQ(FormatWithDecimalComma(QStringLiteral("%.2lf"), 12.5), QStringLiteral("12,50"));
    QLocale::setDefault(before);
}

TEST(FormatMasksTest, FormatAmountDigits) {
    struct Case {
        double x;
        int n;
        const char* digits;
    };
    // The amount is rounded to n decimals, then loses its sign and point: 1.999 becomes 2.00 and
    // gives 200. At least one digit stands before the decimals, so 0.07 gives 007.
    const Case cases[] = {
        {1.5, 2, "150"},
        {0.07, 2, "007"},
        {2.5, 2, "250"},
        {0.05, 2, "005"},
        {-12.34, 2, "1234"},
        {0.0, 2, "000"},
        {1234.567, 2, "123457"},
        {1.999, 2, "200"},
        {9.9999, 3, "10000"},
        {5.0, 0, "5"},
        {5.5, 0, "6"},
        {12.3, 1, "123"},
        {1234567.89, 2, "123456789"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAmountDigits(c.x, c.n), QString::fromLatin1(c.digits)) << c.x << " at " << c.n;
}

TEST(FormatMasksTest, FormatWithDecimalCommaChangesOnlyTheFirstPoint) {
    // The width is applied before the comma replaces the point, one character for one, so six
    // spaces and 3,25 still fill ten places.
    EXPECT_EQ(FormatWithDecimalComma(QStringLiteral("%10.2lf"), 3.25), QStringLiteral("      3,25"));
    EXPECT_EQ(FormatWithDecimalComma(QStringLiteral("%.2lf"), -1.5), QStringLiteral("-1,50"));
    EXPECT_EQ(FormatWithDecimalComma(QStringLiteral("%.0lf"), 5.0), QStringLiteral("5"));
    EXPECT_EQ(FormatWithDecimalComma(QStringLiteral("%.1lf kpl."), 2.0), QStringLiteral("2,0 kpl."));
    EXPECT_EQ(DotsToCommas(QStringLiteral("1.2.3")), QStringLiteral("1,2,3"));
}

TEST(FormatMasksTest, DisplayMasks) {
    // With no decimals the two masks differ: the optional one keeps its trailing point, while the
    // fixed one becomes a single #.
    EXPECT_EQ(MakeOptionalDecimalsMask(2), QStringLiteral("#########.##"));
    EXPECT_EQ(MakeOptionalDecimalsMask(0), QStringLiteral("#########."));
    EXPECT_EQ(MakeFixedDecimalsMask(2), QStringLiteral("0.00"));
    EXPECT_EQ(MakeFixedDecimalsMask(3), QStringLiteral("0.000"));
    EXPECT_EQ(MakeFixedDecimalsMask(0), QStringLiteral("#"));
    EXPECT_EQ(GetDateDisplayFormat(), QStringLiteral("dd/mm/yyyy"));
}

} // namespace
} // namespace orvel
