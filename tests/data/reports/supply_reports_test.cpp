#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/parties/party_business.h"
#include "data/parties/party_tables.h"
#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/product_backlog.h"
#include "data/reports/product_order_comparison.h"
#include "data/reports/report_row.h"
#include "data/reports/supplier_deliveries.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/data/reports/open_order_tables.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace orvel {
namespace {

int SupplyDay(int month, int day) {
    return DateToDayNumber(QDate(2025, month, day));
}

std::deque<DO3Raportti> SupplyLines(TDR3Raportti& table) {
    std::deque<DO3Raportti> lines;
    for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
        table.ReadFields(&lines.emplace_back());
    table.VEKTable.First();
    return lines;
}

// Sales orders, purchase orders and the arrival list on a fresh store, with
// the stage tables the three reports read.
class SupplyReports : public test::OlderFamilyTest {
protected:
    void SetUp() override { test::CreateOpenOrderTables(db()); }

    struct SalesLine {
        int product;
        QString group;
        double quantity;
        double euroPrice; // without VAT
        int day = 0;
    };

    // A sales order in a stage: its key row (delivery customer, Tilapaiva),
    // its header and its rows, priced in markkas as the rows are stored.
    void AddSalesOrder(const char* stage, int list, int deliveryCustomer, const QString& deliveryName, int keyDay,
                       int headerDay, const std::vector<SalesLine>& lines) {
        TDB1AMyynkeyt keys(db(), true, QString::fromLatin1(stage));
        COB1Myynkeyt key;
        key.Lista = list;
        key.Index = list;
        key.Tilapaiva = keyDay;
        key.ToimasID = deliveryCustomer;
        ASSERT_EQ(keys.AppendObject(&key), 0);
        TDB1AMyyntila headers(db(), true);
        COB1Myyntila header;
        header.Myyntilista = list;
        header.Toimnimi = deliveryName;
        header.Toimpaiva = headerDay;
        header.Valuutta = QStringLiteral("EUR");
        ASSERT_EQ(headers.AppendObject(&header), 0);
        TDB1AMyynrivi rows(db(), true);
        int rivi = 1;
        for (const SalesLine& line : lines) {
            COB1Myynrivi row;
            row.Lista = list;
            row.Rivi = static_cast<std::int16_t>(rivi);
            row.MyynriviID = list * 100 + rivi++;
            row.Tuoteindex = line.product;
            row.Ryhma = line.group;
            row.Tuotenumero = QStringLiteral("N%1").arg(line.product);
            row.Tuotenimi = QStringLiteral("Tuote %1").arg(line.product);
            row.Yksikko = QStringLiteral("kpl");
            row.Maara = line.quantity;
            row.Hinta = line.euroPrice * FimPerEur;
            row.Ostohinta = line.euroPrice / 2; // half the price, in euros
            row.Maksalvpros = 255;
            row.Paiva = line.day;
            ASSERT_EQ(rows.AppendObject(&row), 0);
        }
    }

    // The parts of an order one by one, for orders met in an order of
    // their own: a key row with its own Index, a header, a row.
    void AddKeyRow(const char* stage, int list, int index, int deliveryCustomer) {
        TDB1AMyynkeyt keys(db(), true, QString::fromLatin1(stage));
        COB1Myynkeyt key;
        key.Lista = list;
        key.Index = index;
        key.ToimasID = deliveryCustomer;
        ASSERT_EQ(keys.AppendObject(&key), 0);
    }
    void AddHeader(int list, const QString& deliveryName, int deliveryDay) {
        TDB1AMyyntila headers(db(), true);
        COB1Myyntila header;
        header.Myyntilista = list;
        header.Toimnimi = deliveryName;
        header.Toimpaiva = deliveryDay;
        ASSERT_EQ(headers.AppendObject(&header), 0);
    }
    void AddRow(int list, int rivi, int product, double quantity) {
        TDB1AMyynrivi rows(db(), true);
        COB1Myynrivi row;
        row.Lista = list;
        row.Rivi = static_cast<std::int16_t>(rivi);
        row.MyynriviID = list * 100 + rivi;
        row.Tuoteindex = product;
        row.Maara = quantity;
        row.Hinta = 10 * FimPerEur;
        ASSERT_EQ(rows.AppendObject(&row), 0);
    }

