/*
 * Tests the windows that find a product: the price window, the search window with its criteria
 * dialog, and the lookup that fills a document row. A window reports a chosen product by sending
 * UM_PRODUCTLOOKUP to its owner, which OwnerWindow records and may answer while the sender still
 * holds the product. Modal windows are operated by functions queued with a zero timer before the
 * call that opens them. The products come from the fixture, and some tests set global operating or
 * workstation settings before they create a window.
 */
#include "products/product_info_window.h"
#include "products/product_row_lookup_widgets.h"
#include "products/product_search_model.h"
#include "products/product_search_window.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/lists/picker_factory.h"
#include "shell/windows/window_messages.h"
#include "tests/products/product_finding_fixture.h"
#include "tests/support/key_input.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

// A document window: hands UM_PRODUCTLOOKUP to whoever listens.
class OwnerWindow : public QWidget {
public:
    // Optional reaction to a lookup; its return value becomes the result of the message. Left
    // empty, the message is only recorded.
    std::function<int(int)> onLookup;
    std::vector<int> lookups;

protected:
    bool event(QEvent* event) override {
        if (WindowMessageEvent* m = AsWindowMessage(event)) {
            if (m->message() == UM_PRODUCTLOOKUP) {
                // Recorded before the callback runs, so the list is complete whatever the callback
                // does.
                lookups.push_back(m->wParam);
                if (onLookup)
                    m->result = onLookup(m->wParam);
            }
            return true;
        }
        return QWidget::event(event);
    }
};

class ProductFindWindows : public test::ProductFindingTest {
protected:
    ProductFindWindows() { AddStandardProducts(); }
};

TEST_F(ProductFindWindows, ThePriceWindowShowsStockAndBothPricesOfTheProduct) {
    TUIP3Tuotetieto window(nullptr, 1, ProductKeyKind::Number, kNoPriceLevel, db());
    EXPECT_EQ(window.windowTitle(), "Valitse tuote");
    // A nearest seek both finds the product and shows it, unlike the exact seek further down.
    ASSERT_EQ(window.LocateByKey("AB-1", kLocateNearest), 1);
    EXPECT_EQ(window.EditRyhma->text(), "RU");
    EXPECT_EQ(window.EditTuotenumero->text(), "AB-1");
    EXPECT_EQ(window.EditTuotenimi->text(), "Kuusioruuvi M6");
    EXPECT_EQ(window.EditVarastossa->text(), "5,00");
    EXPECT_EQ(window.EditVarattu->text(), "7,00");
    // Available is stock minus reserved, 5 - 7, and may be negative.
    EXPECT_EQ(window.EditMyytavissa->text(), "-2,00");
    // Group RU: net prices with 24 % VAT; Hinta 1 is 10.
    EXPECT_EQ(window.EditEiAlv[0]->text(), "10,00");
    EXPECT_EQ(window.EditSisAlv[0]->text(), "12,40");
    EXPECT_EQ(window.EditEiAlv[5]->text(), "0,00");

    // An exact seek shows nothing by itself.
    ASSERT_EQ(window.LocateByKey("ZZ-9", kLocateExact), 1);
    // The position is already on ZZ-9 while the fields still show AB-1. F3 finds no later product
    // and so displays the current one.
    EXPECT_EQ(window.EditTuotenumero->text(), "AB-1");
    window.MenuF3->trigger();
    EXPECT_EQ(window.EditTuotenumero->text(), "ZZ-9") << "F3 on the last product shows it again";
    window.MenuF4->trigger();
    // xAb-1 lies just before ZZ-9 because the order ignores case; by character code the small x
    // would come after Z.
    EXPECT_EQ(window.EditTuotenumero->text(), "xAb-1");
    EXPECT_EQ(window.GetCurrentProduct()->TuoteID, 4);

    EXPECT_FALSE(window.BtnVal[0]->isHidden());
    EXPECT_FALSE(window.BtnSeur->isHidden());
    EXPECT_EQ(window.BtnSeur->text(), "F3-Seur");
    EXPECT_EQ(window.BtnEdel->text(), "F4-Edell.");
}

TEST_F(ProductFindWindows, ThePriceWindowOfOneProductShowsItWithoutStepping) {
    QString shown;
    // Starts as true, so the check fails if the queued function finds no window.
    bool steps = true;
    QTimer::singleShot(0, [&] {
        if (auto* window = qobject_cast<TUIP3Tuotetieto*>(QApplication::activeModalWidget())) {
            shown = window->EditTuotenimi->text();
            steps = !window->BtnSeur->isHidden();
            // Closes the modal window; until then ShowProductPriceWindow does not return.
            window->ButtonPer->click();
        }
    });
    ShowProductPriceWindow(nullptr, 5, db());
    EXPECT_EQ(shown, "Öljykannu");
    EXPECT_FALSE(steps);

    // A product that is gone opens nothing (no window to close here).
    ShowProductPriceWindow(nullptr, 77, db());
}

