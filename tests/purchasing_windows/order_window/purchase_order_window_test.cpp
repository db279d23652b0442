/*
 * Follows purchase orders through their window: typed, checked, saved, viewed, cancelled, printed
 * and closed, with the result read back from the stored lists and not just from the fields. New
 * orders start from the menu window, while existing ones come from the fixture's stored order,
 * opened directly or through a request as a list does it. Questions go to the fixture's presenter,
 * where a queued answer is used up by the next question and an unqueued one is accepted. A save
 * moves an order between states under its list number, so the tests look for that number in the
 * state they expect.
 */
#include "core/message_presenter.h"
#include "data/purchases/purchase_records.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "printing/purchase/purchase_order_print.h"
#include "purchasing/model/purchase_order_window.h"
#include "purchasing/model/purchase_row_text.h"
#include "purchasing_windows/order_window/purchase_rows_model.h"
#include "tests/purchasing_windows/order_window/purchase_window_fixture.h"
#include "tests/support/line_edit_room.h"
#include "tests/support/pdf_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdlib>

namespace orvel::test {
namespace {

using PurchaseOrderWindowTest = PurchaseWindowTest;

// Fills the current row's fields as a user types them, without the product
// lookup, and leaves the quantity so that the row is taken.
void TypeRow(TOstotilaEditE& window, const QString& number, const QString& name, const QString& quantity,
             const QString& price) {
    // Setting a text directly does not leave the field, so nothing is looked up or taken yet. The
    // quantity has to come last: leaving it takes the row with whatever the other fields hold at
    // that moment.
    window.EditTuotenumero->setText(number);
    window.EditTuotenimi->setText(name);
    window.EditYksikko->setText(QStringLiteral("kpl"));
    window.NumHinta->setText(price);
    TypeIntoField(window.NumMaara, quantity);
}

// The full path of a new order: supplier, two rows, save, and a window ready for the next order.
// Later checks read the stored order through a separate viewer, so they cannot be satisfied by
// values still held in the typing window.
TEST_F(PurchaseOrderWindowTest, NewOrderFromTheMainMenuIsTypedSavedAndTheWindowCleared) {
    AddSupplier(601, QStringLiteral("Tukku Oy"), 0, termsId);
    auto window = NewOrderFromMenu();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->OpenedFromMenu);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Uusi ostotilaus"));
    TypeIntoField(window->EditToimitno, QStringLiteral("601"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Uusi ostotilaus : Tukku Oy"));
    window->MenuF2Click();
    ASSERT_TRUE(window->RowPageActive());
    TypeRow(*window, QStringLiteral("A-1"), QStringLiteral("Ruuvi"), QStringLiteral("10"), QStringLiteral("2,50"));
    // Moves on from the last row, which appends the empty row that the second product is typed
    // into.
    window->MenuF3Click();
    TypeRow(*window, QStringLiteral("B-2"), QStringLiteral("Mutteri"), QStringLiteral("4"), QStringLiteral("1,25"));
    // 30.00 and 24 % VAT.
    EXPECT_EQ(window->NumTilausyhtT->Value(), 37.2);

    presenter.clear();
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::Key_F9)));
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Taltioidaan ostotilaus ?")});
    // The first saved order gets the first list number, so the exact list is compared and not just
    // its length.
    ASSERT_EQ(ListsIn(PurchaseState::kWaitingForDelivery), std::vector<std::int32_t>{kFirstPurchaseList});
    const auto key = KeyIn(PurchaseState::kWaitingForDelivery, kFirstPurchaseList);
    EXPECT_EQ(key->Toimittaja, QStringLiteral("Tukku Oy"));
    EXPECT_EQ(key->Toimittajanum, 601);
    // The key row carries the sum with VAT: 25.00 + 5.00 is 30.00, and 24 % on top makes 37.20.
    EXPECT_EQ(key->Laskusumma, 37.2);

