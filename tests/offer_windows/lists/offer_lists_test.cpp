/*
 * Drives the offer list windows through their menu actions on a test database and checks the rows,
 * the caption and the stored offer state that result. A typical test saves offers in known states,
 * opens the list of one state, moves to or selects offers, triggers a command and then reads the
 * list back with NumbersShown. Reading goes through the list's own cursor, so it reflects the
 * filter the last command left, and it moves the list to its first offer. Locks are played by a
 * second business object that has read the same offer. The two tests at the end need no window:
 * they cover the menu registration and the filter object the views are built from.
 */
#include "core/message_catalogue.h"
#include "parties/staff_prompt.h"
#include "platform/ui/grid_model.h"
#include "sales/offers/offer_list_filter.h"
#include "sales/offers/offer_list_view.h"
#include "sales/stagelists/document_weight_hook.h"
#include "sales_windows/offer_editor/offer_editor_window.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"
#include "tests/offer_windows/lists/offer_list_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using OfferLists = OfferListTest;

// The offer numbers a list shows, in its order.
std::vector<QString> NumbersShown(TUIL3Tarjous& list) {
    std::vector<QString> numbers;
    // An empty list returns before its cursor is touched.
    if (list.IsEmpty())
        return numbers;
    // This is the cursor the window itself uses, not a copy, so the walk below changes which offer
    // is current.
    store::Cursor& cursor = list.Table()->VEKTable;
    for (cursor.First(); !cursor.Eof(); cursor.Next())
        numbers.push_back(cursor.FieldByName(QStringLiteral("TARJOUSNO")).AsString());
    // The walk ends past the last row. Going back to the first and letting the grid follow keeps
    // the cursor and the grid on the same offer. The offer that was current before the call is not
    // restored, so a test that needs a position has to go to it again afterwards.
    cursor.First();
    list.GridForm->FollowCursor();
    return numbers;
}

// One offer is saved in each of the four states and three lists are opened. Each list must show
// exactly the offer of its own state, which also proves that the deleted D-1 turns up in none of
// them.
TEST_F(OfferLists, EachListShowsItsStateWithItsCaptionAndCommands) {
    SaveOffer(QStringLiteral("A-1"), kOfferOpen, {});
    SaveOffer(QStringLiteral("K-1"), kOfferProcessed, {});
    SaveOffer(QStringLiteral("P-1"), kOfferTemplate, {});
    SaveOffer(QStringLiteral("D-1"), kOfferDeleted, {});

    // The three lists stay open side by side, and the references are used until the end of the
    // test.
    TUIL3TarjousAvoi& open = OpenList<TUIL3TarjousAvoi>(kOfferOpen);
    TUIL3TarjousKast& processed = OpenList<TUIL3TarjousKast>(kOfferProcessed);
    TUIL3TarjousPohj& templates = OpenList<TUIL3TarjousPohj>(kOfferTemplate);
    EXPECT_EQ(NumbersShown(open), std::vector<QString>{QStringLiteral("A-1")});
    EXPECT_EQ(NumbersShown(processed), std::vector<QString>{QStringLiteral("K-1")});
    EXPECT_EQ(NumbersShown(templates), std::vector<QString>{QStringLiteral("P-1")});
    EXPECT_EQ(open.windowTitle(), "Avoimet tarjoukset");
    EXPECT_EQ(processed.windowTitle(), "Käsitellyt tarjoukset");
    EXPECT_EQ(templates.windowTitle(), "Tarjous pohjat");
    EXPECT_EQ(open.WindowId, 95);
    EXPECT_EQ(processed.WindowId, 96);
    EXPECT_EQ(templates.WindowId, 108);

    // A list hides the command that would move its offers to the state they already have: the open
    // list has no move to open, the processed list no move to processed.
    EXPECT_FALSE(open.MenuTAvoimeksi->isVisible());
    EXPECT_TRUE(open.MenuTKasitellyksi->isVisible());
    EXPECT_TRUE(processed.MenuTAvoimeksi->isVisible());
    EXPECT_FALSE(processed.MenuTKasitellyksi->isVisible());
    // The same action carries another caption here than its name suggests: in the processed list
    // it reads as showing the offer. The test of the editors below checks that it opens a
    // different window too.
    EXPECT_EQ(processed.MenuMMuuta->text(), "&Näytä");
    // The object name is added to the message because a failure inside the loop would otherwise
    // not tell which action was visible.
    for (QAction* hidden : {templates.MenuTAvoimeksi, templates.MenuTKasitellyksi, templates.MenuTPohjaksi,
                            templates.MenuTTulosta, templates.MenuTSahkoinen})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    // The element type has to be written out: the three pointers have different types, so a plain
    // braced list would give the compiler nothing common to deduce.
    for (TUIL3Tarjous* list : std::initializer_list<TUIL3Tarjous*>{&open, &processed, &templates})
        EXPECT_FALSE(list->MenuMLisaa->isVisible());
}

