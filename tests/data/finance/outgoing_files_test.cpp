#include "data/finance/outgoing_files.h"

#include "data/frames/transaction_guard.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

const QStringList kOutgoingSuffixes{QStringLiteral(".XM")};

class OutgoingFilesTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QByteArray Read(const char* name) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    }
    static void Put(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A booking committed together with the file's record.
    void Commit(OutgoingFile& file) {
        TransactionGuard transaction(&store.database);
        ASSERT_TRUE(transaction.Begun());
        file.RecordPending();
        transaction.End(0);
    }
    QStringList Finish() { return FinishOutgoingFiles(&store.database, {folder.path()}, kOutgoingSuffixes); }

    TempDatabase store;
    TempDataDir folder;
};

TEST_F(OutgoingFilesTest, AFileIsNamedOnlyAfterItsBookingCommitted) {
    OutgoingFile file(&store.database);
    ASSERT_TRUE(file.Write(Path("C2B1.XM"), "<maksut/>")) << file.ErrorString().toStdString();
    EXPECT_EQ(Files(), QStringList{"C2B1.XM.tmp"});
    Commit(file);
    EXPECT_EQ(Files(), QStringList{"C2B1.XM.tmp"});
    ASSERT_TRUE(file.Finish());
    EXPECT_EQ(Files(), QStringList{"C2B1.XM"});
    EXPECT_EQ(Read("C2B1.XM"), "<maksut/>");
    // Nothing is left to finish, and a name once given is never written over.
    EXPECT_EQ(Finish(), QStringList());
    EXPECT_EQ(Files(), QStringList{"C2B1.XM"});
    OutgoingFile again(&store.database);
    EXPECT_FALSE(again.Write(Path("C2B1.XM"), "toinen"));
    EXPECT_EQ(Read("C2B1.XM"), "<maksut/>");
    EXPECT_EQ(Files(), QStringList{"C2B1.XM"});
}

TEST_F(OutgoingFilesTest, ARolledBackBookingLeavesNoFile) {
    {
        OutgoingFile file(&store.database);
        ASSERT_TRUE(file.Write(Path("C2B2.XM"), "x"));
        TransactionGuard transaction(&store.database);
        ASSERT_TRUE(transaction.Begun());
        file.RecordPending();
        transaction.End(1);
    }
    EXPECT_EQ(Files(), QStringList());
    EXPECT_EQ(Finish(), QStringList());
}

// What a copy killed at each instant leaves, and what the next start makes of it.
TEST_F(OutgoingFilesTest, TheNextStartNamesWhatCommittedAndRemovesWhatDidNot) {
    // Killed before its commit: a temporary file nobody holds, no record.
    Put(Path("C2B3.XM.tmp"), "kesken");
    // Killed after its commit, before the name: recorded.
    {
        OutgoingFile file(&store.database);
        ASSERT_TRUE(file.Write(Path("C2B4.XM"), "kirjattu"));
        Commit(file);
        file.LetGo();
    }
    // Killed after the name, before the record went.
    {
        OutgoingFile file(&store.database);
        ASSERT_TRUE(file.Write(Path("C2B5.XM"), "nimetty"));
        Commit(file);
        file.LetGo();
        ASSERT_TRUE(QFile::rename(Path("C2B5.XM.tmp"), Path("C2B5.XM")));
    }
    // Another program's files and other kinds of files are left alone.
    Put(Path("muistio.tmp"), "oma");
    Put(Path("000007.FE.tmp"), "toinen laji");
    EXPECT_EQ(Finish(), QStringList());
    EXPECT_EQ(Files(), (QStringList{"000007.FE.tmp", "C2B4.XM", "C2B5.XM", "muistio.tmp"}));
    EXPECT_EQ(Read("C2B4.XM"), "kirjattu");
    EXPECT_EQ(Read("C2B5.XM"), "nimetty");
    // The records went with it.
    EXPECT_EQ(Finish(), QStringList());
    EXPECT_EQ(Files(), (QStringList{"000007.FE.tmp", "C2B4.XM", "C2B5.XM", "muistio.tmp"}));
}

TEST_F(OutgoingFilesTest, AFileARunningCopyHoldsIsLeftToIt) {
    OutgoingFile writing(&store.database);
    ASSERT_TRUE(writing.Write(Path("C2B6.XM"), "kesken"));
    // Not committed yet, but its copy runs: not removed.
    EXPECT_EQ(Finish(), QStringList());
    EXPECT_EQ(Files(), QStringList{"C2B6.XM.tmp"});
    Commit(writing);
    // Committed and about to be named by its own copy: not taken from it.
    EXPECT_EQ(Finish(), QStringList());
    EXPECT_EQ(Files(), QStringList{"C2B6.XM.tmp"});
    ASSERT_TRUE(writing.Finish());
    EXPECT_EQ(Files(), QStringList{"C2B6.XM"});
}

TEST_F(OutgoingFilesTest, ARecordedFileThatIsGoneIsReported) {
    {
        OutgoingFile file(&store.database);
        ASSERT_TRUE(file.Write(Path("C2B7.XM"), "x"));
        Commit(file);
        file.LetGo();
    }
    ASSERT_TRUE(QFile::remove(Path("C2B7.XM.tmp")));
    EXPECT_EQ(Finish(), QStringList{QStringLiteral("Kirjatun siirron tiedosto %1 puuttuu.").arg(Path("C2B7.XM"))});
    EXPECT_EQ(Finish(), QStringList());
}

TEST_F(OutgoingFilesTest, AFolderThatCannotBeWrittenRefusesTheFile) {
    OutgoingFile file(&store.database);
    EXPECT_FALSE(file.Write(Path("puuttuva/C2B8.XM"), "x"));
    EXPECT_FALSE(file.ErrorString().isEmpty());
    EXPECT_EQ(Files(), QStringList());
}

} // namespace
} // namespace orvel::test
