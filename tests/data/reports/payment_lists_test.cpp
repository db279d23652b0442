/*
 * Tests the lists of payments received, TDR3Myynsuorluet, and of purchase payments made,
 * TDR3Ostosuorluet. Build picks the payments of a period into the work table and totals the amount
 * columns. The view of one account then narrows the same table with PaymentAccountCondition, after
 * which the columns have to be summed again. The ledger fixture stores invoices and payments, and
 * the bank account settings supply the text shown for an account.
 */
#include "core/bank_accounts.h"
#include "core/settings_bank_accounts.h"
#include "data/reports/payment_list_rows.h"
#include "data/reports/purchase_payment_list.h"
#include "data/reports/sales_payment_list.h"
#include "tests/data/reports/ledger_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

class SalesPaymentList : public test::LedgerFixture {
protected:
    SalesPaymentList() {
        // Account codes count from 0, so code 1 is the second bank account and takes this text.
        // The first account has none here, which is why payments with code 0 are expected with an
        // empty account text.
        BankAccountGroup().BankIban2 = QStringLiteral("FI2112345600000785");
        for (int list = 1; list <= 4; ++list)
            Add(SalesInvoice{.list = list, .number = 500 + list, .date = Day(2024, 11, 1), .customer = 11});
        // The order of list 9 is gone.
        Add(SalesInvoice{.list = 9, .number = 509, .date = Day(2024, 11, 1), .customer = 11, .header = false});
        // Voucher 17 of 2024, booked on the last day of 2024 and paid to bank
        // account 2 with every part filled.
        Add(SalesPayment{.tosite = ReceivedVoucher(17, 2024),
                         .list = 1,
                         .invoice = 501,
                         .booked = Day(2024, 12, 31),
                         .paid = 96.5,
                         .account = 1,
                         .discount = 2.0,
                         .interest = 1.25,
                         .collection = 5.0,
                         .exchange = -0.3,
                         .otherAccount = 2900,
                         .other = 4.0});
        // Voucher 17 again, of 2025: the numbering starts over each year.
        Add(SalesPayment{
            .tosite = ReceivedVoucher(17, 2025), .list = 2, .invoice = 502, .booked = Day(2025, 1, 2), .paid = 40.0});
        // A markka payment from before the euro, listed as stored.
        Add(SalesPayment{.tosite = ReceivedVoucher(3, 2025),
                         .list = 3,
                         .invoice = 503,
                         .booked = Day(2025, 1, 3),
                         .paid = 594.57,
                         .euros = false});
        // Two cash payments of half a cent: each rounds up before it is added.
        Add(SalesPayment{.tosite = ReceivedVoucher(4, 2025),
                         .list = 4,
                         .invoice = 504,
                         .booked = Day(2025, 1, 4),
                         .paid = 0.125,
                         .account = 4});
        Add(SalesPayment{.tosite = ReceivedVoucher(5, 2025),
                         .list = 4,
                         .invoice = 504,
                         .booked = Day(2025, 1, 5),
                         .paid = 0.125,
                         .account = 4});
        // Its order header is gone: left out.
        Add(SalesPayment{
            .tosite = ReceivedVoucher(6, 2025), .list = 9, .invoice = 509, .booked = Day(2025, 1, 6), .paid = 9.0});
        // Booked after the period.
        Add(SalesPayment{
            .tosite = ReceivedVoucher(7, 2025), .list = 1, .invoice = 501, .booked = Day(2025, 2, 1), .paid = 8.0});
    }
};

