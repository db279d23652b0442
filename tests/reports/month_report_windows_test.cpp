/*
 * Runs the windows that show sales or purchases month by month: for the whole company, one
 * customer, one product group or one supplier. Each test writes records to the tables, sets a
 * start date or a party, builds the report and compares rows and footer with sums that can be
 * worked out by hand. In the reports with a start date, ShowCriteria moves it to the first of its
 * month before the build. Prints and spreadsheets are read back as well, and the last test checks
 * how the windows are registered.
 */
#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/products/stock_groups.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_tables.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "parties/customers/customer_ledger_hook.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/report_grid_footer.h"
#include "reports/products/product_months_windows.h"
#include "reports/products/supplier_months_window.h"
#include "reports/reports_subsystem.h"
#include "reports/sales/customer_months_window.h"
#include "reports/sales/sales_months_windows.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/reports/report_window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvel {
namespace {

int MonthDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// The windows' protected steps, as the menus reach them.
struct YearSalesWindow : TUIR3Myynvuosi {
    using TUIR3Myynvuosi::PrintSubtitle;
    using TUIR3Myynvuosi::TUIR3Myynvuosi;
};
// The using-declarations make PrintSubtitle callable from a test and inherit the constructors. The
// behaviour of the window stays as it is.
struct CustomerSalesWindow : TUIR3Asiakmyynti {
    using TUIR3Asiakmyynti::PrintSubtitle;
    using TUIR3Asiakmyynti::TUIR3Asiakmyynti;
};
struct GroupSalesWindow : TUIR3Tuoteryhmyy {
    using TUIR3Tuoteryhmyy::PrintSubtitle;
    using TUIR3Tuoteryhmyy::TUIR3Tuoteryhmyy;
};

class MonthReportWindows : public test::ReportWindowFixture {
protected:
    // Invoices at the rate FimPerEur: a total of 124 with 24 VAT is 100 without.
    void AddInvoices() {
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        // Invoice keys live in two tables, open and paid. The reports have to read both to reach
        // the expected sums.
        TDB1AMyynsaat open(db(), false);
        Ready(open);
        TDB1AMyynmaks paid(db(), false);
        Ready(paid);
        struct Invoice {
            int list, day, customer;
            double total, vat, margin;
        };
        // Totals without VAT are 100, 50, 200 and 0. Customer 1 has invoices 1, 3 and 4, customer
        // 2 has invoice 2 only.
        const Invoice invoices[] = {
            {1, MonthDay(2024, 3, 5), 1, 124.0, 24.0, 10.0},
            {2, MonthDay(2024, 4, 5), 2, 62.0, 12.0, 5.0},
            // The year before the months.
            {3, MonthDay(2023, 3, 20), 1, 248.0, 48.0, 40.0},
            {4, MonthDay(2024, 6, 15), 1, 0.0, 0.0, 0.0},
        };
        for (const Invoice& i : invoices) {
            COB1Myyntila header;
            header.Myyntilista = i.list;
            header.Laskupaiva = i.day;
            header.Laskunumero = 100 + i.list;
            header.Tilausyht = i.total;
            header.Alvosuus = i.vat;
            // The margin is stored multiplied by the rate, and the reports show it divided again:
            // 10 goes in and 10,00 comes out. The total and the VAT are stored as they are.
            header.Katemk = i.margin * FimPerEur;
            header.Laskutuskurssi = FimPerEur;
            ASSERT_EQ(headers.AppendObject(&header), 0);
            COB1Myynkeyt key;
            key.Lista = i.list;
            key.Laskupaiva = i.day;
            key.LaskuasID = i.customer;
            key.ToimasID = i.customer;
            key.MyyjaID = 7;
            // Even list numbers go to the paid table and odd ones to the open table. The cast to
            // the common base gives both branches of the conditional one type. A failed assertion
            // returns from AddInvoices only, not from the test that called it.
            ASSERT_EQ((i.list % 2 == 0 ? static_cast<TDB1AMyynkeyt&>(paid) : open).AppendObject(&key), 0);
        }
    }

