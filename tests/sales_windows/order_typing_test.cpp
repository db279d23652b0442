/*
 * Plays order entry against the order window and checks the outcome in its fields, in the order it
 * holds in memory and in the documents loaded back from the store. The usual path is customer
 * number, F2 for the product page, product and quantity, F3 for the next row and F9 to save.
 * Dialog answers are armed, and message answers queued, before the step that asks. Picker builders
 * are shared between tests, so a test that installs them clears them at its end.
 */
#include "core/scoped_override.h"
#include "core/settings_workstation.h"
#include "data/parties/party_business.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_tables.h"
#include "data/products/contract_prices.h"
#include "data/products/stock_groups.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_staff.h"
#include "data/registers/standard_number_series.h"
#include "parties/parties_subsystem.h"
#include "parties/party_list.h"
#include "platform/ui/form_building.h"
#include "products/list/product_list_window.h"
#include "products/product_row_lookup.h"
#include "registers/code_registers_windows.h"
#include "registers/payment_terms.h"
#include "sales/stagelists/sales_order_editor_hook.h"
#include "sales_windows/order_window/order_entry_editor.h"
#include "sales_windows/order_window/order_header_editor.h"
#include "sales_windows/order_window/order_quantity_price_dialog.h"
#include "sales_windows/order_window/order_row_dialogs.h"
#include "sales_windows/order_window/order_save_commands.h"
#include "sales_windows/order_window/order_window_registration.h"
#include "sales_windows/order_window/sales_order_window_la.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/sales_windows/order_typing_fixture.h"
#include "tests/support/start_directory_guard.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <array>
#include <vector>

