/*
 * Drives a started main window through its child-window slots, its close and quit actions, its
 * menus and its help page. The fixture starts the application and shows the window before a test
 * body runs; the tests then trigger the same actions a user would click. Outcomes are read back
 * from the window and from the texts that the presenter recorded. Posted window messages take
 * effect only once events are processed, so the slot test pumps the queue before checking. The
 * help tests swap the opener for their own scope.
 */
#include "tests/shell/startup/startup_fixture.h"

#include "core/message_catalogue.h"
#include "core/scoped_override.h"
#include "shell/menus/help.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

namespace orvel {
namespace {

// A window that would ask before closing; counts the times it was asked.
class GuardedWindow : public QWidget {
public:
    int closeQuestions = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closeQuestions;
        // An ignored close event keeps the widget open, so a polite close() would leave this
        // window alive; the close-all test relies on that to show that its windows were deleted
        // outright.
        event->ignore();
    }
};

class MainWindowTest : public test::StartupFixture {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp before the window is used, and gtest then skips the
        // test body.
        ASSERT_TRUE(Start().StartupOk);
        window->show();
        QCoreApplication::processEvents();
    }
};

TEST_F(MainWindowTest, SlotsTakeWindowsAndFreeThemWhenTheyClose) {
    // The QPointer turns null when the widget is destroyed, which makes the deletion visible
    // without touching freed memory.
    QPointer<QWidget> customers = new QWidget;
    window->SetChildWindow(ListWindowId::TUIL3Asiakas, customers);
    EXPECT_EQ(window->GetChildWindow(37), customers.data());
    EXPECT_TRUE(window->AnyChildWindow());
    // Slots run from 0 to 129, so 130 is the first number past the end and -1 lies below the
    // start; both read as empty.
    EXPECT_EQ(window->GetChildWindow(130), nullptr);
    EXPECT_EQ(window->GetChildWindow(-1), nullptr);
    // The main window is this widget's parent and frees it, since the refused call stores it in no
    // slot.
    window->SetChildWindow(200, new QWidget(window.get())); // no such slot: ignored

    // UM_CHILDCLOSED for an empty slot or no slot changes nothing.
    PostWindowMessage(window.get(), UM_CHILDCLOSED, 38);
    PostWindowMessage(window.get(), UM_CHILDCLOSED, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->GetChildWindow(37), customers.data());

    // The slot number travels in wParam. Handling the message both empties slot 37 and destroys
    // the window that was in it.
    PostWindowMessage(window.get(), UM_CHILDCLOSED, 37);
    QCoreApplication::processEvents();
    EXPECT_TRUE(customers.isNull());
    EXPECT_FALSE(window->AnyChildWindow());
}

// "Sulje ikkunat" deletes every window without its own close question.
TEST_F(MainWindowTest, CloseAllWindowsAsksNothing) {
    auto* first = new GuardedWindow;
    auto* last = new GuardedWindow;
    QPointer<QWidget> a = first, b = last;
    // The first and the last slot are filled, so a loop that stops short at either end would leave
    // a window behind.
    window->SetChildWindow(0, first);
    window->SetChildWindow(129, last);
    // No events are processed between the trigger and the checks, so the windows have to be gone
    // when trigger() returns.
    window->MenuTSulje->trigger();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_FALSE(window->AnyChildWindow());
    EXPECT_EQ(presenter.count(), 0);
}

