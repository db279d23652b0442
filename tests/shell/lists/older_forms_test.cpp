/*
 * Drives the older list windows over the TESTI table through key, mouse and window events.
 * TestiGrid is a list with an edit dialog, TestiChoice a list of chosen rows, and TestiSplit a
 * list inside a splitter, with one subclass for choosing rows and one for printing totals.
 * PrepareTable() sets the table and the columns, and the dialog of TestiGrid exchanges its values
 * with the current record through ShowRecordInEditor() and StoreEditorToRecord(). Results are read
 * from the recorders, the stored names, the cursor state and the messages that reach the owner.
 */
#include "core/dataset_busy.h"
#include "core/message_presenter.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "shell/lists/grid_print.h"
#include "shell/lists/older_form_editor.h"
#include "shell/lists/older_form_grids.h"
#include "shell/lists/row_choice_menu.h"
#include "tests/shell/lists/older_window_fixture.h"
#include "tests/support/key_input.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace orvel {
namespace {

using test::OlderWindowTest;
using test::TestiDefinitions;

// The cut goes by character code, not by alphabet: 127 and [ still start a text search, while Ä,
// with code 196, starts none.
TEST(OlderTypedKeys, DigitsAndTheLowerHalfFromASearchTheUpperHalfDoesNot) {
    struct Case {
        char16_t typed;
        TypedKey starts;
    };
    const Case cases[] = {
        {u'0', TypedKey::Digit},  {u'9', TypedKey::Digit}, {u'A', TypedKey::Letter}, {u'z', TypedKey::Letter},
        {u'[', TypedKey::Letter}, {127, TypedKey::Letter}, {u'@', TypedKey::Other},  {u' ', TypedKey::Other},
        {u'Ä', TypedKey::Other},  {u'ö', TypedKey::Other}, {u'å', TypedKey::Other},  {u'€', TypedKey::Other},
    };
    // A failure prints the code as a number, because a character such as 127 has no visible form.
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyOlderTypedKey(QChar(c.typed)), c.starts) << int(c.typed);
}

// The edit dialog of TESTI: the id and the name.
class TestiEditor : public TVEKEditdb {
public:
    TestiEditor(QWidget* owner, std::uint8_t newMode) : TVEKEditdb(owner, newMode, 0) {
        auto* layout = new QVBoxLayout(TabSivu1);
        EditId = new QLineEdit(TabSivu1);
        EditId->setObjectName("EditId");
        EditNimi = new QLineEdit(TabSivu1);
        EditNimi->setObjectName("EditNimi");
        layout->addWidget(EditId);
        layout->addWidget(EditNimi);
    }
    std::uint8_t IsModified() override { return EditId->isModified() || EditNimi->isModified() ? 1 : 0; }
    // An emptied dialog must not count as changed input, so the modified flags are cleared with
    // the texts, and the caption is brought in line with the empty fields.
    std::uint8_t ClearFields() override {
        EditId->clear();
        EditNimi->clear();
        ClearModified();
        UpdateCaption();
        return 1;
    }
    // Empty or non-numeric text becomes 0 in toInt() and is refused like a negative id.
    std::uint8_t ValidateFields() override { return EditId->text().toInt() > 0 ? 1 : 0; }
    void ClearModified() override {
        EditId->setModified(false);
        EditNimi->setModified(false);
    }
    void FocusFirstField() override { EditId->setFocus(); }
    void UpdateCaption() override { setWindowTitle("Tuote : " + EditId->text() + " " + EditNimi->text()); }

    void Type(const QString& id, const QString& name) {
        EditId->setText(id);
        EditNimi->setText(name);
        // The flag is raised last, because setText clears it.
        EditId->setModified(true);
    }

    QLineEdit* EditId;
    QLineEdit* EditNimi;
};

// The least grid list over TESTI: searches are recorded, the editor is TestiEditor.
class TestiGrid : public TVEKPXGrid {
public:
    TestiGrid(QWidget* owner, TVEK1Database* database) : TVEKPXGrid(owner, Settings().SalesAlias, database, 33) {
        // The title begins both the delete question and the message about a duplicate key, as in
        // "Tuote on jo olemassa !!!".
        RecordTitle = "Tuote";
        setWindowTitle("Testit");
        // Called here and not in the base constructor, so that the overrides of this class,
        // PrepareTable() among them, are the ones reached.
        OpenTableForm();
    }

