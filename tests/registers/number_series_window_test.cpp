/*
 * Drives the number series list and its editor against a database that is prepared anew for each
 * fixture test, and checks what ends up in the stored rows. A test opens the list, moves it to a
 * series and triggers a menu item or a key; the editor and the search prompt are modal, so their
 * handler has to be queued with OnNextModal before that trigger. Results are read back through a
 * separate table object. The last two tests are a pair: one starts a second process, and the other
 * is the body that process runs.
 */
#include "registers/number_series_window.h"

#include "core/message_presenter.h"
#include "data/registers/standard_number_series.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/window_ids.h"
#include "tests/registers/register_test_texts.h"
#include "tests/support/key_input.h"
#include "tests/support/register_window_fixture.h"
#include "tests/support/second_copy.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace orvel {
namespace {

class NumberSeriesWindowTest : public test::RegisterWindowFixture {
protected:
    // gtest builds a new fixture object for each test, so changes to the series do not carry over.
    // Only EXPECT macros fit here, as ASSERT cannot be used in a constructor.
    NumberSeriesWindowTest() {
        EXPECT_EQ(PrepareNumberSeries(&database()), 0);
        // The carried values of the invoice series, which no window shows.
        TDB3Numesarj table;
        table.OpenTable();
        EXPECT_TRUE(table.LocateInt("NUMESARJID", NumberSeriesId::Invoice));
        // The order matters: the row is located first, since Edit, the two writes and Post act on
        // the table's current row.
        table.VEKTable.Edit();
        table.SetIntField("MAXARVO", 999999);
        table.SetIntField("HALYTYSRAJA", 990000);
        table.VEKTable.Post();
    }

    // The window has no parent, so the returned pointer is its only owner and closes the list when
    // the test ends.
    std::unique_ptr<TUIL3Numesarj> Open() {
        auto list = std::make_unique<TUIL3Numesarj>(nullptr);
        list->OpenTable();
        list->show();
        return list;
    }

    // Moves the table first and then makes the grid follow it. A failed ASSERT here leaves only
    // this helper: the test is marked failed but its caller goes on.
    static void GotoSeries(TUIL3Numesarj& list, int series) {
        ASSERT_TRUE(list.Table()->LocateInt("NUMESARJID", series));
        list.Grid->FollowCursor();
    }

    struct Stored {
        std::int32_t next, max, alarm;
    };
    // Opens a table of its own on each call, so it reads what is stored and leaves the list's
    // cursor alone.
    static Stored Row(int series) {
        TDB3Numesarj table;
        table.OpenTable();
        EXPECT_TRUE(table.LocateInt("NUMESARJID", series));
        // The values are matched to the members of Stored by position, so this order must follow
        // next, max, alarm.
        return {table.GetIntField("LUKUARVO"), table.GetIntField("MAXARVO"), table.GetIntField("HALYTYSRAJA")};
    }
};

TEST_F(NumberSeriesWindowTest, ListShowsTheSeriesAndOffersNoAddingOrDeleting) {
    auto list = Open();
    EXPECT_EQ(list->windowTitle(), "Numerosarjat");
    EXPECT_EQ(list->WindowId, ListWindowId::TUIL3Numesarj);
    GridModel* model = list->Grid->source();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Selite");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Lukuarvo");
    const int rows = model->rowCount();
    EXPECT_EQ(rows, static_cast<int>(StandardNumberSeriesList().size()));
    for (QAction* hidden : {list->TBLisaa, list->MenuMLisaa, list->MenuMPoista}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
        EXPECT_FALSE(hidden->isEnabled()) << hidden->objectName().toStdString();
    }
    EXPECT_TRUE(list->MenuMMuuta->isEnabled());

    // Insert and Ctrl+Del change nothing and ask nothing.
    test::PressKey(list->Grid->DBGrid, Qt::Key_Insert);
    test::PressKey(list->Grid->DBGrid, Qt::Key_Delete, Qt::ControlModifier);
    // Called directly, past the disabled actions: the methods themselves have to refuse. The
    // refresh before the count makes the list read its rows again.
    list->OpenEditor(1);
    list->DeleteCurrent();
    list->RefreshList();
    EXPECT_EQ(model->rowCount(), rows);
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(NumberSeriesWindowTest, ANewNextValueIsWhatTheNextDocumentGets) {
    auto list = Open();
    GotoSeries(*list, NumberSeriesId::Invoice);
    OnNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TUIE3Numesarj*>(modal);
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(editor->EditSarja->isEnabled());
        EXPECT_EQ(editor->windowTitle(), "Numerosarja : " + editor->EditSarja->text());
        EXPECT_EQ(editor->NumArvo->text(), "1");
        // Typing adds to what is in the field, so the old "1" has to go before 5000 is typed.
        editor->NumArvo->clear();
        test::TypeText(editor->NumArvo, "5000");
        editor->NumArvo->setModified(true);
        editor->BtnTalt->click();
    });
    list->MenuMMuuta->trigger();
    EXPECT_EQ(Row(NumberSeriesId::Invoice).next, 5000);
    // The editor test relies on the constructor's two values here; a save that wrote zeros into
    // the fields it does not show would fail.
    EXPECT_EQ(Row(NumberSeriesId::Invoice).max, 999999) << "carried through the edit";
    EXPECT_EQ(Row(NumberSeriesId::Invoice).alarm, 990000);
    GridModel* model = list->Grid->source();
    EXPECT_EQ(model->data(model->index(model->CurrentRow(), 1)).toString(), "5000");

    // Taking a number hands out the stored value and moves it on by one: 5000 is returned and 5001
    // is left for the next document.
    std::int32_t taken = 0;
    EXPECT_EQ(CDAO3Numesarj::TakeNextNumber(NumberSeriesId::Invoice, taken), 0);
    EXPECT_EQ(taken, 5000);
    EXPECT_EQ(Row(NumberSeriesId::Invoice).next, 5001);
}

