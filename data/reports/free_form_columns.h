#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace orvel {

// One selectable column of a free-form list: where it comes from (a join
// group code of the customer list, "T." in the product list, empty
// otherwise), the result field it shows, and the caption, width in pixels and
// title alignment (0 left, 1 right) the user sees and may change.
struct gridKentta {
    QString Source;
    QString FieldName;
    QString Caption;
    std::int32_t Width = 0;
    std::uint8_t TitleAlignment = 0;

    bool operator==(const gridKentta&) const = default;
};

// The two column lists of a free-form list window and the moves of its
// column chooser, without a screen. Every entry is in exactly one of the two
// lists: the moves only move and reorder entries. An index outside its list
// (-1: no line selected) changes nothing.
class FreeFormColumnLists {
public:
    // Most characters of a caption and the range of a width in the edit dialog.
    static constexpr int kCaptionLength = 30;
    static constexpr std::int32_t kMinWidth = 1;
    static constexpr std::int32_t kMaxWidth = 999999;

    // ">>": every available entry, in order, to the end of the selected ones.
    void AddAll();
    // ">": the available entry at index to the end of the selected ones.
    void Add(int index);
    // "<": the selected entry at index to the end of the available ones.
    void Remove(int index);
    // "<<": every selected entry, in order, to the end of the available ones.
    void RemoveAll();
    // Up and down: the selected entry at index changes places with the one
    // before (after) it. Returns the entry's index afterwards, which is
    // where the selection follows it; index itself when nothing moved.
    int MoveUp(int index);
    int MoveDown(int index);
    // "Muokkaa": the selected entry at index takes the caption (cut to
    // kCaptionLength characters) and the width (held within kMinWidth ..
    // kMaxWidth). False when index names no selected entry.
    bool Edit(int index, const QString& caption, std::int32_t width);

    std::vector<gridKentta> AvailableColumns;
    std::vector<gridKentta> SelectedColumns;
};

} // namespace orvel
