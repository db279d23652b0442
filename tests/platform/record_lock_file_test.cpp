// Record locks of a large transaction: past the threshold its rows share one
// table lock. Two lock files on the same data set are two copies to the
// kernel (each has its own open descriptions); a real second process shows
// what a killed copy leaves.
#include "platform/store/record_locks.h"
#include "tests/support/second_copy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace orvel::store {
namespace {

const QString kProducts = QStringLiteral("TUOTTEET");
constexpr int kManyRows = static_cast<int>(RecordLockFile::kTableLockThreshold) * 3;

std::uint64_t ProductKey(int rowId) {
    return RecordLockFile::KeyOf(kProducts, rowId);
}

// Locks the rows and gives them to the open transaction, as a post inside one does.
void WriteInTransaction(RecordLockFile& file, int first, int last, const QString& user) {
    const int owner = 0;
    for (int id = first; id <= last; ++id) {
        ASSERT_TRUE(file.TryLock(ProductKey(id), &owner, kProducts, user)) << id;
        file.Unlock(ProductKey(id), &owner, true);
    }
}

// The locks the kernel keeps on the files of the lock folder, of every copy.
int KernelLocksOn(const QString& lockFolder) {
    std::set<QString> inodes;
    for (const QString& name : QDir(lockFolder).entryList(QDir::Files)) {
        struct stat status;
        if (::stat(QFile::encodeName(lockFolder + QLatin1Char('/') + name).constData(), &status) == 0)
            inodes.insert(QString::number(status.st_ino));
    }
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    int count = 0;
    // "1: OFDLCK ADVISORY WRITE -1 08:01:1234 5 5": the sixth field ends in the inode.
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && inodes.count(QString::fromLatin1(fields[5].split(':').value(2))) != 0)
            ++count;
    }
    return count;
}

class RecordLockFileTest : public ::testing::Test {
protected:
    QString Base() const { return dir.filePath(QStringLiteral("OrvelParadox.db")); }
    QString LockFolder() const { return Base() + QStringLiteral(".locks"); }

    QTemporaryDir dir;
};

