/*
 * Drives the sales order window and its dialogs as a user would and checks the order behind them.
 * A test hands the fixture a function that fills an order; LoadOrder brings that order into the
 * window, and shortcuts, fields and menu commands then act on it. Typed values stay in the fields
 * until the window moves to another row or stores the current one, so the order is compared after
 * such a step. A dialog is either built straight on an order, or answered by a function set up
 * before the key or command that opens it. Settings are shared by the tests and are set before the
 * window that reads them is made.
 */
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_objects_finance.h"
#include "parties/customers/customer_ledger_hook.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "sales_windows/order_window/order_header_dialogs.h"
#include "sales_windows/order_window/order_row_dialogs.h"
#include "sales_windows/order_window/order_row_text.h"
#include "sales_windows/order_window/order_rows_model.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/windows/window_messages.h"
#include "shell/windows/window_state_store.h"
#include "tests/sales_windows/order_window_fixture.h"
#include "tests/support/line_edit_room.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

namespace orvel {
namespace {

using OrderWindow = test::OrderWindowFixture;

QString LineText(const TEPxMyyntila& window, int line) {
    return window.TableRivitGetCellData(line);
}

// Sets the page directly instead of pressing F2. The row shortcuts need this page to be current.
void ToProductPage(TEPxMyyntila& window) {
    window.PageControl->setCurrentWidget(window.TabTuote);
}

TEST_F(OrderWindow, ANewWindowHoldsOneEmptyRowOnTheSalesPage) {
    auto window = MakeWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Myyntitilaus"));
    // An order in the window has at least one row, here and after ClearOrder, so the current row 0
    // can be edited at once.
    EXPECT_EQ(window->Order().Rows.size(), 1u);
    EXPECT_EQ(window->RowsModel()->rowCount(), 1);
    EXPECT_EQ(window->PageControl->currentWidget(), window->TabMyynti);
    EXPECT_EQ(window->PageControl->tabText(0), QStringLiteral("M&yyntisivu"));
    EXPECT_EQ(window->PageControl->tabText(1), QStringLiteral("T&uotesivu"));
    // The two F2 buttons take turns: the one for the current page shows, the other is hidden.
    EXPECT_TRUE(window->BtnF2M->isVisible());
    EXPECT_FALSE(window->BtnF2T->isVisible());
    EXPECT_DOUBLE_EQ(window->CurrencyFactor(), 1.0);
    EXPECT_EQ(window->EditValuutta->text(), QStringLiteral("EUR"));
}

TEST_F(OrderWindow, LoadingShowsTheStoredOrderAndItsRowTexts) {
    auto window = MakeWindow(StoredOrder(12));
    ASSERT_EQ(window->LoadOrder(Key(1200, QStringLiteral("Rakennus Oy"))), 0);
    // One load asks the source once; a second read would show up here as 2.
    EXPECT_EQ(source_->reads, 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Muutetaan myyntitilausta : Rakennus Oy"));
    EXPECT_EQ(window->DocumentLoaded, 1);
    EXPECT_EQ(window->EditToimasno->text(), QStringLiteral("501"));
    EXPECT_EQ(window->EditToimasiakas->text(), QStringLiteral("Rakennus Oy"));
    EXPECT_EQ(window->EditTilausno->text(), QStringLiteral("T-77"));
    // The order total is shown on both pages, and the two fields have to agree.
    EXPECT_EQ(window->NumTilausyhtM->text(), QStringLiteral("199,50"));
    EXPECT_EQ(window->NumTilausyhtT->text(), QStringLiteral("199,50"));

    ASSERT_EQ(window->Order().Rows.size(), 12u);
    // The model's row count leaves the heading out: 12 rows give 12, though the lines run from 0
    // to 12.
    EXPECT_EQ(window->RowsModel()->rowCount(), 12) << "rows + 1 lines with the heading";
    EXPECT_EQ(window->RowsModel()->Heading(), OrderRowHeading(24));
    const OrderRowLayout layout = CurrentOrderRowLayout();
    for (int line = 1; line <= 12; ++line)
        EXPECT_EQ(LineText(*window, line), OrderRowText(*window->Order().Rows[line - 1], layout)) << line;
    // The loop above compares the window with the formatter, so an error in the formatter itself
    // would pass there. This literal pins the columns of one product line.
    EXPECT_EQ(
        LineText(*window, 1),
        QStringLiteral(" R1   P1                       Tuote 1                        1.00 kpl        2.50      "));
    EXPECT_EQ(LineText(*window, 4), QStringLiteral(" Kommentti 4"));
    EXPECT_EQ(LineText(*window, 13), QString());

    // The table is a view: a changed row shows its new text at once.
    window->Order().Rows[0]->Tuotenimi = QStringLiteral("Vaihdettu");
    EXPECT_TRUE(LineText(*window, 1).contains(QStringLiteral("Vaihdettu")));
}

// The flags come from the key, not from the stored order: kind 2 means credit, kind 3 interest,
// and bit 0x20 of the flags locks the order. In the last case the read returns 1, yet credit and
// locked are both 1 while DocumentLoaded stays 0.
TEST_F(OrderWindow, TheKeyOfTheLoadSetsCreditLockedAndInterestFlags) {
    struct Case {
        std::int16_t kind, flags;
        int result;
        std::uint8_t credit, locked, interest;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},    {2, 0, 0, 1, 0, 0},    {3, 0, 0, 0, 0, 1},
        {0, 0x20, 0, 0, 1, 0}, {2, 0x20, 1, 1, 1, 0}, // flags are set even when the read fails
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.flags << " " << c.result);
        auto window = MakeWindow(StoredOrder(2), c.result);
        EXPECT_EQ(window->LoadOrder(Key(1, QStringLiteral("A"), c.kind, c.flags)), c.result);
        EXPECT_EQ(window->CreditMode, c.credit);
        EXPECT_EQ(window->Locked, c.locked);
        EXPECT_EQ(window->Order().InterestInvoice, c.interest);
        EXPECT_EQ(window->DocumentLoaded, c.result == 0 ? 1 : 0);
        // A failed load leaves the window as a new one: the plain title and a single row, not the
        // two of the source.
        if (c.result != 0) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Myyntitilaus"));
            EXPECT_EQ(window->Order().Rows.size(), 1u);
        }
        // Clearing has to drop the credit and locked flags as well, or the next order in the same
        // window would inherit them.
        window->ClearOrder(true);
        EXPECT_EQ(window->CreditMode, 0);
        EXPECT_EQ(window->Locked, 0);
        EXPECT_EQ(window->Order().Rows.size(), 1u);
    }
}

