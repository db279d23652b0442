/*
 * Checks the report on how early or late a customer pays, from stored invoices and payments to the
 * grid, print and spreadsheet. The fixture stores three invoices with one payment each for
 * customer 5, and the tests hand that customer to the window and build the list. A positive day
 * count means paid before the due day, and the footer shows the mean. The window is opened with
 * its full commands, in a reduced form for another window's customer, and through the registered
 * openers. Tests that replace a process-wide picker or window maker put the former one back.
 */
#include "reports/sales/payment_behaviour_window.h"

#include "core/date_helpers.h"
#include "data/parties/party_objects.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "parties/customers/customer_ledger_hook.h"
#include "platform/print/outputs.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/ui/data_grid.h"
#include "reports/reports_subsystem.h"
#include "shell/lists/grid_frames.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/reports/report_window_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace orvel {
namespace {

// Day numbers make a difference in days a plain subtraction, which is how the payments below are
// placed around the due day.
int PaymentDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// The window's protected steps, as the menus reach them.
struct PaymentWindow : TUIR3Asiakmakayt {
    using TUIR3Asiakmakayt::PrintSubtitle;
    using TUIR3Asiakmakayt::TUIR3Asiakmakayt;
};

// The three payments fall on 8, 13 and 11 March 2025 around a due day of 10 March. The period test
// relies on these dates.
class PaymentBehaviourWindow : public test::ReportWindowFixture {
protected:
    PaymentBehaviourWindow() {
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        TDB1AMyynsuor payments(db(), false);
        Ready(payments);
        const int due = PaymentDay(2025, 3, 10);
        // Paid two days early, three days late, and an invoice without a due date.
        const struct {
            std::int32_t list, invoice;
            int due, paidOn;
        } paid[] = {{1, 101, due, due - 2}, {2, 102, due, due + 3}, {3, 103, 0, due + 1}};
        for (const auto& p : paid) {
            COB1Myyntila header;
            header.Myyntilista = p.list;
            header.Laskunumero = p.invoice;
            // Zero stands for no due date. Such an invoice counts as 0 days in the list and not as
            // the distance from day number 0.
            header.Nettopaiva = p.due;
            header.Tilausyht = 100.0;
            EXPECT_EQ(headers.AppendObject(&header), 0);
            COB1Myynsuor payment;
            // The payment repeats the list and invoice numbers of its header. The due day is set
            // only on the header and the paid day only on the payment, so the difference needs
            // both records.
            payment.Tosite = p.list;
            payment.Myyntilista = p.list;
            payment.Laskuno = p.invoice;
            payment.AsiakasID = 5;
            payment.Maksupaiva = p.paidOn;
            // Differs from the order total of 100 so that the grid shows which one it uses: the
            // amount column gives 100,00.
            payment.Maksettu = 25.0;
            EXPECT_EQ(payments.AppendObject(&payment), 0);
        }
        // Matches AsiakasID in the payments, which is how the report finds them. This object is
        // handed to the window and is not stored here.
        customer.RecordId = 5;
        customer.NIMI = QStringLiteral("Maksaja Oy");
        customer.NIMI2 = QStringLiteral("Osasto");
        customer.AAKKOSID = QStringLiteral("MAKSAJA");
    }

    // Flattens the menu to one string per action, with object name, text and shortcut, so one
    // comparison covers content and order. Separators become "-".
    static QStringList Commands(TVEK3Rapoform& window) {
        QStringList commands;
        for (QAction* action : window.MenuValitse->actions())
            commands << (action->isSeparator() ? QStringLiteral("-")
                                               : action->objectName() + QLatin1Char(' ') + action->text() +
                                                     QLatin1Char(' ') + action->shortcut().toString());
        return commands;
    }

