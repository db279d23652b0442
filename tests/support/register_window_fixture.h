#pragma once

#include "data/session.h"
#include "tests/support/register_fixture.h"
#include "tests/support/start_directory_guard.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace orvel::test {

// A register window test: a fresh database as the session's, the session
// user at the given level, the window-state store in the test's directory.
class RegisterWindowFixture : public RegisterFixture {
protected:
    RegisterWindowFixture() : startDirectory_(store.path()) {
        // Making the session points the frames at its database: point them back.
        GetSession();
        SetDefaultDatabaseProvider([this] { return &store.database; });
        SetUserLevel(0);
    }
    ~RegisterWindowFixture() override { FreeSession(); }

    static void SetUserLevel(int level) { GetSession()->User->Level = static_cast<std::int16_t>(level); }

    // Runs script on the next modal window (the editor, a prompt) once it is
    // shown; the script must close it.
    static void OnNextModal(std::function<void(QWidget*)> script) {
        QTimer::singleShot(0, [script = std::move(script)] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr) << "no modal window is open";
            script(modal);
        });
    }

private:
    StartDirectoryGuard startDirectory_;
};

} // namespace orvel::test