    void PrepareTable(const QString&) override {
        // The definitions and the name have to be in place before CreateTable(), which makes the
        // table from them.
        TableForm->Definitions = TestiDefinitions();
        TableForm->SetTableName("TESTI");
        // Only a missing table is created, so rows stored before the list was opened are kept.
        if (!TableForm->Exists())
            TableForm->CreateTable();
        // The columns are added only to an empty model, so preparing the table again does not
        // double them.
        if (DtsrcForm->columnCount() == 0) {
            AddGridColumn(test::Column("Id", "Koodi", 6));
            AddGridColumn(test::Column("Nimi", "Nimi", 20));
        }
    }
    // editor_ also tells whether a dialog is open: a second request returns at once, and
    // IsRefreshBlocked() answers 1 meanwhile. It is set before RunEditor(), whose callbacks use
    // it, and reset before RefreshIfIdle(), which would otherwise find the refresh blocked.
    void OpenEditor(std::uint8_t isNew) override {
        if (editor_)
            return;
        editor_ = std::make_unique<TestiEditor>(this, isNew);
        RunEditor(*editor_, isNew);
        editor_.reset();
        RefreshIfIdle();
    }
    // Needs an open dialog, since editor_ is used without a test. The values just loaded are the
    // starting point for later changes, so the flags are cleared after them.
    int ShowRecordInEditor() override {
        editor_->EditId->setText(QString::number(TableForm->FieldByName("Id").AsInteger()));
        editor_->EditNimi->setText(TableForm->FieldByName("Nimi").AsString());
        editor_->ClearModified();
        editor_->UpdateCaption();
        return 0;
    }
    // Only the fields of the record are filled here; nothing is posted, so storing the record is
    // left to the caller.
    int StoreEditorToRecord() override {
        TableForm->FieldByName("Id").SetInteger(editor_->EditId->text().toInt());
        TableForm->FieldByName("Nimi").SetString(editor_->EditNimi->text());
        return 0;
    }
    // With no dialog open the answer is 0; the test of editor_ comes first so that a null pointer
    // is not followed.
    std::uint8_t IsNewRecord() override { return editor_ && editor_->GetNewMode() == 1 ? 1 : 0; }
    // Empties the dialog for the next new record, which the test of added rows sees as an empty id
    // field.
    void AfterInsert() override { editor_->ClearFields(); }
    void AfterSave() override { editor_->FocusFirstField(); }
    std::uint8_t IsRefreshBlocked() override { return editor_ ? 1 : 0; }
    void SearchByCode() override { searches.push_back("code:" + SearchSeed); }
    void SearchByName() override { searches.push_back("name:" + SearchSeed); }

    std::vector<QString> searches;

private:
    std::unique_ptr<TestiEditor> editor_;
};

class OlderListTest : public OlderWindowTest {
protected:
    std::unique_ptr<TestiGrid> Open(const std::vector<std::pair<int, QString>>& rows, QWidget* owner = nullptr) {
        // Without rows the fixture is left alone, and PrepareTable() creates the table if it is
        // missing.
        if (!rows.empty())
            older.on.AddRows(rows);
        auto list = std::make_unique<TestiGrid>(owner, older.db());
        list->show();
        return list;
    }
    // The name is read from the cursor, not from the grid, so a test can check separately that the
    // two agree.
    static QString CurrentName(TestiGrid& list) { return list.TableForm->FieldByName("Nimi").AsString(); }
};

