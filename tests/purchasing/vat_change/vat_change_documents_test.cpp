/*
 * Changes the VAT rates and prices of stored sales orders, purchase orders and offers, and checks
 * both the documents and the report of the run. Each test saves its documents under the old rates,
 * switches the shared rate table with NewRates and then runs one stage at a time. The order
 * matters, since rows take their old percentages when they are saved. One result object gathers
 * the count and the failures over several calls, and VatChangeDocumentsMessage turns it into text.
 * Documents locked by a second process are reported at the end without stopping the others.
 */
#include "purchasing/vat_change/vat_change_documents.h"

#include "data/purchases/purchase_tables.h"
#include "data/registers/register_objects_finance.h"
#include "data/sales/offer_tables.h"
#include "sales/offers/offer_business.h"
#include "tests/purchasing/vat_change/vat_change_fixture.h"
#include "tests/support/second_copy.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using test::SalesDocuments;

class VatChangeDocumentsTest : public test::VatChangeTest {
protected:
    // VatRateTable is shared by the whole process and NewRates changes it in place, so each test
    // sets the old rates again here.
    VatChangeDocumentsTest() {
        Settings().SalesPriceDecimals = 2;
        Settings().PurchasePriceDecimals = 2;
        Settings().PriceRoundingByCode = false;
        // The rates before the change: 1 gross 24 %, 2 net 24 %, 3 net 14 %.
        VatRateTable[1] = {24.0, 24.0};
        VatRateTable[2] = {24.0, 0};
        VatRateTable[3] = {14.0, 0};
        for (const std::int32_t id : {1, 2, 3})
            AddProduct(id, 100);
    }

    // After "Alvkoodien muutos".
    static void NewRates() {
        // An entry holds the VAT percent and then the percent included in the price, which is 0
        // for a net code. Code 3 is left alone, so its rows must come through unchanged.
        VatRateTable[1] = {25.5, 25.5};
        VatRateTable[2] = {25.5, 0};
    }

    // A sales order in the state: a gross row at 10.00, a comment, a net row
    // at 100.00 and a row at 14 % at 50.00.
    std::int32_t SaveSalesOrder(int state) {
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        SalesDocuments::AddRow(*order, 1, 1).Alvkoodi = 1;
        SalesDocuments::AddComment(*order, QStringLiteral("Huomio"));
        BC1Myynrivi& net = SalesDocuments::AddRow(*order, 2, 2);
        net.Alvkoodi = 2;
        net.Hinta = 100;
        BC1Myynrivi& other = SalesDocuments::AddRow(*order, 3, 1);
        other.Alvkoodi = 3;
        other.Hinta = 50;
        // Sales rows keep percentages as whole tenths: 24.0 is stored as 240 and 25.5 as 255. That
        // lets an int16 hold a rate with one decimal.
        for (const auto& row : order->Rows) {
            const VatRate rate = VatRateOf(row->Alvkoodi);
            row->Sisalvpros = static_cast<std::int16_t>(rate.includedPercent * 10);
            row->Maksalvpros = static_cast<std::int16_t>(rate.vatPercent * 10);
        }
        EXPECT_EQ(documents.Save(*order, 0, state), 0);
        return order->Key.Lista;
    }

    // Product row prices of the stored order, comment rows as -1.
    std::vector<double> SalesPrices(std::int32_t list, int state) {
        std::unique_ptr<BC1Myyntila> order = documents.Load(list, state);
        std::vector<double> prices;
        // An order that does not load gives an empty list, which fails the comparison without
        // touching a null pointer.
        if (order == nullptr)
            return prices;
        for (const auto& row : order->Rows)
            prices.push_back(row->IsComment != 0 ? -1 : row->Hinta);
        return prices;
    }

    // The default rule does not round by product card. A test that wants that overrides the
    // rounding field.
    VatChangeDocumentRule Rule(VatChangeMode mode) const {
        return {mode, VatChangeRounding::None, kVatChangeMultiplier, 2};
    }

    test::RecordedVatChangeProgress progress;
};

