/*
 * Keeps rows in one array with a sorted index of where each voucher begins. The spans handed out
 * point into that array, so a later Add may invalidate them.
 */
#include "finance/stored_vouchers.h"

#include <algorithm>

namespace orvel {

void StoredVouchers::Add(std::int32_t voucher, const PostingLine& line) {
    if (starts_.empty() || starts_.back().voucher != voucher)
        starts_.push_back({voucher, lines_.size()});
    lines_.push_back(line);
}

std::span<const PostingLine> StoredVouchers::Find(std::int32_t voucher) const {
    const auto at =
        std::lower_bound(starts_.begin(), starts_.end(), voucher,
                         [](const VoucherStart& start, std::int32_t number) { return start.voucher < number; });
    if (at == starts_.end() || at->voucher != voucher)
        return {};
    // With starts {10, 0} and {12, 3} and five rows, voucher 10 gets rows 0 to 2 and voucher 12,
    // the last, rows 3 and 4.
    const std::size_t end = at + 1 == starts_.end() ? lines_.size() : (at + 1)->first;
    return {lines_.data() + at->first, end - at->first};
}

} // namespace orvel
