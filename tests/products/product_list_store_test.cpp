/*
 * Checks the list's margin price, the number search inside a group, and the store operations that
 * copy, move and delete products. The fixture writes rows through products, ProductListStore works
 * on the same db(), and the results are read back through products or through a grid fed by its
 * cursor. Several checks move that shared cursor, so a test that needs a certain row positions it
 * first. Missing groups and number clashes come back as Transfer results, which TransferMessage
 * turns into the text for the user.
 */
#include "platform/ui/grid_model.h"
#include "products/list/group_number_search.h"
#include "products/list/product_list_columns.h"
#include "products/list/product_list_store.h"
#include "tests/products/product_finding_fixture.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

TEST(ProductListPrice, MarginPriceWithGroupVatAndCurrencyFactor) {
    struct Case {
        const char* code;
        double hinta1;
        VatRate vat;
        double factor;
        double expected;
    };
    const Case cases[] = {
        {"+", 20, {24, 24}, 1.0, 124.0},                                 // 80 x 100 / 80, VAT-included group
        {"+", 20, {24, 24}, 0.5, 62.0},  {"+", 20, {24, 0}, 1.0, 100.0}, // net prices: no VAT
        {"+", 0, {24, 24}, 1.0, 0.0},                                    // a zero margin has no price
        {"", 15, {24, 24}, 2.0, 30.0},                                   // a plain price as it is
        {"-", 15, {24, 24}, 1.0, 15.0},
    };
    // The factor also scales a price with VAT: 124 x 0.5 = 62. A price without the "+" code takes
    // the factor but no VAT, so 15 x 2.0 gives 30.
    for (const Case& c : cases) {
        ProductValues p;
        p.Koodi[0] = QString::fromLatin1(c.code);
        p.Hinta1 = c.hinta1;
        p.Ostohinta = 80;
        EXPECT_NEAR(ProductListPrice(p, c.vat, c.factor), c.expected, 1e-9) << c.code << " " << c.hinta1;
    }
}

class ProductListStoreTest : public ProductFindingTest {
protected:
    // The products are in place before the store is built. KO is a third group that starts out
    // empty, a copy target without clashes.
    ProductListStoreTest() {
        AddStandardProducts();
        AddGroup("KO", "Kopiot", 1);
        store = std::make_unique<ProductListStore>(db());
    }

    QString GroupOf(std::int32_t id) {
        // EXPECT is used since a fatal assertion cannot return from a function with a value. The
        // call leaves products on the row of id.
        EXPECT_TRUE(products->GotoId(id));
        return products->GetTextField(QStringLiteral("Ryhmaindex"));
    }

    std::int64_t Count() {
        // The store is given db() and not this table object, so the view is refreshed before its
        // rows are counted.
        products->VEKTable->Refresh();
        return products->VEKTable->RecordCount();
    }

    std::unique_ptr<ProductListStore> store;
};

TEST_F(ProductListStoreTest, NumberCheckAndIdsFollowTheStore) {
    EXPECT_TRUE(store->NumberTaken(QStringLiteral("RU"), QStringLiteral("ab-1")));
    EXPECT_FALSE(store->NumberTaken(QStringLiteral("TY"), QStringLiteral("AB-1")));
    // The second call gives 7 although no product 6 was stored, so an id handed out is not given
    // again by this store.
    EXPECT_EQ(store->NextProductId(), 6);
    EXPECT_EQ(store->NextProductId(), 7);
}

