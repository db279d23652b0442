/*
 * Checks two product sales reports: the sales of a product group by product, and the customers of
 * one product. Helpers store invoices, rows, groups and products in the fixture's database; the
 * tests then give the window a pick and, where wanted, a period, trigger its menu commands and
 * compare grid, footer, caption and print subtitle as text. Order matters: records must be stored
 * before the build that is to show them, and the script for a modal prompt must be queued before
 * the command that opens it. The customer fixture inherits the row and invoice helpers of the
 * group fixture.
 */
#include "core/date_helpers.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "reports/framework/order_backlog_prompts.h"
#include "reports/products/every_product_group.h"
#include "reports/products/product_customers_window.h"
#include "reports/products/product_group_products_window.h"
#include "tests/reports/report_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace orvel {
namespace {

// Records and period fields hold dates as day numbers; this keeps the tests in calendar dates, so
// (2024, 3, 12) goes in here and comes out in the grid as 12.3.2024.
int ProductSalesDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// The windows' protected steps, as the menus reach them.
struct GroupProductsWindow : TUIR3Tuoteryhtuo {
    using TUIR3Tuoteryhtuo::PrintSubtitle;
    using TUIR3Tuoteryhtuo::TUIR3Tuoteryhtuo;
};
struct ProductCustomersWindow : TUIR3Tuoteasiakas {
    using TUIR3Tuoteasiakas::PrintSubtitle;
    using TUIR3Tuoteasiakas::TUIR3Tuoteasiakas;
};

// Reads the captions from the model as it stands, so the result follows the latest build: twelve
// titles for itemised customers, seven once they are summed.
QStringList ProductSalesTitles(TVEK3Rapoform& window) {
    QStringList titles;
    GridModel* model = window.GridForm->source();
    for (int column = 0; column < model->columnCount(); ++column)
        titles << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return titles;
}

// The commands of "&Valitse": name, text and shortcut; "-" for a separator.
QStringList ProductSalesCommands(TVEK3Rapoform& window) {
    QStringList commands;
    // The three parts are joined with spaces even when one is empty, so a command without a
    // shortcut ends in a space, as "MenuVTehdashinta &Tehdashinta raporttiin " does.
    for (QAction* action : window.MenuValitse->actions())
        commands << (action->isSeparator() ? QStringLiteral("-")
                                           : action->objectName() + QLatin1Char(' ') + action->text() +
                                                 QLatin1Char(' ') + action->shortcut().toString());
    return commands;
}

// Runs script on the sort prompt once it is shown; the script closes it.
void OnCustomerSortPrompt(std::function<void(TUIP3TilkanTuoLaj*)> script) {
    // Must be called before the command that opens the prompt: that call does not return until the
    // prompt closes, and the zero timer fires inside the prompt's own event loop. A script that
    // leaves the prompt open would hang the test. The assertion ends only this lambda, not the
    // test that queued it.
    QTimer::singleShot(0, [script = std::move(script)] {
        auto* prompt = qobject_cast<TUIP3TilkanTuoLaj*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr) << "the sort prompt is not open";
        script(prompt);
    });
}

// 100.00 euros in markkas.
constexpr double kHundredEuros = 594.573;

