/*
 * Builds the open offers report window on a small register database and reads back what a user
 * would see in the grid, the footer, the window title, the print subtitle and the exported
 * workbook. The fixture stores the offers before each window test; a test then sets its criteria,
 * shows the window and triggers MenuTMuodosta, and the grid can be read after that. The export
 * name and the menu registration are tested on their own, without the fixture.
 */
#include "core/settings_values.h"
#include "data/parties/party_minor_objects.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/registers/register_objects_staff.h"
#include "data/sales/offer_objects.h"
#include "data/sales/offer_tables.h"
#include "list_print/print_factory.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/ui/grid_model.h"
#include "reports/reports_subsystem.h"
#include "reports/sales/open_offers_window.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/data/reports/report_rows_fixture.h"
#include "tests/reports/report_window_cells.h"
#include "tests/reports/report_windows_fixture.h"
#include "tests/support/register_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

namespace orvel {
// A namespace of its own: the test files are compiled together.
namespace open_offers_window {
namespace {

int OfferDay(int y, int m, int d) {
    return test::ReportDay(y, m, d);
}

// Makes PrintSubtitle callable from a test and passes on the window's constructors, so the report
// under test runs its own code unchanged.
template <class Window> struct OfferWindowOpened : Window {
    using Window::PrintSubtitle;
    using Window::Window;
};

// Two open offers of salesperson 7 ("../x" as its code) and one of no
// handler; the offer dates and the follow-up dates run in opposite orders.
class OpenOffersWindow : public test::RegisterFixture {
protected:
    OpenOffersWindow() {
        // Each table is created before the first insert into it, as the rows below go in through
        // plain SQL.
        store::Connection& c = database().Connection();
        c.EnsureTable(TarjousDeclaration().Definition());
        c.EnsureTable(SidosdetDeclaration().Definition());
        c.EnsureTable(SidosnimiDeclaration().Definition());
        c.EnsureTable(SidoshenkDeclaration().Definition());
        c.EnsureTable(HenkkuntaDeclaration().Definition());
        c.Execute(QStringLiteral("INSERT INTO HENKKUNTA (HENKKUNTAID, TUNNUS, SUKUNIMI, ETUNIMET, TILA) VALUES "
                                 "(7, '../x', 'Virtanen', 'Ville', 0)"));
        c.Execute(QStringLiteral("INSERT INTO SIDOSDET (SIDOSID, NIMI, NIMI2) VALUES (1, 'Alfa Oy', 'Myynti')"));
        // State, party, exchange rate and VAT rate are the same for each offer; the seven
        // placeholders take id, number, offer date, follow-up date, handler, total and VAT sum.
        const QString offer = QStringLiteral(
            "INSERT INTO TARJOUS (TARJOUSID, TARJOUSNO, TILA, TARJOUSPAIVA, TILAPAIVA, SIDOSID, KASITTELIJAID, "
            "TARJOUSYHT, ALVSUMMA, VALKURSSI, ALVPROS) VALUES (?, ?, 20, ?, ?, 1, ?, ?, ?, 0, 2400)");
        // The report's sum is the total less its VAT: 124 - 24 = 100, then 200 and 50 for the next
        // two, which gives the 350.00 expected in the footer.
        c.Execute(offer, {1, QStringLiteral("A-1"), OfferDay(2024, 3, 1), OfferDay(2024, 4, 30), 7, 124, 24});
        c.Execute(offer, {2, QStringLiteral("A-2"), OfferDay(2024, 3, 2), OfferDay(2024, 4, 20), 7, 248, 48});
        c.Execute(offer, {3, QStringLiteral("A-3"), OfferDay(2024, 3, 3), OfferDay(2024, 4, 10), 0, 62, 12});
    }

    // Gives one string per menu action, its text, a space and its shortcut, with "-" for a
    // separator, so a single comparison covers order, texts and keys.
    static QStringList Commands(TVEK3Rapoform& window) {
        QStringList commands;
        for (QAction* action : window.MenuValitse->actions())
            commands << (action->isSeparator() ? QStringLiteral("-")
                                               : action->text() + QStringLiteral(" ") + action->shortcut().toString());
        return commands;
    }