    struct PurchaseLine {
        int product;
        double quantity;
        int deliveryDay = 0;
        double price = 10;
    };

    void AddPurchaseOrder(int state, int list, int supplier, const QString& supplierName, int keyDay, int headerDay,
                          const std::vector<PurchaseLine>& lines) {
        TDB1AOstokeyt keys(db(), true, PurchaseStageTableName(state));
        COB1Ostokeyt key;
        key.Lista = list;
        key.OstotilaID = keyDay + kDayNumberOffset;
        key.Tilapaiva = keyDay;
        key.ToimitusID = supplier;
        ASSERT_EQ(keys.AppendObject(&key), 0);
        TDB1AOstotila headers(db(), true);
        COB1Ostotila header;
        header.Ostolista = list;
        header.Toimittajanimi = supplierName;
        header.Toimpaiva = headerDay;
        ASSERT_EQ(headers.AppendObject(&header), 0);
        TDB1AOstorivi rows(db(), true);
        int rivi = 1;
        for (const PurchaseLine& line : lines) {
            COB1Ostorivi row;
            row.Ostolista = list;
            row.Ostorivi = static_cast<std::int16_t>(rivi++);
            row.TuoteID = line.product;
            row.Tuotenumero = line.product != 0 ? QStringLiteral("P%1").arg(line.product) : QStringLiteral("VAPAA");
            row.Tuotenimi = QStringLiteral("Nimi %1").arg(line.product);
            row.Maara = line.quantity;
            row.Hinta = line.price;
            row.Toimpaiva = line.deliveryDay;
            ASSERT_EQ(rows.AppendObject(&row), 0);
        }
    }
};

// The open sales rows of product 7 (and of other products) in every stage.
class ProductBacklog : public SupplyReports {
protected:
    void SetUp() override {
        SupplyReports::SetUp();
        // Delivery customer 5 in two orders under two delivery names.
        AddSalesOrder("LAHELUPA", 1, 5, "Asiakas A", SupplyDay(3, 1), SupplyDay(3, 20),
                      {{7, "AB", 2, 10}, {8, "AB", 1, 99}, {7, "AB", 0.004, 10}});
        AddSalesOrder("JALKTOIM", 2, 5, "Asiakas A toinen", SupplyDay(4, 1), SupplyDay(4, 20),
                      {{7, "AB", 3, 20, SupplyDay(4, 2)}});
        // A free item: no net amount, no margin per cent.
        AddSalesOrder("LASKLUPA", 3, 6, "Asiakas B", SupplyDay(5, 1), SupplyDay(5, 20), {{7, "ab", 1, 0}});
        AddSalesOrder("LASKUTUS", 4, 5, "Asiakas A", SupplyDay(6, 1), SupplyDay(6, 20), {{7, "AB", 10, 1}});
        // Samples are not a backlog stage.
        AddSalesOrder("NAYTTEET", 5, 5, "Näyte", SupplyDay(3, 1), SupplyDay(3, 1), {{7, "AB", 50, 1}});
        // Rows without a product in the group.
        AddSalesOrder("LAHELUPA", 6, 7, "Asiakas C", SupplyDay(3, 5), SupplyDay(3, 25),
                      {{0, "AB", 1, 4}, {0, "AB", 2, 4}});
        report.PrepareWorkTable(QStringLiteral("RAP53"), 1);
        group.PrepareWorkTable(QStringLiteral("RAP116"), 1);
    }