// "Hae tuotenumero" in a group: a prefix in either case finds the group's
// first product with it, also one whose number an older data set keeps in
// lower case; no match in the group leaves the cursor on its row.
TEST_F(ProductListStoreTest, NumberSearchInTheGroup) {
    // Built by hand because AddProduct would upper-case Tuoteindex, and the lower-case key is what
    // is tested.
    COB1Tuotteet lower;
    lower.TuoteID = 6;
    lower.Ryhmaindex = QStringLiteral("RU");
    lower.Tuotenumero = QStringLiteral("ef-1");
    lower.Tuoteindex = QStringLiteral("ef-1");
    ASSERT_EQ(products->AppendObject(&lower), 0);
    products->SetIndexName(QStringLiteral("idxRyhma"));
    store::Cursor& cursor = *products->VEKTable;
    cursor.SetRange({QStringLiteral("RU")}, {QStringLiteral("RU")});
    struct Case {
        const char* text;
        bool found;
        std::int32_t expectedId;
    };
    const Case cases[] = {
        {"ab", true, 1}, {"AB-2", true, 2}, {"cd", true, 3},   {"CD-1000", false, 2},
        {"EF", true, 6}, {"zz", false, 2},  {"xab", false, 2}, // ZZ-9 and xAb-1 are in TY
    };
    for (const Case& c : cases) {
        // Each search starts from the second row, AB-2. A miss must therefore leave id 2, and a
        // cursor reset to the first row would show up as id 1.
        cursor.First();
        cursor.Next();
        EXPECT_EQ(FindNumberInGroup(cursor, QStringLiteral("RU"), QString::fromLatin1(c.text)), c.found) << c.text;
        EXPECT_EQ(products->GetIntField(QStringLiteral("TuoteID")), c.expectedId) << c.text;
    }
}

// The same search shown in the list's grid: the grid's current row is the
// product found (the first and the last of the group among them), or the
// row the cursor stayed on, and the grid's row there is that product.
TEST_F(ProductListStoreTest, NumberSearchShownInTheGrid) {
    products->SetIndexName(QStringLiteral("idxRyhma"));
    store::Cursor& cursor = *products->VEKTable;
    cursor.SetRange({QStringLiteral("RU")}, {QStringLiteral("RU")});
    ProductPanePricing pricing;
    GridModel grid;
    grid.SetColumns(ProductPaneColumns(&pricing));
    grid.SetCursor(&cursor);
    ASSERT_EQ(grid.rowCount(), 3);
    struct Case {
        const char* text;
        bool found;
        int row;
        const char* number;
    };
    const Case cases[] = {
        {"ab", true, 0, "AB-1"},  {"cd-1", true, 2, "CD-100"},   {"Ab-2", true, 1, "AB-2"},
        {"zz", false, 1, "AB-2"}, {"CD-1000", false, 1, "AB-2"},
    };
    for (const Case& c : cases) {
        cursor.First();
        cursor.Next();
        // The cursor was moved without the grid, so the grid is brought to row 1 before the
        // search; a miss then has to keep both there.
        grid.SyncFromCursor();
        EXPECT_EQ(ShowNumberInGroup(cursor, grid, QStringLiteral("RU"), QString::fromLatin1(c.text)), c.found)
            << c.text;
        EXPECT_EQ(grid.CurrentRow(), c.row) << c.text;
        EXPECT_EQ(grid.RowIdAt(grid.CurrentRow()), cursor.RowId()) << c.text;
        EXPECT_EQ(grid.data(grid.index(grid.CurrentRow(), 0)).toString(), QString::fromLatin1(c.number)) << c.text;
    }
    // The cursor belongs to products and outlives the grid, which therefore lets go of it before
    // it is destroyed.
    grid.SetCursor(nullptr);
}

TEST_F(ProductListStoreTest, FirstProductOfAnEmptyTableGetsIdOne) {
    for (std::int32_t id = 1; id <= 5; ++id) {
        ASSERT_TRUE(products->GotoId(id));
        ASSERT_EQ(products->DeleteRecord(), 0);
    }
    ProductListStore fresh(db());
    EXPECT_EQ(fresh.NextProductId(), 1);
}

TEST_F(ProductListStoreTest, CopyChecksTargetGroupAndNumber) {
    COB1Tuotteet product;
    ASSERT_TRUE(products->GotoId(1));
    ASSERT_EQ(products->ReadInto(&product), 0);
    // These two are set on the object only, not in the table. The copy shows 3 for the fee class,
    // so it is made from the object passed in, while the supplier flag is cleared in it.
    product.HasSuppliers = 1;
    product.RecyclingFeeClass = 3;

    EXPECT_EQ(store->CopyProduct(product, QStringLiteral("xx")), ProductListStore::Transfer::NoSuchGroup);
    // The source's own group already holds AB-1, so the product clashes with itself.
    EXPECT_EQ(store->CopyProduct(product, QStringLiteral("ru")), ProductListStore::Transfer::NumberTaken);
    EXPECT_EQ(Count(), 5);

    EXPECT_EQ(store->CopyProduct(product, QStringLiteral("ko")), ProductListStore::Transfer::Done);
    EXPECT_EQ(Count(), 6);
    ASSERT_TRUE(products->GotoId(6));
    COB1Tuotteet copy;
    ASSERT_EQ(products->ReadInto(&copy), 0);
    EXPECT_EQ(copy.Ryhmaindex, QStringLiteral("KO"));
    EXPECT_EQ(copy.Tuoteindex, QStringLiteral("AB-1"));
    EXPECT_DOUBLE_EQ(copy.Varastossa, 0);
    EXPECT_DOUBLE_EQ(copy.Varattu, 0);
    EXPECT_EQ(copy.HasSuppliers, 0);
    EXPECT_EQ(copy.RecyclingFeeClass, 3);
    EXPECT_DOUBLE_EQ(copy.Hinta1, 10);
    // The same copy again clashes and leaves both groups as they are.
    EXPECT_EQ(store->CopyProduct(product, QStringLiteral("KO")), ProductListStore::Transfer::NumberTaken);
    EXPECT_EQ(Count(), 6);
}

