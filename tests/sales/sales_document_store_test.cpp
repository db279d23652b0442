/*
 * These tests push sales orders through the store functions and into database tables, then check
 * both the objects read back and the raw rows behind them. The list number ties a document
 * together: its header, product rows, comment rows and key row all carry it, and the key row sits
 * in the table of one stage, such as 10, 40 or 200. Most tests save or write first, load the same
 * list at the same stage, and compare. Where a step is left out of the save path, the test inserts
 * the header, rows and key itself. The presenter records the messages that refused calls produce.
 */
#include "sales/store/sales_document_store.h"

#include "data/finance/finvoice_extras.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "tests/sales/sales_store_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using test::SalesDocuments;

// The class adds nothing of its own. It gives the tests their suite name, while the database, the
// document helper, the products and the presenter come from the base fixture.
class SalesDocumentStore : public test::SalesStoreTest {};

// What a row reads back as: its position and its product or comment text.
QStringList Shape(const BC1Myyntila& order) {
    QStringList shape;
    for (const std::unique_ptr<BC1Myynrivi>& row : order.Rows)
        shape << QStringLiteral("%1:%2").arg(row->Rivi).arg(row->IsComment ? row->CommentText : row->Tuotenumero);
    return shape;
}

TEST_F(SalesDocumentStore, SavedOrderReadsBackWithCommentsInPlaceAndRowsInOrder) {
    AddProduct(1, 100);
    AddProduct(2, 100);
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    SalesDocuments::AddComment(*order, "Alku");
    // The arguments are product and quantity: product 2 once here, product 1 three times below.
    // The product numbers fall while the positions rise, so a read that sorted by product would
    // fail the order check.
    SalesDocuments::AddRow(*order, 2, 1);
    SalesDocuments::AddComment(*order, "Keskellä");
    SalesDocuments::AddRow(*order, 1, 3);
    SalesDocuments::AddComment(*order, "Loppu");
    order->FinvoiceTexts.BuyerReferenceIdentifier = "Viite 1";
    ASSERT_EQ(documents.Save(*order, 0, 10), 0);
    const std::int32_t list = order->Key.Lista;
    ASSERT_NE(list, 0);

    // Product and comment rows share one position counter.
    TDB1AMyynrivi rows(db(), true);
    // Five rows were added, but only the two products are in this table, at positions 2 and 4. The
    // comments fill the gaps at 1, 3 and 5 in their own table, so reading has to merge the two by
    // position.
    EXPECT_EQ(test::StoredRows(*rows.VEKTable).size(), 2u);
    ASSERT_TRUE(rows.LocateInt("Rivi", 2));
    ASSERT_TRUE(rows.LocateInt("Rivi", 4));
    TDB1AMyynkomm comments(db(), true);
    for (const int position : {1, 3, 5})
        EXPECT_TRUE(comments.LocateInt("Rivi", position)) << position;

    std::unique_ptr<BC1Myyntila> loaded = documents.Load(list, 10);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Shape(*loaded), QStringList({"1:Alku", "2:T2", "3:Keskellä", "4:T1", "5:Loppu"}));
    EXPECT_EQ(loaded->Myyntilista, list);
    EXPECT_EQ(loaded->Tila, 10);
    EXPECT_EQ(loaded->FinvoiceTexts.BuyerReferenceIdentifier, "Viite 1");
    EXPECT_EQ(loaded->Key.Lista, list);
    EXPECT_EQ(loaded->OriginalKey.Lista, list);
    // Rows counts from zero, so index 3 is the row at position 4: product 1 with quantity 3.
    EXPECT_DOUBLE_EQ(loaded->Rows[3]->LoadedQuantity, 3);
    EXPECT_EQ(presenter.count(), 0);

    // Reading into an order that holds one empty row fills that row first.
    auto reused = documents.NewOrder();
    reused->Rows.push_back(std::make_unique<BC1Myynrivi>());
    const SalesKeyRecord key = documents.Key(list, 10);
    ASSERT_EQ(ReadSalesOrder(reused.get(), &key, products.get(), 1, db()), 0);
    EXPECT_EQ(Shape(*reused), QStringList({"1:Alku", "2:T2", "3:Keskellä", "4:T1", "5:Loppu"}));
    // The order's own key may be handed in.
    ASSERT_EQ(ReadSalesOrder(reused.get(), &reused->Key, products.get(), 0, db()), 0);
    // Five rows and not ten: a second read into the same order replaces its rows instead of adding
    // to them.
    EXPECT_EQ(reused->Rows.size(), 5u);
}

