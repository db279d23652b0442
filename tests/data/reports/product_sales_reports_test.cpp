/*
 * Runs two product sales reports over small sets of stored documents: the products sold within a
 * product group (58) and the customers that bought one product (56). The shared fixture appends
 * sales rows, and key rows that mark a document as an open or paid invoice; each report's own
 * fixture adds what else that report reads. A test builds the report and reads its work table with
 * ProductSalesLines. Expected amounts come from FilledRow, which runs the same row fill as the
 * reports, so the tests check the choice of rows, merging, sorting and kept values, not the
 * arithmetic of a single row.
 */
#include "core/date_helpers.h"
#include "core/money.h"
#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/reports/product_customers.h"
#include "data/reports/product_group_products.h"
#include "data/reports/report_row.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>

namespace orvel {
namespace {

int ProductSalesRowDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// Walks the work table's cursor to the end and puts it back on the first record. An empty table
// gives an empty deque.
std::deque<DO3Raportti> ProductSalesLines(TDR3Raportti& table) {
    std::deque<DO3Raportti> rows;
    for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
        table.ReadFields(&rows.emplace_back());
    table.VEKTable.First();
    return rows;
}

// One stored sales row and the document it is on.
struct ProductSalesRow {
    int list;
    int rivi;
    int product;
    // The row's own date, which report 58 compares with its period. The rows for report 56 leave
    // it 0, as that report goes by the invoice date.
    int day;
    QString group;
    QString number;
    double quantity;
    double price;
    double cost;
    // Its sign decides the sign of the sales amount: quantity 1 with -1 and quantity -2 with -1
    // both count as credits below. SUMMA1 adds the quantity as stored, whatever the multiplier.
    double multiplier = 1;
    QString discount = {};
    // Tenths of a per cent: 240 is shown as 24.0 in ALVOSUUS and 140 as 14.0.
    std::int16_t vat = 0;
};

// Used both to store a row and to work out its expected amounts, so the two cannot drift apart.
// The row id is left to AddRows. The name is made from the product number, which lets a test tell
// from TEKSTI1 which row gave a merged line its text.
void SetSalesRow(const ProductSalesRow& r, COB1Myynrivi& row) {
    row.Lista = r.list;
    row.Rivi = static_cast<std::int16_t>(r.rivi);
    row.Tuoteindex = r.product;
    row.Paiva = r.day;
    row.Ryhma = r.group;
    row.Tuotenumero = r.number;
    row.Tuotenimi = QStringLiteral("Nimi ") + r.number;
    row.Maara = r.quantity;
    row.Hinta = r.price;
    row.Ostohinta = r.cost;
    row.Kerroin = r.multiplier;
    row.Alennus = r.discount;
    row.Maksalvpros = r.vat;
}

// The amounts of one row's fill, as every line of these reports starts from them.
struct FilledAmounts {
    double SUMMA1, SUMMA2, SUMMA3, SUMMA4, SUMMA5, SUMMA6;
};
// Fills the row in memory, without any table. Pass 1 for a document with euro purchase prices and
// 0 for others; some tests compare both values to make sure that the flag changes SUMMA5 for their
// figures.
FilledAmounts FilledRow(const ProductSalesRow& r, std::uint16_t euroCost) {
    COB1Myynrivi row;
    SetSalesRow(r, row);
    DO3Raportti filled;
    filled.FillFromSalesRow(row, euroCost);
    return {filled.SUMMA1, filled.SUMMA2, filled.SUMMA3, filled.SUMMA4, filled.SUMMA5, filled.SUMMA6};
}

class ProductSalesReportsTest : public test::OlderFamilyTest {
protected:
    // Row ids run on across several calls in one test. A failed append ends this helper only; the
    // calling test goes on, already marked as failed.
    void AddRows(const std::vector<ProductSalesRow>& stored) {
        TDB1AMyynrivi table(db(), false);
        Ready(table);
        for (const ProductSalesRow& r : stored) {
            COB1Myynrivi row;
            SetSalesRow(r, row);
            row.MyynriviID = nextRowId_++;
            ASSERT_EQ(table.AppendObject(&row), 0);
        }
    }

