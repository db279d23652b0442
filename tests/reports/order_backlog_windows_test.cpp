/*
 * Runs the order backlog reports by order, by product, by customer and by salesperson on one set
 * of four orders, one in each stage. The fixture writes headers, rows and stage keys, and a test
 * then sets the period, triggers MenuTMuodosta and reads grid, footer and printed page. Stage, row
 * and sort choices are made in a modal dialog, so OnBacklogPrompt has to be called before the menu
 * action that opens it. Printing goes through the fixture's OutputScope, from which PrintedPage
 * makes a PDF and reads its text.
 */
#include "core/money.h"
#include "core/settings_values.h"
#include "data/parties/party_tables.h"
#include "data/registers/register_objects_staff.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "platform/print/outputs.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/order_backlog_prompts.h"
#include "reports/reports_subsystem.h"
#include "reports/sales/order_backlog_orders_window.h"
#include "reports/sales/order_backlog_rows_windows.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/data/reports/report_rows_fixture.h"
#include "tests/list_print/list_fixture.h"
#include "tests/reports/report_window_cells.h"
#include "tests/reports/report_windows_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>

namespace orvel {
// A namespace of its own: the test files are compiled together.
namespace order_backlog_windows {
namespace {

// The orders and most periods lie in May 2024, so a test only needs to name the day.
int BacklogDay(int d) {
    return test::ReportDay(2024, 5, d);
}

// The windows' protected steps, reached as the menu reaches them.
template <class Window> struct BacklogWindow : Window {
    using Window::PrintSubtitle;
    using Window::Window;
};

// Runs script on the "Lajittelu" dialog once it is shown; the script closes it.
void OnBacklogPrompt(std::function<void(TUIP3OrderBacklogPrompt*)> script) {
    // The zero timer fires in the event loop of the dialog that the next menu action opens, while
    // that action is still waiting. The script is moved into the lambda because it runs after this
    // function has returned.
    QTimer::singleShot(0, [script = std::move(script)] {
        auto* prompt = qobject_cast<TUIP3OrderBacklogPrompt*>(QApplication::activeModalWidget());
        // ASSERT leaves only the lambda: with no dialog open the test is marked as failed and the
        // script is skipped, so no null pointer is used.
        ASSERT_NE(prompt, nullptr) << "the dialog is not open";
        script(prompt);
    });
}

// Reads the captions from the grid's source, so columns hidden in the view are included.
QStringList BacklogCaptions(TVEK3Rapoform& window) {
    QStringList captions;
    for (const GridColumn& column : window.GridForm->source()->Columns())
        captions << column.caption;
    return captions;
}

QStringList BacklogShownCaptions(TVEK3Rapoform& window) {
    QStringList captions;
    const GridColumns columns = window.GridForm->source()->Columns();
    // Source column i is also column i of the view, so the index can be used to ask whether the
    // grid hides it.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!window.GridForm->DBGrid->isColumnHidden(static_cast<int>(i)))
            captions << columns[i].caption;
    }
    return captions;
}

// An action without a shortcut keeps the space after its text, which is why some expected strings
// end in a blank.
QStringList BacklogCommands(TVEK3Rapoform& window) {
    QStringList commands;
    for (QAction* action : window.MenuValitse->actions())
        commands << (action->isSeparator() ? QStringLiteral("-")
                                           : action->text() + QStringLiteral(" ") + action->shortcut().toString());
    return commands;
}

// Orders in every stage: 1 in LAHELUPA (customer 4 invoiced, salesperson 6),
// 2 in JALKTOIM (delivered to 4, invoiced to 9, salesperson 7), 3 in LASKLUPA
// and 4 in LASKUTUS; each with one stock row and order 1 with a free-text row.
class OrderBacklogWindows : public test::ReportCustomersTest {
protected:
    OrderBacklogWindows() {
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        TDB1AMyynrivi rows(db(), false);
        Ready(rows);
        // Each stage has its own key table, filed here under its document state. The states of the
        // orders below must be among these, as keys[o.state] would otherwise yield a null pointer.
        for (const OrderStage& stage : OrderStages()) {
            keys[stage.documentState] = std::make_unique<TDB1AMyynkeyt>(db(), false, stage.table);
            Ready(*keys[stage.documentState]);
        }
        struct Order {
            int list, state, day, invoiced, delivered, seller;
            double total, vat, margin;
        };
        // Less VAT the orders come to 100, 200, 50 and 25. The first three make 350 with margins
        // of 35, and the fourth brings these to 375 and 36. By delivery day the order is 2, 4, 3,
        // 1, which differs from the list numbers, so a sort by date shows.
        const Order orders[] = {
            {1, 10, BacklogDay(9), 4, 4, 6, 124, 24, 20},
            {2, 20, BacklogDay(3), 9, 4, 7, 248, 48, 10},
            {3, 30, BacklogDay(5), 9, 9, 7, 62, 12, 5},
            {4, 40, BacklogDay(4), 9, 9, 7, 31, 6, 1},
        };
        for (const Order& o : orders) {
            COB1Myyntila header;
            header.Myyntilista = o.list;
            header.Laskunimi = QStringLiteral("Asiakas %1").arg(o.list);
            header.Myyja = QStringLiteral("MY%1").arg(o.seller);
            header.Tilausyht = o.total;
            header.Alvosuus = o.vat;
            // The margin is stored in markkas and so is multiplied by the rate, while the total
            // goes in as it is; the report shows both in euros.
            header.Katemk = o.margin * FimPerEur;
            header.Laskutuskurssi = FimPerEur;
            header.Lahnumero = 500 + o.list;
            header.Toimpaiva = o.day;
            header.Valuutta = QStringLiteral("EUR");
            // EXPECT and not ASSERT, because a fatal assertion returns from its function and
            // cannot be used in a constructor.
            EXPECT_EQ(headers.AppendObject(&header), 0);
            // Nothing in the key names the stage: the table it is appended to decides that. Lista
            // ties the key to the header and the rows of the same order.
            COB1Myynkeyt key;
            key.Lista = o.list;
            key.Tilapaiva = o.day;
            key.LaskuasID = o.invoiced;
            key.ToimasID = o.delivered;
            key.MyyjaID = o.seller;
            EXPECT_EQ(keys[o.state]->AppendObject(&key), 0);
            // Product 10 + list at 12.40 euros a piece without VAT (price in markkas with 24 % VAT).
            AddRow(rows, o.list, 1, 10 + o.list, QStringLiteral("T%1").arg(10 + o.list), 2, 12.4 * 1.24 * FimPerEur);
        }
        // Product index 0 makes this a row without a product. Its price comes to 1.00 euro without
        // VAT.
        AddRow(rows, 1, 2, 0, QStringLiteral("VAPAA"), 1, 1.24 * FimPerEur);

        // Customer 4 "Bravo Oy Keskus" is invoiced through party 9; salesperson 7.
        store::Connection& c = database().Connection();
        AddCustomer(4, 14, 0, 0);
        // The invoicing party 9 differs from the customer's own id 4, and the customer report
        // depends on that difference.
        c.EnsureTable(SidosdetDeclaration().Definition());
        c.Execute(QStringLiteral("INSERT INTO SIDOSDET (SIDOSID, NIMI, NIMI2, LASKUSIDOSID) VALUES (4, ?, ?, 9)"),
                  {QStringLiteral("Bravo Oy"), QStringLiteral("Keskus")});
        c.EnsureTable(HenkkuntaDeclaration().Definition());
        c.Execute(QStringLiteral("INSERT INTO HENKKUNTA (HENKKUNTAID, TUNNUS, SUKUNIMI, ETUNIMET, TILA) "
                                 "VALUES (7, ?, ?, ?, 0)"),
                  {QStringLiteral("MY7"), QStringLiteral("Virtanen"), QStringLiteral("Ville")});
    }

