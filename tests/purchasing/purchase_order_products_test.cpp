/*
 * Checks how a purchase order fills its rows from products and how it claims its own invoice
 * number. The fixture stores one stock group plus empty supplier and text tables, and the tests
 * add the rows they need before handing a product to SetRowProduct or a list to
 * AddRowsFromOrderList. Results are read from the order in memory, since no order is saved here.
 * The last test instead lets two controllers compete for one number series in the shared store.
 */
#include "core/message_presenter.h"
#include "core/settings_operating_conditions.h"
#include "data/parties/party_objects.h"
#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/products/stock_records.h"
#include "data/registers/register_tables_numesarj.h"
#include "data/registers/vat_rate_table.h"
#include "purchasing/model/purchase_order.h"
#include "tests/purchasing/purchase_order_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Products of one stock group with supplier rows and purchase texts.
class PurchaseOrderProducts : public test::PurchaseOrderTest {
protected:
    PurchaseOrderProducts() {
        // The zero-rate entry must exist before OrderOf calls FindZeroVatCode; the intra-EU case
        // expects its code, 4, on the row.
        VatRateTable[4] = {0.0, 0.0};
        VatRateTable[2] = {24.0, 24.0}; // prices include VAT
        TDB1ATuoteryhma groups(db(), false);
        Ready(groups);
        // Products refer to this group by its Ryhmaindex, and a row takes its group name, VAT code
        // and account 4000 from here.
        COB1Tuoteryhma group;
        group.Ryhmaindex = QStringLiteral("RAUT");
        group.Ryhma = QStringLiteral("Raut");
        group.Alvkoodi = 1;
        group.Ostotili = 4000;
        EXPECT_EQ(groups.AppendObject(&group), 0);
        TDB1ATuottoim suppliers(db(), false);
        Ready(suppliers);
        TDB1ATuottext texts(db(), false);
        Ready(texts);
    }

    // Builds the product in memory only. Purchase price 10, average 8 and factory price 7 all
    // differ, so the figure on a row shows which one was used.
    static std::unique_ptr<COB1Tuotteet> Product(std::int32_t id) {
        auto product = std::make_unique<COB1Tuotteet>();
        product->TuoteID = id;
        product->Ryhmaindex = QStringLiteral("RAUT");
        product->Tuotenumero = QStringLiteral("T%1").arg(id);
        product->Tuotenimi = QStringLiteral("Tuote %1").arg(id);
        product->Yksikko = QStringLiteral("kpl");
        product->Ostohinta = 10;
        product->Keskihinta = 8;
        product->Tehdashinta = 7;
        product->Tehdasalennus = 5;
        product->Varastossa = 3;
        return product;
    }

    // Stores the supplier's row but does not touch the product; the caller sets HasSuppliers
    // itself. The "S-" number and own name tell supplier data from the product's "T" number.
    void AddSupplierRow(std::int32_t product, std::int32_t supplier, double price) {
        TDB1ATuottoim table(db(), true);
        COB1Tuottoim row;
        row.TuoteID = product;
        row.ToimittajaID = supplier;
        row.Tuotenumero = QStringLiteral("S-%1").arg(product);
        row.Tuotenimi = QStringLiteral("Toimittajan %1").arg(product);
        row.Hinta = price;
        ASSERT_EQ(table.AppendObject(&row), 0);
    }

    // Kind 2 is what the order takes as purchase text, and line numbers the texts within a kind.
    // The caller sets HasPurchaseTexts on the product.
    void AddText(std::int32_t product, std::int16_t kind, std::int16_t line, const QString& text) {
        TDB1ATuottext table(db(), true);
        COB1Tuottext row;
        row.TuoteID = product;
        row.LajiID = kind;
        row.RiviID = line;
        row.Teksti = text;
        ASSERT_EQ(table.AppendObject(&row), 0);
    }

    // The supplier and purchase type have to be in place before SetRowProduct, because the row's
    // price depends on both. The order owns the supplier object, of which only the id is filled.
    std::unique_ptr<CLK1Ostotilaus> OrderOf(std::int32_t supplierId, std::int16_t purchaseType) {
        auto order = NewController();
        auto supplier = std::make_unique<DO3Toimitta>();
        supplier->RecordId = supplierId;
        order->Header.SupplierParty = std::move(supplier);
        order->KeyRow.Laskutyyppi = purchaseType;
        order->FindZeroVatCode(true);
        return order;
    }
};

