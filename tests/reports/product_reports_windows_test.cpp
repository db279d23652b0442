/*
 * Runs five sales reports by product or product group, each for a picked customer, customer group
 * or salesperson, over the invoiced rows of the inherited fixture. A test constructs a window,
 * sets the party and sometimes the period, triggers the build and compares captions, grid cells,
 * footer and print columns with amounts summed from the fixture's rows. The picker lists are
 * replaced for a moment by builders that only record the request, and the sort prompt is answered
 * by a script queued in advance. The last test checks that the menu can find all five windows.
 */
#include "core/format_masks.h"
#include "core/settings_values.h"
#include "data/parties/party_minor_business.h"
#include "data/parties/party_tables.h"
#include "data/registers/register_objects_staff.h"
#include "data/reports/party_products.h"
#include "parties/customers/customer_groups.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/order_backlog_prompts.h"
#include "reports/framework/report_picks.h"
#include "reports/reports_subsystem.h"
#include "reports/sales/party_products_windows.h"
#include "reports/sales/product_group_sales_windows.h"
#include "shell/lists/grid_print.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/data/reports/invoiced_rows_fixture.h"
#include "tests/list_print/list_fixture.h"
#include "tests/reports/report_window_cells.h"
#include "tests/reports/report_windows_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace orvel {
// A namespace of its own: the test files are compiled together.
namespace product_reports_windows {
namespace {

using test::InvoicedDay;

// Makes PrintSubtitle callable from a test and takes over the window's constructors; behaviour is
// unchanged.
template <class Window> struct ProductReportOpened : Window {
    using Window::PrintSubtitle;
    using Window::Window;
};

// Runs script on the "Lajittelu" prompt once it is shown; the script closes it.
void OnSortPrompt(std::function<void(TUIP3TilkanLaj*)> script) {
    // Queued before the command that opens the prompt, since that command blocks until the prompt
    // closes. The script has to accept or reject the prompt, otherwise the test hangs in its event
    // loop.
    QTimer::singleShot(0, [script = std::move(script)] {
        auto* prompt = qobject_cast<TUIP3TilkanLaj*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr) << "the sort prompt is not open";
        script(prompt);
    });
}

// An amount as the grid shows it (the Finnish decimal comma).
QString Cell(double value, int decimals) {
    // For example, 5 with two decimals becomes "5,00". The footers keep the point, as in "0.00",
    // and are compared through FormatDecimals instead.
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

class ProductReportWindows : public test::InvoicedRowsTest {
protected:
    void SetUp() override {
        // The base sets up the database first; the staff table and its one row are added on top.
        // The salesperson report finds the name "Virtanen Ville" through this id 7.
        InvoicedRowsTest::SetUp();
        database().Connection().EnsureTable(HenkkuntaDeclaration().Definition());
        database().Connection().Execute(
            QStringLiteral(
                "INSERT INTO HENKKUNTA (HENKKUNTAID, TUNNUS, SUKUNIMI, ETUNIMET, TILA) VALUES (7, ?, ?, ?, 0)"),
            {QStringLiteral("MY7"), QStringLiteral("Virtanen"), QStringLiteral("Ville")});
    }

    static QStringList Captions(TVEK3Rapoform& window) {
        QStringList captions;
        for (const GridColumn& column : window.GridForm->source()->Columns())
            captions << column.caption;
        return captions;
    }
    // "&Valitse" as its items read, "-" for a separator, with their shortcuts.
    static QStringList Commands(TVEK3Rapoform& window) {
        QStringList commands;
        for (QAction* action : window.MenuValitse->actions())
            commands << (action->isSeparator() ? QStringLiteral("-")
                                               : action->text() + QStringLiteral(" ") + action->shortcut().toString());
        return commands;
    }
    static QStringList Labels(TVEK3Rapoform& window) {
        QStringList labels;
        // Tests isHidden and not isVisible, because the labels are read before the window is
        // shown, when isVisible is false for all of them. Only labels hidden explicitly are left
        // out.
        for (QLabel* label : window.PanelRapo->findChildren<QLabel*>())
            if (!label->isHidden())
                labels << label->text();
        return labels;
    }
    // ShowCriteria brings the dates to the window's fields; the tests trigger the build themselves
    // afterwards.
    static void SetMarch(TVEK3Rapoform& window) {
        window.DateFrom = InvoicedDay(2024, 3, 1);
        window.DateTo = InvoicedDay(2024, 3, 31);
        window.ShowCriteria();
    }

    test::ReportWindowsScope windows{store};
    OutputScope printed;
};

TEST_F(ProductReportWindows, CustomerSalesByProductGroup) {
    TUIR3AsiakryhmaA report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP65");
    EXPECT_EQ(report.HelpContext, 4920);
    EXPECT_EQ(Commands(report), (QStringList{"&Asiakas F5", "-", "Ai&kaväli Shift+F5"}));
    EXPECT_EQ(Labels(report), (QStringList{"Asiakas", "Myynti aikavälillä", "-"}));
    // The period button carries the same tooltip as the customer button, so one text is expected
    // for both.
    for (const char* button : {"SBAsiakas", "SBAikavali"})
        EXPECT_EQ(report.findChild<QToolButton*>(QString::fromLatin1(button))->toolTip(), "Näytä asiakkaat");

    // Without a customer "&Muodosta" does nothing and says nothing.
    report.show();
    report.MenuTMuodosta->trigger();
    EXPECT_FALSE(report.GridForm->isVisible());
    EXPECT_EQ(presenter.count(), 0);

    report.SetPicked(0, PickedParty{1, QStringLiteral("Asiakas 1")});
    EXPECT_EQ(report.windowTitle(), "Asiakkaan tuoteryhmäkohtainen myynti : Asiakas 1");
    SetMarch(report);
    // The period does not enter this caption, unlike that of the salesperson report; here it shows
    // in the print.
    EXPECT_EQ(report.windowTitle(), "Asiakkaan tuoteryhmäkohtainen myynti : Asiakas 1");
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(Captions(report), (QStringList{"Ryhmä", "Ryhmänimi", "Myynti yhteensä", "Katesumma", "Kate %"}));
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"AB", "CD"}));
    // Each pair is an invoice and a row on it, so the expected sums come from the fixture's rows
    // and not from the report.
    const Amounts all = Summed({{1, 1}, {1, 3}, {2, 1}, {1, 2}, {2, 2}});
    // Divided by the absolute sales so that the percentage keeps the sign of the margin: a margin
    // of -10 on sales of -50 gives -20, where plain division would give 20.
    const double percent = all.SUMMA5 * 100 / std::fabs(all.SUMMA4);
    EXPECT_EQ(test::FooterCells(report), (QStringList{"Yhteensä", "", FormatDecimals(all.SUMMA4, 2),
                                                      FormatDecimals(all.SUMMA5, 2), FormatDecimals(percent, 1)}));
    // Column numbers count from 1, and unused places are 0: here 3 is "Myynti yhteensä" and 4 is
    // "Katesumma". Adding or moving a column shifts these numbers.
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{3, 4, 0, 0, 0, 0}));

    // The print carries the caption, the period and the two totals.
    report.MenuTEsikat->trigger();
    const QString path = store.path() + QStringLiteral("/lista.pdf");
    WritePdf(printed.output.document, path);
    const QStringList pages = PdfPagesText(path);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.front().contains("Asiakkaan tuoteryhmäkohtainen myynti : Asiakas 1"));
    EXPECT_TRUE(pages.front().contains("Aikavälillä : 1.3.2024 - 31.3.2024"));
    EXPECT_TRUE(pages.front().contains(QRegularExpression(
        QStringLiteral("Yhteensä[^\\n]*%1 +%2").arg(FormatDecimals(all.SUMMA4, 2), FormatDecimals(all.SUMMA5, 2)))));

    report.MenuTSahkoinen->trigger();
    const Workbook book =
        ReadXlsx(Settings().WorkDirectory + QStringLiteral("/Asiakkaan_tuoteryhmäkohtainen_myynti.xlsx"));
    const Sheet& sheet = book.sheets.front();
    // The two groups and the total take three rows, which leaves one for the heading; the total is
    // therefore row 3, counted from zero. Column 2 is "Myynti yhteensä", compared to within half a
    // cent.
    ASSERT_EQ(sheet.RowCount(), 4);
    EXPECT_EQ(sheet.Cell(3, 0).text, "Yhteensä");
    EXPECT_NEAR(sheet.Cell(3, 2).number, all.SUMMA4, 0.005);

    // The customer list opens plain, at the customer's name.
    PickerRequest asked;
    // Returning no widget keeps a real list from opening; only the request is kept.
    const PickerBuilder previous = SetPickerBuilder(PickerKind::Customer, [&asked](const PickerRequest& request) {
        asked = request;
        return static_cast<QWidget*>(nullptr);
    });
    report.findChild<QAction*>(QStringLiteral("MenuVAsiakas"))->trigger();
    // The builder is shared by the whole program and the lambda refers to a local variable, so the
    // previous one must be back before the test ends.
    SetPickerBuilder(PickerKind::Customer, previous);
    EXPECT_EQ(asked.owner, &report);
    EXPECT_EQ(asked.text, "Asiakas 1");
    EXPECT_EQ(asked.flag, 1);
}

