/*
 * Stores small sets of documents, builds the sales invoice, factoring, purchase invoice and sales
 * report lists from them, and compares the rows with amounts worked out by hand or by the row
 * calculation. An invoice is a key row and a header with the same list number, and open and paid
 * invoices lie in different tables. Build fills a prepared work table for a period; ShowView or
 * Filter then narrows the rows shown, and the total follows. Ready tells whether the last build
 * succeeded, so it is checked before the rows are compared in most tests.
 */
#include "core/date_helpers.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/parties/party_tables.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/purchase_invoice_list.h"
#include "data/reports/report_row.h"
#include "data/reports/sales_invoice_list.h"
#include "data/reports/sales_report.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "tests/data/reports/report_rows_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orvel {
namespace {

using test::Period;
using test::ShownRows;

// Days are whole numbers in these tables. A 0 in place of a day leaves that end of a period open.
int InvoiceDay(int y, int m, int d) {
    return test::ReportDay(y, m, d);
}

// One fixture under three names: the using lines further down give each group of tests its own
// suite name while they share this class.
class InvoiceListFixture : public test::ReportCustomersTest {
protected:
    // The test data fills this by position, so a new field belongs at the end or in every row.
    struct Invoice {
        int list;
        int number;
        int day;
        int customerId;
        // 0 charge, 1 cash, 2 credit note, 5 warranty delivery.
        int kind;
        // 0 domestic, 1 EU, 2 foreign.
        int type;
        // 0x800 marks an invoice sent to factoring, which the lists show as an X.
        int flags;
        double total;
        double vat;
        double free;
        QString currency;
        // Markkas for one unit of the currency; the amount in euros is amount * rate / 5.94573. It
        // is not applied to EUR in either letter case, and 0 means that there is no rate.
        double rate;
        int source; // 1 open, 2 paid, 0 key row without a header
    };

    // The key row is always stored and the header only when there is a source. The header passed
    // on is a local object, so its pointer holds only for the call of Add.
    void AddSalesInvoices(const std::vector<Invoice>& invoices, bool paidTable = true) {
        test::SalesInvoiceTables tables(db(), paidTable);
        for (const Invoice& i : invoices) {
            COB1Myyntila header;
            if (i.source != 0) {
                header.Myyntilista = i.list;
                header.Laskunumero = i.number;
                header.Laskupaiva = i.day;
                // The customer's number differs from its id (id 1 has number 11), so a list that
                // showed the one for the other would fail.
                header.Laskuasnum = 10 + i.customerId;
                header.Laskunimi = QStringLiteral("Asiakas %1").arg(i.list);
                header.Tilausyht = i.total;
                header.Alvosuus = i.vat;
                header.Eialvyht = i.free;
                header.Valuutta = i.currency;
                header.Laskutuskurssi = i.rate;
            }
            // The key repeats the list number and the day, and it alone carries kind, type and
            // flags.
            COB1Myynkeyt key;
            key.Lista = i.list;
            key.Laskupaiva = i.day;
            key.LaskuasID = i.customerId;
            key.Laskulaji = static_cast<std::int16_t>(i.kind);
            key.Laskutyyppi = static_cast<std::int16_t>(i.type);
            key.Toiminta = static_cast<std::int16_t>(i.flags);
            tables.Add(i.source != 0 ? &header : nullptr, key, i.source == 2);
        }
    }