// The stored positions 10001, 10002 and 10003 come back as 1, 2 and 3, with the comment still
// between the products. The document is put together by hand because the rows need positions that
// were not counted from one.
TEST_F(SalesDocumentStore, PositionsAboveTenThousandReadBackFromOne) {
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    order->Myyntilista = 700;
    ASSERT_EQ(WriteSalesOrderHeader(700, order.get(), db()), 0);
    TDB1AMyynrivi rows(db(), true);
    TDB1AMyynkomm comments(db(), true);
    for (const int position : {10001, 10003}) {
        COB1Myynrivi row;
        row.Lista = 700;
        // Positions are 16-bit; 10003 fits well below the limit of 32767.
        row.Rivi = static_cast<std::int16_t>(position);
        row.Tuotenumero = QStringLiteral("P%1").arg(position);
        row.Maara = 1;
        ASSERT_EQ(rows.AppendObject(&row), 0);
    }
    COB1Kommrivi comment;
    comment.Lista = 700;
    comment.Rivi = 10002;
    comment.Teksti = "Välissä";
    ASSERT_EQ(comments.AppendObject(&comment), 0);
    SalesKeyRecord key;
    key.Lista = 700;
    // The key goes into stage 10, the stage that the load below asks for.
    ASSERT_EQ(InsertSalesKey(10, &key, db()), 0);

    std::unique_ptr<BC1Myyntila> loaded = documents.Load(700, 10);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Shape(*loaded), QStringList({"1:P10001", "2:Välissä", "3:P10003"}));
}

// Rates on rows are in tenths of a percent. The row is saved at 240, and the table then moves to
// 25.5. In state 30 the row is read with 255 from the table, but in state 100 it keeps the stored
// 240, so a processed document does not change when the rates do.
TEST_F(SalesDocumentStore, RowsTakeTheCurrentVatRatesOnlyBelowTheProcessedState) {
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    SalesDocuments::AddRow(*order, 0, 2).Alvkoodi = 1;
    ASSERT_EQ(documents.Save(*order, 0, 30), 0);
    const std::int32_t list = order->Key.Lista;
    // Entry 1 is the one the row's Alvkoodi points to. It has to change after the save, or the
    // stored row would already hold the new rate.
    VatRateTable[1] = {25.5, 0.0};

    std::unique_ptr<BC1Myyntila> open = documents.Load(list, 30);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->Rows[0]->Maksalvpros, 255);

    // Only the state changes; the key row stays in stage 30. The document is therefore still
    // loaded from stage 30, and the 100 it reports is not taken from the stage asked for.
    ASSERT_EQ(SetSalesOrderState(list, 100, db()), 0);
    std::unique_ptr<BC1Myyntila> processed = documents.Load(list, 30);
    ASSERT_NE(processed, nullptr);
    EXPECT_EQ(processed->Tila, 100);
    EXPECT_EQ(processed->Rows[0]->Maksalvpros, 240);
}

