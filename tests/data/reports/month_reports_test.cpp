/*
 * Builds the month-by-month reports of sales, products and supplier purchases and compares every
 * month's row with a hand-made or recalculated figure. The tests store document headers, key rows
 * and product rows, build for a start date, and hand the work table to ExpectMonths with the
 * months in order and a map of the non-zero ones. A row holds a month of the period beside the
 * same month a year earlier: document reports use columns 0 and 1 for the period and 4 and 5 for
 * the year before, product reports 1 to 3 and 4 to 6. The period arithmetic, the percentages and
 * the SQL version of the row amounts are also tested on their own.
 */
#include "core/date_helpers.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/parties/party_objects.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/month_rows.h"
#include "data/reports/product_months.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_row.h"
#include "data/reports/report_row_sql.h"
#include "data/reports/report_work_table.h"
#include "data/reports/sales_months.h"
#include "data/reports/supplier_months.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "platform/store/store_error.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace orvel {
namespace {

int OnDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// One month row: year, month, LASKUSUMMA, SUMMA1 .. SUMMA6.
struct Month {
    int year = 0;
    int month = 0;
    // Index 0 is LASKUSUMMA and index n is SUMMAn, the same order as the report's Totals.
    std::array<double, 7> amounts{};
};

std::vector<Month> MonthRows(TDR3Raportti& table) {
    std::vector<Month> months;
    // One record is reused for the whole walk and its values are copied out before the next read.
    DO3Raportti row;
    for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next()) {
        table.ReadFields(&row);
        EXPECT_EQ(row.VALUUTTA, "EUR");
        // The month reports keep the year in LISTA and the month in RIVI.
        months.push_back({row.LISTA,
                          row.RIVI,
                          {row.LASKUSUMMA, row.SUMMA1, row.SUMMA2, row.SUMMA3, row.SUMMA4, row.SUMMA5, row.SUMMA6}});
    }
    return months;
}

// The rows against the expected ones: every month of the list in order, its
// amounts those of expected (absent: all zero). Totals are the rows' sums.
void ExpectMonths(TDR3Raportti& table, const std::vector<std::pair<int, int>>& order,
                  const std::map<std::pair<int, int>, std::array<double, 7>>& expected) {
    const std::vector<Month> rows = MonthRows(table);
    // Leaves this function on a wrong row count, before order is indexed by row. The calling test
    // still goes on.
    ASSERT_EQ(rows.size(), order.size());
    std::array<double, 7> sums{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Names the month in a failure as month/year, for example 3/2024.
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(order[i].second).arg(order[i].first).toStdString());
        EXPECT_EQ(rows[i].year, order[i].first);
        EXPECT_EQ(rows[i].month, order[i].second);
        // The lookup goes by the months in order, so an expected month that is missing from order
        // is never compared. Keep the two arguments in step.
        const auto it = expected.find(order[i]);
        for (std::size_t c = 0; c < 7; ++c) {
            EXPECT_NEAR(rows[i].amounts[c], it != expected.end() ? it->second[c] : 0.0, 1e-9) << "column " << c;
            // Adds up what the report showed and not what was expected, so the totals are checked
            // against the rows themselves.
            sums[c] += rows[i].amounts[c];
        }
    }
    for (std::size_t c = 0; c < 7; ++c)
        EXPECT_NEAR(table.Totals[c], sums[c], 1e-9) << "total " << c;
}

