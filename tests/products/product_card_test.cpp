/*
 * Drives the product card through its widgets against a product table that the fixture prepares.
 * Text goes into the fields, the save button sends UM_SAVERECORD to the owner, and the stub owner
 * reads the card with FieldsToObject and writes the row; its result travels back to the card in
 * the message. In the other direction Load fills a card from a product. The tests share the global
 * VAT table and mandatory-field settings, which the fixture changes and puts back, and read the
 * messages shown to the user from presenter.
 */
#include "core/settings_mandatory_fields.h"
#include "data/products/product_dao.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/registers/vat_rate_table.h"
#include "data/session.h"
#include "platform/ui/form_building.h"
#include "products/card/product_card.h"
#include "products/product_info_window.h"
#include "shell/windows/window_messages.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/support/key_input.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace orvel {
namespace {

// The owner of the card as the product list is: it stores what the card
// holds, with the sort key and the flags the card does not show taken from
// the stored row.
class ProductListStub : public QWidget {
public:
    explicit ProductListStub(TDB1ATuotteet* table) : table_(table) {}
    // Not owned. While it is null a save request is answered without storing anything, so only the
    // tests that save set it.
    TEPxTuotteet* card = nullptr;
    // The stored row that a save starts from; FieldsToObject then overwrites what the card shows.
    COB1Tuotteet loaded;
    bool isNew = true;
    int saves = 0;

protected:
    // Plays the owner's half of saving. Each window message ends here, also those it does nothing
    // with; ordinary Qt events go on to QWidget.
    bool event(QEvent* event) override {
        if (WindowMessageEvent* m = AsWindowMessage(event)) {
            if (m->message() == UM_SAVERECORD && card) {
                COB1Tuotteet product(&loaded);
                card->FieldsToObject(product);
                // The key is the number in upper case, which is why a product typed as r-12 is
                // later found as R-12.
                product.Tuoteindex = product.Tuotenumero.toUpper();
                // The table's return code goes back to the card as the result of the message; 0
                // means stored.
                m->result = isNew ? table_->AppendObject(&product) : table_->UpdateObject(&product, 1);
                if (m->result == 0) {
                    ++saves;
                    // A card that adds products is emptied for the next one, but only after a
                    // successful write, so a failed save does not lose the typed text.
                    if (isNew)
                        card->ClearFields();
                }
            }
            return true;
        }
        return QWidget::event(event);
    }

private:
    TDB1ATuotteet* table_;
};

class ProductCard : public test::OlderFamilyTest {
protected:
    // The global settings are copied in the initializer list, before the body overwrites two VAT
    // entries.
    ProductCard() : savedVat_(VatRateTable), savedRequired_(MandatoryFieldGroup()) {
        VatRateTable[1] = {24.0, 24.0}; // prices include VAT
        VatRateTable[2] = {24.0, 0.0};  // net prices
        products = std::make_unique<TDB1ATuotteet>(db(), false);
        Ready(*products);
        group.Ryhma = QStringLiteral("100");
        group.Ryhmaindex = QStringLiteral("100");
        // Selects VatRateTable[2], so prices are net unless a test changes the code before it
        // makes its card.
        group.Alvkoodi = 2;
    }
    ~ProductCard() override {
        // The table goes before FreeSession. Left to the member's own destruction it would go only
        // after this body, when the session is already freed.
        products.reset();
        FreeSession();
        VatRateTable = savedVat_;
        MandatoryFieldGroup() = savedRequired_;
    }

    // Finds a field by its object name. It uses EXPECT because ASSERT cannot be used in a function
    // that returns a value, so a missing field is reported by name and null comes back.
    template <class T = QLineEdit> static T* Field(const QWidget& card, const char* name) {
        T* field = card.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(field, nullptr) << name;
        return field;
    }

    // Typed as a user types: the text, then leaving the field.
    static void Type(TEPxTuotteet& card, const char* name, const QString& text) {
        QLineEdit* field = Field(card, name);
        field->setText(text);
        // Must follow setText, which resets the modified flag of a QLineEdit.
        field->setModified(true);
        QEvent out(QEvent::FocusOut);
        // sendEvent delivers at once and needs no real focus, so the card need not be shown and
        // its leave handling has run when Type returns.
        QApplication::sendEvent(field, &out);
    }

