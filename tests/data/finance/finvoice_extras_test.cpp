/*
 * Saves the extra Finvoice texts of a list and reads them back through one table on a temporary
 * database. The tests follow a list from having no row, through its first insert, to updates that
 * keep the single row. The last one puts the insert inside a transaction of the caller and checks
 * both outcomes.
 */
#include "data/finance/finvoice_extras.h"

#include "data/frames/transaction_guard.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

class FinvoiceExtrasTest : public ::testing::Test {
protected:
    int Rows() {
        int rows = 0;
        // This leaves the cursor past the last row, so a read or save that follows has to find its
        // own row.
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
            ++rows;
        return rows;
    }
    FinvoiceExtraTexts Read(std::int32_t list) {
        FinvoiceExtraTexts texts;
        // A leftover text shows whether reading a list without a row really clears the result.
        texts.TenderReference = QStringLiteral("ennen lukua");
        EXPECT_EQ(ReadFinvoiceExtras(table, list, texts), 0);
        return texts;
    }

    // Declared before the table, which keeps a pointer to this database and so must be destroyed
    // first.
    TempDatabase store;
    ScriptedPresenter presenter;
    TDB3Finvoice30 table{&store.database, true};
};

TEST_F(FinvoiceExtrasTest, AnOrderWithoutTextsWritesNoRow) {
    ASSERT_EQ(SaveFinvoiceExtras(table, 5, FinvoiceExtraTexts{}), 0);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Read(5), FinvoiceExtraTexts{}) << "a list without a row reads as six empty texts";
}

TEST_F(FinvoiceExtrasTest, OneTextInsertsARowThatLaterSavesUpdateAndNeverDelete) {
    FinvoiceExtraTexts texts;
    texts.TenderReference = QStringLiteral("KILP-2024-17");
    ASSERT_EQ(SaveFinvoiceExtras(table, 7, texts), 0);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Read(7), texts);
    EXPECT_TRUE(Read(8).HasNoFinvoiceExtras()) << "another list has no texts";

    texts.BuyerReferenceIdentifier = QStringLiteral("Ostajan viite ÄÖ");
    texts.DeliverySiteCode = QStringLiteral("TYÖMAA-1");
    ASSERT_EQ(SaveFinvoiceExtras(table, 7, texts), 0);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Read(7), texts);

    // Empty texts are written into the existing row here, whereas for list 5, which had no row,
    // they wrote nothing.
    ASSERT_EQ(SaveFinvoiceExtras(table, 7, FinvoiceExtraTexts{}), 0);
    EXPECT_EQ(Rows(), 1) << "clearing every text keeps the row";
    EXPECT_TRUE(Read(7).HasNoFinvoiceExtras());
    EXPECT_EQ(presenter.count(), 0);
}

// The order's save holds its own transaction: the texts commit or roll back
// with it instead of being skipped.
TEST_F(FinvoiceExtrasTest, TheInsertJoinsTheCallersTransaction) {
    FinvoiceExtraTexts texts;
    texts.ClassificationCode = QStringLiteral("LUOK1");
    {
        TransactionGuard save(&store.database);
        ASSERT_TRUE(save.Begun());
        ASSERT_EQ(SaveFinvoiceExtras(table, 9, texts), 0);
        // A nonzero result rolls back and 0 commits, so the same insert is gone here and stays
        // after the second block.
        save.End(1);
    }
    EXPECT_EQ(Rows(), 0) << "rolled back with the order";
    {
        TransactionGuard save(&store.database);
        ASSERT_TRUE(save.Begun());
        ASSERT_EQ(SaveFinvoiceExtras(table, 9, texts), 0);
        save.End(0);
    }
    EXPECT_EQ(Read(9), texts);
    EXPECT_FALSE(store.database.InTransaction());
}

} // namespace
} // namespace orvel::test
