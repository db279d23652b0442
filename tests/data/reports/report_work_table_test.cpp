/*
 * Exercises the in-memory work table behind a report: storing rows, sorting, filtering, totals,
 * month rows, and the table's life from preparation to drop. The fixture gives each test an empty
 * table named RAP46, prepared and then cleared before rows go in. Rows are written through
 * AppendObject and read back through the VEKTable cursor, which follows the current sort and
 * filter, so most checks compare the LISTA values in shown order or the totals over the shown
 * rows. The end of the file hooks the same table into the shared round-trip suite.
 */
#include "data/reports/report_work_table.h"

#include "data/reports/report_business.h"
#include "data/reports/report_criteria.h"
#include "platform/store/connection.h"
#include "platform/store/store_error.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/store_fixture.h"
#include "tests/support/table_round_trip.h"

#include <QDate>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace orvel {
namespace {

class ReportWorkTableTest : public ::testing::Test {
protected:
    // The 1 makes the table disappear when its module is destroyed; with 0 it stays in the memory
    // database.
    void SetUp() override {
        table = std::make_unique<TDR3Raportti>(&t.database);
        table->PrepareWorkTable(QStringLiteral("RAP46"), 1);
        table->ClearWorkTable();
    }

    // Fills the table's own row buffer, which is cleared first so that columns not given here do
    // not keep values of the previous row. The group goes into LUKU1, the column the number range
    // filter works on. A failed ASSERT leaves only this helper, not the calling test.
    void Add(std::int32_t lista, const QString& name, double sum, double summa1, double summa3, std::int32_t group) {
        DO3Raportti& row = *table->RowBuffer;
        row.Clear();
        row.LISTA = lista;
        row.NIMI = name;
        row.LASKUSUMMA = sum;
        row.SUMMA1 = summa1;
        row.SUMMA3 = summa3;
        row.LUKU1 = group;
        ASSERT_EQ(table->AppendObject(&row), 0);
    }

    // Walks the cursor to the end and leaves it there, so a test that needs a current row
    // afterwards must call First again.
    std::vector<std::int32_t> Listas() {
        std::vector<std::int32_t> listas;
        for (table->VEKTable.First(); !table->VEKTable.Eof(); table->VEKTable.Next())
            listas.push_back(table->VEKTable.FieldByName("LISTA").AsInteger());
        return listas;
    }

    // The rows go in as 3, 1, 2 so that key order differs from insertion order. All number columns
    // rise in the same order 3, 1, 2, while the names sort as 1, 3, 2. The amounts 10.004 and
    // 1.005 are there to show the rounding to cents.
    void AddSample() {
        Add(3, "beta", 10.004, 1.005, 2.0, 5);
        Add(1, "Alfa", 20.0, 2.0, 3.0, 10);
        Add(2, "gamma", 30.0, 3.0, 4.0, 20);
    }