TEST_F(ProductReportWindows, CustomerGroupSalesByProductGroup) {
    TUIR3AsiakryhmaR report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP66");
    EXPECT_EQ(report.HelpContext, 4930);
    EXPECT_EQ(Commands(report), (QStringList{"&Asiakasryhmä F5", "-", "Ai&kaväli Shift+F5"}));
    EXPECT_EQ(report.findChild<QToolButton*>(QStringLiteral("SBAsryhma"))->toolTip(), "Asiakasryhmät");
    ASSERT_NE(report.findChild<QAction*>(QStringLiteral("MenuVAsiaryhm")), nullptr);

    report.show();
    report.SetPicked(0, PickedParty{3, QStringLiteral("3 Tukut"), QStringLiteral("3")});
    EXPECT_EQ(report.windowTitle(), "Asiakasryhmän tuoteryhmäkohtainen myynti : 3 Tukut");
    // No period is set in this test; the group alone is enough to build.
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"AB", "CD"}));
    EXPECT_TRUE(report.MenuTSahkoinen->isEnabled());

    // The group list opens at the group's code.
    PickerRequest asked;
    const PickerBuilder previous = SetPickerBuilder(PickerKind::CustomerGroup, [&asked](const PickerRequest& request) {
        asked = request;
        return static_cast<QWidget*>(nullptr);
    });
    report.findChild<QAction*>(QStringLiteral("MenuVAsiaryhm"))->trigger();
    SetPickerBuilder(PickerKind::CustomerGroup, previous);
    // The group list is asked for by number, where the customer list above is asked for by text.
    EXPECT_EQ(asked.number, 3);

    // A group without customers: the grid is shown empty and nothing prints.
    report.SetPicked(0, PickedParty{9, QStringLiteral("9 Tyhjä"), QStringLiteral("9")});
    EXPECT_TRUE(report.GridForm->isVisible());
    EXPECT_TRUE(report.IsEmpty());
    EXPECT_FALSE(report.MenuTSahkoinen->isEnabled());
    // With no sales the percentage is shown as 0.0 rather than as the result of a division by
    // zero.
    EXPECT_EQ(test::FooterCells(report), (QStringList{"Yhteensä", "", "0.00", "0.00", "0.0"}));
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(ProductReportWindows, TheGroupPickTakesTheCodeOfTheGroupList) {
    CBUS3Sidoslaji groups(std::make_unique<TDB3Sidoslaji>(nullptr, true));
    auto* group = static_cast<DO3Sidoslaji*>(groups.GetDao()->GetDataObject());
    group->SIDOSLAJITUNNUS = 3;
    group->SIDOSLAJINIMI = QStringLiteral("Tukut");
    group->SIDOSTYYPPI = 1;
    ASSERT_EQ(groups.Save(1), 0);

    TUIL3Asiaryhm list(nullptr);
    // The list needs its table open on this index before GotoCode can move it to the group.
    list.OpenTableWithIndex(QStringLiteral("UNQ_SIDOSLAJI"));
    list.GotoCode(3);
    // Reads the pick from the row the list stands on: code and name joined as the text, and the
    // code once more as a string key. The tests that call SetPicked for a group write the same
    // three values by hand.
    const PickedParty picked = CustomerGroupPick({}).read(&list);
    EXPECT_EQ(picked.id, 3);
    EXPECT_EQ(picked.text, "3 Tukut");
    EXPECT_EQ(picked.key, "3") << "a pick, whatever the code";
}

