/*
 * Drives a purchase order window through two of its menu commands, the supplier's back-order
 * picker and the stock order list, and checks which rows end up in the order. The fixture fills
 * the test database first, so a test only opens a window, hands it the services and picks rows by
 * grid index. Helpers answer the modal stock-type prompt from a timer and deliver posted events
 * and deferred deletes by hand, as no event loop runs between the steps. The prompt's answer has
 * to be queued before the command that opens the prompt.
 */
#include "data/products/stock_groups.h"
#include "data/products/stock_records.h"
#include "platform/ui/grid_model.h"
#include "purchasing_windows/receiving/order_list_window.h"
#include "purchasing_windows/receiving/purchase_order_services_factory.h"
#include "purchasing_windows/receiving/supplier_back_order_picker.h"
#include "shell/dialogs/dialog_keys.h"
#include "tests/purchasing_windows/order_window/purchase_window_fixture.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// A new purchase order window of the main menu given the services that
// main() gives it, with the supplier's two back orders (2 and 3 rows) and
// three products in two stock groups waiting to be ordered.
class PurchaseOrderServicesTest : public PurchaseWindowTest {
protected:
    PurchaseOrderServicesTest() {
        TDB1AVartilli orderList(db(), false);
        Ready(orderList);
        TDB1ATuoteryhma groups(db(), false);
        Ready(groups);
        AddGroup("A", 0);
        AddGroup("B", 2);
        for (const auto& [id, group] : {std::pair{1, "A"}, std::pair{2, "A"}, std::pair{3, "B"}}) {
            COB1Tuotteet product;
            product.TuoteID = id;
            product.Tuotenumero = QStringLiteral("T%1").arg(id);
            product.Tuoteindex = product.Tuotenumero;
            product.Tuotenimi = QStringLiteral("Tuote %1").arg(id);
            product.Ryhmaindex = QString::fromLatin1(group);
            // With no stock quantity set here, the alarm limit comes back as the quantity to
            // order: the tests below read 10 for product 1 and 20 for product 2.
            product.Halytysraja = 10 * id;
            product.Ostohinta = 2;
            // A constructor cannot use the ASSERT macros, because they contain a return statement;
            // a failed insert is therefore reported and the set-up goes on.
            EXPECT_EQ(products->AppendObject(&product), 0);
        }
        supplierId = AddSupplier(601, QStringLiteral("Tukku Oy"));
        TDB1AOstokeyt stage(db(), true, PurchaseStageTableName(PurchaseState::kBackOrder));
        TDB1AOstorivi rows(db(), true);
        for (const std::int32_t list : {801, 802}) {
            COB1Ostokeyt key;
            key.Lista = list;
            key.OstotilaID = list;
            // This link makes both lists the supplier's, so the picker shows their five rows
            // together.
            key.ToimitusID = supplierId;
            EXPECT_EQ(stage.AppendObject(&key), 0);
            for (int i = 1; i <= (list == 801 ? 2 : 3); ++i) {
                COB1Ostorivi row;
                row.Ostolista = list;
                row.Ostorivi = static_cast<std::int16_t>(i);
                row.TuoteID = i;
                row.Tuotenumero = QStringLiteral("T%1").arg(i);
                // The quantity tells the rows apart: list 801 gets 2 and 3, list 802 gets 3, 4 and
                // 5. Row 802/2 is thus product 2 with quantity 4.
                row.Maara = i + list % 10;
                row.Hinta = 1.5;
                EXPECT_EQ(rows.AppendObject(&row), 0);
            }
        }
    }

    // Kind is the stock type that the order list's prompt filters by. A failed ASSERT leaves only
    // this helper, not the test that is running.
    void AddGroup(const char* key, std::int16_t kind) {
        TDB1ATuoteryhma groups(db(), true);
        COB1Tuoteryhma group;
        group.Ryhmaindex = QString::fromLatin1(key);
        group.Ryhma = QString::fromLatin1(key) + QStringLiteral("1");
        group.Ryhmanimi = QStringLiteral("Ryhmä ") + QString::fromLatin1(key);
        group.Varastolaji = kind;
        ASSERT_EQ(groups.AppendObject(&group), 0);
    }

    // The supplier typed in and the row page shown, as the user does first.
    std::unique_ptr<TOstotilaEditE> NewOrderWithServices() {
        auto window = NewOrderFromMenu();
        window->SetServices(MakePurchaseOrderWindowServices());
        // The same number that the fixture gave to AddSupplier, so that the typed text finds the
        // supplier with the back orders.
        TypeIntoField(window->EditToimitno, QStringLiteral("601"));
        window->MenuF2Click();
        return window;
    }

    // Answers the stock-type prompt once it is shown: the item, or cancel.
    static void AnswerStockType(int item, bool ok) {
        // The zero timer fires inside the modal prompt's own event loop. Triggering the menu
        // command blocks until the prompt closes, so a click written after it would never be
        // reached.
        QTimer::singleShot(0, [item, ok] {
            auto* prompt = qobject_cast<TUIP3Tilauslistval*>(QApplication::activeModalWidget());
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Valitse varastotyyppi"));
            prompt->Items->button(item)->setChecked(true);
            (ok ? prompt->ButtonOk : prompt->ButtonPer)->click();
        });
    }

