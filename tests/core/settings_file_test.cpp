/*
 * Checks how the settings travel between the process-wide SettingsValues and the INI file in the
 * start directory. Each test points ResetSettings at a temporary directory, puts a file there by
 * writing the settings or raw bytes, and then looks at the values in memory or at the file through
 * IniFile. The Paytrail directory has its own path: the general read and write leave its key
 * alone, and separate functions handle it. The fixture puts back the start directory, the current
 * directory and the load hook, since all three outlive a test.
 */
#include "core/settings_file.h"

#include "core/settings_values.h"
#include "platform/ini/ini_file.h"

#include "tests/support/file_bytes.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace orvel;

QString FixturePath(const QString& name) {
    return test::SourceTree() + QStringLiteral("/tests/fixtures/settings/") + name;
}

using orvel::test::ReadFileBytes;
using orvel::test::WriteFileBytes;

// Every test starts the program anew in its own directory.
class SettingsFile : public testing::Test {
protected:
    void SetUp() override { ResetSettings(dir_.path()); }
    // Runs while dir_ still exists, as the fixture's members are destroyed only afterwards.
    void TearDown() override {
        QDir::setCurrent(savedCurrent_);
        // A test's hook may capture its local variables by reference, so it must not stay
        // installed once the test body has ended.
        SetLoadAllSettingsHook({});
        ResetSettings(savedStart_);
    }

    QString IniPath() const { return dir_.filePath(IniFileName); }
    // Copies raw bytes, so line ends and single-byte letters arrive unchanged and the tests write
    // to the copy, not to the fixture in the source tree.
    void InstallFixture(const QString& name) { WriteFileBytes(IniPath(), ReadFileBytes(FixturePath(name))); }

    // Values with fixed paths, so the written file does not depend on the
    // machine; the rest keep their defaults.
    static void SetKnownValues() {
        SettingsValues& s = Settings();
        s.SalesDirectory = "/srv/orvel/myynti";
        s.WarehouseDirectory = "/srv/orvel/varasto";
        s.CustomerDirectory = "/srv/orvel/asiakas";
        s.WorkDirectory = QString::fromUtf8("/home/käyttäjä/RAPORTTI");
        s.DocumentDirectory = "/srv/orvel/dokumentit";
        s.FinvoiceDirectory = "/srv/orvel/finvoice";
        s.PaytrailDirectory = "/srv/orvel/paytrail";
        s.OrderTerminalFile = "/srv/orvel/tilauspaate.txt";
        // The euro sign is not in Latin-1, so this name survives a round trip only if the file's
        // encoding has room for it.
        s.InvoicePrinter = QString::fromUtf8("Laskutulostin €");
        s.AutoAskHandler = true;
        s.ProductRowSearchMode = 2;
        s.ReportLeftMargin = 12.5;
        s.LabelTopEdge = 2.3;
        s.LabelsDown = 7;
        s.CashTerminalComPort = 3;
    }

    orvel::test::TempDataDir dir_;
    // Both saved paths are taken when the fixture is constructed, before SetUp moves the start
    // directory.
    const QString savedStart_ = StartDirectory();
    const QString savedCurrent_ = QDir::currentPath();
};

TEST_F(SettingsFile, FullWriteMatchesGoldenFile) {
    SetKnownValues();
    WriteIniSettings();
    // Compared as bytes, so section order, line ends, number format and encoding all count. A
    // change to any of them needs a new golden file.
    EXPECT_EQ(ReadFileBytes(IniPath()), ReadFileBytes(FixturePath("orvel_full.ini")));
}

