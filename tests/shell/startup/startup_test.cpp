#include "tests/shell/startup/startup_fixture.h"

#include "core/message_catalogue.h"
#include "data/settings/settings_tables.h"
#include "platform/ini/ini_file.h"
#include "platform/store/connection.h"
#include "shell/windows/window_state_store.h"
#include "tests/support/file_modes_binding.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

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
        DatabaseInformationTable info(GetSession()->GetDatabase());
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
            DatabaseInformationTable info(GetSession()->GetDatabase());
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
            DatabaseInformationTable info(GetSession()->GetDatabase());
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

namespace orvel {
namespace {

// What a start may not change: the settings file (kind, link target, bytes)
// and every file of the data directory.
struct FilesState {
    bool present = false;
    bool directory = false;
    QString linkTarget;
    QByteArray bytes;
    QStringList dataFiles;
    bool operator==(const FilesState&) const = default;
};

FilesState StateOf(const QString& settingsFile, const QString& dataDirectory) {
    FilesState state;
    const QFileInfo info(settingsFile);
    state.present = info.exists() || info.isSymLink();
    state.directory = info.isDir();
    state.linkTarget = info.isSymLink() ? info.symLinkTarget() : QString();
    QFile file(settingsFile);
    if (!state.directory && file.open(QIODevice::ReadOnly))
        state.bytes = file.readAll();
    QDirIterator it(dataDirectory, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        state.dataFiles << it.filePath() + QStringLiteral(" ") + QString::number(it.fileInfo().size());
    }
    state.dataFiles.sort();
    return state;
}

class StartupFaultTest : public test::StartupFixture {
protected:
    void RemoveSettingsFile() {
        const QFileInfo info(SettingsFilePath());
        if (info.isDir() && !info.isSymLink())
            QDir(SettingsFilePath()).removeRecursively();
        else
            QFile::remove(SettingsFilePath());
    }
    void Write(const QByteArray& bytes) {
        QFile file(SettingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// A settings file that is there but cannot be used stops the start with a
// message naming it and its cause; nothing is written over it, no data set
// is started in its place, and the first-start step leaves it alone too.
TEST_F(StartupFaultTest, UnusableSettingsFileStopsTheStartAndStaysAsItWas) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* cause;
    };
    const std::vector<Case> cases = {
        {"empty", [&] { Write(""); }, "tyhjä"},
        {"garbage",
         [&] {
             Write(QByteArray("\x7f"
                              "ELF\x02\x01\x00\x00[x]",
                              12));
         },
         "ei ole asetustiedosto"},
        {"no section", [&] { Write("MYYNTIHAK=/tmp\n"); }, "ei ole asetustiedosto"},
        {"directory", [&] { ASSERT_TRUE(QDir().mkpath(SettingsFilePath())); }, "hakemisto"},
        {"dangling link",
         [&] { ASSERT_TRUE(QFile::link(workPath() + QStringLiteral("/poissa.ini"), SettingsFilePath())); }, "linkki"},
        {"unreadable",
         [&] {
             Write("[HAKEMISTO]\r\nMYYNTIHAK=/tmp\r\n");
             QFile::setPermissions(SettingsFilePath(), QFileDevice::WriteOwner);
         },
         "Ei lukuoikeutta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "unreadable" && ::geteuid() == 0)
            continue; // the superuser reads every file
        RemoveSettingsFile();
        c.make();
        const FilesState before = StateOf(SettingsFilePath(), dataPath());
        directoriesDialogs.clear();

        EXPECT_TRUE(PrepareFirstStart());
        TVEK3ProfApp& window = Start();
        EXPECT_FALSE(window.StartupOk);
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_TRUE(presenter.last().text.contains(SettingsFilePath())) << presenter.last().text.toStdString();
        EXPECT_TRUE(presenter.last().text.contains(QString::fromUtf8(c.cause))) << presenter.last().text.toStdString();
        // The directories dialog would save defaults over the file.
        EXPECT_TRUE(directoriesDialogs.empty());
        window.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(StateOf(SettingsFilePath(), dataPath()), before);
        EXPECT_FALSE(QFileInfo::exists(WindowStatePath())) << "window state written by a refused start";
        EXPECT_FALSE(QDir(QDir::homePath() + QStringLiteral("/OrvelData")).exists() &&
                     QFileInfo(QDir::homePath() + QStringLiteral("/OrvelData")).lastModified() >
                         QDateTime::currentDateTime().addSecs(-5));
        QFile::setPermissions(SettingsFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    RemoveSettingsFile();
}

// A configured data directory whose database is gone (or empty) is not given
// a new one silently: the user is asked, naming the directory. No keeps every
// file as it was and stops the start (the directories dialog is offered);
// Yes makes the new data set and the start goes on.
TEST_F(StartupFaultTest, MissingDatabaseIsCreatedOnlyWhenTheUserAgrees) {
    test::TempDataDir other;
    for (const bool emptyFile : {false, true}) {
        SCOPED_TRACE(emptyFile ? "empty database file" : "no database file");
        if (emptyFile && !test::TestServer().isEmpty())
            continue; // on the server an empty file is a damaged data-set marker, refused as such
        if (emptyFile) {
            QFile empty(other.path() + QStringLiteral("/Orvel.db"));
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        WriteSettingsFile(other.path());
        const FilesState before = StateOf(SettingsFilePath(), other.path());
        directoriesDialogs.clear();
        presenter.Answer(kResultNo);
        TVEK3ProfApp& window = Start();
        EXPECT_FALSE(window.StartupOk);
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_EQ(presenter.last().buttons, MessageButtons::YesNo);
        EXPECT_TRUE(presenter.last().text.contains(other.path())) << presenter.last().text.toStdString();
        EXPECT_EQ(directoriesDialogs, std::vector<int>{1});
        this->window.reset();
        FreeSession();
        EXPECT_EQ(StateOf(SettingsFilePath(), other.path()), before);
    }

    presenter.Answer(kResultYes);
    TVEK3ProfApp& window = Start();
    EXPECT_TRUE(window.StartupOk);
    EXPECT_EQ(presenter.count(), 1); // the question only
    EXPECT_EQ(Settings().DatabaseVersion, kRequiredDatabaseVersion);
}

// A data set the program cannot use stops the start with a Finnish message
// naming the data directory and the cause, the engine's text after it; a
// damaged table definition is mended from the program's own and the start
// goes on.
TEST_F(StartupFaultTest, UnusableDataSetStopsTheStartWithAFinnishCause) {
    struct Case {
        const char* name;
        std::function<void(store::Connection&)> damage;
        const char* cause; // empty: the start goes on
        std::function<void()> undo;
        bool embeddedOnly = false;
    };
    const QString file = dataPath() + QStringLiteral("/Orvel.db");
    const std::vector<Case> cases = {
        {"store version -5",
         [](store::Connection& c) { c.Execute("UPDATE ORVEL_STORE SET VALUE = '-5' WHERE NAME = 'version'"); },
         "Tiedosto on vioittunut",
         [&] {
             // Below the store's own bookkeeping, which refuses the file.
             std::unique_ptr<store::Driver> driver = store::MakeDefaultDriver();
             driver->Open(file, false);
             driver->ExecuteScript("UPDATE ORVEL_STORE SET VALUE = '2' WHERE NAME = 'version'");
         }},
        {"damaged table definition",
         [](store::Connection& c) {
             c.Execute("UPDATE ORVEL_STORE SET VALUE = '{\"name\":\"NUMESARJ\",\"columns\":[]}' WHERE NAME = "
                       "'table:NUMESARJ'");
         },
         ""},
        {"lock folder that is a file",
         [this](store::Connection&) {
             const QString folder = dataPath() + QStringLiteral("/Orvel.db.locks");
             ASSERT_TRUE(QDir(folder).removeRecursively());
             QFile file(folder);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         "Tietuelukkojen kansiota ei voi käyttää",
         [&] { QFile::remove(dataPath() + QStringLiteral("/Orvel.db.locks")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.embeddedOnly && !test::TestServer().isEmpty())
            continue;
        FreeSession();
        {
            store::Connection connection;
            connection.Open(dataPath(), QStringLiteral("Orvel"));
            c.damage(connection);
        }
        TVEK3ProfApp& window = Start();
        if (QByteArray(c.cause).isEmpty()) {
            EXPECT_TRUE(window.StartupOk);
            EXPECT_EQ(presenter.count(), 0) << presenter.last().text.toStdString();
            continue;
        }
        EXPECT_FALSE(window.StartupOk);
        ASSERT_GE(presenter.count(), 1);
        const QString text = presenter.texts().front();
        EXPECT_TRUE(text.contains(dataPath())) << text.toStdString();
        const qsizetype cause = text.indexOf(QString::fromUtf8(c.cause));
        EXPECT_GE(cause, 0) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("vector"))) << text.toStdString();
        this->window.reset();
        FreeSession();
        c.undo();
    }
}

// A data folder that cannot be written stops the start with one whole
// message that names the folder and says what to do: every save, record id
// and record lock writes there. Nothing in the folder is touched. The
// superuser is held to the folder's mode as any user is (FileModesBinding).
TEST_F(StartupFaultTest, DataFolderThatCannotBeWrittenStopsTheStartWithOneMessage) {
    if (!test::TestServer().isEmpty())
        GTEST_SKIP() << "on the server the data set is not in the folder";
    const test::FileModesBinding binding;
    if (!binding.failure().isEmpty())
        GTEST_SKIP() << binding.failure().toStdString();
    const QByteArray folder = QFile::encodeName(dataPath());
    const QByteArray database = QFile::encodeName(dataPath() + QStringLiteral("/Orvel.db"));
    struct Case {
        const char* name;
        mode_t folderMode;
        mode_t databaseMode;
    };
    const Case cases[] = {
        {"folder", 0555, 0644}, {"folder and database file", 0555, 0444}, {"database file", 0755, 0444}};
    const QString expected =
        QStringLiteral("Tietokannan kansioon ei voi kirjoittaa (11965):\n") + dataPath() +
        QStringLiteral("\nTarkista, että sinulla on kirjoitusoikeus kansioon ja sen tiedostoihin, ja yritä uudelleen.");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeSession();
        ASSERT_EQ(::chmod(database.constData(), c.databaseMode), 0);
        ASSERT_EQ(::chmod(folder.constData(), c.folderMode), 0);
        if (c.folderMode == 0555 && test::CanCreateFileIn(dataPath())) {
            ::chmod(folder.constData(), 0755);
            GTEST_SKIP() << "the file system lets this user write into a folder of mode 0555";
        }
        const FilesState before = StateOf(SettingsFilePath(), dataPath());
        directoriesDialogs.clear();

        TVEK3ProfApp& window = Start();
        EXPECT_FALSE(window.StartupOk);
        EXPECT_EQ(presenter.texts(), std::vector<QString>{expected});
        EXPECT_EQ(presenter.last().icon, MessageIcon::Error);
        // The directories dialog offers another folder, as for any data set that cannot be opened.
        EXPECT_EQ(directoriesDialogs, std::vector<int>{1});
        this->window.reset();
        FreeSession();
        EXPECT_EQ(StateOf(SettingsFilePath(), dataPath()), before);
        ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
        ASSERT_EQ(::chmod(database.constData(), 0644), 0);
    }
    // Writable again, the same data set starts.
    EXPECT_TRUE(Start().StartupOk);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{});
}

// A database server that cannot be reached stops the start with a Finnish
// message that names the data directory and the cause (the server's own text,
// not Finnish, goes to the log).
TEST_F(StartupFaultTest, UnreachableServerStopsTheStartWithItsCause) {
    IniFile ini(SettingsFilePath());
    ASSERT_TRUE(ini.Load());
    ini.WriteString(QStringLiteral("TIETOKANTA"), QStringLiteral("PALVELIN"),
                    QStringLiteral("host=127.0.0.1 port=1 dbname=orvel connect_timeout=2"));
    ini.Save();
    const FilesState before = StateOf(SettingsFilePath(), dataPath());
    TVEK3ProfApp& window = Start();
    EXPECT_FALSE(window.StartupOk);
    ASSERT_EQ(presenter.count(), 1);
    const QString text = presenter.last().text;
    EXPECT_TRUE(text.contains(dataPath())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Tietokantapalvelimeen ei saada yhteyttä"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Tietokantaa ei voi avata !!!"))) << text.toStdString();
    this->window.reset();
    FreeSession();
    test::UseTestEngine();
    EXPECT_EQ(StateOf(SettingsFilePath(), dataPath()), before);
}

} // namespace
} // namespace orvel
