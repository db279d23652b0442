/*
 * Runs terminal files through the work table and into stored sales and purchase orders, then reads
 * the orders back as short strings. ReadTerminalFile fills the table and sets Ready, UpdateOrders
 * adds the lines to the orders and then asks whether the file may go, and EmptyFile deletes the
 * file and clears the table. Some tests call TerminalOrderImport directly with lines built by
 * hand. Where a record must be locked by somebody else, a second process runs one of the child
 * tests against the same store, and the two keep in step by messages.
 */
#include "purchasing/terminal_import/terminal_orders.h"
#include "purchasing/terminal_import/terminal_work_table.h"

#include "core/message_presenter.h"
#include "data/products/stock_groups.h"
#include "data/session.h"
#include "sales/stagelists/stage_list_operations.h"
#include "tests/purchasing/purchase_order_fixture.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/second_copy.h"
#include "tests/support/source_tree.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Stored sales orders are given this number, and the first purchase order saved gets the same one,
// so only a line's kind can lead it to the right order.
constexpr std::int32_t kTerminalSharedList = test::kFirstPurchaseList;

// Products with barcodes in one stock group, a sales order of invoicing
// permission and a purchase order awaiting delivery that share one list
// number, and the terminal file in a directory of the test's own.
class TerminalImportTest : public test::PurchaseOrderTest {
protected:
    TerminalImportTest() {
        // Pricing finds the stock group through the session; the session
        // must not take the fixture's store away.
        GetSession();
        // This comes after GetSession() so that the provider set here is the one left in force
        // when pricing looks up the stock group.
        SetDefaultDatabaseProvider([this] { return &database(); });
        TDB1ATuoteryhma groups(db(), false);
        Ready(groups);
        COB1Tuoteryhma group;
        group.Ryhma = group.Ryhmaindex = QStringLiteral("RU");
        group.Ryhmanimi = QStringLiteral("Ruuvit");
        group.Alvkoodi = 1;
        // A constructor cannot use the ASSERT macros, because they return from the function, so a
        // failure here is only recorded.
        EXPECT_EQ(groups.AppendObject(&group), 0);
        for (const std::int32_t id : {1, 2, 3})
            AddBarcodeProduct(id);
    }

    // The id runs through every key: id 2 gives number T2 and barcode 4000002. The terminal files
    // find products by these barcodes, and 9999999 is left without a product on purpose.
    void AddBarcodeProduct(std::int32_t id) {
        COB1Tuotteet product;
        product.TuoteID = id;
        product.Ryhmaindex = QStringLiteral("RU");
        product.Tuotenumero = product.Tuoteindex = QStringLiteral("T%1").arg(id);
        product.Tuotenimi = QStringLiteral("Tuote %1").arg(id);
        product.Viivakoodi = QStringLiteral("400000%1").arg(id);
        product.Yksikko = QStringLiteral("kpl");
        product.Hinta1 = 20;
        product.Ostohinta = 6;
        product.Varastossa = 50;
        ASSERT_EQ(products->AppendObject(&product), 0);
    }

    // A sales order of one row (product 3, quantity 1) saved into the state.
    std::int32_t StoreSalesOrder(int state, std::int32_t list) {
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        // Replaces the order's number source, so the save takes the list number the test chose.
        // The number is captured by value because the callback outlives this statement.
        order->ListNumbers = [list](std::int32_t& value) {
            value = list;
            return 0;
        };
        test::SalesDocuments::AddRow(*order, 3, 1);
        EXPECT_EQ(documents.Save(*order, 0, state), 0);
        return order->Key.Lista;
    }

    // Returns the number that the save assigned. The order holds product 3 with quantity 4, which
    // is the row that stands ahead of imported ones in the checks.
    std::int32_t StorePurchaseOrder() {
        std::unique_ptr<CLK1Ostotilaus> order = NewController();
        AddProductRow(*order, 3, 4, 6.0);
        DropEmptyLastRow(*order);
        EXPECT_EQ(order->SaveToState(0, PurchaseState::kWaitingForDelivery), 0);
        return order->LastSavedList;
    }

    // The fixture copied where the import may delete it.
    QString CopyFixture(const char* name) {
        const QString path = dir.filePath(QStringLiteral("tilauspaate.txt"));
        // QFile::copy does not overwrite, so a file left under this name must go first. The target
        // name is the same whichever fixture is copied.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(
            test::SourceTree() + QStringLiteral("/tests/fixtures/terminal/") + QString::fromLatin1(name), path));
        return path;
    }

    // Product rows as "product x quantity", comment rows as their text.
    std::vector<QString> SalesRows(std::int32_t list, int state) {
        // An order that cannot be loaded gives an empty list, the same as an order without rows.
        // Tuoteindex in a sales row holds the product id, so product 3 reads "3 x 1" and not "T3 x
        // 1".
        std::vector<QString> rows;
        if (std::unique_ptr<BC1Myyntila> order = documents.Load(list, state))
            for (const auto& row : order->Rows)
                rows.push_back(row->IsComment != 0 ? row->CommentText
                                                   : QStringLiteral("%1 x %2").arg(row->Tuoteindex).arg(row->Maara));
        return rows;
    }

    std::vector<QString> PurchaseRows(std::int32_t list) {
        std::vector<QString> rows;
        std::unique_ptr<COB1Ostokeyt> key = KeyIn(PurchaseState::kWaitingForDelivery, list);
        auto order = NewController();
        // A key with list number 0 means that no order was found in the state, and there is then
        // nothing to load.
        if (key->Lista == 0 || order->LoadOrder(*key) != 0)
            return rows;
        for (const auto& row : order->Rows)
            rows.push_back(row->IsComment != 0 ? row->CommentText
                                               : QStringLiteral("%1 x %2").arg(row->TuoteID).arg(row->Maara));
        return rows;
    }

    // Fills the work table from the file.
    std::unique_ptr<TDR3Tilauspaate> ReadFile(const QString& path) {
        auto table = std::make_unique<TDR3Tilauspaate>(&database(), db());
        // The result is dropped here, so callers check Ready to learn whether the file was read.
        table->ReadTerminalFile(path, TerminalTags{});
        return table;
    }

    // The directory goes with the fixture, along with a file that a test leaves in it.
    QTemporaryDir dir;
};

TEST_F(TerminalImportTest, SalesAndPurchaseLinesOfOneListNumberReachTheirOwnOrders) {
    const std::int32_t sales = StoreSalesOrder(SalesState::kInvoicingPermission, kTerminalSharedList);
    const std::int32_t purchase = StorePurchaseOrder();
    // The test proves something only when both numbers agree; otherwise the number alone would
    // separate the orders.
    ASSERT_EQ(sales, purchase);
    const QString path = CopyFixture("tilauspaate.txt");
    std::unique_ptr<TDR3Tilauspaate> table = ReadFile(path);
    ASSERT_EQ(table->Ready, 1);
    EXPECT_EQ(table->VEKTable.RecordCount(), 7);

    test::ScriptedPresenter presenter;
    int asked = 0;
    // The callback counts its calls and always answers no. A no still returns 0, because the
    // orders have been updated by then and only the deletion is declined.
    EXPECT_EQ(table->UpdateOrders(path, [&asked] { return ++asked == 1 && false; }), 0);
    EXPECT_EQ(asked, 1);
    // No to the question: the file and the work table stay.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(table->Ready, 1);
    EXPECT_EQ(table->VEKTable.RecordCount(), 7);

    // The texts are copied before PurchaseRows below, since that loads the purchase order again
    // and its message about payment terms would come a second time.
    const std::vector<QString> shown = presenter.texts();
    // The purchase order of the fixture has no payment terms: its load says so.
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("Myyntitilausta 0 ei löydy"),
                                           QStringLiteral("Tuotetta 9999999 ei löydy"),
                                           QStringLiteral("Maksuehtoa ei löydy")}));
    // Imported rows follow the row the order already had, in file order. The line with barcode
    // 9999999 is left out, and row 8 of the file lands here although purchase lines stand before
    // it.
    EXPECT_EQ(SalesRows(sales, SalesState::kInvoicingPermission),
              (std::vector<QString>{QStringLiteral("3 x 1"), QStringLiteral("1 x 2.5"),
                                    QStringLiteral("Lähetä ennen joulua, kiitos..."), QStringLiteral("2 x 1")}));
    EXPECT_EQ(PurchaseRows(purchase), (std::vector<QString>{QStringLiteral("3 x 4"), QStringLiteral("2 x 2.5"),
                                                            QStringLiteral("Tilaa lisää")}));
}