    test::TempDatabase t;
    test::ScriptedPresenter boxes;
    // Declared after the database so that it is destroyed before it: dropping the work table still
    // needs the open connection.
    std::unique_ptr<TDR3Raportti> table;
};

// Texts longer than their column are cut without an error: 40 characters to 30, 50 to 36, and EURO
// to EUR. Day number 0 means no date; it is stored as null and read back as 0.
TEST_F(ReportWorkTableTest, RowRoundTripsEveryColumnWithCutTextsAndEmptyDates) {
    DO3Raportti row;
    row.LISTA = 7;
    row.RIVI = 2;
    row.NIMI = QString(40, 'N');
    row.LASKUNO = 1234;
    row.LASKUPAIVA = 0;
    row.LASKUSUMMA = 12.5;
    row.LASKUTUSKURSSI = 1.23456;
    row.VALUUTTA = QStringLiteral("EURO");
    row.KERROIN = -1;
    row.ALVOSUUS = 2.4;
    row.SUMMA1 = 1;
    row.SUMMA2 = 2;
    row.SUMMA3 = 3;
    row.SUMMA4 = 4;
    row.SUMMA5 = 5;
    row.SUMMA6 = 6;
    row.LUKU1 = 11;
    row.LUKU2 = 12;
    row.LUKU3 = 13;
    row.TEKSTI1 = QString(50, 'a');
    row.TEKSTI2 = QStringLiteral("b");
    row.TEKSTI3 = QStringLiteral("c");
    row.TEKSTI4 = QStringLiteral("d");
    row.PAIVA1 = 45000;
    ASSERT_EQ(table->AppendObject(&row), 0);

    table->VEKTable.First();
    DO3Raportti back;
    ASSERT_EQ(table->ReadInto(&back), 0);
    EXPECT_EQ(back.NIMI, QString(30, 'N'));
    EXPECT_EQ(back.TEKSTI1, QString(36, 'a'));
    EXPECT_EQ(back.VALUUTTA, QStringLiteral("EUR"));
    EXPECT_EQ(back.LASKUPAIVA, 0);
    EXPECT_TRUE(table->VEKTable.FieldByName("LASKUPAIVA").IsNull());
    EXPECT_EQ(back.PAIVA1, 45000);
    EXPECT_EQ(back.LASKUNO, 1234);
    EXPECT_DOUBLE_EQ(back.LASKUTUSKURSSI, 1.23456);
    EXPECT_DOUBLE_EQ(back.KERROIN, -1);
    EXPECT_DOUBLE_EQ(back.SUMMA6, 6);
    EXPECT_EQ(back.LUKU3, 13);
    EXPECT_EQ(back.TEKSTI4, QStringLiteral("d"));
    // The 24 columns are exactly the members set above, so a new column fails here until the test
    // covers it too.
    EXPECT_EQ(table->VEKTable.FieldCount(), 24);
}

TEST_F(ReportWorkTableTest, DuplicateKeyIsShownAndDropped) {
    Add(1, "a", 1, 0, 0, 0);
    // The answer is queued first because the message box opens inside AppendObject. The append
    // then returns 1 and the table keeps its single row.
    boxes.Answer(kResultOk);
    DO3Raportti row(1);
    EXPECT_EQ(table->AppendObject(&row), 1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Raportti on jo olemassa !!!"));
    EXPECT_EQ(table->VEKTable.RecordCount(), 1);
}

// In these codes a last digit of 1 turns the order round. 110 and 111 sort by name; 190 and 200
// give the same order here because the sample's number columns rise together.
TEST_F(ReportWorkTableTest, SortCodesOrderRowsAndMinusOneRestoresKeyOrder) {
    AddSample();
    const std::vector<std::pair<int, std::vector<std::int32_t>>> cases = {
        {190, {3, 1, 2}}, {191, {2, 1, 3}}, {200, {3, 1, 2}}, {201, {2, 1, 3}},
        {110, {1, 3, 2}}, {111, {2, 3, 1}}, {-1, {1, 2, 3}},
    };
    for (const auto& [code, expected] : cases) {
        table->SortBy(code);
        EXPECT_EQ(Listas(), expected) << "sort code " << code;
    }
    // After seven sorts there is still one index, so earlier sort indexes do not pile up.
    EXPECT_EQ(t.database.Connection().Definition("RAP46", kReportMemorySchema).indexes.size(), 1);
}

// Emptied, filled and sorted again and again as builds do, while another
// copy holds the data set's write lock: none of it takes a transaction (whose
// commit would take the data set's files with it and sync them to disk), and
// the statement cache is kept.
TEST_F(ReportWorkTableTest, RebuildsTakeNoTransactionAndKeepTheStatementCache) {
    // A second connection to the same data set stands in for the other copy and keeps its
    // transaction open through both rounds.
    store::Connection other;
    other.Open(t.path(), QStringLiteral("Orvel"), t.path() + QStringLiteral("/toinen"));
    other.BeginTransaction();
    store::Connection& connection = t.database.Connection();
    const QString probe = QStringLiteral("SELECT 1");
    store::StatementRef ref;
    connection.Prepare(probe, ref);
    // Remembers the generation under which the probe was prepared; preparing it again at the end
    // must give the same one.
    const std::uint64_t generation = ref.generation;
    // The first round starts from an empty table, the second from one that is already filled,
    // sorted and summed.
    for (int round = 0; round < 2; ++round) {
        table->ClearWorkTable();
        AddSample();
        for (const int code : {190, 201, -1, 110})
            table->SortBy(code);
        table->SumTotals(TotalLaskusumma);
    }
    // The last sort code was 110, so the rows stand by name: Alfa, beta, gamma.
    EXPECT_EQ(Listas(), (std::vector<std::int32_t>{1, 3, 2}));
    connection.Prepare(probe, ref);
    EXPECT_EQ(ref.generation, generation) << "the statement cache was emptied";
    other.Rollback();
}

TEST_F(ReportWorkTableTest, TotalsRestartEachTimeAndFollowTheFlagsAndFilter) {
    AddSample();
    // Totals is indexed with LASKUSUMMA at 0 and SUMMA1 and SUMMA3 at 1 and 3. Summing twice must
    // still give 60 and not 120.
    table->SumTotals(TotalLaskusumma | TotalSumma1 | TotalSumma3);
    table->SumTotals(TotalLaskusumma | TotalSumma1 | TotalSumma3);
    EXPECT_DOUBLE_EQ(table->Totals[0], 60.0); // 10.004 counts as 10.00
    EXPECT_DOUBLE_EQ(table->Totals[1], 6.0);  // 1.005 lies below the half
    EXPECT_DOUBLE_EQ(table->Totals[3], 9.0);

    // Totals whose flag is not given are set to 0 rather than kept from the last call.
    table->SumTotals(TotalSumma1);
    EXPECT_DOUBLE_EQ(table->Totals[0], 0.0);
    EXPECT_DOUBLE_EQ(table->Totals[1], 6.0);
    EXPECT_DOUBLE_EQ(table->Totals[3], 0.0);

    // Groups 6 to 20 leave the rows with 10 and 20, so 20.0 + 30.0 = 50.0.
    table->ApplyCondition(ReportCriteria::FormatNumberRangeSql(6, 20).condition);
    table->SumTotals(TotalLaskusumma);
    EXPECT_DOUBLE_EQ(table->Totals[0], 50.0);

    // An upper limit of 0 leaves the range open. No group reaches 100, and a sum over no rows must
    // read 0.
    table->ApplyCondition(ReportCriteria::FormatNumberRangeSql(100, 0).condition);
    table->SumTotals(TotalLaskusumma);
    EXPECT_DOUBLE_EQ(table->Totals[0], 0.0);

    // An empty condition lifts the filter, so all three rows count again.
    table->ApplyCondition({});
    table->SumTotals(TotalLaskusumma);
    EXPECT_DOUBLE_EQ(table->Totals[0], 60.0);
}

TEST_F(ReportWorkTableTest, ColumnTotalsAreOneAggregateOverTheShownRowsKeptByName) {
    AddSample();
    // The flag says whether each value is rounded to cents before it is added. The lower-case name
    // is deliberate: the total is found under SUMMA3 all the same.
    const std::vector<ReportTotal> totals = {
        {QStringLiteral("LASKUSUMMA"), true}, {QStringLiteral("SUMMA1"), false}, {QStringLiteral("summa3"), true}};
    struct Case {
        int groupFrom;
        double laskusumma;
        double summa1;
        double summa3;
    };
    // Cents first: 10.004 counts as 10.00; as stored: 1.005 stays.
    const Case cases[] = {{0, 60.0, 6.005, 9.0}, {6, 50.0, 5.0, 7.0}, {100, 0.0, 0.0, 0.0}};
    // From group 6 on, rows 1 and 2 remain: 20 + 30 = 50, 2 + 3 = 5 and 3 + 4 = 7. From 0 all rows
    // count, from 100 none.
    for (const Case& c : cases) {
        table->ApplyCondition(ReportCriteria::FormatNumberRangeSql(c.groupFrom, 0).condition);
        table->SumColumns(totals);
        EXPECT_DOUBLE_EQ(table->TotalOf(QStringLiteral("LASKUSUMMA")), c.laskusumma) << c.groupFrom;
        EXPECT_DOUBLE_EQ(table->TotalOf(QStringLiteral("SUMMA1")), c.summa1) << c.groupFrom;
        EXPECT_DOUBLE_EQ(table->TotalOf(QStringLiteral("SUMMA3")), c.summa3) << c.groupFrom;
        EXPECT_DOUBLE_EQ(table->TotalLaskusummaValue(), c.laskusumma) << "the named totals fill Totals too";
        EXPECT_DOUBLE_EQ(table->TotalSumma(3), c.summa3);
    }
    // A column summed no more reads 0; a name outside the work table is refused.
    table->SumColumns({{QStringLiteral("SUMMA3"), true}});
    EXPECT_DOUBLE_EQ(table->TotalOf(QStringLiteral("LASKUSUMMA")), 0.0);
    EXPECT_THROW(table->SumColumns({{QStringLiteral("SUMMA1) FROM x --"), true}}), store::StoreError);
}

TEST_F(ReportWorkTableTest, ClearWorkTableDropsRowsFilterAndSort) {
    AddSample();
    table->SortBy(191);
    table->ApplyCondition(ReportCriteria::FormatNumberRangeSql(10, 0).condition);
    table->ClearWorkTable();
    EXPECT_FALSE(table->VEKTable.Filtered());
    // An empty index name means key order, which the refilled rows confirm below.
    EXPECT_TRUE(table->VEKTable.IndexName().isEmpty());
    EXPECT_EQ(table->VEKTable.RecordCount(), 0);
    AddSample();
    EXPECT_EQ(Listas(), (std::vector<std::int32_t>{1, 2, 3}));
    table->SortBy(191);
    EXPECT_EQ(Listas(), (std::vector<std::int32_t>{2, 1, 3})) << "the same sort again on the new rows";
    // The work table lives in memory only, never in the data set's own file.
    EXPECT_FALSE(t.database.Connection().TableExists(QStringLiteral("RAP46"), QStringLiteral("main")));
}

TEST_F(ReportWorkTableTest, SumColumnsReadAndWriteTheCurrentRow) {
    Add(1, "a", 0, 0, 0, 0);
    // The sum columns are read and written on the current row, so the cursor must stand on one
    // first.
    table->VEKTable.First();
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(table->SetSumColumn(n, n * 1.5), 0);
    for (int n = 1; n <= 6; ++n)
        EXPECT_DOUBLE_EQ(table->GetSumColumn(n), n * 1.5);
    // Only columns 1 to 6 exist; another number is refused with 1.
    EXPECT_EQ(table->SetSumColumn(7, 1), 1);
    table->ClearWorkTable();
    EXPECT_EQ(table->SetSumColumn(1, 1), 1); // no current row
}

// Each row holds the year in LISTA and the month in RIVI, and the first month key is year * 100 +
// month, here 2024 * 100 + 11. The given month counts as the first, so twelve rows from November
// 2024 end in October 2025.
TEST_F(ReportWorkTableTest, MonthRowsRunOverTheYearEnd) {
    table->AddMonthRows(12, QDate(2024, 11, 15));
    EXPECT_EQ(table->FirstMonthKey, 202411);
    std::vector<std::pair<int, int>> months;
    for (table->VEKTable.First(); !table->VEKTable.Eof(); table->VEKTable.Next())
        months.emplace_back(table->VEKTable.FieldByName("LISTA").AsInteger(),
                            table->VEKTable.FieldByName("RIVI").AsInteger());
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front(), std::make_pair(2024, 11));
    EXPECT_EQ(months[2], std::make_pair(2025, 1));
    EXPECT_EQ(months.back(), std::make_pair(2025, 10));
    table->VEKTable.First();
    EXPECT_EQ(table->VEKTable.FieldByName("VALUUTTA").AsString(), QStringLiteral("EUR"));

    // Counted back from March 2025, both calls start in March 2024. Thirteen rows reach March 2025
    // itself, twelve stop at February.
    for (const auto& [count, first, last] :
         std::vector<std::tuple<int, int, int>>{{13, 202403, 202503}, {12, 202403, 202502}}) {
        table->ClearWorkTable();
        table->AddMonthRowsBack(count, QDate(2025, 3, 20));
        EXPECT_EQ(table->FirstMonthKey, first);
        table->VEKTable.Last();
        EXPECT_EQ(table->VEKTable.FieldByName("LISTA").AsInteger() * 100 +
                      table->VEKTable.FieldByName("RIVI").AsInteger(),
                  last);
        EXPECT_EQ(table->VEKTable.RecordCount(), count);
    }
}

TEST_F(ReportWorkTableTest, TwoModulesNeverShareATableAndDropOnCloseDeletesIt) {
    AddSample();
    auto other = std::make_unique<TDR3Raportti>(&t.database);
    other->PrepareWorkTable(QStringLiteral("RAP1001"), 1);
    other->ClearWorkTable();
    EXPECT_EQ(other->VEKTable.RecordCount(), 0);
    // Clearing the second module's table must not touch the rows of the first.
    EXPECT_EQ(table->VEKTable.RecordCount(), 3);

    other.reset();
    EXPECT_FALSE(t.database.Connection().TableExists("RAP1001", kReportMemorySchema));
    // RAP46 is released here before another module prepares the same name.
    table.reset();
    EXPECT_FALSE(t.database.Connection().TableExists("RAP46", kReportMemorySchema));

    // A new window of the same report starts from an empty table, also after
    // one that kept its table.
    auto kept = std::make_unique<TDR3Raportti>(&t.database);
    // With 0 the table outlives its module, row included, so the next module of that name finds it
    // and depends on ClearWorkTable to start empty.
    kept->PrepareWorkTable(QStringLiteral("RAP46"), 0);
    kept->ClearWorkTable();
    DO3Raportti row(1);
    kept->AppendObject(&row);
    kept.reset();
    EXPECT_TRUE(t.database.Connection().TableExists("RAP46", kReportMemorySchema));
    TDR3Raportti again(&t.database);
    again.PrepareWorkTable(QStringLiteral("RAP46"), 1);
    again.ClearWorkTable();
    EXPECT_EQ(again.VEKTable.RecordCount(), 0);
}

TEST_F(ReportWorkTableTest, TablesOfTwoRunningCopiesAreApart) {
    // A second copy has its own connection and so its own in-memory database.
    test::TempDatabase secondCopy;
    // Both copies use the name RAP46 on purpose: rows added to one must not show up in the other.
    TDR3Raportti theirs(&secondCopy.database);
    theirs.PrepareWorkTable(QStringLiteral("RAP46"), 1);
    theirs.ClearWorkTable();
    AddSample();
    EXPECT_EQ(theirs.VEKTable.RecordCount(), 0);
}

TEST_F(ReportWorkTableTest, BusinessObjectReadsSavesAndDeletesRowsWithoutOwningTheTable) {
    AddSample();
    {
        // The business object works on the table's current row through a plain pointer. The inner
        // block ends its life before the table is read again, which shows that the table survives
        // it.
        CBUS3Raportti business(table.get());
        table->VEKTable.First();
        ASSERT_EQ(business.Read(), 0);
        // The row belongs to the business object's data access side, so the pointer is used only
        // inside this block.
        auto* row = dynamic_cast<DO3Raportti*>(business.GetDao()->GetDataObject());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->LISTA, 1);
        row->SUMMA2 = 99;
        EXPECT_EQ(business.Save(0), 0);
        EXPECT_EQ(business.Delete(), 0);
    }
    // Row 1 was first in key order and is the one deleted; the other two stay.
    EXPECT_EQ(Listas(), (std::vector<std::int32_t>{2, 3}));
}

} // namespace
} // namespace orvel

