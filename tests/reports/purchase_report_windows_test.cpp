/*
 * Checks three reports: the products bought from a supplier, the purchase history of a product and
 * the recycling fees of sold products. Each test stores its keys and rows, opens the window, shows
 * that nothing is built while the required pick or period is missing, then supplies it and
 * compares lines, footer and subtitle as text. Choices made afterwards either take effect at once
 * or wait for the next build, and the tests pin down which. A last test looks the windows up in
 * the menu registry.
 */
#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_tables.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "platform/sheet/sheet_reader.h"
#include "reports/products/product_purchase_history_window.h"
#include "reports/products/recycling_fees_window.h"
#include "reports/products/supplier_products_prompt.h"
#include "reports/products/supplier_products_window.h"
#include "reports/reports_subsystem.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/reports/report_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace orvel {
namespace {

// Day numbers are what the records and the period fields hold; the tests write calendar dates.
int PurchaseWindowDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// The windows' protected steps, as the menus reach them.
struct SupplierProductsWindow : TUIR3Toimtuote {
    using TUIR3Toimtuote::PrintSubtitle;
    using TUIR3Toimtuote::TUIR3Toimtuote;
};
struct PurchaseHistoryWindow : TUIR3Tuoteostohis {
    using TUIR3Tuoteostohis::PrintSubtitle;
    using TUIR3Tuoteostohis::TUIR3Tuoteostohis;
};
struct RecyclingFeesWindow : TUIR3Kiermaksu {
    using TUIR3Kiermaksu::PrintSubtitle;
    using TUIR3Kiermaksu::TUIR3Kiermaksu;
};

// Runs script on the supplier products' prompt once it is shown; the script closes it.
void OnSupplierProductsPrompt(std::function<void(TUIP3ToimtuoteLaj*)> script) {
    // Queue it before triggering the command: the trigger blocks until the prompt closes, and the
    // timer fires from inside the prompt's event loop. The script has to close the prompt, or the
    // test never gets past the trigger.
    QTimer::singleShot(0, [script = std::move(script)] {
        auto* prompt = qobject_cast<TUIP3ToimtuoteLaj*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr) << "the prompt is not open";
        script(prompt);
    });
}

class PurchaseReportWindows : public test::ReportWindowFixture {
protected:
    // Prices are compared as text, so the number of decimals is fixed here: an average of 2.5 has
    // to read 2,50.
    PurchaseReportWindows() { Settings().PurchasePriceDecimals = 2; }

    // Separators are not marked: with name, text and shortcut all empty, one comes out as the two
    // joining spaces, "  ".
    static QStringList Commands(TVEK3Rapoform& window) {
        QStringList commands;
        for (QAction* action : window.MenuValitse->actions())
            commands << action->objectName() + QLatin1Char(' ') + action->text() + QLatin1Char(' ') +
                            action->shortcut().toString();
        return commands;
    }