TEST_F(SettingsFile, DirectoryWriteAddsOnlyThePaytrailKey) {
    SetKnownValues();
    WriteIniSettings();
    // Changed after the full write, so the new value in the file can come only from the directory
    // write.
    Settings().SalesDirectory = "/uusi/myynti";
    WriteDirectorySettings();

    IniFile ini(IniPath());
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.Keys("HAKEMISTO").size(), 12);
    // A missing key goes after the section's last entry, so the added one comes last.
    EXPECT_EQ(ini.Keys("HAKEMISTO").last(), "PAYTRAILHAK");
    EXPECT_EQ(ini.ReadString("HAKEMISTO", "PAYTRAILHAK", ""), "/srv/orvel/paytrail");
    EXPECT_EQ(ini.ReadString("HAKEMISTO", "MYYNTIHAK", ""), "/uusi/myynti");
    // The directory write must not create a section of its own.
    EXPECT_EQ(ini.Sections().size(), 8);
}

TEST_F(SettingsFile, ReadRestoresWhatWasWritten) {
    SetKnownValues();
    WriteIniSettings();
    // Without an argument the reset keeps the start directory, so the values return to defaults
    // while the read still finds the file just written.
    ResetSettings();
    ASSERT_EQ(ReadIniSettings(false), 0);

    const SettingsValues& s = Settings();
    EXPECT_EQ(s.SalesDirectory, "/srv/orvel/myynti");
    EXPECT_EQ(s.WorkDirectory, QString::fromUtf8("/home/käyttäjä/RAPORTTI"));
    EXPECT_EQ(s.OrderTerminalFile, "/srv/orvel/tilauspaate.txt");
    EXPECT_EQ(s.InvoicePrinter, QString::fromUtf8("Laskutulostin €"));
    EXPECT_TRUE(s.AutoAskHandler);
    EXPECT_TRUE(s.EnterActsAsTab);
    EXPECT_EQ(s.ProductRowSearchMode, 2);
    EXPECT_DOUBLE_EQ(s.ReportLeftMargin, 12.5);
    EXPECT_DOUBLE_EQ(s.LabelTopEdge, 2.3);
    EXPECT_EQ(s.LabelsDown, 7);
    EXPECT_EQ(s.CashTerminalComPort, 3);
    EXPECT_TRUE(s.CashTerminalPrintOn);
    EXPECT_EQ(s.PaytrailDirectory, "./") << "only the payment-service import reads its key";
}

TEST_F(SettingsFile, LabelSectionAloneChangesOnlyLabels) {
    InstallFixture("labels_only.ini");
    ASSERT_EQ(ReadIniSettings(false), 0);

    const SettingsValues& s = Settings();
    // A fresh object supplies the defaults, so the checks below need no change when a default
    // does.
    const SettingsValues defaults;
    EXPECT_EQ(s.LabelFontName, "Courier New");
    EXPECT_EQ(s.LabelFontSize, 9);
    EXPECT_DOUBLE_EQ(s.LabelLeftMargin, 7.5); // written with a decimal comma
    EXPECT_DOUBLE_EQ(s.LabelRightMargin, 8.0);
    EXPECT_DOUBLE_EQ(s.LabelTopMargin, 12.0);
    EXPECT_DOUBLE_EQ(s.LabelBottomMargin, 11.5);
    EXPECT_DOUBLE_EQ(s.LabelTopEdge, 3.0);
    EXPECT_DOUBLE_EQ(s.LabelLeftEdge, 4.0);
    EXPECT_EQ(s.LabelsAcross, 3);
    EXPECT_EQ(s.LabelsDown, 10);

    EXPECT_EQ(s.SalesDirectory, defaults.SalesDirectory);
    EXPECT_EQ(s.WorkDirectory, defaults.WorkDirectory);
    EXPECT_EQ(s.ReportTitleFontName, defaults.ReportTitleFontName);
    EXPECT_DOUBLE_EQ(s.ReportLeftMargin, defaults.ReportLeftMargin);
    EXPECT_EQ(s.ReceiptFontSize, defaults.ReceiptFontSize);
    EXPECT_EQ(s.EnterActsAsTab, defaults.EnterActsAsTab);
    EXPECT_EQ(s.OrderTerminalOrderTag, defaults.OrderTerminalOrderTag);
}