TEST_F(OrderWindow, RowKeysMoveOnTheProductPageOnly) {
    auto window = MakeWindow(StoredOrder(3));
    ASSERT_EQ(window->LoadOrder(Key(1, QStringLiteral("A"))), 0);
    // PressShortcut tells whether the key was taken, so false here means that the action is off,
    // and the current row confirms that nothing moved.
    EXPECT_FALSE(PressShortcut(window.get(), QKeySequence(Qt::Key_F3))) << "F3 is off on the sales page";
    EXPECT_EQ(window->CurrentRow(), 0);

    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::Key_F2)));
    EXPECT_EQ(window->PageControl->currentWidget(), window->TabTuote);
    EXPECT_TRUE(window->BtnF2T->isVisible());
    EXPECT_FALSE(window->BtnF2M->isVisible());

    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::Key_F4)));
    EXPECT_EQ(window->CurrentRow(), 0) << "F4 on row 1 stays there";
    // Rows are counted from 0 here. Two presses go from 0 to 2, the last of three rows, without
    // adding any; the third press below is the one that makes row 3.
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::Key_F3)));
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::Key_F3)));
    EXPECT_EQ(window->CurrentRow(), 2);
    EXPECT_EQ(window->RowsModel()->rowCount(), 3);
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::Key_F3)));
    EXPECT_EQ(window->CurrentRow(), 3);
    EXPECT_EQ(window->Order().Rows.size(), 4u) << "F3 on the last row adds a row";
    EXPECT_EQ(window->RowsModel()->rowCount() + 1, 5) << "five lines with the heading";
    EXPECT_EQ(window->Order().Rows[3]->IsNewRow, 1);
    EXPECT_EQ(window->RowsModel()->ActiveLine(), 4);
    EXPECT_EQ(window->TableRivit->currentIndex().row(), 3);

    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_PageUp)));
    EXPECT_EQ(window->CurrentRow(), 0);
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_PageDown)));
    EXPECT_EQ(window->CurrentRow(), 3);
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::Key_F4)));
    EXPECT_EQ(window->CurrentRow(), 2);
    // isVisibleTo asks about the field itself and not whether the window is on screen. Row 2 is a
    // product, so the comment field is hidden.
    EXPECT_EQ(window->EditKommentti->isVisibleTo(window.get()), false);
    EXPECT_EQ(window->EditTuotenumero->text(), QStringLiteral("P3"));

    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::Key_F2)));
    EXPECT_EQ(window->PageControl->currentWidget(), window->TabMyynti);
}

TEST_F(OrderWindow, CtrlGGoesToAnExistingRowOnly) {
    // The user's numbers count from 1 and CurrentRow from 0: "3" gives 2. The window starts on row
    // 2, index 1, and the last three inputs, below the range, above it and empty, leave it there.
    const std::pair<const char*, int> cases[] = {{"3", 2}, {"1", 0}, {"0", 1}, {"6", 1}, {"", 1}};
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed);
        auto window = MakeWindow(StoredOrder(5));
        ASSERT_EQ(window->LoadOrder(Key(1, QStringLiteral("A"))), 0);
        ToProductPage(*window);
        window->GotoRow(2);
        const QString text = QString::fromUtf8(typed);
        // The answer must be in place before the key is pressed, because the dialog opens inside
        // the key's handling and the test gets control back after it has closed.
        AnswerNextDialog<TVEK4Search>([text](TVEK4Search* prompt) {
            EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Siirrytään tuoteriville"));
            EXPECT_EQ(prompt->LblHaku->text(), QStringLiteral("Anna tuoterivi"));
            prompt->EditHaku->setText(text);
            prompt->OKBtn->click();
        });
        ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_G)));
        EXPECT_EQ(window->CurrentRow(), expected);
    }
}

