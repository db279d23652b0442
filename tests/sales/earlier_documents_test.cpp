/*
 * Checks what is done with sales documents that are taken up again: back-order rows moved into a
 * new order, an invoice turned into a credit note, an order copied as new, and a run that invoices
 * a group of customers. A back-order pick has two steps. Picking only marks the new order's rows
 * with the list and row they come from, and saving the order then moves the stored rows and their
 * reservations in the same transaction. Snapshots of the whole store around a step show that a
 * pick, a failed save or a refused save changed nothing.
 */
#include "sales/earlier_documents/back_order_rows.h"
#include "sales/earlier_documents/earlier_document_operations.h"
#include "sales/earlier_documents/repeat_invoicing.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "data/parties/party_objects.h"
#include "data/reports/report_criteria.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/scripted_presenter.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace orvel {
namespace {

using test::SalesDocuments;
using test::StockFigures;

using test::kCustomer;

// The order window as a pick sees it: a current row, a product number field,
// and F3 appending an empty row at the end as the window does.
class FakePickTarget final : public BackOrderPickTarget {
public:
    // Keeps a reference, so the order must outlive the target. An order without rows gets an empty
    // one, because the current row index starts at 0 and has to point at something.
    explicit FakePickTarget(BC1Myyntila& order) : order_(order) {
        if (order_.Rows.empty())
            order_.Rows.push_back(std::make_unique<BC1Myynrivi>());
    }
    BC1Myyntila& Order() override { return order_; }
    int CurrentRowIndex() override { return current; }
    QString ProductNumberField() override { return numberField; }
    void ShowPickedRow() override { ++shown; }
    // Appends only when the current row is the last, so two picks into a new order leave three
    // rows, the third empty.
    void NextRow() override {
        if (current + 1 >= static_cast<int>(order_.Rows.size()))
            order_.Rows.push_back(std::make_unique<BC1Myynrivi>());
        ++current;
    }

    int current = 0;
    QString numberField;
    int shown = 0;

private:
    BC1Myyntila& order_;
};

class BackOrderPickTest : public test::SalesStoreTest {
protected:
    BackOrderPickTest() {
        AddProduct(1, 100);
        AddProduct(2, 100);
        // A back order of 3 of product 1 and 2 of product 2 for the customer.
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        order->DeliveryCustomer->RecordId = kCustomer;
        SalesDocuments::AddRow(*order, 1, 3);
        SalesDocuments::AddRow(*order, 2, 2);
        // Saving as a back order reserves without lowering the stock: product 1 then shows {100,
        // 3}. EXPECT is used because the fatal ASSERT macros do not compile in a constructor.
        EXPECT_EQ(documents.Save(*order, 0, SalesState::kBackOrders), 0);
        backList = order->Key.Lista;
    }

    // What the picker lists for the customer, as the picker hands it over.
    std::vector<PickedBackOrderRow> Listed() {
        // The work table has to be prepared before Build fills it for one customer, and Ready is
        // checked before any row is read.
        TDR3Asiakjalk table(&database());
        table.PrepareWorkTable(QStringLiteral("RAP218"), 1);
        table.Build(kCustomer, db());
        EXPECT_EQ(table.Ready, 1);
        std::vector<PickedBackOrderRow> rows;
        DO3Raportti row;
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next()) {
            EXPECT_EQ(table.ReadInto(&row), 0);
            // The order of the members is list, row, product, quantity: LUKU1 arrives as the
            // product and SUMMA1 as the quantity.
            rows.push_back({row.LISTA, row.RIVI, row.LUKU1, row.SUMMA1});
        }
        return rows;
    }

    // Counts by list number alone, whatever stage the list is in, so the same helper serves the
    // back order and the order that took its rows.
    int StoredRowsOf(std::int32_t list) {
        TDB1AMyynrivi rows(db(), true);
        rows.SetRangeInt(list);
        int count = 0;
        for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next())
            ++count;
        return count;
    }

    // A new order holding the picked rows of the back order.
    std::unique_ptr<BC1Myyntila> OrderOfPickedRows() {
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        order->DeliveryCustomer->RecordId = kCustomer;
        FakePickTarget target(*order);
        // The empty braces stand for the callback that tells the picker which rows to drop; a pick
        // has to work without one.
        EXPECT_EQ(PickBackOrderRows(Listed(), target, {}, db(), products.get()), 2);
        // The empty row F3 left at the end is not saved.
        order->Rows.pop_back();
        return order;
    }

    // Receives the message boxes, so a test can count them and compare their texts.
    test::ScriptedPresenter boxes;
    std::int32_t backList = 0;
};