// Quitting is refused while a slot holds a window; otherwise the user is asked.
TEST_F(MainWindowTest, QuitAsksAndIsRefusedWhileWindowsAreOpen) {
    window->SetChildWindow(ListWindowId::TLPxTuotteet, new QWidget);
    window->MenuTLopeta->trigger();
    EXPECT_TRUE(window->isVisible());
    // Comparing the whole list also shows that the quit question was not put after the refusal.
    EXPECT_EQ(presenter.texts(), std::vector<QString>{ComposeMessage(MessageBoxKind::Error, 24)});
    // With the slots empty, the next attempt gets past the refusal to the question.
    window->CloseAllWindows();

    presenter.clear();
    // The answer is set first because the question is asked and answered inside trigger().
    presenter.Answer(kResultNo);
    window->TBLopeta->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Lopetetaanko ohjelma ?")});

    presenter.Answer(kResultYes);
    window->MenuTLopeta->trigger();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, FrameMenusAndToolbar) {
    EXPECT_EQ(window->MenuTiedosto->title(), QStringLiteral("&Tiedosto"));
    QStringList items;
    // Separators become "-", so one comparison covers the order, the grouping and the & mnemonics.
    for (QAction* action : window->MenuTiedosto->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, (QStringList{"&Kirjaudu", "K&äyttäjät", "-", "&Sulje ikkunat", "-", "&Lopeta"}));
    EXPECT_EQ(window->MenuTLopeta->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    EXPECT_EQ(window->MenuHOhje->text(), QStringLiteral("Orvel Professional Ohje"));
    EXPECT_EQ(window->MenuHOhje->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(window->TBSulje->text(), QStringLiteral("Sulje ikk."));
    EXPECT_EQ(window->TBSulje->toolTip(), QStringLiteral("Sulje ikkunat"));
    // isVisible() is true only when the parent is shown too, so this depends on the show() in
    // SetUp.
    EXPECT_TRUE(window->StatusBar->isVisible());
    EXPECT_EQ(window->MainMenu->actions().last()->text(), QStringLiteral("O&hje"));
}

// The help's contents page is written on first use and opened; a page of the
// installation's own stays as it is.
TEST_F(MainWindowTest, HelpOpensTheLocalContentsPage) {
    std::vector<QUrl> opened;
    // The opener reads this by reference, so the test can turn success into failure between two
    // triggers.
    bool opens = true;
    const ScopedOverride<HelpOpener> opener(SetHelpOpener, [&](const QUrl& url) {
        opened.push_back(url);
        return opens;
    });
    window->MenuHOhje->trigger();
    // Fatal on purpose: the next line indexes the vector.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(HelpFilePath()));
    EXPECT_EQ(window->HelpFile, HelpFilePath());
    QFile page(HelpFilePath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("Orvel Professional Ohje"));
    page.close();

    // Puts foreign text in the page's place; a second writing by the help would replace it and
    // fail the last read.
    ASSERT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
    page.write("<p>oma</p>");
    page.close();
    opens = false;
    window->TBOhjeet->trigger();
    EXPECT_EQ(opened.size(), 2u);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), QByteArray("<p>oma</p>"));
    // One text in all: the first, successful opening showed no message.
    EXPECT_EQ(
        presenter.texts(),
        std::vector<QString>{QStringLiteral("Ohjetta ei voi avata selaimeen. Ohjesivu on kirjoitettu tiedostoon:\n") +
                             HelpFilePath()});
}

// On a machine without a browser xdg-open starts and then fails: the user is
// told where the page was written.
TEST_F(MainWindowTest, HelpNamesThePageWhenTheDesktopHelperFails) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    QFile helper(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(helper.open(QIODevice::WriteOnly));
    // /bin/sh is named by its absolute path because PATH will hold nothing but this directory; the
    // nonzero exit status stands for a helper that ran and failed.
    helper.write("#!/bin/sh\nexit 3\n");
    helper.close();
    // Without the execute permission the script could not start at all, which is a different
    // failure from the one tested.
    helper.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    const ScopedOverride<HelpOpener> desktop(SetHelpOpener, {});
    window->MenuHOhje->trigger();
    // The environment belongs to the whole process, so it is put back before the wait and before
    // later tests.
    qputenv("PATH", path);
    // The helper's failure arrives after trigger() has returned, so events are processed until a
    // text appears. Each pass waits at most 100 ms and the whole loop about 30 seconds; if nothing
    // comes, the comparison fails instead of the test hanging.
    const QDeadlineTimer deadline(30000);
    while (presenter.texts().empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(
        presenter.texts(),
        std::vector<QString>{QStringLiteral("Ohjetta ei voi avata selaimeen. Ohjesivu on kirjoitettu tiedostoon:\n") +
                             HelpFilePath()});
}

} // namespace
} // namespace orvel
