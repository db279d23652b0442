#include "platform/store/cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "tests/support/store_fixture.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include <string>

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
                 const auto hundredths = row.Field("PROS").ToInt();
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

// A list opening on its first row, over views from none to just over a page
// of rows: again over the same rows (the count kept), and after another
// copy's change.
TEST_F(GridModelTest, OpensOnTheFirstScreenOfViewsOfEverySize) {
    Connection other;
    other.Open(store.path(), QStringLiteral("Orvel"), store.workPath());
    const auto code = [](int id) { return QStringLiteral("C%1").arg(id, 4, 10, QLatin1Char('0')); };
    const auto open = [this] {
        cursor.First();
        model.Refresh();
    };
    for (const int rows : {0, 1, 49, 50, 51}) {
        SCOPED_TRACE(rows);
        cursor.SetFilterText(QStringLiteral("(TERMID <= %1)").arg(rows));
        cursor.SetFiltered(true);
        for (int again = 0; again < 2; ++again) {
            open();
            ASSERT_EQ(model.rowCount(), rows);
            for (int row = 0; row < rows; ++row)
                ASSERT_EQ(Cell(row, 0), code(row + 1));
        }
        other.Execute(QStringLiteral("DELETE FROM TERM WHERE TERMID = 1"));
        open();
        ASSERT_EQ(model.rowCount(), std::max(rows - 1, 0));
        for (int row = 0; row + 1 < rows; ++row)
            ASSERT_EQ(Cell(row, 0), code(row + 2));
        other.Execute(QStringLiteral("INSERT INTO TERM (TERMID, CODE, NAME) VALUES (1, 'C0001', 'Nimi 1000')"));
        open();
        ASSERT_EQ(model.rowCount(), rows);
        if (rows > 0) {
            EXPECT_EQ(Cell(0, 0), code(1));
        }
    }
}

TEST_F(GridModelTest, ShowsDatesAsDayMonthAndFourDigitYear) {
    const struct {
        QDate date;
        const char* text;
    } cases[] = {
        {QDate(2023, 3, 15), "15.3.2023"}, {QDate(1999, 12, 31), "31.12.1999"}, {QDate(2000, 1, 1), "1.1.2000"},
        {QDate(1900, 10, 9), "9.10.1900"}, {QDate(1800, 2, 28), "28.2.1800"},   {QDate(812, 7, 4), "4.7.0812"},
    };
    cursor.First();
    for (const auto& c : cases) {
        cursor.Edit();
        cursor.FieldByName("PVM").SetDate(DayNumber(c.date));
        cursor.Post();
        cursor.Next();
    }
    model.Refresh();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Cell(static_cast<int>(i), 3), QString::fromLatin1(cases[i].text));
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

    // A refresh that leaves no row tells the panes so (the last row moved
    // away: nothing is current any more).
    moved.clear();
    cursor.SetFilterText("(PROS = 12345)");
    cursor.SetFiltered(true);
    model.Refresh();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(moved, std::vector<int>{-1});
}

// A key search on a counted view: the found row starts a page that holds the
// screen below it, so that screen is one read; every other row still reads
// where it belongs, before and after, with the pages numbered from the found
// row, and again once the pages are dropped.
TEST_F(GridModelTest, AFoundRowStartsThePageOfTheScreenBelowIt) {
    const auto code = [](int row) { return QStringLiteral("C%1").arg(row + 1, 4, 10, QLatin1Char('0')); };
    struct Case {
        const char* key;
        int row;
        int held; // the rows of the found row's page: to the end at most
    };
    for (const Case& c :
         {Case{"C0733", 732, 50}, Case{"C0990", 989, 11}, Case{"C0002", 1, 50}, Case{"C1000", 999, 1}}) {
        SCOPED_TRACE(c.key);
        model.Refresh(); // a row in a kept page is not read again
        cursor.FindNearest({QString::fromLatin1(c.key)});
        ASSERT_EQ(model.SyncFromCursor(), c.row);
        EXPECT_EQ(model.RowsHeld(), c.held) << "only the found row's page";
        for (int row = c.row; row < std::min(c.row + 50, 1000); ++row)
            ASSERT_EQ(Cell(row, 0), code(row)) << row;
        EXPECT_EQ(model.RowsHeld(), c.held) << "the screen from the found row is that page";
        for (const int row : {0, 1, c.row - 1, c.row - 50, c.row - 51, 999, 500})
            ASSERT_EQ(Cell(std::clamp(row, 0, 999), 0), code(std::clamp(row, 0, 999))) << row;
        for (int row = 0; row < 1000; ++row)
            ASSERT_EQ(Cell(row, 0), code(row)) << row;
        EXPECT_LE(model.RowsHeld(), 4 * 50);
        ASSERT_TRUE(model.MoveCursorToRow(c.row + 3 > 999 ? c.row - 3 : c.row + 3));
        EXPECT_EQ(cursor.FieldByName("CODE").AsString(), code(c.row + 3 > 999 ? c.row - 3 : c.row + 3));
    }
    model.SetPaging(40, 4);
    for (int row = 0; row < 1000; row += 7)
        ASSERT_EQ(Cell(row, 0), code(row)) << row;
}

