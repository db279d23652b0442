/*
 * Checks the lists that show purchase orders by state: how they open from the menu, where their
 * cells come from, how the order number search moves, and how an open editor holds a row. Orders
 * are saved through a controller into a state, and the matching list is then made from its menu
 * row and read through its grid model. A list row is a key record, while the order number shown in
 * it belongs to the order's separate header record, joined by the list number. Modal prompts are
 * answered by scripts that must be queued before the step that opens them.
 */
#include "purchasing_windows/lists/purchase_stage_lists.h"

#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "platform/store/cursor_view.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "purchasing/lists/purchase_header_pages.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/main_menu_table.h"
#include "tests/purchasing_windows/order_window/purchase_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <map>

namespace orvel {
namespace {

class PurchaseStageListWindows : public test::PurchaseWindowTest {
protected:
    // FromMenu looks the window classes up by id, so they have to be registered before a test body
    // runs.
    PurchaseStageListWindows() { RegisterPurchaseStageLists(); }

    // A stored order in the state with the order number given.
    std::int32_t Order(int state, const QString& orderNo, const QString& supplier = QStringLiteral("Toimittaja Oy")) {
        std::unique_ptr<CLK1Ostotilaus> order = NewController();
        order->Header.Toimittajanimi = supplier;
        order->Header.Tilausnumero = orderNo;
        order->Header.Maksuehto = QStringLiteral("1");
        order->Header.Toimpaiva = 46000;
        AddProductRow(*order, 1, 2, 3.0);
        // The controller keeps an empty row at the end for further entry; it is dropped so that
        // the order is saved with its one product row.
        DropEmptyLastRow(*order);
        EXPECT_EQ(order->SaveToState(0, state), 0);
        // The list number is given by the save, so it is read after SaveToState and serves the
        // tests as the order's identity.
        return order->LastSavedList;
    }

    // The list of the menu command, made and opened as the main menu does.
    template <class W> std::unique_ptr<W> FromMenu(const char* handler, int windowId) {
        const MenuRow* row = FindMenuRow(handler);
        const MenuWindowClass* windowClass = FindMenuWindowClass(windowId);
        EXPECT_NE(row, nullptr);
        EXPECT_NE(windowClass, nullptr);
        // The expectations above do not stop the function, so null is returned before either
        // pointer is used. Each test asserts on the result.
        if (row == nullptr || windowClass == nullptr)
            return nullptr;
        // The cast trusts the caller to name a W that fits windowId; a wrong pair would compile
        // and fail only at run time.
        std::unique_ptr<W> window(static_cast<W*>(windowClass->create(WindowOrder{*row, nullptr, db(), {}})));
        windowClass->run(window.get(), MenuStep::OpenStateTable, *row);
        window->show();
        return window;
    }

    // The current row must be read before KeyRow is valid. A failed read gives 0 instead of the
    // list number of an earlier row.
    static std::int32_t CurrentList(TOstokeytView& list) { return list.ReadCurrentRow() == 0 ? list.KeyRow.Lista : 0; }

    // Runs script on the next modal window once it is shown; the script closes it.
    static void OnNextModal(std::function<void(QWidget*)> script) {
        // With no delay the timer still waits for an event loop, which the modal window starts.
        // Queued after the opening step, the script would run too late to close it.
        QTimer::singleShot(0, [script = std::move(script)] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr) << "no modal window is open";
            script(modal);
        });
    }
};