// Holds the record builders for both reports. Amounts are stored in markkas and shown in euros,
// 5.94573 markkas to the euro, so a stored price of 594.573 reads as 100,00 and the expected sums
// are plain multiples of a hundred.
class ProductSalesWindows : public test::ReportWindowFixture {
protected:
    // A sales row of 100.00 euros a piece, bought for nothing.
    void AddRow(int list, int rivi, int product, const char* group, double quantity, double multiplier = 1) {
        TDB1AMyynrivi table(db(), false);
        Ready(table);
        COB1Myynrivi row;
        row.Lista = list;
        row.Rivi = static_cast<std::int16_t>(rivi);
        // Unique as long as a list has fewer than a hundred rows: list 2, row 1 becomes 201.
        row.MyynriviID = list * 100 + rivi;
        row.Tuoteindex = product;
        row.Paiva = ProductSalesDay(2024, 3, 5);
        row.Ryhma = QString::fromLatin1(group);
        row.Tuotenumero = QStringLiteral("T%1").arg(product);
        row.Tuotenimi = QStringLiteral("Tuote %1").arg(product);
        row.Maara = quantity;
        row.Hinta = kHundredEuros;
        // A multiplier of -1 makes the row a credit. It turns the sum but not the quantity: one
        // piece sold and one credited show as 2,00 pieces and 0,00 euros.
        row.Kerroin = multiplier;
        // The rate is in tenths of a per cent: 240 shows as 24,0.
        row.Maksalvpros = 240;
        // A fatal assertion in a helper returns from the helper only; the test itself goes on and
        // may then fail on its expectations as well.
        ASSERT_EQ(table.AppendObject(&row), 0);
    }

    // Makes a list an invoiced sale. The header carries the invoice number and the customer's
    // name, the key record in the open table carries the customer's id, and both get the same
    // invoice date. A list given only rows, like list 3 of AddGroupSales, stays out of the report.
    void AddInvoice(int list, int day, int customer, const QString& name) {
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        COB1Myyntila header;
        header.Myyntilista = list;
        header.Laskunumero = 9000 + list;
        header.Laskupaiva = day;
        header.Toimnimi = name;
        header.Valuutta = QStringLiteral("EUR");
        ASSERT_EQ(headers.AppendObject(&header), 0);
        TDB1AMyynsaat open(db(), false);
        Ready(open);
        COB1Myynkeyt key;
        key.Lista = list;
        key.Laskupaiva = day;
        key.ToimasID = customer;
        ASSERT_EQ(open.AppendObject(&key), 0);
    }

    // The key is derived from the code with StockGroupKey, so "Kone" is found again as KONE, the
    // form a pick carries in its key.
    void AddGroup(const char* code, const char* name) {
        TDB1ATuoteryhma groups(db(), false);
        Ready(groups);
        COB1Tuoteryhma group;
        group.Ryhma = QString::fromLatin1(code);
        group.Ryhmaindex = StockGroupKey(group.Ryhma);
        group.Ryhmanimi = QString::fromUtf8(name);
        ASSERT_EQ(groups.AppendObject(&group), 0);
    }

    // Puts the product in the register, which the factory price is taken from. The sales rows
    // carry their own number and name, so a report without that column needs no product record.
    void AddProduct(int id, double factoryPrice) {
        TDB1ATuotteet products(db(), false);
        Ready(products);
        COB1Tuotteet product;
        product.TuoteID = id;
        product.Tuotenumero = QStringLiteral("T%1").arg(id);
        product.Tehdashinta = factoryPrice;
        ASSERT_EQ(products.AppendObject(&product), 0);
    }

    // Group Kone: product 1 twice, product 2 sold and credited; list 3 is
    // not invoiced.
    void AddGroupSales() {
        // Within March, product 1 sums to 2 + 1 = 3 pieces and 300 euros, and product 2 to 100 -
        // 100 = 0 euros. If the rows of list 3 were counted, product 1 would show 10 pieces
        // instead of 3, so a wrong join is easy to see.
        AddGroup("Kone", "Koneet");
        AddInvoice(1, ProductSalesDay(2024, 3, 10), 1, QStringLiteral("Asiakas"));
        AddInvoice(2, ProductSalesDay(2024, 3, 10), 1, QStringLiteral("Asiakas"));
        AddRow(1, 1, 1, "Kone", 2);
        AddRow(1, 2, 2, "Kone", 1);
        AddRow(2, 1, 1, "Kone", 1);
        AddRow(2, 2, 2, "Kone", 1, -1);
        AddRow(3, 1, 1, "Kone", 7);
    }

    // Assigns the period straight to the window's fields, without the period prompt, and then
    // calls ShowCriteria so that the window takes note of it. Row and invoice dates of the
    // helpers' sales both fall inside it.
    static void SetMarch(TVEK3Rapoform& window) {
        window.DateFrom = ProductSalesDay(2024, 3, 1);
        window.DateTo = ProductSalesDay(2024, 3, 31);
        window.ShowCriteria();
    }
};

