/*
 * These tests check how a waiting payment is filled from a payable. PayableLookup finds the key
 * row by its own invoice number, then FillFromKeyRow follows the row's list number to the order
 * and the order's terms code to the payment terms. WaitingPaymentCount is tested on its own and
 * counts the payments already waiting for an invoice.
 */
#include "purchasing/payables/payable_lookup.h"

#include "core/date_helpers.h"
#include "data/purchases/payment_objects.h"
#include "data/purchases/payment_tables.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_codes.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// Payables in OSTOVELK with their orders, the payment terms "7" with 2 %
// cash discount, and the payments already waiting in OSTOLAMA.
class PayableLookupTest : public OlderFamilyTest {
protected:
    PayableLookupTest() {
        payables = std::make_unique<TDB1AOstokeyt>(db(), false, QStringLiteral("OSTOVELK"));
        orders = std::make_unique<TDB1AOstotila>(db(), false);
        Ready(*payables);
        Ready(*orders);
        TDB3Maksehto termsTable(&database(), true);
        DO3Maksehto terms;
        terms.RecordId = database().NewRecordId();
        terms.MAKSEHTOTUNNUS = QStringLiteral("7");
        terms.MAKSEHTOTEXT = QStringLiteral("14 pv -2 %");
        terms.NETTOPAIVIA = 14;
        terms.KASSAPAIVIA = 7;
        terms.KASSAPROS = 2;
        EXPECT_EQ(termsTable.AppendObject(&terms), 0);
    }

    // The payable and its order share the list number invoice + 9000, which keeps it apart from
    // the invoice number itself. With withOrder false the payable points to an order that does not
    // exist.
    void AddPayable(std::int32_t invoice, double amount, const QString& termsCode, bool withOrder = true) {
        if (withOrder) {
            COB1Ostotila order;
            order.Ostolista = invoice + 9000;
            // The order's sums are 200 whatever the payable's amount is, so a test can tell which
            // of the two a payment field was filled from.
            order.Tila = 200;
            order.Tilausyht = 200;
            order.Maksuehto = termsCode;
            order.Nettopaiva = DateToDayNumber(QDate(2025, 4, 1));
            ASSERT_EQ(orders->AppendObject(&order), 0);
        }
        COB1Ostokeyt key;
        key.Lista = invoice + 9000;
        key.Sisainenlasku = invoice;
        key.Laskusumma = amount;
        key.Toimittaja = QStringLiteral("Toimittaja %1").arg(invoice);
        ASSERT_EQ(payables->AppendObject(&key), 0);
    }

    std::unique_ptr<TDB1AOstokeyt> payables;
    std::unique_ptr<TDB1AOstotila> orders;
};

TEST_F(PayableLookupTest, APayableIsFoundByItsOwnInvoiceNumberAndFilledFromItsOrderAndTerms) {
    AddPayable(101, 120, QStringLiteral("7"));
    AddPayable(102, 80, QStringLiteral("7"));
    PayableLookup lookup(db());
    // A number without a payable gives a null pointer, and so does 0.
    EXPECT_EQ(lookup.FindPayable(103), nullptr);
    EXPECT_EQ(lookup.FindPayable(0), nullptr);
    const std::unique_ptr<COB1Ostokeyt> key = lookup.FindPayable(102);
    ASSERT_NE(key, nullptr);
    EXPECT_DOUBLE_EQ(key->Laskusumma, 80);

    DO3Ostolama payment;
    ASSERT_EQ(lookup.FillFromKeyRow(payment, *key), 0);
    EXPECT_EQ(payment.OMALASKUNO, 102);
    // The payable's 80 becomes the amount to pay and, negated, the amount paid. The invoice sum of
    // 200 comes from the order.
    EXPECT_DOUBLE_EQ(payment.MAKSETTAVA, 80);
    EXPECT_DOUBLE_EQ(payment.MAKSETTU, -80);
    EXPECT_DOUBLE_EQ(payment.LASKUSUMMA, 200);
    // The discount is 2 % of the order's 200, not of the payable's 80, which would give 1.6.
    EXPECT_DOUBLE_EQ(payment.LASKUKASSAALEN, 4);
    EXPECT_EQ(payment.NETTOPAIVIA, 14);
    // The payment day is the net day stored on the order; it is not counted from the terms' 14
    // days.
    EXPECT_EQ(payment.MAKSUPAIVA, DateToDayNumber(QDate(2025, 4, 1)));
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(PayableLookupTest, AMissingOrderFillsNothingAndUnknownTermsAreNamed) {
    AddPayable(101, 120, QStringLiteral("7"), false);
    AddPayable(102, 80, QStringLiteral("X"));
    PayableLookup lookup(db());
    DO3Ostolama payment;
    payment.OMALASKUNO = 55;
    // The result 1 says that the order was not found. The found row belongs to a temporary pointer
    // that lives until the end of the statement, long enough for the call.
    EXPECT_EQ(lookup.FillFromKeyRow(payment, *lookup.FindPayable(101)), 1);
    EXPECT_EQ(payment.OMALASKUNO, 55);
    EXPECT_EQ(presenter.count(), 0);

    // Unknown terms do not stop the filling: the result is 0, net days and discount become 0, and
    // one message is shown.
    ASSERT_EQ(lookup.FillFromKeyRow(payment, *lookup.FindPayable(102)), 0);
    EXPECT_EQ(payment.OMALASKUNO, 102);
    EXPECT_EQ(payment.NETTOPAIVIA, 0);
    EXPECT_DOUBLE_EQ(payment.LASKUKASSAALEN, 0);
    EXPECT_EQ(presenter.count(), 1);
}

TEST_F(PayableLookupTest, WaitingPaymentsAreCountedPerInvoice) {
    TDB3Ostolama waiting(&database(), true);
    // Invoice 101 occurs twice with another between, so the count must match on the number and not
    // on neighbouring rows.
    for (const std::int32_t invoice : {101, 102, 101}) {
        DO3Ostolama row;
        row.OMALASKUNO = invoice;
        ASSERT_EQ(waiting.AppendObject(&row), 0);
    }
    EXPECT_EQ(WaitingPaymentCount(101, &database()), 2);
    EXPECT_EQ(WaitingPaymentCount(102, &database()), 1);
    EXPECT_EQ(WaitingPaymentCount(103, &database()), 0);
}

} // namespace
} // namespace orvel::test
