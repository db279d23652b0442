// The ledger reports against the ledger: a generated set of invoices with
// partial and full payments (some in markkas), credit notes and open amounts
// still in markkas, whose open amount at any date is worked out here from the
// documents and payments alone, in whole cents.

#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/transaction_guard.h"
#include "data/reports/payables_at_date.h"
#include "data/reports/purchase_payment_list.h"
#include "data/reports/sales_payment_list.h"
#include "data/reports/sales_receivables_at_date.h"
#include "purchasing/payables/payables_runs.h"
#include "sales/stagelists/stage_list_operations.h"
#include "tests/data/reports/ledger_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

// A namespace of its own: the test files of one executable are compiled
// together, and these names are common.
namespace orvel::ledger_check {

using Cents = std::int64_t;

int LedgerDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// A fixed sequence of pseudo-random numbers, the same on every run.
class Sequence {
public:
    int Below(int n) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
    }

private:
    std::uint64_t state_ = 20240630;
};

Cents CentsOf(double euros) {
    return static_cast<Cents>(std::llround(euros * 100.0));
}

// An amount in euros as an old payment or key row holds it in markkas: it
// reads back as the same cents.
double Markkas(Cents cents) {
    const double markkas = RoundHalfAway(static_cast<double>(cents) / 100.0 * FimPerEur, 2);
    EXPECT_EQ(CentsOf(RoundHalfAway(markkas / FimPerEur, 2)), cents);
    return markkas;
}

struct Payment {
    int day;
    Cents cents;
    bool markkas;
};

struct Invoice {
    std::int32_t list;
    std::int32_t number;
    int day;
    Cents total;
    std::vector<Payment> payments;
    int creditDay = 0; // the rest credited that day; 0 = never
    Cents credited = 0;

    // What was open at the end of the day, from the documents and payments.
    Cents OpenAt(int date) const {
        if (day > date)
            return 0;
        Cents open = total;
        for (const Payment& p : payments)
            if (p.day <= date)
                open -= p.cents;
        if (creditDay != 0 && creditDay <= date)
            open -= credited;
        return open;
    }
};

// Invoices of two years, each paid in up to three parts, some of them in
// markkas (when markkas), some credited for what was left (when credits).
std::vector<Invoice> Generate(int count, bool credits, bool markkas = true) {
    Sequence random;
    std::vector<Invoice> invoices;
    const int first = LedgerDay(2023, 1, 1);
    for (int i = 1; i <= count; ++i) {
        Invoice invoice{i, 10000 + i, first + random.Below(700), 1 + random.Below(400000), {}, 0, 0};
        Cents open = invoice.total;
        int day = invoice.day;
        const int parts = random.Below(4);
        for (int p = 0; p < parts && open > 0; ++p) {
            day += 1 + random.Below(60);
            const Cents paid = p == parts - 1 && random.Below(2) == 0 ? open : 1 + random.Below(static_cast<int>(open));
            invoice.payments.push_back({day, paid, markkas && random.Below(5) == 0});
            open -= paid;
        }
        if (credits && open > 0 && random.Below(6) == 0) {
            invoice.creditDay = day + 1 + random.Below(30);
            invoice.credited = open;
        }
        invoices.push_back(invoice);
    }
    return invoices;
}

class LedgerCrossCheck : public test::LedgerFixture {
protected:
    // Enough for every case to occur several times.
    static constexpr int kInvoices = 160;
    static constexpr int kCustomer = 21;

    // Every row in one transaction: a commit per row would be most of the test's time.
    void WriteSales(const std::vector<Invoice>& invoices) {
        ReadySalesTables();
        TransactionGuard transaction(&database());
        ASSERT_TRUE(transaction.Begun());
        WriteSalesRows(invoices);
        transaction.End(HasFatalFailure() ? 1 : 0);
    }

    void WritePurchases(const std::vector<Invoice>& invoices) {
        ReadyPurchaseTables();
        TransactionGuard transaction(&database());
        ASSERT_TRUE(transaction.Begun());
        WritePurchaseRows(invoices);
        transaction.End(HasFatalFailure() ? 1 : 0);
    }

