// The windows of the payment lists and the reports at a date: what each
// declares and adds (views, orders, the one date, the refusal, the print and
// the spreadsheet with their totals). Their rows are tested with the data
// modules (tests/data/reports).

#include "core/bank_accounts.h"
#include "core/settings_bank_accounts.h"
#include "core/settings_values.h"
#include "data/session.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/report_grid_footer.h"
#include "reports/products/payables_at_date_window.h"
#include "reports/products/purchase_payment_list_window.h"
#include "reports/reports_subsystem.h"
#include "reports/sales/sales_payment_list_window.h"
#include "reports/sales/sales_receivables_at_date_window.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/data/reports/ledger_fixture.h"
#include "tests/list_print/list_fixture.h"
#include "tests/reports/report_window_cells.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvel::ledger_windows {

// Fixture for these windows: it feeds ledger rows into a temporary store, lets the windows find
// that store as the default database, and catches what they print. The helpers below read menus,
// columns, footers, spreadsheets and previews back as plain strings, so a test can compare whole
// lists at once.
class LedgerListWindows : public test::LedgerFixture {
protected:
    // The session and the database provider are set before a test makes a window. The provider
    // captures this, so it may be called only while the fixture lives.
    LedgerListWindows() {
        GetSession();
        SetDefaultDatabaseProvider([this] { return &store.database; });
        Settings().InvoicingName = QStringLiteral("Testi Oy");
        Settings().WorkDirectory = store.path() + QStringLiteral("/raportti");
        QDir().mkpath(Settings().WorkDirectory);
        // Accounts are counted from 0 in the payments: a payment with account 1 belongs to the
        // second bank account and shows this IBAN. The other bank accounts get no number here.
        BankAccountGroup().BankIban2 = QStringLiteral("FI2112345600000785");
        // Installing a factory hands back the one it replaces. It is kept so that the destructor
        // can restore it, since the factory is shared beyond this fixture.
        previousFactory_ = InstallGridPrintFactory(MakeListPrintFactory());
    }
    ~LedgerListWindows() override {
        InstallGridPrintFactory(std::move(previousFactory_));
        FreeSession();
    }

