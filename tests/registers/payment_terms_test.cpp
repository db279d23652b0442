/*
 * Tests the payment terms register: the list with its two sort orders, the search prompt, the
 * editor, and the list as a picker that answers an owner window. Rows are seeded straight into the
 * table, the list is opened, a handler for the next modal window is queued and only then is the
 * action triggered; grid cells and stored rows are compared afterwards. Two pieces of state
 * outlive a window, the static sort flag and the registered picker builder, so they are put back
 * after use. The last test checks the percent conversion alone, without a database.
 */
#include "registers/payment_terms.h"

#include "core/message_presenter.h"
#include "core/scoped_override.h"
#include "data/registers/register_lookups.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/picker_factory.h"
#include "shell/windows/window_messages.h"
#include "tests/registers/register_test_texts.h"
#include "tests/support/key_input.h"
#include "tests/support/register_window_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <memory>
#include <vector>

namespace orvel {
namespace {

// One row to seed, in the units a user would type: 2.5 means 2.5 %. The deleted mark has a
// default, so live terms can leave it out.
struct Term {
    const char* code;
    const char* text;
    int cashDays;
    double percent;
    int netDays;
    bool deleted = false;
};

class PaymentTermsTest : public test::RegisterWindowFixture {
protected:
    // The list's remembered sort order is the program's: put back afterwards.
    ScopedRestore<bool> sort_{TUIL4Maksehto::SortByText};

    // Members are initialised before this body runs, so sort_ has already kept the old value when
    // the flag is forced to code order.
    PaymentTermsTest() { TUIL4Maksehto::SortByText = false; }

    // Writes each term in a transaction of its own, past the editor and its checks, so a test can
    // also plant rows that are already deleted.
    void Seed(std::initializer_list<Term> terms) {
        TDB3Maksehto table;
        table.OpenTable();
        for (const Term& t : terms) {
            DO3Maksehto row;
            row.RecordId = database().NewRecordId();
            row.MAKSEHTOTUNNUS = QString::fromUtf8(t.code);
            row.MAKSEHTOTEXT = QString::fromUtf8(t.text);
            row.KASSAPAIVIA = static_cast<std::int16_t>(t.cashDays);
            // The object carries the percent itself, while the table field holds hundredths: a
            // discount of 2.5 in the object is 250 in the field.
            row.KASSAPROS = t.percent;
            row.NETTOPAIVIA = static_cast<std::int16_t>(t.netDays);
            // A live row has 0 here and a deleted one its own id, so RecordId must be assigned
            // before this line.
            row.TILA = t.deleted ? row.RecordId : 0;
            ASSERT_TRUE(database().BeginTransaction());
            ASSERT_EQ(table.AppendObject(&row), 0);
            database().EndTransaction(0);
        }
    }

    // The cast relies on the factory building a TUIL4Maksehto. With no parent given, the returned
    // pointer is the only owner.
    std::unique_ptr<TUIL4Maksehto> Open() {
        std::unique_ptr<TUIL4Maksehto> list(static_cast<TUIL4Maksehto*>(CreatePaymentTermsWindow(nullptr)));
        list->show();
        return list;
    }

    // Returns the text as the grid displays it, so formats such as the decimal comma and the blank
    // for zero are part of what is checked.
    static QString Cell(TUIL4Maksehto& list, int row, int column) {
        GridModel* model = list.Grid->source();
        return model->data(model->index(row, column)).toString();
    }
    static std::vector<QString> Codes(TUIL4Maksehto& list) {
        std::vector<QString> codes;
        for (int row = 0; row < list.Grid->source()->rowCount(); ++row)
            codes.push_back(Cell(list, row, 0));
        return codes;
    }
    // Reads the row the list's table stands on, which is the one the editor and the delete act on.
    static QString CurrentCode(TUIL4Maksehto& list) {
        return list.ViewTable->VEKTable.FieldByName("MAKSEHTOTUNNUS").AsString();
    }

    // Every stored row, deleted ones too: code and TILA.
    std::vector<std::pair<QString, int>> Stored() {
        TDB3Maksehto table;
        table.OpenTable();
        std::vector<std::pair<QString, int>> rows;
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
            rows.emplace_back(table.VEKTable.FieldByName("MAKSEHTOTUNNUS").AsString(),
                              table.VEKTable.FieldByName("TILA").AsInteger());
        return rows;
    }