    // Supplier 40's open invoice 301 with a screw of group "ab", a nut of
    // group "CD" and a freight row without a product; its paid invoice 302
    // with more screws.
    void AddSupplierInvoices() {
        // Purchase keys live in one table per stage, so the open and the paid invoice are written
        // to different tables although their rows share one.
        for (const int stage : {PurchaseState::kPayable, PurchaseState::kPaid}) {
            TDB1AOstokeyt keys(db(), false, PurchaseStageTableName(stage));
            Ready(keys);
            COB1Ostokeyt key;
            key.Lista = stage == PurchaseState::kPayable ? 301 : 302;
            key.OstotilaID = key.Lista;
            key.ToimitusID = 40;
            // The invoice dates, 10.3. for list 301 and 20.3. for list 302, lie well after the
            // arrival dates of the rows, so a search by one date can be told from a search by the
            // other.
            key.Laskupaiva = PurchaseWindowDay(2024, 3, stage == PurchaseState::kPayable ? 10 : 20);
            ASSERT_EQ(keys.AppendObject(&key), 0);
        }
        TDB1AOstotila orders(db(), false);
        Ready(orders);
        TDB1AOstorivi rows(db(), false);
        Ready(rows);
        struct Line {
            int list, row, product;
            const char *group, *number;
            double quantity, price;
        };
        // The sums are 10 x 2.0 = 20, 4 x 0.5 = 2, 1 x 15.0 = 15 and 10 x 3.0 = 30: 52 euros for
        // the rows with a product and 67 with the freight. Group "ab" and "AB" are the same group
        // written in two ways, to try the match on case.
        const Line lines[] = {{301, 1, 500, "ab", "P-500", 10, 2.0},
                              {301, 2, 600, "CD", "M-600", 4, 0.5},
                              {301, 3, 0, "AB", "Rahti", 1, 15.0},
                              {302, 1, 500, "AB", "P-500", 10, 3.0}};
        for (const Line& l : lines) {
            COB1Ostorivi row;
            row.Ostolista = l.list;
            row.Ostorivi = static_cast<std::int16_t>(l.row);
            row.TuoteID = l.product;
            row.Ryhma = QString::fromLatin1(l.group);
            row.Tuotenumero = QString::fromLatin1(l.number);
            row.Tuotenimi = QStringLiteral("Nimi ") + QString::fromLatin1(l.number);
            row.Maara = l.quantity;
            row.Hinta = l.price;
            row.Kerroin = 1.0;
            // The arrival day comes from the list number: 301 arrives on 1.3.2024 and 302 on
            // 2.3.2024.
            row.Toimpaiva = PurchaseWindowDay(2024, 3, l.list - 300);
            ASSERT_EQ(rows.AppendObject(&row), 0);
        }
    }
};

// A supplier is required, while the period and the stock group only narrow the result. The caption
// follows the supplier, and the other two go into the print subtitle.
TEST_F(PurchaseReportWindows, SupplierProductsNeedASupplierAndShowItInTheCaption) {
    AddSupplierInvoices();
    SupplierProductsWindow report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP102");
    EXPECT_EQ(report.windowTitle(), "Toimittajan tuotteet : ");
    EXPECT_EQ(Commands(report), (QStringList{"MenuVToimitta &Toimittaja F5", "MenuVRyhma &Varastoryhmä Ctrl+F5", "  ",
                                             "MenuVAikavali &Aikaväli Shift+F5"}));
    EXPECT_EQ(report.findChild<QToolButton*>(QStringLiteral("SBToimittaja"))->toolTip(), "Näytä toimittajat");
    EXPECT_EQ(report.findChild<QToolButton*>(QStringLiteral("SBRyhma"))->toolTip(), "Varastoryhmät");
    EXPECT_EQ(report.SBTuoteryhmaPois->toolTip(), "Varastoryhmä pois");
    EXPECT_EQ(report.SBAikavali->toolTip(), "Näytä aikaväli");
    EXPECT_EQ(report.MenuLajittelu->text(), "&Lajittelu");
    EXPECT_EQ(report.ExportFileName, "Toimittajan_tuotteet.xls");

    report.show();
    report.MenuTMuodosta->trigger();
    EXPECT_FALSE(report.GridForm->isVisible());
    EXPECT_EQ(presenter.count(), 0) << "without a supplier nothing is built or said";

    // Only the start of the period is set; it stays open at the end, which the subtitle shows as a
    // dash with nothing after it.
    report.DateFrom = PurchaseWindowDay(2024, 3, 1);
    report.SetPicked(0, PickedParty{40, QStringLiteral("Alfa Oy"), {}});
    EXPECT_EQ(report.windowTitle(), "Toimittajan tuotteet : Alfa Oy") << "the caption carries no period";
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(Column(report, 0), (QStringList{"M-600", "P-500", "P-500"}));
    // 20 + 2 + 30: the freight row has no product and is left out by the first row choice. Footer
    // totals have a decimal point where the cells have a comma.
    EXPECT_EQ(Footer(report), (QStringList{"Yhteensä", "", "", "", "52.00", "", ""}));
    // Counted from one, so 5 is the column that stands at index 4 in the footer list; the zeros
    // are unused places.
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(report.PrintSubtitle(), "Aikavälillä : 1.3.2024 - ");

    // A group narrows the rows at once; removing it brings every group back.
    report.SetPicked(1, PickedParty{3, QStringLiteral("ab Ruuvit"), QStringLiteral("AB")});
    // Key AB takes in the row stored as "ab" as well as the one stored as "AB", which is why both
    // P-500 lines remain and M-600 goes. No build command is given in between.
    EXPECT_EQ(report.PickField(1)->text(), "ab Ruuvit");
    EXPECT_EQ(Column(report, 0), (QStringList{"P-500", "P-500"}));
    EXPECT_EQ(report.PrintSubtitle(), "Tuoteryhmä : ab Ruuvit Aikavälillä : 1.3.2024 - ");
    report.SBTuoteryhmaPois->click();
    EXPECT_EQ(report.PickField(1)->text(), "");
    EXPECT_EQ(Column(report, 0), (QStringList{"M-600", "P-500", "P-500"}));
    EXPECT_EQ(report.PrintSubtitle(), "Aikavälillä : 1.3.2024 - ");
}

