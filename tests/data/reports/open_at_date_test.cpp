#include "core/settings_values.h"
#include "data/reports/payables_at_date.h"
#include "data/reports/sales_receivables_at_date.h"
#include "tests/data/reports/ledger_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace orvel {
namespace {

// The rows of a report at a date by invoice number: the amount open.
std::map<int, double> OpenByInvoice(TDR3Raportti& table) {
    std::map<int, double> open;
    for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next()) {
        DO3Raportti row;
        table.ReadFields(&row);
        open[row.LASKUNO] = row.LASKUSUMMA;
    }
    return open;
}

TEST(CreditedInvoiceNumber, NumberBetweenLaskuunAndTheSlash) {
    struct Case {
        const char* comment;
        int number;
    };
    const Case cases[] = {
        {"Hyvitys laskuun 1234 / 1.3.2024", 1234},
        {"Hyvitys laskuun 77/1.3.2024", 77},
        // Case-sensitive, both needed, a number only.
        {"HYVITYS LASKUUN 1234 / 1.3.2024", 0},
        {"Hyvitys laskuun 1234", 0},
        {"Hyvitys laskuun abc / 1.3.2024", 0},
        {"Hyvitys laskuun 12 34 / 1.3.2024", 0},
        // A slash before the word names nothing.
        {"1/2 Hyvitys laskuun 1234", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreditedInvoiceNumber(QString::fromUtf8(c.comment)), c.number) << c.comment;
}

class SalesReceivablesAtDate : public test::LedgerFixture {
protected:
    static constexpr int kCustomer = 11;
    const int D = Day(2024, 6, 30);

    void AddCredit(std::int32_t list, std::int32_t number, int date, double amount, std::int32_t customer,
                   const QString& comment) {
        Add(SalesInvoice{.list = list,
                         .number = number,
                         .date = date,
                         .customer = customer,
                         .open = amount,
                         .stage = Stage::Paid,
                         .kind = 2});
        if (!comment.isNull())
            AddComment(list, 1, comment);
    }

    std::map<int, double> Build(TDR3Myynsaatper& report, int date) {
        report.Build(At(date));
        EXPECT_EQ(report.Ready, 1);
        return OpenByInvoice(report);
    }
};

TEST_F(SalesReceivablesAtDate, TodaysOpenAmountTakenBackToTheDate) {
    int voucher = 1;
    const auto pay = [&](std::int32_t list, std::int32_t invoice, int booked, double paid, bool euros = true) {
        Add(SalesPayment{.tosite = ReceivedVoucher(voucher++, 2024),
                         .list = list,
                         .invoice = invoice,
                         .booked = booked,
                         .paid = paid,
                         .euros = euros});
    };
    // Open 300.00 today after 700.00 paid after the date: 1000.00 at the date.
    Add(SalesInvoice{.list = 1, .number = 1001, .date = Day(2024, 6, 10), .customer = kCustomer, .open = 300.0});
    pay(1, 1001, Day(2024, 7, 5), 700.0);
    // Dated on the date and fully open.
    Add(SalesInvoice{.list = 2, .number = 1002, .date = D, .customer = kCustomer, .open = 250.0});
    // Paid in full, 100.00 and 50.00 after the date; 80.00 booked on the date
    // itself was off the receivable by then.
    Add(SalesInvoice{
        .list = 3, .number = 1003, .date = Day(2024, 5, 1), .customer = kCustomer, .open = 50.0, .stage = Stage::Paid});
    pay(3, 1003, D, 80.0);
    pay(3, 1003, Day(2024, 7, 1), 100.0);
    pay(3, 1003, Day(2024, 8, 1), 50.0);
    // Dated after the date: never listed, even when paid after it.
    Add(SalesInvoice{.list = 4, .number = 1004, .date = Day(2024, 7, 2), .customer = kCustomer, .open = 400.0});
    pay(4, 1004, Day(2024, 7, 3), 10.0);
    // Invoice number 0: not listed.
    Add(SalesInvoice{.list = 5, .number = 0, .date = Day(2024, 6, 1), .customer = kCustomer, .open = 70.0});
    // Paid after the date in markkas: 594.57 mk is 100.00.
    Add(SalesInvoice{.list = 6,
                     .number = 1006,
                     .date = Day(2024, 6, 1),
                     .customer = kCustomer,
                     .open = 594.57,
                     .stage = Stage::Paid});
    pay(6, 1006, Day(2024, 7, 1), 594.57, false);
    // Paid in full on or before the date: nothing open then.
    Add(SalesInvoice{
        .list = 7, .number = 1007, .date = Day(2024, 5, 1), .customer = kCustomer, .open = 20.0, .stage = Stage::Paid});
    pay(7, 1007, Day(2024, 6, 1), 20.0);
    // An open amount not yet converted from markkas: 594.57 mk is 100.00.
    Add(SalesInvoice{.list = 8,
                     .number = 1008,
                     .date = Day(2024, 6, 2),
                     .customer = kCustomer,
                     .open = 594.57,
                     .sumInEuros = false});
    // A payment whose invoice has no key row anywhere counts for nothing.
    Add(SalesInvoice{.list = 9, .number = 1009, .date = Day(2024, 6, 2), .customer = kCustomer, .stage = Stage::None});
    pay(9, 1009, Day(2024, 7, 1), 99.0);

    TDR3Myynsaatper report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP77"), 1);
    const std::map<int, double> open = Build(report, D);
    const std::map<int, double> expected{{1001, 1000.0}, {1002, 250.0}, {1003, 150.0}, {1006, 100.0}, {1008, 100.0}};
    EXPECT_EQ(open, expected);
    EXPECT_DOUBLE_EQ(report.TotalLaskusummaValue(), 1600.0);

    // One row per invoice, with the header's and the key row's columns.
    const std::deque<DO3Raportti> rows = ShownRows(report);
    const DO3Raportti& first = rows.front();
    EXPECT_EQ(first.LISTA, 1);
    EXPECT_EQ(first.RIVI, 0);
    EXPECT_EQ(first.NIMI, "Asiakas 1");
    EXPECT_EQ(first.LASKUPAIVA, Day(2024, 6, 10));
    EXPECT_EQ(first.LUKU1, kCustomer);
    EXPECT_EQ(first.LUKU2, kCustomer + 1000);
    EXPECT_EQ(first.VALUUTTA, "EUR");
    EXPECT_EQ(first.LASKUTUSKURSSI, 1.0);

    // At a date after every booking: what is open now.
    const std::map<int, double> today = Build(report, Day(2024, 12, 31));
    const std::map<int, double> expectedToday{{1001, 300.0}, {1002, 250.0}, {1004, 400.0}, {1008, 100.0}};
    EXPECT_EQ(today, expectedToday);
    report.Build(At(0));
    EXPECT_EQ(report.Ready, 0);
    EXPECT_TRUE(ShownRows(report).empty());
}

TEST_F(SalesReceivablesAtDate, CreditNotesDatedAfterTheDateAddTheirAmountToTheCreditedInvoice) {
    // Fully credited after the date: the invoice has no other row.
    Add(SalesInvoice{.list = 1,
                     .number = 1234,
                     .date = Day(2024, 6, 1),
                     .customer = kCustomer,
                     .open = 120.0,
                     .stage = Stage::Paid,
                     .kind = 4});
    AddCredit(10, 5001, Day(2024, 7, 10), -120.0, kCustomer, QStringLiteral("Hyvitys laskuun 1234 / 1.6.2024"));
    // Partly credited after the date and still open: the credit is added to
    // the invoice's row of the first pass.
    Add(SalesInvoice{.list = 2, .number = 1235, .date = Day(2024, 6, 2), .customer = kCustomer, .open = 200.0});
    AddCredit(11, 5002, Day(2024, 7, 11), -300.0, kCustomer, QStringLiteral("Hyvitys laskuun 1235 / 2.6.2024"));
    // Credited and also paid after the date: both go to one row.
    Add(SalesInvoice{
        .list = 3, .number = 1236, .date = Day(2024, 6, 3), .customer = kCustomer, .open = 10.0, .stage = Stage::Paid});
    Add(SalesPayment{
        .tosite = ReceivedVoucher(1, 2024), .list = 3, .invoice = 1236, .booked = Day(2024, 7, 1), .paid = 15.0});
    AddCredit(12, 5003, Day(2024, 7, 12), -25.0, kCustomer, QStringLiteral("Hyvitys laskuun 1236 / 3.6.2024"));
    // Credit notes that name nothing usable, or an invoice of another
    // customer or dated after the date, add nothing.
    Add(SalesInvoice{.list = 4, .number = 1237, .date = Day(2024, 6, 4), .customer = 99, .stage = Stage::Paid});
    AddCredit(13, 5004, Day(2024, 7, 13), -40.0, kCustomer, QStringLiteral("Hyvitys laskuun 1237 / 4.6.2024"));
    Add(SalesInvoice{.list = 5, .number = 1238, .date = Day(2024, 7, 1), .customer = kCustomer, .stage = Stage::Paid});
    AddCredit(14, 5005, Day(2024, 7, 14), -50.0, kCustomer, QStringLiteral("Hyvitys laskuun 1238 / 1.7.2024"));
    AddCredit(15, 5006, Day(2024, 7, 15), -60.0, kCustomer, QString());
    AddCredit(16, 5007, Day(2024, 7, 16), -70.0, kCustomer, QStringLiteral("Hyvitys"));
    AddCredit(17, 5008, Day(2024, 7, 17), -80.0, kCustomer, QStringLiteral("Hyvitys laskuun 9999 / 1.1.2024"));
    // Dated on the date: it had credited the invoice by then.
    Add(SalesInvoice{.list = 6, .number = 1239, .date = Day(2024, 6, 5), .customer = kCustomer, .stage = Stage::Paid});
    AddCredit(18, 5009, D, -90.0, kCustomer, QStringLiteral("Hyvitys laskuun 1239 / 5.6.2024"));
    // Only the first comment row is read.
    Add(SalesInvoice{.list = 7, .number = 1240, .date = Day(2024, 6, 6), .customer = kCustomer, .stage = Stage::Paid});
    AddCredit(19, 5010, Day(2024, 7, 19), -33.33, kCustomer, QStringLiteral("Hyvitys laskuun 1240 / 6.6.2024"));
    AddComment(19, 0, QStringLiteral("Palautus"));

    TDR3Myynsaatper report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP77"), 1);
    const std::map<int, double> open = Build(report, D);
    const std::map<int, double> expected{{1234, 120.0}, {1235, 500.0}, {1236, 40.0}};
    EXPECT_EQ(open, expected);
    EXPECT_DOUBLE_EQ(report.TotalLaskusummaValue(), 660.0);
    const std::deque<DO3Raportti> rows = ShownRows(report);
    const DO3Raportti& credited = rows.front();
    EXPECT_EQ(credited.LASKUNO, 1234);
    EXPECT_EQ(credited.LISTA, 1);
    EXPECT_EQ(credited.NIMI, "Asiakas 1");
    EXPECT_EQ(credited.LASKUPAIVA, Day(2024, 6, 1));
    EXPECT_EQ(credited.LUKU1, kCustomer);
    EXPECT_EQ(credited.LUKU2, kCustomer + 1000);
}

TEST_F(SalesReceivablesAtDate, RowsSortByNameThenByInvoiceNumber) {
    Add(SalesInvoice{.list = 1, .number = 30, .date = Day(2024, 6, 1), .customer = 1, .open = 1.0, .name = "Beta"});
    Add(SalesInvoice{.list = 2, .number = 20, .date = Day(2024, 6, 1), .customer = 2, .open = 1.0, .name = "Alfa"});
    Add(SalesInvoice{.list = 3, .number = 10, .date = Day(2024, 6, 1), .customer = 1, .open = 1.0, .name = "Beta"});
    TDR3Myynsaatper report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP77"), 1);
    report.Build(At(D));
    std::vector<int> numbers;
    for (const DO3Raportti& row : ShownRows(report))
        numbers.push_back(row.LASKUNO);
    EXPECT_EQ(numbers, (std::vector<int>{20, 10, 30}));
    report.SortBy(2);
    numbers.clear();
    for (const DO3Raportti& row : ShownRows(report))
        numbers.push_back(row.LASKUNO);
    EXPECT_EQ(numbers, (std::vector<int>{10, 20, 30}));
}

class PayablesAtDate : public test::LedgerFixture {
protected:
    const int D = Day(2024, 6, 30);
};

TEST_F(PayablesAtDate, TodaysOpenAmountTakenBackToTheDate) {
    int voucher = 1;
    const auto pay = [&](std::int32_t list, int paidOn, double paid, bool markkas = false) {
        Add(PurchasePayment{.period = 2024,
                            .voucher = voucher++,
                            .list = list,
                            .own = list + 9000,
                            .paidOn = paidOn,
                            .paid = paid,
                            .markkas = markkas});
    };
    // Open 200.00, 300.00 paid after the date: 500.00.
    Add(PurchaseInvoice{.list = 1, .own = 9001, .date = Day(2024, 6, 1), .open = 200.0});
    pay(1, Day(2024, 7, 1), 300.0);
    // Paid on the date itself: not counted; paid after it in markkas: 59.46 mk is 10.00.
    Add(PurchaseInvoice{.list = 2, .own = 9002, .date = Day(2024, 6, 2), .open = 5.0, .stage = Stage::Paid});
    pay(2, D, 40.0);
    pay(2, Day(2024, 7, 2), 59.46, true);
    // Paid in full on or before the date: not listed.
    Add(PurchaseInvoice{.list = 3, .own = 9003, .date = Day(2024, 6, 3), .open = 8.0, .stage = Stage::Paid});
    pay(3, Day(2024, 6, 3), 8.0);
    // Own invoice number 0: listed all the same.
    Add(PurchaseInvoice{.list = 4, .own = 0, .date = Day(2024, 6, 4), .open = 12.5});
    // Dated after the date.
    Add(PurchaseInvoice{.list = 5, .own = 9005, .date = Day(2024, 7, 1), .open = 99.0});
    pay(5, Day(2024, 7, 2), 1.0);
    // An open amount still in markkas: 594.57 mk is 100.00.
    Add(PurchaseInvoice{.list = 6, .own = 9006, .date = Day(2024, 6, 6), .open = 594.57, .sumInEuros = false});
    // Half a cent in each of two payments: each is rounded first.
    Add(PurchaseInvoice{.list = 7, .own = 9007, .date = Day(2024, 6, 7), .open = 0.0, .stage = Stage::Paid});
    pay(7, Day(2024, 7, 7), 0.125);
    pay(7, Day(2024, 7, 8), 0.125);

    TDR3Ostovelkper report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP93"), 1);
    report.Build(At(D));
    ASSERT_EQ(report.Ready, 1);
    const std::map<int, double> expected{{9001, 500.0}, {9002, 10.0}, {0, 12.5}, {9006, 100.0}, {9007, 0.26}};
    EXPECT_EQ(OpenByInvoice(report), expected);
    EXPECT_DOUBLE_EQ(report.TotalLaskusummaValue(), 622.76);

    const std::deque<DO3Raportti> rows = ShownRows(report);
    const DO3Raportti& first = rows.front();
    EXPECT_EQ(first.LISTA, 1);
    EXPECT_EQ(first.NIMI, "Toimittaja 1");
    EXPECT_EQ(first.LASKUPAIVA, Day(2024, 6, 1));
    EXPECT_EQ(first.LUKU1, 301);
    EXPECT_EQ(first.LUKU2, 4001);
    EXPECT_EQ(first.TEKSTI1, "T-9001");
    EXPECT_EQ(first.VALUUTTA, "EUR");
    // The row of a paid invoice shows its key row in the paid stage.
    EXPECT_EQ(rows[1].TEKSTI1, "T-9002");
    EXPECT_EQ(rows[1].LUKU2, 4002);
}

} // namespace
} // namespace orvel