    // Invoice numbers run in another order than list numbers (101 holds 5003, 102 holds 5001), so
    // the expected order by invoice number cannot come from the order of storing.
    std::vector<Invoice> SalesInvoices() const {
        return {
            // A domestic charge invoice sent to factoring.
            {101, 5003, InvoiceDay(2024, 3, 1), 1, 0, 0, 0x800, 124.0, 24.0, 0.0, "EUR", 1.0, 1},
            // Cash, "eur" in lower case: not converted although the rate is 2.5.
            {102, 5001, InvoiceDay(2024, 3, 5), 2, 1, 0, 0, 50.0, 9.68, 0.0, "eur", 2.5, 2},
            // Foreign, in USD at 2.5 markkas: 100 * 2.5 / 5.94573 = 42.05; no customer row.
            {103, 5002, InvoiceDay(2024, 3, 31), 9, 0, 2, 0, 100.0, 0.0, 100.0, "USD", 2.5, 1},
            // A warranty delivery in a currency without a rate: taken as stored.
            {104, 5004, InvoiceDay(2024, 3, 15), 1, 5, 0, 0, 10.0, 1.94, 0.0, "USD", 0.0, 2},
            // Intra-EU.
            {105, 5005, InvoiceDay(2024, 3, 20), 2, 0, 1, 0, 200.0, 0.0, 200.0, "EUR", 1.0, 2},
            // Outside the period.
            {106, 5006, InvoiceDay(2024, 4, 1), 1, 0, 0, 0, 999.0, 0.0, 0.0, "EUR", 1.0, 1},
            // A key row whose header is gone.
            {107, 5007, InvoiceDay(2024, 3, 2), 1, 0, 0, 0, 1.0, 0.0, 0.0, "EUR", 1.0, 0},
            // A credit note.
            {108, 5008, InvoiceDay(2024, 3, 10), 2, 2, 0, 0, -62.0, -12.0, 0.0, "EUR", 1.0, 1},
        };
    }
};

using SalesInvoiceList = InvoiceListFixture;

TEST_F(SalesInvoiceList, RowsKindsCurrencyAndFactoringMark) {
    AddSalesInvoices(SalesInvoices());
    TDR3Myynlaskluet list(db(), &database());
    list.PrepareWorkTable(QStringLiteral("RAP24"), 1);
    // Both ends belong to the period: 5003 of 1 March and 5002 of 31 March are in, 5006 of 1 April
    // is out.
    list.Build(Period(InvoiceDay(2024, 3, 1), InvoiceDay(2024, 3, 31)));
    ASSERT_EQ(list.Ready, 1);

    struct Expected {
        // The group comes from the customer's own row: 3 for customer 1, 5 for customer 2, and 0
        // for customer 9, who has no row.
        int number, list, customer, group, source;
        double total, vat, free;
        const char* code;
        const char* factoring;
        double kind, type;
    };
    // The code follows the kind: VEL for 0, KÄT for 1, HYV for 2, and nothing for 5. For 5002 the
    // same conversion is made to the total and to the VAT-free part, so both are 42.05.
    const Expected expected[] = {
        {5001, 102, 12, 5, 2, 50.0, 9.68, 0.0, "KÄT", "", 1, 0},
        {5002, 103, 19, 0, 1, 42.05, 0.0, 42.05, "VEL", "", 0, 2},
        {5003, 101, 11, 3, 1, 124.0, 24.0, 0.0, "VEL", "X", 0, 0},
        {5004, 104, 11, 3, 2, 10.0, 1.94, 0.0, "", "", 5, 0},
        {5005, 105, 12, 5, 2, 200.0, 0.0, 200.0, "VEL", "", 0, 1},
        {5008, 108, 12, 5, 1, -62.0, -12.0, 0.0, "HYV", "", 2, 0},
    };
    const std::deque<DO3Raportti> rows = ShownRows(list);
    // Fatal, because the loop uses one index for both and would read past the end of the shorter
    // one.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DO3Raportti& row = rows[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.number);
        EXPECT_EQ(row.LASKUNO, e.number);
        EXPECT_EQ(row.LISTA, e.list);
        EXPECT_EQ(row.NIMI, QStringLiteral("Asiakas %1").arg(e.list));
        EXPECT_EQ(row.LUKU2, e.customer);
        EXPECT_EQ(row.LUKU1, e.group);
        EXPECT_EQ(row.LUKU3, e.source);
        EXPECT_DOUBLE_EQ(row.LASKUSUMMA, e.total);
        EXPECT_DOUBLE_EQ(row.ALVOSUUS, e.vat);
        EXPECT_DOUBLE_EQ(row.SUMMA1, e.free);
        // From the rounded values, so the four columns add up exactly.
        EXPECT_EQ(row.SUMMA2, row.LASKUSUMMA - row.ALVOSUUS - row.SUMMA1);
        // The codes hold letters outside ASCII, so they are read as UTF-8.
        EXPECT_EQ(row.TEKSTI1, QString::fromUtf8(e.code));
        EXPECT_EQ(row.TEKSTI2, QString::fromUtf8(e.factoring));
        EXPECT_EQ(row.SUMMA5, e.kind);
        EXPECT_EQ(row.SUMMA6, e.type);
        // Holds for all rows, also for 5004, whose USD amount had no rate and stands unchanged at
        // 10.00.
        EXPECT_EQ(row.VALUUTTA, "EUR");
        EXPECT_EQ(row.RIVI, 0);
    }
    // The cash invoice 5001 keeps its stored rate in the row although its amount was not converted
    // by it.
    EXPECT_DOUBLE_EQ(rows[0].LASKUTUSKURSSI, 2.5);
    // 50 + 42.05 + 124 + 10 + 200 - 62; the credit note lowers the total.
    EXPECT_DOUBLE_EQ(list.TotalLaskusummaValue(), 364.05);
}