TEST_F(ProductReportWindows, CustomerGroupSalesByProduct) {
    // Set before the window is constructed, because the declared column widths are checked right
    // after that.
    Settings().ProductNumberLength = 30;
    TUIR3AsiakryhmaT report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP111");
    EXPECT_EQ(report.HelpContext, 6550);
    EXPECT_EQ(report.ExportFileName, "Asiakasryhmän_tuotekohtainen_myynti.xls");
    EXPECT_EQ(report.Declaration().columns[0].width, 208);
    EXPECT_EQ(report.Declaration().columns[1].width, 126);

    report.show();
    SetMarch(report);
    report.SetPicked(0, PickedParty{3, QStringLiteral("3 Tukut"), QStringLiteral("3")});
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(Captions(report), (QStringList{"Tuotenumero", "Tuotenimi", "Määrä", "Bruttohinta", "Alv %", "Nettohinta",
                                             "Yhteensä", "Katesumma", "Kate %"}));
    // A row without a product number keeps a line of its own and sorts first.
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"", "P100", "P200", "P300"}));
    // Counted from 1: "Määrä", "Yhteensä" and "Katesumma".
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{3, 7, 8, 0, 0, 0}));
    // The margin per cent: two decimals in the footer, one in the column.
    const Amounts all = Summed({{1, 1}, {1, 2}, {1, 3}, {1, 5}, {3, 1}, {2, 1}, {2, 2}});
    const QStringList footer = test::FooterCells(report);
    EXPECT_EQ(footer, (QStringList{"Yhteensä", "", FormatDecimals(all.SUMMA1, 2), "", "", "",
                                   FormatDecimals(all.SUMMA4, 2), FormatDecimals(all.SUMMA5, 2),
                                   FormatDecimals(all.SUMMA5 * 100 / std::fabs(all.SUMMA4), 2)}));
    // P300 comes from a single row, the fifth of invoice 1, so its margin cell is that row's own
    // percentage with nothing to sum.
    const Amounts p300 = Filled(1, 5);
    EXPECT_EQ(test::GridColumnCells(report, 8).last(), Cell(p300.SUMMA6, 1));
}