TEST_F(VatChangeDocumentsTest, SalesOrdersRaiseGrossPricesOrKeepTheGrossOfNetPrices) {
    const std::int32_t raised = SaveSalesOrder(10);
    const std::int32_t kept = SaveSalesOrder(30);
    // Taken after both orders are saved, so it already includes what they booked, and a difference
    // later can come only from the run.
    const test::StockFigures stockBefore = documents.Stock(1);
    NewRates();
    VatChangeDocuments run(&database(), db());
    VatChangeDocumentsResult result;
    // Both calls add to the same result, which is why changed is 2 below. The progress captions
    // pile up in the same way.
    run.ChangeSalesOrders(10, Rule(VatChangeMode::RaisePrices), progress, result);
    run.ChangeSalesOrders(30, Rule(VatChangeMode::KeepPrices), progress, result);

    EXPECT_EQ(result.changed, 2);
    EXPECT_TRUE(result.failed.isEmpty());
    EXPECT_EQ(VatChangeDocumentsMessage(result), "");
    EXPECT_EQ(progress.captions, (QStringList{"Lähetys", "Lask.lupa"}));
    // Raising moves only prices that include VAT: 10.00 / 1.24 * 1.255 = 10.121, stored as 10.12.
    // The net price of 100.00 stays, and its VAT is simply added at the higher rate.
    EXPECT_EQ(SalesPrices(raised, 10), (std::vector<double>{10.12, -1, 100.0, 50.0}));
    // Keeping does the opposite. The net price falls so that the customer's price holds: 100.00 *
    // 1.24 / 1.255 = 98.805, stored as 98.80, while the gross price stays at 10.00.
    EXPECT_EQ(SalesPrices(kept, 30), (std::vector<double>{10.0, -1, 98.80, 50.0}));
    std::unique_ptr<BC1Myyntila> stored = documents.Load(raised, 10);
    ASSERT_NE(stored, nullptr);
    EXPECT_DOUBLE_EQ(stored->Alvpros, 25.5);
    // This is 25.5 % in tenths, while the order's own Alvpros above is a plain percentage.
    EXPECT_EQ(stored->Rows[0]->Maksalvpros, 255);
    // 10.12 with VAT in it, 200.00 + 25.5 % and 50.00 + 14 %.
    EXPECT_DOUBLE_EQ(documents.Key(raised, 10).Laskusumma, 10.12 + 251.0 + 57.0);
    EXPECT_EQ(documents.Stock(1), stockBefore) << "resaving into the same stage books nothing more";
}

TEST_F(VatChangeDocumentsTest, AStageThatCannotBeReadStopsTheRunWithWhereAndHowFarItGot) {
    SaveSalesOrder(10);
    NewRates();
    VatChangeDocuments run(&database(), db());
    VatChangeDocumentsResult result;
    run.ChangeSalesOrders(10, Rule(VatChangeMode::RaisePrices), progress, result);
    // State 60 has no table to open. The order changed in state 10 stays changed and counted, so
    // the message can tell how far the run got.
    run.ChangeSalesOrders(60, Rule(VatChangeMode::RaisePrices), progress, result);
    EXPECT_EQ(VatChangeDocumentsMessage(result),
              "Muutos keskeytyi vaiheessa Tuntematon: Vaiheella ei ole taulua\nMuutettuja asiakirjoja: 1");
}

TEST_F(VatChangeDocumentsTest, SalesRowsRoundByTheirProductsWhenAsked) {
    SetRounding(1, 1); // whole euros
    const std::int32_t list = SaveSalesOrder(10);
    NewRates();
    VatChangeDocuments run(&database(), db());
    VatChangeDocumentsResult result;
    VatChangeDocumentRule rule = Rule(VatChangeMode::RaisePrices);
    // With rounding by product card the raised 10.12 becomes a whole 10.00, whereas the same order
    // without it ends at 10.12.
    rule.rounding = VatChangeRounding::ByProductCard;
    run.ChangeSalesOrders(10, rule, progress, result);
    EXPECT_EQ(SalesPrices(list, 10), (std::vector<double>{10.0, -1, 100.0, 50.0}));
}

// The other copy: holds the header of the list until told to let go.
TEST(VatChangeCopies, ChildHoldsASalesHeader) {
    // Started by name from the parent test, with the store's directory and the list number as
    // arguments. It belongs to no fixture, so it builds no store of its own.
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    test::SalesCopy copy(test::SecondCopyArg("dir"), QStringLiteral("MATTI"));
    TDB1AMyyntila headers(copy.older.get(), true);
    if (!headers.LocateInt("Myyntilista", test::SecondCopyArg("list").toInt())) {
        test::SayToParent("missing");
        return;
    }
    // The lock is on the order's header row. It lasts while headers is alive, so the child must
    // not return before the parent tells it to.
    headers.VEKTable->Edit();
    test::SayToParent("locked");
    test::HearFromParent();
}