    // Gives each command as object name, caption and shortcut in one string, so a single
    // comparison covers all three and their order.
    static QStringList Commands(TVEK3Rapoform& window) {
        QStringList commands;
        for (QAction* action : window.MenuValitse->actions())
            commands << action->objectName() + QLatin1Char(' ') + action->text() + QLatin1Char(' ') +
                            action->shortcut().toString();
        return commands;
    }
};

TEST_F(MonthReportWindows, YearSalesMovesTheStartAndShowsEmptyPercentsOnAZeroBase) {
    AddInvoices();
    YearSalesWindow report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP43");
    EXPECT_EQ(report.windowTitle(), "Myynti 12 kk alv 0% ");
    EXPECT_EQ(Commands(report), (QStringList{"MenuVAlkupaiva &Alkupäivä Shift+F5"}));
    EXPECT_EQ(report.SBAikavali->toolTip(), "Näytä asiakkaat");
    EXPECT_FALSE(report.DateLoppu->isVisible());

    // A start in the middle of a month is moved to its first day.
    report.DateFrom = MonthDay(2024, 3, 15);
    report.ShowCriteria();
    EXPECT_EQ(report.DateFrom, MonthDay(2024, 3, 1));
    EXPECT_EQ(report.DateAlku->text(), "1.3.2024");
    EXPECT_EQ(report.windowTitle(), "Myynti 12 kk alv 0%  alkaen 1.3.2024");
    report.show();
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    // There is one row for each month from March 2024 to February 2025, with or without sales. For
    // March, 100 with a margin of 10 gives 10,0 percent, and against 200 the year before the
    // change is (100 - 200) / 200 = -50,0 percent. Invoice 3 of 20.3.2023 counts towards last
    // March.
    ASSERT_EQ(report.GridForm->source()->rowCount(), 12);
    // March beside last March; April without a year before; a month of nothing.
    EXPECT_EQ(Row(report, 0), (QStringList{"2024", "3", "100,00", "10,00", "10,0", "200,00", "-50,0", "40,00"}));
    // April comes from the paid table: a margin of 5 on 50 is 10,0 percent. The change is left
    // empty because last April is 0 and cannot be divided by.
    EXPECT_EQ(Row(report, 1), (QStringList{"2024", "4", "50,00", "5,00", "10,0", "0,00", "", "0,00"}));
    EXPECT_EQ(Row(report, 2), (QStringList{"2024", "5", "0,00", "0,00", "", "0,00", "", "0,00"}));
    // The amounts are added up, 100 + 50 and 10 + 5, while the percent columns stay empty in the
    // footer.
    EXPECT_EQ(Footer(report), (QStringList{"Yhteensä", "", "150.00", "15.00", "", "200.00", "", "40.00"}));
    EXPECT_EQ(report.PrintSubtitle(), "");

    report.MenuTSahkoinen->trigger();
    const Workbook book = ReadXlsx(Settings().WorkDirectory + QStringLiteral("/Vuosimyynti.xlsx"));
    ASSERT_EQ(book.sheets.size(), 1u);
    const Sheet& sheet = book.sheets.front();
    // A heading, twelve months and the total, which is row 13.
    ASSERT_EQ(sheet.RowCount(), 14);
    EXPECT_EQ(sheet.Cell(0, 4).text, "Kate %");
    EXPECT_EQ(sheet.Cell(0, 7).text, "Ed vuoden kate %");
    EXPECT_DOUBLE_EQ(sheet.Cell(1, 6).number, -50.0);
    EXPECT_EQ(sheet.Cell(13, 0).text, "Yhteensä");
    EXPECT_DOUBLE_EQ(sheet.Cell(13, 2).number, 150.0);
    EXPECT_DOUBLE_EQ(sheet.Cell(13, 5).number, 200.0);
    EXPECT_DOUBLE_EQ(sheet.Cell(13, 7).number, 40.0);
}

TEST_F(MonthReportWindows, CustomerSalesAsksTheCustomerFirstAndFindsItsDocuments) {
    AddInvoices();
    CustomerSalesWindow report(nullptr, db());
    EXPECT_EQ(report.windowTitle(), "Asiakkaan vuosimyynti ");
    EXPECT_EQ(Commands(report), (QStringList{"MenuVAsiakas &Asiakas F5", "MenuVAlkupaiva Al&kupäivä Shift+F5"}));
    ASSERT_NE(report.findChild<QToolButton*>(QStringLiteral("SBAsiakas")), nullptr);
    EXPECT_EQ(report.findChild<QToolButton*>(QStringLiteral("SBAsiakas"))->toolTip(), "Näytä asiakkaat");

    report.DateFrom = MonthDay(2024, 3, 31);
    report.ShowCriteria();
    report.show();
    // Without a customer nothing is built.
    report.MenuTMuodosta->trigger();
    // A start date alone is not enough here: the customer must be picked too.
    EXPECT_FALSE(report.GridForm->isVisible());

    report.SetPicked(0, PickedParty{1, QStringLiteral("Alfa Oy"), {}});
    EXPECT_EQ(report.PickField(0)->objectName(), "ViewNimi");
    EXPECT_EQ(report.PickField(0)->text(), "Alfa Oy");
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(report.windowTitle(), "Asiakkaan vuosimyynti  alkaen 1.3.2024");
    // Customer 1 alone: invoice 1 for this year and invoice 3 for the year before. Invoice 2
    // belongs to the other customer, so the total is 100 and not 150.
    EXPECT_EQ(Footer(report), (QStringList{"Yhteensä", "", "100.00", "10.00", "", "200.00", "", "40.00"}));
    EXPECT_EQ(report.PrintSubtitle(), "Asiakas : Alfa Oy");

    // A new customer rebuilds at once.
    report.SetPicked(0, PickedParty{2, QStringLiteral("Beeta Ky"), {}});
    // The start date is kept, and the figures are now those of invoice 2, with nothing the year
    // before.
    EXPECT_EQ(Footer(report), (QStringList{"Yhteensä", "", "50.00", "5.00", "", "0.00", "", "0.00"}));
}

TEST_F(MonthReportWindows, ThirteenMonthsFollowTheCustomerAndOpenAtTheCurrentMonth) {
    AddInvoices();
    TUIR3Asiakmyyn12 view(nullptr, db());
    // The view counts its months back from this date, so fixing it before ShowForCustomer keeps
    // the expected rows independent of the day the test runs.
    view.Today = QDate(2024, 6, 20);
    EXPECT_EQ(view.windowTitle(), "Asiakkaan vuosimyynti ");
    ASSERT_NE(view.findChild<QLabel*>(QStringLiteral("LblAsiakas")), nullptr);
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("LblAsiakas"))->text(), "Asiakas");
    view.show();
    // "&Muodosta" does nothing here.
    view.MenuTMuodosta->trigger();
    EXPECT_FALSE(view.GridForm->isVisible());

    DO3Asiakas customer;
    customer.RecordId = 1;
    // The trailing space must not show up doubled when the two name parts are joined in the name
    // field.
    customer.NIMI = QStringLiteral("Alfa Oy ");
    customer.NIMI2 = QStringLiteral("Helsinki");
    // This call builds the report by itself, without a start date or the build command.
    view.ShowForCustomer(customer);
    ASSERT_TRUE(view.GridForm->isVisible());
    EXPECT_EQ(view.ViewNimi->text(), "Alfa Oy Helsinki");
    EXPECT_EQ(view.windowTitle(), "Asiakkaan vuosimyynti ");
    GridModel* model = view.GridForm->source();
    // Thirteen months take in June of both years, 6/2023 to 6/2024. March 2024 is therefore row 9,
    // and invoice 3 of March 2023 falls outside, which leaves a total of 100.00.
    ASSERT_EQ(model->rowCount(), 13);
    EXPECT_EQ(Row(view, 0), (QStringList{"2023", "6", "0,00", "EUR"}));
    EXPECT_EQ(Row(view, 9), (QStringList{"2024", "3", "100,00", "EUR"}));
    EXPECT_EQ(Footer(view), (QStringList{"Yhteensä", "", "100.00", ""}));
    // Row 12 is the last one, June 2024, the month of Today.
    EXPECT_EQ(view.GridForm->DBGrid->currentIndex().row(), 12);

    view.MenuTSahkoinen->trigger();
    EXPECT_TRUE(QFileInfo::exists(Settings().WorkDirectory + QStringLiteral("/Asiakas_myynti_12_kk.xlsx")));
}

