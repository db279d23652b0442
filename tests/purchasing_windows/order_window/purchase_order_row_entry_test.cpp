#include "core/date_helpers.h"
#include "core/message_presenter.h"
#include "core/settings_workstation.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "purchasing_windows/order_window/purchase_rows_model.h"
#include "shell/dialogs/search_prompt.h"
#include "tests/purchasing_windows/order_window/purchase_window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace orvel::test {
namespace {

class PurchaseRowEntryTest : public PurchaseWindowTest {
protected:
    // The stored order of the fixture, loaded for editing from ODOTATOI, on its row page.
    std::unique_ptr<TOstotilaEditE> LoadedOrder() {
        const auto key = StoredOrder();
        auto window =
            std::make_unique<TOstotilaEditE>(nullptr, QStringLiteral("Ostotilaus"), PurchaseState::kWaitingForDelivery);
        EXPECT_EQ(window->LoadOrder(*key), 0);
        window->show();
        window->MenuF2Click();
        return window;
    }

    // Answers the next row-number prompt with the text.
    static void AnswerRowPrompt(const QString& text) {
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
    TypeIntoField(window->NumMaara, QStringLiteral("6"));
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Loput  jälkitoimitukseen ?")});
    EXPECT_EQ(window->Order().CurrentRow().BackorderQuantity, 4.0);
    presenter.clear();
    TypeIntoField(window->NumMaara, QStringLiteral("8"));
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_EQ(window->Order().CurrentRow().BackorderQuantity, 4.0);
    EXPECT_EQ(window->Order().CurrentRow().Maara, 8.0);
    // 8 x 2.50 + 4 x 10.00 and 24 % VAT.
    EXPECT_NEAR(window->NumTilausyhtT->Value(), 74.4, 1e-9);
    window->AskOnClose = 0;
}

TEST_F(PurchaseRowEntryTest, TheOnlyRowDeletedLeavesOneEmptyRow) {
    auto window = NewOrderFromMenu();
    window->MenuF2Click();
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
    EXPECT_EQ(window->Order().Cursor, 2);
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::Key_F3)));
    EXPECT_EQ(window->Order().Rows.size(), 4u) << "past the last row a new row is appended";
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_K)));
    window->EditKommentti->setText(QStringLiteral("Lisätieto"));
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_PageUp)));
    EXPECT_EQ(window->Order().Cursor, 0);
    EXPECT_EQ(window->TableRivitLine(4), QStringLiteral(" Lisätieto"));
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Insert)));
    EXPECT_EQ(window->Order().Rows.size(), 5u);
    EXPECT_EQ(window->Order().Rows[1]->Tuotenumero, QStringLiteral("T1"));
    // Ctrl+G: a row that exists is gone to; any other text leaves the cursor.
    for (const auto& [typed, cursor] : {std::pair{"3", 2}, std::pair{"9", 2}, std::pair{"x", 2}, std::pair{"5", 4}}) {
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
    TOstotilaEditE window(nullptr, QStringLiteral("Ostotilaus"), PurchaseState::kWaitingForInvoice);
    ASSERT_EQ(window.LoadOrder(*key), 0);
    window.show();
    window.MenuF2Click();
    presenter.clear();
    ASSERT_TRUE(PressShortcut(&window, QKeySequence(Qt::CTRL | Qt::Key_J)));
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Toiminta ei ole mahdollinen !!!")});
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
    Add<TDB3Henkkunta>(person);
    auto window = NewOrderFromMenu();
    TypeIntoField(window->EditKasittelija, QStringLiteral("MV"));
    EXPECT_EQ(window->ViewKasittelija->text(), QStringLiteral("Virtanen Matti"));
    EXPECT_EQ(window->Order().Header.Kasittelija, QStringLiteral("MV"));
    TypeIntoField(window->EditKasittelija, QString());
    EXPECT_EQ(window->ViewKasittelija->text(), QString());
    EXPECT_EQ(window->Order().Header.Kasittelija, QString());
    TypeIntoField(window->EditToimvko, QStringLiteral("2702"));
    EXPECT_EQ(window->EditToimpv->Date(), DayNumberToDate(YearWeekToDate(QStringLiteral("2702"))));
    EXPECT_TRUE(window->EditToimpv->Date().isValid());
    window->AskOnClose = 0;
}

} // namespace
} // namespace orvel::test
