#pragma once

#include "data/sales/sales_key_record.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

class BC1Myyntila;
class BC1Myynrivi;
class TVEK1Database;

// Interest claims (KORKSAAT, one late payment's interest each, written by the
// payment posting) and the rows that bill them.

// Days from 0001-01-01 to 1899-12-30: a claim keeps its last interest day
// (the payment date) in MyyjaID as a day number plus this.
inline constexpr std::int32_t kInterestDayOffset = 693594;

// The claim's last interest day as a day number.
inline int LastInterestDay(const SalesKeyRecord& claim) {
    return claim.MyyjaID - kInterestDayOffset;
}
// The penalty interest percent the claim was computed with (kept x 10).
inline double ClaimInterestPercent(const SalesKeyRecord& claim) {
    return claim.Toiminta * 0.1;
}

// The customer's claims in the order they are billed: first interest day,
// then claim number. Throws store::StoreError when the engine fails.
std::vector<SalesKeyRecord> ReadInterestClaims(TVEK1Database* older, std::int32_t customer);

// The row that bills a claim: product number "LASKU <invoice> KORKOAIKA",
// the interest period "<first day> - <last day>" in the short date format as
// its name, quantity 1, the interest x factor (the document's currency
// factor) at 2 decimals, no VAT.
std::unique_ptr<BC1Myynrivi> InterestClaimRow(const SalesKeyRecord& claim, double factor);

// The rows of the claims appended to the order, at its delivery date.
void AppendInterestRows(BC1Myyntila& order, const std::vector<SalesKeyRecord>& claims, double factor);

// Deletes the billed claims of the customer (by claim number: a claim posted
// after they were read stays for the next invoice) and its KORKRIVI row,
// which a rebuild makes again for what is left; the caller's transaction,
// when one is open, covers them. 0 deleted, 1 when the engine failed.
int DeleteInterestClaims(TVEK1Database* older, std::int32_t customer, const std::vector<SalesKeyRecord>& billed);

} // namespace orvel
