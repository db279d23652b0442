/*
 * Tests two backlog reports over the older sales tables: TDR3Myyntlktilaus, with a line for an
 * order, and TDR3Myyntlktuote, with lines made from the order rows, itemised or summed by product.
 * Key rows in the stage tables decide which orders count, by stage, day and party; headers and
 * order rows give the contents. A test calls MakeTables first, then AddOrder and AddRows, then
 * prepares the work table, builds and reads the lines with ShownRows. Expected row values come
 * from the same row calculation, fed by the same FillRow as the stored rows.
 */
#include "core/money.h"
#include "core/settings_values.h"
#include "data/parties/party_tables.h"
#include "data/reports/order_backlog_orders.h"
#include "data/reports/order_backlog_rows.h"
#include "data/reports/report_row.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "platform/store/store_error.h"
#include "tests/data/reports/report_rows_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace orvel {
// A namespace of its own: the test files are compiled together.
namespace order_backlog {
namespace {

using test::ShownRows;

// The day of May 2024, the month that May() selects. One test passes 32 to get a day past the end
// of the period.
int BacklogDay(int d) {
    return test::ReportDay(2024, 5, d);
}

// The older sales tables of open orders: headers, rows and the four stage
// tables (each made unless left out).
class OrderBacklog : public test::OlderFamilyTest {
protected:
    // An order as its header and key row together. Tests name the fields they care about and leave
    // the rest at the defaults; such named initialisers must follow the order of declaration, so a
    // new field has to be placed with that in mind.
    struct Order {
        int list;
        int state; // 10, 20, 30 or 40
        int day;   // the key row's Tilapaiva
        int invoiced = 1;
        int delivered = 1;
        int seller = 6;
        double total = 0;
        double vat = 0;
        double margin = 0; // markkas
        // With this rate a euro document keeps its sum: (124 - 24) is listed as 100. A rate of 0
        // makes the listed sum 0.
        double rate = FimPerEur;
        bool euroCost = false;
        int deliveryDay = 0; // the header's Toimpaiva
    };

    // Must run before AddOrder and AddRows, which write through the table objects made here.
    void MakeTables(OrderStageMask stages = kAllOrderStages) {
        headers = std::make_unique<TDB1AMyyntila>(db(), false);
        Ready(*headers);
        rows = std::make_unique<TDB1AMyynrivi>(db(), false);
        Ready(*rows);
        for (const OrderStage& stage : CountedStages(stages)) {
            auto table = std::make_unique<TDB1AMyynkeyt>(db(), false, stage.table);
            Ready(*table);
            // Kept by document state, so that AddOrder finds the stage table from the order's
            // state alone.
            keys[stage.documentState] = std::move(table);
        }
    }

    // The header (unless withHeader is false) and the key row in the order's stage.
    void AddOrder(const Order& o, bool withHeader = true) {
        // Without a header the key row either points to an order that is gone, or puts an order
        // that already has its header into a second stage.
        if (withHeader) {
            COB1Myyntila header;
            header.Myyntilista = o.list;
            // The numbers are derived from the list, so tests can work them out again: list 4 has
            // the invoice number 9004 and the delivery number 5004.
            header.Laskunumero = 9000 + o.list;
            header.Lahnumero = 5000 + o.list;
            header.Laskunimi = QStringLiteral("Asiakas %1").arg(o.list);
            header.Myyja = QStringLiteral("MY%1").arg(o.seller);
            header.Tilausyht = o.total;
            header.Alvosuus = o.vat;
            header.Katemk = o.margin;
            header.Laskutuskurssi = o.rate;
            header.Valuutta = QStringLiteral("EUR");
            // The delivery day follows the key row's day unless the test gives one, which lets a
            // test tell the two dates apart.
            header.Toimpaiva = o.deliveryDay != 0 ? o.deliveryDay : o.day;
            header.EuroPurchasePrices = o.euroCost ? 1 : 0;
            ASSERT_EQ(headers->AppendObject(&header), 0);
        }
        COB1Myynkeyt key;
        key.Lista = o.list;
        key.Tilapaiva = o.day;
        key.LaskuasID = o.invoiced;
        key.ToimasID = o.delivered;
        key.MyyjaID = o.seller;
        // at() throws for a stage whose table MakeTables was not asked to make, so a wrong set-up
        // fails at once.
        ASSERT_EQ(keys.at(o.state)->AppendObject(&key), 0);
    }