// Follows the window from its empty state to the export. Two things are needed for a build, a
// group and a period; with the period alone the build command leaves the grid hidden and raises no
// message.
TEST_F(ProductSalesWindows, GroupProductsShowTheMarginPerCentOfEachLineAndTotalSalesAndMargin) {
    AddGroupSales();
    GroupProductsWindow report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP58");
    EXPECT_EQ(report.windowTitle(), "Tuoteryhmän myynti tuotteittain ");
    ASSERT_NE(report.MenuVTehdashinta, nullptr);
    EXPECT_EQ(report.MenuVTehdashinta->text(), "&Tehdashinta raporttiin");
    EXPECT_EQ(report.MenuTTulostaKaikista->text(), "Tulosta &kaikista ryhmistä");
    EXPECT_EQ(report.findChild<QLineEdit*>(QStringLiteral("ViewRyhma")), report.PickField(0));
    EXPECT_EQ(ProductSalesCommands(report),
              (QStringList{"MenuVVarryhma &Tuoteryhmä F5", "-", "MenuVAikavali Ai&kaväli Shift+F5", "-",
                           "MenuVTehdashinta &Tehdashinta raporttiin "}));
    report.show();

    // No group yet: nothing is built and nothing is said.
    SetMarch(report);
    report.MenuTMuodosta->trigger();
    EXPECT_FALSE(report.GridForm->isVisible());
    EXPECT_EQ(presenter.count(), 0);

    // The pick is id, text and key. The rows store the group as "Kone" while the key is KONE, so
    // finding them here depends on the match ignoring case.
    report.SetPicked(0, PickedParty{1, QStringLiteral("Kone Koneet"), QStringLiteral("KONE")});
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(report.windowTitle(), "Tuoteryhmän myynti tuotteittain ") << "the caption never changes";
    EXPECT_EQ(ProductSalesTitles(report),
              (QStringList{"Tuotenumero", "Tuotenimi", "Määrä", "Summa", "Katesumma", "Kate %", "Val."}));
    EXPECT_EQ(Row(report, 0), (QStringList{"T1", "Tuote 1", "3,00", "300,00", "300,00", "100,0", "EUR"}));
    EXPECT_EQ(Row(report, 1), (QStringList{"T2", "Tuote 2", "2,00", "0,00", "0,00", "", "EUR"}))
        << "no margin per cent on sales that sum to zero";
    // The footer writes its totals with a decimal point, the grid cells with a comma; expected
    // values must keep the two apart.
    EXPECT_EQ(Footer(report), (QStringList{"Yhteensä", "", "", "300.00", "300.00", "", ""}));
    EXPECT_FALSE(report.MenuVTehdashinta->isEnabled()) << "the columns are made: the choice is fixed";
    // Column numbers count from one here, with zero for an unused place: 4 and 5 are Summa and
    // Katesumma, which stand at 3 and 4 in the title list.
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{4, 5, 0, 0, 0, 0}));
    EXPECT_EQ(report.PrintSubtitle(), "Tuoteryhmä : Kone Koneet      Aikavälillä : 1.3.2024 - 31.3.2024");

    report.MenuTSahkoinen->trigger();
    EXPECT_TRUE(QFileInfo::exists(Settings().WorkDirectory + QStringLiteral("/TuoteryhmaTuotteittain.xlsx")));
}