TEST_F(BackOrderPickTest, PickerListsEveryStoredRowOfTheCustomersBackOrders) {
    const std::vector<PickedBackOrderRow> rows = Listed();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].list, backList);
    EXPECT_EQ(rows[0].product, 1);
    EXPECT_DOUBLE_EQ(rows[0].quantity, 3);
    EXPECT_EQ(rows[1].product, 2);

    TDR3Asiakjalk other(&database());
    other.PrepareWorkTable(QStringLiteral("RAP218"), 1);
    // This customer has no back orders: the table is built all the same and is at its end at once.
    other.Build(kCustomer + 1, db());
    other.VEKTable.First();
    EXPECT_TRUE(other.VEKTable.Eof());
}

TEST_F(BackOrderPickTest, PickThatIsNeverSavedLeavesTheBackOrderAndItsReservations) {
    const auto before = Everything();
    std::unique_ptr<BC1Myyntila> order = OrderOfPickedRows();
    ASSERT_EQ(order->Rows.size(), 2u);
    EXPECT_EQ(order->Rows[0]->Tuoteindex, 1);
    EXPECT_DOUBLE_EQ(order->Rows[0]->Maara, 3);
    EXPECT_EQ(order->Rows[0]->Paiva, 0);
    EXPECT_EQ(order->Rows[0]->Product.TuoteID, 1);
    // The stock check after the pick does not count the reservation that moves with the row.
    EXPECT_DOUBLE_EQ(order->Rows[0]->Product.Varattu, 0);
    EXPECT_EQ(Everything(), before);

    // Emptying the window for a new order drops the picks with the rows.
    order->Clear();
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(documents.Stock(1), (StockFigures{100, 3}));
}

TEST_F(BackOrderPickTest, SavedPickMovesRowsAndReservationsInTheOrdersTransaction) {
    std::unique_ptr<BC1Myyntila> order = OrderOfPickedRows();
    // Taken after the pick, so it is the state that a failed save has to bring back.
    const auto before = Everything();

    // A save that fails after its rows were written leaves the back order whole.
    EXPECT_NE(documents.Save(*order, 0, SalesState::kProcessed, SalesSaveStep::Rows), 0);
    EXPECT_EQ(Everything(), before);
    // The mark survives the failed save, which is what lets the same order be saved successfully
    // next.
    EXPECT_EQ(order->Rows[0]->TakenFromList, backList);

    ASSERT_EQ(documents.Save(*order, 0, SalesState::kProcessed), 0);
    EXPECT_EQ(StoredRowsOf(backList), 0);
    EXPECT_EQ(StoredRowsOf(order->Key.Lista), 2);
    // Processed books nothing: only the back order's reservations went.
    EXPECT_EQ(documents.Stock(1), (StockFigures{100, 0}));
    EXPECT_EQ(documents.Stock(2), (StockFigures{100, 0}));
    // The back order's key row stays, with no rows.
    EXPECT_EQ(documents.Key(backList, SalesState::kBackOrders).Lista, backList);
    // A further save (the back-ordered rest) takes nothing again.
    EXPECT_EQ(order->Rows[0]->TakenFromList, 0);
}

TEST_F(BackOrderPickTest, RowAlreadyTakenByAnotherOrderRefusesTheSecondSave) {
    // Both orders pick the same rows before either is saved: a pick locks nothing, so the clash
    // can only be found at the save.
    std::unique_ptr<BC1Myyntila> first = OrderOfPickedRows();
    std::unique_ptr<BC1Myyntila> second = OrderOfPickedRows();
    ASSERT_EQ(documents.Save(*first, 0, SalesState::kProcessed), 0);
    const auto before = Everything();
    // Cleared so that the count below covers the second save alone.
    boxes.clear();
    EXPECT_NE(documents.Save(*second, 0, SalesState::kProcessed), 0);
    EXPECT_EQ(Everything(), before);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("jo otettu toiseen tilaukseen")));
}

