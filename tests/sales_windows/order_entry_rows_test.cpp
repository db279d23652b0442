/*
 * Drives a whole order window through key presses, typed text and button clicks, then reads the
 * outcome back from the order document, the fields, the presenter's recorded messages and the
 * source's save count. The tests load a prepared document first, apart from the last, which builds
 * its own order on a source whose second save fails. Tests that work on a row switch to the
 * product page before they touch its fields. An answer has to be queued in the presenter before
 * the action that asks. Settings that a test changes are put back by ScopedRestore when the test
 * ends.
 */
#include "sales_windows/order_window/order_entry_editor.h"
#include "sales_windows/order_window/order_quantity_price_dialog.h"
#include "sales_windows/order_window/order_save_commands.h"
#include "tests/sales_windows/order_window_fixture.h"
#include "tests/support/key_input.h"

#include "core/date_helpers.h"
#include "core/scoped_override.h"
#include "platform/ui/form_building.h"
#include "products/product_row_lookup.h"
#include "shell/dialogs/date_prompts.h"

#include <QCoreApplication>
#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvel::test {
namespace {

// Rows, the close question and the checks before a save, on a window whose
// source serves a prepared document.
class OrderEntryRows : public OrderWindowFixture {
protected:
    static OrderEntryEditor& Editor(TEPxMyyntila& window) { return *window.EntryEditor(); }

    static void Type(QLineEdit* field, const QString& text) { test::TypeIntoField(field, text); }

    // Gives one string a row, a comment row as # and its text, so that a single comparison checks
    // the number, order and kind of the rows.
    static std::vector<QString> Numbers(const BC1Myyntila& order) {
        std::vector<QString> numbers;
        for (const auto& row : order.Rows)
            numbers.push_back(row->IsComment != 0 ? QStringLiteral("#") + row->CommentText : row->Tuotenumero);
        return numbers;
    }
};

TEST_F(OrderEntryRows, InsertDeleteAndCommentRowsKeepTheListAndTotals) {
    auto window = MakeWindow(StoredOrder(3), 0, 10);
    ASSERT_EQ(window->LoadOrder(Key(1200, QStringLiteral("Rakennus Oy"))), 0);
    // A row id other than 0 marks the row as stored. P2, with a quantity of 2, gets 72.
    for (BC1Myynrivi* row : {window->Order().Rows[0].get(), window->Order().Rows[1].get()})
        row->MyynriviID = 70 + static_cast<int>(row->Maara);
    window->SwitchPage();
    // The total is set by hand and is not the sum of the rows, so the checks after the deletion
    // show that the row's amount is taken off the figure in the field and the rows are not summed
    // anew.
    window->NumTilausyhtT->SetValue(100);
    // GotoRow counts from 1 and CurrentRow from 0, so this stands on P2, at index 1.
    window->GotoRow(2);

    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Insert)));
    // The new row goes in before the current one and becomes current itself, so the index stays 1
    // while P2 moves on to index 2.
    EXPECT_EQ(Numbers(window->Order()), (std::vector<QString>{"P1", "", "P2", "P3"}));
    EXPECT_EQ(window->CurrentRow(), 1);
    EXPECT_EQ(window->Order().Rows[1]->IsNewRow, 1) << "a row added to a stored document";

    // "&Kommenttirivi" turns only a row without a quantity into a comment.
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_K)));
    EXPECT_EQ(window->Order().Rows[1]->IsComment, 1);
    EXPECT_TRUE(window->EditKommentti->isVisible());
    Type(window->EditKommentti, QStringLiteral("Toimitus ovelle"));
    EXPECT_EQ(window->Order().Rows[1]->CommentText, QStringLiteral("Toimitus ovelle"));
    // The table counts its rows from 1 too: 2 is the comment row at index 1.
    EXPECT_TRUE(window->TableRivitGetCellData(2).contains(QStringLiteral("Toimitus ovelle")));
    window->GotoRow(3);
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_K)));
    EXPECT_EQ(window->Order().Rows[2]->IsComment, 0) << "a row with a quantity stays a product row";

    // Deleting the stored row P2 (2 x 5.00 + 24 %) takes its total off and
    // keeps it for the cancel log.
    window->ClearModifiedFlags();
    // P2 is still current from GotoRow(3). The flags were cleared just before, so the Modified
    // value checked below can come only from this deletion.
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Delete)));
    EXPECT_EQ(Numbers(window->Order()), (std::vector<QString>{"P1", "#Toimitus ovelle", "P3"}));
    // The row is worth 2 x 5.00 x 1.24 = 12.40, which leaves 87.60. Both total fields must show
    // it, though only one was set by hand.
    EXPECT_NEAR(window->NumTilausyhtT->Value(), 100 - 12.4, 1e-9);
    EXPECT_NEAR(window->NumTilausyhtM->Value(), 100 - 12.4, 1e-9);
    ASSERT_EQ(window->Order().RemovedRows.size(), 1u);
    EXPECT_EQ(window->Order().RemovedRows[0]->Tuotenumero, QStringLiteral("P2"));
    // The index stays where it was, so the row that followed the deleted one, P3, is now current.
    EXPECT_EQ(window->CurrentRow(), 2);
    EXPECT_EQ(window->Modified, 1);
}

