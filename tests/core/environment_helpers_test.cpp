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

    const QString underFile = dir.filePath(QStringLiteral("file/sub"));
    try {
        CreateDirectoryPath(underFile);
        ADD_FAILURE() << "a directory under a file";
    } catch (const HelperError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Ei voitu perustaa kansiota") + underFile);
    }
    EXPECT_THROW(CreateDirectoryPath(dir.filePath(QStringLiteral("file"))), HelperError);
    EXPECT_THROW(CreateDirectoryPath(QString()), HelperError);
}

TEST(GridFitWidthTest, SumsVisibleColumnsWithAllowance) {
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
    void GotoBookmark(const QVariant& bookmark) override {
        position = bookmark.toInt();
        ++jumps;
    }
    bool IsEmpty() const override { return empty; }
    void DisableControls() override { controlsEnabled = false; }
    void EnableControls() override { controlsEnabled = true; }

    int position = 0;
    int jumps = 0;
    bool empty = false;
    bool controlsEnabled = true;
};

bool WaitCursorShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

TEST(SetDatasetBusyTest, BusyAndBackToTheRememberedRow) {
    FakeDataset data;
    data.position = 5;
    SetDatasetBusy(0, data);
    EXPECT_FALSE(data.controlsEnabled);
    EXPECT_TRUE(WaitCursorShown());

    data.position = 9; // the long pass walks the rows
    SetDatasetBusy(1, data);
    EXPECT_TRUE(data.controlsEnabled);
    EXPECT_EQ(data.position, 5);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The position was released: ending again does not jump.
    SetDatasetBusy(1, data);
    EXPECT_EQ(data.jumps, 1);
}

TEST(SetDatasetBusyTest, EmptyDataSetStaysWhereItIs) {
    FakeDataset data;
    data.position = 3;
    SetDatasetBusy(0, data);
    data.empty = true;
    SetDatasetBusy(1, data);
    EXPECT_EQ(data.jumps, 0);
    EXPECT_TRUE(data.controlsEnabled);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(SetDatasetBusyTest, CursorOnlyAndUnknownModes) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor)); // someone else's cursor
    FakeDataset data;
    SetDatasetBusy(0, data);
    SetDatasetBusy(2, data); // e.g. before a preview
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    EXPECT_FALSE(data.controlsEnabled);

    SetDatasetBusy(7, data);
    EXPECT_FALSE(data.controlsEnabled);

    SetDatasetBusy(1, data); // restores no second cursor
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
}

} // namespace
} // namespace orvel
