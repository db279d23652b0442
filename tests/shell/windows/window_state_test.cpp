#include "shell/windows/window_state_store.h"

#include "core/settings_values.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/screen_fit.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace orvel {
namespace {

TEST(WindowState, SectionNames) {
    EXPECT_EQ(WindowStateSection(37), QStringLiteral("Ikkuna37"));
    EXPECT_EQ(WindowStateSection(205), QStringLiteral("Ikkuna205"));
    EXPECT_STREQ(kMainWindowSection, "Ohjelma");
}

// The store sits in the start directory, whatever the current directory
// becomes later (a file dialog may change it).
TEST(WindowState, PathFixedAtStart) {
    const QString savedStart = StartDirectory();
    const QString savedCurrent = QDir::currentPath();
    test::TempDataDir start;
    test::TempDataDir elsewhere;
    ResetSettings(start.path());
    QDir::setCurrent(elsewhere.path());
    EXPECT_EQ(WindowStatePath(), start.filePath(QStringLiteral("OrvIkkuna")));
    QDir::setCurrent(savedCurrent);
    ResetSettings(savedStart);
}

TEST(WindowState, StoresPositionAndKeepsOtherEntries) {
    test::TempDataDir dir;
    const QString path = dir.filePath(QStringLiteral("OrvIkkuna"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Ohjelma]\r\nLeft=5\r\nTop=6\r\n[Ikkuna37]\r\nOma=x\r\n");
    }
    WindowStateStore store(path);
    EXPECT_FALSE(store.Position(QStringLiteral("Ikkuna3")).has_value());
    EXPECT_TRUE(store.Store(QStringLiteral("Ikkuna37"), QPoint(120, 80), QSize(640, 400)));
    EXPECT_TRUE(store.Store(QStringLiteral("Ikkuna3"), QPoint(-10, 20)));

    EXPECT_EQ(store.Position(QStringLiteral("Ikkuna37")), QPoint(120, 80));
    EXPECT_EQ(store.Size(QStringLiteral("Ikkuna37")), QSize(640, 400));
    EXPECT_EQ(store.Position(QStringLiteral("Ikkuna3")), QPoint(-10, 20));
    EXPECT_FALSE(store.Size(QStringLiteral("Ikkuna3")).has_value());
    EXPECT_EQ(store.Position(QStringLiteral("Ohjelma")), QPoint(5, 6));

    IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Ikkuna37"), QStringLiteral("Oma"), {}), QStringLiteral("x"));
}

TEST(WindowState, UnwritableStoreFailsQuietly) {
    test::TempDataDir dir;
    WindowStateStore store(dir.filePath(QStringLiteral("missing/OrvIkkuna")));
    EXPECT_FALSE(store.Store(QStringLiteral("Ikkuna1"), QPoint(1, 1)));
    QWidget window;
    EXPECT_FALSE(store.Restore(QStringLiteral("Ikkuna1"), &window));
}

// A window closed at one place opens there again at the same size, also
// after many opens (the frame's place is stored and given back as the frame's,
// so nothing drifts by a title bar); a place that would hang off the screen,
// or lies on no screen at all (a display that is gone), is moved wholly onto
// the screen, with room for the frame.
TEST(WindowState, KeeperRestoresWhereTheWindowWasClosedAndOnTheScreen) {
    test::TempDataDir dir;
    const QString path = dir.filePath(QStringLiteral("OrvIkkuna"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint place = area.topLeft() + QPoint(40, 60);
    {
        QWidget window;
        auto* keeper = new FormStateKeeper(&window, true, path);
        EXPECT_FALSE(keeper->Activate(WindowStateSection(37)));
        window.move(place);
        window.resize(300, 200);
        window.show();
        QCoreApplication::processEvents();
        window.close();
    }
    for (int open = 0; open < 3; ++open) {
        QWidget window;
        auto* keeper = new FormStateKeeper(&window, true, path);
        EXPECT_TRUE(keeper->Activate(WindowStateSection(37)));
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.frameGeometry().topLeft(), place) << open;
        EXPECT_EQ(window.size(), QSize(300, 200)) << open;
        window.close();
    }

    struct Case {
        QPoint stored;
        QSize size;
    };
    const Case cases[] = {
        {area.bottomLeft() + QPoint(100, -50), QSize(300, 200)},  // the order lists' 575 + 440 on 1000 pixels
        {area.bottomRight() + QPoint(500, 500), QSize(300, 200)}, // on no screen
        {area.topLeft() - QPoint(50, 50), QSize(300, 200)},
        {area.topLeft(), area.size() + QSize(200, 200)}, // larger than the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.x() << "," << c.stored.y());
        WindowStateStore(path).Store(WindowStateSection(38), c.stored, c.size);
        QWidget window;
        auto* keeper = new FormStateKeeper(&window, true, path);
        EXPECT_TRUE(keeper->Activate(WindowStateSection(38)));
        // Not shown yet: a title bar of 30 and borders of 2 are allowed for.
        const QRect frame(window.pos(), window.size().grownBy(QMargins(2, 30, 2, 2)));
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        window.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(area.contains(window.frameGeometry()));
    }
}

// A window the window manager pushed partly above or left of the screen (a
// maximised or oversized window's frame) is kept where its title bar is on
// the screen.
TEST(WindowState, AWindowOffTheScreensEdgeIsStoredWithItsTitleBarOnTheScreen) {
    test::TempDataDir dir;
    const QString path = dir.filePath(QStringLiteral("OrvIkkuna"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        QPoint place;
        QSize size;
    } cases[] = {
        {area.topLeft() - QPoint(5, 5), QSize(300, 200)},
        {area.topLeft() - QPoint(5, 5), area.size() + QSize(10, 10)},
        {area.topLeft() + QPoint(30, -20), QSize(300, 200)},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.resize(c.size);
        window.move(c.place);
        window.show();
        QCoreApplication::processEvents();
        window.move(c.place);
        const WindowStateStore store(path);
        ASSERT_TRUE(store.Save(WindowStateSection(80), &window, true));
        const std::optional<QPoint> kept = store.Position(WindowStateSection(80));
        ASSERT_TRUE(kept.has_value());
        EXPECT_GE(kept->y(), area.top()) << c.place.y();
        EXPECT_GE(kept->x(), area.left()) << c.place.x();
        EXPECT_TRUE(area.contains(*kept));
        EXPECT_EQ(store.Size(WindowStateSection(80)), c.size);
    }
}

// A window shown for the first time, with no place kept, lies wholly on the
// screen with its frame: a frame not known yet at the show is allowed for.
TEST(WindowState, AWindowTallerThanTheRoomBelowItIsMovedUpWithItsFrame) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.move(area.left() + 10, area.bottom() - 300);
    window.resize(200, 400);
    KeepOnScreen(&window); // before the show: the frame is estimated
    EXPECT_TRUE(area.contains(QRect(window.pos(), window.size().grownBy(QMargins(2, 30, 2, 2)))));
    window.show();
    QCoreApplication::processEvents();
    window.move(area.left() + 10, area.bottom() - 300);
    KeepOnScreen(&window); // shown: the frame the platform reports
    EXPECT_TRUE(area.contains(window.frameGeometry()));
    EXPECT_EQ(window.size(), QSize(200, 400));
}

// A splitter's position is kept beside the window's place; an entry that
// cannot be used (unreadable, negative, another number of sections) leaves
// the splitter where the window put it.
TEST(WindowState, KeeperKeepsSplitterPositionsAndSkipsUnusableEntries) {
    test::TempDataDir dir;
    const QString path = dir.filePath(QStringLiteral("OrvIkkuna"));
    const QString section = WindowStateSection(84);
    const auto open = [&](QWidget& window) {
        auto* splitter = new QSplitter(Qt::Horizontal, &window);
        splitter->setObjectName(QStringLiteral("SplitForm"));
        splitter->addWidget(new QWidget(splitter));
        splitter->addWidget(new QWidget(splitter));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(splitter);
        splitter->setSizes({200, 200});
        auto* keeper = new FormStateKeeper(&window, true, path);
        keeper->Activate(section);
        keeper->KeepSplitter(splitter);
        window.resize(400, 200);
        window.show();
        QCoreApplication::processEvents();
        return splitter;
    };
    {
        QWidget window;
        QSplitter* splitter = open(window);
        const QList<int> sizes = splitter->sizes();
        splitter->setSizes({120, sizes.value(0) + sizes.value(1) - 120});
        window.close();
    }
    ASSERT_TRUE(WindowStateStore(path).SplitterSizes(section, QStringLiteral("SplitForm")));
    EXPECT_EQ(WindowStateStore(path).SplitterSizes(section, QStringLiteral("SplitForm"))->value(0), 120);
    {
        QWidget window;
        EXPECT_EQ(open(window)->sizes().value(0), 120);
    }
    for (const char* stored : {"abc", "-5,300", "120", "100,100,100"}) {
        IniFile ini(path);
        ASSERT_TRUE(ini.Load());
        ini.WriteString(section, QStringLiteral("SplitForm"), QString::fromLatin1(stored));
        ini.Save();
        QWidget window;
        QSplitter* splitter = open(window);
        const QList<int> sizes = splitter->sizes();
        EXPECT_EQ(sizes.value(0), sizes.value(1)) << stored;
    }
}

} // namespace
} // namespace orvel