TEST_F(OlderListTest, TypedKeysSearchEnterOpensTheRowF8PrintsAtOnce) {
    auto list = Open({{1, "Banaani"}, {2, "Kiivi"}});
    test::TypeText(list->GridForm, "2Aä-");
    EXPECT_EQ(list->searches, (std::vector<QString>{"code:2", "name:A"})) << "Ä and - start nothing";
    list->MenuHHae->trigger();
    EXPECT_EQ(list->searches.back(), "code:");

    // F8 prints without a dialog, the first menu item with one, and the second as a preview; the
    // recorded modes keep this order.
    test::PressKey(list->GridForm, Qt::Key_F8);
    list->MenuTTulosta->trigger();
    list->MenuTEsikatselu->trigger();
    EXPECT_EQ(printer->modes,
              (std::vector<GridPrintMode>{GridPrintMode::Direct, GridPrintMode::WithDialog, GridPrintMode::Preview}));
    EXPECT_EQ(printer->titles.front(), "Testit");

    // Moving to the last row makes Kiivi the current one, so a dialog that opened on the first row
    // would be noticed.
    list->DBNavigatorLast->trigger();
    QString shown;
    OnNextModal([&](QWidget* modal) {
        shown = static_cast<TestiEditor*>(modal)->EditNimi->text();
        static_cast<TestiEditor*>(modal)->BtnPer->click();
    });
    test::PressKey(list->GridForm, Qt::Key_Return);
    EXPECT_EQ(shown, "Kiivi");
    EXPECT_EQ(list->TableForm->State(), store::CursorState::Browse) << "the row's edit ends with the dialog";
}

