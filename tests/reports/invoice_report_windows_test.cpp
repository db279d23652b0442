/*
 * Checks four sales report windows (invoicing, customer invoices, salesperson invoices,
 * salesperson customers) from the outside: criteria are set, the menu actions are triggered, and
 * the grid, footer, titles, printed page and exported files are compared with fixed texts. One
 * fixture stores four invoices, a customer and a salesperson, and every expected figure follows
 * from those rows. A typical test sets the dates or the picked party, triggers MenuTMuodosta to
 * build the list, and then reads the cells. Printing goes through a captured output that is
 * written to PDF and read back as text. The last test looks up the four windows in the menu
 * registry.
 */
#include "core/settings_values.h"
#include "data/parties/party_tables.h"
#include "data/registers/register_objects_staff.h"
#include "data/session.h"
#include "platform/print/outputs.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/report_grid_footer.h"
#include "reports/reports_subsystem.h"
#include "reports/sales/invoicing_report_window.h"
#include "reports/sales/party_invoice_windows.h"
#include "shell/lists/grid_print.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/data/reports/report_rows_fixture.h"
#include "tests/list_print/list_fixture.h"
#include "tests/reports/report_window_cells.h"
#include "tests/reports/report_windows_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace orvel {
// A namespace of its own: the test files are compiled together.
namespace invoice_report_windows {
namespace {

// Days are plain integers here, the same form for the invoice rows and for the windows' DateFrom
// and DateTo.
int InvoiceWindowDay(int y, int m, int d) {
    return test::ReportDay(y, m, d);
}

// The windows' protected steps, reached as the menu reaches them.
template <class Window> struct Opened : Window {
    using Window::PrintSubtitle;
    using Window::Window;
};

// The four invoices are chosen so that a wrong selection shows. 7001 is invoiced to customer 4 but
// delivered to 5, 7002 is the reverse case (invoiced to 8, delivered to 4) and has another seller,
// and 7004 falls on 1 July, just outside the June period. List numbers 1, 2, 3 carry invoices
// 7003, 7001, 7002, so rows left in storage order would fail the expected order. Changing a row
// means working out the totals in several tests again.
class InvoiceReportWindows : public test::ReportCustomersTest {
protected:
    InvoiceReportWindows() {
        AddInvoices();
        // Customer 4 "Bravo Oy Keskus", invoiced to itself; salesperson 6.
        store::Connection& c = database().Connection();
        AddCustomer(4, 14, 0, 0);
        c.EnsureTable(SidosdetDeclaration().Definition());
        // The two name columns are shown joined by a space, which gives the "Bravo Oy Keskus"
        // expected in the picked field and the title.
        c.Execute(QStringLiteral("INSERT INTO SIDOSDET (SIDOSID, NIMI, NIMI2, LASKUSIDOSID) VALUES (4, ?, ?, 0)"),
                  {QStringLiteral("Bravo Oy"), QStringLiteral("Keskus")});
        c.EnsureTable(HenkkuntaDeclaration().Definition());
        // TUNNUS has to equal the "MY%1" text that AddInvoices writes for seller 6. The windows
        // show the surname first.
        c.Execute(QStringLiteral("INSERT INTO HENKKUNTA (HENKKUNTAID, TUNNUS, SUKUNIMI, ETUNIMET, TILA) "
                                 "VALUES (6, ?, ?, ?, 0)"),
                  {QStringLiteral("MY6"), QStringLiteral("Virtanen"), QStringLiteral("Ville")});
    }

