#pragma once

#include <QVariant>

namespace orvel {

// The one busy and bound-controls interface: a data set together with the
// controls bound to it, as a long pass over its rows sees it. The pass keeps
// the position to come back to (GetBookmark, GotoBookmark), asks whether there
// are rows at all, and switches the bound controls off while it walks the rows
// and on again after, so that a grid does not repaint for every row; switching
// on lets the controls catch up with the current row. Every DisableControls is
// paired with one EnableControls.
//
// Implemented by the table frames of both generations and the report work
// table (their bound controls, usually a grid, are another DataControls that
// they pass the switching on to), by the grid frames of the list windows and
// by the data sets of the list print. Used by DatasetBusyScope, the cursor scans
// of the table frames, the list print and the list and register windows.
class DataControls {
public:
    virtual ~DataControls() = default;
    // An opaque position that GotoBookmark can return to; invalid when there is
    // no current row.
    virtual QVariant GetBookmark() = 0;
    // An invalid bookmark moves nothing.
    virtual void GotoBookmark(const QVariant& bookmark) = 0;
    // Also true for a data set that is not open.
    virtual bool IsEmpty() const = 0;
    virtual void DisableControls() = 0;
    virtual void EnableControls() = 0;
};

} // namespace orvel
