#include "core/message_presenter.h"
#include "shell/windows/window_messages.h"
#include "tests/purchasing_windows/order_window/purchase_window_fixture.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>

namespace orvel::test {
namespace {

constexpr int kBackorderPicker = 238;

// A back order of the supplier in OSJALKTO, and a picker that offers its row.
class PurchaseRowSourcesTest : public PurchaseWindowTest {
protected:
    PurchaseRowSourcesTest() {
        AddSupplier(601, QStringLiteral("Tukku Oy"));
        AddProduct(1, 0);
        auto order = NewController();
        AddProductRow(*order, 1, 6, 2.5);
        DropEmptyLastRow(*order);
        EXPECT_EQ(order->SaveToState(0, PurchaseState::kBackOrder), 0);
        backorderList = order->LastSavedList;
        services.backorderPicker = [this](QWidget* owner, std::int32_t supplierId) {
            pickedFor.push_back(supplierId);
            BackorderPickerHandle handle;
            handle.window = new QWidget(owner, Qt::Window);
            picker = handle.window;
            handle.chosenRows = [this] { return chosen; };
            handle.dropRow = [this](const BackorderRowRef& row) { dropped.push_back(row); };
            return handle;
        };
        chosen = {{backorderList, 1}};
    }

    // A new order of the supplier on its row page with the picker open.
    std::unique_ptr<TOstotilaEditE> NewOrderWithPicker() {
        auto window = NewOrderFromMenu();
        window->SetServices(services);
        TypeIntoField(window->EditToimitno, QStringLiteral("601"));
        window->MenuF2Click();
        window->MenuNJalktuot->trigger();
        return window;
    }

    int StoredRows(std::int32_t list) {
        TDB1AOstorivi rows(db(), true);
        rows.SetRangeInt(list);
        int count = 0;
        for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next())
            ++count;
        return count;
    }

    std::int32_t backorderList = 0;
    PurchaseOrderWindowServices services;
    std::vector<BackorderRowRef> chosen;
    std::vector<BackorderRowRef> dropped;
    std::vector<std::int32_t> pickedFor;
    QPointer<QWidget> picker;
};

// The row comes into the order, but leaves its back order only with the
// order's save: closing without saving leaves the back order whole.
TEST_F(PurchaseRowSourcesTest, ATakenBackorderRowStaysInItsBackorderUntilTheOrderIsSaved) {
    auto window = NewOrderWithPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(window->Order().Header.SupplierParty);
    EXPECT_NE(window->Order().Header.SupplierParty->RecordId, 0);
    EXPECT_EQ(pickedFor, std::vector<std::int32_t>{window->Order().Header.SupplierParty->RecordId});
    SendWindowMessage(window.get(), UM_PICKACCEPTED, kBackorderPicker);
    ASSERT_EQ(window->Order().Rows.size(), 2u);
    EXPECT_EQ(window->Order().Cursor, 1);
    EXPECT_EQ(window->Order().Rows[0]->TuoteID, 1);
    EXPECT_EQ(window->Order().Rows[0]->Maara, 6.0);
    EXPECT_EQ(dropped, chosen);
    EXPECT_EQ(StoredRows(backorderList), 1);

    presenter.clear();
    presenter.Answer(kResultNo);
    window->close();
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Muutokset taltioimatta, taltioidaanko ?")});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(StoredRows(backorderList), 1);
    EXPECT_EQ(Stock(1), (PurchaseStock{0, 6, 0}));
}

TEST_F(PurchaseRowSourcesTest, SavingTheOrderMovesTheRowOutOfItsBackorder) {
    auto window = NewOrderWithPicker();
    SendWindowMessage(window.get(), UM_PICKACCEPTED, kBackorderPicker);
    presenter.clear();
    window->BtnOK->click();
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Taltioidaan ostotilaus ?")});
    const std::vector<std::int32_t> waiting = ListsIn(PurchaseState::kWaitingForDelivery);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(StoredRows(backorderList), 0);
    // The taken row, and the empty row the window moved on to.
    EXPECT_EQ(StoredRows(waiting.front()), 2);
    // Off the back order and onto the new order: the quantity on order stays.
    EXPECT_EQ(Stock(1), (PurchaseStock{0, 6, 0}));
    EXPECT_TRUE(window->Order().TakenBackorders.empty());
}

TEST_F(PurchaseRowSourcesTest, ABackorderRowIsTakenOnlyIntoAnEmptyRow) {
    auto window = NewOrderWithPicker();
    window->EditTuotenumero->setText(QStringLiteral("X-1"));
    SendWindowMessage(window.get(), UM_PICKACCEPTED, kBackorderPicker);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Valitse ensin tyhjä tuoterivi !!!"));
    EXPECT_EQ(window->Order().Rows.size(), 1u);
    EXPECT_EQ(window->Order().CurrentRow().Tuotenumero, QStringLiteral("X-1"));
    EXPECT_TRUE(dropped.empty());
    EXPECT_TRUE(window->Order().TakenBackorders.empty());
}

// Orders already back-ordered or waiting for their invoice offer no back orders.
TEST_F(PurchaseRowSourcesTest, BackorderCommandIsOfferedOnlyToNewAndWaitingOrders) {
    for (const auto& [state, offered] :
         {std::pair{0, true}, std::pair{10, true}, std::pair{20, false}, std::pair{40, false}}) {
        TOstotilaEditE window(nullptr, QStringLiteral("Ostotilaus"), state);
        EXPECT_EQ(window.MenuNJalktuot->isVisible(), offered) << state;
    }
}

} // namespace
} // namespace orvel::test