    // Appends one order row with the price in markkas, VAT included. For 12.40 euros that is 12.4
    // × 1.24 = 15.376 euros times the markka rate. No purchase price is set, so the whole sum of a
    // row counts as margin.
    void AddRow(TDB1AMyynrivi& rows, int list, int number, int product, const QString& code, double quantity,
                double price) {
        COB1Myynrivi row;
        row.Lista = list;
        row.Rivi = static_cast<std::int16_t>(number);
        row.Tuoteindex = product;
        row.Tuotenumero = code;
        row.Tuotenimi = QStringLiteral("Nimi ") + code;
        row.Maara = quantity;
        row.Hinta = price;
        // VAT rates are in tenths of a percent: 240 shows as "24,0" in the grid.
        row.Sisalvpros = 240;
        row.Maksalvpros = 240;
        row.Kerroin = 1.0;
        // Row ids stay unique as long as an order has fewer than 100 rows: order 1 gets 101 and
        // 102, order 2 gets 201.
        row.MyynriviID = 100 * list + number;
        ASSERT_EQ(rows.AppendObject(&row), 0);
    }

    // Sets a period that covers the four orders. ShowCriteria comes after the dates so that the
    // window shows them, and nothing is built yet.
    static void SetMay(TVEK3Rapoform& report) {
        report.DateFrom = BacklogDay(1);
        report.DateTo = BacklogDay(31);
        report.ShowCriteria();
    }