// The found row as the cursor holds it may no longer be in the view as it
// is stored (another copy wrote it): it is then placed as stored, or not at
// all.
TEST_F(GridModelTest, AFoundRowChangedOrOutsideTheFilterIsPlacedAsStored) {
    // Another copy gave the row a key at the start: it is the first row now.
    cursor.FindNearest({QStringLiteral("C0500")});
    store.connection.Execute(QStringLiteral("UPDATE TERM SET CODE = 'A0000' WHERE TERMID = 500"));
    EXPECT_EQ(model.SyncFromCursor(), 0);

    // A row that left the view's filter has no row in it.
    cursor.SetFilterText("(PROS = 0)");
    cursor.SetFiltered(true);
    model.SyncFromCursor();
    ASSERT_EQ(model.rowCount(), 333);
    cursor.FindNearest({QStringLiteral("C0600")});
    ASSERT_EQ(model.SyncFromCursor(), 199);
    model.Refresh();
    cursor.FindNearest({QStringLiteral("C0603")});
    store.connection.Execute(QStringLiteral("UPDATE TERM SET PROS = 5 WHERE TERMID = 603"));
    EXPECT_EQ(model.SyncFromCursor(), -1);
    EXPECT_EQ(Cell(199, 0), "C0600");
}

// 30,000 rows, every tenth deleted, keys in an order of their own: a view too
// large to count, whose rows are placed without counting or skipping.
class LargeGridModelTest : public ::testing::Test {
protected:
    static constexpr int kRows = 30000;
    void SetUp() override {
        store.connection.EnsureTable(TermTable());
        store.connection.Execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO TERM (TERMID, CODE, NAME, PROS) "
                "SELECT i, 'C' || (100000 + (i * 7919) % %1), 'Nimi', CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END "
                "FROM n")
                .arg(kRows));
        cursor.SetConnection(&store.connection);
        cursor.SetTableName("TERM");
        cursor.SetIndexName("IDX_CODE");
        cursor.Open();
        cursor.SetFilterText("(PROS = 0)");
        cursor.SetFiltered(true);
        model.SetColumns({{"CODE", "Tunnus", 6, Qt::AlignLeft, {}, {}, {}}});
        model.SetCursor(&cursor);
    }
    // The code the cursor's own walk finds at the position (0 = the first).
    QString CodeAt(int position, bool fromEnd = false) {
        fromEnd ? cursor.Last() : cursor.First();
        for (int i = 0; i < position; ++i)
            fromEnd ? cursor.Prior() : cursor.Next();
        return cursor.FieldByName("CODE").AsString();
    }
    QString Cell(int row) { return model.data(model.index(row, 0)).toString(); }

    test::TempStore store;
    Cursor cursor;
    GridModel model;
};

TEST_F(LargeGridModelTest, PlacesRowsByKeyWithExactEndsAndNeighboursThatFollowByKey) {
    const int shown = kRows - kRows / 10;
    EXPECT_FALSE(model.CountIsExact());
    EXPECT_NEAR(model.rowCount(), shown, shown / 5);
    const int last = model.rowCount() - 1;

    // Either end row by row as the cursor walks it.
    for (int i = 0; i < 70; ++i) {
        ASSERT_EQ(Cell(i), CodeAt(i)) << i;
        ASSERT_EQ(Cell(last - i), CodeAt(i, true)) << i;
    }

    // Ctrl+End: the last row, the screen above it from the cursor's own read.
    cursor.Last();
    EXPECT_EQ(model.SyncFromCursor(), last);
    EXPECT_EQ(Cell(last), cursor.FieldByName("CODE").AsString());

    // A key seek near either end has its exact row, one in the middle an
    // estimated one; either way the rows around it are its neighbours.
    enum class Place { Start, Middle, End };
    const std::pair<const char*, Place> cases[] = {
        {"C100050", Place::Start}, {"C113500", Place::Middle}, {"C129990", Place::End}};
    for (const auto& [key, place] : cases) {
        SCOPED_TRACE(key);
        cursor.FindNearest({QString::fromLatin1(key)});
        const QString found = cursor.FieldByName("CODE").AsString();
        int fromStart = 0;
        int fromEnd = 0;
        if (place == Place::Start) {
            for (cursor.First(); cursor.FieldByName("CODE").AsString() != found; cursor.Next())
                ++fromStart;
        } else if (place == Place::End) {
            for (cursor.Last(); cursor.FieldByName("CODE").AsString() != found; cursor.Prior())
                ++fromEnd;
        }
        cursor.FindNearest({QString::fromLatin1(key)});
        cursor.Prior();
        const QString before = cursor.FieldByName("CODE").AsString();
        cursor.Next();
        cursor.Next();
        const QString after = cursor.FieldByName("CODE").AsString();
        cursor.FindNearest({QString::fromLatin1(key)});
        const int row = model.SyncFromCursor();
        if (place == Place::Start) {
            EXPECT_EQ(row, fromStart);
        } else if (place == Place::End) {
            EXPECT_EQ(row, last - fromEnd);
        } else {
            EXPECT_NEAR(row, shown * 13500 / kRows, shown / 10);
        }
        EXPECT_EQ(model.CurrentRow(), row);
        EXPECT_EQ(Cell(row), found);
        EXPECT_EQ(Cell(row - 1), before);
        if (place != Place::End || fromEnd > 0) {
            EXPECT_EQ(Cell(row + 1), after);
        }
        // Paging on by key from the placed row, past the page it was read with.
        cursor.FindNearest({QString::fromLatin1(key)});
        for (int i = 0; i < 100 && row + i <= last; ++i, cursor.Next())
            ASSERT_EQ(Cell(row + i), cursor.FieldByName("CODE").AsString()) << i;
    }

    // A scroll-bar jump into the middle shows rows from about that place,
    // and the grid's row puts the cursor on the row shown.
    const int middle = model.rowCount() / 2;
    const QString shownCode = Cell(middle);
    EXPECT_NEAR(shownCode.mid(1).toInt() - 100000, kRows / 2, kRows / 10);
    ASSERT_TRUE(model.MoveCursorToRow(middle));
    EXPECT_EQ(cursor.FieldByName("CODE").AsString(), shownCode);
    EXPECT_LE(model.RowsHeld(), 6 * 64);
}

