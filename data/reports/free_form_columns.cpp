/*
 * Carries out the moves of the column chooser on two vectors. Adding and removing share the same
 * helpers, called with the lists the other way round, and an index is checked against its list
 * before an entry is touched.
 */
#include "data/reports/free_form_columns.h"

#include <algorithm>
#include <utility>

namespace orvel {

namespace {

bool Inside(const std::vector<gridKentta>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// The two lists must be different vectors. Inserting leaves emptied entries behind in the source,
// which clear then removes.
void MoveAll(std::vector<gridKentta>& from, std::vector<gridKentta>& to) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

void MoveOne(std::vector<gridKentta>& from, int index, std::vector<gridKentta>& to) {
    if (!Inside(from, index))
        return;
    const auto at = from.begin() + index;
    to.push_back(std::move(*at));
    // The iterator is still valid here because push_back grew the other vector, not this one.
    from.erase(at);
}

} // namespace

void FreeFormColumnLists::AddAll() {
    MoveAll(AvailableColumns, SelectedColumns);
}

void FreeFormColumnLists::Add(int index) {
    MoveOne(AvailableColumns, index, SelectedColumns);
}

void FreeFormColumnLists::Remove(int index) {
    MoveOne(SelectedColumns, index, AvailableColumns);
}

void FreeFormColumnLists::RemoveAll() {
    MoveAll(SelectedColumns, AvailableColumns);
}

int FreeFormColumnLists::MoveUp(int index) {
    if (!Inside(SelectedColumns, index) || index == 0)
        return index;
    std::swap(SelectedColumns[static_cast<std::size_t>(index)], SelectedColumns[static_cast<std::size_t>(index - 1)]);
    return index - 1;
}

int FreeFormColumnLists::MoveDown(int index) {
    // The second test stops the last entry: with three entries, index 2 is returned unchanged.
    if (!Inside(SelectedColumns, index) || !Inside(SelectedColumns, index + 1))
        return index;
    std::swap(SelectedColumns[static_cast<std::size_t>(index)], SelectedColumns[static_cast<std::size_t>(index + 1)]);
    return index + 1;
}

bool FreeFormColumnLists::Edit(int index, const QString& caption, std::int32_t width) {
    if (!Inside(SelectedColumns, index))
        return false;
    gridKentta& entry = SelectedColumns[static_cast<std::size_t>(index)];
    entry.Caption = caption.left(kCaptionLength);
    // A width of 0 becomes 1, and one above the maximum becomes 999999.
    entry.Width = std::clamp(width, kMinWidth, kMaxWidth);
    return true;
}

} // namespace orvel
