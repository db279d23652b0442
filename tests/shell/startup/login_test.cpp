/*
 * Feeds scripted attempts to the login dialog and checks who gets in and what the window then
 * shows. SetUp makes one start to fill the store; tests that need a window start again so that it
 * reads the store. Each showing records its fields in shownFields and takes the next entry of
 * logins. An empty queue counts as a cancel, so entries must be queued first. Login() returns 0
 * for a user let in and 1 otherwise; level 9 means nobody is logged in.
 */
#include "tests/shell/startup/startup_fixture.h"

#include "core/message_catalogue.h"
#include "data/settings/settings_store.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace orvel {
namespace {

using test::LoginAttempt;

// Code 2 goes with an unknown id and code 1 with a wrong password.
QString LoginErrorText(int code) {
    return ComposeMessage(MessageBoxKind::Error, code);
}

// A store with login required and two users: Matti (seller, level 2) and
// Liisa (main user, level 0).
class LoginTest : public test::StartupFixture {
protected:
    void SetUp() override {
        Start();
        AddUser(11, QStringLiteral("MATTI"), QStringLiteral("salainen"), 2, QStringLiteral("Virtanen"),
                QStringLiteral("Matti"));
        AddUser(12, QStringLiteral("LIISA"), QStringLiteral("pääsy"), 0, QStringLiteral("Laine"),
                QStringLiteral("Liisa"));
        // Start() resets the settings in memory, so the flag reaches the next start only once it
        // is saved in the store.
        Settings().UserRestrictionsOn = true;
        ASSERT_EQ(SaveSettingsGroup(4), 0);
    }
};

TEST_F(LoginTest, LoginRequiredAsksAtFirstActivation) {
    TVEK3ProfApp& window = Start();
    ASSERT_TRUE(window.StartupOk);
    EXPECT_FALSE(window.LoginDone);
    EXPECT_EQ(GetSession()->User->Level, 9);
    EXPECT_TRUE(window.MenuTLogin->isEnabled());

    // Queued before the window is shown, because the first activation opens the dialog while
    // events are processed.
    logins = {{QStringLiteral("matti"), QStringLiteral("salainen")}};
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(shownFields.size(), 1u);
    EXPECT_TRUE(window.LoginDone);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(GetSession()->User->Level, 2);
    EXPECT_EQ(GetSession()->User->LOGINTUNNUS, QStringLiteral("MATTI"));
    EXPECT_EQ(window.StatusText->text(), QStringLiteral("Virtanen Matti"));
    EXPECT_EQ(presenter.count(), 0);

    // Later activations ask nothing.
    window.FormActivate();
    EXPECT_EQ(shownFields.size(), 1u);
}

// messages holds the error texts in the order shown; the whole list is compared, so an extra
// message fails the case.
struct LoginCase {
    const char* name;
    std::vector<LoginAttempt> attempts;
    int result;
    std::vector<QString> messages;
};

// At most three failures in all, of either kind; the id is matched without
// regard to case and the password's blanks are trimmed.
TEST_F(LoginTest, AttemptsAndOutcomes) {
    const QString badId = LoginErrorText(2);
    const QString badPassword = LoginErrorText(1);
    // Both kinds of failure share one count: unknown id, wrong password, unknown id make three, so
    // Login() returns 1 with the right pair still queued. A cancel also returns 1 but adds no
    // message. "Salainen" fails because the password's case counts.
    const std::vector<LoginCase> cases = {
        {"lower-case id", {{"matti", "salainen"}}, 0, {}},
        {"blanks around the password", {{"MATTI", " salain "}, {"matti", "salainen "}}, 0, {badPassword}},
        {"two unknown ids, then right", {{"x", "a"}, {"y", "b"}, {"Matti", "salainen"}}, 0, {badId, badId}},
        {"two wrong passwords, then right",
         {{"matti", "väärä"}, {"matti", "Salainen"}, {"matti", "salainen"}},
         0,
         {badPassword, badPassword}},
        {"three failures of both kinds",
         {{"x", ""}, {"matti", "väärä"}, {"y", ""}, {"matti", "salainen"}},
         1,
         {badId, badPassword, badId}},
        {"cancel", {{"", "", false}}, 1, {}},
        {"cancel after a failure", {{"matti", "x"}, {"", "", false}}, 1, {badPassword}},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new start puts the level back to 9 and clears the presenter but leaves logins and
        // shownFields alone, so each case sets those two itself.
        TVEK3ProfApp& window = Start();
        logins.assign(c.attempts.begin(), c.attempts.end());
        shownFields.clear();
        EXPECT_EQ(window.Login(), c.result);
        EXPECT_EQ(presenter.texts(), c.messages);
        EXPECT_EQ(GetSession()->User->Level, c.result == 0 ? 2 : 9);
        // The fourth attempt of the failing case was never asked for.
        if (c.result == 1 && c.attempts.size() == 4u) {
            EXPECT_EQ(shownFields.size(), 3u);
        }
    }
}

// An unknown id leaves both fields as typed; a wrong password clears only the password.
TEST_F(LoginTest, FieldsAfterAFailure) {
    TVEK3ProfApp& window = Start();
    logins = {{QStringLiteral("Tuntematon"), QStringLiteral("abc")},
              {QStringLiteral("matti"), QStringLiteral("väärä")}};
    EXPECT_EQ(window.Login(), 1); // the third showing is cancelled
    // Fields are recorded before the attempt is typed in, so entry 1 shows what the first failure
    // left and entry 2 what the second left.
    ASSERT_EQ(shownFields.size(), 3u);
    EXPECT_EQ(shownFields[1].id, QStringLiteral("Tuntematon"));
    EXPECT_EQ(shownFields[1].password, QStringLiteral("abc"));
    EXPECT_EQ(shownFields[2].id, QStringLiteral("matti"));
    EXPECT_EQ(shownFields[2].password, QString());
}

// Three failures at the first activation end the program without a question.
TEST_F(LoginTest, ThreeFailuresCloseTheProgram) {
    TVEK3ProfApp& window = Start();
    logins = {{"a", ""}, {"b", ""}, {"matti", "x"}};
    window.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{LoginErrorText(2), LoginErrorText(2), LoginErrorText(1)}));
    EXPECT_EQ(GetSession()->User->Level, 9);
}