// Rows placed by key (a found row, the cursor's own rows at the end) go to
// the page-read hook as the pages take them: every row the grid then holds
// was handed over once, and no row it does not hold.
TEST_F(LargeGridModelTest, PlacedRowsReachThePageReadHookAsThePagesTakeThem) {
    std::vector<std::vector<std::int64_t>> batches;
    model.SetPageReadHook([&](const std::vector<ViewRow>& rows, const CursorView&) {
        std::vector<std::int64_t> ids;
        for (const ViewRow& row : rows)
            ids.push_back(row.rowId);
        batches.push_back(std::move(ids));
    });
    const int last = model.rowCount() - 1;
    const auto heldAfter = [&](int first) {
        // Rows read while checking would be batches of their own.
        const size_t before = batches.size();
        std::vector<std::int64_t> held;
        for (int row = first; row <= last && static_cast<int>(held.size()) < model.RowsHeld(); ++row)
            held.push_back(model.RowIdAt(row));
        EXPECT_EQ(batches.size(), before) << "every row checked was held";
        return held;
    };

    // A key in the middle: the row is placed by an estimate with its page.
    cursor.FindNearest({QStringLiteral("C113500")});
    batches.clear();
    const int row = model.SyncFromCursor();
    ASSERT_EQ(batches.size(), 1U);
    EXPECT_EQ(static_cast<int>(batches.front().size()), model.RowsHeld());
    const int pageStart = row / GridModel::kDefaultPageRows * GridModel::kDefaultPageRows;
    EXPECT_EQ(batches.front(), heldAfter(pageStart));

    // The cursor walks on to the end row by row: the rows it read last are
    // the last screens; only whole pages of them are taken and handed over.
    cursor.FindNearest({QStringLiteral("C129000")});
    model.SyncFromCursor();
    model.SetPaging(GridModel::kDefaultPageRows, 6);
    batches.clear();
    while (!cursor.Eof())
        cursor.Next();
    ASSERT_EQ(model.SyncFromCursor(), last);
    std::vector<std::int64_t> hooked;
    for (const std::vector<std::int64_t>& batch : batches)
        hooked.insert(hooked.end(), batch.begin(), batch.end());
    // Whole pages, ending at the last row; the grid keeps the last of them.
    ASSERT_FALSE(hooked.empty());
    EXPECT_EQ(hooked.size() % GridModel::kDefaultPageRows, 0U);
    ASSERT_GE(static_cast<int>(hooked.size()), model.RowsHeld());
    const std::vector<std::int64_t> kept(hooked.end() - model.RowsHeld(), hooked.end());
    EXPECT_EQ(kept, heldAfter(last + 1 - model.RowsHeld()));
    EXPECT_EQ(hooked.back(), cursor.RowId());
}

TEST_F(LargeGridModelTest, APageHoldsOneScreenOfTheGridThatShowsIt) {
    // A row placed by its key in the middle stays the current row when the
    // pages change size.
    cursor.FindNearest({QStringLiteral("C113500")});
    const QString found = cursor.FieldByName("CODE").AsString();
    model.SyncFromCursor();
    model.SetScreenRows(25);
    EXPECT_EQ(model.PageRows(), 25);
    EXPECT_EQ(model.rowCount() % 25, 0) << "the last screen is one whole page";
    EXPECT_EQ(Cell(model.CurrentRow()), found);
    cursor.Next();
    EXPECT_EQ(Cell(model.CurrentRow() + 1), cursor.FieldByName("CODE").AsString());

    // The first and the last screen are a page each.
    cursor.First();
    model.Refresh();
    for (int row = 0; row < 25; ++row)
        ASSERT_EQ(Cell(row), CodeAt(row)) << row;
    EXPECT_EQ(model.RowsHeld(), 25);
    const int last = model.rowCount() - 1;
    for (int i = 0; i < 25; ++i)
        ASSERT_EQ(Cell(last - i), CodeAt(i, true)) << i;
    EXPECT_EQ(model.RowsHeld(), 50);

    model.SetScreenRows(3);
    EXPECT_EQ(model.PageRows(), GridModel::kMinPageRows) << "a tiny grid does not read row by row";
    EXPECT_EQ(Cell(model.rowCount() - 1), CodeAt(0, true));
}