TEST_F(SettingsFile, MissingOrBadKeysKeepTheCurrentValue) {
    // One fault for each key: TUHAKU is not a number, TARVAAKA does not fit 16 bits and TARVASMARG
    // is empty. The good TARPYSTY stands between the bad ones to show that a fault does not stop
    // the rest from being read.
    WriteFileBytes(IniPath(), "[TOIMINTAEHTO]\r\nTABEHTO=0\r\nTUHAKU=kolme\r\n"
                              "[TARRA]\r\nTARVAAKA=70000\r\nTARPYSTY=6\r\nTARVASMARG=\r\n");
    SettingsValues& s = Settings();
    s.HideDiscounts = true; // not in the file: stays as it is
    s.ProductRowSearchMode = 1;
    ASSERT_EQ(ReadIniSettings(false), 0);
    EXPECT_FALSE(s.EnterActsAsTab);
    EXPECT_TRUE(s.HideDiscounts);
    EXPECT_EQ(s.ProductRowSearchMode, 1);
    // Cut to 16 bits, 70000 would have become 4464; the default 4 stays instead.
    EXPECT_EQ(s.LabelsAcross, 4) << "a number outside 16 bits is not taken";
    EXPECT_EQ(s.LabelsDown, 6);
    EXPECT_DOUBLE_EQ(s.LabelLeftMargin, 10.0);
}

TEST_F(SettingsFile, WriteKeepsUnknownEntriesAndThePaytrailKey) {
    InstallFixture("with_unknown.ini");
    SettingsValues& s = Settings();
    // This must not reach the file: the full write leaves an existing PAYTRAILHAK as it was, which
    // the /vanha/paytrail check below confirms.
    s.PaytrailDirectory = "/ei/tallenneta";
    s.LabelsAcross = 5;
    WriteIniSettings();

    // The raw bytes are kept beside the parsed file because comments and the encoding, here a
    // single byte E4 for ä, show only there.
    const QByteArray written = ReadFileBytes(IniPath());
    IniFile ini(IniPath());
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.Sections().first(), "OMA") << "unknown sections stay where they were";
    EXPECT_EQ(ini.ReadString("OMA", "Vari", ""), "sininen");
    EXPECT_EQ(ini.ReadString("TARRA", "TARVARI", ""), QString::fromUtf8("punainen ä"));
    EXPECT_EQ(ini.ReadInt("TARRA", "TARVAAKA", 0), 5);
    EXPECT_EQ(ini.ReadString("HAKEMISTO", "PAYTRAILHAK", ""), "/vanha/paytrail");
    EXPECT_TRUE(written.contains("; kirjoittajan kommentti\r\n"));
    EXPECT_TRUE(written.contains("TARVARI=punainen \xE4\r\n"));
    // The known keys of an existing section are rewritten in place, the
    // missing ones follow its last entry.
    EXPECT_EQ(ini.Keys("TARRA").mid(0, 3), QStringList({"TARFONT", "TARVARI", "TARFONTKOKO"}));
    // Ten label settings and the unknown TARVARI.
    EXPECT_EQ(ini.Keys("TARRA").size(), 11);
}

TEST_F(SettingsFile, MissingFileKeepsDefaultsAndDatabaseLoadDecides) {
    ASSERT_FALSE(QFile::exists(IniPath()));
    // A missing file is no error: the result is 0 and the defaults stay.
    EXPECT_EQ(ReadIniSettings(false), 0);
    EXPECT_EQ(Settings().SalesDirectory, QDir::homePath() + "/OrvelData");
    EXPECT_EQ(Settings().WorkDirectory, QDir(dir_.path()).absolutePath() + "/RAPORTTI");

    EXPECT_EQ(ReadIniSettings(true), 1) << "without the settings tables nothing is loaded";
    int calls = 0;
    // The hook succeeds on its first call and fails on the second, and ReadIniSettings(true)
    // passes each result on. The read with false must not call it, so the count ends at 2.
    SetLoadAllSettingsHook([&] { return ++calls == 1 ? 0 : 1; });
    EXPECT_EQ(ReadIniSettings(true), 0);
    EXPECT_EQ(ReadIniSettings(true), 1);
    EXPECT_EQ(ReadIniSettings(false), 0);
    EXPECT_EQ(calls, 2);
}

