/*
 * Saves sales documents into a test database and checks what each save does to stock, key rows,
 * row log, customer balance and record ids. A save is given the state the document comes from and
 * the state it goes to: the first decides what is undone, the second what is booked and which key
 * table holds it. Most tests go through the fixture's documents helper, while some set up
 * SalesDocumentSave directly to choose its products, stock booking or extra writes. The failure
 * tests take a snapshot with Everything before the save and expect the same snapshot after it. The
 * last test runs a second process that holds the order's header, and so checks the refusal between
 * two copies of the program.
 */
#include "sales/store/sales_document_save.h"

#include "core/message_presenter.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/second_copy.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using test::SalesDocuments;
using test::StockFigures;

using test::kCustomer;

class SalesDocumentSaveTest : public test::SalesStoreTest {
protected:
    SalesDocumentSaveTest() {
        // Both products start with 100 in stock. Product 1 also has a cost of 7.5, which a saved
        // row is later expected to carry.
        AddProduct(1, 100, 0, 7.5);
        AddProduct(2, 100);
    }

    // A new order of 5 of product 1 and a credit of 2 of product 2.
    std::unique_ptr<BC1Myyntila> FiveAndCreditOfTwo() {
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        // The invoice date 45000 is the date the rows are expected to take when saved into
        // receivables.
        order->Laskunumero = 1001;
        order->Laskupaiva = 45000;
        order->Nettopaiva = 45014;
        SalesDocuments::AddRow(*order, 1, 5);
        SalesDocuments::AddRow(*order, 2, -2);
        return order;
    }

    // Adds the customer's balance row alone. Loading an order therefore does not bring the
    // customer back, and a test that expects the balance to move sets the RecordId again after
    // each load.
    void AddCustomer(double balance) {
        TDB3Sidosdet details(&database(), true);
        DO3Sidosdet customer;
        customer.RecordId = kCustomer;
        customer.SALDO = balance;
        ASSERT_EQ(details.AppendObject(&customer), 0);
    }

    double Balance() {
        std::unique_ptr<DO3Sidosdet> found = CDAO3Sidosdet::FindById(kCustomer, 0, &database());
        // A missing customer gives -1, which cannot be mistaken for the balance of 0 that one test
        // starts from.
        return found ? found->SALDO : -1;
    }

    // One log row reduced to the fields the tests compare. The four quantities keep this order in
    // every expected list: ordered, delivered, back ordered, cancelled.
    struct Event {
        std::int32_t row;
        std::int16_t code;
        double ordered, delivered, backOrdered, cancelled;
        bool operator==(const Event&) const = default;
    };
    // Lets the test library print events readably when two lists differ; the letters T, D, J and P
    // stand before the quantities in the struct's order.
    friend std::ostream& operator<<(std::ostream& out, const Event& e) {
        return out << "{" << e.row << " " << e.code << " T" << e.ordered << " D" << e.delivered << " J" << e.backOrdered
                   << " P" << e.cancelled << "}";
    }

    // The log events of every row, by row id and time.
    std::vector<Event> Events() {
        // The log is opened anew at each call, so it shows what is stored at that moment. Reading
        // is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
        std::vector<Event> events;
        TDB3Myyntirivilog log(&database(), true);
        for (log.VEKTable.First(); !log.VEKTable.Eof(); log.VEKTable.Next()) {
            DO3Myynrivilog row;
            EXPECT_EQ(log.ReadInto(&row), 0);
            events.push_back(
                {row.RecordId, row.AKTIVITEETTI, row.MAARATILAT, row.MAARATOIM, row.MAARAJALK, row.MAARAPERUTTU});
        }
        return events;
    }

    // Definition rows: (row id, ordered).
    std::vector<std::pair<std::int32_t, double>> Definitions() {
        std::vector<std::pair<std::int32_t, double>> rows;
        TDB3Myyntirividef definitions(&database(), true);
        for (definitions.VEKTable.First(); !definitions.VEKTable.Eof(); definitions.VEKTable.Next()) {
            DO3Myynrivilog row;
            EXPECT_EQ(definitions.ReadInto(&row), 0);
            rows.emplace_back(row.RecordId, row.MAARATILAT);
        }
        return rows;
    }
};

