#include "data/reports/invoiced_sales_scan.h"
#include "data/sales/sales_tables.h"
#include "tests/data/reports/invoiced_rows_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

using test::InvoicedDay;

// What a visit saw of one row.
struct ScanVisit {
    int list;
    int rivi;
    int invoiced;
    int number;
    QString currency;
    int euroCost;
    int keyFlags;
    friend bool operator==(const ScanVisit&, const ScanVisit&) = default;
};

std::ostream& operator<<(std::ostream& out, const ScanVisit& v) {
    return out << "{" << v.list << ";" << v.rivi << " customer " << v.invoiced << " invoice " << v.number << " "
               << v.currency.toStdString() << " euro " << v.euroCost << " flags " << v.keyFlags << "}";
}

class InvoicedSalesScanTest : public test::InvoicedRowsTest {
protected:
    std::vector<ScanVisit> Scan(const InvoicedSalesScan& scan) {
        std::vector<ScanVisit> visits;
        ScanInvoicedSalesRows(db(), scan,
                              [&](const COB1Myynkeyt& key, const COB1Myyntila& header, const COB1Myynrivi& row) {
                                  EXPECT_EQ(row.Lista, key.Lista);
                                  visits.push_back({row.Lista, row.Rivi, key.LaskuasID, header.Laskunumero,
                                                    header.Valuutta, header.EuroPurchasePrices, key.Toiminta});
                              });
        return visits;
    }

    // A key row of list whose first key part is index (the fixture's key rows
    // have their list number there), with a header (invoice 5000 + list)
    // unless the list has one.
    void AddKeyRow(bool paidKey, int list, int index, int invoiced) {
        if (!headers->GotoId(list)) {
            COB1Myyntila header;
            header.Myyntilista = list;
            header.Laskunumero = 5000 + list;
            header.Valuutta = QStringLiteral("EUR");
            header.EuroPurchasePrices = 0;
            ASSERT_EQ(headers->AppendObject(&header), 0);
        }
        COB1Myynkeyt key;
        key.Index = index;
        key.Lista = list;
        key.Laskupaiva = InvoicedDay(2024, 3, 15);
        key.LaskuasID = invoiced;
        key.ToimasID = invoiced;
        ASSERT_EQ((paidKey ? static_cast<TDB1AMyynkeyt&>(*paid) : *open).AppendObject(&key), 0);
    }

    static std::vector<std::pair<int, int>> Rows(const std::vector<ScanVisit>& visits) {
        std::vector<std::pair<int, int>> rows;
        for (const ScanVisit& visit : visits)
            rows.emplace_back(visit.list, visit.rivi);
        return rows;
    }
};

