#include "data/registers/standard_number_series.h"

#include "data/registers/number_series.h"
#include "data/registers/register_tables_numesarj.h"
#include "tests/support/register_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using StandardNumberSeriesTest = test::RegisterFixture;

// A data directory the program made itself must hand out document numbers at
// once, and preparing it again must never reset a series in use.
TEST_F(StandardNumberSeriesTest, NewDirectoryGetsEverySeriesAndKeepsUsedOnes) {
    ASSERT_EQ(PrepareNumberSeries(&database()), 0);

    std::int32_t invoice = 0;
    ASSERT_EQ(CDAO3Numesarj::TakeNextNumberInTransaction(2, invoice), 0);
    EXPECT_EQ(invoice, 1);

    ASSERT_EQ(PrepareNumberSeries(&database()), 0);
    EXPECT_EQ(CDAO3Numesarj::PeekNumber(2), 2);

    // Exactly the series the program takes numbers from.
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 18, 19};
    std::vector<int> ids;
    TDB3Numesarj table(&database(), true);
    for (const StandardNumberSeries& series : StandardNumberSeriesList()) {
        ASSERT_TRUE(table.GotoId(series.id)) << series.id;
        EXPECT_LE(QString::fromUtf8(series.description).size(), 30);
        ids.push_back(series.id);
    }
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(table.VEKTable.RecordCount(), static_cast<std::int64_t>(expected.size()));
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(StandardNumberSeriesTest, RefusedWhileATransactionIsOpen) {
    ASSERT_TRUE(database().BeginTransaction());
    EXPECT_EQ(PrepareNumberSeries(&database()), 1);
    EXPECT_TRUE(database().InTransaction());
    database().EndTransaction(1);
}

} // namespace
} // namespace orvel