    // Replaces all five fields; the defaults blank the number fields, so nothing is left over from
    // an earlier call. The code is entered as key presses, the rest is set directly.
    static void Fill(TUIE4Maksehto* editor, const QString& code, const QString& text, const QString& cashDays = {},
                     const QString& percent = {}, const QString& netDays = {}) {
        editor->EditKoodi->clear();
        test::TypeText(editor->EditKoodi, code);
        editor->EditKoodi->setModified(true);
        editor->EditTeksti->setText(text);
        // QLineEdit drops its modified flag on setText, so the flag has to be raised after the
        // text is set.
        editor->EditTeksti->setModified(true);
        editor->NumKassapv->setText(cashDays);
        editor->NumKassapros->setText(percent);
        editor->NumNettopv->setText(netDays);
    }
};

TEST_F(PaymentTermsTest, ListShowsLiveTermsInEitherSortWithTheirFormats) {
    // Seeded out of order on purpose of the sort checks, with a zero discount, a fractional one, a
    // letter outside ASCII and a deleted term.
    Seed({{"30", "Netto 30 pv", 0, 0, 30},
          {"14N", "14 pv netto", 7, 2.5, 14},
          {"KÄT", "Käteinen", 0, 0, 0},
          {"VAN", "Vanha", 0, 0, 60, true}});
    auto list = Open();
    EXPECT_EQ(list->windowTitle(), "Maksuehdot");
    EXPECT_EQ(list->objectName(), "TUIL4Maksehto");
    // Codes sort as text, not as numbers: "14N" comes before "30" because 1 is before 3, and "KÄT"
    // follows the digits.
    EXPECT_EQ(Codes(*list), (std::vector<QString>{"14N", "30", "KÄT"})) << "the deleted VAN is not listed";
    EXPECT_EQ(Cell(*list, 0, 1), "14 pv netto");
    EXPECT_EQ(Cell(*list, 0, 2), "7");
    EXPECT_EQ(Cell(*list, 0, 3), "2,5");
    EXPECT_EQ(Cell(*list, 1, 2), "") << "0 days show empty";
    EXPECT_EQ(Cell(*list, 1, 3), "") << "no discount shows empty";
    EXPECT_EQ(Cell(*list, 1, 4), "30");
    GridModel* model = list->Grid->source();
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "Kassa-al %");
    EXPECT_EQ(list->MenuHHae->text(), "&Hae tunnuksella");
    EXPECT_EQ(list->MenuHHaeAlt->text(), "H&ae tekstillä");
    EXPECT_EQ(list->MenuLKentta1->text(), "Maksuehtotunnus");
    EXPECT_EQ(list->MenuLKentta2->text(), "Maksuehtoteksti");
    EXPECT_TRUE(list->MenuLKentta1->isChecked());

