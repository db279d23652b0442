/*
 * Checks helpers that touch the surroundings of the program: directories on disk, the width of a
 * grid, and the busy state of a data set during a long pass. The busy tests put a FakeDataset in a
 * DatasetBusyScope, move its position and look at what is left when the block closes, since the
 * scope's destructor does the restoring. They also read Qt's override cursor, a stack shared by
 * the whole process, so each test has to leave it as it found it.
 */
#include "core/dataset_busy.h"
#include "core/directories.h"
#include "core/grid_width.h"
#include "core/helper_errors.h"
#include "tests/support/temp_data_dir.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvel {
namespace {

TEST(CreateDirectoryPathTest, CreatesEveryMissingLevel) {
    test::TempDataDir dir;
    const QString path = dir.filePath(QStringLiteral("a/b/c"));
    CreateDirectoryPath(path);
    EXPECT_TRUE(QFileInfo(path).isDir());
    CreateDirectoryPath(path); // already there: nothing to do
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(CreateDirectoryPathTest, FailureNamesThePath) {
    test::TempDataDir dir;
    QFile file(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // A plain file stands where a parent directory is needed, so the path cannot be created and
    // the error must carry the whole path asked for.
    const QString underFile = dir.filePath(QStringLiteral("file/sub"));
    try {
        CreateDirectoryPath(underFile);
        ADD_FAILURE() << "a directory under a file";
    } catch (const HelperError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Ei voitu perustaa kansiota") + underFile);
    }
    // An existing file is not accepted as an existing directory is, and an empty path is an error
    // too.
    EXPECT_THROW(CreateDirectoryPath(dir.filePath(QStringLiteral("file"))), HelperError);
    EXPECT_THROW(CreateDirectoryPath(QString()), HelperError);
}

TEST(GridFitWidthTest, SumsVisibleColumnsWithAllowance) {
    // The second argument limits how many columns are counted, with 0 or a number past the end
    // meaning all. A limit of 3 takes 100, 0 and -1, of which only 100 counts: (100 + 34) * 1.0085
    // = 135.1, cut to 135. The full sum gives 185.56 and is cut to 185, not rounded.
    const QList<int> widths{100, 0, -1, 50};
    EXPECT_EQ(GetGridFitWidth(widths, 0), 185); // (150 + 34) * 1.0085
    EXPECT_EQ(GetGridFitWidth(widths, 1), 135);
    EXPECT_EQ(GetGridFitWidth(widths, 3), 135);
    EXPECT_EQ(GetGridFitWidth(widths, 10), 185);
    EXPECT_EQ(GetGridFitWidth({}, 0), 34);
}

// A data set that records what the busy state does to it.
class FakeDataset : public DataControls {
public:
    QVariant GetBookmark() override { return position; }
    // Counts the jumps as well, because a return to the row already reached would not show in
    // position.
    void GotoBookmark(const QVariant& bookmark) override {
        position = bookmark.toInt();
        ++jumps;
    }
    bool IsEmpty() const override { return empty; }
    void DisableControls() override { ++controlsOff; }
    void EnableControls() override { --controlsOff; }

    int position = 0;
    int jumps = 0;
    bool empty = false;
    // A depth, not a flag: each disable adds one and each enable takes one away, so a nested pass
    // reads 2 and an unbalanced end leaves it off zero.
    int controlsOff = 0;
};

bool WaitCursorShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

TEST(DatasetBusyScopeTest, BusyAndBackToTheRememberedRow) {
    FakeDataset data;
    data.position = 5;
    {
        DatasetBusyScope busy(data);
        EXPECT_EQ(data.controlsOff, 1);
        EXPECT_TRUE(WaitCursorShown());
        data.position = 9; // the long pass walks the rows
    }
    EXPECT_EQ(data.controlsOff, 0);
    EXPECT_EQ(data.position, 5);
    EXPECT_EQ(data.jumps, 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Each pass keeps its own row: an inner pass ends where it began and the outer
// one on the row it remembered, with the controls off until the outer end.
TEST(DatasetBusyScopeTest, NestedPassesKeepTheirOwnRows) {
    FakeDataset data;
    data.position = 2;
    {
        DatasetBusyScope outer(data);
        data.position = 4;
        {
            DatasetBusyScope inner(data);
            EXPECT_EQ(data.controlsOff, 2);
            data.position = 7;
        }
        EXPECT_EQ(data.position, 4);
        EXPECT_EQ(data.controlsOff, 1);
        EXPECT_TRUE(WaitCursorShown());
    }
    EXPECT_EQ(data.position, 2);
    EXPECT_EQ(data.controlsOff, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(DatasetBusyScopeTest, AnExceptionEndsThePassAsANormalEndDoes) {
    FakeDataset data;
    data.position = 3;
    // The handler stands outside the scope's block, so unwinding has already run the destructor
    // when the checks below are reached.
    try {
        DatasetBusyScope busy(data);
        data.position = 8;
        throw std::runtime_error("pass failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(data.position, 3);
    EXPECT_EQ(data.controlsOff, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(DatasetBusyScopeTest, EmptyDataSetOrStayingKeepsTheRowReached) {
    FakeDataset data;
    data.position = 3;
    {
        DatasetBusyScope busy(data);
        // Set after the scope has remembered row 3: emptiness is judged when the pass ends, and a
        // data set without rows gets no jump.
        data.empty = true;
    }
    EXPECT_EQ(data.jumps, 0);
    EXPECT_EQ(data.controlsOff, 0);

    data.empty = false;
    {
        DatasetBusyScope busy(data);
        data.position = 6;
        busy.StayOnCurrentRow();
    }
    EXPECT_EQ(data.position, 6);
    EXPECT_EQ(data.jumps, 0);

    DatasetBusyScope none(nullptr); // no table open: nothing to switch
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(DatasetBusyScopeTest, AnEarlyCursorRestoreLeavesOtherCursorsAlone) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor)); // someone else's cursor
    FakeDataset data;
    {
        DatasetBusyScope busy(data);
        // Takes the wait cursor off the stack before the scope ends. The destructor must then not
        // pop again, or it would remove the cross cursor beneath, while the controls stay off
        // until the block closes.
        busy.RestoreCursor(); // e.g. before a preview
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
        EXPECT_EQ(data.controlsOff, 1);
    } // restores no second cursor
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Balances the push at the start of the test, so that the cross cursor does not leak into
    // later tests.
    QGuiApplication::restoreOverrideCursor();
}

} // namespace
} // namespace orvel
