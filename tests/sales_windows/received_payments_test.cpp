/*
 * Checks the payments received on sales invoices, from the balancing rules to the windows that
 * show and change them. The rule tests work on plain values; the others store payments and invoice
 * keys, open the invoice list and go from its current row to the payments view. From there they
 * delete a payment, correct one in the modal editor or search for a voucher by its shown number.
 * Modal dialogs block the call that opens them, so a script for the dialog is queued before that
 * call.
 */
#include "sales/ledger/received_payment_rules.h"
#include "sales_windows/ledger/received_payments_window.h"
#include "sales_windows/stagelists/stage_list_window.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/grid_frames.h"
#include "tests/sales/sales_store_fixture.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace orvel {
namespace {

// Dates are stored as day numbers, so tests turn calendar dates into them here.
int PaymentDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// Runs script on the next modal window once it is shown; the script closes it.
void OnNextModalWindow(std::function<void(QWidget*)> script) {
    // The zero timer fires in the event loop that the modal window starts, so this must be called
    // before the window is opened. A failed ASSERT ends the script but not the test, and the
    // window may then stay open.
    QTimer::singleShot(0, [script = std::move(script)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no modal window is open";
        script(modal);
    });
}

// The entries of a payment have to add up to zero to within a cent, and the checks report one
// problem at a time.
TEST(ReceivedPaymentRules, EntriesBalanceAndMandatoryFieldsInTheirOrder) {
    ReceivedPaymentValues balanced;
    balanced.Laskuno = 500;
    balanced.Maksupaiva = PaymentDay(2024, 3, 1);
    balanced.Kirjauspaiva = PaymentDay(2024, 3, 2);
    // 98.00 paid on time on a 100.00 invoice with a 2.00 cash discount.
    balanced.Maksettu = 98;
    // The receivable is booked negative, so the entries cancel out: 98 - 100 + 2 = 0.
    balanced.Myyntisaatava = -100;
    balanced.Kassaalen = 2;
    EXPECT_DOUBLE_EQ(ReceivedPaymentEntriesDifference(balanced), 0);

    struct Case {
        const char* what;
        std::function<void(ReceivedPaymentValues&)> change;
        ReceivedPaymentProblem problem;
    };
    // Each case changes a fresh copy of the balanced payment. Cases about a missing field keep the
    // entries in balance, so that the missing field is what gets reported.
    const Case cases[] = {
        {"as stored", [](ReceivedPaymentValues&) {}, ReceivedPaymentProblem::None},
        {"below a cent off", [](ReceivedPaymentValues& p) { p.Korko = 0.004; }, ReceivedPaymentProblem::None},
        {"paid more", [](ReceivedPaymentValues& p) { p.Maksettu = 108; }, ReceivedPaymentProblem::Unbalanced},
        {"balanced by the other sum",
         [](ReceivedPaymentValues& p) {
             // 108 - 100 + 2 leaves 10, and the other sum of -10 brings it back to 0.
             p.Maksettu = 108;
             p.Muukreditsumma = -10;
         },
         ReceivedPaymentProblem::None},
        {"every entry counts",
         [](ReceivedPaymentValues& p) {
             // The three entries cancel each other, 1 + 2 - 3 = 0; leaving any one of them out of
             // the sum would show as a difference.
             p.Perintakulut = 1;
             p.Kurssiero = 2;
             p.Korko = -3;
         },
         ReceivedPaymentProblem::None},
        {"no invoice", [](ReceivedPaymentValues& p) { p.Laskuno = 0; }, ReceivedPaymentProblem::NoInvoice},
        {"nothing paid",
         [](ReceivedPaymentValues& p) {
             // A discount of 100 covers the receivable of 100, so the entries balance and the
             // missing paid amount is the problem found.
             p.Maksettu = 0;
             p.Kassaalen = 100;
         },
         ReceivedPaymentProblem::NoPaidAmount},
        {"no payment date", [](ReceivedPaymentValues& p) { p.Maksupaiva = 0; }, ReceivedPaymentProblem::NoPaymentDate},
        {"no booking date", [](ReceivedPaymentValues& p) { p.Kirjauspaiva = 0; },
         ReceivedPaymentProblem::NoBookingDate},
        {"no receivable",
         [](ReceivedPaymentValues& p) {
             // A receivable below a cent counts as none. The entries come to 98 + 0.004 + 2 - 100
             // = 0.004, which is still in balance.
             p.Myyntisaatava = 0.004;
             p.Muukreditsumma = -100;
         },
         ReceivedPaymentProblem::NoReceivable},
    };
    for (const Case& c : cases) {
        ReceivedPaymentValues payment = balanced;
        c.change(payment);
        EXPECT_EQ(CheckReceivedPayment(payment), c.problem) << c.what;
    }

    const int first = PaymentDay(2024, 3, 1);
    const int later = PaymentDay(2024, 3, 5);
    // Payment date, booking date, expected booking date. The booking date moves forward to a later
    // payment date but never back, and a missing date, 0, gives way to the other one.
    const std::tuple<int, int, int> dates[] = {
        {first, 0, first}, {later, first, later}, {first, later, later}, {0, first, first}};
    for (const auto& [payment, booking, expected] : dates)
        EXPECT_EQ(BookingDateAfterPaymentDate(payment, booking), expected);
}

// Three invoices in state 40: 500 with two payments, 501 with one and 502 with none, so the view
// can be tried with several, one and no rows.
class ReceivedPaymentsTest : public test::SalesStoreTest {
protected:
    ReceivedPaymentsTest() {
        TDB1AMyynsuor payments(db(), false);
        Ready(payments);
        // Invoice 500 was paid in two parts, invoice 501 at once; the booking
        // year 2024 is the vouchers' prefix 124.
        AddPayment(payments, 124000020, 500, 40);
        AddPayment(payments, 124000015, 500, 60);
        AddPayment(payments, 124000017, 501, 100);
        AddKey(1, 500, QStringLiteral("Alfa Oy"));
        AddKey(2, 501, QStringLiteral("Beeta Ky"));
        AddKey(3, 502, QStringLiteral("Gamma"));
    }