TEST_F(SalesDocumentSaveTest, EachStageBooksItsStock) {
    // Figures are stock and reservation, given as if the product stood at 100 and 0 before the
    // save.
    struct Case {
        int state;
        std::int16_t laskulaji = 0;
        std::int16_t toiminta = 0;
        StockFigures first;  // 5 of product 1
        StockFigures second; // -2 of product 2
    };
    // Up to state 40 the order reserves its 5 and a credit reserves nothing. From 50 on the goods
    // leave, 100 - 5 = 95, and the credit returns 2, giving 102. The flags shift this: a returned
    // invoice books stock already at 40, and credited rows can be kept out of stock. State 100
    // books nothing unless Laskulaji is 5.
    const Case cases[] = {
        {10, 0, 0, {100, 5}, {100, 0}}, {20, 0, 0, {100, 5}, {100, 0}},
        {30, 0, 0, {100, 5}, {100, 0}}, {70, 0, 0, {100, 5}, {100, 0}},
        {40, 0, 0, {100, 5}, {100, 0}}, {40, 0, SalesKeyFlags::kReturnedInvoice, {95, 0}, {102, 0}},
        {50, 0, 0, {95, 0}, {102, 0}},  {50, 0, SalesKeyFlags::kCreditedRowsNotToStock, {95, 0}, {100, 0}},
        {100, 5, 0, {95, 0}, {102, 0}}, {100, 0, 0, {100, 0}, {100, 0}},
        {200, 0, 0, {95, 0}, {102, 0}}, {210, 0, 0, {95, 0}, {102, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " toiminta " << c.toiminta);
        // Stock is read before each case because the cases share one database and their bookings
        // pile up.
        const StockFigures before1 = documents.Stock(1);
        const StockFigures before2 = documents.Stock(2);
        std::unique_ptr<BC1Myyntila> order = FiveAndCreditOfTwo();
        order->Key.Laskulaji = c.laskulaji;
        order->Key.Toiminta = c.toiminta;
        ASSERT_EQ(documents.Save(*order, 0, c.state), 0);
        const StockFigures after1 = documents.Stock(1);
        const StockFigures after2 = documents.Stock(2);
        // Turns the change into figures that start from 100 and 0. By the sixth case five orders
        // have reserved 25 in all; stock goes from 100 to 95 and the reservation stays at 25,
        // which gives {95, 0}.
        EXPECT_EQ((StockFigures{after1.stock - before1.stock + 100, after1.reserved - before1.reserved}), c.first);
        EXPECT_EQ((StockFigures{after2.stock - before2.stock + 100, after2.reserved - before2.reserved}), c.second);
        EXPECT_EQ(documents.Key(order->Key.Lista, c.state).Lista, order->Key.Lista);
    }
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(SalesDocumentSaveTest, AStageMoveUndoesWhatTheOldStageBooked) {
    struct Case {
        int from, to;
        StockFigures first;
    };
    // Undoing and booking show in the sums. From 50 to 200 the 5 come back and leave again, so 95
    // and not 90; from 10 to 20 the reservation stays 5 and not 10; from 30 to 100 it is released
    // and nothing new is booked.
    const Case cases[] = {
        {10, 50, {95, 0}}, {10, 30, {100, 5}}, {30, 100, {100, 0}}, {50, 200, {95, 0}}, {10, 20, {100, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const StockFigures before = documents.Stock(1);
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        SalesDocuments::AddRow(*order, 1, 5);
        order->Laskunumero = 1002;
        ASSERT_EQ(documents.Save(*order, 0, c.from), 0);
        // The move starts from a loaded document, as its rows and key must match what the old
        // stage stored for the reversal to be right.
        std::unique_ptr<BC1Myyntila> loaded = documents.Load(order->Key.Lista, c.from);
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(documents.Save(*loaded, c.from, c.to), 0);
        const StockFigures after = documents.Stock(1);
        EXPECT_EQ((StockFigures{after.stock - before.stock + 100, after.reserved - before.reserved}), c.first);
        // The key row has moved: never in both tables.
        EXPECT_EQ(documents.Key(order->Key.Lista, c.to).Lista, order->Key.Lista);
        if (c.from != c.to) {
            EXPECT_EQ(documents.Key(order->Key.Lista, c.from).Lista, 0);
        }
        std::unique_ptr<BC1Myyntila> moved = documents.Load(order->Key.Lista, c.to);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->Tila, c.to);
        EXPECT_EQ(moved->Rows.size(), 1u);
    }
}

TEST_F(SalesDocumentSaveTest, RowsKeepTheirCostsFactorsAndInvoiceDate) {
    std::unique_ptr<BC1Myyntila> order = FiveAndCreditOfTwo();
    // A row with product 0 has no product to take a cost from, so the 3.25 must survive the save.
    BC1Myynrivi& free = SalesDocuments::AddRow(*order, 0, 1);
    free.Ostohinta = 3.25;
    ASSERT_EQ(documents.Save(*order, 0, 200), 0);
    std::unique_ptr<BC1Myyntila> loaded = documents.Load(order->Key.Lista, 200);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Rows.size(), 3u);
    // The booking cost of product 1; the row without product keeps its own.
    EXPECT_DOUBLE_EQ(loaded->Rows[0]->Ostohinta, 7.5);
    EXPECT_DOUBLE_EQ(loaded->Rows[2]->Ostohinta, 3.25);
    EXPECT_DOUBLE_EQ(loaded->Rows[0]->Kerroin, FimPerEur);
    EXPECT_DOUBLE_EQ(loaded->Rows[1]->Kerroin, -FimPerEur);
    for (const std::unique_ptr<BC1Myynrivi>& row : loaded->Rows)
        EXPECT_EQ(row->Paiva, 45000);

    // Saved again in its own stage, the credit row's factor stays negative.
    std::unique_ptr<BC1Myyntila> again = documents.Load(order->Key.Lista, 200);
    // The factor read back is already negative. A save that simply turned the sign of credit rows
    // would make it positive here.
    ASSERT_EQ(documents.Save(*again, 200, 200), 0);
    EXPECT_DOUBLE_EQ(documents.Load(order->Key.Lista, 200)->Rows[1]->Kerroin, -FimPerEur);
}

TEST_F(SalesDocumentSaveTest, AFailedStockUpdateIsAskedAfterTheRollbackAndNoStoresNothing) {
    // The snapshot is compared after the failure, since product 1 is booked before the missing
    // product 99 stops the save.
    const auto before = Everything();
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    SalesDocuments::AddRow(*order, 1, 2);
    SalesDocuments::AddRow(*order, 99, 1); // no such product
    // Yes tries the whole save again, which fails in the same way, and No gives up. That is why
    // the question appears twice and the save returns an error.
    presenter.Answer({kResultYes, kResultNo});
    EXPECT_NE(documents.Save(*order, 0, 10), 0);
    const QString question = "T99 Tuote 99\nVarastosaldon päivitys ei onnistunut.\nYritetäänkö uudestaan ?";
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{question, question}));
    EXPECT_EQ(Everything(), before) << "product 1 keeps no reservation of an order that was not stored";
    // Row ids given during the save are taken back too. A row that kept its id would look stored
    // at the next attempt.
    EXPECT_EQ(order->Rows[0]->MyynriviID, 0);

    // Without the row the order is stored with its reservation.
    order->Rows.pop_back();
    presenter.clear();
    ASSERT_EQ(documents.Save(*order, 0, 10), 0);
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_EQ(documents.Stock(1), (StockFigures{100, 2}));
}

