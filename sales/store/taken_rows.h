#pragma once

namespace orvel {

class BC1Myyntila;
struct StockFailure;
class TDB1ATuotteet;
class TVEK1Database;

// The stored back-order rows that rows of the order were picked from leave
// their documents here, inside the order's save transaction: each stored row
// is deleted and, when it still holds the product the picker listed, the
// reservation its back-order stage booked is released. 0 done; 1 when a
// release failed (its product noted in failure, for the question the save
// asks after its rollback), or when a picked row is no longer stored as it
// was picked (another copy took it first), after a message naming the
// product: the save then writes nothing.
int ReleaseTakenRows(const BC1Myyntila& order, TVEK1Database* older, TDB1ATuotteet* products, StockFailure& failure);

// After the save has committed: no row remembers its source any more, so a
// later save (the back-ordered rest of this order) takes nothing again.
void ForgetTakenRows(BC1Myyntila& order);

} // namespace orvel