// The optional eighth column. Three decimals are set so that 12.345 comes out whole; with two it
// could not.
TEST_F(ProductSalesWindows, GroupProductsWithTheFactoryPriceInItsOwnDecimals) {
    AddGroupSales();
    AddProduct(1, 12.345);
    Settings().PurchasePriceDecimals = 3;
    // The number and name columns share their width by the product number's length.
    Settings().ProductNumberLength = 10;
    // Only the split between the two columns depends on the number's length; at length 10 they
    // take 88 and 246.
    const std::vector<ReportColumn> columns = ProductGroupProductColumns(true);
    EXPECT_EQ(columns[0].width, 88);
    EXPECT_EQ(columns[1].width, 246);
    GroupProductsWindow report(nullptr, db());
    report.show();
    SetMarch(report);
    report.SetPicked(0, PickedParty{1, QStringLiteral("Kone Koneet"), QStringLiteral("KONE")});
    // The choice must be made before the build, because building fixes the columns and disables
    // this command.
    report.MenuVTehdashinta->trigger();
    EXPECT_TRUE(report.MenuVTehdashinta->isChecked());
    report.MenuTMuodosta->trigger();
    ASSERT_EQ(ProductSalesTitles(report).size(), 8);
    EXPECT_EQ(ProductSalesTitles(report).back(), "Tehdashinta");
    EXPECT_EQ(Column(report, 7), (QStringList{"12,345", ""})) << "product 2 is not in the register";
    EXPECT_FALSE(report.MenuVTehdashinta->isEnabled());
}

// The run over every group picks each one, builds it and prints it before going on to the next.
TEST_F(ProductSalesWindows, GroupProductsPrintEveryGroupInTurn) {
    AddGroupSales();
    AddGroup("Auto", "Autot");
    AddGroup("Muu", "Muut");
    GroupProductsWindow report(nullptr, db());
    report.show();
    // Without a from date nothing is printed.
    report.MenuTTulostaKaikistaClick();
    EXPECT_EQ(printed.output.lastCall, "");

    SetMarch(report);
    QStringList prints;
    // The hook runs during each output, while that group is still the picked one, so it can record
    // the subtitle together with the total. CellText counts from zero, so 3 is Summa. Reading the
    // window after the run would give the last group only.
    printed.output.duringOutput = [&] {
        prints << report.PrintSubtitle() + QStringLiteral(" | ") + report.GridFooter->CellText(3);
    };
    report.MenuTTulostaKaikista->trigger();
    EXPECT_EQ(printed.output.lastCall, "print") << "straight to the printer";
    // The order is Auto, Kone, Muu although Kone was stored first, and a group without sales is
    // still printed, with a total of 0.00.
    EXPECT_EQ(prints, (QStringList{"Tuoteryhmä : Auto Autot      Aikavälillä : 1.3.2024 - 31.3.2024 | 0.00",
                                   "Tuoteryhmä : Kone Koneet      Aikavälillä : 1.3.2024 - 31.3.2024 | 300.00",
                                   "Tuoteryhmä : Muu Muut      Aikavälillä : 1.3.2024 - 31.3.2024 | 0.00"}));
    EXPECT_EQ(report.PickField(0)->text(), "Muu Muut");
}

// A group without its code (or key) is no group a report can be built for:
// the run over every group ends there, as a group that cannot be read ends it.
TEST_F(ProductSalesWindows, EveryGroupRunEndsAtAGroupWithoutItsCode) {
    AddGroup("Auto", "Autot");
    AddGroup("Kone", "Koneet");
    AddGroup("Muu", "Muut");
    {
        TDB1ATuoteryhma groups(db(), false);
        Ready(groups);
        COB1Tuoteryhma nameless;
        // The key L falls between KONE and MUU, so the run has two good groups before it and one
        // after. Muu missing from both lists shows that the run stops here and does not just skip
        // the record.
        nameless.Ryhmaindex = QStringLiteral("L");
        ASSERT_EQ(groups.AppendObject(&nameless), 0);
    }
    QStringList texts;
    for (const PickedParty& group : EveryProductGroup(db()))
        texts << group.key + QLatin1Char('|') + group.text;
    EXPECT_EQ(texts, (QStringList{"AUTO|Auto Autot", "KONE|Kone Koneet"}));

    GroupProductsWindow report(nullptr, db());
    report.show();
    SetMarch(report);
    QStringList prints;
    printed.output.duringOutput = [&] { prints << report.PickField(0)->text(); };
    report.MenuTTulostaKaikistaClick();
    EXPECT_EQ(prints, (QStringList{"Auto Autot", "Kone Koneet"}));
}

