#pragma once

#include <cstdint>

namespace orvel {

class DA3OrvelObj;
class TVEK1AFRTable;
struct ProductValues;

// ProductExtraFlags: the bits of a product's Lisakentta that tell the
// documents to read its texts (TUOTTEXT) and suppliers (TUOTTOIM). A bit is on
// exactly when the product has rows of its kind, so the panes that write those
// rows keep it in step.
inline constexpr std::int16_t kSalesTextsBit = 1;
inline constexpr std::int16_t kPurchaseTextsBit = 2;
inline constexpr std::int16_t kSuppliersBit = 4;

// ProductTextKind 1 sales-order texts, 2 purchase-order texts; the bit of a
// kind (0 for any other kind).
std::int16_t TextKindBit(int kind);

// Whether the bit is on in the product's copy, and switching it there.
bool HasExtraBit(const ProductValues& product, std::int16_t bit);
void SetExtraBit(ProductValues& product, std::int16_t bit, bool on);

// Writes a supplier or text row of product: appended when isNew, else written
// into the table's current (locked) row, key fields included. Only after the
// write has succeeded is the product's bit switched on in TUOTTEET (when the
// copy does not have it yet) and then in the copy. A refused write (duplicate
// key, lock) has shown its message and leaves the bit as it was. A failed flag
// write shows an error that names the product and leaves the copy unchanged;
// the row stays written. 0 the row was written, 1 it was not.
int SaveProductExtraRow(TVEK1AFRTable& table, DA3OrvelObj* row, bool isNew, ProductValues& product, std::int16_t bit);

// Deletes the table's current row. When the table (limited by the pane to the
// product, and for texts to one kind) is then empty, the bit is switched off
// in TUOTTEET and then in the copy. 0 deleted, 1 not.
int DeleteProductExtraRow(TVEK1AFRTable& table, ProductValues& product, std::int16_t bit);

} // namespace orvel
