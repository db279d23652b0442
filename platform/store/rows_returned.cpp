/*
 * Reads the calling thread's own counter, so it needs no lock.
 */
#include "platform/store/rows_returned.h"

namespace orvel::store {

std::int64_t RowsReturned() {
    return rowsReturnedOnThread;
}

} // namespace orvel::store
