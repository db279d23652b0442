/*
 * Searches a cursor forward from its current row, either row by row or with one engine query. Both
 * searches hold a CursorScan, which remembers the start and keeps the controls detached meanwhile.
 * They release it before moving back or showing the message, so the controls are attached again by
 * then.
 */
#include "data/frames/cursor_scan.h"

#include "core/message_catalogue.h"
#include "core/wait_cursor.h"

namespace orvel {

// start_ is set from startsAtFirst_, so startsAtFirst_ must stay declared before it in the class.
CursorScan::CursorScan(store::Cursor& cursor, DataControls* controls)
    : cursor_(cursor), controls_(controls), startsAtFirst_(cursor.Pending() == store::Cursor::PendingMove::First),
      start_(startsAtFirst_ ? store::Bookmark{} : cursor.GetBookmark()) {
    ShowWaitCursor(true);
    if (controls_ != nullptr)
        controls_->DisableControls();
}

CursorScan::~CursorScan() {
    Release();
}

void CursorScan::Release() {
    // The searches call this themselves and the destructor calls it again; the flag keeps each
    // ShowWaitCursor(true) matched by one false.
    if (released_)
        return;
    released_ = true;
    if (controls_ != nullptr)
        controls_->EnableControls();
    ShowWaitCursor(false);
}

void CursorScan::ReturnToStart() {
    if (startsAtFirst_)
        cursor_.First();
    else
        cursor_.GotoBookmark(start_);
}

bool ScanForText(store::Cursor& cursor, DataControls* controls, const QString& needle,
                 const std::function<QString()>& upperText) {
    CursorScan scan(cursor, controls);
    const QString upper = needle.toUpper();
    bool found = false;
    for (; !cursor.Eof(); cursor.Next()) {
        // An empty needle is contained in every text, so it stops at the starting row unless the
        // cursor is already at its end.
        if (upperText().contains(upper)) {
            found = true;
            break;
        }
    }
    scan.Release();
    if (!found) {
        scan.ReturnToStart();
        cursor.Prior();
        ShowErrorMessage(kErrorNothingFound);
    }
    return found;
}

bool FindTextFromCurrent(store::Cursor& cursor, DataControls* controls, const QString& needle, const QString& field,
                         const store::TextLookup* lookup) {
    CursorScan scan(cursor, controls);
    // Past the end there is no row left to search, as in the walk. A cursor
    // just sent to its first row is not past it, and finds nothing when empty.
    const bool fromFirst = cursor.Pending() == store::Cursor::PendingMove::First;
    const bool found = (fromFirst || !cursor.Eof()) && cursor.FindContaining(field, needle, lookup);
    scan.Release();
    if (!found) {
        scan.ReturnToStart();
        cursor.Prior();
        ShowErrorMessage(kErrorNothingFound);
    }
    return found;
}

} // namespace orvel