    list->MenuLKentta2->trigger();
    // By text the order is "14 pv netto", "Käteinen", "Netto 30 pv", so KÄT now comes before 30.
    EXPECT_EQ(Codes(*list), (std::vector<QString>{"14N", "KÄT", "30"}));
    // The two search items swap roles with the sort: the first searches the field the list is
    // sorted by, the second the other one.
    EXPECT_EQ(list->MenuHHae->text(), "&Hae tekstillä");
    EXPECT_EQ(list->MenuHHaeAlt->text(), "H&ae tunnuksella");
    EXPECT_TRUE(list->MenuLKentta2->isChecked());
    EXPECT_FALSE(list->MenuLKentta1->isChecked());
    // The sort outlives the window: the next list (or picker) opens sorted by text.
    list.reset();
    list = Open();
    EXPECT_EQ(Codes(*list), (std::vector<QString>{"14N", "KÄT", "30"}));
    list->MenuLKentta1->trigger();
    EXPECT_FALSE(TUIL4Maksehto::SortByText);
    EXPECT_EQ(Codes(*list), (std::vector<QString>{"14N", "30", "KÄT"}));
}

TEST_F(PaymentTermsTest, TypingSearchesTheSortFieldThroughThePrompt) {
    Seed({{"10", "Kymmenen", 0, 0, 10}, {"14N", "Neljätoista", 0, 0, 14}, {"30", "Kolmekymmentä", 0, 0, 30}});
    auto list = Open();

    // A digit opens the code prompt with the digit in it, unselected; "14" is
    // not a code, so the list goes to the next one.
    QString prompted;
    OnNextModal([&](QWidget* modal) {
        auto* search = qobject_cast<TVEK4Search*>(modal);
        ASSERT_NE(search, nullptr);
        // Delivers what is still queued for the prompt, so that its text and selection are read in
        // their settled state.
        QCoreApplication::sendPostedEvents(search);
        prompted = search->windowTitle() + "|" + search->LblHaku->text() + "|" + search->EditHaku->text();
        EXPECT_FALSE(search->EditHaku->hasSelectedText());
        EXPECT_EQ(search->EditHaku->maxLength(), 3);
        // The prompt already holds "1", so this makes it "12". Among 10, 14N and 30 the first code
        // not before "12" is 14N, which is row 1 counted from zero.
        test::TypeText(search->EditHaku, "2");
        search->OKBtn->click();
    });
    test::TypeText(list->Grid->DBGrid, "1");
    EXPECT_EQ(prompted, "Haetaan maksuehtoa|Anna maksuehtotunnus|1");
    EXPECT_EQ(CurrentCode(*list), "14N");
    EXPECT_EQ(list->Grid->source()->CurrentRow(), 1);

    // A letter in the code-sorted list searches the code too; the other item
    // searches texts by their beginning, in any case, and a miss stays put.
    struct Case {
        QAction* item;
        const char* typed;
        const char* landsOn;
    };
    // The cases depend on their order, as each starts where the one before left the list. "kolme"
    // finds Kolmekymmentä and lands on 30, "xyz" matches nothing and stays on 30, and "1" goes to
    // 10, the first code from "1" onwards. The cancel check below starts from that 10.
    const Case cases[] = {
        {list->MenuHHaeAlt, "kolme", "30"},
        {list->MenuHHaeAlt, "xyz", "30"},
        {list->MenuHHae, "1", "10"},
    };
    for (const Case& c : cases) {
        OnNextModal([&](QWidget* modal) {
            auto* search = static_cast<TVEK4Search*>(modal);
            search->EditHaku->setText(QString::fromUtf8(c.typed));
            search->OKBtn->click();
        });
        c.item->trigger();
        EXPECT_EQ(CurrentCode(*list), c.landsOn) << c.typed;
    }

    // Cancel leaves the list where it was.
    OnNextModal([&](QWidget* modal) {
        auto* search = static_cast<TVEK4Search*>(modal);
        // With OK this text would have moved the list to 30, so staying on 10 shows that the
        // cancel was respected.
        search->EditHaku->setText("30");
        search->CancelBtn->click();
    });
    test::TypeText(list->Grid->DBGrid, "3");
    EXPECT_EQ(CurrentCode(*list), "10");
}

TEST_F(PaymentTermsTest, AddChangeAndSoftDeleteThroughTheEditor) {
    auto list = Open();
    EXPECT_TRUE(list->MenuMLisaa->isEnabled()) << "an empty register can be added to";
    // These actions need a row to work on, so they are off while the register is empty.
    for (QAction* off : {list->MenuMMuuta, list->MenuMPoista, list->MenuHHae, list->MenuHHaeAlt, list->TBMuuta})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();

    // Lisää: two terms one after the other, the editor cleared between them.
    std::vector<QString> captions;
    // When adding, a save does not close the editor but empties it for another term, so one
    // handler can enter two. There is no row to step from, hence the next and prior buttons are
    // off.
    OnNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TUIE4Maksehto*>(modal);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->BtnPer->text(), "Sulje Esc");
        EXPECT_FALSE(editor->BtnSeur->isEnabled());
        EXPECT_FALSE(editor->BtnEdel->isEnabled());
        Fill(editor, "14n", "Netto 14 pv, 7 pv 2,5 % alennus", "7", "2,5", "14");
        // Runs the code field's exit step directly instead of moving the focus. The caption read
        // next already shows the code in capitals, 14N for the typed 14n.
        editor->EditKoodiAfterExit();
        captions.push_back(editor->windowTitle());
        editor->BtnTalt->click();
        EXPECT_EQ(editor->EditKoodi->text(), "") << "cleared for the next term";
        Fill(editor, "30", "30 pv netto", "", "", "30");
        editor->BtnTalt->click();
        // Everything typed has been saved, so the close asks nothing and no answer is queued.
        editor->BtnPer->click();
    });
    list->MenuMLisaa->trigger();
    EXPECT_EQ(captions.front(), "Maksuehto : 14N - Netto 14 pv, 7 pv 2,5 % alennus");
    EXPECT_EQ(Codes(*list), (std::vector<QString>{"14N", "30"}));
    EXPECT_EQ(Cell(*list, 0, 1), "Netto 14 pv, 7 pv 2,5 % a") << "31 characters typed, the first 25 kept";
    EXPECT_EQ(Cell(*list, 0, 3), "2,5");
    {
        TDB3Maksehto table;
        table.OpenTable();
        ASSERT_TRUE(table.LocateActiveText("MAKSEHTOTUNNUS", "14N"));
        EXPECT_EQ(table.VEKTable.FieldByName("KASSAPROS").AsInteger(), 250) << "2.5 % is stored as 250";
    }
    EXPECT_TRUE(list->MenuMMuuta->isEnabled());

    // Muuta on 30: the row's values in the fields; a save closes the editor.
    list->ViewTable->VEKTable.Last();
    list->Grid->FollowCursor();
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Maksehto*>(modal);
        EXPECT_EQ(editor->EditKoodi->text(), "30");
        EXPECT_EQ(editor->NumNettopv->text(), "30");
        EXPECT_EQ(editor->windowTitle(), "Maksuehto : 30 - 30 pv netto");
        EXPECT_TRUE(editor->BtnTalt->isEnabled());
        editor->EditTeksti->setText("Netto 30");
        editor->EditTeksti->setModified(true);
        editor->BtnTalt->click();
    });
    // Return on the grid opens the editor on the current row, just as the change item does.
    test::PressKey(list->Grid->DBGrid, Qt::Key_Return);
    EXPECT_EQ(Cell(*list, 1, 1), "Netto 30");
    EXPECT_EQ(ReadMaksehtoByCode("30", 0)->MAKSEHTOTEXT, "Netto 30");

    // Poista asks, then only marks the row: it leaves the list and its code is free.
    presenter.Answer(kResultYes);
    list->MenuMPoista->trigger();
    EXPECT_EQ(presenter.last().text, "Maksuehto ollaan poistamassa\nOletko varma ?");
    EXPECT_EQ(list->DeleteResult, 0);
    EXPECT_EQ(Codes(*list), (std::vector<QString>{"14N"}));
    // Stored does not filter on TILA, so the row that has left the list is still counted here.
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_NE(stored[1].second, 0) << "TILA holds the row's own id";
    EXPECT_EQ(ReadMaksehtoByCode("30", 0), nullptr);

    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Maksehto*>(modal);
        Fill(editor, "30", "Uusi 30", "", "", "30");
        editor->BtnTalt->click();
        editor->BtnPer->click();
    });
    // The check for a code in use looks at live terms only, so 30 can be entered again. The table
    // then holds three rows: 14N, the deleted 30 and the new 30.
    list->MenuMLisaa->trigger();
    EXPECT_EQ(Codes(*list), (std::vector<QString>{"14N", "30"}));
    EXPECT_EQ(Stored().size(), 3u);

    // No on the question deletes nothing.
    presenter.Answer(kResultNo);
    list->MenuMPoista->trigger();
    // The result is 0 after a delete that was carried out and 1 when nothing was deleted.
    EXPECT_EQ(list->DeleteResult, 1);
    EXPECT_EQ(Codes(*list).size(), 2u);
}