// The name shown has two sources. A-1 belongs to a customer and takes the name from there; A-2 has
// no customer set, just a name typed on its own name row. The panel and the grid must agree for
// both.
TEST_F(OfferLists, TheGridAndThePanelShowTheCustomerOrTheProspectsOwnName) {
    SaveOffer(QStringLiteral("A-1"), kOfferOpen, {{1, QStringLiteral("T1"), 2, 10}});
    {
        // This offer is saved through the business object directly, because its names have to be
        // set on the name row. The block ends the object's life before the list is opened.
        CBUS3Tarjous business(std::make_unique<TDB3Tarjous>(&database(), true));
        DO3Tarjous& offer = *business.Offer();
        offer.TARJOUSNO = QStringLiteral("A-2");
        offer.TILA = kOfferOpen;
        offer.NameVersion->NIMI = QStringLiteral("Mahdollinen Oy");
        offer.NameVersion->NIMI2 = QStringLiteral("Hankinta");
        // PrepareSave comes before Save, and both report success as 0. With an ASSERT on each, a
        // failed save ends the test here instead of showing up later as a missing row.
        ASSERT_EQ(business.PrepareSave(0, kOfferOpen), 0);
        ASSERT_EQ(business.Save(1), 0);
    }
    TUIL3TarjousAvoi& list = OpenList<TUIL3TarjousAvoi>(kOfferOpen);
    // The lower-case a-1 has to find A-1, so the search by number ignores case.
    ASSERT_TRUE(list.GotoOfferNumber(QStringLiteral("a-1")));
    EXPECT_EQ(list.DetailFields.at(QStringLiteral("CALC_ASIAKASNIMI"))->text(), "Asiakas Oy");
    EXPECT_EQ(list.DetailFields.at(QStringLiteral("TARJOUSNO"))->text(), "A-1");
    GridModel* model = list.GridForm->source();
    const int nameColumn = 2;
    // The row is taken from the model's current row, so this also checks that the grid followed
    // the search and not just the detail panel.
    EXPECT_EQ(model->data(model->index(model->CurrentRow(), nameColumn)).toString(), "Asiakas Oy");

    ASSERT_TRUE(list.GotoOfferNumber(QStringLiteral("A-2")));
    EXPECT_EQ(list.DetailFields.at(QStringLiteral("CALC_ASIAKASNIMI"))->text(), "Mahdollinen Oy");
    EXPECT_EQ(list.DetailFields.at(QStringLiteral("CALC_ASIAKASOSASTO"))->text(), "Hankinta");
    EXPECT_EQ(model->data(model->index(model->CurrentRow(), nameColumn)).toString(), "Mahdollinen Oy");
    // A search that finds nothing returns false and leaves the list where it was, still on A-2.
    EXPECT_FALSE(list.GotoOfferNumber(QStringLiteral("EI-OLE")));
    EXPECT_EQ(list.CurrentOfferNumber(), "A-2");
}

