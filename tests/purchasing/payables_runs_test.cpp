/*
 * These tests cover the runs made over the list of payables. PayablesRuns works on the cursor it
 * is given: ConvertAndTotal turns the markka rows in view into euros and returns their total, and
 * ReturnCurrentToOrders moves the current row back to the awaiting-invoice table. Two helpers for
 * the due date filter and the message about rows not returned are tested without a database.
 */
#include "purchasing/payables/payables_runs.h"

#include "core/date_helpers.h"
#include "data/frames/older_table_component.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_tables.h"
#include "platform/store/rows_returned.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::test {
namespace {

// Payables in OSTOVELK, some still in markkas, and the awaiting-invoice
// stage OSTOLASK they may return to.
class PayablesRunsTest : public OlderFamilyTest {
protected:
    PayablesRunsTest() {
        payables = std::make_unique<TDB1AOstokeyt>(db(), false, QStringLiteral("OSTOVELK"));
        awaiting = std::make_unique<TDB1AOstokeyt>(db(), false, QStringLiteral("OSTOLASK"));
        Ready(*payables);
        Ready(*awaiting);
    }

    // Flag 0x100 marks a row already in euros; a row without it is still in markkas. The same
    // invoice number gives the same list number, which is how a test makes a duplicate key in the
    // other table.
    void AddPayable(std::int32_t invoice, double amount, std::int16_t flags, TDB1AOstokeyt* table = nullptr) {
        COB1Ostokeyt key;
        key.Lista = invoice + 9000;
        key.Sisainenlasku = invoice;
        key.Laskusumma = amount;
        key.Toiminta = flags;
        key.Tilapaiva = DateToDayNumber(QDate(2025, 3, 1)) + invoice;
        ASSERT_EQ((table != nullptr ? table : payables.get())->AppendObject(&key), 0);
    }

    // "invoice amount flags" of every row of the table.
    std::vector<QString> Rows(TDB1AOstokeyt& table) {
        std::vector<QString> rows;
        // Reading the rows moves the table's cursor, so a test that depends on the current row
        // must check or set it apart from this call. The flags are printed in hexadecimal.
        for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
            COB1Ostokeyt key;
            EXPECT_EQ(table.ReadInto(&key), 0);
            rows.push_back(
                QStringLiteral("%1 %2 %3").arg(key.Sisainenlasku).arg(key.Laskusumma).arg(key.Toiminta, 0, 16));
        }
        return rows;
    }

    std::unique_ptr<TDB1AOstokeyt> payables;
    std::unique_ptr<TDB1AOstokeyt> awaiting;
};

