/*
 * Drives the product list window through its menu handlers, editors and modal search windows, and
 * checks where the list stands, what its grid shows and what reaches the table. The fixture's
 * products exist before the list opens on the same db(). Since a modal window blocks the call that
 * opens it, a test queues its script with WhenModal or a timer first and then makes the call.
 * Messages to the user land in presenter, and notices to an owner window are posted, so a test
 * delivers them with sendPostedEvents before it looks.
 */
#include "core/message_presenter.h"
#include "core/scoped_override.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "products/card/product_card.h"
#include "products/extras/product_extra_panes.h"
#include "products/list/product_list_window.h"
#include "products/materials/product_materials.h"
#include "products/pricing/pricing_windows.h"
#include "products/product_info_window.h"
#include "products/product_search_model.h"
#include "products/product_search_window.h"
#include "products/stock_group_editor.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"
#include "tests/products/product_finding_fixture.h"
#include "tests/support/scripted_presenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace orvel {
namespace {

// The row lookup's side of the picker: counts what the list posts to it.
class LookupOwner : public QWidget {
public:
    std::vector<int> picked;

protected:
    // Every window message is consumed, and those other than UM_PRODUCTPICKED are dropped
    // unrecorded. wParam carries the number the list was given in SetPickMode.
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

    // Reads the text through the model, so computed columns such as the price come out formatted,
    // as in "10,00".
    QString Cell(TLPxTuotteet& list, int row, int column) {
        return list.ProductSource->data(list.ProductSource->index(row, column)).toString();
    }