    // Prices count from 1 here as on the card, while EditKoodi counts from 0. The field receives
    // FocusIn before its text changes, in the order a user entering it would cause.
    static void EnterCode(TEPxTuotteet& card, int price, const QString& code) {
        QLineEdit* field = card.EditKoodi[price - 1];
        QEvent in(QEvent::FocusIn);
        QApplication::sendEvent(field, &in);
        Type(card, qPrintable(field->objectName()), code);
    }

    // The card opened on a stored product as the list opens it.
    static void Load(TEPxTuotteet& card, const COB1Tuotteet& product) {
        card.ObjectToFields(product);
        card.ShowPrices(product);
        card.ResetCard(0);
        // After the filling steps, so that a card just opened reports no changes and IsModified
        // later shows only what the test did.
        card.ClearModified();
        card.UpdateCaption();
    }

    COB1Tuoteryhma group;
    std::unique_ptr<TDB1ATuotteet> products;

private:
    std::array<VatRate, kVatRateEntries> savedVat_;
    MandatoryFieldSettings savedRequired_;
};

TEST_F(ProductCard, ANewProductIsTypedSavedFoundAgainAndOpened) {
    ProductListStub list(products.get());
    {
        // The last argument is the mode: 1 adds a new product, 0 changes a stored one. The card is
        // declared after its owner and therefore destroyed before it.
        TEPxTuotteet card(&list, group, 1);
        list.card = &card;
        EXPECT_EQ(card.windowTitle(), QStringLiteral("Ryhmä : 100 Tuote : "));
        EXPECT_FALSE(card.MenuPopupLisvar->isVisible());
        EXPECT_TRUE(card.NumVarastossa->isEnabled()) << "stock is typed when adding";
        Type(card, "EditTuotenumero", "r-12");
        Type(card, "EditTuotenimi", "Ruuvi M6");
        Type(card, "EditYksikko", "kpl");
        Type(card, "NumVarastossa", "5");
        // Numbers are typed with a decimal comma; 12,50 is read back below as 12.5.
        Type(card, "NumHinta1", "12,50");
        Type(card, "NumOstohinta", "4");
        // The surrounding blanks are dropped on the way to the stored bar code.
        Type(card, "EditViivakoodi", "  6400001  ");
        EXPECT_EQ(card.windowTitle(), QStringLiteral("Ryhmä : 100 Tuote : r-12 Ruuvi M6"));
        EXPECT_EQ(Field(card, "ViewTuotenimi3")->text(), QStringLiteral("Ruuvi M6"));
        EXPECT_EQ(card.IsModified(), 1);
        card.BtnTalt->click();
        EXPECT_EQ(list.saves, 1);
        EXPECT_EQ(presenter.count(), 0);
        EXPECT_EQ(card.EditTuotenumero->text(), QString()) << "new mode clears the card for the next product";
        // The card ends with this block while the list lives on, so the pointer must not stay.
        list.card = nullptr;
    }

    const std::unique_ptr<COB1Tuotteet> found = CDAO1Tuotteet::FindByGroupAndNumber("100", "R-12");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Tuotenimi, QStringLiteral("Ruuvi M6"));
    EXPECT_EQ(found->Ryhmaindex, QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(found->Hinta1, 12.5);
    EXPECT_DOUBLE_EQ(found->Varastossa, 5);
    EXPECT_EQ(found->Viivakoodi, QStringLiteral("6400001"));

    TEPxTuotteet card(&list, group, 0);
    Load(card, *found);
    EXPECT_EQ(card.windowTitle(), QStringLiteral("Ryhmä : 100 Tuote : r-12 Ruuvi M6"));
    EXPECT_EQ(card.EditTuotenimi->text(), QStringLiteral("Ruuvi M6"));
    EXPECT_EQ(card.NumHinta[0]->text(), QStringLiteral("12,50"));
    // No average price was typed, so the stock is valued at the purchase price: 5 * 4 = 20.
    EXPECT_EQ(card.NumVarastoarvo->text(), QStringLiteral("20,00"));
    EXPECT_FALSE(card.NumVarastossa->isEnabled()) << "stock changes only through the popup items";
    EXPECT_TRUE(card.MenuPopupLisvar->isEnabled());
    EXPECT_EQ(card.IsModified(), 0);
}

TEST_F(ProductCard, AMissingMandatoryFieldIsRefusedAndNothingIsWritten) {
    MandatoryFieldGroup().RequireProductName = true;
    MandatoryFieldGroup().RequireProductShelf = true;
    ProductListStub list(products.get());
    TEPxTuotteet card(&list, group, 1);
    list.card = &card;
    Type(card, "EditTuotenumero", "R-1");
    // The shelf is filled in, so of the two fields required here only the name is reported.
    Type(card, "EditHyllypaikka", "A-1");
    card.BtnTalt->click();
    EXPECT_EQ(list.saves, 0);
    const std::vector<QString> shown = presenter.texts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], QStringLiteral("Tuotenimi puuttuu"));
    EXPECT_EQ(shown[1], QStringLiteral("Kaikkia pakollisia kenttiä ei ole täytetty !!!")) << "error 5 after the checks";
    EXPECT_TRUE(products->VEKTable->IsEmpty());
    EXPECT_EQ(card.EditTuotenumero->text(), QStringLiteral("R-1")) << "the card keeps what was typed";
    list.card = nullptr;
}

