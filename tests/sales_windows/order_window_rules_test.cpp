/*
 * Checks the order window's rules as plain functions, without opening a window: moving between
 * rows, the typed row number, clicks on the row table, currency rates, backorders, the kept
 * invoice number and the delivery week and date. Row moves run on an order built in memory through
 * the sales fixture, since moving past the end changes the order. The other rules take plain
 * values, mostly from tables of cases, and today's date is passed in, so the results do not depend
 * on the day of the run.
 */
#include "core/date_helpers.h"
#include "sales/model/sales_order.h"
#include "sales_windows/order_window/order_dialog_rules.h"
#include "sales_windows/order_window/order_row_moves.h"
#include "tests/sales/sales_fixture.h"

#include <gtest/gtest.h>

#include <QDate>

namespace orvel {
namespace {

using OrderRowMoves = test::SalesFixture;

// NextRowIndex both moves and grows the order. From index 1 of three rows it answers 2 and leaves
// the list alone; from index 2, the last, it appends a row and answers 3. Callers must therefore
// expect the row count to change after a move.
TEST_F(OrderRowMoves, NextAppendsAnEmptyRowAtTheEnd) {
    BC1Myyntila order;
    order.Init();
    order.Clear();
    for (int i = 0; i < 3; ++i)
        AddRow(order, 0, 240, 1, 1);
    EXPECT_EQ(NextRowIndex(order, 1), 2);
    EXPECT_EQ(order.Rows.size(), 3u);
    EXPECT_EQ(NextRowIndex(order, 2), 3);
    ASSERT_EQ(order.Rows.size(), 4u);
    EXPECT_EQ(order.Rows[3]->IsNewRow, 0) << "a document never stored has no new rows";
    EXPECT_EQ(order.Rows[3]->Tuotenumero, QString());

    // Setting Tila to 10 is enough to make the order count as stored; nothing is written. The same
    // step from the last row, now index 3 of four, then marks the appended row as new.
    order.Tila = 10;
    EXPECT_EQ(NextRowIndex(order, 3), 4);
    ASSERT_EQ(order.Rows.size(), 5u);
    EXPECT_EQ(order.Rows[4]->IsNewRow, 1) << "a row added to a stored document is new";
}

// PreviousRowIndex sees no order, just an index, so its one limit is 0. LastRowIndex answers 0 for
// a cleared order rather than -1, and counts comment rows like product rows: one of each gives
// index 1.
TEST_F(OrderRowMoves, PreviousAndLastStayInsideTheList) {
    EXPECT_EQ(PreviousRowIndex(0), 0);
    EXPECT_EQ(PreviousRowIndex(3), 2);
    BC1Myyntila order;
    order.Init();
    order.Clear();
    EXPECT_EQ(LastRowIndex(order), 0);
    AddRow(order, 0, 240, 1, 1);
    AddComment(order, QStringLiteral("x"));
    EXPECT_EQ(LastRowIndex(order), 1);
}

TEST(OrderRowGoto, OnlyANumberOfAnExistingRowGoesThere) {
    // The answer is the row number as typed, counted from 1, not an index into Rows. The order has
    // three rows here, so "3" is the highest number accepted and "4" is refused like text that is
    // no number. Blanks around the digits are ignored.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1", 1},
        {"3", 3},
        {" 2 ", 2},
        {"0", std::nullopt},
        {"4", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"x", std::nullopt},
        {"999", std::nullopt},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(GotoRowNumber(QString::fromUtf8(typed), 3), expected) << typed;
}

TEST(OrderRowClick, LinesOfTheTable) {
    struct Case {
        int line, current, rows;
        RowClick::Kind kind;
        int index;
        bool append;
    };
    const Case cases[] = {
        {2, 1, 3, RowClick::Kind::None, 0, false},    // the current row itself
        {1, 1, 3, RowClick::Kind::Move, 0, false},    // another row
        {3, 0, 3, RowClick::Kind::Move, 2, false},    // the last row
        {4, 0, 3, RowClick::Kind::Move, 3, true},     // the line after the last row adds one
        {5, 0, 3, RowClick::Kind::SetBack, 3, false}, // further down: back to the last row
    };
    for (const Case& c : cases) {
        const RowClick click = ClickedRow(c.line, c.current, c.rows);
        EXPECT_EQ(click.kind, c.kind) << c.line;
        // A click that does nothing promises no index or append flag, so for None just the kind is
        // compared.
        if (click.kind != RowClick::Kind::None) {
            EXPECT_EQ(click.index, c.index) << c.line;
            EXPECT_EQ(click.appendRow, c.append) << c.line;
        }
    }
}

TEST(OrderCurrencyDialogRates, ShownAsUnitsPerEuroAndStoredBackAsMarkkas) {
    // Rates are stored as markkas per unit and shown as units per euro, using 5.94573 markkas to
    // the euro and five decimals. A stored 0.55 gives 5.94573 / 0.55 = 10.810418, shown as
    // 10.81042. A rate of 0.000004, which is zero at five decimals, has no shown value, just like
    // 0.
    struct Case {
        double stored;
        std::optional<double> shown;
    };
    const Case shown[] = {
        {5.94573, 1.0}, {5.40521, 1.1}, {0.55, 10.81042}, {0, std::nullopt}, {0.000004, std::nullopt},
    };
    for (const Case& c : shown) {
        const std::optional<double> perEuro = RateAsUnitsPerEuro(c.stored);
        // The assertion stops the test on a mismatch, so the code below does not read an expected
        // value that is absent.
        ASSERT_EQ(perEuro.has_value(), c.shown.has_value()) << c.stored;
        if (perEuro) {
            EXPECT_DOUBLE_EQ(*perEuro, *c.shown) << c.stored;
        }
    }
    // The way back is the same division: 5.94573 / 1.1 = 5.405209, stored as 5.40521. That is the
    // rate which the table above shows as 1.1, so showing and storing it again does not make it
    // drift.
    EXPECT_DOUBLE_EQ(*RateFromUnitsPerEuro(1.1), 5.40521);
    EXPECT_DOUBLE_EQ(*RateFromUnitsPerEuro(1), 5.94573);
    EXPECT_FALSE(RateFromUnitsPerEuro(0).has_value()) << "an empty field leaves the stored rate";
}

TEST(OrderBackorderSplit, DeliveredNowNeverExceedsTheOrderedQuantity) {
    // The delivered part is the smaller of the two quantities and the backorder is what remains of
    // the order. With 6 ordered and 8 delivered the split is 6 and 0, so the backorder does not go
    // negative. Fractions are kept: 2.5 less 1.25 leaves 1.25.
    struct Case {
        double ordered, delivered;
        double deliveredNow, backorder;
    };
    const Case cases[] = {
        {10, 8, 8, 2}, {6, 8, 6, 0}, {10, 10, 10, 0}, {10, 0, 0, 10}, {0, 5, 0, 0}, {2.5, 1.25, 1.25, 1.25},
    };
    for (const Case& c : cases) {
        const BackorderSplit split = SplitBackorder(c.ordered, c.delivered);
        EXPECT_DOUBLE_EQ(split.deliveredNow, c.deliveredNow) << c.ordered << " " << c.delivered;
        EXPECT_DOUBLE_EQ(split.backorder, c.backorder) << c.ordered << " " << c.delivered;
    }
}

TEST(OrderInvoiceNumber, AReturnedInvoiceKeepsItsNumber) {
    // The old number, 4711, comes back when the new one is 0 and bit 0x20 is set in the flags.
    // 0x21 shows that the bit is tested and not the whole value, and 5000 shows that a number
    // already given wins.
    EXPECT_EQ(KeptInvoiceNumber(0, 4711, 0x20), 4711);
    EXPECT_EQ(KeptInvoiceNumber(0, 4711, 0x21), 4711);
    EXPECT_EQ(KeptInvoiceNumber(5000, 4711, 0x20), 5000);
    EXPECT_EQ(KeptInvoiceNumber(0, 4711, 0), 0) << "other documents may lose the number";
    EXPECT_EQ(KeptInvoiceNumber(0, 4711, 0x100), 0);
}

TEST(OrderDeliveryTime, WeekAndDateFollowEachOther) {
    // Today is a Tuesday in week 51. The other two dates are the Mondays of week 52 of 2026 and
    // week 3 of 2027, which the typed weeks below must resolve to.
    const int today = DateToDayNumber(QDate(2026, 12, 15));
    const int week52 = DateToDayNumber(QDate(2026, 12, 21));
    const int week3 = DateToDayNumber(QDate(2027, 1, 18));

    // An empty week clears the date.
    auto cleared = LeaveDeliveryWeek({QString(), week52}, true, today);
    // The result is an optional that is empty for a week that cannot be read, so it is asserted
    // before its fields are used. Here the old date must go although it was valid.
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->date, 0);
    EXPECT_TRUE(cleared->week.isEmpty());

