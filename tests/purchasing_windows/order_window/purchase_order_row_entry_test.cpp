/*
 * Drives the order window's row page through its fields, shortcuts and row table, then reads back
 * both the order model and what the window shows. Tests start either from the fixture's stored
 * order, loaded by LoadedOrder, or from a new order opened as the main menu does it. Prompts and
 * dialogs block their caller, so the answering helper has to be armed before the key or command
 * that opens one. Messages are collected by the fixture's presenter, which is cleared just before
 * the action whose messages are compared.
 */
#include "core/date_helpers.h"
#include "core/message_presenter.h"
#include "core/settings_workstation.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "products/list/product_list_window.h"
#include "purchasing_windows/dialogs/purchase_price_dialog.h"
#include "purchasing_windows/order_window/purchase_rows_model.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/dialogs/search_prompt.h"
#include "tests/purchasing_windows/order_window/purchase_window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <tuple>

namespace orvel::test {
namespace {

class PurchaseRowEntryTest : public PurchaseWindowTest {
protected:
    // The stored order of the fixture, loaded for editing from ODOTATOI, on its row page.
    std::unique_ptr<TOstotilaEditE> LoadedOrder() {
        const auto key = StoredOrder();
        auto window =
            std::make_unique<TOstotilaEditE>(nullptr, QStringLiteral("Ostotilaus"), PurchaseState::kWaitingForDelivery);
        // EXPECT rather than ASSERT, because the fatal macros return without a value and cannot be
        // used in a function that returns the window.
        EXPECT_EQ(window->LoadOrder(*key), 0);
        window->show();
        window->MenuF2Click();
        return window;
    }

    // Answers "Määrä ja hinta" once it is open: the pick reaches the window
    // through posted messages, so earlier turns of the event loop find no
    // dialog yet.
    static void AnswerPriceDialog(std::function<void(TUIP3Ostohinta*)> answer, int turnsLeft = 50) {
        // A zero timer fires on the next turn of whichever event loop is running, including the
        // modal dialog's own. While no price dialog is active the helper re-arms itself with one
        // turn less, moving the answer along, which is why the lambda is mutable.
        QTimer::singleShot(0, [answer = std::move(answer), turnsLeft]() mutable {
            if (auto* dialog = qobject_cast<TUIP3Ostohinta*>(QApplication::activeModalWidget())) {
                answer(dialog);
                return;
            }
            // Bounds the retries: after the first turn and 50 more without a dialog the test fails
            // instead of polling forever.
            ASSERT_GT(turnsLeft, 0) << "the price dialog did not open";
            AnswerPriceDialog(std::move(answer), turnsLeft - 1);
        });
    }