TEST_F(PurchaseStageListWindows, TheFourListsOpenFromTheMenuOnTheirStates) {
    AddProduct(1, 0);
    const std::int32_t waiting = Order(10, QStringLiteral("T-1"));
    const std::int32_t invoiced = Order(40, QStringLiteral("T-2"));
    struct Case {
        const char* handler;
        int windowId;
        const char* caption;
        std::vector<std::int32_t> lists;
    };
    // Orders are stored in states 10 and 40 only, so two lists show one row each and the other two
    // must be empty. An order that leaked into a wrong state would change one of the row counts.
    const Case cases[] = {
        {"MenuOOdotaClick", ListWindowId::TOstoOdotatoi, "Odottaa toimitusta", {waiting}},
        {"MenuOJalktoimClick", ListWindowId::TOstoOsjalkto, "Jälkitoimituksessa", {}},
        {"MenuOLaskuClick", ListWindowId::TOstoOstolask, "Odottaa laskua", {invoiced}},
        {"MenuOKasteltyClick", ListWindowId::TOstoOstokast, "Käsitellyt ostotilaukset", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The four classes are handled through the view class they share, which lets one loop
        // check them all.
        std::unique_ptr<TOstokeytViewA> list = FromMenu<TOstokeytViewA>(c.handler, c.windowId);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(list->DtsrcForm->rowCount(), static_cast<int>(c.lists.size()));
        // An empty list has no current row to compare, and front() on an empty vector is
        // undefined.
        if (!c.lists.empty()) {
            EXPECT_EQ(CurrentList(*list), c.lists.front());
            EXPECT_EQ(list->DBLista->text(), QString::number(c.lists.front()));
            EXPECT_EQ(list->DSOstorivi->rowCount(), 1) << "the order's product row below";
            // The order number comes from the order's header.
            EXPECT_EQ(list->DtsrcForm->data(list->DtsrcForm->index(0, 3)).toString(),
                      c.lists.front() == waiting ? "T-1" : "T-2");
        }
        EXPECT_FALSE(list->MenuMLisaa->isVisible());
        EXPECT_FALSE(list->MenuMPoista->isVisible());
        // No two buttons of the toolbar read alike.
        QStringList captions;
        // Only toolbars directly under the window are searched, so bars inside nested widgets do
        // not add their captions.
        for (const QToolBar* bar : list->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (bar->isHidden())
                continue;
            for (const QAction* action : bar->actions())
                if (action->isVisible() && !action->isSeparator() && !action->text().isEmpty())
                    captions << action->text();
        }
        // removeDuplicates returns how many entries it removed, so 0 means that every caption was
        // different.
        EXPECT_EQ(captions.removeDuplicates(), 0) << captions.join(u',').toStdString();
    }
}

TEST_F(PurchaseStageListWindows, EachRowShowsItsOwnHeadersOrderNumberAndARowWithoutAHeaderShowsNone) {
    AddProduct(1, 0);
    const std::int32_t first = Order(10, QStringLiteral("A-1"));
    const std::int32_t gone = Order(10, QStringLiteral("B-2"));
    const std::int32_t third = Order(10, QStringLiteral("C-3"));
    {
        // Only the header record is deleted; the key record stays, so the list still has three
        // rows and the middle order has no header to read. The block ends the table object before
        // the list opens.
        TDB1AOstotila headers(db(), true);
        ASSERT_TRUE(headers.LocateInt(QStringLiteral("Ostolista"), gone));
        ASSERT_EQ(headers.DeleteRecord(), 0);
    }
    std::unique_ptr<TOstokeytViewA> list = FromMenu<TOstokeytViewA>("MenuOOdotaClick", ListWindowId::TOstoOdotatoi);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->DtsrcForm->rowCount(), 3);
    // The map ties each order number to its list number, so the check does not depend on the sort
    // order. A header carried over from a neighbouring row would show up as A-1 or C-3 in place of
    // the empty text.
    std::map<std::int32_t, QString> shown;
    for (int row = 0; row < 3; ++row)
        shown[list->DtsrcForm->data(list->DtsrcForm->index(row, 1)).toInt()] =
            list->DtsrcForm->data(list->DtsrcForm->index(row, 3)).toString();
    EXPECT_EQ(shown, (std::map<std::int32_t, QString>{{first, "A-1"}, {gone, ""}, {third, "C-3"}}));
    EXPECT_EQ(list->HeaderOf(third).Tilausnumero, "C-3");
    EXPECT_EQ(list->HeaderOf(gone).Tilausnumero, "");
}

// The headers read with the page (joined in its statement) are those that a
// statement of their own reads, also on a page that holds a row read without
// the join (the cursor's own row, placed among the page's rows).
TEST_F(PurchaseStageListWindows, HeadersReadWithThePageAreThoseReadApart) {
    AddProduct(1, 0);
    const std::int32_t first = Order(10, QStringLiteral("A-1"));
    const std::int32_t gone = Order(10, QStringLiteral("B-2"));
    const std::int32_t third = Order(10, QStringLiteral("C-3"));
    const std::int32_t fourth = Order(10, QStringLiteral("D-4"));
    {
        TDB1AOstotila headers(db(), true);
        ASSERT_TRUE(headers.LocateInt(QStringLiteral("Ostolista"), gone));
        ASSERT_EQ(headers.DeleteRecord(), 0);
    }
    TDB1AOstokeyt keys(db(), true, QStringLiteral("ODOTATOI"));
    // Two views over the same cursor: one reads plain rows, the other gets the header join, so
    // both results come from the same key records.
    store::CursorView apart(*keys.VEKTable);
    store::CursorView joined(*keys.VEKTable);
    PurchaseHeaderPages withPage(db());
    joined.SetPageJoin(withPage.PageJoin());
    ASSERT_TRUE(joined.JoinActive());
    std::vector<store::ViewRow> page = joined.First(10);
    ASSERT_EQ(page.size(), 4U);
    // One joined row is replaced by the same row read without the join. ReadPage then gets a mixed
    // page and must still find that row's header.
    page[2] = *apart.Read(page[2].bookmark());
    ASSERT_TRUE(page[2].joined.empty());
    withPage.ReadPage(page, joined);
    PurchaseHeaderPages readApart(db());
    // This page has no joined cells at all, so its headers come from a separate read and serve as
    // the yardstick.
    readApart.ReadPage(apart.First(10), apart);
    for (const std::int32_t list : {first, gone, third, fourth}) {
        SCOPED_TRACE(list);
        const PurchaseHeaderCells* a = withPage.Find(list);
        const PurchaseHeaderCells* b = readApart.Find(list);
        // The order without a header must also be found: it has an entry with empty cells, not a
        // null pointer.
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->Tilausnumero, b->Tilausnumero);
        EXPECT_EQ(a->Toimosasto, b->Toimosasto);
        EXPECT_EQ(a->Vastosasto, b->Vastosasto);
        EXPECT_EQ(a->Tilaussumma, b->Tilaussumma);
        EXPECT_EQ(a->Valuutta, b->Valuutta);
        EXPECT_EQ(a->Kassapv, b->Kassapv);
    }
    // The two ways could agree on wrong values, so the known order numbers are checked as well.
    EXPECT_EQ(withPage.Find(first)->Tilausnumero.ToString(), "A-1");
    EXPECT_EQ(withPage.Find(gone)->Tilausnumero.ToString(), "");
    EXPECT_EQ(withPage.Find(third)->Tilausnumero.ToString(), "C-3");
}