TEST_F(MonthReportWindows, GroupSalesPrintsEveryGroupInTurn) {
    AddInvoices();
    TDB1AMyynrivi rows(db(), false);
    Ready(rows);
    TDB1ATuoteryhma groups(db(), false);
    Ready(groups);
    // The groups are added in reverse order to show that printing sorts them. The apostrophe in A'
    // must survive the search for the group's rows.
    for (const char* key : {"B", "A'"}) {
        COB1Tuoteryhma group;
        group.Ryhmaindex = QString::fromLatin1(key);
        group.Ryhma = group.Ryhmaindex.toLower();
        group.Ryhmanimi = QStringLiteral("Ryhmä ") + group.Ryhmaindex;
        ASSERT_EQ(groups.AppendObject(&group), 0);
    }
    // One row of group a', written by its code: 100.00 without VAT.
    COB1Myynrivi row;
    row.Lista = 1;
    row.Rivi = 1;
    row.MyynriviID = 1;
    row.Ryhma = QStringLiteral("a'");
    row.Paiva = MonthDay(2024, 3, 5);
    row.Maara = 1;
    // The price is stored at the rate, like the margins above: one piece comes out as 100.00.
    row.Hinta = 100.0 * FimPerEur;
    ASSERT_EQ(rows.AppendObject(&row), 0);

    GroupSalesWindow report(nullptr, db());
    ASSERT_NE(report.MenuTTulKaik, nullptr);
    EXPECT_EQ(report.MenuTTulKaik->text(), "Tulosta &kaikista ryhmistä");
    EXPECT_EQ(Commands(report),
              (QStringList{"MenuVVarryhma &Tuoteryhmä F5", "MenuVAlkupaiva &Alkaen päivästä Shift+F5"}));
    // Without a start date nothing is printed.
    report.MenuTTulKaikClick();
    EXPECT_EQ(printed.output.lastCall, "");

    report.DateFrom = MonthDay(2024, 3, 10);
    report.ShowCriteria();
    // The caption never changes.
    EXPECT_EQ(report.windowTitle(), "Tuoteryhmän vuosimyynti alv 0 % ");
    QStringList prints;
    // The callback runs during every output and notes the subtitle and total the window has at
    // that moment, since the next group replaces them. It refers to local variables, so it must
    // not be called after the test body ends.
    printed.output.duringOutput = [&] {
        prints << report.PrintSubtitle() + QStringLiteral(" | ") + report.GridFooter->CellText(2);
    };
    report.show();
    report.MenuTTulKaikClick();
    EXPECT_EQ(printed.output.lastCall, "print");
    // One command gives two prints, in order of the group code, and the group without sales is
    // printed too. The start of 10.3.2024 becomes 1.3.2024, and twelve months from there end on
    // 28.2.2025.
    EXPECT_EQ(prints, (QStringList{"Tuoteryhmä : a' Ryhmä A'      Aikavälillä : 1.3.2024 - 28.2.2025 | 100.00",
                                   "Tuoteryhmä : b Ryhmä B      Aikavälillä : 1.3.2024 - 28.2.2025 | 0.00"}));
    // The window is left on the last group printed.
    EXPECT_EQ(report.PickField(0)->text(), "b Ryhmä B");
}

