/*
 * Exercises the arithmetic behind a planned supplier payment: deriving its balance from typed
 * amounts, judging that balance, and building a payment record from an unpaid purchase. Entries
 * are held in whole cents and stored records in doubles; PlannedPaymentEntries::Of crosses from
 * the second to the first. Typed amounts go in first, a recalculation then derives payables,
 * difference and open, and CheckPaymentEntries judges the result, so it comes last. The fixture
 * tests run FillPaymentFromPayable on one key row, order and terms row, varying single fields.
 */
#include "purchasing/payables/planned_payment_entries.h"

#include "core/date_helpers.h"
#include "data/purchases/payment_objects.h"
#include "data/purchases/purchase_records.h"
#include "data/registers/register_objects_finance.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// Expected amounts are in euros and converted at the comparison. One sum ties them together:
// payables, paid, cash discount and interest add up to difference, and open is payable less
// payables. For the part payment that is 40 - 40 = 0 and 100 - 40 = 60.
struct PaymentBalanceCase {
    const char* what;
    PlannedPaymentEntries typed;
    double payables;
    double difference;
    double open;
    PaymentEntriesCheck check;
};

// Amounts typed in euros.
PlannedPaymentEntries TypedPaymentEntries(double payable, double paid, double cash = 0, double interest = 0) {
    // For an ordinary invoice the payable and interest are positive, the payment and discount
    // negative; a refunded credit note swaps the signs of payable and paid. The derived fields are
    // not set here, so a recalculation has to follow.
    PlannedPaymentEntries e;
    e.payable = ToCents(payable);
    e.paid = ToCents(paid);
    e.cashDiscount = ToCents(cash);
    e.interest = ToCents(interest);
    return e;
}

// Payables become what payment, discount and interest cover together, limited to the payable.
// Paying 120 with 20 interest covers 100 and balances; without the interest entry the limit still
// gives 100, and the surplus shows as a difference of -20.
TEST(PlannedPaymentEntriesTest, BalancingClearsWhatThePaymentCoversAndNeverMore) {
    const PaymentBalanceCase cases[] = {
        {"paid in full", TypedPaymentEntries(100, -100), 100, 0, 0, PaymentEntriesCheck::Ready},
        {"with cash discount", TypedPaymentEntries(100, -98, -2), 100, 0, 0, PaymentEntriesCheck::Ready},
        {"paid in part", TypedPaymentEntries(100, -40), 40, 0, 60, PaymentEntriesCheck::OpenLeft},
        {"interest paid on top", TypedPaymentEntries(100, -120, 0, 20), 100, 0, 0, PaymentEntriesCheck::Ready},
        {"overpaid without an entry", TypedPaymentEntries(100, -120), 100, -20, 0, PaymentEntriesCheck::Unbalanced},
        {"discount beyond the payable", TypedPaymentEntries(100, -50, -70), 100, -20, 0,
         PaymentEntriesCheck::Unbalanced},
        {"credit note refunded", TypedPaymentEntries(-50, 50), -50, 0, 0, PaymentEntriesCheck::Ready},
    };
    for (const PaymentBalanceCase& c : cases) {
        // The recalculation writes into its argument, so each case works on a copy of the typed
        // entries.
        PlannedPaymentEntries e = c.typed;
        RecalcPayables(e);
        EXPECT_EQ(e.payables, ToCents(c.payables)) << c.what;
        EXPECT_EQ(e.difference, ToCents(c.difference)) << c.what;
        EXPECT_EQ(e.open, ToCents(c.open)) << c.what;
        EXPECT_EQ(CheckPaymentEntries(e), c.check) << c.what;
    }
}

TEST(PlannedPaymentEntriesTest, AnOpenAmountTakenAsCashDiscountClearsThePayable) {
    PlannedPaymentEntries e = TypedPaymentEntries(100, -40);
    RecalcPayables(e);
    // No recalculation follows, so this call itself has to leave all derived fields in step: the
    // open 6000 cents become the discount, and 10000 - 4000 - 6000 = 0.
    TakeOpenAsCashDiscount(e);
    EXPECT_EQ(e.cashDiscount, -6000);
    EXPECT_EQ(e.payables, 10000);
    EXPECT_EQ(e.open, 0);
    EXPECT_EQ(e.difference, 0);
    EXPECT_EQ(CheckPaymentEntries(e), PaymentEntriesCheck::Ready);
}

