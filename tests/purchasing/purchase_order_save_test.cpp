/*
 * Saves purchase orders through their controller and checks what the store holds afterwards, both
 * when a save succeeds and when it fails. The tests build or load an order, set how the test
 * window and its owner answer, call SaveToState or SaveWithBackorder, and read the tables back.
 * The key row lives in the table of the order's state (10 waiting, 20 back order, 40 delivered,
 * 100 processed), so a change of state shows as the list number leaving one table and appearing in
 * another. Stock figures compare as quantity in stock, quantity on order and average price.
 */
#include "purchasing/model/purchase_order.h"

#include "tests/purchasing/purchase_order_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using test::kFirstPurchaseList;
using test::kFirstPurchaseOrderNumber;
using test::PurchaseStock;

class PurchaseOrderSave : public test::PurchaseOrderTest {
protected:
    // Product 1 starts with 10 in stock at an average of 4.00 and product 2 with none, so a
    // delivery has to blend two prices for the first and take the purchase price as it is for the
    // second.
    PurchaseOrderSave() {
        AddProduct(1, 10, 0, 4.0);
        AddProduct(2, 0);
    }

    // A new order: 10 of product 1 at 5.00, a comment, 3 of product 2 at 2.00.
    std::unique_ptr<CLK1Ostotilaus> TwoProductsAndAComment() {
        std::unique_ptr<CLK1Ostotilaus> order = NewController();
        AddProductRow(*order, 1, 10, 5.0);
        AddCommentRow(*order, QStringLiteral("Toimitus takaovelle"));
        AddProductRow(*order, 2, 3, 2.0);
        // An empty row is stored like any other, so one left at the end would come back as a
        // fourth row when the order is loaded.
        DropEmptyLastRow(*order);
        return order;
    }

    // The stored order of the list loaded into a new controller.
    std::unique_ptr<CLK1Ostotilaus> Load(int state, std::int32_t list) {
        std::unique_ptr<CLK1Ostotilaus> order = NewController();
        // EXPECT and not ASSERT, because gtest's fatal checks return without a value and cannot
        // stand in a function that returns one.
        EXPECT_EQ(order->LoadOrder(*KeyIn(state, list)), 0);
        return order;
    }
};

TEST_F(PurchaseOrderSave, ANewOrderWaitsForDeliveryWithItsQuantitiesOnOrder) {
    std::unique_ptr<CLK1Ostotilaus> order = TwoProductsAndAComment();
    // The old state 0 marks an order that is not stored yet, so the save takes a list number and
    // inserts a key row instead of moving one.
    ASSERT_EQ(order->SaveToState(0, PurchaseState::kWaitingForDelivery), 0);
    EXPECT_EQ(order->LastSavedList, kFirstPurchaseList);
    EXPECT_EQ(window.cleared, 1) << "a new order clears the window for the next";
    // The owner is not asked about the key row of a new order.
    EXPECT_TRUE(window.saveRecords.empty());

    EXPECT_EQ(ListsIn(10), std::vector<std::int32_t>{kFirstPurchaseList});
    const std::unique_ptr<COB1Ostokeyt> stored = KeyIn(10, kFirstPurchaseList);
    const COB1Ostokeyt& key = *stored;
    EXPECT_EQ(key.Toiminta, PurchaseKeyFlags::kSumInEuros | PurchaseKeyFlags::kSaveMark);
    EXPECT_DOUBLE_EQ(key.Laskusumma, 69.44); // 50.00 and 6.00, both with 24 % VAT
    EXPECT_EQ(key.Laskulaji, 0);
    EXPECT_EQ(key.Toimittaja, "Toimittaja Oy");
    // Ordering raises the on-order figure alone, by 10 and by 3. Stock and average price do not
    // change before the delivery.
    EXPECT_EQ(Stock(1), (PurchaseStock{10, 10, 4.0}));
    EXPECT_EQ(Stock(2), (PurchaseStock{0, 3, 0}));

    // Loaded back: the rows in their places, the comment between the products.
    std::unique_ptr<CLK1Ostotilaus> loaded = Load(10, kFirstPurchaseList);
    ASSERT_EQ(loaded->Rows.size(), 3u);
    EXPECT_EQ(loaded->Rows[0]->TuoteID, 1);
    EXPECT_EQ(loaded->Rows[1]->IsComment, 1);
    EXPECT_EQ(loaded->Rows[1]->CommentText, "Toimitus takaovelle");
    EXPECT_EQ(loaded->Rows[2]->TuoteID, 2);
    EXPECT_EQ(loaded->Header.Tila, 10);
    // The header carries the save mark too, as a bit of Riveja, so it is masked out before the
    // comparison.
    EXPECT_EQ(loaded->Header.Riveja & PurchaseKeyFlags::kSaveMark, PurchaseKeyFlags::kSaveMark);
    EXPECT_DOUBLE_EQ(loaded->Header.Tilausyht, 69.44);
}

