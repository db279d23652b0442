/*
 * Checks that purchase orders awaiting invoice in stage 40 merge into one new order there, while
 * the source orders move to stage 100. Each test stores orders, merges them by list number and
 * then reads back the stages, the rows, the stock or the messages shown. Refusals and failures are
 * judged by comparing a snapshot of the purchase tables taken before the merge with one taken
 * after it, so the snapshot has to follow all preparation of the orders.
 */
#include "purchasing/lists/purchase_invoice_merge.h"

#include "core/settings_company.h"
#include "data/purchases/purchase_key_rules.h"
#include "tests/purchasing/purchase_lists_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using test::PurchaseOrderValues;

class PurchaseInvoiceMergeTest : public test::PurchaseListsTest {
protected:
    PurchaseInvoiceMergeTest() {
        // These company settings must be in place before a merge, since the merged order gets them
        // as its delivery name and address.
        CompanyGroup().InvoicingName = QStringLiteral("Oma Yritys Oy");
        CompanyGroup().CompanyStreet = QStringLiteral("Tehdaskatu 1");
        CompanyGroup().CompanyPostal = QStringLiteral("00100 HELSINKI");
    }

    // Opens the stage list afresh on each call, so a second merge in the same test sees the orders
    // as the first one left them. The list stays alive until the merge has returned, because the
    // merge works through its moves.
    PurchaseMergeResult Merge(const std::vector<std::int32_t>& lists) {
        auto list = OpenList(40);
        PurchaseInvoiceMerge merge(list->moves);
        merge.FailAfterClosed = failAfterClosed;
        return merge.Merge(Keys(40, lists));
    }

    // Empty means that no failure is forced; a number makes the merge fail once that many source
    // orders are closed.
    std::optional<int> failAfterClosed;
};

TEST_F(PurchaseInvoiceMergeTest, ThreeOrdersOfOneSupplierBecomeOneOrderAwaitingInvoice) {
    PurchaseOrderValues first;
    first.deliveryNote = 1201;
    first.products = 2;
    PurchaseOrderValues second;
    second.deliveryNote = 0;
    second.deliveryDate = 46001;
    PurchaseOrderValues third;
    third.deliveryNote = 1305;
    third.deliveryDate = 46002;
    const std::int32_t a = Store(40, first);
    const std::int32_t b = Store(40, second);
    const std::int32_t c = Store(40, third);
    const double stockBefore = Stock(1).stock;

    const PurchaseMergeResult merged = Merge({a, b, c});
    ASSERT_EQ(merged.result, 0);
    EXPECT_TRUE(merged.clearSelection);
    // List numbers run on, so the merged order takes the one after the last stored order.
    const std::int32_t m = c + 1;
    EXPECT_EQ(merged.mergedList, m);
    EXPECT_EQ(ListsIn(40), std::vector<std::int32_t>{m});
    EXPECT_EQ(ListsIn(100), (std::vector<std::int32_t>{a, b, c}));
    EXPECT_DOUBLE_EQ(Stock(1).stock, stockBefore) << "booked again and reversed";

    std::unique_ptr<CLK1Ostotilaus> order = NewController();
    ASSERT_EQ(order->LoadOrder(*KeyIn(40, m)), 0);
    std::vector<QString> shape;
    // Reduces the rows to text so that order and content compare in one step. Each source order
    // contributes a comment row with its delivery note and date, followed by its products; a note
    // number of 0 leaves blanks of the same width.
    for (const std::unique_ptr<COB1Ostorivi>& row : order->Rows)
        shape.push_back(row->IsComment ? row->CommentText : QStringLiteral("tuote %1").arg(row->TuoteID));
    EXPECT_EQ(shape, (std::vector<QString>{
                         QStringLiteral("LÄHETE   1201   TOIMITUSPÄIVÄ 9.12.2025"),
                         QStringLiteral("tuote 1"),
                         QStringLiteral("tuote 2"),
                         QStringLiteral("LÄHETE          TOIMITUSPÄIVÄ 10.12.2025"),
                         QStringLiteral("tuote 1"),
                         QStringLiteral("LÄHETE   1305   TOIMITUSPÄIVÄ 11.12.2025"),
                         QStringLiteral("tuote 1"),
                     }));
    EXPECT_EQ(order->Header.Toimitusnimi, "Oma Yritys Oy");
    EXPECT_EQ(order->Header.Toimituskatuos, "Tehdaskatu 1");
    EXPECT_EQ(order->Header.Toimituspostios, "00100 HELSINKI");
    EXPECT_EQ(order->Header.Toimitusasnum, 0);
    EXPECT_EQ(KeyIn(40, m)->ToimittajaID, 0);
    EXPECT_EQ(KeyIn(40, m)->ToimitusID, 1);
}

