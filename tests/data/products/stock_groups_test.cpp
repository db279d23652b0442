/*
 * Checks that a stock group is found by its exact key and that the stock kinds have their Finnish
 * names. The finder and the test's own table share one store, so a row appended through the table
 * is what the finder reads.
 */
#include "data/products/stock_groups.h"
#include "data/session.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

class StockGroups : public test::OlderFamilyTest {
protected:
    ~StockGroups() override { FreeSession(); }
};

TEST_F(StockGroups, TheFinderSeeksTheExactKeyAndMakesAMissingTable) {
    EXPECT_FALSE(FindProductGroup("A1")) << "no table yet: it is made, and holds nothing";
    TDB1ATuoteryhma table(db(), true);
    COB1Tuoteryhma group;
    group.Ryhma = "a1";
    // The search goes by Ryhmaindex, not Ryhma: the group typed as "a1" is found with "A1" and
    // still comes back as "a1".
    group.Ryhmaindex = StockGroupKey(group.Ryhma);
    group.Ryhmanimi = "Työkalut";
    group.Alvkoodi = 1;
    group.Myyntitili = 3000;
    group.Viimmuutospaiva = 5;
    ASSERT_EQ(table.AppendObject(&group), 0);
    ASSERT_EQ(table.AppendObject(&group), 1) << "the key is unique";
    EXPECT_EQ(presenter.last().text, "Tuoteryhmä on jo olemassa !!!");

    auto found = FindProductGroup("A1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Ryhma, "a1");
    EXPECT_EQ(found->Ryhmanimi, "Työkalut");
    EXPECT_EQ(found->Myyntitili, 3000);
    EXPECT_EQ(found->Viimmuutospaiva, now) << "every write stamps the time";
    // Neither a shorter nor a longer code settles for the nearest key.
    EXPECT_FALSE(FindProductGroup("A"));
    EXPECT_FALSE(FindProductGroup("A12"));
}

TEST_F(StockGroups, StockKindsAreNamed) {
    EXPECT_EQ(StockKindName(SalesStock), "Myyntivarasto");
    EXPECT_EQ(StockKindName(LabourPriceList), "Työhinnasto");
    EXPECT_EQ(StockKindName(NoDiscounts), "Ei alennuksia");
    EXPECT_EQ(StockKindName(5), "");
}

} // namespace
} // namespace orvel
