/*
 * Checks how a text or number is looked up in a purchase list and how F3 carries the search on.
 * Run either goes straight to an exact number or scans from the first row, and a successful scan
 * leaves a state from which FindNext continues after the match. The search moves the cursor of the
 * list's own table, so the tests place that cursor first and read the result from it. A miss shows
 * one message and ends the scan; the row it leaves the cursor on depends on where the scan began.
 */
#include "purchasing/lists/purchase_list_search.h"

#include "tests/purchasing/purchase_lists_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace orvel {
namespace {

using test::PurchaseOrderValues;

// Every miss shows this same text, whichever kind of search ran.
constexpr const char* kNothingFound = "Haetavaa tietoa ei löydy !!!";

// Five orders awaiting invoice, in list order (one delivery date for all).
class PurchaseListSearchTest : public test::PurchaseListsTest {
protected:
    PurchaseListSearchTest() {
        const PurchaseOrderValues orders[] = {
            {1, QStringLiteral("Alfa Oy"), QStringLiteral("INV-100"), 312, 501, QStringLiteral("T-11")},
            {2, QStringLiteral("Beeta Ab"), QStringLiteral("inv-200"), 45, 502, QStringLiteral("T-20")},
            {3, QStringLiteral("Gamma Oy"), QStringLiteral("X-300"), 120, 503, QStringLiteral("A-7")},
            {4, QStringLiteral("Delta Tmi"), QStringLiteral("X-400"), 8, 504, QStringLiteral("A-7B")},
            {5, QStringLiteral("Epsilon Oy"), QStringLiteral("X-500"), 9, 505, QStringLiteral("Z-9")},
        };
        // The rows appear in the order they are stored, so an index into lists is also the row's
        // position in the list. The cases name rows by that index.
        for (const PurchaseOrderValues& wanted : orders)
            lists.push_back(Store(40, wanted));
        list = OpenList(40);
        search = std::make_unique<PurchaseListSearch>(*list->frame.VEKTable, nullptr);
    }

    std::int32_t Current() { return list->frame.GetIntField(QStringLiteral("Lista")); }
    // The assertion ends only this helper, not the test that called it.
    void StandOn(int index) { ASSERT_TRUE(list->frame.LocateInt(QStringLiteral("Lista"), lists[index])); }