TEST_F(SalesDocumentSaveTest, AStoredRowWhoseProductIsGoneIsNamedWhenRead) {
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    SalesDocuments::AddRow(*order, 99, 1); // no such product
    SalesDocuments::AddRow(*order, 1, 2);
    // The service is used directly here, so the totals are computed first, with the same pair of
    // states as the save.
    order->CalcTotals(0, 10);
    SalesDocumentSave save(&database(), db());
    save.SetProducts(products.get());
    // With stock booking on, the missing product would stop the save, as in the test above, and
    // there would be no stored row to read.
    save.SetBookStock(false);
    ASSERT_EQ(save.Save(*order, 0, 10), 0);

    std::unique_ptr<BC1Myyntila> loaded = documents.Load(order->Key.Lista, 10);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, "Tuotetta ei löydy ?\nT99");
    // The row itself is kept and loaded; just its product data stays empty. The next row is
    // unaffected.
    EXPECT_EQ(loaded->Rows[0]->Product.TuoteID, 0);
    EXPECT_EQ(loaded->Rows[1]->Product.TuoteID, 1);
}

TEST_F(SalesDocumentSaveTest, TheRowLogFollowsEachRowThroughTheStages) {
    // A new order into 10: definition and "ordered".
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    SalesDocuments::AddRow(*order, 1, 5);
    SalesDocuments::AddRow(*order, 2, 4);
    ASSERT_EQ(documents.Save(*order, 0, 10), 0);
    const std::int32_t list = order->Key.Lista;
    // Ids exist only once the order has been saved, so they are read after the save and then serve
    // to recognise the rows in the log.
    const std::int32_t a = order->Rows[0]->MyynriviID;
    const std::int32_t b = order->Rows[1]->MyynriviID;
    ASSERT_NE(a, 0);
    EXPECT_EQ(Definitions(), (std::vector<std::pair<std::int32_t, double>>{{a, 5}, {b, 4}}));
    EXPECT_EQ(Events(), (std::vector<Event>{{a, 10, 5, 0, 0, 0}, {b, 10, 4, 0, 0, 0}}));

    // Saved again unchanged: nothing; a changed quantity; a reduced one with
    // the rest cancelled; a removed row.
    std::unique_ptr<BC1Myyntila> same = documents.Load(list, 10);
    ASSERT_EQ(documents.Save(*same, 10, 10), 0);
    EXPECT_EQ(Events().size(), 2u);
    std::unique_ptr<BC1Myyntila> changed = documents.Load(list, 10);
    // The 5 ordered are split into 3 delivered and 2 cancelled. The log gets two events for it:
    // code 10 with the new quantity and code 998 with the cancelled 2.
    changed->Rows[0]->Maara = 3;
    changed->Rows[0]->CancelledQuantity = 2;
    // A removed row has to be handed over in RemovedRows for the save to log it, here as code 999
    // with all 4 cancelled. The move leaves a null pointer in Rows, which must be dropped before
    // saving.
    changed->RemovedRows.push_back(std::move(changed->Rows[1]));
    changed->Rows.pop_back();
    ASSERT_EQ(documents.Save(*changed, 10, 10), 0);
    // Events come sorted by row id first, so row b's events follow a's although some were written
    // earlier. The number of definitions stays at 2: a removed row keeps its own.
    EXPECT_EQ(Events(), (std::vector<Event>{{a, 10, 5, 0, 0, 0},
                                            {a, 10, 5, 3, 0, 0},
                                            {a, 998, 5, 0, 0, 2},
                                            {b, 10, 4, 0, 0, 0},
                                            {b, 999, 4, 0, 0, 4}}));
    EXPECT_EQ(Definitions().size(), 2u);
}

