#pragma once

#include "finance/posting_builders.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvel {

// The stored rows of many vouchers, as one statement reads them in the order
// of the key (voucher, account): the rows lie in one array and each voucher
// is found by its number. A long ledger holds a million rows here, so a row
// takes no more than its account and amounts, and no voucher has a container
// of its own.
class StoredVouchers {
public:
    // Appends a row read. Rows come voucher by voucher in ascending order of
    // the voucher (the statement orders them so); Find looks them up by halves.
    void Add(std::int32_t voucher, const PostingLine& line);
    // The voucher's rows in the order read; empty when it has none.
    std::span<const PostingLine> Find(std::int32_t voucher) const;
    std::size_t RowCount() const { return lines_.size(); }

private:
    struct VoucherStart {
        std::int32_t voucher = 0;
        std::size_t first = 0; // index of its first row in lines_
    };
    std::vector<PostingLine> lines_;
    std::vector<VoucherStart> starts_;
};

} // namespace orvel