TEST_F(MonthReportWindows, SupplierPurchasesBuildWithoutASupplierAndShowTheChangeOfTheTotals) {
    TDB1AOstotila orders(db(), false);
    Ready(orders);
    TDB1AOstokeyt payables(db(), false, QStringLiteral("OSTOVELK"));
    Ready(payables);
    // This table is made ready but stays empty. Both purchases go to the payables.
    TDB1AOstokeyt paid(db(), false, QStringLiteral("OSTOMAKS"));
    Ready(paid);
    const struct {
        // Supplier 0 stands for no supplier, which matches a report where none has been picked.
        // The two purchases fall in the same month, one year apart.
        int list, supplier, day;
        double total;
    } purchases[] = {{1, 0, MonthDay(2024, 5, 2), 120.0}, {2, 0, MonthDay(2023, 5, 2), 100.0}};
    for (const auto& p : purchases) {
        COB1Ostotila header;
        header.Ostolista = p.list;
        header.Laskupaiva = p.day;
        header.Valuutta = QStringLiteral("EUR");
        header.Tilausyht = p.total;
        ASSERT_EQ(orders.AppendObject(&header), 0);
        COB1Ostokeyt key;
        key.Lista = p.list;
        key.Laskupaiva = p.day;
        key.ToimitusID = p.supplier;
        ASSERT_EQ(payables.AppendObject(&key), 0);
    }
    TUIR3Toimosto report(nullptr, db());
    EXPECT_EQ(Commands(report), (QStringList{"MenuVToimitta &Toimittaja F5", "MenuVAlkupaiva &Alkupäivä Shift+F5"}));
    report.DateFrom = MonthDay(2024, 5, 31);
    report.ShowCriteria();
    EXPECT_EQ(report.windowTitle(), "Ostot toimittajalta alkaen 1.5.2024");
    report.show();
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    // 120 against 100 the year before gives a change of 20,00. In June both years are 0, and the
    // change stays empty.
    EXPECT_EQ(Row(report, 0), (QStringList{"2024", "5", "120,00", "EUR", "100,00", "20,00", ""}));
    EXPECT_EQ(Row(report, 1), (QStringList{"2024", "6", "0,00", "EUR", "0,00", "", ""}));
    // Here the footer also works out the change from the two totals, whereas the sales reports
    // leave it empty.
    EXPECT_EQ(Footer(report), (QStringList{"Yhteensä", "", "120.00", "", "100.00", "20.00", ""}));
}

