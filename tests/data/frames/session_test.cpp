/*
 * Checks the life of the shared session object: it is made on first request, hands out database
 * modules that are made on demand, and is made anew after FreeSession. Settings are changed before
 * the getter that reads them is called, since a getter does its work on first use. The order in
 * which modules are freed is observed through Qt's destroyed signal. The last tests cover a
 * connection that fails and the building of a user's display name.
 */
#include "data/session.h"

#include "data/frames/table_frame.h"

#include "core/settings_values.h"
#include "platform/store/store_error.h"
#include "tests/support/temp_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QObject>

#include <vector>

namespace orvel {
namespace {

class SessionTest : public ::testing::Test {
protected:
    test::TempSession dir_;
};

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void ExpectFresh(const CVEK3Istunto& session) {
    ASSERT_NE(session.User, nullptr);
    EXPECT_EQ(session.User->Level, 9);
    EXPECT_EQ(session.User->HENKKUNTA, nullptr);
    ASSERT_NE(session.Rights, nullptr);
    EXPECT_EQ(session.Rights->ModifyLevel, 9);
    EXPECT_EQ(session.Rights->EditLevel, 9);
    EXPECT_EQ(session.Rights->AddLevel, 9);
    EXPECT_EQ(session.Rights->DeleteLevel, 9);
    EXPECT_EQ(session.Database, nullptr);
    EXPECT_EQ(session.ParadoxDatabase1, nullptr);
    EXPECT_EQ(session.ParadoxDatabase2, nullptr);
    EXPECT_EQ(session.ParadoxDatabase3, nullptr);
    EXPECT_EQ(session.ParadoxDatabase4, nullptr);
    EXPECT_FALSE(session.SettingsStamp.has_value());
    EXPECT_EQ(session.ReportCounter, 1000);
}

TEST_F(SessionTest, MadeOnFirstUseAndMadeAnewAfterFreeing) {
    CVEK3Istunto* first = GetSession();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetSession(), first);
    ExpectFresh(*first);

    // Changes a value in each part of the session, so that anything carried over into the next one
    // fails ExpectFresh. The two session pointers are not compared, as a new object may get the
    // old address.
    first->User->Level = 0;
    first->Rights->AddLevel = 2;
    first->ReportCounter = 1005;
    first->SettingsStamp = 1700000000;
    first->GetParadoxDatabase1();
    FreeSession();

    ExpectFresh(*GetSession());
}

TEST_F(SessionTest, FreeingWithoutASessionDoesNothing) {
    FreeSession();
    // The second call surely finds no session, whatever the first one met.
    FreeSession();
    ExpectFresh(*GetSession());
}

TEST_F(SessionTest, OlderModulesAreMadeOnceAndFreedInTheirOrder) {
    CVEK3Istunto* session = GetSession();
    std::vector<int> freed;
    // The modules are made in the order 1 to 4 but freed as 2, 3, 4, 1, so the order of freeing is
    // neither that of making nor its reverse.
    TVEK1Database* modules[] = {session->GetParadoxDatabase1(), session->GetParadoxDatabase2(),
                                session->GetParadoxDatabase3(), session->GetParadoxDatabase4()};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(modules[i], nullptr);
        for (int j = 0; j < i; ++j)
            EXPECT_NE(modules[i], modules[j]);
        // The lambda copies i but refers to freed, so freed must still exist when FreeSession
        // destroys the modules. It records i + 1, the number in the getter's name.
        QObject::connect(modules[i], &QObject::destroyed, [&freed, i] { freed.push_back(i + 1); });
    }
    EXPECT_EQ(session->GetParadoxDatabase1(), modules[0]);
    EXPECT_EQ(session->GetParadoxDatabase4(), modules[3]);

    FreeSession();
    EXPECT_EQ(freed, (std::vector<int>{2, 3, 4, 1}));
}