    // A key row in the open (MYYNSAAT) or the paid (MAKSETUT) invoices.
    void AddKey(bool paid, int list, int invoiceDay, int deliveryCustomer, std::int16_t toiminta = 0) {
        TDB1AMyynsaat open(db(), false);
        Ready(open);
        TDB1AMyynmaks paidTable(db(), false);
        Ready(paidTable);
        COB1Myynkeyt key;
        key.Lista = list;
        key.Laskupaiva = invoiceDay;
        // The invoiced customer is 99 on every key row, so a line put under it instead of the
        // delivery customer would stand out.
        key.LaskuasID = 99;
        key.ToimasID = deliveryCustomer;
        // The tests pass 0x200 for a document whose purchase prices are in euros.
        key.Toiminta = toiminta;
        // The cast gives both branches a common base type; two different table classes could not
        // otherwise stand in one conditional expression.
        ASSERT_EQ((paid ? static_cast<TDB1AMyynkeyt&>(paidTable) : open).AppendObject(&key), 0);
    }

    int nextRowId_ = 1;
};

// Report 58. Group "Kone" (key KONE): list 401 is paid with euro purchase
// prices, 402 open, 403 still an order; product 1 is on both invoices under two
// product numbers, product 2 is sold and credited, product 4 is no longer in
// the product register, product 3 belongs to another group.
class GroupProducts : public ProductSalesReportsTest {
protected:
    void SetUp() override {
        // Both invoices are dated 10 January 2024, outside the December period, while most of
        // their rows are dated in December. The report thus has to go by the day of the row. List
        // 403 gets no key row, which is what makes it an order.
        AddKey(true, 401, ProductSalesRowDay(2024, 1, 10), 1, 0x200);
        AddKey(false, 402, ProductSalesRowDay(2024, 1, 10), 1);
        // Tests refer to these by position: rows[0] and rows[3] make up the line of product 1,
        // rows[1] and rows[4] that of product 2. Add new rows at the end, or expected amounts will
        // be taken from the wrong ones.
        rows = {
            {401, 1, 1, ProductSalesRowDay(2023, 12, 5), "Kone", "P1", 2, 594.573, 10.0},
            {401, 2, 2, ProductSalesRowDay(2023, 12, 5), "Kone", "P2", 1, 100.0, 60.0},
            {401, 3, 1, ProductSalesRowDay(2024, 1, 5), "Kone", "P1", 9, 100.0, 1.0},
            {402, 1, 1, ProductSalesRowDay(2023, 12, 6), "Kone", "P1-uusi", 3, 100.0, 50.0},
            {402, 2, 2, ProductSalesRowDay(2023, 12, 6), "Kone", "P2", 1, 100.0, 60.0, -1},
            {402, 3, 3, ProductSalesRowDay(2023, 12, 6), "Muu", "P3", 1, 100.0, 60.0},
            {402, 4, 4, ProductSalesRowDay(2023, 12, 7), "Kone", "P0", 5, 20.0, 5.0},
            {403, 1, 1, ProductSalesRowDay(2023, 12, 8), "Kone", "P1", 5, 100.0, 50.0},
        };
        AddRows(rows);

        TDB1ATuoteryhma groups(db(), false);
        Ready(groups);
        COB1Tuoteryhma group;
        // The criteria carry the key KONE and the sales rows the code Kone, so the code has to be
        // looked up by the key before any row can match.
        group.Ryhmaindex = QStringLiteral("KONE");
        group.Ryhma = QStringLiteral("Kone");
        group.Ryhmanimi = QStringLiteral("Koneet");
        ASSERT_EQ(groups.AppendObject(&group), 0);

        TDB1ATuotteet products(db(), false);
        Ready(products);
        // Product 4 is not stored here although rows[6] sells it. The third decimal of 12.345
        // would show any rounding to two decimals.
        for (const auto& [id, factoryPrice] : {std::pair{1, 12.345}, std::pair{2, 7.5}, std::pair{3, 1.0}}) {
            COB1Tuotteet product;
            product.TuoteID = id;
            product.Tuotenumero = QStringLiteral("P%1").arg(id);
            product.Tehdashinta = factoryPrice;
            ASSERT_EQ(products.AppendObject(&product), 0);
        }
        report.PrepareWorkTable(QStringLiteral("RAP58"), 1);
    }