    void AddPayment(TDB1AMyynsuor& payments, std::int32_t voucher, std::int32_t invoice, double paid) {
        COB1Myynsuor payment;
        payment.Tosite = voucher;
        payment.Laskuno = invoice;
        payment.Maksupaiva = PaymentDay(2024, 3, 1);
        payment.Kirjauspaiva = PaymentDay(2024, 3, 2);
        payment.Maksettu = paid;
        // The opposite of the paid sum, so that each stored payment starts in balance and a
        // correction can be judged by its own change.
        payment.Myyntisaatava = -paid;
        payment.Pankkitili = 4; // "Kassa"
        payment.PaidInEuros = 1;
        ASSERT_EQ(payments.AppendObject(&payment), 0);
    }

    void AddKey(std::int32_t list, std::int32_t invoice, const QString& name) {
        SalesKeyRecord key;
        // Index and Lista both carry the list number; the tests move to an invoice by Lista.
        key.Index = list;
        key.Lista = list;
        key.Lasku = invoice;
        SetKeyToimnimi(key, name);
        // The invoicing name differs from the customer name by its ending, so the view's "Alfa Oy
        // Lasku" shows which of the two it displays.
        SetKeyLaskunimi(key, name + QStringLiteral(" Lasku"));
        ASSERT_EQ(InsertSalesKey(40, &key, db()), 0);
    }

    // The stored payments as voucher and paid amount, in voucher order.
    std::vector<std::pair<std::int32_t, double>> Stored() {
        TDB1AMyynsuor payments(db(), true);
        std::vector<std::pair<std::int32_t, double>> rows;
        for (payments.VEKTable->First(); !payments.VEKTable->Eof(); payments.VEKTable->Next())
            rows.emplace_back(payments.GetIntField(QStringLiteral("Tosite")),
                              payments.GetFloatField(QStringLiteral("Maksettu")));
        return rows;
    }

    // The shown cells of a column of the view's grid.
    static QStringList Column(TMyynsuorView& view, int column) {
        QStringList cells;
        GridModel* model = view.Grid->source();
        // Reads the model's display text, so formatting such as the shortened voucher is part of
        // what is compared.
        for (int row = 0; row < model->rowCount(); ++row)
            cells << model->data(model->index(row, column)).toString();
        return cells;
    }

    std::unique_ptr<TLPxMyynkeytE> OpenList() {
        // State 40 is the one AddKey stores into. The window has no parent, so the returned
        // pointer owns it.
        auto list = std::make_unique<TLPxMyynkeytE>(nullptr, 13, db(), QStringLiteral("LASKUTUS"), 40);
        list->OpenTableForm();
        list->show();
        return list;
    }
};

TEST_F(ReceivedPaymentsTest, TheListShowsTheInvoicesPaymentsOnlyAndReusesItsView) {
    auto list = OpenList();
    // The payments command works on the list's current row, so the invoice has to be located
    // before each trigger.
    ASSERT_TRUE(list->LocateInt(QStringLiteral("Lista"), 1));
    list->MenuNMaksusuor->trigger();
    TMyynsuorBase* view = list->PaymentsView;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "Myyntisuoritukset");
    EXPECT_EQ(view->WindowId, 219);
    EXPECT_EQ(view->ViewLaskuno->text(), "500");
    EXPECT_EQ(view->ViewNimi->text(), "Alfa Oy Lasku");
    // Vouchers without their year, in voucher order; currency and account.
    EXPECT_EQ(Column(*view, 0), (QStringList{"15", "20"}));
    EXPECT_EQ(Column(*view, 1), (QStringList{"500", "500"}));
    EXPECT_EQ(Column(*view, 4), (QStringList{"EUR", "EUR"}));
    EXPECT_EQ(Column(*view, 5), (QStringList{"Kassa", "Kassa"}));
    EXPECT_FALSE(view->MenuMLisaa->isVisible());
    EXPECT_TRUE(view->MenuMMuuta->isEnabled());
    EXPECT_TRUE(view->MenuMPoista->isEnabled());
    if (const QByteArray shot = qgetenv("ORVEL_PAYMENTS_SHOT"); !shot.isEmpty())
        view->grab().save(QString::fromLocal8Bit(shot));