    void AddInvoices() {
        test::SalesInvoiceTables tables(db(), true);
        struct Invoice {
            // The list number joins header and key. The ids for invoiced, delivered and seller go
            // to the key, while customerNo, deliveryName and the seller's code go to the header.
            // Total and freight include VAT, the margin does not.
            int list, number, day;
            bool paid;
            int invoiced, delivered, seller, customerNo;
            const char* deliveryName;
            double total, vat, margin, freight;
        };
        // Euro documents (rate FimPerEur): 124 with 24 VAT is 100 without.
        const Invoice invoices[] = {
            {1, 7003, InvoiceWindowDay(2024, 6, 3), false, 4, 4, 6, 11, "Bravo", 124, 24, 20, 12.40},
            {2, 7001, InvoiceWindowDay(2024, 6, 1), true, 4, 5, 6, 12, "Alfa", 248, 48, 10, 0},
            {3, 7002, InvoiceWindowDay(2024, 6, 2), false, 8, 4, 7, 12, "Bravo Oy", 62, 12, -5, 0},
            {4, 7004, InvoiceWindowDay(2024, 7, 1), true, 4, 4, 6, 11, "Bravo Ab", 31, 6, 3, 0},
        };
        // Header and key are made anew for each row, so no value carries over from the invoice
        // before.
        for (const Invoice& i : invoices) {
            COB1Myyntila header;
            header.Myyntilista = i.list;
            header.Laskunumero = i.number;
            header.Laskupaiva = i.day;
            header.Laskuasnum = i.customerNo;
            header.Laskunimi = QStringLiteral("Laskutus %1").arg(i.list);
            header.Toimnimi = QString::fromLatin1(i.deliveryName);
            header.Myyja = QStringLiteral("MY%1").arg(i.seller);
            // The stage here and the paid flag given to Add come from the same field and have to
            // agree. Both stages occur among the invoices of June, and the reports are expected to
            // list paid and unpaid alike.
            header.Tila = static_cast<std::int16_t>(i.paid ? 210 : 200);
            header.Tilausyht = i.total;
            header.Alvosuus = i.vat;
            // Unlike the total and the VAT, the margin is stored multiplied by the rate. The
            // reports give it back in euros: 20 for invoice 7003.
            header.Katemk = i.margin * FimPerEur;
            header.Laskutuskurssi = FimPerEur;
            header.Toimkulut = i.freight;
            header.Alvpros = 24;
            COB1Myynkeyt key;
            key.Lista = i.list;
            key.Tilapaiva = i.day;
            key.Laskupaiva = i.day;
            key.LaskuasID = i.invoiced;
            key.ToimasID = i.delivered;
            key.MyyjaID = i.seller;
            tables.Add(&header, key, i.paid);
        }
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
    // The text of the printed list.
    QString PrintedPage(TVEK3Rapoform& window) {
        // The preview action leaves its document in the captured output. Only the first page's
        // text is returned, or an empty string when the PDF has no pages, and a second call writes
        // over the same file.
        window.MenuTEsikat->trigger();
        const QString path = store.path() + QStringLiteral("/lista.pdf");
        WritePdf(printed.output.document, path);
        const QStringList pages = PdfPagesText(path);
        return pages.isEmpty() ? QString() : pages.front();
    }

    // Members are built before the constructor body runs, so the window scope and the captured
    // output are in place before any rows are written.
    test::ReportWindowsScope windows{store};
    OutputScope printed;
};

TEST_F(InvoiceReportWindows, InvoicingReportShowsTheFreightTotalInTheFooterOnly) {
    TUIR3Myynlaskutus report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP45");
    EXPECT_EQ(report.HelpContext, 4260);
    EXPECT_EQ(Commands(report), (QStringList{"A&siakasryhmät F5", "-", "&Aikavälillä Shift+F5"}));
    EXPECT_EQ(report.SBAikavali->toolTip(), "Aikaväli");

    report.DateFrom = InvoiceWindowDay(2024, 6, 1);
    report.DateTo = InvoiceWindowDay(2024, 6, 30);
    // Called once both dates are set; the title is checked before the list is built.
    report.ShowCriteria();
    EXPECT_EQ(report.windowTitle(), "Laskutusraportti :  1.6.2024 - 30.6.2024");
    report.show();
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(Captions(report), (QStringList{"Laskuno", "Laskupäivä", "Myyjä", "Asiak.no", "Asiakas", "Laskusumma",
                                             "Katesumma", "Kate %", "Val.", "Rahti"}));
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"7001", "7002", "7003"}));
    // Freight is shown without VAT: 12.40 at 24 % is 10.00. Row cells have a decimal comma, footer
    // cells a point.
    EXPECT_EQ(test::GridColumnCells(report, 9), (QStringList{"0,00", "0,00", "10,00"}));
    // Net sums 200 + 50 + 100 = 350 and margins 10 - 5 + 20 = 25; 7004 is dated after the period.
    EXPECT_EQ(test::FooterCells(report), (QStringList{"Yhteensä", "", "", "", "", "350.00", "25.00", "", "", "10.00"}));
    // Column numbers count from 1, so 6 and 7 are grid columns 5 and 6, the sum and the margin.
    // Zeros fill the unused places. Freight is absent, though the footer shows its total.
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{6, 7, 0, 0, 0, 0}));

    report.MenuTSahkoinen->trigger();
    const Workbook book = ReadXlsx(Settings().WorkDirectory + QStringLiteral("/Laskutusraportti.xlsx"));
    const Sheet& sheet = book.sheets.front();
    // A caption row, three invoices and the total row, which is therefore row 4 counted from 0.
    ASSERT_EQ(sheet.RowCount(), 5);
    EXPECT_EQ(sheet.Cell(4, 0).text, "Yhteensä");
    EXPECT_DOUBLE_EQ(sheet.Cell(4, 5).number, 350.0);
    EXPECT_DOUBLE_EQ(sheet.Cell(4, 6).number, 25.0);
    EXPECT_EQ(sheet.Cell(4, 9).text, "") << "the freight is not totalled in the spreadsheet";
    EXPECT_EQ(sheet.Cell(4, 9).number, 0.0);
}

