/*
 * Drives the windows that list open sales and purchase rows, from stored records to grid, footer,
 * titles, print subtitle and spreadsheet. A test writes rows through the table classes, builds a
 * window on the fixture's database, hands it a picked party as the pick dialog would, and triggers
 * menu actions as a user does. What it then reads back is the text the grid shows, so expected
 * values are formatted strings and not raw numbers. A dialog opened by an action blocks the test
 * until it closes, so its script has to be queued before the action is triggered. The last test
 * opens no window and looks only at the menu registry.
 */
#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "data/purchases/purchase_tables.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/data_grid.h"
#include "reports/framework/order_backlog_prompts.h"
#include "reports/products/product_backlog_windows.h"
#include "reports/products/product_order_comparison_window.h"
#include "reports/products/supplier_deliveries_window.h"
#include "reports/reports_subsystem.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/data/reports/open_order_tables.h"
#include "tests/reports/report_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace orvel {
namespace {

// The year is fixed at 2025, so a test names only month and day; the 2.3.2025 in the comparison
// window's print subtitle comes from SupplyWindowDay(3, 2).
int SupplyWindowDay(int month, int day) {
    return DateToDayNumber(QDate(2025, month, day));
}

// Runs script on the modal window once it is shown; the script closes it.
void OnSupplyModal(std::function<void(QWidget*)> script) {
    // A zero timer fires when an event loop next runs, which is the dialog's own loop. Queued
    // after the trigger it would come too late, because the trigger does not return while the
    // dialog is open.
    QTimer::singleShot(0, [script = std::move(script)] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failed ASSERT returns from the lambda alone; the test body goes on after the action
        // returns.
        ASSERT_NE(modal, nullptr) << "no modal window is open";
        script(modal);
    });
}

