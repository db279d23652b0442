/*
 * Drives the two purchase row editors, one for order-list rows and one for arrival rows, by
 * setting their fields and calling their handlers directly. Records go in through RowToFields and
 * come back through FieldsToRow, and the tests compare the two ends. Between them come the product
 * and supplier choices, the total and unit price arithmetic, the change flag and the check before
 * saving. The fixture fixes the purchase price decimals at two, because the expected prices depend
 * on that rounding. Messages the editors raise are read from the scripted presenter.
 */
#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/products/product_record.h"
#include "data/products/stock_records.h"
#include "data/purchases/purchase_row_record.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "purchasing_windows/dialogs/arrival_row_editor.h"
#include "purchasing_windows/dialogs/order_list_row_editor.h"
#include "shell/dialogs/date_prompts.h"
#include "tests/support/scripted_presenter.h"

#include <QAction>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Row records hold dates as day numbers, so expected dates are converted the same way before they
// are compared.
int RowEditorDay(int year, int month, int day) {
    return DateToDayNumber(QDate(year, month, day));
}

class PurchaseRowEditors : public ::testing::Test {
protected:
    // The initializer list saves the old setting before the body overwrites it. The setting is
    // shared by the whole process, so without the restore in the destructor it would leak into
    // later tests.
    PurchaseRowEditors() : savedDecimals_(Settings().PurchasePriceDecimals) { Settings().PurchasePriceDecimals = 2; }
    ~PurchaseRowEditors() override { Settings().PurchasePriceDecimals = savedDecimals_; }

    // Serves both as the row loaded into the editor and as the base of the expected row, so a test
    // overwrites just the fields it means to change.
    static void FillOrderListRow(COB1Vartilli& row) {
        row.Ryhma = QStringLiteral("RA");
        row.Tuotenumero = QStringLiteral("R-100");
        row.Tuotenimi = QStringLiteral("Ruuvi");
        row.Toimittajanimi = QStringLiteral("Tukku Oy");
        row.Toimittajaosasto = QStringLiteral("Rauta");
        row.Maara = 12.5;
        row.Yksikko = QStringLiteral("kpl");
        row.Paiva = RowEditorDay(2027, 2, 1);
        row.TuoteID = 501;
        row.ToimID = 77;
    }

    // Editors are locals of the test bodies, so they are destroyed before this owner.
    QWidget owner_;
    test::ScriptedPresenter presenter_;

private:
    std::int16_t savedDecimals_;
};

TEST_F(PurchaseRowEditors, ANewOrderListRowNeedsAFoundProduct) {
    // The second argument is 1 for a new row and 0 for changing an existing one.
    TEPxTilalist editor(&owner_, 1);
    EXPECT_EQ(editor.PageForm->tabText(0), QStringLiteral("Tilattava tuote"));
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Tuote : "));
    EXPECT_EQ(DayNumberOfField(editor.EditPaiva), DateToDayNumber(QDate::currentDate()));
    EXPECT_EQ(editor.IsModified(), 0) << "the default date is no change";
    EXPECT_TRUE(editor.MenuF5->isEnabled());
    EXPECT_TRUE(editor.EditTuotenumero->isEnabled());

    editor.EditRyhma->setText(QStringLiteral("RA"));
    editor.EditTuotenumero->setText(QStringLiteral("EI-OLE"));
    editor.UpdateCaption();
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Tuote : RA EI-OLE"));
    // Text in both the group and number fields is not enough: validation returns 0 until a product
    // has been taken.
    EXPECT_EQ(editor.ValidateFields(), 0) << "typed, but not found";
    editor.BtnTalt->click();
    // click() runs its handler before returning, so the message is already recorded. The assertion
    // is fatal because last() needs a message to return.
    ASSERT_EQ(presenter_.count(), 1);
    EXPECT_EQ(presenter_.last().text, QStringLiteral("Kaikkia pakollisia kenttiä ei ole täytetty !!!"));
    EXPECT_EQ(editor.result(), 0) << "the editor stays open";
}

