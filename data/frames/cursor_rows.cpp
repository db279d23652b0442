/*
 * Cancels half-done rows without letting an error out, and switches a cursor's text filter on and
 * off.
 */
#include "data/frames/cursor_rows.h"

#include "data/data_log.h"

namespace orvel {

void CancelPending(store::Cursor& cursor, store::CursorState state) noexcept {
    try {
        if (cursor.State() == state)
            cursor.Cancel();
    } catch (...) {
        LogSwallowed("cancelling a pending row", cursor.TableName());
    }
}

void CancelAnyPending(store::Cursor& cursor) noexcept {
    CancelPending(cursor, store::CursorState::Edit);
    CancelPending(cursor, store::CursorState::Insert);
}

void ApplyCursorFilter(store::Cursor& cursor, const QString& filter) {
    // The text goes in before filtering is switched on, so the rows are not filtered by an older
    // text in between; ClearCursorFilter undoes the two in reverse.
    cursor.SetFilterText(filter);
    cursor.SetFiltered(true);
}

QString IntFilterText(const QString& field, std::int32_t value) {
    return QStringLiteral("(") + field + QStringLiteral("=") + QString::number(value) + QStringLiteral(")");
}

void ClearCursorFilter(store::Cursor& cursor) {
    if (cursor.Filtered()) {
        cursor.SetFiltered(false);
        cursor.SetFilterText(QString());
    }
}

} // namespace orvel
