#include "core/diagnostics.h"
#include "core/settings_values.h"
#include "core/wait_cursor.h"
#include "platform/ui/busy_cursor.h"
#include "tests/support/process_state_guard.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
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
    // The program keeps its own files (window states, settings, the store
    // configuration) in its start directory. A test that sets no start
    // directory of its own starts in one of the run, so nothing lands in the
    // checkout or the build tree.
    QTemporaryDir startDirectory;
    if (!startDirectory.isValid()) {
        fprintf(stderr, "no temporary start directory: %s\n", qPrintable(startDirectory.errorString()));
        return EXIT_FAILURE;
    }
    // Nor in the home directory of whoever runs the tests: the default data
    // directory lies under it, and a test that opens the session without a
    // data set of its own would otherwise write into the real one.
    QTemporaryDir home;
    if (!home.isValid()) {
        fprintf(stderr, "no temporary home directory: %s\n", qPrintable(home.errorString()));
        return EXIT_FAILURE;
    }
    setenv("HOME", qPrintable(home.path()), 1);
    orvel::ResetSettings(startDirectory.path());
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
