/*
 * Builds the best customers and best products reports from small sets of sales data and checks
 * which lines they make, how these are summed and how they are sorted. Both fixtures take the same
 * path: SetUp fills the source tables and prepares the work table, a test sets SortCode if it
 * needs another order, Build fills the work table, and Lines copies it out. The work table is
 * prepared once and then rebuilt as often as a test likes. Many expected sums come from the report
 * row's own fill functions, so those tests check selection and summing more than the conversion of
 * a single amount.
 */
#include "core/date_helpers.h"
#include "core/money.h"
#include "data/parties/party_tables.h"
#include "data/reports/best_customers.h"
#include "data/reports/best_products.h"
#include "data/reports/report_row.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <vector>

namespace orvel {
namespace {

// Sales rows and report criteria hold dates as day numbers, and in the criteria 0 means that no
// date is given.
int RankingDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// Copies the work table in its current order, so the lines stay usable after the next Build. A
// deque keeps its elements in place while it grows.
std::deque<DO3Raportti> Lines(TDR3Raportti& table) {
    std::deque<DO3Raportti> rows;
    for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
        table.ReadFields(&rows.emplace_back());
    // Leaves the table on its first line again, as it would otherwise stay at the end.
    table.VEKTable.First();
    return rows;
}

// The map points into rows, which must outlive it. A temporary will do only within one expression,
// as in ByList(Lines(report)).at(1)->SUMMA1. If two lines had the same LISTA the later would win,
// so the size of the map counts distinct values.
std::map<int, const DO3Raportti*> ByList(const std::deque<DO3Raportti>& rows) {
    std::map<int, const DO3Raportti*> byList;
    for (const DO3Raportti& row : rows)
        byList[row.LISTA] = &row;
    return byList;
}

// Takes LASKUSUMMA or SUMMA1 to SUMMA6. The digit after the first five letters picks the sum:
// SUMMA4 gives 4 and so index 3. An empty name would give index -1 and must not be passed.
double Field(const DO3Raportti& row, const QString& field) {
    if (field == "LASKUSUMMA")
        return row.LASKUSUMMA;
    const double summa[] = {row.SUMMA1, row.SUMMA2, row.SUMMA3, row.SUMMA4, row.SUMMA5, row.SUMMA6};
    return summa[field.mid(5).toInt() - 1];
}

// The lines come sorted on field, ascending (direction 0) or descending.
void ExpectSorted(const std::deque<DO3Raportti>& rows, const QString& field, int direction) {
    // Equal neighbours pass in both directions, and so does a list of no lines or one line.
    // Callers therefore check the number of lines first.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double before = Field(rows[i - 1], field);
        const double after = Field(rows[i], field);
        if (direction == 0)
            EXPECT_LE(before, after) << field.toStdString() << " line " << i;
        else
            EXPECT_GE(before, after) << field.toStdString() << " line " << i;
    }
}

// A 0 leaves that end of the range open, for dates and groups alike.
ReportCriteria Criteria(int from, int to, int groupFrom = 0, int groupTo = 0) {
    ReportCriteria criteria;
    criteria.DateFrom = from;
    criteria.DateTo = to;
    criteria.GroupFrom = groupFrom;
    criteria.GroupTo = groupTo;
    return criteria;
}

class BestCustomers : public test::OlderFamilyTest {
protected:
    // One entry describes both the header and the key row of an invoice, and source decides which
    // key table gets the key row.
    struct Invoice {
        int list;
        int source; // 1 open, 2 paid
        int party;
        int number;
        QString name;
        int day;
        double total;
        double vat;
        double margin;
        double rate;
    };