namespace orvel::test {
namespace {

// Orders typed into the order window (the shared fixture).
class OrderTypingTest : public OrderTypingFixture {};

// Rows are entered in four ways (typed number, barcode, list pick, comment) and one more is
// deleted again. One save then yields two documents, the order and its back order, and both are
// read back.
TEST_F(OrderTypingTest, AnOrderTypedWithTheKeyboardIsPricedSavedAndReadBack) {
    // With these two on, a quantity above the stock opens the back-order dialog when the field is
    // left. The rows of 3 and 2 stay below the 50 in stock and open nothing.
    Settings().CheckStockBalance = true;
    Settings().AutoAskSalesBackorder = true;
    RegisterProductListWindows();
    AddCustomer({501, QStringLiteral("Rakennus Oy")});
    auto window = NewOrderWindow();

    Type(window->EditToimasno, QStringLiteral("501"));
    EXPECT_EQ(window->EditToimasiakas->text(), QStringLiteral("Rakennus Oy"));
    EXPECT_EQ(window->EditToimlahios->text(), QStringLiteral("Katu 1"));
    // The customer has no invoicing party, so it is invoiced itself and its own number and address
    // fill both blocks.
    EXPECT_EQ(window->EditLaskuasno->text(), QStringLiteral("501"));
    EXPECT_EQ(window->EditLaskupostios->text(), QStringLiteral("00100 HELSINKI"));
    EXPECT_EQ(window->ViewLaskupuh->text(), QStringLiteral("09-501"));
    // Salesperson and payment terms come from the records AddCustomer links to the customer;
    // neither is typed.
    EXPECT_EQ(window->EditMyyja->text(), QStringLiteral("MV"));
    EXPECT_EQ(window->ViewMyyja->text(), QStringLiteral("Virtanen Matti"));
    EXPECT_EQ(window->EditMaksehtokd->text(), QStringLiteral("7"));
    EXPECT_EQ(window->EditMaksehtotek->text(), QStringLiteral("7 pv netto"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Uusi tilaus : Rakennus Oy"));
    Type(window->EditTilausmerkki, QStringLiteral("Työmaa 7"));

    Press(window.get(), QKeySequence(Qt::Key_F2));
    ASSERT_TRUE(window->ProductPageActive());
    // Typed in lower case to show that the lookup ignores case: the stored number is AB-1.
    Type(window->EditTuotenumero, QStringLiteral("ab-1"));
    EXPECT_EQ(window->EditTuotenimi->text(), QStringLiteral("Kuusioruuvi M6"));
    EXPECT_EQ(window->EditRyhma->text(), QStringLiteral("RU"));
    EXPECT_DOUBLE_EQ(window->NumHinta->Value(), 10.0);
    Type(window->NumMaara, QStringLiteral("3"));
    Press(window.get(), QKeySequence(Qt::Key_F3));
    Type(window->EditTuotenumero, QStringLiteral("AB-2"));
    Type(window->NumMaara, QStringLiteral("2"));

    // A product found by its barcode; 60 of the 50 in stock: the back-order
    // dialog offers the 50 now and the rest later.
    Press(window.get(), QKeySequence(Qt::Key_F3));
    AnswerNextDialog<TVEK4Search>([](TVEK4Search* prompt) {
        EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Haetaan tuotetta viivakoodilla"));
        Type(prompt->EditHaku, QStringLiteral("6400000000035"));
        prompt->OKBtn->click();
    });
    // The prompt is answered and closed within this call, so the row can be checked straight after
    // it.
    window->findChild<QAction*>(QStringLiteral("MenuHViiva"))->trigger();
    EXPECT_EQ(window->EditTuotenumero->text(), QStringLiteral("AB-3"));
    EXPECT_DOUBLE_EQ(window->NumHinta->Value(), 30.0);
    // Armed before the quantity is typed, because leaving the quantity field is what opens this
    // dialog.
    AnswerNextDialog<TUIP3RiviJalktoim>([](TUIP3RiviJalktoim* dialog) {
        EXPECT_EQ(dialog->NumTilattuna->text(), QStringLiteral("60,00"));
        EXPECT_EQ(dialog->NumToimitetaan->text(), QStringLiteral("50,00"));
        EXPECT_EQ(dialog->NumJalktoim->text(), QStringLiteral("10,00"));
        dialog->ButtonOk->click();
    });
    Type(window->NumMaara, QStringLiteral("60"));
    // Counts the barcode prompt and the back-order dialog. An answer whose dialog never opened
    // would not be counted.
    ASSERT_EQ(dialogsAnswered, 2);
    // The typed 60 is split: Maara keeps the 50 that go out now and the other 10 are held as back
    // order on the same row.
    EXPECT_DOUBLE_EQ(window->Order().Rows[2]->Maara, 50.0);
    EXPECT_DOUBLE_EQ(window->Order().Rows[2]->BackorderQuantity, 10.0);

    // One product picked from the product list (F5 on the number field):
    // its quantity goes into "Määrä ja hinta" and the row steps on.
    Press(window.get(), QKeySequence(Qt::Key_F3));
    // F5 opens the list that belongs to the focused field, so the focus has to be on the product
    // number first.
    window->EditTuotenumero->setFocus();
    Press(window.get(), QKeySequence(Qt::Key_F5));
    auto* list = window->findChild<TLPxTuotteet*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->TBPoimi->isVisible()) << "the list picks several products";
    // The pick takes the row the list stands on, so the list is moved to CD-1 before TBPoimi is
    // triggered.
    list->PositionOn(QStringLiteral("RU"), QStringLiteral("CD-1"));
    int rowDialogs = 0;
    // The quantity dialog is answered through this callback, not by a timer, so it has its own
    // counter and does not add to dialogsAnswered. The price it opens with is the product's own
    // 5.00.
    window->EntryEditor()->AnswerRowDialog = [&rowDialogs](TUIP3Myynhint& dialog) {
        ++rowDialogs;
        EXPECT_DOUBLE_EQ(dialog.NumHinta->Value(), 5.0);
        Type(dialog.NumMaara, QStringLiteral("2"));
        dialog.ButtonOk->click();
    };
    list->TBPoimi->trigger();
    // Delivers what the pick has posted, so that the row is in place before it is checked.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(rowDialogs, 1);
    // A lower bound that guards the access to Rows[3]; it leaves room for a row added by the step
    // to row 4.
    ASSERT_GE(window->Order().Rows.size(), 4u);
    EXPECT_EQ(window->Order().Rows[3]->Tuotenumero, QStringLiteral("CD-1"));
    EXPECT_DOUBLE_EQ(window->Order().Rows[3]->Maara, 2.0);
    EXPECT_EQ(window->CurrentRow(), 4) << "the pick steps to the next row";
    // A QPointer turns null when its object is destroyed, which makes the freeing visible to the
    // test.
    QPointer<TLPxTuotteet> closing = list;
    list->close();
    QCoreApplication::sendPostedEvents();
    // Qt holds deferred deletes back outside a running event loop, so they have to be asked for by
    // type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull()) << "the closed list is freed";

    // A comment row, then a row typed and deleted again.
    Press(window.get(), QKeySequence(Qt::CTRL | Qt::Key_K));
    Type(window->EditKommentti, QStringLiteral("Toimitus työmaalle"));
    Press(window.get(), QKeySequence(Qt::Key_F3));
    Type(window->EditTuotenumero, QStringLiteral("AB-1"));
    Type(window->NumMaara, QStringLiteral("1"));
    // Without this the extra AB-1 would add 10.00 net. The remaining rows make 30 + 40 + 1500 + 10
    // = 1580.00, and 1580.00 x 1.24 = 1959.20. The 10 back-ordered pieces are not part of the
    // total.
    Press(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // 3 x 10.00 + 2 x 20.00 + 50 x 30.00 + 2 x 5.00, with 24 % VAT.
    EXPECT_NEAR(window->NumTilausyhtT->Value(), 1959.2, 1e-9);

    // Queued before F9, because the save asks its question while the key is being handled.
    presenter.Answer(kResultYes);
    Press(window.get(), QKeySequence(Qt::Key_F9));
    // The first message is the one checked, as others may follow it.
    EXPECT_EQ(presenter.shown().front().text, QStringLiteral("Taltioidaan myyntitilaus ?"));
    // The back-ordered rest is saved as an order of its own.
    const std::int32_t backOrderList = window->SaveCommands()->Procedure().ListNumberAfterSave;
    ASSERT_NE(backOrderList, 0);
    EXPECT_TRUE(window->EditToimasno->text().isEmpty()) << "the window is emptied for the next order";
    EXPECT_TRUE(window->isVisible());

    const std::unique_ptr<BC1Myyntila> backOrder = documents.Load(backOrderList, SalesState::kBackOrders);
    ASSERT_NE(backOrder, nullptr);
    // The number the window reports is that of the back order; the main order is reached through
    // the link the back order carries.
    const std::int32_t orderList = backOrder->MyyntilistaOrg;
    ASSERT_NE(orderList, 0);
    ASSERT_NE(orderList, backOrderList);
    const std::unique_ptr<BC1Myyntila> stored = documents.Load(orderList, SalesState::kDeliveryPermission);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Toimnimi, QStringLiteral("Rakennus Oy"));
    EXPECT_EQ(stored->Laskuasnum, 501);
    EXPECT_EQ(stored->Myyja, QStringLiteral("MV"));
    EXPECT_EQ(stored->Maksuehto, QStringLiteral("7"));
    EXPECT_EQ(stored->Tilausmerkki, QStringLiteral("Työmaa 7"));
    EXPECT_NEAR(stored->Tilausyht, 1959.2, 1e-9);
    // Four product rows and the comment row; the deleted row left nothing behind.
    ASSERT_EQ(stored->Rows.size(), 5u);
    // The order keeps what goes out now; the rest lives in the back order.
    const struct {
        const char* number;
        double quantity;
        double price;
    } rows[] = {{"AB-1", 3, 10}, {"AB-2", 2, 20}, {"AB-3", 50, 30}, {"CD-1", 2, 5}};
    // The first four rows are compared in the order they were entered; the comment row is checked
    // on its own below.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].number);
        const BC1Myynrivi& row = *stored->Rows[i];
        EXPECT_EQ(row.Tuotenumero, QString::fromLatin1(rows[i].number));
        EXPECT_DOUBLE_EQ(row.Maara, rows[i].quantity);
        EXPECT_DOUBLE_EQ(row.Hinta, rows[i].price);
        // No account was typed: 3000 comes from the stock group RU.
        EXPECT_EQ(row.Kptili, 3000);
    }
    EXPECT_EQ(stored->Rows[4]->CommentText, QStringLiteral("Toimitus työmaalle"));

    EXPECT_EQ(backOrder->Toimnimi, QStringLiteral("Rakennus Oy"));
    // Only the row with a rest is carried over, but the comment row goes to both documents.
    ASSERT_EQ(backOrder->Rows.size(), 2u);
    EXPECT_EQ(backOrder->Rows[0]->Tuotenumero, QStringLiteral("AB-3"));
    EXPECT_DOUBLE_EQ(backOrder->Rows[0]->Maara, 10.0);
    EXPECT_EQ(backOrder->Rows[1]->CommentText, QStringLiteral("Toimitus työmaalle"));
    // 10 x 30.00 with 24 % VAT.
    EXPECT_NEAR(backOrder->Tilausyht, 372.0, 1e-9);

    // Both documents reserve what they hold; nothing leaves the stock yet.
    EXPECT_EQ(documents.Stock(1), (StockFigures{50, 3}));
    EXPECT_EQ(documents.Stock(2), (StockFigures{50, 2}));
    // The order's 50 and the back order's 10 add up to 60 reserved, more than the 50 in stock.
    EXPECT_EQ(documents.Stock(5), (StockFigures{50, 60}));
    EXPECT_EQ(documents.Stock(6), (StockFigures{50, 2}));
    // The builders outlive the window, so they are emptied for the tests that follow.
    SetPickerBuilders({});
}

// Three ways the invoicing block is settled: by another party that pays, by nothing when the
// customer has no address, and by sales type and currency for a foreign customer.
TEST_F(OrderTypingTest, TheInvoicingPartyAndForeignCustomersDecideTheInvoicingBlock) {
    // Saved first, because customer 701 refers to it by the record id returned here.
    const std::int32_t head = AddCustomer(
        {700, QStringLiteral("Pääkonttori Oy"), QStringLiteral("Pääkatu 2"), QStringLiteral("33100 TAMPERE"), 0, 0, 0});
    AddCustomer(
        {701, QStringLiteral("Sivumyymälä"), QStringLiteral("Sivukatu 9"), QStringLiteral("20100 TURKU"), 0, head});
    // The empty strings are passed on purpose; leaving them out would give the customer the
    // default street and postal address.
    AddCustomer({702, QStringLiteral("Osoitteeton"), QString(), QString()});
    AddCustomer(
        {703, QStringLiteral("Svensson AB"), QStringLiteral("Storgatan 1"), QStringLiteral("STOCKHOLM"), 2, 0, sekId});

    auto window = NewOrderWindow();
    Type(window->EditToimasno, QStringLiteral("701"));
    // The delivery address stays that of 701, while the invoicing block is taken from 700.
    EXPECT_EQ(window->EditToimlahios->text(), QStringLiteral("Sivukatu 9"));
    EXPECT_EQ(window->EditLaskuasno->text(), QStringLiteral("700"));
    EXPECT_EQ(window->EditLaskuasiakas->text(), QStringLiteral("Pääkonttori Oy"));
    EXPECT_EQ(window->EditLaskulahios->text(), QStringLiteral("Pääkatu 2"));

    // Typed by name (a text from "A" upward, Ä and Ö included).
    auto second = NewOrderWindow();
    // The field takes a name as well as a number, and again in lower case.
    Type(second->EditToimasno, QStringLiteral("osoitteeton"));
    EXPECT_EQ(second->EditToimasiakas->text(), QStringLiteral("Osoitteeton"));
    EXPECT_TRUE(second->EditLaskuasno->text().isEmpty()) << "no address: the invoicing block is left to the user";
    EXPECT_TRUE(second->EditLaskuasiakas->text().isEmpty());

    auto foreign = NewOrderWindow();
    Type(foreign->EditToimasno, QStringLiteral("703"));
    // The invoice type follows the customer's sales type 2. VAT then shows as 0, and the currency
    // is the customer's own.
    EXPECT_EQ(foreign->Order().Key.Laskutyyppi, 2);
    EXPECT_DOUBLE_EQ(foreign->NumAlvpros->Value(), 0.0);
    EXPECT_EQ(foreign->EditValuutta->text(), QStringLiteral("SEK"));
    // The factor is the rate of 11.0 stored with SEK by the fixture.
    EXPECT_NEAR(foreign->CurrencyFactor(), 11.0, 1e-9) << "order-currency units per euro";
}

// A number that matches no customer leaves the order empty and opens the list, from which the pick
// then fills it as a typed number would.
TEST_F(OrderTypingTest, AnUnknownCustomerOpensTheListAndThePickFillsTheOrder) {
    // Gives the window a customer list to open; without a registered one there would be nothing to
    // find below.
    RegisterCustomerWindows();
    AddCustomer({501, QStringLiteral("Rakennus Oy")});
    auto window = NewOrderWindow();
    Type(window->EditToimasno, QStringLiteral("999"));
    // The list is a child of the window and does not block, so the test goes on while it is open
    // and needs no timer.
    auto* list = window->findChild<PartyList*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(window->EditToimasiakas->text().isEmpty());
    // The alphabetical key is the upper-cased name, so RAK lands on RAKENNUS OY.
    list->GotoAlphaKey(QStringLiteral("RAK"));
    // Tells the window that the customer list was accepted; the customer is the one the list
    // stands on.
    SendWindowMessage(window.get(), UM_PICKACCEPTED, ListWindowId::TUIL3Asiakas);
    EXPECT_EQ(window->EditToimasiakas->text(), QStringLiteral("Rakennus Oy"));
    EXPECT_EQ(window->EditLaskuasno->text(), QStringLiteral("501"));
    SetPickerBuilder(PickerKind::Customer, {});
}

// The price and discount on the current row become the customer's own for that product. The first
// store goes through without a question; replacing an existing price needs a yes.
TEST_F(OrderTypingTest, ARowPriceIsStoredAsTheCustomersContractPrice) {
    const std::int32_t customer = AddCustomer({501, QStringLiteral("Rakennus Oy")});
    auto window = NewOrderWindow();
    Type(window->EditToimasno, QStringLiteral("501"));
    Press(window.get(), QKeySequence(Qt::Key_F2));
    Type(window->EditTuotenumero, QStringLiteral("AB-1"));
    // Replaces the list price of 10.00 that the lookup filled in, so a stored 8.00 can only come
    // from the row.
    Type(window->NumHinta, QStringLiteral("8"));
    // The decimal comma is read as such: 5,5 is stored as 5.5.
    window->EditAlennus->setText(QStringLiteral("5,5"));
    // Drops earlier messages, so that the full list compared below holds only what the store
    // shows.
    presenter.clear();
    ASSERT_EQ(window->EntryEditor()->StoreContractPrice(), 0);
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{"Asiakkaan sopimushinta päivitetty."}));
    std::unique_ptr<COB1Asiahint> stored = FindCustomerPrice(customer, 1);
    ASSERT_NE(stored, nullptr);
    EXPECT_DOUBLE_EQ(stored->Hinta, 8.0);
    EXPECT_DOUBLE_EQ(stored->Alennus, 5.5);
    // Storing the price also marks the customer record as having contract prices.
    EXPECT_TRUE(CDAO3Asiakas::FindById(customer, 0)->Flags.HasContractPrices);

