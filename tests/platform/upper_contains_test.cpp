#include "platform/store/upper_contains.h"

#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace orvel::store {
namespace {

bool Reference(const QByteArray& text, const QString& upperNeedle) {
    return QString::fromUtf8(text).toUpper().contains(upperNeedle);
}

bool Contains(const QByteArray& text, const QString& upperNeedle) {
    return UpperContains(text.constData(), text.size(), upperNeedle);
}

TEST(UpperContainsTest, AnswersAsUpperCasingTheWholeTextWould) {
    struct Case {
        const char* text;
        const char* needle;
        bool found;
    };
    const Case cases[] = {
        {"Yritys 0001234 Oy", "1234 OY", true},
        {"Yritys 0001234 Oy", "1234 0Y", false},
        {"Ääninen Oy", "ÄÄNI", true},
        {"Ääninen Oy", "AANI", false}, // no accent folding
        {"Straße", "STRASSE", true},   // ß is two letters in upper case
        {"straße", "ẞ", false},
        {"ÿ", "Ÿ", true}, // above U+00FF in upper case
        {"µ", "Μ", true}, // micro sign to Greek capital mu
        {"москва", "МОСК", true},
        {"ǆemal", "Ǆ", true},
        {"kauppa 100%", "100%", true}, // only the text itself, no wild cards
        {"kauppa 100", "100%", false},
        {"abc", "", true},
        {"", "", true},
        {"", "A", false},
        {"\xC3", "\xEF\xBF\xBD", true}, // a cut-off sequence reads as the replacement character
        {"a\xC3"
         "b",
         "A", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.text) + " / " + k.needle);
        const QByteArray text(k.text);
        const QString needle = QString::fromUtf8(k.needle);
        EXPECT_EQ(Contains(text, needle), k.found);
        EXPECT_EQ(Contains(text, needle), Reference(text, needle));
    }
}

// Each character up to U+2FFF alone and between others, against QString's
// own upper case: the quick path for the first 256 and the hand-over to
// QString above them and at the characters whose upper case is longer.
TEST(UpperContainsTest, EveryCharacterUpperCasesAsQStringDoes) {
    for (char32_t code = 1; code < 0x3000; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        const QString one = QString::fromUcs4(&code, 1);
        const QByteArray alone = one.toUtf8();
        const QByteArray between = "a" + alone + "\xC3\xA4z";
        const QString upper = one.toUpper();
        ASSERT_TRUE(Contains(alone, upper)) << static_cast<unsigned>(code);
        ASSERT_EQ(Contains(between, "A" + upper + QStringLiteral("ÄZ")), Reference(between, "A" + upper + "ÄZ"))
            << static_cast<unsigned>(code);
        ASSERT_EQ(Contains(alone, one), Reference(alone, one)) << static_cast<unsigned>(code);
    }
}

// The engine's search condition says the same as the function, null included.
TEST(UpperContainsTest, TheStoreConditionMatchesWhatTheFunctionSays) {
    test::TempStore store;
    const Dialect& d = store.connection.dialect();
    struct Case {
        const char* text; // null: SQL NULL
        const char* needle;
        bool found;
    };
    const Case cases[] = {{"Ääninen Oy", "ääni", true}, {"Straße", "ss", true}, {"Pelti_Oy", "i_o", true},
                          {"Peltisoy", "i_o", false},   {"a%b", "%", true},     {"ab", "%", false},
                          {"x\\y", "\\", true},         {nullptr, "", false},   {"", "", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.text == nullptr ? "null" : k.text) + " / " + k.needle);
        const Value text = k.text == nullptr ? Value() : Value(QString::fromUtf8(k.text));
        const RowSet rows = store.connection.Query(
            QStringLiteral("SELECT 1 WHERE %1").arg(d.UpperContains(QStringLiteral("CAST(? AS TEXT)"))),
            {text, d.UpperContainsParameter(QString::fromUtf8(k.needle).toUpper())});
        EXPECT_EQ(rows.rows.size(), k.found ? 1u : 0u);
    }
}

} // namespace
} // namespace orvel::store