// The stored totals stay; the breakdown is built from the rows, scaled by the
// invoice discounts that were given, with the header items split in.
TEST_F(SalesDocumentStore, ReadingRebuildsTheVatBreakdownWithTheCustomersDiscounts) {
    DO3Asiakas customer;
    customer.RecordId = 900;
    customer.LASKUAL1PROS = 20;
    customer.LASKUAL2PROS = 10;
    customer.AAKKOSID = "ASIAKAS OY";
    customer.ASIAKASNO = 9;
    TDB3Asiakas customers(&database(), true);
    ASSERT_EQ(customers.AppendObject(&customer), 0);
    TDB3Sidosdet details(&database(), true);
    // The customer's data are spread over two tables, so the same object is appended to both.
    ASSERT_EQ(details.AppendObject(&customer), 0);

    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    SalesDocuments::AddRow(*order, 0, 10); // 100 net at 24 %
    order->InvoicingCustomer->RecordId = 900;
    ASSERT_EQ(documents.Save(*order, 0, 10), 0);
    // Only the second discount was given on this invoice.
    order->Alennus1 = 0;
    order->Alennus2 = 12.4;
    order->Toimkulut = 12.4;
    // The rows, discount and costs add up to 124, so 123.45 can only come back if the stored total
    // is kept and not calculated again.
    order->Tilausyht = 123.45;
    ASSERT_EQ(WriteSalesOrderHeader(order->Key.Lista, order.get(), db()), 0);

    std::unique_ptr<BC1Myyntila> loaded = documents.Load(order->Key.Lista, 10);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->InvoicingCustomer->RecordId, 900);
    EXPECT_DOUBLE_EQ(loaded->InvoicingCustomer->LASKUAL2PROS, 10);
    EXPECT_DOUBLE_EQ(loaded->Tilausyht, 123.45);
    ASSERT_EQ(loaded->VatSlots.Used, 1);
    EXPECT_EQ(loaded->VatSlots.Slots[0].key, 240);
    EXPECT_NEAR(loaded->VatSlots.Slots[0].net, 90 + 10, 1e-9);
    EXPECT_NEAR(loaded->VatSlots.Slots[0].vat, 21.6 + 2.4, 1e-9);

    // A customer that is gone leaves the party empty and says so.
    ASSERT_EQ(customers.GotoId(900), true);
    ASSERT_EQ(customers.DeleteRecord(), 0);
    presenter.clear();
    std::unique_ptr<BC1Myyntila> orphan = documents.Load(order->Key.Lista, 10);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->InvoicingCustomer->RecordId, 0);
    EXPECT_EQ(presenter.last().text, " Asiakasta ei löydy ?\nAsiakas Oy");
}

// States 60 and 220 have no key table: opening gives null and inserting returns 1. List 404 does
// not exist, and each of the three calls that look for it returns 1.
TEST_F(SalesDocumentStore, MissingDocumentsAndStatesWithoutTableAreRefused) {
    EXPECT_EQ(OpenSalesStageTable(60, db()), nullptr);
    EXPECT_EQ(OpenSalesStageTable(220, db()), nullptr);
    SalesKeyRecord key;
    key.Lista = 5;
    EXPECT_EQ(InsertSalesKey(60, &key, db()), 1);

    COB1Myyntila header;
    EXPECT_EQ(ReadSalesHeader(404, &header, db()), 1);
    EXPECT_EQ(presenter.last().text, "Tilaustietoja ei löydy !!!");
    EXPECT_EQ(SetSalesOrderState(404, 30, db()), 1);
    CDAO1Myyntila dao("LAHELUPA", db());
    COB1Myynkeyt keyRow;
    EXPECT_EQ(dao.ReadByList(404, &keyRow, &header), 1);
    EXPECT_EQ(presenter.count(), 3);
}

// The second write for list 31 finds the first one's row and changes it, leaving one row with
// 12.5. Deleting is repeatable: removing a row that is already gone still returns 0, and looking
// it up gives a key with Lista 0.
TEST_F(SalesDocumentStore, WriteSalesKeyAppendsOrRewritesTheListsRow) {
    SalesKeyRecord key;
    key.Lista = 31;
    key.Laskusumma = 10;
    ASSERT_EQ(WriteSalesKey(40, 31, &key, db()), 0);
    key.Laskusumma = 12.5;
    ASSERT_EQ(WriteSalesKey(40, 31, &key, db()), 0);
    std::unique_ptr<TDB1AMyynkeyt> table = OpenSalesStageTable(40, db());
    EXPECT_EQ(test::StoredRows(*table->VEKTable).size(), 1u);
    EXPECT_DOUBLE_EQ(documents.Key(31, 40).Laskusumma, 12.5);

    EXPECT_EQ(DeleteSalesKey(40, 31, db()), 0);
    EXPECT_EQ(DeleteSalesKey(40, 31, db()), 0);
    EXPECT_EQ(documents.Key(31, 40).Lista, 0);
}