TEST_F(TerminalImportTest, AnImportedSalesOrderIsSavedAsItsStageListSavesIt) {
    const std::int32_t list = StoreSalesOrder(SalesState::kInvoicingPermission, kTerminalSharedList);
    const test::StockFigures before = documents.Stock(1);
    const SalesKeyRecord keyBefore = documents.Key(list, SalesState::kInvoicingPermission);
    TerminalOrderImport run(db(), &database());
    // The kind is left at its default, which the saved document below shows to be Sales.
    TerminalLine line;
    line.list = list;
    line.row = 1;
    line.text1 = QStringLiteral("4000001");
    line.quantity = 2.5;
    ASSERT_EQ(run.AddLinesToOrders({line}), 0);
    EXPECT_EQ(run.Saved(), (std::vector<TerminalOrderImport::SavedDocument>{{TerminalKind::Sales, list}}));

    const test::StockFigures imported = documents.Stock(1);
    const SalesKeyRecord keyImported = documents.Key(list, SalesState::kInvoicingPermission);
    // Invoicing permission reserves what it holds.
    EXPECT_EQ(imported, (test::StockFigures{before.stock, before.reserved + 2.5}));
    EXPECT_GT(keyImported.Laskusumma, keyBefore.Laskusumma);

    // The stage list saving the document again changes neither stock nor key row.
    TDB1AMyynkeyt stage(db(), true, QStringLiteral("LASKLUPA"));
    StageListOperations list30(*stage.VEKTable, SalesState::kInvoicingPermission, db(), &database());
    list30.SetProducts(products.get());
    // Recalculate takes no list number, so the stage table must stand on the order's row first.
    ASSERT_TRUE(stage.LocateInt(QStringLiteral("Lista"), list));
    ASSERT_EQ(list30.Recalculate(), 0);
    // Compared with the figures after the import and not with those before it: a second booking
    // would raise the reservation by another 2.5.
    EXPECT_EQ(documents.Stock(1), imported);
    const SalesKeyRecord keyRecalculated = documents.Key(list, SalesState::kInvoicingPermission);
    EXPECT_EQ(keyRecalculated.Laskusumma, keyImported.Laskusumma);
    EXPECT_EQ(keyRecalculated.Toiminta, keyImported.Toiminta);
}

TEST_F(TerminalImportTest, AFileWithABadLineSavesNothingAndStays) {
    StoreSalesOrder(SalesState::kInvoicingPermission, kTerminalSharedList);
    // The snapshot is taken after the order is stored, so the comparison at the end covers what
    // reading and the refused calls do.
    const auto stored = Everything();
    const QString path = CopyFixture("tilauspaate_virhe.txt");
    std::unique_ptr<TDR3Tilauspaate> table = std::make_unique<TDR3Tilauspaate>(&database(), db());
    const TerminalFileContent content = table->ReadTerminalFile(path, TerminalTags{});
    EXPECT_EQ(TerminalReadFailureText(path, content),
              QStringLiteral("Tiedostoa ") + path + QStringLiteral("\nei voitu lukea\nRivi 3: määrä ei ole luku"));
    // Ready 0 is what blocks the next steps. UpdateOrders and EmptyFile both return 1 without
    // calling ask, which would have said yes.
    EXPECT_EQ(table->Ready, 0);
    // The rows before the bad line are shown, nothing is added or deleted.
    EXPECT_EQ(table->VEKTable.RecordCount(), 1);
    int asked = 0;
    const auto ask = [&asked] {
        ++asked;
        return true;
    };
    EXPECT_EQ(table->UpdateOrders(path, ask), 1);
    EXPECT_EQ(table->EmptyFile(path, ask), 1);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(Everything(), stored);
}

TEST_F(TerminalImportTest, YesDeletesTheFileAndEmptiesTheWorkTable) {
    const QString path = CopyFixture("tilauspaate.txt");
    std::unique_ptr<TDR3Tilauspaate> table = ReadFile(path);
    ASSERT_EQ(table->Ready, 1);
    // Unlike in UpdateOrders, a no here returns 1, because deleting is all that was requested. The
    // same table can be asked again afterwards.
    EXPECT_EQ(table->EmptyFile(path, [] { return false; }), 1);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(table->EmptyFile(path, [] { return true; }), 0);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(table->VEKTable.RecordCount(), 0);
    EXPECT_EQ(table->Ready, 0);
}

TEST_F(TerminalImportTest, UnknownListsGiveOneMessagePerLineAndTheRunGoesOn) {
    const std::int32_t sales = StoreSalesOrder(SalesState::kBackOrders, kTerminalSharedList);
    std::vector<TerminalLine> lines;
    // The order is stored among the back orders, so the import must find sales orders outside
    // invoicing permission too. The two lines for purchase list 42 each give a message, and the
    // sales messages come first although those lines stand last.
    for (const auto& [kind, list, row] : {std::tuple{TerminalKind::Purchase, 42, 1},
                                          {TerminalKind::Purchase, 42, 2},
                                          {TerminalKind::Sales, 43, 3},
                                          {TerminalKind::Sales, sales, 4}}) {
        TerminalLine line;
        line.kind = kind;
        line.list = list;
        line.row = row;
        line.text1 = QStringLiteral("4000002");
        line.quantity = 3;
        lines.push_back(line);
    }
    test::ScriptedPresenter presenter;
    TerminalOrderImport run(db(), &database());
    EXPECT_EQ(run.AddLinesToOrders(lines), 0);
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{QStringLiteral("Myyntitilausta 43 ei löydy"),
                                                       QStringLiteral("Ostotilausta 42 ei löydy"),
                                                       QStringLiteral("Ostotilausta 42 ei löydy")}));
    EXPECT_EQ(SalesRows(sales, SalesState::kBackOrders),
              (std::vector<QString>{QStringLiteral("3 x 1"), QStringLiteral("2 x 3")}));
}

TEST(TerminalImportCopies, ChildHoldsASalesKeyRow) {
    // In an ordinary run this test skips itself. The parent starts it by its full name, so a
    // rename must be made in the SecondCopy call as well.
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    test::SalesCopy copy(test::SecondCopyArg("dir"), QStringLiteral("MATTI"));
    std::unique_ptr<TDB1AMyynkeyt> stage = OpenSalesStageTable(SalesState::kInvoicingPermission, copy.older.get());
    if (!stage->LocateInt(QStringLiteral("Lista"), test::SecondCopyArg("list").toInt())) {
        test::SayToParent("missing");
        return;
    }
    // Opening the row for editing is what locks it against the parent. The child then waits, so
    // that stage stays alive and keeps the lock until the parent speaks.
    stage->VEKTable->Edit();
    test::SayToParent("locked");
    test::HearFromParent();
}