    // A whole month with both end days given. Tests copy it and change a single field to try an
    // open end or a missing choice.
    ReportCriteria December() const {
        ReportCriteria criteria;
        criteria.DateFrom = ProductSalesRowDay(2023, 12, 1);
        criteria.DateTo = ProductSalesRowDay(2023, 12, 31);
        criteria.Picks = {PickedParty{1, QStringLiteral("Kone Koneet"), QStringLiteral("KONE")}};
        return criteria;
    }

    std::vector<ProductSalesRow> rows;
    TDR3Tuoteryhtuo report{db(), &database()};
};

TEST_F(GroupProducts, InvoicedRowsOfTheGroupSummedPerProduct) {
    report.Build(December());
    ASSERT_EQ(report.Ready, 1);
    const std::deque<DO3Raportti> lines = ProductSalesLines(report);
    ASSERT_EQ(lines.size(), 3u) << "the other group, the order and January are left out";

    // Sorted by product number; the texts are those of the product's first row.
    EXPECT_EQ(lines[0].NIMI, "P0");
    const DO3Raportti& first = lines[1];
    // Rows are merged by product id, not by product number: rows[3] carries the number P1-uusi,
    // yet it has no line of its own.
    EXPECT_EQ(first.NIMI, "P1");
    EXPECT_EQ(first.TEKSTI1, "Nimi P1");
    EXPECT_EQ(first.LISTA, 1);
    EXPECT_EQ(first.LUKU1, 1);
    EXPECT_EQ(first.VALUUTTA, "EUR");
    const FilledAmounts paidRow = FilledRow(rows[0], 1);
    const FilledAmounts openRow = FilledRow(rows[3], 0);
    // 2 from list 401 and 3 from list 402. The 9 on list 401 is dated 5 January and the 5 on list
    // 403 is only an order, so neither is in the sum.
    EXPECT_DOUBLE_EQ(first.SUMMA1, 5.0);
    EXPECT_DOUBLE_EQ(first.SUMMA4, paidRow.SUMMA4 + openRow.SUMMA4);
    EXPECT_DOUBLE_EQ(first.SUMMA5, paidRow.SUMMA5 + openRow.SUMMA5) << "the paid list's euro purchase prices";
    EXPECT_NE(paidRow.SUMMA5, FilledRow(rows[0], 0).SUMMA5);
    // Report 56 works its summed per cent out from the summed amounts; this one keeps the value of
    // the product's first row.
    EXPECT_DOUBLE_EQ(first.SUMMA6, paidRow.SUMMA6) << "without factory prices: the first row's margin per cent";

    // Sold and credited: the sales sum to zero.
    const DO3Raportti& credited = lines[2];
    EXPECT_EQ(credited.NIMI, "P2");
    // Quantities 1 and 1 add up to 2 even though the second row is a credit; the minus sign is in
    // the amounts.
    EXPECT_DOUBLE_EQ(credited.SUMMA1, 2.0);
    EXPECT_DOUBLE_EQ(credited.SUMMA4, 0.0);
    // SUMMA5 need not cancel as the sales do: both rows have the cost 60, but only list 401 takes
    // it as euros.
    EXPECT_DOUBLE_EQ(credited.SUMMA5, FilledRow(rows[1], 1).SUMMA5 + FilledRow(rows[4], 0).SUMMA5);
    EXPECT_LT(FilledRow(rows[4], 0).SUMMA4, 0.0);

    // Only a from date: January's row counts too.
    ReportCriteria open = December();
    open.DateTo = 0;
    report.Build(open);
    // 2 and 3 as before and the 9 of 5 January make 14; the order stays out here too.
    EXPECT_DOUBLE_EQ(ProductSalesLines(report)[1].SUMMA1, 14.0);
}

// A list with key rows in both stages (paid before its open one was
// removed) takes the euro purchase-price flag of its paid key row.
TEST_F(GroupProducts, AListInBothStagesTakesThePaidKeyRowsFlag) {
    // Covers both orders of storing: list 401 had its paid key row first and gets an open one now,
    // list 402 the other way round. In both, only the paid key row has the flag.
    AddKey(false, 401, ProductSalesRowDay(2024, 1, 10), 1);
    AddKey(true, 402, ProductSalesRowDay(2024, 1, 10), 1, 0x200);
    report.Build(December());
    const std::deque<DO3Raportti> lines = ProductSalesLines(report);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].NIMI, "P1");
    // Each row is in the sum once, although its list now has two key rows.
    EXPECT_DOUBLE_EQ(lines[1].SUMMA5, FilledRow(rows[0], 1).SUMMA5 + FilledRow(rows[3], 1).SUMMA5);
    EXPECT_NE(FilledRow(rows[3], 1).SUMMA5, FilledRow(rows[3], 0).SUMMA5);
}

