/*
 * Finds a product number by its opening characters inside one group, first by an index seek and
 * then by a search, and brings the list's grid along to the cursor.
 */
#include "products/list/group_number_search.h"

#include "platform/store/cursor.h"
#include "platform/ui/grid_model.h"

namespace orvel {

bool FindNumberInGroup(store::Cursor& products, const QString& groupKey, const QString& text) {
    const QString wanted = text.toUpper();
    const QString field = QStringLiteral("Tuoteindex");
    if (products.IsEmpty())
        return false;
    // Taken before the seek, because FindNearest moves the cursor even when the row it lands on
    // does not match; the last step returns here.
    const store::Bookmark start = products.GetBookmark();
    products.FindNearest({groupKey, wanted});
    if (products.Fields(products.FieldIndex(field)).AsString().toUpper().startsWith(wanted))
        return true;
    if (products.Locate(field, {wanted}, store::LocateOptions{true, true}))
        return true;
    products.GotoBookmark(start);
    return false;
}

bool ShowNumberInGroup(store::Cursor& products, GridModel& grid, const QString& groupKey, const QString& text) {
    // A cursor being edited posts before it seeks: a write, which belongs in
    // no shared read.
    const bool browsing = products.State() == store::CursorState::Browse;
    const store::SharedRead together(browsing ? products.connection() : nullptr);
    const bool found = FindNumberInGroup(products, groupKey, text);
    // Synced on a miss too, as the cursor has travelled and come back.
    grid.SyncFromCursor();
    return found;
}

} // namespace orvel