TEST_F(RecordLockFileTest, LargeTransactionHoldsItsTableAndTheKernelListsStayShort) {
    RecordLockFile mine(Base());
    RecordLockFile theirs(Base());
    const int editor = 0;
    // The other copy edits a row before the transaction starts.
    ASSERT_TRUE(theirs.TryLock(ProductKey(5), &editor, kProducts, QStringLiteral("liisa")));

    // The row the other copy edits is refused before the table lock and after it.
    const int writer = 0;
    const auto otherCopysRowRefused = [&] {
        LockHolder holder;
        const bool refused = !mine.TryLock(ProductKey(5), &writer, kProducts, QStringLiteral("maija"), &holder);
        return refused && holder.user == QStringLiteral("liisa");
    };
    WriteInTransaction(mine, 1, 4, QStringLiteral("maija"));
    EXPECT_TRUE(otherCopysRowRefused());
    WriteInTransaction(mine, 6, kManyRows, QStringLiteral("maija"));
    EXPECT_TRUE(otherCopysRowRefused());
    // A few locks at most, not one per row.
    const int kernelLocks = KernelLocksOn(LockFolder());
    EXPECT_GE(kernelLocks, 2); // the other copy's row and the table
    EXPECT_LE(kernelLocks, 4);

    const int other = 0;
    struct Case {
        QString table;
        int rowId;
        bool refused;
    };
    const Case cases[] = {
        {kProducts, 1, true},             // kept one by one before the table lock
        {kProducts, 2000, true},          // freed in the kernel when the table was taken
        {kProducts, kManyRows, true},     // written under the table lock
        {kProducts, kManyRows + 1, true}, // not written, but the table is held
        {QStringLiteral("ASIAKAS"), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.table).arg(c.rowId).toStdString());
        LockHolder holder;
        const std::uint64_t key = RecordLockFile::KeyOf(c.table, c.rowId);
        EXPECT_EQ(theirs.TryLock(key, &other, c.table, QStringLiteral("liisa"), &holder), !c.refused);
        if (c.refused) {
            EXPECT_EQ(holder.table, kProducts);
            EXPECT_EQ(holder.user, QStringLiteral("maija"));
            EXPECT_EQ(holder.pid, static_cast<std::int64_t>(::getpid()));
        } else {
            theirs.Unlock(key, &other);
        }
    }

    // A row that the transaction is writing right now is refused by its own
    // byte; the table's holder names the copy.
    ASSERT_TRUE(mine.TryLock(ProductKey(kManyRows + 2), &writer, kProducts, QStringLiteral("maija")));
    LockHolder writing;
    EXPECT_FALSE(theirs.TryLock(ProductKey(kManyRows + 2), &other, kProducts, QStringLiteral("liisa"), &writing));
    EXPECT_EQ(writing.user, QStringLiteral("maija"));
    EXPECT_EQ(writing.table, kProducts);
    mine.Unlock(ProductKey(kManyRows + 2), &writer, true);

    // This copy may take its rows back inside the transaction; a row taken
    // back stays locked after the transaction ends.
    const int card = 0;
    for (const int id : {1, 2000, kManyRows})
        EXPECT_TRUE(mine.TryLock(ProductKey(id), &card, kProducts, QStringLiteral("maija"))) << id;
    mine.Unlock(ProductKey(1), &card);
    mine.ReleaseTransactionLocks();

    for (const int id : {1, 3, 1500, kManyRows - 1, kManyRows + 1}) {
        EXPECT_TRUE(theirs.TryLock(ProductKey(id), &other, kProducts, QStringLiteral("liisa"))) << id;
        theirs.Unlock(ProductKey(id), &other);
    }
    for (const int id : {2000, kManyRows})
        EXPECT_FALSE(theirs.TryLock(ProductKey(id), &other, kProducts, QStringLiteral("liisa"))) << id;
    mine.UnlockAll(&card);
    for (const int id : {2000, kManyRows})
        EXPECT_TRUE(theirs.TryLock(ProductKey(id), &other, kProducts, QStringLiteral("liisa"))) << id;
    theirs.UnlockAll(&other);
    theirs.Unlock(ProductKey(5), &editor);
    EXPECT_EQ(KernelLocksOn(LockFolder()), 0);
}

// A copy that holds the table refuses another copy's large transaction its
// rows; once it ends the other may take the table itself.
TEST_F(RecordLockFileTest, SecondLargeTransactionWaitsForTheFirstToEnd) {
    RecordLockFile first(Base());
    RecordLockFile second(Base());
    WriteInTransaction(first, 1, kManyRows, QStringLiteral("maija"));
    const int writer = 0;
    LockHolder holder;
    EXPECT_FALSE(second.TryLock(ProductKey(kManyRows + 10), &writer, kProducts, QStringLiteral("liisa"), &holder));
    EXPECT_EQ(holder.user, QStringLiteral("maija"));
    first.ReleaseTransactionLocks();

    WriteInTransaction(second, kManyRows + 1, 2 * kManyRows, QStringLiteral("liisa"));
    EXPECT_FALSE(first.TryLock(ProductKey(1), &writer, kProducts, QStringLiteral("maija"), &holder));
    EXPECT_EQ(holder.user, QStringLiteral("liisa"));
    second.ReleaseTransactionLocks();
    EXPECT_TRUE(first.TryLock(ProductKey(1), &writer, kProducts, QStringLiteral("maija")));
    first.Unlock(ProductKey(1), &writer);
}