class ProductCustomerWindows : public ProductSalesWindows {
protected:
    // Product 5: two rows for Bertta on invoice 1, one for Aatu on invoice 2.
    void AddProductSales() {
        // Product 5 sells 2 + 1 + 4 = 7 pieces for 700 euros; the row of product 6 on invoice 2
        // must not be counted. By name Aatu comes first, by invoice number and date Bertta does,
        // so a change of order is visible in the grid.
        AddInvoice(1, ProductSalesDay(2024, 3, 10), 21, QStringLiteral("Bertta Oy"));
        AddInvoice(2, ProductSalesDay(2024, 3, 12), 22, QStringLiteral("Aatu Oy"));
        AddRow(1, 1, 5, "", 2);
        AddRow(1, 2, 5, "", 1);
        AddRow(2, 1, 5, "", 4);
        AddRow(2, 2, 6, "", 4);
    }
};

// The same sales in both forms, one line per row and one line per customer, each with its own
// columns, totals and numbers of total columns.
TEST_F(ProductCustomerWindows, ItemisedAndSummedLinesWithTheirOwnColumns) {
    AddProductSales();
    ProductCustomersWindow report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP56");
    EXPECT_EQ(report.windowTitle(), "Tuotteen asiakkaat ");
    EXPECT_EQ(report.MenuL->text(), "&Lajittelu");
    EXPECT_EQ(ProductSalesCommands(report),
              (QStringList{"MenuVTuote &Tuote F5", "-", "MenuVAikavali Ai&kaväli Shift+F5"}));
    report.show();
    report.MenuTMuodosta->trigger();
    EXPECT_FALSE(report.GridForm->isVisible()) << "no product: nothing is built";
    EXPECT_EQ(presenter.count(), 0);

    // No period is needed.
    report.SetPicked(0, PickedParty{5, QStringLiteral("KONE T5 Tuote 5"), {}});
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(report.windowTitle(), "Tuotteen asiakkaat ");
    EXPECT_EQ(ProductSalesTitles(report),
              (QStringList{"Asiakas", "Määrä", "Bruttohinta", "Alv %", "Alen.", "Nettohinta", "Yhteensä", "Katesumma",
                           "Kate %", "Val.", "Laskuno", "Laskupäivä"}));
    EXPECT_EQ(Column(report, 0), (QStringList{"Aatu Oy", "Bertta Oy", "Bertta Oy"}));
    EXPECT_EQ(Row(report, 0), (QStringList{"Aatu Oy", "4,00", "100,00", "24,0", "", "100,00", "400,00", "400,00",
                                           "100,0", "EUR", "9002", "12.3.2024"}));
    EXPECT_EQ(Footer(report), (QStringList{"Yhteensä", "7.00", "", "", "", "", "700.00", "700.00", "", "", "", ""}));
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{2, 7, 8, 0, 0, 0}));
    // The six spaces that part the product from the period stay at the end when no period is set.
    EXPECT_EQ(report.PrintSubtitle(), "Tuote : KONE T5 Tuote 5      ");

    // Summed: one line per customer with the average price.
    OnCustomerSortPrompt([](TUIP3TilkanTuoLaj* prompt) {
        // The prompt opens with the window's present choices, both at their first item: itemised
        // rows, ordered by customer.
        EXPECT_FALSE(prompt->GBHuom->isVisible());
        EXPECT_EQ(prompt->ProductRowItem(), 0);
        EXPECT_EQ(prompt->SortItem(), 0);
        QStringList sortTexts;
        for (int i = 0; i < 3; ++i)
            sortTexts << prompt->findChild<QRadioButton*>(QStringLiteral("RGLajittelu%1").arg(i))->text();
        EXPECT_EQ(sortTexts, (QStringList{"Asiakkaan mukaan", "Laskutuspäivän mukaan", "Laskunumeron mukaan"}));
        prompt->findChild<QRadioButton*>(QStringLiteral("RGTuote1"))->click();
        prompt->ButtonOk->click();
    });
    // Returns after the script has accepted the prompt. The new row choice rebuilds the report at
    // once, so the columns are checked without another build command.
    report.MenuL->trigger();
    EXPECT_EQ(report.RowChoice, 1);
    EXPECT_EQ(ProductSalesTitles(report),
              (QStringList{"Asiakas", "Määrä", "Keskihinta", "Alv %", "Yhteensä", "Katesumma", "Kate %"}));
    // Bertta's two rows become one: 2 + 1 pieces for 300 euros, hence an average of 300 / 3 =
    // 100,00.
    EXPECT_EQ(Row(report, 1), (QStringList{"Bertta Oy", "3,00", "100,00", "24,0", "300,00", "300,00", "100,0"}));
    EXPECT_EQ(Footer(report), (QStringList{"Yhteensä", "7.00", "", "", "700.00", "700.00", ""}));
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{2, 5, 6, 0, 0, 0}));

    report.MenuTSahkoinen->trigger();
    EXPECT_TRUE(QFileInfo::exists(Settings().WorkDirectory + QStringLiteral("/Tuotteen_asiakkaat.xlsx")));
}