TEST_F(VatChangeDocumentsTest, AnOrderHeldByAnotherCopyIsNamedAtTheEndAndTheOthersChange) {
    const std::int32_t first = SaveSalesOrder(10);
    // The held order is the middle one of three, so the run has to carry on after a failure for
    // the last order to change.
    const std::int32_t held = SaveSalesOrder(10);
    const std::int32_t last = SaveSalesOrder(10);
    NewRates();
    test::SecondCopy child("VatChangeCopies.ChildHoldsASalesHeader",
                           {{"dir", store.path()}, {"list", QString::number(held)}});
    child.Expect("locked");
    // Drops what saving the orders may have shown, so that the count below speaks for the run
    // alone.
    presenter.clear();
    VatChangeDocuments run(&database(), db());
    VatChangeDocumentsResult result;
    run.ChangeSalesOrders(10, Rule(VatChangeMode::RaisePrices), progress, result);
    child.Say("release");
    EXPECT_EQ(child.Finish(), 0);

    EXPECT_EQ(presenter.count(), 0) << "nothing is shown while the run goes on";
    EXPECT_EQ(result.changed, 2);
    ASSERT_EQ(result.failed.size(), 1);
    const QString line = result.failed.front();
    // A failure line gives the stage caption, the list number and the reason. The lock message is
    // collected here, not shown in a window, so a long run does not stop to wait for somebody.
    EXPECT_TRUE(line.startsWith(QStringLiteral("Lähetys: lista %1: Tiedot käytössä !!!").arg(held)))
        << line.toStdString();
    EXPECT_TRUE(line.contains("MATTI")) << line.toStdString();
    EXPECT_EQ(VatChangeDocumentsMessage(result), "Näitä asiakirjoja ei voitu muuttaa:\n" + line);
    EXPECT_EQ(SalesPrices(first, 10), (std::vector<double>{10.12, -1, 100.0, 50.0}));
    // The header was locked only by the child, yet the rows must be unchanged too: an order that
    // cannot be saved whole keeps its old prices.
    EXPECT_EQ(SalesPrices(held, 10), (std::vector<double>{10.0, -1, 100.0, 50.0}));
    EXPECT_EQ(SalesPrices(last, 10), (std::vector<double>{10.12, -1, 100.0, 50.0}));
}

TEST_F(VatChangeDocumentsTest, PurchaseOrdersChangeRatesAndPricesAndKeepTheirKeyRows) {
    // Both orders are first saved to state 10. The second is then loaded again and moved to 40, so
    // that it gets there the way an order normally does.
    for (const int state : {10, 40}) {
        std::unique_ptr<CLK1Ostotilaus> order = NewController();
        order->Header.Alvpros = 24.0;
        AddProductRow(*order, 1, 1, 10.0);
        AddCommentRow(*order, QStringLiteral("Huomio"));
        AddProductRow(*order, 2, 2, 100.0);
        DropEmptyLastRow(*order);
        // Purchase rows hold plain percentages, 24 and not 240 as in sales rows. Sisalvpros above
        // 0 makes the price gross, and 0 makes it net.
        order->Rows[0]->Sisalvpros = 24;
        order->Rows[0]->Hyvalvpros = 24;
        // Index 2 is the second product, since the comment row sits at index 1.
        order->Rows[2]->Sisalvpros = 0;
        order->Rows[2]->Hyvalvpros = 24;
        ASSERT_EQ(order->SaveToState(0, 10), 0);
        if (state == 40) {
            std::unique_ptr<CLK1Ostotilaus> loaded = NewController();
            // The first pass used up the first list number, so the order of this pass has the next
            // one.
            ASSERT_EQ(loaded->LoadOrder(*KeyIn(10, test::kFirstPurchaseList + 1)), 0);
            window.unattended = true;
            ASSERT_EQ(loaded->SaveToState(10, 40), 0);
        }
    }
    const std::int32_t waiting = test::kFirstPurchaseList;
    const std::int32_t invoiced = test::kFirstPurchaseList + 1;
    VatChangeDocuments run(&database(), db());
    VatChangeDocumentsResult result;
    run.ChangePurchaseOrders(10, Rule(VatChangeMode::RaisePrices), progress, result);
    run.ChangePurchaseOrders(40, Rule(VatChangeMode::KeepPrices), progress, result);
    EXPECT_EQ(result.changed, 2);
    EXPECT_TRUE(result.failed.isEmpty()) << result.failed.join('\n').toStdString();
    // State 40 has no caption of its own and shows as unknown, yet its orders are changed. An
    // unknown caption alone does not end the run.
    EXPECT_EQ(progress.captions, (QStringList{"Odot.toim", "Tuntematon"}));

    // Each call also checks the rates of the first row and of the header, so both orders are
    // covered by one pair of checks.
    const auto prices = [this](int state, std::int32_t list) {
        std::unique_ptr<CLK1Ostotilaus> order = NewController();
        EXPECT_EQ(order->LoadOrder(*KeyIn(state, list)), 0);
        std::vector<double> all;
        for (const auto& row : order->Rows)
            all.push_back(row->IsComment != 0 ? -1 : row->Hinta);
        EXPECT_DOUBLE_EQ(order->Rows[0]->Hyvalvpros, 25.5);
        EXPECT_DOUBLE_EQ(order->Header.Alvpros, 25.5);
        return all;
    };
    EXPECT_EQ(prices(10, waiting), (std::vector<double>{10.12, -1, 100.0}));
    EXPECT_EQ(prices(40, invoiced), (std::vector<double>{10.0, -1, 98.80}));
    // An exact list in each state shows that saving again neither moved an order to another state
    // nor added a second key row.
    EXPECT_EQ(ListsIn(10), std::vector<std::int32_t>{waiting});
    EXPECT_EQ(ListsIn(40), std::vector<std::int32_t>{invoiced});
    // The key row holds the new sum: 10.12 gross and 200.00 net + 25.5 %.
    EXPECT_DOUBLE_EQ(KeyIn(10, waiting)->Laskusumma, 10.12 + 251.0);
}

