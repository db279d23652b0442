/*
 * Checks how report criteria turn date and number ranges into readable text and into filter
 * conditions, where 0 leaves an end open. The text is compared directly, while the conditions are
 * applied to a small work table to see which rows they select. A last test confirms that the
 * values reach the SQL as bound parameters.
 */
#include "data/reports/report_criteria.h"

#include "core/date_helpers.h"
#include "data/reports/report_work_table.h"
#include "platform/store/dialect.h"
#include "tests/support/store_fixture.h"

#include <QDate>

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

int Day(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

TEST(ReportCriteriaTest, FormatDateRangeWithAndWithoutLabel) {
    struct Case {
        int from;
        int to;
        QString withLabel;
        QString withoutLabel;
    };
    // The separator stays when an end is open. With the label and no start date this leaves two
    // spaces before the dash, one from the label and one from the separator.
    const std::vector<Case> cases = {
        {0, 0, "", ""},
        {Day(2024, 3, 5), 0, "Aikavälillä : 5.3.2024 - ", "5.3.2024 - "},
        {0, Day(2024, 12, 31), "Aikavälillä :  - 31.12.2024", " - 31.12.2024"},
        {Day(2024, 1, 1), Day(2024, 12, 31), "Aikavälillä : 1.1.2024 - 31.12.2024", "1.1.2024 - 31.12.2024"},
    };
    for (const Case& c : cases) {
        ReportCriteria criteria;
        criteria.DateFrom = c.from;
        criteria.DateTo = c.to;
        EXPECT_EQ(criteria.FormatDateRange(true), c.withLabel);
        EXPECT_EQ(criteria.FormatDateRange(false), c.withoutLabel);
        // The conditional operator binds more loosely than the comparisons, so this expects 1 when
        // either date is set and 0 when neither is.
        EXPECT_EQ(criteria.HasDateRange(), c.from != 0 || c.to != 0 ? 1 : 0);
        EXPECT_EQ(criteria.DateRangeCondition("LASKUPAIVA").IsEmpty(), c.from == 0 && c.to == 0);
    }
}

// The conditions are checked on real rows: the text says which rows, the
// condition selects them with bound values.
class NumberRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.PrepareWorkTable(QStringLiteral("RAP45"), 1);
        table.ClearWorkTable();
        for (int group : {5, 10, 15, 20, 50, 60}) {
            DO3Raportti row(group);
            row.LUKU1 = group;
            // The remainder keeps the day between 1 and 28. Groups 5, 10, 15, 20, 50 and 60 get
            // days 6, 11, 16, 21, 23 and 5, so the dates do not follow the group order.
            row.LASKUPAIVA = Day(2024, 1, group % 28 + 1);
            table.AppendObject(&row);
        }
    }
    std::vector<int> Shown(const store::FilterExpr& condition) {
        // A new condition replaces the previous one; the cases depend on this, as a wider range
        // follows a narrower one on the same table.
        table.ApplyCondition(condition);
        std::vector<int> groups;
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
            groups.push_back(table.VEKTable.FieldByName("LUKU1").AsInteger());
        return groups;
    }
    // Declared before the table, which holds its address, so that it is built first and destroyed
    // last.
    test::TempDatabase t;
    TDR3Raportti table{&t.database};
};

TEST_F(NumberRangeTest, FormatNumberRangeSqlGivesTextAndBoundCondition) {
    struct Case {
        int from;
        int to;
        QString text;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {0, 0, "", {5, 10, 15, 20, 50, 60}},
        {10, 20, "(LUKU1 >= 10) AND (LUKU1 <= 20)", {10, 15, 20}},
        {0, 50, "(LUKU1 <= 50)", {5, 10, 15, 20, 50}},
        {50, 0, "(LUKU1 >= 50)", {50, 60}},
    };
    for (const Case& c : cases) {
        const ReportCondition range = ReportCriteria::FormatNumberRangeSql(c.from, c.to);
        EXPECT_EQ(range.text, c.text);
        EXPECT_EQ(range.IsEmpty(), c.from == 0 && c.to == 0);
        EXPECT_EQ(Shown(range.condition), c.shown) << c.text.toStdString();
    }
}

TEST_F(NumberRangeTest, ConditionsBindValuesAndLeaveSqlTextFree) {
    const ReportCondition range = ReportCriteria::FormatNumberRangeSql(10, 20);
    store::Params params;
    const QString sql =
        store::FilterToSql(range.condition, ReportWorkTableDef("RAP45"), t.database.Connection().dialect(), params);
    // The column name LUKU1 contains no 10, so a match could come only from the lower limit
    // written into the text.
    EXPECT_FALSE(sql.contains("10"));
    EXPECT_EQ(params.size(), 2);

    ReportCriteria period;
    period.DateFrom = Day(2024, 1, 6);
    period.DateTo = Day(2024, 1, 16);
    // Days 6 to 16 include both ends: groups 5 and 15 lie exactly on them, while group 60, on day
    // 5, just misses.
    EXPECT_EQ(Shown(period.DateRangeCondition("LASKUPAIVA")), (std::vector<int>{5, 10, 15}));
}

} // namespace
} // namespace orvel