// A list opened on its first row reads its first screen with the detail
// rows joined (one statement); the pages read later come without, for the
// hook to read, and every page holds the rows a grid without the join holds.
// Also with a filter, with an empty view, and
// with a join that cannot be made (the page is then read as any other). A
// server reads the first rows with the row count instead, without the join.
TEST_F(GridModelTest, OnlyTheFirstScreenComesWithItsDetailRowsJoined) {
    TableDef detail;
    detail.name = QStringLiteral("TERMDETAIL");
    detail.columns = {IntegerColumn("DETAILID", true), IntegerColumn("TERMREF"), TextColumn("LABEL", 20)};
    detail.indexes = {MakeIndex("", "DETAILID", true, true), MakeIndex("UNQ_TERMREF", "TERMREF", true)};
    store.connection.EnsureTable(detail);
    {
        Cursor details(&store.connection);
        details.SetTableName("TERMDETAIL");
        details.Open();
        TransactionScope t(store.connection);
        for (int i = 1; i <= 1000; ++i) {
            if (i % 3 == 0)
                continue;
            details.Append();
            details.FieldByName("DETAILID").SetInteger(i);
            details.FieldByName("TERMREF").SetInteger(1001 - i);
            details.FieldByName("LABEL").SetString(QStringLiteral("L%1").arg(1001 - i));
            details.Post();
        }
        t.Commit();
    }
    struct Case {
        const char* filter;
        const char* table;
        bool joins;
        int rows;
    };
    const Case cases[] = {
        {"", "TERMDETAIL", true, 1000},
        {"(PROS = 250)", "TERMDETAIL", true, 667},
        {"(PROS = 7)", "TERMDETAIL", false, 0},
        {"", "NO_SUCH_TABLE", false, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.table);
        cursor.SetFilterText(QString::fromLatin1(c.filter));
        cursor.SetFiltered(*c.filter != '\0');
        std::vector<std::vector<ViewRow>> pages;
        const auto open = [&](GridModel& grid, bool join) {
            grid.SetColumns({{"CODE", "Tunnus", 6, Qt::AlignLeft, {}, {}, {}}});
            grid.SetPageReadHook(
                [&pages, join](const std::vector<ViewRow>& rows, const CursorView&) {
                    if (join)
                        pages.push_back(rows);
                },
                {QStringLiteral("TERMID")});
            if (join)
                grid.SetFirstScreenJoin({QStringLiteral("main"),
                                         QString::fromLatin1(c.table),
                                         QStringLiteral("TERMREF"),
                                         QStringLiteral("termid"),
                                         {QStringLiteral("LABEL")}});
            grid.SetPaging(50, 4);
            cursor.First();
            grid.SetCursor(&cursor);
        };
        GridModel plain;
        open(plain, false);
        GridModel joined;
        open(joined, true);
        ASSERT_EQ(joined.rowCount(), c.rows);
        ASSERT_EQ(plain.rowCount(), c.rows);
        if (c.rows == 0) {
            EXPECT_TRUE(pages.empty());
            continue;
        }
        ASSERT_EQ(pages.size(), 1U);
        ASSERT_EQ(pages.front().size(), 50U);
        for (size_t i = 0; i < pages.front().size(); ++i) {
            const ViewRow& row = pages.front()[i];
            EXPECT_EQ(row.rowId, plain.RowIdAt(static_cast<int>(i)));
            EXPECT_EQ(joined.data(joined.index(static_cast<int>(i), 0)).toString(),
                      plain.data(plain.index(static_cast<int>(i), 0)).toString());
            // A server gives the first rows with the row count in one round
            // trip: no join there.
            if (!c.joins || !test::TestServer().isEmpty()) {
                EXPECT_TRUE(row.joined.empty());
                continue;
            }
            ASSERT_EQ(row.joined.size(), 2U);
            const std::int64_t term = row.At(0).ToInt();
            if ((1001 - term) % 3 == 0) {
                EXPECT_TRUE(row.joined[0].IsNull()) << term;
                EXPECT_TRUE(row.joined[1].IsNull()) << term;
            } else {
                EXPECT_EQ(row.joined[0].ToInt(), term);
                EXPECT_EQ(row.joined[1].ToString(), QStringLiteral("L%1").arg(term));
            }
        }
        // Further pages, and the last one, as the grid without the join reads them.
        for (const int at : {50, 120, c.rows - 1}) {
            EXPECT_EQ(joined.RowIdAt(at), plain.RowIdAt(at)) << at;
            EXPECT_TRUE(pages.back().front().joined.empty()) << at;
        }
        EXPECT_EQ(pages.size(), 4U);
    }
}

TEST_F(GridModelTest, TheGridTellsItsModelHowManyRowsAScreenShows) {
    DataGrid grid;
    grid.SetGridModel(&model);
    const int rowHeight = grid.verticalHeader()->defaultSectionSize();
    for (const int rows : {18, 24}) {
        grid.resize(300, grid.horizontalHeader()->height() + rows * rowHeight + rowHeight / 2 + 2 * grid.frameWidth() +
                             grid.horizontalScrollBar()->height());
        const int shown = (grid.viewport()->height() + rowHeight - 1) / rowHeight;
        EXPECT_EQ(model.PageRows(), std::max(shown, int{GridModel::kMinPageRows})) << rows;
        EXPECT_GE(model.PageRows(), rows);
        EXPECT_EQ(Cell(shown, 0), QStringLiteral("C%1").arg(shown + 1, 4, 10, QLatin1Char('0')));
    }
}

// A filter whose rows cluster at both ends of a large table (the oldest and
// the newest documents still open) samples as a large view; it must be
// counted, not shown as tens of thousands of estimated rows.
TEST(GridModelCount, CountsAViewWhoseRowsClusterInsteadOfEstimatingIt) {
    test::TempStore store;
    store.connection.EnsureTable(TermTable());
    store.connection.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                            "100000) INSERT INTO TERM (TERMID, CODE, NAME, PROS) "
                                            "SELECT i, 'C' || (100000 + i), 'Nimi', "
                                            "CASE WHEN i <= 300 OR i > 99700 THEN 1 ELSE 0 END FROM n"));
    Cursor cursor(&store.connection);
    cursor.SetTableName("TERM");
    cursor.SetIndexName("IDX_CODE");
    cursor.Open();
    GridModel model;
    model.SetColumns({{"CODE", "Tunnus", 6, Qt::AlignLeft, {}, {}, {}}});
    model.SetCursor(&cursor);
    EXPECT_FALSE(model.CountIsExact()) << "the whole table is large";

    cursor.SetFilterText("(PROS = 1)");
    cursor.SetFiltered(true);
    model.SyncFromCursor();
    EXPECT_TRUE(model.CountIsExact());
    EXPECT_EQ(model.rowCount(), 600);
    EXPECT_EQ(model.data(model.index(599, 0)).toString(), "C200000");
    EXPECT_EQ(model.data(model.index(300, 0)).toString(), "C199701");
}