TEST_F(OrderWindow, MovingStoresTheFieldsAndRedrawsTheRow) {
    auto window = MakeWindow(StoredOrder(4));
    ASSERT_EQ(window->LoadOrder(Key(1, QStringLiteral("A"))), 0);
    ToProductPage(*window);
    // setText changes only the field. The row takes the values in NextRow, which also redraws its
    // line, so 7 comes back as 7.00 in the list.
    window->EditTuotenumero->setText(QStringLiteral("UUSI-1"));
    window->NumMaara->setText(QStringLiteral("7"));
    window->NextRow();
    EXPECT_EQ(window->Order().Rows[0]->Tuotenumero, QStringLiteral("UUSI-1"));
    EXPECT_DOUBLE_EQ(window->Order().Rows[0]->Maara, 7.0);
    EXPECT_TRUE(LineText(*window, 1).contains(QStringLiteral("UUSI-1")));
    EXPECT_TRUE(LineText(*window, 1).contains(QStringLiteral("      7.00 kpl")));

    // A comment row: the comment field in place of the product fields.
    window->GotoRow(4);
    EXPECT_EQ(window->LblTuote->text(), QStringLiteral("Kommentti"));
    EXPECT_TRUE(window->EditKommentti->isVisible());
    EXPECT_FALSE(window->EditTuotenumero->isVisible());
    EXPECT_FALSE(window->LblTuotenumero->isVisible());
    EXPECT_FALSE(window->NumMaara->isEnabled());
    // A comment has no quantity: the field is emptied and disabled, so that the quantity of the
    // row before does not linger in it.
    EXPECT_TRUE(window->NumMaara->text().isEmpty());
    window->EditKommentti->setText(QStringLiteral("Uusi kommentti"));
    // Going back stores the comment field into the comment row and brings the product fields back
    // for row 3.
    window->PreviousRow();
    EXPECT_EQ(window->Order().Rows[3]->CommentText, QStringLiteral("Uusi kommentti"));
    EXPECT_EQ(LineText(*window, 4), QStringLiteral(" Uusi kommentti"));
    EXPECT_EQ(window->LblTuote->text(), QStringLiteral("Tuote"));
    EXPECT_TRUE(window->NumMaara->isEnabled());
}

TEST_F(OrderWindow, ClickingALineGoesThereAndTheLineAfterTheLastAddsARow) {
    auto window = MakeWindow(StoredOrder(3));
    ASSERT_EQ(window->LoadOrder(Key(1, QStringLiteral("A"))), 0);
    ToProductPage(*window);
    window->TableRivit->setCurrentIndex(window->RowsModel()->index(2, 1));
    EXPECT_EQ(window->CurrentRow(), 2);
    EXPECT_EQ(window->EditTuotenumero->text(), QStringLiteral("P3"));
    // The rows alone give the model indexes 0 to 2. A higher row limit makes room for an index on
    // the blank line below them, which is what a click there selects.
    window->RowsModel()->SetRowLimit(6);
    window->TableRivit->setCurrentIndex(window->RowsModel()->index(3, 1));
    EXPECT_EQ(window->CurrentRow(), 3);
    EXPECT_EQ(window->Order().Rows.size(), 4u);
    window->RowsModel()->SetRowLimit(8);
    window->GotoRow(1);
    // With four rows, index 4 would be the line that adds one. Index 5 is beyond it, so the
    // selection returns to index 3 and no row is made.
    window->TableRivit->setCurrentIndex(window->RowsModel()->index(5, 1));
    EXPECT_EQ(window->CurrentRow(), 3) << "a line past the one after the last goes back to the last row";
    EXPECT_EQ(window->Order().Rows.size(), 4u);
    EXPECT_EQ(window->TableRivit->currentIndex().row(), 3);
}

TEST_F(OrderWindow, RowVatFollowsTheCodeUntilTheDocumentIsProcessed) {
    // 100 is the limit: state 10 is below it, 100 is on it and 200 above it, so a wrong comparison
    // at the edge would show.
    for (const std::int16_t state : {10, 100, 200}) {
        SCOPED_TRACE(state);
        auto window = MakeWindow([state](BC1Myyntila& order) {
            order.Tila = state;
            AddProduct(order, QStringLiteral("P"), QStringLiteral("N"), 1, 10, 2);
        });
        ASSERT_EQ(window->LoadOrder(Key(1, QStringLiteral("A"))), 0);
        ToProductPage(*window);
        EXPECT_EQ(window->LblBrhinta->text(), QStringLiteral("Bruttohinta sis alv"));
        window->NumAlvkoodi->setText(QStringLiteral("3"));
        // Stores the fields without leaving the row. The new code 3 is kept in all three states,
        // but the percentages follow it only below 100: state 10 gets 140, while 100 and 200 keep
        // the 240 of the loaded row.
        window->StoreCurrentRow();
        const BC1Myynrivi& row = *window->Order().Rows[0];
        EXPECT_EQ(row.Alvkoodi, 3);
        EXPECT_EQ(row.Sisalvpros, state < 100 ? 140 : 240);
        EXPECT_EQ(row.Maksalvpros, state < 100 ? 140 : 240);
    }
}