namespace orvel::test {

// A work table lives in the memory database under the name its report gives it.
template <> struct RoundTripAccess<TDR3Raportti> {
    using Row = DO3Raportti;
    // Gives the suite a table in the state the fixture above sets up: prepared, dropped on close
    // and empty.
    static std::unique_ptr<TDR3Raportti> Open(TVEK3Database& database) {
        auto table = std::make_unique<TDR3Raportti>(&database);
        table->PrepareWorkTable(QStringLiteral("RAP46"), 1);
        table->ClearWorkTable();
        return table;
    }
    static const TableDeclaration<Row>& Declaration(TDR3Raportti&) { return RaporttiDeclaration(); }
    static int Write(TDR3Raportti& table, Row& row) { return table.AppendObject(&row); }
    // Moves to the first row before reading, and gives null for an empty table so that the suite
    // never reads without a current row.
    static std::unique_ptr<Row> ReadOnlyRow(TDR3Raportti& table) {
        table.VEKTable.First();
        return table.VEKTable.Eof() ? nullptr : ReadNewAs<Row>(table);
    }
};

namespace {

using ReportTableModules = ::testing::Types<TDR3Raportti>;

} // namespace

// Runs the shared typed tests on the work table; the access specialisation above must be declared
// before this point.
INSTANTIATE_TYPED_TEST_SUITE_P(ReportTables, TableRoundTrip, ReportTableModules);

} // namespace orvel::test
