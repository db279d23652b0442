#include "platform/print/preview/print_preview.h"
#include "platform/print/report.h"

#include <QAction>
#include <QLabel>

#include <gtest/gtest.h>

namespace orvel {
namespace {

PreparedDocument ThreePages() {
    Report report;
    report.title = QStringLiteral("Esikatseltava");
    int current = 0;
    report.AddBand(BandKind::Detail, 100).Add<TextItem>(QRectF(0, 0, 50, 10)).textFunction = [&] {
        return QString::number(current);
    };
    report.resetRows = [&] { current = 0; };
    report.nextRow = [&] { return ++current <= 5; }; // two 100 mm bands a page
    return report.Prepare();
}

TEST(PrintPreviewTest, PagesThroughZoomsAndPrintsFromThePreview) {
    const PreparedDocument document = ThreePages();
    ASSERT_EQ(document.PageCount(), 3);
    int printed = 0;
    PrintPreviewWindow window(document, nullptr, [&] { ++printed; });
    auto* label = window.findChild<QLabel*>(QStringLiteral("PreviewPageLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Sivu 1 / 3"));
    window.findChild<QAction*>(QStringLiteral("PreviewNext"))->trigger();
    window.findChild<QAction*>(QStringLiteral("PreviewNext"))->trigger();
    window.findChild<QAction*>(QStringLiteral("PreviewNext"))->trigger();
    EXPECT_EQ(window.CurrentPage(), 2);
    EXPECT_EQ(label->text(), QStringLiteral("Sivu 3 / 3"));
    window.findChild<QAction*>(QStringLiteral("PreviewFirst"))->trigger();
    EXPECT_EQ(window.CurrentPage(), 0);
    window.SetZoom(1.0);
    const int width = window.findChild<QLabel*>(QStringLiteral("PreviewPage"))->pixmap().width();
    EXPECT_NEAR(width, 794, 2); // A4 at 96 dpi
    window.findChild<QAction*>(QStringLiteral("PreviewZoomIn"))->trigger();
    EXPECT_DOUBLE_EQ(window.Zoom(), 1.25);
    window.findChild<QAction*>(QStringLiteral("PreviewPrint"))->trigger();
    EXPECT_EQ(printed, 1);
}

} // namespace
} // namespace orvel
