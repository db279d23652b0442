/*
 * Tests that decimal numbers are read with either a comma or a point and shown with a comma, first
 * through the plain text functions, then by typing into the entry fields. The field tests touch
 * state shared by the whole program, the default locale and the tooltip, and put it back at the
 * end.
 */
#include "platform/ui/form_building.h"
#include "platform/ui/number_text.h"
#include "tests/support/key_input.h"

#include <QLineEdit>
#include <QLocale>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace orvel {
namespace {

TEST(NumberText, ReadsTheCommaAndThePointAlike) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Blanks around the number are allowed but not inside it, and a second separator gives no
    // value: 1.234,5 is refused rather than read as 1234.5.
    const Case cases[] = {
        {"7,5", 7.5},  {"7.5", 7.5}, {" 1,5 ", 1.5}, {"-0,25", -0.25}, {"+3", 3.0}, {"12", 12.0},  {",5", 0.5},
        {"5,", 5.0},   {"0", 0.0},   {"", {}},       {"-", {}},        {",", {}},   {"1,2,3", {}}, {"1.234,5", {}},
        {"1 000", {}}, {"12a", {}},  {"1e3", {}},    {"nan", {}},      {"inf", {}}, {"--1", {}},   {"7,5%", {}},
    };
    for (const Case& c : cases) {
        const std::optional<double> read = ReadNumberText(QString::fromUtf8(c.text));
        EXPECT_EQ(read.has_value(), c.expected.has_value()) << c.text;
        if (read && c.expected) {
            EXPECT_DOUBLE_EQ(*read, *c.expected) << c.text;
        }
    }
    EXPECT_EQ(ShowNumberText(1234.5, 2), QStringLiteral("1234,50"));
    EXPECT_EQ(ShowNumberText(-0.125, 1), QStringLiteral("-0,1"));
}

// Typed with the keyboard, whatever the program's locale: a number entry
// field and a decimal spin box read "7,5" and "7.5" as 7.5, and a letter is
// not taken.
TEST(NumberText, EveryFieldKindReadsTypedDecimalsInAnyLocale) {
    // A default-constructed QLocale copies the default in force now; later setDefault calls do not
    // change it.
    const QLocale before;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Finnish, QLocale::Finland),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        // Set before the fields are built, since a widget without a parent takes its locale at
        // construction.
        QLocale::setDefault(locale);
        for (const char* typed : {"7,5", "7.5"}) {
            SCOPED_TRACE(locale.name().toStdString() + " " + typed);
            NumberEdit edit(2, 0, 100);
            edit.show();
            test::TypeText(&edit, QString::fromLatin1(typed));
            EXPECT_DOUBLE_EQ(edit.Value(), 7.5);
            test::TypeText(&edit, QStringLiteral("x"));
            EXPECT_EQ(edit.text(), QString::fromLatin1(typed));

            DecimalSpinBox spin;
            spin.setDecimals(2);
            spin.setRange(0, 10000);
            spin.show();
            // The box already shows its starting value; selecting it lets the typed text replace
            // it.
            spin.findChild<QLineEdit*>()->selectAll();
            test::TypeText(&spin, QString::fromLatin1(typed));
            EXPECT_DOUBLE_EQ(spin.value(), 7.5);
            EXPECT_EQ(spin.text(), QString::fromLatin1(typed));
            // Typed text stays as typed, but a value set by code is written anew with a comma and
            // two decimals.
            spin.setValue(1234.5);
            EXPECT_EQ(spin.text(), QStringLiteral("1234,50"));
            spin.findChild<QLineEdit*>()->selectAll();
            test::TypeText(&spin, QStringLiteral("1,5x"));
            EXPECT_DOUBLE_EQ(spin.value(), 1.5);
        }
    }
    QLocale::setDefault(before);
}

// A delivery-note number typed as the supplier writes it ("L-5501") keeps
// only its digits: the field says so at the refused keys, and stays quiet
// while what is typed goes in.
TEST(NumberText, ARefusedKeySaysTheFieldTakesOnlyANumber) {
    NumberEdit edit(0, 0, 999999);
    edit.show();
    // The tooltip is one for the whole program, so one left open would upset the check below.
    QToolTip::hideText();
    test::TypeText(&edit, QStringLiteral("5501"));
    EXPECT_FALSE(QToolTip::isVisible());
    edit.clear();
    test::TypeText(&edit, QStringLiteral("L"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), kNumbersOnlyText);
    test::TypeText(&edit, QStringLiteral("-5501"));
    EXPECT_EQ(edit.text(), QStringLiteral("5501"));
    QToolTip::hideText();
}

} // namespace
} // namespace orvel