    void SetUp() override {
        // The rows below are inserted with plain SQL, which needs the table to exist already.
        database().Connection().EnsureTable(AsiakasDeclaration().Definition());
        // Party 1 (number 11) in group 3, party 2 (12) in group 5, party 3
        // (13) in group 4; party 9 has no customer row.
        for (const auto& [id, number, group] : {std::tuple{1, 11, 3}, {2, 12, 5}, {3, 13, 4}})
            database().Connection().Execute(
                QStringLiteral("INSERT INTO ASIAKAS (SIDOSID, AAKKOSID, ASIAKASNO, SIDOSLAJITUNNUS, TILA) "
                               "VALUES (?, ?, ?, ?, 0)"),
                {id, QStringLiteral("A%1").arg(id), number, group});
        // The report divides header amounts by this factor, so a margin entered as 10 * fim comes
        // out as 10. That keeps the expected margins round.
        const double fim = 5.94573;
        invoices = {
            {201, 1, 1, 11, "Avoin", RankingDay(2024, 3, 1), 124.0, 24.0, 10 * fim, 1.0},
            // Paid, with another number and name: the open invoice gives them.
            {202, 2, 1, 111, "Maksettu", RankingDay(2024, 3, 2), 62.0, 12.0, 2 * fim, 1.0},
            // No rate: no sales, but its margin counts.
            {203, 1, 2, 12, "Ilman kurssia", RankingDay(2024, 3, 3), 500.0, 0.0, 20 * fim, 0.0},
            // Sold and credited back: the sales net to zero.
            {204, 1, 3, 13, "Hyvitetty", RankingDay(2024, 3, 4), 300.0, 0.0, 30.0, 1.0},
            {205, 2, 3, 13, "Hyvitetty", RankingDay(2024, 3, 5), -300.0, 0.0, -10.0, 1.0},
            {206, 1, 9, 19, "Ei asiakasta", RankingDay(2024, 3, 6), 1000.0, 0.0, 0.0, 1.0},
            {207, 1, 1, 11, "Huhtikuu", RankingDay(2024, 4, 1), 999.0, 0.0, 0.0, 1.0},
        };
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        TDB1AMyynsaat open(db(), false);
        Ready(open);
        TDB1AMyynmaks paid(db(), false);
        Ready(paid);
        // The party id stands only in the key row, the name and the amounts only in the header.
        // The report has to join the two through the list number.
        for (const Invoice& i : invoices) {
            COB1Myyntila header;
            header.Myyntilista = i.list;
            header.Laskupaiva = i.day;
            header.Laskunimi = i.name;
            header.Laskuasnum = i.number;
            header.Tilausyht = i.total;
            header.Alvosuus = i.vat;
            header.Katemk = i.margin;
            header.Laskutuskurssi = i.rate;
            ASSERT_EQ(headers.AppendObject(&header), 0);
            COB1Myynkeyt key;
            key.Lista = i.list;
            key.Index = i.day;
            key.Laskupaiva = i.day;
            key.LaskuasID = i.party;
            key.Laskuasnum = i.number;
            // The two tables have different types, so one is cast to their common base to give the
            // conditional a single type.
            ASSERT_EQ((i.source == 1 ? static_cast<TVEK1AFRTable&>(open) : paid).AppendObject(&key), 0);
        }
        // A key row whose header is gone is left out.
        COB1Myynkeyt orphan;
        orphan.Lista = 299;
        // The day lies within March and party 2 is a real customer, so only the missing header can
        // keep this row out.
        orphan.Laskupaiva = RankingDay(2024, 3, 9);
        orphan.LaskuasID = 2;
        ASSERT_EQ(open.AppendObject(&orphan), 0);
        report.PrepareWorkTable(QStringLiteral("RAP61"), 1);
    }

    struct Document {
        double LASKUSUMMA = 0;
        double ALVOSUUS = 0;
        double SUMMA1 = 0;
    };
    // FillFromSalesDocument of an invoice.
    Document Amounts(int list) const {
        DO3Raportti row;
        for (const Invoice& i : invoices) {
            if (i.list != list)
                continue;
            COB1Myyntila header;
            header.Tilausyht = i.total;
            header.Alvosuus = i.vat;
            header.Katemk = i.margin;
            header.Laskutuskurssi = i.rate;
            row.FillFromSalesDocument(header);
        }
        return {row.LASKUSUMMA, row.ALVOSUUS, row.SUMMA1};
    }