    // An order row, filled by position in the tests: list, row, product, quantity, price, then the
    // optional cost, discount and day. A day of 0 means no date of its own, and the report then
    // shows the order's delivery day.
    struct Row {
        int list;
        int row;
        int product; // 0: a free-text row
        double quantity;
        double price; // markkas, VAT included at 24 %
        double cost = 0;
        const char* discount = "";
        int day = 0;
    };

    // Used both for storing rows and for computing expectations, so the two cannot drift apart.
    static void FillRow(const Row& r, COB1Myynrivi& row) {
        row.Lista = r.list;
        row.Rivi = static_cast<std::int16_t>(r.row);
        row.Tuoteindex = r.product;
        // Free-text rows get a number from their row, such as VAPAA2, so that a gathered line
        // shows which row gave it its texts.
        row.Tuotenumero = r.product != 0 ? QStringLiteral("T%1").arg(r.product) : QStringLiteral("VAPAA%1").arg(r.row);
        row.Tuotenimi = QStringLiteral("Nimi %1/%2").arg(r.list).arg(r.row);
        row.Ryhma = QStringLiteral("R1");
        row.Maara = r.quantity;
        row.Hinta = r.price;
        row.Ostohinta = r.cost;
        row.Alennus = QString::fromLatin1(r.discount);
        // Tenths of a per cent: 240 is the 24 % that the lines show as 24.0.
        row.Sisalvpros = 240;
        row.Maksalvpros = 240;
        row.Kerroin = 1.0;
        row.Paiva = r.day;
        // Unique as long as an order has fewer than 100 rows: row 2 of list 1 gets 102.
        row.MyynriviID = 100 * r.list + r.row;
    }

    void AddRows(const std::vector<Row>& list) {
        for (const Row& r : list) {
            COB1Myynrivi row;
            FillRow(r, row);
            ASSERT_EQ(rows->AppendObject(&row), 0);
        }
    }

    // What the row calculation gives for the row.
    static std::unique_ptr<DO3Raportti> Expected(const Row& r, bool euroCost = false) {
        // Comparisons with this result check that the report picks the right row and carries its
        // values over unchanged; they do not check the arithmetic of FillFromSalesRow itself.
        COB1Myynrivi row;
        FillRow(r, row);
        auto line = std::make_unique<DO3Raportti>();
        line->FillFromSalesRow(row, euroCost ? 1 : 0);
        return line;
    }

    // Both bounds belong to the period, and no party is set, so key rows are chosen by stage and
    // day alone.
    static BacklogSelection May() {
        return BacklogSelection{.DateFrom = BacklogDay(1), .DateTo = BacklogDay(31), .Party = std::nullopt};
    }