TEST(PlannedPaymentEntriesTest, TheChecksReadTheTypedPayablesAtTwoDecimals) {
    // A payables entry typed above what is owed leaves a negative open amount.
    PlannedPaymentEntries e = TypedPaymentEntries(100, -120);
    // RecalcBalance keeps the payables as typed, whereas RecalcPayables would limit them to 10000.
    // The difference is 12000 - 12000 = 0, so the open amount of 10000 - 12000 alone decides the
    // check.
    e.payables = 12000;
    RecalcBalance(e);
    EXPECT_EQ(e.open, -2000);
    EXPECT_EQ(CheckPaymentEntries(e), PaymentEntriesCheck::OpenNegative);
    // Stored amounts are read at whole cents: what rounding left in a stored
    // field counts as nothing; a cent does not.
    struct StoredCase {
        double difference;
        double open;
        PaymentEntriesCheck check;
    };
    const StoredCase cases[] = {
        {0.004, 0, PaymentEntriesCheck::Ready},   {0.01, 0, PaymentEntriesCheck::Unbalanced},
        {0, -0.004, PaymentEntriesCheck::Ready},  {0, -0.01, PaymentEntriesCheck::OpenNegative},
        {0, 0.01, PaymentEntriesCheck::OpenLeft}, {0.1 + 0.2 - 0.3, 0, PaymentEntriesCheck::Ready},
    };
    for (const StoredCase& c : cases) {
        // The other fields form a balanced payment of 100, and nothing is recalculated after Of,
        // so the stored difference and open amount are judged as they stand. The sum 0.1 + 0.2 -
        // 0.3 is a tiny nonzero double and must still count as zero.
        DO3Ostolama payment;
        payment.MAKSETTAVA = 100;
        payment.MAKSETTU = -100;
        payment.OSTOVELKA = 100;
        payment.EROTUS = c.difference;
        payment.AVOIMENA = c.open;
        EXPECT_EQ(CheckPaymentEntries(PlannedPaymentEntries::Of(payment)), c.check) << c.difference << " " << c.open;
    }
}

TEST(PlannedPaymentEntriesTest, TheInvoiceSumOfAForeignOrderIsInEuros) {
    COB1Ostotila order;
    order.Valuutta = QStringLiteral("USD");
    order.Tilausyht = 1000;
    order.Laskutuskurssi = 6.5;
    EXPECT_DOUBLE_EQ(OrderInvoiceSumInEuros(order), 1093.22);
    // The rate of 6.5 is still set but must not be applied: the currency is recognised in lower
    // case too, and the sum is only rounded to cents.
    order.Valuutta = QStringLiteral("eur");
    order.Tilausyht = 250.456;
    EXPECT_DOUBLE_EQ(OrderInvoiceSumInEuros(order), 250.46);
}

class PaymentFromPayableTest : public ::testing::Test {
protected:
    PaymentFromPayableTest() {
        key.Sisainenlasku = 501;
        key.Lista = 7001;
        key.ToimitusID = 44;
        key.Toimittaja = QStringLiteral("Tavaratalo Oy");
        key.Lasku = QStringLiteral("A-778");
        // The sum owed here and the order total below differ, which shows where each payment field
        // comes from: the amount to pay is this one rounded to 100, the invoice sum is the order's
        // 150.
        key.Laskusumma = 100.004;
        key.Pankkiviite = QStringLiteral("1232");
        order.Tilausyht = 150;
        order.Laskupaiva = DateToDayNumber(QDate(2025, 3, 1));
        order.Kassapaiva = DateToDayNumber(QDate(2025, 3, 8));
        order.Nettopaiva = DateToDayNumber(QDate(2025, 3, 31));
        order.Laskunumero = QStringLiteral("INV-99");
        order.Valuutta = QStringLiteral("EUR");
        terms.NETTOPAIVIA = 30;
        terms.KASSAPAIVIA = 7;
        terms.KASSAPROS = 2;
    }
    COB1Ostokeyt key;
    COB1Ostotila order;
    DO3Maksehto terms;
};