    void WriteSalesRows(const std::vector<Invoice>& invoices) {
        std::map<int, std::int32_t> vouchers; // the next voucher of each year
        for (const Invoice& invoice : invoices) {
            Cents open = invoice.total;
            Cents beforeLast = open;
            for (const Payment& p : invoice.payments) {
                const int year = DayNumberToDate(p.day).year();
                const std::int32_t voucher = ++vouchers[year];
                const double amount = p.markkas ? Markkas(p.cents) : static_cast<double>(p.cents) / 100.0;
                Add(SalesPayment{.tosite = ReceivedVoucher(voucher, year),
                                 .list = invoice.list,
                                 .invoice = invoice.number,
                                 .booked = p.day,
                                 .paid = amount,
                                 .euros = !p.markkas});
                beforeLast = open;
                open -= p.cents;
            }
            // Some open amounts were never converted from markkas.
            const bool legacy = open > 0 && invoice.list % 7 == 0;
            SalesInvoice row{.list = invoice.list,
                             .number = invoice.number,
                             .date = invoice.day,
                             .customer = kCustomer,
                             .open = legacy ? Markkas(open) : static_cast<double>(open) / 100.0,
                             .sumInEuros = !legacy};
            if (invoice.creditDay != 0) {
                // Credited whole: the invoice goes to the paid stage as fully
                // credited, the credit note beside it.
                row.stage = Stage::Paid;
                row.kind = 4;
                const std::int32_t note = 50000 + invoice.list;
                Add(SalesInvoice{.list = note,
                                 .number = 90000 + invoice.list,
                                 .date = invoice.creditDay,
                                 .customer = kCustomer,
                                 .open = -static_cast<double>(invoice.credited) / 100.0,
                                 .stage = Stage::Paid,
                                 .kind = 2});
                AddComment(
                    note, 1,
                    QStringLiteral("Hyvitys laskuun %1 / %2").arg(invoice.number).arg(FormatShortDate(invoice.day)));
            } else if (open == 0) {
                // Paid in full: the key row keeps what was open before the last payment.
                row.stage = Stage::Paid;
                row.open = static_cast<double>(beforeLast) / 100.0;
            }
            Add(row);
        }
    }

    void WritePurchaseRows(const std::vector<Invoice>& invoices) {
        std::map<int, std::int32_t> vouchers;
        for (const Invoice& invoice : invoices) {
            Cents open = invoice.total;
            for (const Payment& p : invoice.payments) {
                const int year = DayNumberToDate(p.day).year();
                Add(PurchasePayment{.period = year,
                                    .voucher = ++vouchers[year],
                                    .list = invoice.list,
                                    .own = invoice.number,
                                    .paidOn = p.day,
                                    .paid = p.markkas ? Markkas(p.cents) : static_cast<double>(p.cents) / 100.0,
                                    .markkas = p.markkas});
                open -= p.cents;
            }
            const bool legacy = open > 0 && invoice.list % 7 == 0;
            Add(PurchaseInvoice{.list = invoice.list,
                                .own = invoice.number,
                                .date = invoice.day,
                                .open = legacy ? Markkas(open) : static_cast<double>(open) / 100.0,
                                .stage = open == 0 ? Stage::Paid : Stage::Open,
                                .sumInEuros = !legacy});
        }
    }

    // The report's rows by list number, in cents, and its total.
    static std::map<std::int32_t, Cents> Rows(TDR3Raportti& report) {
        std::map<std::int32_t, Cents> rows;
        for (const DO3Raportti& row : ShownRows(report))
            rows[row.LISTA] = CentsOf(row.LASKUSUMMA);
        return rows;
    }

    static std::map<std::int32_t, Cents> Expected(const std::vector<Invoice>& invoices, int date) {
        std::map<std::int32_t, Cents> open;
        for (const Invoice& invoice : invoices)
            if (const Cents cents = invoice.OpenAt(date); cents != 0)
                open[invoice.list] = cents;
        return open;
    }

    static Cents Sum(const std::map<std::int32_t, Cents>& rows) {
        Cents sum = 0;
        for (const auto& [list, cents] : rows)
            sum += cents;
        return sum;
    }

    static std::size_t PaymentsIn(const std::vector<Invoice>& invoices, int from, int to) {
        std::size_t count = 0;
        for (const Invoice& invoice : invoices)
            for (const Payment& p : invoice.payments)
                count += p.day >= from && p.day <= to ? 1 : 0;
        return count;
    }

    // The amounts paid as stored: a markka payment counts its markkas.
    static Cents PaidIn(const std::vector<Invoice>& invoices, int from, int to) {
        Cents paid = 0;
        for (const Invoice& invoice : invoices)
            for (const Payment& p : invoice.payments)
                if (p.day >= from && p.day <= to)
                    paid += p.markkas ? CentsOf(Markkas(p.cents)) : p.cents;
        return paid;
    }