TEST_F(PurchaseOrderProducts, RowPriceComesFromTheSupplierRowTheFactoryOrThePurchasePrice) {
    struct Case {
        const char* name;
        std::int16_t purchaseType;
        double supplierPrice; // < 0: no supplier row
        const char* number;
        double price;
        const char* discount;
        std::int16_t vatCode;
    };
    const Case cases[] = {
        {"supplier's own price", 0, 6.5, "S-1", 6.5, "", 1},
        // A zero price keeps the supplier's number and name but takes the standard price.
        {"supplier row without price", 0, 0.0, "S-1", 10.0, "", 1},
        {"domestic purchase price", 0, -1, "T1", 10.0, "", 1},
        {"intra-EU factory price", 1, -1, "T1", 7.0, " 5.00", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDB1ATuottoim suppliers(db(), true);
        // Going back to the first record after each deletion empties the table, so no supplier row
        // carries over from the previous case. A failed deletion ends the test instead of looping
        // forever.
        for (suppliers.VEKTable->First(); !suppliers.VEKTable->Eof(); suppliers.VEKTable->First())
            ASSERT_EQ(suppliers.DeleteRecord(), 0);
        auto product = Product(1);
        // Zero still stores a supplier row, which separates "row without price" from the -1 cases
        // that have no row.
        if (c.supplierPrice >= 0) {
            AddSupplierRow(1, 77, c.supplierPrice);
            product->HasSuppliers = 1;
        }
        auto order = OrderOf(77, c.purchaseType);
        order->SetRowProduct(*product);
        const COB1Ostorivi& row = order->CurrentRow();
        EXPECT_EQ(row.Ryhma, QStringLiteral("Raut"));
        EXPECT_EQ(row.Kptili, 4000);
        EXPECT_EQ(row.Tuotenumero, QString::fromUtf8(c.number));
        EXPECT_DOUBLE_EQ(row.Hinta, c.price);
        // The factory discount comes along only with the factory price, as text padded to five
        // characters: 5 becomes " 5.00".
        EXPECT_EQ(row.Alennus, QString::fromUtf8(c.discount));
        EXPECT_EQ(row.Alvkoodi, c.vatCode);
        // Luku1 and Luku2 carry the product's stock, 3, and its average price, 8, whichever price
        // was chosen.
        EXPECT_DOUBLE_EQ(row.Luku1, 3.0);
        EXPECT_DOUBLE_EQ(row.Luku2, 8.0);
        EXPECT_EQ(order->ProductRowSpan, 1);
    }
}

TEST_F(PurchaseOrderProducts, PriceIncludesVatWhenTheRowsCodeHasPricesWithVat) {
    TDB1ATuoteryhma groups(db(), true);
    // The code is changed on the group, not the product, because the row gets its VAT code from
    // the group.
    ASSERT_TRUE(groups.LocateKey({QStringLiteral("RAUT")}, 1));
    COB1Tuoteryhma group;
    ASSERT_EQ(groups.EditReadInto(&group), 0);
    group.Alvkoodi = 2;
    ASSERT_EQ(groups.UpdateObject(&group, 0), 0);
    auto order = OrderOf(77, 0);
    order->SetRowProduct(*Product(1));
    // Purchase price 10 plus 24 percent VAT gives 12.4.
    EXPECT_DOUBLE_EQ(order->CurrentRow().Hinta, 12.4);
    EXPECT_EQ(order->CurrentRow().Alvkoodi, 2);
}

TEST_F(PurchaseOrderProducts, AProductWithoutStockGroupLeavesTheRow) {
    auto order = OrderOf(77, 0);
    auto product = Product(1);
    // No stored group has this key, so the row must stay empty rather than be half filled.
    product->Ryhmaindex = QStringLiteral("EIOLE");
    order->SetRowProduct(*product);
    EXPECT_EQ(order->CurrentRow().TuoteID, 0);
    EXPECT_EQ(order->CurrentRow().Tuotenumero, QString());
}

// Two texts taken into row 3 of five rows occupy rows 4 and 5; the old rows
// 4 and 5 move to 6 and 7.
TEST_F(PurchaseOrderProducts, PurchaseTextsGoRightBelowTheProduct) {
    AddText(1, 2, 1, QStringLiteral("Ensimmäinen"));
    // A text of another kind, stored between the two purchase texts, must not reach the order.
    AddText(1, 1, 1, QStringLiteral("Myyntiteksti"));
    AddText(1, 2, 2, QStringLiteral("Toinen"));
    auto order = OrderOf(77, 0);
    order->EnsureRows(5);
    for (int i = 0; i < 5; ++i)
        order->Rows[static_cast<std::size_t>(i)]->Tuotenimi = QStringLiteral("rivi %1").arg(i + 1);
    order->GotoRow(3);
    auto product = Product(1);
    product->HasPurchaseTexts = 1;
    order->SetRowProduct(*product);
    ASSERT_EQ(order->Rows.size(), 7u);
    // GotoRow counts from 1 and Cursor from 0, so row 3 is index 2; the cursor stays on the
    // product after its texts are inserted.
    EXPECT_EQ(order->Cursor, 2);
    // The span counts the product row and its two text rows.
    EXPECT_EQ(order->ProductRowSpan, 3);
    EXPECT_EQ(order->Rows[2]->TuoteID, 1);
    EXPECT_EQ(order->Rows[3]->CommentText, QStringLiteral("Ensimmäinen"));
    EXPECT_EQ(order->Rows[4]->CommentText, QStringLiteral("Toinen"));
    EXPECT_EQ(order->Rows[5]->Tuotenimi, QStringLiteral("rivi 4"));
    EXPECT_EQ(order->Rows[6]->Tuotenimi, QStringLiteral("rivi 5"));
    // The same product again brings no second copy of its texts.
    order->SetRowProduct(*product);
    EXPECT_EQ(order->Rows.size(), 7u);
}

TEST_F(PurchaseOrderProducts, OrderListRowsFollowTheLastRowAndSkipMissingProducts) {
    AddProduct(1, 0);
    AddProduct(2, 0);
    for (const std::int32_t id : {1, 2}) {
        ASSERT_TRUE(products->GotoId(id));
        COB1Tuotteet product;
        ASSERT_EQ(products->EditReadInto(&product), 0);
        // AddProduct's records are moved into the stored group, since a product without one leaves
        // its row empty.
        product.Ryhmaindex = QStringLiteral("RAUT");
        ASSERT_EQ(products->UpdateObject(&product, 0), 0);
    }
    auto order = OrderOf(77, 0);
    // A filled first row makes the list's rows start at index 1 instead of taking over this one.
    order->CurrentRow().Tuotenumero = QStringLiteral("OMA");
    order->CurrentRow().Maara = 1;
    // Each entry is a product id and a quantity. Product 99 is not stored, so three entries give
    // two added rows and no gap between them.
    std::vector<OrderListRow> list = {{1, 5}, {99, 3}, {2, 7}};
    std::size_t next = 0;
    // The callback hands over one entry per call and returns false when the list is used up.
    const int added = order->AddRowsFromOrderList([&](OrderListRow& row) {
        if (next >= list.size())
            return false;
        row = list[next++];
        return true;
    });
    EXPECT_EQ(added, 2);
    ASSERT_EQ(order->Rows.size(), 3u);
    EXPECT_EQ(order->Rows[1]->TuoteID, 1);
    EXPECT_DOUBLE_EQ(order->Rows[1]->Maara, 5.0);
    EXPECT_EQ(order->Rows[2]->TuoteID, 2);
    EXPECT_DOUBLE_EQ(order->Rows[2]->Maara, 7.0);
}

// Two copies peek the same own invoice number; the second to claim it gets
// the series' next number and is told so.
TEST_F(PurchaseOrderProducts, ALostOwnInvoiceNumberIsReplacedByTheNextOne) {
    TDB3Numesarj series(&database(), true);
    DO3Numesarj row;
    row.RecordId = 10;
    row.SELITE = QStringLiteral("Sisäiset laskut");
    row.LUKUARVO = 500;
    row.MAXARVO = 999999;
    row.HALYTYSRAJA = 999000;
    ASSERT_EQ(series.AppendObject(&row), 0);
    auto first = NewController();
    auto second = NewController();
    second->Numbers = {};
    first->PeekOwnInvoiceNumber();
    second->PeekOwnInvoiceNumber();
    ASSERT_EQ(first->Header.Omalaskuno, 500);
    // Peeking takes nothing from the series, so both orders see 500 until one claims it.
    ASSERT_EQ(second->Header.Omalaskuno, 500);
    EXPECT_EQ(first->ClaimOwnInvoiceNumberOrNext(), 0);
    EXPECT_EQ(first->Header.Omalaskuno, 500);
    // Earlier messages are dropped so that the comparison below sees only those of the second
    // claim.
    presenter.clear();
    // A replaced number still returns 0; the change shows only in the header and the messages.
    EXPECT_EQ(second->ClaimOwnInvoiceNumberOrNext(), 0);
    EXPECT_EQ(second->Header.Omalaskuno, 501);
    EXPECT_EQ(presenter.texts(),
              (std::vector<QString>{QStringLiteral("Lukuarvo numerosarjasta jo käytetty"),
                                    QStringLiteral("Sisäinen laskunumero muuttunut\nUusi numero on 501")}));
    // With 500 and 501 claimed, the series stands at 502.
    EXPECT_EQ(CDAO3Numesarj::PeekNumber(10), 502);
}

} // namespace
} // namespace orvel