TEST_F(SalesInvoiceList, ViewsAndGroupRangeTotalTheRowsShown) {
    AddSalesInvoices(SalesInvoices());
    TDR3Myynlaskluet list(db(), &database());
    list.PrepareWorkTable(QStringLiteral("RAP24"), 1);
    list.Build(Period(InvoiceDay(2024, 3, 1), InvoiceDay(2024, 3, 31)));

    struct Case {
        InvoiceListView view;
        // A bound of 0 is no bound.
        int groupFrom, groupTo;
        const char* text;
        std::vector<int> numbers;
        double total;
    };
    // Domestic charge is 124 + 10 - 62 = 72. An upper bound alone keeps 5002, as its group 0 is
    // not above 3, and gives 42.05 + 124 + 10 = 176.05. In the last case group 5 also holds 5001
    // and 5005, but the one is cash and the other EU, so only the credit note is left.
    const Case cases[] = {
        {InvoiceListView::All, 0, 0, "", {5001, 5002, 5003, 5004, 5005, 5008}, 364.05},
        // Every kind but cash, credit notes and warranty deliveries included.
        {InvoiceListView::DomesticCharge, 0, 0, "SUMMA5 <> 1 AND SUMMA6 = 0", {5003, 5004, 5008}, 72.0},
        {InvoiceListView::DomesticCash, 0, 0, "SUMMA5 = 1 AND SUMMA6 = 0", {5001}, 50.0},
        {InvoiceListView::Eu, 0, 0, "SUMMA6 = 1", {5005}, 200.0},
        {InvoiceListView::Foreign, 0, 0, "SUMMA6 = 2", {5002}, 42.05},
        // The invoice without a customer row drops out once a lower bound is set.
        {InvoiceListView::All, 3, 0, "(LUKU1 >= 3)", {5001, 5003, 5004, 5005, 5008}, 322.0},
        {InvoiceListView::All, 0, 3, "(LUKU1 <= 3)", {5002, 5003, 5004}, 176.05},
        {InvoiceListView::DomesticCharge,
         5,
         5,
         "(LUKU1 >= 5) AND (LUKU1 <= 5) AND SUMMA5 <> 1 AND SUMMA6 = 0",
         {5008},
         -62.0},
    };
    // All cases run on the rows of one build, so each view must replace the condition of the one
    // before it and not add to it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ReportCondition groups = ReportCriteria::FormatNumberRangeSql(c.groupFrom, c.groupTo);
        // The condition is compared as text, so its brackets and the order of its parts count as
        // well: the group range stands before the view.
        EXPECT_EQ(SalesInvoiceViewCondition(c.view, groups).text, QString::fromLatin1(c.text));
        list.ShowView(c.view, groups);
        std::vector<int> numbers;
        for (const DO3Raportti& row : ShownRows(list))
            numbers.push_back(row.LASKUNO);
        EXPECT_EQ(numbers, c.numbers);
        // The total is that of the rows shown, not of all the rows built.
        EXPECT_DOUBLE_EQ(list.TotalLaskusummaValue(), c.total);
    }
}