// A grid reads the fields its columns show and its computed columns and page
// hook name; one computed column that names none makes it read whole rows.
// A jump to either end shows the end's screen from the grid's own page and
// leaves the cursor's rows unread until the program uses them; the grid then
// stays on the same row.
TEST_F(LargeGridModelTest, AJumpToAnEndLeavesTheCursorsRowsToTheProgram) {
    std::vector<int> moved;
    QObject::connect(&model, &GridModel::currentRowChanged, [&](int row) { moved.push_back(row); });
    const QString lastCode = CodeAt(0, true);
    const QString firstCode = CodeAt(0);
    const int last = model.rowCount() - 1;
    for (const bool toEnd : {true, false}) {
        SCOPED_TRACE(toEnd ? "last" : "first");
        toEnd ? cursor.Last() : cursor.First();
        const int row = toEnd ? last : 0;
        EXPECT_EQ(model.SyncFromCursor(), row);
        EXPECT_EQ(Cell(row), toEnd ? lastCode : firstCode);
        EXPECT_NE(cursor.Pending(), Cursor::PendingMove::None) << "the grid made the cursor read its end";
        ASSERT_FALSE(moved.empty());
        EXPECT_EQ(moved.back(), row);
        const size_t heard = moved.size();
        EXPECT_EQ(cursor.FieldByName("CODE").AsString(), toEnd ? lastCode : firstCode);
        EXPECT_EQ(model.SyncFromCursor(), row);
        EXPECT_EQ(moved.size(), heard);
        EXPECT_TRUE(model.MoveCursorToRow(toEnd ? row - 1 : row + 1));
        EXPECT_EQ(cursor.FieldByName("CODE").AsString(), Cell(toEnd ? row - 1 : row + 1));
    }
}

// A computed text column that makes its cell's text itself shows each row's
// own text; a number column formats its value whatever text it offers.
TEST_F(GridModelTest, AComputedColumnsTextIsItsRowsAndNumbersKeepTheirFormat) {
    GridColumn upper{"CALC_UPPER", "Iso", 20, Qt::AlignLeft, {}, {}, [](const GridRowValues& row) {
                         return Value(row.Field("NAME").ToString().toUpper());
                     }};
    upper.reads = QStringList{QStringLiteral("NAME")};
    upper.text = [](const GridRowValues& row) { return row.Field("NAME").ToString().toUpper(); };
    GridColumn pros{"CALC_PROS", "Pros", 6, Qt::AlignRight, {}, ColumnFormat::Fixed(1), [](const GridRowValues& row) {
                        const auto hundredths = row.Field("PROS").ToInt();
                        return hundredths == 0 ? Value() : Value(hundredths / 100.0);
                    }};
    pros.reads = QStringList{QStringLiteral("PROS")};
    pros.text = [](const GridRowValues&) { return QStringLiteral("ei käytössä"); };
    model.SetColumns({upper, pros});
    cursor.First();
    model.Refresh();
    EXPECT_EQ(Cell(0, 0), "NIMI 1000");
    EXPECT_EQ(Cell(499, 0), "NIMI 0501");
    EXPECT_EQ(model.data(model.index(499, 0), Qt::EditRole).toString(), "NIMI 0501");
    EXPECT_EQ(Cell(0, 1), "2,5");
    EXPECT_EQ(Cell(2, 1), "");
}

TEST_F(GridModelTest, ReadsTheFieldsItsColumnsNameAndWholeRowsOtherwise) {
    const auto fieldOf = [&](int row, const char* name) { return model.RowAt(row)->At(cursor.FieldIndex(name)); };
    EXPECT_FALSE(fieldOf(0, "TERMID").IsNull()) << "the fixture's computed column names no field";

    GridColumn pros{"CALC_PROS", "Pros", 6, Qt::AlignRight, {}, ColumnFormat::Fixed(1), [](const GridRowValues& row) {
                        return Value(row.Field("PROS").ToInt() / 100.0);
                    }};
    pros.reads = QStringList{QStringLiteral("PROS")};
    std::vector<QString> hooked;
    model.SetPageReadHook(
        [&](const std::vector<ViewRow>& rows, const CursorView& view) {
            hooked.push_back(rows.front().At(view.FieldIndex("PVM")).ToString());
        },
        {QStringLiteral("PVM")});
    model.SetColumns({{"NAME", "Nimi", 20, Qt::AlignLeft, {}, {}, {}}, pros});
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "2,5");
    EXPECT_EQ(fieldOf(0, "CODE"), Value("C0001")) << "a key field of the index";
    EXPECT_EQ(fieldOf(0, "NAME"), Value("Nimi 1000"));
    EXPECT_TRUE(fieldOf(0, "TERMID").IsNull());
    ASSERT_FALSE(hooked.empty());
    EXPECT_EQ(hooked.back(), "45000");
    EXPECT_EQ(model.data(model.index(999, 0)).toString(), "Nimi 0001");

    model.AddColumn(
        {"CALC_ID", "Id", 6, Qt::AlignRight, {}, {}, [](const GridRowValues& row) { return row.Field("TERMID"); }});
    EXPECT_EQ(model.data(model.index(998, 2)).toString(), "999");
    EXPECT_EQ(fieldOf(0, "TERMID"), Value(1));
}