TEST_F(SalesDocumentSaveTest, DirectSavesBackOrdersAndCancellationsAreLogged) {
    // The four numbers of an event are ordered, delivered, back ordered and cancelled, without the
    // row id, which is known only after the save.
    struct Case {
        int state;
        bool cancelled;
        std::vector<std::pair<std::int16_t, std::array<double, 4>>> events;
        bool definition;
    };
    // A direct save into 50 logs the order and the delivery together, codes 10 and 40. A back
    // order in 20 logs its 5 as back ordered with nothing ordered, and has no definition. State 70
    // is the reverse: a definition without events.
    const Case cases[] = {
        {50, false, {{10, {5, 5, 0, 0}}, {40, {5, 5, 0, 0}}}, true},
        {20, false, {{20, {0, 0, 5, 0}}}, false},
        {100, true, {{10, {5, 5, 0, 0}}, {999, {5, 5, 0, 5}}}, true},
        {70, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state);
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        SalesDocuments::AddRow(*order, 0, 5);
        order->Cancelled = c.cancelled;
        // The log grows from case to case, so the events past this count are taken as the new
        // ones. This works because events are sorted by row id and later rows get higher ids.
        const std::size_t eventsBefore = Events().size();
        const std::size_t definitionsBefore = Definitions().size();
        ASSERT_EQ(documents.Save(*order, 0, c.state), 0);
        const std::int32_t id = order->Rows[0]->MyynriviID;
        std::vector<Event> expected;
        for (const auto& [code, q] : c.events)
            expected.push_back({id, code, q[0], q[1], q[2], q[3]});
        const std::vector<Event> all = Events();
        EXPECT_EQ(std::vector<Event>(all.begin() + static_cast<std::ptrdiff_t>(eventsBefore), all.end()), expected);
        EXPECT_EQ(Definitions().size() - definitionsBefore, c.definition ? 1u : 0u);
    }
}

