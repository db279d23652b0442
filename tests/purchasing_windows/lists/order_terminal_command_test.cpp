/*
 * Checks a menu command that opens a separate window: when it is offered, and how long its window
 * is reused. OpenList sets the setting and registers the lists first, then creates and opens the
 * list through its menu row and window class. The tests trigger the command and follow the window
 * through a counter and a guarded pointer.
 */
#include "purchasing_windows/lists/purchase_stage_lists.h"

#include "core/settings_values.h"
#include "shell/menus/main_menu_table.h"
#include "shell/windows/window_messages.h"
#include "tests/purchasing_windows/order_window/purchase_window_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// "Lu&e tilauspääte" of the orders awaiting delivery, with a stand-in for the
// order-terminal window that counts how often it is made.
class OrderTerminalCommand : public test::PurchaseWindowTest {
protected:
    OrderTerminalCommand() : previousEnabled_(Settings().OrderTerminalEnabled) {}
    ~OrderTerminalCommand() override { Settings().OrderTerminalEnabled = previousEnabled_; }

    std::unique_ptr<TOstoOdotatoi> OpenList(bool enabled, bool withWindow) {
        Settings().OrderTerminalEnabled = enabled;
        // Left empty when withWindow is false, which stands for a program that cannot make the
        // window.
        OrderTerminalOpener opener;
        if (withWindow)
            opener = [this](QWidget* owner) {
                ++made;
                // Qt::Window makes this a top-level window although it has an owner. It is not
                // shown here, so its visibility later proves that the command showed it.
                auto* window = new QWidget(owner, Qt::Window);
                // QPointer turns null when the window is destroyed, which is how the test sees
                // that it was freed.
                terminal = window;
                return window;
            };
        RegisterPurchaseStageLists({}, opener);
        const MenuRow* row = FindMenuRow("MenuOOdotaClick");
        const MenuWindowClass* windowClass = FindMenuWindowClass(ListWindowId::TOstoOdotatoi);
        EXPECT_NE(row, nullptr);
        EXPECT_NE(windowClass, nullptr);
        // Fatal assertions cannot be used in a function that returns a value, so failure is passed
        // on as null and the callers assert on it.
        if (row == nullptr || windowClass == nullptr)
            return nullptr;
        std::unique_ptr<TOstoOdotatoi> list(
            static_cast<TOstoOdotatoi*>(windowClass->create(WindowOrder{*row, nullptr, db(), {}})));
        windowClass->run(list.get(), MenuStep::OpenStateTable, *row);
        return list;
    }

    int made = 0;
    QPointer<QWidget> terminal;

private:
    bool previousEnabled_;
};

TEST_F(OrderTerminalCommand, ShownOnlyWhenTheTerminalIsInUseAndAWindowCanBeMade) {
    // Each of the first two cases lacks one condition, showing that neither is enough alone.
    const struct {
        bool enabled;
        bool withWindow;
        bool shown;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        std::unique_ptr<TOstoOdotatoi> list = OpenList(c.enabled, c.withWindow);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->MenuTTilauspaate->text(), QStringLiteral("Lu&e tilauspääte"));
        EXPECT_EQ(list->MenuTTilauspaate->isVisible(), c.shown);
        EXPECT_EQ(list->MenuTTilauspaate->isEnabled(), c.shown);
    }
}

TEST_F(OrderTerminalCommand, TheWindowIsMadeOnceAndFreedWhenItCloses) {
    std::unique_ptr<TOstoOdotatoi> list = OpenList(true, true);
    ASSERT_NE(list, nullptr);
    list->MenuTTilauspaate->trigger();
    // The second trigger must find the window still open, so the count stays at 1.
    list->MenuTTilauspaate->trigger();
    EXPECT_EQ(made, 1);
    ASSERT_NE(terminal, nullptr);
    EXPECT_TRUE(terminal->isVisible());
    SendWindowMessage(list.get(), UM_CHILDCLOSED, ListWindowId::TUIR3Tilauspaate, 0);
    // Deferred deletions wait for the event loop, which is not running here, so they are carried
    // out explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(terminal, nullptr);
    list->MenuTTilauspaate->trigger();
    // A second window proves that the list let go of the freed one.
    EXPECT_EQ(made, 2);
}

} // namespace
} // namespace orvel
