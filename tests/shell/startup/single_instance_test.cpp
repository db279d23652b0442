#include "shell/startup/single_instance.h"

#include "tests/support/temp_data_dir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace orvel {
namespace {

// Runs the event loop until done() holds; false when that takes over 5 s.
bool RunUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    return true;
}

// Counts the raise requests that reach one copy.
struct RaiseCounter {
    explicit RaiseCounter(SingleInstance& instance) {
        QObject::connect(&instance, &SingleInstance::RaiseRequested, [this] { ++count; });
    }
    int count = 0;
};

// A second start finds the first by its lock, asks it to raise its window and
// ends; once the first has ended, a new start runs.
TEST(SingleInstance, SecondStartRaisesTheFirst) {
    test::TempDataDir dir;
    const QString base = dir.filePath(QStringLiteral("orvel-test"));
    auto first = std::make_unique<SingleInstance>(base);
    RaiseCounter raised(*first);
    ASSERT_EQ(first->Start(), SingleInstance::Outcome::First);

    SingleInstance second(base);
    EXPECT_EQ(second.Start(), SingleInstance::Outcome::Second);
    ASSERT_TRUE(RunUntil([&] { return raised.count > 0; }));
    EXPECT_EQ(raised.count, 1);

    first.reset();
    SingleInstance third(base);
    EXPECT_EQ(third.Start(), SingleInstance::Outcome::First);
}

// Anything but the raise request is dropped unanswered.
TEST(SingleInstance, OtherRequestsAreIgnored) {
    test::TempDataDir dir;
    SingleInstance first(dir.filePath(QStringLiteral("orvel-test")));
    RaiseCounter raised(first);
    ASSERT_EQ(first.Start(), SingleInstance::Outcome::First);

    for (const QByteArray& request : {QByteArray("open /etc/passwd\n"), QByteArray(64, 'x')}) {
        QLocalSocket socket;
        bool dropped = false;
        QObject::connect(&socket, &QLocalSocket::disconnected, [&] { dropped = true; });
        socket.connectToServer(first.socketPath());
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(request);
        socket.flush();
        ASSERT_TRUE(RunUntil([&] { return dropped; }));
    }
    EXPECT_EQ(raised.count, 0);
}

// A stale socket left by a killed copy does not keep a new copy from listening.
TEST(SingleInstance, StaleSocketIsReplaced) {
    test::TempDataDir dir;
    const QString base = dir.filePath(QStringLiteral("orvel-test"));
    {
        QFile stale(base + QStringLiteral(".sock"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    SingleInstance first(base);
    RaiseCounter raised(first);
    ASSERT_EQ(first.Start(), SingleInstance::Outcome::First);
    SingleInstance second(base);
    EXPECT_EQ(second.Start(), SingleInstance::Outcome::Second);
    EXPECT_TRUE(RunUntil([&] { return raised.count > 0; }));
}

// Only the lock decides: a running copy that cannot be reached (no socket,
// no window) still ends a second start.
TEST(SingleInstance, LockAloneEndsASecondStart) {
    test::TempDataDir dir;
    const QString base = dir.filePath(QStringLiteral("orvel-test"));
    QLockFile running(base + QStringLiteral(".lock"));
    ASSERT_TRUE(running.tryLock(0));
    SingleInstance second(base);
    EXPECT_EQ(second.Start(), SingleInstance::Outcome::Second);
    running.unlock();
    SingleInstance next(base);
    EXPECT_EQ(next.Start(), SingleInstance::Outcome::First);
}

TEST(SingleInstance, RaiseRestoresAMinimisedWindow) {
    QWidget window;
    window.showMinimized();
    RaiseProgramWindow(&window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

} // namespace
} // namespace orvel