TEST_F(SalesInvoiceList, FactoringModuleShowsTheDomesticChargeInvoices) {
    AddSalesInvoices(SalesInvoices());
    TDR3Factoring factoring(db(), &database());
    factoring.PrepareWorkTable(QStringLiteral("RAP109"), 1);
    factoring.Build(Period(InvoiceDay(2024, 3, 1), 0));
    factoring.ShowView(InvoiceListView::DomesticCharge, {});
    // Number and mark in one text, so a mark on the wrong invoice fails too. The view also shows
    // domestic charge invoices that were not sent to factoring; they just have no X.
    std::vector<QString> marks;
    for (const DO3Raportti& row : ShownRows(factoring))
        marks.push_back(QString::number(row.LASKUNO) + row.TEKSTI2);
    // Only a from date: the April invoice is in.
    EXPECT_EQ(marks, (std::vector<QString>{"5003X", "5004", "5006", "5008"}));
}

TEST_F(SalesInvoiceList, BuildAfterAFailedBuildGivesTheRowsOfAFirstBuild) {
    // The paid-invoice table gone after the data set was found complete:
    // the second pass fails.
    AddSalesInvoices(SalesInvoices(), false);
    TDR3Myynlaskluet list(db(), &database());
    list.PrepareWorkTable(QStringLiteral("RAP24"), 1);
    // Dropped after the list was made and before it is built, so the fault is met in the middle of
    // Build.
    database().Connection().DropTable(QStringLiteral("MAKSETUT"),
                                      db()->VEKSession()->AliasSchema(Settings().SalesAlias));
    // Here the failure is told by Ready and not by an exception. The pass over the open invoices
    // was already done, so its rows are in the work table.
    list.Build(Period(InvoiceDay(2024, 3, 1), InvoiceDay(2024, 3, 31)));
    EXPECT_EQ(list.Ready, 0);
    EXPECT_FALSE(ShownRows(list).empty()) << "the first pass stays until the next build";

    // The next build needs this table again. Rows of the dropped table do not come back, so the
    // result is compared with a new list over the same data and not with the totals of the other
    // tests.
    TDB1AMyynmaks paid(db(), false);
    Ready(paid);
    // Build has to begin by emptying the work table: rows left from the failed build would
    // otherwise stand beside the new ones, and the counts below would differ.
    list.Build(Period(InvoiceDay(2024, 3, 1), InvoiceDay(2024, 3, 31)));
    ASSERT_EQ(list.Ready, 1);
    TDR3Myynlaskluet fresh(db(), &database());
    // A work table name of its own, so that both lists can hold their rows at the same time.
    fresh.PrepareWorkTable(QStringLiteral("RAP1024"), 1);
    fresh.Build(Period(InvoiceDay(2024, 3, 1), InvoiceDay(2024, 3, 31)));
    const std::deque<DO3Raportti> again = ShownRows(list);
    const std::deque<DO3Raportti> first = ShownRows(fresh);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].LASKUNO, first[i].LASKUNO);
        EXPECT_EQ(again[i].LASKUSUMMA, first[i].LASKUSUMMA);
    }
    EXPECT_EQ(list.TotalLaskusummaValue(), fresh.TotalLaskusummaValue());
}

using PurchaseInvoiceList = InvoiceListFixture;