    // A typed week gives its Monday and is written back as yyww.
    auto typed = LeaveDeliveryWeek({QStringLiteral("2652"), 0}, true, today);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->date, week52);
    EXPECT_EQ(typed->week, QStringLiteral("2652"));
    // Two digits alone are taken as a week of the current year, so "52" is completed to "2652".
    auto shortWeek = LeaveDeliveryWeek({QStringLiteral("52"), 0}, true, today);
    ASSERT_TRUE(shortWeek);
    EXPECT_EQ(shortWeek->date, week52);
    EXPECT_EQ(shortWeek->week, QStringLiteral("2652"));
    auto nextYear = LeaveDeliveryWeek({QStringLiteral("2703"), 0}, true, today);
    ASSERT_TRUE(nextYear);
    EXPECT_EQ(nextYear->date, week3);

    // A week already past gives today.
    auto past = LeaveDeliveryWeek({QStringLiteral("2610"), 0}, true, today);
    // The week text follows the date that was put in, not the one typed: 2610 becomes 2651, the
    // week of today.
    ASSERT_TRUE(past);
    EXPECT_EQ(past->date, today);
    EXPECT_EQ(past->week, QStringLiteral("2651"));

    // Unchanged and unedited: the text stays as typed.
    auto same = LeaveDeliveryWeek({QStringLiteral("52"), week52}, false, today);
    // The second argument tells whether the week was edited. With false, "52" is not completed to
    // "2652" although the date belongs to that week.
    ASSERT_TRUE(same);
    EXPECT_EQ(same->week, QStringLiteral("52"));

