// A data folder that cannot be written (the folder, the database file or the
// record-lock files) is refused when the data set opens, with one Finnish text
// that names the folder, and a folder that stops taking writes later names
// itself at the first write. Modes are set with chmod; the superuser, whom
// modes do not stop, is held to them for the test (FileModesBinding), so the
// kernel refuses as it refuses a user.
#include "platform/store/connection.h"
#include "platform/store/driver.h"
#include "platform/store/store_error.h"
#include "tests/support/file_modes_binding.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <vector>

namespace orvel::store {
namespace {

constexpr auto kReadOnlyFolderMode = 0555; // folders: read and enter, no new files
constexpr auto kWritableFolderMode = 0755;

TableDef ReadOnlyNotesTable() {
    TableDef t;
    t.name = QStringLiteral("MUISTIO");
    t.columns = {IntegerColumn("ID", true), MemoColumn("TEKSTI")};
    t.indexes = {MakeIndex("", "ID", true, true)};
    return t;
}

void SetFileMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// Gives every file and folder under root (root included) its writable mode
// back, so that the temporary folder can be removed.
void RestoreWritableModes(const QString& root) {
    ::chmod(QFile::encodeName(root).constData(), kWritableFolderMode);
    const QFileInfoList entries = QDir(root).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            RestoreWritableModes(entry.filePath());
        else
            ::chmod(QFile::encodeName(entry.filePath()).constData(), 0644);
    }
}

// A data set of one table and row in the folder, closed again.
void MakeNotesDataSet(const QString& folder) {
    Connection connection;
    connection.Open(folder, QStringLiteral("Orvel"));
    connection.EnsureTable(ReadOnlyNotesTable());
    connection.Execute(QStringLiteral("INSERT INTO MUISTIO (ID, TEKSTI) VALUES (?, ?)"), {1, QStringLiteral("ennen")});
}

QString ReadOnlyFolderMessage(const QString& folder) {
    return QStringLiteral("Tietokannan kansioon ei voi kirjoittaa (11965):\n") + folder +
           QStringLiteral("\nTarkista, että sinulla on kirjoitusoikeus kansioon ja sen tiedostoihin, ja yritä "
                          "uudelleen.");
}

class StoreReadOnlyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::TestServer().isEmpty())
            GTEST_SKIP() << "a server's data set has no folder; its read-only session is tested below";
        if (!binding_.failure().isEmpty())
            GTEST_SKIP() << binding_.failure().toStdString();
        const QString probe = dir_.path() + QStringLiteral("/probe");
        ASSERT_TRUE(QDir().mkdir(probe));
        SetFileMode(probe, kReadOnlyFolderMode);
        const bool refused = !test::CanCreateFileIn(probe);
        RestoreWritableModes(probe);
        ASSERT_TRUE(QDir(probe).removeRecursively());
        if (!refused)
            GTEST_SKIP() << "the file system lets this user write into a folder of mode 0555";
    }
    void TearDown() override { RestoreWritableModes(dir_.path()); }

    test::TempDataDir dir_;
    test::FileModesBinding binding_;
};

// Whatever of the data set cannot be written, opening it throws ReadOnly with
// the folder to mend, and what() is the same Finnish text the user sees.
TEST_F(StoreReadOnlyTest, OpeningRefusesADataSetThatCannotBeWritten) {
    const QString folder = dir_.path();
    const QString locks = folder + QStringLiteral("/Orvel.db.locks");
    struct Case {
        const char* name;
        std::function<void()> refuse;
        QString named;
    };
    const std::vector<Case> cases = {
        {"folder", [&] { SetFileMode(folder, kReadOnlyFolderMode); }, folder},
        {"database file", [&] { SetFileMode(folder + QStringLiteral("/Orvel.db"), 0444); }, folder},
        {"holder file of the record locks", [&] { SetFileMode(folder + QStringLiteral("/Orvel.db.lkh"), 0444); },
         folder},
        {"folder of the record locks", [&] { SetFileMode(locks, kReadOnlyFolderMode); }, locks},
        {"folder and every file in it",
         [&] {
             for (const QString& file : QDir(locks).entryList(QDir::Files))
                 SetFileMode(locks + u'/' + file, 0444);
             SetFileMode(locks, kReadOnlyFolderMode);
             for (const QString& file : QDir(folder).entryList(QDir::Files))
                 SetFileMode(folder + u'/' + file, 0444);
             SetFileMode(folder, kReadOnlyFolderMode);
         },
         folder},
    };
    MakeNotesDataSet(folder);
    {
        // Every lock file there is, as a data set in use has them.
        Connection connection;
        connection.Open(folder, QStringLiteral("Orvel"));
        connection.Execute(QStringLiteral("UPDATE MUISTIO SET TEKSTI = ? WHERE ID = ?"), {QStringLiteral("x"), 1});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.refuse();
        Connection connection;
        try {
            connection.Open(folder, QStringLiteral("Orvel"), {}, ErrorCode::RecordLocked,
                            Connection::OpenMode::ExistingOnly);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.code(), ErrorCode::ReadOnly) << error.message().toStdString();
            EXPECT_EQ(error.folder(), c.named);
            EXPECT_EQ(error.Describe().toStdString(), ReadOnlyFolderMessage(c.named).toStdString());
            EXPECT_EQ(std::string(error.what()), ReadOnlyFolderMessage(c.named).toStdString());
        }
        EXPECT_FALSE(connection.IsOpen());
        RestoreWritableModes(folder);
    }
    // Writable again, it opens as before.
    Connection connection;
    connection.Open(folder, QStringLiteral("Orvel"), {}, ErrorCode::RecordLocked, Connection::OpenMode::ExistingOnly);
    EXPECT_EQ(connection.Query(QStringLiteral("SELECT TEKSTI FROM MUISTIO")).rows.at(0).at(0).ToString(),
              QStringLiteral("x"));
}