TEST_F(OrderWindow, TheCurrencyFactorComesFromTheInvoicingRate) {
    // Notes the factor at the moment the window passes the currency on. Calls made by the base
    // constructor do not reach this override, as the derived part does not exist yet, so the list
    // holds only later calls.
    class CountingWindow : public TEPxMyyntila {
    public:
        using TEPxMyyntila::TEPxMyyntila;
        void ApplyCurrencyToLookup() override { factors.push_back(CurrencyFactor()); }
        std::vector<double> factors;
    };
    CountingWindow window(nullptr, 0, QStringLiteral("T"),
                          std::make_unique<test::FakeOrderSource>(
                              [](BC1Myyntila& order) {
                                  order.Valuutta = QStringLiteral("USD");
                                  // The rate is in markkas for one dollar. The factor turns it
                                  // round to dollars per euro: 5.94573 / 5.40521 is about 1.1.
                                  order.Laskutuskurssi = 5.40521;
                                  AddComment(order, QStringLiteral("x"));
                              },
                              0));
    ASSERT_EQ(window.LoadOrder(Key(1, QStringLiteral("A"))), 0);
    EXPECT_DOUBLE_EQ(window.CurrencyFactor(), FimPerEur / 5.40521);
    // back() on an empty vector is undefined, so the test has to stop here if no call came. The
    // last call counts, since it must already see the new factor.
    ASSERT_FALSE(window.factors.empty());
    EXPECT_DOUBLE_EQ(window.factors.back(), FimPerEur / 5.40521);
    for (QLineEdit* field : {window.EditValuutta, window.EditVal1, window.EditVal6})
        EXPECT_EQ(field->text(), QStringLiteral("USD"));
    window.ClearOrder(true);
    EXPECT_DOUBLE_EQ(window.CurrencyFactor(), 1.0);
}

// The payment behaviour is the invoicing customer's, made once by the reports.
TEST_F(OrderWindow, PaymentBehaviourShowsTheInvoicingCustomer) {
    // The registered maker returns a plain QWidget, yet the window has to reach ShowCustomer,
    // which belongs to the other base. The view therefore needs both. It writes to a list of the
    // test, because the view itself goes away with its owner.
    class RecordingView : public QWidget, public CustomerLedgerWindow {
    public:
        RecordingView(QWidget* owner, QStringList& shown) : QWidget(owner), shown_(shown) {}
        void ShowCustomer(DO3Asiakas* customer) override { shown_ << customer->AAKKOSID; }

    private:
        QStringList& shown_;
    };
    QList<int> made;
    QStringList shown;
    // Registering returns the maker that was there before. The registration is shared by the
    // program, so it is kept here and put back at the end.
    const CustomerLedgerWindowMaker previous =
        RegisterCustomerSalesWindow([&made, &shown](QWidget* owner, int windowId) -> QWidget* {
            made << windowId;
            return new RecordingView(owner, shown);
        });
    {
        auto window = MakeWindow([](BC1Myyntila& order) {
            order.InvoicingCustomer = std::make_unique<DO3Asiakas>();
            order.InvoicingCustomer->RecordId = 5;
            order.InvoicingCustomer->AAKKOSID = QStringLiteral("LASKUTETTAVA");
            // A different delivery customer is needed here: with the same one in both places the
            // test could not tell which of them was shown.
            order.DeliveryCustomer = std::make_unique<DO3Asiakas>();
            order.DeliveryCustomer->RecordId = 6;
            order.DeliveryCustomer->AAKKOSID = QStringLiteral("TOIMITETTAVA");
            AddComment(order, QStringLiteral("x"));
        });
        auto* command = window->findChild<QAction*>(QStringLiteral("MenuNMaksu"));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->text(), "Asiakkaan &maksukäyttäytyminen");
        ASSERT_EQ(window->LoadOrder(Key(1, QStringLiteral("A"))), 0);
        // Two triggers, one view: the maker runs the first time only, and the second trigger shows
        // the customer in the view already made. Hence one window id but two names.
        command->trigger();
        command->trigger();
        EXPECT_EQ(made, QList<int>{CustomerLedgerWindowId::kPaymentBehaviour});
        EXPECT_EQ(shown, (QStringList{"LASKUTETTAVA", "LASKUTETTAVA"}));
    }
    RegisterCustomerSalesWindow(previous);
}

TEST_F(OrderWindow, PatientModeRenamesTheOrderNumberAndMark) {
    // The labels are chosen when the window is made, so the setting comes first. It is turned off
    // again before the second window.
    Settings().PatientMode = true;
    auto window = MakeWindow();
    EXPECT_EQ(window->LblTilausnumero->text(), QStringLiteral("Potilas"));
    EXPECT_EQ(window->LblTilausmerkki->text(), QStringLiteral("Työ"));
    Settings().PatientMode = false;
    auto plain = MakeWindow();
    EXPECT_EQ(plain->LblTilausnumero->text(), QStringLiteral("Tilausnumero"));
    EXPECT_EQ(plain->LblTilausmerkki->text(), QStringLiteral("Tilausmerkki"));
}