// Goes through the prompt three times on one built report: a new row choice, a new order and a
// cancel. Each opening is preceded by its own script, since a script serves one prompt only.
TEST_F(PurchaseReportWindows, SupplierProductsPromptRebuildsForRowsAndReSortsForTheOrder) {
    AddSupplierInvoices();
    SupplierProductsWindow report(nullptr, db());
    report.SetPicked(0, PickedParty{40, QStringLiteral("Alfa Oy"), {}});
    report.show();
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());

    OnSupplierProductsPrompt([](TUIP3ToimtuoteLaj* prompt) {
        EXPECT_EQ(prompt->windowTitle(), "Lajittelu");
        EXPECT_EQ(prompt->RGTuote->title(), "Tuoterivien valinta");
        EXPECT_EQ(prompt->RGLajittelu->title(), "Lajittelu");
        QStringList items;
        for (QAbstractButton* item : prompt->TuoteItems->buttons())
            items << item->text();
        for (QAbstractButton* item : prompt->LajitteluItems->buttons())
            items << item->text();
        EXPECT_EQ(items, (QStringList{"Varastotuotteet", "Varastotuotteet yht.", "Kaikki tuoterivit",
                                      "Kaikki tuoterivit yht.", "Tuotenumeron mukaan", "Tuotenimen mukaan"}));
        EXPECT_EQ(prompt->RowChoice(), 0);
        EXPECT_EQ(prompt->SortChoice(), 0);
        // Item 3 is "Kaikki tuoterivit yht.": every row, summed by product, so the freight row
        // comes in as well.
        prompt->findChild<QRadioButton*>(QStringLiteral("RGTuote3"))->click();
        prompt->ButtonOk->click();
    });
    report.MenuLajittelu->trigger();
    EXPECT_EQ(report.RowChoice, 3);
    // Summed per product, the freight row on a line of its own.
    EXPECT_EQ(Column(report, 0), (QStringList{"M-600", "P-500", "Rahti"}));
    // The rows of both invoices make one line: 10 + 10 = 20 pieces, 20 + 30 = 50 euros, and 50 /
    // 20 = 2,50 as the price.
    EXPECT_EQ(Row(report, 1), (QStringList{"P-500", "Nimi P-500", "20,00", "2,50", "50,00", "", "0,0"}));

    OnSupplierProductsPrompt([](TUIP3ToimtuoteLaj* prompt) {
        // The prompt opens with the choice accepted last time. Only the order is changed here, and
        // the row choice stays at 3.
        EXPECT_EQ(prompt->RowChoice(), 3);
        prompt->findChild<QRadioButton*>(QStringLiteral("RGLajittelu1"))->click();
        prompt->ButtonOk->click();
    });
    report.MenuLajittelu->trigger();
    EXPECT_EQ(report.SortCode(), 112);
    EXPECT_EQ(Column(report, 1), (QStringList{"Nimi M-600", "Nimi P-500", "Nimi Rahti"}));

    // Peruuta keeps both choices.
    OnSupplierProductsPrompt([](TUIP3ToimtuoteLaj* prompt) {
        // The click moves the prompt's button only; nothing reaches the window unless the prompt
        // is accepted.
        prompt->findChild<QRadioButton*>(QStringLiteral("RGTuote0"))->click();
        prompt->ButtonPer->click();
    });
    report.MenuLajittelu->trigger();
    EXPECT_EQ(report.RowChoice, 3);
    EXPECT_EQ(report.SortChoice, 1);
}