// Covers a move of one selected offer and then a deletion of the rest. Deleting is a change of
// state here: the offers can still be read through StateOf, but the lists no longer show them.
TEST_F(OfferLists, MovesTakeTheSelectedOffersToTheirStateAndDeletingHidesThemFromEveryList) {
    const std::int32_t a = SaveOffer(QStringLiteral("A-1"), kOfferOpen, {});
    const std::int32_t b = SaveOffer(QStringLiteral("A-2"), kOfferOpen, {});
    const std::int32_t c = SaveOffer(QStringLiteral("A-3"), kOfferOpen, {});
    TUIL3TarjousAvoi& list = OpenList<TUIL3TarjousAvoi>(kOfferOpen);
    ASSERT_TRUE(list.GotoOffer(a));
    // Selects the current offer, A-1, so the move that follows takes that one and leaves A-2 and
    // A-3 open.
    list.MenuVValinta->trigger();
    list.MenuTPohjaksi->trigger();
    EXPECT_EQ(StateOf(a), kOfferTemplate);
    // The extra parentheses are needed: the macro would otherwise split its arguments at the comma
    // between the two numbers.
    EXPECT_EQ(NumbersShown(list), (std::vector<QString>{QStringLiteral("A-2"), QStringLiteral("A-3")}));
    // A move that succeeds clears the selection. Without that, the next command would still carry
    // the offer that has left the list.
    EXPECT_EQ(list.GridForm->source()->SelectedCount(), 0);

    list.MenuVValkaikki->trigger();
    // The answer must be given before the command is triggered, because the question is asked and
    // answered inside trigger().
    presenter.Answer(kResultYes);
    list.MenuMPoista->trigger();
    EXPECT_EQ(presenter.last().text, "Poistetaanko valitut tarjoukset ?");
    EXPECT_EQ(StateOf(b), kOfferDeleted);
    EXPECT_EQ(StateOf(c), kOfferDeleted);
    EXPECT_TRUE(NumbersShown(list).empty());
    EXPECT_TRUE(NumbersShown(OpenList<TUIL3TarjousKast>(kOfferProcessed)).empty());
    // A-1 went to the templates before the deletion, so it was not among the selected offers and
    // survives.
    EXPECT_EQ(NumbersShown(OpenList<TUIL3TarjousPohj>(kOfferTemplate)), std::vector<QString>{QStringLiteral("A-1")});
}

// A move is all or nothing. A-1 is free and comes first, yet it must stay open because A-2, in the
// same selection, is locked.
TEST_F(OfferLists, AMoveRefusedForALockedOfferMovesNoneAndKeepsTheSelection) {
    const std::int32_t a = SaveOffer(QStringLiteral("A-1"), kOfferOpen, {});
    const std::int32_t b = SaveOffer(QStringLiteral("A-2"), kOfferOpen, {});
    TUIL3TarjousAvoi& list = OpenList<TUIL3TarjousAvoi>(kOfferOpen);
    list.GridForm->SelectAll();
    // Another window holds the second offer for editing.
    std::unique_ptr<CBUS3Tarjous> editing = TUIL3Tarjous::BusinessOnOffer(b);
    // A null object would crash the Read below, so the test stops here if the offer could not be
    // opened.
    ASSERT_NE(editing, nullptr);
    ASSERT_EQ(editing->Read(), 0);
    list.MoveSelected(kOfferProcessed);
    EXPECT_EQ(StateOf(a), kOfferOpen);
    EXPECT_EQ(StateOf(b), kOfferOpen);
    // Both offers stay selected, so the user can repeat the command once the lock is gone.
    EXPECT_EQ(list.GridForm->source()->SelectedCount(), 2);
    ReleaseOfferLock(*editing);
}

// B-1 has another customer and A-3 has the right customer but another state. The customer view
// must leave out both, which shows that it narrows the list's state rather than replacing it.
TEST_F(OfferLists, CustomerOffersFilterByTheCurrentOffersPartyAndAllShowsTheStateAgain) {
    SaveOffer(QStringLiteral("A-1"), kOfferOpen, {});
    SaveOffer(QStringLiteral("B-1"), kOfferOpen, {}, 24.0, kSecondCustomer);
    SaveOffer(QStringLiteral("A-2"), kOfferOpen, {});
    SaveOffer(QStringLiteral("A-3"), kOfferProcessed, {});
    TUIL3TarjousAvoi& list = OpenList<TUIL3TarjousAvoi>(kOfferOpen);
    // The command takes the party from the current offer, so the position decides which customer
    // is shown.
    ASSERT_TRUE(list.GotoOfferNumber(QStringLiteral("A-2")));
    list.MenuNAsiakas->trigger();
    EXPECT_EQ(NumbersShown(list), (std::vector<QString>{QStringLiteral("A-1"), QStringLiteral("A-2")}));
    // The caption gets the customer's name added while the filter is on and loses it again with
    // the command that shows all.
    EXPECT_EQ(list.windowTitle(), "Avoimet tarjoukset Asiakas Oy");
    list.MenuNKaikki->trigger();
    // A-1, A-2 and B-1 are back, while A-3 stays out because it is processed.
    EXPECT_EQ(NumbersShown(list).size(), 3u);
    EXPECT_EQ(list.windowTitle(), "Avoimet tarjoukset");
}