TEST_F(GroupProducts, FactoryPricesAsStoredAndNoneForAProductNoLongerThere) {
    // Set before Build: SUMMA6 then holds the product's factory price in place of the margin per
    // cent.
    report.FactoryPrices = true;
    report.Build(December());
    const std::deque<DO3Raportti> lines = ProductSalesLines(report);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_DOUBLE_EQ(lines[1].SUMMA6, 12.345);
    EXPECT_DOUBLE_EQ(lines[2].SUMMA6, 7.5);
    EXPECT_DOUBLE_EQ(lines[0].SUMMA6, 0.0) << "product 4 is missing from the register";
}

TEST_F(GroupProducts, NothingWithoutAFromDateOrAGroup) {
    struct Case {
        int from;
        QString key;
    };
    // One case has a group but no from date, the other a from date but no group key. A missing to
    // date is allowed, as tested above, but either of these leaves the report unbuilt.
    const Case cases[] = {{0, QStringLiteral("KONE")}, {ProductSalesRowDay(2023, 12, 1), QString()}};
    for (const Case& c : cases) {
        ReportCriteria criteria = December();
        criteria.DateFrom = c.from;
        criteria.Picks.front().key = c.key;
        report.Build(criteria);
        EXPECT_EQ(report.Ready, 0);
        EXPECT_TRUE(ProductSalesLines(report).empty());
    }
    // A key no group has is taken as the rows' code.
    EXPECT_EQ(report.GroupCodeOf(QStringLiteral("KONE")), "Kone");
    EXPECT_EQ(report.GroupCodeOf(QStringLiteral("Muu")), "Muu");
}

// Report 56, product 7. Open invoices 501 (two rows of the product for
// delivery customer 21), 502 (invoiced to another customer than the delivery
// customer 22; a row of zero quantity) and 505 (sold and credited to customer
// 24); paid invoices 503 (customer 21 again) and 504 (a year earlier).
class ProductCustomerLines : public ProductSalesReportsTest {
protected:
    // One document for SetUp to store. The list joins its key row, header and sales rows; the
    // number is the invoice number that the report shows.
    struct Invoice {
        bool paid;
        int list;
        int number;
        int day;
        int deliveryCustomer;
        QString deliveryName;
        // Goes into the header. The key rows of this fixture are stored without the flag, so the
        // report can have it only from there.
        bool euroCosts;
    };