TEST_F(InvoiceReportWindows, TheExtendedSalesRowsAreForTheMainUserOnly) {
    // A session on a data set of its own, whose settings an allowed command reads.
    FreeSession();
    // The directory is set and created before the data set is written into it, and the new session
    // is opened only after that.
    Settings().SalesDirectory = store.path() + QStringLiteral("/myynti");
    ASSERT_TRUE(QDir().mkpath(Settings().SalesDirectory));
    test::CreateDataSet(Settings().SalesDirectory);
    GetSession();
    // Set after the session is opened, so that lookups through the default provider give the
    // fixture's database, where the invoices are.
    SetDefaultDatabaseProvider([this] { return &store.database; });
    TDB1AMyynrivi rows(db(), false);
    Ready(rows);
    TDB1AMyynsuor payments(db(), false);
    Ready(payments);
    TUIR3Myynlaskutus report(nullptr, db());
    const QList<QAction*> file = report.MenuTiedosto->actions();
    ASSERT_GE(file.size(), 2);
    EXPECT_EQ(file[0], report.MenuTLaaja);
    EXPECT_EQ(report.MenuTLaaja->text(), "&Laaja myyntiraportti");
    EXPECT_TRUE(file[1]->isSeparator());
    report.DateFrom = InvoiceWindowDay(2024, 6, 1);
    report.show();
    report.MenuTMuodosta->trigger();

    const QDir work(Settings().WorkDirectory);
    const QStringList csv{QStringLiteral("Myynti_Laaja_Csv_*.csv")};
    // The level changes while the window is already open, so the right has to be checked at each
    // trigger. The refusal is tried first, while no file exists: an empty listing then proves that
    // nothing was written.
    GetSession()->User->Level = 1;
    report.MenuTLaaja->trigger();
    EXPECT_EQ(presenter.last().text, "Ei käyttöoikeuksia.");
    EXPECT_TRUE(work.entryList(csv).isEmpty());

    GetSession()->User->Level = 0;
    // Without this the refusal above would still be among the texts compared with an empty list.
    presenter.clear();
    report.MenuTLaaja->trigger();
    EXPECT_EQ(presenter.texts(), std::vector<QString>{});
    EXPECT_EQ(work.entryList(csv).size(), 1);
    EXPECT_TRUE(report.GridForm->DBGrid->isEnabled()) << "the grid is given back";
}