    // The captions of a menu's items, "-" for a separator.
    static QStringList Items(QMenu* menu) {
        QStringList items;
        for (QAction* action : menu->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return items;
    }
    // Returns every checked caption and not just the first, so a menu that left two views checked
    // would show up in the comparison.
    static QStringList Checked(QMenu* menu) {
        QStringList checked;
        for (QAction* action : menu->actions())
            if (action->isChecked())
                checked << action->text();
        return checked;
    }
    static QStringList Footer(TVEK3Rapoform& window) { return test::FooterCells(window); }
    static QStringList Column(TVEK3Rapoform& window, int column) { return test::GridColumnCells(window, column); }
    static QStringList Titles(TVEK3Rapoform& window) {
        QStringList titles;
        GridModel* model = window.GridForm->source();
        for (int column = 0; column < model->columnCount(); ++column)
            titles << model->headerData(column, Qt::Horizontal).toString();
        return titles;
    }
    // The menus the window's menu bar shows, in order.
    static QStringList MenuBar(TVEK3Rapoform& window) {
        QStringList titles;
        for (QAction* action : window.menuBar()->actions())
            if (action->isVisible())
                titles << action->text();
        return titles;
    }
    // The spreadsheet the window exported, read back.
    Sheet Exported(const QString& name) {
        // A missing file is reported but does not stop the helper. A workbook without sheets gives
        // an empty Sheet, so callers assert the row count before they read cells.
        const QString path = Settings().WorkDirectory + QLatin1Char('/') + name;
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        const Workbook book = ReadXlsx(path);
        return book.sheets.empty() ? Sheet{} : book.sheets.front();
    }
    // The text of the print's preview.
    QString Previewed(TVEK3Rapoform& window) {
        // The preview runs through the window's own menu action. The document it leaves in printed
        // is written out as a PDF and read back, with the pages joined by line breaks. Each call
        // overwrites the same lista.pdf.
        window.MenuTEsikat->trigger();
        EXPECT_EQ(printed.output.lastCall, "preview");
        const QString pdf = store.path() + QStringLiteral("/lista.pdf");
        WritePdf(printed.output.document, pdf);
        return PdfPagesText(pdf).join(QLatin1Char('\n'));
    }

    // Three payments that differ in account: one on bank account 2, one with no account given and
    // one on account 4, which the list shows as Kassa. Voucher number 17 occurs in both 2024 and
    // 2025, so the number alone does not identify a payment. The paid amounts are 96.5 + 40.0 +
    // 10.125 = 146.625, which the list shows as 146.63.
    void AddSalesPayments() {
        for (int list = 1; list <= 3; ++list)
            Add(SalesInvoice{.list = list, .number = 500 + list, .date = Day(2024, 11, 1), .customer = 11});
        // Booked on the very first day of the tested period, so this payment also proves that the
        // start date is included. The discount and the other sum fill two further total columns,
        // 2.00 and 4.00.
        Add(SalesPayment{.tosite = ReceivedVoucher(17, 2024),
                         .list = 1,
                         .invoice = 501,
                         .booked = Day(2024, 12, 31),
                         .paid = 96.5,
                         .account = 1,
                         .discount = 2.0,
                         .otherAccount = 2900,
                         .other = 4.0});
        Add(SalesPayment{
            .tosite = ReceivedVoucher(17, 2025), .list = 2, .invoice = 502, .booked = Day(2025, 1, 2), .paid = 40.0});
        Add(SalesPayment{.tosite = ReceivedVoucher(4, 2025),
                         .list = 3,
                         .invoice = 503,
                         .booked = Day(2025, 1, 4),
                         .paid = 10.125,
                         .account = 4});
    }

    // Runs script on the next modal window once it is shown; the script closes it.
    static void OnNextModal(std::function<void(QWidget*)> script) {
        // A modal window blocks the call that opens it, so the script must be queued before that
        // call. The zero timer fires once events are processed again, which happens inside the
        // modal window's own event loop.
        QTimer::singleShot(0, [script = std::move(script)] {
            QWidget* modal = QApplication::activeModalWidget();
            // The assertion leaves only this lambda, not the test, and keeps the script from
            // running on a null window.
            ASSERT_NE(modal, nullptr) << "no modal window is open";
            script(modal);
        });
    }

    // Records the last output call and keeps its document, which Previewed turns into text.
    OutputScope printed;

private:
    // Owns the replaced factory from the constructor to the destructor.
    std::unique_ptr<GridPrintFactory> previousFactory_;
};

TEST_F(LedgerListWindows, SalesPaymentListViewsByAccountWithTheirTotals) {
    AddSalesPayments();
    TUIR3Myynsuorluet list(nullptr, db());
    EXPECT_EQ(list.TableForm->TableName, "RAP25");
    EXPECT_EQ(list.WindowId, 25);
    EXPECT_EQ(list.HelpContext, 3240);
    EXPECT_EQ(MenuBar(list), (QStringList{"&Tiedosto", "&Valitse", "&Näytä"}));
    EXPECT_EQ(Items(list.MenuValitse), (QStringList{"&Aikavälillä"}));
    EXPECT_EQ(list.SBAikavali->toolTip(), "Aikaväli");
    EXPECT_EQ(Items(list.MenuNayta->Menu()),
              (QStringList{"&Kaikki", "-", "Pankkitili &1", "Pankkitili &2", "Pankkitili &3", "Pankkitili &4", "-",
                           "K&assatili", "&Luottotappiot", "&Muu debet tili"}));

    list.DateFrom = Day(2024, 12, 31);
    list.DateTo = Day(2025, 1, 31);
    // The dates are set straight on the window, so ShowCriteria has to be called to bring the
    // caption up to date. The part after the colon stays empty until a build names the view.
    list.ShowCriteria();
    EXPECT_EQ(list.windowTitle(), "Myyntilaskujen suoritusluettelo : ");
    list.show();
    list.MenuTMuodosta->trigger();
    // Asserted rather than expected, because the checks below read the rows and the footer that
    // the build makes.
    ASSERT_TRUE(list.GridForm->isVisible());
    EXPECT_EQ(list.windowTitle(), "Myyntilaskujen suoritusluettelo : Kaikki");
    EXPECT_EQ(Titles(list),
              (QStringList{"Tositeno", "Laskuno", "Laskutusnimi", "Kirjauspäivä", "Maksettu", "Kassa-alen.", "Korko",
                           "Per.kulu", "Kurssiero", "Muusumma", "Muutili", "Pankkitili"}));
    // Voucher 17 of both years, the other account empty where there is none.
    EXPECT_EQ(Column(list, 0), (QStringList{"4", "17", "17"}));
    // Columns 10 and 11 follow the row order of column 0: voucher 4 of 2025, voucher 17 of 2024
    // with its other account 2900, then voucher 17 of 2025 with neither account.
    EXPECT_EQ(Column(list, 10), (QStringList{"", "2900", ""}));
    EXPECT_EQ(Column(list, 11), (QStringList{"Kassa", "FI2112345600000785", ""}));
    EXPECT_EQ(Footer(list),
              (QStringList{"Yhteensä", "", "", "", "146.63", "2.00", "0.00", "0.00", "0.00", "4.00", "", ""}));

    struct View {
        int item;
        const char* caption;
        QStringList vouchers;
        const char* paid;
    };
    // The item numbers skip the separators: 0 is all, 1 to 4 are the bank accounts, 5 the cash
    // account, 6 the credit losses and 7 the other debit account. The payment with other account
    // 2900 does not appear under item 7, and the one without an account is found only under item
    // 0. Item 0 comes last to show that the full list returns after empty views.
    const View views[] = {
        {2, "Myyntilaskujen suoritusluettelo : Pankkitili FI2112345600000785", {"17"}, "96.50"},
        {5, "Myyntilaskujen suoritusluettelo : Kassa", {"4"}, "10.13"},
        {6, "Myyntilaskujen suoritusluettelo : Luottotappiot", {}, "0.00"},
        {7, "Myyntilaskujen suoritusluettelo : Muu kirjaustili", {}, "0.00"},
        {0, "Myyntilaskujen suoritusluettelo : Kaikki", {"4", "17", "17"}, "146.63"},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.caption);
        // Choosing a view changes the rows, caption and footer of the list already built, with no
        // new build command.
        list.MenuNayta->Item(v.item)->trigger();
        EXPECT_EQ(list.windowTitle(), QString::fromUtf8(v.caption));
        // One checked item in total, and it is the chosen one, so the views exclude each other.
        EXPECT_EQ(Checked(list.MenuNayta->Menu()).size(), 1);
        EXPECT_TRUE(list.MenuNayta->Item(v.item)->isChecked());
        EXPECT_EQ(Column(list, 0), v.vouchers);
        EXPECT_EQ(list.GridFooter->CellText(4), v.paid);
    }