    void SetUp() override {
        const Invoice invoices[] = {
            {false, 501, 9001, ProductSalesRowDay(2024, 3, 1), 21, QStringLiteral("Bertta Oy"), false},
            {false, 502, 9002, ProductSalesRowDay(2024, 3, 2), 22, QStringLiteral("Aatu Oy"), true},
            {false, 505, 9005, ProductSalesRowDay(2024, 3, 5), 24, QStringLiteral("Cecilia Oy"), false},
            {true, 503, 9003, ProductSalesRowDay(2024, 2, 1), 21, QStringLiteral("Bertta Oy"), false},
            {true, 504, 9004, ProductSalesRowDay(2023, 1, 1), 23, QStringLiteral("Vanha Oy"), false},
        };
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        for (const Invoice& i : invoices) {
            AddKey(i.paid, i.list, i.day, i.deliveryCustomer);
            COB1Myyntila header;
            header.Myyntilista = i.list;
            header.Laskunumero = i.number;
            header.Laskupaiva = i.day;
            // Every header has the same invoiced name, so a line that took its name from here
            // would differ from the delivery name expected.
            header.Laskunimi = QStringLiteral("Laskutus Oy");
            header.Toimnimi = i.deliveryName;
            header.Valuutta = QStringLiteral("SEK");
            header.EuroPurchasePrices = i.euroCosts ? 1 : 0;
            ASSERT_EQ(headers.AppendObject(&header), 0);
        }
        // Positions matter here as well, as the expected lines point at rows by index. rows[2] is
        // another product and rows[3] has quantity 0, so neither gives a line.
        rows = {
            {501, 1, 7, 0, "", "T7", 2, 100.0, 30.0, 1, "", 240},
            {501, 2, 7, 0, "", "T7", 1, 50.0, 30.0, 1, "10", 240},
            {501, 3, 8, 0, "", "T8", 1, 50.0, 30.0},
            {502, 1, 7, 0, "", "T7", 0, 100.0, 30.0},
            {502, 2, 7, 0, "", "T7", 4, 100.0, 3.0, 1, "10", 140},
            {503, 1, 7, 0, "", "T7", 3, 80.0, 30.0},
            {504, 1, 7, 0, "", "T7", 1, 80.0, 30.0},
            {505, 1, 7, 0, "", "T7", 2, 100.0, 30.0},
            {505, 2, 7, 0, "", "T7", -2, 100.0, 30.0, -1},
        };
        AddRows(rows);
        report.PrepareWorkTable(QStringLiteral("RAP56"), 1);
    }

    // Sets both options on every call, so that nothing is carried over from an earlier build of
    // the same report object. Ready is asserted here, so a build that is meant to be refused has
    // to call the report directly.
    void Build(int from, int to, bool summed, int sortCode = 110) {
        report.Summed = summed;
        report.SortCode = sortCode;
        report.Build(from, to, 7);
        ASSERT_EQ(report.Ready, 1);
    }

    std::vector<ProductSalesRow> rows;
    TDR3Tuoteasiakas report{db(), &database()};
};

