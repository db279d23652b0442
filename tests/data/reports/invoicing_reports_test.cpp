/*
 * Writes sales headers and key rows into the test store, builds the invoice lists 45, 62, 70 and
 * 71 from them, and reads the work tables back row by row. A test lists its invoices as plain data
 * and stores them with AddInvoices. It then prepares the report's work table, which has to come
 * before Build, and gives Build a period, a party or both. Expected amounts are either worked out
 * by hand or taken from the same FillFromSalesDocument calculation, run on an identical header.
 * Ready tells whether a build went through, and the shared presenter counts the messages shown on
 * the way.
 */
#include "core/money.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/reports/invoicing_report.h"
#include "data/reports/party_invoices.h"
#include "data/reports/report_row.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "tests/data/reports/report_rows_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

namespace orvel {
// A namespace of its own: the test files are compiled together.
namespace invoicing_reports {
namespace {

using test::Period;
using test::ShownRows;

int InvoicingDay(int y, int m, int d) {
    return test::ReportDay(y, m, d);
}

// The criteria with the party picked.
ReportCriteria Picked(std::int32_t id, ReportCriteria criteria) {
    // Replaces any picks already in the criteria. The name stays empty, so a build has just the id
    // to select by.
    criteria.Picks = {PickedParty{id, QString()}};
    return criteria;
}

// The totals the windows of the invoice lists show, summed over the rows.
void SumListTotals(TDR3Raportti& table) {
    // The tests read LASKUSUMMA back through TotalLaskusummaValue, SUMMA1 through TotalSumma(1)
    // and LUKU1 through TotalOf. Call this again after a new Build, before reading the totals.
    table.SumColumns({{QStringLiteral("LASKUSUMMA")}, {QStringLiteral("SUMMA1")}, {QStringLiteral("LUKU1"), false}});
}

// The numbers come in the order the work table shows them, so comparing with a list checks both
// which invoices were selected and how they were sorted.
std::vector<int> Numbers(TDR3Raportti& table) {
    std::vector<int> numbers;
    for (const DO3Raportti& row : ShownRows(table))
        numbers.push_back(row.LASKUNO);
    return numbers;
}

// Open and Paid choose the key table. KeyWithoutHeader is stored as not paid and gets no header
// row, which is how the tests check that a lone key row never reaches a report.
enum class Stage { Open, Paid, KeyWithoutHeader };

// One invoiced document: its header and its key row in one of the two key tables.
struct Invoice {
    // Ties the two rows together: it is stored as Myyntilista in the header and as Lista in the
    // key row.
    int list = 0;
    int number = 0;
    int day = 0;
    Stage stage = Stage::Open;
    int invoicedId = 0;  // LaskuasID
    int deliveryId = 0;  // ToimasID
    int sellerId = 0;    // MyyjaID
    int customerNo = 11; // Laskuasnum
    const char* deliveryName = "";
    // Tilausyht and Alvosuus in the document's currency at rate markkas a
    // unit (a euro document: FimPerEur); Katemk in markkas.
    double total = 0;
    // Part of total, not on top of it: a total of 124 with vat 24 is a sale of 100 without VAT.
    double vat = 0;
    double margin = 0;
    // At this default one unit of the document converts to exactly one euro, so the hand-written
    // totals can be read as euros.
    double rate = FimPerEur;
    double freight = 0; // Toimkulut with VAT
    // A per cent figure: freight 12.40 at 24 is 12.40 / 1.24 = 10.00 without VAT, while at 0 the
    // freight stays as it is.
    double freightVat = 24;
};

// Stores invoices and computes their expected amounts. AddInvoices and Fill both go through
// FillHeader, so the stored header and the one behind an expected row cannot drift apart; a new
// header field belongs there and not in one of the two callers. The test suites below are aliases
// of this class or derive from it.
class InvoicingReportsTest : public test::ReportCustomersTest {
protected:
    static void FillHeader(const Invoice& i, COB1Myyntila& header) {
        header.Myyntilista = i.list;
        header.Laskunumero = i.number;
        header.Laskupaiva = i.day;
        header.Laskuasnum = i.customerNo;
        // Both names are built from ids, so a row can be checked without a lookup: list 3 gives
        // "Laskutus 3", and a seller id left at 0 gives "MY0".
        header.Laskunimi = QStringLiteral("Laskutus %1").arg(i.list);
        header.Toimnimi = QString::fromUtf8(i.deliveryName);
        header.Myyja = QStringLiteral("MY%1").arg(i.sellerId);
        header.Tilausyht = i.total;
        header.Alvosuus = i.vat;
        header.Katemk = i.margin;
        header.Laskutuskurssi = i.rate;
        header.Toimkulut = i.freight;
        header.Alvpros = i.freightVat;
    }