    // Null until MakeTables has run.
    std::unique_ptr<TDB1AMyyntila> headers;
    std::unique_ptr<TDB1AMyynrivi> rows;
    std::map<int, std::unique_ptr<TDB1AMyynkeyt>> keys;
};

using BacklogByOrder = OrderBacklog;

TEST_F(BacklogByOrder, ListsTheOrdersOfTheCountedStagesInThePeriod) {
    MakeTables();
    // Euro documents: 124 with 24 VAT at the rate FimPerEur is 100 without VAT.
    AddOrder({.list = 4, .state = 10, .day = BacklogDay(3), .total = 124, .vat = 24, .margin = 20 * FimPerEur});
    // Days 31 and 1 lie on the bounds of the period and must be listed. The margin is stored in
    // markkas and shown in euros, and its per cent is taken of the sum without VAT: 5 / (62 - 12)
    // is 10.
    AddOrder({.list = 2, .state = 20, .day = BacklogDay(31), .total = 62, .vat = 12, .margin = 5 * FimPerEur});
    AddOrder({.list = 3, .state = 30, .day = BacklogDay(1), .total = 248, .vat = 48, .margin = 40 * FimPerEur});
    // Inside the period, yet missing from the first build, because the report's own initial
    // StageMask leaves the invoicing stage out.
    AddOrder({.list = 1, .state = 40, .day = BacklogDay(10), .total = 31, .vat = 6, .margin = 1 * FimPerEur});
    // Outside the period, and a key row whose header is gone.
    AddOrder({.list = 5, .state = 10, .day = BacklogDay(32), .total = 124, .vat = 24});
    // Its key row matches stage and period, but without a header there is nothing to list, and the
    // build still ends ready.
    AddOrder({.list = 6, .state = 10, .day = BacklogDay(5), .total = 124, .vat = 24}, false);

    TDR3Myyntlktilaus report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP47"), 1);
    report.Build(May(), report.StageMask);
    ASSERT_EQ(report.Ready, 1);
    struct Expect {
        int list;
        int day;
        double sum, margin, percent;
        const char* stage;
    };
    // In list order, although the orders were added as 4, 2, 3 and come from different stage
    // tables.
    const std::vector<Expect> expected = {
        {2, BacklogDay(31), 50, 5, 10, "Jälk.toim"},
        {3, BacklogDay(1), 200, 40, 20, "Lask.lupa"},
        {4, BacklogDay(3), 100, 20, 20, "Lähetys"},
    };
    std::deque<DO3Raportti> lines = ShownRows(report);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DO3Raportti& line = lines[i];
        const Expect& e = expected[i];
        SCOPED_TRACE(e.list);
        EXPECT_EQ(line.LISTA, e.list);
        EXPECT_EQ(line.RIVI, 0);
        EXPECT_EQ(line.LASKUPAIVA, e.day);
        EXPECT_EQ(line.NIMI, QStringLiteral("Asiakas %1").arg(e.list));
        EXPECT_DOUBLE_EQ(line.LASKUSUMMA, e.sum);
        EXPECT_DOUBLE_EQ(line.SUMMA1, e.margin);
        EXPECT_DOUBLE_EQ(line.SUMMA2, e.percent);
        EXPECT_EQ(line.VALUUTTA, "EUR");
        EXPECT_EQ(line.TEKSTI1, "MY6");
        EXPECT_EQ(line.TEKSTI2, QString::fromUtf8(e.stage));
        EXPECT_EQ(line.LUKU1, 5000 + e.list);
        EXPECT_EQ(line.LASKUNO, 9000 + e.list);
    }

    // The invoicing stage counts once it is ticked.
    report.Build(May(), kAllOrderStages);
    // List 1 now comes first, so the new stage's orders are sorted in among the others and not
    // added at the end.
    lines = ShownRows(report);
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0].LISTA, 1);
    EXPECT_EQ(lines[0].TEKSTI2, "Laskutus");

    // No stage: an empty report that is ready.
    report.Build(May(), 0);
    // The lines of the build before must be gone as well, although no stage table is read.
    EXPECT_EQ(report.Ready, 1);
    EXPECT_TRUE(ShownRows(report).empty());
}

TEST_F(BacklogByOrder, WithoutARateOrWithACreditTheMarginPerCentFollowsTheMargin) {
    MakeTables(kStageLahelupa);
    // A rate of 0 gives the sum 0, and the per cent then has to be 0 too instead of a division by
    // zero. The margin does not depend on the document's rate and stays at 30.
    AddOrder(
        {.list = 1, .state = 10, .day = BacklogDay(2), .total = 124, .vat = 24, .margin = 30 * FimPerEur, .rate = 0});
    // A plain division would give -10 / -100 = +10 %, which would make a loss look like a profit;
    // the expected value is -10.
    AddOrder({.list = 2, .state = 10, .day = BacklogDay(2), .total = -124, .vat = -24, .margin = -10 * FimPerEur});
    AddOrder({.list = 3, .state = 10, .day = BacklogDay(2), .total = 248, .vat = 48, .margin = 40 * FimPerEur});

    TDR3Myyntlktilaus report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP47"), 1);
    report.Build(May(), kStageLahelupa);
    const std::deque<DO3Raportti> lines = ShownRows(report);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_DOUBLE_EQ(lines[0].LASKUSUMMA, 0.0);
    EXPECT_DOUBLE_EQ(lines[0].SUMMA1, 30.0) << "the margin is shown without a rate";
    EXPECT_DOUBLE_EQ(lines[0].SUMMA2, 0.0);
    EXPECT_DOUBLE_EQ(lines[1].LASKUSUMMA, -100.0);
    EXPECT_DOUBLE_EQ(lines[1].SUMMA2, -10.0) << "a credit's per cent has the sign of its margin";
}