TEST_F(GridModelTest, AComputedColumnFindsEveryFieldItAsksForByName) {
    // The fields a column names are looked up by the name it uses; any other
    // name (another case, a field another column reads, no such field) still
    // reads as the row holds it.
    struct Case {
        const char* asked;
        const char* shown;
    };
    const Case cases[] = {{"Pros", "250"}, {"PROS", "250"}, {"pros", "250"}, {"NAME", "Nimi 1000"}, {"NOSUCH", ""}};
    for (const Case& c : cases) {
        const QString asked = QString::fromLatin1(c.asked);
        GridColumn shown{
            "CALC", "Arvo", 6, Qt::AlignLeft, {}, {}, [asked](const GridRowValues& row) {
                             return row.Field(asked); }};
        shown.reads = QStringList{QStringLiteral("Pros")};
        model.SetColumns({{"NAME", "Nimi", 20, Qt::AlignLeft, {}, {}, {}}, shown});
        EXPECT_EQ(model.data(model.index(0, 1)).toString(), QString::fromUtf8(c.shown)) << c.asked;
        // The same column again after the view reads whole rows.
        model.AddColumn(
            {"CALC_ID", "Id", 6, Qt::AlignRight, {}, {}, [](const GridRowValues& row) { return row.Field("TERMID"); }});
        EXPECT_EQ(model.data(model.index(999, 1)).toString(), c.asked == std::string("NAME") ? "Nimi 0001" : c.shown)
            << c.asked;
    }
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
        {Value(2.4), ColumnFormat::Fixed(0), "2"},
        {Value(-0.5), ColumnFormat::Fixed(3), "-0,500"},
        {Value(1000.0), ColumnFormat{0, false, true}, "1 000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCell(c.value, c.format), QString::fromUtf8(c.shown));
}

TEST(GridCellFormat, RoundsFixedDecimalsAsQtDoes) {
    // Exact halves (0.125, 2.5), values just beside them, negatives, money
    // amounts and arbitrary doubles, each at every usual number of decimals.
    std::vector<double> numbers = {0.0,     -0.0,   0.125,     2.5,       0.375,  1.005,       2.675,
                                   0.285,   -0.125, -2.5,      -1.005,    1e15,   123456789.5, 4503599627370495.5,
                                   1e20,    0.5,    1.5,       0.0049999, -0.001, -0.004,      -0.005,
                                   -0.0051, -1e-9,  -1234.5678};
    std::mt19937_64 random(35);
    std::uniform_int_distribution<int> cents(-1000000, 1000000);
    std::uniform_int_distribution<int> eighths(-100000, 100000);
    std::uniform_real_distribution<double> any(-1e7, 1e7);
    for (int i = 0; i < 3000; ++i) {
        numbers.push_back(cents(random) / 100.0);
        numbers.push_back(eighths(random) / 8.0);
        numbers.push_back(any(random));
    }
    for (const double number : numbers) {
        for (int decimals = 0; decimals <= 4; ++decimals) {
            const QString expected = QString::number(number, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
            ASSERT_EQ(FormatCell(Value(number), ColumnFormat::Fixed(decimals)), expected)
                << number << " at " << decimals;
        }
    }
}

TEST(GridCellFormat, WritesWholeNumbersAsQtDoes) {
    // Whole numbers take a shorter way than fractions: zeros of both signs,
    // the largest it takes and the smallest it leaves, whole numbers kept as
    // integers and as reals, at every number of decimals it handles and
    // beyond (the general way then).
    std::vector<Value> values = {Value(0.0),
                                 Value(-0.0),
                                 Value(1.0),
                                 Value(-1.0),
                                 Value(10.0),
                                 Value(-3.0),
                                 Value(1e14),
                                 Value(-1e14),
                                 Value(999999999999999.0),
                                 Value(-999999999999999.0),
                                 Value(1e15),
                                 Value(-1e15),
                                 Value(4503599627370496.0),
                                 Value(0),
                                 Value(7),
                                 Value(-42),
                                 Value(std::int64_t{1} << 40)};
    std::mt19937_64 random(63);
    std::uniform_int_distribution<std::int64_t> whole(-100000000, 100000000);
    for (int i = 0; i < 500; ++i)
        values.push_back(Value(static_cast<double>(whole(random))));
    for (const Value& value : values) {
        for (int decimals = 0; decimals <= 18; ++decimals) {
            const QString expected =
                QString::number(value.ToDouble(), 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
            ASSERT_EQ(FormatCell(value, ColumnFormat::Fixed(decimals)), expected)
                << value.ToDouble() << " at " << decimals;
        }
    }
}

// A grid over more rows than its view holds at a time: the view holds a
// window of them and its row header is never told of more, while paging,
// the jumps to either end, a found row and the scroll bar reach every row of
// the model, the view's, the model's and the cursor's current rows in step.
class WindowedGridTest : public GridModelTest {
protected:
    static constexpr int kWindow = 100;
    void SetUp() override {
        GridModelTest::SetUp();
        grid.SetWindowRows(kWindow);
        grid.SetGridModel(&model);
        const int rowHeight = grid.verticalHeader()->defaultSectionSize();
        grid.resize(400, grid.horizontalHeader()->height() + 12 * rowHeight + 2 * grid.frameWidth() +
                             grid.horizontalScrollBar()->height());
        grid.show();
        QCoreApplication::processEvents();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&grid, &press);
        QCoreApplication::processEvents();
    }
    static QString Code(int row) { return QStringLiteral("C%1").arg(row + 1, 4, 10, QLatin1Char('0')); }
    QString ViewCell(const QModelIndex& index) { return grid.model()->data(index.siblingAtColumn(0)).toString(); }
    // The view's, the model's and the cursor's current rows are the row, and
    // the screen shows it.
    void ExpectCurrent(int row) {
        EXPECT_EQ(grid.CurrentModelRow(), row);
        EXPECT_EQ(model.CurrentRow(), row);
        EXPECT_EQ(ViewCell(grid.currentIndex()), Code(row));
        EXPECT_EQ(cursor.FieldByName("CODE").AsString(), Code(row));
        EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualRect(grid.currentIndex()).center())) << row;
        EXPECT_EQ(grid.verticalHeader()->count(), kWindow);
    }
    DataGrid grid;
};

