/*
 * Drives the two ranking report windows, best customers and best products, through their menu
 * actions and sort prompt, and checks titles, grid cells, sort codes and database flags. The
 * fixture seeds three customers and points the session, work directory and grid printing at test
 * resources. Invoices are added only by the tests that call AddInvoices, before the window builds
 * its ranking. Criteria are set directly on the window, and triggering a menu action then starts
 * the build, the re-sort or the activity update. A prompt script has to be queued before the
 * action that opens the prompt.
 */
#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/parties/party_tables.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "reports/framework/best_sort_prompts.h"
#include "reports/framework/report_grid_footer.h"
#include "reports/products/best_products_window.h"
#include "reports/reports_subsystem.h"
#include "reports/sales/best_customers_window.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/list_print/list_fixture.h"
#include "tests/reports/report_window_cells.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace orvel {
namespace {

int BestDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// The windows' protected steps, reached as the menu and the prompts reach them.
struct BestCustomersWindow : TUIR3Asiakparas {
    using TUIR3Asiakparas::GroupRangeChanged;
    using TUIR3Asiakparas::PrintSubtitle;
    using TUIR3Asiakparas::TUIR3Asiakparas;
};

// Runs script on the sort prompt once it is shown; the script closes it.
void OnPrompt(std::function<void(TUIP3AsparasLaj*)> script) {
    // The prompt is modal, so the trigger that opens it does not return until it closes. A zero
    // timer queued beforehand fires inside the prompt's own event loop, where the prompt is the
    // active modal widget. Queued after the trigger, the script would never get its turn while the
    // prompt is open. A failed ASSERT here leaves only the lambda, not the test.
    QTimer::singleShot(0, [script = std::move(script)] {
        auto* prompt = qobject_cast<TUIP3AsparasLaj*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr) << "the sort prompt is not open";
        script(prompt);
    });
}

class BestReportWindows : public test::OlderFamilyTest {
protected:
    BestReportWindows() {
        GetSession();
        SetDefaultDatabaseProvider([this] { return &store.database; });
        Settings().WorkDirectory = store.path() + QStringLiteral("/raportti");
        QDir().mkpath(Settings().WorkDirectory);
        // The factory in place before the test is kept here and handed back in the destructor, so
        // later tests do not print through this one.
        previousFactory_ = InstallGridPrintFactory(MakeListPrintFactory());
        database().Connection().EnsureTable(AsiakasDeclaration().Definition());
        database().Connection().EnsureTable(SidosdetDeclaration().Definition());
        // Numbers 11 and 12 are invoiced; 13 is not.
        const int customers[][3] = {{1, 11, 3}, {2, 12, 5}, {3, 13, 4}};
        // Each entry is id, customer number and customer group: {2, 12, 5} becomes SIDOSID 2,
        // AAKKOSID "A2", ASIAKASNO 12 in group 5. AKTIIVI starts at 0 for all three, so any 1 read
        // back later was written by the window.
        for (const auto& c : customers)
            database().Connection().Execute(
                QStringLiteral("INSERT INTO ASIAKAS (SIDOSID, AAKKOSID, ASIAKASNO, SIDOSLAJITUNNUS, TILA, AKTIIVI) "
                               "VALUES (?, ?, ?, ?, 0, 0)"),
                {c[0], QStringLiteral("A%1").arg(c[0]), c[1], c[2]});
    }
    ~BestReportWindows() override {
        InstallGridPrintFactory(std::move(previousFactory_));
        FreeSession();
    }

    // In euros at rate FimPerEur: 124 with 24 VAT is 100 without.
    void AddInvoices() {
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        TDB1AMyynsaat open(db(), false);
        Ready(open);
        TDB1AMyynmaks paid(db(), false);
        Ready(paid);
        struct Invoice {
            int list, party, number;
            double total, vat, margin;
        };
        // The fields are list, party id, customer number, total with VAT, VAT and margin. Without
        // VAT the sales are 100, 50 and 310, and the margins are 10/100 = 10 %, 40/50 = 80 % and
        // 0/310 = 0 %. Number 19 has no ASIAKAS row, which gives the activity test an unknown
        // customer.
        const Invoice invoices[] = {{1, 1, 11, 124.0, 24.0, 10.0}, {2, 2, 12, 62.0, 12.0, 40.0}, {3, 9, 19, 310, 0, 0}};
        for (const Invoice& i : invoices) {
            COB1Myyntila header;
            header.Myyntilista = i.list;
            header.Laskupaiva = BestDay(2024, 3, i.list);
            header.Laskuasnum = i.number;
            header.Laskunimi = QStringLiteral("Asiakas %1").arg(i.number);
            header.Tilausyht = i.total;
            header.Alvosuus = i.vat;
            // The margin is stored multiplied by the same rate that goes into Laskutuskurssi, so a
            // margin of 10 comes back as 10,0 % of 100 in the grid.
            header.Katemk = i.margin * FimPerEur;
            header.Laskutuskurssi = FimPerEur;
            ASSERT_EQ(headers.AppendObject(&header), 0);
            COB1Myynkeyt key;
            key.Lista = i.list;
            key.Laskupaiva = header.Laskupaiva;
            key.LaskuasID = i.party;
            key.Laskuasnum = i.number;
            // Invoice 2 is keyed in the paid table and the others in the open one, so a ranking
            // that lists all three must have read both. The cast to the shared base gives the two
            // branches of the conditional one type.
            ASSERT_EQ((i.list == 2 ? static_cast<TDB1AMyynkeyt&>(paid) : open).AppendObject(&key), 0);
        }
    }

