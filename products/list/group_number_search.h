#pragma once

#include <QString>

namespace orvel {

namespace store {
class Cursor;
}
class GridModel;

// "Hae tuotenumero" in the product list: puts the product cursor, on the
// group index and ranged to the group, on the group's first product whose
// number starts with the text (letter case ignored). True when one does;
// otherwise the cursor stays where it was. Throws what the store throws.
//
// Product numbers are kept upper-case in Tuoteindex, and the index orders
// them byte by byte on every engine, so the first key at or after the
// upper-cased text is the first match whenever there is one: one seek,
// however large the group. Only when that row does not match is the group
// walked for a number kept in another case.
bool FindNumberInGroup(store::Cursor& products, const QString& groupKey, const QString& text);

// The same search, after which the list's grid shows the row the cursor is
// on as its current row, with the screen from it (GridModel::
// SyncFromCursor). The seek and the grid's read of that screen share one
// read of the files instead of taking the engine's read lock twice.
bool ShowNumberInGroup(store::Cursor& products, GridModel& grid, const QString& groupKey, const QString& text);

} // namespace orvel