TEST_F(SalesPaymentList, PaymentsOfThePeriodWithVoucherYearAccountAndTotals) {
    TDR3Myynsuorluet list(db(), &database());
    list.PrepareWorkTable(QStringLiteral("RAP25"), 1);
    // Both end days belong to the period, so the payment booked on 31 December is listed.
    list.Build(Period(Day(2024, 12, 31), Day(2025, 1, 31)));
    ASSERT_EQ(list.Ready, 1);

    struct Expected {
        int voucher, year, invoice, booked;
        double paid;
        int account;
        const char* accountText;
    };
    // In voucher order; both vouchers 17 are listed, each with its year part.
    const Expected expected[] = {
        {3, 125, 503, Day(2025, 1, 3), 594.57, 0, ""},
        {4, 125, 504, Day(2025, 1, 4), 0.125, 4, "Kassa"},
        {5, 125, 504, Day(2025, 1, 5), 0.125, 4, "Kassa"},
        {17, 124, 501, Day(2024, 12, 31), 96.5, 1, "FI2112345600000785"},
        {17, 125, 502, Day(2025, 1, 2), 40.0, 0, ""},
    };
    const std::deque<DO3Raportti> rows = ShownRows(list);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.invoice);
        EXPECT_EQ(rows[i].LISTA, e.voucher);
        EXPECT_EQ(rows[i].RIVI, e.year);
        EXPECT_EQ(rows[i].LASKUNO, e.invoice);
        EXPECT_EQ(rows[i].LASKUPAIVA, e.booked);
        EXPECT_EQ(rows[i].NIMI, QStringLiteral("Asiakas %1").arg(e.invoice - 500));
        EXPECT_EQ(rows[i].SUMMA1, e.paid);
        EXPECT_EQ(rows[i].LUKU2, e.account);
        EXPECT_EQ(rows[i].TEKSTI1, QString::fromLatin1(e.accountText));
    }
    // This is voucher 17 of 2024, the only payment with every part filled.
    const DO3Raportti& full = rows[3];
    EXPECT_EQ(full.SUMMA2, 2.0);
    EXPECT_EQ(full.SUMMA3, 1.25);
    // SUMMA4 is the part booked to the other account, whose number is in LUKU1, and SUMMA5 is the
    // collection charge. The columns do not follow the order of the fields in SalesPayment.
    EXPECT_EQ(full.SUMMA4, 4.0);
    EXPECT_EQ(full.SUMMA5, 5.0);
    EXPECT_EQ(full.SUMMA6, -0.3);
    EXPECT_EQ(full.LUKU1, 2900);
    EXPECT_EQ(rows[4].LUKU1, 0);

    // Each amount at cents before it is added: the two half cents count 0.13 each.
    EXPECT_DOUBLE_EQ(list.TotalSumma(1), 96.5 + 40.0 + 594.57 + 0.13 + 0.13);
    EXPECT_DOUBLE_EQ(list.TotalSumma(2), 2.0);
    EXPECT_DOUBLE_EQ(list.TotalSumma(3), 1.25);
    EXPECT_DOUBLE_EQ(list.TotalSumma(4), 4.0);
    EXPECT_DOUBLE_EQ(list.TotalSumma(5), 5.0);
    EXPECT_DOUBLE_EQ(list.TotalSumma(6), -0.3);

    struct View {
        int code;
        std::vector<int> vouchers;
        double paid;
    };
    // Cash gives 0.13 + 0.13 = 0.26 where the unrounded amounts would give 0.25. Code 0 gives
    // 594.57 + 40.0 = 634.57. No payment uses code 6, so its view is empty with a total of 0. Code
    // -1 comes last to show that the earlier conditions are lifted and all five rows return.
    const View views[] = {
        {4, {4, 5}, 0.26}, {1, {17}, 96.5}, {0, {3, 17}, 634.57}, {6, {}, 0.0}, {-1, {3, 4, 5, 17, 17}, 731.33}};
    for (const View& v : views) {
        SCOPED_TRACE(v.code);
        list.ApplyCondition(PaymentAccountCondition(v.code).condition);
        // The condition changes which rows are shown but the totals are those of the last summing,
        // so this has to follow ApplyCondition. With no flag given, each amount is rounded to
        // cents before it is added.
        list.SumColumns({{QStringLiteral("SUMMA1")}});
        std::vector<int> vouchers;
        for (const DO3Raportti& row : ShownRows(list))
            vouchers.push_back(row.LISTA);
        EXPECT_EQ(vouchers, v.vouchers);
        EXPECT_DOUBLE_EQ(list.TotalSumma(1), v.paid);
    }
}

TEST_F(SalesPaymentList, OnlyAFromOrAToDateAndNoDate) {
    TDR3Myynsuorluet list(db(), &database());
    list.PrepareWorkTable(QStringLiteral("RAP25"), 1);
    // The payment of 6 January also falls in this period but has no order header, so two rows
    // remain.
    list.Build(Period(Day(2025, 1, 5), 0));
    EXPECT_EQ(ShownRows(list).size(), 2u) << "voucher 5 and the payment of February";
    list.Build(Period(0, Day(2024, 12, 31)));
    EXPECT_EQ(ShownRows(list).size(), 1u);
    // Without either date nothing is built, and the row and total of the build before are cleared,
    // so an old list cannot be taken for the answer.
    list.Build(Period(0, 0));
    EXPECT_EQ(list.Ready, 0);
    EXPECT_TRUE(ShownRows(list).empty());
    EXPECT_EQ(list.TotalSumma(1), 0.0);
}

