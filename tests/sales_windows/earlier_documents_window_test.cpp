/*
 * Drives the order window and its back-order picker against a real store, checking that picking
 * back-order rows into an open order is a matter of the window alone. The fixture stores one back
 * order, a test opens a window over the same store, and the menu command opens the picker for the
 * order's delivery customer. Snapshots of the whole store before and after show that neither
 * picking nor clearing writes anything.
 */
#include "sales_windows/earlier_documents/back_order_picker.h"
#include "sales_windows/order_window/order_earlier_documents.h"
#include "sales_windows/order_window/sales_order_window.h"
#include "sales_windows/order_window/store_order_source.h"

#include "data/parties/party_naming.h"
#include "data/parties/party_objects.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

namespace orvel {
namespace {

using test::SalesDocuments;
using test::StockFigures;

using test::kCustomer;

class EarlierDocumentsWindowTest : public test::SalesStoreTest {
protected:
    // Saving the order as a back order already reserves its rows, 3 of product 1 and 2 of product
    // 2, so every test starts with those figures in stock.
    EarlierDocumentsWindowTest() : startDirectory_(directory_.path()) {
        AddProduct(1, 100);
        AddProduct(2, 100);
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        order->DeliveryCustomer->RecordId = kCustomer;
        SalesDocuments::AddRow(*order, 1, 3);
        SalesDocuments::AddRow(*order, 2, 2);
        EXPECT_EQ(documents.Save(*order, 0, SalesState::kBackOrders), 0);
        backList = order->Key.Lista;
    }

    std::unique_ptr<TEPxMyyntila> MakeWindow(int callerState = 0) {
        auto window =
            std::make_unique<TEPxMyyntila>(nullptr, callerState, QStringLiteral("Uusi tilaus"),
                                           std::make_unique<StoreOrderSource>(products.get(), &database(), db()));
        window->show();
        return window;
    }

    // Must stay declared before startDirectory_, whose initialiser reads its path.
    QTemporaryDir directory_;
    test::StartDirectoryGuard startDirectory_;
    test::ScriptedPresenter boxes;
    std::int32_t backList = 0;
};

TEST_F(EarlierDocumentsWindowTest, PickerFillsTheOrderAndTheBackOrderStaysUntilTheSave) {
    std::unique_ptr<TEPxMyyntila> window = MakeWindow();
    auto* commands = window->findChild<OrderEarlierDocuments*>();
    ASSERT_NE(commands, nullptr);
    ASSERT_TRUE(commands->MenuNJalktuot->isVisible());

    // Without a delivery customer nothing opens.
    commands->MenuNJalktuot->trigger();
    EXPECT_EQ(commands->BackOrderPicker(), nullptr);

    window->Order().DeliveryCustomer->RecordId = kCustomer;
    window->Order().DeliveryCustomer->NIMI = QStringLiteral("Asiakas Oy");
    commands->MenuNJalktuot->trigger();
    TUIR3Asiakjalk* picker = commands->BackOrderPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->RowCount(), 2);
    EXPECT_EQ(picker->EditNimi->text(), FormatPartyName(window->Order().DeliveryCustomer.get()));
    EXPECT_EQ(picker->GridForm->item(0, 2)->text(), QStringLiteral("T1"));
    EXPECT_TRUE(picker->MenuHyvaksy->isEnabled());

    // Taken after the picker has opened, so the comparisons below cover just the pick and the
    // clearing.
    const auto before = Everything();
    picker->GridForm->selectAll();
    picker->MenuHyvaksy->trigger();
    EXPECT_EQ(picker->RowCount(), 0);
    EXPECT_FALSE(picker->MenuHyvaksy->isEnabled());
    ASSERT_GE(window->Order().Rows.size(), 2u);
    EXPECT_EQ(window->Order().Rows[0]->Tuotenumero, QStringLiteral("T1"));
    EXPECT_EQ(window->Order().Rows[1]->Tuotenumero, QStringLiteral("T2"));
    // The two picked rows take indexes 0 and 1, which leaves the current row on index 2, just
    // after them.
    EXPECT_EQ(window->CurrentRow(), 2);
    EXPECT_EQ(Everything(), before);
    // The 3 are the back order's own reservation; a pick that reserved again would show 6.
    EXPECT_EQ(documents.Stock(1), (StockFigures{100, 3}));

    // Emptying the window frees nothing of the back order.
    window->ClearOrder(true);
    EXPECT_EQ(Everything(), before);
}

TEST_F(EarlierDocumentsWindowTest, BackOrderPickIsHiddenInBackOrderAndPeriodicWindows) {
    // The state goes in as the window's caller state, and the command must be hidden from the
    // start, before any customer is set.
    for (const int state : {SalesState::kBackOrders, SalesState::kPeriodic}) {
        std::unique_ptr<TEPxMyyntila> window = MakeWindow(state);
        EXPECT_FALSE(window->findChild<OrderEarlierDocuments*>()->MenuNJalktuot->isVisible()) << state;
    }
}

} // namespace
} // namespace orvel