TEST_F(SettingsFile, PathStaysFixedAfterTheCurrentDirectoryChanges) {
    orvel::test::TempDataDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    // The start directory was made absolute at the reset, so a later change of the current
    // directory cannot move the file.
    EXPECT_EQ(SettingsFilePath(), QDir(dir_.path()).absolutePath() + "/ORVEL.INI");

    Settings().LabelsDown = 9;
    WriteIniSettings();
    EXPECT_TRUE(QFile::exists(IniPath()));
    EXPECT_FALSE(QFile::exists(elsewhere.filePath(IniFileName)));

    // A decoy in the current directory. The three values tell the sources apart: 9 is in the right
    // file, 1 in the decoy and 2 in memory only.
    WriteFileBytes(elsewhere.filePath(IniFileName), "[TARRA]\r\nTARPYSTY=1\r\n[HAKEMISTO]\r\nPAYTRAILHAK=/väärä\r\n");
    Settings().LabelsDown = 2;
    ReadIniSettings(false);
    EXPECT_EQ(Settings().LabelsDown, 9);
    Settings().PaytrailDirectory = "/muistissa";
    ReadPaytrailDirectory();
    EXPECT_EQ(Settings().PaytrailDirectory, "/muistissa") << "no key in the right file";
}

TEST_F(SettingsFile, PaytrailKeyIsReadOnItsOwn) {
    WriteFileBytes(IniPath(), "[HAKEMISTO]\r\nMYYNTIHAK=/ei/lueta\r\nPAYTRAILHAK=/tiedostot/paytrail\r\n");
    // Reads the one key; MYYNTIHAK in the same section must not reach SalesDirectory.
    ReadPaytrailDirectory();
    EXPECT_EQ(Settings().PaytrailDirectory, "/tiedostot/paytrail");
    EXPECT_EQ(Settings().SalesDirectory, QDir::homePath() + "/OrvelData");
}

TEST_F(SettingsFile, FailedWriteThrowsAndLeavesNoHalfFile) {
    // This directory is never created, so both writes have to fail.
    ResetSettings(dir_.filePath("ei_ole"));
    EXPECT_THROW(WriteIniSettings(), IniError);
    EXPECT_THROW(WriteDirectorySettings(), IniError);

    // A settings file that cannot be read is never overwritten.
    ResetSettings(dir_.path());
    // A directory under the file's name cannot be read as a file, whatever rights the user running
    // the test has.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(IniFileName));
    EXPECT_THROW(WriteIniSettings(), IniError);
    EXPECT_TRUE(QFileInfo(IniPath()).isDir());
}

} // namespace

namespace orvel {
namespace {

// The server entry decides where the data lives; reading the settings only
// reads it (the start-up hands it to the store).
TEST_F(SettingsFile, ServerEntryNamesTheDatabaseServer) {
    EXPECT_TRUE(ReadDatabaseServer().isEmpty()) << "no file";
    WriteFileBytes(IniPath(), QByteArray("[HAKEMISTO]\r\n"));
    EXPECT_TRUE(ReadDatabaseServer().isEmpty());

    // The value holds equals signs itself, so only the first one on the line parts key from value.
    // The blanks around the value are dropped.
    WriteFileBytes(IniPath(), QByteArray("[TIETOKANTA]\r\nPALVELIN= host=db.example dbname=orvel \r\n"));
    EXPECT_EQ(ReadIniSettings(false), 0);
    EXPECT_EQ(ReadDatabaseServer(), QStringLiteral("host=db.example dbname=orvel"));
}

} // namespace
} // namespace orvel