TEST_F(PurchaseOrderSave, ANewOrderWithOneEmptyRowStoresThatRowWithTotalsZero) {
    // A new controller already holds one empty row, so there is a row to store although nothing
    // was entered.
    std::unique_ptr<CLK1Ostotilaus> order = NewController();
    ASSERT_EQ(order->SaveToState(0, PurchaseState::kWaitingForDelivery), 0);
    TDB1AOstorivi rows(db(), true);
    // Limits the row table to this order's list number, so the record count is that of the order
    // and not of the table.
    rows.SetRangeInt(kFirstPurchaseList);
    EXPECT_EQ(rows.VEKTable->RecordCount(), 1);
    EXPECT_EQ(rows.GetIntField(QStringLiteral("TuoteID")), 0);
    EXPECT_DOUBLE_EQ(KeyIn(10, kFirstPurchaseList)->Laskusumma, 0);
}

TEST_F(PurchaseOrderSave, ResavingUnchangedKeepsOnOrderAndTheOwnerStoresTheKeyRow) {
    ASSERT_EQ(TwoProductsAndAComment()->SaveToState(0, 10), 0);
    std::unique_ptr<CLK1Ostotilaus> order = Load(10, kFirstPurchaseList);
    // Answer 0 stands for an owner that took care of the key row. The window records the old and
    // the new state it was asked with.
    window.ownerAnswer = 0;
    ASSERT_EQ(order->SaveToState(10, 10), 0);
    EXPECT_EQ(window.saveRecords, (std::vector<std::pair<int, int>>{{10, 10}}));
    EXPECT_EQ(window.closed, 1);
    EXPECT_FALSE(window.askOnClose);
    // A resave must not book the order a second time, which would show here as 20 and 6 on order.
    EXPECT_EQ(Stock(1), (PurchaseStock{10, 10, 4.0}));
    EXPECT_EQ(Stock(2), (PurchaseStock{0, 3, 0}));
    EXPECT_EQ(ListsIn(10), std::vector<std::int32_t>{kFirstPurchaseList});
}

TEST_F(PurchaseOrderSave, AnOwnerThatDoesNotAnswerLeavesTheKeyRowToTheSave) {
    ASSERT_EQ(TwoProductsAndAComment()->SaveToState(0, 10), 0);
    std::unique_ptr<CLK1Ostotilaus> order = Load(10, kFirstPurchaseList);
    // The key row's date follows the earliest delivery date, so the row gets another key. The old
    // row has to go, or the list would stand in state 10 twice.
    order->Header.Toimpaiva -= 3; // the key row's place changes
    window.unattended = true;
    ASSERT_EQ(order->SaveToState(10, 10), 0);
    EXPECT_EQ(window.closed, 0) << "an unattended window stays";
    EXPECT_EQ(ListsIn(10), std::vector<std::int32_t>{kFirstPurchaseList});
    EXPECT_EQ(KeyIn(10, kFirstPurchaseList)->Tilapaiva, order->Header.Toimpaiva);

    // Delivered by such a caller: the row moves from one table to the other.
    ASSERT_EQ(order->SaveToState(10, 40), 0);
    // The controller was not loaded again between the two saves, so the second one had to find the
    // row under the date the first one gave it.
    EXPECT_TRUE(ListsIn(10).empty());
    EXPECT_EQ(ListsIn(40), std::vector<std::int32_t>{kFirstPurchaseList});
}