TEST_F(BacklogByOrder, AnOrderInTwoStagesIsListedOnceAndTheDuplicateIsShown) {
    MakeTables(kStageLahelupa | kStageJalktoim);
    AddOrder({.list = 1, .state = 10, .day = BacklogDay(2), .total = 124, .vat = 24});
    // Added without a header, since the first call has already written the one header of list 1.
    AddOrder({.list = 1, .state = 20, .day = BacklogDay(2), .total = 124, .vat = 24}, false);
    TDR3Myyntlktilaus report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP47"), 1);
    report.Build(May(), kStageLahelupa | kStageJalktoim);
    EXPECT_EQ(report.Ready, 1);
    const std::deque<DO3Raportti> lines = ShownRows(report);
    ASSERT_EQ(lines.size(), 1U);
    // The line of the first stage stays as it was; the second key row only causes the message, and
    // the report still becomes ready.
    EXPECT_EQ(lines[0].TEKSTI2, "Lähetys");
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, "Raportti on jo olemassa !!!");
}

TEST_F(BacklogByOrder, AMissingStageTableFailsTheBuild) {
    MakeTables(kStageLahelupa);
    AddOrder({.list = 1, .state = 10, .day = BacklogDay(2), .total = 124, .vat = 24});
    TDR3Myyntlktilaus report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP47"), 1);
    // Gone after the data set was found complete (a table never made is read as empty).
    database().Connection().DropTable(QStringLiteral("JALKTOIM"),
                                      db()->VEKSession()->AliasSchema(Settings().SalesAlias));
    // The error leaves Build as an exception, and Ready must then read 0, so that a broken build
    // does not pass for an empty report.
    EXPECT_THROW(report.Build(May(), kStageLahelupa | kStageJalktoim), std::exception);
    EXPECT_EQ(report.Ready, 0);
}

using BacklogByRows = OrderBacklog;

TEST_F(BacklogByRows, ItemisedLinesCarryTheRowCalculationAndTheRowsOwnDate) {
    MakeTables();
    // The key row's day is 5 and the delivery day 9. The line is expected to show 9, so the key
    // day only chooses the order and is not the date listed.
    AddOrder({.list = 1, .state = 10, .day = BacklogDay(5), .deliveryDay = BacklogDay(9)});
    AddOrder({.list = 2, .state = 20, .day = BacklogDay(6), .euroCost = true});
    // Its row would qualify as a stock row, but the invoicing stage is not in the mask.
    AddOrder({.list = 3, .state = 40, .day = BacklogDay(6)});
    const Row stock{1, 1, 7, 3, 124, 50, "10"};
    const Row free{1, 2, 0, 1, 62};
    // A back-ordered row dated outside the period, on an order dated inside it.
    const Row late{2, 1, 8, 2, 31, 10, "", test::ReportDay(2024, 6, 9)};
    // The two rows of ±0.005 count as having no quantity, whichever sign they have. Together with
    // the row of 0.01 added later they enclose the limit from both sides.
    AddRows({stock, free, late, {1, 3, 7, 0.005, 124}, {1, 4, 7, -0.005, 124}, {3, 1, 7, 1, 124}});

    TDR3Myyntlktuote report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP48"), 1);
    report.Build(May(), kStageLahelupa | kStageJalktoim | kStageLasklupa, ProductRowChoice::StockItemised);
    ASSERT_EQ(report.Ready, 1);
    std::deque<DO3Raportti> lines = ShownRows(report);
    ASSERT_EQ(lines.size(), 2U) << "no free-text row, no quantity of ±0.005, no invoicing stage";
    const struct {
        Row row;
        bool euroCost;
        int date;
    } expected[] = {{stock, false, BacklogDay(9)}, {late, true, test::ReportDay(2024, 6, 9)}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DO3Raportti& line = lines[i];
        const std::unique_ptr<DO3Raportti> computed = Expected(expected[i].row, expected[i].euroCost);
        const DO3Raportti& want = *computed;
        SCOPED_TRACE(i);
        EXPECT_EQ(line.LISTA, expected[i].row.list);
        // A running number over the report's lines from 0, not the row number of the order: both
        // rows here have row number 1.
        EXPECT_EQ(line.RIVI, static_cast<int>(i));
        EXPECT_EQ(line.NIMI, QStringLiteral("T%1").arg(expected[i].row.product));
        EXPECT_EQ(line.TEKSTI1, QStringLiteral("Nimi %1/1").arg(expected[i].row.list));
        EXPECT_EQ(line.TEKSTI2, QString::fromLatin1(expected[i].row.discount));
        EXPECT_EQ(line.TEKSTI3, "R1");
        EXPECT_EQ(line.LASKUNO, expected[i].row.list);
        // The row's own date wins when it has one, even outside the period, because the period is
        // compared with the key row's day only.
        EXPECT_EQ(line.LASKUPAIVA, expected[i].date);
        EXPECT_EQ(line.VALUUTTA, "EUR");
        EXPECT_DOUBLE_EQ(line.ALVOSUUS, 24.0);
        EXPECT_DOUBLE_EQ(line.SUMMA1, want.SUMMA1);
        EXPECT_DOUBLE_EQ(line.SUMMA2, want.SUMMA2);
        EXPECT_DOUBLE_EQ(line.SUMMA3, want.SUMMA3);
        EXPECT_DOUBLE_EQ(line.SUMMA4, want.SUMMA4);
        EXPECT_DOUBLE_EQ(line.SUMMA5, want.SUMMA5);
        EXPECT_DOUBLE_EQ(line.SUMMA6, want.SUMMA6);
    }
    EXPECT_NE(lines[0].SUMMA3, lines[0].SUMMA2) << "the discount of 10 % lowers the net price";

    // Every row: the free-text row too, on a line of its own.
    report.Build(May(), kStageLahelupa | kStageJalktoim, ProductRowChoice::AllItemised);
    lines = ShownRows(report);
    QStringList numbers;
    for (const DO3Raportti& line : lines)
        numbers << line.NIMI;
    // Sorted because only the set of lines matters here, not their order.
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"T7", "T8", "VAPAA2"}));

    // A quantity of 0.01 counts.
    AddRows({{1, 5, 9, 0.01, 124}});
    // Only order 1's stage is asked for, so the two lines are product 7 and the new product 9;
    // product 8 belongs to order 2. The rows are read anew at each build.
    report.Build(May(), kStageLahelupa, ProductRowChoice::StockItemised);
    EXPECT_EQ(ShownRows(report).size(), 2U);
}

