#pragma once

// The tables that the order backlogs, the supplier's deliveries and the
// product's order comparison read, made on a fresh store: the sales and
// purchase stage tables, the order headers and rows, the arrival list and
// the products.

#include "data/products/product_tables.h"
#include "data/purchases/purchase_tables.h"
#include "data/sales/sales_tables.h"

#include <gtest/gtest.h>

namespace orvel::test {

inline void CreateOpenOrderTables(TVEK1Database* db) {
    const auto create = [](TVEK1AFRTable&& table) { ASSERT_EQ(table.CreateTableIfMissing(), 0); };
    for (const char* stage : {"LAHELUPA", "JALKTOIM", "LASKLUPA", "LASKUTUS", "NAYTTEET"})
        create(TDB1AMyynkeyt(db, false, QString::fromLatin1(stage)));
    for (const char* stage : {"ODOTATOI", "OSJALKTO"})
        create(TDB1AOstokeyt(db, false, QString::fromLatin1(stage)));
    create(TDB1AMyyntila(db, false));
    create(TDB1AMyynrivi(db, false));
    create(TDB1AOstotila(db, false));
    create(TDB1AOstorivi(db, false));
    create(TDB1ATilatriv(db, false));
    create(TDB1ATuotteet(db, false));
}

} // namespace orvel::test