    test::ReportWindowsScope windows{store};
};

TEST_F(OpenOffersWindow, EveryOpenOfferIsListedByOfferDateWithoutCriteria) {
    OfferWindowOpened<TUIR3TarjousAvoimet> report(nullptr);
    EXPECT_EQ(report.TableForm->TableName, "RAP112");
    EXPECT_EQ(report.HelpContext, 6560);
    EXPECT_EQ(Commands(report), (QStringList{"&Myyjä F5", "-", "&Aikavälillä Shift+F5"}));
    ASSERT_NE(report.findChild<QToolButton*>(QStringLiteral("SBMyyja")), nullptr);
    EXPECT_EQ(report.CBSeurantapaiva->text(), "Käytä seurantapäivää");
    EXPECT_FALSE(report.CBSeurantapaiva->isChecked());

    // No salesperson and no period are set, so this report builds without criteria and takes in
    // the offer without a handler too.
    report.show();
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(report.windowTitle(), "Avoimet tarjoukset : ");
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"A-1", "A-2", "A-3"}));
    // Handler 0 matches no person, so the third offer is still listed, with an empty name.
    EXPECT_EQ(test::GridColumnCells(report, 9), (QStringList{"Virtanen Ville", "Virtanen Ville", ""}));
    EXPECT_EQ(test::FooterCells(report), (QStringList{"Yhteensä", "", "", "", "", "350.00", "", "", "", ""}));
    // Total columns are counted from 1 and unused places are 0: the sum at index 5 of the footer
    // is column 6 here.
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(report.PrintSubtitle(), "Myyjä : ");
}

TEST_F(OpenOffersWindow, TheFollowUpDateChoosesAndSortsOneSalespersonsOffers) {
    OfferWindowOpened<TUIR3TarjousAvoimet> report(nullptr);
    report.SetPicked(0, PickedParty{7, QStringLiteral("../x")});
    EXPECT_EQ(report.PickField(0)->text(), "Virtanen Ville");
    report.CBSeurantapaiva->setChecked(true);
    // The offer dates are in March, so this period would find nothing by them. By follow-up date
    // it takes A-2 (20 April) and A-1 (30 April, the last day included) and drops A-3 (10 April).
    report.DateFrom = OfferDay(2024, 4, 15);
    report.DateTo = OfferDay(2024, 4, 30);
    report.ShowCriteria();
    report.show();
    report.MenuTMuodosta->trigger();
    EXPECT_EQ(report.windowTitle(), "Avoimet tarjoukset :  ajalle 15.4.2024 - 30.4.2024");
    // Follow-up order puts A-2 first, the reverse of the offer date order.
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"A-2", "A-1"}));
    EXPECT_EQ(report.PrintSubtitle(), "Myyjä : Virtanen Ville");

    // The salesperson's code is made safe and the file stays in the work directory.
    report.MenuTSahkoinen->trigger();
    // The two dots and the slash of "../x" each become an underscore, which gives "___x".
    const QString expected = QDir(Settings().WorkDirectory).filePath(QStringLiteral("TarjousAvoin___x.xlsx"));
    EXPECT_TRUE(QFileInfo::exists(expected)) << expected.toStdString();
    const Workbook book = ReadXlsx(expected);
    ASSERT_FALSE(book.sheets.empty());
}

TEST(OpenOffersExportName, TheSalespersonsCodeIsMadeSafe) {
    // Characters are replaced one for one and never dropped: the six of "../../" give six
    // underscores. Letters and digits stay, and an empty code leaves the bare name.
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"", "TarjousAvoin.xls"},
        {"MY6", "TarjousAvoinMY6.xls"},
        {"../../etc/x", "TarjousAvoin______etc_x.xls"},
        {"A:B*C?", "TarjousAvoinA_B_C_.xls"},
        {"a\\b", "TarjousAvoina_b.xls"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenOffersExportName(QString::fromUtf8(c.code)), c.name) << c.code;
}

TEST(OpenOffersMenu, TheMenuOpensTheReport) {
    // The subsystem is initialised before the lookup; the test asks only that a class is found for
    // the window id and opens no window.
    InitReportsSubsystem();
    EXPECT_NE(FindMenuWindowClass(ListWindowId::TUIR3TarjousAvoimet), nullptr);
}

} // namespace
} // namespace open_offers_window
} // namespace orvel
