/*
 * Checks the rules of order entry without a window. RunQuantityExit gets a row and the state in
 * which its quantity field is left, changes the row in place and returns an outcome with the
 * totals, the margin result and the follow-up that is due. ApplyRestAnswer then writes the answer
 * to the rest question into the row. The mandatory fields, the question's text and the contract
 * price are checked as plain functions of their input. The tests change the shared settings on top
 * of the values the fixture's constructor gives.
 */
#include "core/message_catalogue.h"
#include "sales_windows/order_window/order_entry_checks.h"
#include "sales_windows/order_window/order_entry_quantity.h"
#include "tests/sales/sales_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

class OrderEntry : public test::SalesFixture {
protected:
    // Puts the settings used by the quantity checks at known values, so a test needs to state only
    // what it changes.
    OrderEntry() {
        Settings().MarginLimitPercent = 0;
        Settings().CheckStockBalance = true;
        Settings().AutoAskSalesBackorder = false;
    }

    // A row of 10 euros without VAT, a product with 5 in stock and 1 reserved.
    static void MakeRow(BC1Myynrivi& row) {
        row.Tuoteindex = 501;
        row.Yksikko = QStringLiteral("kpl");
        row.Sisalvpros = 0;
        row.Maksalvpros = 240;
        row.Hinta = 10;
        row.Maara = 1;
        row.Ostohinta = 6;
        row.Product.TuoteID = 501;
        // 5 in stock less 1 reserved leaves 4 available, which is the limit the cases step over: 4
        // passes and 5 does not.
        row.Product.Varastossa = 5;
        row.Product.Varattu = 1;
        // Runs last because the totals come from the fields above: 1 x 10.00 x 1.24 = 12.40.
        row.CalcRowTotals();
    }
};

