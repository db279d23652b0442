/*
 * Checks how selected offers are turned into sales orders, one at a time. For each offer the list
 * asks whether to make the order, opens an order window filled from the offer and, when that
 * window closes, asks whether to mark the offer processed; then it goes on to the next selected
 * offer until none is left. A question without a prepared answer counts as agreed to, and a
 * prepared answer serves one question, so it has to be given right before the step that asks.
 * CloseOrderWindow is therefore what drives the chain forward.
 */
#include "core/message_catalogue.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "sales/model/sales_order.h"
#include "sales/offers/offer_to_order.h"
#include "tests/offer_windows/lists/offer_list_fixture.h"

#include <QAction>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using OfferToOrder = OfferListTest;

// The quantities 2, 3 and 4 identify the offers: the first row of each order window tells which
// offer it was made from.
TEST_F(OfferToOrder, ThreeSelectedOffersWalkThroughThreeOrderWindowsAndTheRightOfferIsMarked) {
    const std::int32_t first = SaveOffer(QStringLiteral("T-1"), kOfferOpen, {{1, QStringLiteral("T1"), 2, 10}});
    const std::int32_t second =
        SaveOffer(QStringLiteral("T-2"), kOfferOpen, {{1, QStringLiteral("T1"), 3, 10}}, 24.0, kSecondCustomer);
    const std::int32_t third = SaveOffer(QStringLiteral("T-3"), kOfferOpen, {{1, QStringLiteral("T1"), 4, 10}});
    TUIL3TarjousAvoi& list = OpenOrderList();
    list.GridForm->SelectAll();

    // No answer is prepared, so the question is agreed to and the first order window opens at
    // once.
    list.MenuTMuodosta->trigger();
    ASSERT_NE(list.OrderWindow, nullptr);
    EXPECT_EQ(list.OrderWindow->windowTitle().startsWith(QStringLiteral("Uusi tilaus")), true);
    EXPECT_DOUBLE_EQ(list.OrderWindow->Order().Rows.front()->Maara, 2);
    // The user moves on in the list while the order window is open: the
    // question and the mark still belong to the offer of the order.
    ASSERT_TRUE(list.GotoOffer(third));
    CloseOrderWindow(list);
    // T-1 is marked although the list stood on T-3 when the window closed. The link between order
    // and offer is kept apart from the list's position.
    EXPECT_EQ(StateOf(first), kOfferProcessed);
    EXPECT_EQ(StateOf(third), kOfferOpen);

    // The chain went on to the next selected offer; No leaves it open and unselected.
    ASSERT_NE(list.OrderWindow, nullptr);
    EXPECT_DOUBLE_EQ(list.OrderWindow->Order().Rows.front()->Maara, 3);
    // This No goes to the question about marking T-2. The question after it, whether to make an
    // order from T-3, is agreed to again.
    presenter.Answer(kResultNo);
    CloseOrderWindow(list);
    EXPECT_EQ(StateOf(second), kOfferOpen);

    ASSERT_NE(list.OrderWindow, nullptr);
    EXPECT_DOUBLE_EQ(list.OrderWindow->Order().Rows.front()->Maara, 4);
    CloseOrderWindow(list);
    EXPECT_EQ(StateOf(third), kOfferProcessed);

    // No offer is selected any more: the chain has ended.
    EXPECT_EQ(list.OrderWindow, nullptr);
    // The count is 3 although one offer stayed open: No to the second question concerns the
    // offer's state, not the order already made.
    EXPECT_EQ(ordersMade, 3);
    EXPECT_EQ(list.GridForm->source()->SelectedCount(), 0);
    const std::vector<QString> made = {QStringLiteral("Muodostetaan uusi tilaus tarjouksesta T-1\nAsiakas Oy"),
                                       QStringLiteral("Muodostetaan uusi tilaus tarjouksesta T-2\nToinen Oy"),
                                       QStringLiteral("Muodostetaan uusi tilaus tarjouksesta T-3\nAsiakas Oy")};
    // The texts are compared in the order they were shown, so this also proves that the offers
    // were taken in list order and that none was asked about twice.
    EXPECT_EQ(Shown(QStringLiteral("Muodostetaan")), made);
    const std::vector<QString> processed = {QStringLiteral("Siirretäänkö tarjous T-1 käsitellyksi\nAsiakas Oy"),
                                            QStringLiteral("Siirretäänkö tarjous T-2 käsitellyksi\nToinen Oy"),
                                            QStringLiteral("Siirretäänkö tarjous T-3 käsitellyksi\nAsiakas Oy")};
    EXPECT_EQ(Shown(QStringLiteral("Siirretäänkö")), processed);
    // The processed offers left the open list; the one answered No stays.
    EXPECT_EQ(list.CurrentOfferId(), second);
}