TEST_F(OrderEntryRows, DeletingTheOnlyRowLeavesOneEmptyRow) {
    auto window = MakeWindow(StoredOrder(1), 0, 10);
    ASSERT_EQ(window->LoadOrder(Key(1200, QStringLiteral("Rakennus Oy"))), 0);
    window->SwitchPage();
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Delete)));
    // Lets posted events run before the row and the field are read, so that a refill done by a
    // queued event counts as well.
    QCoreApplication::processEvents();
    // The document is not left without rows: a blank one takes the place of the last, and the
    // entry fields show that blank row.
    ASSERT_EQ(window->Order().Rows.size(), 1u);
    EXPECT_TRUE(window->Order().Rows[0]->Tuotenumero.isEmpty());
    EXPECT_TRUE(window->EditTuotenumero->text().isEmpty());
}

TEST_F(OrderEntryRows, MissingMandatoryFieldsAreEachShownAndNothingIsSaved) {
    SettingsValues& settings = Settings();
    // Each guard remembers its setting when it is made, so the guards have to stand before the
    // assignment that turns the settings on.
    const ScopedRestore<bool> salesperson(settings.RequireOrderSalesperson);
    const ScopedRestore<bool> reference(settings.RequireOrderReference);
    const ScopedRestore<bool> cost(settings.RequireOrderDeliveryCost);
    settings.RequireOrderSalesperson = settings.RequireOrderReference = settings.RequireOrderDeliveryCost = true;
    auto window = MakeWindow(StoredOrder(2), 0, 10);
    ASSERT_EQ(window->LoadOrder(Key(1200, QStringLiteral("Rakennus Oy"))), 0);
    window->BtnOK->click();
    // One click reports all three gaps and does not stop at the first. The exact list also shows
    // that the save question was not asked.
    EXPECT_EQ(presenter_.texts(),
              (std::vector<QString>{"Myyjä puuttuu", "Tilausmerkki puuttuu", "Toimituskulut puuttuuvat"}));
    EXPECT_EQ(source_->saves, 0);

    // The presenter keeps adding to its list, so the three earlier messages have to go before the
    // next comparison.
    presenter_.clear();
    window->EditMyyja->setText(QStringLiteral("MV"));
    window->EditTilausmerkki->setText(QStringLiteral("Työmaa 4"));
    window->NumToimkulu->SetValue(15);
    window->BtnOK->click();
    // No answer was queued for this question, so the save goes through on the presenter's default
    // answer.
    EXPECT_EQ(presenter_.texts(), (std::vector<QString>{"Taltioidaan myyntitilaus ?"}));
    ASSERT_EQ(source_->saves, 1);
    // The header fields went into the order before it was saved.
    EXPECT_EQ(window->Order().Myyja, QStringLiteral("MV"));
    EXPECT_EQ(window->Order().Tilausmerkki, QStringLiteral("Työmaa 4"));
    EXPECT_DOUBLE_EQ(window->Order().Toimkulut, 15.0);
}

TEST_F(OrderEntryRows, TheCloseQuestionSavesDiscardsOrKeepsTheWindow) {
    // One way of closing the window. An answer of 0 means that none is queued, because no question
    // is expected.
    struct Case {
        int answer;
        bool typed;
        int saves;
        bool closed;
    };
    // Cancel keeps the window open and saves nothing, No closes it without a save, and Yes saves
    // once and then closes it.
    for (const Case c : {Case{0, false, 0, true}, Case{kResultCancel, true, 0, false}, Case{kResultNo, true, 0, true},
                         Case{kResultYes, true, 1, true}}) {
        // A window for each case, since the one before may be closed or still hold typed text. The
        // presenter is shared by the cases and is therefore cleared after the load.
        auto window = MakeWindow(StoredOrder(2), 0, 10);
        ASSERT_EQ(window->LoadOrder(Key(1200, QStringLiteral("Rakennus Oy"))), 0);
        presenter_.clear();
        if (c.typed)
            Type(window->EditTilausmerkki, QStringLiteral("Uusi merkki"));
        if (c.answer != 0)
            presenter_.Answer(c.answer);
        window->close();
        EXPECT_EQ(window->isVisible(), !c.closed) << c.answer;
        EXPECT_EQ(source_->saves, c.saves) << c.answer;
        if (c.typed)
            EXPECT_EQ(presenter_.texts().front(), QStringLiteral("Muutokset taltioimatta, taltioidaanko ?"));
        else
            EXPECT_EQ(presenter_.count(), 0) << "an unchanged window closes without a question";
    }
}

