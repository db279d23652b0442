/*
 * Tests the product lines that TDR3Asiaktuote builds for a customer and TDR3Myyjatuote for a
 * salesperson, using the invoiced rows of a shared fixture. A customer test sets the row choice,
 * and where it matters the sort code, before Build, because both steer what Build produces; the
 * lines are then read back from the work table. Expected amounts come from the fixture's Summed
 * and Filled, so the tests pin which rows enter a line and how its columns are combined. A last
 * fixture checks how both reports behave when their source tables are gone.
 */
#include "data/reports/party_products.h"
#include "tests/data/reports/invoiced_rows_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace orvel {
namespace {

using test::InvoicedDay;
using LineKeys = std::vector<std::pair<int, int>>;

class PartyProductsTest : public test::InvoicedRowsTest {
protected:
    // The base set-up runs first, then each report gets its work table, so a test can go straight
    // to Build.
    void SetUp() override {
        InvoicedRowsTest::SetUp();
        customer.PrepareWorkTable(QStringLiteral("RAP64"), 1);
        seller.PrepareWorkTable(QStringLiteral("RAP73"), 1);
    }

    // The amounts of the lines added up as stored, as the windows total them.
    static void SumAmounts(TDR3Raportti& table) {
        // The false makes SumColumns add the amounts unrounded. The payment lists leave it out and
        // get each amount rounded to cents first, which would not match the sums of Summed here.
        table.SumColumns(
            {{QStringLiteral("SUMMA1"), false}, {QStringLiteral("SUMMA4"), false}, {QStringLiteral("SUMMA5"), false}});
    }

    // Gives each line as product and invoice, such as "P100/5001", in table order, so one
    // comparison checks both which lines exist and how they are sorted.
    static QStringList Numbers(TDR3Raportti& table) {
        QStringList numbers;
        for (const DO3Raportti& line : Lines(table))
            numbers << line.NIMI + QLatin1Char('/') + QString::number(line.LASKUNO);
        return numbers;
    }

