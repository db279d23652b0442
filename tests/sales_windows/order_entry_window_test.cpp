/*
 * Checks in a working order window what follows when the quantity field is left: the question
 * about the rest and the margin warning. A test loads a document of one row, switches to the
 * product page, sets values and emits editingFinished by hand in place of a user leaving the
 * field. The presenter records the message and gives the answer queued beforehand, and the effect
 * is read from the row.
 */
#include "sales_windows/order_window/order_entry_editor.h"
#include "tests/sales_windows/order_window_fixture.h"

#include "core/scoped_override.h"
#include "platform/ui/form_building.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

class OrderEntryWindow : public test::OrderWindowFixture {
protected:
    // A stored order opened from the delivery-permission list: its first row
    // was read with 10 pieces.
    static test::FakeOrderSource::Fill StoredTenPieces() {
        return [](BC1Myyntila& order) {
            order.Myyntilista = 1300;
            order.Tila = 10;
            BC1Myynrivi& row = AddProduct(order, QStringLiteral("P1"), QStringLiteral("Tuote"), 10, 5.0);
            // The id marks the row as stored, and the loaded quantity is what a lowered one is
            // measured against. The question needs both.
            row.LoadedQuantity = 10;
            row.MyynriviID = 88;
            row.Tuoteindex = 501;
        };
    }
    // One new row of 1 x 10.00 bought at 6.00.
    static test::FakeOrderSource::Fill OneRowBoughtAtSix() {
        return [](BC1Myyntila& order) {
            AddProduct(order, QStringLiteral("P1"), QStringLiteral("Tuote"), 1, 10.0).Ostohinta = 6;
        };
    }
};

TEST_F(OrderEntryWindow, LoweringAStoredRowAsksAboutTheRest) {
    const ScopedRestore<bool> restoreAsk(Settings().AutoAskSalesBackorder);
    Settings().AutoAskSalesBackorder = true;
    auto window = MakeWindow(StoredTenPieces(), 0, 10);
    ASSERT_EQ(window->LoadOrder(Key(1, QStringLiteral("A"))), 0);
    window->SwitchPage();
    ASSERT_TRUE(window->ProductPageActive());

    presenter_.Answer(kResultYes);
    window->NumMaara->SetValue(6);
    emit window->NumMaara->editingFinished();
    ASSERT_EQ(presenter_.count(), 1);
    EXPECT_EQ(presenter_.shown()[0].text, QStringLiteral("Loput 4,00 kpl jälkitoimitukseen ?"));
    const BC1Myynrivi& row = *window->Order().Rows[0];
    EXPECT_DOUBLE_EQ(row.Maara, 6.0);
    EXPECT_DOUBLE_EQ(row.BackorderQuantity, 4.0);
    EXPECT_DOUBLE_EQ(row.CancelledQuantity, 0.0);
    // 6 x 5.00 + 24 % VAT, after the stored 10 x 5.00.
    EXPECT_NEAR(row.GrossTotal, 37.2, 1e-9);

    // No to the same question cancels the rest instead.
    presenter_.Answer(kResultNo);
    window->NumMaara->SetValue(5);
    emit window->NumMaara->editingFinished();
    // The rest is counted from the loaded 10, not from the 6 of the first round, so 5 are
    // cancelled. The 4 back-ordered before are cleared.
    EXPECT_DOUBLE_EQ(row.BackorderQuantity, 0.0);
    EXPECT_DOUBLE_EQ(row.CancelledQuantity, 5.0);
}

TEST_F(OrderEntryWindow, AMarginBelowTheLimitWarnsAndKeepsThePrice) {
    const ScopedRestore<double> restoreLimit(Settings().MarginLimitPercent);
    Settings().MarginLimitPercent = 50;
    auto window = MakeWindow(OneRowBoughtAtSix(), 0, 0);
    ASSERT_EQ(window->LoadOrder(Key(1, QStringLiteral("A"))), 0);
    window->SwitchPage();
    window->NumHinta->SetValue(9);
    // Leaving the quantity field also checks the price. It went from 10 to 9, and (9 - 6) / 9 = 33
    // % is below the limit of 50.
    emit window->NumMaara->editingFinished();
    ASSERT_EQ(presenter_.count(), 1);
    EXPECT_EQ(presenter_.shown()[0].text, QStringLiteral("Katevirhe !!!"));
    EXPECT_DOUBLE_EQ(window->Order().Rows[0]->Hinta, 9.0);
}

} // namespace
} // namespace orvel