// Uses click() and not setChecked(), so the button also sends its clicked signal as it does for a
// user. The ASSERT leaves this helper only, not the test that called it.
void ClickRadio(QWidget* dialog, const char* name) {
    auto* button = dialog->findChild<QRadioButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// A missing button gives an empty text, so the caller's comparison with the caption fails instead
// of the test crashing.
QString RadioText(QWidget* dialog, const char* name) {
    auto* button = dialog->findChild<QRadioButton*>(QString::fromLatin1(name));
    return button != nullptr ? button->text() : QString();
}

// The windows' protected steps, as the menus and the print reach them.
struct ProductBacklogTestWindow : TUIR3Tuotetilkan {
    using TUIR3Tuotetilkan::PrintSubtitle;
    using TUIR3Tuotetilkan::TUIR3Tuotetilkan;
};
// Nothing is overridden, so what the tests see is the base window's own behaviour; only the access
// to PrintSubtitle changes.
struct OrderComparisonTestWindow : TUIR3Tuotetilver {
    using TUIR3Tuotetilver::PrintSubtitle;
    using TUIR3Tuotetilver::TUIR3Tuotetilver;
};

class SupplyReportWindows : public test::ReportWindowFixture {
protected:
    // The Add helpers open these tables and append to them, so the tables have to exist before the
    // first row is written.
    void SetUp() override { test::CreateOpenOrderTables(db()); }

    // One sales row in a sales order of the stage, priced in euros.
    void AddSalesRow(const char* stage, int list, int deliveryCustomer, const QString& name, int product,
                     const QString& group, double quantity, double euroPrice, int day) {
        // Only the key is written under the stage name; header and row go to tables opened without
        // one, and the list number joins the three. Each call appends a new key and header, so a
        // test gives every sales order its own list number.
        TDB1AMyynkeyt keys(db(), true, QString::fromLatin1(stage));
        COB1Myynkeyt key;
        key.Lista = list;
        key.Index = list;
        key.ToimasID = deliveryCustomer;
        ASSERT_EQ(keys.AppendObject(&key), 0);
        TDB1AMyyntila headers(db(), true);
        COB1Myyntila header;
        header.Myyntilista = list;
        header.Toimnimi = name;
        header.Valuutta = QStringLiteral("EUR");
        ASSERT_EQ(headers.AppendObject(&header), 0);
        TDB1AMyynrivi rows(db(), true);
        COB1Myynrivi row;
        row.Lista = list;
        row.Rivi = 1;
        // An order has one row here, so the list number serves as a unique row id too.
        row.MyynriviID = list;
        row.Tuoteindex = product;
        row.Ryhma = group;
        row.Tuotenumero = QStringLiteral("N%1").arg(product);
        row.Tuotenimi = QStringLiteral("Tuote %1").arg(product);
        row.Maara = quantity;
        // The stored price is the euro price times FimPerEur. The reports turn it back: 2 at 10
        // and 3 at 20 euros come out as 80.00 in the product backlog's footer.
        row.Hinta = euroPrice * FimPerEur;
        // The rate is held in tenths of a per cent: the grid shows 255 as 25,5.
        row.Maksalvpros = 255;
        row.Paiva = day;
        ASSERT_EQ(rows.AppendObject(&row), 0);
    }

    void AddPurchaseRow(int state, int list, int rivi, int supplier, int product, double quantity, int day,
                        const QString& name = QStringLiteral("Toimittaja Oy")) {
        TDB1AOstokeyt keys(db(), true, PurchaseStageTableName(state));
        // A list already stored under this stage keeps its key and header, and only the row is
        // added. So list 901 can get rows 1, 2 and later 3, and the supplier and name of the
        // further calls have no effect.
        if (!keys.LocateInt(QStringLiteral("Lista"), list)) {
            COB1Ostokeyt key;
            key.Lista = list;
            key.ToimitusID = supplier;
            ASSERT_EQ(keys.AppendObject(&key), 0);
            TDB1AOstotila headers(db(), true);
            COB1Ostotila header;
            header.Ostolista = list;
            header.Toimittajanimi = name;
            ASSERT_EQ(headers.AppendObject(&header), 0);
        }
        TDB1AOstorivi rows(db(), true);
        COB1Ostorivi row;
        row.Ostolista = list;
        row.Ostorivi = static_cast<std::int16_t>(rivi);
        row.TuoteID = product;
        // Purchase rows get P and sales rows N before the product id, so an expected product
        // number tells which helper wrote the row.
        row.Tuotenumero = QStringLiteral("P%1").arg(product);
        row.Maara = quantity;
        row.Toimpaiva = day;
        ASSERT_EQ(rows.AppendObject(&row), 0);
    }

    // Gives one string per action: object name, caption with its & mark, and shortcut, as in
    // "MenuVTuote &Tuote F5". Comparing the whole list also fixes the order of the commands.
    static QStringList Commands(TVEK3Rapoform& window) {
        QStringList commands;
        for (QAction* action : window.MenuValitse->actions()) {
            if (!action->isSeparator())
                commands << action->objectName() + QLatin1Char(' ') + action->text() + QLatin1Char(' ') +
                                action->shortcut().toString();
        }
        return commands;
    }

    // The column over field: its title and whether it is hidden.
    static std::pair<QString, bool> ColumnState(TVEK3Rapoform& window, const QString& field) {
        GridModel* model = window.GridForm->source();
        const GridColumns& columns = model->Columns();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].field == field)
                return {model->headerData(static_cast<int>(i), Qt::Horizontal).toString(),
                        window.GridForm->DBGrid->isColumnHidden(static_cast<int>(i))};
        }
        // An unknown field counts as not hidden, so a check that expects a hidden column fails on
        // a misspelt name. The title "(none)" shows the cause when the pair is compared.
        return {QStringLiteral("(none)"), false};
    }
};