TEST_F(SalesDocumentSaveTest, AnInvoiceEnteringReceivablesRaisesTheBalanceOnce) {
    AddCustomer(100);
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    order->InvoicingCustomer->RecordId = kCustomer;
    order->Laskunumero = 1003;
    // The total is 2 x 10 x 1.24 = 24.8, so the balance goes from 100 to 124.8. Had the save into
    // 40 raised it as well, the balance would be 149.6.
    SalesDocuments::AddRow(*order, 1, 2); // 2 x 10 + 24 % VAT
    ASSERT_EQ(documents.Save(*order, 0, 40), 0);
    std::unique_ptr<BC1Myyntila> invoice = documents.Load(order->Key.Lista, 40);
    // The customer has only its balance row here, so loading leaves it empty.
    invoice->InvoicingCustomer->RecordId = kCustomer;
    ASSERT_EQ(documents.Save(*invoice, 40, 200), 0);
    EXPECT_DOUBLE_EQ(Balance(), 124.8);
    EXPECT_EQ(documents.Stock(1), (StockFigures{98, 0}));

    // Recomputed in receivables: header and rows only.
    const SalesKeyRecord key = documents.Key(order->Key.Lista, 200);
    std::unique_ptr<BC1Myyntila> again = documents.Load(order->Key.Lista, 200);
    ASSERT_EQ(documents.Save(*again, 200, 200), 0);
    EXPECT_DOUBLE_EQ(Balance(), 124.8);
    EXPECT_EQ(documents.Stock(1), (StockFigures{98, 0}));
    const SalesKeyRecord after = documents.Key(order->Key.Lista, 200);
    EXPECT_EQ(std::memcmp(&key, &after, sizeof key), 0);
}

// A failure after any step of a stage move leaves every table as it was and
// the order in memory as it was loaded.
TEST_F(SalesDocumentSaveTest, AFailureAfterAnyStepLeavesNothingHalfWritten) {
    AddCustomer(0);
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    order->InvoicingCustomer->RecordId = kCustomer;
    order->Laskunumero = 1004;
    SalesDocuments::AddRow(*order, 1, 5);
    // A comment row between two product rows makes the save handle a row without stock in the
    // middle of the document.
    SalesDocuments::AddComment(*order, "Huom");
    SalesDocuments::AddRow(*order, 2, 1);
    ASSERT_EQ(documents.Save(*order, 0, 10), 0);
    const std::int32_t list = order->Key.Lista;

    // The step is passed to the save as the point where it is to fail. Each round begins with a
    // fresh load, so no round depends on how the one before it ended.
    for (const SalesSaveStep step : {SalesSaveStep::StockReversal, SalesSaveStep::StockBooking, SalesSaveStep::Rows,
                                     SalesSaveStep::Header, SalesSaveStep::KeyRow, SalesSaveStep::Balance}) {
        SCOPED_TRACE(static_cast<int>(step));
        const auto before = Everything();
        const double balance = Balance();
        std::unique_ptr<BC1Myyntila> loaded = documents.Load(list, 10);
        ASSERT_NE(loaded, nullptr);
        loaded->InvoicingCustomer->RecordId = kCustomer;
        // A changed quantity and an added row make the save both update and insert rows, so the
        // rollback has both to undo.
        loaded->Rows[0]->Maara = 4;
        loaded->Rows.push_back(std::make_unique<BC1Myynrivi>(std::uint8_t{1}));
        loaded->Rows.back()->Tuoteindex = 2;
        loaded->Rows.back()->Maara = 1;
        // The save changes the key in memory while it works, so a copy is needed to show that it
        // is restored. The state must also be back at 10 and the new row's id at 0.
        const SalesKeyRecord keyBefore = loaded->Key;
        EXPECT_EQ(documents.Save(*loaded, 10, 200, step), 1);
        EXPECT_EQ(Everything(), before);
        EXPECT_DOUBLE_EQ(Balance(), balance);
        EXPECT_EQ(std::memcmp(&loaded->Key, &keyBefore, sizeof keyBefore), 0);
        EXPECT_EQ(loaded->Tila, 10);
        EXPECT_EQ(loaded->Rows.back()->MyynriviID, 0);
    }
    // Without a failure the same save goes through.
    std::unique_ptr<BC1Myyntila> loaded = documents.Load(list, 10);
    loaded->InvoicingCustomer->RecordId = kCustomer;
    ASSERT_EQ(documents.Save(*loaded, 10, 200), 0);
    EXPECT_DOUBLE_EQ(Balance(), 74.4); // 5 x 10 + 1 x 10, with VAT
    EXPECT_EQ(documents.Key(list, 10).Lista, 0);
    EXPECT_EQ(documents.Key(list, 200).Lista, list);
    EXPECT_EQ(documents.Stock(1), (StockFigures{95, 0}));
}