    TDR3Tuotetilkan report{db(), &database()};
    TDR3Tuoteryhtilkan group{db(), &database()};
};

TEST_F(ProductBacklog, StagesAndPeriodChooseTheOrdersOfTheProduct) {
    const OrderStageMask defaultMask = kStageLahelupa | kStageJalktoim | kStageLasklupa;
    const struct {
        OrderStageMask mask;
        int from, to;
        std::vector<int> lists;
    } cases[] = {
        {defaultMask, 0, 0, {1, 2, 3}},
        // Lines in key order: delivery customer, then the line counter.
        {kAllOrderStages, 0, 0, {1, 2, 4, 3}},
        {kStageJalktoim | kStageLaskutus, 0, 0, {2, 4}},
        {0, 0, 0, {}},
        // The period reads the key rows' Tilapaiva, not the rows' dates.
        {kAllOrderStages, SupplyDay(3, 15), SupplyDay(5, 31), {2, 3}},
        {kAllOrderStages, SupplyDay(4, 2), 0, {4, 3}},
        {kAllOrderStages, 0, SupplyDay(3, 31), {1}},
    };
    for (const auto& c : cases) {
        ReportCriteria period;
        period.DateFrom = c.from;
        period.DateTo = c.to;
        report.Build(period.DateRangeCondition(QStringLiteral("Tilapaiva")), 7, ProductRowChoice::StockItemised,
                     c.mask);
        EXPECT_EQ(report.Ready, 1);
        std::vector<int> lists;
        for (const DO3Raportti& line : SupplyLines(report))
            lists.push_back(line.LASKUNO);
        EXPECT_EQ(lists, c.lists) << int(c.mask) << " " << c.from << " " << c.to;
    }
}

TEST_F(ProductBacklog, ItemisedLinesCarryTheRowAndItsOrder) {
    report.Build(store::FilterExpr(), 7, ProductRowChoice::StockItemised, kStageLahelupa | kStageLasklupa);
    const std::deque<DO3Raportti> lines = SupplyLines(report);
    ASSERT_EQ(lines.size(), 2u);
    // Order 1: 2 x 10 EUR, the header's delivery date for a row without its own.
    EXPECT_EQ(lines[0].LISTA, 5);
    EXPECT_EQ(lines[0].RIVI, 0);
    EXPECT_EQ(lines[0].NIMI, "Asiakas A");
    EXPECT_EQ(lines[0].LASKUPAIVA, SupplyDay(3, 20));
    EXPECT_EQ(lines[0].VALUUTTA, "EUR");
    EXPECT_DOUBLE_EQ(lines[0].ALVOSUUS, 25.5);
    EXPECT_DOUBLE_EQ(lines[0].SUMMA1, 2);
    EXPECT_DOUBLE_EQ(lines[0].SUMMA2, 10);
    EXPECT_DOUBLE_EQ(lines[0].SUMMA4, 20);
    EXPECT_GT(lines[0].SUMMA6, 0);
    // The free item after it shows margin per cent 0.
    EXPECT_EQ(lines[1].LISTA, 6);
    EXPECT_EQ(lines[1].RIVI, 1);
    EXPECT_DOUBLE_EQ(lines[1].SUMMA4, 0);
    EXPECT_DOUBLE_EQ(lines[1].SUMMA6, 0);
    EXPECT_DOUBLE_EQ(report.QuantityTotal, 3);
    EXPECT_DOUBLE_EQ(report.NetTotal, 20);
}

TEST_F(ProductBacklog, SummedLinesJoinOneDeliveryCustomersOrders) {
    report.Build(store::FilterExpr(), 7, ProductRowChoice::StockSummed, kStageLahelupa | kStageJalktoim);
    const std::deque<DO3Raportti> lines = SupplyLines(report);
    ASSERT_EQ(lines.size(), 1u);
    const DO3Raportti& line = lines[0];
    EXPECT_EQ(line.LISTA, 5);
    EXPECT_EQ(line.RIVI, 0);
    EXPECT_EQ(line.NIMI, "Asiakas A");
    EXPECT_DOUBLE_EQ(line.SUMMA1, 5);
    EXPECT_DOUBLE_EQ(line.SUMMA4, 80);
    // The average net unit price.
    EXPECT_DOUBLE_EQ(line.SUMMA2, 16);
    EXPECT_DOUBLE_EQ(line.SUMMA3, 16);
    EXPECT_NEAR(line.SUMMA6, line.SUMMA5 / line.SUMMA4 * 100, 1e-9);

    // Another delivery customer stays on a line of its own.
    report.Build(store::FilterExpr(), 7, ProductRowChoice::StockSummed, kAllOrderStages);
    std::vector<std::pair<int, double>> keys;
    for (const DO3Raportti& l : SupplyLines(report))
        keys.emplace_back(l.LISTA, l.SUMMA1);
    EXPECT_EQ(keys, (std::vector<std::pair<int, double>>{{5, 15}, {6, 1}}));
}

TEST_F(ProductBacklog, GroupMatchesItsCodeExactlyAndSumsByProduct) {
    group.Build(store::FilterExpr(), QStringLiteral("AB"), ProductRowChoice::StockItemised, kAllOrderStages);
    std::vector<int> lists;
    for (const DO3Raportti& line : SupplyLines(group))
        lists.push_back(line.LASKUNO);
    // Order 3's row is in group "ab": not counted. Key order: product, then the line counter.
    EXPECT_EQ(lists, (std::vector<int>{6, 6, 1, 2, 4, 1}));

    group.Build(store::FilterExpr(), QStringLiteral("AB"), ProductRowChoice::StockSummed, kAllOrderStages);
    std::vector<std::pair<int, double>> products;
    for (const DO3Raportti& line : SupplyLines(group)) {
        products.emplace_back(line.LISTA, line.SUMMA1);
        EXPECT_EQ(line.TEKSTI1, "kpl");
    }
    // The rows without a product share line 0.
    EXPECT_EQ(products, (std::vector<std::pair<int, double>>{{0, 3}, {7, 15}, {8, 1}}));

    group.Build(store::FilterExpr(), QStringLiteral("ab"), ProductRowChoice::StockItemised, kAllOrderStages);
    ASSERT_EQ(SupplyLines(group).size(), 1u);
    EXPECT_EQ(SupplyLines(group)[0].LASKUNO, 3);
}

TEST_F(ProductBacklog, NothingFoundLeavesAnEmptyReadyTableWithZeroTotals) {
    report.Build(store::FilterExpr(), 999, ProductRowChoice::StockItemised, kAllOrderStages);
    EXPECT_EQ(report.Ready, 1);
    EXPECT_TRUE(SupplyLines(report).empty());
    EXPECT_DOUBLE_EQ(report.QuantityTotal, 0);
    EXPECT_DOUBLE_EQ(report.MarginTotal, 0);
}

// Product 9's rows met stage by stage, in each stage by the key rows' Index
// (not their list numbers or the order they were written in), in each order
// by row number; a list in two stages is met in both, and a key row whose
// header is missing gives nothing.
TEST_F(ProductBacklog, LinesFollowTheStagesThenTheKeyRowsThenTheRowNumbers) {
    AddHeader(20, QStringLiteral("Ensimmäinen"), SupplyDay(3, 1));
    AddRow(20, 2, 9, 1);
    AddRow(20, 1, 9, 2);
    AddHeader(21, QStringLiteral("Toinen"), SupplyDay(3, 2));
    AddRow(21, 1, 9, 3);
    AddRow(21, 2, 9, 4);
    AddRow(30, 1, 9, 50);
    AddKeyRow("JALKTOIM", 21, 0, 8);
    AddKeyRow("LAHELUPA", 20, 2, 8);
    AddKeyRow("LAHELUPA", 21, 1, 8);
    AddKeyRow("LAHELUPA", 30, 0, 8);

    report.Build(store::FilterExpr(), 9, ProductRowChoice::StockItemised, kStageLahelupa | kStageJalktoim);
    ASSERT_EQ(report.Ready, 1);
    std::vector<std::pair<int, double>> met;
    for (const DO3Raportti& line : SupplyLines(report))
        met.emplace_back(line.LASKUNO, line.SUMMA1);
    EXPECT_EQ(met, (std::vector<std::pair<int, double>>{{21, 3}, {21, 4}, {20, 2}, {20, 1}, {21, 3}, {21, 4}}));

    // Summed, the line keeps the texts of the first row met.
    report.Build(store::FilterExpr(), 9, ProductRowChoice::StockSummed, kStageLahelupa | kStageJalktoim);
    const std::deque<DO3Raportti> lines = SupplyLines(report);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].NIMI, "Toinen");
    EXPECT_EQ(lines[0].LASKUNO, 21);
    EXPECT_EQ(lines[0].LASKUPAIVA, SupplyDay(3, 2));
    EXPECT_DOUBLE_EQ(lines[0].SUMMA1, 17);
}