// A double click on a row, like Enter, edits that row: never a new one.
TEST_F(OlderListTest, ListConformanceDoubleClickAndEnterEditTheCurrentRow) {
    auto list = Open({{1, "Banaani"}, {2, "Kiivi"}});
    for (const bool doubleClick : {true, false}) {
        // Each round starts again from the last row, so both ways of opening must show Kiivi.
        list->DBNavigatorLast->trigger();
        // The start value differs from the expected 0, so a dialog that never opens fails the
        // check instead of passing as an edit.
        int mode = -1;
        QString shown;
        OnNextModal([&](QWidget* modal) {
            auto* editor = static_cast<TestiEditor*>(modal);
            mode = editor->GetNewMode();
            shown = editor->EditNimi->text();
            editor->BtnPer->click();
        });
        if (doubleClick) {
            DataGrid* grid = list->GridForm;
            // Row 1 is Kiivi. The rectangle of an item is given in viewport coordinates, and an
            // item view gets its mouse events through the viewport, so the event is aimed there
            // and not at the grid.
            const QPoint at = grid->visualRect(grid->model()->index(1, 0)).center();
            QMouseEvent event(QEvent::MouseButtonDblClick, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(grid->viewport(), &event);
        } else {
            test::PressKey(list->GridForm, Qt::Key_Return);
        }
        EXPECT_EQ(mode, 0) << (doubleClick ? "double click" : "Enter");
        EXPECT_EQ(shown, "Kiivi") << (doubleClick ? "double click" : "Enter");
    }
}

TEST_F(OlderListTest, ABusyListCannotBeClosedAndHidesWithoutTellingItsOwner) {
    test::RecordingOwner owner;
    auto list = Open({{1, "Banaani"}}, &owner);
    list->Busy = 1;
    // While Busy is 1, both close commands leave the window as it is.
    list->MenuTSulje->trigger();
    list->TBSulje->trigger();
    EXPECT_TRUE(list->isVisible());
    // A direct close() does hide the busy window, but no UM_CHILDCLOSED may follow.
    list->close();
    EXPECT_FALSE(list->isVisible());
    QCoreApplication::sendPostedEvents(&owner);
    EXPECT_TRUE(owner.messages.empty()) << "the owner keeps the window in its slot";

    list->Busy = 0;
    list->show();
    list->MenuTSulje->trigger();
    EXPECT_FALSE(list->isVisible());
    QCoreApplication::sendPostedEvents(&owner);
    ASSERT_EQ(owner.messages.size(), 1u);
    // Only the second closing is reported, and the message carries 33, the number that TestiGrid
    // gives to its base constructor.
    EXPECT_EQ(owner.messages[0], std::make_pair(int(UM_CHILDCLOSED), 33));
}

TEST_F(OlderListTest, CommandsFollowTheRowsAndDeleteAsksWithTheRecordTitle) {
    auto list = Open({});
    EXPECT_TRUE(list->MenuMLisaa->isEnabled());
    for (QAction* off : {list->MenuMMuuta, list->MenuMPoista, list->MenuHHae, list->TBHae, list->TBMuuta,
                         list->MenuTTulosta, list->TBTulosta, list->MenuHyvaksy})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    list->MenuMPoista->trigger();
    EXPECT_EQ(presenter.count(), 0) << "nothing to delete, nothing asked";
    EXPECT_EQ(list->DeleteDone, 0);

    // The rows go into the store past the open list, so it shows them and enables its commands
    // only after a refresh.
    older.on.AddRows({{1, "Banaani"}, {2, "Kiivi"}});
    list->RefreshIfIdle();
    EXPECT_TRUE(list->MenuMPoista->isEnabled());
    EXPECT_TRUE(list->MenuTTulosta->isEnabled());
    EXPECT_FALSE(list->MenuHyvaksy->isEnabled()) << "not a picker";

    presenter.Answer(kResultNo);
    list->MenuMPoista->trigger();
    EXPECT_EQ(presenter.last().text, "Tuote ollaan poistamassa\nOletko varma ?");
    EXPECT_EQ(list->DeleteDone, 0);
    presenter.Answer(kResultYes);
    list->MenuMPoista->trigger();
    // DeleteDone is 1 only after a delete that was carried out; an empty list and the answer No
    // both leave it at 0.
    EXPECT_EQ(list->DeleteDone, 1);
    EXPECT_EQ(StoredNames(), (std::vector<QString>{"Kiivi"}));
    EXPECT_EQ(list->DtsrcForm->rowCount(), 1);
}

TEST_F(OlderListTest, TheEditorAddsRowsChangesOneAndADuplicateKeyIsRefusedAndDiscarded) {
    auto list = Open({{5, "Omena"}});
    int duplicateAnswer = -1;
    // One dialog takes the whole run: two new rows, a refused one, its correction and the closing.
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TestiEditor*>(modal);
        editor->Type("1", "Banaani");
        editor->BtnTalt->click();
        EXPECT_TRUE(editor->EditId->text().isEmpty()) << "cleared for the next record";
        editor->Type("2", "Kiivi");
        editor->BtnTalt->click();
        editor->Type("5", "Toinen omena");
        // The message goes straight to the list, because a click on the button would not give back
        // the answer that is checked below.
        duplicateAnswer = SendWindowMessage(list.get(), UM_SAVERECORD);
        EXPECT_EQ(list->ErrorFlag, 1);
        EXPECT_EQ(list->TableForm->State(), store::CursorState::Browse) << "the refused record is discarded";
        EXPECT_EQ(editor->EditNimi->text(), "Toinen omena") << "the input stays for a correction";
        // Id 6 is free, so the same name is now accepted: it was the key that was refused, not the
        // text.
        editor->Type("6", "Toinen omena");
        editor->BtnTalt->click();
        editor->BtnPer->click();
    });
    list->MenuMLisaa->trigger();
    EXPECT_EQ(duplicateAnswer, 1);
    EXPECT_EQ(presenter.last().text, "Tuote on jo olemassa !!!");
    EXPECT_EQ(list->ErrorFlag, 0) << "cleared by the refresh after the dialog";
    EXPECT_EQ(list->TableForm->State(), store::CursorState::Browse);
    EXPECT_EQ(StoredNames(), (std::vector<QString>{"Banaani", "Kiivi", "Omena", "Toinen omena"}));

    // Change the first row, move on with F3, and store the second.
    list->DBNavigatorFirst->trigger();
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TestiEditor*>(modal);
        EXPECT_EQ(editor->EditNimi->text(), "Banaani");
        editor->EditNimi->setText("Banaanit");
        editor->EditNimi->setModified(true);
        // The question comes up during the key press, so its answer has to be ready before it.
        presenter.Answer(kResultYes); // store the changes before moving
        test::PressKey(editor->EditNimi, Qt::Key_F3);
        // Kiivi follows Banaani in name order; the change to the first row has been stored on the
        // way.
        EXPECT_EQ(editor->EditNimi->text(), "Kiivi");
        editor->EditNimi->setText("Kiivit");
        editor->EditNimi->setModified(true);
        // Storing a changed record ends the dialog, so the handler does not click BtnPer.
        editor->BtnTalt->click();
    });
    list->MenuMMuuta->trigger();
    EXPECT_EQ(StoredNames(), (std::vector<QString>{"Banaanit", "Kiivit", "Omena", "Toinen omena"}));
    EXPECT_EQ(list->TableForm->State(), store::CursorState::Browse);
}

