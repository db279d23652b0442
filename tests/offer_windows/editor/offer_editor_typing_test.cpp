/*
 * Types into the offer editor as a user would and checks what the window fills in from the store:
 * customer details, register names, product prices and text rows. Each test opens a new offer
 * window, sends text to one field at a time and compares the other fields or the offer object
 * behind them. Products AB-1 to AB-3, the handler and the payment and currency codes are not added
 * here, so the base fixture's store has to hold them.
 */
#include "data/registers/register_tables_finance.h"
#include "sales/offers/offer_business.h"
#include "sales_windows/offer_editor/offer_editor_window.h"
#include "tests/sales_windows/order_typing_fixture.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace orvel::test {
namespace {

// Offers typed with registers, customers and products in the store: the
// customer by number, the product lookup and its pricing, the product texts.
class OfferEditorTyping : public OrderTypingFixture {
protected:
    // Adds VAT code 1 at 24 percent, which the priced row below depends on. The base constructor
    // has already run, so its store can take the row.
    OfferEditorTyping() {
        DO3Alvkoodi code;
        code.ALVTUNNUS = 1;
        code.ALVPROS = 24;
        Add<TDB3Alvkoodi>(code);
    }

    std::unique_ptr<TUIE3TarjousE> NewOfferWindow() {
        auto window = std::make_unique<TUIE3TarjousE>(nullptr, nullptr, false, 0, QStringLiteral("Tarjous"));
        window->show();
        return window;
    }