TEST_F(ProductFindWindows, ANumberKeyChoosesTheLevelAndClosesWithOkAlsoWithoutNavigation) {
    struct Case {
        std::uint8_t navigation;
        Qt::Key key;
        int level;
    };
    // The keys 1 to 6 choose the levels 0 to 5, so key 3 gives level 2. Navigation 0 hides the
    // level buttons and disables F3, yet the number keys must work all the same.
    const Case cases[] = {{1, Qt::Key_3, 2}, {0, Qt::Key_6, 5}, {1, Qt::Key_1, 0}};
    for (const Case& c : cases) {
        TUIP3Tuotetieto window(nullptr, c.navigation, ProductKeyKind::Unchanged, kNoPriceLevel, db());
        EXPECT_EQ(window.BtnVal[5]->isHidden(), c.navigation == 0);
        EXPECT_EQ(window.MenuF3->isEnabled(), c.navigation == 1);
        window.show();
        // The key goes to a button inside the window, as it would when that button has the focus,
        // and the window has to pick it up from there.
        test::PressKey(window.ButtonOk, c.key);
        EXPECT_EQ(window.result(), kModalResultOk);
        EXPECT_EQ(window.PriceLevel(), c.level);
    }

    // A button does the same; a level given stays until one is chosen.
    TUIP3Tuotetieto window(nullptr, 1, ProductKeyKind::Unchanged, 4, db());
    EXPECT_EQ(window.PriceLevel(), 4);
    window.show();
    window.BtnVal[1]->click();
    EXPECT_EQ(window.result(), kModalResultOk);
    EXPECT_EQ(window.PriceLevel(), 1);
}

TEST_F(ProductFindWindows, TheSearchWindowListsTheFoundProductsAndAnswersItsOwner) {
    OwnerWindow owner;
    TUIH3Tuotehaku search(&owner, "ab", "", db());
    EXPECT_EQ(search.windowTitle(), "Tuotehaku");
    EXPECT_EQ(search.EditTuotenumero->text(), "ab");
    EXPECT_TRUE(search.EditTuotenumero->isReadOnly());
    EXPECT_FALSE(search.MenuTTulosta->isVisible());
    EXPECT_FALSE(search.TBTulosta->isVisible());
    EXPECT_EQ(search.MenuHHae->text(), "&Hae tuotteita");
    EXPECT_EQ(search.MenuNHintaikk->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));

    search.RunSearch();
    // A reference to the window's own model, so it also shows the result of later searches.
    const ProductSearchModel& model = search.Model();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Tuotenumero");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Tuotenimi");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Myytävissä");
    EXPECT_EQ(search.GridHaku->columnWidth(0), 167);
    EXPECT_EQ(search.GridHaku->columnWidth(1), 167);
    EXPECT_EQ(search.GridHaku->columnWidth(2), 80);
    // The row is looked up by id, because this test does not rely on the order of the result.
    int rowOfAb1 = -1;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.RowAt(row)->TuoteID == 1)
            rowOfAb1 = row;
    }
    ASSERT_GE(rowOfAb1, 0);
    EXPECT_EQ(model.data(model.index(rowOfAb1, 2)).toString(), "-2,00");
    EXPECT_EQ(model.data(model.index(rowOfAb1, 2), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));

    // Both criteria empty: the rows stay.
    search.EditTuotenumero->clear();
    search.RunSearch();
    EXPECT_EQ(model.rowCount(), 3);

    // Hyväksy: the owner reads the chosen id while the window still exists.
    search.show();
    search.GridHaku->setCurrentIndex(model.index(rowOfAb1, 0));
    std::int32_t read = 0;
    // Reads the id during the message, which is the moment the owner of a real search would do it.
    owner.onLookup = [&](int) {
        read = search.GetSelectedId();
        return 0;
    };
    search.TBHyvaksy->trigger();
    // Exactly one message was sent, and the window is hidden once the owner has answered.
    EXPECT_EQ(owner.lookups, std::vector<int>{kProductLookupSearchAccepted});
    EXPECT_EQ(read, 1);
    EXPECT_FALSE(search.isVisible());
}