TEST_F(OlderListTest, SearchesLocateAndATextSearchThatMissesStepsBackOneRow) {
    auto list = Open({{1, "Banaani"}, {2, "Kiivi"}, {3, "Omena"}, {4, "Persikka"}});
    EXPECT_TRUE(list->LocateInt("Id", 3));
    EXPECT_EQ(CurrentName(*list), "Omena");
    // Omena is third both by id and by name, and rows count from 0, which gives 2.
    EXPECT_EQ(list->DtsrcForm->CurrentRow(), 2) << "the grid follows";
    // Mode 4 ignores case but compares the whole text, while mode 5 is content with the beginning,
    // so PERS finds Persikka.
    EXPECT_TRUE(list->LocateText("Nimi", "kiivi", 4));
    EXPECT_FALSE(list->LocateText("Nimi", "kii", 4)) << "mode 4 wants the whole key";
    EXPECT_TRUE(list->LocateText("Nimi", "PERS", 5));
    EXPECT_EQ(CurrentName(*list), "Persikka");

    list->LocateInt("Id", 1);
    // This search finds the text inside a name as well: "men" stands in the middle of Omena.
    EXPECT_TRUE(list->SearchFieldText("Nimi", "men"));
    EXPECT_EQ(CurrentName(*list), "Omena");
    EXPECT_EQ(presenter.count(), 0);

    // A miss from row 3: back to row 3, then one row up, and message 10.
    EXPECT_FALSE(list->SearchFieldText("Nimi", "luumu"));
    EXPECT_EQ(CurrentName(*list), "Kiivi");
    EXPECT_EQ(presenter.last().text, "Haetavaa tietoa ei löydy !!!");
    list->LocateInt("Id", 1);
    EXPECT_FALSE(list->SearchFieldText("Nimi", "luumu"));
    EXPECT_EQ(CurrentName(*list), "Banaani") << "no row above the first";

    // A batch run keeps its row.
    list->LocateInt("Id", 2);
    {
        // Last() moves the cursor to Persikka inside the scope. When the scope ends, the row that
        // was current before it comes back, and the grid shows the same row.
        DatasetBusyScope busy(list->BusyDataset());
        list->TableForm->Last();
    }
    EXPECT_EQ(CurrentName(*list), "Kiivi");
    EXPECT_EQ(list->DtsrcForm->CurrentRow(), 1);
}

TEST_F(OlderListTest, APickerShowsHyvaksyAcceptsWithSpaceAndClosesWhenItLosesActivation) {
    test::RecordingOwner owner;
    auto list = Open({{1, "Banaani"}}, &owner);
    // The two numbers are told apart here: 217 comes back in the message of acceptance, while the
    // closing message carries the window's own number, 33.
    list->SetPickMode(1, 217);
    list->UpdateMenuState();
    EXPECT_TRUE(list->TBHyvaksy->isVisible());
    EXPECT_TRUE(list->MenuHyvaksy->isVisible());
    EXPECT_TRUE(list->Separator6->isVisible());
    EXPECT_TRUE(list->MenuHyvaksy->isEnabled());
    // A picker of this kind hides its print commands instead of only disabling them.
    for (QAction* hidden : {list->TBTulosta, list->MenuTTulosta, list->MenuTEsikatselu, list->MenuTN1})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();

    test::PressKey(list->GridForm, Qt::Key_Space);
    // The owner gets posted messages, so they must be delivered before they can be counted.
    QCoreApplication::sendPostedEvents(&owner);
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0], std::make_pair(int(UM_PICKACCEPTED), 217));

    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(list.get(), &deactivate);
    EXPECT_FALSE(list->isVisible());
    QCoreApplication::sendPostedEvents(&owner);
    EXPECT_EQ(owner.messages.back(), std::make_pair(int(UM_CHILDCLOSED), 33));
}

// The least list of chosen rows over TESTI.
class TestiChoice : public TVEKPXGridval {
public:
    TestiChoice(QWidget* owner, TVEK1Database* database) : TVEKPXGridval(owner, Settings().SalesAlias, database, 35) {
        OpenTableForm();
    }
    // Unlike TestiGrid this list does not create a missing table, so the test stores its rows
    // before it constructs the list.
    void PrepareTable(const QString&) override {
        TableForm->Definitions = TestiDefinitions();
        TableForm->SetTableName("TESTI");
        AddGridColumn(test::Column("Nimi", "Nimi", 20));
    }
};