    // Answers the next row-number prompt with the text.
    static void AnswerRowPrompt(const QString& text) {
        // Unlike the price dialog, the prompt is expected on the very first turn, so there is no
        // retry. The text is captured by value because the caller's string may be gone when the
        // timer fires.
        QTimer::singleShot(0, [text] {
            auto* prompt = qobject_cast<TVEK4Search*>(QApplication::activeModalWidget());
            ASSERT_NE(prompt, nullptr);
            prompt->EditHaku->setText(text);
            prompt->OKBtn->click();
        });
    }
};

// Lowering a quantity of a stored order asks whether the rest waits as a
// back order; raising it asks nothing.
TEST_F(PurchaseRowEntryTest, LoweringAStoredQuantityOffersTheRestAsABackorder) {
    WorkstationGroup().AutoAskPurchaseBackorder = true;
    auto window = LoadedOrder();
    ASSERT_EQ(window->NumMaara->Value(), 10.0);
    presenter.clear();
    // No answer is queued for the question that follows, so the presenter's default answer
    // applies, and it accepts.
    TypeIntoField(window->NumMaara, QStringLiteral("6"));
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Loput  jälkitoimitukseen ?")});
    // The stored 10 less the typed 6 leaves 4 for the back order.
    EXPECT_EQ(window->Order().CurrentRow().BackorderQuantity, 4.0);
    presenter.clear();
    TypeIntoField(window->NumMaara, QStringLiteral("8"));
    EXPECT_EQ(presenter.count(), 0);
    // Raising 6 to 8 does not take anything back from the 4 already set aside, so the row and its
    // back order now add up to 12.
    EXPECT_EQ(window->Order().CurrentRow().BackorderQuantity, 4.0);
    EXPECT_EQ(window->Order().CurrentRow().Maara, 8.0);
    // 8 x 2.50 + 4 x 10.00 and 24 % VAT.
    EXPECT_NEAR(window->NumTilausyhtT->Value(), 74.4, 1e-9);
    // The order has unsaved edits, and a changed order asks about them when closed. Clearing the
    // flag keeps that question out of the teardown.
    window->AskOnClose = 0;
}

// The order keeps at least one row for the cursor to stand on: deleting the last one yields a
// fresh row, with the fields and the total emptied too.
TEST_F(PurchaseRowEntryTest, TheOnlyRowDeletedLeavesOneEmptyRow) {
    auto window = NewOrderFromMenu();
    window->MenuF2Click();
    // Set directly instead of typed and left, so no product lookup runs for a number that the test
    // has not stored.
    window->EditTuotenumero->setText(QStringLiteral("A-1"));
    TypeIntoField(window->NumMaara, QStringLiteral("3"));
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Delete)));
    ASSERT_EQ(window->Order().Rows.size(), 1u);
    EXPECT_EQ(window->EditTuotenumero->text(), QString());
    EXPECT_EQ(window->NumTilausyhtT->Value(), 0.0);
}

TEST_F(PurchaseRowEntryTest, RowMovesInsertsAndCommentRows) {
    auto window = LoadedOrder();
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_PageDown)));
    // The stored order has three rows and the cursor counts from zero, so the last row is 2.
    EXPECT_EQ(window->Order().Cursor, 2);
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::Key_F3)));
    EXPECT_EQ(window->Order().Rows.size(), 4u) << "past the last row a new row is appended";
    // Turns the row just appended into a comment row, whose text goes into its own field.
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_K)));
    window->EditKommentti->setText(QStringLiteral("Lisätieto"));
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_PageUp)));
    EXPECT_EQ(window->Order().Cursor, 0);
    EXPECT_EQ(window->TableRivitLine(4), QStringLiteral(" Lisätieto"));
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Insert)));
    EXPECT_EQ(window->Order().Rows.size(), 5u);
    // The new row goes in before the current one, so T1, which was first, moves to index 1 and the
    // order grows from four rows to five.
    EXPECT_EQ(window->Order().Rows[1]->Tuotenumero, QStringLiteral("T1"));
    // Ctrl+G: a row that exists is gone to; any other text leaves the cursor.
    for (const auto& [typed, cursor] : {std::pair{"3", 2}, std::pair{"9", 2}, std::pair{"x", 2}, std::pair{"5", 4}}) {
        // The prompt takes row numbers from one: "3" puts the cursor on 2 and "5" on 4, while "9"
        // is beyond the five rows and "x" is no number.
        AnswerRowPrompt(QString::fromLatin1(typed));
        ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_G)));
        EXPECT_EQ(window->Order().Cursor, cursor) << typed;
    }
    // A click past the first empty line returns to the last row; on an
    // empty line rows are appended up to it.
    window->TableRivitLineClicked(9);
    EXPECT_EQ(window->Order().Cursor, 4);
    window->TableRivitLineClicked(6);
    EXPECT_EQ(window->Order().Rows.size(), 6u);
    EXPECT_EQ(window->Order().Cursor, 5);
    window->AskOnClose = 0;
}

TEST_F(PurchaseRowEntryTest, TheBackorderSplitIsRefusedForOrdersWaitingForTheirInvoice) {
    const auto key = StoredOrder();
    // The fixture stores the order as waiting for delivery. The state handed to the window, not
    // the one the order was stored in, is what makes the command refuse here.
    TOstotilaEditE window(nullptr, QStringLiteral("Ostotilaus"), PurchaseState::kWaitingForInvoice);
    ASSERT_EQ(window.LoadOrder(*key), 0);
    window.show();
    window.MenuF2Click();
    presenter.clear();
    ASSERT_TRUE(PressShortcut(&window, QKeySequence(Qt::CTRL | Qt::Key_J)));
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Toiminta ei ole mahdollinen !!!")});
    // The refusal comes before any change to the row: the stored quantity of 10 is intact.
    EXPECT_EQ(window.Order().CurrentRow().Maara, 10.0);
    window.AskOnClose = 0;
}

