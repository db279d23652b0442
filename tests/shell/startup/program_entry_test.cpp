/*
 * Runs the program's entry without a display, expecting exit code 1 and a Finnish reason on
 * stderr, and checks that Qt's own texts turn Finnish on the running application.
 */
#include "shell/startup/program_entry.h"

#include "shell/startup/qt_translations.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Without any display the program must explain itself instead of aborting.
TEST(ProgramEntry, NoDisplayExitsWithMessage) {
    const char* saved = std::getenv("QT_QPA_PLATFORM");
    // Copied before unsetenv, since the pointer from getenv need not stay valid once the
    // environment changes.
    std::string keep = saved ? saved : "";
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(orvel::DisplayAvailable());
    char name[] = "orvel";
    char* argv[] = {name, nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(orvel::RunProgram(1, argv), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("näyttöä"), std::string::npos);
    if (saved)
        setenv("QT_QPA_PLATFORM", keep.c_str(), 1);
}

// Qt's own buttons and dialogs speak Finnish with the program.
TEST(ProgramEntry, QtsOwnTextsAreFinnish) {
    QCoreApplication& application = *QCoreApplication::instance();
    ASSERT_TRUE(orvel::InstallQtTranslations(application));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Ei"));
    // The installed translators are found as children of the application and taken off again, so
    // later tests in this process do not get Finnish texts.
    for (QTranslator* translator : application.findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace
