#pragma once

#include <QString>

namespace orvel {

namespace store {
class Cursor;
}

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

} // namespace orvel
