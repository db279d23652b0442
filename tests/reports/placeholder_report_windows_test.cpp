/*
 * Checks three report windows that open with their own number, work table and caption but yield no
 * rows when told to build. Two of them run through one table of cases; the third also has a start
 * date to pick and gets a test of its own. Both tests call InitReportsSubsystem before they look a
 * window up with FindMenuWindowClass, and both end in ExpectNothingBuilt.
 */
#include "reports/products/slow_moving_window.h"
#include "reports/sales/placeholder_report_windows.h"

#include "reports/reports_subsystem.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/reports/report_window_fixture.h"
#include "tests/support/qt_print.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvel {
namespace {

class PlaceholderReportWindows : public test::ReportWindowFixture {
protected:
    // What every one of these windows shows after "&Muodosta" (F2): no grid,
    // no rows and printing off.
    static void ExpectNothingBuilt(TVEK3Rapoform& window) {
        // Both actions are fired before anything is checked, so a grid opened or a row added by
        // either one fails the test.
        window.MenuTMuodosta->trigger();
        window.TBCustom1->trigger();
        EXPECT_FALSE(window.GridForm->isVisible());
        EXPECT_TRUE(window.IsEmpty());
        EXPECT_FALSE(window.MenuTTulosta->isEnabled());
        EXPECT_FALSE(window.MenuTSahkoinen->isEnabled());
    }
};

TEST_F(PlaceholderReportWindows, TheQuarterlyAndPerOrderWindowsOpenAndBuildNothing) {
    struct Case {
        int number;
        const char* title;
        // A factory, not a window: every opening has to construct its own.
        std::function<std::unique_ptr<TVEK3Rapoform>()> make;
    };
    const Case cases[] = {
        {44, "Myynti vuosi neljänneksittäin ", [] { return std::make_unique<TUIR3Myynnelj>(nullptr); }},
        {49, "Tilauskohtainen ", [] { return std::make_unique<TUIR3Myyntilkoht>(nullptr); }},
    };
    InitReportsSubsystem();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_NE(FindMenuWindowClass(c.number), nullptr);
        // Opened twice in a row: the second takes the same work table.
        for (int opening = 0; opening < 2; ++opening) {
            // Destroyed at the end of each pass, so the second window is constructed after the
            // first is gone and must come up with the same table name, RAP44 for number 44.
            std::unique_ptr<TVEK3Rapoform> window = c.make();
            EXPECT_EQ(window->WindowId, c.number);
            EXPECT_EQ(window->WorkTable()->TableName, QStringLiteral("RAP%1").arg(c.number));
            EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
            EXPECT_TRUE(window->MenuValitse->actions().isEmpty());
            window->show();
            ExpectNothingBuilt(*window);
        }
    }
}

TEST_F(PlaceholderReportWindows, TheSlowMovingWindowTakesADateAndBuildsNothing) {
    InitReportsSubsystem();
    EXPECT_NE(FindMenuWindowClass(ListWindowId::TUIR3Tuoteepakur), nullptr);
    TUIR3Tuoteepakur window(nullptr);
    EXPECT_EQ(window.WindowId, 52);
    EXPECT_EQ(window.TableForm->TableName, "RAP52");
    ASSERT_EQ(window.MenuValitse->actions().size(), 1);
    QAction* command = window.MenuValitse->actions().front();
    EXPECT_EQ(command->objectName(), "MenuVAikavali");
    EXPECT_EQ(command->text(), "&Alkaen päivästä");
    EXPECT_EQ(command->shortcut().toString(), "Shift+F5");
    EXPECT_EQ(window.SBAikavali->toolTip(), "Alkupäivä");
    window.show();

    // The field follows DateFrom only through ShowCriteria, so each change is followed by that
    // call.
    window.DateFrom = 45000;
    window.ShowCriteria();
    EXPECT_EQ(window.DateAlku->text(), FormatShortDate(45000));
    EXPECT_EQ(window.windowTitle(), "Epäkurantit tuotteet ");
    ExpectNothingBuilt(window);
    // Day number 0 stands for no date: the field is emptied, not filled with a formatted day zero.
    window.DateFrom = 0;
    window.ShowCriteria();
    EXPECT_TRUE(window.DateAlku->text().isEmpty());
}

} // namespace
} // namespace orvel
