/*
 * Tests the plain functions that turn the choices of the backlog reports into what the reports
 * use: tick boxes into a stage mask, a mask into stages, and item indexes into row choices and
 * sort codes. No database is needed. The values are spelled out in tables, so a changed bit,
 * state, table name or sort code fails here first. Indexes out of range are covered too, since
 * they fall back to an initial item.
 */
#include "data/reports/order_backlog_choices.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

TEST(OrderBacklogChoices, StagesCarryTheirBitStateTableAndCaption) {
    struct Case {
        OrderStageMask bit;
        int state;
        const char* table;
        QString caption;
    };
    // The stages are expected in this order, and each bit is a power of two of its own, so that
    // any combination gives a different mask.
    const Case cases[] = {
        {1, 10, "LAHELUPA", QStringLiteral("Lähetysluvan tilaukset")},
        {2, 20, "JALKTOIM", QStringLiteral("Jälkitoim. tilaukset")},
        {4, 30, "LASKLUPA", QStringLiteral("Laskutusluvan tilaukset")},
        {8, 40, "LASKUTUS", QStringLiteral("Laskutuksen tilaukset")},
    };
    // The loop below indexes both lists with i, so a differing count must stop the test first.
    ASSERT_EQ(OrderStages().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const OrderStage& stage = OrderStages()[i];
        EXPECT_EQ(stage.bit, cases[i].bit) << i;
        EXPECT_EQ(stage.documentState, cases[i].state) << i;
        EXPECT_EQ(stage.table, QString::fromLatin1(cases[i].table)) << i;
        EXPECT_EQ(stage.caption, cases[i].caption) << i;
        // Asserted before the next line dereferences the pointer. An unknown state gives null, as
        // the loop further down checks, so callers have to test for it.
        ASSERT_NE(OrderStageOfState(cases[i].state), nullptr);
        EXPECT_EQ(OrderStageOfState(cases[i].state)->bit, cases[i].bit);
    }
    for (int other : {0, 5, 50, 100, 200})
        EXPECT_EQ(OrderStageOfState(other), nullptr) << other;
}

TEST(OrderBacklogChoices, TheMaskCountsExactlyTheTickedStages) {
    struct Case {
        bool boxes[4];
        OrderStageMask mask;
        std::vector<int> states;
    };
    // A mask is the sum of the ticked bits: the first and third boxes give 1 + 4 = 5, which leads
    // back to the states 10 and 30.
    const Case cases[] = {
        {{false, false, false, false}, 0, {}},
        {{true, false, false, false}, 1, {10}},
        {{false, true, false, false}, 2, {20}},
        {{false, false, true, false}, 4, {30}},
        {{false, false, false, true}, 8, {40}},
        {{true, false, true, false}, 5, {10, 30}},
        {{false, true, false, true}, 10, {20, 40}},
        {{true, true, true, false}, 7, {10, 20, 30}},
        {{true, true, true, true}, 15, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        const OrderStageMask mask = OrderStageMaskOf(c.boxes[0], c.boxes[1], c.boxes[2], c.boxes[3]);
        EXPECT_EQ(mask, c.mask);
        std::vector<int> states;
        for (const OrderStage& stage : CountedStages(mask))
            states.push_back(stage.documentState);
        EXPECT_EQ(states, c.states) << int(c.mask);
        // The boxes stand in the order of OrderStages(), so box i must agree with the bit of stage
        // i.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(CountsStage(mask, OrderStages()[i].bit), c.boxes[i]) << int(c.mask) << " stage " << i;
    }
    // Bits above the four stages count nothing.
    EXPECT_TRUE(CountedStages(OrderStageMask{0xF0}).empty());
    // The upper bits are ignored, not refused: 0xFF still counts the four stages of its low bits.
    EXPECT_EQ(CountedStages(OrderStageMask{0xFF}).size(), 4U);
    EXPECT_EQ(kAllOrderStages, OrderStageMaskOf(true, true, true, true));
}

TEST(OrderBacklogChoices, RowChoicesTellWhichRowsAndWhetherSummed) {
    struct Case {
        int item;
        ProductRowChoice choice;
        bool summed;
        bool stockOnly;
    };
    // Items 0 and 1 keep to stock rows and 2 and 3 take every row; within each pair the second one
    // sums.
    const Case cases[] = {
        {0, ProductRowChoice::StockItemised, false, true},
        {1, ProductRowChoice::StockSummed, true, true},
        {2, ProductRowChoice::AllItemised, false, false},
        {3, ProductRowChoice::AllSummed, true, false},
        // No item chosen, or one past the group: the initial item.
        {-1, ProductRowChoice::StockItemised, false, true},
        {4, ProductRowChoice::StockItemised, false, true},
    };
    for (const Case& c : cases) {
        const ProductRowChoice choice = ProductRowChoiceOf(c.item);
        EXPECT_EQ(choice, c.choice) << c.item;
        EXPECT_EQ(SumsRows(choice), c.summed) << c.item;
        EXPECT_EQ(StockRowsOnly(choice), c.stockOnly) << c.item;
    }
}

TEST(OrderBacklogChoices, SortItemsMapToTheirSortCodes) {
    struct Case {
        BacklogSortList list;
        std::vector<int> codes;
        // An index into codes, not a sort code: for SupplierDeliveries, 2 means the code 170.
        int initial;
    };
    const Case cases[] = {
        {BacklogSortList::ProductRows, {110, 112, 170, 180}, 0},
        {BacklogSortList::ProductCustomers, {110, 170, 180}, 0},
        {BacklogSortList::ProductGroupRows, {116, 170, 180}, 0},
        {BacklogSortList::SupplierDeliveries, {110, 112, 170}, 2},
    };
    for (const Case& c : cases) {
        const int list = static_cast<int>(c.list);
        EXPECT_EQ(BacklogSortCodes(c.list), c.codes) << list;
        EXPECT_EQ(BacklogInitialSortItem(c.list), c.initial) << list;
        for (int item = 0; item < static_cast<int>(c.codes.size()); ++item)
            EXPECT_EQ(BacklogSortCode(c.list, item), c.codes[static_cast<std::size_t>(item)]) << list << " " << item;
        // Nothing chosen, or an item the list lacks: the initial item's code.
        const int initialCode = c.codes[static_cast<std::size_t>(c.initial)];
        // The fallback is the list's initial item, which need not be its first: SupplierDeliveries
        // gives 170 here, not 110.
        EXPECT_EQ(BacklogSortCode(c.list, -1), initialCode) << list;
        EXPECT_EQ(BacklogSortCode(c.list, static_cast<int>(c.codes.size())), initialCode) << list;
    }
}

} // namespace
} // namespace orvel
