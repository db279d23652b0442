#include "platform/ui/form_building.h"
#include "platform/ui/screen_fit.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// A window larger than the screen's free area shrinks to it; one that hangs
// over an edge moves in; one inside stays where it is.
TEST(WindowLook, FramesAreFittedOntoTheScreen) {
    const QRect screen(0, 0, 1280, 1000);
    struct Case {
        QRect frame;
        QRect expected;
    };
    const Case cases[] = {
        {{100, 100, 800, 600}, {100, 100, 800, 600}}, {{100, 600, 800, 600}, {100, 400, 800, 600}},
        {{900, 100, 800, 600}, {480, 100, 800, 600}}, {{-50, -20, 800, 600}, {0, 0, 800, 600}},
        {{200, 300, 900, 1100}, {200, 0, 900, 1000}}, {{0, 0, 1500, 1200}, {0, 0, 1280, 1000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitFrameOnScreen(c.frame, screen), c.expected) << c.frame.x() << "," << c.frame.y();
    EXPECT_EQ(FitFrameOnScreen(QRect(5, 5, 10, 10), QRect()), QRect(5, 5, 10, 10));
}

// A read-only field has the window's background, an editable one the base.
TEST(WindowLook, ReadOnlyFieldsAreGrey) {
    const QString before = qApp->styleSheet();
    ShowReadOnlyFieldsGrey(*qApp);
    ShowReadOnlyFieldsGrey(*qApp); // once is enough
    EXPECT_EQ(qApp->styleSheet().count(QStringLiteral("read-only")), 1);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* editable = new QLineEdit(&window);
    auto* shown = new QLineEdit(&window);
    shown->setReadOnly(true);
    layout->addWidget(editable);
    layout->addWidget(shown);
    window.show();
    QApplication::processEvents();
    const auto inside = [](QLineEdit* edit) {
        const QImage image = edit->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    EXPECT_EQ(inside(shown), window.palette().color(QPalette::Window));
    EXPECT_NE(inside(editable), inside(shown));
    qApp->setStyleSheet(before);
}

// The navigator's arrows are drawn in the text colour when they work and
// greyed only when disabled.
TEST(WindowLook, NavigatorArrowsLookEnabledUntilDisabled) {
    const QColor text = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    for (ToolIcon kind : {ToolIcon::First, ToolIcon::Prior, ToolIcon::Next, ToolIcon::Last}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const QIcon icon = StandardToolIcon(kind);
        const QImage normal = icon.pixmap(20, 20, QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(20, 20, QIcon::Disabled).toImage();
        // The middle of every arrow is solid text colour.
        EXPECT_EQ(QColor(normal.pixel(10, 10)).rgb(), text.rgb());
        EXPECT_NE(normal, disabled);
    }
}

} // namespace
} // namespace orvel