    // Maps customer number to AKTIIVI, read afresh from the database so that it shows what the
    // window stored rather than what it holds in memory.
    std::map<int, int> Flags() {
        std::map<int, int> flags;
        for (const auto& row :
             database().Connection().Query(QStringLiteral("SELECT ASIAKASNO, AKTIIVI FROM ASIAKAS")).rows)
            flags[static_cast<int>(row.at(0).ToInt())] = static_cast<int>(row.at(1).ToInt());
        return flags;
    }

    static QStringList Column(TVEK3Rapoform& window, int column) { return test::GridColumnCells(window, column); }

    OutputScope printed;

private:
    std::unique_ptr<GridPrintFactory> previousFactory_;
};

TEST_F(BestReportWindows, BestCustomersBuildsWithoutCriteriaAndReSortsFromThePrompt) {
    AddInvoices();
    BestCustomersWindow report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP61");
    EXPECT_EQ(report.MenuLajittelu->text(), "&Lajittelu");
    EXPECT_EQ(report.MenuPaivitys->title(), "&Päivitys");
    EXPECT_EQ(report.MenuPAktiivi->text(), "&Päivitä aktiivinen");
    EXPECT_EQ(report.MenuVAikavali->text(), "Ai&kaväli");
    EXPECT_EQ(report.SBAikavali->toolTip(), "Näytä asiakkaat");

    report.DateFrom = BestDay(2024, 3, 1);
    report.DateTo = BestDay(2024, 3, 31);
    report.ShowCriteria();
    EXPECT_EQ(report.windowTitle(), "Paras asiakas : Aikavälillä : 1.3.2024 - 31.3.2024");
    // A date of 0 means no bound. With both at 0 the title keeps its colon but names no range, and
    // the build below still runs.
    report.DateFrom = 0;
    report.DateTo = 0;
    report.ShowCriteria();
    EXPECT_EQ(report.windowTitle(), "Paras asiakas : ");

    report.show();
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible()) << "no criterion is needed";
    EXPECT_FALSE(report.GridFooter->isVisible());
    // By sales, descending.
    EXPECT_EQ(Column(report, 0), (QStringList{"19", "11", "12"}));
    EXPECT_EQ(Column(report, 2), (QStringList{"310,00", "100,00", "50,00"}));
    EXPECT_EQ(Column(report, 4), (QStringList{"0,0", "10,0", "80,0"}));

    OnPrompt([](TUIP3AsparasLaj* prompt) {
        EXPECT_EQ(prompt->windowTitle(), "Lajittelu");
        EXPECT_EQ(prompt->RGAsparas->title(), "Paras asiakas");
        // The prompt opens on the window's current sort: ranking 0 is sales and direction 1 is
        // descending. The script then picks ranking 2, margin per cent, and direction 0,
        // ascending.
        EXPECT_EQ(prompt->Ranking(), 0);
        EXPECT_EQ(prompt->Direction(), 1);
        prompt->findChild<QRadioButton*>(QStringLiteral("RGAsparas2"))->click();
        prompt->findChild<QRadioButton*>(QStringLiteral("RGLajittelu0"))->click();
        prompt->ButtonOk->click();
    });
    report.MenuLajittelu->trigger();
    // Ascending margins of 0, 10 and 80 % give the same customer order as descending sales of 310,
    // 100 and 50, so it is the sort code that tells the two sorts apart.
    EXPECT_EQ(report.SortCode(), 202);
    EXPECT_EQ(Column(report, 0), (QStringList{"19", "11", "12"})) << "margin per cent ascending";

    // A new group range rebuilds: group 5 alone keeps customer 12.
    report.SetGroupRange(5, 5);
    // Setting the range only stores the bounds; this call rebuilds the grid. Customer 11 is in
    // group 3, and 19 has no customer row to take a group from, so both drop out.
    report.GroupRangeChanged();
    EXPECT_EQ(Column(report, 0), (QStringList{"12"}));
    EXPECT_EQ(report.PrintSubtitle(), "Asiakasryhmästä 5 Asiakasryhmään 5");
}