TEST_F(OrderWindow, ShortProductNumbersNarrowTheNumberFieldAndTheHeading) {
    Settings().ProductNumberLength = 12;
    auto window = MakeWindow();
    EXPECT_EQ(window->EditTuotenumero->maxLength(), 12);
    // The name column starts after 6 characters for the row number, 12 for the product number and
    // one space: 6 + 12 + 1 = 19.
    EXPECT_EQ(window->RowsModel()->Heading().indexOf(QStringLiteral("Tuotenimi")), 19);
    Settings().ProductNumberLength = 24;
    auto wide = MakeWindow();
    // The first window is kept alive so that the two widths can be compared.
    EXPECT_GT(wide->EditTuotenumero->width(), window->EditTuotenumero->width());
}

// Records the window messages it is sent or posted.
class Owner : public QWidget {
public:
    // Sent and posted messages both arrive through event(), so one override sees them in the order
    // of arrival. The event then goes on to QWidget as usual.
    bool event(QEvent* event) override {
        if (WindowMessageEvent* message = AsWindowMessage(event))
            messages.push_back({message->message(), message->wParam});
        return QWidget::event(event);
    }
    std::vector<std::pair<int, int>> messages;
};

TEST_F(OrderWindow, ClosingTellsTheOwnerAndKeepsThePosition) {
    for (const int callerState : {0, 30}) {
        SCOPED_TRACE(callerState);
        // Declared before the window and so destroyed after it, which lets the window report to a
        // living owner until the end.
        Owner owner;
        auto window = MakeWindow({}, 0, callerState, &owner);
        window->move(40, 30);
        window->close();
        // A posted message waits in the queue until it is delivered, and no event loop runs here,
        // so the queue is emptied by hand before the comparison.
        QApplication::sendPostedEvents(&owner);
        std::vector<std::pair<int, int>> expected;
        // With a caller state the owner hears twice, and the order counts: first 200, then the
        // window's own number 9. Without one, only 9 comes.
        if (callerState != 0)
            expected.push_back({UM_CHILDCLOSED, 200});
        expected.push_back({UM_CHILDCLOSED, 9});
        EXPECT_EQ(owner.messages, expected);
        // The position is stored under a name that ends in the same window number, 9.
        EXPECT_TRUE(WindowStateStore().Position(QStringLiteral("Ikkuna9")).has_value());
    }
}

// A field that has the focus loses it while the window is taken down: the
// editing layers must not follow it into a half-destroyed window (the
// sanitizers catch it), whichever page's field it is.
TEST_F(OrderWindow, DeletingTheWindowWithAFocusedFieldIsQuiet) {
    const auto header = [](TEPxMyyntila& w) -> QWidget* { return w.EditToimasno; };
    const auto handler = [](TEPxMyyntila& w) -> QWidget* { return w.EditKasittelija; };
    const auto quantity = [](TEPxMyyntila& w) -> QWidget* { return w.NumMaara; };
    const auto number = [](TEPxMyyntila& w) -> QWidget* { return w.EditTuotenumero; };
    // The plus turns each lambda into a plain function pointer. The four lambdas have four types,
    // and the list needs a single one.
    for (QWidget* (*fieldOf)(TEPxMyyntila&) : {+header, +handler, +quantity, +number}) {
        auto window = MakeWindow(StoredOrder(3));
        ASSERT_EQ(window->LoadOrder(Key(1200, QStringLiteral("Rakennus Oy"))), 0);
        QWidget* field = fieldOf(*window);
        // A field on the hidden page can't take the focus, so its page is brought up first.
        if (!window->TabMyynti->isAncestorOf(field))
            ToProductPage(*window);
        window->activateWindow();
        // Activation arrives from the window system as an event, some time after the request. The
        // loop gives it up to 50 rounds; without an active window setFocus would not make the
        // field the focus widget.
        for (int i = 0; i < 50 && !window->isActiveWindow(); ++i)
            QApplication::processEvents();
        ASSERT_TRUE(window->isActiveWindow());
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field) << field->objectName().toStdString();
        // The deletion under test, with the focus still in the field. Afterwards no widget may
        // hold it.
        window.reset();
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
    }
}

// ---- the dialogs, opened from the window where the window takes part