TEST_F(ProductCustomerLines, OneLinePerInvoiceRowUnderTheDeliveryCustomer) {
    // Sorted by invoice number, the open invoices' lines were numbered first.
    Build(ProductSalesRowDay(2024, 2, 1), ProductSalesRowDay(2024, 3, 31), false, 180);
    const std::deque<DO3Raportti> lines = ProductSalesLines(report);
    // Two rows of list 501, one of 502, two of 505 and one of 503. List 503 is dated 1 February,
    // the from date itself, so that day is included.
    ASSERT_EQ(lines.size(), 6u) << "not the other product, the zero quantity or last year's invoice";

    struct Expected {
        int number;
        int customer;
        // Counts the lines from 0 in the order they were built: 501 takes 0 and 1, 502 takes 2,
        // 505 takes 3 and 4, and the paid 503 takes 5. Sorting by invoice number then moves 5
        // ahead of 3 without renumbering.
        int rivi;
        const char* name;
        // Index into the fixture's rows, from which the expected amounts are filled with the flag
        // in euro.
        std::size_t row;
        std::uint16_t euro;
        const char* discount;
        double vat;
    };
    const Expected expected[] = {
        {9001, 21, 0, "Bertta Oy", 0, 0, "", 24.0}, {9001, 21, 1, "Bertta Oy", 1, 0, "10", 24.0},
        {9002, 22, 2, "Aatu Oy", 4, 1, "10", 14.0}, {9003, 21, 5, "Bertta Oy", 5, 0, "", 0.0},
        {9005, 24, 3, "Cecilia Oy", 7, 0, "", 0.0}, {9005, 24, 4, "Cecilia Oy", 8, 0, "", 0.0},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const DO3Raportti& line = lines[i];
        const Expected& e = expected[i];
        const FilledAmounts filled = FilledRow(rows[e.row], e.euro);
        EXPECT_EQ(line.LASKUNO, e.number);
        EXPECT_EQ(line.LISTA, e.customer);
        EXPECT_EQ(line.RIVI, e.rivi);
        EXPECT_EQ(line.NIMI, e.name);
        EXPECT_EQ(line.TEKSTI2, e.discount);
        EXPECT_DOUBLE_EQ(line.ALVOSUUS, e.vat);
        EXPECT_EQ(line.VALUUTTA, "SEK") << "shown, not converted";
        // Lines that are not summed must show all six amounts just as the row's fill gives them.
        for (const auto& [got, want] : {std::pair{line.SUMMA1, filled.SUMMA1}, std::pair{line.SUMMA2, filled.SUMMA2},
                                        std::pair{line.SUMMA3, filled.SUMMA3}, std::pair{line.SUMMA4, filled.SUMMA4},
                                        std::pair{line.SUMMA5, filled.SUMMA5}, std::pair{line.SUMMA6, filled.SUMMA6}})
            EXPECT_DOUBLE_EQ(got, want);
    }
    EXPECT_NE(FilledRow(rows[4], 1).SUMMA5, FilledRow(rows[4], 0).SUMMA5) << "the header's euro flag counts";

    // Without a period every open and paid invoice counts.
    Build(0, 0, false);
    // The six lines above and the one of list 504, invoiced in January 2023.
    EXPECT_EQ(ProductSalesLines(report).size(), 7u);
}