TEST_F(PaymentTermsTest, BadInputIsRefusedWithItsMessageAndNothingWritten) {
    Seed({{"14N", "14 pv netto", 0, 0, 14}});
    auto list = Open();
    // All the refusals go through one editor session, because a refused save leaves the window
    // open with its values.
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Maksehto*>(modal);
        // An empty code.
        Fill(editor, "", "Ilman tunnusta");
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.last().text, kMandatoryMissing);
        // A code already in use by a live term.
        Fill(editor, "14N", "Toinen");
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.last().text, "Maksuehto on jo olemassa !!!");
        EXPECT_EQ(editor->EditKoodi->text(), "14N") << "the typed values stay";
        EXPECT_EQ(editor->EditTeksti->text(), "Toinen");
        // Closing with unsaved changes asks; No drops them.
        presenter.Answer(kResultNo);
        editor->BtnPer->click();
    });
    list->MenuMLisaa->trigger();
    EXPECT_EQ(presenter.last().text, "Muutokset taltioimatta, taltioidaanko ?");
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Codes(*list), (std::vector<QString>{"14N"}));

    // Moving on from a row with an emptied code is refused the same way.
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Maksehto*>(modal);
        editor->EditKoodi->clear();
        // Stepping to another row first tries to save the changed one, so the empty code stops the
        // move and shows the same message as a save would.
        editor->BtnSeur->click();
        EXPECT_EQ(presenter.last().text, kMandatoryMissing);
        presenter.Answer(kResultNo);
        editor->BtnPer->click();
    });
    list->MenuMMuuta->trigger();
    // The emptied code was dropped on closing: the term is still found under 14N with its old
    // text.
    EXPECT_EQ(ReadMaksehtoByCode("14N", 0)->MAKSEHTOTEXT, "14 pv netto");
}