// count months from year/month on.
std::vector<std::pair<int, int>> MonthsOf(int year, int month, int count) {
    // MonthsOf(2024, 11, 3) gives 11/2024, 12/2024 and 1/2025: the month is stepped after it is
    // stored, and 13 turns into January of the next year.
    std::vector<std::pair<int, int>> months;
    for (int i = 0; i < count; ++i) {
        months.emplace_back(year, month);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return months;
}

// MonthsFrom moves any date back to the first of its month and ends on the last day of the last
// month counted. previousStart is the same first day one year earlier.
TEST(MonthPeriodTest, MonthsFromAMidMonthStartAcrossTheYearEndAndLeapYears) {
    struct Case {
        int date, count;
        int start, end, previousStart;
    };
    // From 15.3.2005 twelve months run from 1.3.2005 to 28.2.2006. In the last case thirteen
    // months from February 2024 end on 28.2.2025, yet previousStart is still one year before the
    // start, not thirteen months.
    const Case cases[] = {
        {OnDay(2005, 3, 15), 12, OnDay(2005, 3, 1), OnDay(2006, 2, 28), OnDay(2004, 3, 1)},
        {OnDay(2024, 11, 15), 12, OnDay(2024, 11, 1), OnDay(2025, 10, 31), OnDay(2023, 11, 1)},
        {OnDay(2023, 12, 31), 12, OnDay(2023, 12, 1), OnDay(2024, 11, 30), OnDay(2022, 12, 1)},
        // The year before a start on 1 March ends on 29 February of a leap year.
        {OnDay(2024, 3, 1), 12, OnDay(2024, 3, 1), OnDay(2025, 2, 28), OnDay(2023, 3, 1)},
        {OnDay(2025, 3, 1), 12, OnDay(2025, 3, 1), OnDay(2026, 2, 28), OnDay(2024, 3, 1)},
        {OnDay(2024, 2, 29), 12, OnDay(2024, 2, 1), OnDay(2025, 1, 31), OnDay(2023, 2, 1)},
        {OnDay(2024, 2, 10), 13, OnDay(2024, 2, 1), OnDay(2025, 2, 28), OnDay(2023, 2, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DayNumberToDate(c.date).toString(Qt::ISODate).toStdString());
        const MonthPeriod period = MonthsFrom(c.date, c.count);
        EXPECT_EQ(period.start, c.start);
        EXPECT_EQ(period.end, c.end);
        EXPECT_EQ(period.previousStart, c.previousStart);
        // For twelve months the result has to agree with GetMonthBounds, which moves its first
        // argument to the start of the period and writes the end into the second. It therefore
        // works on a copy of the date.
        if (c.count == 12) {
            int date = c.date;
            int last = 0;
            GetMonthBounds(date, last);
            EXPECT_EQ(period.start, date);
            EXPECT_EQ(period.end, last);
        }
    }
    // Thirteen months back: this month a year ago up to this month.
    EXPECT_EQ(MonthsBack(13, QDate(2006, 3, 15)).start, OnDay(2005, 3, 1));
    // Thirteen months back take in the current month up to its last day, so 15.3.2006 gives an end
    // of 31 March.
    EXPECT_EQ(MonthsBack(13, QDate(2006, 3, 15)).end, OnDay(2006, 3, 31));
    EXPECT_EQ(MonthsBack(13, QDate(2024, 2, 29)).end, OnDay(2024, 2, 29));
    // Twelve months back stop before the current month: 20 March 2025 gives an end of 28 February.
    EXPECT_EQ(MonthsBack(12, QDate(2025, 3, 20)).end, OnDay(2025, 2, 28));
}

// The margin is a / |b| * 100 and the change is (a - b) / |b| * 100. For 10 and 40 that is 25 and
// -75. Against -100, a value of 50 is a rise of 150, since the divisor is the size of the base.
TEST(MonthPeriodTest, PercentsAreEmptyWhereTheBaseIsZeroAtCents) {
    struct Case {
        double a, b;
        std::optional<double> margin, change;
    };
    // Rounding to cents decides just whether the base counts as zero: 0.004 and -0.005 do, 0.006
    // does not. The division uses the base as given, so 120 / 0.006 * 100 is 2000000. A current
    // value of 0 has a margin of 0 but no change per cent.
    const Case cases[] = {
        {10.0, 40.0, 25.0, -75.0},
        // A credit keeps the sign of the margin; a negative base divides by its size.
        {-5.0, -62.0, -5.0 / 62.0 * 100, 57.0 / 62.0 * 100},
        {50.0, -100.0, 50.0, 150.0},
        {5.0, 0.004, std::nullopt, std::nullopt},
        {5.0, -0.005, std::nullopt, std::nullopt},
        {0.0, 100.0, 0.0, std::nullopt},
        {120.0, 0.006, 2000000.0, 2000000.0 - 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        const std::optional<double> margin = MarginPercent(c.a, c.b);
        const std::optional<double> change = ChangePercent(c.a, c.b);
        // Both sides have to agree on being empty before either is dereferenced below.
        ASSERT_EQ(margin.has_value(), c.margin.has_value());
        ASSERT_EQ(change.has_value(), c.change.has_value());
        if (margin) {
            EXPECT_NEAR(*margin, *c.margin, 1e-9);
        }
        if (change) {
            EXPECT_NEAR(*change, *c.change, 1e-6);
        }
    }
}

// A sales document: its header and its key row in one stage table.
struct SalesDocument {
    int list;
    char table; // 'S' MYYNSAAT, 'M' MAKSETUT, 'L' LASKUTUS
    // keyDay goes to the key row and decides whether the document is selected. headerDay goes to
    // the header and decides the month it is shown in. They differ in list 107.
    int keyDay, headerDay, number;
    // The margin is written in euros and multiplied by FimPerEur when stored, since the header
    // keeps it in markkas.
    double total, vat, marginEuros, rate;
    int invoicedTo, deliveredTo, seller;
    bool header = true;
    // Stored in the key row's Toiminta. The product test uses 0x200 there for documents whose
    // purchase prices are in euros.
    int flags = 0;
};

// Holds the sales tables open for a test and fills them from SalesDocument entries. SalesTables
// has to run before AddDocuments, which writes through the pointers it sets.
class MonthReportTest : public test::OlderFamilyTest {
protected:
    void SalesTables(bool paidTable = true) {
        headers = std::make_unique<TDB1AMyyntila>(db(), false);
        Ready(*headers);
        open = std::make_unique<TDB1AMyynsaat>(db(), false);
        Ready(*open);
        // Without the paid table the pointer stays null, so no document of table 'M' may be added
        // until a test makes one.
        if (paidTable) {
            paid = std::make_unique<TDB1AMyynmaks>(db(), false);
            Ready(*paid);
        }
        invoicing = std::make_unique<TDB1AMyynkeyt>(db(), false, QStringLiteral("LASKUTUS"));
        Ready(*invoicing);
        rows = std::make_unique<TDB1AMyynrivi>(db(), false);
        Ready(*rows);
    }

    void AddDocuments(const std::vector<SalesDocument>& documents) {
        for (const SalesDocument& d : documents) {
            if (d.header) {
                COB1Myyntila header;
                header.Myyntilista = d.list;
                header.Laskupaiva = d.headerDay;
                header.Laskunumero = d.number;
                header.Tilausyht = d.total;
                header.Alvosuus = d.vat;
                header.Katemk = d.marginEuros * FimPerEur;
                header.Laskutuskurssi = d.rate;
                ASSERT_EQ(headers->AppendObject(&header), 0);
            }
            COB1Myynkeyt key;
            key.Lista = d.list;
            key.Laskupaiva = d.keyDay;
            key.LaskuasID = d.invoicedTo;
            key.ToimasID = d.deliveredTo;
            key.MyyjaID = d.seller;
            key.Toiminta = static_cast<std::int16_t>(d.flags);
            // A letter other than 'S' or 'M' goes to LASKUTUS, the key table of documents not yet
            // invoiced.
            TDB1AMyynkeyt& table = d.table == 'S' ? *open : d.table == 'M' ? *paid : *invoicing;
            ASSERT_EQ(table.AppendObject(&key), 0);
        }
    }

    // The amounts FillFromSalesDocument gives a document: sales, margin.
    static std::pair<double, double> DocumentAmounts(const SalesDocument& d) {
        COB1Myyntila header;
        header.Tilausyht = d.total;
        header.Alvosuus = d.vat;
        header.Katemk = d.marginEuros * FimPerEur;
        header.Laskutuskurssi = d.rate;
        DO3Raportti row;
        // Runs the report's own row calculation on a header with the same amounts, for documents
        // whose converted cents cannot be read off the figures.
        row.FillFromSalesDocument(header);
        return {row.LASKUSUMMA, row.SUMMA1};
    }

    std::unique_ptr<TDB1AMyyntila> headers;
    std::unique_ptr<TDB1AMyynsaat> open;
    std::unique_ptr<TDB1AMyynmaks> paid;
    std::unique_ptr<TDB1AMyynkeyt> invoicing;
    std::unique_ptr<TDB1AMyynrivi> rows;
};

// The twelve months from 15.3.2024 (3/2024 .. 2/2025) and the year before
// them (1.3.2023 .. 29.2.2024). At the rate FimPerEur a document's markkas
// come out as the euros written here.
// Built when asked: the day numbers need the date helpers' own constants.
SalesDocument Foreign() {
    // The margin is divided by FimPerEur here because AddDocuments multiplies it again, so about
    // 77.777 markkas end up in the header.
    return {111, 'M', OnDay(2024, 5, 5), OnDay(2024, 5, 5), 5011, 1234.567, 238.91, 77.777 / FimPerEur, 7.12345678, 3,
            3,   7};
}

// Covers both years and their edges. 101 to 107 and the foreign document lie in the period or the
// year before, while 108 and 112 are one day past either end. The sale is total less VAT: 124 - 24
// = 100, 62 - 12 = 50. Customers and sellers are spread so that each selection below gives its own
// figures.
std::vector<SalesDocument> SalesDocuments() {
    return {
        {101, 'S', OnDay(2024, 3, 10), OnDay(2024, 3, 10), 5001, 124.0, 24.0, 10.0, FimPerEur, 1, 1, 7},
        {102, 'M', OnDay(2024, 3, 20), OnDay(2024, 3, 20), 5002, 62.0, 12.0, 5.0, FimPerEur, 9, 2, 7},
        // The year before lands on the row of the same month a year later.
        {103, 'S', OnDay(2023, 3, 5), OnDay(2023, 3, 5), 5003, 248.0, 48.0, 20.0, FimPerEur, 1, 1, 8},
        // The leap day belongs to the year before a start on 1 March.
        {104, 'M', OnDay(2024, 2, 29), OnDay(2024, 2, 29), 5004, 31.0, 6.0, 2.0, FimPerEur, 3, 3, 7},
        // A credit note.
        {105, 'S', OnDay(2024, 6, 1), OnDay(2024, 6, 1), 5005, -62.0, -12.0, -5.0, FimPerEur, 2, 3, 8},
        // Without an invoice number: left out of report 43 only.
        {106, 'S', OnDay(2024, 7, 15), OnDay(2024, 7, 15), 0, 124.0, 24.0, 10.0, FimPerEur, 1, 1, 7},
        // Selected by its key row, placed by its header: a row of its own.
        {107, 'S', OnDay(2025, 2, 28), OnDay(2025, 3, 3), 5007, 12.4, 2.4, 1.0, FimPerEur, 3, 3, 8},
        // Outside the months and the year before.
        {108, 'S', OnDay(2025, 3, 1), OnDay(2025, 3, 1), 5008, 1000.0, 0.0, 0.0, FimPerEur, 1, 1, 7},
        {112, 'M', OnDay(2023, 2, 28), OnDay(2023, 2, 28), 5012, 1000.0, 0.0, 0.0, FimPerEur, 1, 1, 7},
        // A key row without a header, and a document at another stage.
        {109, 'S', OnDay(2024, 4, 10), 0, 5009, 0.0, 0.0, 0.0, FimPerEur, 1, 1, 7, false},
        {110, 'L', OnDay(2024, 4, 10), OnDay(2024, 4, 10), 5010, 124.0, 24.0, 10.0, FimPerEur, 1, 1, 7},
        Foreign(),
    };
}

TEST_F(MonthReportTest, YearSalesBesideTheYearBefore) {
    SalesTables();
    AddDocuments(SalesDocuments());
    TDR3Myynvuosi report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP43"), 1);
    report.Build(OnDay(2024, 3, 15));
    ASSERT_EQ(report.Ready, 1);
    EXPECT_EQ(report.Months().start, OnDay(2024, 3, 1));
    // The key is year * 100 + month.
    EXPECT_EQ(report.FirstMonthKey, 202403);

    const auto [foreignSum, foreignMargin] = DocumentAmounts(Foreign());
    // Thirteen rows for a twelve-month report: list 107 is selected by its key day in February
    // 2025 and placed by its header in March 2025, a month outside the period.
    std::vector<std::pair<int, int>> order = MonthsOf(2024, 3, 13);
    // March 2024 has lists 101 and 102, 100 + 50, beside 200 from list 103 of March 2023. The
    // leap-day document appears beside February 2025. July is missing although list 106 is dated
    // there, as it has no invoice number.
    const std::map<std::pair<int, int>, std::array<double, 7>> expected{
        {{2024, 3}, {150.0, 15.0, 0, 0, 200.0, 20.0, 0}}, {{2024, 5}, {foreignSum, foreignMargin, 0, 0, 0, 0, 0}},
        {{2024, 6}, {-50.0, -5.0, 0, 0, 0, 0, 0}},        {{2025, 2}, {0, 0, 0, 0, 25.0, 2.0, 0}},
        {{2025, 3}, {10.0, 1.0, 0, 0, 0, 0, 0}},
    };
    ExpectMonths(report, order, expected);
    // 150 - 50 + 10 for the period; the sales of the year before have their own total in column 4.
    EXPECT_NEAR(report.Totals[0], 110.0 + foreignSum, 1e-9);

    // A second build gives the same rows and totals.
    const std::array<double, 7> totals = report.Totals;
    // Built from 1 March this time, which must give the same months as 15 March did.
    report.Build(OnDay(2024, 3, 1));
    ExpectMonths(report, order, expected);
    EXPECT_EQ(report.Totals, totals);
}

TEST_F(MonthReportTest, CustomerAndSalespersonSalesCountDocumentsWithoutANumber) {
    SalesTables();
    AddDocuments(SalesDocuments());
    // Twelve months suffice here: list 107, which adds a month to report 43, belongs to customer 3
    // and seller 8, and neither is asked for.
    const std::vector<std::pair<int, int>> order = MonthsOf(2024, 3, 12);

    // Invoiced to the customer itself: selected by LaskuasID.
    DO3Asiakas customer;
    // Customer 1 has lists 101 and 103 in the two Marches and list 106 in July, which counts here
    // in spite of its missing number.
    customer.RecordId = 1;
    EXPECT_STREQ(CustomerKeyColumn(customer), "LaskuasID");
    TDR3Asiakmyynti byCustomer(db(), &database());
    byCustomer.PrepareWorkTable(QStringLiteral("RAP60"), 1);
    byCustomer.Build(OnDay(2024, 3, 15), customer);
    ASSERT_EQ(byCustomer.Ready, 1);
    ExpectMonths(byCustomer, order,
                 {{{2024, 3}, {100.0, 10.0, 0, 0, 200.0, 20.0, 0}}, {{2024, 7}, {100.0, 10.0, 0, 0, 0, 0, 0}}});

    // Invoiced through another party: selected as the delivery customer.
    DO3Asiakas delivered;
    delivered.RecordId = 2;
    delivered.InvoicingParty = std::make_unique<DO3Sidosdet>();
    delivered.InvoicingParty->RecordId = 9;
    EXPECT_STREQ(CustomerKeyColumn(delivered), "ToimasID");
    // Customer 2 is the delivery customer of list 102 alone, giving 50. Selected as the invoiced
    // customer it would have shown the credit note 105 in June instead.
    byCustomer.Build(OnDay(2024, 3, 15), delivered);
    ExpectMonths(byCustomer, order, {{{2024, 3}, {50.0, 5.0, 0, 0, 0, 0, 0}}});

    const auto [foreignSum, foreignMargin] = DocumentAmounts(Foreign());
    TDR3Myyjamyynti bySeller(db(), &database());
    bySeller.PrepareWorkTable(QStringLiteral("RAP69"), 1);
    // Seller 7 has 100 + 50 in March, list 106 in July, the foreign document in May and the
    // leap-day document in the year before. Lists 103, 105 and 107 belong to seller 8.
    bySeller.Build(OnDay(2024, 3, 15), 7);
    ExpectMonths(bySeller, order,
                 {{{2024, 3}, {150.0, 15.0, 0, 0, 0, 0, 0}},
                  {{2024, 5}, {foreignSum, foreignMargin, 0, 0, 0, 0, 0}},
                  {{2024, 7}, {100.0, 10.0, 0, 0, 0, 0, 0}},
                  {{2025, 2}, {0, 0, 0, 0, 25.0, 2.0, 0}}});

    // Without a party nothing is built.
    TDR3Myyjamyynti nobody(db(), &database());
    // A work table name of its own keeps this report apart from the RAP69 still in use above.
    nobody.PrepareWorkTable(QStringLiteral("RAP1069"), 1);
    nobody.Build(OnDay(2024, 3, 15), 0);
    EXPECT_EQ(nobody.Ready, 0);
    // The build was refused, so the test opens the table itself to see that it holds no rows.
    nobody.OpenTable();
    EXPECT_TRUE(MonthRows(nobody).empty());
}

// The view runs from the first day of the month a year ago to the end of the current month. Lists
// 402 and 404 lie one day outside it at either end. It also rounds differently from the yearly
// customer report, which list 405 brings out.
TEST_F(MonthReportTest, ThirteenMonthsOfACustomerRoundOnceAndEndThisMonth) {
    SalesTables();
    AddDocuments({
        // 100 markkas at rate 1: 16.82 euros.
        {401, 'S', OnDay(2023, 6, 1), OnDay(2023, 6, 1), 1, 100.0, 0.0, 0.0, 1.0, 5, 5, 0},
        {402, 'M', OnDay(2023, 5, 31), OnDay(2023, 5, 31), 2, 100.0, 0.0, 0.0, 1.0, 5, 5, 0},
        {403, 'M', OnDay(2024, 6, 30), OnDay(2024, 6, 30), 3, 10.0, 0.0, 0.0, FimPerEur, 5, 5, 0},
        {404, 'S', OnDay(2024, 7, 1), OnDay(2024, 7, 1), 4, 100.0, 0.0, 0.0, 1.0, 5, 5, 0},
        // 0.03 less 0.01 markkas: 0.02 rounds to 0.00 once, while 0.01 - 0.00 separately.
        {405, 'S', OnDay(2023, 12, 15), OnDay(2023, 12, 15), 5, 0.03, 0.01, 0.0, 1.0, 5, 5, 0},
        // Another customer.
        {406, 'S', OnDay(2024, 1, 10), OnDay(2024, 1, 10), 6, 100.0, 0.0, 0.0, 1.0, 6, 6, 0},
    });
    DO3Asiakas customer;
    customer.RecordId = 5;
    TDR3Asiakmyyn12 view(db(), &database());
    view.PrepareWorkTable(QStringLiteral("RAP201"), 1);
    // The current date is passed in, so the result does not depend on the day the test is run.
    view.Build(customer, QDate(2024, 6, 15));
    ASSERT_EQ(view.Ready, 1);
    EXPECT_EQ(view.FirstMonthKey, 202306);
    // The grid opens at the current month.
    DO3Raportti current;
    // Reads the row the cursor stands on after the build. This has to come before ExpectMonths,
    // which walks the table from its first row to the end.
    view.ReadFields(&current);
    EXPECT_EQ(current.LISTA * 100 + current.RIVI, 202406);
    // 100 markkas / 5.94573 is 16.82 euros. December 2023 holds list 405 and still shows 0,
    // because 0.02 markkas come to 0.003 euros.
    ExpectMonths(view, MonthsOf(2023, 6, 13),
                 {{{2023, 6}, {16.82, 0, 0, 0, 0, 0, 0}}, {{2024, 6}, {10.0, 0, 0, 0, 0, 0, 0}}});
    EXPECT_NEAR(view.Totals[0], 26.82, 1e-9);

    // The twelve-month customer report rounds the same document's sum and VAT apart.
    TDR3Asiakmyynti year(db(), &database());
    year.PrepareWorkTable(QStringLiteral("RAP60"), 1);
    year.Build(OnDay(2023, 12, 1), customer);
    // Here the sum and the VAT are rounded apart: 0.03 markkas give 0.01 euros and 0.01 markkas
    // give 0.00, so the same document shows 0.01.
    EXPECT_NEAR(MonthRows(year)[0].amounts[0], 0.01, 1e-9);

    DO3Asiakas without;
    without.RecordId = 77;
    view.Build(without, QDate(2024, 6, 15));
    // A customer without invoices still gets a row of zeros for each of the thirteen months.
    ExpectMonths(view, MonthsOf(2023, 6, 13), {});
    EXPECT_EQ(view.Totals[0], 0.0);
}

// The same report object is used after a failed build, so anything the failure left in its work
// table or totals would show in the second result.
TEST_F(MonthReportTest, AFailedBuildLeavesNoTraceInTheNext) {
    SalesTables(false);
    AddDocuments({{101, 'S', OnDay(2024, 3, 10), OnDay(2024, 3, 10), 1, 124.0, 24.0, 10.0, FimPerEur, 1, 1, 7}});
    TDR3Myynvuosi report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP43"), 1);
    // The paid invoices gone after the data set was found complete: the reading fails.
    database().Connection().DropTable(QStringLiteral("MAKSETUT"),
                                      db()->VEKSession()->AliasSchema(Settings().SalesAlias));
    // The error comes out of Build to the caller, and Ready must not claim a finished report.
    EXPECT_THROW(report.Build(OnDay(2024, 3, 1)), store::StoreError);
    EXPECT_EQ(report.Ready, 0);

    // Makes the paid table again, empty; the open invoice is still stored and is all the next
    // build has to find.
    paid = std::make_unique<TDB1AMyynmaks>(db(), false);
    Ready(*paid);
    report.Build(OnDay(2024, 3, 1));
    ASSERT_EQ(report.Ready, 1);
    // The open invoice counts once, 100 and not 200, so nothing read before the failure was kept.
    ExpectMonths(report, MonthsOf(2024, 3, 12), {{{2024, 3}, {100.0, 10.0, 0, 0, 0, 0, 0}}});
}

// The sales row amounts exist twice, as SQL and as FillFromSalesRow. Each case is stored, computed
// by the database and compared with the row fill; a change to one calculation has to be made in
// the other too.
TEST_F(MonthReportTest, SalesRowAmountsInSqlAreThoseOfTheRowFill) {
    SalesTables();
    struct Case {
        double price;
        int vat;
        double multiplier, fee, quantity;
        const char* discount;
        double cost;
    };
    // The discount texts range from none to chained ones such as "10+5", with a comma or a point
    // for decimals, and on to "abc", "1e1" and a lone "+". Other cases turn the signs of quantity
    // and multiplier, use a quantity of 0, or put products such as 1.005 near half a cent, where
    // two ways of rounding would part.
    const Case cases[] = {
        {124.0, 240, 1, 0, 1, "", 50},
        {100.0, 0, 1, 0, 2, "10+5", 30},
        {100.0, 0, -1, 0, 3, "7,5", 40},
        {59.99, 0, 1, 0, -2, "", 10},
        {0.125, 0, 1, 0, 3, "", 0},
        {1.005, 0, 1, 0, 1, "33.3", 0.3},
        {10.0, 0, 2, 0.5, 1.5, "abc", 1},
        {10.0, 0, 1, 0, 0, "5", 1},
        {19.95, 240, 1, 0.25, 7, "5,5+2", 11.11},
        {1234.567, 140, -2, 1.5, -3.25, "0", 99.9},
        {0.01, 0, 1, 0, 1, "50", 0},
        {3.3, 220, 1, 0, 0.333, "1e1", 2.2},
        {7.77, 0, 1, 0, 1, "+", 2},
    };
    // Used for the stored row and for the expected one, so both calculations start from the same
    // inputs.
    const auto fill = [](const Case& c, COB1Myynrivi& row) {
        row.Hinta = c.price;
        row.Sisalvpros = static_cast<std::int16_t>(c.vat);
        row.Kerroin = c.multiplier;
        row.Kiermaksu = c.fee;
        row.Maara = c.quantity;
        row.Alennus = QString::fromLatin1(c.discount);
        row.Ostohinta = c.cost;
    };
    // The lists are numbered in the order of the cases. The query sorts by list, so its rows can
    // be matched with the cases one by one.
    int list = 1;
    for (const Case& c : cases) {
        COB1Myynrivi row;
        fill(c, row);
        row.Lista = list++;
        row.MyynriviID = row.Lista;
        ASSERT_EQ(rows->AppendObject(&row), 0);
    }
    // SalesRowAmounts is given the discount texts that occur in the rows along with the SQL, so a
    // case added above is covered here by itself.
    QStringList texts;
    for (const Case& c : cases)
        texts << QString::fromLatin1(c.discount);
    const ReportInsert insert(database().Connection().dialect());
    // The flag enters the SQL as the constant column x_euro and the row fill as its second
    // argument, so both settings are compared for every case.
    for (int euro : {0, 1}) {
        SCOPED_TRACE(euro);
        // A new query for each flag, so no SQL text is left from the pass before.
        TVEK1AFRQuery query(db(), nullptr);
        query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
        // SalesRowAmounts builds on these x_ column names, so the source query has to supply them
        // under exactly these aliases.
        const QString source =
            QStringLiteral("SELECT Lista AS x_list, Maara AS x_qty, Hinta AS x_price, Sisalvpros AS x_vatpm, "
                           "Kerroin AS x_mult, Kiermaksu AS x_fee, Alennus AS x_discount, Ostohinta AS x_cost, "
                           "%1 AS x_euro FROM {MYYNRIVI}")
                .arg(euro);
        query.VEKQuery.SQL << QStringLiteral("SELECT z.x_list, z.s1, z.s2, z.s3, z.s4, z.s5, z.s6 FROM (%1) z "
                                             "ORDER BY z.x_list")
                                  .arg(SalesRowAmounts(insert, query.VEKQuery, source, texts));
        query.VEKQuery.Open();
        // Makes sure there is a row for every case before the two are walked side by side.
        ASSERT_EQ(query.VEKQuery.RecordCount(), static_cast<int>(std::size(cases)));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.discount);
            COB1Myynrivi row;
            fill(c, row);
            DO3Raportti expected;
            expected.FillFromSalesRow(row, static_cast<std::uint16_t>(euro));
            const double amounts[] = {expected.SUMMA1, expected.SUMMA2, expected.SUMMA3,
                                      expected.SUMMA4, expected.SUMMA5, expected.SUMMA6};
            // Field 0 is the list number, so SUMMA1 starts at field 1. The comparison has no
            // tolerance: the SQL has to give the very same doubles.
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(query.VEKQuery.Fields(i + 1).AsFloat(), amounts[i]) << "SUMMA" << i + 1;
            query.VEKQuery.Next();
        }
    }
}

// Adds product rows to the sales tables. Fill is shared by the stored rows and by RowAmounts, so
// expected figures come from the same values as the data.
class ProductMonthTest : public MonthReportTest {
protected:
    struct Row {
        int list, product;
        const char* group;
        int day;
        double quantity, price;
        int vat;
        double cost;
        double multiplier = 1.0;
    };

    // The stored row of r, all of it but its place.
    static void Fill(const Row& r, COB1Myynrivi& row) {
        row.Lista = r.list;
        row.Tuoteindex = r.product;
        row.Ryhma = QString::fromLatin1(r.group);
        row.Paiva = r.day;
        row.Maara = r.quantity;
        row.Hinta = r.price;
        row.Sisalvpros = static_cast<std::int16_t>(r.vat);
        row.Ostohinta = r.cost;
        row.Kerroin = r.multiplier;
        // Every product row carries the same discount, which makes the net amount differ from
        // quantity times price.
        row.Alennus = QStringLiteral("10");
    }

    void AddRows(const std::vector<Row>& added) {
        for (const Row& r : added) {
            COB1Myynrivi row;
            Fill(r, row);
            // The counter lives in the fixture, so numbers stay unique when AddRows is called more
            // than once.
            row.Rivi = static_cast<std::int16_t>(++rowNumber);
            row.MyynriviID = rowNumber;
            ASSERT_EQ(rows->AppendObject(&row), 0);
        }
    }

    // SUMMA1, SUMMA4 and SUMMA5 of the row fill: quantity, net, margin.
    static std::array<double, 3> RowAmounts(const Row& r, bool euroCost) {
        COB1Myynrivi row;
        Fill(r, row);
        DO3Raportti filled;
        // The second argument tells the row calculation whether the purchase price is in euros,
        // the fact a report takes from the document's key row.
        filled.FillFromSalesRow(row, euroCost ? 1 : 0);
        return {filled.SUMMA1, filled.SUMMA4, filled.SUMMA5};
    }

    int rowNumber = 0;
};

// A product row counts when its document has a key row among the open or paid invoices, and it
// falls in the month of its own day, not the document's.
TEST_F(ProductMonthTest, ProductAndGroupRowsOfInvoicedDocuments) {
    SalesTables();
    // 201 is an open receivable with euro purchase prices (also listed as
    // paid, without the flag: the open one is found first); 202 is paid; 203
    // waits for invoicing and 204 has no key row.
    AddDocuments({{201, 'S', OnDay(2024, 3, 1), OnDay(2024, 3, 1), 1, 0, 0, 0, FimPerEur, 1, 1, 1, true, 0x200},
                  {201, 'M', OnDay(2024, 3, 1), OnDay(2024, 3, 1), 1, 0, 0, 0, FimPerEur, 1, 1, 1, false},
                  {202, 'M', OnDay(2024, 3, 1), OnDay(2024, 3, 1), 2, 0, 0, 0, FimPerEur, 1, 1, 1},
                  {203, 'L', OnDay(2024, 3, 1), OnDay(2024, 3, 1), 3, 0, 0, 0, FimPerEur, 1, 1, 1}});
    const Row counted[] = {
        {201, 77, "A'1", OnDay(2024, 3, 10), 2, 124.0, 240, 5.0},
        // The leap day of the year before, on the last month's row.
        {202, 77, "B'2", OnDay(2024, 2, 29), 1, 59.4573, 0, 20.0},
        // A credit row.
        {202, 77, "A'1", OnDay(2024, 6, 5), -1, 100.0, 0, 30.0, -1.0},
    };
    // Product 88 on the first day of the year before: absent from the product report, but counted
    // in the group report through its code.
    const Row otherGroupRow{202, 88, "B'2", OnDay(2023, 3, 1), 3, 10.0, 0, 1.0};
    // The rows after the first four must stay out: a document waiting for invoicing, one without a
    // key row, another group, a day just before the year before, and the group "A'", which is
    // merely the beginning of "A'1".
    AddRows({counted[0],
             counted[1],
             counted[2],
             otherGroupRow,
             {203, 77, "A'1", OnDay(2024, 3, 10), 5, 100.0, 0, 1.0},
             {204, 77, "A'1", OnDay(2024, 3, 10), 5, 100.0, 0, 1.0},
             {201, 88, "C", OnDay(2024, 3, 10), 5, 100.0, 0, 1.0},
             {201, 77, "A'1", OnDay(2023, 2, 28), 5, 100.0, 0, 1.0},
             {201, 99, "A'", OnDay(2024, 3, 10), 5, 100.0, 0, 1.0}});

    // True for list 201 alone, whose open key row has the flag 0x200. Its second key row, among
    // the paid ones, lacks the flag and must neither replace the first nor count the row twice.
    const auto a = RowAmounts(counted[0], true);
    const auto b = RowAmounts(counted[1], false);
    const auto c = RowAmounts(counted[2], false);
    const auto g = RowAmounts(otherGroupRow, false);
    const std::vector<std::pair<int, int>> order = MonthsOf(2024, 3, 12);

    TDR3Tuotemyynti product(db(), &database());
    product.PrepareWorkTable(QStringLiteral("RAP50"), 1);
    product.Build(OnDay(2024, 3, 20), 77);
    ASSERT_EQ(product.Ready, 1);
    ExpectMonths(product, order,
                 {{{2024, 3}, {0, a[0], a[1], a[2], 0, 0, 0}},
                  {{2024, 6}, {0, c[0], c[1], c[2], 0, 0, 0}},
                  {{2025, 2}, {0, 0, 0, 0, b[0], b[1], b[2]}}});
    // Quantity and multiplier are both -1 in the credit row. They must not cancel out: quantity,
    // net and margin all stay negative.
    EXPECT_LT(c[0], 0);
    EXPECT_LT(c[1], 0);
    EXPECT_LT(c[2], 0);

    // The group by its key or by its code, quotes and all.
    TDR3Tuoteryhmyy group(db(), &database());
    group.PrepareWorkTable(QStringLiteral("RAP57"), 1);
    // An empty key is refused even though a code is given, and the return value and Ready both say
    // so.
    EXPECT_FALSE(group.Build(OnDay(2024, 3, 20), QString(), QStringLiteral("B'2")));
    EXPECT_EQ(group.Ready, 0);
    // Rows stored under either value count together: those of "A'1" for the period, and those of
    // "B'2" from the two documents' rows in the year before.
    ASSERT_TRUE(group.Build(OnDay(2024, 3, 20), QStringLiteral("A'1"), QStringLiteral("B'2")));
    ExpectMonths(group, order,
                 {{{2024, 3}, {0, a[0], a[1], a[2], g[0], g[1], g[2]}},
                  {{2024, 6}, {0, c[0], c[1], c[2], 0, 0, 0}},
                  {{2025, 2}, {0, 0, 0, 0, b[0], b[1], b[2]}}});
}

// The rows a build keeps in the work schema go with the build: the next one
// finds no table of them in its way, and nothing stays behind.
TEST_F(ProductMonthTest, TheRowsKeptForABuildGoWithIt) {
    SalesTables();
    AddDocuments({{202, 'M', OnDay(2024, 3, 1), OnDay(2024, 3, 1), 2, 0, 0, 0, FimPerEur, 1, 1, 1}});
    const Row counted{202, 77, "A'1", OnDay(2024, 3, 10), 2, 124.0, 240, 5.0};
    AddRows({counted});
    const auto a = RowAmounts(counted, false);
    TDR3Tuoteryhmyy group(db(), &database());
    group.PrepareWorkTable(QStringLiteral("RAP57"), 1);
    for (int build = 1; build <= 2; ++build) {
        SCOPED_TRACE(build);
        // Key and code are the same here, and the one row must still be counted once.
        ASSERT_TRUE(group.Build(OnDay(2024, 3, 20), QStringLiteral("A'1"), QStringLiteral("A'1")));
        ExpectMonths(group, MonthsOf(2024, 3, 12), {{{2024, 3}, {0, a[0], a[1], a[2], 0, 0, 0}}});
        // Checked after both builds: the helper table is dropped by the end of a build, not at the
        // start of the next.
        EXPECT_FALSE(database().Connection().TableExists(QStringLiteral("x_month_rows"), kReportMemorySchema));
    }
}

// Supplier purchases are selected by ToimitusID from the open and the paid key rows. The amounts
// come from the purchase header, so list 305 without one adds nothing, and list 303 belongs to
// another supplier.
TEST_F(MonthReportTest, SupplierPurchasesConvertForeignCurrencies) {
    TDB1AOstotila orders(db(), false);
    Ready(orders);
    TDB1AOstokeyt payables(db(), false, QStringLiteral("OSTOVELK"));
    Ready(payables);
    TDB1AOstokeyt paidInvoices(db(), false, QStringLiteral("OSTOMAKS"));
    Ready(paidInvoices);
    struct Purchase {
        int list, supplier, day;
        const char* currency;
        double rate, total, vat;
        bool paid, header;
    };
    const Purchase purchases[] = {
        // A euro invoice is taken as stored, to the last decimal.
        {301, 40, OnDay(2024, 3, 10), "EUR", 1.0, 124.004, 24.001, false, true},
        // USD at 5.123456 markkas, read as 5.12346.
        {302, 40, OnDay(2024, 3, 20), "USD", 5.123456, 118.91, 10.0, true, true},
        {303, 41, OnDay(2024, 3, 20), "EUR", 1.0, 500.0, 0.0, false, true},
        // The leap day of the year before.
        {304, 40, OnDay(2024, 2, 29), "EUR", 1.0, 31.0, 6.0, true, true},
        {305, 40, OnDay(2024, 4, 2), "EUR", 1.0, 31.0, 6.0, false, false},
    };
    for (const Purchase& p : purchases) {
        if (p.header) {
            COB1Ostotila header;
            header.Ostolista = p.list;
            header.Laskupaiva = p.day;
            header.Valuutta = QString::fromLatin1(p.currency);
            header.Laskutuskurssi = p.rate;
            header.Tilausyht = p.total;
            header.Alvosuus = p.vat;
            ASSERT_EQ(orders.AppendObject(&header), 0);
        }
        COB1Ostokeyt key;
        key.Lista = p.list;
        key.Laskupaiva = p.day;
        key.ToimitusID = p.supplier;
        // The key row goes in even where the header was skipped above.
        ASSERT_EQ((p.paid ? paidInvoices : payables).AppendObject(&key), 0);
    }
    TDR3Toimosto report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP104"), 1);
    report.Build(OnDay(2024, 3, 15), 40);
    ASSERT_EQ(report.Ready, 1);
    // The rate is first rounded to five decimals, then total and VAT are converted and rounded to
    // cents apart: 102.47 - 8.62 = 93.85. The euro invoice is not rounded at all and adds 124.004
    // - 24.001 = 100.003.
    const double usd = RoundHalfAway(5.12346 / FimPerEur * 118.91, 2) - RoundHalfAway(5.12346 / FimPerEur * 10.0, 2);
    ExpectMonths(report, MonthsOf(2024, 3, 12),
                 {{{2024, 3}, {124.004 - 24.001 + usd, 0, 0, 0, 0, 0, 0}}, {{2025, 2}, {0, 0, 0, 0, 25.0, 0, 0}}});

    // Without a supplier: the key rows of supplier 0, none here.
    report.Build(OnDay(2024, 3, 15), 0);
    // Unlike the salesperson report, a 0 is not refused here: the twelve months are built and hold
    // zeros.
    ExpectMonths(report, MonthsOf(2024, 3, 12), {});
    // The total of the year before is 0 as well, so there is no base to compute a change from.
    EXPECT_FALSE(ChangePercent(report.Totals[0], report.Totals[4]).has_value());
}

} // namespace
} // namespace orvel