TEST_F(PaymentFromPayableTest, ThePaymentPaysAllThatIsOwedOnTheNetDueDate) {
    DO3Ostolama payment;
    payment.TOSITE = 9;
    payment.KORKO = 5;
    FillPaymentFromPayable(payment, key, order, &terms);
    EXPECT_EQ(payment.TOSITE, 0); // cleared first
    EXPECT_DOUBLE_EQ(payment.KORKO, 0);
    EXPECT_EQ(payment.OMALASKUNO, 501);
    EXPECT_EQ(payment.OSTOLISTA, 7001);
    EXPECT_EQ(payment.TOIMITTAID, 44);
    EXPECT_EQ(payment.TOIMITTANIMI1, QStringLiteral("Tavaratalo Oy"));
    EXPECT_EQ(payment.TOIMLASKUNO, QStringLiteral("A-778"));
    EXPECT_DOUBLE_EQ(payment.LASKUSUMMA, 150);
    EXPECT_DOUBLE_EQ(payment.MAKSETTAVA, 100);
    EXPECT_DOUBLE_EQ(payment.MAKSETTU, -100);
    EXPECT_DOUBLE_EQ(payment.OSTOVELKA, 100);
    EXPECT_DOUBLE_EQ(payment.EROTUS, 0);
    EXPECT_DOUBLE_EQ(payment.AVOIMENA, 0);
    EXPECT_EQ(payment.MAKSUPAIVA, order.Nettopaiva);
    EXPECT_EQ(payment.NETTOPAIVA, order.Nettopaiva);
    EXPECT_EQ(payment.KASSAPAIVA, order.Kassapaiva);
    EXPECT_EQ(payment.LASKUPAIVA, order.Laskupaiva);
    EXPECT_EQ(payment.LASKUVALTUNNUS, QStringLiteral("EUR"));
    EXPECT_EQ(payment.VIESTITYYPPI, 1);
    EXPECT_EQ(payment.VIESTI1, QStringLiteral("1232"));
    EXPECT_EQ(payment.NETTOPAIVIA, 30);
    EXPECT_EQ(payment.KASSAPAIVIA, 7);
    // Two percent of the order total of 150, not of the 100 owed, which would give 2. The
    // payment's own percentage stays 0 although the terms carry 2.
    EXPECT_DOUBLE_EQ(payment.LASKUKASSAALEN, 3);
    EXPECT_DOUBLE_EQ(payment.KASSAPROS, 0);
}

TEST_F(PaymentFromPayableTest, TheCashDiscountOfTheTermsIsRoundedToTheCent) {
    // The discount that does not come out even: 2 % of 123.45 is 2.469.
    const std::pair<double, double> cases[] = {{123.45, 2.47}, {-123.45, -2.47}, {250.00, 5.00}};
    for (const auto& [total, discount] : cases) {
        order.Tilausyht = total;
        DO3Ostolama payment;
        FillPaymentFromPayable(payment, key, order, &terms);
        EXPECT_DOUBLE_EQ(payment.LASKUKASSAALEN, discount) << total;
    }
}

TEST_F(PaymentFromPayableTest, TheMessageFollowsTheReferenceOrTheForeignInvoice) {
    struct Case {
        const char* reference;
        std::int16_t invoiceType;
        std::int16_t type;
        const char* text;
    };
    // A reference becomes the message as type 1. One of blanks counts as missing, and invoice type
    // 1 then sends the invoice number as type 2; with invoice type 0 the message stays empty under
    // type 1.
    const Case cases[] = {
        {"1232", 1, 1, "1232"},
        {"  ", 1, 2, "INV-99"},
        {"", 0, 1, ""},
    };
    for (const Case& c : cases) {
        key.Pankkiviite = QString::fromLatin1(c.reference);
        key.Laskutyyppi = c.invoiceType;
        DO3Ostolama payment;
        // Without a terms row there is no percentage to apply, so the discount is 0 despite the
        // order total of 150.
        FillPaymentFromPayable(payment, key, order, nullptr);
        EXPECT_EQ(payment.VIESTITYYPPI, c.type) << c.reference << c.invoiceType;
        EXPECT_EQ(payment.VIESTI1.trimmed(), QString::fromLatin1(c.text)) << c.reference << c.invoiceType;
        EXPECT_DOUBLE_EQ(payment.LASKUKASSAALEN, 0);
    }
}

} // namespace
} // namespace orvel::test