// The history needs a product. Its period is held against the arrival date or the invoice date, as
// the button group says, and the total is kept unrounded beside the text in the footer.
TEST_F(PurchaseReportWindows, PurchaseHistoryKeepsItsCaptionAndTotalsEveryQuantity) {
    AddSupplierInvoices();
    // No purchases are stored in these stages; their tables are created empty beside the two that
    // AddSupplierInvoices fills.
    for (const int stage : {PurchaseState::kWaitingForDelivery, PurchaseState::kBackOrder, PurchaseState::kProcessed})
        TDB1AOstokeyt(db(), false, PurchaseStageTableName(stage)).CreateTableIfMissing();
    TDB1ASapeihin(db(), false).CreateTableIfMissing();
    {
        // A quantity that rounds to zero is totalled but not listed.
        TDB1AOstorivi rows(db(), true);
        COB1Ostorivi row;
        row.Ostolista = 302;
        row.Ostorivi = 2;
        row.TuoteID = 500;
        row.Maara = 0.004;
        // The arrival date lies inside the period set below, so it is the quantity alone that
        // keeps this row off the list.
        row.Toimpaiva = PurchaseWindowDay(2024, 3, 2);
        ASSERT_EQ(rows.AppendObject(&row), 0);
    }
    PurchaseHistoryWindow report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP55");
    EXPECT_EQ(Commands(report), (QStringList{"MenuVTuote &Tuote F5", "  ", "MenuVAikavali A&ikaväli Shift+F5"}));
    EXPECT_EQ(report.findChild<QToolButton*>(QStringLiteral("SBTuote"))->toolTip(), "Tuotteet");
    EXPECT_EQ(report.SBAikavali->toolTip(), "Aikaväli");
    EXPECT_EQ(report.RGHaku->title(), "Haetaan");
    EXPECT_EQ(report.HakuItems->button(0)->text(), "Saapumispäivästä");
    EXPECT_EQ(report.HakuItems->button(1)->text(), "Laskutuspäivästä");
    EXPECT_EQ(report.Search(), PurchaseHistorySearch::kByArrival);

    report.show();
    report.MenuTMuodosta->trigger();
    EXPECT_FALSE(report.GridForm->isVisible()) << "no product, no report";

    // By arrival, the default search, both rows of product 500 fall inside March: 1.3. and 2.3.
    report.DateFrom = PurchaseWindowDay(2024, 3, 1);
    report.DateTo = PurchaseWindowDay(2024, 3, 31);
    report.SetPicked(0, PickedParty{500, QStringLiteral("AB P-500 Ruuvi"), {}});
    EXPECT_EQ(report.windowTitle(), "Tuotteen ostohistoria ");
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(report.GridForm->source()->rowCount(), 2);
    EXPECT_EQ(Footer(report), (QStringList{"Yhteensä", "", "20.00", "", "", "", "", ""}));
    // 10 + 10 + 0.004: the unlisted row is in the total, though the footer rounds it to 20.00.
    EXPECT_DOUBLE_EQ(report.TableForm->QuantityTotal, 20.004);
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(report.PrintSubtitle(), "Tuote : AB P-500 Ruuvi      Aikavälillä : 1.3.2024 - 31.3.2024");

    // A new choice waits for the next build.
    report.HakuItems->button(1)->click();
    // Choosing the invoice date has not touched the grid; the lines are still those found by
    // arrival.
    EXPECT_EQ(report.GridForm->source()->rowCount(), 2);
    // Tells the two searches apart: by invoice date 10.3. drops out and 20.3. stays, which gives
    // one line. By arrival both rows would be too early and none would be left.
    report.DateFrom = PurchaseWindowDay(2024, 3, 15);
    report.MenuTMuodosta->trigger();
    EXPECT_EQ(report.GridForm->source()->rowCount(), 1) << "only the invoice of 20.3.2024";
}

