/*
 * Checks the purchase order controller in memory: its row list and cursor, the VAT code of new
 * rows, the totals, the key row built from the header and rows, and the reduction of an order to
 * its back order. The tests fill the header and rows directly, call one step such as
 * CalculateTotals, BuildKeyRow or PrepareBackorder, and read the result from the same controller.
 * The steps share the header, the key row and the row under the cursor, so what one call leaves
 * there is the input of the next.
 */
#include "purchasing/model/purchase_order.h"

#include "core/settings_values.h"
#include "data/registers/vat_rate_table.h"
#include "tests/purchasing/purchase_order_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

class PurchaseOrderModel : public test::PurchaseOrderTest {};

TEST_F(PurchaseOrderModel, TheRowListKeepsItsCursorInsideAndNeverEmpties) {
    std::unique_ptr<CLK1Ostotilaus> order = NewController();
    ASSERT_EQ(order->Rows.size(), 1u);
    // Moving back from the first row does nothing, so the cursor cannot become negative.
    order->PriorRow();
    EXPECT_EQ(order->Cursor, 0);
    // NextRow on the last row appends a new one, so two calls turn one row into three.
    order->NextRow();
    order->NextRow();
    EXPECT_EQ(order->Rows.size(), 3u);
    EXPECT_EQ(order->Cursor, 2);
    // GotoRow counts from 1 while Cursor counts from 0: with three rows 4 is ignored, and 1 gives
    // cursor 0.
    order->GotoRow(4);
    EXPECT_EQ(order->Cursor, 2) << "out of range";
    order->GotoRow(1);
    EXPECT_EQ(order->Cursor, 0);
    // Fills the list up to five rows and leaves the cursor on the last of them.
    order->EnsureRows(5);
    EXPECT_EQ(order->Rows.size(), 5u);
    EXPECT_EQ(order->Cursor, 4);
    order->DeleteRow();
    EXPECT_EQ(order->Cursor, 3) << "the new last row";
    order->CurrentRow().Maara = 1;
    order->MakeCommentRow();
    EXPECT_FALSE(order->IsCommentRow()) << "a row with a quantity stays a product row";
    order->FirstRow();
    order->CurrentRow().Tuotenumero = QStringLiteral("A");
    // The new row takes the cursor's place and pushes the old one down, from index 0 to index 1.
    order->InsertRow();
    EXPECT_EQ(order->CurrentRow().Tuotenumero, "");
    EXPECT_EQ(order->Rows[1]->Tuotenumero, "A");
    // More deletions than there are rows: the list has to stop at one row, because CurrentRow
    // needs a row to return.
    for (int i = 0; i < 10; ++i)
        order->DeleteRow();
    EXPECT_EQ(order->Rows.size(), 1u);
    EXPECT_EQ(order->Cursor, 0);
}

TEST_F(PurchaseOrderModel, NewRowsTakeTheDefaultOrTheZeroRateVatCode) {
    // Gives the order a zero-rate code to find; code 1 is the default with 24 %.
    VatRateTable[3] = {0.0, 0.0};
    std::unique_ptr<CLK1Ostotilaus> order = NewController();
    EXPECT_EQ(order->NewRow()->Alvkoodi, 1);
    EXPECT_DOUBLE_EQ(order->NewRow()->Hyvalvpros, 24.0);
    order->KeyRow.Laskutyyppi = 1; // intra-EU
    EXPECT_TRUE(order->FindZeroVatCode(true));
    EXPECT_EQ(order->DefaultVatCode, 3);
    // The row under the cursor has no quantity yet, so it changes to the found code and its rate
    // at once.
    EXPECT_EQ(order->CurrentRow().Alvkoodi, 3);
    EXPECT_DOUBLE_EQ(order->CurrentRow().Hyvalvpros, 0.0);
    order->KeyRow.Laskutyyppi = 0;
    order->CurrentRow().Maara = 2;
    // With the invoice type back at 0 the search clears the default code, but a row that already
    // has a quantity is left alone.
    EXPECT_FALSE(order->FindZeroVatCode(true));
    EXPECT_EQ(order->DefaultVatCode, 0);
    EXPECT_EQ(order->CurrentRow().Alvkoodi, 3) << "a row with a quantity keeps its code";
}