TEST_F(ProductCard, CodedPricesAreComputedAndStoredAsTheirParameters) {
    ProductListStub list(products.get());
    TEPxTuotteet card(&list, group, 1);
    Type(card, "NumHinta1", "200");
    EnterCode(card, 2, "-");
    EXPECT_FALSE(card.NumHinta[1]->isEnabled());
    EXPECT_TRUE(card.NumHinta3[1]->isEnabled());
    // NumHinta23 takes the percentage of price 2: 200 less 10 % gives the 180,00 on the first
    // page.
    Type(card, "NumHinta23", "10");
    EXPECT_EQ(card.NumHinta[1]->text(), QStringLiteral("180,00"));

    EnterCode(card, 3, "%");
    EXPECT_EQ(card.EditKoodi[2]->text(), QString()) << "% is for price 6 only";
    EXPECT_TRUE(card.NumHinta[2]->isEnabled());
    EnterCode(card, 6, "%");
    EXPECT_EQ(card.NumHinta[5]->text(), QStringLiteral("0,00"));

    COB1Tuotteet product;
    card.FieldsToObject(product);
    EXPECT_DOUBLE_EQ(product.Hinta1, 200);
    // The product holds the percentage and not the resulting 180; the code beside it tells how the
    // number is to be read.
    EXPECT_DOUBLE_EQ(product.Hinta2, 10);
    EXPECT_EQ(product.Koodi[1], QStringLiteral("-"));
    EXPECT_EQ(product.Koodi[5], QStringLiteral("%"));

    // Clearing the code gives the price back to the first page.
    EnterCode(card, 2, "");
    EXPECT_TRUE(card.NumHinta[1]->isEnabled());
    EXPECT_FALSE(card.NumHinta3[1]->isEnabled());
}