// The period is the only criterion of this report, and without one the build command does nothing
// and raises no message.
TEST_F(PurchaseReportWindows, RecyclingFeesNeedAPeriodAndTotalTheFees) {
    TDB1AMyynrivi rows(db(), false);
    Ready(rows);
    TDB1AMyynsaat open(db(), false);
    Ready(open);
    TDB1AMyynmaks paid(db(), false);
    Ready(paid);
    // Only the list number is set. The key says that list 101 is an open invoice; the one date in
    // this data is that of the rows.
    COB1Myynkeyt key;
    key.Lista = 101;
    ASSERT_EQ(open.AppendObject(&key), 0);
    // Quantity and fee for one piece: 4 x 2.5 = 10 and 3 x 0.125 = 0.375. The second is chosen to
    // fall between cents and shows as 0,38.
    const double sales[][2] = {{4, 2.5}, {3, 0.125}};
    for (int i = 0; i < 2; ++i) {
        COB1Myynrivi row;
        row.Lista = 101;
        row.Rivi = static_cast<std::int16_t>(i + 1);
        row.Tuoteindex = 7 + i;
        row.Tuotenumero = QStringLiteral("R-%1").arg(7 + i);
        row.Tuotenimi = QStringLiteral("Rengas %1").arg(7 + i);
        // The first day of the period set below, so the start date itself has to count as inside.
        row.Paiva = PurchaseWindowDay(2024, 3, 1);
        row.Maara = sales[i][0];
        row.Kiermaksu = sales[i][1];
        ASSERT_EQ(rows.AppendObject(&row), 0);
    }

    RecyclingFeesWindow report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP105");
    EXPECT_EQ(Commands(report), (QStringList{"MenuVAikavali &Aikavälillä Shift+F5"}));
    EXPECT_EQ(report.SBAikavali->toolTip(), "Näytä aikaväli");
    report.show();
    report.MenuTMuodosta->trigger();
    EXPECT_FALSE(report.GridForm->isVisible());
    EXPECT_EQ(presenter.count(), 0) << "without a period nothing is built or said";

    report.DateFrom = PurchaseWindowDay(2024, 3, 1);
    report.DateTo = PurchaseWindowDay(2024, 3, 31);
    // The fields were assigned directly, so the caption is brought up to date by this call. Here
    // the period goes into the caption, and the print subtitle stays empty.
    report.ShowCriteria();
    EXPECT_EQ(report.windowTitle(), "Kierrätysmaksut :  1.3.2024 - 31.3.2024");
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(Row(report, 0), (QStringList{"R-7", "Rengas 7", "4,00", "10,00", "EUR"}));
    EXPECT_EQ(Row(report, 1), (QStringList{"R-8", "Rengas 8", "3,00", "0,38", "EUR"}));
    // The fees summed as they are, not cent by cent.
    EXPECT_EQ(Footer(report), (QStringList{"Yhteensä", "", "", "10.38", ""}));
    // The footer text alone would not tell, since 10.00 + 0.38 reads 10.38 as well. The raw total
    // does: it is 10.375, not 10.38.
    EXPECT_DOUBLE_EQ(report.TableForm->FeeTotal, 10.375);
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(report.PrintSubtitle(), "");

    report.MenuTSahkoinen->trigger();
    // The export is read back as a workbook, which shows that the file can be opened and has one
    // sheet; its cells are not compared.
    const Workbook book = ReadXlsx(Settings().WorkDirectory + QStringLiteral("/Kierratysmaksut.xlsx"));
    ASSERT_EQ(book.sheets.size(), 1u);
}

TEST_F(PurchaseReportWindows, TheMenuOpensTheThreeReports) {
    // Looks for the registered classes after the subsystem is set up, without opening a window; a
    // failure prints the id that was not found.
    InitReportsSubsystem();
    for (int id : {ListWindowId::TUIR3Toimtuote, ListWindowId::TUIR3Tuoteostohis, ListWindowId::TUIR3Kiermaksu})
        EXPECT_NE(FindMenuWindowClass(id), nullptr) << id;
}

} // namespace
} // namespace orvel