TEST_F(SupplyReportWindows, ProductBacklogNeedsAProductAndSumsByDeliveryCustomerFromTheSortDialog) {
    // Customer 5 orders twice under two names, and customer 6 is in the stage that is left out at
    // first, so both choices made in the sort dialog change the result.
    AddSalesRow("LAHELUPA", 1, 5, "Asiakas A", 7, "AB", 2, 10, SupplyWindowDay(3, 1));
    AddSalesRow("JALKTOIM", 2, 5, "Asiakas A toinen", 7, "AB", 3, 20, SupplyWindowDay(3, 2));
    // Invoicing is not counted until its box is ticked.
    AddSalesRow("LASKUTUS", 3, 6, "Asiakas B", 7, "AB", 9, 1, SupplyWindowDay(3, 3));
    ProductBacklogTestWindow report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP53");
    EXPECT_EQ(Commands(report), (QStringList{"MenuVTuote &Tuote F5", "MenuVAikavali A&ikaväli Shift+F5"}));
    EXPECT_EQ(report.MenuL->text(), "&Lajittelu");
    report.show();
    report.MenuTMuodosta->trigger();
    EXPECT_FALSE(report.GridForm->isVisible()) << "no product: nothing is built";

    report.SetPicked(0, PickedParty{7, QStringLiteral("R1 N7 Tuote 7"), {}});
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible()) << "the period is optional";
    EXPECT_EQ(report.windowTitle(), "Tuotteen tilauskanta ");
    EXPECT_EQ(Column(report, 0), (QStringList{"Asiakas A", "Asiakas A toinen"}));
    EXPECT_EQ(Column(report, 3), (QStringList{"25,5", "25,5"})) << "the rows' VAT per cent";
    const QStringList footer = Footer(report);
    EXPECT_EQ(footer.mid(0, 2), (QStringList{"Yhteensä", "5.00"}));
    // 2 at 10 plus 3 at 20 euros make 80; the 9 pieces in LASKUTUS are still outside.
    EXPECT_EQ(footer[6], "80.00");
    // These column numbers are one above the footer's indexes: 2, 7 and 8 stand for cells 1, 6 and
    // 7. Unused places hold 0.
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{2, 7, 8, 0, 0, 0}));
    EXPECT_EQ(report.PrintSubtitle(), "Tuote : R1 N7 Tuote 7      ");
    EXPECT_EQ(ColumnState(report, "SUMMA2"), (std::pair<QString, bool>{"Bruttohinta", false}));

    OnSupplyModal([](QWidget* modal) {
        auto* prompt = qobject_cast<TUIP3TilkanTuoLaj*>(modal);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->ProductRowItem(), 0);
        // Mask 7 is the three lowest bits. Ticking CBLaskutus adds 8, so the window holds 15 after
        // OK.
        EXPECT_EQ(prompt->StageMask(), 7);
        ClickRadio(prompt, "RGTuote1");
        prompt->CBLaskutus->setChecked(true);
        prompt->ButtonOk->click();
    });
    // The choices take effect when the dialog closes: no MenuTMuodosta follows, yet the grid shows
    // the summed lines.
    report.MenuL->trigger();
    EXPECT_EQ(report.StageMask, 15);
    // One line per delivery customer, with the first order's name.
    EXPECT_EQ(Column(report, 0), (QStringList{"Asiakas A", "Asiakas B"}));
    // Customer 5 has (2 x 10 + 3 x 20) / 5 = 16, an average weighted by quantity; the plain mean
    // of the two prices would be 15.
    EXPECT_EQ(Column(report, 2), (QStringList{"16,00", "1,00"})) << "the average net unit price";
    EXPECT_EQ(ColumnState(report, "SUMMA2"), (std::pair<QString, bool>{"Keskihinta", false}));
    for (const char* field : {"TEKSTI2", "SUMMA3", "VALUUTTA", "LASKUNO", "LASKUPAIVA"})
        EXPECT_TRUE(ColumnState(report, field).second) << field;
    EXPECT_FALSE(ColumnState(report, "NIMI").second);
    // The 9 pieces from LASKUTUS now count: 2 + 3 + 9 = 14.
    EXPECT_EQ(Footer(report).mid(0, 2), (QStringList{"Yhteensä", "14.00"}));
    report.MenuTSahkoinen->trigger();
    EXPECT_TRUE(QFileInfo::exists(Settings().WorkDirectory + QStringLiteral("/Tuotteen_tilauskanta.xlsx")));

    // A product without open rows: zeros under the three totals.
    report.SetPicked(0, PickedParty{99, QStringLiteral("R1 N99 Tuote 99"), {}});
    // The new pick alone refreshes a report that is already built.
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(report.GridForm->source()->rowCount(), 0);
    const QStringList empty = Footer(report);
    EXPECT_EQ((QStringList{empty[0], empty[1], empty[6], empty[7]}), (QStringList{"Yhteensä", "0.00", "0.00", "0.00"}));
}

