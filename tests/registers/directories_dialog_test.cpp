#include "registers/directories_dialog.h"

#include "core/message_catalogue.h"
#include "data/settings/store_configuration.h"
#include "tests/registers/settings_dialog_fixture.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace orvel {
namespace {

class DirectoriesDialogTest : public test::SettingsDialogFixture {};

TEST_F(DirectoriesDialogTest, ClosingWithoutChangesAsksNothing) {
    TUIA4Hakemisto dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Hakemistot"));
    EXPECT_EQ(dialog.PageControl->tabText(0), QStringLiteral("Hakemistot"));
    EXPECT_EQ(dialog.EditMyyntihak->text(), dataPath());
    EXPECT_TRUE(Close(dialog));
    EXPECT_EQ(presenter.count(), 0);
}

// Any change, the e-invoice directory too, asks before closing: Cancel stays
// with the typed text, No closes and stores nothing.
TEST_F(DirectoriesDialogTest, UnsavedChangeAsksAndNoStoresNothing) {
    const QByteArray iniBefore = IniBytes();
    const QString before = Settings().FinvoiceDirectory;
    TUIA4Hakemisto dialog(nullptr);
    dialog.EditFinv->setText(workPath() + QStringLiteral("/verkkolaskut"));

    presenter.Answer(kResultCancel);
    EXPECT_FALSE(Close(dialog));
    EXPECT_EQ(presenter.last().text, test::kUnsavedQuestion);
    EXPECT_EQ(dialog.EditFinv->text(), workPath() + QStringLiteral("/verkkolaskut"));

    presenter.Answer(kResultNo);
    EXPECT_TRUE(Close(dialog));
    EXPECT_EQ(Settings().FinvoiceDirectory, before);
    EXPECT_EQ(IniBytes(), iniBefore);
}

TEST_F(DirectoriesDialogTest, RequiredDirectories) {
    TUIA4Hakemisto dialog(nullptr);
    dialog.EditMyyntihak->clear();
    EXPECT_FALSE(Save(dialog));
    EXPECT_EQ(presenter.last().text, ComposeMessage(MessageBoxKind::Error, 5));
    EXPECT_EQ(Settings().SalesDirectory, dataPath());

    dialog.EditMyyntihak->setText(dataPath());
    dialog.EditFinv->clear(); // may be empty
    presenter.clear();
    EXPECT_TRUE(Save(dialog));
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_EQ(IniValue(QStringLiteral("HAKEMISTO"), QStringLiteral("FINVOICEHAK")), QString());
}

// Data directories lose one trailing separator; the network directory is kept
// as typed; every directory is created; the aliases are rebuilt.
TEST_F(DirectoriesDialogTest, SavedAsTypedWithoutTrailingSeparator) {
    TUIA4Hakemisto dialog(nullptr);
    const QString work = workPath() + QStringLiteral("/uusi/tyo");
    dialog.EditTyohak->setText(work + QStringLiteral("/"));
    dialog.EditDochak->setText(workPath() + QStringLiteral("/dokumentit\\"));
    dialog.EditVerkkohak->setText(QStringLiteral("/"));
    dialog.EditAliasVar->setText(QStringLiteral("UusiVarasto"));
    ASSERT_TRUE(Save(dialog));

    EXPECT_EQ(Settings().WorkDirectory, work);
    EXPECT_EQ(IniValue(QStringLiteral("HAKEMISTO"), QStringLiteral("TYÖHAK")), work);
    EXPECT_EQ(IniValue(QStringLiteral("HAKEMISTO"), QStringLiteral("DOKUMHAK")),
              workPath() + QStringLiteral("/dokumentit"));
    EXPECT_EQ(IniValue(QStringLiteral("HAKEMISTO"), QStringLiteral("VERKKOHAK")), QStringLiteral("/"));
    EXPECT_EQ(IniValue(QStringLiteral("HAKEMISTO"), QStringLiteral("VARASTOALIAS")), QStringLiteral("UusiVarasto"));
    EXPECT_TRUE(QFileInfo(work).isDir());
    EXPECT_TRUE(QFileInfo(workPath() + QStringLiteral("/dokumentit")).isDir());

    StoreConfiguration configuration;
    ASSERT_TRUE(configuration.Load());
    EXPECT_FALSE(configuration.AliasExists(QStringLiteral("OrvVarastoDB")));
    EXPECT_EQ(configuration.AliasPath(QStringLiteral("UusiVarasto")), dataPath());
}

TEST(DirectoryPaths, TrailingSeparator) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"/srv/orvel/", "/srv/orvel"},
        {"/srv/orvel", "/srv/orvel"},
        {"C:\\OrvelData\\", "C:\\OrvelData"},
        {"/", "/"},
        {"C:\\", "C:\\"},
        {"", ""},
        {"a//", "a/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutTrailingSeparator(QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored)) << c.typed;
}

