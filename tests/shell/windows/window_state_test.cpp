#include "shell/windows/window_state_store.h"

#include "core/settings_values.h"
#include "platform/ini/ini_file.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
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

// A window closed at one place opens there again; a place on no screen (a
// display that is gone) is not used.
TEST(WindowState, KeeperRestoresWhereTheWindowWasClosed) {
    test::TempDataDir dir;
    const QString path = dir.filePath(QStringLiteral("OrvIkkuna"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint place = screen.topLeft() + QPoint(40, 30);
    {
        QWidget window;
        auto* keeper = new FormStateKeeper(&window, false, path);
        EXPECT_FALSE(keeper->Activate(WindowStateSection(37)));
        window.move(place);
        window.show();
        window.close();
    }
    {
        QWidget window;
        auto* keeper = new FormStateKeeper(&window, false, path);
        EXPECT_TRUE(keeper->Activate(WindowStateSection(37)));
        EXPECT_EQ(window.pos(), place);
    }
    WindowStateStore(path).Store(WindowStateSection(38), screen.bottomRight() + QPoint(500, 500));
    QWidget window;
    window.move(place);
    auto* keeper = new FormStateKeeper(&window, false, path);
    EXPECT_FALSE(keeper->Activate(WindowStateSection(38)));
    EXPECT_EQ(window.pos(), place);
}

} // namespace
} // namespace orvel