// A chosen row is green; chosen and current, it stays green, darker, so that
// choosing the current row shows at once.
TEST_F(WindowedGridTest, AChosenRowShowsGreenAlsoWhenItIsTheCurrentRow) {
    model.SetMultiSelect(true);
    ExpectCurrent(0);
    model.SelectRow(0);
    model.SelectRow(2);
    QCoreApplication::processEvents();
    const QImage shown = grid.viewport()->grab().toImage();
    const auto colourOf = [&](int row) {
        const QRect cell = grid.visualRect(grid.model()->index(row, 0));
        return QColor(shown.pixel(cell.right() - 3, cell.center().y()));
    };
    // Green (0, 128, 0), and darker (0, 80, 0) give or take a shade of the
    // painting's rounding.
    const auto near = [](const QColor& shown, int green) {
        return shown.red() < 4 && shown.blue() < 4 && std::abs(shown.green() - green) < 4;
    };
    EXPECT_TRUE(near(colourOf(2), 128)) << colourOf(2).name().toStdString();
    EXPECT_TRUE(near(colourOf(0), 80)) << colourOf(0).name().toStdString();
    EXPECT_FALSE(near(colourOf(1), 128) || near(colourOf(1), 80)) << colourOf(1).name().toStdString();
}

TEST_F(WindowedGridTest, PagingAndJumpsReachEveryRowThroughTheWindow) {
    ASSERT_EQ(grid.model()->rowCount(), kWindow);
    ExpectCurrent(0);
    Press(Qt::Key_End, Qt::ControlModifier);
    ExpectCurrent(999);
    EXPECT_EQ(grid.window()->Offset(), 1000 - kWindow);
    Press(Qt::Key_Home, Qt::ControlModifier);
    ExpectCurrent(0);

    // Page by page to the end and back, one row at a time over the window's
    // moves near the middle.
    int row = 0;
    for (int step = 0; step < 200 && row < 999; ++step) {
        Press(Qt::Key_PageDown);
        ASSERT_GT(model.CurrentRow(), row);
        row = model.CurrentRow();
        ExpectCurrent(row);
    }
    EXPECT_EQ(row, 999);
    for (int step = 0; step < 200 && row > 0; ++step) {
        Press(Qt::Key_PageUp);
        ASSERT_LT(model.CurrentRow(), row);
        row = model.CurrentRow();
        ExpectCurrent(row);
    }
    EXPECT_EQ(row, 0);
    for (int target = 1; target <= 120; ++target) {
        Press(Qt::Key_Down);
        ASSERT_EQ(model.CurrentRow(), target);
    }
    ExpectCurrent(120);
    for (int target = 119; target >= 40; --target) {
        Press(Qt::Key_Up);
        ASSERT_EQ(model.CurrentRow(), target);
    }
    ExpectCurrent(40);

    // A key search far outside the window: the grid follows to the found row.
    for (const int found : {749, 5, 998, 500}) {
        cursor.FindNearest({Code(found)});
        EXPECT_EQ(model.SyncFromCursor(), found);
        ExpectCurrent(found);
    }
    // A double click names the model's row.
    std::vector<int> opened;
    QObject::connect(&grid, &DataGrid::rowDoubleClicked, [&](int row) { opened.push_back(row); });
    const QPoint inside = grid.visualRect(grid.currentIndex()).center();
    QMouseEvent click(QEvent::MouseButtonDblClick, inside, grid.viewport()->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &click);
    EXPECT_EQ(opened, std::vector<int>{500});
}

TEST_F(WindowedGridTest, TheScrollBarSpansEveryRowAndTakesTheCurrentRowAlong) {
    QScrollBar* bar = grid.RangeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    const int screen = grid.verticalScrollBar()->pageStep();
    EXPECT_EQ(bar->maximum(), 1000 - screen);
    EXPECT_EQ(bar->pageStep(), screen);

    // Dragged far down: the screen shows the rows from there, and the current
    // row, which the window left behind, is the one at the top.
    bar->setValue(600);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.TopModelRow(), 600);
    EXPECT_EQ(ViewCell(grid.indexAt(QPoint(1, 1))), Code(600));
    ExpectCurrent(600);
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    const QModelIndex lastRow = grid.model()->index(grid.model()->rowCount() - 1, 0);
    EXPECT_EQ(ViewCell(lastRow), Code(999));
    EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualRect(lastRow).center()));
    EXPECT_EQ(grid.TopModelRow(), 1000 - screen);
    ExpectCurrent(1000 - screen);

    // The view's own scrolling (a wheel) moves the window along near its
    // edge, and the bar follows.
    bar->setValue(300);
    for (int step = 0; step < 30; ++step) {
        QScrollBar* inner = grid.verticalScrollBar();
        inner->setValue(inner->value() + 5);
        QCoreApplication::processEvents();
        ASSERT_EQ(bar->value(), grid.TopModelRow());
        ASSERT_EQ(ViewCell(grid.indexAt(QPoint(1, 1))), Code(grid.TopModelRow()));
    }
    EXPECT_EQ(grid.TopModelRow(), 450);
}