TEST_F(ProductCard, FactoryPriceAndMarginDerivePurchasePriceAndPrice1) {
    group.Alvkoodi = 1; // prices include 24 % VAT
    ProductListStub list(products.get());
    TEPxTuotteet card(&list, group, 0);
    COB1Tuotteet product;
    product.Tuotenumero = QStringLiteral("T1");
    Load(card, product);
    EXPECT_TRUE(card.NumOstohinta->isEnabled());
    // The factory price is typed last, when discount, rate and duty are in place: 100 * 0.9 / 2 *
    // 1.05 = 47.25. Before that there is nothing to derive from.
    Type(card, "NumTehdasalennus", "10");
    Type(card, "NumValuuttakurssi", "2");
    Type(card, "NumTullipros", "5");
    Type(card, "NumTehdashinta", "100");
    EXPECT_EQ(card.NumOstohinta->text(), QStringLiteral("47,25"));
    EXPECT_EQ(card.NumOstohinta3->text(), QStringLiteral("47,25"));
    EXPECT_FALSE(card.NumOstohinta->isEnabled());
    COB1Tuotteet derived;
    card.FieldsToObject(derived);
    EXPECT_DOUBLE_EQ(derived.Ostohinta, 47.25);

    // A derived price that the field cannot show in full is stored as it was.
    COB1Tuotteet stored;
    stored.Tuotenumero = QStringLiteral("T2");
    // 10 / 3 has no exact form with 2 decimals, so reading the price back from a field that shows
    // 3,33 would change it although nobody touched it.
    stored.Ostohinta = 10.0 / 3;
    stored.Tehdashinta = 10;
    stored.Valuuttakurssi = 3;
    TEPxTuotteet other(&list, group, 0);
    Load(other, stored);
    COB1Tuotteet back;
    other.FieldsToObject(back);
    EXPECT_DOUBLE_EQ(back.Ostohinta, 10.0 / 3);

    // Without a factory price the purchase price is open again. The margin then works from the
    // typed 80: 80 / 0.8 = 100, plus 24 % VAT 124,00.
    Type(card, "NumTehdashinta", "");
    EXPECT_TRUE(card.NumOstohinta->isEnabled());
    Type(card, "NumOstohinta", "80");
    Type(card, "NumKatepros", "20");
    EXPECT_EQ(card.NumHinta[0]->text(), QStringLiteral("124,00"));
    EXPECT_FALSE(card.EditKoodi[0]->isEnabled());

    // With code 1 set the margin gives way.
    card.EditKoodi[0]->setEnabled(true);
    EnterCode(card, 1, "+");
    Type(card, "NumKatepros", "30");
    EXPECT_EQ(card.NumKatepros->text(), QString());
}

TEST_F(ProductCard, StockAddedByHandAveragesThePurchasePrice) {
    ProductListStub list(products.get());
    TEPxTuotteet card(&list, group, 0);
    COB1Tuotteet product;
    product.Tuotenumero = QStringLiteral("T1");
    product.Yksikko = QStringLiteral("kpl");
    Load(card, product);
    QString unitAsked;
    // The two prompts are replaced by functions that answer at once, so no dialog has to be
    // handled: the first returns an addition of 10 for 124 including 24 % VAT, the second a
    // quantity of 3 to take out.
    card.SetStockPrompts(
        [&](QWidget*, const QString& unit) {
            unitAsked = unit;
            return std::optional<StockAddition>({10, 124, QString(), 24});
        },
        [](QWidget*, const QString&) { return std::optional<double>(3); });
    card.MenuPopupLisvar->trigger();
    EXPECT_EQ(unitAsked, QStringLiteral("kpl"));
    // 124 without VAT is 100, for 10 pieces 10,00 each, and the stock value is 100,00. Both fields
    // that show the stock must follow.
    EXPECT_EQ(card.NumVarastossa->text(), QStringLiteral("10,00"));
    EXPECT_EQ(card.NumVarastossa1->text(), QStringLiteral("10,00"));
    EXPECT_EQ(card.NumKeskihinta->text(), QStringLiteral("10,00"));
    EXPECT_EQ(card.NumVarastoarvo->text(), QStringLiteral("100,00"));
    EXPECT_EQ(card.IsModified(), 1);

    card.MenuPopupPoisvar->trigger();
    EXPECT_EQ(card.NumVarastossa->text(), QStringLiteral("7,00"));
    EXPECT_EQ(card.NumKeskihinta->text(), QStringLiteral("10,00")) << "taking out leaves the price";
    COB1Tuotteet read;
    card.FieldsToObject(read);
    EXPECT_DOUBLE_EQ(read.Varastossa, 7);
    EXPECT_DOUBLE_EQ(read.Keskihinta, 10);
}