TEST_F(PaymentTermsTest, NextAndPriorInTheEditorReadEachRowInTurn) {
    Seed({{"10", "Eka", 0, 0, 10}, {"20", "Toka", 0, 0, 20}, {"30", "Kolmas", 0, 0, 30}});
    auto list = Open();
    std::vector<QString> seen;
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Maksehto*>(modal);
        seen.push_back(editor->EditKoodi->text());
        // Three steps for only two following rows, so that the last click runs into the end of the
        // list.
        for (int i = 0; i < 3; ++i) {
            editor->BtnSeur->click();
            seen.push_back(editor->EditKoodi->text());
        }
        editor->BtnEdel->click();
        seen.push_back(editor->EditKoodi->text());
        editor->BtnPer->click();
    });
    list->MenuMMuuta->trigger();
    // F3 on the last row reloads it once; the next F3 stays.
    EXPECT_EQ(seen, (std::vector<QString>{"10", "20", "30", "30", "20"}));
}

// The owner of a picker: keeps what the picker answers.
class TermsPickerOwner : public QWidget {
public:
    // The wParam of each message in order of arrival, so a message that came twice would show as
    // an extra element.
    std::vector<int> accepted, closed;
    QString pickedCode;
    // A raw pointer set by the test. The owner deletes the picker when it reports that it closed;
    // a picker that is never closed has to be deleted by the test.
    QWidget* picker = nullptr;

protected:
    // Handles only the window messages the picker sends. Other events go on to QWidget, while
    // every window message counts as handled, known or not.
    bool event(QEvent* event) override {
        WindowMessageEvent* message = AsWindowMessage(event);
        if (message == nullptr)
            return QWidget::event(event);
        if (message->message() == UM_PICKACCEPTED) {
            accepted.push_back(message->wParam);
            // The row is fetched while the picker still exists, since it is gone after the close
            // message. If no row comes back or it is of another type, the cast gives null and
            // pickedCode keeps its value.
            std::unique_ptr<DA3OrvelDbObj> row = static_cast<TVEK4Tableform*>(picker)->CreateCurrentObject();
            if (auto* term = dynamic_cast<DO3Maksehto*>(row.get()))
                pickedCode = term->MAKSEHTOTUNNUS;
        } else if (message->message() == UM_CHILDCLOSED) {
            closed.push_back(message->wParam);
            delete picker;
            picker = nullptr;
        }
        return true;
    }
};