TEST_F(PurchaseOrderModel, TotalsFillTheVatSlotsInTheOrderRatesFirstOccur) {
    std::unique_ptr<CLK1Ostotilaus> order = NewController();
    struct RowCase {
        double quantity, price, rate;
    };
    // The second 24 % row comes after the 14 % one and has to join the first slot instead of
    // opening a new one.
    for (const RowCase& r : {RowCase{1, 10.05, 24.0}, RowCase{3, 3.33, 14.0}, RowCase{1, 0.05, 24.0},
                             RowCase{2, 5.0, 0.0}, RowCase{0, 9.0, 0.0}}) {
        COB1Ostorivi& row = order->CurrentRow();
        row.Maara = r.quantity;
        row.Hinta = r.price;
        row.Hyvalvpros = r.rate;
        row.Sisalvpros = 0;
        order->NextRow();
    }
    AddCommentRow(*order, QStringLiteral("ei summaa"));
    order->CalculateTotals();
    ASSERT_EQ(order->VatSlots.Used, 3);
    // A slot's key is the rate in tenths of a percent, so 24.0 becomes 240.
    EXPECT_EQ(order->VatSlots.Slots[0].key, 240);
    EXPECT_EQ(order->VatSlots.Slots[1].key, 140);
    EXPECT_EQ(order->VatSlots.Slots[2].key, 0);
    // 24 %: 2.412 + 0.012 = 2.424; 14 %: 9.99 x 0.14 = 1.3986.
    EXPECT_DOUBLE_EQ(order->VatSlots.Slots[0].vat, 2.424);
    EXPECT_DOUBLE_EQ(order->VatSlots.Slots[1].vat, 1.3986);
    // The slots keep their decimals and the sum is rounded once: 2.424 + 1.3986 = 3.8226, so 3.82.
    EXPECT_DOUBLE_EQ(order->Header.Alvosuus, 3.82);
    EXPECT_DOUBLE_EQ(order->Header.Eialvyht, 10.0) << "only rows with a quantity count as VAT-free";
    // Net 10.10 + 9.99 + 10.00 = 30.09, and 3.82 of VAT makes 33.91.
    EXPECT_DOUBLE_EQ(order->Header.Tilausyht, 33.91);
    EXPECT_EQ(order->BackorderPending, 0);

    // A VAT amount typed from the supplier's invoice stays.
    order->VatFromRows = 0;
    // With VatFromRows at 0 the typed VAT and total are not recalculated from the rows, just
    // rounded to cents.
    order->Header.Alvosuus = 4.001;
    order->Header.Tilausyht = 40.004;
    order->CalculateTotals();
    EXPECT_DOUBLE_EQ(order->Header.Alvosuus, 4.0);
    EXPECT_DOUBLE_EQ(order->Header.Tilausyht, 40.0);
    // With no VAT typed, the whole total of 40.00 counts as VAT-free.
    order->Header.Alvosuus = 0;
    order->CalculateTotals();
    EXPECT_DOUBLE_EQ(order->Header.Eialvyht, 40.0);
}

