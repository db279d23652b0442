/*
 * Checks that storing a received payment works on its own and inside a caller's transaction. One
 * table object does the writes, while a helper reads the paid amount back through a second table
 * object on the same database. The steps build on each other: voucher 124000015 goes from 60 to
 * 70, and 70 must survive both the rollback and the refused duplicate.
 */
#include "sales/ledger/received_payment_store.h"

#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "tests/sales/sales_store_fixture.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

class ReceivedPaymentStoreTest : public SalesStoreTest {
protected:
    static void Fill(COB1Myynsuor& payment, std::int32_t voucher, double paid) {
        payment.Tosite = voucher;
        payment.Laskuno = 500;
        payment.Maksupaiva = 45010;
        payment.Kirjauspaiva = 45010;
        payment.Maksettu = paid;
        payment.Myyntisaatava = -paid;
    }

    // Returns -1 when the voucher has no row; the payments stored here are positive, so -1 cannot
    // be mistaken for one.
    double StoredPaid(std::int32_t voucher) {
        TDB1AMyynsuor payments(db(), true);
        return payments.GotoId(voucher) ? payments.GetFloatField(QStringLiteral("Maksettu")) : -1;
    }
};

TEST_F(ReceivedPaymentStoreTest, ACorrectionIsStoredAloneOrWithTheCallersTransaction) {
    TDB1AMyynsuor payments(db(), true);
    COB1Myynsuor payment;
    Fill(payment, 124000015, 60);
    ASSERT_EQ(StoreReceivedPayment(payments, payment, true), 0);
    EXPECT_DOUBLE_EQ(StoredPaid(124000015), 60);

    // The table is placed on the voucher's row before each correction, which passes false where a
    // new row passes true.
    ASSERT_TRUE(payments.GotoId(124000015));
    payment.Maksettu = 70;
    payment.Myyntisaatava = -70;
    ASSERT_EQ(StoreReceivedPayment(payments, payment, false), 0);
    EXPECT_DOUBLE_EQ(StoredPaid(124000015), 70);

    // Inside a transaction of the caller the write goes with its rollback.
    store::Connection& connection = *payments.VEKTable->connection();
    {
        // Nothing commits this scope, so leaving the block undoes both the correction to 80 and
        // the added voucher.
        store::TransactionScope outer(connection);
        ASSERT_TRUE(payments.GotoId(124000015));
        payment.Maksettu = 80;
        ASSERT_EQ(StoreReceivedPayment(payments, payment, false), 0);
        COB1Myynsuor added;
        Fill(added, 124000016, 5);
        ASSERT_EQ(StoreReceivedPayment(payments, added, true), 0);
    }
    EXPECT_DOUBLE_EQ(StoredPaid(124000015), 70);
    EXPECT_DOUBLE_EQ(StoredPaid(124000016), -1);

    // A voucher already stored is refused, and nothing changes.
    COB1Myynsuor twice;
    // The amount 1 differs from the stored 70, so an overwrite would show.
    Fill(twice, 124000015, 1);
    EXPECT_NE(StoreReceivedPayment(payments, twice, true), 0);
    EXPECT_DOUBLE_EQ(StoredPaid(124000015), 70);
}

} // namespace
} // namespace orvel::test
