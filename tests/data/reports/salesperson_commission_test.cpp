#include "core/money.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/registers/register_objects_staff.h"
#include "data/reports/salesperson_commission.h"
#include "data/sales/sales_row_record.h"
#include "tests/data/reports/report_rows_fixture.h"
#include "tests/support/scripted_presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvel {
// A namespace of its own: the test files are compiled together.
namespace salesperson_commission {
namespace {

int CommissionDay(int y, int m, int d) {
    return test::ReportDay(y, m, d);
}

// Markkas in euros, as the report turns the stored amounts.
double Eur(double markkas) {
    return markkas * FimToEurFactor();
}

struct KeyedRow {
    int list, row;
};

// Salesperson 5 (own per cent 2) has four invoices and one key row without a
// header; salesperson 6 has one. Products: 100 carries 3 % in its sixth
// price ("%"), 101 has the "%" code with a zero price, 102 another code.
// Groups: A 9 %, B 4 %; C has no row.
//
// List 1, open, invoiced 10.1.2024, no per cent of its own, markka costs:
//   row 1     2 x 124.00 with 24 % VAT in the price, cost 60 (group A)
//   row 2     1 x 50.00 VAT-free (24 % payable), discount "10", cost 20 (B)
//   row 10003 -1 x 10.00 (a credit row), cost 4 (C)
//   row 4     a zero quantity, row 5 a price zero at cents: not counted
//   row 6     2 x 1.00 with a recycling fee of 3 per unit, cost 0.50 (C)
// List 2, paid 15.2.2024, invoiced 20.1.2024, 5 % on the order, euro costs:
//   row 1     1 x 100.00 with a recycling fee of 2, cost 30 (A)
// List 3, open, salesperson 6, 10.1.2024. List 4, open, invoiced 5.2.2024.
// List 5, open, 12.1.2024, without a header.
class SalespersonCommission : public test::OlderFamilyTest {
protected:
    SalespersonCommission() {
        AddProducts();
        test::SalesInvoiceTables tables(db(), true);
        rows = std::make_unique<TDB1AMyynrivi>(db(), false);
        Ready(*rows);
        AddInvoice(tables, 1, 5, false, CommissionDay(2024, 1, 10), CommissionDay(2024, 1, 10), 0, false);
        AddRow(1, 1, 100, "A", 2, 124.0, 240, 240, "", 0, 60);
        AddRow(1, 2, 101, "B", 1, 50.0, 0, 240, "10", 0, 20);
        AddRow(1, 10003, 102, "C", -1, 10.0, 0, 0, "", 0, 4);
        AddRow(1, 4, 102, "C", 0, 10.0, 0, 0, "", 0, 4);
        AddRow(1, 5, 102, "C", 1, 0.004, 0, 0, "", 0, 4);
        AddRow(1, 6, 102, "C", 2, 1.0, 0, 0, "", 3, 0.5);
        AddInvoice(tables, 2, 5, true, CommissionDay(2024, 1, 20), CommissionDay(2024, 2, 15), 5.0, true);
        AddRow(2, 1, 100, "A", 1, 100.0, 0, 0, "", 2, 30);
        AddInvoice(tables, 3, 6, false, CommissionDay(2024, 1, 10), CommissionDay(2024, 1, 10), 0, false);
        AddRow(3, 1, 100, "A", 1, 100.0, 0, 0, "", 0, 0);
        AddInvoice(tables, 4, 5, false, CommissionDay(2024, 2, 5), CommissionDay(2024, 2, 5), 0, false);
        AddRow(4, 1, 102, "C", 1, 10.0, 0, 0, "", 0, 0);
        AddInvoice(tables, 5, 5, false, CommissionDay(2024, 1, 12), CommissionDay(2024, 1, 12), 0, false, false);
        AddRow(5, 1, 102, "C", 1, 10.0, 0, 0, "", 0, 0);
        report = std::make_unique<TDR3Myyjaprov>(db());
        report->PrepareWorkTable(QStringLiteral("RAP42"), 1);
    }