    // Triggers the preview, writes the caught document to a PDF in the test's store directory and
    // returns the text of the first page. Without pages the result is an empty string, so a search
    // in it fails instead of reading past the list.
    QString PrintedPage(TVEK3Rapoform& window) {
        window.MenuTEsikat->trigger();
        const QString path = store.path() + QStringLiteral("/lista.pdf");
        WritePdf(printed.output.document, path);
        const QStringList pages = PdfPagesText(path);
        return pages.isEmpty() ? QString() : pages.front();
    }

    // The key tables by document state, filled by the constructor.
    std::map<int, std::unique_ptr<TDB1AMyynkeyt>> keys;
    test::ReportWindowsScope windows{store};
    // Exists before a test body runs, so the document of a preview is there for PrintedPage to
    // read.
    OutputScope printed;
};

TEST_F(OrderBacklogWindows, ByOrderListsTheChosenStagesWithTheirTotals) {
    BacklogWindow<TUIR3Myyntlktilaus> report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP47");
    EXPECT_EQ(report.HelpContext, 4280);
    EXPECT_EQ(BacklogCommands(report), (QStringList{"&Aikavälillä Shift+F5", "&Sisällytettävät listat "}));
    EXPECT_EQ(report.SBAikavali->toolTip(), "Aikaväli");
    EXPECT_EQ(report.MenuLajittelu->Menu()->title(), "&Lajittelu");
    EXPECT_TRUE(report.MenuLajittelu->Item(0)->isChecked());

    // Without a period nothing is built.
    report.show();
    // The window has no dates at this point, and the build leaves the grid hidden.
    report.MenuTMuodosta->trigger();
    EXPECT_FALSE(report.GridForm->isVisible());

    SetMay(report);
    // The title already carries the period here, before anything has been built.
    EXPECT_EQ(report.windowTitle(), "Tilauskanta tilauksittain :  1.5.2024 - 31.5.2024");
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(BacklogCaptions(report), (QStringList{"Lista", "Toim.päivä", "Asiakas", "Tilaus yht.", "Katesumma",
                                                    "Kate %", "Val.", "Myyjä", "Tila", "Läheteno"}));
    // Order 4 is missing because the invoicing stage is not among those chosen at the start.
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(test::GridColumnCells(report, 8), (QStringList{"Lähetys", "Jälk.toim", "Lask.lupa"}));
    // 35.00 of 350.00 is 10 %.
    EXPECT_EQ(test::FooterCells(report), (QStringList{"Yhteensä", "", "", "350.00", "35.00", "10.00", "", "", "", ""}));
    // Columns are counted from 1: 4 is the order total and 5 the margin. The percentage is not
    // listed, as it comes from the two sums and cannot be added up.
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{4, 5, 0, 0, 0, 0}));

    // By delivery date.
    report.findChild<QAction*>(QStringLiteral("MenuLToimpaiva"))->trigger();
    // The grid is sorted at once, without a new build: 3, 5 and 9 May.
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"2", "3", "1"}));
    EXPECT_TRUE(report.MenuLajittelu->Item(1)->isChecked());

    // "Peruuta" changes nothing; ticking the invoicing stage builds again (kept sorted by date).
    OnBacklogPrompt([](TUIP3OrderBacklogPrompt* prompt) {
        // The dialog opens with the stages now in use. The mask is then cleared before the reject,
        // so a window that took the choices in spite of "Peruuta" would end up with an empty list.
        EXPECT_EQ(prompt->StageMask(), kStageLahelupa | kStageJalktoim | kStageLasklupa);
        prompt->SetStageMask(0);
        prompt->reject();
    });
    report.MenuVSislista->trigger();
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"2", "3", "1"}));
    OnBacklogPrompt([](TUIP3OrderBacklogPrompt* prompt) {
        prompt->CBLaskutus->setChecked(true);
        prompt->done(kModalResultOk);
    });
    report.MenuVSislista->trigger();
    // Order 4 is due on 4 May and lands between orders 2 and 3, so the sort by date outlived the
    // new build.
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"2", "4", "3", "1"}));
    // The second argument limits the comparison to the first six cells. The percentage is worked
    // out from the new sums: 36 / 375 = 9.60 %.
    EXPECT_EQ(test::FooterCells(report, 6), (QStringList{"Yhteensä", "", "", "375.00", "36.00", "9.60"}));

    report.MenuTSahkoinen->trigger();
    EXPECT_TRUE(QFileInfo::exists(Settings().WorkDirectory + QStringLiteral("/Tilauskanta_tilauksittain.xlsx")));
    const QString page = PrintedPage(report);
    EXPECT_TRUE(page.contains("Aikavälillä : 1.5.2024 - 31.5.2024"));
    // The pattern stays on one line of the page and lets the number of blanks between the sums
    // vary with the layout.
    EXPECT_TRUE(page.contains(QRegularExpression("Yhteensä[^\\n]*375\\.00 +36\\.00")));

    // A period with no order: every total 0.00 and printing off.
    report.DateFrom = BacklogDay(20);
    report.DateTo = BacklogDay(25);
    report.MenuTMuodosta->trigger();
    // With a total of zero the percentage reads 0.00 as well.
    EXPECT_EQ(test::FooterCells(report, 6), (QStringList{"Yhteensä", "", "", "0.00", "0.00", "0.00"}));
    EXPECT_FALSE(report.MenuTSahkoinen->isEnabled());
}