TEST_F(PurchaseInvoiceList, RowsCodesViewsAndTotals) {
    TDB1AOstotila headers(db(), false);
    Ready(headers);
    // One class serves the open and the paid keys; the name given here picks the table.
    TDB1AOstokeyt open(db(), false, QStringLiteral("OSTOVELK"));
    Ready(open);
    TDB1AOstokeyt paid(db(), false, QStringLiteral("OSTOMAKS"));
    Ready(paid);
    struct Purchase {
        int list, own, day, kind, type;
        double total, vat, free;
        const char* currency;
        double rate;
        bool paid, header;
    };
    // Days, own numbers and list numbers run in different orders, so the expected order by day
    // cannot come about by chance. The purchase without a header still gets its key row.
    const Purchase purchases[] = {
        // A credit stored as kind 0: "HYV/KO", but a domestic charge invoice by its kind.
        {201, 9003, InvoiceDay(2024, 5, 3), 0, 0, -24.8, -4.8, 0.0, "EUR", 1.0, false, true},
        // USD at 5.0 markkas: 118.91 * 5 / 5.94573 = 100.00.
        {202, 9001, InvoiceDay(2024, 5, 1), 0, 2, 118.91, 0.0, 118.91, "USD", 5.0, true, true},
        {203, 9002, InvoiceDay(2024, 5, 2), 1, 0, 62.0, 12.0, 0.0, "eur", 3.0, false, true},
        {204, 9004, InvoiceDay(2024, 5, 9), 0, 1, 40.0, 0.0, 40.0, "EUR", 1.0, true, true},
        {205, 9005, InvoiceDay(2024, 5, 4), 0, 0, 10.0, 0.0, 0.0, "EUR", 1.0, false, false},
    };
    // Each purchase is stored as a header, when it has one, and then a key with the same list
    // number, by which Build brings them together.
    for (const Purchase& p : purchases) {
        if (p.header) {
            COB1Ostotila header;
            header.Ostolista = p.list;
            header.Laskupaiva = p.day;
            header.Tilausyht = p.total;
            header.Alvosuus = p.vat;
            header.Eialvyht = p.free;
            header.Valuutta = QString::fromLatin1(p.currency);
            header.Laskutuskurssi = p.rate;
            ASSERT_EQ(headers.AppendObject(&header), 0);
        }
        COB1Ostokeyt key;
        key.Lista = p.list;
        key.Sisainenlasku = p.own;
        key.Lasku = QStringLiteral("T-%1").arg(p.own);
        key.Laskupaiva = p.day;
        key.Laskulaji = static_cast<std::int16_t>(p.kind);
        key.Laskutyyppi = static_cast<std::int16_t>(p.type);
        key.Toimittaja = QStringLiteral("Toimittaja %1").arg(p.list);
        // Supplier number and delivery id follow from the list number (202 gives 502 and 242), so
        // the row checks can work them out from LISTA alone.
        key.Toimittajanum = 300 + p.list;
        key.ToimitusID = 40 + p.list;
        // The paid flag decides which of the two key tables gets the row.
        ASSERT_EQ((p.paid ? paid : open).AppendObject(&key), 0);
    }
    TDR3Ostolaskluet list(db(), &database());
    list.PrepareWorkTable(QStringLiteral("RAP88"), 1);
    list.Build(Period(InvoiceDay(2024, 5, 1), InvoiceDay(2024, 5, 31)));
    ASSERT_EQ(list.Ready, 1);

    struct Expected {
        int own;
        double total, vat, free;
        const char* code;
    };
    // In invoice-date order; the key row without a header is left out.
    const Expected expected[] = {{9001, 100.0, 0.0, 100.0, "VEL/UL"},
                                 {9002, 62.0, 12.0, 0.0, "KÄT/KO"},
                                 {9003, -24.8, -4.8, 0.0, "HYV/KO"},
                                 {9004, 40.0, 0.0, 40.0, "VEL/EU"}};
    const std::deque<DO3Raportti> rows = ShownRows(list);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].own);
        EXPECT_EQ(rows[i].LASKUNO, expected[i].own);
        EXPECT_DOUBLE_EQ(rows[i].LASKUSUMMA, expected[i].total);
        EXPECT_DOUBLE_EQ(rows[i].ALVOSUUS, expected[i].vat);
        EXPECT_DOUBLE_EQ(rows[i].SUMMA1, expected[i].free);
        EXPECT_EQ(rows[i].SUMMA2, rows[i].LASKUSUMMA - rows[i].ALVOSUUS - rows[i].SUMMA1);
        // The first half follows the kind, but a negative charge becomes HYV; the second half
        // follows the type: KO for 0, EU for 1, UL for 2.
        EXPECT_EQ(rows[i].TEKSTI2, QString::fromUtf8(expected[i].code));
        EXPECT_EQ(rows[i].TEKSTI1, QStringLiteral("T-%1").arg(expected[i].own));
        EXPECT_EQ(rows[i].LUKU1, 300 + rows[i].LISTA);
        EXPECT_EQ(rows[i].LUKU2, 40 + rows[i].LISTA);
        EXPECT_EQ(rows[i].KERROIN, 1.0);
    }
    // 100 + 62 - 24.8 + 40; the purchase without a header adds nothing.
    EXPECT_DOUBLE_EQ(list.TotalLaskusummaValue(), 177.2);

    struct ViewCase {
        InvoiceListView view;
        const char* text;
        std::vector<int> own;
        double total;
    };
    // The filter looks at the stored kind and not at the code shown, so 9003 is a charge invoice
    // here although its code says HYV. All comes last and shows that the earlier filters are
    // lifted.
    const ViewCase views[] = {
        {InvoiceListView::DomesticCharge, "(Summa6 = 0) AND (Summa5 <> 1)", {9003}, -24.8},
        {InvoiceListView::DomesticCash, "(Summa6 = 0) AND (Summa5 = 1)", {9002}, 62.0},
        {InvoiceListView::Eu, "Summa6 = 1", {9004}, 40.0},
        {InvoiceListView::Foreign, "Summa6 = 2", {9001}, 100.0},
        {InvoiceListView::All, "", {9001, 9002, 9003, 9004}, 177.2},
    };
    for (const ViewCase& v : views) {
        SCOPED_TRACE(v.text);
        EXPECT_EQ(PurchaseInvoiceViewCondition(v.view).text, QString::fromLatin1(v.text));
        list.Filter(v.view);
        std::vector<int> own;
        for (const DO3Raportti& row : ShownRows(list))
            own.push_back(row.LASKUNO);
        EXPECT_EQ(own, v.own);
        EXPECT_DOUBLE_EQ(list.TotalLaskusummaValue(), v.total);
    }
    // Kinds that the rows above do not have: 4 gives the same code as 0, and 5 leaves the first
    // half empty but keeps the slash.
    EXPECT_EQ(PurchaseInvoiceCode(4, 0, 1.0), "VEL/KO");
    EXPECT_EQ(PurchaseInvoiceCode(5, 2, 1.0), "/UL");
}