TEST_F(PurchaseOrderModel, TheKeyRowSumIsInEurosAndItsSignChoosesTheInvoiceKind) {
    struct Case {
        const char* what;
        const char* currency;
        double rate, total;
        std::int16_t kindBefore;
        double sum;
        std::int16_t kind;
        bool euroFlag;
    };
    // The rates are in marks per unit of currency. 11.89146 is twice the mark rate of the euro, so
    // 100.00 becomes 200.00. The sign switches between the kinds 0 and 2 and leaves another kind,
    // here 3, as it is. The lower-case "eur" has to count as euros too.
    const Case cases[] = {
        {"euros", "eur", FimPerEur, 100.0, 0, 100.0, 0, true},
        {"a currency worth 2 euros", "USD", 11.89146, 100.0, 0, 200.0, 0, false},
        {"negative: credit note", "EUR", FimPerEur, -5.0, 0, -5.0, 2, true},
        {"back above zero", "EUR", FimPerEur, 5.0, 2, 5.0, 0, true},
        {"a kind chosen in the dialog stays", "EUR", FimPerEur, -5.0, 3, -5.0, 3, true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLK1Ostotilaus> order = NewController();
        order->KeyRow.Lista = 55; // a stored order takes no number
        order->Header.Valuutta = QString::fromLatin1(c.currency);
        order->Header.Laskutuskurssi = c.rate;
        order->Header.Tilausyht = c.total;
        order->KeyRow.Laskulaji = c.kindBefore;
        ASSERT_EQ(order->BuildKeyRow(10, 10), 0) << c.what;
        EXPECT_DOUBLE_EQ(order->KeyRow.Laskusumma, c.sum) << c.what;
        EXPECT_EQ(order->KeyRow.Laskulaji, c.kind) << c.what;
        EXPECT_EQ((order->KeyRow.Toiminta & PurchaseKeyFlags::kSumInEuros) != 0, c.euroFlag) << c.what;
        EXPECT_EQ(order->KeyRow.Toiminta & PurchaseKeyFlags::kSaveMark, PurchaseKeyFlags::kSaveMark);
    }
}

TEST_F(PurchaseOrderModel, TheKeyRowNamesTheSupplierAndRecipientAndIsPlacedByTheEarliestDelivery) {
    std::unique_ptr<CLK1Ostotilaus> order = NewController();
    order->Header.Toimpaiva = 46000;
    order->Header.Laskunumero = QStringLiteral("123456789012345");
    order->Header.Omalaskuno = 88;
    order->Header.Toimittajaasnum = 12;
    order->Header.Toimitusasnum = 0;
    // Both rows are due before the header's date of 46000, and the earlier of them, 45990, has to
    // place the key row.
    order->CurrentRow().Toimpaiva = 45990;
    order->NextRow();
    order->CurrentRow().Toimpaiva = 45995;
    ASSERT_EQ(order->BuildKeyRow(0, 10), 0);
    EXPECT_EQ(order->KeyRow.Lista, test::kFirstPurchaseList);
    EXPECT_EQ(order->KeyRow.Tilapaiva, 45990);
    EXPECT_EQ(order->KeyRow.OstotilaID, 45990 + kDayNumberOffset);
    // The key row holds 12 characters of the invoice number, so the last three of the 15 are cut
    // off.
    EXPECT_EQ(order->KeyRow.Lasku, "123456789012");
    EXPECT_EQ(order->KeyRow.Sisainenlasku, 88);
    EXPECT_EQ(order->KeyRow.Toimittajanum, 12);
}

TEST_F(PurchaseOrderModel, PrepareBackorderKeepsCommentsAndTheBackOrderedQuantities) {
    std::unique_ptr<CLK1Ostotilaus> order = NewController();
    order->KeyRow.Lista = 40;
    order->Header.Ostolista = 40;
    order->Header.Laskunumero = QStringLiteral("L1");
    order->Header.Toimkulut = 12;
    order->Header.Lahetepaiva = 45000;
    AddProductRow(*order, 1, 6, 2.0);
    AddCommentRow(*order, QStringLiteral("huom"));
    AddProductRow(*order, 2, 5, 1.0);
    DropEmptyLastRow(*order);
    order->Rows[0]->BackorderQuantity = 4;
    // The flag is set by hand, as the test does not calculate the totals first. PrepareBackorder
    // has to clear it.
    order->BackorderPending = 1;
    order->PrepareBackorder();
    // Product 2 has nothing on back order, so its row is dropped and the comment moves up to index
    // 1.
    ASSERT_EQ(order->Rows.size(), 2u);
    EXPECT_DOUBLE_EQ(order->Rows[0]->Maara, 4);
    EXPECT_DOUBLE_EQ(order->Rows[0]->BackorderQuantity, 0);
    // The row sum follows the new quantity: 4 x 2.00.
    EXPECT_DOUBLE_EQ(order->Rows[0]->RowNet, 8);
    EXPECT_EQ(order->Rows[1]->IsComment, 1);
    // List number 0 makes the order a new one, so its save takes a number of its own and does not
    // overwrite the delivered order.
    EXPECT_EQ(order->KeyRow.Lista, 0);
    EXPECT_EQ(order->Header.Ostolista, 0);
    // Invoice number, delivery costs and dispatch date belong to the delivery that has arrived, so
    // the back order starts without them.
    EXPECT_EQ(order->Header.Laskunumero, "");
    EXPECT_DOUBLE_EQ(order->Header.Toimkulut, 0);
    EXPECT_EQ(order->Header.Lahetepaiva, 0);
    EXPECT_EQ(order->BackorderPending, 0);
}

} // namespace
} // namespace orvel