TEST_F(OrderBacklogWindows, ByProductsSumsOrReSortsAsTheDialogSays) {
    BacklogWindow<TUIR3Myyntlktuote> report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP48");
    EXPECT_EQ(report.HelpContext, 4290);
    EXPECT_EQ(BacklogCommands(report), (QStringList{"A&ikaväli Shift+F5"}));
    EXPECT_EQ(report.MenuLajit->objectName(), "MenuLajit");
    // The dialog's action sits directly in the menu bar, so it is not among the commands checked
    // above.
    EXPECT_TRUE(report.menuBar()->actions().contains(report.MenuLajit));

    SetMay(report);
    report.show();
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(BacklogCaptions(report),
              (QStringList{"Ryhmä", "Tuotenumero", "Tuotenimi", "Määrä", "Bruttohinta", "Alv %", "Alen.", "Nettohinta",
                           "Yhteensä", "Katesumma", "Kate %", "Val.", "Lista", "Toim.päivä"}));
    EXPECT_EQ(BacklogShownCaptions(report).size(), 14);
    // Stock rows of orders 1..3, by product number: 2 × 12.40.
    EXPECT_EQ(test::GridColumnCells(report, 1), (QStringList{"T11", "T12", "T13"}));
    EXPECT_EQ(test::GridColumnCells(report, 5), (QStringList{"24,0", "24,0", "24,0"}));
    EXPECT_EQ(test::FooterCells(report, 10), (QStringList{"Yhteensä", "", "", "", "", "", "", "", "74.40", ""}));
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{9, 0, 0, 0, 0, 0}));

    // Only the sort changes: the rows are sorted again, not read again.
    TDB1AMyynrivi rows(db(), true);
    // A row is added behind the window's back: 124 markkas with VAT is 100 without it, or 16.82
    // euros. It can appear in the grid only if the rows are read from the database again.
    AddRow(rows, 2, 2, 20, QStringLiteral("A20"), 1, 124);
    OnBacklogPrompt([](TUIP3OrderBacklogPrompt* prompt) {
        prompt->SetSortItem(3);
        prompt->done(kModalResultOk);
    });
    report.MenuLajit->trigger();
    // A20 is absent, so the rows held by the window were used. Sorting by sales list gives the
    // same order as before, and so the next line checks the stored sort item itself.
    EXPECT_EQ(test::GridColumnCells(report, 1), (QStringList{"T11", "T12", "T13"}));
    EXPECT_EQ(report.SortItem, 3);

    // Every row summed: the new row is read, the free-text row is on a line
    // of its own, and the itemised columns are hidden.
    OnBacklogPrompt([](TUIP3OrderBacklogPrompt* prompt) {
        EXPECT_EQ(prompt->SortItem(), 3) << "the choices made last time";
        // The choice of rows changes what has to be read, so this time the window goes back to the
        // database.
        prompt->SetRowChoice(ProductRowChoice::AllSummed);
        prompt->SetSortItem(0);
        prompt->done(kModalResultOk);
    });
    report.MenuLajit->trigger();
    // By product number A20 now comes first and the free-text row last.
    EXPECT_EQ(test::GridColumnCells(report, 1), (QStringList{"A20", "T11", "T12", "T13", "VAPAA"}));
    // Five columns that have no single value on a summed line are hidden, and the price column is
    // now called "Keskihinta". Footer cells still count the hidden columns, so the total stays at
    // index 8.
    EXPECT_EQ(BacklogShownCaptions(report), (QStringList{"Ryhmä", "Tuotenumero", "Tuotenimi", "Määrä", "Keskihinta",
                                                         "Alv %", "Yhteensä", "Katesumma", "Kate %"}));
    // 74.40 of the three stock rows, 100 markkas of A20 (16.82) and 1.00 of the free-text row.
    EXPECT_EQ(test::FooterCells(report, 9).at(8), "92.22");
    EXPECT_TRUE(PrintedPage(report).contains(QRegularExpression("Yhteensä[^\\n]*92\\.22")));

    // Every stage box cleared: an empty list that does not print.
    OnBacklogPrompt([](TUIP3OrderBacklogPrompt* prompt) {
        // Unlike "Peruuta", OK with no stage ticked is a valid choice: it takes effect and leaves
        // a built list without rows.
        prompt->SetStageMask(0);
        prompt->done(kModalResultOk);
    });
    report.MenuLajit->trigger();
    EXPECT_TRUE(test::GridColumnCells(report, 1).isEmpty());
    EXPECT_EQ(test::FooterCells(report, 9).at(8), "0.00");
    EXPECT_FALSE(report.MenuTSahkoinen->isEnabled());
}