TEST_F(OlderListTest, RowsAreChosenWithSpaceAndTheMenuAndPaintedGreen) {
    older.on.AddRows({{1, "Banaani"}, {2, "Kiivi"}, {3, "Omena"}});
    test::RecordingOwner owner;
    TestiChoice list(&owner, older.db());
    list.show();
    EXPECT_TRUE(list.TBCustom2->isVisible());
    EXPECT_TRUE(list.TBCustom3->isVisible());

    // Space works as a switch: the first press chooses the row and the second drops it. The menu
    // items further down each work in one direction only, so repeating them changes nothing.
    test::PressKey(list.GridForm, Qt::Key_Space);
    EXPECT_TRUE(list.IsRowSelected(0));
    // The colour is asked from the model's background role, so nothing needs to be painted to
    // check it.
    EXPECT_EQ(list.DtsrcForm->data(list.DtsrcForm->index(0, 0), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0, 128, 0));
    test::PressKey(list.GridForm, Qt::Key_Space);
    EXPECT_FALSE(list.IsRowSelected(0));

    list.MenuVValitse->trigger();
    list.MenuVValitse->trigger();
    EXPECT_TRUE(list.IsRowSelected(0)) << "choosing a chosen row keeps it";
    list.MenuVValpois->trigger();
    list.MenuVValpois->trigger();
    EXPECT_FALSE(list.IsRowSelected(0));
    list.TBCustom3->trigger();
    EXPECT_EQ(list.SelectedBookmarks().size(), 3u);
    list.MenuVPoiskaikki->trigger();
    EXPECT_TRUE(list.SelectedBookmarks().empty());

    // Enter opens nothing here; in pick mode Space both accepts and chooses.
    test::PressKey(list.GridForm, Qt::Key_Return);
    EXPECT_EQ(list.TableForm->State(), store::CursorState::Browse);
    list.SetPickMode(1, 35);
    list.UpdateMenuState();
    // All choices were dropped above, so one press of Space turns row 0 on and at the same time
    // posts the acceptance.
    test::PressKey(list.GridForm, Qt::Key_Space);
    EXPECT_TRUE(list.IsRowSelected(0));
    QCoreApplication::sendPostedEvents(&owner);
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0], std::make_pair(int(UM_PICKACCEPTED), 35));
}

// The least split list over TESTI: the grid in the first section.
class TestiSplit : public TVEKPXSplit {
public:
    TestiSplit(QWidget* owner, TVEK1Database* database) : TVEKPXSplit(owner, Settings().SalesAlias, database, 36) {
        OpenTableForm();
    }
    void PrepareTable(const QString&) override {
        TableForm->Definitions = TestiDefinitions();
        TableForm->SetTableName("TESTI");
        AddGridColumn(test::Column("Id", "Koodi", 6));
        AddGridColumn(test::Column("Nimi", "Nimi", 40));
    }
    // No editor is opened on the split lists in these tests, so this and the following overrides
    // give fixed answers.
    int ShowRecordInEditor() override { return 0; }
    int StoreEditorToRecord() override { return 0; }
    std::uint8_t IsNewRecord() override { return 0; }
    void AfterInsert() override {}
    void AfterSave() override {}
    std::uint8_t IsRefreshBlocked() override { return 0; }
};

// A split list whose rows are chosen, as the stage lists choose theirs.
class TestiChosenSplit : public TestiSplit, public RowChoiceMenu {
public:
    // The list itself must be complete before the menu and the buttons can be added to it, so the
    // RowChoiceMenu part starts out empty and is assigned here. The qualified operator assigns
    // that part alone and leaves the list part untouched.
    TestiChosenSplit(QWidget* owner, TVEK1Database* database) : TestiSplit(owner, database) {
        GridForm->SetMultiSelect(true);
        RowChoiceMenu::operator=(AddGridRowChoice(*this));
    }
};