class SupplierDeliveries : public SupplyReports {
protected:
    void SetUp() override {
        SupplyReports::SetUp();
        AddPurchaseOrder(PurchaseState::kWaitingForDelivery, 901, 55, "Toimittaja", SupplyDay(3, 10), 0,
                         {{101, 2, SupplyDay(3, 20), 10},
                          {0, 1, 0, 4},
                          // Zero at two decimals.
                          {101, 0.005, SupplyDay(3, 1)}});
        AddPurchaseOrder(PurchaseState::kBackOrder, 902, 55, "Toimittaja", SupplyDay(2, 1), 0,
                         {{101, 3, SupplyDay(4, 5), 20}, {102, 4, SupplyDay(3, 15)}, {0, 5, SupplyDay(5, 1)}});
        AddPurchaseOrder(PurchaseState::kWaitingForDelivery, 903, 66, "Muu", SupplyDay(3, 10), 0, {{101, 9}});
        report.PrepareWorkTable(QStringLiteral("RAP103"), 1);
    }

    struct Line {
        int lista, rivi;
        QString number;
        double quantity;
        int day;
        QString stage;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> Built() {
        std::vector<Line> lines;
        for (const DO3Raportti& l : SupplyLines(report))
            lines.push_back({l.LISTA, l.RIVI, l.NIMI, l.SUMMA1, l.LASKUPAIVA, l.TEKSTI2});
        return lines;
    }