TEST_F(ProductListStoreTest, MoveChecksTargetGroupAndNumber) {
    // Puts AB-2 in TY, so product 2 clashes there while product 1 can move.
    AddProduct({6, "TY", "AB-2", "Toinen AB-2", "", 0, 0});
    EXPECT_EQ(store->MoveProduct(1, QStringLiteral("NOPE")), ProductListStore::Transfer::NoSuchGroup);
    EXPECT_EQ(GroupOf(1), QStringLiteral("RU"));
    EXPECT_EQ(store->MoveProduct(2, QStringLiteral("ty")), ProductListStore::Transfer::NumberTaken);
    EXPECT_EQ(GroupOf(2), QStringLiteral("RU"));
    EXPECT_EQ(store->MoveProduct(1, QStringLiteral("ty")), ProductListStore::Transfer::Done);
    EXPECT_EQ(GroupOf(1), QStringLiteral("TY"));
}

TEST_F(ProductListStoreTest, GroupCopyAndMoveSkipClashingNumbers) {
    AddProduct({6, "KO", "AB-2", "Jo kopioitu", "", 0, 0});
    // RU has AB-1, AB-2 and CD-100; AB-2 is in KO already, so two go over and the table has 6 + 2
    // = 8 rows. A clash skips its product and the result is still Done.
    auto copied = store->CopyGroupProducts(QStringLiteral("RU"), QStringLiteral("KO"));
    EXPECT_EQ(copied.result, ProductListStore::Transfer::Done);
    EXPECT_EQ(copied.transferred, 2);
    EXPECT_EQ(copied.clashes, QStringList({QStringLiteral("AB-2")}));
    EXPECT_EQ(Count(), 8);
    EXPECT_EQ(TransferMessage(copied.result, QStringLiteral("KO"), copied.clashes),
              QStringLiteral("Tiedot ovat jo olemassa !!!\nAB-2"));

    // XAB-1 and ZZ-9 meet no equal key in RU, so both move and keep their ids.
    auto moved = store->MoveGroupProducts(QStringLiteral("TY"), QStringLiteral("RU"));
    EXPECT_EQ(moved.transferred, 2);
    EXPECT_TRUE(moved.clashes.isEmpty());
    EXPECT_EQ(GroupOf(4), QStringLiteral("RU"));
    EXPECT_EQ(GroupOf(5), QStringLiteral("RU"));

    auto refused = store->MoveGroupProducts(QStringLiteral("RU"), QStringLiteral("ZZ"));
    EXPECT_EQ(refused.result, ProductListStore::Transfer::NoSuchGroup);
    EXPECT_EQ(GroupOf(1), QStringLiteral("RU"));
    // The message shows the group code in upper case, even when it was typed in lower case.
    EXPECT_EQ(TransferMessage(refused.result, QStringLiteral("zz"), {}),
              QStringLiteral("Varastoryhmää ZZ ei löydy !!!"));
}

TEST_F(ProductListStoreTest, DeleteGroupTakesItsProductsOnly) {
    EXPECT_EQ(store->DeleteGroup(QStringLiteral("RU")), 0);
    EXPECT_EQ(Count(), 2);
    EXPECT_FALSE(store->GroupExists(QStringLiteral("RU")));
    EXPECT_TRUE(store->GroupExists(QStringLiteral("TY")));
}

} // namespace
} // namespace orvel::test