// Tells a re-sort from a rebuild by storing a sale behind the window's back: a new order keeps the
// lines already read, a new row choice reads the tables again.
TEST_F(ProductCustomerWindows, ANewOrderReSortsWithoutReadingTheTablesAgain) {
    AddProductSales();
    ProductCustomersWindow report(nullptr, db());
    report.show();
    SetMarch(report);
    EXPECT_EQ(report.windowTitle(), "Tuotteen asiakkaat ");
    report.SetPicked(0, PickedParty{5, QStringLiteral("KONE T5 Tuote 5"), {}});
    report.MenuTMuodosta->trigger();
    ASSERT_EQ(Column(report, 10), (QStringList{"9002", "9001", "9001"}));

    // A sale stored after the build shows only when the tables are read again.
    AddInvoice(3, ProductSalesDay(2024, 3, 11), 23, QStringLiteral("Cecilia Oy"));
    // Dated between the other two invoices but last by number and name, so each of the three
    // orders would place Cecilia differently from the date order checked below.
    AddRow(3, 1, 5, "", 1);
    OnCustomerSortPrompt([](TUIP3TilkanTuoLaj* prompt) {
        prompt->findChild<QRadioButton*>(QStringLiteral("RGLajittelu2"))->click();
        prompt->ButtonOk->click();
    });
    report.MenuL->trigger();
    EXPECT_EQ(report.SortChoice, 2);
    // Sorted by invoice number, and 9003 is missing: the lines are those of the first build.
    EXPECT_EQ(Column(report, 10), (QStringList{"9001", "9001", "9002"}));

    OnCustomerSortPrompt([](TUIP3TilkanTuoLaj* prompt) {
        prompt->findChild<QRadioButton*>(QStringLiteral("RGLajittelu1"))->click();
        prompt->findChild<QRadioButton*>(QStringLiteral("RGTuote1"))->click();
        prompt->ButtonOk->click();
    });
    report.MenuL->trigger();
    EXPECT_EQ(Column(report, 0), (QStringList{"Bertta Oy", "Cecilia Oy", "Aatu Oy"}))
        << "rebuilt with the new sale, by invoice date";

    // Peruuta changes nothing.
    OnCustomerSortPrompt([](TUIP3TilkanTuoLaj* prompt) {
        // The click changes only the prompt's own button; since the prompt is rejected, the
        // window's row choice stays at 1.
        prompt->findChild<QRadioButton*>(QStringLiteral("RGTuote0"))->click();
        prompt->reject();
    });
    report.MenuL->trigger();
    EXPECT_EQ(report.RowChoice, 1);
    EXPECT_EQ(report.PrintSubtitle(), "Tuote : KONE T5 Tuote 5      Aikavälillä : 1.3.2024 - 31.3.2024");
}

} // namespace
} // namespace orvel