    TDR3Toimtilkan report{db(), &database()};
};

TEST_F(SupplierDeliveries, RowChoicesGiveTheSuppliersLinesByDeliveryDate) {
    const QString waiting = QStringLiteral("Odot.toim");
    const QString back = QStringLiteral("Os.jalkto");
    const struct {
        ProductRowChoice choice;
        std::vector<Line> lines;
    } cases[] = {
        {ProductRowChoice::StockItemised,
         {{102, 2, "P102", 4, SupplyDay(3, 15), back},
          {101, 0, "P101", 2, SupplyDay(3, 20), waiting},
          {101, 1, "P101", 3, SupplyDay(4, 5), back}}},
        // A row without a product has a line of its own, dated by its key row when it has no date.
        // Its line key and row number both come from the line counter.
        {ProductRowChoice::AllItemised,
         {{1, 2, "VAPAA", 1, SupplyDay(3, 10), waiting},
          {102, 4, "P102", 4, SupplyDay(3, 15), back},
          {101, 0, "P101", 2, SupplyDay(3, 20), waiting},
          {101, 3, "P101", 3, SupplyDay(4, 5), back},
          {5, 6, "VAPAA", 5, SupplyDay(5, 1), back}}},
        // Summed: the first row's date and stage.
        {ProductRowChoice::StockSummed,
         {{102, 0, "P102", 4, SupplyDay(3, 15), back}, {101, 0, "P101", 5, SupplyDay(3, 20), waiting}}},
        {ProductRowChoice::AllSummed,
         {{0, 0, "VAPAA", 6, SupplyDay(3, 10), waiting},
          {102, 0, "P102", 4, SupplyDay(3, 15), back},
          {101, 0, "P101", 5, SupplyDay(3, 20), waiting}}},
    };
    for (const auto& c : cases) {
        report.Build(55, 170, c.choice);
        EXPECT_EQ(report.Ready, 1);
        EXPECT_EQ(Built(), c.lines) << static_cast<int>(c.choice);
    }
    // A summed line's net unit price is its net over its quantity.
    report.Build(55, 110, ProductRowChoice::StockSummed);
    const std::deque<DO3Raportti> lines = SupplyLines(report);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].NIMI, "P101");
    EXPECT_DOUBLE_EQ(lines[0].SUMMA4, 2 * 10 + 3 * 20);
    EXPECT_DOUBLE_EQ(lines[0].SUMMA3, 16);
}