TEST_F(OlderListTest, TheChoiceMenuAndButtonsChooseInTheListsOwnGrid) {
    older.on.AddRows({{1, "Banaani"}, {2, "Kiivi"}, {3, "Omena"}});
    TestiChosenSplit list(nullptr, older.db());
    list.show();
    const QList<QAction*> menus = list.menuBar()->actions();
    const qsizetype accept = menus.indexOf(list.MenuHyvaksy);
    // indexOf() gives -1 for an action that is not in the bar, and 0 would leave no menu before
    // it, so at least 1 is required before accept - 1 is used as an index.
    ASSERT_GE(accept, 1);
    EXPECT_EQ(menus[accept - 1], list.MenuValitse->menuAction()) << "just before H&yväksy";
    EXPECT_EQ(list.MenuValitse->objectName(), "MenuValitse");
    // Name and caption are joined, so one comparison covers the items, their order and their
    // mnemonics.
    QStringList items;
    for (const QAction* item : list.MenuValitse->actions())
        items << item->objectName() + u':' + item->text();
    EXPECT_EQ(items, QStringList({"MenuVValinta:&Valitse", "MenuVValkaikki:V&alitse kaikki",
                                  "MenuVValpois:&Poista valinta", "MenuVPoiskaikki:P&oista kaikki valinnat"}));
    for (const auto& [button, caption] : {std::pair{list.TBCustom2, "Valitse"}, {list.TBCustom3, "Valitse kaikki"}}) {
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->toolTip(), caption);
        EXPECT_TRUE(button->isVisible());
    }

    // Choosing the current row twice keeps it chosen; the menu item drops it.
    for (QAction* choose : {list.MenuVValinta, list.TBCustom2}) {
        SCOPED_TRACE(choose->objectName().toStdString());
        choose->trigger();
        choose->trigger();
        EXPECT_TRUE(list.DtsrcForm->IsRowSelected(0));
        // A count of 1 after two choices shows that the row was not entered a second time.
        EXPECT_EQ(list.DtsrcForm->SelectedBookmarks().size(), 1u);
        list.MenuVValpois->trigger();
        EXPECT_FALSE(list.DtsrcForm->IsRowSelected(0));
    }
    // The menu item and the button are checked alike: each must choose all three rows, and
    // clearing in between gives both the same start.
    for (QAction* chooseAll : {list.MenuVValkaikki, list.TBCustom3}) {
        SCOPED_TRACE(chooseAll->objectName().toStdString());
        chooseAll->trigger();
        EXPECT_EQ(list.DtsrcForm->SelectedBookmarks().size(), 3u);
        list.MenuVPoiskaikki->trigger();
        EXPECT_TRUE(list.DtsrcForm->SelectedBookmarks().empty());
    }
}

// What a list handed to the printing of its grid, and through which call.
class WholeRequestPrinter : public GridPrintFactory {
public:
    // The request is copied, so it can be examined after the printing call has returned. The
    // objects it points to are not copied, so the list must still exist then. The flag tells which
    // of the two calls was made.
    void PrintGridList(const GridPrintRequest& request) override { printed.push_back({request, false}); }
    void PrintGridListWithTotals(const GridPrintRequest& request) override { printed.push_back({request, true}); }
    void ExportGridListToXls(const GridPrintRequest&, const QString&) override {}
    std::vector<std::pair<GridPrintRequest, bool>> printed;
};

// A split list that prints its grid with totals, as the receivables and
// payables lists do.
class TestiTotalsSplit : public TestiSplit {
public:
    using TestiSplit::PrintGridWithTotals;
    using TestiSplit::TestiSplit;
};