    // The saved order is read back whole, and the window is empty for the next.
    TOstotilaEditA viewer(nullptr, QStringLiteral("Ostotilaus"));
    ASSERT_EQ(viewer.LoadOrder(*key), 0);
    ASSERT_EQ(viewer.Order().Rows.size(), 2u);
    EXPECT_EQ(viewer.Order().Rows[1]->Tuotenimi, QStringLiteral("Mutteri"));
    // The terms were not typed in this test. They came with supplier 601 and must have been saved
    // with the order.
    EXPECT_EQ(viewer.Order().Header.Maksuehto, QStringLiteral("30N"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->EditToimittaja->text(), QString());
    EXPECT_EQ(window->Order().Rows.size(), 1u);
    // Clearing also leaves the row page, so the next order starts from its supplier.
    EXPECT_FALSE(window->RowPageActive());
    // A cleared window closes without a question.
    presenter.clear();
    window->close();
    EXPECT_EQ(presenter.texts(), std::vector<QString>{});
}

// A save is refused in steps, and the first obstacle found is the one named. Without a visit to
// the row page the missing product data is reported; once the page has been opened, the delivery
// date is checked.
TEST_F(PurchaseOrderWindowTest, ANewOrderWithoutItsRowPageIsNotSaved) {
    auto window = NewOrderFromMenu();
    TypeIntoField(window->EditToimittaja, QStringLiteral("Tukku Oy"));
    window->BtnOK->click();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Tuotetiedot puuttuvat."));
    // A missing or impossible delivery date is named, and the focus goes to
    // it on the order page, also from the product page: what the user types
    // next mends the date and lands in no row.
    const struct {
        const char* typed;
        const char* message;
    } dates[] = {{"", "Toimituspäivä puuttuu"},
                 {"31.02.2026", "Päivämäärä 31.02.2026 ei ole kelvollinen (Toimituspäivä)"}};
    for (const auto& date : dates) {
        // Each round starts from the row page, because the jump back to the order page is part of
        // what is tested.
        window->MenuF2Click();
        // The text is put in without leaving the field, so the save itself has to find the bad
        // date. February has no 31st day, which makes the second text well formed but impossible.
        window->EditToimpv->Edit()->setText(QString::fromUtf8(date.typed));
        window->BtnOK->click();
        EXPECT_EQ(presenter.last().text, QString::fromUtf8(date.message));
        EXPECT_EQ(window->PageControl->currentWidget(), window->TabOsto) << date.typed;
        // Asks for the window's own focus widget, which does not depend on the window being the
        // active one on the desktop.
        EXPECT_EQ(window->focusWidget(), window->EditToimpv->Edit()) << date.typed;
    }
    // All three refused saves, the one without rows and the two with bad dates, must have stored
    // nothing.
    EXPECT_TRUE(ListsIn(PurchaseState::kWaitingForDelivery).empty());
}

// The supplier's terms, delivery data, currency with its rates and the
// zero-rate VAT code of a purchase from abroad come with the supplier.
TEST_F(PurchaseOrderWindowTest, TypedSupplierFillsTermsCurrencyAndVatCode) {
    // Supplier 700 has terms and a currency of its own. Supplier 701 is added without either, so
    // its case shows what an order falls back to: terms "1" and euros at rate 1.
    AddSupplier(700, QStringLiteral("Overseas Ltd"), 2, termsId, dollarId);
    AddSupplier(701, QStringLiteral("Kotimaa Oy"));
    struct Case {
        const char* typed;
        const char* name;
        const char* terms;
        const char* termsText;
        const char* currency;
        double rate;
        double headerVat;
        std::int16_t rowVatCode;
    };
    // The second case types a name in capitals into the number field: the supplier is found by
    // name too, whatever the case of the letters, and the stored spelling is what the window
    // shows.
    const Case cases[] = {
        {"700", "Overseas Ltd", "30N", "30 pv netto", "USD", FimPerEur / 1.25, 0.0, 5},
        {"KOTIMAA OY", "Kotimaa Oy", "1", "Heti netto", "EUR", 1.0, 24.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new window for each case, so that no terms, rates or VAT code from the foreign
        // supplier can carry over to the domestic one.
        auto window = NewOrderFromMenu();
        TypeIntoField(window->EditToimitno, QString::fromUtf8(c.typed));
        const COV1Ostotila& header = window->Order().Header;
        EXPECT_EQ(window->EditToimittaja->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(window->EditToimitosasto->text(), QStringLiteral("Myynti"));
        EXPECT_EQ(window->EditToimitlahos->text(), QStringLiteral("Tehdaskatu 1"));
        EXPECT_EQ(window->ViewToimitpuh->text(), QStringLiteral("09 123 456"));
        EXPECT_EQ(window->EditMaksehtokd->text(), QString::fromUtf8(c.terms));
        EXPECT_EQ(window->EditMaksehtotek->text(), QString::fromUtf8(c.termsText));
        EXPECT_EQ(window->EditValuutta->text(), QString::fromUtf8(c.currency));
        // The currency is shown in a second place as well, and both have to follow the supplier.
        EXPECT_EQ(window->EditVal6->text(), QString::fromUtf8(c.currency));
        EXPECT_NEAR(header.Ostokurssi, c.rate, 1e-9);
        EXPECT_NEAR(header.Laskutuskurssi, c.rate, 1e-9);
        EXPECT_NEAR(header.Maksukurssi, c.rate, 1e-9);
        EXPECT_EQ(window->NumAlvpros->Value(), c.headerVat);
        // The row that already exists when the supplier is typed must get the code too: 5 beside
        // the header's 0 %, 1 beside 24 %.
        EXPECT_EQ(window->Order().CurrentRow().Alvkoodi, c.rowVatCode);
    }
}

// The payment-terms code is kept at three characters: the field shows a code
// like "14N" whole, also one of the widest capitals, and the terms' text stays
// next to it.
TEST_F(PurchaseOrderWindowTest, ThePaymentTermsFieldShowsItsCodeWhole) {
    auto window = NewOrderFromMenu();
    ASSERT_NE(window, nullptr);
    QLineEdit& field = *window->EditMaksehtokd;
    EXPECT_EQ(field.maxLength(), 3);
    // "WWW" is the hard case: in a proportional font three of the widest capitals need far more
    // room than "14N".
    for (const char* code : {"14N", "WWW"})
        EXPECT_TRUE(ShowsWhole(field, QString::fromLatin1(code))) << code;
    EXPECT_EQ(field.width(), field.minimumWidth()) << "stretched by the layout";
}

TEST_F(PurchaseOrderWindowTest, ViewerShowsTheOrderReadOnly) {
    const auto key = StoredOrder();
    PurchaseOrderWindowRequest request;
    request.key = *key;
    request.state = PurchaseState::kWaitingForDelivery;
    // The request names no mode, and what opens is the read-only viewer. The cast below relies on
    // that.
    auto* shown = OpenPurchaseOrderWindow(request);
    ASSERT_NE(shown, nullptr);
    std::unique_ptr<TOstotilaEditA> viewer(static_cast<TOstotilaEditA*>(shown));
    // The test owns the window from here on. If closing also deleted it, the unique_ptr would free
    // it a second time.
    viewer->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Muutetaan ostotilausta : Toimittaja Oy"));
    EXPECT_EQ(viewer->EditToimittaja->text(), QStringLiteral("Toimittaja Oy"));
    EXPECT_TRUE(viewer->EditToimittaja->isReadOnly());
    EXPECT_TRUE(viewer->NumMaara->isReadOnly());
    EXPECT_FALSE(viewer->SBToimittaja->isEnabled());
    EXPECT_FALSE(viewer->BtnOK->isEnabled());
    EXPECT_FALSE(viewer->BtnF8->isEnabled());
    // The save key finds no taker in a viewer, in line with the disabled save button.
    EXPECT_FALSE(PressShortcut(viewer.get(), QKeySequence(Qt::Key_F9)));
    EXPECT_EQ(viewer->RowsModel()->rowCount(), 3);
    EXPECT_EQ(viewer->TableRivitLine(2), QStringLiteral(" Toimitus aamulla"));
    // Rows can be browsed.
    viewer->MenuF2Click();
    // Opening the row page shows the first row, so one step reaches the comment and the next one
    // T2. Browsing has to work although the fields are read-only.
    viewer->MenuF3Click();
    EXPECT_EQ(viewer->EditKommentti->text(), QStringLiteral("Toimitus aamulla"));
    viewer->MenuF3Click();
    EXPECT_EQ(viewer->EditTuotenumero->text(), QStringLiteral("T2"));
    // 10 x 2.50 and 4 x 10.00 make 65.00, and with 24 % VAT 80.60.
    EXPECT_EQ(viewer->NumTilausyhtT->Value(), 80.6);
    presenter.clear();
    viewer->close();
    EXPECT_EQ(presenter.count(), 0);
}

// Cancelling does not delete the order: it moves under the same list number to the processed ones,
// and the window closes after the move.
TEST_F(PurchaseOrderWindowTest, CancellingAnOrderMovesItToTheProcessedOrders) {
    const auto key = StoredOrder();
    auto window =
        std::make_unique<TOstotilaEditE>(nullptr, QStringLiteral("Ostotilaus"), PurchaseState::kWaitingForDelivery);
    ASSERT_EQ(window->LoadOrder(*key), 0);
    window->show();
    // A menu item reports itself visible according to the window's state: an existing order can be
    // cancelled, while clearing the window is not offered for it.
    EXPECT_TRUE(window->MenuTPertilaus->isVisible());
    EXPECT_FALSE(window->MenuTTyhjenna->isVisible());
    // No leaves the order where it was.
    presenter.Answer(kResultNo);
    window->MenuTPertilausClick();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Peruutetaanko tilaus ?"));
    EXPECT_EQ(ListsIn(PurchaseState::kWaitingForDelivery), std::vector<std::int32_t>{kFirstPurchaseList});
    window->MenuTPertilausClick();
    EXPECT_TRUE(ListsIn(PurchaseState::kWaitingForDelivery).empty());
    EXPECT_EQ(ListsIn(PurchaseState::kProcessed), std::vector<std::int32_t>{kFirstPurchaseList});
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PurchaseOrderWindowTest, AnOrderReturnedFromThePayablesCannotBeCancelled) {
    // The flag is stored in the order's key, and LoadOrder brings it into the window that must
    // then refuse.
    const auto key = StoredOrder(PurchaseKeyFlags::kReturnedFromPayables);
    TOstotilaEditE window(nullptr, QStringLiteral("Ostotilaus"), PurchaseState::kWaitingForDelivery);
    ASSERT_EQ(window.LoadOrder(*key), 0);
    window.MenuTPertilausClick();
    // The refusal is the single message, so the user is not first asked to confirm something that
    // will not be done.
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Toiminta ei ole mahdollinen !!!")});
    EXPECT_EQ(ListsIn(PurchaseState::kWaitingForDelivery), std::vector<std::int32_t>{kFirstPurchaseList});
}

// Closing a changed order asks; Cancel stays, No closes without saving, Yes
// saves it back into its state and closes.
TEST_F(PurchaseOrderWindowTest, ClosingAChangedOrderAsksWhetherToSave) {
    const auto key = StoredOrder();
    std::vector<std::optional<int>> saves;
    auto window =
        std::make_unique<TOstotilaEditE>(nullptr, QStringLiteral("Ostotilaus"), PurchaseState::kWaitingForDelivery);
    ASSERT_EQ(window->LoadOrder(*key), 0);
    window->show();
    // Leaving the field with a new text is what marks the order as changed. Without it the window
    // would close without asking.
    TypeIntoField(window->EditTilausmerkki, QStringLiteral("Matti"));
    presenter.clear();
    presenter.Answer({kResultCancel});
    window->close();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Muutokset taltioimatta, taltioidaanko ?"));
    // Cancel has to stop the close itself, leaving the window open with the change still unsaved.
    EXPECT_TRUE(window->isVisible());
    presenter.Answer({kResultYes});
    window->close();
    EXPECT_FALSE(window->isVisible());
    TOstotilaEditA viewer(nullptr, QStringLiteral("Ostotilaus"));
    // The key is read again from its list instead of reusing the one from before the save, so the
    // check also proves that the order is back in its old state.
    ASSERT_EQ(viewer.LoadOrder(*KeyIn(PurchaseState::kWaitingForDelivery, kFirstPurchaseList)), 0);
    EXPECT_EQ(viewer.Order().Header.Tilausmerkki, QStringLiteral("Matti"));
}

// Needs no window or database: a row record and a layout go in, and one line of text comes out.
TEST(PurchaseRowText, ColumnsFollowTheLengthsAndDecimals) {
    COB1Ostorivi row;
    row.Ryhma = QStringLiteral("RAUTA");
    row.Tuotenumero = QStringLiteral("A-1");
    row.Tuotenimi = QStringLiteral("Ruuvi");
    row.Yksikko = QStringLiteral("kpl");
    row.Hinta = 12.5;
    row.Alennus = QStringLiteral("5");
    // The product number gets 6 characters, the name 8, and prices 3 decimals. "A-1" is thus
    // padded to 6 and followed by a blank, while the group column is fixed and cuts "RAUTA" to
    // "RAUT".
    const PurchaseRowTextLayout layout{6, 8, 3};
    // A zero quantity shows ten blanks; the price takes the price decimals.
    EXPECT_EQ(PurchaseRowText(row, layout), QStringLiteral(" RAUT A-1    Ruuvi               kpl      12.500 5    "));
    row.Maara = 3;
    // A zero price is left blank just as a zero quantity is, and the discount keeps its column.
    // The quantity shows two decimals here although the price setting is three.
    row.Hinta = 0;
    EXPECT_EQ(PurchaseRowText(row, layout), QStringLiteral(" RAUT A-1    Ruuvi          3.00 kpl             5    "));
    COB1Ostorivi comment;
    // A comment row ignores the columns: one blank and then the text, with no padding after it.
    comment.IsComment = 1;
    comment.CommentText = QStringLiteral("Huom");
    EXPECT_EQ(PurchaseRowText(comment, layout), QStringLiteral(" Huom"));
    // The heading is filled to 31 characters before the name and to 57 after it.
    EXPECT_EQ(PurchaseRowsHeading({24, 24, 2}), QStringLiteral("Ryhmä Tuotenumero") + QString(14, QLatin1Char(' ')) +
                                                    QStringLiteral("Tuotenimi") + QString(17, QLatin1Char(' ')) +
                                                    QStringLiteral("    Määrä           Hinta  Alen"));
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

// Printing saves the new order into ODOTATOI first, with an order number,
// then writes its electronic copy "Order_" and that number.
TEST_F(PurchaseOrderWindowTest, ElectronicPrintSavesTheOrderThenWritesItsCopy) {
    // Receives the printed file, and is removed with its contents when the test ends.
    QTemporaryDir documents;
    Settings().DocumentDirectory = documents.path();
    Settings().ElectronicPrinter.clear();
    // The print hook is shared by the whole program, so the one in force is taken out and kept for
    // putting back after the save.
    const PurchaseOrderPrint previous = SetPurchaseOrderPrint({});
    InstallPurchaseOrderPrint();
    AddSupplier(601, QStringLiteral("Tukku Oy"), 0, termsId);
    auto window = NewOrderFromMenu();
    TypeIntoField(window->EditToimitno, QStringLiteral("601"));
    window->MenuF2Click();
    TypeRow(*window, QStringLiteral("A-1"), QStringLiteral("Ruuvi"), QStringLiteral("10"), QStringLiteral("2,50"));
    // The flag, the mode and the target state have to be set before the save command, which reads
    // them: here they make it ask about printing instead of plain saving.
    window->PrintFlag = 1;
    window->PrintModeValue = 2;
    window->TargetState = PurchaseState::kWaitingForDelivery;
    presenter.clear();
    window->MenuTaltioiClick();
    // Put back before the first ASSERT, since a failing one leaves the test at once and would
    // leave this print installed for later tests.
    SetPurchaseOrderPrint(previous);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Tulostetaan ostotilaus ?")});
    ASSERT_EQ(ListsIn(PurchaseState::kWaitingForDelivery).size(), 1u);
    // The file name contains the order number, so the number must have been given before the copy
    // was written.
    const QString pdf = documents.filePath(QStringLiteral("Order_%1.pdf").arg(kFirstPurchaseOrderNumber));
    ASSERT_TRUE(QFile::exists(pdf));
    // The pages are joined into one text, so it does not matter on which page the supplier or the
    // product is printed.
    const QString text = PdfPagesText(pdf).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Tukku Oy"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ruuvi"))) << text.toStdString();
    // Setting the variable to a path keeps a copy to look at, as the directory is about to vanish.
    // QFile::copy does not overwrite, so a file already at that path stays as it was.
    if (const char* keep = std::getenv("ORVEL_KEEP_PDF"))
        QFile::copy(pdf, QString::fromLocal8Bit(keep));
    EXPECT_EQ(window->EditToimittaja->text(), QString());
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

// A list's window: the save hands the new key row to the list's answer
// inside the save, the window closes and tells the list.
TEST_F(PurchaseOrderWindowTest, AnEditedOrderIsSavedThroughItsOwnersAnswer) {
    const auto key = StoredOrder();
    std::vector<std::pair<int, int>> asked;
    int closed = 0;
    PurchaseOrderWindowRequest request;
    request.key = *key;
    request.state = PurchaseState::kWaitingForDelivery;
    request.mode = PurchaseOrderWindowMode::Edit;
    // Stands in for the list that owns the order: it records the move it is asked for and answers
    // 0, which counts as success and lets the window close.
    request.saveRecord = [&](int fromState, int toState) -> std::optional<int> {
        asked.push_back({fromState, toState});
        return 0;
    };
    request.closed = [&] { ++closed; };
    // The window deletes itself after closing. The guarded pointer turns null when that happens,
    // where a plain one would dangle.
    QPointer<QWidget> shown = OpenPurchaseOrderWindow(request);
    ASSERT_FALSE(shown.isNull());
    auto* window = static_cast<TOstotilaEditE*>(shown.data());
    TypeIntoField(window->EditTilausmerkki, QStringLiteral("Liisa"));
    window->BtnOK->click();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Taltioidaan ostotilaus ?"));
    // One request, from state 10 to state 10: an edited order goes back to the state it came from.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{10, 10}}));
    EXPECT_EQ(closed, 1);
    // Deferred deletes wait for an event loop, and none is running in the test, so they are
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull()) << "the window frees itself";
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

// A list drives a hidden window: the save moves the order and leaves the
// window to its maker.
TEST_F(PurchaseOrderWindowTest, AnUnattendedWindowSavesWithoutClosingOrAsking) {
    const auto key = StoredOrder();
    PurchaseOrderWindowRequest request;
    request.key = *key;
    request.state = PurchaseState::kWaitingForDelivery;
    // The caller gets ownership, unlike the window in the previous test, which frees itself once
    // closed.
    std::unique_ptr<TOstotilaEditE> window = MakeUnattendedPurchaseOrder(request);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Unattended());
    EXPECT_FALSE(window->isVisible());
    presenter.clear();
    // The move is made on the order itself, without the window's save command, so no confirmation
    // stands in between.
    ASSERT_EQ(window->Order().SaveToState(PurchaseState::kWaitingForDelivery, PurchaseState::kWaitingForInvoice), 0);
    EXPECT_EQ(ListsIn(PurchaseState::kWaitingForInvoice), std::vector<std::int32_t>{kFirstPurchaseList});
    EXPECT_TRUE(ListsIn(PurchaseState::kWaitingForDelivery).empty());
    EXPECT_EQ(presenter.count(), 0);
    // Destroying the window is checked separately: going away after the move must not bring up the
    // question about unsaved changes either.
    window.reset();
    EXPECT_EQ(presenter.count(), 0);
}

} // namespace
} // namespace orvel::test