// A service kept for many saves (a list run) keeps its tables open between
// them: a failed save leaves nothing behind for the next one, and saves and
// stage moves after it go through as if each were the first.
TEST_F(SalesDocumentSaveTest, OneServiceSavesDocumentAfterDocument) {
    SalesDocumentSave save(&database(), db());
    save.SetProducts(products.get());
    int outcome = 1;
    // The callback reads outcome by reference, so one service can be made to fail first and
    // succeed later. A value other than 0 fails the save, and the save returns it.
    save.SetWritesInTransaction([&](BC1Myyntila&) { return outcome; });

    const auto before = Everything();
    std::unique_ptr<BC1Myyntila> failed = FiveAndCreditOfTwo();
    failed->CalcTotals(0, 10);
    EXPECT_EQ(save.Save(*failed, 0, 10), 1);
    EXPECT_EQ(Everything(), before);

    outcome = 0;
    std::vector<std::unique_ptr<BC1Myyntila>> orders;
    for (int i = 0; i < 3; ++i) {
        orders.push_back(FiveAndCreditOfTwo());
        orders.back()->CalcTotals(0, 10);
        ASSERT_EQ(save.Save(*orders.back(), 0, 10), 0);
    }
    // The orders are moved on without being loaded again, so a successful save has to leave the
    // object matching its new stage, ready to be the starting point of the next move.
    ASSERT_EQ(save.Save(*orders[1], 10, 30), 0);
    ASSERT_EQ(save.Save(*orders[1], 30, 10), 0);
    ASSERT_EQ(save.Save(*orders[2], 10, 50), 0);

    for (std::size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(i);
        const std::int32_t list = orders[i]->Key.Lista;
        const int state = i == 2 ? 50 : 10;
        EXPECT_EQ(documents.Key(list, state).Lista, list);
        // Looks in the table that the order must not be in: the one it left at 10 for the third
        // order, and 30 for the others, which the second order visited and left.
        EXPECT_EQ(documents.Key(list, i == 2 ? 10 : 30).Lista, 0);
        std::unique_ptr<BC1Myyntila> loaded = documents.Load(list, state);
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->Rows.size(), 2u);
        EXPECT_DOUBLE_EQ(loaded->Rows[0]->Maara, 5);
        EXPECT_DOUBLE_EQ(loaded->Rows[1]->Maara, -2);
    }
    // Two orders reserve 5 each; the third took its 5 and its credit of 2.
    EXPECT_EQ(documents.Stock(1), (StockFigures{95, 10}));
    EXPECT_EQ(documents.Stock(2), (StockFigures{102, 0}));
    EXPECT_EQ(presenter.count(), 0);
}

