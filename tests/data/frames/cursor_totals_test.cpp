#include "data/frames/cursor_totals.h"

#include "core/money.h"
#include "platform/store/rows_returned.h"
#include "platform/store/store_error.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvel {
namespace {

class CursorTotalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store::TableDef t;
        t.name = QStringLiteral("MAKSU");
        t.columns = {store::IntegerColumn("MAKSUID", true), store::IntegerColumn("RYHMA"),
                     store::SmallIntColumn("TOIMINTA"), store::FloatColumn("SUMMA")};
        t.indexes = {store::MakeIndex("", "MAKSUID", true, true), store::MakeIndex("IDX_RYHMA", "RYHMA")};
        db.connection.EnsureTable(t);
        cursor.SetTableName(QStringLiteral("MAKSU"));
        cursor.Open();
    }

    void Add(std::optional<double> sum, int group = 0, int flags = 0) {
        cursor.Append();
        cursor.FieldByName("MAKSUID").SetInteger(++lastId);
        cursor.FieldByName("RYHMA").SetInteger(group);
        cursor.FieldByName("TOIMINTA").SetInteger(flags);
        if (sum)
            cursor.FieldByName("SUMMA").SetFloat(*sum);
        cursor.Post();
    }

    // What a walk of the rows adds up: each value rounded to cents first.
    static std::int64_t WalkCents(const std::vector<double>& values) {
        std::int64_t cents = 0;
        for (const double value : values)
            cents += std::llround(RoundHalfAway(value, 2) * 100.0);
        return cents;
    }

    test::TempStore db;
    store::Cursor cursor{&db.connection};
    int lastId = 0;
};

// Each row is rounded as RoundHalfAway rounds it, whatever the engine: halves
// away from zero, and a value whose double lies just below the half (1.005)
// down, as the walk that the total replaces gave it.
TEST_F(CursorTotalsTest, EachRowRoundsToCentsAsTheWalkDid) {
    struct Case {
        std::vector<double> values;
        std::int64_t cents;
    };
    const Case cases[] = {
        {{}, 0},
        {{0.125}, 13},
        {{-0.125}, -13},
        {{1.005}, 100},
        {{2.675, -2.675}, 0},
        {{0.004, 0.004, 0.004}, 0},
        {{-100.004, -20.5, -0.001}, -12050},
        {{999999999.99, 0.01}, 100000000000},
    };
    for (const Case& c : cases) {
        cursor.EmptyTable();
        for (const double value : c.values)
            Add(value);
        const RoundedTotal total = SumRoundedCents(cursor, QStringLiteral("summa"));
        EXPECT_EQ(total.cents, c.cents) << c.values.size() << " values";
        EXPECT_EQ(total.cents, WalkCents(c.values));
    }
    cursor.EmptyTable();
    Add(std::nullopt);
    Add(1.5);
    EXPECT_EQ(SumRoundedCents(cursor, QStringLiteral("SUMMA")).cents, 150) << "a null counts 0";
}

// Many amounts of every kind of cent fraction: the aggregate gives the walk's
// total to the cent, and adds them without the drift of adding doubles.
TEST_F(CursorTotalsTest, ManyRowsGiveTheWalksTotalToTheCent) {
    std::vector<double> values;
    std::uint32_t seed = 12345;
    db.connection.BeginTransaction();
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double value = (static_cast<double>(seed % 2000000) - 1000000.0) / 1000.0 + (i % 3 == 0 ? 0.005 : 0.0);
        values.push_back(value);
        Add(value);
    }
    db.connection.Commit();
    const RoundedTotal total = SumRoundedCents(cursor, QStringLiteral("SUMMA"));
    EXPECT_EQ(total.cents, WalkCents(values));
    EXPECT_EQ(total.Euros(), static_cast<double>(WalkCents(values)) / 100.0);
}

// The total covers the rows the cursor shows (its range and filter), reads
// one row whatever their number, and leaves the cursor where it stood.
TEST_F(CursorTotalsTest, OneStatementOverTheRangeAndFilterWithoutMovingTheCursor) {
    db.connection.BeginTransaction();
    for (int i = 1; i <= 600; ++i)
        Add(i % 2 == 0 ? 1.0 : 0.5, i % 3, i <= 10 ? 0 : 0x100);
    db.connection.Commit();
    cursor.SetIndexName(QStringLiteral("IDX_RYHMA"));
    cursor.SetRange({1}, {1});
    cursor.Next();
    const std::int32_t standing = cursor.FieldByName("MAKSUID").AsInteger();

    const std::int64_t before = store::RowsReturned();
    const RoundedTotal total = SumRoundedCents(cursor, QStringLiteral("SUMMA"), QStringLiteral("TOIMINTA"), 0x100);
    EXPECT_EQ(store::RowsReturned() - before, 1) << "the result alone is read, not the 200 rows";
    EXPECT_EQ(total.cents, 100 * 100 + 100 * 50);
    EXPECT_EQ(total.rowsWithoutFlag, 4) << "rows 1, 4, 7 and 10 of group 1 lack the flag";
    EXPECT_EQ(cursor.FieldByName("MAKSUID").AsInteger(), standing);

    cursor.SetFilterText(QStringLiteral("(MAKSUID <= 100)"));
    cursor.SetFiltered(true);
    const RoundedTotal filtered = SumRoundedCents(cursor, QStringLiteral("SUMMA"));
    EXPECT_EQ(filtered.cents, 17 * 100 + 17 * 50) << "34 rows of group 1 up to id 100";
    EXPECT_EQ(filtered.rowsWithoutFlag, 0) << "no flag asked about";
}

TEST_F(CursorTotalsTest, AnUnknownColumnThrowsBeforeAnySql) {
    Add(1.0);
    try {
        SumRoundedCents(cursor, QStringLiteral("EIOLE"));
        ADD_FAILURE() << "no error";
    } catch (const store::StoreError& error) {
        EXPECT_EQ(error.code(), store::ErrorCode::UnknownField);
    }
}

} // namespace
} // namespace orvel
