/*
 * Runs the editors' product lookup against a real test database holding one product. The fixture
 * stores that product, makes the database the default one and selects searching by product number.
 * TypeNumber then moves focus through the editor the way a user would, and the tests check what
 * each editor took from the product found.
 */
#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/products/stock_groups.h"
#include "platform/ui/form_building.h"
#include "purchasing_windows/dialogs/arrival_row_editor.h"
#include "purchasing_windows/dialogs/order_list_row_editor.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/scripted_presenter.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// The row editors' product lookup on a store with products.
class PurchaseRowLookup : public test::SalesStoreTest {
protected:
    // Both saved members are initialized before this body runs, so they hold the settings as they
    // were before the changes below.
    PurchaseRowLookup() : savedWorkstation_(WorkstationGroup()) {
        GetSession();
        // The provider captures this fixture, so the destructor has to replace it with an empty
        // one; otherwise it would point to a destroyed object.
        SetDefaultDatabaseProvider([this] { return &database(); });
        WorkstationGroup().ProductRowSearchMode = 1; // by product number
        Settings().PurchasePriceDecimals = 2;
        COB1Tuotteet product;
        product.TuoteID = 41;
        product.Ryhmaindex = QStringLiteral("RU");
        product.Tuotenumero = QStringLiteral("AB-1");
        product.Tuoteindex = QStringLiteral("AB-1");
        product.Tuotenimi = QStringLiteral("Kuusioruuvi M6");
        product.Yksikko = QStringLiteral("kpl");
        // Stock, average price and purchase price all differ, so a mix-up between them shows in
        // the results.
        product.Varastossa = 7;
        product.Keskihinta = 2.4;
        product.Ostohinta = 2.5;
        // AppendObject returns 0 on success. EXPECT is used because fatal assertions cannot be
        // used in a constructor.
        EXPECT_EQ(products->AppendObject(&product), 0);
    }
    ~PurchaseRowLookup() override {
        WorkstationGroup() = savedWorkstation_;
        Settings().PurchasePriceDecimals = savedDecimals_;
        SetDefaultDatabaseProvider({});
    }

    // Types the number into the editor's number field and leaves it.
    static void TypeNumber(PurchaseRowEditorBase& editor, const QString& number) {
        // Focus events reach a widget only in an active window, so the editor is shown and
        // activated first.
        editor.show();
        QApplication::setActiveWindow(&editor);
        // This suits new rows only: for an existing row the number field is disabled and cannot
        // take focus.
        editor.EditTuotenumero->setFocus(Qt::TabFocusReason);
        editor.EditTuotenumero->setText(number);
        // Moving on to the name field makes the number field lose focus, which starts the lookup;
        // setting the text does not.
        editor.EditTuotenimi->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QWidget owner_;
    test::ScriptedPresenter presenter_;

private:
    WorkstationSettings savedWorkstation_;
    std::int16_t savedDecimals_ = Settings().PurchasePriceDecimals;
};

TEST_F(PurchaseRowLookup, AProductTypedIntoAnArrivalRowBringsItsStockAndPrice) {
    TEPxSaaplist editor(&owner_, 1, 1);
    TypeNumber(editor, QStringLiteral("AB-1"));
    EXPECT_EQ(editor.ProductId(), 41);
    EXPECT_EQ(editor.EditTuotenimi->text(), QStringLiteral("Kuusioruuvi M6"));
    EXPECT_EQ(editor.NumVarastossa->text(), QStringLiteral("7,00"));
    EXPECT_EQ(editor.NumHinnalla->text(), QStringLiteral("2,40"));
    EXPECT_DOUBLE_EQ(editor.UnitPrice(), 2.5);
    editor.NumMaara->SetValue(4);
    editor.NumMaaraExit();
    EXPECT_EQ(editor.NumHintayht->text(), QStringLiteral("10,00"));
    // The row passes with no supplier entered, since the product was found.
    EXPECT_EQ(editor.ValidateFields(), 1);
}

TEST_F(PurchaseRowLookup, AnOrderListRowTakesTheProductFound) {
    TEPxTilalist editor(&owner_, 1);
    TypeNumber(editor, QStringLiteral("AB-1"));
    EXPECT_EQ(editor.ProductId(), 41);
    EXPECT_EQ(editor.EditRyhma->text(), QStringLiteral("RU"));
    // The caption follows the lookup without the test calling UpdateCaption.
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Tuote : RU AB-1"));
    EXPECT_EQ(editor.ValidateFields(), 1);
}

} // namespace
} // namespace orvel