// The other copy: holds the header of a purchase order until told to let go.
TEST(VatChangeCopies, ChildHoldsAPurchaseHeader) {
    // The purchase counterpart of the sales child above: it holds a row of the order header table,
    // found by Ostolista.
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    test::SalesCopy copy(test::SecondCopyArg("dir"), QStringLiteral("MATTI"));
    TDB1AOstotila headers(copy.older.get(), true);
    if (!headers.LocateInt("Ostolista", test::SecondCopyArg("list").toInt())) {
        test::SayToParent("missing");
        return;
    }
    headers.VEKTable->Edit();
    test::SayToParent("locked");
    test::HearFromParent();
}

TEST_F(VatChangeDocumentsTest, APurchaseOrderHeldByAnotherCopyIsNamedAtTheEndAndTheOthersChange) {
    for (int order = 0; order < 3; ++order) {
        std::unique_ptr<CLK1Ostotilaus> controller = NewController();
        controller->Header.Alvpros = 24.0;
        AddProductRow(*controller, 1, 1, 10.0);
        DropEmptyLastRow(*controller);
        controller->Rows[0]->Sisalvpros = 24;
        controller->Rows[0]->Hyvalvpros = 24;
        ASSERT_EQ(controller->SaveToState(0, 10), 0);
    }
    // Three orders take consecutive numbers, so this is the middle one, with an order to change on
    // either side of it.
    const std::int32_t held = test::kFirstPurchaseList + 1;
    test::SecondCopy child("VatChangeCopies.ChildHoldsAPurchaseHeader",
                           {{"dir", store.path()}, {"list", QString::number(held)}});
    child.Expect("locked");
    presenter.clear();
    VatChangeDocuments run(&database(), db());
    VatChangeDocumentsResult result;
    run.ChangePurchaseOrders(10, Rule(VatChangeMode::RaisePrices), progress, result);
    child.Say("release");
    EXPECT_EQ(child.Finish(), 0);

    EXPECT_EQ(presenter.count(), 0) << "nothing is shown while the run goes on";
    EXPECT_EQ(result.changed, 2);
    ASSERT_EQ(result.failed.size(), 1);
    const QString line = result.failed.front();
    // Only the start of the line and the user's name are checked here, as the wording between them
    // is not part of this test.
    EXPECT_TRUE(line.startsWith(QStringLiteral("Odot.toim: lista %1: ").arg(held))) << line.toStdString();
    EXPECT_TRUE(line.contains("MATTI")) << line.toStdString();
    EXPECT_EQ(VatChangeDocumentsMessage(result), "Näitä asiakirjoja ei voitu muuttaa:\n" + line);
    const auto price = [this](std::int32_t list) {
        std::unique_ptr<CLK1Ostotilaus> order = NewController();
        EXPECT_EQ(order->LoadOrder(*KeyIn(10, list)), 0);
        return order->Rows[0]->Hinta;
    };
    EXPECT_DOUBLE_EQ(price(test::kFirstPurchaseList), 10.12);
    EXPECT_DOUBLE_EQ(price(held), 10.0);
    EXPECT_DOUBLE_EQ(price(test::kFirstPurchaseList + 2), 10.12);
}