TEST_F(SupplierDeliveries, PeriodFiltersTheBuiltLinesAndWideningBringsThemBack) {
    report.Build(55, 170, ProductRowChoice::StockItemised);
    report.ApplyCondition(TDR3Toimtilkan::DeliveryDateCondition(SupplyDay(3, 16), SupplyDay(3, 31)));
    ASSERT_EQ(Built().size(), 1u);
    EXPECT_EQ(Built()[0].number, "P101");
    report.ApplyCondition(TDR3Toimtilkan::DeliveryDateCondition(SupplyDay(3, 1), 0));
    EXPECT_EQ(Built().size(), 3u);
    EXPECT_TRUE(TDR3Toimtilkan::DeliveryDateCondition(0, 0).IsEmpty());
}

TEST_F(SupplierDeliveries, NoSupplierBuildsNothing) {
    report.Build(0, 170, ProductRowChoice::AllItemised);
    EXPECT_EQ(report.Ready, 0);
    EXPECT_TRUE(Built().empty());
}

// The itemised lines are computed by the statement: their amounts must be
// those the row fill gives, to the last bit, with VAT, discount texts of both
// kinds, credit rows and odd prices, at two and at four price decimals.
TEST_F(SupplierDeliveries, ItemisedAmountsAreThoseOfTheRowFill) {
    struct Row {
        double quantity, price;
        const char* discount;
        double vat, multiplier;
    };
    const Row rows[] = {
        {3, 12.345, "", 24, 1},           {2.5, 19.99, "10", 24, 1}, {1, 7.005, "7,5", 0, 1},
        {-4, 3.333, "10+5", 14, 1},       {6, 0.125, "abc", 10, -1}, {1.25, 99.995, "0,004", 25.5, -1},
        {7, 1234.5678, "12.5+2,5", 0, 1}, {0.333, 10.01, "", 24, 0}, {2, 5.5, "3", 24, 1},
    };
    TDB1AOstokeyt keys(db(), true, PurchaseStageTableName(PurchaseState::kWaitingForDelivery));
    COB1Ostokeyt key;
    key.Lista = 950;
    key.OstotilaID = SupplyDay(3, 1) + kDayNumberOffset;
    key.Tilapaiva = SupplyDay(3, 1);
    key.ToimitusID = 77;
    ASSERT_EQ(keys.AppendObject(&key), 0);
    TDB1AOstorivi stored(db(), true);
    std::int16_t written = 0;
    for (const Row& r : rows) {
        COB1Ostorivi row;
        row.Ostolista = 950;
        row.Ostorivi = ++written;
        row.TuoteID = 200 + written;
        row.Maara = r.quantity;
        row.Hinta = r.price;
        row.Alennus = QString::fromUtf8(r.discount);
        row.Sisalvpros = r.vat;
        row.Hyvalvpros = r.vat;
        row.Kerroin = r.multiplier;
        ASSERT_EQ(stored.AppendObject(&row), 0);
    }
    const std::int16_t decimalsBefore = Settings().PurchasePriceDecimals;
    const auto restore = qScopeGuard([decimalsBefore] { Settings().PurchasePriceDecimals = decimalsBefore; });
    for (const int decimals : {2, 4}) {
        Settings().PurchasePriceDecimals = static_cast<std::int16_t>(decimals);
        report.Build(77, -1, ProductRowChoice::StockItemised);
        const std::deque<DO3Raportti> lines = SupplyLines(report);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(written));
        for (std::int16_t i = 0; i < written; ++i) {
            // The row as the table gives it back (VAT in tenths of a per cent).
            COB1Ostorivi row;
            ASSERT_TRUE(stored.LocateKey({950, i + 1}, 2));
            ASSERT_EQ(stored.ReadInto(&row), 0);
            DO3Raportti expected;
            expected.FillFromPurchaseRow(row);
            const DO3Raportti& line = lines[static_cast<std::size_t>(i)];
            EXPECT_EQ(line.LISTA, row.TuoteID);
            EXPECT_EQ(line.RIVI, i);
            EXPECT_EQ(line.SUMMA1, expected.SUMMA1) << i << " at " << decimals;
            EXPECT_EQ(line.SUMMA2, expected.SUMMA2) << i << " at " << decimals;
            EXPECT_EQ(line.SUMMA3, expected.SUMMA3) << i << " at " << decimals;
            EXPECT_EQ(line.SUMMA4, expected.SUMMA4) << i << " at " << decimals;
        }
    }
}