TEST_F(BestReportWindows, GroupRangeTextNamesTheBoundsSet) {
    BestCustomersWindow report(nullptr, db());
    const struct {
        int from, to;
        const char* text;
    } cases[] = {{0, 0, ""},
                 {3, 0, "Asiakasryhmästä 3"},
                 {0, 7, "Asiakasryhmään 7"},
                 {3, 7, "Asiakasryhmästä 3 Asiakasryhmään 7"}};
    // A bound of 0 counts as not set and its half of the text is left out, so the four cases cover
    // neither, lower only, upper only and both.
    for (const auto& c : cases) {
        report.SetGroupRange(c.from, c.to);
        EXPECT_EQ(report.GroupRangeText(), c.text);
    }
}

TEST_F(BestReportWindows, UpdatingTheActivityRunsOnlyOnABuiltRankingAndNamesTheUnknownNumbers) {
    AddInvoices();
    BestCustomersWindow report(nullptr, db());
    report.show();
    report.MenuPAktiivi->trigger();
    EXPECT_EQ(Flags(), (std::map<int, int>{{11, 0}, {12, 0}, {13, 0}})) << "never built: nothing changes";
    EXPECT_EQ(presenter.count(), 0);

    report.MenuTMuodosta->trigger();
    report.MenuPAktiivi->trigger();
    // Customer 13 is missing from the ranking and turns to 1, while the ranked 11 and 12 stay at
    // 0. Number 19 is ranked but has no row to update, so it is named in the single message.
    EXPECT_EQ(Flags(), (std::map<int, int>{{11, 0}, {12, 0}, {13, 1}}));
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{"Asiakasta 19 ei aktivoitu"}));

    // A range that lists nobody: an empty ranking changes nothing either.
    presenter.clear();
    // No customer belongs to group 9. If the update ran on the empty ranking by the same rule, 11
    // and 12 would be unranked too and turn to 1, so unchanged flags show that it stopped first.
    report.SetGroupRange(9, 9);
    report.GroupRangeChanged();
    ASSERT_TRUE(report.IsEmpty());
    report.MenuPAktiivi->trigger();
    EXPECT_EQ(Flags(), (std::map<int, int>{{11, 0}, {12, 0}, {13, 1}}));
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(BestReportWindows, BestProductsNeedsAFromDateAndTheGroupKeyIgnoresTheDirection) {
    TUIR3Tuoteparas report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP51");
    EXPECT_EQ(report.MenuL->text(), "&Lajittelu");
    EXPECT_EQ(report.MenuVAikavali->text(), "A&ikaväli");
    // Only the end date is given. The title then shows no range at all, and the build stops
    // silently with Ready still 0.
    report.DateTo = BestDay(2023, 12, 31);
    report.ShowCriteria();
    EXPECT_EQ(report.windowTitle(), "Paras tuote ");
    report.show();
    report.MenuTMuodosta->trigger();
    EXPECT_FALSE(report.GridForm->isVisible());
    EXPECT_EQ(report.TableForm->Ready, 0);
    EXPECT_EQ(presenter.count(), 0) << "without a from date nothing is built or shown";

    OnPrompt([](TUIP3AsparasLaj* prompt) {
        EXPECT_EQ(prompt->objectName(), "TUIP3TuparasLaj");
        EXPECT_EQ(prompt->RGAsparas->title(), "Paras tuote");
        EXPECT_EQ(prompt->AsparasItems->buttons().size(), 5);
        EXPECT_EQ(prompt->AsparasItems->button(4)->text(), "Tuoteryhmän mukaan");
        // Sorting by product group has no direction to choose, so button 4 disables the direction
        // box and button 3 enables it again. Button 4 is clicked once more so that the group sort
        // is the one accepted.
        prompt->AsparasItems->button(4)->click();
        EXPECT_FALSE(prompt->RGLajittelu->isEnabled());
        prompt->AsparasItems->button(3)->click();
        EXPECT_TRUE(prompt->RGLajittelu->isEnabled());
        prompt->AsparasItems->button(4)->click();
        prompt->ButtonOk->click();
    });
    report.MenuL->trigger();
    EXPECT_EQ(report.Ranking, 4);
    // The ranking was never built in this test, yet the accepted sort reaches both the window and
    // its table, ready for a later build.
    EXPECT_EQ(report.SortCode(), 116);
    EXPECT_EQ(report.TableForm->SortCode, 116);
}

TEST_F(BestReportWindows, TheMenuOpensBothReports) {
    // The subsystem has to be initialised before the lookup, since that is what makes the window
    // classes known to the menu registry.
    InitReportsSubsystem();
    for (int id : {ListWindowId::TUIR3Asiakparas, ListWindowId::TUIR3Tuoteparas})
        EXPECT_NE(FindMenuWindowClass(id), nullptr) << id;
}

} // namespace
} // namespace orvel
