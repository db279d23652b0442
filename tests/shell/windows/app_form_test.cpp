#include "shell/windows/app_form.h"

#include "core/settings_values.h"
#include "data/registers/register_registries.h"
#include "data/session.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/temp_data_dir.h"

#include <QApplication>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>

namespace orvel {
namespace {

// A main window whose start-up operations only record their calls and give
// the results a test chose.
class StubAppform final : public TVEK3Appform {
public:
    int Login() override {
        calls += "L";
        return loginResult;
    }
    int CheckConfiguration() override {
        calls += "C";
        return failing == 'C';
    }
    int OpenSession() override {
        calls += "S";
        return failing == 'S';
    }
    int LoadVatCodes() override {
        calls += "V";
        return failing == 'V';
    }
    int CheckDatabaseVersion() override {
        calls += "D";
        // The login decision has not been made yet when the version is checked.
        levelAtVersionCheck = GetSession()->User->Level;
        return failing == 'D';
    }

    char failing = 0;
    int loginResult = 0;
    int levelAtVersionCheck = -1;
    std::string calls;
};

class AppformTest : public ::testing::Test {
protected:
    AppformTest() : start_(dir_.path()) {
        QApplication::setQuitOnLastWindowClosed(false);
        FreeSession();
    }
    ~AppformTest() override {
        ResetRegisterRegistries();
        FreeSession();
    }

    test::TempDataDir dir_;
    test::StartDirectoryGuard start_;
    test::ScriptedPresenter presenter;
};

// The steps run in their fixed order, each only after the one before it
// succeeded; the login decision falls between the version check and the VAT
// table, and any failure leaves the program to close at first activation.
TEST_F(AppformTest, StartupStepsInOrder) {
    struct Case {
        const char* name;
        char failing;
        bool loginRequired;
        const char* calls;
        bool startupOk;
        bool loginDone;
        int userLevel;
    };
    const Case cases[] = {
        {"all pass, no login", 0, false, "CSDV", true, true, 0},
        {"all pass, login required", 0, true, "CSDV", true, false, 9},
        {"settings fail", 'C', false, "C", false, true, 9},
        {"store configuration fails", 'S', false, "CS", false, true, 9},
        {"version fails", 'D', true, "CSD", false, true, 9},
        {"VAT table fails, no login", 'V', false, "CSDV", false, true, 0},
        {"VAT table fails, login required", 'V', true, "CSDV", false, true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeSession();
        Settings().UserRestrictionsOn = c.loginRequired;
        StubAppform window;
        window.failing = c.failing;
        EXPECT_EQ(window.Startup(), c.startupOk);
        EXPECT_EQ(window.calls, c.calls);
        EXPECT_EQ(window.StartupOk, c.startupOk);
        EXPECT_EQ(window.LoginDone, c.loginDone);
        EXPECT_EQ(GetSession()->User->Level, c.userLevel);
        if (window.calls.find('D') != std::string::npos) {
            EXPECT_EQ(window.levelAtVersionCheck, 9);
        }
        EXPECT_EQ(presenter.count(), 0); // the frame itself shows nothing
    }
}

// The first activation runs the due login once; a failed login or a failed
// start-up closes the window without the quit question.
TEST_F(AppformTest, FirstActivation) {
    struct Case {
        const char* name;
        char failing;
        bool loginRequired;
        int loginResult;
        const char* calls; // start-up steps, then L for each login
        bool staysOpen;
    };
    const Case cases[] = {
        {"login succeeds", 0, true, 0, "CSDVL", true},
        {"login cancelled or failed", 0, true, 1, "CSDVL", false},
        {"no login required", 0, false, 0, "CSDV", true},
        {"failed start-up", 'D', true, 0, "CSD", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeSession();
        Settings().UserRestrictionsOn = c.loginRequired;
        presenter.clear();
        StubAppform window;
        window.failing = c.failing;
        window.loginResult = c.loginResult;
        window.Startup();
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.isVisible(), c.staysOpen);
        EXPECT_EQ(presenter.count(), 0);
        // Later activations neither log in again nor close.
        window.FormActivate();
        EXPECT_EQ(window.calls, c.calls);
        EXPECT_EQ(window.isVisible(), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_TRUE(window.LoginDone);
            EXPECT_TRUE(window.AskOnClose);
        }
    }
}

} // namespace
} // namespace orvel