TEST_F(TerminalImportTest, AnOrderHeldByAnotherCopyIsPassedOverAndTheOthersGetTheirLines) {
    const std::int32_t held = StoreSalesOrder(SalesState::kInvoicingPermission, kTerminalSharedList);
    const std::int32_t free = StoreSalesOrder(SalesState::kInvoicingPermission, kTerminalSharedList + 1);
    test::SecondCopy child("TerminalImportCopies.ChildHoldsASalesKeyRow",
                           {{"dir", store.path()}, {"list", QString::number(held)}});
    // The import may start only after the child reports its lock; otherwise it could reach the row
    // first and find it free.
    child.Expect("locked");
    std::vector<TerminalLine> lines;
    for (const std::int32_t list : {held, free}) {
        TerminalLine line;
        line.list = list;
        line.row = static_cast<std::int32_t>(lines.size()) + 1;
        line.text1 = QStringLiteral("4000001");
        line.quantity = 2;
        lines.push_back(line);
    }
    test::ScriptedPresenter presenter;
    TerminalOrderImport run(db(), &database());
    EXPECT_EQ(run.AddLinesToOrders(lines), 0);
    // The child is waiting for a message, so it must be released before Finish can see it end.
    child.Say("release");
    EXPECT_EQ(child.Finish(), 0);

    ASSERT_EQ(presenter.count(), 1);
    EXPECT_TRUE(presenter.last().text.startsWith(QStringLiteral("Tiedot käytössä !!!")))
        << presenter.last().text.toStdString();
    EXPECT_TRUE(presenter.last().text.contains(QStringLiteral("MATTI"))) << presenter.last().text.toStdString();
    // The held order is missing from Saved() although the run returned 0. Callers see from this
    // list, and from the message naming the user, which documents got their lines.
    EXPECT_EQ(run.Saved(), (std::vector<TerminalOrderImport::SavedDocument>{{TerminalKind::Sales, free}}));
    EXPECT_EQ(SalesRows(held, SalesState::kInvoicingPermission), (std::vector<QString>{QStringLiteral("3 x 1")}));
    EXPECT_EQ(SalesRows(free, SalesState::kInvoicingPermission),
              (std::vector<QString>{QStringLiteral("3 x 1"), QStringLiteral("1 x 2")}));
}

// A copy that keeps a product row open for editing until told to let go.
TEST(TerminalImportCopies, ChildHoldsAProduct) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    test::SalesCopy copy(test::SecondCopyArg("dir"), QStringLiteral("MATTI"));
    TDB1ATuotteet products(copy.older.get(), true);
    // The parent is told when the product is missing, so it does not take the row for locked.
    if (!products.GotoId(test::SecondCopyArg("product").toInt())) {
        test::SayToParent("missing");
        return;
    }
    products.VEKTable->Edit();
    test::SayToParent("holding");
    test::HearFromParent();
}

TEST_F(TerminalImportTest, ARunStoppedByAFailedSaveKeepsTheFileWithoutAsking) {
    const std::int32_t list = StoreSalesOrder(SalesState::kInvoicingPermission, kTerminalSharedList);
    const QString path = dir.filePath(QStringLiteral("tilauspaate.txt"));
    {
        // The inner block closes the file, which writes out its buffer before ReadFile opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("...%1\r\n4000001,2\r\n").arg(list).toLatin1());
    }
    std::unique_ptr<TDR3Tilauspaate> table = ReadFile(path);
    ASSERT_EQ(table->Ready, 1);
    // Product 1 is held by another copy: its stock cannot be booked, and No
    // to the question about it fails the order's save.
    test::SecondCopy child("TerminalImportCopies.ChildHoldsAProduct", {{"dir", store.path()}, {"product", "1"}});
    child.Expect("holding");
    test::ScriptedPresenter presenter;
    // The answer is queued before the run, and pending() at 0 afterwards proves that the question
    // was really put.
    presenter.Answer(kResultNo);
    int asked = 0;
    EXPECT_NE(table->UpdateOrders(path,
                                  [&asked] {
                                      ++asked;
                                      return true;
                                  }),
              0);
    child.Say("release");
    EXPECT_EQ(child.Finish(), 0);
    EXPECT_EQ(presenter.pending(), 0);
    // A failed run must not reach the question about deleting: the callback would say yes, and the
    // lines not yet saved would be lost with the file. Ready stays 1, so the same table can be run
    // again.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(table->Ready, 1);
    EXPECT_EQ(SalesRows(list, SalesState::kInvoicingPermission), (std::vector<QString>{QStringLiteral("3 x 1")}));
}

} // namespace
} // namespace orvel