// A typed handler code shows the handler's name; a changed delivery week
// sets the delivery date.
TEST_F(PurchaseRowEntryTest, HandlerCodeAndDeliveryWeekAreResolvedWhenLeft) {
    DO3Henkkunta person;
    person.TUNNUS = QStringLiteral("MV");
    person.SUKUNIMI = QStringLiteral("Virtanen");
    person.ETUNIMET = QStringLiteral("Matti");
    // The person has to be stored before the code is typed, since leaving the field looks the name
    // up.
    Add<TDB3Henkkunta>(person);
    auto window = NewOrderFromMenu();
    TypeIntoField(window->EditKasittelija, QStringLiteral("MV"));
    EXPECT_EQ(window->ViewKasittelija->text(), QStringLiteral("Virtanen Matti"));
    EXPECT_EQ(window->Order().Header.Kasittelija, QStringLiteral("MV"));
    // An emptied code must clear the name as well, or the previous handler would stay on show
    // beside no code.
    TypeIntoField(window->EditKasittelija, QString());
    EXPECT_EQ(window->ViewKasittelija->text(), QString());
    EXPECT_EQ(window->Order().Header.Kasittelija, QString());
    TypeIntoField(window->EditToimvko, QStringLiteral("2702"));
    EXPECT_EQ(window->EditToimpv->Date(), DayNumberToDate(YearWeekToDate(QStringLiteral("2702"))));
    // Needed beside the comparison above: two invalid dates are equal, so a week that failed to
    // convert could pass unnoticed.
    EXPECT_TRUE(window->EditToimpv->Date().isValid());
    // And the week follows a changed date.
    TypeIntoField(window->EditToimpv->Edit(), QStringLiteral("12.3.2027"));
    // 12 March 2027 falls in the week from 8 to 14 March, week 10 of the year, which gives "2710":
    // two digits of year, then two of week.
    EXPECT_EQ(window->EditToimvko->text(), QStringLiteral("2710"));
    TypeIntoField(window->EditToimpv->Edit(), QString());
    EXPECT_EQ(window->EditToimvko->text(), QString());
    window->AskOnClose = 0;
}