    // Collects the messages the list shows and supplies scripted answers to its questions, so no
    // message box stops a test.
    test::ScriptedPresenter presenter;
};

// Runs script on the modal window of type W once it is up; the windows of a
// search open one after another, so a look that finds another one tries again.
template <class W> void WhenModal(std::function<void(W*)> script, int tries = 100) {
    // The timer fires once an event loop runs, normally the one of the modal window opened next,
    // so WhenModal has to be called before the call that opens the window. Each miss costs one
    // timer turn, and after 100 retries the failure is recorded. The retry is given a copy of
    // script, as the lambda's captures are const.
    QTimer::singleShot(0, [script = std::move(script), tries] {
        if (auto* window = qobject_cast<W*>(QApplication::activeModalWidget()))
            script(window);
        else if (tries > 0)
            WhenModal<W>(script, tries - 1);
        else
            ADD_FAILURE() << "the window never opened";
    });
}

// Registration checks the class against every menu command of its slot, so
// an accepted class is one the main menu can open.
TEST_F(ProductListWindow, TheMainMenuOpensItAndThePricingToolsInTheirSlots) {
    RegisterProductListWindows();
    for (int slot : {ListWindowId::TLPxTuotteet, ListWindowId::TUIP3Hinnoit, ListWindowId::TUIP3Hintaset})
        EXPECT_NE(FindMenuWindowClass(slot), nullptr) << slot;
}

TEST_F(ProductListWindow, APricingToolTellsItsOwnerWhenItCloses) {
    std::vector<int> closed;
    // Plays the main window: it notes the wParam of the closing notices and swallows other window
    // messages.
    struct Closed : QWidget {
        std::vector<int>* ids;
        bool event(QEvent* event) override {
            if (WindowMessageEvent* m = AsWindowMessage(event)) {
                if (m->message() == UM_CHILDCLOSED)
                    ids->push_back(m->wParam);
                return true;
            }
            return QWidget::event(event);
        }
    } main;
    main.ids = &closed;
    main.setGeometry(100, 100, 800, 600);
    auto* pricing = new TUIP3Hinnoit(&main);
    // Beside the owner's corner, and never past the screen's edges.
    EXPECT_GE(pricing->pos().y(), 0);
    EXPECT_LE(pricing->pos().y(), 201);
    EXPECT_LE(pricing->frameGeometry().right(), pricing->screen()->geometry().right());
    pricing->show();
    // One tool is closed by its button and the other by close(), and both ways must tell the
    // owner.
    pricing->BtnSulje->click();
    auto* values = new TUIP3Hintaset(&main);
    values->show();
    values->close();
    QApplication::sendPostedEvents();
    // The notices arrive only when the posted events are delivered; the ids then stand in closing
    // order.
    EXPECT_EQ(closed, std::vector<int>({28, 29}));
}

TEST_F(ProductListWindow, TheGroupEditorAddsGroupsAndACodeChangeTakesTheProductsAlong) {
    TLPxTuotteet list(nullptr, db());
    // Queued first, because OpenGroupEditor returns only when the script rejects the editor.
    WhenModal<TEPxVarryhma>([&](TEPxVarryhma* editor) {
        EXPECT_EQ(editor, list.groupEditor());
        editor->EditRyhma->setText(QStringLiteral("uu"));
        editor->EditRyhmanimi->setText(QStringLiteral("Uudet"));
        // 0 means the row was stored. The reject after it only closes the editor, and the new
        // group stays, making three rows.
        EXPECT_EQ(list.SaveFromEditor(), 0);
        editor->reject();
    });
    // 1 opens the editor on a new row, 0 on the current one.
    list.OpenGroupEditor(1);
    EXPECT_EQ(list.DtsrcForm->rowCount(), 3);

    list.PositionOn(QStringLiteral("RU"), {});
    WhenModal<TEPxVarryhma>([&](TEPxVarryhma* editor) {
        EXPECT_EQ(editor->EditRyhma->text(), QStringLiteral("RU"));
        // Another group's code is refused; the row stays in edit for the next try.
        editor->EditRyhma->setText(QStringLiteral("ty"));
        EXPECT_EQ(list.SaveFromEditor(), 1);
        EXPECT_EQ(presenter.last().text, QStringLiteral("Tiedot ovat jo olemassa !!!"));
        editor->EditRyhma->setText(QStringLiteral("rv"));
        EXPECT_EQ(list.SaveFromEditor(), 0);
        editor->reject();
    });
    list.OpenGroupEditor(0);
    // The group code is the products' link to their group, so changing RU to RV has to rewrite
    // Ryhmaindex in ids 1 to 3.
    for (std::int32_t id : {1, 2, 3}) {
        ASSERT_TRUE(products->GotoId(id));
        EXPECT_EQ(products->GetTextField(QStringLiteral("Ryhmaindex")), QStringLiteral("RV")) << id;
    }
    list.PositionOn(QStringLiteral("RV"), {});
    EXPECT_EQ(list.CurrentGroupKey(), QStringLiteral("RV"));
    EXPECT_EQ(list.ProductSource->rowCount(), 3);
}

TEST_F(ProductListWindow, SearchesOverAllProductsPositionTheList) {
    TLPxTuotteet list(nullptr, db());
    ASSERT_EQ(list.CurrentGroupKey(), QStringLiteral("RU"));
    struct Case {
        void (TLPxTuotteet::*search)();
        const char* typed;
        const char* group;
        const char* number;
    };
    const Case cases[] = {
        {&TLPxTuotteet::SearchAllByNumber, "zz", "TY", "ZZ-9"},
        {&TLPxTuotteet::SearchAllByName, "Kuusioruuvi M8", "RU", "AB-2"},
        {&TLPxTuotteet::SearchAllByBarcode, "6400000000042", "TY", "XAB-1"},
    };
    // The list starts in RU and the cases end in TY, RU and TY, so each search has to leave the
    // group the list stood in before it.
    for (const Case& c : cases) {
        WhenModal<TVEK4Search>([&](TVEK4Search* prompt) {
            // The product window opens after the prompt's OK, so its script is queued before the
            // click; until the prompt has gone, WhenModal finds the wrong window and tries again.
            prompt->EditHaku->setText(QString::fromUtf8(c.typed));
            WhenModal<TUIP3Tuotetieto>([](TUIP3Tuotetieto* window) { window->ButtonOk->click(); });
            prompt->OKBtn->click();
        });
        (list.*c.search)();
        EXPECT_EQ(list.CurrentGroupKey(), QString::fromUtf8(c.group)) << c.typed;
        const auto product = list.CurrentProduct();
        ASSERT_NE(product, nullptr);
        // Compared by key: the number stored as xAb-1 has the key XAB-1.
        EXPECT_EQ(product->Tuoteindex, QString::fromUtf8(c.number)) << c.typed;
    }
}

TEST_F(ProductListWindow, TheSearchWindowsChoicePositionsTheList) {
    TLPxTuotteet list(nullptr, db());
    // Two windows follow each other: the criteria, then the list of matches. "öljy" finds
    // Öljykannu and nothing else, so the match ignores case for Ö as well.
    WhenModal<TUIP3Tuotehaku>([](TUIP3Tuotehaku* criteria) {
        criteria->EditTuotenimi->setText(QStringLiteral("öljy"));
        WhenModal<TUIH3Tuotehaku>([](TUIH3Tuotehaku* found) {
            ASSERT_EQ(found->Model().rowCount(), 1);
            found->MenuValitse->trigger();
        });
        criteria->ButtonOk->click();
    });
    list.MenuHaeTuoteClick();
    EXPECT_EQ(list.CurrentGroupKey(), QStringLiteral("TY"));
    const auto product = list.CurrentProduct();
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->Tuotenumero, QStringLiteral("ZZ-9"));
}

