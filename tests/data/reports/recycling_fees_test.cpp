/*
 * Checks the recycling fee report, which sums quantity times unit fee per product over invoiced
 * sales rows in a period. The fixture writes invoice keys and sales rows, among them rows that
 * must be left out, and prepares the work table; the tests then build the report for several
 * periods and compare lines, order and total. Both tests build one report object more than once,
 * so each build has to replace the lines of the one before.
 */
#include "data/reports/recycling_fees.h"
#include "data/reports/report_row.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "tests/data/reports/report_rows_fixture.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace orvel {
namespace {

using test::Period;
using test::ReportDay;

// Lists 101 (open invoice) and 102 (paid) are invoiced, 103 is not.
class RecyclingFeesTest : public test::OlderFamilyTest {
protected:
    // Filled by position in the list below, so the order of the members matters.
    struct Sale {
        int list;
        int row;
        int product;
        const char* number;
        int day;
        double quantity;
        double fee;
    };

    RecyclingFeesTest() {
        // The three table objects live only as long as this constructor; what they append stays in
        // the database, where the report reads it.
        TDB1AMyynrivi rows(db(), false);
        Ready(rows);
        TDB1AMyynsaat open(db(), false);
        Ready(open);
        TDB1AMyynmaks paid(db(), false);
        Ready(paid);
        // List 103 is given a key in neither table, and that alone makes it not invoiced. Its 100
        // pieces would be plain to see in a sum that took it in.
        const std::pair<int, TDB1AMyynkeyt*> invoices[] = {{101, &open}, {102, &paid}};
        for (const auto& [list, keys] : invoices) {
            COB1Myynkeyt key;
            key.Lista = list;
            key.Index = list;
            EXPECT_EQ(keys->AppendObject(&key), 0);
        }
        const Sale sales[] = {
            {101, 1, 7, "R-7", ReportDay(2024, 3, 1), 4, 2.5},
            // Another unit fee on another invoice.
            {102, 1, 7, "R-7", ReportDay(2024, 3, 15), 2, 3.0},
            // A credit row.
            {102, 2, 7, "R-7", ReportDay(2024, 3, 15), -1, 2.5},
            // A fee that is zero at cents, a row without a product, a list not invoiced.
            {101, 2, 8, "A-8", ReportDay(2024, 3, 2), 1, 0.004},
            {101, 3, 0, "Rahti", ReportDay(2024, 3, 2), 1, 5.0},
            {103, 1, 7, "R-7", ReportDay(2024, 3, 2), 100, 1.0},
            {101, 4, 9, "B-9", ReportDay(2024, 4, 10), 3, 1.25},
            {102, 3, 9, "B-9", ReportDay(2024, 2, 20), 1, 1.0},
        };
        for (const Sale& s : sales) {
            COB1Myynrivi row;
            row.Lista = s.list;
            row.Rivi = static_cast<std::int16_t>(s.row);
            row.Tuoteindex = s.product;
            row.Tuotenumero = QString::fromLatin1(s.number);
            row.Tuotenimi = QStringLiteral("Nimi ") + QString::fromLatin1(s.number);
            row.Paiva = s.day;
            row.Maara = s.quantity;
            row.Kiermaksu = s.fee;
            EXPECT_EQ(rows.AppendObject(&row), 0);
        }
        report.PrepareWorkTable(QStringLiteral("RAP105"), 1);
    }

    TDR3Kiermaksu report{nullptr, &database()};
};

// In March product 7 has 4 + 2 - 1 = 5 pieces and fees of 10 + 6 - 2.5 = 13.5. Both ends of the
// period are included: the row of 1 March counts when the period starts that day and when it ends
// that day.
TEST_F(RecyclingFeesTest, OneLinePerProductOfTheInvoicedRowsOfThePeriod) {
    using Line = std::tuple<int, QString, double, double, QString>;
    struct Case {
        int from;
        int to;
        std::vector<Line> expected;
        double total;
    };
    const Case cases[] = {
        // Fees of 4 x 2.50, 2 x 3.00 and -1 x 2.50 on one line.
        {ReportDay(2024, 3, 1), ReportDay(2024, 3, 31), {Line{7, "R-7", 5, 13.5, "EUR"}}, 13.5},
        // Only a from date: every later row.
        {ReportDay(2024, 3, 10), 0, {Line{9, "B-9", 3, 3.75, "EUR"}, Line{7, "R-7", 1, 3.5, "EUR"}}, 7.25},
        // Only a to date: every earlier row.
        {0, ReportDay(2024, 3, 1), {Line{9, "B-9", 1, 1.0, "EUR"}, Line{7, "R-7", 4, 10.0, "EUR"}}, 11.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " - " << c.to);
        report.Build(Period(c.from, c.to));
        ASSERT_EQ(report.Ready, 1);
        std::vector<Line> shown;
        for (const DO3Raportti& line : test::ShownRows(report)) {
            shown.emplace_back(line.LISTA, line.NIMI, line.SUMMA1, line.SUMMA2, line.VALUUTTA);
            EXPECT_EQ(line.TEKSTI1, "Nimi " + line.NIMI);
        }
        // Compares the lines in the order shown, so B-9 has to come before R-7 although its
        // product id, 9, is the higher one.
        EXPECT_EQ(shown, c.expected);
        EXPECT_DOUBLE_EQ(report.FeeTotal, c.total);
    }
}

TEST_F(RecyclingFeesTest, WithoutAPeriodNothingIsRead) {
    // This first build must give lines, or the empty result after the second would prove nothing
    // about clearing them.
    report.Build(Period(ReportDay(2024, 1, 1), 0));
    ASSERT_FALSE(test::ShownRows(report).empty());
    report.Build(ReportCriteria{});
    EXPECT_EQ(report.Ready, 0);
    EXPECT_TRUE(test::ShownRows(report).empty());
    EXPECT_EQ(report.FeeTotal, 0);
}

} // namespace
} // namespace orvel
