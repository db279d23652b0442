// A copy of the program killed while it saves orders leaves each order whole
// or absent, and the stock equal to what the stored orders booked.
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/second_copy.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace orvel {
namespace {

using test::SalesDocuments;
using test::StockFigures;

constexpr double kInitialStock = 1000;

// Saves orders until killed: each a new order of 1 of product 1, a comment
// and 2 of product 2 into delivery permission (10); every second one is then
// moved on to periodic invoicing (50), which takes its stock.
TEST(SalesSaveKillCopies, ChildSavesOrdersUntilKilled) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    test::SalesCopy copy(test::SecondCopyArg("dir"), QStringLiteral("TAPETTAVA"));
    test::ScriptedPresenter presenter;
    TDB1ATuotteet products(copy.older.get(), true);
    const SalesDocuments documents{&copy.database, copy.older.get(), &products};
    for (int i = 0;; ++i) {
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        SalesDocuments::AddRow(*order, 1, 1);
        SalesDocuments::AddComment(*order, QStringLiteral("Tilaus %1").arg(i));
        SalesDocuments::AddRow(*order, 2, 2);
        if (documents.Save(*order, 0, 10) != 0) {
            test::SayToParent("failed");
            return;
        }
        if (i % 2 == 1) {
            std::unique_ptr<BC1Myyntila> loaded = documents.Load(order->Key.Lista, 10);
            if (!loaded || documents.Save(*loaded, 10, 50) != 0) {
                test::SayToParent("failed");
                return;
            }
        }
        test::SayToParent("saved");
    }
}

// The rows of a row-log table, counted by the list the member names.
std::map<std::int32_t, int> LogRowsPerList(NamedTable<DO3Myynrivilog>& table, std::int32_t DO3Myynrivilog::*list) {
    std::map<std::int32_t, int> rows;
    for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next()) {
        DO3Myynrivilog row;
        table.ReadFields(&row);
        ++rows[row.*list];
    }
    return rows;
}

class SalesSaveKill : public test::SalesStoreTest {};

TEST_F(SalesSaveKill, OrdersStayWholeWhenTheSavingCopyIsKilledAtRandom) {
    AddProduct(1, kInitialStock);
    AddProduct(2, kInitialStock);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> savesBeforeKill(1, 4);
    int saved = 0;
    for (int kill = 0; kill < 100; ++kill) {
        test::SecondCopy child("SalesSaveKillCopies.ChildSavesOrdersUntilKilled", {{"dir", store.path()}});
        // The child goes on saving while this copy hears it, so the kill
        // lands anywhere in a save.
        for (int i = savesBeforeKill(random); i > 0; --i) {
            const QString said = child.Hear();
            ASSERT_EQ(said, "saved") << child.Errors().toStdString();
            ++saved;
        }
        child.Kill();
    }

    // Every header has its rows, its comment and one key row in the table of
    // its state; every key row has its header.
    std::map<std::int32_t, int> states;
    {
        TDB1AMyyntila headers(db(), true);
        for (headers.VEKTable->First(); !headers.VEKTable->Eof(); headers.VEKTable->Next())
            states[headers.GetIntField("Myyntilista")] = headers.GetIntField("Tila");
    }
    ASSERT_GE(static_cast<int>(states.size()), saved);
    int delivery = 0;
    int periodic = 0;
    for (const auto& [list, state] : states) {
        SCOPED_TRACE(testing::Message() << "list " << list);
        ASSERT_TRUE(state == 10 || state == 50) << state;
        (state == 10 ? delivery : periodic)++;
        EXPECT_EQ(documents.Key(list, state).Lista, list);
        EXPECT_EQ(documents.Key(list, state == 10 ? 50 : 10).Lista, 0);
        TDB1AMyynrivi rows(db(), true);
        rows.SetRangeInt(list);
        EXPECT_EQ(test::StoredRows(*rows.VEKTable).size(), 2u);
        TDB1AMyynkomm comments(db(), true);
        comments.SetRangeInt(list);
        EXPECT_EQ(test::StoredRows(*comments.VEKTable).size(), 1u);
    }
    for (const int state : {10, 50})
        EXPECT_EQ(test::StoredRows(*OpenSalesStageTable(state, db())->VEKTable).size(),
                  static_cast<std::size_t>(state == 10 ? delivery : periodic));
    // The row log lives in the newer store and the order in the older one;
    // one save writes both. Every order has the definitions of its two
    // product rows and their events (ordered; delivered too once moved on to
    // periodic invoicing), and no definition or event is without its order.
    std::map<std::int32_t, int> definitionsOf;
    std::map<std::int32_t, int> eventsOf;
    for (const auto& [list, state] : states) {
        definitionsOf[list] = 2;
        eventsOf[list] = state == 10 ? 2 : 4;
    }
    TDB3Myyntirividef definitions(&database(), true);
    EXPECT_EQ(LogRowsPerList(definitions, &DO3Myynrivilog::LISTA), definitionsOf);
    TDB3Myyntirivilog log(&database(), true);
    EXPECT_EQ(LogRowsPerList(log, &DO3Myynrivilog::MYYNLISTA), eventsOf);

    // Stock is what the stored orders booked: 10 reserves, 50 takes.
    EXPECT_EQ(documents.Stock(1), (StockFigures{kInitialStock - periodic, 1.0 * delivery}));
    EXPECT_EQ(documents.Stock(2), (StockFigures{kInitialStock - 2.0 * periodic, 2.0 * delivery}));
}

} // namespace
} // namespace orvel