TEST_F(OrderWindow, CurrencyDialogShowsRatesPerEuroAndStoresThemAsMarkkas) {
    BC1Myyntila order;
    order.Init();
    order.Clear();
    order.Valuutta = QStringLiteral("USD");
    // The order keeps markkas for one unit of the currency, and the dialog shows units for one
    // euro, 5.94573 / rate. So 5.94573 shows as 1, 5.40521 as 1.1, and the zero rate below as an
    // empty field, as it can't be a divisor.
    order.Myyntikurssi = 5.94573;
    order.Laskutuskurssi = 5.40521;
    order.Maksukurssi = 0;
    SalesKeyRecord key;
    key.Laskutyyppi = 2;
    {
        TUIP3Myynvalu dialog(nullptr, key, order);
        EXPECT_EQ(dialog.NumMyynkurs->text(), QStringLiteral("1,000000"));
        EXPECT_EQ(dialog.NumLaskukurs->text(), QStringLiteral("1,100000"));
        EXPECT_TRUE(dialog.NumMaksukurs->text().isEmpty());
        EXPECT_EQ(dialog.RGLaskutyyppi->ItemIndex(), 2);
        // The way back divides again: 5.94573 / 1.1 is 5.405209..., and the stored rate is
        // expected as exactly 5.40521, so it is rounded to five decimals.
        dialog.NumMyynkurs->setText(QStringLiteral("1,1"));
        dialog.NumLaskukurs->clear();
        dialog.RGLaskutyyppi->SetItemIndex(1);
        dialog.EditValkoodi->setText(QStringLiteral("GBP"));
        dialog.done(kModalResultOk);
    }
    EXPECT_DOUBLE_EQ(order.Myyntikurssi, 5.40521);
    EXPECT_DOUBLE_EQ(order.Laskutuskurssi, 5.40521) << "an empty field leaves the rate";
    EXPECT_DOUBLE_EQ(order.Maksukurssi, 0);
    EXPECT_EQ(order.Valuutta, QStringLiteral("GBP"));
    EXPECT_EQ(key.Laskutyyppi, 1);

    TUIP3Myynvalu dialog(nullptr, key, order);
    DO3Valuutta euro;
    euro.VALUUTTATUNNUS = QStringLiteral("eur");
    // This 7 must not appear as the payment rate: the euro is recognised in small letters too, and
    // its rate is 1.
    euro.LASKUKURSSI = 7;
    dialog.TakeCurrency(euro);
    EXPECT_EQ(dialog.NumMaksukurs->text(), QStringLiteral("1,000000"));
    DO3Valuutta krona;
    krona.VALUUTTATUNNUS = QStringLiteral("SEK");
    // A rate from the register is already per euro and goes into the field as it is, with six
    // decimals and no division.
    krona.LASKUKURSSI = 11.2;
    dialog.TakeCurrency(krona);
    EXPECT_EQ(dialog.EditValkoodi->text(), QStringLiteral("SEK"));
    EXPECT_EQ(dialog.NumLaskukurs->text(), QStringLiteral("11,200000"));
    dialog.done(kModalResultCancel);
    EXPECT_EQ(order.Valuutta, QStringLiteral("GBP")) << "cancel changes nothing";
}

TEST_F(OrderWindow, BackorderDialogSplitsTheCurrentRow) {
    // The ordered amount is what goes out plus what waits. With 10 and 0 the dialog opens with 10
    // ordered and 10 to deliver.
    auto window = MakeWindow([](BC1Myyntila& order) { AddProduct(order, "P", "N", 10, 1).BackorderQuantity = 0; });
    ASSERT_EQ(window->LoadOrder(Key(1, QStringLiteral("A"))), 0);
    ToProductPage(*window);
    AnswerNextDialog<TUIP3RiviJalktoim>([](TUIP3RiviJalktoim* dialog) {
        EXPECT_EQ(dialog->NumTilattuna->text(), QStringLiteral("10,00"));
        EXPECT_EQ(dialog->NumToimitetaan->text(), QStringLiteral("10,00"));
        EXPECT_FALSE(dialog->NumJalktoim->isEnabled());
        dialog->NumToimitetaan->setText(QStringLiteral("8"));
        // setText does not send textEdited, which the dialog listens to, so the test sends it.
        // With 8 of 10 going out, 2 are left to wait.
        emit dialog->NumToimitetaan->textEdited(dialog->NumToimitetaan->text());
        EXPECT_EQ(dialog->NumJalktoim->text(), QStringLiteral("2,00"));
        // Ordered 10 -> 6 while 8 go out: all 6 go out, nothing waits.
        dialog->NumTilattuna->setText(QStringLiteral("6"));
        emit dialog->NumTilattuna->textEdited(dialog->NumTilattuna->text());
        emit dialog->NumTilattuna->editingFinished();
        EXPECT_EQ(dialog->NumToimitetaan->text(), QStringLiteral("6,00"));
        EXPECT_EQ(dialog->NumJalktoim->text(), QStringLiteral("0,00"));
        // No signal follows this change, so OK has to work out the split itself: 9 ordered and 6
        // going out leave 3 waiting.
        dialog->NumTilattuna->setText(QStringLiteral("9"));
        dialog->ButtonOk->click();
    });
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_J)));
    const BC1Myynrivi& row = *window->Order().Rows[0];
    EXPECT_DOUBLE_EQ(row.Maara, 6);
    EXPECT_DOUBLE_EQ(row.BackorderQuantity, 3);
    // The dialog changes the row behind the window, so the window's own field has to be filled
    // again.
    EXPECT_EQ(window->NumMaara->text(), QStringLiteral("6,00"));
}