TEST_F(OrderEntry, StockAndBackorderFollowUps) {
    // One exit from the quantity field. onEnter is the quantity when the field was entered, loaded
    // the one read from the store; backorder and cancelled are what the row must hold afterwards.
    struct Case {
        const char* what;
        double quantity, onEnter, loaded;
        bool autoAsk, fromList, stored, credit, checkStock;
        int callerState;
        StockFollowUp expected;
        double backorder, cancelled;
    };
    // autoAsk decides twice: over the stock it picks the dialog instead of the notice, and for a
    // lowered stored row from a list it picks the question instead of cancelling at once. Lowering
    // 10 to 6 leaves a rest of 4, which counts only for a stored row in an order opened from a
    // list. The 6 is above the 4 available, yet a lowered quantity brings no stock follow-up.
    const Case cases[] = {
        {"within the stock", 4, 1, 0, false, false, false, false, true, 0, StockFollowUp::None, 0, 0},
        {"over the stock: notice", 5, 1, 0, false, false, false, false, true, 0, StockFollowUp::CheckStockNotice, 0, 0},
        {"over the stock: back-order dialog", 5, 1, 0, true, false, false, false, true, 0,
         StockFollowUp::BackorderDialog, 0, 0},
        {"stock check off", 50, 1, 0, true, false, false, false, false, 0, StockFollowUp::None, 0, 0},
        {"credit mode checks no stock", 50, 1, 0, true, false, false, true, true, 0, StockFollowUp::None, 0, 0},
        {"caller state 50 checks nothing", 50, 1, 0, true, false, false, false, true, 50, StockFollowUp::None, 0, 0},
        {"unchanged quantity", 50, 50, 0, true, false, false, false, true, 0, StockFollowUp::None, 0, 0},
        {"lowered stored row from a list: question", 6, 10, 10, true, true, true, false, true, 10,
         StockFollowUp::AskRestToBackorder, 0, 0},
        {"lowered stored row without the question: cancelled", 6, 10, 10, false, true, true, false, true, 10,
         StockFollowUp::None, 0, 4},
        {"lowered row of a new order", 6, 10, 10, true, false, true, false, true, 0, StockFollowUp::None, 0, 0},
        {"lowered row not yet stored", 6, 10, 10, true, true, false, false, true, 10, StockFollowUp::None, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings().AutoAskSalesBackorder = c.autoAsk;
        Settings().CheckStockBalance = c.checkStock;
        // A new row for each case, since RunQuantityExit writes the back-ordered and cancelled
        // quantities into it.
        BC1Myynrivi row;
        MakeRow(row);
        row.Maara = c.quantity;
        row.LoadedQuantity = c.loaded;
        row.MyynriviID = c.stored ? 77 : 0;
        QuantityExitInput input;
        input.quantityOnEnter = c.onEnter;
        input.netUnitPriceBefore = 10;
        input.callerState = c.callerState;
        input.creditMode = c.credit;
        input.openedFromList = c.fromList;
        const QuantityExitOutcome outcome = RunQuantityExit(row, input, QString());
        EXPECT_EQ(outcome.stock, c.expected);
        EXPECT_EQ(row.BackorderQuantity, c.backorder);
        EXPECT_EQ(row.CancelledQuantity, c.cancelled);
        if (c.expected == StockFollowUp::BackorderDialog || c.expected == StockFollowUp::CheckStockNotice) {
            EXPECT_EQ(outcome.available, 4);
        }
        if (c.expected == StockFollowUp::AskRestToBackorder) {
            // The rest is measured from the loaded quantity: 10 - 6 = 4.
            EXPECT_EQ(outcome.rest, 4);
        }
    }
}

TEST_F(OrderEntry, RestQuestionAndAnswer) {
    // The quantity is written with two decimals, a decimal comma and the row's unit before it goes
    // into the question.
    EXPECT_EQ(ComposeMessage(MessageBoxKind::Question, 4, RestToBackorderAmount(4, QStringLiteral("kpl"))),
              QStringLiteral("Loput 4,00 kpl jälkitoimitukseen ?"));
    BC1Myynrivi row;
    ApplyRestAnswer(row, 4, true);
    EXPECT_EQ(row.BackorderQuantity, 4);
    EXPECT_EQ(row.CancelledQuantity, 0);
    // The second answer is given on the same row: No has to move the 4 from back-order to
    // cancelled and not leave it in both.
    ApplyRestAnswer(row, 4, false);
    EXPECT_EQ(row.BackorderQuantity, 0);
    EXPECT_EQ(row.CancelledQuantity, 4);
}

TEST_F(OrderEntry, TotalsQuantityBreaksAndMargin) {
    // Six pieces are more than the 4 available, so the stock check is turned off to leave only
    // prices and totals in play.
    Settings().CheckStockBalance = false;
    BC1Myynrivi row;
    MakeRow(row);
    row.Product.Hinta1 = 10;
    row.Product.Hinta2 = 8;
    row.Product.Raja1 = 5;
    row.Maara = 6;
    QuantityExitInput input;
    input.quantityOnEnter = 1;
    input.netUnitPriceBefore = 10;
    QuantityExitOutcome outcome = RunQuantityExit(row, input, QString());
    EXPECT_EQ(row.Hinta, 8); // over the first break
    // The old total is still the 12.40 from MakeRow, because setting the quantity alone
    // recalculates nothing. The new one is 6 x 8.00 x 1.24 = 59.52.
    EXPECT_NEAR(outcome.oldRowTotal, 12.4, 1e-9);
    EXPECT_NEAR(outcome.newRowTotal, 59.52, 1e-9);
    EXPECT_FALSE(outcome.marginError);

    // A contract price is not repriced by quantity; a margin under the limit
    // is an error only when the price changed.
    Settings().MarginLimitPercent = 50;
    row.ContractPrice = 1;
    row.Hinta = 9;
    // The price before was 10 and is now 9, so it counts as changed and the margin is checked.
    outcome = RunQuantityExit(row, input, QString());
    EXPECT_EQ(row.Hinta, 9);
    EXPECT_TRUE(outcome.marginError); // (9 - 6) / 9 = 33 %
    input.netUnitPriceBefore = 9;
    EXPECT_FALSE(RunQuantityExit(row, input, QString()).marginError);

    // Comment rows are left alone.
    BC1Myynrivi comment;
    comment.IsComment = 1;
    comment.Maara = 3;
    EXPECT_EQ(RunQuantityExit(comment, input, QString()).stock, StockFollowUp::None);
}

TEST_F(OrderEntry, MandatoryFields) {
    MandatoryFieldValues values;
    // With nothing required, empty values leave nothing missing.
    EXPECT_TRUE(MissingMandatoryFields(values).isEmpty());
    Settings().RequireOrderSalesperson = true;
    Settings().RequireOrderReference = true;
    Settings().RequireOrderDeliveryMethod = true;
    Settings().RequireOrderDeliveryTerms = true;
    Settings().RequireOrderDeliveryCost = true;
    // Less than half a cent counts as no delivery cost, so a tiny remainder does not satisfy the
    // requirement.
    values.deliveryCosts = 0.004;
    // The list is compared whole, which also fixes the order of the messages.
    EXPECT_EQ(MissingMandatoryFields(values),
              QStringList({QStringLiteral("Myyjä puuttuu"), QStringLiteral("Tilausmerkki puuttuu"),
                           QStringLiteral("Toimitustapa puuttuu"), QStringLiteral("Toimitusehto puuttuu"),
                           QStringLiteral("Toimituskulut puuttuuvat")}));
    // The braces fill the fields in the order they are declared, so a field added in between would
    // shift these values.
    values = {QStringLiteral("MM"), QStringLiteral("ref"), QStringLiteral("posti"), QStringLiteral("vapaasti"), 5};
    EXPECT_TRUE(MissingMandatoryFields(values).isEmpty());
}

TEST_F(OrderEntry, ContractPriceFromTheRow) {
    COB1Asiahint contract;
    // The discount comes as text and is read despite the blanks around it and its decimal comma: "
    // 7,5 " becomes 7.5.
    FillContractPriceFromRow(contract, {7, 501, 12.5, QStringLiteral(" 7,5 "), 2, QStringLiteral("SEK"), 0.6});
    EXPECT_EQ(contract.AsiakasID, 7);
    EXPECT_EQ(contract.TuoteID, 501);
    EXPECT_EQ(contract.Hinta, 12.5);
    EXPECT_EQ(contract.Alennus, 7.5);
    EXPECT_EQ(contract.Alvkoodi, 2);
    EXPECT_EQ(contract.Valkoodi, QStringLiteral("SEK"));
    EXPECT_NEAR(contract.Valkurssi, 9.90955, 1e-12);

    // Without a sales rate the rate stays at its cleared value.
    FillContractPriceFromRow(contract, {7, 501, 12.5, QString(), 1, QStringLiteral("EUR"), 0});
    // The contract is the one filled above, so the 7.5 and the earlier rate must be overwritten:
    // an empty discount gives 0, and the rate goes back to 1.0.
    EXPECT_EQ(contract.Alennus, 0);
    EXPECT_EQ(contract.Valkurssi, 1.0);
}

} // namespace
} // namespace orvel
