/*
 * Checks what the older product and stock tables store when it differs from what the caller handed
 * in, and which writes they refuse. A test opens its table with Ready on the fixture's store,
 * writes an object or a buffer through the table class, then reads the raw fields back. The field
 * checks read the row under the cursor, so GotoId, GotoKeyText or First comes before them.
 * Settings, the clock now and the presenter that records messages come from the fixture.
 */
#include "data/products/product_tables.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

class OlderProductTables : public test::OlderFamilyTest {};

TEST_F(OlderProductTables, WritingComputesStockValueReservedAndFlags) {
    Settings().PurchasePriceDecimals = 2;
    TDB1ATuotteet table(db(), false);
    Ready(table);
    EXPECT_EQ(table.Caption, "Tuote");

    COB1Tuotteet product;
    product.TuoteID = 1;
    product.Varattu = -3;
    product.Ostohinta = 12.50;
    product.Varastossa = 4;
    product.HasSalesTexts = 1;
    product.RecyclingFeeClass = 3;
    // Price codes count from 0 in the object and from 1 in the column names, so index 2 ends up in
    // "Koodi 3".
    product.SetPriceCode(2, "K");
    product.Viimmuutos = 17;
    ASSERT_EQ(table.AppendObject(&product), 0);
    EXPECT_DOUBLE_EQ(product.Varattu, 0) << "the object is corrected too";

    ASSERT_TRUE(table.GotoId(1));
    EXPECT_DOUBLE_EQ(table.GetFloatField("Varattu"), 0);
    // No average price was given, so the purchase price values the stock: 4 * 12.50 = 50.00.
    EXPECT_DOUBLE_EQ(table.GetFloatField("Varastoarvo"), 50.00);
    // Two object fields share this column: the fee class in the high byte and the sales-text flag
    // in bit 0, so 3 * 256 + 1 = 0x301.
    EXPECT_EQ(table.GetIntField("Lisakentta"), 0x301);
    EXPECT_EQ(table.GetTextField("Koodi 3"), "K");
    // The caller's stamp of 17 gives way to the clock.
    EXPECT_EQ(table.GetIntField("Viimmuutos"), now);

    // The stored stock value is for those who read the table directly: a
    // product read and written again gets it from its own figures.
    table.VEKTable->Edit();
    table.VEKTable->FieldByName("Varastoarvo").SetFloat(999);
    table.VEKTable->FieldByName("Keskihinta").SetFloat(10);
    table.VEKTable->Post();
    auto read = table.EditReadNew();
    ASSERT_TRUE(read);
    // This pointer borrows from read, which owns the object and has to outlive it.
    auto* back = static_cast<COB1Tuotteet*>(read.get());
    EXPECT_EQ(back->Koodi[2], "K");
    EXPECT_EQ(back->HasSalesTexts, 1);
    EXPECT_EQ(back->RecyclingFeeClass, 3);
    ASSERT_EQ(table.UpdateObject(back, 0), 0);
    ASSERT_TRUE(table.GotoId(1));
    // The 999 is gone. The average price of 10 now takes precedence over the purchase price: 4 *
    // 10 = 40.00.
    EXPECT_DOUBLE_EQ(table.GetFloatField("Varastoarvo"), 40.00);
}

TEST_F(OlderProductTables, NewProductsTakeTheClockOrTheNextFreeId) {
    TDB1ATuotteet table(db(), false);
    Ready(table);
    COB1Tuotteet taken;
    // Occupies the id one second ahead, so the search for a free id has to step over it.
    taken.TuoteID = static_cast<std::int32_t>(now + 1);
    ASSERT_EQ(table.AppendObject(&taken), 0);

    // Three products within one second, with the next second's id already taken.
    std::int32_t ids[3] = {};
    for (std::int32_t& id : ids) {
        COB1Tuotteet product;
        ASSERT_EQ(table.AppendObject(&product), 0);
        id = product.TuoteID;
    }
    EXPECT_EQ(ids[0], now);
    // The first product took now and now + 1 was occupied, so the search goes on to now + 2.
    EXPECT_EQ(ids[1], now + 2);
    EXPECT_EQ(ids[2], now + 3);
    EXPECT_EQ(table.VEKTable->RecordCount(), 4);
    // Ids skipped during the search give no message, unlike the caller's own duplicate below.
    EXPECT_EQ(presenter.count(), 0);

    // A duplicate id given by the caller is still refused.
    COB1Tuotteet duplicate;
    duplicate.TuoteID = ids[1];
    EXPECT_EQ(table.AppendObject(&duplicate), 1);
    EXPECT_EQ(presenter.last().text, "Tuote on jo olemassa !!!");
}

