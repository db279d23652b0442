#include "tests/shell/startup_fixture.h"

#include "core/message_catalogue.h"
#include "data/settings_tables.h"
#include "platform/ini/ini_file.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace orvel {
namespace {

using test::StartupFixture;

QString ErrorText(int code, const QString& text = {}) {
    return ComposeMessage(MessageBoxKind::Error, code, text);
}

// HOME for one test, so the default data directory is a temporary one.
class HomeGuard {
public:
    explicit HomeGuard(const QString& home) : previous_(qEnvironmentVariable("HOME")) {
        qputenv("HOME", home.toLocal8Bit());
    }
    ~HomeGuard() { qputenv("HOME", previous_.toLocal8Bit()); }

private:
    QString previous_;
};

class StartupTest : public StartupFixture {};

// A working directory without a settings file: the program writes one that
// points at ~/OrvelData, the store fills the new data directory, and the main
// window starts with no question, no login and the main user's rights.
TEST_F(StartupTest, FirstStartPreparesEverything) {
    test::TempDataDir home;
    HomeGuard homeGuard(home.path());
    QFile::remove(SettingsFilePath());
    ResetSettings(workPath());

    ASSERT_TRUE(PrepareFirstStart());
    const QString dataDirectory = home.path() + QStringLiteral("/OrvelData");
    EXPECT_TRUE(QFileInfo::exists(SettingsFilePath()));
    EXPECT_TRUE(QDir(dataDirectory).exists());
    EXPECT_TRUE(QDir(workPath() + QStringLiteral("/RAPORTTI")).exists());

    TVEK3ProfApp& window = Start();
    EXPECT_TRUE(window.StartupOk);
    EXPECT_TRUE(window.LoginDone);
    EXPECT_EQ(presenter.count(), 0) << presenter.texts().front().toStdString();
    EXPECT_EQ(Settings().SalesDirectory, dataDirectory);
    EXPECT_EQ(Settings().DatabaseVersion, kRequiredDatabaseVersion);
    EXPECT_EQ(GetSession()->User->Level, 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Orvel Professional "));
    EXPECT_FALSE(window.MenuTLogin->isEnabled());
    EXPECT_TRUE(window.MenuEAlvkorotus->isVisible());
    EXPECT_TRUE(window.MenuEN3->isVisible());
    // The older store's aliases were registered on the data directory.
    EXPECT_EQ(QDir(AliasDirectory(Settings().SalesAlias)).canonicalPath(), QDir(dataDirectory).canonicalPath());

    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(shownFields.empty()); // no login dialog

    // A later start finds its file and leaves it alone.
    IniFile ini(SettingsFilePath());
    ini.Load();
    ini.WriteString(QStringLiteral("OMA"), QStringLiteral("AVAIN"), QStringLiteral("arvo"));
    ini.Save();
    EXPECT_TRUE(PrepareFirstStart());
    IniFile again(SettingsFilePath());
    again.Load();
    EXPECT_EQ(again.ReadString(QStringLiteral("OMA"), QStringLiteral("AVAIN"), {}), QStringLiteral("arvo"));
}

// A company name in the store shows in the caption after the product title.
TEST_F(StartupTest, CaptionCarriesTheInvoicingName) {
    Start();
    {
        TDB3Setupdb info(GetSession()->GetDatabase());
        DatabaseInformation stored = info.Read();
        stored.invoicingName = QStringLiteral("Laskuttaja Oy");
        info.Write(stored);
    }
    EXPECT_EQ(Start().windowTitle(), QStringLiteral("Orvel Professional Laskuttaja Oy"));
}

enum class Fault { MissingDirectory, OlderDatabase, NewerDatabase, LocalShareOff };

struct FailureCase {
    const char* name;
    Fault fault;
    std::vector<QString> messages;
};

// Each failed step shows its own message, the steps after it do not run, and
// the first activation closes the program without a question.
TEST_F(StartupTest, FailedStepsStopTheStart) {
    const std::vector<FailureCase> cases = {
        {"missing data directory", Fault::MissingDirectory, {ErrorText(13, dataPath() + QStringLiteral("/puuttuu"))}},
        {"database 4516", Fault::OlderDatabase, {ErrorText(16)}},
        {"database 4518", Fault::NewerDatabase, {ErrorText(62)}},
        {"LOCAL SHARE off", Fault::LocalShareOff, {ErrorText(29)}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A working start first: the store holds version 4517 and the aliases exist.
        WriteSettingsFile(dataPath());
        ASSERT_TRUE(Start().StartupOk);
        directoriesDialogs.clear();
        switch (c.fault) {
        case Fault::MissingDirectory:
            WriteSettingsFile(dataPath() + QStringLiteral("/puuttuu"));
            QFile::remove(StoreConfigurationPath());
            break;
        case Fault::OlderDatabase:
        case Fault::NewerDatabase: {
            TDB3Setupdb info(GetSession()->GetDatabase());
            DatabaseInformation stored = info.Read();
            stored.version = c.fault == Fault::OlderDatabase ? 4516 : 4518;
            info.Write(stored);
            break;
        }
        case Fault::LocalShareOff: {
            StoreConfiguration configuration;
            configuration.Load();
            configuration.SetInitValue(QString::fromLatin1(LocalShareNode), QStringLiteral("FALSE"));
            configuration.Save();
            break;
        }
        }

        TVEK3ProfApp& window = Start();
        EXPECT_FALSE(window.StartupOk);
        EXPECT_TRUE(window.LoginDone);
        EXPECT_EQ(presenter.texts(), c.messages);
        // No login decision was made: the user is still nobody.
        EXPECT_EQ(GetSession()->User->Level, 9);
        EXPECT_EQ(directoriesDialogs, c.fault == Fault::MissingDirectory ? std::vector<int>{1} : std::vector<int>{});
        if (c.fault == Fault::MissingDirectory) {
            // The steps after the settings did not run: no store configuration was written.
            EXPECT_FALSE(QFileInfo::exists(StoreConfigurationPath()));
        }

        window.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(presenter.count(), static_cast<int>(c.messages.size())); // closed without a question
        EXPECT_TRUE(shownFields.empty());

        if (c.fault == Fault::LocalShareOff) {
            // Switched on by the failed start: the next one goes through.
            presenter.clear();
            EXPECT_TRUE(Start().StartupOk);
            EXPECT_EQ(presenter.count(), 0);
        }
        if (c.fault == Fault::OlderDatabase || c.fault == Fault::NewerDatabase) {
            TDB3Setupdb info(GetSession()->GetDatabase());
            DatabaseInformation stored = info.Read();
            stored.version = kRequiredDatabaseVersion;
            info.Write(stored);
        }
    }
}

// VAT codes of the register are in the VAT table once the start has run.
TEST_F(StartupTest, VatTableLoadedAtStart) {
    Start();
    TVEK3Database* database = GetSession()->GetDatabase();
    database->Connection().Execute(
        QStringLiteral("insert into ALVKOODI (ALVKOODIID, ALVTUNNUS, ALVPROS, ALVSISPROS, TILA, TAPAHTUMA) "
                       "values (?, ?, ?, ?, 0, 0)"),
        {1, 2, 2400, 0});
    ASSERT_TRUE(Start().StartupOk);
    EXPECT_DOUBLE_EQ(VatRateOf(2).vatPercent, 24.0);
}

} // namespace
} // namespace orvel