TEST_F(PaymentTermsTest, PickerOpensOnTheCodeAndAnswersItsOwner) {
    Seed({{"10", "Eka", 0, 0, 10}, {"14N", "Toka", 0, 0, 14}, {"30", "Kolmas", 0, 0, 30}});
    TermsPickerOwner owner;
    // Depends on no builder being registered, which is why tests that install the pickers clear
    // this one again before they end.
    EXPECT_EQ(CreatePaymentTermsPicker(&owner, "14N"), nullptr) << "not registered yet: null, no message";
    InstallRegisterPickers();

    owner.picker = CreatePaymentTermsPicker(&owner, "14N");
    ASSERT_NE(owner.picker, nullptr);
    auto* list = static_cast<TUIL4Maksehto*>(owner.picker);
    EXPECT_FALSE(list->isVisible()) << "the caller shows it";
    list->show();
    EXPECT_EQ(CurrentCode(*list), "14N");
    EXPECT_TRUE(list->MenuHyvaksy->isVisible());
    EXPECT_TRUE(list->TBHyvaksy->isEnabled());
    EXPECT_FALSE(list->MenuTTulosta->isEnabled());

    test::PressKey(list->Grid->DBGrid, Qt::Key_Down);
    test::PressKey(list->Grid->DBGrid, Qt::Key_Space);
    // The picker's messages are posted, not sent, so the owner sees them only once the queue is
    // delivered here.
    QCoreApplication::sendPostedEvents(&owner);
    EXPECT_EQ(owner.accepted, std::vector<int>{3});
    EXPECT_EQ(owner.pickedCode, "30");

    // Another window activated: the picker closes and its owner frees it.
    QEvent deactivate(QEvent::WindowDeactivate);
    // From here on list must not be used: the close message delivered on the next line makes the
    // owner delete that window.
    QCoreApplication::sendEvent(list, &deactivate);
    QCoreApplication::sendPostedEvents(&owner);
    EXPECT_EQ(owner.closed, std::vector<int>{3});
    EXPECT_EQ(owner.picker, nullptr);

    // An unknown code: the next code; a failed open: null and no window left.
    owner.picker = CreatePaymentTermsPicker(&owner, "2");
    // "2" sorts after 14N and before 30, so the picker opens on 30.
    EXPECT_EQ(CurrentCode(*static_cast<TUIL4Maksehto*>(owner.picker)), "30");
    delete owner.picker;
    owner.picker = nullptr;
    // An empty builder takes the registration away. This gives the failed open tested here and
    // also leaves things as the test found them.
    SetPickerBuilder(PickerKind::PaymentTerms, {});
    EXPECT_EQ(CreatePaymentTermsPicker(&owner, {}), nullptr);
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(PaymentTermsTest, AUserBelowTheRegisterLevelOnlyLooksAlsoThroughThePicker) {
    Seed({{"10", "Eka", 0, 0, 10}});
    InstallRegisterPickers();
    SetUserLevel(3); // warehouse user; "&Maksuehdot" needs level 2
    TermsPickerOwner owner;
    owner.picker = CreatePaymentTermsPicker(&owner, "10");
    // The same restrictions must hold whichever way the list was opened, so the loop below runs
    // every check on the picker and on the menu's window.
    std::unique_ptr<QWidget> fromMenu(CreatePaymentTermsWindow(nullptr));
    for (auto* list : {static_cast<TUIL4Maksehto*>(owner.picker), static_cast<TUIL4Maksehto*>(fromMenu.get())}) {
        list->show();
        EXPECT_FALSE(list->MenuMLisaa->isEnabled());
        EXPECT_FALSE(list->TBLisaa->isEnabled());
        EXPECT_FALSE(list->MenuMPoista->isEnabled());
        EXPECT_EQ(list->MenuMMuuta->text(), "&Näytä");
        EXPECT_EQ(list->TBMuuta->toolTip(), "Näytä");
        EXPECT_TRUE(list->MenuMMuuta->isEnabled());

        list->MenuMLisaa->trigger();
        // Called directly, past the disabled menu item: the method has to stop by itself. The
        // message count of 0 at the end shows that it did not even ask.
        list->DeleteCurrent();
        EXPECT_EQ(list->DeleteResult, 1);
        OnNextModal([&](QWidget* modal) {
            auto* editor = static_cast<TUIE4Maksehto*>(modal);
            EXPECT_EQ(editor->EditKoodi->text(), "10");
            EXPECT_FALSE(editor->EditKoodi->isEnabled());
            EXPECT_FALSE(editor->NumKassapros->isEnabled());
            EXPECT_FALSE(editor->BtnTalt->isEnabled());
            // F9 is pressed with saving turned off and must bring up no message; the close after
            // it asks nothing either.
            test::PressKey(editor, Qt::Key_F9);
            editor->BtnPer->click();
        });
        list->MenuMMuuta->trigger();
    }
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_EQ(presenter.count(), 0);
    // This picker was never closed through a message, so its owner has not freed it.
    delete owner.picker;

    // The same user at level 2 may change the register.
    SetUserLevel(2);
    auto list = Open();
    EXPECT_TRUE(list->MenuMLisaa->isEnabled());
    EXPECT_EQ(list->MenuMMuuta->text(), "&Muuta");
    // The picker test expects to find it unregistered.
    SetPickerBuilder(PickerKind::PaymentTerms, {});
}

TEST(PaymentTermsView, DiscountPercentComesFromHundredths) {
    // Stands in for a grid row without any database: it answers for KASSAPROS and gives an empty
    // value for any other field.
    struct Row final : GridRowValues {
        store::Value pros;
        store::Value Field(const QString& name) const override { return name == "KASSAPROS" ? pros : store::Value(); }
    };
    Row row;
    row.pros = store::Value(250);
    // 250 hundredths are 2.5 %. A stored 0 becomes null, not 0.0, and that is what leaves the grid
    // cell empty for a term without discount.
    EXPECT_DOUBLE_EQ(PaymentTermsDiscountPercent(row).ToDouble(), 2.5);
    row.pros = store::Value(0);
    EXPECT_TRUE(PaymentTermsDiscountPercent(row).IsNull());
}

} // namespace
} // namespace orvel