TEST_F(OrderWindow, DeliveryNoteDialogKeepsTheNumberOfAReturnedInvoice) {
    // The same steps with and without bit 0x20. With it, leaving the emptied number field brings
    // 4711 back; without it, the field stays empty and the order gets 0.
    for (const std::int16_t flags : {std::int16_t{0x20}, std::int16_t{0}}) {
        SCOPED_TRACE(flags);
        BC1Myyntila order;
        order.Init();
        order.Clear();
        order.Myyntilista = 33;
        order.Laskunumero = 4711;
        order.Lahetepaiva = 46000;
        SalesKeyRecord key;
        key.Toiminta = flags;
        TUIP3Myynlahe dialog(nullptr, key, order);
        EXPECT_FALSE(dialog.NumLista->isEnabled());
        EXPECT_EQ(dialog.NumLista->text(), QStringLiteral("33"));
        EXPECT_TRUE(dialog.EditLaskupaiva->Edit()->text().isEmpty()) << "a zero date shows nothing";
        dialog.NumLaskuno->clear();
        // Stands for the focus leaving the field, which does not happen in a dialog that is never
        // shown.
        dialog.NumLaskunoExit();
        EXPECT_EQ(dialog.NumLaskuno->text(), flags != 0 ? QStringLiteral("4711") : QString());
        dialog.EditLahetepaiva->SetDate(QDate());
        dialog.done(kModalResultOk);
        EXPECT_EQ(order.Laskunumero, flags != 0 ? 4711 : 0);
        EXPECT_EQ(order.Lahetepaiva, 0) << "an empty date gives 0";
    }
}

TEST_F(OrderWindow, DeliveryTimeDialogClearsTheDateWithTheWeek) {
    auto window = MakeWindow([](BC1Myyntila& order) { AddProduct(order, "P", "N", 1, 1).Paiva = 47000; });
    ASSERT_EQ(window->LoadOrder(Key(1, QStringLiteral("A"))), 0);
    ToProductPage(*window);
    AnswerNextDialog<TUIP3RiviToimaika>([](TUIP3RiviToimaika* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tuotteen toimitusaika"));
        EXPECT_FALSE(dialog->WeekText().isEmpty());
        dialog->EditToimvko->clear();
        // Marks the field as edited, as typing would. The exit handler then takes the empty week
        // as the user's wish and clears the date too.
        dialog->EditToimvko->setModified(true);
        dialog->EditToimvkoExit();
        EXPECT_TRUE(dialog->EditToimpv->Edit()->text().isEmpty());
        dialog->ButtonOk->click();
    });
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_A)));
    EXPECT_EQ(window->Order().Rows[0]->Paiva, 0);
    EXPECT_TRUE(window->Order().Rows[0]->WeekText.isEmpty());
}

TEST_F(OrderWindow, AnUnreadableWeekKeepsTheDeliveryTimeDialogOpen) {
    TUIP3RiviToimaika dialog(nullptr, 0, QString());
    dialog.EditToimvko->setText(QStringLiteral("2699"));
    // setText leaves a field unmodified, so the mark is set by hand to make the week count as
    // typed.
    dialog.EditToimvko->setModified(true);
    // OK is refused with one message. A dialog that has not closed still has its initial result,
    // 0.
    dialog.done(kModalResultOk);
    EXPECT_EQ(presenter_.shown().size(), 1u);
    EXPECT_EQ(dialog.result(), 0) << "still open";
}

// A code field shows its longest code whole, also in the widest capitals,
// and the layout does not stretch it: the button or field beside the code
// stays next to it.
TEST_F(OrderWindow, CodeFieldsShowTheirLongestCodeAndNoMore) {
    auto window = MakeWindow();
    // Widths are settled by the layout when a window is shown; before that the comparison would
    // measure defaults.
    window->show();
    BC1Myyntila order;
    order.Init();
    order.Clear();
    SalesKeyRecord key;
    TUIP3Myynvalu currency(window.get(), key, order);
    currency.show();
    // Three limits together: the field accepts exactly the longest code, shows all of it, and is
    // no wider than its minimum, so the layout has given it no spare room.
    const auto check = [](QLineEdit* field, const QString& longest) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_EQ(field->maxLength(), longest.size());
        EXPECT_TRUE(test::ShowsWhole(*field, longest)) << longest.toStdString();
        EXPECT_EQ(field->width(), field->minimumWidth()) << "stretched by the layout";
    };
    const struct {
        QLineEdit* field;
        const char* longest;
    } cases[] = {{window->EditMaksehtokd, "WWW"}, {window->EditKuljvak, "W"}, {currency.EditValkoodi, "WWW"}};
    for (const auto& c : cases)
        check(c.field, QString::fromLatin1(c.longest));
    currency.done(kModalResultCancel);
    ToProductPage(*window);
    // The group field is on the product page, so it is measured after the switch, when that page
    // has been laid out.
    check(window->EditRyhma, QStringLiteral("WWWW"));
}

TEST_F(OrderWindow, InvoiceKindIsReadOnlyFromTheWindow) {
    auto window = MakeWindow();
    AnswerNextDialog<TUIP3Myynlaji>([](TUIP3Myynlaji* dialog) {
        // Both choices can be seen but not changed from here, and OK still closes the dialog.
        EXPECT_FALSE(dialog->RGLaskutyyppi->isEnabled());
        EXPECT_FALSE(dialog->RGLaskulaji->isEnabled());
        EXPECT_EQ(dialog->RGLaskulaji->ItemIndex(), 0);
        dialog->ButtonOk->click();
    });
    window->MenuLLaji->trigger();
}

