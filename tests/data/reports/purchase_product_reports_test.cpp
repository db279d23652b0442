/*
 * Checks two purchase reports by writing a handful of purchase rows and invoice keys to the older
 * tables, building the report and comparing its lines with figures worked out by hand. A shared
 * base fixture makes the tables and offers helpers that append keys, order headers and rows; one
 * derived fixture sets up the products bought from a supplier, the other the purchase history of a
 * product. Rows, keys and order headers meet through the list number, and the table a key is put
 * into says which stage its list has reached.
 */
#include "core/settings_values.h"
#include "data/parties/party_business.h"
#include "data/parties/party_tables.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/product_purchase_history.h"
#include "data/reports/report_row.h"
#include "data/reports/supplier_products.h"
#include "tests/data/reports/report_rows_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace orvel {
namespace {

using test::Period;
using test::ReportDay;
using test::ShownRows;

// One purchase row of the fixtures.
struct PurchaseLine {
    int list;
    int row;
    int product;
    const char* group;
    const char* number;
    double quantity;
    double price;
    // The fixtures write rows as positional brace lists, so the members from here on may be left
    // out and then take these defaults. A new member belongs at the end, with a default; anywhere
    // else it would shift the values of the existing rows.
    double multiplier = 1.0;
    int arrival = 0;
    int supplier = 0;
    // This and vatRate are neighbouring doubles and easy to swap. Supplier row 305/2 spells out a
    // 0 here to reach vatRate, and its 24 is expected in SUMMA6; history row 301/1 stops here, and
    // its 24 is expected in SUMMA3.
    double vatIncluded = 0;
    double vatRate = 0;
};

void FillPurchaseRow(const PurchaseLine& line, COB1Ostorivi& row) {
    row.Ostolista = line.list;
    // The record holds the row number in 16 bits, so a fixture row number has to stay within
    // 32767.
    row.Ostorivi = static_cast<std::int16_t>(line.row);
    row.TuoteID = line.product;
    row.Ryhma = QString::fromUtf8(line.group);
    row.Tuotenumero = QString::fromUtf8(line.number);
    // The name is the number behind a fixed prefix, so in these fixtures an order by name and an
    // order by number come out the same.
    row.Tuotenimi = QStringLiteral("Nimi ") + QString::fromUtf8(line.number);
    row.Maara = line.quantity;
    row.Yksikko = QStringLiteral("kpl");
    row.Hinta = line.price;
    row.Kerroin = line.multiplier;
    row.Toimpaiva = line.arrival;
    row.ToimID = line.supplier;
    row.Sisalvpros = line.vatIncluded;
    row.Hyvalvpros = line.vatRate;
}

// The older purchase tables, every stage table made, and key rows put into
// the stage a test names.
class PurchaseReportTest : public test::OlderFamilyTest {
protected:
    // Base constructors run first, so the tables made here exist before a derived fixture appends
    // its keys and rows in its own constructor.
    PurchaseReportTest() {
        // The history test counts on two decimals: its price of 3.125 is expected as 3.13, with a
        // minus sign for the credit.
        Settings().PurchasePriceDecimals = 2;
        for (const int stage :
             {PurchaseState::kWaitingForDelivery, PurchaseState::kBackOrder, PurchaseState::kWaitingForInvoice,
              PurchaseState::kProcessed, PurchaseState::kPayable, PurchaseState::kPaid})
            TDB1AOstokeyt(db(), false, PurchaseStageTableName(stage)).CreateTableIfMissing();
        TDB1AOstotila(db(), false).CreateTableIfMissing();
        TDB1ASapeihin(db(), false).CreateTableIfMissing();
        Ready(rows);
    }

