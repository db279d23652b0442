/*
 * Follows the flag bits that tell whether a product has suppliers, sales texts or purchase texts
 * while such rows are added, changed and deleted. SaveProductExtraRow and DeleteProductExtraRow
 * work on the row table and keep two places in step: the product's stored row and the copy in
 * memory. The tests therefore compare StoredBits, read afresh from the store, with the fields of
 * product.
 */
#include "data/products/product_extras.h"
#include "tests/data/products/product_booking_fixture.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// The supplier and text rows of one product, written as their panes write
// them, with the product's flag bits followed in TUOTTEET and in the copy.
class ProductExtras : public ProductBookingTest {
protected:
    // Product 2 gets no rows of its own and shows whether a flag write strays. The text table is
    // limited to product 1 here, while the tests set the supplier range themselves.
    ProductExtras() {
        AddProduct(1, {});
        AddProduct(2, {});
        product = Stored(1);
        suppliers = std::make_unique<TDB1ATuottoim>(db(), false);
        Ready(*suppliers);
        texts = std::make_unique<TDB1ATuottext>(db(), false);
        Ready(*texts);
        texts->SetRangeInt(1);
    }
    ~ProductExtras() override {
        texts.reset();
        suppliers.reset();
    }

    // The row takes its product id from the copy, so a test that changes product.TuoteID redirects
    // the write as well.
    int SaveSupplier(std::int32_t supplierId) {
        COB1Tuottoim row;
        row.TuoteID = product.TuoteID;
        row.ToimittajaID = supplierId;
        row.Tuotenumero = QStringLiteral("TOIM-%1").arg(supplierId);
        return SaveProductExtraRow(*suppliers, &row, true, product, kSuppliersBit);
    }

    int SaveText(std::int16_t kind, std::int16_t line) {
        COB1Tuottext row;
        row.TuoteID = product.TuoteID;
        row.LajiID = kind;
        row.RiviID = line;
        row.Teksti = QStringLiteral("rivi %1").arg(line);
        return SaveProductExtraRow(*texts, &row, true, product, TextKindBit(kind));
    }

    // Limits the text table to the product's lines of one kind, as the pane does.
    void ShowKind(int kind) { texts->ApplyFilter(QStringLiteral("(LajiID = %1)").arg(kind)); }

    // Rebuilds the bit mask from the flags as stored, so the result does not depend on the copy in
    // memory.
    int StoredBits(std::int32_t id) {
        const ProductValues stored = Stored(id);
        return (stored.HasSalesTexts ? kSalesTextsBit : 0) | (stored.HasPurchaseTexts ? kPurchaseTextsBit : 0) |
               (stored.HasSuppliers ? kSuppliersBit : 0);
    }

    ProductValues product;
    std::unique_ptr<TDB1ATuottoim> suppliers;
    std::unique_ptr<TDB1ATuottext> texts;
};

TEST_F(ProductExtras, FirstSupplierSetsTheBitAndTheLastOneDeletedClearsIt) {
    suppliers->SetRangeInt(1);
    ASSERT_EQ(SaveSupplier(10), 0);
    EXPECT_EQ(StoredBits(1), kSuppliersBit);
    EXPECT_TRUE(product.HasSuppliers);
    ASSERT_EQ(SaveSupplier(11), 0);

    // Both key parts are given, product 1 and supplier 10, so supplier 11 is the row that stays.
    ASSERT_TRUE(suppliers->LocateKey({1, 10}, 2));
    ASSERT_EQ(DeleteProductExtraRow(*suppliers, product, kSuppliersBit), 0);
    EXPECT_EQ(StoredBits(1), kSuppliersBit) << "one supplier is left";

    // Moves to the one remaining row, since the delete acts on the current one.
    suppliers->VEKTable->First();
    ASSERT_EQ(DeleteProductExtraRow(*suppliers, product, kSuppliersBit), 0);
    EXPECT_EQ(StoredBits(1), 0);
    EXPECT_FALSE(product.HasSuppliers);
    EXPECT_EQ(StoredBits(2), 0) << "another product is not touched";
}