TEST_F(PayablesRunsTest, MarkkaPayablesAreConvertedOnceAndTheTotalIsTheSumOfTheRows) {
    AddPayable(1, 594.57, 0);
    // The flag 0x20 must survive the conversion, so the row ends with 0x120.
    AddPayable(2, 1000, 0x20);
    AddPayable(3, -59.46, 0);
    // This row is already in euros and keeps its 250.004, but adds 250 to the total at two
    // decimals.
    AddPayable(4, 250.004, 0x100);
    PayablesRuns runs(*payables->VEKTable, db());
    payables->VEKTable->First();
    payables->VEKTable->Next();
    // At 5.94573 markkas to the euro, 594.57 becomes 100, 1000 becomes 168.19 and -59.46 becomes
    // -10.
    EXPECT_DOUBLE_EQ(runs.ConvertAndTotal(), 100 + 168.19 - 10 + 250);
    // The cursor is back on the row it was on.
    EXPECT_EQ(payables->GetIntField(QStringLiteral("Sisainenlasku")), 2);
    const std::vector<QString> converted{"1 100 100", "2 168.19 120", "3 -10 100", "4 250.004 100"};
    EXPECT_EQ(Rows(*payables), converted);

    // A second pass, and a third, change nothing, and with nothing left in
    // markkas the total reads its one result row alone.
    const std::int64_t before = store::RowsReturned();
    EXPECT_DOUBLE_EQ(runs.ConvertAndTotal(), 508.19);
    EXPECT_EQ(store::RowsReturned() - before, 1);
    EXPECT_DOUBLE_EQ(runs.ConvertAndTotal(), 508.19);
    EXPECT_EQ(Rows(*payables), converted);
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(PayablesRunsTest, OnlyTheRowsOfTheViewAreConvertedAndCounted) {
    AddPayable(1, 594.57, 0);
    AddPayable(2, 594.57, 0);
    // The filter is set on the same cursor the run works on, so it decides which rows are
    // converted and counted.
    payables->VEKTable->SetFilterText(QStringLiteral("(Sisainenlasku = 2)"));
    payables->VEKTable->SetFiltered(true);
    PayablesRuns runs(*payables->VEKTable, db());
    EXPECT_DOUBLE_EQ(runs.ConvertAndTotal(), 100);
    payables->VEKTable->SetFiltered(false);
    // Row 1 was out of view and is still in markkas, without the flag.
    EXPECT_EQ(Rows(*payables), (std::vector<QString>{"1 594.57 0", "2 100 100"}));
    // The same run follows the cursor as it is now: with the filter off, row 1 is converted too
    // and the total is 100 + 100.
    EXPECT_DOUBLE_EQ(runs.ConvertAndTotal(), 200);
}

TEST_F(PayablesRunsTest, AReturnedPayableMovesToTheAwaitingInvoiceStageMarked) {
    AddPayable(1, 100, 0x100);
    AddPayable(2, 50, 0x100);
    AddPayable(2, 50, 0, awaiting.get());
    PayablesRuns runs(*payables->VEKTable, db());
    // The return acts on the row the cursor stands on, so the row has to be located first.
    ASSERT_TRUE(payables->LocateInt(QStringLiteral("Sisainenlasku"), 1));
    EXPECT_EQ(runs.ReturnCurrentToOrders(), 0);
    // A key row already awaiting its invoice cannot come twice: it stays.
    ASSERT_TRUE(payables->LocateInt(QStringLiteral("Sisainenlasku"), 2));
    EXPECT_EQ(runs.ReturnCurrentToOrders(), 1);
    EXPECT_EQ(Rows(*payables), std::vector<QString>{"2 50 100"});
    // The moved row gains 0x20 beside its 0x100. The row for invoice 2 that was already waiting is
    // unchanged.
    EXPECT_EQ(Rows(*awaiting), (std::vector<QString>{"1 100 120", "2 50 0"}));
    // The refused return must not leave the cursor in the middle of an edit.
    EXPECT_EQ(payables->VEKTable->State(), store::CursorState::Browse);
}

TEST(PayablesDueDateFilterTest, TheRangeFilterTakesTheDatesGiven) {
    const int start = DateToDayNumber(QDate(2025, 3, 1));
    const int end = DateToDayNumber(QDate(2025, 3, 31));
    struct Case {
        int start;
        int end;
        const char* filter;
    };
    // A day of 0 leaves that end of the range open, and two zeros give an empty filter. Both
    // limits belong to the range, and dates are written without leading zeros.
    const Case cases[] = {
        {start, end, "(Tilapaiva >= '1.3.2025') AND (Tilapaiva <= '31.3.2025')"},
        {0, end, "(Tilapaiva <= '31.3.2025')"},
        {start, 0, "(Tilapaiva >= '1.3.2025')"},
        {0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PayablesDueDateFilter(c.start, c.end), QString::fromLatin1(c.filter));
}

TEST(PayablesDueDateFilterTest, TheMessageNamesTheInvoicesNotReturned) {
    EXPECT_EQ(PayablesNotReturnedText({}), QString());
    // The numbers appear in the order given, not sorted. An empty list gives an empty text,
    // without the heading.
    EXPECT_EQ(PayablesNotReturnedText({101, 7}),
              QStringLiteral("Näitä laskuja ei voitu palauttaa ostotilauksiin:\n101, 7"));
}

} // namespace
} // namespace orvel::test