TEST_F(BackOrderPickTest, RowRemovedFromTheOrderStaysInTheBackOrder) {
    std::unique_ptr<BC1Myyntila> order = OrderOfPickedRows();
    // The mark goes with the erased row, so the save moves just what is left: product 1 keeps its
    // row and its reservation of 3, and product 2's reservation drops to 0.
    order->Rows.erase(order->Rows.begin());
    ASSERT_EQ(documents.Save(*order, 0, SalesState::kProcessed), 0);
    EXPECT_EQ(StoredRowsOf(backList), 1);
    EXPECT_EQ(documents.Stock(1), (StockFigures{100, 3}));
    EXPECT_EQ(documents.Stock(2), (StockFigures{100, 0}));
}

TEST_F(BackOrderPickTest, CurrentRowThatIsNotEmptyGetsError28ForEachPickedRow) {
    struct Case {
        const char* name;
        std::int32_t product;
        double quantity;
        QString numberField;
    };
    // Each case has a single sign that the row is in use: a product, a quantity, or a number typed
    // but not yet looked up. Any one of them is enough to refuse the pick.
    const Case cases[] = {{"product", 2, 0, {}}, {"quantity", 0, 1, {}}, {"typed number", 0, 0, QStringLiteral("T9")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        FakePickTarget target(*order);
        order->Rows[0]->Tuoteindex = c.product;
        order->Rows[0]->Maara = c.quantity;
        target.numberField = c.numberField;
        boxes.clear();
        std::vector<PickedBackOrderRow> picked = Listed();
        // Repeats the first row, which makes three picks and therefore three boxes: a refusal does
        // not end the loop.
        picked.push_back(picked.front());
        EXPECT_EQ(PickBackOrderRows(picked, target, {}, db(), products.get()), 0);
        EXPECT_EQ(boxes.texts(), std::vector<QString>(3, ComposeMessage(MessageBoxKind::Error, 28)));
        EXPECT_EQ(order->Rows.size(), 1u);
        EXPECT_EQ(order->Rows[0]->TakenFromList, 0);
    }
}

TEST_F(BackOrderPickTest, RowStoredAboveTenThousandBecomesItsOwnPositionAndLeavesThePicker) {
    COB1Myynrivi stored;
    stored.Lista = backList;
    // Rows above 10000 come back with 10000 taken off, so 10003 becomes position 3 in the new
    // order. TakenFromRow keeps the stored number, as the save needs it to find the row.
    stored.Rivi = 10003;
    stored.Tuoteindex = 2;
    stored.Tuotenumero = QStringLiteral("T2");
    stored.Maara = 1;
    stored.MyynriviID = 9999;
    TDB1AMyynrivi rows(db(), true);
    ASSERT_EQ(rows.AppendObject(&stored), 0);

    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    FakePickTarget target(*order);
    std::vector<PickedBackOrderRow> removed;
    // The second entry names a list that is not stored. It fills no row and is not reported to the
    // callback, so the result is 1.
    EXPECT_EQ(PickBackOrderRows(
                  {{backList, 10003, 2, 1}, {backList + 1000, 1, 0, 0}}, target,
                  [&](const PickedBackOrderRow& row) { removed.push_back(row); }, db(), products.get()),
              1);
    EXPECT_EQ(order->Rows[0]->Rivi, 3);
    EXPECT_EQ(order->Rows[0]->TakenFromRow, 10003);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].row, 10003);
}

class EarlierDocumentTest : public test::SalesStoreTest {
protected:
    test::ScriptedPresenter boxes;
};