    // The stage is not a field of the key; it is given only by the table the key is appended to.
    // An invoiceDate of 0 stands for a list not invoiced yet. ASSERT_EQ needs a void function and
    // on failure leaves only this helper, so the calling constructor goes on with its next line.
    void AddKey(int stage, int list, int supplier, int invoiceDate, int ownNumber = 0) {
        TDB1AOstokeyt keys(db(), true, PurchaseStageTableName(stage));
        COB1Ostokeyt key;
        // Where the save of a payable puts it: the own invoice number.
        key.OstotilaID = ownNumber != 0 ? ownNumber : list;
        key.Lista = list;
        key.ToimitusID = supplier;
        key.Laskupaiva = invoiceDate;
        key.Sisainenlasku = ownNumber;
        ASSERT_EQ(keys.AppendObject(&key), 0);
    }

    // The header is tied to its purchase by the list number alone. A list for which this is not
    // called has no currency, which is the case of invoice 305.
    void AddOrder(int list, const char* currency) {
        TDB1AOstotila orders(db(), true);
        COB1Ostotila header;
        header.Ostolista = list;
        header.Valuutta = QString::fromLatin1(currency);
        ASSERT_EQ(orders.AppendObject(&header), 0);
    }

    void AddRows(const std::vector<PurchaseLine>& lines) {
        for (const PurchaseLine& line : lines) {
            // A new record for each line keeps values of the previous one from carrying over into
            // fields that FillPurchaseRow does not set.
            COB1Ostorivi row;
            FillPurchaseRow(line, row);
            ASSERT_EQ(rows.AppendObject(&row), 0);
        }
    }

    TDB1AOstorivi rows{db(), false};
};

// Supplier 40's invoices 301 (open, EUR), 302 (paid, SEK) and 305 (open, no
// order header) in 2024, 304 (paid) in 2025; 303 is another supplier's.
class SupplierProductsTest : public PurchaseReportTest {
protected:
    SupplierProductsTest() {
        // The last argument is the invoice's own number, which the lines are expected to show in
        // LASKUNO. It differs from the list number on purpose, so a lookup that uses the wrong one
        // of the two gives a visibly wrong result.
        AddKey(PurchaseState::kPayable, 301, 40, ReportDay(2024, 3, 10), 7001);
        AddKey(PurchaseState::kPaid, 302, 40, ReportDay(2024, 4, 5), 7002);
        AddKey(PurchaseState::kPayable, 303, 41, ReportDay(2024, 3, 11), 7003);
        AddKey(PurchaseState::kPaid, 304, 40, ReportDay(2025, 1, 2), 7004);
        AddKey(PurchaseState::kPayable, 305, 40, ReportDay(2024, 3, 12), 7005);
        AddOrder(301, "EUR");
        AddOrder(302, "SEK");
        AddOrder(303, "EUR");
        AddOrder(304, "EUR");
        // An order whose list number is invoice 302's own number.
        AddOrder(7002, "USD");
        AddRows({
            {301, 1, 500, "ab", "P-500", 10, 2.0},
            {301, 2, 0, "AB", "Rahti", 1, 15.0},
            // A quantity that is zero at two decimals.
            {301, 3, 600, "CD", "P-600", 0.004, 9.0},
            {302, 1, 500, "AB", "P-500", 5, 3.0},
            {302, 2, 0, "AB", "Pakkaus", 2, 4.0},
            {305, 1, 500, "AB", "P-500", 5, 2.2},
            {305, 2, 700, "CD", "P-700", 1, 100.0, 1.0, 0, 0, 0, 24.0},
            {303, 1, 500, "AB", "P-500", 99, 1.0},
            {304, 1, 500, "AB", "P-500", 99, 1.0},
        });
        report.PrepareWorkTable(QStringLiteral("RAP102"), 1);
    }