    TDR3Asiaktuote customer{db(), &database()};
    TDR3Myyjatuote seller{db(), &database()};
};

// Customer 1 in March: invoice 5001 (open) rows 1 P100, 2 P200, 3 free text,
// 4 P100 of zero quantity, 5 P300; invoice 5002 (paid) rows 1 P100, 2 free text.
TEST_F(PartyProductsTest, TheRowChoiceSaysWhichRowsMakeWhichLines) {
    struct Case {
        ProductRowChoice choice;
        LineKeys keys;
    };
    // Keys are LISTA and RIVI. Itemised lines use the product number and a running number over
    // both invoices: P100 0, P200 1, free text 2, P300 3, then P100 4 and free text 5 of invoice
    // 5002. A free-text line has no product number and repeats its running number, as in {2, 2}.
    // Summed lines have RIVI 0, one per product, and both free-text rows share {0, 0}.
    const Case cases[] = {
        // A free-text row still takes a running number; the zero row takes none.
        {ProductRowChoice::StockItemised, {{100, 0}, {200, 1}, {300, 3}, {100, 4}}},
        {ProductRowChoice::StockSummed, {{100, 0}, {200, 0}, {300, 0}}},
        {ProductRowChoice::AllItemised, {{100, 0}, {200, 1}, {2, 2}, {300, 3}, {100, 4}, {5, 5}}},
        {ProductRowChoice::AllSummed, {{100, 0}, {200, 0}, {0, 0}, {300, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        customer.RowChoice = c.choice;
        customer.SortCode = -1;
        customer.Build(March(1));
        ASSERT_EQ(customer.Ready, 1);
        LineKeys keys;
        for (const DO3Raportti& line : Lines(customer))
            keys.emplace_back(line.LISTA, line.RIVI);
        // Sort code -1 leaves the lines in key order, LISTA before RIVI. Sorting the pairs gives
        // the same order, so {2, 2} and {5, 5} come ahead of {100, 0}.
        LineKeys expected = c.keys;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected);
        // The totals count every row taken, free-text rows only where taken.
        SumAmounts(customer);
        const bool all = !StockRowsOnly(c.choice);
        // Each pair is an invoice's list and a row in it, so {2, 1} is the first row of invoice
        // 5002. The zero-quantity row {1, 4} is in neither sum.
        const Amounts sum =
            all ? Summed({{1, 1}, {1, 2}, {1, 3}, {1, 5}, {2, 1}, {2, 2}}) : Summed({{1, 1}, {1, 2}, {1, 5}, {2, 1}});
        EXPECT_DOUBLE_EQ(customer.TotalSumma(1), sum.SUMMA1);
        EXPECT_DOUBLE_EQ(customer.TotalSumma(4), sum.SUMMA4);
        EXPECT_DOUBLE_EQ(customer.TotalSumma(5), sum.SUMMA5);
    }
}

// A quantity that is zero at the quantity decimals makes no line and adds
// nothing, as a zero does; one just past it does.
TEST_F(PartyProductsTest, AQuantityZeroAtItsDecimalsIsLeftOut) {
    customer.RowChoice = ProductRowChoice::AllSummed;
    customer.SortCode = -1;
    customer.Build(March(1));
    const std::size_t lines = Lines(customer).size();
    const double quantity = customer.TotalSumma(1);
    // The two quantities cancel out, so the total alone would not show it if both were taken. The
    // line count would, because no earlier row of this customer in March has product 400.
    AddRows({{1, 6, 400, "P400", "Hiukan", "AB", 0.005, 10.0, 1.0},
             {1, 7, 400, "P400", "Hiukan", "AB", -0.005, 10.0, 1.0}});
    customer.Build(March(1));
    EXPECT_EQ(Lines(customer).size(), lines);
    EXPECT_DOUBLE_EQ(customer.TotalSumma(1), quantity);
    AddRows({{1, 8, 400, "P400", "Hiukan", "AB", 0.006, 10.0, 1.0}});
    customer.Build(March(1));
    EXPECT_EQ(Lines(customer).size(), lines + 1);
}

TEST_F(PartyProductsTest, ItemisedLinesCarryTheirInvoiceAndBarcode) {
    customer.RowChoice = ProductRowChoice::AllItemised;
    customer.Build(March(1));
    // The order is two free-text lines, P100, P100-b, P200 and P300. The fixed indexes below rely
    // on it, and the size is asserted first so that none of them can run past the end.
    const std::deque<DO3Raportti> lines = Lines(customer);
    ASSERT_EQ(lines.size(), 6u);
    // Sorted by product number: the free-text rows (no number) first.
    const DO3Raportti& paid = lines[3];
    ASSERT_EQ(paid.NIMI, "P100-b");
    EXPECT_EQ(paid.LASKUNO, 5002);
    EXPECT_EQ(paid.LASKUPAIVA, InvoicedDay(2024, 3, 20));
    EXPECT_EQ(paid.TEKSTI3, "6400100");
    EXPECT_EQ(paid.TEKSTI4, "AB");
    EXPECT_EQ(paid.ALVOSUUS, 24.0);
    const DO3Raportti& discounted = lines[2];
    ASSERT_EQ(discounted.NIMI, "P100");
    EXPECT_EQ(discounted.TEKSTI2, "10");
    EXPECT_EQ(discounted.VALUUTTA, "EUR");
    const Amounts fill = Filled(1, 1);
    EXPECT_DOUBLE_EQ(discounted.SUMMA2, fill.SUMMA2);
    EXPECT_DOUBLE_EQ(discounted.SUMMA3, fill.SUMMA3);
    EXPECT_DOUBLE_EQ(discounted.SUMMA6, fill.SUMMA6);
    EXPECT_EQ(lines[5].NIMI, "P300");
    EXPECT_EQ(lines[5].TEKSTI3, "") << "product 300 is not in the register";
}

TEST_F(PartyProductsTest, SummedLinesShowTheAverageNetPriceFromTheirSecondRow) {
    customer.RowChoice = ProductRowChoice::AllSummed;
    customer.Build(March(1));
    const std::deque<DO3Raportti> lines = Lines(customer);
    ASSERT_EQ(lines.size(), 4u);
    const DO3Raportti& free = lines[0];
    EXPECT_EQ(free.TEKSTI1, "Rahti") << "the first free-text row names the line";
    EXPECT_DOUBLE_EQ(free.SUMMA1, 3.0);

    const DO3Raportti& p100 = lines[1];
    const Amounts sum = Summed({{1, 1}, {2, 1}});
    EXPECT_EQ(p100.LASKUNO, 5001) << "the first row's invoice";
    EXPECT_DOUBLE_EQ(p100.SUMMA1, 5.0);
    // A line of several rows cannot keep one row's price, so both price columns hold the net sum
    // divided by the quantity. The percentage in SUMMA6 is worked out again from the summed
    // amounts, since percentages of single rows cannot be added.
    EXPECT_DOUBLE_EQ(p100.SUMMA2, sum.SUMMA4 / 5.0);
    EXPECT_DOUBLE_EQ(p100.SUMMA3, p100.SUMMA2);
    EXPECT_DOUBLE_EQ(p100.SUMMA6, sum.SUMMA5 / sum.SUMMA4 * 100);

    const DO3Raportti& p200 = lines[2];
    EXPECT_DOUBLE_EQ(p200.SUMMA2, Filled(1, 2).SUMMA2) << "one row: its price before the discount";
    EXPECT_EQ(p200.TEKSTI3, "6400200");

    // A returned row lowers the line and moves the average.
    AddInvoice(6, true, 1, 1, 7, InvoicedDay(2024, 3, 25), 5006, false, false);
    // The quantity of -1 joins the existing P100 line and takes it from 5 to 4. The number of
    // lines before it is unchanged, so the line is still at index 1, and its average is now the
    // lower net sum divided by 4.
    AddRows({{6, 1, 100, "P100", "Tuote sata", "AB", -1, 80.0, 20.0, "", -1}});
    customer.Build(March(1));
    const std::deque<DO3Raportti> again = Lines(customer);
    const DO3Raportti& returned = again[1];
    const Amounts net = Summed({{1, 1}, {2, 1}, {6, 1}});
    EXPECT_DOUBLE_EQ(returned.SUMMA1, 4.0);
    EXPECT_DOUBLE_EQ(returned.SUMMA4, net.SUMMA4);
    EXPECT_DOUBLE_EQ(returned.SUMMA2, net.SUMMA4 / 4.0);
}

TEST_F(PartyProductsTest, SortItemsAndTheirOrders) {
    const int codes[] = {110, 112, 170, 180, -1, -1};
    // The sixth pass asks for item -1 in place of 5, so having no sort item chosen is covered as
    // well as item 4. Both give -1.
    for (int item = 0; item < 6; ++item)
        EXPECT_EQ(CustomerProductsSortCode(item == 5 ? -1 : item), codes[item]) << item;

    customer.RowChoice = ProductRowChoice::StockItemised;
    struct Case {
        int code;
        QStringList lines;
    };
    // Both codes must show the same four lines. Under 112 the two P100 lines move from the front
    // to the end.
    const Case cases[] = {
        {110, {"P100/5001", "P100-b/5002", "P200/5001", "P300/5001"}},
        {112, {"P200/5001", "P300/5001", "P100/5001", "P100-b/5002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        customer.SortCode = c.code;
        customer.Build(March(1));
        EXPECT_EQ(Numbers(customer), c.lines);
    }
    // By invoice number the paid invoice's row comes last.
    customer.SortCode = 180;
    customer.Build(March(1));
    const std::deque<DO3Raportti> byNumber = Lines(customer);
    ASSERT_EQ(byNumber.size(), 4u);
    // Three lines share invoice 5001 and their order among themselves is not fixed by this sort,
    // so only the two ends are compared.
    EXPECT_EQ(byNumber.back().LASKUNO, 5002);
    EXPECT_EQ(byNumber.front().LASKUNO, 5001);
}

TEST_F(PartyProductsTest, ACustomerInvoicedThroughAnotherPartyAndNoCustomer) {
    customer.RowChoice = ProductRowChoice::StockItemised;
    customer.Build(March(4));
    EXPECT_EQ(Numbers(customer), (QStringList{"P100/5004"}));
    // Build with customer 0 leaves the work table alone, so the line of customer 4 from the build
    // before is still there.
    customer.Build(March(0));
    EXPECT_EQ(Numbers(customer), (QStringList{"P100/5004"})) << "no customer: nothing built";
}

TEST_F(PartyProductsTest, SalespersonProductsSumEveryRowWithAProduct) {
    // An invoice of seller 7 whose header is gone: its rows count all the same.
    AddInvoice(6, false, 2, 2, 7, InvoicedDay(2024, 3, 28), 5006, false, false, false);
    AddRows({{6, 1, 200, "P200", "Ameba", "CD", 2, 50.0, 10.0}});
    seller.Build(March(7));
    ASSERT_EQ(seller.Ready, 1);
    const std::deque<DO3Raportti> lines = Lines(seller);
    ASSERT_EQ(lines.size(), 3u) << "free-text rows are left out";

    const DO3Raportti& p100 = lines[0];
    // Unlike the customer's P100 line, this one takes in the zero-quantity row {1, 4} and the row
    // of another customer's invoice, {4, 1}, which raises the quantity from 5 to 6.
    const Amounts sum100 = Summed({{1, 1}, {1, 4}, {4, 1}, {2, 1}}, true);
    EXPECT_EQ(p100.NIMI, "P100");
    EXPECT_EQ(p100.VALUUTTA, "EUR");
    EXPECT_DOUBLE_EQ(p100.SUMMA1, 6.0) << "the zero-quantity row is taken and adds nothing";
    EXPECT_DOUBLE_EQ(p100.SUMMA4, sum100.SUMMA4);
    // Invoice 5001 brings 1 and the row added above brings 2, so the rows of the invoice without a
    // header are counted.
    EXPECT_DOUBLE_EQ(lines[1].SUMMA1, 3.0);
    EXPECT_EQ(lines[2].NIMI, "P300");
    SumAmounts(seller);
    EXPECT_DOUBLE_EQ(seller.TotalSumma(4),
                     Summed({{1, 1}, {1, 2}, {1, 4}, {1, 5}, {4, 1}, {6, 1}, {2, 1}}, true).SUMMA4);

    // The key row's euro flag, not the header's, prices the paid invoice.
    const Amounts keyFlag = Filled(2, 1, true);
    const Amounts headerFlag = Filled(2, 1, false);
    // If both flags gave the same amount, the last check of this test could not tell which one was
    // used.
    EXPECT_NE(keyFlag.SUMMA5, headerFlag.SUMMA5);
    // Of this salesperson's invoices only 5002, dated 20 March, falls between these days, and its
    // free-text row makes no line, so one line is left.
    seller.Build(Picked(7, InvoicedDay(2024, 3, 15), InvoicedDay(2024, 3, 25)));
    const std::deque<DO3Raportti> paidOnly = Lines(seller);
    ASSERT_EQ(paidOnly.size(), 1u);
    EXPECT_DOUBLE_EQ(paidOnly[0].SUMMA5, keyFlag.SUMMA5);
}

TEST_F(PartyProductsTest, TheAveragePriceOfASalesperson) {
    struct Case {
        double quantity;
        double net;
        std::optional<double> average;
    };
    const Case cases[] = {
        {4, 10.0, 2.5},   {3, 10.0, 3.33},         {8, 0.2, 0.03},              // 0.025 rounds half away from zero
        {-8, 0.2, -0.03}, {0, 10.0, std::nullopt}, {0.004, 10.0, std::nullopt}, // zero at cents
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        // An empty optional never equals a number, not even 0.0, so a missing average cannot pass
        // for a price of zero. The quantity 0.004 becomes 0.00 at cents and is therefore not used
        // as a divisor.
        EXPECT_EQ(SalespersonAveragePrice(c.quantity, c.net), c.average);
    }
}

class PartyProductsWithoutTheSalesTables : public test::OlderStoreGoneTest {};

TEST_F(PartyProductsWithoutTheSalesTables, FailuresAreCaughtAndLeaveReadyZero) {
    ReportCriteria criteria;
    criteria.Picks.push_back(PickedParty{1, QString(), QString()});
    TDR3Asiaktuote customer(db(), &database());
    customer.PrepareWorkTable(QStringLiteral("RAP64"), 1);
    // Build does not pass the failure on to its caller, so Ready is what tells a failed build from
    // a finished one.
    EXPECT_NO_THROW(customer.Build(criteria));
    EXPECT_EQ(customer.Ready, 0);
    TDR3Myyjatuote seller(db(), &database());
    seller.PrepareWorkTable(QStringLiteral("RAP73"), 1);
    EXPECT_NO_THROW(seller.Build(criteria));
    EXPECT_EQ(seller.Ready, 0);
}

} // namespace
} // namespace orvel