    std::vector<Invoice> invoices;
    TDR3Asiakparas report{nullptr, &database()};
};

TEST_F(BestCustomers, OneLinePerInvoicingCustomerWithItsInvoicesSummed) {
    // March leaves out list 207, which is dated 1 April.
    report.Build(Criteria(RankingDay(2024, 3, 1), RankingDay(2024, 3, 31)));
    ASSERT_EQ(report.Ready, 1);
    const std::deque<DO3Raportti> rows = Lines(report);
    const auto lines = ByList(rows);
    // LISTA holds the party id in this report, not the number of a sales list. The four lines are
    // parties 1, 2, 3 and 9.
    ASSERT_EQ(lines.size(), 4u);

    // Party 1 has an open and a paid invoice with different numbers and names, which shows where
    // the line takes its texts from.
    const DO3Raportti& both = *lines.at(1);
    EXPECT_EQ(both.LUKU2, 11) << "the open invoice is met first";
    EXPECT_EQ(both.NIMI, "Avoin");
    EXPECT_EQ(both.VALUUTTA, "EUR");
    EXPECT_EQ(both.RIVI, 0);
    EXPECT_DOUBLE_EQ(both.LASKUSUMMA, Amounts(201).LASKUSUMMA + Amounts(202).LASKUSUMMA);
    // The margins of lists 201 and 202, 10 + 2.
    EXPECT_DOUBLE_EQ(both.SUMMA1, 12.0);
    // The per cent is worked out from the summed margin and sales, not summed or averaged over the
    // invoices.
    EXPECT_DOUBLE_EQ(both.SUMMA2, 12.0 * 100 / both.LASKUSUMMA);
    // ALVOSUUS is not summed: the line keeps the value of its first invoice.
    EXPECT_EQ(both.ALVOSUUS, Amounts(201).ALVOSUUS);

    // Without sales the per cent stays 0, as there is nothing to divide by, but the margin of 20
    // is still shown.
    const DO3Raportti& noRate = *lines.at(2);
    EXPECT_EQ(noRate.LASKUSUMMA, 0.0);
    EXPECT_DOUBLE_EQ(noRate.SUMMA1, 20.0);
    EXPECT_EQ(noRate.SUMMA2, 0.0);

    const DO3Raportti& netZero = *lines.at(3);
    // 300 / 5.94573 is 50.456, rounded to 50.46. The credit of -300 gives the same amount with the
    // opposite sign, so the sum is exactly 0.
    EXPECT_EQ(Amounts(204).LASKUSUMMA, 50.46);
    EXPECT_EQ(netZero.LASKUSUMMA, 0.0);
    EXPECT_DOUBLE_EQ(netZero.SUMMA1, Amounts(204).SUMMA1 + Amounts(205).SUMMA1);
    // The per cent was set after list 204, at about 10. When list 205 brings the sales to zero it
    // is not worked out again.
    EXPECT_DOUBLE_EQ(netZero.SUMMA2, Amounts(204).SUMMA1 * 100 / 50.46) << "keeps the per cent it had";

    EXPECT_EQ(lines.at(9)->LUKU2, 19) << "listed without a group range";
    EXPECT_EQ(lines.count(299), 0u);

    // No date reads every invoice.
    report.Build(Criteria(0, 0));
    // The April invoice now counts too. The variable both is still valid, as it points into the
    // copy taken before this build.
    EXPECT_DOUBLE_EQ(ByList(Lines(report)).at(1)->LASKUSUMMA, both.LASKUSUMMA + Amounts(207).LASKUSUMMA);
}

TEST_F(BestCustomers, GroupRangeKeepsTheCustomersOfItsGroups) {
    struct Case {
        int from;
        int to;
        std::set<int> parties;
    };
    // Parties 1, 2 and 3 are in groups 3, 5 and 4. A range of 4 to 0 has no upper end and gives
    // parties 2 and 3. Party 9 has no customer row and so no group: it is listed only when both
    // ends are 0. Group 6 and up matches nobody and leaves no lines.
    const Case cases[] = {
        {0, 0, {1, 2, 3, 9}}, {3, 5, {1, 2, 3}}, {4, 0, {2, 3}}, {0, 4, {1, 3}}, {5, 5, {2}}, {6, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.from).arg(c.to).toStdString());
        report.Build(Criteria(RankingDay(2024, 3, 1), RankingDay(2024, 3, 31), c.from, c.to));
        std::set<int> parties;
        for (const DO3Raportti& row : Lines(report))
            parties.insert(row.LISTA);
        EXPECT_EQ(parties, c.parties);
    }
}