    // Two passes are needed: a plain sendPostedEvents() outside an event loop leaves deferred
    // deletes waiting, and the first pass may itself cause new ones. Without the second pass the
    // QPointer checks would still see the closed windows.
    static void DeliverPosted() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Reduces the order to product and quantity pairs in row order, leaving out rows with no
    // product (TuoteID 0), so that the tests can compare whole orders.
    static std::vector<std::pair<std::int32_t, double>> ProductRows(const TOstotilaEditE& window) {
        std::vector<std::pair<std::int32_t, double>> rows;
        for (const auto& row : window.Order().Rows) {
            if (row->TuoteID != 0)
                rows.emplace_back(row->TuoteID, row->Maara);
        }
        return rows;
    }

    std::int32_t supplierId = 0;
};

TEST_F(PurchaseOrderServicesTest, TwoChosenBackorderRowsComeIntoTheOrderAndLeaveThePicker) {
    auto window = NewOrderWithServices();
    window->MenuNJalktuot->trigger();
    // The QPointer turns null when the picker is destroyed, which is how the end of the test sees
    // that it was freed.
    QPointer<TUIR3Toimjalktoim> picker = window->findChild<TUIR3Toimjalktoim*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->ViewToimitta->text(), QStringLiteral("Tukku Oy Myynti"));
    ASSERT_EQ(picker->RowCount(), 5);

    // Rows 802/2 and 801/1, chosen in that order.
    picker->GridForm->selectRow(3);
    picker->GridForm->selectRow(0);
    picker->MenuHyvaksy->trigger();
    // The order follows the choosing, not the grid: 802/2 (product 2, quantity 4) comes before
    // 801/1 (product 1, quantity 2).
    EXPECT_EQ(ProductRows(*window), (std::vector<std::pair<std::int32_t, double>>{{2, 4.0}, {1, 2.0}}));
    EXPECT_EQ(picker->RowCount(), 3);
    EXPECT_TRUE(picker->GetSelectedRows().empty());

    // The command again shows the same picker; closed, the order window frees it.
    window->MenuNJalktuot->trigger();
    EXPECT_EQ(window->findChildren<TUIR3Toimjalktoim*>().size(), 1);
    picker->close();
    DeliverPosted();
    EXPECT_TRUE(picker.isNull());
}

// Takes rows from the order list in both ways, one by one through the services and by the list's
// own command, and then checks that the closed windows are freed and can be opened anew.
TEST_F(PurchaseOrderServicesTest, TheOrderListsChosenRowsComeIntoTheOrderAndLeaveTheList) {
    auto window = NewOrderWithServices();
    // "Myyntituotteista": the groups of stock type 0 only.
    AnswerStockType(1, true);
    window->MenuMTilalist->trigger();
    QPointer<TLPxTilalistVal> groups = window->findChild<TLPxTilalistVal*>();
    ASSERT_NE(groups, nullptr);
    QPointer<TLPxTilalist> list = groups->OrderList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->OrderTargetMode(), 2);
    ASSERT_EQ(list->DtsrcForm->rowCount(), 2);

    // A row taken leaves the list at once.
    list->DtsrcForm->SelectRow(0);
    OrderListRow taken;
    // A newly made services object finds the open list through the order window, so the call does
    // not depend on the object given to SetServices.
    ASSERT_TRUE(MakePurchaseOrderWindowServices().takeOrderListRow(window.get(), taken));
    EXPECT_EQ(taken.productId, 1);
    EXPECT_DOUBLE_EQ(taken.quantity, 10);
    EXPECT_EQ(list->DtsrcForm->rowCount(), 1);
    // The taken row was the only chosen one; with nothing chosen the call reports false, though
    // one row is still in the list.
    EXPECT_FALSE(MakePurchaseOrderWindowServices().takeOrderListRow(window.get(), taken));

    // "Tilaa valitut": the chosen row into the order, the windows closed and freed.
    list->DtsrcForm->SelectRow(0);
    list->TBCustom1->trigger();
    DeliverPosted();
    EXPECT_EQ(ProductRows(*window), (std::vector<std::pair<std::int32_t, double>>{{2, 20.0}}));
    EXPECT_TRUE(groups.isNull());
    EXPECT_TRUE(list.isNull());

    // Opened again for "Kaikista": a fresh list of every group's products.
    AnswerStockType(0, true);
    window->MenuMTilalist->trigger();
    // The earlier window is already freed, so findChild can only return the new one.
    ASSERT_NE(window->findChild<TLPxTilalistVal*>(), nullptr);
    ASSERT_NE(window->findChild<TLPxTilalistVal*>()->OrderList(), nullptr);
    EXPECT_EQ(window->findChild<TLPxTilalistVal*>()->OrderList()->DtsrcForm->rowCount(), 3);

    // Closed by the user, the stock-group window is freed with its list.
    groups = window->findChild<TLPxTilalistVal*>();
    groups->close();
    DeliverPosted();
    EXPECT_TRUE(groups.isNull());
}

TEST_F(PurchaseOrderServicesTest, CancellingTheStockTypeLeavesNoOrderList) {
    auto window = NewOrderWithServices();
    // Item 0 is checked as well, but the cancel button decides: neither a stock-group window nor
    // an order row may result.
    AnswerStockType(0, false);
    window->MenuMTilalist->trigger();
    DeliverPosted();
    EXPECT_EQ(window->findChild<TLPxTilalistVal*>(), nullptr);
    EXPECT_EQ(ProductRows(*window), (std::vector<std::pair<std::int32_t, double>>{}));
}

} // namespace
} // namespace orvel::test