TEST_F(PurchaseOrderSave, DeliveryReceivesIntoStockWithTheAveragePriceAndCancellingTakesItOut) {
    ASSERT_EQ(TwoProductsAndAComment()->SaveToState(0, 10), 0);
    // With no answer from the owner, the save moves the key row between the state tables itself.
    window.ownerAnswer = std::nullopt;
    ASSERT_EQ(Load(10, kFirstPurchaseList)->SaveToState(10, 40), 0);
    // 10 at 4.00 and 10 at 5.00 (VAT not in the price).
    EXPECT_EQ(Stock(1), (PurchaseStock{20, 0, 4.5}));
    // There was no stock to blend with, so the average is the purchase price of 2.00.
    EXPECT_EQ(Stock(2), (PurchaseStock{3, 0, 2.0}));
    EXPECT_EQ(ListsIn(40), std::vector<std::int32_t>{kFirstPurchaseList});

    ASSERT_EQ(Load(40, kFirstPurchaseList)->SaveToState(40, 100), 0);
    // Cancelling takes the received 10 and 3 out again but does not work the average back: it
    // stays at 4.50 and does not return to 4.00.
    EXPECT_EQ(Stock(1), (PurchaseStock{10, 0, 4.5}));
    EXPECT_EQ(Stock(2), (PurchaseStock{0, 0, 2.0}));
    EXPECT_TRUE(ListsIn(40).empty());
    EXPECT_EQ(KeyIn(100, kFirstPurchaseList)->OstotilaID, kFirstPurchaseList)
        << "a processed order sorts by its list number";
}

TEST_F(PurchaseOrderSave, ABackOrderIsSplitIntoANewOrderWithTheNextListNumber) {
    ASSERT_EQ(TwoProductsAndAComment()->SaveToState(0, 10), 0);
    std::unique_ptr<CLK1Ostotilaus> order = Load(10, kFirstPurchaseList);
    // Of the 10 ordered, 6 arrive now and 4 remain to come. Maara holds the delivered part alone,
    // so the two fields together make up the ordered quantity.
    order->Rows[0]->Maara = 6;
    order->Rows[0]->BackorderQuantity = 4;
    window.print = true; // the back order is not printed
    ASSERT_EQ(order->SaveWithBackorder(10, 40), 0);
    EXPECT_FALSE(window.print);
    // Two orders are stored, but the window closes once.
    EXPECT_EQ(window.closed, 1);

    EXPECT_EQ(ListsIn(40), std::vector<std::int32_t>{kFirstPurchaseList});
    EXPECT_EQ(ListsIn(20), std::vector<std::int32_t>{kFirstPurchaseList + 1});
    // 6 at 5.00 join 10 at 4.00: 70.00 / 16 = 4.375, kept as 4.38. The 4 on order belong to the
    // new back order.
    EXPECT_EQ(Stock(1), (PurchaseStock{16, 4, 4.38}));
    EXPECT_EQ(Stock(2), (PurchaseStock{3, 0, 2.0}));

    std::unique_ptr<CLK1Ostotilaus> backOrder = Load(20, kFirstPurchaseList + 1);
    // Product 2 arrived in full, so its row is not carried over.
    ASSERT_EQ(backOrder->Rows.size(), 2u) << "the back-ordered product and the comment";
    EXPECT_EQ(backOrder->Rows[0]->TuoteID, 1);
    EXPECT_DOUBLE_EQ(backOrder->Rows[0]->Maara, 4);
    EXPECT_EQ(backOrder->Rows[1]->IsComment, 1);
    // 4 x 5.00 = 20.00, which is 24.80 with 24 % VAT.
    EXPECT_DOUBLE_EQ(backOrder->Header.Tilausyht, 24.8);
    EXPECT_EQ(backOrder->Header.Tila, 20);
    EXPECT_DOUBLE_EQ(Load(40, kFirstPurchaseList)->Rows[0]->Maara, 6);
}