using SalesReport = InvoiceListFixture;

TEST_F(SalesReport, DocumentsOfThePeriodWithTheirGroupsAndMargins) {
    TDB1AMyyntila headers(db(), false);
    Ready(headers);
    struct Document {
        int list, day, state, customer;
        double total, vat, margin, rate;
    };
    // With this as the rate the sums keep their figures in euros, and a margin stored as 10 * fim
    // comes out as 10.00.
    const double fim = FimPerEur;
    // List 6 lies one day past the period. List 4 is dated after list 5, yet the rows are expected
    // by list number.
    const Document documents[] = {
        {1, InvoiceDay(2024, 1, 3), 200, 11, 124.0, 24.0, 10.0 * fim, fim},
        // Processed documents are left out.
        {2, InvoiceDay(2024, 1, 4), 100, 11, 50.0, 0.0, 0.0, fim},
        // A credit: the margin per cent against the absolute sum keeps the margin's sign.
        {3, InvoiceDay(2024, 1, 15), 30, 12, -62.0, -12.0, -5.0 * fim, fim},
        // No rows: the sum is 0 and the margin per cent stays 0; no customer row.
        {4, InvoiceDay(2024, 1, 31), 0, 99, 0.0, 0.0, 0.0, fim},
        // Odd amounts in another currency, rounded as the row calculations round.
        {5, InvoiceDay(2024, 1, 20), 210, 12, 1234.567, 238.91, 77.777, 7.12345678},
        {6, InvoiceDay(2024, 2, 1), 200, 11, 10.0, 0.0, 0.0, fim},
    };
    std::deque<DO3Raportti> expected;
    for (const Document& d : documents) {
        COB1Myyntila header;
        header.Myyntilista = d.list;
        header.Tilauspaiva = d.day;
        header.Tila = static_cast<std::int16_t>(d.state);
        header.Laskuasnum = d.customer;
        header.Laskunimi = QStringLiteral("Nimi %1").arg(d.list);
        header.Myyja = QStringLiteral("MY%1").arg(d.list);
        header.Tilausyht = d.total;
        header.Alvosuus = d.vat;
        header.Katemk = d.margin;
        header.Laskutuskurssi = d.rate;
        ASSERT_EQ(headers.AppendObject(&header), 0);
        // The same two documents that the report must leave out: the processed one and the one
        // outside the period. The others are calculated from the very header that was stored.
        if (d.state != 100 && d.list != 6) {
            DO3Raportti& row = expected.emplace_back();
            row.FillFromSalesDocument(header);
            row.LISTA = d.list;
        }
    }
    TDR3Myynmyynti report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP46"), 1);
    report.Build(Period(InvoiceDay(2024, 1, 1), InvoiceDay(2024, 1, 31)));
    ASSERT_EQ(report.Ready, 1);
    const std::deque<DO3Raportti> rows = ShownRows(report);
    ASSERT_EQ(rows.size(), expected.size());
    const int groups[] = {3, 5, 0, 5};
    // 10 of 100 is 10 per cent. For the credit, -5 against the absolute sum 50 gives -10, where
    // dividing by -50 would turn the sign. The last is worked out from the expected amounts, as
    // those are rounded from odd figures.
    const double percents[] = {10.0, -10.0, 0.0, expected[3].SUMMA1 * 100 / std::abs(expected[3].LASKUSUMMA)};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].LISTA);
        EXPECT_EQ(rows[i].LISTA, expected[i].LISTA);
        EXPECT_EQ(rows[i].LASKUSUMMA, expected[i].LASKUSUMMA) << "the same cents as the row calculation";
        EXPECT_EQ(rows[i].ALVOSUUS, expected[i].ALVOSUUS);
        EXPECT_EQ(rows[i].SUMMA1, expected[i].SUMMA1);
        EXPECT_EQ(rows[i].LASKUTUSKURSSI, expected[i].LASKUTUSKURSSI);
        EXPECT_DOUBLE_EQ(rows[i].SUMMA2, percents[i]);
        EXPECT_EQ(rows[i].LUKU1, groups[i]);
        EXPECT_EQ(rows[i].NIMI, QStringLiteral("Nimi %1").arg(rows[i].LISTA));
        EXPECT_EQ(rows[i].TEKSTI1, QStringLiteral("MY%1").arg(rows[i].LISTA));
        EXPECT_EQ(rows[i].VALUUTTA, "EUR");
    }
    // LASKUSUMMA is the sum without VAT in this report, 124 - 24, whereas the invoice lists keep
    // the whole total in it.
    EXPECT_EQ(rows[0].LASKUSUMMA, 100.0);
    EXPECT_EQ(rows[0].SUMMA1, 10.0);

    // Only a from date, then only a to date.
    report.Build(Period(InvoiceDay(2024, 1, 20), 0));
    // Lists 4, 5 and 6: the first day counts, and nothing limits the end.
    EXPECT_EQ(ShownRows(report).size(), 3u);
    // List 1 alone, dated on the last day itself.
    report.Build(Period(0, InvoiceDay(2024, 1, 3)));
    EXPECT_EQ(ShownRows(report).size(), 1u);
    // With both ends open nothing is built: Ready goes to 0, and the row of the build before is
    // gone too.
    report.Build(Period(0, 0));
    EXPECT_EQ(report.Ready, 0);
    EXPECT_TRUE(ShownRows(report).empty());
}