TEST_F(OrderBacklogWindows, CustomerBacklogFollowsTheCustomersInvoicingParty) {
    BacklogWindow<TUIR3Asiaktilkan> report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP63");
    EXPECT_EQ(report.HelpContext, 4440);
    EXPECT_EQ(BacklogCommands(report), (QStringList{"&Asiakas F5", "Ai&kaväli Shift+F5", "&Lajittelu "}));
    ASSERT_NE(report.findChild<QToolButton*>(QStringLiteral("SBAsiakas")), nullptr);
    EXPECT_EQ(report.MenuLajit->objectName(), "MenuVLajit");

    SetMay(report);
    report.show();
    // Customer 4 is invoiced through another party: the orders delivered to it.
    report.SetPicked(0, PickedParty{4, QStringLiteral("BRAVO")});
    // The name shown is NIMI and NIMI2 of the party, not the code given with the pick.
    EXPECT_EQ(report.PickField(0)->text(), "Bravo Oy Keskus");
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(BacklogCaptions(report).size(), 13);
    // Order 2 is invoiced to party 9 and would be missed by a search on invoicing customer 4; by
    // delivery customer both 1 and 2 are found. Each row is 2 × 12.40 = 24.80, together 49.60.
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"T11", "T12"}));
    // 12.40 and 12.40 without purchase prices: margins equal the sums.
    EXPECT_EQ(test::FooterCells(report, 10),
              (QStringList{"Yhteensä", "", "", "", "", "", "", "49.60", "49.60", "100.00"}));
    // Counted from 1, column 8 is the sum and column 9 the margin.
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{8, 9, 0, 0, 0, 0}));
    EXPECT_EQ(report.PrintSubtitle(), "Asiakas : Bravo Oy Keskus");
    EXPECT_TRUE(PrintedPage(report).contains(QRegularExpression("Yhteensä[^\\n]*49\\.60 +49\\.60")));
}

TEST_F(OrderBacklogWindows, SalespersonBacklogListsTheSalespersonsOrders) {
    BacklogWindow<TUIR3Myyjatilkan> report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP72");
    EXPECT_EQ(report.HelpContext, 4530);
    EXPECT_EQ(BacklogCommands(report), (QStringList{"&Myyjä F5", "&Aikaväli Shift+F5"}));
    ASSERT_NE(report.findChild<QToolButton*>(QStringLiteral("SBMyyja")), nullptr);

    SetMay(report);
    report.SetPicked(0, PickedParty{7, QStringLiteral("MY7")});
    EXPECT_EQ(report.PickField(0)->text(), "Virtanen Ville");
    report.show();
    report.MenuTMuodosta->trigger();
    // Salesperson 7 also has order 4, but that one is at the invoicing stage, which is not taken
    // in at the start. Order 1 belongs to salesperson 6.
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"T12", "T13"}));
    EXPECT_EQ(report.PrintSubtitle(), "Myyjä : Virtanen Ville");
    EXPECT_EQ(report.windowTitle(), "Myyjän tilauskanta :  1.5.2024 - 31.5.2024");
}

TEST_F(OrderBacklogWindows, TheMenuOpensTheFourReports) {
    // Initialised before the lookups; a failure prints the window id that has no class.
    InitReportsSubsystem();
    for (int id : {ListWindowId::TUIR3Myyntlktilaus, ListWindowId::TUIR3Myyntlktuote, ListWindowId::TUIR3Asiaktilkan,
                   ListWindowId::TUIR3Myyjatilkan})
        EXPECT_NE(FindMenuWindowClass(id), nullptr) << id;
}

} // namespace
} // namespace order_backlog_windows
} // namespace orvel