    std::vector<std::int32_t> lists;
    std::unique_ptr<StageList> list;
    // Declared after the list so that it is destroyed first, before the table it was built on.
    std::unique_ptr<PurchaseListSearch> search;
};

TEST_F(PurchaseListSearchTest, EachSearchFindsItsRowAndSetsWhatF3Continues) {
    struct Case {
        PurchaseSearchKind kind;
        QString text;
        int found; // index of the row, -1 for a miss
        int state;
    };
    // States 1 to 4 mark the scans that F3 can continue, and 0 an exact search that leaves nothing
    // to continue. Text is matched regardless of case and anywhere in the field, so "oy" finds
    // "Alfa Oy". The number 12 from "012" also occurs in the 120 of the third row, but the first
    // row wins.
    const Case cases[] = {
        {PurchaseSearchKind::InvoiceNo, QStringLiteral("503"), 2, 0},
        {PurchaseSearchKind::ListNo, QString::number(test::kFirstPurchaseList + 3), 3, 0},
        {PurchaseSearchKind::SupplierInvoiceNo, QStringLiteral("inv-2"), 1, 2},
        {PurchaseSearchKind::SupplierName, QStringLiteral("oy"), 0, 1},
        {PurchaseSearchKind::SupplierName, QStringLiteral("delta"), 3, 1},
        // The digits as a number, found anywhere in the field: "012" finds 312.
        {PurchaseSearchKind::SupplierNo, QStringLiteral("012"), 0, 3},
        {PurchaseSearchKind::OrderNo, QStringLiteral("a-7"), 2, 4},
        {PurchaseSearchKind::OrderNo, QStringLiteral("Z-9"), 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The last row itself matches "oy", yet row 0 is expected: a scan begins at the top, not
        // at the cursor.
        StandOn(4);
        EXPECT_TRUE(search->Run(c.kind, c.text));
        EXPECT_EQ(Current(), lists[c.found]);
        EXPECT_EQ(search->State(), c.state);
    }
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(PurchaseListSearchTest, AMissShowsMessageTenAndEndsTheScan) {
    struct Case {
        PurchaseSearchKind kind;
        QString text;
        int stays; // index of the row the cursor is on afterwards
    };
    // An exact search leaves the cursor; a scan from the first row goes back
    // to it (and one row back, which is still the first).
    const Case cases[] = {
        {PurchaseSearchKind::InvoiceNo, QStringLiteral("999"), 3},
        {PurchaseSearchKind::ListNo, QStringLiteral("1"), 3},
        {PurchaseSearchKind::SupplierName, QStringLiteral("Omega"), 0},
        {PurchaseSearchKind::OrderNo, QStringLiteral("Q-1"), 0},
        {PurchaseSearchKind::SupplierNo, QStringLiteral("77"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Leaves a scan that could be continued, so that the miss below has something to end.
        // Without it the final CanContinue check would pass even if a miss changed nothing.
        ASSERT_TRUE(search->Run(PurchaseSearchKind::SupplierName, QStringLiteral("Oy")));
        ASSERT_TRUE(search->CanContinue());
        presenter.clear();
        StandOn(3);
        EXPECT_FALSE(search->Run(c.kind, c.text));
        EXPECT_EQ(Current(), lists[c.stays]);
        EXPECT_FALSE(search->CanContinue());
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_EQ(presenter.last().text, kNothingFound);
    }
}

// No scan of a purchase list looks for an empty text, not even in a text field.
TEST_F(PurchaseListSearchTest, AnEmptyTextFindsNothing) {
    for (const PurchaseSearchKind kind :
         {PurchaseSearchKind::SupplierName, PurchaseSearchKind::SupplierNo, PurchaseSearchKind::OrderNo}) {
        SCOPED_TRACE(static_cast<int>(kind));
        presenter.clear();
        StandOn(3);
        // An empty text is contained in every string, so a plain comparison would stop at the
        // first row instead of missing.
        EXPECT_FALSE(search->Run(kind, QString()));
        EXPECT_FALSE(search->CanContinue());
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_EQ(presenter.last().text, kNothingFound);
    }
}

TEST_F(PurchaseListSearchTest, F3GoesOnFromTheMatchAndAMissStaysOnTheLastMatch) {
    ASSERT_TRUE(search->Run(PurchaseSearchKind::OrderNo, QStringLiteral("A-7")));
    EXPECT_EQ(Current(), lists[2]);
    EXPECT_TRUE(search->FindNext());
    EXPECT_EQ(Current(), lists[3]);
    EXPECT_TRUE(search->CanContinue());
    // The scan goes on from row 4, the one after the match, finds nothing there and steps one row
    // back, which lands on the last match again.
    EXPECT_FALSE(search->FindNext());
    EXPECT_EQ(Current(), lists[3]);
    EXPECT_FALSE(search->CanContinue());
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, kNothingFound);
}

TEST_F(PurchaseListSearchTest, F3AfterAMatchOnTheLastRowMissesOneRowBeforeIt) {
    ASSERT_TRUE(search->Run(PurchaseSearchKind::SupplierName, QStringLiteral("Epsilon")));
    EXPECT_EQ(Current(), lists[4]);
    // Here no row follows the match, so the step back starts from the match itself and ends on row
    // 3.
    EXPECT_FALSE(search->FindNext());
    EXPECT_EQ(Current(), lists[3]);
    EXPECT_FALSE(search->CanContinue());
    EXPECT_EQ(presenter.last().text, kNothingFound);
}

// Forty orders, their numbers matched at the third row, at the two rows on
// either side of where the rows looked at one by one end, and at the last.
class PurchaseLongListSearchTest : public test::PurchaseListsTest {
protected:
    PurchaseLongListSearchTest() {
        for (int i = 0; i < 40; ++i) {
            QString number = QStringLiteral("T-%1").arg(100 + i);
            if (i == 2)
                number = QStringLiteral("X-1");
            else if (i == 15 || i == 16)
                number = QStringLiteral("B-%1").arg(i);
            else if (i == 39)
                number = QStringLiteral("X-3");
            // The order number is the only field the tests search; the other numbers are 0 and the
            // supplier invoice number is empty.
            lists.push_back(Store(40, {i + 1, QStringLiteral("Toimittaja %1").arg(i), {}, 0, 0, number}));
        }
        list = OpenList(40);
        search = std::make_unique<PurchaseListSearch>(*list->frame.VEKTable, nullptr);
    }

    int CurrentIndex() {
        const std::int32_t current = list->frame.GetIntField(QStringLiteral("Lista"));
        // A list number that was not stored gives 40, one past the last index, so the comparison
        // fails instead of reading outside the vector.
        return static_cast<int>(std::find(lists.begin(), lists.end(), current) - lists.begin());
    }

    std::vector<std::int32_t> lists;
    std::unique_ptr<StageList> list;
    std::unique_ptr<PurchaseListSearch> search;
};

TEST_F(PurchaseLongListSearchTest, FindsTheFirstOrderNumberNearAndFarAndGoesOnToTheLastRow) {
    struct Case {
        const char* text;
        std::vector<int> found; // the rows Run and then F3 stand on; the last one misses
    };
    // "b-1" is part of both B-15 and B-16 and so crosses the boundary between the near and the far
    // rows, while "B-16" has its first match just beyond it. "x-" has to jump from the third row
    // to the last.
    const Case cases[] = {{"x-", {2, 39}}, {"X-3", {39}}, {"b-1", {15, 16}}, {"B-16", {16}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        presenter.clear();
        // Starting at row 20 puts the matches at 2, 15 and 16 behind the cursor, where only a scan
        // from the first row finds them.
        ASSERT_TRUE(list->frame.LocateInt(QStringLiteral("Lista"), lists[20]));
        ASSERT_TRUE(search->Run(PurchaseSearchKind::OrderNo, QString::fromLatin1(c.text)));
        EXPECT_EQ(CurrentIndex(), c.found.front());
        for (size_t i = 1; i < c.found.size(); ++i) {
            ASSERT_TRUE(search->FindNext());
            EXPECT_EQ(CurrentIndex(), c.found[i]);
        }
        EXPECT_FALSE(search->FindNext());
        // One row before the last match, or before the row after it.
        EXPECT_EQ(CurrentIndex(), c.found.back() == 39 ? 38 : c.found.back());
        EXPECT_FALSE(search->CanContinue());
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_EQ(presenter.last().text, kNothingFound);
    }
    presenter.clear();
    EXPECT_FALSE(search->Run(PurchaseSearchKind::OrderNo, QStringLiteral("Q-")));
    // A first scan that misses returns to the row it began on, and there is no row before it to
    // step back to.
    EXPECT_EQ(CurrentIndex(), 0);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, kNothingFound);
}

using PurchaseEmptyListSearchTest = test::PurchaseListsTest;

// A list without rows is not read before its scan: the scan finds nothing,
// with one message 10, and leaves nothing for F3.
TEST_F(PurchaseEmptyListSearchTest, ScansOfAnEmptyListFindNothingWithOneMessageTen) {
    std::unique_ptr<StageList> list = OpenList(40);
    PurchaseListSearch search(*list->frame.VEKTable, nullptr);
    for (const PurchaseSearchKind kind : {PurchaseSearchKind::SupplierInvoiceNo, PurchaseSearchKind::SupplierName,
                                          PurchaseSearchKind::SupplierNo, PurchaseSearchKind::OrderNo}) {
        SCOPED_TRACE(static_cast<int>(kind));
        presenter.clear();
        EXPECT_FALSE(search.Run(kind, QStringLiteral("1")));
        EXPECT_FALSE(search.CanContinue());
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_EQ(presenter.last().text, kNothingFound);
        // The failed scan must not have added a row to the table or left one in it.
        EXPECT_TRUE(list->frame.VEKTable->IsEmpty());
    }
}

TEST(PurchaseListDays, EropaivaCountsDaysFromToday) {
    // The result is the date less today, so past dates are negative: 45999 - 46000 = -1.
    EXPECT_EQ(PurchaseDaysFromToday(46000, 46000), 0);
    EXPECT_EQ(PurchaseDaysFromToday(45999, 46000), -1);
    EXPECT_EQ(PurchaseDaysFromToday(46014, 46000), 14);
}

} // namespace
} // namespace orvel
