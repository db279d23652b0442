/*
 * Pins the fixed-width text of order rows character by character: the row line, the heading above
 * it and the ten-character amounts, along with helpers for field width and currency factor.
 * Product rows are built from tables of plain fields and compared with literal strings, so a shift
 * of a single blank shows. Row and heading come from separate functions, and one test holds their
 * columns together, so a column width has to change in both.
 */
#include "core/settings_values.h"
#include "sales/model/sales_row.h"
#include "sales_windows/order_window/order_row_text.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

namespace orvel {
namespace {

struct RowFields {
    const char* group;
    const char* number;
    const char* name;
    double quantity;
    const char* unit;
    double price;
    const char* discount;
};

std::unique_ptr<BC1Myynrivi> ProductRow(const RowFields& f) {
    auto row = std::make_unique<BC1Myynrivi>();
    row->Ryhma = QString::fromUtf8(f.group);
    row->Tuotenumero = QString::fromUtf8(f.number);
    row->Tuotenimi = QString::fromUtf8(f.name);
    row->Maara = f.quantity;
    row->Yksikko = QString::fromUtf8(f.unit);
    row->Hinta = f.price;
    row->Alennus = QString::fromUtf8(f.discount);
    return row;
}

TEST(OrderRowText, ProductRowsOverFieldLengthsAndDecimals) {
    struct Case {
        const char* what;
        // The four numbers are the width of the product number, the width of the name, the
        // quantity decimals and the price decimals.
        OrderRowLayout layout;
        RowFields row;
        const char* expected;
    };
    // A line holds group (4), number, name, quantity (10), unit (4), price (10) and discount (5),
    // with one blank before each. With widths 6 and 8 that is 5 + 7 + 9 + 11 + 5 + 11 + 6 = 54
    // characters. Texts are padded or cut to fit, so "12,5+5" becomes "12,5+". Amounts are not
    // cut: the 11 characters of 12345678.50 make the line one longer.
    const Case cases[] = {
        {"default widths, texts shorter than their columns",
         {24, 24, 2, 2},
         {"A1", "1001", "Ruuvi", 2, "kpl", 12.5, "10"},
         " A1   1001                     Ruuvi                          2.00 kpl       12.50 10   "},
        {"texts longer than their columns are cut",
         {6, 8, 2, 2},
         {"ABCDEF", "12345678", "Kuusiokoloruuvi", 1, "metriä", 3, "12,5+5"},
         " ABCD 123456 Kuusioko       1.00 metr       3.00 12,5+"},
        {"a free row without quantity or price shows blanks in their place",
         {6, 8, 2, 2},
         {"", "", "Rahti", 0, "", 0, ""},
         "             Rahti                                    "},
        {"amounts that round to zero at their decimals are blank too",
         {6, 8, 2, 3},
         {"", "X", "", 0.004, "", 0.0004, ""},
         "      X                                               "},
        {"quantity and price decimals from the layout, negatives keep their sign",
         {6, 8, 0, 4},
         {"G", "N", "M", -3, "kg", 1.23456, ""},
         " G    N      M                -3 kg       1.2346      "},
        {"an amount too wide for ten characters widens its column",
         {4, 4, 2, 2},
         {"", "", "", 12345678.5, "", 1, ""},
         "                12345678.50            1.00      "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OrderRowText(*ProductRow(c.row), c.layout), QString::fromUtf8(c.expected));
    }
}

TEST(OrderRowText, ProductColumnsLineUpWithTheHeading) {
    for (int numberLength : {12, 20, 24}) {
        SCOPED_TRACE(numberLength);
        // Number and name share 48 characters: a number of 12 leaves 36 for the name, one of 24
        // leaves 24. Row and heading are then both 88 characters long.
        const OrderRowLayout layout{numberLength, 56 - numberLength - 8, 2, 2};
        // Distinct letters let indexOf find a column's start. Both amounts read 1.00, so the first
        // match is the quantity and the last one the price.
        const QString text = OrderRowText(*ProductRow({"R", "T", "N", 1, "u", 1, "A"}), layout);
        const QString heading = OrderRowHeading(numberLength);
        EXPECT_EQ(text.size(), heading.size());
        EXPECT_EQ(text.indexOf(QLatin1Char('N')), heading.indexOf(QStringLiteral("Tuotenimi")));
        // Quantity and price end under the end of their captions; the
        // discount column starts one blank before "Alen".
        EXPECT_EQ(text.indexOf(QStringLiteral("1.00")) + 3, heading.indexOf(QStringLiteral("Määrä")) + 4);
        EXPECT_EQ(text.lastIndexOf(QStringLiteral("1.00")) + 3, heading.indexOf(QStringLiteral("Hinta")) + 4);
        EXPECT_EQ(text.lastIndexOf(QLatin1Char('A')) + 1, heading.indexOf(QStringLiteral("Alen")));
    }
}

TEST(OrderRowText, CommentRowsShowTheirTextAfterOneBlank) {
    BC1Myynrivi row;
    row.IsComment = 1;
    row.CommentText = QStringLiteral("Toimitetaan takaovelle, soita ensin");
    row.Tuotenumero = QStringLiteral("ignored");
    EXPECT_EQ(OrderRowText(row, {}), QStringLiteral(" Toimitetaan takaovelle, soita ensin"));
}

TEST(OrderRowText, Heading) {
    EXPECT_EQ(OrderRowHeading(24), QStringLiteral("Ryhmä Tuotenumero              Tuotenimi                 "
                                                  "    Määrä           Hinta  Alen"));
    // With 12-character product numbers the name starts after 19 characters.
    const QString narrow = OrderRowHeading(12);
    EXPECT_EQ(narrow.indexOf(QStringLiteral("Tuotenimi")), 19);
    EXPECT_EQ(narrow.indexOf(QStringLiteral("    Määrä")), 57);
    // A long product number pushes the name out; the quantity follows it.
    const QString wide = OrderRowHeading(40);
    // The group and the blanks take 7, and 7 + 40 = 47. The nine letters of the caption end at 56,
    // which leaves one blank before the quantity part at 57.
    EXPECT_EQ(wide.indexOf(QStringLiteral("Tuotenimi")), 47);
    EXPECT_EQ(wide.indexOf(QStringLiteral("    Määrä")), 57);
}

TEST(OrderRowText, RowNumbersAreRightAlignedInTenCharacters) {
    EXPECT_EQ(RowNumberText(2, 2), QStringLiteral("      2.00"));
    EXPECT_EQ(RowNumberText(12.5, 2), QStringLiteral("     12.50"));
    EXPECT_EQ(RowNumberText(0, 2), QString(10, QLatin1Char(' ')));
    // Half of the last decimal still counts as zero and gives blanks, while 0.006 rounds up to
    // 0.01.
    EXPECT_EQ(RowNumberText(0.005, 2), QString(10, QLatin1Char(' ')));
    EXPECT_EQ(RowNumberText(0.006, 2), QStringLiteral("      0.01"));
    EXPECT_EQ(RowNumberText(7, 0), QStringLiteral("         7"));
}

TEST(OrderRowText, ProductNumberFieldWidth) {
    // The widths fit 177 pixels for 24 characters, rounded down, with 92 as the least: 15 * 177 /
    // 24 = 110.6 gives 110, while 12 would give 88 and gets 92.
    const std::pair<int, int> cases[] = {{24, 177}, {12, 92}, {1, 92}, {15, 110}, {30, 221}, {40, 295}};
    for (const auto& [length, pixels] : cases)
        EXPECT_EQ(ProductNumberFieldWidth(length), pixels) << length;
}

TEST(OrderRowText, CurrencyFactorIsOrderUnitsPerEuro) {
    struct Case {
        const char* currency;
        double rate;
        double factor;
    };
    // EUR gives 1 and FIM gives FimPerEur whatever the rate, in upper or lower case. The other
    // currencies divide FimPerEur by their rate, or count as FIM when they have none.
    const Case cases[] = {
        {"EUR", 0, 1.0},
        {"eur", 5.2, 1.0},
        {"FIM", 1.0, FimPerEur},
        {"fim", 0, FimPerEur},
        {"USD", 0.004, FimPerEur}, // a rate that is zero at 2 decimals counts as none
        {"USD", 5.40521, FimPerEur / 5.40521},
        {"SEK", 0.55, FimPerEur / 0.55},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(OrderCurrencyFactor(QString::fromUtf8(c.currency), c.rate), c.factor) << c.currency;
}

} // namespace
} // namespace orvel
