/*
 * Runs product searches against a small set of stored products and compares the ids and fields
 * that come back. A search goes through BuildQuery, which makes the statement from a number text
 * and a name text, then Open, which returns 0 when it ran, and then Rows. The last test checks on
 * its own the pattern helper that escapes LIKE wildcards.
 */
#include "data/products/product_search.h"
#include "platform/store/like_pattern.h"
#include "tests/products/product_finding_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace orvel {
namespace {

class ProductSearch : public test::ProductFindingTest {
protected:
    ProductSearch() { AddStandardProducts(); }

    // Ids are sorted, so the expected lists do not depend on row order. EXPECT is used because
    // ASSERT cannot return from a function that has a value to give back.
    std::vector<std::int32_t> Found(const QString& number, const QString& name) {
        TDQ1Tuotehaku query(nullptr, db());
        query.BuildQuery(number, name);
        EXPECT_EQ(query.Open(), 0);
        std::vector<std::int32_t> ids;
        for (const ProductSearchRow& row : query.Rows)
            ids.push_back(row.TuoteID);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(ProductSearch, FindsTextInsideNumbersAndNamesInAnyCase) {
    struct Case {
        QString number;
        QString name;
        std::vector<std::int32_t> ids;
    };
    // "ab" alone finds 1, 2 and 4, and adding "m8" narrows that to 2. "q" shows that no match is
    // still a successful Open.
    const Case cases[] = {
        {"ab", "", {1, 2, 4}},    // xAb-1 too
        {"AB-1", "", {1, 4}},     // inside, not only at the start
        {"", "kuusio", {1, 2}},   // mixed case inside the name
        {"", "KANNU", {5}},       // the end of a name
        {"", "äyskä", {4}},       // Finnish letters fold too
        {"", "ÖLJY", {5}},        //
        {"ab", "m8", {2}},        // both must match
        {"cd", "kuusio", {}},     //
        {"", "ruuvi", {1, 2, 3}}, //
        {"q", "", {}},            //
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(c.number, c.name), c.ids) << c.number.toStdString() << " / " << c.name.toStdString();
}

TEST_F(ProductSearch, WildcardsTypedByTheUserMatchOnlyThemselves) {
    AddProduct({6, "TY", "A_B", "Sata\\prosenttia", "", 0, 0});
    struct Case {
        QString number;
        QString name;
        std::vector<std::int32_t> ids;
    };
    // Unescaped, "%" would match every name and "_" every number with at least one character.
    const Case cases[] = {
        {"", "%", {4}},    // only the name that holds a percent sign
        {"", "10%_", {4}}, //
        {"", "%_a", {4}},  //
        {"_", "", {6}},    // not every number
        {"A_B", "", {6}},  // not AB-1 nor xAb-1
        {"", "\\", {6}},   // the escape character itself
        {"", "a\\p", {6}}, //
        {"", "%%", {}},    //
        {"", "'", {}},     // a quote is plain text too
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(c.number, c.name), c.ids) << c.number.toStdString() << " / " << c.name.toStdString();
}

// Available is stock less reserved, 5 - 7 = -2, and is not held at zero.
TEST_F(ProductSearch, RowsCarryTheAvailableQuantityAndTheShownFields) {
    TDQ1Tuotehaku query(nullptr, db());
    query.BuildQuery("AB-1", "Kuusio");
    ASSERT_EQ(query.Open(), 0);
    ASSERT_EQ(query.Rows.size(), 1u);
    const ProductSearchRow& row = query.Rows.front();
    EXPECT_EQ(row.TuoteID, 1);
    EXPECT_EQ(row.Tuotenumero, "AB-1");
    EXPECT_EQ(row.Tuotenimi, "Kuusioruuvi M6");
    EXPECT_EQ(row.Ryhmaindex, "RU");
    EXPECT_DOUBLE_EQ(row.Varastossa, 5);
    EXPECT_DOUBLE_EQ(row.Varattu, 7);
    EXPECT_DOUBLE_EQ(row.Myytavissa, -2);
}

TEST_F(ProductSearch, BothTextsEmptyBuildNothingAndKeepThePreviousStatement) {
    TDQ1Tuotehaku query(nullptr, db());
    query.BuildQuery("", "");
    EXPECT_EQ(query.Open(), 1) << "nothing to run";
    EXPECT_TRUE(query.Rows.empty());

    // The empty call leaves the ZZ statement in place, so Open still finds product 5.
    query.BuildQuery("ZZ", "");
    query.BuildQuery("", "");
    ASSERT_EQ(query.Open(), 0);
    ASSERT_EQ(query.Rows.size(), 1u);
    EXPECT_EQ(query.Rows.front().TuoteID, 5);
}

TEST_F(ProductSearch, TheTextsNeverReachTheStatement) {
    TDQ1Tuotehaku query(nullptr, db());
    // Pasted into the statement, the quote would end the literal and the OR would match every row.
    query.BuildQuery("x' or '1'='1", "y");
    const QString sql = query.VEKQuery.ResolvedSql();
    EXPECT_FALSE(sql.contains("1'='1"));
    EXPECT_FALSE(sql.contains("'Y'"));
    ASSERT_EQ(query.Open(), 0);
    EXPECT_TRUE(query.Rows.empty());
}

TEST(LikePattern, EscapesTheWildcardsAndTheEscapeCharacter) {
    EXPECT_EQ(store::ContainsLikePattern("AB"), "%AB%");
    // Each %, _ and backslash gets a backslash in front, leaving only the outer percent signs as
    // wildcards.
    EXPECT_EQ(store::ContainsLikePattern("10%_\\x"), "%10\\%\\_\\\\x%");
    EXPECT_EQ(store::ContainsLikePattern(""), "%%");
}

} // namespace
} // namespace orvel
