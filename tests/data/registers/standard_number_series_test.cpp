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

// The program prepares the series at every start: once they are all there it
// only reads, so a start neither waits for a writer nor takes a transaction
// number; a series deleted by hand comes back without touching the others.
TEST_F(StandardNumberSeriesTest, CompleteRegisterIsOnlyReadAndAMissingSeriesComesBack) {
    ASSERT_EQ(PrepareNumberSeries(&database()), 0);
    std::int32_t invoice = 0;
    ASSERT_EQ(CDAO3Numesarj::TakeNextNumberInTransaction(2, invoice), 0);
    const auto transactionCounter = [&] {
        return database()
            .Connection()
            .Query(QStringLiteral("SELECT ARVO FROM SETUPSEQ WHERE KENTTAID = 2"))
            .rows.at(0)
            .at(0)
            .ToInt();
    };
    const std::int64_t before = transactionCounter();
    ASSERT_EQ(PrepareNumberSeries(&database()), 0);
    EXPECT_EQ(transactionCounter(), before);

    {
        TDB3Numesarj table(&database(), true);
        ASSERT_TRUE(table.GotoId(15));
        ASSERT_TRUE(database().BeginTransaction());
        ASSERT_EQ(table.DeleteRecord(), 0);
        database().EndTransaction(0);
        ASSERT_FALSE(table.GotoId(15));
    }
    ASSERT_EQ(PrepareNumberSeries(&database()), 0);
    TDB3Numesarj table(&database(), true);
    EXPECT_TRUE(table.GotoId(15));
    EXPECT_EQ(CDAO3Numesarj::PeekNumber(2), invoice + 1);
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
