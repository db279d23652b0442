#pragma once

#include "data/products/product_tables.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

// The index the price window seeks on.
enum class ProductKeyKind : int {
    Unchanged = 0, // the table's index as it is
    Primary = 1,   // TuoteID
    Number = 2,    // Tuoteindex, the upper-case product number
    Name = 3,      // Tuotenimi
    Barcode = 4,   // Viivakoodi
};

// LocateByKey modes.
inline constexpr int kLocateExact = 4;
inline constexpr int kLocateNearest = 5;

// The products table of the price window and its moves, without a screen:
// seeks on the chosen index, steps in its order and reads the current row.
// Engine errors are logged and count as not found.
class ProductBrowser {
public:
    // A products table of its own on database (null: the session's module 2),
    // opened at once; throws when it cannot be opened.
    explicit ProductBrowser(TVEK1Database* database = nullptr);
    // Puts the table back on its primary index.
    ~ProductBrowser();
    ProductBrowser(const ProductBrowser&) = delete;
    ProductBrowser& operator=(const ProductBrowser&) = delete;

    void SelectKey(ProductKeyKind kind);
    // From the first row, a seek of text on the chosen index: kLocateExact
    // gives 1 only for a row whose key equals text; kLocateNearest goes to the
    // first row at or after it (the last row when none is) and gives 1 unless
    // the table is empty.
    int LocateByKey(const QString& text, int mode);
    // 1 when the product with that id is there (the table then stays on it).
    int LocateProduct(std::int32_t id);
    // One row on in the index order; at the last (first) row the row stays.
    void Next();
    void Prior();
    // The current row as a new product; null for an empty table or a failed read.
    std::unique_ptr<COB1Tuotteet> GetCurrentProduct();

    TDB1ATuotteet& Table() { return *table_; }

private:
    std::unique_ptr<TDB1ATuotteet> table_;
};

} // namespace orvel