TEST_F(ProductExtras, ARefusedWriteLeavesTheBitAsItWas) {
    suppliers->SetRangeInt(1);
    ASSERT_EQ(SaveSupplier(10), 0);
    // Clears the bit in the store and in the copy although the supplier row exists. If the refused
    // write below still set the flag, it would show in both.
    ASSERT_EQ(CDAO1Tuotteet::SetExtraFlagBits(1, kSuppliersBit, 0), 0);
    product.HasSuppliers = 0;

    EXPECT_EQ(SaveSupplier(10), 1) << "one row per product and supplier";
    EXPECT_EQ(StoredBits(1), 0);
    EXPECT_FALSE(product.HasSuppliers);
    ASSERT_GE(presenter.count(), 1);
    EXPECT_TRUE(presenter.last().text.contains(QStringLiteral("on jo olemassa")))
        << presenter.last().text.toStdString();
}

TEST_F(ProductExtras, AFailedFlagWriteIsReportedWithTheProduct) {
    // The supplier row can be written without its product, but the flag has no row to go to. The
    // save still returns 0, and the failure shows in the message and in the unchanged copy.
    product.TuoteID = 99; // no such product row
    product.Tuotenumero = QStringLiteral("T99");
    suppliers->SetRangeInt(99);
    EXPECT_EQ(SaveSupplier(10), 0) << "the row itself is written";
    EXPECT_FALSE(product.HasSuppliers) << "the copy follows only a stored bit";
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_TRUE(presenter.last().text.contains(QStringLiteral("T99"))) << presenter.last().text.toStdString();
}

TEST_F(ProductExtras, TextKindsKeepTheirOwnBitsAndLineNumbers) {
    ASSERT_EQ(SaveText(1, 1), 0);
    ASSERT_EQ(SaveText(2, 1), 0) << "the same line number in the other kind";
    EXPECT_EQ(SaveText(1, 1), 1) << "the same line number twice in one kind";
    ASSERT_EQ(SaveText(1, 3), 0);
    ASSERT_EQ(SaveText(1, 2), 0);
    EXPECT_EQ(StoredBits(1), kSalesTextsBit | kPurchaseTextsBit);

    ShowKind(1);
    QList<int> lines;
    for (texts->VEKTable->First(); !texts->VEKTable->Eof(); texts->VEKTable->Next())
        lines << texts->GetIntField(QStringLiteral("RiviID"));
    EXPECT_EQ(lines, (QList<int>{1, 2, 3})) << "one kind, in line-number order";

    // The filter on kind 1 is still in force, so First lands on a sales text and the purchase text
    // is not deleted by mistake.
    for (int left = 3; left > 0; --left) {
        texts->VEKTable->First();
        ASSERT_EQ(DeleteProductExtraRow(*texts, product, kSalesTextsBit), 0);
    }
    EXPECT_EQ(StoredBits(1), kPurchaseTextsBit) << "purchase-order texts remain";
    EXPECT_FALSE(product.HasSalesTexts);
    EXPECT_TRUE(product.HasPurchaseTexts);
}

TEST_F(ProductExtras, AChangedRowMovesWithItsKey) {
    ASSERT_EQ(SaveText(1, 1), 0);
    texts->VEKTable->First();
    COB1Tuottext row;
    ASSERT_EQ(texts->EditReadInto(&row), 0);
    // The line number is part of the key, so this save has to move the existing row. The Eof check
    // below would fail if a second row had been added.
    row.RiviID = 5;
    ASSERT_EQ(SaveProductExtraRow(*texts, &row, false, product, kSalesTextsBit), 0);
    texts->VEKTable->First();
    EXPECT_EQ(texts->GetIntField(QStringLiteral("RiviID")), 5);
    texts->VEKTable->Next();
    EXPECT_TRUE(texts->VEKTable->Eof());
}

} // namespace
} // namespace orvel::test