TEST_F(NumberSeriesWindowTest, AnEmptyOrZeroValueIsRefusedAndNothingWritten) {
    auto list = Open();
    GotoSeries(*list, NumberSeriesId::DeliveryNote);
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE3Numesarj*>(modal);
        // A refusal keeps the editor open, so both inputs go through the same window. The
        // presenter is cleared in each round so that exactly one message is expected.
        for (const char* typed : {"", "0"}) {
            presenter.clear();
            editor->NumArvo->clear();
            test::TypeText(editor->NumArvo, typed);
            editor->NumArvo->setModified(true);
            editor->BtnTalt->click();
            EXPECT_EQ(presenter.texts(), std::vector<QString>{kMandatoryMissing}) << typed;
            EXPECT_TRUE(editor->isVisible()) << "the editor stays open";
        }
        // Letters cannot be typed at all.
        test::TypeText(editor->NumArvo, "x");
        EXPECT_EQ(editor->NumArvo->text(), "0");
        // The answer has to be ready before the click, because a question about the unsaved value
        // is asked and answered inside it.
        presenter.Answer(kResultNo);
        editor->BtnPer->click();
    });
    list->MenuMMuuta->trigger();
    EXPECT_EQ(Row(NumberSeriesId::DeliveryNote).next, 1);
}

TEST_F(NumberSeriesWindowTest, TypingFindsASeriesByItsDescription) {
    auto list = Open();
    const QString wanted = QString::fromUtf8(StandardNumberSeriesList().back().description);
    OnNextModal([&](QWidget* modal) {
        auto* search = qobject_cast<TVEK4Search*>(modal);
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->windowTitle(), "Haetaan numerosarjaa");
        EXPECT_EQ(search->LblHaku->text(), "Anna nimi");
        // Replaces the letter that opened the prompt with the first six characters in lower case.
        // The final check compares with the original spelling, so the search has to ignore case.
        search->EditHaku->setText(wanted.left(6).toLower());
        search->OKBtn->click();
    });
    test::TypeText(list->Grid->DBGrid, wanted.left(1));
    EXPECT_TRUE(list->Table()->VEKTable.FieldByName("SELITE").AsString().startsWith(wanted.left(6)));
}

// Child: another workstation that takes a number of the series on each "take"
// and says "took <number>" or "refused"; ends when the parent closes the pipe.
TEST(NumberSeriesWindowCopies, ChildTakesANumber) {
    // In an ordinary run there is no parent to talk to, so the test skips itself.
    if (!test::IsSecondCopy()) {
        GTEST_SKIP() << "runs only as a second copy";
    }
    TVEK3Database database;
    // Connects to the parent's own data directory, which is how the two processes come to meet
    // each other's locks.
    database.Connect(test::SecondCopyArg("dir"), test::SecondCopyArg("dir") + QStringLiteral("/work"));
    SetDefaultDatabaseProvider([&] { return &database; });
    // Replaces the wait between tries with nothing, so a refusal comes back without delay.
    SetNumberSeriesWait([](int) {});
    while (test::HearFromParent() == QLatin1String("take")) {
        std::int32_t value = 0;
        if (CDAO3Numesarj::TakeNextNumber(test::SecondCopyArg("series").toInt(), value) == 0)
            test::SayToParent(QStringLiteral("took %1").arg(value));
        else
            test::SayToParent(QStringLiteral("refused"));
    }
    // The provider hands out the address of the local database, so it is withdrawn before that
    // object goes out of scope.
    SetDefaultDatabaseProvider({});
}

TEST_F(NumberSeriesWindowTest, ASeriesOpenInTheEditorIsRefusedToOtherWorkstations) {
    auto list = Open();
    GotoSeries(*list, NumberSeriesId::DeliveryNote);
    test::SecondCopy other("NumberSeriesWindowCopies.ChildTakesANumber",
                           {{"dir", store.path()}, {"series", QString::number(NumberSeriesId::DeliveryNote)}});
    OnNextModal([&](QWidget* modal) {
        // Every try of the other workstation meets the editor's lock.
        other.Say(QStringLiteral("take"));
        // Waits for the refusal while the editor is still open; closing it first would let the
        // number be taken. Nothing was edited, so no answer is queued for the close.
        other.Expect(QStringLiteral("refused"));
        static_cast<TUIE3Numesarj*>(modal)->BtnPer->click();
    });
    list->MenuMMuuta->trigger();
    // Closed: the lock is gone and the number is taken.
    other.Say(QStringLiteral("take"));
    // Getting 1 also shows that the refused try used up no number; the series then stands at 2.
    other.Expect(QStringLiteral("took 1"));
    other.Say(QStringLiteral("done"));
    EXPECT_EQ(other.Finish(), 0) << other.Errors().toStdString();
    EXPECT_EQ(Row(NumberSeriesId::DeliveryNote).next, 2);
}

} // namespace
} // namespace orvel