TEST_F(SalesDocumentStore, FinvoiceTextsAreWrittenOnlyWhenSetOrAlreadyStored) {
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    ASSERT_EQ(WriteSalesOrderHeader(41, order.get(), db()), 0);
    TDB3Finvoice30 texts(&database(), true);
    EXPECT_FALSE(texts.GotoId(41));

    order->FinvoiceTexts.TenderReference = "Tarjous 9";
    ASSERT_EQ(WriteSalesOrderHeader(42, order.get(), db()), 0);
    // Once a text row exists, clearing the texts empties that row but does not remove it. Skipping
    // the write here would leave the old tender reference in the database.
    order->FinvoiceTexts.TenderReference.clear();
    ASSERT_EQ(WriteSalesOrderHeader(42, order.get(), db()), 0);
    ASSERT_TRUE(texts.GotoId(42));
    FinvoiceExtraTexts stored;
    ASSERT_EQ(ReadFinvoiceExtras(texts, 42, stored), 0);
    EXPECT_TRUE(stored.HasNoFinvoiceExtras());

    // One header row per list, rewritten in place.
    CDAO1Myyntila dao("LAHELUPA", db());
    SalesKeyRecord key;
    key.Lista = 42;
    ASSERT_EQ(InsertSalesKey(10, &key, db()), 0);
    COB1Myynkeyt keyRow;
    COB1Myyntila header;
    ASSERT_EQ(dao.ReadByList(42, &keyRow, &header), 0);
    EXPECT_EQ(header.Myyntilista, 42);
    TDB1AMyyntila headers(db(), true);
    // Three header writes for two lists, 41 and 42, give two rows.
    EXPECT_EQ(test::StoredRows(*headers.VEKTable).size(), 2u);
}

TEST_F(SalesDocumentStore, MoveKeyRowMovesTheRowOrLeavesItWhereItWas) {
    SalesKeyRecord key;
    key.Lista = 51;
    key.Index = 7;
    key.Tilapaiva = 45000; // an empty date would not take part in the unique key
    ASSERT_EQ(InsertSalesKey(200, &key, db()), 0);
    std::unique_ptr<TDB1AMyynkeyt> receivables = OpenSalesStageTable(200, db());
    // MoveKeyRow takes the row the table stands on, so it has to be located before each move.
    ASSERT_TRUE(receivables->LocateInt("Lista", 51));
    ASSERT_EQ(MoveKeyRow(receivables.get(), "MAKSETUT"), 0);
    EXPECT_EQ(documents.Key(51, 200).Lista, 0);
    EXPECT_EQ(documents.Key(51, 210).Index, 7);

    // The target holds the same key already: the append is refused and the
    // source row stays.
    ASSERT_EQ(InsertSalesKey(200, &key, db()), 0);
    presenter.clear();
    // The table was opened before this row was inserted, so it is refreshed before the row is
    // looked up.
    receivables->VEKTable->Refresh();
    ASSERT_TRUE(receivables->LocateInt("Lista", 51));
    EXPECT_EQ(MoveKeyRow(receivables.get(), "MAKSETUT"), 1);
    EXPECT_EQ(documents.Key(51, 200).Index, 7);
    // The refused move adds no second row to the target.
    EXPECT_EQ(test::StoredRows(*OpenSalesStageTable(210, db())->VEKTable).size(), 1u);
    EXPECT_GE(presenter.count(), 1);
}

} // namespace
} // namespace orvel