// Every step of a delivery, failed right after it succeeded, leaves every
// table as it was and the order in memory as it was before the save.
TEST_F(PurchaseOrderSave, AFailureAtEachStepLeavesNothingWritten) {
    ASSERT_EQ(TwoProductsAndAComment()->SaveToState(0, 10), 0);
    // Taken once the order is stored in state 10, since that is what each failed delivery has to
    // leave behind.
    const auto before = PurchaseTables();
    for (const PurchaseSaveStep step : {PurchaseSaveStep::StockReversal, PurchaseSaveStep::StockBooking,
                                        PurchaseSaveStep::Rows, PurchaseSaveStep::Header, PurchaseSaveStep::KeyRow}) {
        // Each round starts from a freshly loaded controller, which also needs the round before it
        // to have left the order in state 10.
        std::unique_ptr<CLK1Ostotilaus> order = Load(10, kFirstPurchaseList);
        order->Rows[0]->Maara = 7;
        order->FailAfterStep(step);
        EXPECT_NE(order->SaveToState(10, 40), 0) << static_cast<int>(step);
        EXPECT_EQ(PurchaseTables(), before) << static_cast<int>(step);
        EXPECT_EQ(order->Header.Tila, 10) << static_cast<int>(step);
        // The key row in memory goes back to its loaded date along with the state, while the
        // quantity typed by the user is not undone.
        EXPECT_EQ(order->KeyRow.Tilapaiva, order->LoadedKeyRow.Tilapaiva);
        EXPECT_DOUBLE_EQ(order->Rows[0]->Maara, 7) << "the user's data stays";
    }
    // An owner that refuses to store the key row fails the save the same way.
    std::unique_ptr<CLK1Ostotilaus> order = Load(10, kFirstPurchaseList);
    window.ownerAnswer = 1;
    // The owner's refusal comes back as the result of the save, and the window stays open with the
    // order in it.
    EXPECT_EQ(order->SaveToState(10, 40), 1);
    EXPECT_EQ(PurchaseTables(), before);
    EXPECT_EQ(window.closed, 0);
}

TEST_F(PurchaseOrderSave, ANewOrderThatFailsKeepsItsListNumberForTheNextTry) {
    const auto before = PurchaseTables();
    std::unique_ptr<CLK1Ostotilaus> order = TwoProductsAndAComment();
    order->FailAfterStep(PurchaseSaveStep::KeyRow);
    EXPECT_EQ(order->SaveToState(0, 10), 1);
    EXPECT_EQ(PurchaseTables(), before);
    // The tables are back as they were, but the controller holds on to 7001, so the retry does not
    // move on to 7002.
    EXPECT_EQ(order->KeyRow.Lista, kFirstPurchaseList);
    // Nullopt asks for no failure, so the second save can run to its end.
    order->FailAfterStep(std::nullopt);
    ASSERT_EQ(order->SaveToState(0, 10), 0);
    EXPECT_EQ(ListsIn(10), std::vector<std::int32_t>{kFirstPurchaseList});
}

TEST_F(PurchaseOrderSave, PrintingTakesAnOrderNumberOnceAndHandsTheOrderToThePrint) {
    std::vector<QString> printed;
    const PurchaseOrderPrint previous = SetPurchaseOrderPrint([&](CLK1Ostotilaus& order, int mode) {
        // Records order number, print mode and list number as one text, which shows that both
        // numbers were already set when the print was called.
        printed.push_back(order.Header.Tilausnumero + QStringLiteral("/%1/%2").arg(mode).arg(order.KeyRow.Lista));
        return 0;
    });
    std::unique_ptr<CLK1Ostotilaus> order = TwoProductsAndAComment();
    window.print = true;
    ASSERT_EQ(order->SaveToState(0, 10), 0);
    EXPECT_EQ(printed, std::vector<QString>{QStringLiteral("301/2/7001")});
    std::unique_ptr<CLK1Ostotilaus> typed = NewController();
    typed->Header.Tilausnumero = QStringLiteral("A-17");
    ASSERT_EQ(typed->SaveToState(0, 10), 0);
    // The typed number is printed as it is, while the list number still comes from the series and
    // moves on to 7002.
    EXPECT_EQ(printed.back(), QStringLiteral("A-17/2/7002"));
    // The lambda refers to the local vector, so the previous print function has to be back in
    // place before this test ends.
    SetPurchaseOrderPrint(previous);
}