    // The refused texts are letters, a letter among digits, week 0 and week 54. The year 2026 has
    // 53 weeks, so 2654 is the first number past its end.
    for (const char* bad : {"ab", "26x1", "2600", "2654"})
        EXPECT_FALSE(LeaveDeliveryWeek({QString::fromUtf8(bad), 0}, true, today)) << bad;

    // Leaving the date.
    const DeliveryTime kept{QStringLiteral("2652"), week52};
    // Clearing the date, day number 0, clears the week too, so neither field is left describing a
    // time that the other no longer has.
    EXPECT_EQ(LeaveDeliveryDate(kept, 0).week, QString());
    EXPECT_EQ(LeaveDeliveryDate(kept, 0).date, 0);
    // A date in the middle of a week is kept to the day: the Wednesday of week 3 stays a Wednesday
    // and just the week text is derived from it.
    const DeliveryTime moved = LeaveDeliveryDate(kept, week3 + 2);
    EXPECT_EQ(moved.date, week3 + 2);
    EXPECT_EQ(moved.week, QStringLiteral("2703"));
    // When the date did not change, a short week text is left as typed. An empty week is the
    // exception and is filled in from the date.
    const DeliveryTime unchanged = LeaveDeliveryDate({QStringLiteral("52"), week52}, week52);
    EXPECT_EQ(unchanged.week, QStringLiteral("52"));
    const DeliveryTime fromEmptyWeek = LeaveDeliveryDate({QString(), week52}, week52);
    EXPECT_EQ(fromEmptyWeek.week, QStringLiteral("2652"));
}

} // namespace
} // namespace orvel