TEST_F(OrderWindow, ProjectAndAccountDialogsStoreIntoTheOrderAndRow) {
    auto window = MakeWindow([](BC1Myyntila& order) { AddProduct(order, "P", "N", 1, 1).Kptili = 3000; });
    ASSERT_EQ(window->LoadOrder(Key(1, QStringLiteral("A"))), 0);
    ToProductPage(*window);
    AnswerNextDialog<TUIP3RiviTiliointi>([](TUIP3RiviTiliointi* dialog) {
        EXPECT_EQ(dialog->LblKptili->text(), QStringLiteral("Myyntitili"));
        EXPECT_EQ(dialog->NumKptili->text(), QStringLiteral("3000"));
        DO3Kptili account;
        account.TILINO = 3010;
        // Hands the dialog an account as if picked from the register. It must replace the loaded
        // 3000, and OK writes 3010 to the current row.
        dialog->TakeAccount(account);
        dialog->ButtonOk->click();
    });
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_D)));
    EXPECT_EQ(window->Order().Rows[0]->Kptili, 3010);

    AnswerNextDialog<TUIP3TilausProjekti>([](TUIP3TilausProjekti* dialog) {
        dialog->EditProjekti->setText(QStringLiteral("PRJ1"));
        dialog->EditKustpaikka->setText(QStringLiteral("KP2"));
        dialog->ButtonOk->click();
    });
    window->MenuLProjekti->trigger();
    // The project and cost centre belong to the whole order, unlike the account, which is stored
    // on the row.
    EXPECT_EQ(window->Order().Projekti, QStringLiteral("PRJ1"));
    EXPECT_EQ(window->Order().Kustpaikka, QStringLiteral("KP2"));
}

TEST_F(OrderWindow, SmallDialogsWriteBackOnOkOnly) {
    Settings().PurchasePriceDecimals = 3;
    BC1Myyntila order;
    order.Init();
    order.Clear();
    order.Provisiopros = 2.5;
    BC1Myynrivi row;
    row.Ostohinta = 1.2346;
    // Cancel comes first, and both rounds use the same order and row. The second round can open
    // with 2,5 and 1,235 only if the first one wrote nothing.
    for (const int result : {kModalResultCancel, kModalResultOk}) {
        SCOPED_TRACE(result);
        TUIP3Myynprov commission(nullptr, order);
        EXPECT_EQ(commission.NumMyyntiprov->text(), QStringLiteral("2,5"));
        commission.NumMyyntiprov->setText(QStringLiteral("4,5"));
        commission.done(result);
        TUIP3Myynosto cost(nullptr, row);
        // Three decimals are set, so 1.2346 is shown rounded as 1,235.
        EXPECT_EQ(cost.NumOstohinta->text(), QStringLiteral("1,235"));
        // A decimal point is taken as well as the comma that the fields show.
        cost.NumOstohinta->setText(QStringLiteral("7.125"));
        cost.done(result);
    }
    EXPECT_DOUBLE_EQ(order.Provisiopros, 4.5);
    EXPECT_DOUBLE_EQ(row.Ostohinta, 7.125);

    order.Alennus1 = 12.5;
    order.Tilausyht = 1234.5;
    TUIP3Myynsumm totals(nullptr, order);
    EXPECT_EQ(totals.NumAlennus1->text(), QStringLiteral("12,50"));
    EXPECT_EQ(totals.NumTilausyht->text(), QStringLiteral("1234,50"));
    EXPECT_TRUE(totals.NumTilausyht->isReadOnly());
}

TEST_F(OrderWindow, MovingThroughRowsKeepsTextsLongerThanTheirFields) {
    Settings().ProductNumberLength = 12;
    const QString longNumber = QStringLiteral("ABCDEFGHIJKLMNOPQR");
    const QString longComment = QString(80, QLatin1Char('k'));
    auto window = MakeWindow([&](BC1Myyntila& order) {
        AddProduct(order, longNumber, QStringLiteral("N"), 1, 1);
        AddComment(order, longComment);
        AddProduct(order, longNumber, QStringLiteral("N"), 1, 1);
    });
    ASSERT_EQ(window->LoadOrder(Key(1, QStringLiteral("A"))), 0);
    ToProductPage(*window);
    // The field holds 12 characters, so it shows ABCDEFGHIJKL of an 18-character number. Storing
    // that text as it stands would cut the number.
    EXPECT_EQ(window->EditTuotenumero->text(), longNumber.left(12));
    window->NextRow();
    window->NextRow();
    // Passing through a row without typing leaves its text alone: all 18 characters of the number
    // and all 80 of the comment are still there after two moves.
    EXPECT_EQ(window->Order().Rows[0]->Tuotenumero, longNumber);
    EXPECT_EQ(window->Order().Rows[1]->CommentText, longComment);
    // A number the user shortens is taken as typed.
    window->EditTuotenumero->setText(QStringLiteral("ABC"));
    window->PreviousRow();
    EXPECT_EQ(window->Order().Rows[2]->Tuotenumero, QStringLiteral("ABC"));
}

} // namespace
} // namespace orvel
