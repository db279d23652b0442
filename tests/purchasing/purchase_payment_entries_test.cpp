/*
 * Checks the arithmetic of a purchase payment, whose signed entries must add up to zero before it
 * can be saved, along with its message type index and caption.
 */
#include "purchasing/lists/purchase_payment_entries.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

TEST(PurchasePaymentEntries, ThePayableBalancesTheOtherEntries) {
    PurchasePaymentEntries entries;
    entries.Maksettu = -98.00;
    entries.Kassaalen = -2.00;
    // The payable is the negated sum of the other entries: 98.00 + 2.00.
    entries.Ostovelka = entries.BalancingPayable();
    EXPECT_DOUBLE_EQ(entries.Ostovelka, 100.00);
    EXPECT_DOUBLE_EQ(entries.Difference(), 0);
    EXPECT_TRUE(entries.Balanced());

    // A changed payment balanced again; the payable is not bounded by the invoice.
    entries.Maksettu = -90.00;
    // The payable still holds 100.00 here and must not enter its own calculation, or the result
    // would not be 92.00.
    entries.Ostovelka = entries.BalancingPayable();
    EXPECT_DOUBLE_EQ(entries.Ostovelka, 92.00);
    EXPECT_TRUE(entries.Balanced());

    entries.Korko = 1.5;
    entries.Kurssiero = 0.25;
    entries.Perintakulut = 5;
    entries.Muudebetsumma = 3;
    entries.Ostovelka = entries.BalancingPayable();
    // The four new entries add 9.75, so the payable falls from 92.00 to 82.25.
    EXPECT_DOUBLE_EQ(entries.Ostovelka, 82.25);
    EXPECT_TRUE(entries.Balanced());
}

TEST(PurchasePaymentEntries, ATypedPayableThatDoesNotBalanceBlocksTheSave) {
    PurchasePaymentEntries entries;
    entries.Maksettu = -98.00;
    entries.Kassaalen = -2.00;
    entries.Ostovelka = 99.99;
    EXPECT_DOUBLE_EQ(entries.Difference(), -0.01);
    EXPECT_FALSE(entries.Balanced());
    // Below a cent at two decimals counts as balanced.
    entries.Ostovelka = 100.004;
    // The difference of 0.004 rounds to 0.00, whereas the 0.01 above does not.
    EXPECT_TRUE(entries.Balanced());
}

TEST(PurchasePaymentEntries, MessageTypesAndCaption) {
    // Types without an entry in the list, such as 0 and 3, give -1.
    const std::pair<int, int> types[] = {{1, 0}, {2, 1}, {5, 2}, {7, 3}, {0, -1}, {3, -1}};
    for (const auto& [type, index] : types)
        EXPECT_EQ(PaymentMessageTypeIndex(type), index) << type;
    EXPECT_EQ(PurchasePaymentCaption(0), "Ostolaskun maksu laskunumeroon : ");
    EXPECT_EQ(PurchasePaymentCaption(1234), "Ostolaskun maksu laskunumeroon : 1234");
}

} // namespace
} // namespace orvel