// A combined invoice closes its sources in the same transaction: both or neither.
TEST_F(SalesDocumentSaveTest, WritesGivenToTheSaveStandOrFallWithIt) {
    std::unique_ptr<BC1Myyntila> source = documents.NewOrder();
    SalesDocuments::AddRow(*source, 0, 1);
    ASSERT_EQ(documents.Save(*source, 0, 30), 0);
    const std::int32_t sourceList = source->Key.Lista;

    // The failing round runs first, since a successful one removes the source's key for good and
    // leaves nothing to compare.
    for (const int outcome : {1, 0}) {
        SCOPED_TRACE(outcome);
        const auto before = Everything();
        std::unique_ptr<BC1Myyntila> invoice = documents.NewOrder();
        SalesDocuments::AddRow(*invoice, 0, 1);
        invoice->CalcTotals(0, 40);
        SalesDocumentSave save(&database(), db());
        save.SetProducts(products.get());
        save.SetWritesInTransaction([&](BC1Myyntila&) {
            // Runs inside the save's transaction, so the deletion is rolled back with it. An error
            // from the deletion itself takes precedence over the chosen outcome.
            const int closed = DeleteSalesKey(30, sourceList, db());
            return closed != 0 ? closed : outcome;
        });
        EXPECT_EQ(save.Save(*invoice, 0, 40), outcome);
        if (outcome != 0) {
            EXPECT_EQ(Everything(), before);
            EXPECT_EQ(documents.Key(sourceList, 30).Lista, sourceList);
        } else {
            EXPECT_EQ(documents.Key(sourceList, 30).Lista, 0);
            EXPECT_EQ(documents.Key(invoice->Key.Lista, 40).Lista, invoice->Key.Lista);
        }
    }
}

// The order window's editing layer books no stock; a stage list that holds
// the key row on its own table writes it itself.
TEST_F(SalesDocumentSaveTest, CallersChooseTheStockBookingAndTheKeyRowWriter) {
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    SalesDocuments::AddRow(*order, 1, 5);
    order->CalcTotals(0, 10);
    SalesDocumentSave save(&database(), db());
    save.SetBookStock(false);
    std::vector<std::pair<int, int>> keyWrites;
    // With a writer set, the save leaves the key row to it. The writer must insert it, or the
    // order could not be found again; it also receives both states and is called once.
    save.SetKeyRowWriter([&](BC1Myyntila& saved, int callerState, int targetState) {
        keyWrites.emplace_back(callerState, targetState);
        return InsertSalesKey(targetState, &saved.Key, db());
    });
    ASSERT_EQ(save.Save(*order, 0, 10), 0);
    EXPECT_EQ(keyWrites, (std::vector<std::pair<int, int>>{{0, 10}}));
    EXPECT_EQ(documents.Stock(1), (StockFigures{100, 0}));
    ASSERT_NE(documents.Load(order->Key.Lista, 10), nullptr);

    // A writer that fails fails the save.
    std::unique_ptr<BC1Myyntila> loaded = documents.Load(order->Key.Lista, 10);
    loaded->CalcTotals(10, 30);
    // A new service with stock booking left on, so the failing writer must undo the stock and rows
    // written before it as well.
    SalesDocumentSave refused(&database(), db());
    refused.SetProducts(products.get());
    refused.SetKeyRowWriter([](BC1Myyntila&, int, int) { return 1; });
    const auto before = Everything();
    EXPECT_EQ(refused.Save(*loaded, 10, 30), 1);
    EXPECT_EQ(Everything(), before);
}

TEST_F(SalesDocumentSaveTest, ADocumentWithTooManyVatRatesIsNotSaved) {
    // Gives the codes different rates, so that no two fall together.
    for (int code = 0; code < kVatRateEntries; ++code)
        VatRateTable[static_cast<std::size_t>(code)] = {static_cast<double>(code + 1), 0.0};
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    // Makes eleven rows with the rates 1 % to 11 %, stored in tenths as 10 to 110. The save
    // refuses the document with a message and leaves the tables as they were.
    for (int rate = 1; rate <= 11; ++rate)
        SalesDocuments::AddRow(*order, 1, 1).Maksalvpros = static_cast<std::int16_t>(rate * 10);
    const auto before = Everything();
    EXPECT_EQ(documents.Save(*order, 0, 10), 1);
    EXPECT_EQ(presenter.last().text, VatOverflowMessage());
    EXPECT_EQ(Everything(), before);
}