    // paidTable false: the paid invoices' table is never made.
    void AddInvoices(const std::vector<Invoice>& invoices, bool paidTable = true) {
        test::SalesInvoiceTables tables(db(), paidTable);
        for (const Invoice& i : invoices) {
            COB1Myyntila header;
            FillHeader(i, header);
            COB1Myynkeyt key;
            key.Lista = i.list;
            // Tilapaiva, the key row's Laskupaiva and the header's Laskupaiva all get the same
            // day, so these tests do not tell which of them a report selects by.
            key.Tilapaiva = i.day;
            key.Laskupaiva = i.day;
            key.LaskuasID = i.invoicedId;
            key.ToimasID = i.deliveryId;
            key.MyyjaID = i.sellerId;
            // A null header stores the key row alone. The last argument is true for paid invoices,
            // so KeyWithoutHeader lands among the open ones.
            tables.Add(i.stage != Stage::KeyWithoutHeader ? &header : nullptr, key, i.stage == Stage::Paid);
        }
    }

    // The amounts the row calculation gives for the document.
    static void Fill(const Invoice& i, DO3Raportti& row) {
        // Works on a header of its own and touches no table, so it can run before or after the
        // invoices are stored.
        COB1Myyntila header;
        FillHeader(i, header);
        row.FillFromSalesDocument(header);
    }
};

// ---- Report 45 -------------------------------------------------------------

using InvoicingReport = InvoicingReportsTest;

// Seven documents around March 2024. The list number must stay equal to the position plus one,
// because the first test finds the invoice of a row as invoices[list - 1]. The invoice numbers
// deliberately differ from that order, so a report that merely kept the reading order would fail.
std::vector<Invoice> MarchInvoices() {
    // Margins are stored in markkas; multiplying by the fixed rate lets them be written in euros,
    // so 18 * fim comes back as 18.
    const double fim = FimPerEur;
    return {
        // Freight 12.40 at 24 %: 10.00 without VAT; the margin per cent is
        // taken against 100.00 - 10.00.
        {.list = 1,
         .number = 7003,
         .day = InvoicingDay(2024, 3, 4),
         .stage = Stage::Open,
         .customerNo = 11,
         .total = 124,
         .vat = 24,
         .margin = 18 * fim,
         .freight = 12.40},
        // Paid, a lower number: it sorts first although read second.
        {.list = 2,
         .number = 7001,
         .day = InvoicingDay(2024, 3, 10),
         .stage = Stage::Paid,
         .customerNo = 12,
         .total = 62,
         .vat = 12,
         .margin = 5 * fim},
        // The sum without VAT equals the freight: no margin per cent.
        {.list = 3,
         .number = 7002,
         .day = InvoicingDay(2024, 3, 31),
         .stage = Stage::Paid,
         .customerNo = 99,
         .total = 12.40,
         .vat = 2.40,
         .margin = 1 * fim,
         .freight = 12.40},
        // Another currency at an odd rate; freight taken as stored, not at the rate.
        {.list = 4,
         .number = 7004,
         .day = InvoicingDay(2024, 3, 1),
         .stage = Stage::Open,
         .customerNo = 12,
         .total = 1234.567,
         .vat = 238.91,
         .margin = 77.777,
         .rate = 7.12345678,
         .freight = 6.2,
         .freightVat = 0},
        // No rows: sum 0, margin per cent 0.
        {.list = 5, .number = 7005, .day = InvoicingDay(2024, 3, 15), .stage = Stage::Open, .customerNo = 11},
        // Outside the period; a key row without its header.
        {.list = 6, .number = 7006, .day = InvoicingDay(2024, 4, 1), .stage = Stage::Open, .customerNo = 11},
        {.list = 7, .number = 7007, .day = InvoicingDay(2024, 3, 5), .stage = Stage::KeyWithoutHeader},
    };
}

// Five of the seven invoices are expected. 7006 is dated one day after the period and 7007 has no
// header, so neither may appear.
TEST_F(InvoicingReport, RowsOfBothKeyTablesWithFreightAndMarginWithoutFreight) {
    const std::vector<Invoice> invoices = MarchInvoices();
    AddInvoices(invoices);
    TDR3Myynlaskutus report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP45"), 1);
    report.Build(Period(InvoicingDay(2024, 3, 1), InvoicingDay(2024, 3, 31)));
    ASSERT_EQ(report.Ready, 1);

    struct Expected {
        int number, list, customer, group;
        double freight, percent;
    };
    // The invoice at the odd rate has no round euro figures, so its sum and margin come from the
    // row calculation and feed both its expected per cent and the totals further down.
    DO3Raportti odd;
    Fill(invoices[3], odd);
    // The per cent is margin * 100 / (sum without VAT - freight without VAT). For 7001 that is 5 *
    // 100 / 50 = 10, for 7003 it is 18 * 100 / (100 - 10) = 20. For 7002 the divisor is 10 - 10 =
    // 0, and the report gives 0. The group follows the customer: 11 has 3, 12 has 5, and 99 has 0.
    const Expected expected[] = {
        {7001, 2, 12, 5, 0.0, 10.0},  {7002, 3, 99, 0, 10.0, 0.0},
        {7003, 1, 11, 3, 10.0, 20.0}, {7004, 4, 12, 5, 6.2, odd.SUMMA1 * 100 / std::abs(odd.LASKUSUMMA - 6.2)},
        {7005, 5, 11, 3, 0.0, 0.0},
    };
    const std::deque<DO3Raportti> rows = ShownRows(report);
    // Stops the test on a wrong count, since the loop below indexes expected by the row's
    // position.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const DO3Raportti& row = rows[n];
        const Expected& e = expected[n];
        SCOPED_TRACE(e.number);
        const Invoice& invoice = invoices[static_cast<std::size_t>(e.list - 1)];
        DO3Raportti filled;
        Fill(invoice, filled);
        EXPECT_EQ(row.LASKUNO, e.number);
        EXPECT_EQ(row.LISTA, e.list);
        EXPECT_EQ(row.LASKUPAIVA, invoice.day);
        EXPECT_EQ(row.LUKU2, e.customer);
        EXPECT_EQ(row.LUKU1, e.group);
        EXPECT_EQ(row.NIMI, QStringLiteral("Laskutus %1").arg(e.list));
        EXPECT_EQ(row.TEKSTI1, "MY0");
        // Holds for 7004 as well, whose document is at another rate: the report's amounts are in
        // euros.
        EXPECT_EQ(row.VALUUTTA, "EUR");
        // Compared without tolerance, because both sides come out of the same calculation on equal
        // headers. The freight and the per cent below are divisions, so they are allowed the last
        // bits of rounding.
        EXPECT_EQ(row.LASKUSUMMA, filled.LASKUSUMMA) << "the cents of the row calculation";
        EXPECT_EQ(row.ALVOSUUS, filled.ALVOSUUS);
        EXPECT_EQ(row.SUMMA1, filled.SUMMA1);
        EXPECT_EQ(row.LASKUTUSKURSSI, filled.LASKUTUSKURSSI);
        EXPECT_DOUBLE_EQ(row.SUMMA3, e.freight);
        EXPECT_DOUBLE_EQ(row.SUMMA2, e.percent);
    }
    // A hand-worked anchor, 124 - 24 for invoice 7003. The loop compares with
    // FillFromSalesDocument alone and would not notice an error made there.
    EXPECT_DOUBLE_EQ(rows[2].LASKUSUMMA, 100.0);