TEST_F(ProductFindWindows, NewCriteriaFromTheSearchDialogRunTheSearchAgain) {
    TUIH3Tuotehaku search(nullptr, "ab", "", db());
    search.RunSearch();
    ASSERT_EQ(search.Model().rowCount(), 3);
    search.show();

    // The dialog opens with the current criteria; OK takes the new ones.
    QString shownNumber;
    QString caption;
    // Works the dialog while the trigger below is blocked in it. The old number is noted before it
    // is cleared, which shows that the dialog opened with the current criteria.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TUIP3Tuotehaku*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        shownNumber = dialog->EditTuotenumero->text();
        dialog->EditTuotenumero->clear();
        dialog->EditTuotenimi->setText("ruuvi");
        dialog->ButtonOk->click();
    });
    search.MenuHHae->trigger();
    EXPECT_EQ(caption, "Haetaan tuotteita");
    EXPECT_EQ(shownNumber, "ab");
    EXPECT_EQ(search.EditTuotenumero->text(), "");
    EXPECT_EQ(search.EditTuotenimi->text(), "ruuvi");
    EXPECT_EQ(search.Model().rowCount(), 3);
    // Both searches find three rows, so the first row's group is looked at as well.
    EXPECT_EQ(search.Model().RowAt(0)->Ryhmaindex, "RU");

    // Peruuta keeps both.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<TUIP3Tuotehaku*>(QApplication::activeModalWidget())) {
            // Typed and then cancelled; the search must keep ruuvi.
            dialog->EditTuotenimi->setText("öljy");
            dialog->ButtonPer->click();
        }
    });
    search.MenuHHae->trigger();
    EXPECT_EQ(search.EditTuotenimi->text(), "ruuvi");
}

TEST_F(ProductFindWindows, TheNumberColumnFollowsTheNumberLength) {
    struct Case {
        int length;
        int number;
        int name;
    };
    // The two columns share 334 pixels: length 30 gives 208 for the number and leaves 126 for the
    // name. Neither column goes below 88, so length 12 gets 88 and 246, and at length 48 the two
    // together exceed the 334.
    const Case cases[] = {{24, 167, 167}, {12, 88, 246}, {30, 208, 126}, {48, 334, 88}};
    for (const Case& c : cases) {
        // Set before the window is made, as the widths and the maximum length are expected right
        // after construction.
        OperatingConditionGroup().ProductNumberLength = static_cast<std::int16_t>(c.length);
        TUIH3Tuotehaku search(nullptr, "a", "", db());
        EXPECT_EQ(search.GridHaku->columnWidth(0), c.number) << c.length;
        EXPECT_EQ(search.GridHaku->columnWidth(1), c.name) << c.length;
        EXPECT_EQ(search.EditTuotenumero->maxLength(), c.length);
    }
}

TEST_F(ProductFindWindows, ADocumentRowOnWidgetsIsFilledByTheLookup) {
    WorkstationGroup().ProductRowSearchMode = 1;
    OwnerWindow owner;
    auto* group = new QLineEdit(&owner);
    auto* number = new QLineEdit(&owner);
    auto* name = new QLineEdit(&owner);
    auto* listButton = new QToolButton(&owner);
    auto* quantity = new QLineEdit(&owner);
    DocumentProductLookup row(&owner, 0, group, number, name, listButton, quantity, products.get(), 1, db());
    CUIP2Tuotehaku& lookup = row.Lookup();
    EXPECT_EQ(number->maxLength(), OperatingConditionGroup().ProductNumberLength);
    QString chosen;
    owner.onLookup = [&](int) {
        // Reads the product from the lookup while the message is being handled, so the lookup must
        // hold it before it tells the owner.
        chosen = lookup.CurrentProduct().Tuotenimi;
        return 0;
    };
    owner.show();
    lookup.RememberArmed = 1;
    lookup.FocusStartField();
    number->setText("cd-100");
    lookup.LookupTypedProduct();
    EXPECT_EQ(group->text(), "RU");
    // The typed cd-100 is replaced by the number as it is stored.
    EXPECT_EQ(number->text(), "CD-100");
    EXPECT_EQ(name->text(), "Puuruuvi 4x40");
    EXPECT_EQ(chosen, "Puuruuvi 4x40");
    EXPECT_EQ(owner.lookups, std::vector<int>{kProductLookupFilled});

    // The list button asks the picker registry; no product list is built here.
    listButton->click();
    EXPECT_FALSE(lookup.ProductListOpen());

    // The same widgets with mode 1: the row becomes read-only, so the number field and the list
    // button are disabled.
    DocumentProductLookup readOnly(&owner, 1, group, number, name, listButton, quantity, products.get(), 1, db());
    EXPECT_FALSE(number->isEnabled());
    EXPECT_FALSE(listButton->isEnabled());
}

TEST_F(ProductFindWindows, AProductPickerThatCannotPickForARowIsNotTaken) {
    WidgetLookupScreens screens(nullptr, db());
    EXPECT_EQ(screens.MakeProductList(), nullptr) << "no product list built";

    // Becomes null by itself when the widget is deleted, which lets the test see that the refused
    // window was destroyed.
    QPointer<QWidget> made;
    // Returns a bare QWidget, which lacks what is needed to pick for a row, so MakeProductList has
    // to turn it down and delete it.
    SetPickerBuilder(PickerKind::Product, [&made](const PickerRequest&) {
        made = new QWidget;
        return made.data();
    });
    EXPECT_EQ(screens.MakeProductList(), nullptr);
    EXPECT_TRUE(made.isNull()) << "the window is not left behind";
    // The registered function refers to the local variable made, so it is taken out before the
    // test ends.
    SetPickerBuilder(PickerKind::Product, {});
}

} // namespace
} // namespace orvel