    // Another invoice in the same view.
    ASSERT_TRUE(list->LocateInt(QStringLiteral("Lista"), 2));
    list->MenuNMaksusuor->trigger();
    // The same object as before: a second request refills the open view and does not create
    // another window.
    EXPECT_EQ(list->PaymentsView.data(), view);
    EXPECT_EQ(view->ViewLaskuno->text(), "501");
    EXPECT_EQ(Column(*view, 0), (QStringList{"17"}));

    // An invoice without payments shows none, and nothing can be changed.
    ASSERT_TRUE(list->LocateInt(QStringLiteral("Lista"), 3));
    list->MenuNMaksusuor->trigger();
    EXPECT_TRUE(Column(*view, 0).isEmpty());
    EXPECT_FALSE(view->MenuMMuuta->isEnabled());

    // Closing tells the list, which forgets the view; the next request makes one again.
    view->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(list->PaymentsView, nullptr);
    // Deletion put off with deleteLater is not carried out by processEvents outside a running
    // event loop, so it is sent by hand. The pointer view must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The list still stands on invoice 502, so the new view opens for that one.
    list->MenuNMaksusuor->trigger();
    ASSERT_NE(list->PaymentsView, nullptr);
    EXPECT_EQ(list->PaymentsView->ViewLaskuno->text(), "502");
}

TEST_F(ReceivedPaymentsTest, ADeletedPaymentIsGoneAndNothingElseChanges) {
    auto list = OpenList();
    ASSERT_TRUE(list->LocateInt(QStringLiteral("Lista"), 1));
    // Taken before the view is opened, so it covers both the answer No and the real deletion.
    const std::vector<std::vector<QString>> before = Everything();
    list->MenuNMaksusuor->trigger();
    TMyynsuorBase* view = list->PaymentsView;
    ASSERT_NE(view, nullptr);

    // The answer is set before the trigger because the question is asked during that call.
    presenter.Answer(kResultNo);
    view->MenuMPoista->trigger();
    EXPECT_EQ(Stored().size(), 3u) << "No keeps the row";

    presenter.Answer(kResultYes);
    view->MenuMPoista->trigger();
    EXPECT_EQ(presenter.last().text, "Myyntilaskun suoritus ollaan poistamassa\nOletko varma ?");
    // The cursor was on the first row, voucher 15, so that one is deleted and 20 remains. Invoice
    // 501's voucher 17 is still stored, as the next check shows.
    EXPECT_EQ(Column(*view, 0), (QStringList{"20"}));
    EXPECT_EQ(Stored(), (std::vector<std::pair<std::int32_t, double>>{{124000017, 100}, {124000020, 40}}));
    EXPECT_EQ(Everything(), before) << "the document, its key row and stock stay";
}