TEST_F(BacklogByRows, SummedLinesAverageThePriceAndGatherTheFreeTextRows) {
    MakeTables(kStageLahelupa | kStageJalktoim);
    AddOrder({.list = 1, .state = 10, .day = BacklogDay(5)});
    AddOrder({.list = 2, .state = 20, .day = BacklogDay(6)});
    // Product 7 is sold in both orders, with different quantities and prices, so that a mean
    // weighted by quantity differs from a plain one.
    const Row cheap{1, 1, 7, 2, 124, 40};
    const Row dear{2, 1, 7, 1, 248, 40};
    const Row single{2, 2, 8, 3, 62, 10};
    AddRows({cheap, {1, 2, 0, 1, 31}, dear, single, {2, 3, 0, 2, 62}});

    TDR3Myyntlktuote report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP48"), 1);
    report.Build(May(), kStageLahelupa | kStageJalktoim, ProductRowChoice::AllSummed);
    ASSERT_EQ(report.Ready, 1);
    const std::deque<DO3Raportti> lines = ShownRows(report);
    ASSERT_EQ(lines.size(), 3U);

    // The free-text rows on the line 0;0 with the first one's texts.
    const DO3Raportti& free = lines[0];
    // Summed lines are keyed by product index, and free-text rows have the index 0, so they all
    // meet on one line whatever their texts. Their quantities 1 and 2 add up to 3.
    EXPECT_EQ(free.LISTA, 0);
    EXPECT_EQ(free.NIMI, "VAPAA2");
    EXPECT_EQ(free.TEKSTI1, "Nimi 1/2");
    EXPECT_DOUBLE_EQ(free.SUMMA1, 3.0);

    const DO3Raportti& seven = lines[1];
    const std::unique_ptr<DO3Raportti> pa = Expected(cheap);
    const std::unique_ptr<DO3Raportti> pb = Expected(dear);
    const DO3Raportti& a = *pa;
    const DO3Raportti& b = *pb;
    EXPECT_EQ(seven.LISTA, 7);
    EXPECT_EQ(seven.RIVI, 0);
    EXPECT_EQ(seven.TEKSTI1, "Nimi 1/1") << "the texts of the first row";
    EXPECT_DOUBLE_EQ(seven.SUMMA1, 3.0);
    EXPECT_DOUBLE_EQ(seven.SUMMA4, a.SUMMA4 + b.SUMMA4);
    EXPECT_DOUBLE_EQ(seven.SUMMA5, a.SUMMA5 + b.SUMMA5);
    // The mean is the summed total divided by the summed quantity. Two at 124 and one at 248 weigh
    // as 496 / 3, about 165.33, and not as the plain mean 186, before VAT and currency are taken
    // into account.
    EXPECT_DOUBLE_EQ(seven.SUMMA2, (a.SUMMA4 + b.SUMMA4) / 3.0) << "the mean, not rounded";
    EXPECT_DOUBLE_EQ(seven.SUMMA3, seven.SUMMA2);
    // Worked out from the summed margin and the summed total; averaging the per cents of the rows
    // would give small rows too much weight.
    EXPECT_DOUBLE_EQ(seven.SUMMA6, (a.SUMMA5 + b.SUMMA5) / (a.SUMMA4 + b.SUMMA4) * 100);

    // A line of one row keeps that row's values.
    const DO3Raportti& eight = lines[2];
    const std::unique_ptr<DO3Raportti> pone = Expected(single);
    const DO3Raportti& one = *pone;
    EXPECT_EQ(eight.LISTA, 8);
    EXPECT_DOUBLE_EQ(eight.SUMMA2, one.SUMMA2);
    EXPECT_DOUBLE_EQ(eight.SUMMA3, one.SUMMA3);
    EXPECT_DOUBLE_EQ(eight.SUMMA6, one.SUMMA6);

    // The stock choice leaves the free-text line out; the totals of the lines.
    report.Build(May(), kStageLahelupa | kStageJalktoim, ProductRowChoice::StockSummed);
    EXPECT_EQ(ShownRows(report).size(), 2U);
    // The columns have to be summed before TotalSumma is asked for them, and the sums cover the
    // lines of the latest build, without the free-text line.
    report.SumColumns({{QStringLiteral("SUMMA4")}, {QStringLiteral("SUMMA5")}});
    // Compared with a small tolerance, as adding the same numbers in another order can change the
    // last digits.
    EXPECT_NEAR(report.TotalSumma(4), a.SUMMA4 + b.SUMMA4 + one.SUMMA4, 1e-9);
}