TEST_F(EarlierDocumentTest, CreditNoteHasItsCommentFirstNegatedRowsAndReturnsTheStock) {
    AddProduct(1, 100);
    AddProduct(2, 100);
    std::unique_ptr<BC1Myyntila> invoice = documents.NewOrder();
    invoice->Laskunumero = 1234;
    invoice->Laskupaiva = DateToDayNumber(QDate(2023, 3, 1));
    invoice->Nettopaiva = invoice->Laskupaiva + 14;
    SalesDocuments::AddRow(*invoice, 1, 3);
    SalesDocuments::AddComment(*invoice, QStringLiteral("huom"));
    SalesDocuments::AddRow(*invoice, 2, 2);

    // Without a list number the later save stores a document of its own.
    ForgetListNumber(*invoice);
    EXPECT_EQ(TurnIntoCreditNote(*invoice, 0), 0);
    // Three rows plus the new comment in front. Product rows change sign, 3 to -3 and 2 to -2,
    // while the comment "huom" keeps its text and place.
    ASSERT_EQ(invoice->Rows.size(), 4u);
    EXPECT_EQ(invoice->Rows[0]->IsComment, 1);
    // The text needs the invoice's number and date, so it has to be made before both are cleared
    // to 0.
    EXPECT_EQ(invoice->Rows[0]->CommentText, QStringLiteral("Hyvitys laskuun 1234 / 1.3.2023"));
    EXPECT_DOUBLE_EQ(invoice->Rows[1]->Maara, -3);
    EXPECT_EQ(invoice->Rows[2]->CommentText, QStringLiteral("huom"));
    EXPECT_DOUBLE_EQ(invoice->Rows[3]->Maara, -2);
    EXPECT_EQ(invoice->Laskunumero, 0);
    EXPECT_EQ(invoice->Laskupaiva, 0);
    EXPECT_EQ(invoice->Nettopaiva, 0);
    EXPECT_EQ(invoice->CreditNote, 1);

    // Credited straight into paid invoices, as the receivables list does: the
    // stage takes the (negative) quantities, so they come back into stock.
    invoice->Laskunumero = 1235;
    invoice->Laskupaiva = DateToDayNumber(QDate(2023, 3, 2));
    ASSERT_EQ(documents.Save(*invoice, 0, SalesState::kPaid), 0);
    EXPECT_EQ(invoice->Key.Laskulaji, 2);
    // Taking -3 from 100 gives 103, and -2 gives 102 for the other product; nothing is reserved.
    EXPECT_EQ(documents.Stock(1), (StockFigures{103, 0}));
    EXPECT_EQ(documents.Stock(2), (StockFigures{102, 0}));
}

TEST_F(EarlierDocumentTest, ForgettingTheListNumberKeepsOnlyTheFlagsOfANewDocument) {
    BC1Myyntila order;
    order.Key.Lista = 77;
    // All twelve low bits are set, so the result shows which survive: 0x31F is bits 0 to 4, 8 and
    // 9, while 5 to 7, 10 and 11 are dropped.
    order.Key.Toiminta = 0x0FFF;
    ForgetListNumber(order);
    EXPECT_EQ(order.Key.Lista, 0);
    EXPECT_EQ(order.Key.Toiminta, 0x31F);
}

TEST_F(EarlierDocumentTest, CopyIsANewOrderOfTodayWithTodaysVatForAnOldGeneralRate) {
    Settings().DefaultVatPercent = 25.5;
    Settings().PenaltyInterestPercent = 11.5;
    // Only 22 and 24 are replaced by the rate from the settings. 20, 14 and 0 also differ from
    // 25.5 but are kept, so a rate is not replaced just for being different.
    const struct { double old, copied; } cases[] = {{22, 25.5}, {24, 25.5}, {20, 20}, {14, 14}, {0, 0}};
    // The day is passed in, so the result does not depend on the clock.
    const int today = DateToDayNumber(QDate(2026, 12, 15));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.old);
        BC1Myyntila order;
        order.Init();
        order.Clear();
        // The fields get values other than 0 first, so that the zeros expected after the copy
        // prove they were cleared.
        order.Key.Lista = order.Myyntilista = 12;
        order.Key.Laskulaji = 2;
        order.Tila = 200;
        order.Alvpros = c.old;
        order.Laskunumero = 4;
        order.Lahnumero = 5;
        order.Tilausyht = 99;
        order.Tilauspaiva = order.Toimpaiva = 1000;
        // The reference is read again after the copy is prepared, so the rows have to be changed
        // in place and not replaced.
        BC1Myynrivi& row = SalesDocuments::AddRow(order, 1, 2);
        row.Paiva = 1000;
        row.MyynriviID = 55;
        PrepareCopyAsNewOrder(order, today);
        EXPECT_DOUBLE_EQ(order.Alvpros, c.copied);
        EXPECT_EQ(order.Key.Lista, 0);
        EXPECT_EQ(order.Key.Laskulaji, 0);
        EXPECT_EQ(order.Myyntilista, 0);
        EXPECT_EQ(order.Tila, 0);
        EXPECT_EQ(order.Laskunumero, 0);
        EXPECT_EQ(order.Lahnumero, 0);
        EXPECT_DOUBLE_EQ(order.Tilausyht, 0);
        EXPECT_DOUBLE_EQ(order.Korkopros, 11.5);
        EXPECT_EQ(order.Tilauspaiva, today);
        EXPECT_EQ(order.Toimpaiva, today);
        EXPECT_EQ(row.Paiva, 0);
        EXPECT_EQ(row.MyynriviID, 0);
    }
}

