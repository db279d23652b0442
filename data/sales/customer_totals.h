#pragma once

#include "data/sales/sales_key_record.h"

#include <cstdint>

namespace orvel {

class TDB1AMyynkeyt;
class TVEK1Database;

// Tables of one row per invoicing customer in the stage-table layout, summing
// what waits for that customer: the periodic totals (KAUSRIVI) and the
// interest totals (KORKRIVI). Index and LaskuasID hold the customer id,
// Laskusumma the sum and Laskulaji how many documents or claims it counts.

// Adds entry's Laskusumma and one to the row of entry's LaskuasID, or appends
// that row with entry's customer number and invoicing name. 0 written, 1 when
// the engine failed.
int AddToCustomerTotal(TDB1AMyynkeyt& totals, const SalesKeyRecord& entry);

// KORKRIVI emptied and filled again from the claims of KORKSAAT, in one
// transaction: a failed rebuild leaves the totals as they were. The claims
// carry no customer number, so each row takes ASIAKASNO from the customer
// register (0 for a customer that is gone), which the search by customer
// number needs. 0 rebuilt, 1 when the engine failed.
int RebuildInterestTotals(TVEK1Database* older);

// KAUSRIVI emptied and filled again from the documents waiting in KAUSLASK,
// in one transaction; the documents carry their customer's number. 0
// rebuilt, 1 when the engine failed (the totals as they were).
int RebuildPeriodicTotals(TVEK1Database* older);

} // namespace orvel