TEST_F(OrderEntryRows, DeliveryWeekDateAndCostsFollowWhatIsTyped) {
    SettingsValues& settings = Settings();
    const ScopedRestore<bool> vatOnCosts(settings.VatOnDeliveryCosts);
    settings.VatOnDeliveryCosts = true;
    auto window = MakeWindow(StoredOrder(1), 0, 10);
    ASSERT_EQ(window->LoadOrder(Key(1200, QStringLiteral("Rakennus Oy"))), 0);
    // The rate and the total are set by hand, which gives the cost checks below a round base of
    // 100.00.
    window->NumAlvpros->SetValue(24);
    window->NumTilausyhtM->SetValue(100);

    // A week to come (a past one gives today).
    const int weekToCome = DateToYearWeek(DateToDayNumber(QDate::currentDate().addDays(70)));
    // Seventy days on is ten whole weeks, so the week lies in the future on whatever day the test
    // runs, also across a new year.
    Type(window->EditToimvko, QString::asprintf("%04d", weekToCome));
    const int monday = window->Order().Toimpaiva;
    EXPECT_EQ(DateToYearWeek(monday), weekToCome);
    // Day numbers count from 30 December 1899, and Qt numbers Monday as 1. Day number 2, for
    // example, is Monday 1 January 1900.
    EXPECT_EQ(QDate(1899, 12, 30).addDays(monday).dayOfWeek(), 1);
    EXPECT_EQ(DayNumberOfField(window->EditToimpv), monday);

    // 10.00 typed with VAT on delivery costs is 12.40 with the header's 24 %.
    Type(window->NumToimkulu, QStringLiteral("10"));
    // The field itself is rewritten with the amount including VAT, and that amount is what the
    // totals grow by: 100.00 + 12.40.
    EXPECT_NEAR(window->NumToimkulu->Value(), 12.4, 1e-9);
    EXPECT_NEAR(window->NumTilausyhtM->Value(), 112.4, 1e-9);
    EXPECT_NEAR(window->NumTilausyhtT->Value(), 112.4, 1e-9);
    // A new cost replaces the one before it in the total: the 12.40 comes off again, so repeated
    // typing does not pile up.
    Type(window->NumToimkulu, QStringLiteral("0"));
    EXPECT_NEAR(window->NumTilausyhtM->Value(), 100.0, 1e-9);

    Type(window->EditToimvko, QString());
    // An emptied week clears the delivery date too. Day number 0 stands for no date, in the order
    // as well as in the field.
    EXPECT_EQ(window->Order().Toimpaiva, 0);
    EXPECT_EQ(DayNumberOfField(window->EditToimpv), 0);
}

TEST_F(OrderEntryRows, ATypedVatCodeGivesTheRowItsRatesAndPriceCaption) {
    auto window = MakeWindow(StoredOrder(1), 0, 10);
    ASSERT_EQ(window->LoadOrder(Key(1200, QStringLiteral("Rakennus Oy"))), 0);
    window->SwitchPage();
    // 3.10 is the row's total while VAT is added to the price: 1 x 2.50 x 1.24. The code typed
    // below has to take 0.60 off it.
    window->NumTilausyhtT->SetValue(3.1);
    const BC1Myynrivi& row = *window->Order().Rows[0];
    ASSERT_EQ(row.Sisalvpros, 0);
    // Code 2: prices include 24 %; the row of 1 x 2.50 is then 2.50 gross.
    Type(window->NumAlvkoodi, QStringLiteral("2"));
    EXPECT_EQ(row.Alvkoodi, 2);
    // Rates are kept in tenths of a percent, so 240 is 24 %. With both rates equal the price
    // already holds its VAT and nothing is added to it.
    EXPECT_EQ(row.Sisalvpros, 240);
    EXPECT_EQ(row.Maksalvpros, 240);
    EXPECT_EQ(window->LblBrhinta->text(), QStringLiteral("Bruttohinta sis alv"));
    EXPECT_NEAR(row.GrossTotal, 2.5, 1e-9);
    EXPECT_NEAR(window->NumTilausyhtT->Value(), 2.5, 1e-9);
    // A code outside the VAT table changes nothing.
    window->EntryEditor()->SetRowVatCode(12);
    // The code was given to the editor directly, not through the field, so this checks the
    // editor's own refusal of 12.
    EXPECT_EQ(row.Alvkoodi, 2);
}