TEST_F(PurchaseRowEditors, AChangedOrderListRowKeepsItsProduct) {
    TEPxTilalist editor(&owner_, 0);
    COB1Vartilli stored;
    FillOrderListRow(stored);
    editor.RowToFields(stored);
    // Loading fills the fields, so the flag is reset here to let later IsModified checks count
    // just what the test does.
    editor.ClearModified();
    EXPECT_FALSE(editor.EditRyhma->isEnabled());
    EXPECT_FALSE(editor.EditTuotenumero->isEnabled());
    EXPECT_FALSE(editor.EditTuotenimi->isEnabled());
    EXPECT_FALSE(editor.MenuF5->isEnabled());
    EXPECT_EQ(editor.ValidateFields(), 1);

    // Leaving the date unchanged leaves no change behind.
    editor.EditPaivaEnter();
    // Setting the flag by hand imitates typing that ended on the same date. The exit handler has
    // to drop it again, otherwise an untouched date would count as a change.
    editor.EditPaiva->Edit()->setModified(true);
    editor.EditPaivaExit();
    EXPECT_EQ(editor.IsModified(), 0);

    editor.TakeSupplier(88, QStringLiteral("Rauta Ab"), QStringLiteral("Itä"));
    EXPECT_EQ(editor.EditToimittaja->text(), QStringLiteral("Rauta Ab"));
    EXPECT_EQ(editor.EditOsasto->text(), QStringLiteral("Itä"));
    EXPECT_EQ(editor.IsModified(), 1);
    // focusWidget() gives the child that last asked for focus, so this works although the editor
    // is never shown.
    EXPECT_EQ(editor.focusWidget(), editor.NumMaara) << "the quantity is next";

    editor.NumMaara->SetValue(3);
    SetFieldDayNumber(editor.EditPaiva, RowEditorDay(2027, 3, 1));
    COB1Vartilli row;
    // The row starts out blank, so each value compared below was written by the editor, including
    // the product fields that are disabled for typing.
    editor.FieldsToRow(row);
    COB1Vartilli expected;
    FillOrderListRow(expected);
    expected.Toimittajanimi = QStringLiteral("Rauta Ab");
    expected.Toimittajaosasto = QStringLiteral("Itä");
    expected.ToimID = 88;
    expected.Maara = 3;
    expected.Paiva = RowEditorDay(2027, 3, 1);
    EXPECT_EQ(row.Ryhma, expected.Ryhma);
    EXPECT_EQ(row.Tuotenumero, expected.Tuotenumero);
    EXPECT_EQ(row.Tuotenimi, expected.Tuotenimi);
    EXPECT_EQ(row.Toimittajanimi, expected.Toimittajanimi);
    EXPECT_EQ(row.Toimittajaosasto, expected.Toimittajaosasto);
    EXPECT_DOUBLE_EQ(row.Maara, expected.Maara);
    EXPECT_EQ(row.Yksikko, expected.Yksikko);
    EXPECT_EQ(row.Paiva, expected.Paiva);
    EXPECT_EQ(row.TuoteID, 501);
    // The supplier id follows TakeSupplier, 77 becoming 88, while the product id survives from the
    // loaded row.
    EXPECT_EQ(row.ToimID, 88);

    EXPECT_EQ(editor.ClearFields(), 1);
    EXPECT_TRUE(editor.EditTuotenumero->text().isEmpty());
    EXPECT_EQ(editor.ProductId(), 0);
    EXPECT_EQ(editor.SupplierId(), 0);
    // Clearing resets the date to today here, whereas the arrival editor leaves it empty.
    EXPECT_EQ(DayNumberOfField(editor.EditPaiva), DateToDayNumber(QDate::currentDate()));
}