// Products picked one by one from the product list while it stays open: each
// pick asks its quantity and price in "Määrä ja hinta"; a confirmed pick steps
// past the product and its purchase texts, a cancelled one drops its row.
TEST_F(PurchaseRowEntryTest, ProductsPickedFromTheOpenListAskQuantityAndPrice) {
    WorkstationGroup().ProductRowSearchMode = 1; // by product number
    RegisterProductListWindows();
    TDB1ATuoteryhma groups(db(), false);
    Ready(groups);
    COB1Tuoteryhma group;
    group.Ryhma = QStringLiteral("RU");
    // The products below carry the same key, which places them in this group; PositionOn later
    // finds them by group and number.
    group.Ryhmaindex = StockGroupKey(group.Ryhma);
    group.Ryhmanimi = QStringLiteral("Ruuvit");
    group.Alvkoodi = 1;
    ASSERT_EQ(groups.AppendObject(&group), 0);
    TDB1ATuottext texts(db(), false);
    Ready(texts);
    for (const auto& [id, number, purchaseTexts] : {std::tuple{11, "CD-1", true}, std::tuple{12, "CD-2", false}}) {
        COB1Tuotteet product;
        product.TuoteID = id;
        product.Ryhmaindex = group.Ryhmaindex;
        product.Tuotenumero = QString::fromLatin1(number);
        product.Tuoteindex = product.Tuotenumero;
        product.Tuotenimi = QStringLiteral("Puuruuvi %1").arg(id);
        product.Yksikko = QStringLiteral("kpl");
        product.Ostohinta = 2;
        // The flag tells that the product has purchase texts, and it agrees with the rows stored
        // below: CD-1 has two, CD-2 has none.
        product.HasPurchaseTexts = purchaseTexts ? 1 : 0;
        ASSERT_EQ(products->AppendObject(&product), 0);
    }
    for (const auto& [line, text] : {std::pair{1, "Pakkaus 100 kpl"}, std::pair{2, "Sinkitty"}}) {
        COB1Tuottext row;
        row.TuoteID = 11;
        row.LajiID = 2; // printed on purchase orders
        row.RiviID = static_cast<std::int16_t>(line);
        row.Teksti = QString::fromUtf8(text);
        ASSERT_EQ(texts.AppendObject(&row), 0);
    }

    auto window = NewOrderFromMenu();
    window->MenuF2Click();
    window->EditTuotenumero->setFocus();
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::Key_F5)));
    // The list is looked up among the window's children, so it belongs to the window and goes with
    // it.
    auto* list = window->findChild<TLPxTuotteet*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->TBPoimi->isVisible()) << "the list picks several products";

    // Counts the dialogs that were really answered, so a pick that opens none cannot pass
    // silently.
    int dialogs = 0;
    const auto answerPriceDialog = [&dialogs](bool confirm) {
        AnswerPriceDialog([&dialogs, confirm](TUIP3Ostohinta* dialog) {
            ++dialogs;
            if (!confirm) {
                dialog->ButtonPer->click();
                return;
            }
            EXPECT_EQ(dialog->EditYksikko->text(), QStringLiteral("kpl"));
            TypeIntoField(dialog->NumMaara, QStringLiteral("4"));
            // The price is typed with a decimal comma and replaces the product's stored purchase
            // price of 2.
            TypeIntoField(dialog->NumHinta, QStringLiteral("1,5"));
            dialog->ButtonOk->click();
        });
    };
    list->PositionOn(QStringLiteral("RU"), QStringLiteral("CD-1"));
    // Armed before the pick is triggered, because the dialog blocks until it is answered.
    answerPriceDialog(true);
    list->TBPoimi->trigger();
    // Delivers the posted pick. The dialog opens and is answered inside this call, so the rows can
    // be checked right after it.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(dialogs, 1);
    CLK1Ostotilaus& order = window->Order();
    ASSERT_EQ(order.Rows.size(), 4u) << "the product, its two texts and the next row";
    EXPECT_EQ(order.Rows[0]->Tuotenumero, QStringLiteral("CD-1"));
    EXPECT_DOUBLE_EQ(order.Rows[0]->Maara, 4.0);
    EXPECT_DOUBLE_EQ(order.Rows[0]->Hinta, 1.5);
    EXPECT_EQ(order.Rows[1]->CommentText, QStringLiteral("Pakkaus 100 kpl"));
    EXPECT_EQ(order.Rows[2]->CommentText, QStringLiteral("Sinkitty"));
    // The cursor has stepped over the product at 0 and its texts at 1 and 2 to the empty row,
    // where the next pick will go.
    EXPECT_EQ(order.Cursor, 3);
    // 4 x 1.50 with 24 % VAT.
    EXPECT_NEAR(window->NumTilausyhtT->Value(), 7.44, 1e-9);

    list->PositionOn(QStringLiteral("RU"), QStringLiteral("CD-2"));
    answerPriceDialog(false);
    list->TBPoimi->trigger();
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(dialogs, 2);
    ASSERT_EQ(order.Rows.size(), 4u) << "the cancelled pick's row is dropped";
    // The last row is an empty one again, with no trace of CD-2 in the order or in the fields, and
    // the total is that of the first pick.
    EXPECT_EQ(order.Rows[3]->TuoteID, 0);
    EXPECT_EQ(window->EditTuotenumero->text(), QString());
    EXPECT_NEAR(window->NumTilausyhtT->Value(), 7.44, 1e-9);
    EXPECT_TRUE(list->isVisible()) << "the list stays open for the next pick";
    list->close();
    window->AskOnClose = 0;
}

} // namespace
} // namespace orvel::test