TEST_F(MonthReportWindows, TheMenusAndTheCustomerListOpenTheReports) {
    // The hook is emptied first, so a maker found later must have been registered by
    // InitReportsSubsystem. The old one is kept for the end of the test.
    const CustomerLedgerWindowMaker previous = RegisterCustomerSalesWindow({});
    InitReportsSubsystem();
    for (int id : {ListWindowId::TUIR3Myynvuosi, ListWindowId::TUIR3Asiakmyynti, ListWindowId::TUIR3Myyjamyynti,
                   ListWindowId::TUIR3Tuotemyynti, ListWindowId::TUIR3Tuoteryhmyy, ListWindowId::TUIR3Toimosto})
        EXPECT_NE(FindMenuWindowClass(id), nullptr) << id;
    ASSERT_TRUE(CustomerSalesWindowFactory());
    std::unique_ptr<QWidget> made(CustomerSalesWindowFactory()(nullptr, CustomerLedgerWindowId::kSales));
    // The customer list gets the thirteen-month view, not the yearly customer report that the menu
    // opens.
    EXPECT_NE(dynamic_cast<TUIR3Asiakmyyn12*>(made.get()), nullptr);
    made.reset();
    // The registration outlives the test, so the former maker is put back for the tests that
    // follow.
    RegisterCustomerSalesWindow(previous);
}

} // namespace
} // namespace orvel
