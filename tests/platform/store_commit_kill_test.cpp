// A copy killed at any instant of its commit leaves a transaction over two
// attached files whole in both or in neither, with the settings the test
// programs run on too (commits not waiting for the disk). The second copy
// dies right before the n-th change its commit makes to a file (a write, a
// truncation, a deletion), for every n until a commit goes through.
#include "tests/support/second_copy.h"
#include "tests/support/store_fixture.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <csignal>

namespace orvel::store {
namespace {

TableDef RowsTable(const char* name) {
    TableDef t;
    t.name = QString::fromLatin1(name);
    t.columns = {IntegerColumn("ID", true)};
    t.indexes = {MakeIndex("", "ID", true, true)};
    return t;
}

// Both files of the data set as a save writes them: the newer store as main,
// the older one attached.
void OpenBoth(Connection& connection, const QString& directory) {
    connection.Open(directory, QStringLiteral("Orvel"), directory + QStringLiteral("/work"));
    connection.Attach(QStringLiteral("vanha"), directory, QStringLiteral("Vanha"));
}

// A file layer under the engine's own that kills this process right before
// the n-th change to a file once armed.
class DyingLayer {
public:
    static void Install(int dieAt) {
        dieAt_ = dieAt;
        below_ = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs layer = *below_;
        layer.pNext = nullptr;
        layer.zName = "orvel-test-dying";
        layer.szOsFile = static_cast<int>(sizeof(File)) + below_->szOsFile;
        layer.xOpen = &Open;
        layer.xDelete = &Delete;
        sqlite3_vfs_register(&layer, 1);
    }
    static void Arm() { armed_ = true; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    static void Change() {
        if (armed_ && --dieAt_ == 0)
            std::raise(SIGKILL);
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), b, n, o);
    }
    static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        Change();
        return Real(f)->pMethods->xWrite(Real(f), b, n, o);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        Change();
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int Reserved(sqlite3_file* f, int* held) { return Real(f)->pMethods->xCheckReservedLock(Real(f), held); }
    static int Control(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
    static int Sector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        static const sqlite3_io_methods methods = {1,       &Close,  &Read,     &Write,   &Truncate, &Sync,   &FileSize,
                                                   &Lock,   &Unlock, &Reserved, &Control, &Sector,   &Device, nullptr,
                                                   nullptr, nullptr, nullptr,   nullptr,  nullptr};
        auto* own = reinterpret_cast<File*>(file);
        own->base.pMethods = nullptr;
        own->real = reinterpret_cast<sqlite3_file*>(own + 1);
        const int rc = below_->xOpen(below_, name, own->real, flags, outFlags);
        if (own->real->pMethods != nullptr)
            own->base.pMethods = &methods;
        return rc;
    }
    static int Delete(sqlite3_vfs*, const char* name, int syncDirectory) {
        Change();
        return below_->xDelete(below_, name, syncDirectory);
    }

    static inline sqlite3_vfs* below_ = nullptr;
    static inline int dieAt_ = 0;
    static inline bool armed_ = false;
};

TEST(StoreCommitKillCopies, ChildWritesBothFilesAndDiesInItsCommit) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    // Beneath every layer the store puts on top, so installed before any
    // connection of this process opens.
    DyingLayer::Install(test::SecondCopyArg("step").toInt());
    test::UseTestEngine();
    Connection connection;
    OpenBoth(connection, test::SecondCopyArg("dir"));
    connection.BeginTransaction();
    const int id = test::SecondCopyArg("step").toInt();
    connection.Execute(QStringLiteral("INSERT INTO main.MAARITYS (ID) VALUES (?)"), {id});
    connection.Execute(QStringLiteral("INSERT INTO vanha.OTSIKKO (ID) VALUES (?)"), {id});
    DyingLayer::Arm();
    connection.Commit();
    test::SayToParent(QStringLiteral("committed"));
}

TEST(StoreCommitKill, ACommitOverTwoFilesIsWholeWhereverItsCopyDies) {
    if (!test::TestServer().isEmpty())
        GTEST_SKIP() << "the files and their journals belong to the embedded engine";
    test::TempDataDir dir;
    {
        Connection connection;
        OpenBoth(connection, dir.path());
        connection.EnsureTable(RowsTable("MAARITYS"), QStringLiteral("main"));
        connection.EnsureTable(RowsTable("OTSIKKO"), QStringLiteral("vanha"));
    }
    const auto count = [&](const char* table) {
        Connection connection;
        OpenBoth(connection, dir.path());
        return connection.Query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)))
            .rows[0][0]
            .ToInt();
    };
    // Each copy saves its row in both files or dies; the files always hold
    // as many rows as each other, the last copy's included.
    int step = 1;
    for (;; ++step) {
        SCOPED_TRACE(testing::Message() << "killed before change " << step << " of the commit");
        test::SecondCopy child(QStringLiteral("StoreCommitKillCopies.ChildWritesBothFilesAndDiesInItsCommit"),
                               {{"dir", dir.path()}, {"step", QString::number(step)}});
        const bool committed = child.Hear() == QStringLiteral("committed");
        child.Kill(); // a copy that committed may still be closing
        const std::int64_t definitions = count("main.MAARITYS");
        ASSERT_EQ(definitions, count("vanha.OTSIKKO"));
        if (committed) {
            EXPECT_GE(definitions, 1);
            break;
        }
        ASSERT_LT(step, 200) << "the commit never went through";
    }
    // The commit writes both files, so a copy died in it more than once.
    EXPECT_GT(step, 2);
}

} // namespace
} // namespace orvel::store