TEST_F(ProductReportWindows, CustomerProductsFollowTheRowAndSortChoices) {
    TUIR3Asiaktuote report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP64");
    EXPECT_EQ(report.HelpContext, 4450);
    EXPECT_EQ(report.ExportFileName, "Asiakkaan_tuotteet.xls");
    EXPECT_EQ(report.MenuL->text(), "&Lajittelu");
    EXPECT_EQ(Commands(report), (QStringList{"&Asiakas F5", "-", "Ai&kaväli Shift+F5"}));
    EXPECT_EQ(Labels(report), (QStringList{"Asiakas", "Tuotteet aikavälillä", "-"}));

    report.show();
    SetMarch(report);
    report.SetPicked(0, PickedParty{1, QStringLiteral("Asiakas 1")});
    EXPECT_EQ(report.windowTitle(), "Asiakkaan tuotteet : Asiakas 1");
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(Captions(report),
              (QStringList{"Ryhmä", "Tuotenumero", "Tuotenimi", "Määrä", "Bruttohinta", "Alv %", "Alen.", "Nettohinta",
                           "Yhteensä", "Katesumma", "Kate %", "Laskuno", "Laskupäivä", "Viivakoodi"}));
    EXPECT_EQ(test::GridColumnCells(report, 1), (QStringList{"P100", "P100-b", "P200", "P300"}));
    // P100 and P100-b share a barcode, being one product sold under two numbers; P300 has none and
    // its cell stays blank.
    EXPECT_EQ(test::GridColumnCells(report, 13), (QStringList{"6400100", "6400100", "6400200", ""}));
    // The footer sums the margin as well, but the print takes totals only for "Määrä" (4) and
    // "Yhteensä" (9).
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{4, 9, 0, 0, 0, 0}));
    const Amounts all = Summed({{1, 1}, {1, 2}, {1, 5}, {2, 1}});
    EXPECT_EQ(test::FooterCells(report),
              (QStringList{"Yhteensä", "", "", FormatDecimals(all.SUMMA1, 2), "", "", "", "",
                           FormatDecimals(all.SUMMA4, 2), FormatDecimals(all.SUMMA5, 2), "", "", "", ""}));

    // A row added now shows only after a rebuild.
    AddInvoice(6, false, 1, 1, 7, InvoicedDay(2024, 3, 28), 5006, false, false);
    AddRows({{6, 1, 200, "P200", "Ameba", "CD", 4, 50.0, 10.0}});

    // A new sort alone re-sorts what is shown.
    OnSortPrompt([](TUIP3TilkanLaj* prompt) {
        EXPECT_TRUE(prompt->GBHuom->isHidden());
        QStringList items;
        for (QAbstractButton* button : prompt->LajitteluItems->buttons())
            items << button->text();
        EXPECT_EQ(items, (QStringList{"Tuotenumeron mukaan", "Tuotenimen mukaan", "Laskutuspäivän mukaan",
                                      "Laskunumeron mukaan"}));
        EXPECT_EQ(prompt->ProductRowItem(), 0);
        prompt->SetSortItem(1);
        prompt->ButtonOk->click();
    });
    report.MenuL->trigger();
    EXPECT_EQ(report.SortChoice, 1);
    // Still four lines, now by product name with Ameba (P200) first. A rebuild would have brought
    // in a second P200 line from invoice 6.
    EXPECT_EQ(test::GridColumnCells(report, 1), (QStringList{"P200", "P300", "P100", "P100-b"}));

    // Peruuta changes nothing.
    OnSortPrompt([](TUIP3TilkanLaj* prompt) {
        EXPECT_EQ(prompt->SortItem(), 1);
        // Choosing another row item and then rejecting shows that the prompt's choices reach the
        // report only when it is accepted.
        prompt->SetProductRowItem(3);
        prompt->reject();
    });
    report.MenuL->trigger();
    EXPECT_EQ(report.RowChoice, ProductRowChoice::StockItemised);

    // A new row choice rebuilds: one line per product, the average price.
    OnSortPrompt([](TUIP3TilkanLaj* prompt) {
        // Row choice and sort change together here, so the rebuilt rows must also come out in
        // number order.
        prompt->SetProductRowItem(1);
        prompt->SetSortItem(0);
        prompt->ButtonOk->click();
    });
    report.MenuL->trigger();
    EXPECT_EQ(report.RowChoice, ProductRowChoice::StockSummed);
    EXPECT_EQ(Captions(report), (QStringList{"Ryhmä", "Tuotenumero", "Tuotenimi", "Määrä", "Keskihinta", "Alv %",
                                             "Yhteensä", "Katesumma", "Kate %", "Viivakoodi"}));
    // P100 and P100-b are now summed into one line.
    EXPECT_EQ(test::GridColumnCells(report, 1), (QStringList{"P100", "P200", "P300"}));
    const Amounts p200 = Summed({{1, 2}, {6, 1}});
    // P200 has 1 on invoice 1 and 4 on invoice 6, the row added earlier, which proves the rebuild.
    // The average is the summed net sales divided by these 5, not the mean of the two prices.
    EXPECT_EQ(test::GridColumnCells(report, 3)[1], Cell(5, 2));
    EXPECT_EQ(test::GridColumnCells(report, 4)[1], Cell(p200.SUMMA4 / 5, Settings().SalesPriceDecimals));
    // Four columns fewer move "Yhteensä" from place 9 to 7, while "Määrä" stays at 4.
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{4, 7, 0, 0, 0, 0}))
        << "the quantity and the net sales wherever they stand";

    // And back to one line per row.
    report.RowChoice = ProductRowChoice::AllItemised;
    report.MenuTMuodosta->trigger();
    EXPECT_EQ(Captions(report).size(), 14);
    // Seven lines where the first build had four: invoice 6's row has joined, and so have two that
    // the stock choices leave out.
    EXPECT_EQ(test::GridColumnCells(report, 1).size(), 7);
}