TEST_F(ProductListWindow, TheProductsWindowsFollowTheCurrentProduct) {
    TLPxTuotteet list(nullptr, db());
    list.show();
    QApplication::setActiveWindow(&list);
    list.ProductGrid->setFocus();
    list.PositionOn(QStringLiteral("RU"), QStringLiteral("AB-1"));
    list.MenuToimittajatClick();
    list.MenuLisatekstitClick();
    list.MenuMateriaalitClick();
    ASSERT_NE(list.suppliersWindow(), nullptr);
    ASSERT_NE(list.textsWindow(), nullptr);
    ASSERT_NE(list.materialsWindow(), nullptr);
    EXPECT_EQ(list.suppliersWindow()->product().TuoteID, 1);
    // Only the list is moved here. The open windows must change from product 1 to 5 without being
    // opened again; "ZZ" is enough to find ZZ-9.
    list.PositionOn(QStringLiteral("TY"), QStringLiteral("ZZ"));
    EXPECT_EQ(list.suppliersWindow()->product().TuoteID, 5);
    EXPECT_EQ(list.textsWindow()->product().TuoteID, 5);
    EXPECT_EQ(list.materialsWindow()->product().TuoteID, 5);
    // Closing the suppliers window frees it; the materials window stays for later.
    list.suppliersWindow()->close();
    list.materialsWindow()->close();
    QApplication::sendPostedEvents();
    // The list's pointer must turn null with the freed window, or a later change of product would
    // reach a destroyed object.
    EXPECT_EQ(list.suppliersWindow(), nullptr);
    EXPECT_NE(list.materialsWindow(), nullptr);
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
    // 80 x 100 / (100 - 20) = 100, and TY's prices include VAT, so 124. The factor 0.5 below
    // halves it to 62 on the same row, without a new PositionOn.
    EXPECT_EQ(Cell(list, row, 3), QStringLiteral("124,00"));
    list.SetCurrency(QStringLiteral("USD"), 0.5);
    EXPECT_EQ(Cell(list, row, 3), QStringLiteral("62,00"));
    EXPECT_EQ(Cell(list, row, 4), QStringLiteral("USD"));
}

// A product row has more than fifty fields and the grid shows eight columns:
// it reads the stored fields shown and those the computed columns name, not
// whole rows, and every column still shows its value.
TEST_F(ProductListWindow, TheProductGridReadsOnlyTheFieldsItsColumnsShow) {
    ASSERT_TRUE(products->GotoId(1));
    COB1Tuotteet stocked;
    ASSERT_EQ(products->ReadInto(&stocked), 0);
    // With a price of 12,50 and 3 on order, each column has a value of its own, so a mixed-up or
    // unread field shows.
    stocked.Hinta1 = 12.5;
    stocked.Tilattuna = 3;
    ASSERT_EQ(products->UpdateObject(&stocked, 1), 0);

    TLPxTuotteet list(nullptr, db());
    ASSERT_EQ(list.CurrentGroupKey(), QStringLiteral("RU"));
    const std::vector<QString> shown = {
        QStringLiteral("AB-1"), QStringLiteral("Kuusioruuvi M6"), QStringLiteral("-2,00"), QStringLiteral("12,50"),
        QStringLiteral("EUR"),  QStringLiteral("5,00"),           QStringLiteral("7,00"),  QStringLiteral("3,00")};
    ASSERT_EQ(list.ProductSource->columnCount(), static_cast<int>(shown.size()));
    for (int column = 0; column < list.ProductSource->columnCount(); ++column)
        EXPECT_EQ(Cell(list, 0, column), shown[static_cast<size_t>(column)]) << column;

    const std::optional<store::ViewRow> row = list.ProductSource->RowAt(0);
    ASSERT_TRUE(row.has_value());
    store::Cursor& table = *products->VEKTable;
    // Ostohinta has no column of its own; the price column needs it for margin prices.
    for (const char* read : {"Tuotenumero", "Varattu", "Hinta 1", "Ostohinta"})
        EXPECT_FALSE(row->At(table.FieldIndex(QString::fromLatin1(read))).IsNull()) << read;
    // Product 1 has a barcode and an id in the table, so null here means the field was left
    // unread, not that it is empty.
    for (const char* unread : {"Viivakoodi", "TuoteID", "Hinta 2"})
        EXPECT_TRUE(row->At(table.FieldIndex(QString::fromLatin1(unread))).IsNull()) << unread;
}

