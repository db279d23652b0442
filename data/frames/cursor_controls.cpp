/*
 * Turns a cursor's row id into a QVariant bookmark and back, and passes the disabling and enabling
 * of controls on to the bound ones, if any.
 */
#include "data/frames/cursor_controls.h"

namespace orvel {

QVariant CursorBookmark(const store::Cursor* cursor) {
    if (cursor == nullptr)
        return {};
    const store::Bookmark b = cursor->GetBookmark();
    return b.valid ? QVariant::fromValue<qlonglong>(b.rowId) : QVariant();
}

void GotoCursorBookmark(store::Cursor* cursor, const QVariant& bookmark) {
    if (cursor != nullptr && bookmark.isValid())
        cursor->GotoBookmark(store::Bookmark{bookmark.toLongLong(), true});
}

bool CursorIsEmpty(const store::Cursor* cursor) {
    // The order matters: a null or closed cursor is settled before IsEmpty is asked.
    return cursor == nullptr || !cursor->Active() || cursor->IsEmpty();
}

void CursorControls::DisableControls() {
    if (controls_ != nullptr)
        controls_->DisableControls();
}

void CursorControls::EnableControls() {
    if (controls_ != nullptr)
        controls_->EnableControls();
}

} // namespace orvel