TEST_F(InvoiceReportWindows, CustomerInvoicesNeedACustomerAndTotalTheMarginPercent) {
    Opened<TUIR3Asiaklasku> report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP62");
    EXPECT_EQ(report.HelpContext, 4430);
    EXPECT_EQ(Commands(report), (QStringList{"&Asiakas F5", "-", "Ai&kaväli Shift+F5"}));
    for (const char* button : {"SBAsiakas", "SBAikavali"})
        EXPECT_EQ(report.findChild<QToolButton*>(QString::fromLatin1(button))->toolTip(), "Näytä asiakkaat");
    ASSERT_NE(report.findChild<QLineEdit*>(QStringLiteral("ViewNimi")), nullptr);
    ASSERT_NE(report.findChild<QAction*>(QStringLiteral("MenuVAsiakas")), nullptr);

    // Without a customer "&Muodosta" does nothing and says nothing.
    report.show();
    report.MenuTMuodosta->trigger();
    EXPECT_FALSE(report.GridForm->isVisible());
    EXPECT_EQ(presenter.count(), 0);

    // A customer with no period: every invoice of the customer.
    report.SetPicked(0, PickedParty{4, QStringLiteral("BRAVO")});
    EXPECT_EQ(report.PickField(0)->text(), "Bravo Oy Keskus");
    EXPECT_EQ(report.windowTitle(), "Asiakkaan laskut : Bravo Oy Keskus");
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(Captions(report),
              (QStringList{"Laskuno", "Laskupäivä", "Toimitusasiakas", "Laskusumma", "Katesumma", "Kate %", "Val."}));
    // Selection goes by the invoiced customer: 7001 is listed though delivered to 5, and 7002 is
    // left out though delivered to 4.
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"7001", "7003", "7004"}));
    // 33.00 of 325.00 is 10.15 %.
    EXPECT_EQ(test::FooterCells(report), (QStringList{"Yhteensä", "", "", "325.00", "33.00", "10.2", ""}));
    // Sum and margin only. The percentage is worked out from the two totals and is no sum of its
    // column.
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{4, 5, 0, 0, 0, 0}));

    // The customer list opens plain, at the customer's sort key.
    PickerRequest asked;
    const PickerBuilder previous = SetPickerBuilder(PickerKind::Customer, [&asked](const PickerRequest& request) {
        asked = request;
        return static_cast<QWidget*>(nullptr);
    });
    report.findChild<QAction*>(QStringLiteral("MenuVAsiakas"))->trigger();
    SetPickerBuilder(PickerKind::Customer, previous);
    EXPECT_EQ(asked.owner, &report);
    EXPECT_EQ(asked.text, "BRAVO");
    EXPECT_EQ(asked.flag, 1);

    // A period chosen while the list is shown rebuilds it.
    report.DateFrom = InvoiceWindowDay(2024, 6, 1);
    report.DateTo = InvoiceWindowDay(2024, 6, 30);
    report.ShowCriteria();
    report.MenuTMuodosta->trigger();
    // 7004 of 1 July drops out, leaving 200 + 100 = 300 and margins 10 + 20 = 30 for the printed
    // total below.
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"7001", "7003"}));
    EXPECT_EQ(report.PrintSubtitle(), "Aikavälillä : 1.6.2024 - 30.6.2024");
    const QString page = PrintedPage(report);
    EXPECT_TRUE(page.contains("Asiakkaan laskut : Bravo Oy Keskus"));
    // The pattern does not cross a line break, so the caption and both amounts must stand on one
    // printed line.
    EXPECT_TRUE(page.contains(QRegularExpression("Yhteensä[^\\n]*300\\.00 +30\\.00")));
}