TEST(PaymentAccountCondition, TextOfTheAccountViewsAndNoneForAll) {
    EXPECT_EQ(PaymentAccountCondition(1).text, "(Luku2 = 1)");
    EXPECT_EQ(PaymentAccountCondition(5).text, "(Luku2 = 5)");
    // The empty condition is what the views pass to ApplyCondition to show all accounts again.
    EXPECT_TRUE(PaymentAccountCondition(-1).IsEmpty());
}

class PurchasePaymentList : public test::LedgerFixture {
protected:
    PurchasePaymentList() {
        // Only the first bank account has a number here, the reverse of the sales fixture, so code
        // 0 shows this text and code 1 shows none.
        BankAccountGroup().BankIban1 = QStringLiteral("FI4950009420028730");
        for (int list = 201; list <= 203; ++list)
            Add(PurchaseInvoice{.list = list, .own = list + 9000, .date = Day(2024, 12, 1), .stage = Stage::Paid});
    }
};

TEST_F(PurchasePaymentList, PaymentsOfThePeriodByVoucherAndPeriodWithAccountViews) {
    // Voucher 5 of two accounting periods, both in the list.
    Add(PurchasePayment{.period = 2024,
                        .voucher = 5,
                        .list = 201,
                        .own = 9201,
                        .paidOn = Day(2024, 12, 31),
                        .paid = 100.0,
                        .account = 0,
                        .discount = 2.0});
    Add(PurchasePayment{.period = 2025,
                        .voucher = 5,
                        .list = 202,
                        .own = 9202,
                        .paidOn = Day(2025, 1, 31),
                        .paid = 50.125,
                        .account = 1});
    // The payment carries 9103 while the invoice of list 203 was stored with 9203. The list is
    // expected to show 9103, so the number comes from the payment and only the name from the
    // order.
    Add(PurchasePayment{.period = 2025,
                        .voucher = 2,
                        .list = 203,
                        .own = 9103,
                        .paidOn = Day(2025, 1, 10),
                        .paid = 30.0,
                        .account = 4});
    // No purchase order: listed without a name.
    Add(PurchasePayment{
        .period = 2025, .voucher = 3, .list = 299, .own = 9299, .paidOn = Day(2025, 1, 11), .paid = 7.0, .account = 5});
    // After the period.
    Add(PurchasePayment{
        .period = 2025, .voucher = 9, .list = 201, .own = 9201, .paidOn = Day(2025, 2, 1), .paid = 1.0});

    TDR3Ostosuorluet list(db(), &database());
    list.PrepareWorkTable(QStringLiteral("RAP89"), 1);
    list.Build(Period(Day(2024, 12, 31), Day(2025, 1, 31)));
    ASSERT_EQ(list.Ready, 1);
    struct Expected {
        int voucher, period, own, list;
        double paid, discount;
        int account;
        const char* name;
        const char* accountText;
    };
    // Paid amounts are listed with their sign turned, 100.0 as -100.0, while the discount keeps
    // its own. Rows go by voucher and then by period, so voucher 5 of 2024 comes before that of
    // 2025.
    const Expected expected[] = {
        {2, 2025, 9103, 203, -30.0, 0.0, 4, "Tilaus 203", "Kassa"},
        {3, 2025, 9299, 299, -7.0, 0.0, 5, "", "Muu kirjaustili"},
        {5, 2024, 9201, 201, -100.0, 2.0, 0, "Tilaus 201", "FI4950009420028730"},
        {5, 2025, 9202, 202, -50.125, 0.0, 1, "Tilaus 202", ""},
    };
    std::deque<DO3Raportti> rows = ShownRows(list);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.own);
        EXPECT_EQ(rows[i].LISTA, e.voucher);
        EXPECT_EQ(rows[i].RIVI, e.period);
        EXPECT_EQ(rows[i].LASKUNO, e.own);
        EXPECT_EQ(rows[i].LUKU1, e.list);
        EXPECT_EQ(rows[i].SUMMA1, e.paid);
        EXPECT_EQ(rows[i].SUMMA2, e.discount);
        EXPECT_EQ(rows[i].LUKU2, e.account);
        EXPECT_EQ(rows[i].NIMI, QString::fromLatin1(e.name));
        EXPECT_EQ(rows[i].TEKSTI1, QString::fromLatin1(e.accountText));
        EXPECT_EQ(rows[i].TEKSTI2, "EUR");
    }
    EXPECT_EQ(rows[2].LASKUPAIVA, Day(2024, 12, 31));
    // The amount 50.125 is rounded to 50.13 before it is added, and the turned sign does not
    // change that, so the total is -187.13.
    EXPECT_DOUBLE_EQ(list.TotalSumma(1), -(30.0 + 7.0 + 100.0 + 50.13));
    EXPECT_DOUBLE_EQ(list.TotalSumma(2), 2.0);

    // The views are compared by invoice number because voucher 5 appears twice and would not tell
    // its two rows apart.
    struct View {
        int code;
        std::vector<int> own;
        double paid;
    };
    const View views[] = {
        {1, {9202}, -50.13}, {4, {9103}, -30.0}, {5, {9299}, -7.0}, {-1, {9103, 9299, 9201, 9202}, -187.13}};
    for (const View& v : views) {
        SCOPED_TRACE(v.code);
        list.ApplyCondition(PaymentAccountCondition(v.code).condition);
        list.SumColumns({{QStringLiteral("SUMMA1")}});
        std::vector<int> own;
        for (const DO3Raportti& row : ShownRows(list))
            own.push_back(row.LASKUNO);
        EXPECT_EQ(own, v.own);
        EXPECT_DOUBLE_EQ(list.TotalSumma(1), v.paid);
    }
    // By invoice number, then back to voucher order.
    list.SortBy(180);
    rows = ShownRows(list);
    EXPECT_EQ(rows.front().LASKUNO, 9103);
    EXPECT_EQ(rows.back().LASKUNO, 9299);
    list.SortBy(-1);
    EXPECT_EQ(ShownRows(list).front().LASKUNO, 9103);
    // Invoice 9103 is first in both orders, so it is the last row, 9299 by invoice and 9202 by
    // voucher, that shows the order has changed back.
    EXPECT_EQ(ShownRows(list).back().LASKUNO, 9202);
}