TEST_F(WindowedGridTest, ChosenRowsStayChosenAndShownAcrossTheWindowsMoves) {
    model.SetMultiSelect(true);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    model.ToggleRow(model.CurrentRow());
    Press(Qt::Key_End, Qt::ControlModifier);
    model.ToggleRow(model.CurrentRow());
    const QModelIndex last = grid.currentIndex();
    EXPECT_EQ(grid.model()->data(last, Qt::BackgroundRole), model.data(model.index(999, 0), Qt::BackgroundRole));
    EXPECT_TRUE(grid.model()->data(last, Qt::BackgroundRole).isValid());
    Press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(model.IsRowSelected(2));
    EXPECT_TRUE(model.IsRowSelected(999));
    EXPECT_FALSE(model.IsRowSelected(500));
    EXPECT_EQ(model.SelectedCount(), 2);
    const QModelIndex third = grid.model()->index(2, 0);
    EXPECT_EQ(grid.model()->data(third, Qt::BackgroundRole), model.data(model.index(2, 0), Qt::BackgroundRole));
    EXPECT_FALSE(grid.model()->data(grid.model()->index(3, 0), Qt::BackgroundRole).isValid());
}

// Keys that go on in digits after a shared prefix are guessed by the value
// of their digits: a position on the scroll bar shows the rows from about
// that place, not the first key of the nearest leading digit.
TEST_F(LargeGridModelTest, APositionAmongNumberedKeysShowsTheRowsFromAboutThere) {
    store.connection.Execute(QStringLiteral("UPDATE TERM SET NAME = 'YRITYS ' || (1000000 + TERMID) || ' OY'"));
    cursor.SetFiltered(false);
    cursor.SetIndexName("IDX_NAME");
    model.SetColumns({{"NAME", "Nimi", 20, Qt::AlignLeft, {}, {}, {}}});
    model.Refresh();
    ASSERT_FALSE(model.CountIsExact());
    const int rows = model.rowCount();
    for (const int percent : {20, 35, 50, 65, 80}) {
        const int row = rows * percent / 100;
        const int number = Cell(row).mid(7, 7).toInt() - 1000000;
        EXPECT_NEAR(number, kRows * percent / 100, kRows / 100) << percent;
    }
}

// Large lists whose keys defeat a guess of the middle key from the two ends:
// a common prefix with numbers whose first and last keys differ in their
// first digit ("YRITYS 10000034" .. "YRITYS 11020000"), and keys crowded at
// the start with a few far later ones. Wherever the scroll bar is set, and
// however far the screen then pages on, the grid shows real rows only, and
// the current row is one of them.
class SkewedKeysGridTest : public ::testing::TestWithParam<const char*> {
protected:
    static constexpr int kRows = 30000;
    void SetUp() override {
        store.connection.EnsureTable(TermTable());
        store.connection.Execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO TERM (TERMID, CODE, NAME, PROS) SELECT i, 'C', %2, 0 FROM n")
                .arg(kRows)
                .arg(QString::fromLatin1(GetParam())));
        cursor.SetConnection(&store.connection);
        cursor.SetTableName("TERM");
        cursor.SetIndexName("IDX_NAME");
        cursor.Open();
        model.SetColumns({{"NAME", "Nimi", 20, Qt::AlignLeft, {}, {}, {}}});
        model.SetCursor(&cursor);
        grid.SetGridModel(&model);
        const int rowHeight = grid.verticalHeader()->defaultSectionSize();
        grid.resize(400, grid.horizontalHeader()->height() + 20 * rowHeight + 2 * grid.frameWidth() +
                             grid.horizontalScrollBar()->height());
        grid.show();
        QCoreApplication::processEvents();
    }
    QString Cell(int row) { return model.data(model.index(row, 0)).toString(); }

    test::TempStore store;
    Cursor cursor;
    GridModel model;
    DataGrid grid;
};

TEST_P(SkewedKeysGridTest, EveryScrollBarPositionShowsAScreenOfRealRows) {
    ASSERT_FALSE(model.CountIsExact());
    QScrollBar* bar = grid.RangeBar();
    ASSERT_NE(bar, nullptr);
    const int screen = grid.verticalScrollBar()->pageStep();
    const int rows = model.rowCount();
    ASSERT_EQ(bar->maximum(), rows - screen);
    const int positions[] = {rows / 2,
                             rows * 3 / 4,
                             rows - GridModel::kExactZone - screen,
                             rows - GridModel::kExactZone - screen / 2,
                             bar->maximum() - 1,
                             bar->maximum()};
    for (const int top : positions) {
        SCOPED_TRACE(top);
        bar->setValue(top);
        QCoreApplication::processEvents();
        ASSERT_EQ(grid.TopModelRow(), top);
        QString previous;
        for (int row = top; row < top + screen; ++row) {
            const QString shown = grid.model()->data(grid.model()->index(row - grid.window()->Offset(), 0)).toString();
            ASSERT_FALSE(shown.isEmpty()) << row;
            ASSERT_LT(previous, shown) << row << " in key order";
            previous = shown;
        }
        // A current row the window still holds stays where it was.
        const int current = grid.CurrentModelRow();
        ASSERT_GE(current, 0);
        EXPECT_EQ(model.CurrentRow(), current);
        EXPECT_FALSE(Cell(current).isEmpty());
        EXPECT_EQ(cursor.FieldByName("NAME").AsString(), Cell(current));
    }

    // Paging on row by row from the middle to the end meets no empty row.
    for (int row = rows / 2; row < rows; ++row)
        ASSERT_FALSE(Cell(row).isEmpty()) << row;
    for (int row = rows / 2; row >= 0; --row)
        ASSERT_FALSE(Cell(row).isEmpty()) << row;
}

INSTANTIATE_TEST_SUITE_P(Keys, SkewedKeysGridTest,
                         ::testing::Values("'YRITYS ' || (10000000 + i * 34)",
                                           "CASE WHEN i <= 28000 THEN 'K1' ELSE 'K9' END || (100000 + i)"));

} // namespace
} // namespace orvel