    DO3Asiakas customer;
};

TEST_F(PaymentBehaviourWindow, TheFullWindowListsTheCustomersPaymentsWithTheirAverage) {
    // The 1 gives the full window with its choice and build commands; the next test passes 0.
    PaymentWindow report(nullptr, 1, db());
    EXPECT_EQ(report.WindowId, 67);
    EXPECT_EQ(report.TableForm->TableName, "RAP67");
    EXPECT_EQ(Commands(report), (QStringList{"MenuVAsiakas &Asiakas F5", "-", "MenuVAikavali Ai&kaväli Shift+F5"}));
    EXPECT_TRUE(report.MenuTMuodosta->isVisible());
    report.show();

    // Without a customer the build lists the payments stored without one: none.
    report.MenuTMuodosta->trigger();
    EXPECT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(report.GridForm->source()->rowCount(), 0);
    EXPECT_FALSE(report.MenuTTulosta->isEnabled());

    report.ShowForCustomer(customer);
    EXPECT_EQ(report.ViewNimi->text(), "Maksaja Oy Osasto");
    // No period is set yet, so nothing follows the colon and its two spaces.
    EXPECT_EQ(report.windowTitle(), "Asiakkaan maksukäyttäytyminen :  ");
    EXPECT_EQ(Column(report, 0), (QStringList{"101", "102", "103"}));
    // Due day minus paid day: two days early gives 2, three days late gives -3, and no due date
    // gives 0.
    EXPECT_EQ(Column(report, 7), (QStringList{"2", "-3", "0"}));
    EXPECT_EQ(Row(report, 0)[1], "100,00");
    EXPECT_EQ(Row(report, 0)[2], "FIM");
    // (2 - 3 + 0) / 3 to one decimal; no other totals.
    EXPECT_EQ(Footer(report), (QStringList{"Keskimäärin +/- pv.", "", "", "", "", "", "", "-0.3"}));
    // The due and payment dates show whole, in whatever font the grid has.
    const QFontMetrics metrics(report.GridForm->DBGrid->font());
    // Columns 5 and 6 hold the dates. A long sample date is measured in the grid's own font, with
    // 8 pixels to spare, so the check holds on machines with other fonts.
    for (const int column : {5, 6})
        EXPECT_GT(report.GridForm->DBGrid->columnWidth(column), metrics.horizontalAdvance("31.12.2026") + 8) << column;
    EXPECT_TRUE(report.MenuTTulosta->isEnabled());

    // The plain customer list opens at the customer's sort key.
    PickerRequest asked;
    const PickerBuilder previous = SetPickerBuilder(PickerKind::Customer, [&asked](const PickerRequest& request) {
        asked = request;
        return static_cast<QWidget*>(nullptr);
    });
    report.findChild<QAction*>(QStringLiteral("MenuVAsiakas"))->trigger();
    SetPickerBuilder(PickerKind::Customer, previous);
    EXPECT_EQ(asked.owner, &report);
    EXPECT_EQ(asked.text, "MAKSAJA");
    EXPECT_EQ(asked.flag, 1);
    EXPECT_EQ(report.ViewNimi->text(), "Maksaja Oy Osasto");

    report.DateFrom = PaymentDay(2025, 3, 1);
    // The last day is included: 103, paid on 11 March, stays, while 102, paid on the 13th, drops
    // out. The paid day decides, since 102 fell due on the 10th, within the period.
    report.DateTo = PaymentDay(2025, 3, 11);
    report.ShowCriteria();
    EXPECT_EQ(report.windowTitle(), "Asiakkaan maksukäyttäytyminen :  1.3.2025 - 11.3.2025");
    report.MenuTMuodosta->trigger();
    EXPECT_EQ(Column(report, 0), (QStringList{"101", "103"}));
    // (2 + 0) / 2, as only 101 and 103 are left.
    EXPECT_EQ(Footer(report).last(), "1.0");
    EXPECT_EQ(report.PrintSubtitle(), "Asiakas : Maksaja Oy Osasto");

    report.MenuTEsikat->trigger();
    ASSERT_EQ(printed.output.lastCall, "preview");
    const QString path = store.path() + QStringLiteral("/maksut.pdf");
    WritePdf(printed.output.document, path);
    const QStringList pages = PdfPagesText(path);
    ASSERT_EQ(pages.size(), 1);
    // The PDF's text gives the caption's two spaces as one.
    EXPECT_TRUE(
        pages.front().contains(QRegularExpression("Asiakkaan maksukäyttäytyminen : +1\\.3\\.2025 - 11\\.3\\.2025")));
    EXPECT_TRUE(pages.front().contains("Asiakas : Maksaja Oy Osasto"));
    // The last line of this report is an average, so the usual label for totals must not be
    // printed.
    EXPECT_FALSE(pages.front().contains("Yhteensä"));

    report.MenuTSahkoinen->trigger();
    const QString sheetPath = Settings().WorkDirectory + QStringLiteral("/AsiakMaksuKayt.xlsx");
    ASSERT_TRUE(QFileInfo::exists(sheetPath));
    const Workbook book = ReadXlsx(sheetPath);
    ASSERT_EQ(book.sheets.size(), 1u);
    // The column titles and the two rows, no total line.
    EXPECT_EQ(book.sheets.front().RowCount(), 3);
}

TEST_F(PaymentBehaviourWindow, OpenedForAnotherWindowsCustomerOnlyThePeriodCanChange) {
    PaymentWindow report(nullptr, 0, db());
    EXPECT_FALSE(report.MenuTMuodosta->isVisible());
    EXPECT_FALSE(report.MenuTMuodosta->isEnabled());
    EXPECT_FALSE(report.MenuTN2->isVisible());
    EXPECT_FALSE(report.MenuValitse->isEnabled());
    EXPECT_FALSE(report.MenuValitse->menuAction()->isVisible());
    ASSERT_NE(report.SBAsiakas, nullptr);
    // Asked with isHidden because the window is not shown yet: isVisible is false for a child of
    // an unshown parent and would prove nothing.
    EXPECT_TRUE(report.SBAsiakas->isHidden());
    EXPECT_FALSE(report.SBAikavali->isHidden());
    EXPECT_TRUE(report.TBCustom1->isVisible());

    // The toolbar's build button still builds for the customer shown.
    report.show();
    report.ShowForCustomer(customer);
    EXPECT_EQ(report.GridForm->source()->rowCount(), 3);
    DO3Asiakas other;
    other.RecordId = 6;
    other.NIMI = QStringLiteral("Toinen");
    // Customer 6 has no payments, so the three rows of the previous customer must not stay in the
    // grid. The name ends in a space because the second name part is empty.
    report.ShowCustomer(&other);
    EXPECT_EQ(report.ViewNimi->text(), "Toinen ");
    EXPECT_EQ(report.GridForm->source()->rowCount(), 0);
    report.ShowForCustomer(customer);
    // The toolbar action works although the menu's build command is disabled in this form.
    report.TBCustom1->trigger();
    EXPECT_EQ(report.GridForm->source()->rowCount(), 3);
}

TEST_F(PaymentBehaviourWindow, TheMenuTheCustomerListAndTheOrderWindowOpenIt) {
    // Empties the registration and keeps the former maker, so that the opening below can only come
    // from what InitReportsSubsystem registers.
    const CustomerLedgerWindowMaker previous = RegisterCustomerSalesWindow({});
    InitReportsSubsystem();
    EXPECT_NE(FindMenuWindowClass(ListWindowId::TUIR3Asiakmakayt), nullptr);

    // A QPointer becomes null when its widget is deleted, so the slot cannot be left pointing at a
    // window that is gone.
    QPointer<QWidget> slot;
    QWidget* shown = ShowCustomerLedger(slot, nullptr, CustomerLedgerWindowId::kPaymentBehaviour, &customer);
    auto* window = dynamic_cast<TUIR3Asiakmakayt*>(shown);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(slot.data(), shown);
    EXPECT_FALSE(window->MenuTMuodosta->isVisible()) << "opened without its choice commands";
    EXPECT_EQ(window->ViewNimi->text(), "Maksaja Oy Osasto");
    EXPECT_EQ(window->GridForm->source()->rowCount(), 3);
    // The window was opened without a parent, so the test deletes it itself.
    delete slot.data();
    RegisterCustomerSalesWindow(previous);
}

} // namespace
} // namespace orvel
