#include "core/message_presenter.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "products/card/product_card.h"
#include "products/list/product_list_window.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"
#include "tests/products/product_finding_fixture.h"
#include "tests/support/scripted_presenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

// The row lookup's side of the picker: counts what the list posts to it.
class LookupOwner : public QWidget {
public:
    std::vector<int> picked;

protected:
    bool event(QEvent* event) override {
        if (WindowMessageEvent* m = AsWindowMessage(event)) {
            if (m->message() == UM_PRODUCTPICKED)
                picked.push_back(m->wParam);
            return true;
        }
        return QWidget::event(event);
    }
};

class ProductListWindow : public test::ProductFindingTest {
protected:
    ProductListWindow() { AddStandardProducts(); }

    QString Cell(TLPxTuotteet& list, int row, int column) {
        return list.ProductSource->data(list.ProductSource->index(row, column)).toString();
    }

    test::ScriptedPresenter presenter;
};

// Registration checks the class against every menu command of its slot, so
// an accepted class is one the main menu can open.
TEST_F(ProductListWindow, TheMainMenuOpensItInItsSlot) {
    RegisterProductListWindows();
    EXPECT_NE(FindMenuWindowClass(ListWindowId::TLPxTuotteet), nullptr);
}

TEST_F(ProductListWindow, ShowsTheCurrentGroupsProductsWithThePriceColumn) {
    // A margin product: "+" 20 on a purchase price of 80.
    test::SampleProduct sample{6, "TY", "M-1", "Kateprosentti", "", 0, 0};
    AddProduct(sample);
    ASSERT_TRUE(products->GotoId(6));
    COB1Tuotteet margin;
    ASSERT_EQ(products->ReadInto(&margin), 0);
    margin.Koodi[0] = QStringLiteral("+");
    margin.Hinta1 = 20;
    margin.Ostohinta = 80;
    ASSERT_EQ(products->UpdateObject(&margin, 1), 0);

    TLPxTuotteet list(nullptr, db());
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Varastoryhmät"));
    EXPECT_EQ(list.CurrentGroupKey(), QStringLiteral("RU"));
    ASSERT_EQ(list.ProductSource->rowCount(), 3);
    EXPECT_EQ(Cell(list, 0, 0), QStringLiteral("AB-1"));
    EXPECT_EQ(Cell(list, 0, 2), QStringLiteral("-2,00")); // 5 in stock, 7 reserved
    EXPECT_EQ(Cell(list, 0, 3), QStringLiteral("10,00"));
    EXPECT_EQ(Cell(list, 0, 4), QStringLiteral("EUR"));

    list.PositionOn(QStringLiteral("TY"), QStringLiteral("m"));
    ASSERT_EQ(list.ProductSource->rowCount(), 3);
    const int row = list.ProductSource->CurrentRow();
    EXPECT_EQ(Cell(list, row, 0), QStringLiteral("M-1"));
    EXPECT_EQ(Cell(list, row, 3), QStringLiteral("124,00"));
    list.SetCurrency(QStringLiteral("USD"), 0.5);
    EXPECT_EQ(Cell(list, row, 3), QStringLiteral("62,00"));
    EXPECT_EQ(Cell(list, row, 4), QStringLiteral("USD"));
}

TEST_F(ProductListWindow, MultiPickHandsSeveralProductsAndSkipsPickedRows) {
    LookupOwner owner;
    auto* list = new TLPxTuotteet(&owner, db());
    list->SetPickMode(27, true);
    EXPECT_TRUE(list->TBPoimi->isVisible());
    list->PositionOn(QStringLiteral("RU"), QStringLiteral("AB-2"));

    list->PoimiClick();
    QApplication::sendPostedEvents();
    ASSERT_EQ(owner.picked, std::vector<int>({27}));
    auto first = list->TakePickedProduct();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Tuotenumero, QStringLiteral("AB-2"));
    // "Poimi" on a row already picked does nothing.
    list->PoimiClick();
    QApplication::sendPostedEvents();
    EXPECT_EQ(owner.picked.size(), 1U);

    list->PositionOn(QStringLiteral("RU"), QStringLiteral("CD"));
    list->PoimiClick();
    QApplication::sendPostedEvents();
    auto second = list->TakePickedProduct();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Tuotenumero, QStringLiteral("CD-100"));
    EXPECT_EQ(owner.picked.size(), 2U);

    // The lookup drops the row again: it can be picked once more.
    list->DropPickedRow();
    list->PoimiClick();
    QApplication::sendPostedEvents();
    EXPECT_EQ(owner.picked.size(), 3U);
    delete list;
}

TEST_F(ProductListWindow, SavingADuplicateNumberIsRefusedAndANewNumberStored) {
    TLPxTuotteet list(nullptr, db());
    QTimer::singleShot(0, [&] {
        TEPxTuotteet* card = list.card();
        ASSERT_NE(card, nullptr);
        card->EditTuotenumero->setText(QStringLiteral("ab-2"));
        card->EditTuotenimi->setText(QStringLiteral("Kaksoiskappale"));
        EXPECT_EQ(list.SaveFromEditor(), 1);
        EXPECT_EQ(presenter.last().text, QStringLiteral("Tiedot ovat jo olemassa !!!"));
        card->EditTuotenumero->setText(QStringLiteral("uusi-1"));
        card->EditTuotenimi->setText(QStringLiteral("Uusi tuote"));
        EXPECT_EQ(list.SaveFromEditor(), 0);
        card->reject();
    });
    list.OpenProductEditor(1);
    EXPECT_EQ(list.ProductSource->rowCount(), 4);
    ASSERT_TRUE(products->GotoId(6));
    EXPECT_EQ(products->GetTextField(QStringLiteral("Tuoteindex")), QStringLiteral("UUSI-1"));
    EXPECT_EQ(products->GetTextField(QStringLiteral("Ryhmaindex")), QStringLiteral("RU"));
}

TEST_F(ProductListWindow, CopyOntoAnExistingNumberShowsItAndChangesNothing) {
    AddProduct({6, "TY", "AB-1", "Sama numero", "", 0, 0});
    TLPxTuotteet list(nullptr, db());
    list.CopyProductClick(QStringLiteral("TY"));
    EXPECT_EQ(presenter.last().text, QStringLiteral("Tiedot ovat jo olemassa !!!\nAB-1"));
    list.MoveProductClick(QStringLiteral("XX"));
    EXPECT_EQ(presenter.last().text, QStringLiteral("Varastoryhmää XX ei löydy !!!"));
    EXPECT_EQ(list.ProductSource->rowCount(), 3);
    list.MoveProductClick(QStringLiteral("ty"));
    EXPECT_EQ(presenter.count(), 3) << "the clash on AB-1 is shown again";
    EXPECT_EQ(list.ProductSource->rowCount(), 3);
}

TEST_F(ProductListWindow, DeletingAGroupAsksTwice) {
    TLPxTuotteet list(nullptr, db());
    presenter.Answer({kResultYes, kResultNo});
    list.DeleteGroupClick();
    EXPECT_EQ(presenter.count(), 2);
    EXPECT_EQ(list.ProductSource->rowCount(), 3);
    list.DeleteGroupClick();
    EXPECT_EQ(list.CurrentGroupKey(), QStringLiteral("TY"));
    EXPECT_EQ(list.ProductSource->rowCount(), 2);
}

} // namespace
} // namespace orvel
