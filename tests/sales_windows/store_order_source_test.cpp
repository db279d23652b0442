#include "sales_windows/order_window/store_order_source.h"

#include "tests/sales/sales_store_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using test::SalesDocuments;

class StoreOrderSourceTest : public test::SalesStoreTest {};

// The window's source in the program writes through the save service (stock
// taken, key row in the target stage) and reads the same document back into
// a cleared order holding one empty row, as the window hands it over.
TEST_F(StoreOrderSourceTest, SavedOrderIsBookedAndReadsBackIntoTheWindowsOrder) {
    AddProduct(1, 100);
    StoreOrderSource source(products.get(), &database(), db());
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    SalesDocuments::AddRow(*order, 1, 4);
    SalesDocuments::AddComment(*order, "Kiitos");
    order->CalcTotals(0, 30);
    ASSERT_EQ(source.SaveOrder(*order, 0, 30), 0);
    const std::int32_t list = order->Key.Lista;
    ASSERT_NE(list, 0);
    EXPECT_EQ(documents.Key(list, 30).Lista, list);
    EXPECT_NE(documents.Stock(1), (test::StockFigures{100, 0}));

    std::unique_ptr<BC1Myyntila> shown = documents.NewOrder();
    shown->Rows.push_back(std::make_unique<BC1Myynrivi>());
    ASSERT_EQ(source.ReadOrder(*shown, documents.Key(list, 30)), 0);
    ASSERT_EQ(shown->Rows.size(), 2u);
    EXPECT_EQ(shown->Rows[0]->Tuotenumero, "T1");
    EXPECT_DOUBLE_EQ(shown->Rows[0]->Maara, 4);
    EXPECT_EQ(shown->Rows[1]->CommentText, "Kiitos");
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(StoreOrderSourceTest, KeyOfNoDocumentReadsNothing) {
    StoreOrderSource source(products.get(), &database(), db());
    std::unique_ptr<BC1Myyntila> shown = documents.NewOrder();
    shown->Rows.push_back(std::make_unique<BC1Myynrivi>());
    SalesKeyRecord key;
    key.Lista = 424242;
    EXPECT_EQ(source.ReadOrder(*shown, key), 1);
}

} // namespace
} // namespace orvel