TEST_F(OrderEntryRows, TheQuantityAndPriceDialogWritesBackOnlyOnOk) {
    auto window = MakeWindow(StoredOrder(1), 0, 10);
    ASSERT_EQ(window->LoadOrder(Key(1200, QStringLiteral("Rakennus Oy"))), 0);
    window->SwitchPage();
    OrderEntryEditor& editor = Editor(*window);
    QString caption;
    // The hook plays the user: it gets the filled dialog and has to end it with done(), whose
    // value EditRowInDialog returns. The caption is copied out here because it is checked after
    // the dialog has ended.
    editor.AnswerRowDialog = [&caption](TUIP3Myynhint& dialog) {
        EXPECT_EQ(dialog.EditValuutta->text(), QStringLiteral("EUR"));
        dialog.NumMaara->SetValue(5);
        dialog.NumHinta->SetValue(4);
        dialog.NumAlvkoodi->SetValue(2);
        caption = dialog.LblHinta->text();
        dialog.done(kModalResultCancel);
    };
    EXPECT_EQ(editor.EditRowInDialog(), kModalResultCancel);
    EXPECT_EQ(caption, QStringLiteral("Bruttohinta sis alv")) << "the caption follows the VAT code";
    // The 5 set in the dialog was dropped with the cancel, so the row keeps its quantity of 1.
    EXPECT_DOUBLE_EQ(window->Order().Rows[0]->Maara, 1.0);

    editor.AnswerRowDialog = [](TUIP3Myynhint& dialog) {
        // A picture is saved only when the environment variable names a folder. An ordinary run
        // skips this block.
        if (!qEnvironmentVariableIsEmpty("ORVEL_SCREENSHOTS")) {
            dialog.show();
            dialog.grab().save(qEnvironmentVariable("ORVEL_SCREENSHOTS") + QStringLiteral("/quantity_price.png"));
        }
        dialog.NumMaara->SetValue(5);
        dialog.NumHinta->SetValue(4);
        dialog.done(kModalResultOk);
    };
    EXPECT_EQ(editor.EditRowInDialog(), kModalResultOk);
    const BC1Myynrivi& row = *window->Order().Rows[0];
    EXPECT_DOUBLE_EQ(row.Maara, 5.0);
    EXPECT_DOUBLE_EQ(row.Hinta, 4.0);
    // 5 x 4.00 = 20.00, and 24 % on top gives 24.80. Had the VAT code 2 of the cancelled dialog
    // stayed on the row, the total would be 20.00.
    EXPECT_NEAR(row.GrossTotal, 24.8, 1e-9);
}

// Saves the first document and fails the back-ordered rest.
class FailingRestSource final : public SalesOrderSource {
public:
    int ReadOrder(BC1Myyntila&, const SalesKeyRecord&) override { return 1; }
    // A return of 0 means success. The counter goes up first, so call 1 sets 901 and succeeds,
    // while call 2 sets 902 and fails.
    int SaveOrder(BC1Myyntila& order, int, int) override {
        ++saves;
        order.Key.Lista = 900 + saves;
        return saves == 1 ? 0 : 1;
    }
    int saves = 0;
};

TEST_F(OrderEntryRows, AFailedBackOrderSaveShowsTheRestFromItsFirstRowWithoutALookup) {
    auto source = std::make_unique<FailingRestSource>();
    // The window takes over the source, so a plain pointer is kept beforehand to read the count.
    // It is valid as long as the window lives.
    FailingRestSource* saves = source.get();
    TEPxMyyntila window(nullptr, 0, QStringLiteral("Uusi tilaus"), std::move(source));
    window.show();
    BC1Myyntila& order = window.Order();
    order.Rows.clear();
    // Only P1 has a quantity to back-order, so the rest consists of one row with 4 pieces.
    AddProduct(order, QStringLiteral("P1"), QStringLiteral("Yksi"), 6, 5).BackorderQuantity = 4;
    AddProduct(order, QStringLiteral("P2"), QStringLiteral("Kaksi"), 1, 5);
    AddProduct(order, QStringLiteral("P3"), QStringLiteral("Kolme"), 1, 5);
    window.SwitchPage();
    // Stands on the last of three rows. That index does not exist in the one-row rest, so the
    // window has to go back to index 0.
    window.ShowRowAt(2, false);
    window.BtnOK->click();
    // The first save is the order itself, the second the rest made from it.
    EXPECT_EQ(saves->saves, 2);
    // The reference taken at the start still names the window's document, which now holds the rest
    // instead of the saved order.
    ASSERT_EQ(order.Rows.size(), 1u);
    EXPECT_EQ(window.CurrentRow(), 0);
    EXPECT_EQ(window.EditTuotenumero->text(), QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(window.NumMaara->Value(), 4.0);
    EXPECT_EQ(window.EntryEditor()->Lookup().Active, 1) << "the lookup is back on";
    EXPECT_TRUE(window.isVisible());
}

} // namespace
} // namespace orvel::test