// The reports that keep a line's first row, or recompute a line after each
// row, depend on this order: open invoices before paid ones, each key table
// by its key (Index first, not the list number), and each list's rows by
// their row number, not the order they were stored in.
TEST_F(InvoicedSalesScanTest, OpenThenPaidEachInKeyOrderRowsInRowOrder) {
    // List 6 (open) comes first by its key though its number is the highest;
    // its rows were stored in reverse. List 3 is paid too, so it is read
    // again in the paid table, between 2 and 5 by its key. List 7 has no
    // header.
    AddKeyRow(false, 6, 0, 2);
    AddRows({{6, 2, 100, "P100", "Tuote sata", "AB", 1, 10.0, 1.0}, {6, 1, 200, "P200", "Ameba", "CD", 1, 10.0, 1.0}});
    AddKeyRow(true, 3, 3, 2);
    AddInvoice(7, false, 1, 1, 7, InvoicedDay(2024, 3, 6), 5007, false, false, false);
    AddRows({{7, 1, 100, "P100", "Tuote sata", "AB", 1, 10.0, 1.0}});

    const std::vector<std::pair<int, int>> expected{{6, 1}, {6, 2}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
                                                    {3, 1}, {4, 1}, {2, 1}, {2, 2}, {3, 1}, {5, 1}};
    const std::vector<ScanVisit> visits = Scan(InvoicedSalesScan{});
    EXPECT_EQ(Rows(visits), expected) << "list 7 has no header and is left out";

    // Each row carries its key row's and its header's values.
    EXPECT_EQ(visits[2], (ScanVisit{1, 1, 1, 5001, QStringLiteral("EUR"), 1, 0}));
    EXPECT_EQ(visits[7], (ScanVisit{3, 1, 2, 5003, QStringLiteral("SEK"), 0, 0}));
    EXPECT_EQ(visits[9], (ScanVisit{2, 1, 1, 5002, QStringLiteral("EUR"), 0, 0x200}));

    EXPECT_EQ(visits[1], (ScanVisit{6, 2, 2, 5006, QStringLiteral("EUR"), 0, 0}));

    // Without headers list 7 is read too, and every row gets a cleared header.
    InvoicedSalesScan withoutHeaders;
    withoutHeaders.readHeaders = false;
    const std::vector<ScanVisit> bare = Scan(withoutHeaders);
    ASSERT_EQ(bare.size(), expected.size() + 1);
    const int clearedEuroCost = COB1Myyntila().EuroPurchasePrices;
    EXPECT_EQ(bare[2], (ScanVisit{1, 1, 1, 0, QString(), clearedEuroCost, 0}));
    EXPECT_EQ(bare[9], (ScanVisit{7, 1, 1, 0, QString(), clearedEuroCost, 0}));
    EXPECT_EQ(bare[10], (ScanVisit{2, 1, 1, 0, QString(), clearedEuroCost, 0x200}));
}

TEST_F(InvoicedSalesScanTest, KeyRowsByPartyPeriodAndCustomerGroup) {
    // Party 6 is no customer; customer 9 has no group code (taken as 0).
    AddKeyRow(false, 8, 8, 6);
    AddRows({{8, 1, 100, "P100", "Tuote sata", "AB", 1, 10.0, 1.0}});
    database().Connection().Execute(
        QStringLiteral("INSERT INTO ASIAKAS (SIDOSID, AAKKOSID, ASIAKASNO, TILA) VALUES (?, ?, ?, 0)"),
        {9, QStringLiteral("ASIAKAS 9"), 19});
    AddKeyRow(true, 9, 9, 9);
    AddRows({{9, 1, 100, "P100", "Tuote sata", "AB", 1, 10.0, 1.0}});

    const auto lists = [this](const InvoicedSalesScan& scan) {
        std::vector<int> result;
        for (const ScanVisit& visit : Scan(scan))
            if (result.empty() || result.back() != visit.list)
                result.push_back(visit.list);
        return result;
    };
    const auto party = [](const char* column, int id, int from = 0, int to = 0) {
        InvoicedSalesScan scan;
        scan.partyColumn = column;
        scan.partyId = id;
        scan.dateFrom = from;
        scan.dateTo = to;
        return scan;
    };
    const auto group = [](int code, int from = 0, int to = 0) {
        InvoicedSalesScan scan;
        scan.customerGroup = code;
        scan.dateFrom = from;
        scan.dateTo = to;
        return scan;
    };
    const int march10 = InvoicedDay(2024, 3, 10);
    const int march20 = InvoicedDay(2024, 3, 20);
    const struct {
        const char* what;
        InvoicedSalesScan scan;
        std::vector<int> lists;
    } cases[] = {
        {"invoiced customer 1", party(SalesStageColumns::LaskuasID, 1), {1, 2, 5}},
        {"delivery customer 4", party(SalesStageColumns::ToimasID, 4), {4}},
        {"salesperson 7 from 10.3.", party(SalesStageColumns::MyyjaID, 7, march10), {4, 2, 5}},
        {"customer 1 up to 20.3.", party(SalesStageColumns::LaskuasID, 1, 0, march20), {1, 2}},
        {"group 3", group(3), {1, 3, 2, 5}},
        {"group 3 from 10.3. to 20.3.", group(3, march10, march20), {3, 2}},
        {"group 5: customer 4 is invoiced through party 8, no customer", group(5), {}},
        {"group 0: a customer without a group code", group(0), {9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lists(c.scan), c.lists) << c.what;
}

} // namespace
} // namespace orvel