// "Kirjaudu" and cancel keep the user who was logged in, and the status line shows it.
TEST_F(LoginTest, LoginAgainFromTheMenu) {
    TVEK3ProfApp& window = Start();
    logins = {{"liisa", "pääsy"}};
    ASSERT_EQ(window.Login(), 0);
    EXPECT_EQ(GetSession()->User->Level, 0);
    // Emptied so that the check after the cancel proves the text was written again and not just
    // left over.
    window.StatusText->clear();

    logins = {{"", "", false}};
    window.MenuTLogin->trigger();
    EXPECT_EQ(GetSession()->User->LOGINTUNNUS, QStringLiteral("LIISA"));
    EXPECT_EQ(window.StatusText->text(), QStringLiteral("Laine Liisa"));

    logins = {{"matti", "salainen"}};
    window.MenuTLogin->trigger();
    EXPECT_EQ(GetSession()->User->Level, 2);
    EXPECT_EQ(window.StatusText->text(), QStringLiteral("Virtanen Matti"));
}

// QLineEdit cuts setText to its maximum length, so these limits bind the scripted attempts too:
// "Tuntematon" has ten characters and fits the id field's twelve.
TEST_F(LoginTest, DialogControls) {
    TVEK3Login dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kirjottaudu Zudivuda"));
    EXPECT_EQ(dialog.LblKayttaja->text(), QStringLiteral("Käyttäjätunnus"));
    EXPECT_EQ(dialog.LblSalasana->text(), QStringLiteral("Salasana"));
    EXPECT_EQ(dialog.EditTunnus->maxLength(), 12);
    EXPECT_EQ(dialog.EditSalasana->maxLength(), 8);
    EXPECT_EQ(dialog.EditSalasana->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.GetEnterAsTab(), 1);
    EXPECT_TRUE(dialog.ButtonOk->isDefault());
}

} // namespace
} // namespace orvel
