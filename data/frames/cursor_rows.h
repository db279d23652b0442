#pragma once

#include "platform/store/cursor.h"

#include "data/data_log.h"

#include <QString>

#include <cstdint>

namespace orvel {

// The record operations that both table frames run on their cursor. Each one
// takes the frame's own steps (its Edit and Post with their error events, its
// field copy) and lets no error out: the result says whether it worked.

// Drops a pending edit or insert when the cursor is in state (an edit releases
// its row lock). Runs on failure paths, so it never throws.
void CancelPending(store::Cursor& cursor, store::CursorState state) noexcept;
// Drops a pending edit or insert, whichever the cursor is in: a save that
// failed half-way must not leave a row locked or posted by the next one.
void CancelAnyPending(store::Cursor& cursor) noexcept;

// edit (which takes the row's lock), then read. On any failure the edit is
// cancelled, so no row stays locked, and false is returned.
template <typename Edit, typename Read> bool EditAndRead(store::Cursor& cursor, Edit&& edit, Read&& read) {
    try {
        edit();
        read();
        return true;
    } catch (...) {
        LogSwallowed("locking and reading a row", cursor.TableName());
        CancelPending(cursor, store::CursorState::Edit);
        return false;
    }
}

// Append, write, post. On any failure the new row is discarded.
template <typename Write, typename Post> bool AppendRow(store::Cursor& cursor, Write&& write, Post&& post) {
    try {
        cursor.Append();
        write();
        post();
        return true;
    } catch (...) {
        LogSwallowed("appending a row", cursor.TableName());
        CancelPending(cursor, store::CursorState::Insert);
        return false;
    }
}

// editFirst: edit first unless already editing; then write and post. On a
// failure the row stays as it is (still editing and locked) for the caller to
// cancel.
template <typename Edit, typename Write, typename Post>
bool UpdateRow(store::Cursor& cursor, bool editFirst, Edit&& edit, Write&& write, Post&& post) {
    try {
        if (editFirst && cursor.State() != store::CursorState::Edit)
            edit();
        write();
        post();
        return true;
    } catch (...) {
        LogSwallowed("updating a row", cursor.TableName());
        return false;
    }
}

// Filter text as the engine reads it; the store binds every value.
void ApplyCursorFilter(store::Cursor& cursor, const QString& filter);
// "(field=value)".
QString IntFilterText(const QString& field, std::int32_t value);
// Switches filtering off and forgets the text, when a filter is on.
void ClearCursorFilter(store::Cursor& cursor);

} // namespace orvel
