/*
 * Tests the sales report, the sales and purchase invoice lists and the bookkeeping commands of the
 * sales list. The fixture adds customers with their groups; tests of the sales windows then add
 * four sales documents spread over the open and the paid table, while the purchase test writes its
 * own rows. A test sets the period, builds the list through its menu and compares rows and footer
 * totals, before and after a view, sort order or group range is changed. The expected sums follow
 * from the small amounts written here, so changing a row means recalculating them.
 */
#include "core/date_helpers.h"
#include "core/settings_company.h"
#include "core/settings_values.h"
#include "data/parties/party_tables.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_tables.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/report_grid_footer.h"
#include "reports/ledger/invoice_list_bookkeeping.h"
#include "reports/ledger/ledger_view_windows.h"
#include "reports/ledger/posting_list_window.h"
#include "reports/products/purchase_invoice_list_window.h"
#include "reports/reports_subsystem.h"
#include "reports/sales/sales_invoice_list_window.h"
#include "reports/sales/sales_report_window.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/list_print/list_fixture.h"
#include "tests/reports/report_window_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvel {
namespace {

// Turns a calendar date into the day number that the records and the windows' date fields hold.
int ListDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// The windows' protected steps, reached as the menu and the prompts reach them.
struct SalesReportWindow : TUIR3Myynmyynti {
    using TUIR3Myynmyynti::GroupRangeChanged;
    using TUIR3Myynmyynti::TUIR3Myynmyynti;
};

class InvoiceListWindows : public test::ReportWindowFixture {
protected:
    InvoiceListWindows() {
        Settings().InvoicingName = QStringLiteral("Testi Oy");
        database().Connection().EnsureTable(AsiakasDeclaration().Definition());
        // Record id, customer number and group. Customer 1 is in group 3 and customer 2 in group
        // 5. No row has id 9, which the fourth sales document refers to.
        const int customers[][3] = {{1, 11, 3}, {2, 12, 5}};
        for (const auto& c : customers)
            database().Connection().Execute(
                QStringLiteral("INSERT INTO ASIAKAS (SIDOSID, AAKKOSID, ASIAKASNO, SIDOSLAJITUNNUS, TILA) "
                               "VALUES (?, ?, ?, ?, 0)"),
                {c[0], QStringLiteral("A%1").arg(c[0]), c[1], c[2]});
    }
    // A failed ASSERT_EQ returns from this method but not from the test that called it. The macro
    // needs a function returning void, so these checks could not move to the constructor as they
    // stand.
    void AddSalesDocuments() {
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        TDB1AMyynsaat open(db(), false);
        Ready(open);
        TDB1AMyynmaks paid(db(), false);
        Ready(paid);
        struct Document {
            int list, customerId, kind, type;
            double total, vat;
        };
        // Amounts in euros at rate FimPerEur: 124 with 24 VAT is 100 without.
        const Document documents[] = {
            {1, 1, 0, 0, 124.0, 24.0}, {2, 2, 1, 0, 62.0, 12.0}, {3, 2, 0, 1, 300.0, 0.0}, {4, 9, 0, 2, 50.0, 0.0}};
        // The list number drives the other values: document 3 is dated 3.2.2024, has invoice
        // number 7003 and is named "Asiakas 3". Its customer number comes from customerId instead,
        // here 12.
        for (const Document& d : documents) {
            COB1Myyntila header;
            header.Myyntilista = d.list;
            header.Tilauspaiva = ListDay(2024, 2, d.list);
            header.Laskupaiva = ListDay(2024, 2, d.list);
            header.Laskunumero = 7000 + d.list;
            header.Laskuasnum = 10 + d.customerId;
            header.Laskunimi = QStringLiteral("Asiakas %1").arg(d.list);
            header.Myyja = QStringLiteral("MYY");
            header.Tila = 200;
            header.Tilausyht = d.total;
            header.Alvosuus = d.vat;
            // Without VAT the whole total counts as the VAT-free part: 300.0 and 50.0 for the last
            // two documents, 0 for the first two.
            header.Eialvyht = d.vat == 0 ? d.total : 0.0;
            // The margin is entered in markka, so it is multiplied by the rate to come out as
            // 10.00 euros for each document.
            header.Katemk = 10.0 * FimPerEur;
            header.Valuutta = QStringLiteral("EUR");
            header.Laskutuskurssi = FimPerEur;
            ASSERT_EQ(headers.AppendObject(&header), 0);
            COB1Myynkeyt key;
            key.Lista = d.list;
            key.Laskupaiva = header.Laskupaiva;
            key.LaskuasID = d.customerId;
            key.Laskulaji = static_cast<std::int16_t>(d.kind);
            key.Laskutyyppi = static_cast<std::int16_t>(d.type);
            // Even list numbers go to the paid table and odd ones to the open table, so a list
            // showing all four has read both. The cast gives the two branches of the conditional
            // one common type, as the tables are of different classes.
            ASSERT_EQ((d.list % 2 == 0 ? static_cast<TDB1AMyynkeyt&>(paid) : open).AppendObject(&key), 0);
        }
    }
};

// Builds the sales report, narrows it by customer group and exports the narrowed result.
TEST_F(InvoiceListWindows, SalesReportRowsGroupFilterFooterAndExport) {
    AddSalesDocuments();
    SalesReportWindow report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP46");
    const QList<QAction*> choose = report.MenuValitse->actions();
    ASSERT_EQ(choose.size(), 3);
    EXPECT_EQ(choose[0]->text(), "A&siakasryhmät");
    EXPECT_EQ(choose[0]->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(choose[1]->isSeparator());
    EXPECT_EQ(choose[2]->text(), "&Aikavälillä");
    EXPECT_EQ(choose[2]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));
    EXPECT_EQ(report.SBAikavali->toolTip(), "Näytä asiakkaat");
    EXPECT_EQ(report.SBAsryhma->toolTip(), "Asiakasryhmät");

    report.DateFrom = ListDay(2024, 2, 1);
    report.DateTo = ListDay(2024, 2, 29);
    report.ShowCriteria();
    EXPECT_EQ(report.windowTitle(), "Myyntiraportti :  1.2.2024 - 29.2.2024");
    EXPECT_EQ(report.DateAlku->text(), "1.2.2024");
    report.show();
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(Column(report, 0), (QStringList{"1", "2", "3", "4"}));
    // The invoice sum is counted without VAT: 100 + 50 + 300 + 50 = 500.00. The margin is 4 times
    // 10.00.
    EXPECT_EQ(Footer(report, 9), (QStringList{"Yhteensä", "", "", "", "", "500.00", "40.00", "", ""}));

    // Groups 5 and up: the customer without a row (group 0) and group 3 drop out.
    report.SetGroupRange(5, 0);
    // An upper limit of 0 leaves the range open. Customer 2 in group 5 has documents 2 and 3, so
    // the sum is 50 + 300 = 350.00.
    report.GroupRangeChanged();
    EXPECT_EQ(Column(report, 0), (QStringList{"2", "3"}));
    EXPECT_EQ(report.GridFooter->CellText(5), "350.00");

    report.MenuTSahkoinen->trigger();
    const QString path = Settings().WorkDirectory + QStringLiteral("/Myyntiraportti.xlsx");
    ASSERT_TRUE(QFileInfo::exists(path));
    const Workbook book = ReadXlsx(path);
    ASSERT_EQ(book.sheets.size(), 1u);
    const Sheet& sheet = book.sheets.front();
    // A title row, the two filtered documents and the totals row. The export follows the group
    // range and not the full period.
    ASSERT_EQ(sheet.RowCount(), 4);
    EXPECT_EQ(sheet.Cell(0, 5).text, "Laskusumma");
    EXPECT_EQ(sheet.Cell(1, 0), SheetCell::Number(2));
    EXPECT_EQ(sheet.Cell(2, 4), SheetCell::Text("Asiakas 3"));
    EXPECT_EQ(sheet.Cell(3, 0).text, "Yhteensä");
    EXPECT_DOUBLE_EQ(sheet.Cell(3, 5).number, 350.0);
    // Two documents with a margin of 10 each.
    EXPECT_DOUBLE_EQ(sheet.Cell(3, 6).number, 20.0);
}

// Goes through the views of the sales invoice list, with their captions, totals and check marks,
// and ends with the printed totals.
TEST_F(InvoiceListWindows, SalesInvoiceListViewsCaptionsAndBookkeepingCommands) {
    AddSalesDocuments();
    TUIR3Myynlaskluet list(nullptr, db());
    EXPECT_EQ(list.TableForm->TableName, "RAP24");
    for (QAction* command : {list.Menus.MenuKAlv, list.Menus.MenuKTiliointi, list.Menus.MenuKPaivakirja,
                             list.Menus.MenuKPaakirja, list.Menus.MenuKTosite})
        EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
    // Before a build they do nothing.
    list.Menus.MenuKTiliointi->trigger();
    EXPECT_EQ(list.Bookkeeping->PostingList(), nullptr);
    const QList<QAction*> bar = list.menuBar()->actions();
    // A menu missing from the bar has index -1, which can never equal the other index plus one, so
    // this also proves that the view menu is there.
    EXPECT_EQ(bar.indexOf(list.Menus.MenuNayta->menuAction()), bar.indexOf(list.MenuValitse->menuAction()) + 1);

    // A view before a build changes nothing.
    list.Menus.Views[3]->trigger();
    // The refused view gives its check mark back, and the first one stays checked.
    EXPECT_TRUE(list.Menus.Views[0]->isChecked());
    EXPECT_FALSE(list.Menus.Views[3]->isChecked());

    list.DateFrom = ListDay(2024, 2, 1);
    list.DateTo = ListDay(2024, 2, 29);
    list.ShowCriteria();
    // The caption ends at the colon until a build adds the name of the view.
    EXPECT_EQ(list.windowTitle(), "Myyntilaskuluettelo : ");
    list.show();
    list.MenuTMuodosta->trigger();
    EXPECT_EQ(list.windowTitle(), "Myyntilaskuluettelo : Kaikki");
    EXPECT_EQ(Column(list, 0), (QStringList{"7001", "7002", "7003", "7004"}));
    // This list sums with VAT, unlike the sales report: 124 + 62 + 300 + 50 = 536.00.
    EXPECT_EQ(Footer(list, 6), (QStringList{"Yhteensä", "", "", "", "536.00", ""}));
    // The second document is the only one of kind 1, a cash invoice.
    EXPECT_EQ(Column(list, 5), (QStringList{"VEL", "KÄT", "VEL", "VEL"}));

    // One view: its position in Menus.Views, and the caption, invoice numbers, total and VAT
    // option expected after it is chosen.
    struct Case {
        int item;
        const char* caption;
        QStringList numbers;
        const char* total;
        int vatOption;
    };
    // The four narrow views share no invoice, so passing from one straight to another works only
    // if the rows are selected afresh and not filtered from those on show. Kind separates cash
    // from charge invoices; type 0 is domestic, 1 the EU and 2 abroad.
    const Case cases[] = {
        {3, "Myyntilaskuluettelo : Veloituslaskut EU-yhteisö", {"7003"}, "300.00", 1},
        {2, "Myyntilaskuluettelo : Käteislaskut kotimaa", {"7002"}, "62.00", 1},
        {1, "Myyntilaskuluettelo : Veloituslaskut kotimaa", {"7001"}, "124.00", 0},
        {4, "Myyntilaskuluettelo : Veloituslaskut ulkomaat", {"7004"}, "50.00", 1},
        {0, "Myyntilaskuluettelo : Kaikki", {"7001", "7002", "7003", "7004"}, "536.00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        list.Menus.Views[static_cast<std::size_t>(c.item)]->trigger();
        EXPECT_EQ(list.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(Column(list, 0), c.numbers);
        EXPECT_EQ(list.GridFooter->CellText(4), c.total);
        EXPECT_EQ(list.VatOption, c.vatOption);
        // Checks the whole menu, so the mark left by the previous view must be gone as well.
        for (std::size_t i = 0; i < list.Menus.Views.size(); ++i)
            EXPECT_EQ(list.Menus.Views[i]->isChecked(), static_cast<int>(i) == c.item);
    }

    // "Kaikki" forgets the group range.
    list.SetGroupRange(3, 3);
    // The range 3 to 3 set above would leave customer 1 alone. Choosing this view empties both
    // fields again.
    list.Menus.Views[0]->trigger();
    EXPECT_EQ(list.NumRyhmasta->text(), "");
    EXPECT_EQ(list.NumRyhmaan->text(), "");

    list.MenuTEsikat->trigger();
    ASSERT_EQ(printed.output.lastCall, "preview");
    const QString pdf = store.path() + QStringLiteral("/lista.pdf");
    WritePdf(printed.output.document, pdf);
    const QStringList pages = PdfPagesText(pdf);
    ASSERT_EQ(pages.size(), 1);
    // Total, VAT, sum subject to VAT and VAT-free sum: 536 with VAT, 24 + 12 = 36, 100 + 50 = 150
    // and 300 + 50 = 350. The last three add up to the first.
    EXPECT_TRUE(pages.front().contains(QRegularExpression("Yhteensä[^\\n]*536\\.00 +36\\.00 +150\\.00 +350\\.00")))
        << pages.front().toStdString();
}

TEST_F(InvoiceListWindows, PurchaseInvoiceListNeedsAFromDateAndSorts) {
    TDB1AOstotila headers(db(), false);
    Ready(headers);
    // One table class serves both purchase tables, and the name passed in decides which is opened.
    TDB1AOstokeyt open(db(), false, QStringLiteral("OSTOVELK"));
    Ready(open);
    TDB1AOstokeyt paid(db(), false, QStringLiteral("OSTOMAKS"));
    Ready(paid);
    // The internal numbers do not follow the dates, so the two sort orders differ: 503, 501, 502
    // by date and 501, 502, 503 by number.
    const int own[] = {503, 501, 502};
    // The index gives date, amount and type. The second document, for example, is dated 2.6.2024,
    // comes to 20.00, has type 1 and goes to the paid table. The three amounts make 60.00.
    for (int i = 0; i < 3; ++i) {
        COB1Ostotila header;
        header.Ostolista = i + 1;
        header.Laskupaiva = ListDay(2024, 6, i + 1);
        header.Tilausyht = 10.0 * (i + 1);
        header.Valuutta = QStringLiteral("EUR");
        ASSERT_EQ(headers.AppendObject(&header), 0);
        COB1Ostokeyt key;
        key.Lista = i + 1;
        key.Laskupaiva = header.Laskupaiva;
        key.Sisainenlasku = own[i];
        key.Laskutyyppi = static_cast<std::int16_t>(i);
        ASSERT_EQ((i == 1 ? paid : open).AppendObject(&key), 0);
    }
    TUIR3Ostolaskluet list(nullptr, db());
    EXPECT_EQ(list.TableForm->TableName, "RAP88");
    EXPECT_FALSE(list.Menus.MenuKAlv->isVisible());
    EXPECT_TRUE(list.Menus.MenuKTiliointi->isEnabled());
    EXPECT_EQ(list.MenuValitse->actions().size(), 1);
    list.show();

    // A to date alone is not enough.
    list.DateTo = ListDay(2024, 6, 30);
    list.MenuTMuodosta->trigger();
    EXPECT_FALSE(list.GridForm->isVisible());
    // The period text still has its dash when one end is missing. The last check of this test
    // shows the opposite case.
    EXPECT_EQ(list.FormatPeriodText(), "Aikavälillä :  - 30.6.2024");

    list.DateFrom = ListDay(2024, 6, 1);
    list.MenuTMuodosta->trigger();
    EXPECT_EQ(list.windowTitle(), "Ostolaskuluettelo Kaikki");
    EXPECT_EQ(Column(list, 0), (QStringList{"503", "501", "502"}));
    EXPECT_EQ(list.GridFooter->CellText(4), "60.00");
    // Choosing the sort order rebuilds the list at once and takes the check mark from the date
    // order.
    list.MenuLLaskuno->trigger();
    EXPECT_EQ(Column(list, 0), (QStringList{"501", "502", "503"}));
    EXPECT_FALSE(list.MenuLLaskupaiva->isChecked());
    // The EU view keeps type 1, which is the document with internal number 501 and a total of
    // 20.00.
    list.Menus.Views[3]->trigger();
    EXPECT_EQ(list.windowTitle(), "Ostolaskuluettelo  - EU yhteisö");
    EXPECT_EQ(Column(list, 0), (QStringList{"501"}));
    EXPECT_EQ(list.GridFooter->CellText(4), "20.00");
    // A day number of 0 stands for no date, so nothing follows the dash.
    list.DateTo = 0;
    EXPECT_EQ(list.FormatPeriodText(), "Aikavälillä : 1.6.2024 - ");
}

// Runs two bookkeeping commands on a built list: one that can show its view, and one that stops
// because the accounts are missing.
TEST_F(InvoiceListWindows, SalesBookkeepingShowsTheVatListAndNamesAMissingAccount) {
    AddSalesDocuments();
    CompanyGroup().CompanyName = QStringLiteral("Testi Oy");
    TUIR3Myynlaskluet list(nullptr, db());
    QStringList shown;
    // Replaces the showing of a view, so the test records its title, header lines and row count as
    // strings.
    list.Bookkeeping->ShowView = [&](LedgerViewWindow& view) {
        shown << view.windowTitle() << view.HeaderLines << QString::number(view.Model->rowCount());
    };
    list.DateFrom = ListDay(2024, 2, 1);
    list.DateTo = ListDay(2024, 2, 29);
    list.ShowCriteria();
    list.show();
    list.MenuTMuodosta->trigger();

    list.Menus.MenuKAlv->trigger();
    // One title, three header lines and the row count. The count is not compared below, as it
    // depends on the layout of the view.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.mid(0, 4), (QStringList{"Laskuluettelo alv-erittelyllä", "Testi Oy", "Myyntilaskuluettelo : Kaikki",
                                            "Aikavälillä : 1.2.2024 - 29.2.2024"}));

