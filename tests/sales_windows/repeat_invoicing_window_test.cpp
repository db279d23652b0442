/*
 * Runs repeat invoicing for one stock group on a small store and checks the documents it writes.
 * The fixture fills the store with four numbered products of the group, customers for three of
 * those numbers and one product to bill. The test puts that product on the window's row, starts
 * the run with the group code and reads the result back from the invoicing table, where a key's
 * list number leads to the stored document.
 */
#include "data/parties/party_business.h"
#include "data/parties/party_tables.h"
#include "data/registers/standard_number_series.h"
#include "sales_windows/order_window/order_earlier_documents.h"
#include "sales_windows/order_window/sales_order_window_la.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::test {
namespace {

// Repeat invoicing from the order window, on a store with the customers that
// a stock group's products list.
class RepeatInvoicingWindowTest : public SalesStoreTest {
protected:
    RepeatInvoicingWindowTest() : startDirectory_(store.path()) {
        GetSession();
        SetDefaultDatabaseProvider([this] { return &database(); });
        EXPECT_EQ(PrepareNumberSeries(&database()), 0);
        // Of the four, only this one has a price. The run has to reach it first, since 12.5 is
        // then expected on the documents after it too.
        AddListed(1, QStringLiteral("1001"), 12.5);
        AddListed(2, QStringLiteral("1002"), 0);
        AddListed(3, QStringLiteral("1004"), 0);
        AddListed(4, QStringLiteral("1005"), 0);
        customers[AddCustomer(1001, QStringLiteral("Ensimmäinen Oy"))] = 1001;
        customers[AddCustomer(1002, QStringLiteral("Toinen Oy"))] = 1002;
        customers[AddCustomer(1005, QStringLiteral("Viides Oy"))] = 1005;
        // The billed product, outside the group.
        COB1Tuotteet service;
        service.TuoteID = 9;
        service.Tuotenumero = service.Tuoteindex = QStringLiteral("HUOLTO");
        service.Hinta1 = 40;
        EXPECT_EQ(products->AppendObject(&service), 0);
    }

    // A product number in the group doubles as a customer number: 1001 here meets customer 1001. A
    // failed assert ends this helper alone; the constructor goes on.
    void AddListed(std::int32_t id, const QString& number, double price) {
        COB1Tuotteet product;
        product.TuoteID = id;
        product.Ryhmaindex = QStringLiteral("AS");
        product.Tuotenumero = product.Tuoteindex = number;
        product.Hinta1 = price;
        ASSERT_EQ(products->AppendObject(&product), 0);
    }

    // Gives the record id, which the sales keys hold, not the customer number. A function that
    // returns a value can't use the fatal asserts, hence EXPECT_EQ.
    std::int32_t AddCustomer(std::int32_t number, const QString& name) {
        CBUS3Asiakas business(std::make_unique<TDB3Asiakas>(nullptr, true));
        DO3Asiakas* c = business.Customer();
        c->AAKKOSID = name.toUpper();
        c->ASIAKASNO = number;
        c->SetNamesAndAddress(name, QString(), QString(), QStringLiteral("Katu 1"), QStringLiteral("00100 HELSINKI"),
                              QString(), QString());
        EXPECT_EQ(business.Save(1), 0);
        return c->RecordId;
    }

    StartDirectoryGuard startDirectory_;
    ScriptedPresenter boxes;
    std::map<std::int32_t, std::int32_t> customers; // id -> number
};

TEST_F(RepeatInvoicingWindowTest, EveryListedCustomerGetsItsOwnInvoicingDocument) {
    auto window = std::make_unique<TEPxMyyntilaLA>(nullptr, QStringLiteral("Uusi tilaus"), 0);
    window->show();
    BC1Myynrivi& row = *window->Order().Rows.front();
    row.Tuoteindex = 9;
    row.Tuotenumero = QStringLiteral("HUOLTO");
    row.Tuotenimi = QStringLiteral("Huolto");
    row.Maara = 3;
    row.Hinta = 40;
    window->ShowCurrentRow(false);

    window->findChild<OrderEarlierDocuments*>()->RepeatInvoicing(QStringLiteral("as"));

    std::unique_ptr<TDB1AMyynkeyt> invoicing = OpenSalesStageTable(SalesState::kInvoicing, db());
    std::set<std::int32_t> billed;
    std::set<std::int32_t> lists;
    for (invoicing->VEKTable->First(); !invoicing->VEKTable->Eof(); invoicing->VEKTable->Next()) {
        SalesKeyRecord key;
        ASSERT_EQ(invoicing->ReadKeyRecord(&key, 0), 0);
        // The brackets give 0 for an id that is not in the map, so a document billed to a stranger
        // puts 0 in the set and fails the comparison below.
        billed.insert(customers[key.LaskuasID]);
        EXPECT_EQ(key.ToimasID, key.LaskuasID);
        lists.insert(key.Lista);
        std::unique_ptr<BC1Myyntila> stored = documents.Load(key.Lista, SalesState::kInvoicing);
        ASSERT_NE(stored, nullptr);
        ASSERT_FALSE(stored->Rows.empty());
        // The window's row holds 3 at 40, yet a repeat document bills 1.
        EXPECT_DOUBLE_EQ(stored->Rows.front()->Maara, 1);
        // 1001 sets the price; the later ones have no price of their own
        // and keep the row's.
        EXPECT_DOUBLE_EQ(stored->Rows.front()->Hinta, 12.5);
    }
    // Three customers and three list numbers together mean one document each: a second one for
    // 1001 would make four lists.
    EXPECT_EQ(billed, (std::set<std::int32_t>{1001, 1002, 1005}));
    EXPECT_EQ(lists.size(), 3u);
    // 1004 is no customer: error 15 names it, and the run goes on.
    bool named = false;
    for (const QString& text : boxes.texts())
        named = named || text.contains(QStringLiteral("Asiakasnumero 1004"));
    EXPECT_TRUE(named);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace orvel::test
