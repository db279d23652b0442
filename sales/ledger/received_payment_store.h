#pragma once

#include <cstdint>

namespace orvel {

class COB1Myynsuor;
class TDB1AMyynsuor;

// A payment received written as corrected: appended when isNew, else over
// the table's current row (which the caller has locked for editing), in one
// transaction of the store, or inside the caller's when one is open. Only
// this row changes: the receivable, its stage and the customer's balance stay
// as they are. 0 when stored; 1 when not, the engine's message shown and
// nothing written.
int StoreReceivedPayment(TDB1AMyynsuor& table, COB1Myynsuor& record, bool isNew);

} // namespace orvel