TEST_F(SessionTest, OnlyTheModulesMadeAreFreed) {
    CVEK3Istunto* session = GetSession();
    std::vector<int> freed;
    // Connecting makes modules 3 and 1 only. They go in the usual order 2, 3, 4, 1 with the two
    // unmade ones left out.
    QObject::connect(session->GetParadoxDatabase3(), &QObject::destroyed, [&freed] { freed.push_back(3); });
    QObject::connect(session->GetParadoxDatabase1(), &QObject::destroyed, [&freed] { freed.push_back(1); });
    FreeSession();
    EXPECT_EQ(freed, (std::vector<int>{3, 1}));
}

TEST_F(SessionTest, OlderModulesUseTheNetworkDirectorySetting) {
    // Has to be set before the next line, where the module is made.
    Settings().NetworkDirectory = "/verkko";
    EXPECT_EQ(GetSession()->GetParadoxDatabase2()->VEKSession()->NetDir(), "/verkko");
}

TEST_F(SessionTest, APrivateOlderModuleBelongsToItsCaller) {
    CVEK3Istunto* session = GetSession();
    // The caller's pointer is the owner here; the session neither hands this module out nor frees
    // it.
    std::unique_ptr<TVEK1Database> own = NewParadoxDatabase();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own.get(), session->GetParadoxDatabase1());
    EXPECT_NE(own->VEKSession()->SessionName(), session->GetParadoxDatabase1()->VEKSession()->SessionName());
    FreeSession();
    // Still usable after the session went.
    EXPECT_FALSE(own->VEKSession()->SessionName().isEmpty());
}

TEST_F(SessionTest, DatabaseIsConnectedOnFirstUseInTheSalesDirectory) {
    CVEK3Istunto* session = GetSession();
    TVEK3Database* database = session->GetDatabase();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(session->Database.get(), database);
    EXPECT_TRUE(database->Connected());
    EXPECT_EQ(database->VEKDB.Directory, Settings().SalesDirectory);
    EXPECT_EQ(session->GetDatabase(), database);
    EXPECT_TRUE(QFile::exists(Settings().SalesDirectory + "/Orvel.db"));
    // Frames built without a database take this one, and none once the session is gone.
    EXPECT_EQ(DefaultDatabase(), database);
    FreeSession();
    // A pointer kept past this point would lead frames to a destroyed database.
    EXPECT_EQ(DefaultDatabase(), nullptr);
}

TEST_F(SessionTest, FailedConnectKeepsTheModuleAndIsNotRetried) {
    // A plain file where the sales directory should be.
    QFile blocker(dir_.filePath("tiedosto"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A directory cannot be made where a plain file stands, so the connection is bound to fail.
    Settings().SalesDirectory = blocker.fileName();

    CVEK3Istunto* session = GetSession();
    // The exception comes after the module has been stored in Database, which is why the field is
    // not null afterwards.
    EXPECT_THROW(session->GetDatabase(), store::StoreError);
    ASSERT_NE(session->Database, nullptr);
    // The second call returns the same module without throwing, so a caller that got past the
    // first failure has to look at Connected.
    EXPECT_EQ(session->GetDatabase(), session->Database.get());
    EXPECT_FALSE(session->Database->Connected());
}

TEST_F(SessionTest, UserNamesComeFromTheStaffMember) {
    CVEK3Istunto* session = GetSession();
    // No staff member yet: an empty one is made and kept.
    EXPECT_EQ(session->GetUserDisplayName(), " ");
    ASSERT_NE(session->User->HENKKUNTA, nullptr);
    DO3Henkkunta* person = session->User->HENKKUNTA.get();

    person->SUKUNIMI = "  Virtanen ";
    person->ETUNIMET = " Matti Juhani ";
    // Each name is trimmed and the two are joined by one space, while the space inside the given
    // names stays. Two empty names therefore give a single space, not an empty string.
    EXPECT_EQ(session->GetUserDisplayName(), "Virtanen Matti Juhani");
    EXPECT_EQ(session->User->HENKKUNTA.get(), person);

    // A user outside the session gets an empty staff member in the same way.
    DO3Kayttaja other;
    EXPECT_EQ(GetUserPersonName(other), " ");
    EXPECT_NE(other.HENKKUNTA, nullptr);
}

} // namespace
} // namespace orvel