TEST_F(PurchaseInvoiceMergeTest, OrdersOfTwoSuppliersAreRefusedWithNothingChanged) {
    PurchaseOrderValues other;
    other.supplier = 2;
    const std::int32_t a = Store(40, {});
    const std::int32_t b = Store(40, other);
    const auto before = PurchaseTables();
    const PurchaseMergeResult merged = Merge({a, b});
    EXPECT_EQ(merged.result, 1);
    // The selection is to be cleared after this refusal too, unlike when nothing was selected.
    EXPECT_TRUE(merged.clearSelection);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, "Laskut eivät ole samalle asiakkaalle !!!");
    EXPECT_EQ(PurchaseTables(), before);
}

TEST_F(PurchaseInvoiceMergeTest, AnOrderBackFromThePayablesIsRefused) {
    const std::int32_t a = Store(40, {});
    const std::int32_t b = Store(40, {});
    {
        TDB1AOstokeyt stage(db(), true, PurchaseStageTableName(40));
        ASSERT_TRUE(stage.LocateInt(QStringLiteral("Lista"), b));
        COB1Ostokeyt key;
        ASSERT_EQ(stage.EditReadInto(&key), 0);
        // The flag is added with OR so that the key's other bits survive. The enclosing block ends
        // the table's life before the snapshot and the merge.
        key.Toiminta = static_cast<std::int16_t>(key.Toiminta | PurchaseKeyFlags::kReturnedFromPayables);
        ASSERT_EQ(stage.UpdateObject(&key, 1), 0);
    }
    const auto before = PurchaseTables();
    EXPECT_EQ(Merge({a, b}).result, 1);
    EXPECT_EQ(presenter.last().text, "Toiminta ei ole mahdollinen !!!");
    EXPECT_EQ(PurchaseTables(), before);
}

TEST_F(PurchaseInvoiceMergeTest, NothingSelectedGivesAMessage) {
    const PurchaseMergeResult merged = Merge({});
    EXPECT_EQ(merged.result, 1);
    EXPECT_FALSE(merged.clearSelection);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, "Valitse yhdistettävät laskut !!!");
}

TEST_F(PurchaseInvoiceMergeTest, AFailureWhileClosingLeavesEveryOrderAsItWas) {
    const std::int32_t a = Store(40, {});
    const std::int32_t b = Store(40, {});
    const std::int32_t c = Store(40, {});
    const auto before = PurchaseTables();
    // Fails with two of the three orders closed, when the merge has already made changes that must
    // be undone.
    failAfterClosed = 2;
    const PurchaseMergeResult merged = Merge({a, b, c});
    EXPECT_EQ(merged.result, 1);
    EXPECT_EQ(merged.mergedList, 0);
    EXPECT_EQ(PurchaseTables(), before) << "no merged order, no order closed, stock as it was";

    failAfterClosed.reset();
    ASSERT_EQ(Merge({a, b, c}).result, 0) << "the same selection merges once nothing fails";
    EXPECT_EQ(ListsIn(100), (std::vector<std::int32_t>{a, b, c}));
}

TEST_F(PurchaseInvoiceMergeTest, ASingleOrderIsCopiedToTheOwnCompanyAndProcessed) {
    const std::int32_t a = Store(40, {});
    // One order is not passed through as it is: it too gets a new list in stage 40, and the
    // original is closed.
    const PurchaseMergeResult merged = Merge({a});
    ASSERT_EQ(merged.result, 0);
    EXPECT_EQ(ListsIn(40), std::vector<std::int32_t>{merged.mergedList});
    EXPECT_EQ(ListsIn(100), std::vector<std::int32_t>{a});
}

} // namespace
} // namespace orvel
