/*
 * Checks three sales reports against the invoices that the base fixture stores: sales by product
 * group for one customer, the same for a customer group, and sales by product for a customer
 * group. SetUp gives each report its work table; a test then calls Build with criteria, checks
 * Ready and reads the finished lines back with Lines. Expected amounts come from Summed and
 * Filled, which name stored rows by invoice and row number, so the tests settle which rows belong
 * to a line and how they are merged. The last class covers a build that throws.
 */
#include "core/money.h"
#include "data/reports/customer_group_products.h"
#include "data/reports/product_group_sales.h"
#include "tests/data/reports/invoiced_rows_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvel {
namespace {

using test::InvoicedDay;

class ProductGroupSalesTest : public test::InvoicedRowsTest {
protected:
    void SetUp() override {
        InvoicedRowsTest::SetUp();
        customer.PrepareWorkTable(QStringLiteral("RAP65"), 1);
        group.PrepareWorkTable(QStringLiteral("RAP66"), 1);
        products.PrepareWorkTable(QStringLiteral("RAP111"), 1);
    }

    // A group line as the report sums it: LASKUSUMMA and SUMMA5 of the rows,
    // SUMMA6 their per cent (the fill's for a single row).
    void ExpectGroupLine(const DO3Raportti& line, int id, const char* code, const char* name,
                         std::initializer_list<std::pair<int, int>> at) {
        SCOPED_TRACE(code);
        const Amounts sum = Summed(at);
        EXPECT_EQ(line.LISTA, id);
        EXPECT_EQ(line.RIVI, 0);
        EXPECT_EQ(line.NIMI, QString::fromLatin1(code));
        EXPECT_EQ(line.TEKSTI1, QString::fromUtf8(name));
        // A group line holds in LASKUSUMMA what a filled row holds in SUMMA4.
        EXPECT_DOUBLE_EQ(line.LASKUSUMMA, sum.SUMMA4);
        EXPECT_DOUBLE_EQ(line.SUMMA5, sum.SUMMA5);
        // The sum is divided by the absolute sales, so the per cent takes the sign of SUMMA5: -20
        // on sales of -50 gives -20 * 100 / 50 = -40. The lines of the product report divide by
        // the signed sum and would give +40. A single pair is compared with the row's own SUMMA6,
        // as nothing has been merged into it.
        const double percent = at.size() == 1 ? Filled(at.begin()->first, at.begin()->second).SUMMA6
                                              : sum.SUMMA5 * 100 / std::fabs(sum.SUMMA4);
        EXPECT_DOUBLE_EQ(line.SUMMA6, percent);
    }

    TDR3AsiakryhmaA customer{db(), &database()};
    TDR3AsiakryhmaR group{db(), &database()};
    TDR3AsiakryhmaT products{db(), &database()};
};

TEST_F(ProductGroupSalesTest, CustomerSalesByGroupFromOpenAndPaidInvoices) {
    customer.Build(March(1));
    ASSERT_EQ(customer.Ready, 1);
    const std::deque<DO3Raportti> lines = Lines(customer);
    // Asserted, not just expected, because the indexing below needs both lines to exist.
    ASSERT_EQ(lines.size(), 2u) << "the row of group ZZ, which VARRYHMA lacks, counts nowhere";
    // The zero-quantity row adds nothing; the lower-case "cd" finds group CD;
    // the paid invoice counts beside the open one.
    ExpectGroupLine(lines[0], 10, "AB", "Alfa-ryhmä", {{1, 1}, {1, 3}, {2, 1}});
    ExpectGroupLine(lines[1], 20, "CD", "Ceedee", {{1, 2}, {2, 2}});
    // Guards the test data: if both flag values gave the same SUMMA5, the lines above would match
    // even when the report ignored the flag.
    EXPECT_NE(Filled(1, 1).SUMMA5, Filled(1, 1, false, 0).SUMMA5) << "the header's euro purchase prices matter";
}

TEST_F(ProductGroupSalesTest, ThePeriodIsTheInvoiceDateAndMayBeOpen) {
    struct Case {
        const char* what;
        int from;
        int to;
        std::initializer_list<std::pair<int, int>> cd;
    };
    // Zero leaves that end of the period open. The expected rows place the invoices: 1 lies before
    // 15 March, 2 after 19 March and 5 after the end of March, so 5 shows only where there is no
    // to date.
    const Case cases[] = {
        {"March", InvoicedDay(2024, 3, 1), InvoicedDay(2024, 3, 31), {{1, 2}, {2, 2}}},
        {"no dates: every invoice", 0, 0, {{1, 2}, {2, 2}, {5, 1}}},
        {"only a from date", InvoicedDay(2024, 3, 15), 0, {{2, 2}, {5, 1}}},
        {"only a to date", 0, InvoicedDay(2024, 3, 19), {{1, 2}}},
    };
    // The same report object is built again for each case, so a case also fails if lines of the
    // one before it stayed in the table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        customer.Build(Picked(1, c.from, c.to));
        ASSERT_EQ(customer.Ready, 1);
        const std::deque<DO3Raportti> lines = Lines(customer);
        ASSERT_FALSE(lines.empty());
        // Only the last line is compared, which is that of group CD as it comes after AB.
        EXPECT_DOUBLE_EQ(lines.back().LASKUSUMMA, Summed(c.cd).SUMMA4);
    }
}

