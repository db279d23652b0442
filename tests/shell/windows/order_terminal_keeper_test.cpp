/*
 * Checks how the keeper opens its window, recognises that window's closing message and shows its
 * menu item. Show() calls the opener given to SetOpener, and Closed() accepts the terminal's id
 * once for an open window, after which Show() makes a new one. Deletion is deferred, so the first
 * test delivers the DeferredDelete events itself before looking at the pointer.
 */
#include "shell/windows/order_terminal_keeper.h"

#include "shell/menus/window_ids.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Whether a closing message is the terminal's decides whether the list reads
// its rows again or passes the message on to its base.
TEST(OrderTerminalKeeper, OnlyTheOpenTerminalsClosingIsItsOwn) {
    QWidget owner;
    OrderTerminalKeeper keeper(&owner);
    int made = 0;
    QPointer<QWidget> window;
    keeper.SetOpener(
        [&](QWidget* parent) {
            ++made;
            // Qt::Window keeps this a separate top-level window although the owner is its parent
            // and would free it.
            window = new QWidget(parent, Qt::Window);
            return window.data();
        },
        nullptr, true);
    EXPECT_FALSE(keeper.Closed(ListWindowId::TUIR3Tilauspaate)) << "nothing open yet";
    keeper.Show();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &owner);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(keeper.Closed(ListWindowId::TUIR3Tilauspaate + 1)) << "another window's closing";
    // Carries out any deletion already scheduled, so the next check proves that the foreign id
    // scheduled none.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(keeper.Closed(ListWindowId::TUIR3Tilauspaate));
    EXPECT_FALSE(keeper.Closed(ListWindowId::TUIR3Tilauspaate)) << "a second message for the same window";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window, nullptr);
    // The accepted closing made the keeper forget the first window, so the opener runs again and
    // the count goes from 1 to 2.
    keeper.Show();
    EXPECT_EQ(made, 2);
}

TEST(OrderTerminalKeeper, AWindowThatCouldNotBeMadeIsAskedForAgain) {
    QWidget owner;
    OrderTerminalKeeper keeper(&owner);
    keeper.Show(); // no opener: nothing happens
    int asked = 0;
    QAction item;
    keeper.SetOpener(
        [&](QWidget*) -> QWidget* {
            ++asked;
            return nullptr;
        },
        &item, true);
    keeper.Show();
    keeper.Show();
    // A null result is not remembered as an open window: two calls to Show() ask twice.
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(keeper.Closed(ListWindowId::TUIR3Tilauspaate));
}

TEST(OrderTerminalKeeper, TheItemShowsWhenInUseWithAnOpener) {
    const struct {
        bool inUse;
        bool withOpener;
        // All four combinations are listed; only in use together with an opener shows and enables
        // the item.
        bool shown;
    } cases[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "in use " << c.inUse << ", opener " << c.withOpener);
        QWidget owner;
        OrderTerminalKeeper keeper(&owner);
        QAction item;
        OrderTerminalOpener opener;
        if (c.withOpener)
            opener = [](QWidget*) -> QWidget* { return nullptr; };
        keeper.SetOpener(opener, &item, c.inUse);
        EXPECT_EQ(item.isVisible(), c.shown);
        EXPECT_EQ(item.isEnabled(), c.shown);
    }
}

} // namespace
} // namespace orvel