    // No chart of accounts: the first invoice's missing account is named, no
    // view is shown and the posting list opens on that invoice.
    shown.clear();
    list.Menus.MenuKPaivakirja->trigger();
    EXPECT_TRUE(shown.isEmpty());
    // The list that the failed command opened. It was null in the earlier test, where nothing had
    // been built.
    TUIL1Tilirivi* postings = list.Bookkeeping->PostingList();
    ASSERT_NE(postings, nullptr);
    EXPECT_EQ(postings->windowTitle(), "Myyntilaskujen tiliöinti");
    EXPECT_EQ(postings->WindowId, 234);
    EXPECT_EQ(postings->LblNimi->text(), "Asiakas");
    EXPECT_EQ(postings->ViewTosite->text(), "7001");
    EXPECT_EQ(presenter.last().text, "Lasku 7001:\nTilikartasta puuttuu tili, jonka tilikoodi on 10");
}

// The windows must be registered before they are looked up, and the id is printed for one that is
// not found.
TEST_F(InvoiceListWindows, TheMenuOpensTheThreeReports) {
    InitReportsSubsystem();
    for (int id : {ListWindowId::TUIR3Myynmyynti, ListWindowId::TUIR3Myynlaskluet, ListWindowId::TUIR3Ostolaskluet})
        EXPECT_NE(FindMenuWindowClass(id), nullptr) << id;
}

} // namespace
} // namespace orvel
