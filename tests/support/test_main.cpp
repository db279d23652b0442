#include "core/diagnostics.h"
#include "core/wait_cursor.h"
#include "platform/ui/busy_cursor.h"
#include "tests/support/process_state_guard.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// One QApplication for every test executable, on the offscreen platform, so
// widget tests and event-driven code run without a display.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Record-lock messages name the holder's user, by default the login name
    // of the environment: the tests name theirs where they check it.
    unsetenv("USER");
    unsetenv("LOGNAME");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // The wait cursor as the program shows it.
    orvel::SetWaitCursorHook(orvel::ShowOverrideWaitCursor);
    // A programming error (an unknown field, say) fails the test that made it,
    // whatever result code the code around it turned it into.
    orvel::SetProgrammingErrorHandler(
        [](const QString& what) { ADD_FAILURE() << "programming error: " << what.toStdString(); });
    const std::shared_ptr<void> run = orvel::test::PrepareTestRun();
    testing::UnitTest::GetInstance()->listeners().Append(new orvel::test::ProcessStateGuard);
    return RUN_ALL_TESTS();
}