// No to the first question keeps the offer selected. That differs from No to the marking question,
// which deselects it so that the chain can end.
TEST_F(OfferToOrder, NoToTheFirstQuestionMakesNoOrderAndKeepsTheOfferSelected) {
    SaveOffer(QStringLiteral("T-1"), kOfferOpen, {{1, QStringLiteral("T1"), 2, 10}});
    TUIL3TarjousAvoi& list = OpenOrderList();
    list.GridForm->SelectAll();
    presenter.Answer(kResultNo);
    list.MakeOrderFromOffer();
    EXPECT_EQ(list.OrderWindow, nullptr);
    EXPECT_EQ(ordersMade, 0);
    EXPECT_EQ(list.GridForm->source()->SelectedCount(), 1);
}

TEST_F(OfferToOrder, NothingHappensWithoutASelectedOffer) {
    SaveOffer(QStringLiteral("T-1"), kOfferOpen, {{1, QStringLiteral("T1"), 2, 10}});
    TUIL3TarjousAvoi& list = OpenOrderList();
    list.MakeOrderFromOffer();
    // Not even a question or a notice is shown when nothing is selected, although the list has a
    // current offer.
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_EQ(ordersMade, 0);
}

// The limit itself is not included: 20.01 becomes 25.5, while exactly 20.0 stays 20.0, and lower
// rates and 0 are copied unchanged.
TEST_F(OfferToOrder, TheOrderTakesTheDefaultRateOnlyForAHeaderRateAbove20) {
    const struct {
        double offer;
        double order;
    } cases[] = {{24.0, 25.5}, {20.01, 25.5}, {20.0, 20.0}, {14.0, 14.0}, {0.0, 0.0}};
    // All five rates go through the bare calculation first; the loop after it repeats three of
    // them with real windows.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(OrderVatPercentFromOffer(c.offer), c.order) << c.offer;

    // The rates 24, 20 and 0 stand for above the limit, at the limit and no tax.
    for (const auto& c : {cases[0], cases[2], cases[4]}) {
        const std::int32_t id =
            SaveOffer(QStringLiteral("V-%1").arg(c.offer), kOfferOpen, {{1, QStringLiteral("T1"), 1, 10}}, c.offer);
        TUIL3TarjousAvoi& list = OpenOrderList();
        ASSERT_TRUE(list.GotoOffer(id));
        // Offers from earlier rounds are still open in this list but not selected, so the order is
        // made from the offer of this round.
        list.GridForm->SelectRow();
        list.MakeOrderFromOffer();
        ASSERT_NE(list.OrderWindow, nullptr) << c.offer;
        EXPECT_EQ(list.OfferOfOrder().id, id);
        // The field in the window and the order behind it are checked separately, since either
        // could be filled without the other.
        EXPECT_DOUBLE_EQ(list.OrderWindow->NumAlvpros->Value(), c.order) << c.offer;
        EXPECT_DOUBLE_EQ(list.OrderWindow->Order().Alvpros, c.order) << c.offer;
        // No leaves the offer open and deselected, so the chain stops here and the next round
        // starts without an order window.
        presenter.Answer(kResultNo);
        CloseOrderWindow(list);
    }
}

