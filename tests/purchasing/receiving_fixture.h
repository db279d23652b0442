#pragma once

// Ordering and receiving on a fresh store: stock products with the figures
// the order list and the arrivals read, the order list, the arrival list, the
// arrivals awaiting a price, the purchase-row history and sales rows, with
// readers of what is stored.

#include "data/products/product_tables.h"
#include "data/products/stock_records.h"
#include "data/purchases/purchase_tables.h"
#include "data/sales/sales_tables.h"
#include "purchasing/receiving/arrival_receiving.h"
#include "tests/purchasing/purchase_order_fixture.h"

#include <optional>

namespace orvel::test {

// A day number the tests call today.
inline constexpr int kToday = 46000;

class ReceivingTest : public PurchaseOrderTest {
protected:
    ReceivingTest() {
        OperatingConditionGroup().PurchasePriceDecimals = 2;
        OperatingConditionGroup().CountOrderedQuantity = true;
        TDB1AVartilli list(db(), false);
        Ready(list);
        TDB1ATilatriv arrivals(db(), false);
        Ready(arrivals);
        TDB1ASapeihin unpriced(db(), false);
        Ready(unpriced);
        TDB1AMyynrivi salesRows(db(), false);
        Ready(salesRows);
        TDB1AMyyntila salesHeaders(db(), false);
        Ready(salesHeaders);
    }

    // A product with its figures; number "T<id>".
    void AddStockProduct(const ProductValues& values) {
        COB1Tuotteet product;
        static_cast<ProductValues&>(product) = values;
        if (product.Tuotenumero.isEmpty())
            product.Tuotenumero = QStringLiteral("T%1").arg(product.TuoteID);
        product.Tuoteindex = product.Tuotenumero;
        if (product.Tuotenimi.isEmpty())
            product.Tuotenimi = QStringLiteral("Tuote %1").arg(product.TuoteID);
        ASSERT_EQ(products->AppendObject(&product), 0);
    }

    ProductValues Product(std::int32_t id) {
        TDB1ATuotteet reader(db(), true);
        COB1Tuotteet product;
        if (reader.GotoId(id)) {
            EXPECT_EQ(reader.ReadInto(&product), 0);
        }
        return product;
    }

    // A row of the arrival list (or of another table of the purchase-row layout).
    template <class Table = TDB1ATilatriv> void AddRow(const PurchaseRowValues& values) {
        Table table(db(), true);
        COB1Ostorivi row;
        static_cast<PurchaseRowValues&>(row) = values;
        if (row.Tuotenumero.isEmpty())
            row.Tuotenumero = QStringLiteral("T%1").arg(row.TuoteID);
        ASSERT_EQ(table.AppendObject(&row), 0);
    }

    // The stored rows of a table of the purchase-row layout, in key order.
    template <class Table> std::vector<PurchaseRowValues> RowsOf() {
        Table table(db(), true);
        std::vector<PurchaseRowValues> rows;
        for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
            COB1Ostorivi row;
            EXPECT_EQ(table.ReadInto(&row), 0);
            rows.push_back(row);
        }
        return rows;
    }

    std::vector<OrderListValues> OrderListRows() {
        TDB1AVartilli table(db(), true);
        std::vector<OrderListValues> rows;
        for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
            COB1Vartilli row;
            EXPECT_EQ(table.ReadInto(&row), 0);
            rows.push_back(row);
        }
        return rows;
    }

    // Every table ordering, receiving and pricing write, as stored now.
    std::vector<std::vector<QString>> ReceivingTables() {
        std::vector<std::vector<QString>> all;
        TDB1AVartilli list(db(), true);
        TDB1ATilatriv arrivals(db(), true);
        TDB1ASapeihin unpriced(db(), true);
        TDB1AOstorivi history(db(), true);
        TDB1ATuotteet stock(db(), true);
        TDB1AMyynrivi salesRows(db(), true);
        TDB1AMyyntila salesHeaders(db(), true);
        for (TVEK1AFRTable* table : std::initializer_list<TVEK1AFRTable*>{&list, &arrivals, &unpriced, &history, &stock,
                                                                          &salesRows, &salesHeaders})
            all.push_back(StoredRows(*table->VEKTable));
        return all;
    }
};

} // namespace orvel::test