TEST_F(ProductCustomerLines, SummedLinesAverageThePriceAndKeepItOverAZeroQuantity) {
    Build(ProductSalesRowDay(2024, 2, 1), ProductSalesRowDay(2024, 3, 31), true);
    const std::deque<DO3Raportti> lines = ProductSalesLines(report);
    ASSERT_EQ(lines.size(), 3u);
    // Lines are looked up by customer, so the checks below do not depend on the sorting. The
    // pointers stay valid because lines is not changed after this.
    std::map<int, const DO3Raportti*> byCustomer;
    for (const DO3Raportti& line : lines)
        byCustomer[line.LISTA] = &line;

    // Three rows of two invoices: summed, with the average price.
    const DO3Raportti& many = *byCustomer.at(21);
    const FilledAmounts a = FilledRow(rows[0], 0);
    const FilledAmounts b = FilledRow(rows[1], 0);
    const FilledAmounts c = FilledRow(rows[5], 0);
    EXPECT_EQ(many.RIVI, 0);
    // First means first in build order, open before paid: invoice 9003 of the same customer is
    // dated a month earlier but is read later.
    EXPECT_EQ(many.LASKUNO, 9001) << "the first row's invoice";
    // 2 and 1 from list 501 and 3 from list 503.
    EXPECT_DOUBLE_EQ(many.SUMMA1, 6.0);
    EXPECT_DOUBLE_EQ(many.SUMMA4, a.SUMMA4 + b.SUMMA4 + c.SUMMA4);
    EXPECT_DOUBLE_EQ(many.SUMMA5, a.SUMMA5 + b.SUMMA5 + c.SUMMA5);
    EXPECT_DOUBLE_EQ(many.SUMMA2, many.SUMMA4 / 6.0);
    EXPECT_DOUBLE_EQ(many.SUMMA3, many.SUMMA2);
    // The per cent of the sums, not the average of the rows' per cents: 50 on sales of 100 and 30
    // on sales of 300 give 80 / 400 * 100 = 20, where averaging 50 and 10 would give 30.
    EXPECT_DOUBLE_EQ(many.SUMMA6, many.SUMMA5 / many.SUMMA4 * 100);

    // One row: its own prices, the discounted one apart.
    const DO3Raportti& one = *byCustomer.at(22);
    // The zero-quantity row of the same list adds nothing, so the line counts as having one row
    // and no average replaces its prices.
    const FilledAmounts only = FilledRow(rows[4], 1);
    EXPECT_EQ(one.NIMI, "Aatu Oy");
    EXPECT_DOUBLE_EQ(one.SUMMA2, only.SUMMA2);
    EXPECT_DOUBLE_EQ(one.SUMMA3, only.SUMMA3);
    EXPECT_NE(one.SUMMA2, one.SUMMA3);

    // Sold and credited: quantity and sales zero, the prices kept.
    const DO3Raportti& zero = *byCustomer.at(24);
    const FilledAmounts sold = FilledRow(rows[7], 0);
    // 2 and -2 make a quantity of 0, which leaves no average to take. The credit has the same
    // price as the sale, so the kept values equal the fill of the sold row.
    EXPECT_DOUBLE_EQ(zero.SUMMA1, 0.0);
    EXPECT_DOUBLE_EQ(zero.SUMMA4, 0.0);
    EXPECT_DOUBLE_EQ(zero.SUMMA2, sold.SUMMA2);
    EXPECT_DOUBLE_EQ(zero.SUMMA6, sold.SUMMA6);
}

TEST_F(ProductCustomerLines, EverySortCodeAndNothingWithoutAProduct) {
    struct Case {
        int code;
        std::vector<int> numbers;
    };
    // Code 170 sorts by invoice date: 9003 of 1 February comes before 9001, 9002 and 9005 of 1, 2
    // and 5 March. Code 180 sorts by invoice number. Code 110 has no list because its order is not
    // fully fixed.
    const Case cases[] = {
        {110, {}},
        {170, {9003, 9001, 9002, 9005}},
        {180, {9001, 9002, 9003, 9005}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Build(ProductSalesRowDay(2024, 2, 1), ProductSalesRowDay(2024, 3, 31), false, c.code);
        std::vector<int> numbers;
        for (const DO3Raportti& line : ProductSalesLines(report)) {
            // Neighbouring lines of one invoice are taken as one, so 9001, 9001, 9002 gives 9001,
            // 9002. An invoice whose lines were split up would appear twice and fail the check.
            if (numbers.empty() || numbers.back() != line.LASKUNO)
                numbers.push_back(line.LASKUNO);
        }
        if (c.code == 110) {
            // By name alone (Aatu, Bertta, Cecilia): Bertta's two invoices may come in either order.
            ASSERT_EQ(numbers.size(), 4u);
            EXPECT_EQ(numbers.front(), 9002);
            EXPECT_EQ(numbers.back(), 9005);
        } else {
            EXPECT_EQ(numbers, c.numbers);
        }
    }
    // Comes after successful builds, so it also shows that a call without a product clears their
    // lines and sets Ready back to 0.
    report.Build(0, 0, 0);
    EXPECT_EQ(report.Ready, 0);
    EXPECT_TRUE(ProductSalesLines(report).empty());
}

} // namespace
} // namespace orvel