// The four rows are four cases: an ordinary product, a row with just a comment, a product number
// without a product id, and an id whose product no longer exists.
TEST_F(OfferToOrder, RowsComeInTheirOrderWithTheCommentAsACommentAndNoTrailingEmptyRow) {
    const std::int32_t id = SaveOffer(QStringLiteral("R-1"), kOfferOpen,
                                      {{1, QStringLiteral("T1"), 2, 10},
                                       {0, {}, 0, 0, QStringLiteral("Asennus sisältyy")},
                                       {0, QStringLiteral("VAPAA"), 1, 5},
                                       {77, QStringLiteral("POISTUNUT"), 1, 1}});
    TUIL3TarjousAvoi& list = OpenOrderList();
    ASSERT_TRUE(list.GotoOffer(id));
    list.GridForm->SelectRow();
    list.MakeOrderFromOffer();
    ASSERT_NE(list.OrderWindow, nullptr);
    // A reference into the order window, so it can be used only until the window is closed at the
    // end.
    const BC1Myyntila& order = list.OrderWindow->Order();
    // A new order starts with one empty row, as the test of an offer without rows shows. Four
    // copied rows must give four, not five.
    ASSERT_EQ(order.Rows.size(), 4u);
    EXPECT_EQ(order.Rows[0]->Tuotenumero, "T1");
    EXPECT_EQ(order.Rows[0]->Tuoteindex, 1);
    EXPECT_EQ(order.Rows[0]->IsComment, 0);
    EXPECT_EQ(order.Rows[1]->IsComment, 1);
    EXPECT_EQ(order.Rows[1]->CommentText, "Asennus sisältyy");
    EXPECT_EQ(order.Rows[2]->Tuotenumero, "VAPAA");
    EXPECT_EQ(order.Rows[3]->Tuotenumero, "POISTUNUT");
    for (int i = 0; i < 4; ++i) {
        // Row numbers start from 0 and follow the offer, with no gap where the comment row is.
        EXPECT_EQ(order.Rows[static_cast<std::size_t>(i)]->Rivi, i) << i;
        EXPECT_EQ(order.Rows[static_cast<std::size_t>(i)]->Paiva, 0) << i;
    }
    // The product that is gone is named; the row stays as copied.
    EXPECT_EQ(Shown(QStringLiteral("Tuotetta")),
              std::vector<QString>{QStringLiteral("Tuotetta ei löydy ?\nPOISTUNUT")});
    // The header page again, both totals showing the offer's total.
    EXPECT_FALSE(list.OrderWindow->ProductPageActive());
    // Without this check, two fields left at 0 would match an offer total of 0 and the comparison
    // would prove nothing.
    ASSERT_GT(TotalOf(id), 0.0);
    // The tolerance is half a cent, so the totals have to agree when rounded to cents.
    EXPECT_NEAR(list.OrderWindow->NumTilausyhtM->Value(), TotalOf(id), 0.005);
    EXPECT_NEAR(list.OrderWindow->NumTilausyhtT->Value(), TotalOf(id), 0.005);
    presenter.Answer(kResultNo);
    CloseOrderWindow(list);
}

TEST_F(OfferToOrder, AnOfferWithoutRowsLeavesTheOrderItsOneEmptyRow) {
    const std::int32_t id = SaveOffer(QStringLiteral("E-1"), kOfferOpen, {});
    TUIL3TarjousAvoi& list = OpenOrderList();
    ASSERT_TRUE(list.GotoOffer(id));
    list.GridForm->SelectRow();
    list.MakeOrderFromOffer();
    ASSERT_NE(list.OrderWindow, nullptr);
    // Gives queued events a chance to run, so that a row added or removed late would be seen by
    // the checks below.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_EQ(list.OrderWindow->Order().Rows.size(), 1u);
    EXPECT_TRUE(list.OrderWindow->Order().Rows.front()->Tuotenumero.isEmpty());
    // The list is closed with its order window still open: it goes with the list.
}

} // namespace
} // namespace orvel::test
