#pragma once

#include <cstdint>

namespace orvel::store {

// Rows the engines have handed to this thread's statements so far: each row
// a statement steps to counts once. Tests compare it before and after a call
// to tell that a total or a search reads its result, not the rows it covers.
std::int64_t RowsReturned();

// Counted by the drivers as each row comes.
inline thread_local std::int64_t rowsReturnedOnThread = 0;

} // namespace orvel::store