    // At month ends across the years of the bookings: each invoice's row and
    // the total against what the documents and payments say, to the cent.
    template <class Report> void CheckAtEveryDate(Report& report, const std::vector<Invoice>& invoices) {
        for (const int date : Dates()) {
            SCOPED_TRACE(FormatShortDate(date).toStdString());
            report.Build(At(date));
            ASSERT_EQ(report.Ready, 1);
            std::map<std::int32_t, Cents> rows = Rows(report);
            EXPECT_EQ(CentsOf(report.TotalLaskusummaValue()), Sum(rows));
            std::erase_if(rows, [](const auto& row) { return row.second == 0; });
            EXPECT_EQ(rows, Expected(invoices, date));
        }
    }

    // The dates checked: month ends across both years and a date after every booking.
    static std::vector<int> Dates() {
        std::vector<int> dates;
        for (int year = 2023; year <= 2025; ++year)
            for (int month = 1; month <= 12; month += 2)
                dates.push_back(Day(year, month, 1) - 1);
        return dates;
    }
};

TEST_F(LedgerCrossCheck, ReceivablesAtADateAgreeWithTheDocumentsAndTheOpenReceivablesList) {
    const std::vector<Invoice> invoices = Generate(kInvoices, true);
    // What the check is about is in the fixture.
    int credited = 0;
    int inMarkkas = 0;
    for (const Invoice& invoice : invoices) {
        credited += invoice.creditDay != 0 ? 1 : 0;
        for (const Payment& p : invoice.payments)
            inMarkkas += p.markkas ? 1 : 0;
    }
    EXPECT_GE(credited, 3);
    EXPECT_GE(inMarkkas, 3);
    WriteSales(invoices);
    TDR3Myynsaatper report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP77"), 1);
    CheckAtEveryDate(report, invoices);

    // After every booking the report is today's open receivables list.
    report.Build(At(Day(2026, 1, 1)));
    const double reported = report.TotalLaskusummaValue();
    StageListOperations list(*receivables->VEKTable, 200, db(), &database());
    EXPECT_EQ(CentsOf(reported), CentsOf(list.SumInvoices(nullptr)));
}

TEST_F(LedgerCrossCheck, PayablesAtADateAgreeWithTheDocumentsAndThePayablesList) {
    const std::vector<Invoice> invoices = Generate(kInvoices, false);
    WritePurchases(invoices);
    TDR3Ostovelkper report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP93"), 1);
    CheckAtEveryDate(report, invoices);

    report.Build(At(Day(2026, 1, 1)));
    const double reported = report.TotalLaskusummaValue();
    PayablesRuns list(*payables->VEKTable, db());
    EXPECT_EQ(CentsOf(reported), CentsOf(list.ConvertAndTotal()));
}

TEST_F(LedgerCrossCheck, PaymentListTotalsAreThePaymentsOfThePeriod) {
    // Sales payments in markkas are listed as stored; a purchase list holds
    // one currency only (the refusal has its own test).
    const std::vector<Invoice> salesInvoices = Generate(kInvoices, false);
    const std::vector<Invoice> purchaseInvoices = Generate(kInvoices, false, false);
    WriteSales(salesInvoices);
    WritePurchases(purchaseInvoices);
    struct PeriodCase {
        int from, to;
    };
    const PeriodCase periods[] = {{Day(2023, 1, 1), Day(2023, 12, 31)},
                                  {Day(2024, 1, 1), Day(2024, 6, 30)},
                                  {Day(2023, 6, 1), Day(2025, 12, 31)}};
    TDR3Myynsuorluet sales(db(), &database());
    sales.PrepareWorkTable(QStringLiteral("RAP25"), 1);
    TDR3Ostosuorluet purchases(db(), &database());
    purchases.PrepareWorkTable(QStringLiteral("RAP89"), 1);
    for (const PeriodCase& period : periods) {
        SCOPED_TRACE(FormatShortDate(period.from).toStdString());
        ReportCriteria criteria;
        criteria.DateFrom = period.from;
        criteria.DateTo = period.to;
        sales.Build(criteria);
        ASSERT_EQ(sales.Ready, 1);
        EXPECT_EQ(ShownRows(sales).size(), PaymentsIn(salesInvoices, period.from, period.to))
            << "every payment, equal vouchers of two years too";
        EXPECT_EQ(CentsOf(sales.TotalSumma(1)), PaidIn(salesInvoices, period.from, period.to));
        purchases.Build(criteria);
        ASSERT_EQ(purchases.Ready, 1);
        EXPECT_EQ(ShownRows(purchases).size(), PaymentsIn(purchaseInvoices, period.from, period.to));
        EXPECT_EQ(CentsOf(purchases.TotalSumma(1)), -PaidIn(purchaseInvoices, period.from, period.to));
    }
}

} // namespace orvel::ledger_check