    void AddProducts() {
        TDB1ATuotteet products(db(), false);
        Ready(products);
        const struct {
            int id;
            const char* code;
            double price;
        } made[] = {{100, "%", 3.0}, {101, "%", 0.0}, {102, "-", 7.0}};
        for (const auto& m : made) {
            COB1Tuotteet product;
            product.TuoteID = m.id;
            product.Tuoteindex = QStringLiteral("P%1").arg(m.id);
            product.Tuotenumero = product.Tuoteindex;
            product.Hinta6 = m.price;
            product.SetPriceCode(5, QString::fromLatin1(m.code));
            ASSERT_EQ(products.AppendObject(&product), 0);
        }
        TDB1ATuoteryhma groups(db(), false);
        Ready(groups);
        for (const auto& [key, percent] : {std::pair{"A", 9.0}, std::pair{"B", 4.0}}) {
            COB1Tuoteryhma group;
            group.Ryhmaindex = QString::fromLatin1(key);
            group.Ryhma = group.Ryhmaindex;
            group.Provisio = percent;
            ASSERT_EQ(groups.AppendObject(&group), 0);
        }
    }

    static void AddInvoice(test::SalesInvoiceTables& tables, int list, int seller, bool paid, int invoiceDay,
                           int stateDay, double percent, bool euroCosts, bool withHeader = true) {
        COB1Myyntila header;
        header.Myyntilista = list;
        header.Provisiopros = percent;
        header.EuroPurchasePrices = euroCosts ? 1 : 0;
        COB1Myynkeyt key;
        key.Lista = list;
        key.Lasku = 1000 + list;
        key.Laskunimi = QStringLiteral("Asiakas %1").arg(list);
        key.Laskuasnum = 10 + list;
        key.Laskupaiva = invoiceDay;
        key.Tilapaiva = stateDay;
        key.MyyjaID = seller;
        tables.Add(withHeader ? &header : nullptr, key, paid);
    }

    void AddRow(int list, int number, int product, const char* group, double quantity, double price, int vatIn,
                int vatPayable, const char* discount, double fee, double cost) {
        COB1Myynrivi row;
        row.Lista = list;
        row.Rivi = static_cast<std::int16_t>(number);
        row.MyynriviID = list * 100000 + number;
        row.Tuoteindex = product;
        row.Ryhma = QString::fromLatin1(group);
        row.Tuotenumero = QStringLiteral("P%1").arg(product);
        row.Tuotenimi = QStringLiteral("Tuote %1").arg(product);
        row.Maara = quantity;
        row.Hinta = price;
        row.Sisalvpros = static_cast<std::int16_t>(vatIn);
        row.Maksalvpros = static_cast<std::int16_t>(vatPayable);
        row.Alennus = QString::fromLatin1(discount);
        row.Kiermaksu = fee;
        row.Ostohinta = cost;
        ASSERT_EQ(rows->AppendObject(&row), 0);
    }

    void Build(int method, int from, int to, double ownPercent = 2.0) {
        report->Build(
            test::Period(from, to),
            CommissionSalesperson{.id = 5, .percent = ownPercent, .method = static_cast<std::int16_t>(method)});
    }

    static std::vector<KeyedRow> Keys(const std::deque<DO3Raportti>& shown) {
        std::vector<KeyedRow> keys;
        for (const DO3Raportti& row : shown)
            keys.push_back({row.LISTA, row.RIVI});
        return keys;
    }

