/*
 * Finds the payment voucher a typed number refers to by giving each candidate a rank tuple and
 * keeping the smallest in one pass, so the vouchers need no sorting.
 */
#include "sales/ledger/received_payment_search.h"

#include "data/sales/sales_tables.h"

#include <tuple>

namespace orvel {

namespace {

constexpr std::int32_t kYearPrefixUnit = 1000000;

// Orders candidates by how near their shown number is to the one typed, then
// newest year first: the smaller key wins.
std::tuple<int, std::int32_t, std::int32_t> SearchRank(std::int32_t voucher, std::int32_t typed) {
    // Voucher 123000015 splits into shown number 15 and year prefix 123.
    const std::int32_t shown = voucher % kYearPrefixUnit;
    const std::int32_t year = voucher / kYearPrefixUnit;
    // The leading 0 or 1 puts any number at or above typed first: for 15, shown 17 gives {0, 2}
    // and beats 14 with {1, 1}. The negated year makes the newest smallest.
    if (shown >= typed)
        return {0, shown - typed, -year};
    return {1, typed - shown, -year};
}

} // namespace

std::optional<std::int32_t> VoucherForShownNumber(const std::vector<std::int32_t>& vouchers, std::int32_t typed) {
    std::optional<std::int32_t> best;
    for (const std::int32_t voucher : vouchers) {
        if (!best || SearchRank(voucher, typed) < SearchRank(*best, typed))
            best = voucher;
    }
    return best;
}

std::optional<std::int32_t> FindReceivedPaymentVoucher(TVEK1Database* database, std::int32_t invoice,
                                                       std::int32_t typed) {
    TDB1AMyynsuor payments(database, true);
    payments.ApplyIntFilter(QStringLiteral("Laskuno"), invoice);
    std::vector<std::int32_t> vouchers;
    for (payments.VEKTable->First(); !payments.VEKTable->Eof(); payments.VEKTable->Next())
        vouchers.push_back(payments.GetIntField(QStringLiteral("Tosite")));
    return VoucherForShownNumber(vouchers, typed);
}

} // namespace orvel