    // A second store asks before it writes over the price.
    Type(window->NumHinta, QStringLiteral("7"));
    presenter.Answer(kResultNo);
    // A declined store returns 1 and leaves the 8.00 as it was; an accepted one returns 0 and
    // writes 7.00.
    EXPECT_EQ(window->EntryEditor()->StoreContractPrice(), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Päivitetäänkö asiakkaan sopimushinta ?"));
    EXPECT_DOUBLE_EQ(FindCustomerPrice(customer, 1)->Hinta, 8.0);
    presenter.Answer(kResultYes);
    EXPECT_EQ(window->EntryEditor()->StoreContractPrice(), 0);
    EXPECT_DOUBLE_EQ(FindCustomerPrice(customer, 1)->Hinta, 7.0);
}

// The same window is reached by two routes, the menu registry and the opener used by the stage
// lists. The second is tried read-only and then for editing, with one request reused for both.
TEST_F(OrderTypingTest, TheMenuAndTheStageListsOpenTheWindow) {
    const ScopedOverride<SalesOrderEditorOpener> editorHook(RegisterSalesOrderEditor, {});
    RegisterSalesOrderWindows();
    const MenuWindowClass* windowClass = FindMenuWindowClass(ListWindowId::TEPxMyyntilaLA);
    ASSERT_NE(windowClass, nullptr);
    // The steps are a bit mask, so one bit is tested and others may be set beside it.
    EXPECT_NE(windowClass->steps & MenuStep::SalesOrderMenu, 0u);
    ASSERT_TRUE(static_cast<bool>(SalesOrderEditor()));

    // A stored order of the delivery-permission list, opened read-only.
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    order->Toimnimi = QStringLiteral("Listan asiakas");
    SalesDocuments::AddRow(*order, 1, 2);
    // Stored in state 10, the state that the request and its key name below.
    ASSERT_EQ(documents.Save(*order, 0, 10), 0);
    SalesOrderEditorRequest request;
    request.listState = 10;
    request.key = documents.Key(order->Key.Lista, 10);
    int closed = 0;
    // Both windows share this callback and counter, so the expected value is 1 after the first
    // close and 2 after the second.
    request.closed = [&closed] { ++closed; };
    // The caller does not own the window. The QPointer only watches it, and turns null once it has
    // deleted itself.
    QPointer<QWidget> shown = SalesOrderEditor()(request);
    ASSERT_FALSE(shown.isNull());
    auto* window = qobject_cast<TEPxMyyntilaLA*>(shown.data());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Muutetaan myyntitilausta : Listan asiakas"));
    EXPECT_EQ(window->Order().Rows[0]->Tuotenumero, QStringLiteral("T1"));
    // The request's editable flag was not set, so the save button is off.
    EXPECT_FALSE(window->BtnOK->isEnabled()) << "read-only";
    EXPECT_TRUE(window->MenuNHinta != nullptr);
    window->close();
    // The callback runs during close(), while the window itself goes only with the deferred delete
    // that follows.
    EXPECT_EQ(closed, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull()) << "the window frees itself";

    // Opened for editing, its save writes the key row through the list.
    std::vector<std::array<int, 2>> written;
    request.editable = true;
    // Takes over the writing of the key row and notes the two states it is called with; returning
    // 0 lets the save go on. Exactly one call with 10 and 10 is expected, as the order stays in
    // its list.
    request.keyRowWriter = [&written](BC1Myyntila&, int callerState, int targetState) {
        written.push_back({callerState, targetState});
        return 0;
    };
    QPointer<QWidget> editing = SalesOrderEditor()(request);
    ASSERT_FALSE(editing.isNull());
    auto* editor = qobject_cast<TEPxMyyntilaLA*>(editing.data());
    EXPECT_TRUE(editor->BtnOK->isEnabled());
    // The save asks before it writes, so the yes is queued ahead of the click.
    presenter.Answer(kResultYes);
    editor->BtnOK->click();
    EXPECT_EQ(written, (std::vector<std::array<int, 2>>{{10, 10}}));
    EXPECT_EQ(closed, 2) << "a document from a list closes after its save";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editing.isNull());
}