TEST_F(OlderListTest, TheGridPrintsAsTheWindowSaysWithOrWithoutTotals) {
    std::unique_ptr<GridPrintFactory> owned = std::make_unique<WholeRequestPrinter>();
    // The plain pointer is taken before the ownership moves to the installed factory.
    auto* recorder = static_cast<WholeRequestPrinter*>(owned.get());
    std::unique_ptr<GridPrintFactory> previous = InstallGridPrintFactory(std::move(owned));
    {
        // No rows have been added yet, so both ways of printing must stop before they reach the
        // factory.
        TestiTotalsSplit empty(nullptr, older.db());
        empty.PrintList();
        empty.PrintGridWithTotals(nullptr, {2, 0, 0, 0, 0, 0});
        EXPECT_TRUE(recorder->printed.empty()) << "an empty list prints nothing";
    }
    older.on.AddRows({{1, "Banaani"}, {2, "Kiivi"}});
    TestiTotalsSplit list(nullptr, older.db());
    list.setWindowTitle(QStringLiteral("Hedelmät"));
    list.PrintList();
    // The action passed first decides the mode: with the preview item the request arrives as
    // Preview, as the table below expects.
    list.PrintGridWithTotals(list.MenuTEsikatselu, {2, 0, 0, 0, 0, 0}, QStringLiteral("Kaikki"));
    // Installing the previous factory hands the recorder back to owned, which keeps it alive for
    // the checks below.
    owned = InstallGridPrintFactory(std::move(previous));

    ASSERT_EQ(recorder->printed.size(), 2u);
    // A plain print leaves all six totals at 0 and the subtitle empty; the second call must pass
    // both on unchanged.
    const struct {
        bool withTotals;
        GridPrintMode mode;
        std::array<int, 6> totals;
        const char* subtitle;
    } expected[] = {
        {false, GridPrintMode::Direct, {}, ""},
        {true, GridPrintMode::Preview, {2, 0, 0, 0, 0, 0}, "Kaikki"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& [request, withTotals] = recorder->printed[i];
        EXPECT_EQ(withTotals, expected[i].withTotals);
        EXPECT_EQ(request.mode, expected[i].mode);
        EXPECT_EQ(request.totals, expected[i].totals);
        EXPECT_EQ(request.subtitle, expected[i].subtitle);
        EXPECT_EQ(request.title, "Hedelmät");
        // These pointers must lead to the list's own objects, since the printing reads the rows
        // through them.
        EXPECT_EQ(request.owner, &list);
        EXPECT_EQ(request.grid, list.GridForm);
        EXPECT_EQ(request.model, list.DtsrcForm);
        EXPECT_EQ(request.dataSet, list.TableForm.get());
    }
}

TEST_F(OlderListTest, TheGridFitsItsColumnsAndShrinksWithItsWindow) {
    older.on.AddRows({{1, "Banaani"}});
    // The row is already stored, so no rows are given here and none is added twice.
    auto grid = Open({});
    TestiSplit split(nullptr, older.db());
    split.show();
    // Both kinds of window are checked through their common base, which holds the grid and
    // FitWidth.
    for (OlderGridList* list : {static_cast<OlderGridList*>(grid.get()), static_cast<OlderGridList*>(&split)}) {
        const int columns = list->GridForm->columnWidth(0) + list->GridForm->columnWidth(1);
        // The cast cuts off the fraction: columns 300 wide in total give (300 + 34) * 1.0085 =
        // 336.839, so FitWidth is 336.
        EXPECT_EQ(list->FitWidth, static_cast<int>((columns + 34) * 1.0085));
    }
    // Wide, the grid is as wide as its columns; narrow, the window's width less 16.
    for (const bool wide : {true, false}) {
        // In the narrow round the window gets half of FitWidth: with 336 that is 168, which leaves
        // the grid 152.
        grid->resize(wide ? 1200 : grid->FitWidth / 2, 400);
        // The grid takes its new size as the events are handled, so they are run before measuring.
        QCoreApplication::processEvents();
        // Makes sure that the window really took a size that belongs to this round; if it had
        // refused the narrow width, the next check would test the wrong case.
        ASSERT_EQ(grid->width() - 16 > grid->FitWidth, wide) << grid->width();
        EXPECT_EQ(grid->GridForm->width(), wide ? grid->FitWidth : grid->width() - 16);
        EXPECT_EQ(grid->GridForm->height(), grid->PanelForm->height() - 8);
    }
    // The first section gets much less room than the second, so its width less 10 limits the grid
    // here, and not the width of the columns.
    split.SplitForm->setSizes({120, 600});
    split.resize(900, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(split.GridForm->width(), split.GridSection->width() - 10) << "the narrow first section wins";
    EXPECT_EQ(split.GridForm->height(), split.SplitForm->height() - 12);
}

TEST(OlderEditor, EnterActsAsTabByItsOwnFlagNotBySetting) {
    // The settings are shared by the whole program, so the old value is kept and put back for the
    // tests that follow.
    const bool saved = Settings().EnterActsAsTab;
    Settings().EnterActsAsTab = true;
    TestiEditor byFlag(nullptr, 0);
    // The setting is on, yet the editor still answers 0, so its own flag decides and BtnTalt
    // remains the default button.
    EXPECT_EQ(byFlag.GetEnterAsTab(), 0);
    EXPECT_TRUE(byFlag.BtnTalt->isDefault()) << "Enter stores";
    Settings().EnterActsAsTab = saved;
}

} // namespace
} // namespace orvel