TEST_F(ProductReportWindows, SalespersonProductsWithTheirAveragePrice) {
    ProductReportOpened<TUIR3Myyjatuote> report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP73");
    EXPECT_EQ(report.HelpContext, 4540);
    EXPECT_EQ(report.ExportFileName, "Myyjän_tuotteet.xls");
    EXPECT_EQ(Commands(report), (QStringList{"&Myyjä F5", "-", "&Aikaväli Shift+F5"}));
    EXPECT_EQ(Labels(report), (QStringList{"Myyjä", "Tuotteet aikav."})) << "no dash between the dates";
    EXPECT_EQ(report.findChild<QToolButton*>(QStringLiteral("SBMyyja"))->toolTip(), "Näytä asiakkaat");
    EXPECT_EQ(report.findChild<QAction*>(QStringLiteral("MenuL")), nullptr);

    struct Case {
        int from;
        int to;
        const char* caption;
    };
    // A date of 0 leaves that end of the period open: only a start gives "1.3.2024 - " and only an
    // end gives "- 31.3.2024". With neither, "ajalle" is dropped as well. The double space before
    // it belongs to the caption.
    const Case cases[] = {
        {0, 0, "Myyjän tuotteet alv 0 % "},
        {InvoicedDay(2024, 3, 1), InvoicedDay(2024, 3, 31), "Myyjän tuotteet alv 0 %  ajalle 1.3.2024 - 31.3.2024"},
        {InvoicedDay(2024, 3, 1), 0, "Myyjän tuotteet alv 0 %  ajalle 1.3.2024 - "},
        {0, InvoicedDay(2024, 3, 31), "Myyjän tuotteet alv 0 %  ajalle - 31.3.2024"},
    };
    for (const Case& c : cases) {
        report.DateFrom = c.from;
        report.DateTo = c.to;
        report.ShowCriteria();
        EXPECT_EQ(report.windowTitle(), QString::fromUtf8(c.caption));
    }

    // Product 200's quantities net to zero: no average.
    AddInvoice(6, false, 1, 1, 7, InvoicedDay(2024, 3, 28), 5006, false, false);
    AddRows({{6, 1, 200, "P200", "Ameba", "CD", -1, 50.0, 10.0, "", -1}});
    report.show();
    // The pick carries only the code, while the field shows surname and first name, fetched by id
    // from the staff row added in SetUp.
    report.SetPicked(0, PickedParty{7, QStringLiteral("MY7")});
    EXPECT_EQ(report.PickField(0)->text(), "Virtanen Ville");
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    // The last case's dates are still in force, so the report is built with an open start and ends
    // on 31 March.
    EXPECT_EQ(report.windowTitle(), "Myyjän tuotteet alv 0 %  ajalle - 31.3.2024");
    EXPECT_EQ(Captions(report), (QStringList{"Tuotenumero", "Tuotenimi", "Määrä", "Myynti yht.", "Keskihinta"}));
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"P100", "P200", "P300"}));
    const Amounts p100 = Summed({{1, 1}, {1, 4}, {4, 1}, {2, 1}}, true);
    // P100's average is its summed sales over its summed quantity. P200's cell is blank because
    // its quantity is zero, and P300's average equals the net amount of its single row.
    EXPECT_EQ(
        test::GridColumnCells(report, 4),
        (QStringList{Cell(*SalespersonAveragePrice(p100.SUMMA1, p100.SUMMA4), 2), "", Cell(Filled(1, 5).SUMMA4, 2)}));
    // The expected sum is read from the report's own work table, so this checks the footer's place
    // and format rather than the sum itself. Quantities are not totalled here.
    EXPECT_EQ(test::FooterCells(report),
              (QStringList{"Yhteensä", "", "", FormatDecimals(report.TableForm->TotalSumma(4), 2), ""}));
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(report.PrintSubtitle(), "Myyjä : Virtanen Ville");

    // The staff list opens at the salesperson's code.
    PickerRequest asked;
    const PickerBuilder previous = SetPickerBuilder(PickerKind::Staff, [&asked](const PickerRequest& request) {
        asked = request;
        return static_cast<QWidget*>(nullptr);
    });
    report.findChild<QAction*>(QStringLiteral("MenuVMyyja"))->trigger();
    SetPickerBuilder(PickerKind::Staff, previous);
    // The list is asked for by the code, not by the full name the field shows.
    EXPECT_EQ(asked.text, "MY7");
}

TEST_F(ProductReportWindows, TheMenuOpensTheFiveReports) {
    // Comes first so that the report windows are registered when they are looked up; a failed
    // lookup prints the window's number.
    InitReportsSubsystem();
    for (int id : {ListWindowId::TUIR3AsiakryhmaA, ListWindowId::TUIR3AsiakryhmaR, ListWindowId::TUIR3AsiakryhmaT,
                   ListWindowId::TUIR3Asiaktuote, ListWindowId::TUIR3Myyjatuote})
        EXPECT_NE(FindMenuWindowClass(id), nullptr) << id;
}

} // namespace
} // namespace product_reports_windows
} // namespace orvel