    std::unique_ptr<TDB1AMyynrivi> rows;
    std::unique_ptr<TDR3Myyjaprov> report;
};

bool operator==(const KeyedRow& a, const KeyedRow& b) {
    return a.list == b.list && a.row == b.row;
}

void PrintTo(const KeyedRow& k, std::ostream* os) {
    *os << k.list << ";" << k.row;
}

TEST_F(SalespersonCommission, ThePerCentComesFromTheOrderTheProductTheGroupOrTheSalesperson) {
    Build(0, CommissionDay(2024, 1, 1), CommissionDay(2024, 1, 31));
    ASSERT_TRUE(report->Ready);
    const std::deque<DO3Raportti> shown = test::ShownRows(*report);
    // Rows above 10000 are numbered without it; the rows in LISTA;RIVI order.
    ASSERT_EQ(Keys(shown), (std::vector<KeyedRow>{{1, 1}, {1, 2}, {1, 3}, {1, 6}, {2, 1}}));
    const struct {
        double sum, percent, commission, cost;
    } expected[] = {
        // The product's "%" price; the group's 9 % is not reached.
        {Eur(200.0), 3.0, Eur(6.0), Eur(120.0)},
        // A "%" code with a zero price falls through to the group.
        {Eur(45.0), 4.0, Eur(1.8), Eur(20.0)},
        // Neither product nor group: the salesperson's own per cent.
        {Eur(-10.0), 2.0, Eur(-0.2), Eur(-4.0)},
        // The fee above the price leaves a magnitude: the quantity and the price decide the sign.
        {Eur(4.0), 2.0, Eur(0.08), Eur(1.0)},
        // The order's own per cent before all others; euro costs as stored.
        {Eur(98.0), 5.0, Eur(4.9), 30.0},
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(shown[i].SUMMA1, expected[i].sum, 1e-9);
        EXPECT_DOUBLE_EQ(shown[i].SUMMA3, expected[i].percent);
        EXPECT_NEAR(shown[i].SUMMA4, expected[i].commission, 1e-9);
        EXPECT_NEAR(shown[i].SUMMA5, expected[i].cost, 1e-9);
    }
    const DO3Raportti& first = shown.front();
    EXPECT_EQ(first.LASKUNO, 1001);
    EXPECT_EQ(first.LASKUPAIVA, CommissionDay(2024, 1, 10));
    EXPECT_EQ(first.NIMI, "Asiakas 1");
    EXPECT_EQ(first.LUKU1, 11);
    EXPECT_EQ(first.LUKU2, 100);
    EXPECT_EQ(first.TEKSTI1, "A");
    EXPECT_EQ(first.TEKSTI2, "P100");
    EXPECT_EQ(first.TEKSTI3, "Tuote 100");
    EXPECT_DOUBLE_EQ(first.SUMMA2, 24.0);
    EXPECT_DOUBLE_EQ(first.SUMMA6, 2.0);
    EXPECT_NEAR(report->TotalOf(QStringLiteral("SUMMA1")), Eur(337.0), 1e-9);
    EXPECT_NEAR(report->TotalOf(QStringLiteral("SUMMA4")), Eur(12.58), 1e-9);
}

TEST_F(SalespersonCommission, WithoutAnyPerCentTheRowEarnsNothingButCounts) {
    // No own per cent: the rows of neither product nor group earn nothing.
    Build(0, CommissionDay(2024, 1, 1), CommissionDay(2024, 1, 31), 0.004);
    const std::deque<DO3Raportti> shown = test::ShownRows(*report);
    ASSERT_EQ(shown.size(), 5U);
    EXPECT_DOUBLE_EQ(shown[2].SUMMA3, 0.0);
    EXPECT_DOUBLE_EQ(shown[2].SUMMA4, 0.0);
    EXPECT_NEAR(report->TotalOf(QStringLiteral("SUMMA1")), Eur(337.0), 1e-9);
    EXPECT_NEAR(report->TotalOf(QStringLiteral("SUMMA4")), Eur(6.0 + 1.8 + 4.9), 1e-9);
}

TEST_F(SalespersonCommission, ASalespersonGoneFromTheStaffRegisterIsStillReported) {
    // Salesperson 5 has no staff row: the build counts the invoices as method 0
    // without an own per cent instead of failing.
    ReportCriteria criteria = test::Period(CommissionDay(2024, 1, 1), CommissionDay(2024, 1, 31));
    criteria.Picks.push_back(PickedParty{5, QStringLiteral("Poistettu")});
    report->Build(criteria);
    ASSERT_TRUE(report->Ready);
    const std::deque<DO3Raportti> shown = test::ShownRows(*report);
    ASSERT_EQ(Keys(shown), (std::vector<KeyedRow>{{1, 1}, {1, 2}, {1, 3}, {1, 6}, {2, 1}}));
    EXPECT_DOUBLE_EQ(shown[2].SUMMA3, 0.0);
    EXPECT_NEAR(report->TotalOf(QStringLiteral("SUMMA1")), Eur(337.0), 1e-9);
}

TEST_F(SalespersonCommission, TheMethodChoosesTheInvoicesTheDateAndTheAmounts) {
    const int january = CommissionDay(2024, 1, 1);
    const int endOfJanuary = CommissionDay(2024, 1, 31);
    const int february = CommissionDay(2024, 2, 1);
    const int endOfFebruary = CommissionDay(2024, 2, 29);
    // The margins of the rows of January: list 1 in markkas, list 2 against its euro cost.
    const double margins = 3.0 * (Eur(200.0) - Eur(120.0)) * 0.01 + 4.0 * (Eur(45.0) - Eur(20.0)) * 0.01 +
                           2.0 * (Eur(-10.0) - Eur(-4.0)) * 0.01 + 2.0 * (Eur(4.0) - Eur(1.0)) * 0.01;
    const double paidMargin = 5.0 * (Eur(98.0) - 30.0) * 0.01;
    const struct Case {
        int method, from, to;
        std::vector<KeyedRow> keys;
        double sum, commission;
    } cases[] = {
        {0, january, endOfJanuary, {{1, 1}, {1, 2}, {1, 3}, {1, 6}, {2, 1}}, Eur(337.0), Eur(12.58)},
        // A price with VAT in it stays; a VAT-free one gets the payable VAT: 50 x 1.24 less 10 %.
        {1,
         january,
         endOfJanuary,
         {{1, 1}, {1, 2}, {1, 3}, {1, 6}, {2, 1}},
         Eur(248.0 + 55.8 - 10.0 + 4.0 + 98.0),
         Eur(7.44 + 2.232 - 0.2 + 0.08 + 4.9)},
        {2, january, endOfJanuary, {{1, 1}, {1, 2}, {1, 3}, {1, 6}, {2, 1}}, Eur(337.0), margins + paidMargin},
        // The paid invoices alone, by the day they were paid: list 2 was paid in February.
        {3, january, endOfJanuary, {}, 0.0, 0.0},
        {3, february, endOfFebruary, {{2, 1}}, Eur(98.0), Eur(4.9)},
        {4, february, endOfFebruary, {{2, 1}}, Eur(98.0), Eur(4.9)},
        {5, february, endOfFebruary, {{2, 1}}, Eur(98.0), paidMargin},
        // Every invoice by its invoice date: list 4 in February is open.
        {0, february, endOfFebruary, {{4, 1}}, Eur(10.0), Eur(0.2)},
        // A period with only its end.
        {0, 0, CommissionDay(2024, 1, 15), {{1, 1}, {1, 2}, {1, 3}, {1, 6}}, Eur(239.0), Eur(7.68)},
        // No period: every invoice of the salesperson.
        {3, 0, 0, {{2, 1}}, Eur(98.0), Eur(4.9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " from " << c.from << " to " << c.to);
        Build(c.method, c.from, c.to);
        ASSERT_TRUE(report->Ready);
        EXPECT_EQ(Keys(test::ShownRows(*report)), c.keys);
        EXPECT_NEAR(report->TotalOf(QStringLiteral("SUMMA1")), c.sum, 1e-9);
        EXPECT_NEAR(report->TotalOf(QStringLiteral("SUMMA4")), c.commission, 1e-9);
    }
}

TEST_F(SalespersonCommission, NothingIsBuiltWithoutASalesperson) {
    Build(0, CommissionDay(2024, 1, 1), CommissionDay(2024, 1, 31));
    ASSERT_TRUE(report->Ready);
    report->Build(test::Period(0, 0), CommissionSalesperson{});
    EXPECT_FALSE(report->Ready);
    EXPECT_TRUE(test::ShownRows(*report).empty());
}

TEST_F(SalespersonCommission, TheStaffRegisterGivesThePerCentAndTheMethod) {
    store::Connection& c = database().Connection();
    c.EnsureTable(HenkkuntaDeclaration().Definition());
    // 1.5 % of the paid invoices' sales (method 3), stored in hundredths.
    c.Execute(QStringLiteral("INSERT INTO HENKKUNTA (HENKKUNTAID, TUNNUS, SUKUNIMI, PROVISIOPROS, LASKENTATAPA, TILA) "
                             "VALUES (5, ?, ?, 150, 3, 0)"),
              {QStringLiteral("MY5"), QStringLiteral("Virtanen")});
    ReportCriteria criteria;
    criteria.Picks.push_back(PickedParty{5, QStringLiteral("MY5")});
    report->Build(criteria);
    ASSERT_TRUE(report->Ready);
    EXPECT_EQ(Keys(test::ShownRows(*report)), (std::vector<KeyedRow>{{2, 1}}));
    // By the invoice date now: the open list 4 of February earns the own 1.5 %.
    c.Execute(QStringLiteral("UPDATE HENKKUNTA SET LASKENTATAPA = 0"));
    criteria.DateFrom = CommissionDay(2024, 2, 1);
    criteria.DateTo = CommissionDay(2024, 2, 29);
    report->Build(criteria);
    const std::deque<DO3Raportti> february = test::ShownRows(*report);
    ASSERT_EQ(Keys(february), (std::vector<KeyedRow>{{4, 1}}));
    EXPECT_DOUBLE_EQ(february.front().SUMMA3, 1.5);
    EXPECT_NEAR(february.front().SUMMA4, Eur(0.15), 1e-9);
}

} // namespace
} // namespace salesperson_commission
} // namespace orvel