TEST_F(PurchaseRowEditors, ArrivalTotalAndUnitPriceFollowEachOther) {
    // The third argument is 1 for a priced arrival; with 0 the quantity field is disabled.
    TEPxSaaplist editor(&owner_, 1, 1);
    EXPECT_EQ(editor.PageForm->tabText(0), QStringLiteral("Saapunut tuote"));
    COB1Tuotteet product;
    product.TuoteID = 9001;
    product.Varastossa = 7;
    product.Keskihinta = 2.4;
    product.Ostohinta = 2.5;
    editor.TakeProduct(product);
    EXPECT_EQ(editor.NumVarastossa->text(), QStringLiteral("7,00"));
    EXPECT_EQ(editor.NumHinnalla->text(), QStringLiteral("2,40"));
    // The unit price comes from Ostohinta, 2.5, and not from the 2.4 of Keskihinta that
    // NumHinnalla shows.
    EXPECT_DOUBLE_EQ(editor.UnitPrice(), 2.5);
    editor.NumMaara->SetValue(4);
    // Leaving the quantity field recomputes the total from the unit price: 4 x 2.5 = 10,00.
    editor.NumMaaraExit();
    EXPECT_EQ(editor.NumHintayht->text(), QStringLiteral("10,00"));

    editor.NumMaara->SetValue(3);
    // SetValue alone recomputes nothing, so the total is still 10 here. Leaving the total field
    // works the other way round: 10 / 3 is rounded to 3.33.
    editor.NumHintayhtExit();
    EXPECT_DOUBLE_EQ(editor.UnitPrice(), 3.33);
    editor.NumMaara->SetValue(6);
    editor.NumMaaraExit();
    // The rounded price is what gets multiplied: 6 x 3.33 = 19,98, not 20,00.
    EXPECT_EQ(editor.NumHintayht->text(), QStringLiteral("19,98"));

    editor.NumMaara->SetValue(0);
    editor.NumHintayht->SetValue(50);
    // With a quantity of 0 there is nothing to divide 50 by, so the previous price stays.
    editor.NumHintayhtExit();
    EXPECT_DOUBLE_EQ(editor.UnitPrice(), 3.33) << "no quantity, no new unit price";
}

TEST_F(PurchaseRowEditors, TheArrivalRowKeepsItsVatPercentInTenths) {
    COB1Ostorivi stored;
    stored.Ryhma = QStringLiteral("RA");
    stored.Tuotenumero = QStringLiteral("R-100");
    stored.Tuotenimi = QStringLiteral("Ruuvi");
    stored.Maara = 4;
    // Hinta is the total of the row, not a unit price: 10 for a quantity of 4 gives the 2.5
    // expected below. The discount of 5 plays no part in that division.
    stored.Hinta = 10;
    stored.Alennus = QStringLiteral("5");
    stored.Sisalvpros = 24;
    stored.Toimpaiva = RowEditorDay(2027, 1, 20);
    stored.Luku1 = 3;
    stored.Luku2 = 2.2;
    stored.TuoteID = 501;
    stored.ToimID = 77;

    TEPxSaaplist editor(&owner_, 0, 0);
    editor.RowToFields(stored, QStringLiteral("Tukku Oy"), QStringLiteral("Rauta"));
    EXPECT_FALSE(editor.NumMaara->isEnabled()) << "unpriced arrivals keep their quantity";
    EXPECT_FALSE(editor.EditTuotenumero->isEnabled());
    EXPECT_EQ(editor.NumAlvpros->text(), QStringLiteral("24,0"));
    EXPECT_EQ(editor.EditToimittaja->text(), QStringLiteral("Tukku Oy"));
    EXPECT_DOUBLE_EQ(editor.UnitPrice(), 2.5);

    // The value 25.5 proves that a decimal survives. Each percentage must reach both Sisalvpros
    // and Hyvalvpros, although the loaded row set just the first.
    for (const auto& [typed, kept] : {std::pair{24.0, 24.0}, std::pair{25.5, 25.5}, std::pair{14.0, 14.0}}) {
        editor.NumAlvpros->SetValue(typed);
        COB1Ostorivi row;
        // Fields the test never touches must also come back from the loaded row, so a change of
        // VAT cannot lose the discount, the delivery date or the ids.
        editor.FieldsToRow(row);
        EXPECT_DOUBLE_EQ(row.Sisalvpros, kept) << typed;
        EXPECT_DOUBLE_EQ(row.Hyvalvpros, kept) << typed;
        EXPECT_DOUBLE_EQ(row.Hinta, 10);
        EXPECT_EQ(row.Alennus, QStringLiteral("5"));
        EXPECT_EQ(row.Toimpaiva, RowEditorDay(2027, 1, 20));
        EXPECT_DOUBLE_EQ(row.Luku1, 3);
        EXPECT_DOUBLE_EQ(row.Luku2, 2.2);
        EXPECT_EQ(row.TuoteID, 501);
        EXPECT_EQ(row.ToimID, 77);
        EXPECT_EQ(row.Alvkoodi, COB1Ostorivi().Alvkoodi) << "left as the caller cleared it";
    }

    EXPECT_EQ(editor.ClearFields(), 1);
    EXPECT_TRUE(editor.EditPaiva->Edit()->text().isEmpty()) << "the date is emptied too";
    EXPECT_DOUBLE_EQ(editor.UnitPrice(), 0);
}

} // namespace
} // namespace orvel