TEST_F(BestCustomers, EverySortCode) {
    // The default is by sales, descending.
    EXPECT_EQ(report.SortCode, 191);
    struct Case {
        int ranking;
        int direction;
        int code;
        QString field;
    };
    // Each ranking has a pair of codes, even for ascending and odd for descending. The sales pair
    // is 190 and 191, apart from the others.
    const Case cases[] = {
        {0, 0, 190, "LASKUSUMMA"}, {0, 1, 191, "LASKUSUMMA"}, {1, 0, 200, "SUMMA1"},
        {1, 1, 201, "SUMMA1"},     {2, 0, 202, "SUMMA2"},     {2, 1, 203, "SUMMA2"},
    };
    // A build, sorted anew each time, takes no transaction (whose commit
    // would take the data set's files with it and sync them to disk) while
    // another copy holds the data set's write lock, and keeps the statement cache.
    store::Connection other;
    other.Open(store.path(), QStringLiteral("Orvel"), store.path() + QStringLiteral("/toinen"));
    other.BeginTransaction();
    const QString probe = QStringLiteral("SELECT 1");
    store::StatementRef ref;
    database().Connection().Prepare(probe, ref);
    // The number is remembered here and compared after all the builds. Preparing the same text
    // again keeps it only if the cached statement survived.
    const std::uint64_t generation = ref.generation;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(BestCustomersSortCode(c.ranking, c.direction), c.code);
        report.SortCode = c.code;
        report.Build(Criteria(RankingDay(2024, 3, 1), RankingDay(2024, 3, 31)));
        const std::deque<DO3Raportti> rows = Lines(report);
        // Checked before the order, because an empty list would count as sorted.
        ASSERT_EQ(rows.size(), 4u);
        ExpectSorted(rows, c.field, c.direction);
    }
    database().Connection().Prepare(probe, ref);
    EXPECT_EQ(ref.generation, generation) << "the statement cache was emptied";
    // Released only now, so the other connection held the write lock during all six builds.
    other.Rollback();
    // Rankings run from 0 to 2, and any other has no code.
    EXPECT_EQ(BestCustomersSortCode(3, 1), -1);
}

class BestProducts : public test::OlderFamilyTest {
protected:
    // One sales row. The day is the row's own, and the report's period is compared with it and not
    // with the date of the invoice.
    struct Row {
        int list;
        int rivi;
        int product;
        int day;
        QString number;
        double quantity;
        double price;
        double cost;
        double multiplier;
    };