    // The print and the spreadsheet total the six amounts under their columns.
    list.MenuNayta->Item(2)->trigger();
    // Going by way of bank account 2 and back means the totals printed next must be those of the
    // full view, 146.63, and not the 96.50 left from the narrower one.
    list.MenuNayta->Item(0)->trigger();
    // The class [^\n] keeps the match on one printed line, so the six amounts must stand in the
    // total row itself and in this order.
    EXPECT_TRUE(Previewed(list).contains(
        QRegularExpression("Yhteensä[^\\n]*146\\.63 +2\\.00 +0\\.00 +0\\.00 +0\\.00 +4\\.00")));
    list.MenuTSahkoinen->trigger();
    const Sheet sheet = Exported(QStringLiteral("Myyntisuoritusluettelo.xlsx"));
    // One heading row, three payments and the total, which is therefore row 4.
    ASSERT_EQ(sheet.RowCount(), 5);
    EXPECT_EQ(sheet.Cell(4, 0).text, "Yhteensä");
    // The spreadsheet holds the rounded total as a number. The unrounded sum 146.625 would fail
    // this comparison.
    EXPECT_DOUBLE_EQ(sheet.Cell(4, 4).number, 146.63);
    EXPECT_DOUBLE_EQ(sheet.Cell(4, 9).number, 4.0);
}