    // The footer's totals, with the freight, the same after a second build.
    for (int build = 0; build < 2; ++build) {
        // The build stands at the end of the loop body: the first pass checks the build above, the
        // second pass the repeated one, and the last build leaves fresh rows for the condition
        // below.
        report.SumTotals(TotalLaskusumma | TotalSumma1 | TotalSumma3);
        // Freight without VAT over the five rows: 0 + 10 + 10 + 6.2 + 0.
        EXPECT_DOUBLE_EQ(report.TotalSumma(3), 26.2);
        EXPECT_DOUBLE_EQ(report.TotalLaskusummaValue(), 50 + 10 + 100 + odd.LASKUSUMMA);
        EXPECT_DOUBLE_EQ(report.TotalSumma(1), 5 + 1 + 18 + odd.SUMMA1);
        report.Build(Period(InvoicingDay(2024, 3, 1), InvoicingDay(2024, 3, 31)));
    }

    // A group range keeps the invoice-number order.
    report.ApplyCondition(ReportCriteria::FormatNumberRangeSql(4, 0).condition);
    // The range starts at 4 and a 0 leaves its end open, so the two invoices of group 5 stay while
    // groups 0 and 3 drop out.
    EXPECT_EQ(Numbers(report), (std::vector<int>{7001, 7004}));
}

// One report object is built again for each case, so rows left over from the case before would
// show up as extra numbers.
TEST_F(InvoicingReport, PeriodBoundsAndAnEmptyPeriod) {
    AddInvoices(MarchInvoices());
    TDR3Myynlaskutus report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP45"), 1);
    struct Case {
        int from, to;
        std::vector<int> numbers;
        int ready;
    };
    // Both bounds are inclusive and a 0 leaves its side open. From 15 March on, 7006 of 1 April
    // comes in too; up to 4 March gives the invoices of the 1st and the 4th; the same day at both
    // ends still finds 7003.
    const Case cases[] = {
        {InvoicingDay(2024, 3, 15), 0, {7002, 7005, 7006}, 1},
        {0, InvoicingDay(2024, 3, 4), {7003, 7004}, 1},
        {InvoicingDay(2024, 3, 4), InvoicingDay(2024, 3, 4), {7003}, 1},
        {InvoicingDay(2023, 1, 1), InvoicingDay(2023, 12, 31), {}, 1},
        {0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((FormatShortDate(c.from) + " - " + FormatShortDate(c.to)).toStdString());
        report.Build(Period(c.from, c.to));
        // A period without invoices is a finished build with no rows, Ready 1. With neither bound
        // given the report is not built and Ready is 0.
        EXPECT_EQ(report.Ready, c.ready);
        EXPECT_EQ(Numbers(report), c.numbers);
    }
    // The build refused for lack of a period shows no message either; Ready is the one sign of it.
    EXPECT_EQ(presenter.count(), 0);
}

// The work table takes a list number once. A second key row of the same list is turned away with a
// message, and the build goes on to the end.
TEST_F(InvoicingReport, AListNumberInBothKeyTablesIsListedOnceAndShown) {
    AddInvoices({
        {.list = 1, .number = 8001, .day = InvoicingDay(2024, 5, 2), .stage = Stage::Open, .total = 10},
        {.list = 2, .number = 8002, .day = InvoicingDay(2024, 5, 3), .stage = Stage::Paid, .total = 20},
    });
    // The open invoice 1 has a paid key row too, and so does invoice 2 twice.
    TDB1AMyynmaks paid(db(), true);
    // These rows are dated two days and one day after the originals, so the date in the report
    // tells which key row was used. List 1 now stands in both key tables and list 2 twice among
    // the paid ones.
    for (const int list : {1, 2}) {
        COB1Myynkeyt key;
        key.Lista = list;
        key.Tilapaiva = InvoicingDay(2024, 5, 4);
        key.Laskupaiva = InvoicingDay(2024, 5, 4);
        ASSERT_EQ(paid.AppendObject(&key), 0);
    }
    TDR3Myynlaskutus report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP45"), 1);
    report.Build(Period(InvoicingDay(2024, 5, 1), InvoicingDay(2024, 5, 31)));
    EXPECT_EQ(report.Ready, 1);
    const std::deque<DO3Raportti> rows = ShownRows(report);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].LISTA, 1);
    EXPECT_EQ(rows[0].LASKUPAIVA, InvoicingDay(2024, 5, 2)) << "the first read stays";
    EXPECT_EQ(rows[1].LISTA, 2);
    // One message for each key row turned away, one for list 1 and one for list 2, while Ready
    // above is still 1.
    ASSERT_EQ(presenter.count(), 2);
    for (const test::ShownMessage& shown : presenter.shown()) {
        EXPECT_EQ(shown.caption, "Virhe");
        EXPECT_EQ(shown.text, "Raportti on jo olemassa !!!");
    }
}

// ---- Reports 62, 71 and 70 --------------------------------------------------

using PartyInvoices = InvoicingReportsTest;

// Six invoices chosen so that every way of picking a party gives a different set. Invoiced to 4:
// 9001, 9003, 9004. Delivered to 4: 9002, 9003, 9004. Seller 6: 9001, 9003, 9004 and 9005. 9006
// would match all three but has no header, so it must never appear. A change to one id here shifts
// the expected lists of several tests.
std::vector<Invoice> PartyFixture() {
    const double fim = FimPerEur;
    return {
        // Customer 4 invoiced, delivered to 4; seller 6.
        {.list = 11,
         .number = 9003,
         .day = InvoicingDay(2024, 6, 3),
         .stage = Stage::Open,
         .invoicedId = 4,
         .deliveryId = 4,
         .sellerId = 6,
         .deliveryName = "Bravo",
         .total = 124,
         .vat = 24,
         .margin = 20 * fim},
        // Paid, invoiced to 4 in dollars, delivered to 5; seller 6.
        {.list = 12,
         .number = 9001,
         .day = InvoicingDay(2024, 6, 1),
         .stage = Stage::Paid,
         .invoicedId = 4,
         .deliveryId = 5,
         .sellerId = 6,
         .deliveryName = "Alfa",
         .total = 100,
         .vat = 0,
         .margin = 10 * fim,
         .rate = 2 * fim},
        // Invoiced to 8 and delivered to 4 (customer 4 invoiced through party 8); seller 7.
        {.list = 13,
         .number = 9002,
         .day = InvoicingDay(2024, 6, 2),
         .stage = Stage::Open,
         .invoicedId = 8,
         .deliveryId = 4,
         .sellerId = 7,
         .deliveryName = "Bravo Oy",
         .total = 62,
         .vat = 12,
         .margin = -5 * fim},
        // A zero invoice of customer 4; seller 6, delivered to 4, paid.
        {.list = 14,
         .number = 9004,
         .day = InvoicingDay(2024, 6, 20),
         .stage = Stage::Paid,
         .invoicedId = 4,
         .deliveryId = 4,
         .sellerId = 6,
         .deliveryName = "Bravo Ab"},
        // Seller 6 without a delivery customer.
        {.list = 15,
         .number = 9005,
         .day = InvoicingDay(2024, 7, 1),
         .stage = Stage::Open,
         .invoicedId = 9,
         .deliveryId = 0,
         .sellerId = 6,
         .deliveryName = "Käteinen",
         .total = 31,
         .vat = 6,
         .margin = 3 * fim},
        // A key row of customer 4 without its header.
        {.list = 16,
         .number = 9006,
         .day = InvoicingDay(2024, 6, 5),
         .stage = Stage::KeyWithoutHeader,
         .invoicedId = 4,
         .deliveryId = 4,
         .sellerId = 6},
    };
}

// Decides which key column a customer is looked up by. With another party invoicing it, the
// customer is searched for as the delivery customer, otherwise as the invoiced one. The rule is
// checked first on objects in memory and then through the stored rows.
TEST_F(PartyInvoices, ACustomerInvoicedThroughAnotherPartyIsFoundAsTheDeliveryCustomer) {
    struct Case {
        const char* what;
        bool invoicingObject;
        int invoicingId;
        InvoiceParty::Field field;
    };
    const Case cases[] = {
        {"no invoicing party", false, 0, InvoiceParty::Field::InvoicedCustomer},
        {"an empty invoicing party", true, 0, InvoiceParty::Field::InvoicedCustomer},
        {"invoiced through party 8", true, 8, InvoiceParty::Field::DeliveryCustomer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DO3Asiakas customer;
        customer.RecordId = 4;
        // Without this the customer has no invoicing party object at all; an object with id 0 must
        // give the same answer.
        if (c.invoicingObject)
            DO3Sidosdet::EnsureRef(customer.InvoicingParty)->RecordId = c.invoicingId;
        const InvoiceParty party = CustomerInvoiceParty(customer);
        EXPECT_EQ(party.field, c.field);
        // The id stays the customer's own, 4 and not 8: what changes is the column it is compared
        // with.
        EXPECT_EQ(party.id, 4);
    }
    // The same rule from the stored customer the report is given.
    AddInvoices(PartyFixture());
    // The table has to exist before the plain SQL below can write to it.
    database().Connection().EnsureTable(SidosdetDeclaration().Definition());
    AddCustomer(4, 14, 0, 0);
    database().Connection().Execute(QStringLiteral("INSERT INTO SIDOSDET (SIDOSID, LASKUSIDOSID) VALUES (4, 8)"));
    TDR3Asiaklasku report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP62"), 1);
    // For the party lists an open period is allowed and means every date, unlike report 45, which
    // is not built without a bound.
    report.Build(Picked(4, Period(0, 0)));
    // 9002 is invoiced to 8 and comes in by its delivery; 9001 is invoiced to 4 but delivered to 5
    // and stays out.
    EXPECT_EQ(Numbers(report), (std::vector<int>{9002, 9003, 9004})) << "delivered to customer 4";
    // With the link back at 0 the same customer is searched for as the invoiced one, so 9001
    // replaces 9002.
    database().Connection().Execute(QStringLiteral("UPDATE SIDOSDET SET LASKUSIDOSID = 0 WHERE SIDOSID = 4"));
    report.Build(Picked(4, Period(0, 0)));
    EXPECT_EQ(Numbers(report), (std::vector<int>{9001, 9003, 9004})) << "invoiced to customer 4";
    // A customer row that is gone: the party as the invoiced customer, also
    // where its SIDOSDET row names a party that invoices it.
    report.Build(Picked(9, Period(0, 0)));
    // Party 9 has no customer row here. Its invoice 9005 has delivery id 0, so it can be found
    // through the invoiced customer alone.
    EXPECT_EQ(Numbers(report), (std::vector<int>{9005}));
    database().Connection().Execute(QStringLiteral("INSERT INTO SIDOSDET (SIDOSID, LASKUSIDOSID) VALUES (9, 8)"));
    report.Build(Picked(9, Period(0, 0)));
    // Had the new link been followed, the search would have gone by delivery customer 9 and found
    // nothing.
    EXPECT_EQ(Numbers(report), (std::vector<int>{9005}));
    // A customer without its SIDOSDET row likewise.
    database().Connection().Execute(QStringLiteral("DELETE FROM SIDOSDET WHERE SIDOSID = 4"));
    report.Build(Picked(4, Period(0, 0)));
    // The customer row of 4 is still there, so a missing link row counts the same as a link of 0.
    EXPECT_EQ(Numbers(report), (std::vector<int>{9001, 9003, 9004}));

    // A seller needs no lookup: the id is taken as it is, paired with the salesperson column.
    const InvoiceParty seller = SalespersonInvoiceParty(6);
    EXPECT_EQ(seller.field, InvoiceParty::Field::Salesperson);
    EXPECT_EQ(seller.id, 6);
}

// Uses BuildFor, which is told the column and the id directly, so no customer or link rows are
// needed.
TEST_F(PartyInvoices, CustomerInvoicesWithMarginPercentAndTheirTotals) {
    AddInvoices(PartyFixture());
    TDR3Asiaklasku report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP62"), 1);

    report.BuildFor({InvoiceParty::Field::InvoicedCustomer, 4}, Period(0, 0));
    ASSERT_EQ(report.Ready, 1);
    struct Expected {
        int number, list;
        const char* name;
        double sum, margin, percent;
    };
    // The dollar invoice: 100 at 2 × FimPerEur is 200 euros; the margin is
    // taken without the rate.
    const Expected expected[] = {
        {9001, 12, "Alfa", 200.0, 10.0, 5.0},
        {9003, 11, "Bravo", 100.0, 20.0, 20.0},
        {9004, 14, "Bravo Ab", 0.0, 0.0, 0.0},
    };
    const std::deque<DO3Raportti> rows = ShownRows(report);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t n = 0; n < rows.size(); ++n) {
        SCOPED_TRACE(expected[n].number);
        EXPECT_EQ(rows[n].LASKUNO, expected[n].number);
        EXPECT_EQ(rows[n].LISTA, expected[n].list);
        EXPECT_EQ(rows[n].RIVI, 0);
        EXPECT_EQ(rows[n].NIMI, QString::fromUtf8(expected[n].name));
        EXPECT_DOUBLE_EQ(rows[n].LASKUSUMMA, expected[n].sum);
        EXPECT_DOUBLE_EQ(rows[n].SUMMA1, expected[n].margin);
        // Margin over sum: 10 / 200 is 5 per cent and 20 / 100 is 20. The zero invoice gives 0,
        // not a division by zero.
        EXPECT_DOUBLE_EQ(rows[n].SUMMA2, expected[n].percent);
        EXPECT_EQ(rows[n].VALUUTTA, "EUR") << "whatever the invoice's currency";
    }
    // The sums are 200 + 100 + 0 and the margins 10 + 20 + 0.
    SumListTotals(report);
    EXPECT_DOUBLE_EQ(report.TotalLaskusummaValue(), 300.0);
    EXPECT_DOUBLE_EQ(report.TotalSumma(1), 30.0);

    // The same customer invoiced through party 8: its delivered invoices.
    report.BuildFor({InvoiceParty::Field::DeliveryCustomer, 4}, Period(0, 0));
    EXPECT_EQ(Numbers(report), (std::vector<int>{9002, 9003, 9004}));

    // Periods: only a from date, only a to date, both.
    struct Case {
        int from, to;
        std::vector<int> numbers;
    };
    // The bounds are inclusive: 9003 is dated 3 June and stays when the period ends that day. 9001
    // of the 1st falls before the 2nd, and 9004 of the 20th after the 19th.
    const Case cases[] = {
        {InvoicingDay(2024, 6, 2), 0, {9003, 9004}},
        {0, InvoicingDay(2024, 6, 3), {9001, 9003}},
        {InvoicingDay(2024, 6, 2), InvoicingDay(2024, 6, 19), {9003}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((FormatShortDate(c.from) + " - " + FormatShortDate(c.to)).toStdString());
        report.BuildFor({InvoiceParty::Field::InvoicedCustomer, 4}, Period(c.from, c.to));
        EXPECT_EQ(Numbers(report), c.numbers);
    }

    // Only the zero invoice; an empty period is no error.
    report.BuildFor({InvoiceParty::Field::InvoicedCustomer, 4}, Period(InvoicingDay(2024, 6, 20), 0));
    EXPECT_EQ(Numbers(report), (std::vector<int>{9004}));
    report.BuildFor({InvoiceParty::Field::InvoicedCustomer, 4}, Period(InvoicingDay(2025, 1, 1), 0));
    EXPECT_EQ(report.Ready, 1);
    EXPECT_TRUE(ShownRows(report).empty());
    // The totals stood at 300 and 30 from the earlier call, so the zero shows that they start
    // afresh and are not added to.
    SumListTotals(report);
    EXPECT_EQ(report.TotalLaskusummaValue(), 0.0);
    EXPECT_EQ(presenter.count(), 0);
}

// Seller 6 also has 9005, but it is dated 1 July and falls outside June.
TEST_F(PartyInvoices, SalespersonInvoicesWithTheirTotals) {
    AddInvoices(PartyFixture());
    TDR3Myyjalasku report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP71"), 1);
    report.Build(Picked(6, Period(InvoicingDay(2024, 6, 1), InvoicingDay(2024, 6, 30))));
    ASSERT_EQ(report.Ready, 1);
    const std::deque<DO3Raportti> rows = ShownRows(report);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Numbers(report), (std::vector<int>{9001, 9003, 9004}));
    for (const DO3Raportti& row : rows) {
        // Unlike the customer's list, this report fills in neither the currency nor the margin per
        // cent.
        EXPECT_EQ(row.VALUUTTA, "");
        EXPECT_EQ(row.SUMMA2, 0.0);
    }
    SumListTotals(report);
    EXPECT_DOUBLE_EQ(report.TotalLaskusummaValue(), 300.0);
    EXPECT_DOUBLE_EQ(report.TotalSumma(1), 30.0);
}

class PartyInvoicesWithoutPaidTable : public InvoicingReportsTest {};

// A failed read ends with Ready at 0 and no message in both salesperson reports. Report 43
// differs: its Build lets the StoreError out to the caller.
TEST_F(PartyInvoicesWithoutPaidTable, SalespersonReportsFailQuietly) {
    AddInvoices(PartyFixture(), false);
    TDR3Myyjalasku invoices(db(), &database());
    invoices.PrepareWorkTable(QStringLiteral("RAP71"), 1);
    // Gone after the data set was found complete: the reading fails.
    database().Connection().DropTable(QStringLiteral("MAKSETUT"),
                                      db()->VEKSession()->AliasSchema(Settings().SalesAlias));
    invoices.Build(Picked(6, Period(0, 0)));
    EXPECT_EQ(invoices.Ready, 0);
    TDR3Myyjaasiakas customers(db(), &database());
    customers.PrepareWorkTable(QStringLiteral("RAP70"), 1);
    customers.Build(Picked(6, Period(0, 0)));
    EXPECT_EQ(customers.Ready, 0);
    EXPECT_EQ(presenter.count(), 0);
}

// The rows are grouped by delivery customer, whose id is in LISTA, with the number of invoices in
// LUKU1. Customer 4 gets 9003 and 9004 on one row: 100 + 0 in sales, 20 + 0 in margin, count 2.
// The zero invoice adds no money but is counted.
TEST_F(PartyInvoices, SalespersonCustomersSumOpenAndPaidInvoicesIntoOneRow) {
    AddInvoices(PartyFixture());
    TDR3Myyjaasiakas report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP70"), 1);
    report.Build(Picked(6, Period(0, 0)));
    ASSERT_EQ(report.Ready, 1);
    struct Expected {
        int customer;
        const char* name;
        double sum, margin;
        int count;
    };
    // Customer 4 has an open and a paid invoice: the open one names the row.
    // The invoice without a delivery customer has the row of id 0.
    const Expected expected[] = {
        {5, "Alfa", 200.0, 10.0, 1},
        {4, "Bravo", 100.0, 20.0, 2},
        {0, "Käteinen", 25.0, 3.0, 1},
    };
    const std::deque<DO3Raportti> rows = ShownRows(report);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t n = 0; n < rows.size(); ++n) {
        SCOPED_TRACE(expected[n].customer);
        EXPECT_EQ(rows[n].LISTA, expected[n].customer);
        EXPECT_EQ(rows[n].RIVI, 0);
        EXPECT_EQ(rows[n].NIMI, QString::fromUtf8(expected[n].name));
        EXPECT_DOUBLE_EQ(rows[n].LASKUSUMMA, expected[n].sum);
        EXPECT_DOUBLE_EQ(rows[n].SUMMA1, expected[n].margin);
        EXPECT_EQ(rows[n].LUKU1, expected[n].count);
        // A row can stand for several invoices, so it carries no invoice number.
        EXPECT_EQ(rows[n].LASKUNO, 0);
    }
    SumListTotals(report);
    // 200 + 100 + 25 in sales and 10 + 20 + 3 in margin, over 1 + 2 + 1 invoices.
    EXPECT_DOUBLE_EQ(report.TotalLaskusummaValue(), 325.0);
    EXPECT_DOUBLE_EQ(report.TotalSumma(1), 33.0);
    EXPECT_EQ(report.TotalOf(QStringLiteral("LUKU1")), 4.0);

    // A period without invoices: no rows, no count.
    report.Build(Picked(6, Period(InvoicingDay(2025, 1, 1), 0)));
    EXPECT_EQ(report.Ready, 1);
    EXPECT_TRUE(ShownRows(report).empty());
    SumListTotals(report);
    EXPECT_EQ(report.TotalOf(QStringLiteral("LUKU1")), 0.0);
}

} // namespace
} // namespace invoicing_reports
} // namespace orvel