TEST_F(SupplyReportWindows, GroupBacklogMatchesTheExactCodeAndSortsSummedLinesByProduct) {
    // Product 6 comes before 7 by number but after it by date, so the two sorts give opposite
    // orders. The row of product 8 differs from the picked group only by the case of its code.
    AddSalesRow("LAHELUPA", 1, 5, "Asiakas A", 7, "AB", 2, 10, SupplyWindowDay(3, 1));
    AddSalesRow("LAHELUPA", 2, 5, "Asiakas A", 8, "ab", 1, 10, SupplyWindowDay(3, 1));
    AddSalesRow("LAHELUPA", 3, 6, "Asiakas B", 6, "AB", 1, 10, SupplyWindowDay(3, 5));
    TUIR3Tuoteryhtilkan report(nullptr, db());
    EXPECT_EQ(report.windowTitle(), "Tuoteryhmän tilauskanta ");
    EXPECT_EQ(Commands(report), (QStringList{"MenuVTuoteryhma &Tuoteryhma F5", "MenuVAikavali A&ikaväli Shift+F5"}));
    report.show();
    // The sales rows carry a group code and no group id, so the pick passes AB as its third
    // member.
    report.SetPicked(0, PickedParty{1, QStringLiteral("AB Ryhmä AB"), QStringLiteral("AB")});
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(Column(report, 0), (QStringList{"N6", "N7"})) << "group ab is another group";
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{4, 10, 11, 0, 0, 0}));

    // The delivery-date sort.
    OnSupplyModal([](QWidget* modal) {
        ClickRadio(modal, "RGLajittelu1");
        static_cast<TVEK3OK*>(modal)->ButtonOk->click();
    });
    report.MenuL->trigger();
    EXPECT_EQ(report.SortCode(), 170);
    EXPECT_EQ(Column(report, 0), (QStringList{"N7", "N6"}));

    OnSupplyModal([](QWidget* modal) {
        EXPECT_EQ(RadioText(modal, "RGTuote0"), "Tuotteet eriteltynä");
        EXPECT_EQ(RadioText(modal, "RGTuote1"), "Tuotteet yhteenlaskettuna");
        EXPECT_EQ(RadioText(modal, "RGLajittelu0"), "Tuotenumeron mukaan");
        ClickRadio(modal, "RGTuote1");
        static_cast<TVEK3OK*>(modal)->ButtonOk->click();
    });
    report.MenuL->trigger();
    // The script touches no sort button and the dialog before left the delivery date chosen;
    // picking summed lines puts SortChoice back to 0, and the sort code goes from 170 to 116.
    EXPECT_EQ(report.SortChoice, 0) << "summed lines sort by product number";
    EXPECT_EQ(report.SortCode(), 116);
    // Lines are summed by product here, so NIMI is hidden, while the product backlog keeps it
    // because it sums by customer.
    EXPECT_TRUE(ColumnState(report, "NIMI").second);
    EXPECT_FALSE(ColumnState(report, "TEKSTI1").second);
    report.MenuTSahkoinen->trigger();
    EXPECT_TRUE(QFileInfo::exists(Settings().WorkDirectory + QStringLiteral("/Tuoteryhman_tilauskanta.xlsx")));
}

TEST_F(SupplyReportWindows, SupplierDeliveriesRefilterTheBuiltLinesWhenThePeriodChanges) {
    // Dates and product numbers run in opposite directions, so the order of the lines shows which
    // sort was used. List 902 belongs to supplier 66 and must not appear for supplier 55.
    AddPurchaseRow(PurchaseState::kWaitingForDelivery, 901, 1, 55, 101, 2, SupplyWindowDay(3, 20));
    AddPurchaseRow(PurchaseState::kWaitingForDelivery, 901, 2, 55, 102, 4, SupplyWindowDay(3, 5));
    AddPurchaseRow(PurchaseState::kBackOrder, 902, 1, 66, 103, 1, SupplyWindowDay(3, 6));
    TUIR3Toimtilkan report(nullptr, db());
    EXPECT_EQ(report.windowTitle(), "Toimittajan avoimet toimitukset : ");
    EXPECT_EQ(Commands(report), (QStringList{"MenuVToimitta &Toimittaja F5", "MenuVAikavali &Aikaväli Shift+F5"}));
    report.show();
    report.SetPicked(0, PickedParty{55, QStringLiteral("Toimittaja Oy"), {}});
    // The title follows the pick at once, before anything is built.
    EXPECT_EQ(report.windowTitle(), "Toimittajan avoimet toimitukset : Toimittaja Oy");
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_FALSE(report.GridFooter->isVisible());
    EXPECT_EQ(Column(report, 0), (QStringList{"P102", "P101"})) << "by delivery date";
    EXPECT_EQ(Column(report, 4), (QStringList{"Odot.toim", "Odot.toim"}));

    // A row stored after the build is not read by a new period.
    AddPurchaseRow(PurchaseState::kWaitingForDelivery, 901, 3, 55, 104, 1, SupplyWindowDay(3, 25));
    OnSupplyModal([](QWidget* modal) {
        auto* prompt = static_cast<TUIP3Aikavali*>(modal);
        SetFieldDayNumber(prompt->EditAlku, SupplyWindowDay(3, 10));
        SetFieldDayNumber(prompt->EditLoppu, SupplyWindowDay(3, 31));
        prompt->ButtonOk->click();
    });
    report.MenuVAikavali->trigger();
    EXPECT_EQ(Column(report, 0), (QStringList{"P101"}));
    // The spreadsheet holds the lines of the period.
    report.MenuTSahkoinen->trigger();
    const Workbook book = ReadXlsx(Settings().WorkDirectory + QStringLiteral("/Toimittajan_avoimet.xlsx"));
    ASSERT_EQ(book.sheets.size(), 1u);
    // One heading row and one line: P102 of 5 March is outside the period and is not exported.
    ASSERT_EQ(book.sheets.front().RowCount(), 2);
    EXPECT_EQ(book.sheets.front().Cell(1, 0).text, "P101");
    OnSupplyModal([](QWidget* modal) {
        auto* prompt = static_cast<TUIP3Aikavali*>(modal);
        SetFieldDayNumber(prompt->EditAlku, SupplyWindowDay(3, 1));
        prompt->ButtonOk->click();
    });
    report.MenuVAikavali->trigger();
    // Widening the period brings P102 back from the lines already built, still without P104.
    EXPECT_EQ(Column(report, 0), (QStringList{"P102", "P101"}));

    // By product number from the dialog: re-sorted, the period kept.
    OnSupplyModal([](QWidget* modal) {
        ClickRadio(modal, "RGLajittelu0");
        static_cast<TVEK3OK*>(modal)->ButtonOk->click();
    });
    report.MenuLajittelu->trigger();
    EXPECT_EQ(report.SortCode(), 110);
    EXPECT_EQ(Column(report, 0), (QStringList{"P101", "P102"}));

    // A new build reads the stored rows again.
    report.MenuTMuodosta->trigger();
    // P104 appears at last, and both the period and the choice of product number order outlive the
    // new build.
    EXPECT_EQ(Column(report, 0), (QStringList{"P101", "P102", "P104"}));
}