    void SetUp() override {
        TDB1AMyynsaat open(db(), false);
        Ready(open);
        TDB1AMyynmaks paid(db(), false);
        Ready(paid);
        // List 301 is open with euro purchase prices, 302 paid, 303 still an order.
        COB1Myynkeyt key;
        key.Lista = 301;
        // This bit tells the report that the list's purchase prices are in euros, which changes
        // the margin of its rows.
        key.Toiminta = 0x200;
        ASSERT_EQ(open.AppendObject(&key), 0);
        key.Lista = 302;
        // The key object is reused, so the bit has to be cleared for the paid list. List 303 gets
        // no key row at all, which is what makes it an order.
        key.Toiminta = 0;
        ASSERT_EQ(paid.AppendObject(&key), 0);

        rows = {
            // Dated in December on a list invoiced in January.
            {301, 1, 1, RankingDay(2023, 12, 31), "P1", 2, 594.573, 10.0, 1},
            {302, 1, 1, RankingDay(2023, 12, 15), "P1-toinen", 3, 100.0, 50.0, 1},
            {302, 2, 2, RankingDay(2023, 12, 10), "P2", 0, 100.0, 50.0, 1},
            {303, 1, 1, RankingDay(2023, 12, 12), "P1", 5, 100.0, 50.0, 1},
            {301, 2, 0, RankingDay(2023, 12, 12), "", 5, 100.0, 0.0, 1},
            {302, 3, 3, RankingDay(2023, 12, 11), "P3", 1, 100.0, 60.0, 1},
            {301, 3, 3, RankingDay(2023, 12, 11), "P3", 2, 100.0, 6.0, -1},
            {301, 4, 1, RankingDay(2024, 1, 2), "P1", 7, 100.0, 5.0, 1},
        };
        TDB1AMyynrivi table(db(), false);
        Ready(table);
        int id = 1;
        for (const Row& r : rows) {
            COB1Myynrivi row;
            row.Lista = r.list;
            row.Rivi = static_cast<std::int16_t>(r.rivi);
            row.Tuoteindex = r.product;
            row.Paiva = r.day;
            // The groups run against the product ids: product 1 is in G3 and product 3 in G1.
            // Sorting by group thus gives another order than sorting by product.
            row.Ryhma = QStringLiteral("G%1").arg(4 - r.product);
            row.Tuotenumero = r.number;
            row.Tuotenimi = QStringLiteral("Tuote %1").arg(r.product);
            row.Maara = r.quantity;
            row.Hinta = r.price;
            row.Ostohinta = r.cost;
            row.Kerroin = r.multiplier;
            row.MyynriviID = id++;
            ASSERT_EQ(table.AppendObject(&row), 0);
        }
        report.PrepareWorkTable(QStringLiteral("RAP51"), 1);
    }

    struct Sums {
        double SUMMA1 = 0;
        double SUMMA4 = 0;
        double SUMMA5 = 0;
    };
    // FillFromSalesRow of the rows at those positions, summed.
    Sums Summed(std::initializer_list<std::pair<std::size_t, std::uint16_t>> picks) const {
        DO3Raportti sum;
        for (const auto& [at, euro] : picks) {
            const Row& r = rows[at];
            COB1Myynrivi row;
            row.Maara = r.quantity;
            row.Hinta = r.price;
            row.Ostohinta = r.cost;
            row.Kerroin = r.multiplier;
            DO3Raportti one;
            one.FillFromSalesRow(row, euro);
            // Only the sums named by the flags are added, so the other fields of the total stay
            // empty.
            sum.AddAmounts(&one, AddSumma1 | AddSumma4 | AddSumma5);
        }
        return {sum.SUMMA1, sum.SUMMA4, sum.SUMMA5};
    }

    std::vector<Row> rows;
    TDR3Tuoteparas report{nullptr, &database()};
};