// Past the table lock no row's byte is taken, only a row that another copy
// held when the table was taken is tried in the kernel: such a row is refused
// while that copy holds it and free once it lets go, with few or with many
// bytes held elsewhere.
TEST_F(RecordLockFileTest, RowsOtherCopiesHeldBeforeTheTableLockAreTriedInTheKernel) {
    const int editor = 0;
    const int other = 0;
    for (const int elsewhere : {0, 5000}) {
        SCOPED_TRACE(elsewhere);
        RecordLockFile mine(Base());
        RecordLockFile theirs(Base());
        // Rows of another table held by the other copy, enough to give up noting them.
        for (int id = 1; id <= elsewhere; ++id)
            ASSERT_TRUE(theirs.TryLock(RecordLockFile::KeyOf(QStringLiteral("ASIAKAS"), id), &other,
                                       QStringLiteral("ASIAKAS"), QStringLiteral("liisa")));
        // An edit, and a row that the other copy's transaction keeps.
        const int edited = kManyRows + 1;
        const int keptByThem = kManyRows + 2;
        ASSERT_TRUE(theirs.TryLock(ProductKey(edited), &editor, kProducts, QStringLiteral("liisa")));
        WriteInTransaction(theirs, keptByThem, keptByThem, QStringLiteral("liisa"));

        WriteInTransaction(mine, 1, kManyRows, QStringLiteral("maija"));
        const int writer = 0;
        for (const int id : {edited, keptByThem}) {
            LockHolder holder;
            EXPECT_FALSE(mine.TryLock(ProductKey(id), &writer, kProducts, QStringLiteral("maija"), &holder)) << id;
            EXPECT_EQ(holder.user, QStringLiteral("liisa")) << id;
        }
        theirs.ReleaseTransactionLocks();
        theirs.Unlock(ProductKey(edited), &editor);
        for (const int id : {edited, keptByThem}) {
            EXPECT_TRUE(mine.TryLock(ProductKey(id), &writer, kProducts, QStringLiteral("maija"))) << id;
            mine.Unlock(ProductKey(id), &writer, true);
        }
        EXPECT_FALSE(theirs.TryLock(ProductKey(edited), &editor, kProducts, QStringLiteral("liisa")));

        // A row that an owner of this copy takes under the table lock and
        // still holds when the transaction ends stays locked to it.
        const int card = 0;
        ASSERT_TRUE(mine.TryLock(ProductKey(kManyRows + 3), &card, kProducts, QStringLiteral("maija")));
        mine.ReleaseTransactionLocks();
        EXPECT_TRUE(theirs.TryLock(ProductKey(edited), &editor, kProducts, QStringLiteral("liisa")));
        EXPECT_FALSE(theirs.TryLock(ProductKey(kManyRows + 3), &editor, kProducts, QStringLiteral("liisa")));
        mine.Unlock(ProductKey(kManyRows + 3), &card);
        EXPECT_TRUE(theirs.TryLock(ProductKey(kManyRows + 3), &editor, kProducts, QStringLiteral("liisa")));
        theirs.UnlockAll(&editor);
        theirs.UnlockAll(&other);
        EXPECT_EQ(KernelLocksOn(LockFolder()), 0);
    }
}