// F9 is refused for an interest invoice and stores nothing; F8 saves it as an invoice, and the
// window then hides.
TEST_F(OrderTypingTest, AnInterestInvoiceIsSavedOnlyAsAnInvoiceAndTellsItsCreator) {
    AddCustomer({501, QStringLiteral("Rakennus Oy")});
    auto window = NewOrderWindow();
    Type(window->EditToimasno, QStringLiteral("501"));
    window->MarkInterestInvoice();
    Press(window.get(), QKeySequence(Qt::Key_F2));
    // The fields are set, not typed, so the product number is not looked up; it matches no
    // product. StoreCurrentRow then copies the fields into the order's row.
    window->EditTuotenumero->setText(QStringLiteral("LASKU 12 KORKOAIKA"));
    window->NumMaara->SetValue(1);
    window->NumHinta->SetValue(4.5);
    window->StoreCurrentRow();
    Press(window.get(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(presenter.last().text, QStringLiteral("Toiminta ei ole mahdollinen !!!"));
    // Zero means that nothing was saved, so a number found after F8 must come from that second
    // save.
    EXPECT_EQ(window->SaveCommands()->Procedure().ListNumberAfterSave, 0);

    // Answers the choice of print kind with fixed values, so no dialog opens.
    window->SaveCommands()->ChoosePrintKind = [](QWidget*, bool) { return std::pair{2, 1}; };
    window->SaveCommands()->SetPrintHandOff(nullptr);
    presenter.Answer(kResultYes);
    window->BtnF8->click();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Tulostetaan lasku ?"));
    const std::int32_t list = window->SaveCommands()->Procedure().ListNumberAfterSave;
    ASSERT_NE(list, 0);
    EXPECT_EQ(window->InterestInvoiceSaved, 1);
    // Unlike the ordinary new order, which leaves an emptied window open, this save puts the
    // window away.
    EXPECT_FALSE(window->isVisible());
    // A key found in state 200 shows that the document was stored as an invoice.
    EXPECT_NE(documents.Key(list, 200).Lista, 0);
}

// Looking up a product that carries sales texts adds them below its row as comment rows, sorted by
// line number and limited to one kind of text.
TEST_F(OrderTypingTest, AProductsSalesTextsFollowItsRowAsCommentRows) {
    COB1Tuotteet product;
    product.TuoteID = 3;
    product.Ryhmaindex = QStringLiteral("RU");
    product.Tuotenumero = product.Tuoteindex = QStringLiteral("KIT-1");
    product.Tuotenimi = QStringLiteral("Asennussarja");
    product.Hinta1 = 99;
    // Marks the product as having texts, in step with the text rows added below.
    product.HasSalesTexts = 1;
    ASSERT_EQ(products->AppendObject(&product), 0);
    TDB1ATuottext texts(db(), false);
    Ready(texts);
    const struct {
        std::int16_t kind;
        std::int16_t line;
        const char* text;
    } lines[] = {{2, 1, "Ostotilauksen teksti"}, {1, 2, "Sisältää ruuvit"}, {1, 1, "Asennusohje mukana"}};
    for (const auto& line : lines) {
        COB1Tuottext row;
        row.TuoteID = 3;
        row.LajiID = line.kind;
        row.RiviID = line.line;
        row.Teksti = QString::fromUtf8(line.text);
        ASSERT_EQ(texts.AppendObject(&row), 0);
    }

    auto window = NewOrderWindow();
    Press(window.get(), QKeySequence(Qt::Key_F2));
    Type(window->EditTuotenumero, QStringLiteral("KIT-1"));
    // A reference to the window's own order, so the count at the end sees later changes as well.
    const BC1Myyntila& order = window->Order();
    ASSERT_EQ(order.Rows.size(), 3u);
    EXPECT_EQ(order.Rows[0]->Tuotenumero, QStringLiteral("KIT-1"));
    EXPECT_EQ(order.Rows[1]->CommentText, QStringLiteral("Asennusohje mukana"));
    EXPECT_EQ(order.Rows[2]->CommentText, QStringLiteral("Sisältää ruuvit"));
    EXPECT_EQ(window->CurrentRow(), 0) << "the product row is shown again";
    EXPECT_EQ(window->EditTuotenumero->text(), QStringLiteral("KIT-1"));

    // Looking the same product up again adds no second copy of its texts.
    window->EditTuotenumero->setText(QString());
    window->EntryEditor()->Lookup().RememberArmed = 1;
    Type(window->EditTuotenumero, QStringLiteral("KIT-1"));
    // Still the product row and its two texts; a second copy would have made five.
    EXPECT_EQ(order.Rows.size(), 3u);
}

TEST_F(OrderTypingTest, ThePriceWindowShowsTheRowsProduct) {
    auto window = NewOrderWindow();
    Press(window.get(), QKeySequence(Qt::Key_F2));
    EXPECT_TRUE(window->MenuNHinta->isEnabled());
    // A row without a product opens nothing.
    bool opened = false;
    // No answer is armed for this trigger, so a modal window opened here would wait for the user.
    window->MenuNHinta->trigger();
    Type(window->EditTuotenumero, QStringLiteral("AB-2"));
    QString shown;
    // Written without AnswerNextDialog because the dialog's class is not named here. The product
    // is found by looking for its number in any text field of the modal window.
    QTimer::singleShot(0, [&opened, &shown] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        opened = true;
        for (QLineEdit* field : modal->findChildren<QLineEdit*>())
            if (field->text() == QLatin1String("AB-2"))
                shown = field->text();
        // Closing ends the dialog's loop and lets the shortcut call below return.
        modal->close();
    });
    Press(window.get(), QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_TRUE(opened);
    EXPECT_EQ(shown, QStringLiteral("AB-2"));
    EXPECT_EQ(window->EditTuotenumero->text(), QStringLiteral("AB-2")) << "closing it changes nothing";
}

// "&Jälkitoimitus..." leaves part of a row for later: the shown total follows
// at once, whether the quantity was typed and left first or is still in its
// field, and leaving the row afterwards counts nothing twice.
TEST_F(OrderTypingTest, ABackOrderSplitByItsCommandCorrectsTheShownTotal) {
    // Each pass starts from a new window, so the totals begin at zero. The passes differ only in
    // whether the quantity has already been taken into the row when the command is given.
    for (const bool fieldLeft : {true, false}) {
        SCOPED_TRACE(fieldLeft);
        auto window = NewOrderWindow();
        Press(window.get(), QKeySequence(Qt::Key_F2));
        Type(window->EditTuotenumero, QStringLiteral("AB-1"));
        if (fieldLeft) {
            Type(window->NumMaara, QStringLiteral("5"));
            // 5 x 10.00 with 24 % VAT.
            EXPECT_NEAR(window->NumTilausyhtT->Value(), 62.0, 1e-9);
        } else {
            // Enters the field and types 5 but sends no focus-out, so the quantity is still only
            // text in the field. Type cannot be used, because it leaves the field.
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QCoreApplication::sendEvent(window->NumMaara, &in);
            window->NumMaara->selectAll();
            window->NumMaara->del();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
            QCoreApplication::sendEvent(window->NumMaara, &press);
        }
        AnswerNextDialog<TUIP3RiviJalktoim>([](TUIP3RiviJalktoim* dialog) {
            // The dialog starts from the full 5 on both passes, so the command has to pick up a
            // quantity that is still being typed.
            EXPECT_EQ(dialog->NumToimitetaan->text(), QStringLiteral("5,00"));
            dialog->NumToimitetaan->setText(QStringLiteral("3"));
            // setText does not emit textEdited, which Qt keeps for edits by the user. It is sent
            // by hand so that the dialog reacts as to typing: of the 5, 3 go now and 2 remain.
            emit dialog->NumToimitetaan->textEdited(dialog->NumToimitetaan->text());
            dialog->ButtonOk->click();
        });
        Press(window.get(), QKeySequence(Qt::CTRL | Qt::Key_J));
        EXPECT_DOUBLE_EQ(window->Order().Rows[0]->Maara, 3.0);
        EXPECT_DOUBLE_EQ(window->Order().Rows[0]->BackorderQuantity, 2.0);
        // 3 x 10.00 with 24 % VAT.
        EXPECT_NEAR(window->NumTilausyhtT->Value(), 37.2, 1e-9);
        EXPECT_NEAR(window->NumTilausyhtM->Value(), 37.2, 1e-9);
        // Stepping to the next row leaves the split one. If its amount were added again here, the
        // total would move away from 37.20.
        Press(window.get(), QKeySequence(Qt::Key_F3));
        EXPECT_NEAR(window->NumTilausyhtT->Value(), 37.2, 1e-9);
    }
}

// Saves what the screen shows when ORVEL_SCREENSHOTS names a folder (run
// under a real display to see the pickers over the window).
void SaveScreen(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("ORVEL_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // Lets pending paint and move events through, so the picture shows the current state.
    QCoreApplication::processEvents();
    QScreen* screen = window->screen();
    // The offscreen platform has no real screen to copy, so only the window is drawn. Elsewhere
    // the whole screen is taken, because pickers are top-level windows of their own and would be
    // missing from a grab of the order window.
    const QPixmap shot =
        QGuiApplication::platformName() == QLatin1String("offscreen") ? window->grab() : screen->grabWindow(0);
    shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Each picker is opened with F5, put under its field and closed without a pick. The checks are
// where the focus goes and that the list is destroyed.
TEST_F(OrderTypingTest, PickersOpenOverTheWindowAtTheirFieldAndCloseBackToIt) {
    RegisterCustomerWindows();
    InstallRegisterPickers();
    InstallCodeRegisterPickers();
    AddCustomer({501, QStringLiteral("Rakennus Oy")});
    AddCustomer({502, QStringLiteral("Sähkö Ky")});
    auto window = NewOrderWindow();
    window->resize(1000, 640);
    window->move(10, 10);
    // Makes the window the active one, as keyboard focus follows the active window.
    QApplication::setActiveWindow(window.get());
    Type(window->EditToimasno, QStringLiteral("501"));
    SaveScreen(window.get(), QStringLiteral("order_sales_page"));

    // The field F5 is pressed on, and the field a picker closed without a
    // pick returns to (none: the staff list leaves the focus where it is).
    struct Case {
        QWidget* field;
        int pickCode;
        QWidget* back;
        const char* screen;
    };
    // Terms and delivery terms return to the field they were opened from. The customer list is
    // opened from the invoicing name but returns to the invoicing number.
    for (const Case c :
         {Case{window->EditMyyja, ListWindowId::TUIL4Henkkunta, nullptr, "picker_staff"},
          Case{window->EditLaskuasiakas, ListWindowId::TUIL3Asiakas, window->EditLaskuasno, "picker_customer"},
          Case{window->EditMaksehtokd, ListWindowId::TUIL4Maksehto, window->EditMaksehtokd, "picker_terms"},
          Case{window->EditToimehto, ListWindowId::TUIL4Toimehto, window->EditToimehto, "picker_delivery_terms"}}) {
        c.field->setFocus();
        window->MenuF5->trigger();
        QPointer<QWidget> picker;
        // A picker is a visible top-level widget whose parent is this window. Each round frees its
        // list, so the next search cannot meet an old one.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window.get() && top->isVisible() && top->parentWidget() == window.get())
                picker = top;
        ASSERT_FALSE(picker.isNull()) << c.screen;
        picker->move(window->pos() + c.field->mapTo(window.get(), QPoint(0, c.field->height())));
        SaveScreen(window.get(), QString::fromLatin1(c.screen));
        // The focus is moved to a neutral field first. A picker that returns the focus must then
        // visibly move it, and the staff list must leave it here.
        window->EditTilausno->setFocus();
        // Tells the window that the list with this code was closed, without any pick being
        // reported.
        SendWindowMessage(window.get(), UM_CHILDCLOSED, c.pickCode);
        // The list is deleted later, not at once, so the pending delete is carried out before the
        // pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window->focusWidget(), c.back != nullptr ? c.back : window->EditTilausno) << c.screen;
        EXPECT_TRUE(picker.isNull()) << "the closed list is freed: " << c.screen;
    }

    // After four pickers have come and gone, the same window still takes a product row.
    Press(window.get(), QKeySequence(Qt::Key_F2));
    Type(window->EditTuotenumero, QStringLiteral("AB-1"));
    Type(window->NumMaara, QStringLiteral("4"));
    SaveScreen(window.get(), QStringLiteral("order_product_page"));
    SetPickerBuilders({});
}

} // namespace
} // namespace orvel::test