    // (product number, quantity, total) of each line, in product-number order.
    std::vector<std::tuple<QString, double, double>> Summary() {
        // The order is checked on the lines as shown, and only then are they sorted. Lines of one
        // product may come in either order among themselves, so the sort by number, quantity and
        // total gives them a fixed place; expected lists must be written in that sorted order.
        std::vector<std::tuple<QString, double, double>> lines;
        QString previous;
        for (const DO3Raportti& line : ShownRows(report)) {
            EXPECT_LE(previous, line.NIMI) << "lines in product-number order";
            previous = line.NIMI;
            lines.emplace_back(line.NIMI, line.SUMMA1, line.SUMMA4);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // Leaves out invoice 304, dated 2 January 2025, whose quantity of 99 would stand out in the
    // sums if the period were ignored.
    ReportCriteria Year2024() const { return Period(ReportDay(2024, 1, 1), ReportDay(2024, 12, 31)); }

    TDR3Toimtuote report{nullptr, &database()};
};

// Runs each row choice over the same data. For products in 2024, P-500 adds up 10 + 5 + 5 = 20
// pieces and 20 + 15 + 11 = 46, and P-700 brings the total to 146. The rows without a product, 1 x
// 15 and 2 x 4, add 23 and make it 169. P-600 appears in no expected list because its quantity is
// zero at two decimals.
TEST_F(SupplierProductsTest, RowChoicesCountAndGroupTheRows) {
    namespace Rows = SupplierProductRows;
    using Lines = std::vector<std::tuple<QString, double, double>>;
    struct Case {
        int choice;
        QString group;
        bool withPeriod;
        Lines expected;
        double total;
    };
    const Case cases[] = {
        {Rows::kStockRows, {}, true, {{"P-500", 5, 11}, {"P-500", 5, 15}, {"P-500", 10, 20}, {"P-700", 1, 100}}, 146},
        {Rows::kStockProducts, {}, true, {{"P-500", 20, 46}, {"P-700", 1, 100}}, 146},
        {Rows::kAllRows,
         {},
         true,
         {{"P-500", 5, 11},
          {"P-500", 5, 15},
          {"P-500", 10, 20},
          {"P-700", 1, 100},
          {"Pakkaus", 2, 8},
          {"Rahti", 1, 15}},
         169},
        // Every row without a product folds into the line of the first one.
        {Rows::kAllProducts, {}, true, {{"P-500", 20, 46}, {"P-700", 1, 100}, {"Rahti", 3, 23}}, 169},
        // The group is compared without regard to case.
        {Rows::kStockRows, QStringLiteral("ab"), true, {{"P-500", 5, 11}, {"P-500", 5, 15}, {"P-500", 10, 20}}, 46},
        {Rows::kAllProducts, QStringLiteral("Ab"), true, {{"P-500", 20, 46}, {"Rahti", 3, 23}}, 69},
        // Without dates every open and paid invoice of the supplier counts.
        {Rows::kStockProducts, {}, false, {{"P-500", 119, 145}, {"P-700", 1, 100}}, 245},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.choice << " group " << c.group.toStdString());
        report.RowChoice = c.choice;
        // One report object serves all cases, so lines left over from the previous build would
        // show up as a mismatch. Without the period invoice 304 joins in, taking P-500 to 119
        // pieces and 145.
        report.Build(c.withPeriod ? Year2024() : ReportCriteria{}, 40, c.group);
        ASSERT_EQ(report.Ready, 1);
        // The tuples compare their doubles exactly, with no tolerance, so figures added to the
        // fixture must give sums that match to the last bit.
        EXPECT_EQ(Summary(), c.expected);
        EXPECT_DOUBLE_EQ(report.Total, c.total);
    }
}

// A summed line takes its sums from all its rows but its invoice, date, currency and unit price
// from the first one read. Here that is row 301/1, so the unit price stays 2.0 while the average
// is 46 / 20 = 2.3.
TEST_F(SupplierProductsTest, SummedLinesKeepTheFirstRowAndAverageThePrice) {
    report.RowChoice = SupplierProductRows::kStockProducts;
    report.Build(Year2024(), 40, {});
    const std::deque<DO3Raportti> lines = ShownRows(report);
    ASSERT_EQ(lines.size(), 2u);
    const DO3Raportti& screw = lines[0];
    EXPECT_EQ(screw.LISTA, 500);
    EXPECT_EQ(screw.RIVI, 0);
    EXPECT_DOUBLE_EQ(screw.SUMMA3, 46.0 / 20.0) << "Keskihinta is total / quantity";
    EXPECT_DOUBLE_EQ(screw.SUMMA2, 2.0) << "the unit price of the first row";
    EXPECT_EQ(screw.LASKUNO, 7001) << "the open invoices are read first";
    EXPECT_EQ(screw.LASKUPAIVA, ReportDay(2024, 3, 10));
    EXPECT_EQ(screw.VALUUTTA, "EUR");
    EXPECT_DOUBLE_EQ(lines[1].SUMMA6, 24.0) << "the VAT % the row is taxed at";
}

TEST_F(SupplierProductsTest, EachRowCarriesItsInvoiceAndItsOrdersCurrency) {
    report.RowChoice = SupplierProductRows::kAllRows;
    report.Build(Year2024(), 40, {});
    // Invoice number and product number together identify a line here, because no invoice of the
    // fixture has the same product number twice. A repeated one would silently overwrite the
    // earlier entry.
    std::map<std::pair<int, QString>, std::pair<QString, int>> byInvoice;
    std::set<std::pair<int, int>> keys;
    for (const DO3Raportti& line : ShownRows(report)) {
        byInvoice[{line.LASKUNO, line.NIMI}] = {line.VALUUTTA, line.LASKUPAIVA};
        // Product 500 is on three invoices, so the six lines stay apart only if the pair of LISTA
        // and RIVI differs for each of them.
        keys.insert({line.LISTA, line.RIVI});
    }
    EXPECT_EQ(keys.size(), 6u) << "every row its own line";
    EXPECT_EQ(byInvoice.at({7001, "Rahti"}).first, "EUR");
    EXPECT_EQ(byInvoice.at({7002, "Pakkaus"}).first, "SEK") << "the currency of the invoice's own order";
    EXPECT_EQ(byInvoice.at({7002, "P-500"}), std::make_pair(QStringLiteral("SEK"), ReportDay(2024, 4, 5)));
    EXPECT_EQ(byInvoice.at({7005, "P-700"}).first, "") << "no order header";
}

TEST_F(SupplierProductsTest, SortsByNameAndBuildsNothingWithoutASupplier) {
    report.RowChoice = SupplierProductRows::kAllProducts;
    report.SortCode = SupplierProductsSortCode(1);
    report.Build(Year2024(), 40, {});
    // Three names are expected from four product numbers, since Pakkaus has no product and is
    // summed into the line that Rahti started.
    std::vector<QString> names;
    for (const DO3Raportti& line : ShownRows(report))
        names.push_back(line.TEKSTI1);
    EXPECT_EQ(names, (std::vector<QString>{"Nimi P-500", "Nimi P-700", "Nimi Rahti"}));

    // Comes after a build that gave lines, so the empty result shows that a build without a
    // supplier also removes the earlier lines.
    report.Build(Year2024(), 0, {});
    EXPECT_EQ(report.Ready, 0);
    EXPECT_TRUE(ShownRows(report).empty());
    EXPECT_EQ(SupplierProductsSortCode(0), 110);
    EXPECT_EQ(SupplierProductsSortCode(2), -1);
}

// Product 500 bought from two suppliers through every stage.
class PurchaseHistoryTest : public PurchaseReportTest {
protected:
    // The suppliers are saved first because their record ids go into the keys and rows below.
    // Lists 307, 308 and 309 have arrival dates inside 2024, so it is their stage that keeps them
    // out of the report. Lists 311 and 312 get no key at all; 311 is still counted, so it is the
    // date that drops 312.
    PurchaseHistoryTest() {
        ruuvi = AddSupplier(QStringLiteral("Ruuvitehdas Oy"));
        toinen = AddSupplier(QStringLiteral("Toinen Oy"));
        AddKey(PurchaseState::kPayable, 301, ruuvi, ReportDay(2024, 3, 10));
        AddKey(PurchaseState::kPaid, 302, ruuvi, ReportDay(2024, 4, 5));
        AddKey(PurchaseState::kWaitingForInvoice, 306, toinen, 0);
        AddKey(PurchaseState::kWaitingForDelivery, 307, ruuvi, 0);
        AddKey(PurchaseState::kBackOrder, 308, ruuvi, 0);
        AddKey(PurchaseState::kProcessed, 309, ruuvi, 0);
        AddKey(PurchaseState::kPayable, 310, 999, ReportDay(2024, 6, 10));
        AddRows({
            {301, 1, 500, "AB", "P-500", 10, 2.0, 1.0, ReportDay(2024, 3, 1), ruuvi, 24.0},
            {301, 2, 600, "AB", "P-600", 7, 2.0, 1.0, ReportDay(2024, 3, 1), ruuvi},
            // A credit row: the negative multiplier gives a negative price.
            {302, 1, 500, "AB", "P-500", 5, 3.125, -1.0, ReportDay(2024, 4, 1), ruuvi},
            {306, 1, 500, "AB", "P-500", 4, 1.5, 2.0, ReportDay(2024, 2, 1), toinen},
            {307, 1, 500, "AB", "P-500", 50, 1.0, 1.0, ReportDay(2024, 2, 15), ruuvi},
            {308, 1, 500, "AB", "P-500", 50, 1.0, 1.0, ReportDay(2024, 2, 16), ruuvi},
            {309, 1, 500, "AB", "P-500", 50, 1.0, 1.0, ReportDay(2024, 2, 17), ruuvi},
            // Its supplier is not found.
            {310, 1, 500, "AB", "P-500", 1, 8.0, 1.0, ReportDay(2024, 6, 1), 999},
            // Counted in the total, not listed.
            {311, 1, 500, "AB", "P-500", 0.001, 8.0, 1.0, ReportDay(2024, 3, 5), ruuvi},
            {312, 1, 500, "AB", "P-500", 70, 8.0, 1.0, ReportDay(2023, 12, 31), ruuvi},
        });
        // List 900 goes into a table of its own, apart from the other purchase rows, and the
        // arrival search is expected to bring both together in date order.
        TDB1ASapeihin unpriced(db(), true);
        COB1Ostorivi received;
        FillPurchaseRow({900, 1, 500, "AB", "P-500", 3, 2.5, 1.0, ReportDay(2024, 5, 1), ruuvi}, received);
        // A constructor cannot use ASSERT_EQ, which returns from the function, so a failed append
        // is reported here and the setup continues.
        EXPECT_EQ(unpriced.AppendObject(&received), 0);
        report.PrepareWorkTable(QStringLiteral("RAP55"), 1);
    }