TEST_F(ReceivedPaymentsTest, ACorrectionIsStoredOnlyWhenItsEntriesBalance) {
    auto list = OpenList();
    ASSERT_TRUE(list->LocateInt(QStringLiteral("Lista"), 1));
    list->MenuNMaksusuor->trigger();
    TMyynsuorBase* view = list->PaymentsView;
    ASSERT_NE(view, nullptr);

    // Set by the script once it has the editor. Without it a failed ASSERT in the script would let
    // the test run on as if the editing had taken place.
    bool opened = false;
    OnNextModalWindow([&](QWidget* modal) {
        auto* editor = qobject_cast<TMyynsuorEdit*>(modal);
        ASSERT_NE(editor, nullptr);
        opened = true;
        EXPECT_EQ(editor->windowTitle(), "Laskun maksu : 500");
        EXPECT_EQ(editor->NumTosite->text(), "15");
        EXPECT_EQ(editor->RGPankkitili->checkedId(), 4);
        EXPECT_EQ(editor->RGValuutta->checkedId(), 1);
        EXPECT_EQ(editor->ViewVienero->text(), "0,00");

        // 70 paid against a receivable of 60 does not balance.
        editor->NumMaksettu->setText(QStringLiteral("70"));
        // QLineEdit clears its modified mark on setText, so the mark is set by hand to make the
        // value count as typed.
        editor->NumMaksettu->setModified(true);
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.last().text, "Vientien erotus oltava nolla !!!");
        // The receivable is still -60 from the stored payment, so 70 - 60 leaves a difference of
        // 10.
        EXPECT_EQ(editor->ViewVienero->text(), "10,00");
        if (const QByteArray shot = qgetenv("ORVEL_PAYMENT_EDIT_SHOT"); !shot.isEmpty())
            editor->grab().save(QString::fromLocal8Bit(shot));
        EXPECT_TRUE(editor->isVisible()) << "the editor keeps its values";

        // A payment date after the booking date moves the booking date.
        SetFieldDayNumber(editor->EditMaksupaiva, PaymentDay(2024, 3, 4));
        // Setting the date in code does not emit editingFinished, which stands here for the user
        // leaving the field. The booking date was 2 March and follows the payment date to 4 March.
        emit editor->EditMaksupaiva->Edit()->editingFinished();
        EXPECT_EQ(DayNumberOfField(editor->EditKirjauspaiva), PaymentDay(2024, 3, 4));

        // Now 70 - 70 = 0, so the second click stores the payment and closes the editor, which
        // lets the trigger below return.
        editor->NumMyynsaat->setText(QStringLiteral("-70"));
        editor->NumMyynsaat->setModified(true);
        editor->RGPankkitili->button(1)->setChecked(true);
        editor->BtnTalt->click();
    });
    view->MenuMMuuta->trigger();
    ASSERT_TRUE(opened);

    TDB1AMyynsuor payments(db(), true);
    // The id is the full voucher number with its year prefix, not the 15 shown in the window.
    ASSERT_TRUE(payments.GotoId(124000015));
    COB1Myynsuor stored;
    ASSERT_EQ(payments.ReadInto(&stored), 0);
    EXPECT_DOUBLE_EQ(stored.Maksettu, 70);
    EXPECT_DOUBLE_EQ(stored.Myyntisaatava, -70);
    EXPECT_EQ(stored.Kirjauspaiva, PaymentDay(2024, 3, 4));
    EXPECT_EQ(stored.Pankkitili, 1);
    EXPECT_EQ(stored.PaidInEuros, 1);
    EXPECT_EQ(stored.Laskuno, 500);
    // The raw field packs two values: 0x01 is the account chosen, 1, and 0x100 the euro mark.
    // Changing the account must therefore keep the mark, which the record reads back as
    // PaidInEuros 1.
    EXPECT_EQ(payments.GetIntField(QStringLiteral("Pankkitili")), 0x101);
}

// A shown number can occur in several years, so a search has to choose between vouchers that look
// the same.
TEST_F(ReceivedPaymentsTest, AVoucherIsFoundByItsShownNumberInTheNewestYearThatHoldsIt) {
    {
        // Invoice 500 was also paid in part in 2023 under the voucher shown as 15.
        TDB1AMyynsuor payments(db(), true);
        AddPayment(payments, 123000015, 500, 5);
    }
    auto list = OpenList();
    ASSERT_TRUE(list->LocateInt(QStringLiteral("Lista"), 1));
    list->MenuNMaksusuor->trigger();
    TMyynsuorBase* view = list->PaymentsView;
    ASSERT_NE(view, nullptr);
    // Rows follow the full number: 123000015 is row 0, 124000015 row 1 and 124000020 row 2.
    EXPECT_EQ(Column(*view, 0), (QStringList{"15", "15", "20"}));
    // Starts from the last row, so that reaching row 1 proves the search moved the cursor.
    ASSERT_TRUE(view->Grid->source()->MoveCursorToRow(2));
    view->Grid->FollowCursor();
    const auto search = [&](const QString& typed) {
        // The typed text is captured by value because the script runs later, inside SearchByCode.
        OnNextModalWindow([typed](QWidget* modal) {
            auto* prompt = qobject_cast<TVEK4Search*>(modal);
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->windowTitle(), "Haetaan tosite");
            prompt->EditHaku->setText(typed);
            prompt->OKBtn->click();
        });
        view->SearchByCode();
        return view->Grid->source()->CurrentRow();
    };
    EXPECT_EQ(search(QStringLiteral("15")), 1) << "2024's 15, not 2023's";
    EXPECT_EQ(search(QStringLiteral("20")), 2);
    // No voucher shows 16, so the search goes up to 20.
    EXPECT_EQ(search(QStringLiteral("16")), 2) << "the nearest shown number above";
    // The nearest shown number above 1 is 15, which both years hold; again the newer year's row 1
    // is taken.
    EXPECT_EQ(search(QStringLiteral("1")), 1);
}

} // namespace
} // namespace orvel
