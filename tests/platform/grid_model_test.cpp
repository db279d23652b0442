#include "platform/store/cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using namespace store;

TableDef TermTable() {
    TableDef t;
    t.name = QStringLiteral("TERM");
    t.columns = {IntegerColumn("TERMID", true), TextColumn("CODE", 5), TextColumn("NAME", 30), SmallIntColumn("PROS"),
                 DateColumn("PVM")};
    t.indexes = {MakeIndex("", "TERMID", true, true), MakeIndex("IDX_CODE", "CODE"), MakeIndex("IDX_NAME", "NAME")};
    return t;
}

// 1000 rows: codes C0001.. in id order, names in the reverse order.
class GridModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.connection.EnsureTable(TermTable());
        cursor.SetConnection(&store.connection);
        cursor.SetTableName("TERM");
        cursor.SetIndexName("IDX_CODE");
        cursor.Open();
        TransactionScope t(store.connection);
        for (int i = 1; i <= 1000; ++i) {
            cursor.Append();
            cursor.FieldByName("TERMID").SetInteger(i);
            cursor.FieldByName("CODE").SetString(QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')));
            cursor.FieldByName("NAME").SetString(QStringLiteral("Nimi %1").arg(1001 - i, 4, 10, QLatin1Char('0')));
            cursor.FieldByName("PROS").SetInteger(i % 3 == 0 ? 0 : 250);
            cursor.FieldByName("PVM").SetDate(i == 1 ? 45000 : 0);
            cursor.Post();
        }
        t.Commit();
        cursor.First();
        model.SetColumns({
            {"CODE", "Tunnus", 6, Qt::AlignLeft, {}, {}, {}},
            {"NAME", "Nimi", 20, Qt::AlignLeft, {}, {}, {}},
            {"CALC_PROS",
             "Pros",
             6,
             Qt::AlignRight,
             {},
             ColumnFormat::Fixed(1),
             [](const GridRowValues& row) {
                 const auto hundredths = row.Field("PROS").toInt();
                 return hundredths == 0 ? Value() : Value(hundredths / 100.0);
             }},
            {"PVM", "Pvm", 10, Qt::AlignLeft, {}, {}, {}},
        });
        model.SetPaging(50, 4);
        model.SetCursor(&cursor);
    }

    QString Cell(int row, int column) { return model.data(model.index(row, column)).toString(); }

    test::TempStore store;
    Cursor cursor;
    GridModel model;
};

TEST_F(GridModelTest, ShowsAnyRowOfTheTableHoldingOnlyAFewPages) {
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(Cell(0, 0), "C0001");
    EXPECT_EQ(Cell(999, 0), "C1000");
    EXPECT_EQ(Cell(499, 1), "Nimi 0501");
    // Pages next to a read one follow it by key.
    for (int row = 500; row < 700; ++row)
        ASSERT_EQ(Cell(row, 0), QStringLiteral("C%1").arg(row + 1, 4, 10, QLatin1Char('0')));
    EXPECT_LE(model.RowsHeld(), 4 * 50);
    // Computed and formatted cells: 2.5 % kept as 250, 0 as an empty cell; a date.
    EXPECT_EQ(Cell(0, 2), "2,5");
    EXPECT_EQ(Cell(2, 2), "");
    EXPECT_EQ(Cell(0, 3), "15.3.2023");
    EXPECT_EQ(Cell(1, 3), "");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Nimi");
}

TEST_F(GridModelTest, KeepsTheGridRowAndTheCursorRowInStep) {
    std::vector<int> moved;
    QObject::connect(&model, &GridModel::currentRowChanged, [&](int row) { moved.push_back(row); });
    EXPECT_EQ(model.CurrentRow(), 0);

    // The program moves the cursor: the grid hears the row.
    cursor.FindNearest({QStringLiteral("C0750")});
    EXPECT_EQ(model.SyncFromCursor(), 749);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.back(), 749);

    // The grid chooses a row: the cursor goes there.
    ASSERT_TRUE(model.MoveCursorToRow(10));
    EXPECT_EQ(cursor.FieldByName("CODE").AsString(), "C0011");
    EXPECT_FALSE(model.MoveCursorToRow(1000));

    // A new index is followed: the same row now sits where the name order puts it.
    cursor.SetIndexName("IDX_NAME");
    EXPECT_EQ(model.SyncFromCursor(), 989);
    EXPECT_EQ(Cell(0, 0), "C1000");

    // A filter is followed too, and rows written since show after a refresh.
    cursor.SetFilterText("(PROS = 0)");
    cursor.SetFiltered(true);
    model.SyncFromCursor();
    EXPECT_EQ(model.rowCount(), 333);
    cursor.SetFiltered(false);
    cursor.Append();
    cursor.FieldByName("TERMID").SetInteger(1001);
    cursor.FieldByName("CODE").SetString("C1001");
    cursor.FieldByName("NAME").SetString("A ensin");
    cursor.Post();
    model.Refresh();
    EXPECT_EQ(model.rowCount(), 1001);
    EXPECT_EQ(Cell(0, 0), "C1001");
    EXPECT_EQ(model.CurrentRow(), 0);
}

TEST_F(GridModelTest, MultiSelectKeepsTheChosenRowsInTheirOrder) {
    model.SelectRow(5);
    EXPECT_TRUE(model.SelectedBookmarks().empty()) << "no selection while multi-select is off";
    model.SetMultiSelect(true);
    model.SelectRow(5);
    model.SelectRow(900);
    model.SelectRow(2);
    model.ToggleRow(900);
    model.ToggleRow(900);
    model.SelectRow(2);
    std::vector<std::int64_t> ids;
    for (const Bookmark& b : model.SelectedBookmarks())
        ids.push_back(b.rowId);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{6, 3, 901}));
    EXPECT_TRUE(model.IsRowSelected(2));
    EXPECT_TRUE(model.data(model.index(2, 0), Qt::BackgroundRole).isValid());
    model.UnselectAll();
    model.SelectAll();
    EXPECT_EQ(model.SelectedCount(), 1000);
}

TEST(GridCellFormat, FormatsNumbersAsFinnishUsersReadThem) {
    struct Case {
        Value value;
        ColumnFormat format;
        const char* shown;
    };
    const Case cases[] = {
        {Value(2.5), ColumnFormat::Fixed(1), "2,5"},
        {Value(0.0), ColumnFormat::Fixed(1), "0,0"},
        {Value(0), ColumnFormat::ZeroBlank(0), ""},
        {Value(14), ColumnFormat::ZeroBlank(0), "14"},
        {Value(0.004), ColumnFormat::ZeroBlank(2), ""},
        {Value(-1234567.891), ColumnFormat{2, false, true}, "-1 234 567,89"},
        {Value(), ColumnFormat::Fixed(2), ""},
        {Value("14N"), ColumnFormat::AsText(), "14N"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCell(c.value, c.format), QString::fromUtf8(c.shown));
}

} // namespace
} // namespace orvel