TEST_F(PurchaseOrderSave, ANewOrderTheUserSavesGetsAnOrderNumberAndKeepsIt) {
    std::unique_ptr<CLK1Ostotilaus> order = TwoProductsAndAComment();
    ASSERT_EQ(order->SaveToState(0, PurchaseState::kWaitingForDelivery), 0);
    std::unique_ptr<CLK1Ostotilaus> loaded = Load(10, kFirstPurchaseList);
    EXPECT_EQ(loaded->Header.Tilausnumero, QString::number(kFirstPurchaseOrderNumber));
    // Saved again it keeps its number; a typed number is kept as typed.
    ASSERT_EQ(loaded->SaveToState(10, 10), 0);
    EXPECT_EQ(Load(10, kFirstPurchaseList)->Header.Tilausnumero, QString::number(kFirstPurchaseOrderNumber));
    std::unique_ptr<CLK1Ostotilaus> typed = NewController();
    typed->Header.Tilausnumero = QStringLiteral("A-17");
    ASSERT_EQ(typed->SaveToState(0, 10), 0);
    EXPECT_EQ(Load(10, kFirstPurchaseList + 1)->Header.Tilausnumero, QStringLiteral("A-17"));
    // An order a list or an import makes takes no number of its own.
    window.unattended = true;
    std::unique_ptr<CLK1Ostotilaus> imported = NewController();
    ASSERT_EQ(imported->SaveToState(0, 10), 0);
    // The order still got the third list number; the order number alone is left empty.
    EXPECT_EQ(Load(10, kFirstPurchaseList + 2)->Header.Tilausnumero, QString());
}

TEST_F(PurchaseOrderSave, MoreThanTenVatRatesAreRefusedWithNothingWritten) {
    const auto before = PurchaseTables();
    std::unique_ptr<CLK1Ostotilaus> order = NewController();
    // The rates 0 to 10 % make eleven different ones, one more than an order can hold.
    for (int i = 0; i < 11; ++i) {
        order->CurrentRow().Maara = 1;
        order->CurrentRow().Hinta = 1;
        order->CurrentRow().Hyvalvpros = i;
        order->NextRow();
    }
    EXPECT_EQ(order->SaveToState(0, 10), 1);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, "Tilauksella on enemmän kuin 10 eri alv-prosenttia !!!");
    EXPECT_EQ(PurchaseTables(), before);
    EXPECT_EQ(order->KeyRow.Lista, 0) << "no list number is taken for it";
}

TEST_F(PurchaseOrderSave, TheOwnInvoiceNumberIsShownBeforeItIsTakenAndTakenOnlyOnce) {
    TDB3Numesarj series(&database(), true);
    DO3Numesarj row;
    row.RecordId = 10;
    row.SELITE = QStringLiteral("Ostolaskut");
    row.LUKUARVO = 900;
    row.MAXARVO = 999999;
    row.HALYTYSRAJA = 999000;
    ASSERT_EQ(series.AppendObject(&row), 0);
    std::unique_ptr<CLK1Ostotilaus> order = NewController();
    order->PeekOwnInvoiceNumber();
    EXPECT_EQ(order->Header.Omalaskuno, 900);
    order->PeekOwnInvoiceNumber();
    EXPECT_EQ(order->Header.Omalaskuno, 900) << "peeking takes nothing";
    // Claiming uses up the 900 shown on the order and moves the series on to 901.
    EXPECT_EQ(order->ClaimOwnInvoiceNumber(), 0);
    std::unique_ptr<CLK1Ostotilaus> other = NewController();
    // Plays a second order that was shown 900 before the first one claimed it. The claim is
    // refused, and peeking again gives the next free number.
    other->Header.Omalaskuno = 900;
    EXPECT_EQ(other->ClaimOwnInvoiceNumber(), 1);
    EXPECT_EQ(presenter.last().text, "Lukuarvo numerosarjasta jo käytetty");
    other->PeekOwnInvoiceNumber();
    EXPECT_EQ(other->Header.Omalaskuno, 901);
}

} // namespace
} // namespace orvel
