/*
 * Tests TDR3Asiakmakayt, which lists a customer's payments against the due dates of their invoices
 * and averages the difference in days. The fixture stores order headers and payments in two tables
 * that share a list number, and the report joins them on it. Build takes the customer and the
 * period of payment dates from the criteria, fills the work table and sets AverageDays. Both tests
 * read the rows back from that table.
 */
#include "data/reports/payment_behaviour.h"

#include "tests/data/reports/report_rows_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

constexpr std::int32_t kPayingCustomer = 5;

class PaymentBehaviour : public test::OlderFamilyTest {
protected:
    PaymentBehaviour() {
        headers_ = std::make_unique<TDB1AMyyntila>(db(), false);
        Ready(*headers_);
        payments_ = std::make_unique<TDB1AMyynsuor>(db(), false);
        Ready(*payments_);
        // Invoice 101 due on 10.3. in euros, 102 without a due date, 103
        // without a currency.
        AddHeader(1, 101, due_, QStringLiteral("EUR"));
        AddHeader(2, 102, 0, QStringLiteral("EUR"));
        AddHeader(3, 103, due_, QString());
        // Stored order (by voucher) differs from the invoice order.
        AddPayment(10, 3, 103, kPayingCustomer, due_ - 2, 50.0, true);
        AddPayment(20, 1, 101, kPayingCustomer, due_ + 3, 120.5, false);
        // The order of list 9 is gone: skipped, and not numbered.
        AddPayment(15, 9, 109, kPayingCustomer, due_, 7.0, true);
        AddPayment(30, 2, 102, kPayingCustomer, due_ + 10, 30.0, true);
        // Another customer's payment, and one stored without a customer.
        AddPayment(40, 1, 101, 6, due_, 1.0, true);
        AddPayment(50, 1, 101, 0, due_, 2.0, true);
    }

    void AddHeader(std::int32_t list, std::int32_t invoice, int netDue, const QString& currency) {
        COB1Myyntila header;
        header.Myyntilista = list;
        header.Laskunumero = invoice;
        header.Nettopaiva = netDue;
        // The total follows the list number, so 101.0, 102.0 or 103.0 in a row shows which header
        // it was joined to.
        header.Tilausyht = 100.0 + list;
        header.Valuutta = currency;
        // ASSERT can only be used in a function that returns void, so the append is checked in
        // this helper and not in the constructor. A failure leaves only the helper, but googletest
        // then does not run the test body.
        ASSERT_EQ(headers_->AppendObject(&header), 0);
    }

    void AddPayment(std::int32_t voucher, std::int32_t list, std::int32_t invoice, std::int32_t customer, int paidOn,
                    double paid, bool euros) {
        COB1Myynsuor payment;
        payment.Tosite = voucher;
        payment.Myyntilista = list;
        payment.Laskuno = invoice;
        payment.AsiakasID = customer;
        payment.Maksupaiva = paidOn;
        payment.Kirjauspaiva = paidOn;
        payment.Maksettu = paid;
        payment.PaidInEuros = euros ? 1 : 0;
        ASSERT_EQ(payments_->AppendObject(&payment), 0);
    }

    // A 0 for from or to leaves that end of the period open. Customer 0 picks the payments stored
    // without a customer.
    static ReportCriteria For(std::int32_t customer, int from, int to) {
        ReportCriteria criteria = test::Period(from, to);
        criteria.Picks.push_back(PickedParty{customer, QString(), {}});
        return criteria;
    }

    static std::vector<std::int32_t> Invoices(TDR3Raportti& table) {
        std::vector<std::int32_t> invoices;
        for (const DO3Raportti& row : test::ShownRows(table))
            invoices.push_back(row.LASKUNO);
        return invoices;
    }

    // The initialiser runs before the constructor body, so the headers and payments added there
    // can be dated from it.
    const int due_ = test::ReportDay(2025, 3, 10);
    std::unique_ptr<TDB1AMyyntila> headers_;
    std::unique_ptr<TDB1AMyynsuor> payments_;
};

TEST_F(PaymentBehaviour, EachPaymentAgainstItsDueDateAndTheAverageOfAllRows) {
    TDR3Asiakmakayt report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP67"), 1);
    report.Build(For(kPayingCustomer, 0, 0));
    ASSERT_EQ(report.Ready, 1);

    struct Expected {
        std::int32_t number, invoice;
        double total;
        const char* currency;
        double paid;
        const char* paidIn;
        int due, paidOn, days;
    };
    // By invoice number; the running numbers follow the stored order.
    const Expected expected[] = {
        {2, 101, 101.0, "EUR", 120.5, "FIM", due_, due_ + 3, -3},
        {3, 102, 102.0, "EUR", 30.0, "EUR", 0, due_ + 10, 0},
        {1, 103, 103.0, "FIM", 50.0, "EUR", due_, due_ - 2, 2},
    };
    const std::deque<DO3Raportti> rows = test::ShownRows(report);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.invoice);
        EXPECT_EQ(rows[i].LISTA, e.number);
        EXPECT_EQ(rows[i].RIVI, 0);
        EXPECT_EQ(rows[i].LASKUNO, e.invoice);
        EXPECT_EQ(rows[i].LASKUSUMMA, e.total);
        EXPECT_EQ(rows[i].VALUUTTA, QString::fromLatin1(e.currency));
        EXPECT_EQ(rows[i].SUMMA1, e.paid);
        EXPECT_EQ(rows[i].TEKSTI1, QString::fromLatin1(e.paidIn));
        EXPECT_EQ(rows[i].LASKUPAIVA, e.due);
        EXPECT_EQ(rows[i].PAIVA1, e.paidOn);
        EXPECT_EQ(rows[i].LUKU1, e.days);
    }
    // (-3 + 0 + 2) / 3: the payment without a due date counts as 0 days.
    EXPECT_DOUBLE_EQ(report.AverageDays, -1.0 / 3.0);
}

TEST_F(PaymentBehaviour, ThePeriodIsOneOfPaymentDatesWithEitherEndOpen) {
    struct Case {
        const char* what;
        std::int32_t customer;
        int from, to;
        std::vector<std::int32_t> invoices;
        double average;
    };
    // Both ends belong to the period, so the payment of due_ + 3 is in the first two cases. The
    // averages are (-3 + 2) / 2 = -0.5, then (-3 + 0) / 2 = -1.5, then -3 alone. With no rows the
    // average is 0 and nothing is divided by zero. The payment without a customer was made on its
    // due date, which also gives 0.
    const Case cases[] = {
        {"only a to date", kPayingCustomer, 0, due_ + 3, {101, 103}, -0.5},
        {"only a from date", kPayingCustomer, due_ + 3, 0, {101, 102}, -1.5},
        {"both ends", kPayingCustomer, due_, due_ + 5, {101}, -3.0},
        {"no payments in the period", kPayingCustomer, due_ + 20, due_ + 30, {}, 0.0},
        {"no customer chosen: those stored without one", 0, 0, 0, {101}, 0.0},
    };
    // One report serves every case, so each Build has to replace the rows and the average of the
    // one before. The empty period comes after a case with a row and would show anything left
    // behind.
    TDR3Asiakmakayt report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP67"), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report.Build(For(c.customer, c.from, c.to));
        // A period without payments is still a finished build; Ready does not depend on there
        // being rows.
        EXPECT_EQ(report.Ready, 1);
        EXPECT_EQ(Invoices(report), c.invoices);
        EXPECT_DOUBLE_EQ(report.AverageDays, c.average);
    }
}

} // namespace
} // namespace orvel
