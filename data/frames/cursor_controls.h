#pragma once

#include "core/data_controls.h"
#include "platform/store/cursor.h"

#include <QVariant>

namespace orvel {

// A cursor's row as a DataControls bookmark (its row id); invalid without a
// cursor or a current row.
QVariant CursorBookmark(const store::Cursor* cursor);
// Back to that row; an invalid bookmark or a missing cursor moves nothing.
void GotoCursorBookmark(store::Cursor* cursor, const QVariant& bookmark);
// True without a cursor, for a closed one and for one without rows.
bool CursorIsEmpty(const store::Cursor* cursor);

// DataControls over one cursor of the store and the controls bound to it (a
// grid; not owned, null for none), which DisableControls and EnableControls
// pass on to. The table frames of both generations are built on it; a list
// window makes one for a bare table component.
class CursorControls : public DataControls {
public:
    explicit CursorControls(store::Cursor* cursor = nullptr, DataControls* controls = nullptr)
        : cursor_(cursor), controls_(controls) {}

    // The grid bound to the data set, if any (not owned).
    void SetDataControls(DataControls* controls) { controls_ = controls; }
    DataControls* BoundControls() const { return controls_; }

    QVariant GetBookmark() override { return CursorBookmark(cursor_); }
    void GotoBookmark(const QVariant& bookmark) override { GotoCursorBookmark(cursor_, bookmark); }
    bool IsEmpty() const override { return CursorIsEmpty(cursor_); }
    void DisableControls() override;
    void EnableControls() override;

protected:
    void SetControlledCursor(store::Cursor* cursor) { cursor_ = cursor; }

private:
    store::Cursor* cursor_;
    DataControls* controls_;
};

} // namespace orvel