    void AddProductTexts(std::int32_t productId, const QStringList& lines) {
        TDB1ATuottext texts(db(), false);
        Ready(texts);
        for (int i = 0; i < lines.size(); ++i) {
            COB1Tuottext row;
            row.TuoteID = productId;
            row.LajiID = 1;
            // Line numbers start at 1, so the texts keep the order of the list.
            row.RiviID = static_cast<std::int16_t>(i + 1);
            row.Teksti = lines[i];
            ASSERT_EQ(texts.AppendObject(&row), 0);
        }
    }
};

TEST_F(OfferEditorTyping, ACustomerTypedByNumberFillsTheHeader) {
    // Only number and name are given here; the address, phone and payment term checked below come
    // from the defaults of the fixture's customer values.
    AddCustomer({501, QStringLiteral("Rakennus Oy")});
    auto window = NewOfferWindow();
    // This button depends on a customer: it is disabled now and enabled once the number has been
    // found.
    EXPECT_FALSE(window->SBHenkilo->isEnabled());
    Type(window->EditAsiakasno, QStringLiteral("501"));
    EXPECT_EQ(window->EditAsiakas->text(), QStringLiteral("Rakennus Oy"));
    EXPECT_EQ(window->EditLahiosoite->text(), QStringLiteral("Katu 1"));
    EXPECT_EQ(window->EditPostiosoite->text(), QStringLiteral("00100 HELSINKI"));
    EXPECT_EQ(window->ViewAsiakaspuh->text(), QStringLiteral("09-501"));
    EXPECT_EQ(window->EditMaksehto->text(), QStringLiteral("7"));
    EXPECT_EQ(window->ViewMaksehto->text(), QStringLiteral("7 pv netto"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarjous : Rakennus Oy"));
    EXPECT_EQ(window->NumAlvpros->Value(), Settings().DefaultVatPercent);
    EXPECT_TRUE(window->SBHenkilo->isEnabled());
    EXPECT_EQ(window->Modified, 1);
}

TEST_F(OfferEditorTyping, AForeignCustomerShowsNoVat) {
    // The trailing 1, left out for customer 501, is what turns the header's VAT percentage from
    // the default setting to 0.
    AddCustomer({502, QStringLiteral("Export Ab"), QStringLiteral("Gatan 1"), QStringLiteral("11122 STOCKHOLM"), 1});
    auto window = NewOfferWindow();
    Type(window->EditAsiakasno, QStringLiteral("502"));
    EXPECT_EQ(window->EditAsiakas->text(), QStringLiteral("Export Ab"));
    EXPECT_EQ(window->NumAlvpros->Value(), 0.0);
}

TEST_F(OfferEditorTyping, ACustomerNumberThatIsNoNumberIsRefused) {
    auto window = NewOfferWindow();
    Type(window->EditAsiakasno, QStringLiteral("12x"));
    // The whole list is compared, so exactly one message may appear, and the offer is left with no
    // customer.
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("'12x' ei ole kelvollinen kokonaisluku")});
    EXPECT_EQ(window->Offer().Customer, nullptr);
}

TEST_F(OfferEditorTyping, ATypedRegisterCodeIsReadAndShownWithItsName) {
    auto window = NewOfferWindow();
    Type(window->EditKasittelija, QStringLiteral("mv"));
    EXPECT_EQ(window->EditKasittelija->text(), QStringLiteral("MV"));
    EXPECT_EQ(window->ViewKasittelija->text(), QStringLiteral("Virtanen Matti"));
    Type(window->EditMaksehto, QStringLiteral("1"));
    EXPECT_EQ(window->ViewMaksehto->text(), QStringLiteral("Käteinen"));
    Type(window->EditValuutta, QStringLiteral("SEK"));
    EXPECT_EQ(window->EditVal1->text(), QStringLiteral("SEK"));
    EXPECT_EQ(window->Offer().VALKURSSI, 11.0);
}

TEST_F(OfferEditorTyping, AProductNumberPricesTheRow) {
    auto window = NewOfferWindow();
    window->SwitchPage();
    Type(window->EditTuotetunnus, QStringLiteral("ab-1"));
    EXPECT_EQ(window->EditTuotenimi->text(), QStringLiteral("Kuusioruuvi M6"));
    EXPECT_EQ(window->EditRyhma->text(), QStringLiteral("RU"));
    EXPECT_EQ(window->EditYksikko->text(), QStringLiteral("kpl"));
    EXPECT_EQ(window->NumHinta->Value(), 10.0);
    Type(window->NumMaara, QStringLiteral("3"));
    // 3 x 10.0 gives 30.0 for the row without VAT, and 30.0 x 1.24 gives 37.2 in both offer
    // totals.
    EXPECT_DOUBLE_EQ(window->NumRiviyhteialv->Value(), 30.0);
    EXPECT_DOUBLE_EQ(window->NumTarjousyhtT->Value(), 37.2);
    EXPECT_DOUBLE_EQ(window->NumTarjousyhtM->Value(), 37.2);
}

// A product whose texts go onto documents, priced on the middle row of
// three, gets its text lines right after it, before the old third row.
TEST_F(OfferEditorTyping, ProductTextsFollowTheRowTheyBelongTo) {
    COB1Tuotteet product;
    product.TuoteID = 9;
    product.Ryhmaindex = QStringLiteral("RU");
    product.Tuotenumero = product.Tuoteindex = QStringLiteral("KIT-1");
    product.Tuotenimi = QStringLiteral("Asennussarja");
    product.Hinta1 = 99;
    // The flag marks the product as having texts for documents; the text lines themselves are
    // stored separately by AddProductTexts.
    product.HasSalesTexts = 1;
    ASSERT_EQ(products->AppendObject(&product), 0);
    AddProductTexts(9, {QStringLiteral("Asennusohje mukana"), QStringLiteral("Sisältää ruuvit")});

    auto window = NewOfferWindow();
    window->SwitchPage();
    Type(window->EditTuotetunnus, QStringLiteral("AB-1"));
    window->NextRow();
    Type(window->EditTuotetunnus, QStringLiteral("AB-2"));
    window->NextRow();
    Type(window->EditTuotetunnus, QStringLiteral("AB-3"));
    // Moves from the third row back to the second, where clearing the field first keeps KIT-1 from
    // being joined to AB-2.
    window->PreviousRow();
    window->EditTuotetunnus->clear();
    Type(window->EditTuotetunnus, QStringLiteral("KIT-1"));

    const DO3Tarjous& offer = window->Offer();
    // Three product rows and two text lines make five, so AB-3 moves from index 2 to index 4.
    ASSERT_EQ(offer.GetRowCount(), 5);
    EXPECT_EQ(offer.GetRow(0)->TUOTETUNNUS, QStringLiteral("AB-1"));
    EXPECT_EQ(offer.GetRow(1)->TUOTETUNNUS, QStringLiteral("KIT-1"));
    EXPECT_EQ(offer.GetRow(2)->TEKSTI, QStringLiteral("Asennusohje mukana"));
    EXPECT_EQ(offer.GetRow(3)->TEKSTI, QStringLiteral("Sisältää ruuvit"));
    EXPECT_TRUE(offer.GetRow(3)->IsComment);
    EXPECT_EQ(offer.GetRow(4)->TUOTETUNNUS, QStringLiteral("AB-3"));
    EXPECT_EQ(offer.RowCursor, 1) << "the priced row is current again";
    // Cell numbers start at 1 while GetRow starts at 0, so cell 3 shows GetRow(2).
    EXPECT_EQ(window->TableRivitGetCellData(3), QStringLiteral(" Asennusohje mukana"));
}

} // namespace
} // namespace orvel::test
