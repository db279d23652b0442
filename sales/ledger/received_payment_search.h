#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel {

class TVEK1Database;

// A stored payment voucher carries its booking year as a prefix (voucher +
// (year mod 1000 + 100) x 1 000 000) while lists show it without (mod
// 1 000 000), so the user searches by the number shown: 15 finds the voucher
// shown as 15 of whichever year holds it.
//
// Of the full vouchers given (in any order), the one a search for the shown
// number typed goes to:
// - the voucher shown as typed; when several booking years hold it, the one
//   of the newest year (the largest prefix), the year a user most often means;
// - without one, the nearest shown number above typed (newest year on a tie);
// - when every shown number is below typed, the largest shown number (newest
//   year on a tie).
// None only when there are no vouchers.
std::optional<std::int32_t> VoucherForShownNumber(const std::vector<std::int32_t>& vouchers, std::int32_t typed);

// The same over the payments received of one invoice (MYYNSUOR rows whose
// Laskuno is invoice) in the sales store. None when the invoice has no
// payments; throws store::StoreError when the table cannot be read.
std::optional<std::int32_t> FindReceivedPaymentVoucher(TVEK1Database* database, std::int32_t invoice,
                                                       std::int32_t typed);

} // namespace orvel