// Several rows asked at once are granted and refused as one by one: a row
// another copy edits is refused with its holder, the others are held (a key
// given twice once); while another copy's large transaction holds the table
// every new row is refused and none of them stays locked.
TEST_F(RecordLockFileTest, ManyRowsAtOnceAsOneByOne) {
    RecordLockFile mine(Base());
    RecordLockFile theirs(Base());
    RecordLockFile third(Base());
    const int editor = 0;
    const int writer = 0;
    const int other = 0;
    ASSERT_TRUE(theirs.TryLock(ProductKey(3), &editor, kProducts, QStringLiteral("liisa")));
    ASSERT_TRUE(mine.TryLock(ProductKey(5), &writer, kProducts, QStringLiteral("maija")));

    const std::vector<std::uint64_t> asked{ProductKey(1), ProductKey(2), ProductKey(3),
                                           ProductKey(4), ProductKey(2), ProductKey(5)};
    const std::vector<RecordLockFile::Refused> refused =
        mine.TryLockMany(asked, &writer, kProducts, QStringLiteral("maija"));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].index, 2u);
    EXPECT_EQ(refused[0].holder.user, QStringLiteral("liisa"));
    EXPECT_EQ(refused[0].holder.table, kProducts);
    for (const int id : {1, 2, 4, 5}) {
        LockHolder holder;
        EXPECT_FALSE(third.TryLock(ProductKey(id), &other, kProducts, QStringLiteral("ville"), &holder)) << id;
        EXPECT_EQ(holder.user, QStringLiteral("maija")) << id;
    }
    // Asked again by the owner that holds them: granted without a change.
    EXPECT_TRUE(mine.TryLockMany({ProductKey(1), ProductKey(4)}, &writer, kProducts, QStringLiteral("maija")).empty());
    // One release of each frees them for the others.
    for (const int id : {1, 2, 4, 5})
        mine.Unlock(ProductKey(id), &writer);
    for (const int id : {1, 2, 4, 5}) {
        EXPECT_TRUE(third.TryLock(ProductKey(id), &other, kProducts, QStringLiteral("ville"))) << id;
        third.Unlock(ProductKey(id), &other);
    }
    theirs.Unlock(ProductKey(3), &editor);

    WriteInTransaction(theirs, kManyRows + 1, 2 * kManyRows, QStringLiteral("liisa"));
    const std::vector<RecordLockFile::Refused> whileHeld =
        mine.TryLockMany({ProductKey(10), ProductKey(11), ProductKey(10)}, &writer, kProducts, QStringLiteral("maija"));
    ASSERT_EQ(whileHeld.size(), 3u);
    for (std::size_t i = 0; i < whileHeld.size(); ++i) {
        EXPECT_EQ(whileHeld[i].index, i);
        EXPECT_EQ(whileHeld[i].holder.user, QStringLiteral("liisa"));
    }
    // Other tables are not held by it.
    const std::uint64_t customer = RecordLockFile::KeyOf(QStringLiteral("ASIAKAS"), 10);
    EXPECT_TRUE(mine.TryLockMany({customer}, &writer, QStringLiteral("ASIAKAS"), QStringLiteral("maija")).empty());
    mine.Unlock(customer, &writer);
    theirs.ReleaseTransactionLocks();
    for (const int id : {10, 11}) {
        EXPECT_TRUE(third.TryLock(ProductKey(id), &other, kProducts, QStringLiteral("ville"))) << id;
        third.Unlock(ProductKey(id), &other);
    }
    EXPECT_EQ(KernelLocksOn(LockFolder()), 0);
}

TEST(RecordLockFileCopies, ChildHoldsALargeTransaction) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as the second copy only";
    RecordLockFile file(test::SecondCopyArg("base"));
    WriteInTransaction(file, 1, kManyRows, QStringLiteral("ville"));
    test::SayToParent(QStringLiteral("held"));
    test::HearFromParent(); // killed meanwhile
}

TEST_F(RecordLockFileTest, KilledCopyLeavesNothingLocked) {
    test::SecondCopy child(QStringLiteral("RecordLockFileCopies.ChildHoldsALargeTransaction"), {{"base", Base()}});
    child.Expect(QStringLiteral("held"));
    RecordLockFile mine(Base());
    const int editor = 0;
    LockHolder holder;
    EXPECT_FALSE(mine.TryLock(ProductKey(7), &editor, kProducts, QStringLiteral("maija"), &holder));
    EXPECT_EQ(holder.user, QStringLiteral("ville"));
    EXPECT_NE(holder.pid, static_cast<std::int64_t>(::getpid()));

    child.Kill();
    WriteInTransaction(mine, 1, kManyRows + 1, QStringLiteral("maija"));
    mine.ReleaseTransactionLocks();
}

} // namespace
} // namespace orvel::store