TEST_F(VatChangeDocumentsTest, OffersFollowTheirRowsVatCodesAndSkipRowsWithoutOne) {
    // The offer classes are created without a database and work on the session's, so the run below
    // is given that same database.
    TVEK3Database& session = UseSessionDatabase();
    // Offer rows refer to a VAT code by its record id in the register, not by the code number, so
    // the ids are kept for the rows.
    const std::int32_t gross = SeedCodeInto(session, 1, 25.5, 25.5);
    const std::int32_t net = SeedCodeInto(session, 2, 25.5, 0);
    NewRates();
    const auto addRow = [](DO3Tarjous& offer, std::int32_t codeId, double price) {
        auto row = std::make_unique<DO3Myyntirivi>();
        row->TUOTETUNNUS = QStringLiteral("P%1").arg(price);
        row->HINTA = price;
        row->MAARA = 1;
        // An id of 0 leaves VatCode null, which is a row without a code. That differs from an id
        // that the register does not know, and the test covers both.
        if (codeId != 0) {
            row->VatCode = std::make_unique<DO3Alvkoodi>();
            row->VatCode->RecordId = codeId;
        }
        offer.Rows.Add(std::move(row));
    };
    std::vector<std::int32_t> ids;
    for (const std::int32_t state : {kOfferOpen, kOfferTemplate}) {
        CBUS3Tarjous business;
        DO3Tarjous& offer = *business.Offer();
        offer.NameVersion->NIMI = QStringLiteral("Mahdollinen Oy");
        offer.ALVPROS = 24.0;
        addRow(offer, gross, 10.0);
        addRow(offer, net, 100.0);
        addRow(offer, 0, 40.0);
        addRow(offer, 999999, 30.0); // a code the register does not hold
        ASSERT_EQ(business.PrepareSave(0, state), 0);
        ASSERT_EQ(business.Save(1), 0);
        // The id is read after Save, when the offer has been stored, and it is what finds the
        // offer again below.
        ids.push_back(offer.RecordId);
    }
    VatChangeDocuments run(&session, db());
    VatChangeDocumentsResult result;
    VatChangeDocumentRule rule = Rule(VatChangeMode::RaisePrices);
    rule.rounding = VatChangeRounding::ByProductCard; // no effect on offers
    run.ChangeOffers(kOfferOpen, rule, progress, result);
    EXPECT_EQ(result.changed, 1);
    EXPECT_TRUE(result.failed.isEmpty()) << result.failed.join('\n').toStdString();

    const auto prices = [](std::int32_t id, double& vat) {
        CBUS3Tarjous business;
        // Read loads the record that the table stands on, so the table must be moved to the offer
        // first.
        EXPECT_TRUE(business.OfferDao()->GetTable()->GotoId(id));
        EXPECT_EQ(business.Read(), 0);
        vat = business.Offer()->ALVPROS;
        std::vector<double> all;
        for (int i = 0; i < business.Offer()->GetRowCount(); ++i)
            all.push_back(business.Offer()->GetRow(i)->HINTA);
        return all;
    };
    double vat = 0;
    // Only the gross row changes. The net price stays under RaisePrices, and the rows without a
    // usable code keep 40.00 and 30.00 without making the offer count as failed.
    EXPECT_EQ(prices(ids[0], vat), (std::vector<double>{10.12, 100.0, 40.0, 30.0}));
    EXPECT_DOUBLE_EQ(vat, 25.5);
    EXPECT_EQ(prices(ids[1], vat), (std::vector<double>{10.0, 100.0, 40.0, 30.0})) << "a template is not chosen";
    EXPECT_DOUBLE_EQ(vat, 24.0);
}

} // namespace
} // namespace orvel