// Keeps what the product grid's print asked for.
class ProductGridPrints : public GridPrintFactory {
public:
    // The grid is kept by pointer only, so it may be looked at only while its list exists.
    void PrintGridList(const GridPrintRequest& request) override {
        grids.push_back(request.grid);
        subtitles.push_back(request.subtitle);
    }
    void ExportGridListToXls(const GridPrintRequest&, const QString&) override {}
    std::vector<const DataGrid*> grids;
    std::vector<QString> subtitles;
};

TEST_F(ProductListWindow, TheProductGridPrintsWithItsGroupAsSubtitle) {
    auto printer = std::make_unique<ProductGridPrints>();
    // Taken before the move below empties printer; the factory's ownership passes on there, and
    // prints stays valid while the factory is installed.
    ProductGridPrints* prints = printer.get();
    const ScopedOverride<std::unique_ptr<GridPrintFactory>> factory(InstallGridPrintFactory, std::move(printer));
    TLPxTuotteet list(nullptr, db());
    list.show();
    QApplication::setActiveWindow(&list);
    list.ProductGrid->setFocus();
    list.PositionOn(QStringLiteral("TY"), QStringLiteral("ZZ"));
    // A disabled QAction ignores trigger(), so its state is checked first to tell a disabled menu
    // from a failed print.
    ASSERT_TRUE(list.MenuTTulosta->isEnabled());
    list.MenuTTulosta->trigger();
    ASSERT_EQ(prints->grids.size(), 1U);
    EXPECT_EQ(prints->grids[0], list.ProductGrid);
    EXPECT_EQ(prints->subtitles[0], QStringLiteral("Varastoryhmä : TY Työkalut"));
}

TEST_F(ProductListWindow, MultiPickHandsSeveralProductsAndSkipsPickedRows) {
    LookupOwner owner;
    auto* list = new TLPxTuotteet(&owner, db());
    // 27 comes back as wParam with each pick, and true allows several picks while the list stays
    // open.
    list->SetPickMode(27, true);
    EXPECT_TRUE(list->TBPoimi->isVisible());
    list->PositionOn(QStringLiteral("RU"), QStringLiteral("AB-2"));

    list->PoimiClick();
    QApplication::sendPostedEvents();
    ASSERT_EQ(owner.picked, std::vector<int>({27}));
    // The message carries no product; the owner takes it from the list afterwards.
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
    // A plain timer is enough here, since the card is reached through list.card() and not as the
    // active modal window.
    QTimer::singleShot(0, [&] {
        TEPxTuotteet* card = list.card();
        ASSERT_NE(card, nullptr);
        card->EditTuotenumero->setText(QStringLiteral("ab-2"));
        card->EditTuotenimi->setText(QStringLiteral("Kaksoiskappale"));
        // "ab-2" clashes with AB-2 because numbers are compared in upper case. The card stays open
        // after the refusal, so the next number is saved from the same card.
        EXPECT_EQ(list.SaveFromEditor(), 1);
        EXPECT_EQ(presenter.last().text, QStringLiteral("Tiedot ovat jo olemassa !!!"));
        card->EditTuotenumero->setText(QStringLiteral("uusi-1"));
        card->EditTuotenimi->setText(QStringLiteral("Uusi tuote"));
        EXPECT_EQ(list.SaveFromEditor(), 0);
        card->reject();
    });
    list.OpenProductEditor(1);
    EXPECT_EQ(list.ProductSource->rowCount(), 4);
    // The stored product has id 6, so the refused try used up no id.
    ASSERT_TRUE(products->GotoId(6));
    EXPECT_EQ(products->GetTextField(QStringLiteral("Tuoteindex")), QStringLiteral("UUSI-1"));
    EXPECT_EQ(products->GetTextField(QStringLiteral("Ryhmaindex")), QStringLiteral("RU"));
}

TEST_F(ProductListWindow, CopyOntoAnExistingNumberShowsItAndChangesNothing) {
    // This gives TY an AB-1, the number of the product the list opens on, so both copying and
    // moving it there must clash.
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
    // Yes to the first question and No to the second: the deletion needs both, so RU keeps its
    // three products.
    presenter.Answer({kResultYes, kResultNo});
    list.DeleteGroupClick();
    EXPECT_EQ(presenter.count(), 2);
    EXPECT_EQ(list.ProductSource->rowCount(), 3);
    // The scripted answers are used up now. This deletion goes through, and the list moves to TY,
    // the remaining group, with its two products.
    list.DeleteGroupClick();
    EXPECT_EQ(list.CurrentGroupKey(), QStringLiteral("TY"));
    EXPECT_EQ(list.ProductSource->rowCount(), 2);
}

} // namespace
} // namespace orvel