// The other copy: holds the header of the list until told to let go.
// Where writers take turns, rows that need a new block of ids take it inside
// the save's own transaction, so the save commits once: a failed save leaves
// the counter as it was, and the ids the next save gives its rows are past
// those another copy took meanwhile.
TEST_F(SalesDocumentSaveTest, RowIdsNeedingANewBlockMoveTheCounterWithTheSave) {
    TVEK3Database& db = database();
    if (!db.RecordIdsInTransaction())
        GTEST_SKIP() << "the server's counter deals blocks without a transaction";
    constexpr std::int32_t kBlock = TVEK3Database::kRecordIdBlock;
    // The block keeps one id, which the new order's list number takes
    // before the save's transaction: the rows need a new block.
    ASSERT_NE(db.NewRecordIds(kBlock), 0);
    ASSERT_NE(db.NewRecordIds(kBlock - 1), 0);
    const std::int64_t end = db.RecordIdsEnd();
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    order->Laskunumero = 1005;
    for (int i = 0; i < 20; ++i)
        SalesDocuments::AddRow(*order, 1 + i % 2, 1);
    const auto before = Everything();

    // Fails after the rows are written, which is when the new block has already been taken. The
    // counter and the row ids must both return to their former values.
    EXPECT_EQ(documents.Save(*order, 0, 10, SalesSaveStep::Rows), 1);
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(db.RecordIdsEnd(), end) << "the block's reservation went with the rollback";
    for (const std::unique_ptr<BC1Myynrivi>& row : order->Rows)
        EXPECT_EQ(row->MyynriviID, 0);

    TVEK3Database other;
    other.Connect(store.path(), store.path() + "/work");
    // A second connection to the same data gets its block from exactly where the counter stood, so
    // the rolled back block is dealt out again without a gap.
    EXPECT_EQ(other.NewRecordIds(kBlock), end);

    ASSERT_EQ(documents.Save(*order, 0, 10), 0);
    // One block went to the other copy and one to this save. The rows' ids therefore start at end
    // + kBlock and run on in row order.
    EXPECT_EQ(db.RecordIdsEnd(), end + 2 * kBlock);
    for (std::size_t i = 0; i < order->Rows.size(); ++i)
        EXPECT_EQ(order->Rows[i]->MyynriviID, end + kBlock + static_cast<std::int64_t>(i));
}

// The second process of the next test. Run on its own it has no partner to talk to, so it is
// skipped.
TEST(SalesDocumentSaveCopies, ChildHoldsTheHeader) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    test::SalesCopy copy(test::SecondCopyArg("dir"), QStringLiteral("MATTI"));
    TDB1AMyyntila headers(copy.older.get(), true);
    if (!headers.LocateInt("Myyntilista", test::SecondCopyArg("list").toInt())) {
        // The parent waits for "locked", so any other word makes it fail instead of going on
        // without a held header.
        test::SayToParent("missing");
        return;
    }
    // The edit holds the header row. The parent is told after that, and waiting for its answer
    // keeps the row held while the parent tries to save.
    headers.VEKTable->Edit();
    test::SayToParent("locked");
    test::HearFromParent();
}

TEST_F(SalesDocumentSaveTest, ASecondCopySavingTheSameOrderIsRefusedWithTheHoldersName) {
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    SalesDocuments::AddRow(*order, 1, 5);
    ASSERT_EQ(documents.Save(*order, 0, 10), 0);
    const std::int32_t list = order->Key.Lista;
    const auto before = Everything();

    test::SecondCopy child("SalesDocumentSaveCopies.ChildHoldsTheHeader",
                           {{"dir", store.path()}, {"list", QString::number(list)}});
    // The parent must wait here: saving before the child holds the header would succeed and leave
    // nothing to refuse.
    child.Expect("locked");
    // Loading works while the other copy holds the header; it is the save that is refused.
    std::unique_ptr<BC1Myyntila> loaded = documents.Load(list, 10);
    ASSERT_NE(loaded, nullptr);
    presenter.clear();
    EXPECT_EQ(documents.Save(*loaded, 10, 50), 1);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_TRUE(presenter.last().text.startsWith("Tiedot käytössä !!!")) << presenter.last().text.toStdString();
    EXPECT_TRUE(presenter.last().text.contains("MATTI")) << presenter.last().text.toStdString();
    EXPECT_EQ(Everything(), before);
    child.Say("release");
    // Waits for the child to end, so the header is surely free before the save is tried again.
    EXPECT_EQ(child.Finish(), 0);

    // The same loaded order is saved, which shows that the refusal left it intact. Its reservation
    // of 5 is released and the goods leave, giving 95 and 0.
    EXPECT_EQ(documents.Save(*loaded, 10, 50), 0);
    EXPECT_EQ(documents.Stock(1), (StockFigures{95, 0}));
}

} // namespace
} // namespace orvel
