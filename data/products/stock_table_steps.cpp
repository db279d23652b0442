/*
 * Cancels only when the cursor is in edit or insert; an exception is logged, not passed on to the
 * caller.
 */
#include "data/products/stock_table_steps.h"

namespace orvel {

void CancelPendingEdit(TVEK1AFRTable& table, const char* what) {
    try {
        const store::CursorState state = table.VEKTable->State();
        if (state == store::CursorState::Edit || state == store::CursorState::Insert)
            table.VEKTable->Cancel();
    } catch (...) {
        LogSwallowed(what, table.TableName);
    }
}

} // namespace orvel