TEST_F(ProductGroupSalesTest, ACustomerInvoicedThroughAnotherPartyCountsAsTheDeliveryCustomer) {
    customer.Build(March(4));
    ASSERT_EQ(customer.Ready, 1);
    const std::deque<DO3Raportti> lines = Lines(customer);
    ASSERT_EQ(lines.size(), 1u) << "invoice 5004 names customer 4 for delivery only";
    ExpectGroupLine(lines[0], 10, "AB", "Alfa-ryhmä", {{4, 1}});

    // Without a customer nothing is built.
    customer.Build(March(0));
    // Ready is still 1 from the build for customer 4. A call without a customer does not reset it,
    // so the value tells nothing about this call.
    EXPECT_EQ(customer.Ready, 1) << "the earlier build stays";
}

TEST_F(ProductGroupSalesTest, CreditsLowerTheLineAndALineThatNetsToZeroKeepsItsPercent) {
    // A credit note of the period that takes back the CD rows of invoice 1 and 2.
    AddInvoice(6, true, 1, 1, 7, InvoicedDay(2024, 3, 25), 5006, false, false);
    // Rows (1, 2), (2, 2) and (6, 1) together still leave a sum other than zero, and (6, 2) takes
    // it to zero. The order of the two credit rows therefore decides which per cent stays on the
    // line.
    AddRows({{6, 1, 200, "P200", "Ameba", "CD", 1, 50.0, 10.0, "", -1},
             {6, 2, 0, "", "Asennus", "CD", 2, 30.0, 0.0, "", -1}});
    customer.Build(March(1));
    ASSERT_EQ(customer.Ready, 1);
    const std::deque<DO3Raportti> lines = Lines(customer);
    ASSERT_EQ(lines.size(), 2u);
    const DO3Raportti& cd = lines[1];
    const Amounts beforeZero = Summed({{1, 2}, {2, 2}, {6, 1}});
    // The kept per cent can be worked out only if the sum before the last row is not itself zero
    // at two decimals.
    ASSERT_FALSE(IsZeroAt(beforeZero.SUMMA4, 2));
    EXPECT_NEAR(cd.LASKUSUMMA, 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(cd.SUMMA6, beforeZero.SUMMA5 * 100 / std::fabs(beforeZero.SUMMA4))
        << "the per cent of the line before the row that brought it to zero";
}

TEST_F(ProductGroupSalesTest, CustomerGroupSalesTakeTheInvoicedCustomersOfTheGroup) {
    group.Build(March(3));
    ASSERT_EQ(group.Ready, 1);
    std::deque<DO3Raportti> lines = Lines(group);
    ASSERT_EQ(lines.size(), 2u);
    ExpectGroupLine(lines[0], 10, "AB", "Alfa-ryhmä", {{1, 1}, {1, 3}, {2, 1}});
    // Row (3, 1) is not in customer 1's own report above; it comes in through the customer group.
    ExpectGroupLine(lines[1], 20, "CD", "Ceedee", {{1, 2}, {3, 1}, {2, 2}});

    // Group 5's customer 4 is only the delivery customer of invoice 5004,
    // whose invoiced party 8 is no customer; group 9 has no customers.
    for (int code : {5, 9}) {
        SCOPED_TRACE(code);
        // A group without matching sales gives a finished report with no lines, so Ready is 1 and
        // not 0.
        group.Build(March(code));
        EXPECT_EQ(group.Ready, 1);
        EXPECT_TRUE(Lines(group).empty());
    }
}

TEST_F(ProductGroupSalesTest, CustomerGroupProductsMergeRowsIntoAverages) {
    products.Build(March(3));
    ASSERT_EQ(products.Ready, 1);
    const std::deque<DO3Raportti> lines = Lines(products);
    // Lines are by product and not by product group, so row (1, 5), which no group line above
    // counts, has a line of its own here.
    ASSERT_EQ(lines.size(), 4u);

    // The free-text rows share the line of id 0 with the first one's name.
    const DO3Raportti& free = lines[0];
    EXPECT_EQ(free.LISTA, 0);
    EXPECT_EQ(free.TEKSTI1, "Rahti");
    EXPECT_DOUBLE_EQ(free.SUMMA4, Summed({{1, 3}, {2, 2}}).SUMMA4);

    // Two rows at different prices: both prices show the average net price.
    const DO3Raportti& p100 = lines[1];
    const Amounts sum100 = Summed({{1, 1}, {2, 1}});
    EXPECT_EQ(p100.LISTA, 100);
    EXPECT_EQ(p100.NIMI, "P100") << "the open invoice's row comes first";
    EXPECT_DOUBLE_EQ(p100.SUMMA1, 5.0);
    EXPECT_DOUBLE_EQ(p100.SUMMA4, sum100.SUMMA4);
    EXPECT_DOUBLE_EQ(p100.SUMMA5, sum100.SUMMA5);
    // The average is the sales sum over the summed quantity, here SUMMA4 / 5. It goes into both
    // price fields.
    EXPECT_DOUBLE_EQ(p100.SUMMA2, sum100.SUMMA4 / 5.0);
    EXPECT_DOUBLE_EQ(p100.SUMMA3, p100.SUMMA2);
    EXPECT_DOUBLE_EQ(p100.SUMMA6, sum100.SUMMA5 / sum100.SUMMA4 * 100);
    EXPECT_EQ(p100.ALVOSUUS, 24.0);

    const DO3Raportti& p200 = lines[2];
    EXPECT_EQ(p200.VALUUTTA, "EUR") << "the currency of the first row's invoice, not SEK of 5003";
    EXPECT_DOUBLE_EQ(p200.SUMMA1, 6.0);

    // One row: its list price without VAT and its discounted price.
    const DO3Raportti& p300 = lines[3];
    const Amounts one = Filled(1, 5);
    EXPECT_DOUBLE_EQ(p300.SUMMA2, one.SUMMA2);
    EXPECT_DOUBLE_EQ(p300.SUMMA3, one.SUMMA3);
    EXPECT_LT(p300.SUMMA3, p300.SUMMA2);
    EXPECT_DOUBLE_EQ(p300.SUMMA6, one.SUMMA6);

    // A group without customers: a ready report without lines.
    products.Build(March(9));
    EXPECT_EQ(products.Ready, 1);
    EXPECT_TRUE(Lines(products).empty());
}

TEST_F(ProductGroupSalesTest, AProductThatNetsToZeroKeepsItsAverageAndPercent) {
    AddInvoice(6, false, 2, 2, 9, InvoicedDay(2024, 3, 26), 5006, false, false);
    AddRows({{6, 1, 200, "P200", "Ameba", "CD", -6, 50.0, 10.0, "", -1}});
    products.Build(March(3));
    const std::deque<DO3Raportti> lines = Lines(products);
    ASSERT_EQ(lines.size(), 4u);
    const DO3Raportti& p200 = lines[2];
    // The quantity is 6 after rows (1, 2) and (3, 1), and 6 - 6 = 0 after the credit. With nothing
    // to divide by, the average price and the per cent stay as they were at 6 units.
    const Amounts before = Summed({{1, 2}, {3, 1}});
    EXPECT_NEAR(p200.SUMMA1, 0.0, 1e-9);
    EXPECT_NEAR(p200.SUMMA4, 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(p200.SUMMA2, before.SUMMA4 / before.SUMMA1);
    EXPECT_DOUBLE_EQ(p200.SUMMA6, before.SUMMA5 / before.SUMMA4 * 100);

    // More credited than sold: the per cent takes the sign of SUMMA5 / SUMMA4.
    AddInvoice(7, false, 2, 2, 9, InvoicedDay(2024, 3, 27), 5007, false, false);
    AddRows({{7, 1, 200, "P200", "Ameba", "CD", -1, 50.0, 10.0, "", -1}});
    // The quantities now come to 6 - 6 - 1 = -1 and the sales fall below zero, so the per cent can
    // be worked out from the sums again and the kept one gives way.
    products.Build(March(3));
    const std::deque<DO3Raportti> again = Lines(products);
    const DO3Raportti& credited = again[2];
    const Amounts net = Summed({{1, 2}, {3, 1}, {6, 1}, {7, 1}});
    ASSERT_LT(net.SUMMA4, 0.0);
    EXPECT_DOUBLE_EQ(credited.SUMMA6, net.SUMMA5 / net.SUMMA4 * 100);
}

class ProductGroupSalesWithoutTheSalesTables : public test::OlderStoreGoneTest {};

TEST_F(ProductGroupSalesWithoutTheSalesTables, EngineErrorsPassOutWithReadyZero) {
    TDR3AsiakryhmaA report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP65"), 1);
    ReportCriteria criteria;
    // A customer must be picked, since Build without one returns early and would not throw.
    criteria.Picks.push_back(PickedParty{1, QString(), QString()});
    EXPECT_ANY_THROW(report.Build(criteria));
    // Tells a caller that catches the exception that the work table holds no finished report.
    EXPECT_EQ(report.Ready, 0);
}

} // namespace
} // namespace orvel