TEST_F(BacklogByRows, APartyNarrowsTheKeyRows) {
    MakeTables(kStageLahelupa);
    // Customer 4 invoiced for order 1, delivered order 2 invoiced to 9; salesperson 6 or 7.
    AddOrder({.list = 1, .state = 10, .day = BacklogDay(5), .invoiced = 4, .delivered = 4, .seller = 6});
    AddOrder({.list = 2, .state = 10, .day = BacklogDay(5), .invoiced = 9, .delivered = 4, .seller = 7});
    AddOrder({.list = 3, .state = 10, .day = BacklogDay(5), .invoiced = 9, .delivered = 9, .seller = 7});
    // One row for each order, so that each line stands for one order and LASKUNO tells which.
    AddRows({{1, 1, 7, 1, 124}, {2, 1, 7, 1, 124}, {3, 1, 7, 1, 124}});

    // Each party field is matched against its own column of the key row, so customer 4 finds order
    // 1 as the invoiced one but orders 1 and 2 as the delivery customer. A party with the id 0
    // matches nothing; only a selection without a party lists everyone.
    const struct {
        InvoiceParty party;
        std::vector<int> lists;
    } cases[] = {
        {{InvoiceParty::Field::InvoicedCustomer, 4}, {1}},
        {{InvoiceParty::Field::DeliveryCustomer, 4}, {1, 2}},
        {{InvoiceParty::Field::Salesperson, 7}, {2, 3}},
        {{InvoiceParty::Field::InvoicedCustomer, 0}, {}},
    };
    TDR3Myyntlktuote report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP63"), 1);
    for (const auto& c : cases) {
        BacklogSelection selection = May();
        selection.Party = c.party;
        report.Build(selection, kStageLahelupa, ProductRowChoice::StockItemised);
        std::vector<int> lists;
        for (const DO3Raportti& line : ShownRows(report))
            lists.push_back(line.LASKUNO);
        EXPECT_EQ(lists, c.lists) << static_cast<int>(c.party.field) << " " << c.party.id;
    }
}

} // namespace
} // namespace order_backlog
} // namespace orvel