TEST_F(ProductCard, RoundingCodeMustBeOneOfTheCodes) {
    ProductListStub list(products.get());
    TEPxTuotteet card(&list, group, 1);
    // The value is set directly and the exit check called by hand. Its answer tells whether the
    // code was accepted, and only a refusal shows a message, so the count stays at 1 after the 50.
    card.NumPyor->SetValue(25);
    EXPECT_FALSE(card.NumPyorExit());
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Annettu pyöristystieto ei ole hyväksyttävä !!!"));
    card.NumPyor->SetValue(50);
    EXPECT_TRUE(card.NumPyorExit());
    EXPECT_EQ(presenter.count(), 1);
}

TEST_F(ProductCard, ClassificationAndStocktakingCountAsChanges) {
    ProductListStub list(products.get());
    TEPxTuotteet card(&list, group, 0);
    COB1Tuotteet product;
    product.Tuotenumero = QStringLiteral("T1");
    product.ABCluokka = 2;
    Load(card, product);
    EXPECT_EQ(Field<QGroupBox>(card, "RGABCluokka")->title(), QStringLiteral("ABC-Luokka"));
    EXPECT_TRUE(Field<QRadioButton>(card, "RGABCluokka2")->isChecked());
    EXPECT_EQ(card.IsModified(), 0);
    card.CBInventaario->setChecked(true);
    EXPECT_EQ(card.IsModified(), 1);
    // Put back so that the radio button is the change left on the card.
    card.CBInventaario->setChecked(false);
    Field<QRadioButton>(card, "RGABCluokka0")->setChecked(true);
    EXPECT_EQ(card.IsModified(), 1);
    COB1Tuotteet read;
    card.FieldsToObject(read);
    EXPECT_EQ(read.ABCluokka, 0);
}

TEST_F(ProductCard, ThePriceWindowShowsWhatTheCardHolds) {
    TDB1ATuoteryhma groups(db(), false);
    Ready(groups);
    ASSERT_EQ(groups.AppendObject(&group), 0);
    ProductListStub list(products.get());
    TEPxTuotteet card(&list, group, 1);
    Type(card, "EditTuotenumero", "R-7");
    Type(card, "NumHinta1", "100");
    QString net;
    QString gross;
    // Queued before the trigger below, because the price window is modal and trigger returns only
    // when it is closed. The function runs in the window's own event loop, copies the two prices
    // and closes it.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TUIP3Tuotetieto*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->EditTuotenumero->text(), QStringLiteral("R-7"));
        net = window->EditEiAlv[0]->text();
        gross = window->EditSisAlv[0]->text();
        window->reject();
    });
    card.MenuHintaikk->trigger();
    EXPECT_EQ(net, QStringLiteral("100,00")) << "the group's prices exclude VAT";
    EXPECT_EQ(gross, QStringLiteral("124,00"));
}

// The order Tab takes through a page: its focusable fields in the focus chain.
QStringList TabOrder(QWidget* page) {
    QStringList names;
    QWidget* first = nullptr;
    for (QWidget* w = page->nextInFocusChain(); w != first && w != nullptr; w = w->nextInFocusChain()) {
        if (first == nullptr)
            first = w;
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            qobject_cast<QLineEdit*>(w) != nullptr)
            names << w->objectName();
    }
    return names;
}

TEST_F(ProductCard, TabRunsDownEachColumnOfAPage) {
    ProductListStub list(products.get());
    TEPxTuotteet card(&list, group, 1);
    EXPECT_EQ(TabOrder(card.TabSivu1), (QStringList{"EditTuotenumero", "EditTuotenimi", "EditYksikko", "NumVarastossa",
                                                    "NumVarattu", "NumHalytysraja", "NumTilattuna", "NumHinta1",
                                                    "NumHinta2", "NumHinta3", "NumHinta4", "NumHinta5", "NumHinta6",
                                                    "NumPyor", "EditViivakoodi", "EditHyllypaikka", "NumKiermaksulk"}));
    // Only the beginning of pages 2 and 3 is compared, whereas page 1 is checked in full.
    EXPECT_EQ(TabOrder(card.TabSivu2).mid(0, 3), (QStringList{"NumOstohinta", "NumKeskihinta", "NumVarastoarvo"}));
    EXPECT_EQ(TabOrder(card.TabSivu3).mid(0, 2), (QStringList{"NumTehdashinta", "NumTehdasalennus"}));
}

} // namespace
} // namespace orvel