TEST_F(OfferLists, TheCustomerNameSearchFindsPartsOfNamesAndContinues) {
    SaveOffer(QStringLiteral("A-1"), kOfferOpen, {});
    SaveOffer(QStringLiteral("B-1"), kOfferOpen, {}, 24.0, kSecondCustomer);
    SaveOffer(QStringLiteral("A-2"), kOfferOpen, {});
    TUIL3TarjousAvoi& list = OpenList<TUIL3TarjousAvoi>(kOfferOpen);
    // The text lacks the first letter of Asiakas Oy, so it matches only if the search looks inside
    // names and not just at their start. Toinen Oy does not contain it, which leaves A-1 and A-2
    // as the two hits.
    ASSERT_TRUE(list.FindCustomerName(QStringLiteral("siakas")));
    EXPECT_EQ(list.CurrentOfferNumber(), "A-1");
    EXPECT_TRUE(list.MenuHSeuraava->isEnabled());
    list.MenuHSeuraava->trigger();
    EXPECT_EQ(list.CurrentOfferNumber(), "A-2");
    // There is no third hit. The list stays on A-2, the user is told, and the command to continue
    // is disabled.
    list.MenuHSeuraava->trigger();
    EXPECT_FALSE(list.MenuHSeuraava->isEnabled());
    EXPECT_EQ(list.CurrentOfferNumber(), "A-2");
    EXPECT_EQ(presenter.last().text, "Haetavaa tietoa ei löydy !!!");
}

// Unlike a move, printing works offer by offer: what was printed before the locked offer stays
// printed and is deselected. The rest keeps its selection, so a second run continues where the
// first one stopped.
TEST_F(OfferLists, PrintingGoesThroughTheSelectedOffersAndStopsAtOneThatIsLocked) {
    const std::int32_t a = SaveOffer(QStringLiteral("A-1"), kOfferOpen, {});
    const std::int32_t b = SaveOffer(QStringLiteral("A-2"), kOfferOpen, {});
    const std::int32_t c = SaveOffer(QStringLiteral("A-3"), kOfferOpen, {});
    TUIL3TarjousAvoi& list = OpenList<TUIL3TarjousAvoi>(kOfferOpen);
    std::vector<std::pair<QString, int>> printed;
    // Replaces the real printing with a record of offer number and destination. It captures the
    // vector by reference, so the vector has to outlive the commands triggered below.
    list.PrintOffer = [&printed](QWidget*, CBUS3Tarjous& business, int destination) {
        printed.emplace_back(business.Offer()->TARJOUSNO, destination);
    };
    // Stands in for the print dialog: it returns true to go ahead and gives 2 for the electronic
    // command and 1 for paper, which makes the two runs distinguishable in the record.
    list.ChoosePrint = [](QWidget*, bool electronic, int& destination) {
        destination = electronic ? 2 : 1;
        return true;
    };
    for (const std::int32_t id : {a, b, c}) {
        ASSERT_TRUE(list.GotoOffer(id));
        // Selecting a row adds it to those already selected, so after the loop all three offers
        // are selected.
        list.GridForm->SelectRow();
    }
    std::unique_ptr<CBUS3Tarjous> editing = TUIL3Tarjous::BusinessOnOffer(b);
    ASSERT_EQ(editing->Read(), 0);
    list.MenuTTulosta->trigger();
    // A-1 is printed, A-2 is locked and stops the run, and A-3 is not tried although it is free.
    // Three selected minus one printed leaves the two counted below.
    EXPECT_EQ(printed, (std::vector<std::pair<QString, int>>{{QStringLiteral("A-1"), 1}}));
    EXPECT_EQ(list.GridForm->source()->SelectedCount(), 2);

    ReleaseOfferLock(*editing);
    list.MenuTSahkoinen->trigger();
    // The second run adds A-2 and A-3 to the record, both with destination 2. A-1 is not printed
    // again because it was deselected.
    EXPECT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[1], std::make_pair(QStringLiteral("A-2"), 2));
    EXPECT_EQ(printed[2], std::make_pair(QStringLiteral("A-3"), 2));
    EXPECT_EQ(list.GridForm->source()->SelectedCount(), 0);
}