// A new sales directory without data: the user is asked, naming the
// directory; No stores nothing and creates nothing; Yes creates the directory
// and a data set there. The old data directory is never touched.
TEST_F(DirectoriesDialogTest, NewDataDirectoryOnlyWithTheUsersSay) {
    const QString fresh = workPath() + QStringLiteral("/uudet/tiedot");
    const QByteArray iniBefore = IniBytes();
    const QStringList oldEntries = QDir(dataPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QDateTime oldDatabaseTime = QFileInfo(dataPath() + QStringLiteral("/Orvel.db")).lastModified();

    TUIA4Hakemisto dialog(nullptr);
    dialog.EditMyyntihak->setText(fresh);
    presenter.Answer(kResultNo);
    EXPECT_FALSE(Save(dialog));
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_TRUE(presenter.last().text.contains(fresh)) << presenter.last().text.toStdString();
    EXPECT_EQ(presenter.last().buttons, MessageButtons::YesNo);
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(Settings().SalesDirectory, dataPath());
    EXPECT_EQ(IniBytes(), iniBefore);

    presenter.Answer(kResultYes);
    EXPECT_TRUE(Save(dialog));
    EXPECT_TRUE(DirectoryHoldsDataSet(fresh));
    EXPECT_EQ(IniValue(QStringLiteral("HAKEMISTO"), QStringLiteral("MYYNTIHAK")), fresh);
    EXPECT_EQ(QDir(dataPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), oldEntries);
    EXPECT_EQ(QFileInfo(dataPath() + QStringLiteral("/Orvel.db")).lastModified(), oldDatabaseTime);

    // The new data set holds the start-up defaults.
    TVEK3Database database;
    database.Connect(fresh, workPath() + QStringLiteral("/RAPORTTI"));
    CBUS3Setup setup(&database);
    EXPECT_EQ(setup.ReadStamp() >= 0, true);
    setup.Dao().Open();
    EXPECT_EQ(setup.Dao().ReadInt(35), 2300); // Alv % 23.0
}

// A directory that cannot be made: the error names it, the dialog stays open
// and neither the settings nor the file change.
TEST_F(DirectoriesDialogTest, DirectoryThatCannotBeMade) {
    QFile blocker(workPath() + QStringLiteral("/tiedosto"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray iniBefore = IniBytes();
    const QString before = Settings().DocumentDirectory;

    TUIA4Hakemisto dialog(nullptr);
    dialog.EditDochak->setText(workPath() + QStringLiteral("/tiedosto/alla"));
    EXPECT_FALSE(Save(dialog));
    EXPECT_TRUE(presenter.last().text.startsWith(QStringLiteral("Ei voitu perustaa kansiota")))
        << presenter.last().text.toStdString();
    EXPECT_EQ(Settings().DocumentDirectory, before);
    EXPECT_EQ(IniBytes(), iniBefore);
}

// Enter saves when Enter-as-Tab is off, and moves on when it is on.
TEST_F(DirectoriesDialogTest, EnterKey) {
    for (const bool enterAsTab : {false, true}) {
        SCOPED_TRACE(enterAsTab);
        Settings().EnterActsAsTab = enterAsTab;
        TUIA4Hakemisto dialog(nullptr);
        EXPECT_EQ(dialog.BtnOK->isDefault(), !enterAsTab);
        EXPECT_EQ(dialog.EnterMovesFocus, enterAsTab);
    }
}

} // namespace
} // namespace orvel