// A new data set in a folder that cannot be written names the folder too.
TEST_F(StoreReadOnlyTest, ANewDataSetInAFolderThatCannotBeWrittenNamesIt) {
    SetFileMode(dir_.path(), kReadOnlyFolderMode);
    Connection connection;
    try {
        connection.Open(dir_.path(), QStringLiteral("Orvel"));
        ADD_FAILURE() << "opened";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.code(), ErrorCode::ReadOnly) << error.message().toStdString();
        EXPECT_EQ(error.Describe().toStdString(), ReadOnlyFolderMessage(dir_.path()).toStdString());
    }
}

// A database attached from a folder that cannot be written (the older store
// of another data directory) is refused naming that folder, and the
// connection goes on without it.
TEST_F(StoreReadOnlyTest, AnAttachedFolderThatCannotBeWrittenIsNamed) {
    const QString main = dir_.path() + QStringLiteral("/myynti");
    const QString other = dir_.path() + QStringLiteral("/varasto");
    ASSERT_TRUE(QDir().mkpath(main));
    ASSERT_TRUE(QDir().mkpath(other));
    MakeNotesDataSet(main);
    MakeNotesDataSet(other);
    Connection connection;
    connection.Open(main, QStringLiteral("Orvel"));
    SetFileMode(other, kReadOnlyFolderMode);
    try {
        connection.Attach(QStringLiteral("VARASTO"), other, QStringLiteral("Orvel"));
        ADD_FAILURE() << "attached";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.code(), ErrorCode::ReadOnly) << error.message().toStdString();
        EXPECT_EQ(error.Describe().toStdString(), ReadOnlyFolderMessage(other).toStdString());
    }
    EXPECT_FALSE(connection.HasSchema(QStringLiteral("VARASTO")));
    connection.Execute(QStringLiteral("INSERT INTO MUISTIO (ID, TEKSTI) VALUES (?, ?)"),
                       {2, QStringLiteral("jälkeen")});
    for (const auto& row : connection.Query(QStringLiteral("PRAGMA database_list")).rows)
        EXPECT_NE(row.at(1).ToString(), QStringLiteral("VARASTO"));
}

// A folder that stops taking writes while the data set is open: the first
// write names it (the engine cannot make its journal there) and changes
// nothing.
TEST_F(StoreReadOnlyTest, AFolderThatStopsTakingWritesIsNamedAtTheFirstWrite) {
    MakeNotesDataSet(dir_.path());
    Connection connection;
    connection.Open(dir_.path(), QStringLiteral("Orvel"));
    SetFileMode(dir_.path(), kReadOnlyFolderMode);
    try {
        connection.Execute(QStringLiteral("INSERT INTO MUISTIO (ID, TEKSTI) VALUES (?, ?)"),
                           {2, QStringLiteral("jälkeen")});
        ADD_FAILURE() << "written";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.code(), ErrorCode::ReadOnly) << error.message().toStdString();
        EXPECT_EQ(error.Describe().toStdString(), ReadOnlyFolderMessage(dir_.path()).toStdString());
    }
    EXPECT_EQ(connection.Query(QStringLiteral("SELECT COUNT(*) FROM MUISTIO")).rows.at(0).at(0).ToInt(), 1);
}

// On the server: a session whose transactions may not write is refused when
// the data set opens, and a write refused later ("cannot execute ... in a
// read-only transaction") is the same Finnish text.
TEST(StoreServerReadOnly, AReadOnlyServerSessionIsNamedInFinnish) {
    if (test::TestServer().isEmpty())
        GTEST_SKIP() << "read-only sessions belong to the server";
    const QString expected = QStringLiteral("Tietokantapalvelin sallii vain lukemisen, tietoja ei voi tallentaa "
                                            "(11969).\nPyydä ylläpitoa sallimaan kirjoitus tietokantaan ja yritä "
                                            "uudelleen.");
    test::TempDataDir dir;
    MakeNotesDataSet(dir.path());
    const QString file = dir.path() + QStringLiteral("/Orvel.db");
    {
        std::unique_ptr<Driver> driver =
            MakePostgresDriver(test::TestServer() + QStringLiteral(" options='-c default_transaction_read_only=on'"));
        try {
            driver->Open(file, false);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.code(), ErrorCode::ServerReadOnly) << error.message().toStdString();
            EXPECT_EQ(error.Describe().toStdString(), expected.toStdString());
        }
    }
    Connection connection;
    connection.Open(dir.path(), QStringLiteral("Orvel"), {}, ErrorCode::RecordLocked,
                    Connection::OpenMode::ExistingOnly);
    connection.Execute(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
    try {
        connection.Execute(QStringLiteral("INSERT INTO MUISTIO (ID, TEKSTI) VALUES (?, ?)"),
                           {2, QStringLiteral("jälkeen")});
        ADD_FAILURE() << "written";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.code(), ErrorCode::ServerReadOnly) << error.message().toStdString();
        EXPECT_EQ(error.Describe().toStdString(), expected.toStdString());
    }
}

} // namespace
} // namespace orvel::store