TEST_F(PurchaseStageListWindows, ATypedDigitStartsTheOrderNumberSearchWithItAndTheMenuStartsItEmpty) {
    AddProduct(1, 0);
    // A-1 holds no 7, while B-7 and C-77 do. A search for 7 therefore passes the first order,
    // stops at the second, and goes on to the third with the next command. Neither number begins
    // with 7, so the match may lie inside the text.
    Order(10, QStringLiteral("A-1"));
    const std::int32_t second = Order(10, QStringLiteral("B-7"));
    const std::int32_t third = Order(10, QStringLiteral("C-77"));
    std::unique_ptr<TOstoOdotatoi> list = FromMenu<TOstoOdotatoi>("MenuOOdotaClick", ListWindowId::TOstoOdotatoi);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->MenuHHae->text(), "&Hae tilausnumerolla");
    EXPECT_FALSE(list->MenuHTilausno->isVisible());

    QString seen;
    OnNextModal([&](QWidget* modal) {
        auto* prompt = qobject_cast<TVEK4Search*>(modal);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->windowTitle(), "Haetaan tilausnumerolla");
        seen = prompt->EditHaku->text();
        prompt->OKBtn->click();
    });
    // The digit goes to the list window, not to a field; it opens the prompt and is already in it
    // when the script looks.
    test::TypeText(list.get(), QStringLiteral("7"));
    EXPECT_EQ(seen, "7");
    EXPECT_EQ(CurrentList(*list), second);
    EXPECT_TRUE(list->MenuHSeuraava->isEnabled());
    list->MenuHSeuraava->trigger();
    EXPECT_EQ(CurrentList(*list), third);

    OnNextModal([&](QWidget* modal) {
        auto* prompt = qobject_cast<TVEK4Search*>(modal);
        ASSERT_NE(prompt, nullptr);
        seen = prompt->EditHaku->text();
        prompt->CancelBtn->click();
    });
    // The earlier search text 7 must not come back when the prompt is opened from the menu.
    list->MenuHHae->trigger();
    EXPECT_EQ(seen, "");
    EXPECT_FALSE(list->MenuHSeuraava->isEnabled()) << "a cancelled prompt leaves F3 off";
}

TEST_F(PurchaseStageListWindows, AnOrderOpenedForEditingHoldsItsRowAndNoSecondEditorOpens) {
    AddProduct(1, 0);
    const std::int32_t list10 = Order(10, QStringLiteral("T-1"));
    std::unique_ptr<TOstoOdotatoi> list = FromMenu<TOstoOdotatoi>("MenuOOdotaClick", ListWindowId::TOstoOdotatoi);
    ASSERT_NE(list, nullptr);
    list->OpenEditor(0);
    ASSERT_TRUE(list->HasEditor());
    // A QPointer turns null if the widget is destroyed, so a replaced editor cannot be mistaken
    // for the first through a stale address.
    QPointer<QWidget> editor = list->Editor();
    EXPECT_EQ(list->TableForm->State(), store::CursorState::Edit);

    // Another user cannot take the row meanwhile.
    TDB1AOstokeyt other(db(), true, PurchaseStageTableName(10));
    ASSERT_TRUE(other.LocateInt(QStringLiteral("Lista"), list10));
    COB1Ostokeyt key;
    // EditReadInto gives 1 while the row is held elsewhere and 0 once this cursor has it; the same
    // call is repeated after the editor closes.
    EXPECT_EQ(other.EditReadInto(&key), 1);
    presenter.clear();

    list->OpenEditor(0);
    EXPECT_EQ(list->Editor(), editor.data()) << "the open editor is raised, no second one made";
    // While it is open the row commands process no row.
    list->DtsrcForm->SelectAll();
    // The order would leave state 10 if the command processed it, so finding it there shows that
    // the open editor blocked the command.
    list->MenuTToimitus->trigger();
    EXPECT_EQ(ListsIn(10), std::vector<std::int32_t>{list10});

    editor->close();
    // Events are processed first so that work the close leaves to the event loop is done before
    // the state is checked.
    QApplication::processEvents();
    EXPECT_FALSE(list->HasEditor());
    EXPECT_EQ(list->TableForm->State(), store::CursorState::Browse);
    EXPECT_EQ(other.EditReadInto(&key), 0) << "the lock is released with the window";
    // The successful read above put this cursor in edit on the row, so the edit is cancelled to
    // let the row go.
    other.VEKTable->Cancel();
}

} // namespace
} // namespace orvel