TEST_F(PurchasePaymentList, AListInTwoCurrenciesIsRefusedNamingTheFirstOtherPayment) {
    Add(PurchasePayment{.period = 2001,
                        .voucher = 1,
                        .list = 201,
                        .own = 9201,
                        .paidOn = Day(2001, 12, 28),
                        .paid = 594.57,
                        .markkas = true});
    // The first payment of a period sets the currency of its list. After the markka payment, both
    // euro payments differ from it, and the refusal names the first of them, invoice 9202.
    Add(PurchasePayment{
        .period = 2002, .voucher = 2, .list = 202, .own = 9202, .paidOn = Day(2002, 1, 2), .paid = 10.0});
    Add(PurchasePayment{
        .period = 2002, .voucher = 3, .list = 203, .own = 9203, .paidOn = Day(2002, 1, 3), .paid = 20.0});

    TDR3Ostosuorluet list(db(), &database());
    list.PrepareWorkTable(QStringLiteral("RAP89"), 1);
    // Markkas alone: built, each row marked "FIM".
    list.Build(Period(Day(2001, 12, 1), Day(2001, 12, 31)));
    ASSERT_EQ(list.Ready, 1);
    ASSERT_EQ(ShownRows(list).size(), 1u);
    EXPECT_EQ(ShownRows(list).front().TEKSTI2, "FIM");

    // The text of the refusal is compared too, so the exception is caught by hand. ADD_FAILURE is
    // reached only if Build returns without throwing.
    try {
        list.Build(Period(Day(2001, 12, 1), Day(2002, 1, 31)));
        ADD_FAILURE() << "a list in two currencies was built";
    } catch (const ReportRefusal& refusal) {
        EXPECT_EQ(refusal.text(), "Suoritus laskuun 9202\neri valuutassa kuin muut");
    }
    // The build before this one succeeded with one row, so these checks show that a refusal also
    // clears Ready, the rows and the totals.
    EXPECT_EQ(list.Ready, 0);
    EXPECT_TRUE(ShownRows(list).empty());
    EXPECT_EQ(list.TotalSumma(1), 0.0);
    EXPECT_EQ(list.TotalSumma(2), 0.0);

    // The markka payment before the period is not the period's first: euros alone.
    list.Build(Period(Day(2002, 1, 1), Day(2002, 1, 31)));
    ASSERT_EQ(list.Ready, 1);
    ASSERT_EQ(ShownRows(list).size(), 2u);
    EXPECT_EQ(ShownRows(list).front().TEKSTI2, "EUR");
}

} // namespace
} // namespace orvel