TEST_F(InvoiceReportWindows, SalespersonInvoicesPrintWithoutTotals) {
    Opened<TUIR3Myyjalasku> report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP71");
    EXPECT_EQ(report.HelpContext, 4520);
    EXPECT_EQ(Commands(report), (QStringList{"&Myyjä F5", "-", "Aikaväli Shift+F5"}));
    ASSERT_NE(report.findChild<QToolButton*>(QStringLiteral("SBMyyja")), nullptr);

    report.DateFrom = InvoiceWindowDay(2024, 6, 1);
    report.DateTo = InvoiceWindowDay(2024, 6, 30);
    report.SetPicked(0, PickedParty{6, QStringLiteral("MY6")});
    EXPECT_EQ(report.PickField(0)->text(), "Virtanen Ville");
    report.show();
    report.MenuTMuodosta->trigger();
    EXPECT_EQ(report.windowTitle(), "Myyjän laskut  ajalle 1.6.2024 - 30.6.2024");
    EXPECT_EQ(Captions(report), (QStringList{"Laskuno", "Laskupäivä", "Asiakas", "Laskusumma", "Kate"}));
    // 7002 belongs to seller 7 and 7004 to July, so neither is listed.
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"7001", "7003"}));
    // These are the delivery names of the headers, not the "Laskutus" invoicing names.
    EXPECT_EQ(test::GridColumnCells(report, 2), (QStringList{"Alfa", "Bravo"}));
    EXPECT_EQ(test::FooterCells(report), (QStringList{"Yhteensä", "", "", "300.00", "30.00"}));
    // All six places are zero: the footer on screen has totals, but the printed list gets none.
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{}));
    EXPECT_EQ(report.PrintSubtitle(), "Myyjä : Virtanen Ville");
    const QString page = PrintedPage(report);
    // This also proves that a page was read, since the check after it would pass on an empty
    // string too.
    EXPECT_TRUE(page.contains("Myyjä : Virtanen Ville"));
    EXPECT_FALSE(page.contains("Yhteensä"));
}

TEST_F(InvoiceReportWindows, SalespersonCustomersCountTheInvoicesOfEachCustomer) {
    Opened<TUIR3Myyjaasiakas> report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP70");
    EXPECT_EQ(report.HelpContext, 4510);
    EXPECT_EQ(Commands(report), (QStringList{"&Myyjä F5", "-", "&Aikaväli Shift+F5"}));

    report.SetPicked(0, PickedParty{6, QStringLiteral("MY6")});
    // With no period the title ends in a space until the list is built, and the build then sets it
    // without one. With a period, the build adds the word "ajalle" before the dates.
    EXPECT_EQ(report.windowTitle(), "Myyjän asiakkaat ");
    report.show();
    report.MenuTMuodosta->trigger();
    EXPECT_EQ(report.windowTitle(), "Myyjän asiakkaat");
    EXPECT_EQ(Captions(report), (QStringList{"Asiakas", "Laskusumma", "Kate", "Lasku kpl"}));
    EXPECT_EQ(test::GridColumnCells(report, 0), (QStringList{"Alfa", "Bravo"}));
    // 7003 and 7004 count as one customer although their delivery names differ ("Bravo" and "Bravo
    // Ab"): they share the delivery customer 4 and the customer number 11.
    EXPECT_EQ(test::GridColumnCells(report, 3), (QStringList{"1", "2"}));
    EXPECT_EQ(test::FooterCells(report), (QStringList{"Yhteensä", "325.00", "33.00", "3"}));
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{2, 3, 4, 0, 0, 0}));

    report.DateFrom = InvoiceWindowDay(2024, 6, 1);
    report.DateTo = InvoiceWindowDay(2024, 6, 30);
    report.ShowCriteria();
    EXPECT_EQ(report.windowTitle(), "Myyjän asiakkaat 1.6.2024 - 30.6.2024");
    report.MenuTMuodosta->trigger();
    EXPECT_EQ(report.windowTitle(), "Myyjän asiakkaat ajalle 1.6.2024 - 30.6.2024");
    // Without 7004, Bravo is left with one invoice and so is Alfa: 2 in all.
    EXPECT_EQ(test::FooterCells(report), (QStringList{"Yhteensä", "300.00", "30.00", "2"}));
    const QString page = PrintedPage(report);
    EXPECT_TRUE(page.contains("Myyjä : Virtanen Ville"));
    EXPECT_TRUE(page.contains(QRegularExpression("Yhteensä[^\\n]*300\\.00 +30\\.00 +2")));
}

TEST_F(InvoiceReportWindows, TheMenuOpensTheFourReports) {
    // Run before the lookups, which expect a class for each id. The id is added to the failure
    // text because one loop covers all four windows.
    InitReportsSubsystem();
    for (int id : {ListWindowId::TUIR3Myynlaskutus, ListWindowId::TUIR3Asiaklasku, ListWindowId::TUIR3Myyjalasku,
                   ListWindowId::TUIR3Myyjaasiakas})
        EXPECT_NE(FindMenuWindowClass(id), nullptr) << id;
}

} // namespace
} // namespace invoice_report_windows
} // namespace orvel
