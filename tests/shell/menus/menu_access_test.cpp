#include "tests/shell/startup/startup_fixture.h"

#include "core/message_catalogue.h"
#include "data/settings/settings_store.h"

namespace orvel {
namespace {

class MenuAccessTest : public test::StartupFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Start().StartupOk); }
};

// A command runs when its required level is not below the user's level.
TEST_F(MenuAccessTest, RequiredLevelAgainstTheUser) {
    const QString refused = ComposeMessage(MessageBoxKind::Notice, 4);
    ASSERT_EQ(refused, QStringLiteral("Ei käyttöoikeuksia."));
    for (const std::int16_t userLevel : {0, 1, 2, 3, 9}) {
        GetSession()->User->Level = userLevel;
        for (int required = 0; required <= 4; ++required) {
            SCOPED_TRACE(testing::Message() << "user " << userLevel << ", required " << required);
            presenter.clear();
            const bool allowed = required >= userLevel;
            EXPECT_EQ(window->CheckMenuAccess(required), allowed);
            EXPECT_EQ(presenter.texts(), allowed ? std::vector<QString>{} : std::vector<QString>{refused});
        }
    }
}

// Another copy's settings save reaches this copy at its next permitted
// command, once; a refused command reloads nothing.
TEST_F(MenuAccessTest, ChangedStampReloadsTheSettings) {
    CVEK3Istunto* session = GetSession();
    session->User->Level = 2;
    Settings().PenaltyInterestPercent = 11.5;
    ASSERT_EQ(SaveSettingsGroup(7), 0); // records the new stamp in this session
    const std::int64_t stored = *session->SettingsStamp;

    struct Case {
        const char* name;
        std::optional<std::int64_t> seen;
        int required;
        bool reloads;
    };
    const std::vector<Case> cases = {
        {"same stamp", stored, 4, false},
        {"older stamp seen", stored - 1, 4, true},
        {"newer stamp seen (clock of the other copy behind)", stored + 1, 4, true},
        {"nothing seen yet", std::nullopt, 4, true},
        {"refused command", stored - 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().PenaltyInterestPercent = 13.0;
        session->SettingsStamp = c.seen;
        window->CheckMenuAccess(c.required);
        EXPECT_EQ(Settings().PenaltyInterestPercent, c.reloads ? 11.5 : 13.0);
        if (c.reloads) {
            EXPECT_EQ(session->SettingsStamp, stored);
            // Only once: the next command finds the stamp it has seen.
            Settings().PenaltyInterestPercent = 13.0;
            window->CheckMenuAccess(c.required);
            EXPECT_EQ(Settings().PenaltyInterestPercent, 13.0);
        }
    }
}

} // namespace
} // namespace orvel