TEST_F(EarlierDocumentTest, InvoicingCustomerBecomesTheDeliveryCustomer) {
    BC1Myyntila order;
    order.Init();
    order.InvoicingCustomer->RecordId = 7;
    order.Laskuasnum = 1001;
    order.Laskunimi = QStringLiteral("Laskutus Oy");
    order.Laskuosasto = QStringLiteral("Osto");
    order.Laskukatuos = QStringLiteral("Katu 1");
    order.Laskupostios = QStringLiteral("00100 HELSINKI");
    CopyInvoicingToDelivery(order);
    // The record id goes along with the number and address lines, so the delivery side points at
    // the same customer record and does not merely show the same text.
    EXPECT_EQ(order.DeliveryCustomer->RecordId, 7);
    EXPECT_EQ(order.Toimasnum, 1001);
    EXPECT_EQ(order.Toimnimi, order.Laskunimi);
    EXPECT_EQ(order.Toimosasto, order.Laskuosasto);
    EXPECT_EQ(order.Toimkatuos, order.Laskukatuos);
    EXPECT_EQ(order.Toimpostios, order.Laskupostios);
}

// Repeat invoicing over a group whose products name customers.
class FakeRepeatHost final : public RepeatInvoicingHost {
public:
    std::vector<RepeatInvoicingProduct> ProductsOfGroup(const QString& group) override {
        askedGroup = group;
        return products;
    }
    // Remembers the number even when it is not found. InvoiceLocatedCustomer is given no customer
    // and uses the last one located, so the run has to locate first.
    bool LocateCustomer(std::int32_t number) override {
        located = number;
        return customers.count(number) != 0;
    }
    // The call is recorded before it fails, so a failing customer still appears in invoiced. A
    // result other than 0 means failure.
    int InvoiceLocatedCustomer(double price1) override {
        invoiced.push_back({located, price1});
        return failing == located ? 1 : 0;
    }

    std::vector<RepeatInvoicingProduct> products;
    // Only the presence of a number counts, not its value; 1004 is left out on purpose as the
    // unknown customer.
    std::map<std::int32_t, bool> customers{{1001, true}, {1002, true}, {1005, true}};
    std::int32_t located = 0;
    std::int32_t failing = 0;
    QString askedGroup;
    std::vector<std::pair<std::int32_t, double>> invoiced;
};

TEST(RepeatInvoicing, OneDocumentPerListedCustomerAndTheRunEndsAtANumberThatIsNotWhole) {
    test::ScriptedPresenter boxes;
    FakeRepeatHost host;
    host.products = {{"1001", 10}, {"1002", 0}, {"x", 0}, {"1004", 0}, {"1005", 5}};
    // 1001 and 1002 are invoiced, then "x" ends the run, so 1004 and 1005 are not reached and the
    // result is 2.
    EXPECT_EQ(RunRepeatInvoicing(QStringLiteral(" ab "), host), 2);
    // The group is trimmed and put in capitals before the host is asked: " ab " becomes "AB".
    EXPECT_EQ(host.askedGroup, QStringLiteral("AB"));
    EXPECT_EQ(host.invoiced, (std::vector<std::pair<std::int32_t, double>>{{1001, 10}, {1002, 0}}));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("'x' ei ole kelvollinen asiakasnumero"));

    boxes.clear();
    host.invoiced.clear();
    // Takes out "x", so this run gets as far as 1004 and 1005.
    host.products.erase(host.products.begin() + 2);
    host.failing = 1002;
    // The result counts successes: 1001 and 1005. Neither the failure of 1002 nor the unknown 1004
    // ends the run, and only 1004 brings up a box.
    EXPECT_EQ(RunRepeatInvoicing(QStringLiteral("AB"), host), 2);
    EXPECT_EQ(host.invoiced, (std::vector<std::pair<std::int32_t, double>>{{1001, 10}, {1002, 0}, {1005, 5}}));
    EXPECT_EQ(boxes.texts(),
              std::vector<QString>{ComposeMessage(MessageBoxKind::Error, 15, QStringLiteral("\nAsiakasnumero 1004"))});

    boxes.clear();
    // The host would still list products for any group, so a result of 0 shows that a blank group
    // invoices nobody, and it does so without a message.
    EXPECT_EQ(RunRepeatInvoicing(QStringLiteral("  "), host), 0);
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
} // namespace orvel
