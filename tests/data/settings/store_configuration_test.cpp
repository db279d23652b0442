/*
 * Checks the configuration file that holds database aliases, driver parameters and the LOCAL SHARE
 * switch. Each test points the start directory at a temporary one, optionally writes a file there,
 * calls the registration, lookup or switch functions, and reads the result back from disk. Many
 * checks are about restraint: a file needing no change must keep its bytes and its modification
 * time. The directories for new aliases come from the shared Settings(), and the session's network
 * directory is kept outside the file, so the fixture sets or resets both.
 */
#include "data/settings/store_configuration.h"

#include "core/settings_values.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/temp_data_dir.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvel {
namespace {

// Gives every standard alias a different directory, so that an alias registered with another one's
// path is noticed.
class StoreConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDefaultNetworkDirectory();
        SettingsValues& s = Settings();
        s.SalesDirectory = dir_.filePath("myynti");
        s.WarehouseDirectory = dir_.filePath("varasto");
        s.CustomerDirectory = dir_.filePath("asiakas");
        s.WorkDirectory = dir_.filePath("raportti");
    }
    // A network directory set by a test would otherwise take precedence in the tests that follow.
    void TearDown() override { ResetDefaultNetworkDirectory(); }

    QString FilePath() const { return dir_.filePath(StoreConfigurationFileName); }

    // Writes the bytes exactly as given, including line ends, and backdates the file.
    void WriteFile(const QByteArray& text) {
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Closing first flushes the text, so no pending write can replace the old time stamp set
        // afterwards. The second open is ReadWrite because WriteOnly would empty the file.
        file.close();
        // Far in the past, so that any later write shows in the time stamp.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    }

    // A file that can't be opened gives an empty array, the same as an empty file.
    QByteArray ReadFile() const {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QDateTime Modified() const { return QFileInfo(FilePath()).lastModified(); }

    // Parses the file anew, so checks see what reached the disk. EXPECT is used since ASSERT can't
    // appear in a function that returns a value.
    StoreConfiguration Loaded() const {
        StoreConfiguration config(FilePath());
        EXPECT_TRUE(config.Load());
        return config;
    }

    test::TempDataDir dir_;
    // Must follow dir_, whose path it needs when it is constructed.
    test::StartDirectoryGuard start_{dir_.path()};
};

TEST_F(StoreConfigurationTest, FileLivesInTheStartDirectory) {
    EXPECT_EQ(StoreConfigurationPath(), FilePath());
}

TEST_F(StoreConfigurationTest, FirstRegistrationWritesDriverAllAliasesAndLocalShareOn) {
    ASSERT_FALSE(QFileInfo::exists(FilePath()));
    RegisterParadoxAliases();

    const StoreConfiguration config = Loaded();
    EXPECT_EQ(config.DriverParams("Paradox"), QStringList{"LANGDRIVER=Pdox ANSI Swedfin"});
    EXPECT_EQ(config.AliasPath("OrvDataDB"), dir_.filePath("myynti"));
    EXPECT_EQ(config.AliasPath("OrvVarastoDB"), dir_.filePath("varasto"));
    EXPECT_EQ(config.AliasPath("OrvAsiakasDB"), dir_.filePath("asiakas"));
    EXPECT_EQ(config.AliasPath("OrvRaporttiDB"), dir_.filePath("raportti"));
    // The alias was written as OrvDataDB; lookup ignores case here too.
    EXPECT_EQ(config.AliasDriver("orvdatadb"), "PARADOX");
    EXPECT_EQ(config.InitValue("LOCAL SHARE"), QString("TRUE"));
    // The start-up's next run finds the switch on and does not ask for a restart.
    EXPECT_FALSE(EnsureLocalShare());
}

// The third alias is in lower case and must still count as present. Otherwise it would be added a
// second time.
TEST_F(StoreConfigurationTest, AllAliasesPresentLeavesTheFileUntouched) {
    // Paths differ from the settings on purpose: existing aliases are never changed.
    const QByteArray text = "; kept\r\n[SYSTEM INIT]\r\nLOCAL SHARE=TRUE\r\n"
                            "[ALIAS OrvDataDB]\r\nTYPE=PARADOX\r\nPATH=/a\r\n"
                            "[ALIAS OrvVarastoDB]\r\nTYPE=PARADOX\r\nPATH=/b\r\n"
                            "[alias orvasiakasdb]\r\nTYPE=PARADOX\r\nPATH=/c\r\n"
                            "[ALIAS OrvRaporttiDB]\r\nTYPE=PARADOX\r\nPATH=/d\r\n";
    WriteFile(text);
    const QDateTime before = Modified();

    RegisterParadoxAliases();

    EXPECT_EQ(ReadFile(), text);
    // Equal bytes alone would not reveal a rewrite with the same content; the time stamp from 2001
    // does.
    EXPECT_EQ(Modified(), before);
}

TEST_F(StoreConfigurationTest, OneMissingAliasIsAddedAloneAndTheRestKept) {
    WriteFile("[SYSTEM INIT]\r\nLOCAL SHARE=FALSE\r\nOTHER=1\r\n"
              "[DRIVER PARADOX]\r\nLANGDRIVER=ascii\r\nNET DIR=/net\r\n"
              "[ALIAS OrvDataDB]\r\nTYPE=PARADOX\r\nPATH=/a\r\n"
              "[ALIAS OrvAsiakasDB]\r\nTYPE=PARADOX\r\nPATH=/c\r\n"
              "[ALIAS OrvRaporttiDB]\r\nTYPE=PARADOX\r\nPATH=/d\r\n"
              "[ALIAS Muu]\r\nTYPE=PARADOX\r\nPATH=/e\r\n");
    const QDateTime before = Modified();

    RegisterParadoxAliases();

    EXPECT_NE(Modified(), before);
    const StoreConfiguration config = Loaded();
    // Existing aliases keep their order, the foreign one included, and the new one goes to the
    // end.
    EXPECT_EQ(config.Aliases(), (QStringList{"OrvDataDB", "OrvAsiakasDB", "OrvRaporttiDB", "Muu", "OrvVarastoDB"}));
    EXPECT_EQ(config.AliasPath("OrvVarastoDB"), dir_.filePath("varasto"));
    EXPECT_EQ(config.AliasPath("OrvDataDB"), "/a");
    EXPECT_EQ(config.AliasPath("Muu"), "/e");
    // Adding an alias also sets the driver's language: ascii is replaced, while NET DIR beside it
    // is kept.
    EXPECT_EQ(config.DriverParams("PARADOX"), (QStringList{"LANGDRIVER=Pdox ANSI Swedfin", "NET DIR=/net"}));
    // Registration never touches the switch; only EnsureLocalShare does.
    EXPECT_EQ(config.InitValue("LOCAL SHARE"), QString("FALSE"));
    EXPECT_EQ(config.InitValue("OTHER"), QString("1"));
}

// Existing aliases never change their path, so moving to new directories takes a delete followed
// by a registration. Aliases outside the standard set survive both.
TEST_F(StoreConfigurationTest, DeletedStandardAliasesComeBackWithNewDirectories) {
    RegisterParadoxAliases();
    Settings().SalesDirectory = dir_.filePath("uusi");
    StoreConfiguration extra(FilePath());
    // Loading first is essential, because Save writes the whole configuration and the registered
    // aliases have to be in it.
    ASSERT_TRUE(extra.Load());
    extra.AddAlias("Muu", "/e");
    extra.Save();

    DeleteStandardOlderAliases();
    EXPECT_EQ(Loaded().Aliases(), QStringList{"Muu"});
    RegisterParadoxAliases();

    EXPECT_EQ(AliasDirectory("OrvDataDB"), dir_.filePath("uusi"));
    EXPECT_EQ(AliasDirectory("Muu"), "/e");
}

TEST_F(StoreConfigurationTest, AliasDirectoryAnswersByNameWithoutRegardToCase) {
    EXPECT_EQ(AliasDirectory("OrvDataDB"), QString()); // no file yet
    RegisterParadoxAliases();
    EXPECT_EQ(AliasDirectory("ORVDATADB"), dir_.filePath("myynti"));
    EXPECT_EQ(AliasDirectory("Tuntematon"), QString());
    EXPECT_EQ(AliasDirectory(""), QString());
}

// Only the word false, in any case, is switched to TRUE and asks for a restart. A 0, a missing
// entry or another key that is FALSE leaves the file alone.
TEST_F(StoreConfigurationTest, LocalShareIsSwitchedOnOnlyWhenItWasFalse) {
    struct Case {
        QByteArray stored; // the SYSTEM INIT entry, empty for none
        bool restart;      // EnsureLocalShare's result
        QString after;     // the stored value afterwards
    };
    const Case cases[] = {
        {"LOCAL SHARE=TRUE", false, "TRUE"}, {"LOCAL SHARE=true", false, "true"}, {"local share=False", true, "TRUE"},
        {"LOCAL SHARE=FALSE", true, "TRUE"}, {"LOCAL SHARE=0", false, "0"},       {"OTHER=FALSE", false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        const QByteArray text = "[SYSTEM INIT]\r\n" + c.stored + "\r\n";
        WriteFile(text);
        const QDateTime before = Modified();

        EXPECT_EQ(EnsureLocalShare(), c.restart);

        // An absent entry is turned into an empty string, which is what the last case expects.
        const std::optional<QString> value = Loaded().InitValue("LOCAL SHARE");
        EXPECT_EQ(value.value_or(QString()), c.after);
        // The file is rewritten only when a restart is requested, so bytes and time are compared
        // just for the other cases.
        if (!c.restart) {
            EXPECT_EQ(ReadFile(), text);
            EXPECT_EQ(Modified(), before);
        }
    }
}

TEST_F(StoreConfigurationTest, LocalShareWithoutAFileCreatesNothing) {
    EXPECT_FALSE(EnsureLocalShare());
    EXPECT_FALSE(QFileInfo::exists(FilePath()));
}

// Three sources are added in rising precedence: the settings, then NET DIR in the file, then the
// value set for the session. The last check shows that the session's value is never written to the
// file.
TEST_F(StoreConfigurationTest, NetworkDirectoryOfTheDefaultSession) {
    Settings().NetworkDirectory = "/asetus";
    EXPECT_EQ(DefaultNetworkDirectory(), "/asetus");
    WriteFile("[DRIVER PARADOX]\r\nNET DIR=/tiedosto\r\n");
    EXPECT_EQ(DefaultNetworkDirectory(), "/tiedosto");
    SetDefaultNetworkDirectory("/istunto");
    EXPECT_EQ(DefaultNetworkDirectory(), "/istunto");
    EXPECT_EQ(ReadFile(), "[DRIVER PARADOX]\r\nNET DIR=/tiedosto\r\n");
}

// Registration throws because its aliases could not be stored, whereas the switch and the lookup
// treat an unreadable file like a missing one.
TEST_F(StoreConfigurationTest, UnwritableFileIsReportedByRegistration) {
    // A directory where the file should be: it can be neither read nor replaced.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(StoreConfigurationFileName));
    EXPECT_THROW(RegisterParadoxAliases(), IniError);
    EXPECT_FALSE(EnsureLocalShare());
    EXPECT_EQ(AliasDirectory("OrvDataDB"), QString());
}

} // namespace
} // namespace orvel