TEST_F(OlderProductTables, ProductNumberLengthSizesTheSortKeyAndNumber) {
    // The lengths have to be set before Ready, because they count only when the table is created.
    Settings().ProductNumberLength = 30;
    Settings().ProductNameLength = 10;
    TDB1ATuotteet table(db(), false);
    Ready(table);
    const store::TableDef& def = table.VEKTable->Definition();
    EXPECT_EQ(def.columns[def.ColumnIndex("Tuoteindex")].size, 30);
    EXPECT_EQ(def.columns[def.ColumnIndex("Tuotenumero")].size, 30);
    EXPECT_EQ(def.columns[def.ColumnIndex("Tuotenimi")].size, 10);
    EXPECT_EQ(def.columns[def.ColumnIndex("Viivakoodi")].size, 24);
    table.VEKTable->Close();

    Settings().ProductNumberLength = 24;
    TDB1ATuotteet again(db(), false);
    Ready(again);
    const store::TableDef& kept = again.VEKTable->Definition();
    EXPECT_EQ(kept.columns[kept.ColumnIndex("Tuotenumero")].size, 30) << "an existing table keeps its sizes";
}

TEST_F(OlderProductTables, StockValueBuffers) {
    TDB1AVaraarvo table(db(), false);
    Ready(table);
    EXPECT_EQ(table.CreateDataObject(), nullptr);
    VaraarvoRecord value;
    CopyTextToBuffer("A1", value.Index, sizeof value.Index);
    CopyTextToBuffer("RAUT", value.Ryhma, sizeof value.Ryhma);
    // This name has 29 characters; the first 24 come back below.
    CopyTextToBuffer("Rautatavara ja pientarvikkeet", value.Ryhmanimi, sizeof value.Ryhmanimi);
    value.Uusiarvo = 1250.5;
    value.Vanhaarvo = 1100;
    ASSERT_EQ(table.WriteFromBuffer(value, WriteAppend), 0);
    EXPECT_EQ(table.WriteFromBuffer(value, WriteAppend), 1);
    EXPECT_EQ(presenter.last().text, "Varastoarvo on jo olemassa !!!");
    EXPECT_EQ(table.VEKTable->RecordCount(), 1);

    ASSERT_TRUE(table.GotoKeyText("A1"));
    VaraarvoRecord back;
    ASSERT_EQ(table.ReadToBuffer(back, 1), 0);
    EXPECT_STREQ(back.Ryhmanimi, "Rautatavara ja pientarvi");
    EXPECT_DOUBLE_EQ(back.Uusiarvo, 1250.5);
    back.Vanhaarvo = back.Uusiarvo;
    // WriteOnly fills the fields but leaves the row in edit, so the caller has to post or cancel
    // it.
    ASSERT_EQ(table.WriteFromBuffer(back, WriteOnly), 0);
    EXPECT_EQ(table.VEKTable->State(), store::CursorState::Edit);
    table.VEKTable->Cancel();
    ASSERT_TRUE(table.GotoKeyText("A1"));
    EXPECT_DOUBLE_EQ(table.GetFloatField("Vanhaarvo"), 1100) << "cancelled";
}

TEST_F(OlderProductTables, StampsAndWholePricesOfTheStockTables) {
    TDB1AAsiahint prices(db(), false);
    Ready(prices);
    COB1Asiahint price;
    price.AsiakasID = 1;
    price.TuoteID = 2;
    price.Viimmuutos = 5;
    ASSERT_EQ(prices.AppendObject(&price), 0);
    prices.VEKTable->First();
    EXPECT_EQ(prices.GetIntField("Viimmuutos"), now);
    EXPECT_EQ(prices.GetTextField("Val.koodi"), "EUR");

    TDB1AReseptit recipes(db(), false);
    Ready(recipes);
    COB1Reseptit recipe;
    recipe.TuoteID = 3;
    // The write drops the decimals, 12.99 to 12, while the read further down rounds, 12.5 to 13.
    recipe.Hintaeialv = 12.99;
    ASSERT_EQ(recipes.AppendObject(&recipe), 0);
    ASSERT_TRUE(recipes.GotoId(3));
    EXPECT_DOUBLE_EQ(recipes.GetFloatField("Hintaeialv"), 12) << "written cut to a whole number";
    // Puts the 12.5 in through the cursor, since AppendObject would have cut it to 12.
    recipes.VEKTable->Edit();
    recipes.VEKTable->FieldByName("Hintaeialv").SetFloat(12.5);
    recipes.VEKTable->Post();
    COB1Reseptit back;
    ASSERT_EQ(recipes.ReadInto(&back), 0);
    EXPECT_DOUBLE_EQ(back.Hintaeialv, 13) << "read rounded";
}

} // namespace
} // namespace orvel