// Follows one window through a build that is held back, a normal build, sorting within a view, and
// a refused build. The steps share the window, so each one starts from the state the step before
// it left.
TEST_F(LedgerListWindows, PurchasePaymentListNeedsAFromDateSortsAndRefusesTwoCurrencies) {
    // Own number 9202 belongs to list 202 and so on, which lets the expected rows be told apart by
    // invoice number although two payments share voucher number 5.
    for (int list = 201; list <= 203; ++list)
        Add(PurchaseInvoice{.list = list, .own = list + 9000, .date = Day(2024, 12, 1), .stage = Stage::Paid});
    Add(PurchasePayment{
        .period = 2024, .voucher = 5, .list = 202, .own = 9202, .paidOn = Day(2024, 12, 31), .paid = 100.0});
    Add(PurchasePayment{.period = 2025,
                        .voucher = 5,
                        .list = 201,
                        .own = 9201,
                        .paidOn = Day(2025, 1, 31),
                        .paid = 50.0,
                        .account = 1,
                        .discount = 1.5});
    // A markka payment of the year before.
    Add(PurchasePayment{.period = 2001,
                        .voucher = 9,
                        .list = 203,
                        .own = 9203,
                        .paidOn = Day(2001, 12, 28),
                        .paid = 594.57,
                        .markkas = true});

    TUIR3Ostosuorluet list(nullptr, db());
    EXPECT_EQ(list.TableForm->TableName, "RAP89");
    EXPECT_EQ(list.HelpContext, 0);
    EXPECT_EQ(MenuBar(list), (QStringList{"&Tiedosto", "&Valitse", "&Näytä", "&Lajittelu"}));
    EXPECT_EQ(Items(list.MenuValitse), (QStringList{"&Aikaväli"}));
    EXPECT_EQ(Items(list.MenuNayta->Menu()),
              (QStringList{"&Kaikki", "-", "Pankkitili &1", "Pankkitili &2", "Pankkitili &3", "Pankkitili &4", "-",
                           "K&assatili", "&Muu kredittili"}));
    EXPECT_EQ(Items(list.MenuLajittelu->Menu()), (QStringList{"&Tositenumerolla", "-", "&Laskunumerolla"}));
    list.show();

    // A to date alone builds nothing; before a build the views do nothing.
    list.DateTo = Day(2025, 1, 31);
    list.MenuTMuodosta->trigger();
    EXPECT_FALSE(list.GridForm->isVisible());
    // The click is ignored, and the check mark stays on the view for all payments as well.
    list.MenuNayta->Item(2)->trigger();
    EXPECT_EQ(Checked(list.MenuNayta->Menu()), (QStringList{"&Kaikki"}));

    list.DateFrom = Day(2024, 12, 1);
    list.ShowCriteria();
    EXPECT_EQ(list.windowTitle(), "Ostolaskujen suoritusluettelo ");
    list.MenuTMuodosta->trigger();
    ASSERT_TRUE(list.GridForm->isVisible());
    EXPECT_EQ(list.windowTitle(), "Ostolaskujen suoritusluettelo Kaikki");
    EXPECT_EQ(Titles(list),
              (QStringList{"Tosite", "Lasku", "Toimittaja", "Laskupäivä", "Maksettu", "Kassa-alen", "Tililtä"}));
    EXPECT_EQ(Column(list, 1), (QStringList{"9202", "9201"}));
    // Payments entered as 100 and 50 come out with a minus sign, while the cash discount of 1.5
    // keeps its plus sign.
    EXPECT_EQ(Footer(list), (QStringList{"Yhteensä", "", "", "", "-150.00", "1.50", ""}));

    // Item 1 is the sort by invoice number, as the separator is not counted. It turns 9202, 9201
    // into 9201, 9202 without a new build.
    list.MenuLajittelu->Item(1)->trigger();
    EXPECT_EQ(Column(list, 1), (QStringList{"9201", "9202"}));
    list.MenuNayta->Item(2)->trigger();
    EXPECT_EQ(list.windowTitle(), "Ostolaskujen suoritusluettelo  - Pankki 2");
    // Invoice 9201 was paid from account 1, the second bank account. The payment of 9202 has no
    // account and drops out of this view.
    EXPECT_EQ(Column(list, 1), (QStringList{"9201"}));
    EXPECT_EQ(Footer(list), (QStringList{"Yhteensä", "", "", "", "-50.00", "1.50", ""}));
    list.MenuLajittelu->Item(0)->trigger();
    EXPECT_EQ(Column(list, 1), (QStringList{"9201"})) << "the view stays in the new order";
    // The print follows the view on the screen: its total is that of bank account 2 alone, and the
    // period stands in the subtitle.
    const QString text = Previewed(list);
    EXPECT_TRUE(text.contains(QRegularExpression("Yhteensä[^\\n]*-50\\.00 +1\\.50"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Aikavälillä : 1.12.2024 - 31.1.2025")));

    // Markkas and euros in one period: the first euro payment is named, alone.
    list.DateFrom = Day(2001, 12, 1);
    // Earlier messages are dropped so that the count below covers this build only. With the start
    // moved back to 2001 the payment of 28.12.2001 enters the period for the first time, beside
    // the euro payments of 31.12.2024 and 31.1.2025.
    presenter.clear();
    list.MenuTMuodosta->trigger();
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().caption, "Virhe");
    EXPECT_EQ(presenter.last().text, "Suoritus laskuun 9202\neri valuutassa kuin muut");
    // A refused build also takes down the earlier list: the grid is hidden, the report counts as
    // empty and the spreadsheet command is off, so figures of the former period cannot be exported
    // under the new dates.
    EXPECT_FALSE(list.GridForm->isVisible());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.MenuTSahkoinen->isEnabled());
}

TEST_F(LedgerListWindows, ReceivablesAtADateTakeOneDateAndPrintTheirTotal) {
    Add(SalesInvoice{.list = 1,
                     .number = 1001,
                     .date = Day(2024, 6, 10),
                     .customer = 11,
                     .open = 300.0,
                     .name = QStringLiteral("Beta")});
    // Paid on 5.7.2024, after the report date of 30.6.2024, so the amount counts as still open on
    // that day: 300 open now + 700 paid later = 1000.00.
    Add(SalesPayment{
        .tosite = ReceivedVoucher(1, 2024), .list = 1, .invoice = 1001, .booked = Day(2024, 7, 5), .paid = 700.0});
    // Dated on the report date itself, which shows that the day is included. With the other
    // invoice the total is 1000.00 + 250.50 = 1250.50.
    Add(SalesInvoice{.list = 2,
                     .number = 1000,
                     .date = Day(2024, 6, 30),
                     .customer = 12,
                     .open = 250.5,
                     .name = QStringLiteral("Alfa")});

    TUIR3Myynsaatper report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP77");
    EXPECT_EQ(MenuBar(report), (QStringList{"&Tiedosto", "&Valitse", "&Lajittelu"}));
    EXPECT_EQ(Items(report.MenuValitse), (QStringList{"&Aikaväli"}));
    EXPECT_EQ(Items(report.MenuLajittelu->Menu()), (QStringList{"&Asiakasnimellä", "-", "&Laskunumerolla"}));
    EXPECT_FALSE(report.DateLoppu->isVisible());
    report.show();

    // The one-date prompt sets the date; the first choice does not build.
    OnNextModal([this](QWidget* modal) {
        // The cast is not checked at run time, so the script fits only a command that opens this
        // very prompt.
        auto* prompt = static_cast<TUIP3Aikapaiva*>(modal);
        SetFieldDayNumber(prompt->EditPaiva, Day(2024, 6, 30));
        // Accepting the prompt ends its event loop. Until then the trigger below does not return.
        prompt->ButtonOk->click();
    });
    report.MenuVAikavali->trigger();
    EXPECT_EQ(report.DateFrom, Day(2024, 6, 30));
    EXPECT_EQ(report.windowTitle(), "Myyntisaatavat per  30.6.2024");
    EXPECT_EQ(report.DateAlku->text(), "30.6.2024");
    EXPECT_FALSE(report.GridForm->isVisible());

    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(Titles(report), (QStringList{"Nimi", "Laskuno", "Laskupäivä", "Laskusumma", "Val"}));
    EXPECT_EQ(Column(report, 0), (QStringList{"Alfa", "Beta"}));
    // Cells use a decimal comma, whereas the footer and the print use a point.
    EXPECT_EQ(Column(report, 3), (QStringList{"250,50", "1000,00"}));
    EXPECT_EQ(Footer(report), (QStringList{"Yhteensä", "", "", "1250.50", ""}));
    report.MenuLajittelu->Item(1)->trigger();
    EXPECT_EQ(Column(report, 1), (QStringList{"1000", "1001"}));
    EXPECT_EQ(Checked(report.MenuLajittelu->Menu()), (QStringList{"&Laskunumerolla"}));
    report.MenuTMuodosta->trigger();
    // Choosing a sort order lasts only until the next build, which goes back to the first item.
    EXPECT_EQ(Checked(report.MenuLajittelu->Menu()), (QStringList{"&Asiakasnimellä"})) << "a build sorts by name";

    // The print totals the amount and has no subtitle; the spreadsheet has no total.
    const QString text = Previewed(report);
    EXPECT_TRUE(text.contains(QRegularExpression("Yhteensä[^\\n]*1250\\.50"))) << text.toStdString();
    // With one date there is no period to print, unlike in the payment lists.
    EXPECT_FALSE(text.contains(QStringLiteral("Aikavälillä")));
    report.MenuTSahkoinen->trigger();
    const Sheet sheet = Exported(QStringLiteral("Myynsaatper.xlsx"));
    // A heading and two invoices make three rows. A total row would make four, as in the payables
    // export.
    ASSERT_EQ(sheet.RowCount(), 3);
    EXPECT_EQ(sheet.Cell(2, 0), SheetCell::Text("Beta"));
}

// The payables counterpart of the receivables test: the payment of 1.7.2024 falls after the report
// date and is added back, so 200 + 300 = 500, and 12.5 more gives 512.50. An own number of 0 does
// not keep the second invoice off the list.
TEST_F(LedgerListWindows, PayablesAtADateExportTheirTotal) {
    Add(PurchaseInvoice{.list = 1, .own = 9001, .date = Day(2024, 6, 1), .open = 200.0});
    Add(PurchasePayment{
        .period = 2024, .voucher = 1, .list = 1, .own = 9001, .paidOn = Day(2024, 7, 1), .paid = 300.0});
    Add(PurchaseInvoice{.list = 2, .own = 0, .date = Day(2024, 6, 2), .open = 12.5});

    TUIR3Ostovelkper report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP93");
    EXPECT_EQ(MenuBar(report), (QStringList{"&Tiedosto", "&Valitse", "Lajittelu"}));
    EXPECT_EQ(Items(report.MenuLajittelu->Menu()), (QStringList{"&Toimittajanimellä", "-", "&Laskunumerolla"}));
    // The date is set directly here, without the prompt, so ShowCriteria must follow to put it in
    // the caption.
    report.DateFrom = Day(2024, 6, 30);
    report.ShowCriteria();
    EXPECT_EQ(report.windowTitle(), "Ostovelat per  30.6.2024");
    report.show();
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(Titles(report),
              (QStringList{"Nimi", "Laskuno", "Laskupäivä", "Toimittajan laskuno", "Laskusumma", "Val"}));
    EXPECT_EQ(Column(report, 3), (QStringList{"T-9001", "T-0"}));
    EXPECT_EQ(Footer(report), (QStringList{"Yhteensä", "", "", "", "512.50", ""}));
    report.MenuTSahkoinen->trigger();
    const Sheet sheet = Exported(QStringLiteral("Ostovelkaper.xlsx"));
    // A heading, two invoices and the total. The amount is in column 4 here, because the
    // supplier's invoice number takes column 3.
    ASSERT_EQ(sheet.RowCount(), 4);
    EXPECT_EQ(sheet.Cell(3, 0).text, "Yhteensä");
    EXPECT_DOUBLE_EQ(sheet.Cell(3, 4).number, 512.5);
}

TEST_F(LedgerListWindows, TheMenuOpensTheFourReports) {
    InitReportsSubsystem();
    // Each identifier is printed on failure, and the loop goes on, so one run names every report
    // that did not register.
    for (int id : {ListWindowId::TUIR3Myynsuorluet, ListWindowId::TUIR3Ostosuorluet, ListWindowId::TUIR3Myynsaatper,
                   ListWindowId::TUIR3Ostovelkper})
        EXPECT_NE(FindMenuWindowClass(id), nullptr) << id;
}

} // namespace orvel::ledger_windows
