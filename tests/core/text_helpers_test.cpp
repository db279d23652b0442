/*
 * Runs the text helpers over tables of inputs and expected results: fitting a text to a length,
 * removing characters, completing a typed date, splitting a postcode line and reading a typed
 * number. Outputs are set up afresh in each round, so no case depends on the one before it. Failed
 * expectations print the input, because the loops go on after a failure.
 */
#include "core/text_helpers.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

TEST(TextHelpersTest, FixedWidthTexts) {
    struct Case {
        const char* text;
        int len;
        const char* expected;
    };
    const Case cases[] = {
        {"abcdef", 3, "abc"}, {"ab", 4, "ab  "}, {"abc", 3, "abc"}, {"", 2, "  "}, {"abc", 0, ""}, {"abc", -1, ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(FitToLength(text, c.len), QString::fromLatin1(c.expected)) << c.text << " " << c.len;
        // PadCString changes its argument in place, so it gets a copy and must end with the same
        // text FitToLength returned: length 4 makes "ab" into "ab" and two spaces, and 0 or -1
        // gives an empty text.
        QString buffer = text;
        PadCString(buffer, c.len);
        EXPECT_EQ(buffer, QString::fromLatin1(c.expected)) << c.text << " " << c.len;
    }
    // The length counts characters, not bytes: the four letters kept here take six bytes in UTF-8.
    EXPECT_EQ(FitToLength(QStringLiteral("Äänekoski"), 4), QStringLiteral("Ääne"));
}

TEST(TextHelpersTest, RemoveSpacesAndRemoveAll) {
    EXPECT_EQ(RemoveSpaces(QStringLiteral("  FI21 1234 5600 0007 85  ")), QStringLiteral("FI2112345600000785"));
    EXPECT_EQ(RemoveSpaces(QString()), QString());
    EXPECT_EQ(RemoveAll(QStringLiteral(" 12-34-56 "), QStringLiteral("-")), QStringLiteral("123456"));
    EXPECT_EQ(RemoveAll(QStringLiteral(" a--b-- "), QStringLiteral("--")), QStringLiteral("ab"));
    // With nothing to remove, the ends are still trimmed.
    EXPECT_EQ(RemoveAll(QStringLiteral(" x "), QString()), QStringLiteral("x"));
}

TEST(TextHelpersTest, InsertDateDots) {
    struct Case {
        const char* typed;
        const char* completed;
    };
    // Dots go in after the second and fourth digit, so 12345 becomes 12.34.5. A text that already
    // has a dot or comma stays as typed, and so does one of two digits.
    const Case cases[] = {
        {"241224", "24.12.24"},
        {"2412", "24.12"},
        {"24122024", "24.12.2024"},
        {"123", "12.3"},
        {"12345", "12.34.5"},
        {"12", "12"},
        {"", ""},
        {"24.12", "24.12"},
        {"24,12", "24,12"},
        {"2412.24", "2412.24"},
    };
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(c.typed);
        InsertDateDots(text);
        EXPECT_EQ(text, QString::fromLatin1(c.completed)) << c.typed;
    }
}

TEST(TextHelpersTest, SplitPostcode) {
    struct Case {
        const char* line;
        int code;
        const char* town;
    };
    const Case cases[] = {
        {"00100 HELSINKI", 100, "HELSINKI"},
        {"FI-00100 Helsinki", 100, "Helsinki"},
        {"  02100   Espoo  ", 2100, "Espoo"},
        {"33100 TAMPERE 10", 33100, "TAMPERE 10"},
        {"Helsinki", 0, "Helsinki"},
        {"00100", 0, "00100"},
        {"00100A Helsinki", 0, "00100A Helsinki"},
        {"", 0, ""},
        {"   ", 0, ""},
    };
    for (const Case& c : cases) {
        // The old values must be overwritten even when no postcode is found: "00100" without a
        // town gives code 0 and the whole text as town.
        int code = -5;
        QString town = QStringLiteral("old");
        SplitPostcode(QString::fromLatin1(c.line), code, town);
        EXPECT_EQ(code, c.code) << c.line;
        EXPECT_EQ(town, QString::fromLatin1(c.town)) << c.line;
    }
}

TEST(TextHelpersTest, TypedNumberText) {
    struct Case {
        const char* typed;
        const char* text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"007", "7", 7}, {" 12 ", "12", 12}, {"-5", "-5", -5}, {"", "", 99}, {"12a", "", 99}, {"99999999999", "", 99},
    };
    for (const Case& c : cases) {
        // The 99 must survive a text that is no number or does not fit 32 bits, such as
        // 99999999999; the returned text is then empty.
        std::int32_t value = 99;
        EXPECT_EQ(TypedNumberText(QString::fromLatin1(c.typed), &value), QString::fromLatin1(c.text)) << c.typed;
        EXPECT_EQ(value, c.value) << c.typed;
    }
}

} // namespace
} // namespace orvel
