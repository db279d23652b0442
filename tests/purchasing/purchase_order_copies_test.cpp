// Purchase orders saved by several running copies at once: each new order
// takes its own list and order numbers, and every product's quantity on order
// is exactly what the stored rows say.
#include "data/products/stock_save.h"
#include "tests/purchasing/purchase_order_fixture.h"
#include "tests/support/second_copy.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <map>
#include <thread>

namespace orvel {
namespace {

// Product ids run from 1 to this number, and each id doubles as the quantity ordered. The child
// test and the fixture both use it, so every row the copies save names a product the parent has
// stored.
constexpr int kPurchasedProducts = 4;

// A copy that saves orders of every shared product (product p, p units, the
// rows up or down) into the waiting state, numbered for printing, once the
// parent says "go"; it tells how many it stored.
TEST(PurchaseOrderCopies, ChildSavesOrders) {
    // A normal run lists this test too; only a process started by the parent test has the
    // arguments read below.
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    test::SalesCopy copy(test::SecondCopyArg("dir"), QStringLiteral("MATTI"));
    ClearVatRateTable();
    VatRateTable[1] = {24.0, 0.0};
    // Both waits just yield the thread while the copies compete for stock rows and numbers. The
    // previous handlers are kept and put back after the loop.
    const StockRowWait previousStock = SetStockRowWait([](int) { std::this_thread::yield(); });
    const NumberSeriesWait previousSeries = SetNumberSeriesWait([](int) { std::this_thread::yield(); });
    test::ScriptedPurchaseWindow window;
    window.print = true;
    const bool downwards = test::SecondCopyArg("downwards") == QLatin1String("1");
    const int orders = test::SecondCopyArg("orders").toInt();
    // Sent only once the store is open and the waits are set, so startup time does not separate
    // the two saving loops.
    test::SayToParent("ready");
    if (test::HearFromParent() != "go")
        return;
    int stored = 0;
    for (int i = 0; i < orders; ++i) {
        CLK1Ostotilaus order(&window, copy.older.get(), &copy.database);
        for (int r = 0; r < kPurchasedProducts; ++r) {
            // With four products one copy goes 1, 2, 3, 4 and the other 4, 3, 2, 1, so they reach
            // the shared stock rows in opposite orders.
            const int product = downwards ? kPurchasedProducts - r : r + 1;
            if (r > 0)
                order.NextRow();
            order.CurrentRow().TuoteID = product;
            order.CurrentRow().Maara = product;
            order.CurrentRow().Hinta = 1.0;
        }
        // The window outlives each order and SetPrintRequested can change its flag, so it is set
        // anew before every save.
        window.print = true;
        if (order.SaveToState(0, PurchaseState::kWaitingForDelivery) == 0)
            ++stored;
    }
    SetNumberSeriesWait(previousSeries);
    SetStockRowWait(previousStock);
    test::SayToParent(QStringLiteral("done %1").arg(stored));
}

class PurchaseOrderCopiesTest : public test::PurchaseOrderTest {
protected:
    PurchaseOrderCopiesTest() {
        for (int product = 1; product <= kPurchasedProducts; ++product)
            AddProduct(product, 0);
    }
};

TEST_F(PurchaseOrderCopiesTest, TwoCopiesGetDistinctNumbersAndExactQuantitiesOnOrder) {
    constexpr int kOrders = 12;
    std::vector<std::unique_ptr<test::SecondCopy>> copies;
    for (int i = 0; i < 2; ++i)
        copies.push_back(std::make_unique<test::SecondCopy>(
            "PurchaseOrderCopies.ChildSavesOrders", QMap<QString, QString>{{"dir", store.path()},
                                                                           {"downwards", QString::number(i)},
                                                                           {"orders", QString::number(kOrders)}}));
    // Both copies must be ready before either hears "go"; a single loop would give the first one a
    // head start.
    for (const auto& copy : copies)
        copy->Expect("ready");
    for (const auto& copy : copies)
        copy->Say("go");
    for (const auto& copy : copies) {
        EXPECT_EQ(copy->Hear(), QStringLiteral("done %1").arg(kOrders)) << copy->Errors().toStdString();
        EXPECT_EQ(copy->Finish(), 0) << copy->Errors().toStdString();
    }

    const std::vector<std::int32_t> lists = ListsIn(PurchaseState::kWaitingForDelivery);
    EXPECT_EQ(lists.size(), static_cast<std::size_t>(2 * kOrders));
    // A set drops duplicates, so its size reaches 24 only if no two orders share a list number.
    EXPECT_EQ(QSet<std::int32_t>(lists.begin(), lists.end()).size(), 2 * kOrders);
    QSet<QString> orderNumbers;
    TDB1AOstotila headers(db(), true);
    for (headers.VEKTable->First(); !headers.VEKTable->Eof(); headers.VEKTable->Next())
        orderNumbers.insert(headers.GetTextField(QStringLiteral("Tilausnumero")));
    EXPECT_EQ(orderNumbers.size(), 2 * kOrders);

    std::map<std::int32_t, double> byRows;
    TDB1AOstorivi rows(db(), true);
    for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next())
        byRows[rows.GetIntField(QStringLiteral("TuoteID"))] += rows.GetFloatField(QStringLiteral("Maara"));
    for (int product = 1; product <= kPurchasedProducts; ++product) {
        SCOPED_TRACE(product);
        // Each of the 24 orders holds p units of product p, so product 3 comes to 2 * 12 * 3 = 72.
        // A lost stock update would leave onOrder below the sum of the rows.
        EXPECT_DOUBLE_EQ(byRows[product], 2.0 * kOrders * product);
        EXPECT_DOUBLE_EQ(Stock(product).onOrder, 2.0 * kOrders * product);
    }
}

} // namespace
} // namespace orvel