class ProductOrderComparison : public SupplyReports {
protected:
    void SetUp() override {
        SupplyReports::SetUp();
        TDB1ATuotteet products(db(), true);
        COB1Tuotteet product;
        product.TuoteID = 70;
        product.Tuotenumero = QStringLiteral("P70");
        product.Varastossa = 10;
        product.Toimitusaikapv = 14;
        ASSERT_EQ(products.AppendObject(&product), 0);

        CBUS3Toimitta business(std::make_unique<TDB3Toimitta>(&database(), true));
        DO3Toimitta* s = business.Supplier();
        s->AAKKOSID = QStringLiteral("SAAPUJA");
        s->TOIMITTANO = 3;
        s->SetNamesAndAddress(QStringLiteral("Saapuja Oy"), QString(), QString(), QStringLiteral("Tie 1"),
                              QStringLiteral("00100 HELSINKI"), QString(), QString());
        ASSERT_EQ(business.Save(1), 0);
        supplier = s->RecordId;

        AddSalesOrder("LAHELUPA", 11, 1, "Asiakas", 0, SupplyDay(3, 30),
                      {{70, "", 4, 1, SupplyDay(3, 5)}, {70, "", 0, 1}});
        // Without a date of its own the row takes the header's.
        AddSalesOrder("NAYTTEET", 12, 1, "Näyte", 0, SupplyDay(4, 2), {{70, "", 1, 1}, {71, "", 8, 1}});
        AddPurchaseOrder(PurchaseState::kWaitingForDelivery, 21, 3, "Toimittaja Oy", 0, 0, {{70, 3, SupplyDay(3, 1)}});
        AddPurchaseOrder(PurchaseState::kBackOrder, 22, 3, "Toimittaja Oy", 0, SupplyDay(4, 10), {{70, 5, 0}});
        AddArrival(31, supplier, 6, SupplyDay(3, 5), 0);
        // The lead time dates a row that has only its order date.
        AddArrival(32, supplier, 2, 0, SupplyDay(3, 1));
        // Neither date, and no quantity: listed first, the stock unchanged.
        AddArrival(33, 0, 0, 0, 0);
        report.PrepareWorkTable(QStringLiteral("RAP54"), 1);
    }

    void AddArrival(int list, int supplierId, double quantity, int deliveryDay, int orderDay, int product = 70) {
        TDB1ATilatriv arrivals(db(), true);
        COB1Ostorivi row;
        row.Ostolista = list;
        row.Ostorivi = 1;
        row.TuoteID = product;
        row.ToimID = supplierId;
        row.Maara = quantity;
        row.Toimpaiva = deliveryDay;
        row.Tilauspaiva = orderDay;
        ASSERT_EQ(arrivals.AppendObject(&row), 0);
    }

    struct Line {
        int day;
        double sold, ordered, stock;
        int list;
        QString name, stage;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> Built() {
        std::vector<Line> lines;
        for (const DO3Raportti& l : SupplyLines(report))
            lines.push_back({l.LASKUPAIVA, l.SUMMA1, l.SUMMA2, l.SUMMA3, l.LUKU1, l.NIMI, l.TEKSTI1});
        return lines;
    }