// A rate that rounds to 0 at 5 decimals counts as no rate, one that rounds
// up to the least step as that step, for both signs of the amounts.
TEST_F(SalesReport, RatesNearZeroGiveTheRowCalculationsAmounts) {
    TDB1AMyyntila headers(db(), false);
    Ready(headers);
    struct Document {
        double total, vat, rate;
    };
    // At 5 decimals 0.000004 becomes 0 and 0.000005 becomes 0.00001. The sums of ten million make
    // that least step visible: 7,600,000 * 0.00001 / 5.94573 is about 12.78, where 100 would round
    // away to 0.
    const Document documents[] = {
        {124.0, 24.0, 0.000004},  {-124.0, -24.0, 0.000004},  {-124.0, -24.0, -0.000004},
        {1.0e7, 2.4e6, 0.000005}, {-1.0e7, -2.4e6, 0.000005}, {124.0, 24.0, 0.0},
    };
    std::deque<DO3Raportti> expected;
    int list = 0;
    for (const Document& d : documents) {
        COB1Myyntila header;
        // Counting up gives each document its own list number in the order of the table, so rows
        // and expected amounts can be paired by index.
        header.Myyntilista = ++list;
        header.Tilauspaiva = InvoiceDay(2024, 1, 3);
        header.Tila = 200;
        header.Laskuasnum = 11;
        header.Tilausyht = d.total;
        header.Alvosuus = d.vat;
        // The margin takes the sign of the total, so it is tried with both signs as well.
        header.Katemk = d.total / 10;
        header.Laskutuskurssi = d.rate;
        ASSERT_EQ(headers.AppendObject(&header), 0);
        DO3Raportti& row = expected.emplace_back();
        row.FillFromSalesDocument(header);
    }
    TDR3Myynmyynti report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP46"), 1);
    report.Build(Period(InvoiceDay(2024, 1, 1), InvoiceDay(2024, 1, 31)));
    const std::deque<DO3Raportti> rows = ShownRows(report);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].LISTA);
        // EXPECT_EQ takes 0.0 and -0.0 as equal, so these checks alone would not notice a wrong
        // sign on a zero.
        EXPECT_EQ(rows[i].LASKUSUMMA, expected[i].LASKUSUMMA);
        EXPECT_EQ(rows[i].ALVOSUUS, expected[i].ALVOSUUS);
        EXPECT_EQ(rows[i].LASKUTUSKURSSI, expected[i].LASKUTUSKURSSI);
        EXPECT_EQ(rows[i].SUMMA1, expected[i].SUMMA1);
        // A negative amount at no rate is a zero without a sign, as the row
        // calculation gives it, not a negative zero that shows as "-0".
        EXPECT_EQ(std::signbit(rows[i].LASKUSUMMA), std::signbit(expected[i].LASKUSUMMA));
        EXPECT_EQ(std::signbit(rows[i].ALVOSUUS), std::signbit(expected[i].ALVOSUUS));
    }
    // Fixes the two sides of the limit, so the test cannot pass merely because both calculations
    // give 0 everywhere: 0.000004 must give nothing and 0.000005 something.
    EXPECT_EQ(rows[0].LASKUSUMMA, 0.0);
    EXPECT_NE(rows[3].LASKUSUMMA, 0.0);
}

} // namespace
} // namespace orvel