TEST_F(SupplyReportWindows, OrderComparisonShowsThePeriodsRowsWithTheStockOfAllEarlierRows) {
    TDB1ATuotteet products(db(), true);
    COB1Tuotteet product;
    product.TuoteID = 70;
    product.Varastossa = 10;
    ASSERT_EQ(products.AppendObject(&product), 0);
    AddSalesRow("LAHELUPA", 11, 1, "Asiakas", 70, "", 4, 1, SupplyWindowDay(3, 5));
    AddPurchaseRow(PurchaseState::kWaitingForDelivery, 21, 1, 3, 70, 3, SupplyWindowDay(3, 1));

    OrderComparisonTestWindow report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP54");
    EXPECT_EQ(Commands(report), (QStringList{"MenuVTuote &Tuote F5", "MenuVAikavali A&ikaväli Shift+F5"}));
    report.show();
    report.MenuTMuodosta->trigger();
    EXPECT_FALSE(report.GridForm->isVisible()) << "no product: nothing is built";

    report.SetPicked(0, PickedParty{70, QStringLiteral("R P70 Tuote"), {}});
    // Setting the field directly goes round the period prompt, so ShowCriteria is called by hand
    // afterwards.
    report.DateFrom = SupplyWindowDay(3, 2);
    report.ShowCriteria();
    EXPECT_EQ(report.windowTitle(), "Tuotteen tilausvertailu ");
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_FALSE(report.GridFooter->isVisible());
    ASSERT_EQ(report.GridForm->source()->rowCount(), 1);
    // The balance is 10 in stock plus 3 bought on 1 March minus 4 sold on 5 March, which is 9. The
    // purchase lies before the period's start on 2 March, so it has no line of its own but still
    // counts. mid(1) leaves out the first cell.
    EXPECT_EQ(Row(report, 0).mid(1), (QStringList{"4,00", "0,00", "9,00", "11", "Asiakas", "Lähetys"}));
    // With no end date the subtitle stops after the dash; with no period at all, as in the product
    // backlog, the whole period part is missing.
    EXPECT_EQ(report.PrintSubtitle(), "Tuote : R P70 Tuote      Aikavälillä : 2.3.2025 - ");
    report.MenuTSahkoinen->trigger();
    EXPECT_TRUE(QFileInfo::exists(Settings().WorkDirectory + QStringLiteral("/Tuote_tilausvertailu.xlsx")));
}

TEST_F(SupplyReportWindows, TheMenuOpensTheFourReports) {
    // Comes before the lookups, which ask only whether a class is registered for each window id.
    InitReportsSubsystem();
    for (int id : {ListWindowId::TUIR3Tuotetilkan, ListWindowId::TUIR3Tuoteryhtilkan, ListWindowId::TUIR3Toimtilkan,
                   ListWindowId::TUIR3Tuotetilver})
        EXPECT_NE(FindMenuWindowClass(id), nullptr) << id;
}

} // namespace
} // namespace orvel