    std::int32_t supplier = 0;
    TDR3Tuotetilver report{db(), &database()};
};

TEST_F(ProductOrderComparison, ProjectedStockRunsThroughTheRowsInDateAndKeyOrder) {
    report.Build(70, store::FilterExpr());
    ASSERT_EQ(report.Ready, 1);
    EXPECT_EQ(report.LeadTimeDays, 14);
    const std::vector<Line> expected{
        {0, 0, 0, 10, 33, "", "Saap.lista"},
        {SupplyDay(3, 1), 0, 3, 13, 21, "Toimittaja Oy", "Odot.toim"},
        // On one day: sales first, then the arrival list.
        {SupplyDay(3, 5), 4, 0, 9, 11, "Asiakas", "Lähetys"},
        {SupplyDay(3, 5), 0, 6, 15, 31, "Saapuja Oy", "Saap.lista"},
        {SupplyDay(3, 15), 0, 2, 17, 32, "Saapuja Oy", "Saap.lista"},
        {SupplyDay(4, 2), 1, 0, 16, 12, "Näyte", "Näytteet"},
        {SupplyDay(4, 10), 0, 5, 21, 22, "Toimittaja Oy", "Os.jalkto"},
    };
    EXPECT_EQ(Built(), expected);

    // A period shows only its rows; their stock counts every earlier row.
    ReportCriteria april;
    april.DateFrom = SupplyDay(4, 1);
    report.Build(70, april.DateRangeCondition(QStringLiteral("LASKUPAIVA")));
    ASSERT_EQ(report.Ready, 1);
    EXPECT_EQ(Built(), (std::vector<Line>{expected[5], expected[6]}));
}

// Rows of one day keep the order they are met in: the sales stages in turn,
// in each the key rows by their Index; key rows without a header give none.
TEST_F(ProductOrderComparison, RowsOfOneDayFollowTheStagesAndTheirKeyRows) {
    const int day = SupplyDay(3, 7);
    AddHeader(41, QStringLiteral("Indeksi 2"), day);
    AddRow(41, 1, 72, 2);
    AddHeader(42, QStringLiteral("Indeksi 1"), day);
    AddRow(42, 1, 72, 1);
    AddHeader(43, QStringLiteral("Jälkitoimitus"), day);
    AddRow(43, 1, 72, 3);
    AddRow(44, 1, 72, 50);
    AddKeyRow("JALKTOIM", 43, 0, 1);
    AddKeyRow("LAHELUPA", 41, 2, 1);
    AddKeyRow("LAHELUPA", 42, 1, 1);
    AddKeyRow("LAHELUPA", 44, 0, 1);
    // A purchase order's key row without its header.
    {
        TDB1AOstokeyt keys(db(), true, PurchaseStageTableName(PurchaseState::kWaitingForDelivery));
        COB1Ostokeyt key;
        key.Lista = 52;
        ASSERT_EQ(keys.AppendObject(&key), 0);
        TDB1AOstorivi rows(db(), true);
        COB1Ostorivi row;
        row.Ostolista = 52;
        row.Ostorivi = 1;
        row.TuoteID = 72;
        row.Maara = 40;
        row.Toimpaiva = day;
        ASSERT_EQ(rows.AppendObject(&row), 0);
    }

    report.Build(72, store::FilterExpr());
    ASSERT_EQ(report.Ready, 1);
    EXPECT_EQ(Built(), (std::vector<Line>{{day, 1, 0, -1, 42, "Indeksi 1", "Lähetys"},
                                          {day, 2, 0, -3, 41, "Indeksi 2", "Lähetys"},
                                          {day, 3, 0, -6, 43, "Jälkitoimitus", "Jälk.toim"}}));
}

TEST_F(ProductOrderComparison, ProductOutsideTheRegisterStartsFromZeroWithoutLeadTime) {
    AddArrival(40, 0, 5, 0, SupplyDay(3, 1), 71);
    report.Build(71, store::FilterExpr());
    ASSERT_EQ(report.Ready, 1);
    EXPECT_EQ(report.LeadTimeDays, 0);
    EXPECT_EQ(Built(), (std::vector<Line>{{SupplyDay(3, 1), 0, 5, 5, 40, "", "Saap.lista"},
                                          {SupplyDay(4, 2), 8, 0, -3, 12, "Näyte", "Näytteet"}}));
}

} // namespace
} // namespace orvel
