#pragma once

#include "core/data_controls.h"
#include "platform/store/cursor.h"

#include <QString>

#include <functional>

namespace orvel {

// The busy state of one pass over a cursor: the starting row kept, the
// hourglass shown (ShowWaitCursor) and the bound controls (may be null)
// detached. Release gives back the controls and the cursor, once; the
// destructor does it when the pass throws. Returning to the starting row is
// the caller's choice, since a search stays on the row it found.
class CursorScan {
public:
    CursorScan(store::Cursor& cursor, DataControls* controls);
    ~CursorScan();
    CursorScan(const CursorScan&) = delete;
    CursorScan& operator=(const CursorScan&) = delete;

    void Release();
    void ReturnToStart();

private:
    store::Cursor& cursor_;
    DataControls* controls_;
    // A cursor just sent to its first row goes back there by the same move,
    // so that starting a pass does not read rows of its own.
    bool startsAtFirst_;
    store::Bookmark start_;
    bool released_ = false;
};

// From the current row onward, the first row where upperText (the searched
// field of the current row, upper-cased) contains the upper-cased needle. On a
// miss: back to the starting row, one row back, message 10, false. Engine
// errors pass out, with the controls and the cursor given back first.
bool ScanForText(store::Cursor& cursor, DataControls* controls, const QString& needle,
                 const std::function<QString()>& upperText);

// The same search made by the engine in one statement: the field of the
// cursor's table, or of the lookup's table (store::Cursor::FindContaining),
// contains the needle. Same result, position and message as ScanForText.
bool FindTextFromCurrent(store::Cursor& cursor, DataControls* controls, const QString& needle, const QString& field,
                         const store::TextLookup* lookup = nullptr);

} // namespace orvel