    std::int32_t AddSupplier(const QString& name) {
        CBUS3Toimitta business(std::make_unique<TDB3Toimitta>(&database(), true));
        DO3Toimitta* s = business.Supplier();
        s->AAKKOSID = name.toUpper();
        s->TOIMITTANO = ++suppliers_;
        s->SetNamesAndAddress(name, "", "", "Tehdaskatu 5", "33100 TAMPERE", "", "FI");
        EXPECT_EQ(business.Save(1), 0);
        // The record is reached through a plain pointer obtained from business, so the id is
        // copied out while business still exists.
        return s->RecordId;
    }

    std::int32_t ruuvi = 0;
    std::int32_t toinen = 0;
    TDR3Tuoteostohis report{nullptr, &database()};

private:
    int suppliers_ = 0;
};

// (list, arrival, invoice date, supplier) of each line in the order shown.
std::vector<std::tuple<int, int, int, QString>> HistoryLines(TDR3Raportti& report) {
    std::vector<std::tuple<int, int, int, QString>> lines;
    for (const DO3Raportti& line : ShownRows(report))
        lines.emplace_back(line.LISTA, line.PAIVA1, line.LASKUPAIVA, line.NIMI);
    return lines;
}

// The expected order follows the arrival dates, not the list numbers: 306 comes first and 900
// stands between 302 and 310. A list without an invoice date shows 0, and an unknown supplier
// gives an empty name but keeps its line.
TEST_F(PurchaseHistoryTest, ByArrivalListsTheReceivedRowsWithTheirInvoiceDates) {
    report.Build(Period(ReportDay(2024, 1, 1), ReportDay(2024, 12, 31)), PurchaseHistorySearch::kByArrival, 500);
    ASSERT_EQ(report.Ready, 1);
    using L = std::tuple<int, int, int, QString>;
    EXPECT_EQ(HistoryLines(report), (std::vector<L>{
                                        L{306, ReportDay(2024, 2, 1), 0, "Toinen Oy"},
                                        L{301, ReportDay(2024, 3, 1), ReportDay(2024, 3, 10), "Ruuvitehdas Oy"},
                                        L{302, ReportDay(2024, 4, 1), ReportDay(2024, 4, 5), "Ruuvitehdas Oy"},
                                        L{900, ReportDay(2024, 5, 1), 0, "Ruuvitehdas Oy"},
                                        L{310, ReportDay(2024, 6, 1), ReportDay(2024, 6, 10), ""},
                                    }));
    // The last term is row 311, too small to be listed yet part of the total. The 50s of the
    // earlier stages and the 70 from 2023 are not in it.
    EXPECT_DOUBLE_EQ(report.QuantityTotal, 4 + 10 + 5 + 3 + 1 + 0.001);
    // 900, then 301 and 302 of the same supplier, 306, 310 and 311.
    EXPECT_EQ(report.SupplierReads, 4);

    std::map<int, DO3Raportti> byList;
    // Each list has one row of product 500, so keying by list loses no line.
    for (const DO3Raportti& line : ShownRows(report))
        byList[line.LISTA].Assign(&line);
    EXPECT_DOUBLE_EQ(byList[302].SUMMA2, -3.13) << "negated for a negative multiplier, rounded half away";
    EXPECT_DOUBLE_EQ(byList[306].SUMMA2, 3.0) << "the price times the multiplier";
    EXPECT_DOUBLE_EQ(byList[301].SUMMA3, 24.0);
    EXPECT_EQ(byList[301].RIVI, 1);
    EXPECT_EQ(byList[301].TEKSTI1, "kpl");
}

// Here the period applies to the invoice date and may be left open. Lists 306 and 900 have no
// invoice date and drop out, which leaves 10 + 5 + 1 = 16 pieces.
TEST_F(PurchaseHistoryTest, ByInvoiceDateListsOnlyInvoicedRowsInInvoiceDateOrder) {
    using L = std::tuple<int, int, int, QString>;
    report.Build(ReportCriteria{}, PurchaseHistorySearch::kByInvoice, 500);
    ASSERT_EQ(report.Ready, 1);
    EXPECT_EQ(HistoryLines(report), (std::vector<L>{
                                        L{301, ReportDay(2024, 3, 1), ReportDay(2024, 3, 10), "Ruuvitehdas Oy"},
                                        L{302, ReportDay(2024, 4, 1), ReportDay(2024, 4, 5), "Ruuvitehdas Oy"},
                                        L{310, ReportDay(2024, 6, 1), ReportDay(2024, 6, 10), ""},
                                    }));
    EXPECT_DOUBLE_EQ(report.QuantityTotal, 16);

    // With only a start of 1 April, list 301, invoiced on 10 March, falls away and 302 and 310
    // remain.
    report.Build(Period(ReportDay(2024, 4, 1), 0), PurchaseHistorySearch::kByInvoice, 500);
    EXPECT_EQ(HistoryLines(report).size(), 2u);
    EXPECT_EQ(std::get<0>(HistoryLines(report).front()), 302);

    // Product 0 means none chosen: nothing is built, and the lines of the previous build are gone
    // as well.
    report.Build(ReportCriteria{}, PurchaseHistorySearch::kByInvoice, 0);
    EXPECT_EQ(report.Ready, 0);
    EXPECT_TRUE(ShownRows(report).empty());
}

} // namespace
} // namespace orvel