// The open list gives the full editor and the processed list another window. While an editor is
// open, the list refuses to move the offer it holds.
TEST_F(OfferLists, MuutaOpensTheEditorOfTheListsKindAndTheListWaitsForIt) {
    // The variable named open is the id of the offer here, not a list as in the first test.
    const std::int32_t open = SaveOffer(QStringLiteral("A-1"), kOfferOpen, {{1, QStringLiteral("T1"), 2, 10}});
    SaveOffer(QStringLiteral("K-1"), kOfferProcessed, {});
    TUIL3TarjousAvoi& list = OpenList<TUIL3TarjousAvoi>(kOfferOpen);
    ASSERT_TRUE(list.GotoOffer(open));
    list.GridForm->SelectRow();
    list.MenuMMuuta->trigger();
    // qobject_cast gives null both when no editor is open and when it is of another class, so the
    // assertion below covers the two cases.
    auto* editor = qobject_cast<TUIE3TarjousE*>(list.DocumentEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->WindowState(), kOfferOpen);
    EXPECT_EQ(editor->EditTarjousno->text(), "A-1");
    // The editor holds the offer: the selection waits until it has closed.
    list.MenuTKasitellyksi->trigger();
    EXPECT_EQ(StateOf(open), kOfferOpen);
    editor->close();
    // Closing is finished by events that are still queued, so the loop runs the event queue a few
    // times before the list is asked whether it has let go of the editor.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(list.DocumentEditor(), nullptr);
    // The same command that had no effect a moment ago now works, since the selection was kept
    // while the editor was open.
    list.MenuTKasitellyksi->trigger();
    EXPECT_EQ(StateOf(open), kOfferProcessed);

    TUIL3TarjousKast& processed = OpenList<TUIL3TarjousKast>(kOfferProcessed);
    processed.MenuMMuuta->trigger();
    ASSERT_NE(processed.DocumentEditor(), nullptr);
    // Null for the first class and not null for the second: the assertion above has already ruled
    // out that there is no editor at all.
    EXPECT_EQ(qobject_cast<TUIE3TarjousE*>(processed.DocumentEditor()), nullptr);
    EXPECT_NE(qobject_cast<TUIE3TarjousA*>(processed.DocumentEditor()), nullptr);
    processed.DocumentEditor()->close();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The editor starts from the template's content but as a new document: no state, no number and no
// link back, so saving cannot overwrite P-1.
TEST_F(OfferLists, AnOfferMadeFromATemplateIsSavedAsANewOpenOfferAndTheTemplateStays) {
    const std::int32_t model = SaveOffer(QStringLiteral("P-1"), kOfferTemplate, {{1, QStringLiteral("T1"), 2, 10}});
    TUIL3TarjousPohj& templates = OpenList<TUIL3TarjousPohj>(kOfferTemplate);
    templates.MenuTMuodostaTarjous->trigger();
    auto* editor = qobject_cast<TUIE3TarjousE*>(templates.DocumentEditor());
    ASSERT_NE(editor, nullptr);
    // State 0 marks an offer that has not been saved yet; the template's own state must not be
    // carried over.
    EXPECT_EQ(editor->WindowState(), 0);
    EXPECT_TRUE(editor->EditTarjousno->text().isEmpty());
    // With this set, the editor closes itself after the save. The test therefore never calls
    // close() and still expects the list to have no editor afterwards.
    EXPECT_EQ(editor->CloseAfterSave, 1);
    // This is the editor's own SaveOffer, which takes the target state and returns 0 on success,
    // not the fixture's helper of the same name.
    EXPECT_EQ(editor->SaveOffer(kOfferOpen), 0);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(templates.DocumentEditor(), nullptr);
    EXPECT_EQ(StateOf(model), kOfferTemplate);
    EXPECT_EQ(NumbersShown(templates), std::vector<QString>{QStringLiteral("P-1")});
    TUIL3TarjousAvoi& open = OpenList<TUIL3TarjousAvoi>(kOfferOpen);
    const std::vector<QString> numbers = NumbersShown(open);
    // Exactly one open offer must exist, and the check also protects front() below from an empty
    // vector.
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_NE(numbers.front(), "P-1");
    ASSERT_TRUE(open.GotoOfferNumber(numbers.front()));
    // A different id proves that a second record was written and the template was not renumbered.
    EXPECT_NE(open.CurrentOfferId(), model);
}

// A weight window that records what it was asked to show.
class RecordingWeightWindow final : public QWidget, public DocumentWeightWindow {
public:
    using QWidget::QWidget;
    // Records are appended rather than overwritten, so a test can see both how often the window
    // was used and with what.
    void ShowDocumentWeight(std::int32_t number, const QString& name, std::uint8_t offer) override {
        shown.push_back({number, name, offer});
    }
    struct Shown {
        std::int32_t number;
        QString name;
        std::uint8_t offer;
    };
    std::vector<Shown> shown;
};

// The list makes its weight window once and then reuses it: two commands on two offers must give
// one window with two records.
TEST_F(OfferLists, TheWeightOfTheCurrentOfferGoesToTheListsOneWeightWindow) {
    // The factory is shared by the whole program. The old one is kept and put back at the end,
    // which matters also because the new one refers to a local counter.
    const DocumentWeightWindowMaker previous = DocumentWeightWindowFactory();
    int made = 0;
    RegisterDocumentWeightWindow([&made](QWidget* owner, TVEK1Database*) -> QWidget* {
        ++made;
        return new RecordingWeightWindow(owner);
    });
    SaveOffer(QStringLiteral("A-1"), kOfferOpen, {});
    const std::int32_t second = SaveOffer(QStringLiteral("B-1"), kOfferOpen, {}, 24.0, kSecondCustomer);
    TUIL3TarjousAvoi& list = OpenList<TUIL3TarjousAvoi>(kOfferOpen);
    list.MenuNPaino->trigger();
    ASSERT_TRUE(list.GotoOffer(second));
    list.MenuNPaino->trigger();
    // The recording class has no Q_OBJECT macro, so qobject_cast cannot tell it apart and
    // dynamic_cast is used.
    auto* window = dynamic_cast<RecordingWeightWindow*>(list.WeightWindow.data());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(made, 1);
    ASSERT_EQ(window->shown.size(), 2u);
    // The number handed over is the offer's record id, not the offer number B-1.
    EXPECT_EQ(window->shown[1].number, second);
    EXPECT_EQ(window->shown[1].name, "Toinen Oy");
    EXPECT_EQ(window->shown[1].offer, 1);
    // Closing, it tells the list, which forgets it.
    SendWindowMessage(&list, UM_CHILDCLOSED, ListWindowId::TUIR3Myynpaino);
    // If the list kept the window after this message, the next command would use one that has
    // closed.
    EXPECT_EQ(list.WeightWindow, nullptr);
    QApplication::processEvents();
    RegisterDocumentWeightWindow(previous);
}

// Prospects have no customer id to filter by. What ties their offers together is the name row they
// share, not the spelling of the name.
TEST_F(OfferLists, AProspectsOffersAreThoseThatShareItsNameRow) {
    std::int32_t nameId = 0;
    for (const char* number : {"M-1", "M-2"}) {
        CBUS3Tarjous business(std::make_unique<TDB3Tarjous>(&database(), true));
        DO3Tarjous& offer = *business.Offer();
        offer.TARJOUSNO = QString::fromLatin1(number);
        offer.NameVersion->NIMI = QStringLiteral("Mahdollinen Oy");
        // For M-1 this is 0. After its save the field is read back into nameId, so M-2 is saved
        // with the id of M-1's name row and both offers point to it.
        offer.NameVersion->SIDOSNIMIID = nameId;
        ASSERT_EQ(business.PrepareSave(0, kOfferOpen), 0);
        ASSERT_EQ(business.Save(1), 0);
        nameId = offer.NameVersion->SIDOSNIMIID;
    }
    // An offer of a real customer, there to show that the view leaves it out.
    SaveOffer(QStringLiteral("A-1"), kOfferOpen, {});
    TUIL3TarjousAvoi& list = OpenList<TUIL3TarjousAvoi>(kOfferOpen);
    ASSERT_TRUE(list.GotoOfferNumber(QStringLiteral("M-2")));
    list.MenuNAsiakas->trigger();
    EXPECT_EQ(NumbersShown(list), (std::vector<QString>{QStringLiteral("M-1"), QStringLiteral("M-2")}));
    EXPECT_EQ(list.windowTitle(), "Avoimet tarjoukset Mahdollinen Oy");
}

TEST_F(OfferLists, AllAfterAHandlerFilterShowsEveryOfferOfTheStateAgain) {
    DO3Henkkunta person;
    // The id is fixed here because the first offer below refers to it as its handler; A-2 gets
    // none.
    person.RecordId = 77;
    person.TUNNUS = QStringLiteral("KK");
    person.SUKUNIMI = QStringLiteral("Käsittelijä");
    person.ETUNIMET = QStringLiteral("Kaisa");
    TDB3Henkkunta staff(&database(), true);
    ASSERT_EQ(staff.AppendObject(&person), 0);
    SaveOffer(QStringLiteral("A-1"), kOfferOpen, {}, 24.0, kCustomer, person.RecordId);
    SaveOffer(QStringLiteral("A-2"), kOfferOpen, {});
    TUIL3TarjousAvoi& list = OpenList<TUIL3TarjousAvoi>(kOfferOpen);
    // The command opens a modal dialog and does not return until it closes, so the timer has to be
    // set first. It fires inside the dialog's own event loop, fills in the staff code and accepts.
    QTimer::singleShot(0, [] {
        auto* prompt = qobject_cast<TUIP3Henkvalinta*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        prompt->EditHenkilo->setText(QStringLiteral("KK"));
        prompt->accept();
    });
    list.MenuNKasittelija->trigger();
    EXPECT_EQ(NumbersShown(list), std::vector<QString>{QStringLiteral("A-1")});
    EXPECT_EQ(list.windowTitle(), "Avoimet tarjoukset Käsittelijä Kaisa");
    GridModel* model = list.GridForm->source();
    // The grid shows the surname alone, while the caption above has surname and first name.
    EXPECT_EQ(model->data(model->index(0, 4)).toString(), "Käsittelijä");
    list.MenuNKaikki->trigger();
    EXPECT_EQ(NumbersShown(list).size(), 2u);
    EXPECT_EQ(list.windowTitle(), "Avoimet tarjoukset");
}

TEST(OfferListRegistration, TheMainMenuCanOpenEachListWithItsIndexAndState) {
    // Setting the registrations returns the old ones. Starting from an empty set proves that the
    // entries found below come from InitOfferListWindows; the old set goes back at the end.
    const MenuRegistrations saved = SetMenuRegistrations({});
    InitOfferListWindows();
    for (const int id :
         {ListWindowId::TUIL3TarjousAvoi, ListWindowId::TUIL3TarjousKast, ListWindowId::TUIL3TarjousPohj}) {
        const MenuWindowClass* windowClass = FindMenuWindowClass(id);
        ASSERT_NE(windowClass, nullptr) << id;
        // The steps are bit flags, so each one is tested with a mask and other flags may be set as
        // well.
        EXPECT_NE(windowClass->steps & MenuStep::OpenWithIndex, 0u) << id;
        EXPECT_NE(windowClass->steps & MenuStep::ShowState, 0u) << id;
    }
    SetMenuRegistrations(saved);
}

// The filter object remembers choices between calls, so the order of the calls below is part of
// the test: each result depends on what was chosen before it.
TEST(OfferListFilterTest, EachViewKeepsTheStateAndWhatTheCommandsSay) {
    OfferListFilter filter(kOfferOpen);
    OfferFilter f = filter.ForOfferDates(45000, 45010);
    EXPECT_EQ(f.state, kOfferOpen);
    EXPECT_EQ(f.offerDateFrom, 45000);
    EXPECT_EQ(f.offerDateTo, 45010);

    // Choosing a handler starts a new view: the offer dates of the previous call are dropped from
    // the result and from the object.
    f = filter.ForHandler(7);
    EXPECT_EQ(f.handlerId, 7);
    EXPECT_EQ(f.offerDateFrom, 0);
    EXPECT_EQ(filter.OfferDateFrom(), 0);

    // The chosen handler goes with the customer and the date views.
    f = filter.ForCustomer(0, 12);
    EXPECT_EQ(f.handlerId, 7);
    // Party 0 together with a name row is the prospect's case: the offers are then found by name
    // row 12.
    EXPECT_EQ(f.partyId, 0);
    EXPECT_EQ(f.nameVersionId, 12);
    f = filter.ForFollowUpDates(45001, 0);
    EXPECT_EQ(f.handlerId, 7);
    // Unlike the handler, the customer is not carried over into a date view.
    EXPECT_EQ(f.partyId, 0);
    EXPECT_EQ(f.stateDateFrom, 45001);
    EXPECT_EQ(filter.FollowUpFrom(), 45001);

    f = filter.All();
    // With the handler and dates forgotten, the condition is the list's state alone.
    EXPECT_EQ(OfferFilterText(f), "(TILA = 20)");
    EXPECT_EQ(filter.HandlerId(), 0);
    EXPECT_EQ(filter.FollowUpFrom(), 0);
}

} // namespace
} // namespace orvel::test