TEST_F(BestProducts, InvoicedRowsOfThePeriodByProduct) {
    report.Build(Criteria(RankingDay(2023, 12, 1), RankingDay(2023, 12, 31)));
    ASSERT_EQ(report.Ready, 1);
    const std::deque<DO3Raportti> all = Lines(report);
    const auto lines = ByList(all);
    ASSERT_EQ(lines.size(), 3u) << "no line for rows without a product id";

    const DO3Raportti& first = *lines.at(1);
    // Positions 0 and 1 are the December rows of product 1 on the open and the paid list, with
    // quantities 2 + 3 = 5. The order's row and the January row stay out.
    const Sums expected = Summed({{0, 1}, {1, 0}});
    EXPECT_EQ(first.NIMI, "P1") << "the product's first row";
    EXPECT_EQ(first.TEKSTI1, "Tuote 1");
    EXPECT_EQ(first.TEKSTI3, "G3");
    EXPECT_EQ(first.VALUUTTA, "EUR");
    EXPECT_DOUBLE_EQ(first.SUMMA1, 5.0) << "the order's row is not counted";
    EXPECT_DOUBLE_EQ(first.SUMMA4, expected.SUMMA4);
    EXPECT_DOUBLE_EQ(first.SUMMA5, expected.SUMMA5) << "the open list's euro purchase prices";
    // The margin per cent is taken from the product's totals.
    EXPECT_DOUBLE_EQ(first.SUMMA6, expected.SUMMA5 / std::fabs(expected.SUMMA4) * 100);
    // Makes sure the euro flag changes the result with this data. If it did not, the check of
    // SUMMA5 above would prove nothing about it.
    EXPECT_NE(expected.SUMMA5, Summed({{0, 0}, {1, 0}}).SUMMA5);

    // A quantity of 0 still makes a line, and its per cent is 0 where a division would have no
    // divisor.
    const DO3Raportti& zero = *lines.at(2);
    EXPECT_EQ(zero.SUMMA1, 0.0);
    EXPECT_EQ(zero.SUMMA4, 0.0);
    EXPECT_EQ(zero.SUMMA5, 0.0);
    EXPECT_EQ(zero.SUMMA6, 0.0);

    const DO3Raportti& credited = *lines.at(3);
    const Sums net = Summed({{5, 0}, {6, 1}});
    // The credit outweighs the sale, 2 against 1 at the same price. With positive net sales the
    // absolute value below would make no difference.
    ASSERT_LT(net.SUMMA4, 0.0);
    EXPECT_DOUBLE_EQ(credited.SUMMA4, net.SUMMA4);
    // Dividing by the absolute value lets the per cent keep the sign of the margin. Dividing by
    // the negative sales would turn a loss into a positive per cent.
    EXPECT_DOUBLE_EQ(credited.SUMMA6, net.SUMMA5 / std::fabs(net.SUMMA4) * 100);

    // Only a from date: the January row counts too; no from date reads nothing.
    report.Build(Criteria(RankingDay(2023, 12, 1), 0));
    // The 5 of December and the 7 of January.
    EXPECT_DOUBLE_EQ(ByList(Lines(report)).at(1)->SUMMA1, 12.0);
    // Without a start date the report is not ready, and the lines of the previous build are gone
    // as well.
    report.Build(Criteria(0, RankingDay(2023, 12, 31)));
    EXPECT_EQ(report.Ready, 0);
    EXPECT_TRUE(Lines(report).empty());
}

TEST_F(BestProducts, EverySortCode) {
    // The default is by sales, descending.
    EXPECT_EQ(report.SortCode, 207);
    struct Case {
        int ranking;
        int direction;
        int code;
        QString field;
        int sortedDirection;
    };
    // Ranking 4 has the single code 116 for both directions, and its empty field marks the cases
    // that are checked by group instead.
    const Case cases[] = {
        {0, 0, 206, "SUMMA4", 0}, {0, 1, 207, "SUMMA4", 1}, {1, 0, 208, "SUMMA5", 0}, {1, 1, 209, "SUMMA5", 1},
        {2, 0, 210, "SUMMA6", 0}, {2, 1, 211, "SUMMA6", 1}, {3, 0, 200, "SUMMA1", 0}, {3, 1, 201, "SUMMA1", 1},
        {4, 0, 116, "", 0},       {4, 1, 116, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(BestProductsSortCode(c.ranking, c.direction), c.code);
        report.SortCode = c.code;
        report.Build(Criteria(RankingDay(2023, 12, 1), RankingDay(2023, 12, 31)));
        const std::deque<DO3Raportti> rows = Lines(report);
        ASSERT_EQ(rows.size(), 3u);
        // An empty field name must not reach ExpectSorted, as Field cannot turn it into a sum.
        if (c.field.isEmpty()) {
            // By group code ascending whatever the direction.
            EXPECT_EQ(rows[0].TEKSTI3, "G1");
            EXPECT_EQ(rows[2].TEKSTI3, "G3");
        } else {
            ExpectSorted(rows, c.field, c.sortedDirection);
        }
    }
    EXPECT_EQ(BestProductsSortCode(5, 0), -1);
}

} // namespace
} // namespace orvel
