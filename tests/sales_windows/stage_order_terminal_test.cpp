/*
 * Checks when the stage lists offer the order-terminal command and how long the window behind it
 * lives. The tests build lists directly on the fixture's database and hand them an opener that
 * counts its calls. The command's visibility depends on both the opener and a process-wide
 * setting. The window's end depends on the child-closed message reaching the list before the
 * posted deletions are run.
 */
#include "sales_windows/stage_windows/stage_windows.h"

#include "core/settings_values.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"
#include "tests/sales/sales_store_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// "Lu&e tilauspääte" of the sales stage lists, with a stand-in for the
// order-terminal window that counts how often it is made.
class StageOrderTerminal : public test::SalesStoreTest {
protected:
    // The old value is saved in the initializer, before the body overwrites the shared setting, so
    // that the destructor can put it back for later tests.
    StageOrderTerminal() : previousEnabled_(Settings().OrderTerminalEnabled) { Settings().OrderTerminalEnabled = true; }
    ~StageOrderTerminal() override { Settings().OrderTerminalEnabled = previousEnabled_; }

    // The returned function captures the fixture, so lists holding it must go before the fixture
    // does; here they are locals of the test bodies.
    OrderTerminalOpener Opener() {
        return [this](QWidget* owner) {
            ++made;
            auto* window = new QWidget(owner, Qt::Window);
            terminal = window;
            return window;
        };
    }

    // The name of the item before the command in Tiedosto.
    static QString ItemBefore(StageRunList& list) {
        const QList<QAction*> items = list.MenuTiedosto->actions();
        const qsizetype at = items.indexOf(list.MenuTTilauspaate);
        // A missing command gives -1 and a leading one gives 0; both return an empty string, which
        // matches no expected name.
        return at > 0 ? items[at - 1]->objectName() : QString();
    }

    int made = 0;
    // A QPointer turns null when its widget is destroyed, which is how the test sees that the
    // window is gone.
    QPointer<QWidget> terminal;

private:
    bool previousEnabled_;
};

TEST_F(StageOrderTerminal, TheFourListsShowTheCommandInTheirPlace) {
    TLPxLahelupa delivery(nullptr, db());
    TLPxJalktoim backOrders(nullptr, db());
    TLPxLasklupa permission(nullptr, db());
    TLPxLaskutus invoicing(nullptr, db());
    const struct {
        StageRunList* list;
        const char* before;
    } cases[] = {
        {&delivery, "MenuTTakuu"}, {&backOrders, "MenuTN2"}, {&permission, "MenuTN4"}, {&invoicing, "MenuTTakuu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list->windowTitle().toStdString());
        ASSERT_NE(c.list->MenuTTilauspaate, nullptr);
        EXPECT_EQ(c.list->MenuTTilauspaate->text(), QStringLiteral("Lu&e tilauspääte"));
        EXPECT_EQ(ItemBefore(*c.list), QString::fromLatin1(c.before));
        // Without a window to open the command stays hidden.
        EXPECT_FALSE(c.list->MenuTTilauspaate->isVisible());
        c.list->SetOrderTerminalOpener(Opener());
        EXPECT_TRUE(c.list->MenuTTilauspaate->isVisible());
        EXPECT_TRUE(c.list->MenuTTilauspaate->isEnabled());
    }
    // The opener is handed over again after the setting changes; the command must now hide
    // although an opener is present.
    Settings().OrderTerminalEnabled = false;
    delivery.SetOrderTerminalOpener(Opener());
    EXPECT_FALSE(delivery.MenuTTilauspaate->isVisible());
    TLPxNaytteet samples(nullptr, db());
    // This list has no such command at all, so the pointer is null rather than the action hidden.
    EXPECT_EQ(samples.MenuTTilauspaate, nullptr);
}

TEST_F(StageOrderTerminal, TheWindowIsMadeOnceAndFreedWhenItCloses) {
    TLPxLasklupa list(nullptr, db());
    list.SetOrderTerminalOpener(Opener());
    list.MenuTTilauspaate->trigger();
    list.MenuTTilauspaate->trigger();
    EXPECT_EQ(made, 1);
    ASSERT_NE(terminal, nullptr);
    EXPECT_TRUE(terminal->isVisible());
    SendWindowMessage(&list, UM_CHILDCLOSED, ListWindowId::TUIR3Tilauspaate, 0);
    // A deferred delete is a posted event and no event loop runs here, so it has to be delivered
    // by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(terminal, nullptr);
    list.MenuTTilauspaate->trigger();
    EXPECT_EQ(made, 2);
}

} // namespace
} // namespace orvel
