#include "sales/ledger/received_payment_search.h"

#include "data/sales/sales_tables.h"
#include "tests/sales/sales_store_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace orvel::test {
namespace {

// Full vouchers of booking years 2023 (prefix 123) and 2024 (prefix 124).
constexpr std::int32_t Voucher(int year, std::int32_t shown) {
    return (year % 1000 + 100) * 1000000 + shown;
}

TEST(ReceivedPaymentSearch, TheShownNumberIsFoundInTheNewestYearThatHoldsIt) {
    const std::vector<std::int32_t> vouchers = {Voucher(2023, 15), Voucher(2024, 15), Voucher(2023, 17),
                                                Voucher(2024, 20), Voucher(2023, 40)};
    const struct {
        std::int32_t typed;
        std::optional<std::int32_t> found;
    } cases[] = {
        {15, Voucher(2024, 15)},                         // both years hold 15
        {17, Voucher(2023, 17)},                         // only 2023 holds 17
        {16, Voucher(2023, 17)},                         // nearest shown number above
        {18, Voucher(2024, 20)}, {1, Voucher(2024, 15)}, // below every number: the smallest, newest year
        {99, Voucher(2023, 40)},                         // above every number: the largest
    };
    for (const auto& c : cases)
        EXPECT_EQ(VoucherForShownNumber(vouchers, c.typed), c.found) << c.typed;
    EXPECT_EQ(VoucherForShownNumber({}, 15), std::nullopt);
    // A voucher stored without a year prefix is found by its number too.
    EXPECT_EQ(VoucherForShownNumber({15, Voucher(2024, 16)}, 15), std::optional<std::int32_t>(15));
}

class ReceivedPaymentSearchStore : public SalesStoreTest {};

TEST_F(ReceivedPaymentSearchStore, OnlyTheInvoicesPaymentsAreSearchedAcrossYears) {
    TDB1AMyynsuor payments(db(), true);
    const auto add = [&payments](std::int32_t voucher, std::int32_t invoice) {
        COB1Myynsuor payment;
        payment.Tosite = voucher;
        payment.Laskuno = invoice;
        payment.Maksettu = 10;
        payment.Myyntisaatava = -10;
        EXPECT_EQ(payments.AppendObject(&payment), 0);
    };
    add(Voucher(2023, 15), 500);
    add(Voucher(2024, 15), 501); // another invoice's 15 of the newer year
    add(Voucher(2024, 30), 500);
    EXPECT_EQ(FindReceivedPaymentVoucher(db(), 500, 15), std::optional<std::int32_t>(Voucher(2023, 15)));
    EXPECT_EQ(FindReceivedPaymentVoucher(db(), 501, 15), std::optional<std::int32_t>(Voucher(2024, 15)));
    EXPECT_EQ(FindReceivedPaymentVoucher(db(), 500, 16), std::optional<std::int32_t>(Voucher(2024, 30)));
    EXPECT_EQ(FindReceivedPaymentVoucher(db(), 502, 15), std::nullopt);
}

} // namespace
} // namespace orvel::test
