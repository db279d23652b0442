/*
 * Tests lists over the TESTI table that handle their records in two ways. TestiList creates a DAO
 * and opens MiddleTestiEditor on the DAO's record object, while TestiRecords holds a table
 * component of its own and deletes through its own override. Rows are put in through the fixture
 * or through the dialog, commands are triggered, and StoredNames() then tells what the store
 * holds. Answers to questions and handlers for dialogs are set before the command that needs them,
 * because both are used while the command runs.
 */
#include "core/message_presenter.h"
#include "data/frames/database.h"
#include "shell/lists/middle_form_list.h"
#include "tests/shell/lists/older_window_fixture.h"
#include "tests/support/key_input.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace orvel {
namespace {

using test::CDAO1Testi;
using test::COB1Testi;
using test::OlderWindowTest;

// The edit dialog of TESTI rows on the DAO's record object.
class MiddleTestiEditor : public TVEK2Editdb {
public:
    MiddleTestiEditor(QWidget* owner, std::uint8_t newMode, DA3OrvelObj* record) : TVEK2Editdb(owner, newMode) {
        // This base constructor takes no record, so it is set here, before Row() can be used.
        SetRecordObject(record);
        auto* layout = new QVBoxLayout(TabSivu1);
        EditId = new QLineEdit(TabSivu1);
        EditId->setObjectName("EditId");
        EditNimi = new QLineEdit(TabSivu1);
        EditNimi->setObjectName("EditNimi");
        layout->addWidget(EditId);
        layout->addWidget(EditNimi);
    }
    std::uint8_t IsModified() override { return EditId->isModified() || EditNimi->isModified() ? 1 : 0; }
    // toInt() gives 0 for empty or non-numeric text, so such input is refused together with zero
    // and negative ids.
    std::uint8_t ValidateFields() override { return EditId->text().toInt() > 0 ? 1 : 0; }
    void ClearModified() override {
        EditId->setModified(false);
        EditNimi->setModified(false);
    }
    void FocusFirstField() override { EditId->setFocus(); }
    void UpdateCaption() override { setWindowTitle("Tuote : " + EditNimi->text()); }
    void ObjectToFields() override {
        // Id 0 is shown as an empty field, which ValidateFields() refuses until a number is typed.
        EditId->setText(Row()->Id == 0 ? QString() : QString::number(Row()->Id));
        EditNimi->setText(Row()->Nimi);
    }
    void FieldsToObject() override {
        Row()->Id = EditId->text().toInt();
        Row()->Nimi = EditNimi->text();
    }
    // The cast is unchecked: the record must be a COB1Testi, as the DAO of TestiList supplies.
    COB1Testi* Row() { return static_cast<COB1Testi*>(GetRecordObject()); }

    void Type(const QString& id, const QString& name) {
        EditId->setText(id);
        EditNimi->setText(name);
        // setText clears the modified flag, so it is raised after both texts are in place. One
        // field is enough, because IsModified() is true when either is modified.
        EditNimi->setModified(true);
    }

    QLineEdit* EditId;
    QLineEdit* EditNimi;
};

// The least list over the DAO of TESTI (in name order).
class TestiList : public TVEK2Tablelist {
public:
    TestiList(QWidget* owner, TVEK1Database* database) : TVEK2Tablelist(owner, database) {
        WindowId = 217;
        setWindowTitle("Testit");
        Grid = new TVEK2FRGrid(this);
        Grid->AddGridColumn(test::Column("Nimi", "Nimi", 20));
        AttachDao();
        InitWindow();
        ShowEditing(true);
    }
    std::unique_ptr<CVEK1Dao> CreateDao() override { return std::make_unique<CDAO1Testi>(Database); }
    void OpenEditor(std::uint8_t isNew) override {
        // The dialog is handed over with its ownership, and it writes into the same record object
        // that the DAO holds.
        ShowEditor(std::make_unique<MiddleTestiEditor>(this, isNew, Dao->GetObject()));
    }
};

class MiddleListTest : public OlderWindowTest {
protected:
    std::unique_ptr<TestiList> Open(const std::vector<std::pair<int, QString>>& rows, QWidget* owner = nullptr) {
        // The rows are stored before the list exists, so OpenTable() finds them without a refresh.
        older.on.AddRows(rows);
        auto list = std::make_unique<TestiList>(owner, older.db());
        list->OpenTable();
        list->show();
        return list;
    }
    void AddThroughEditor(TestiList& list, const QString& id, const QString& name) {
        OnNextModal([id, name](QWidget* modal) {
            auto* editor = static_cast<MiddleTestiEditor*>(modal);
            editor->Type(id, name);
            editor->BtnTalt->click();
            // A dialog for new records stays open after storing, so it is closed separately.
            editor->BtnPer->click();
        });
        list.MenuMLisaa->trigger();
    }
};

TEST_F(MiddleListTest, TheListAddsChangesAndDeletesThroughItsEditorAndTheDao) {
    auto list = Open({});
    EXPECT_TRUE(list->MenuMLisaa->isEnabled());
    for (QAction* off : {list->MenuMMuuta, list->MenuMPoista, list->TBMuuta, list->TBTulosta, list->MenuTTulosta,
                         list->MenuHHae, list->MenuHyvaksy})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();

    AddThroughEditor(*list, "2", "Omena");
    AddThroughEditor(*list, "1", "Banaani");
    // Omena was added first and has the higher id, yet Banaani comes first: the order is by name.
    EXPECT_EQ(StoredNames(), (std::vector<QString>{"Banaani", "Omena"}));
    EXPECT_EQ(list->Grid->source()->rowCount(), 2);
    for (QAction* on : {list->MenuMMuuta, list->MenuMPoista, list->TBMuuta, list->TBTulosta, list->MenuHHae})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();

    // Enter opens the current row (the first by name); F3 moves on, Taltioi
    // stores and closes.
    list->DBNavigatorFirst->trigger();
    QStringList seen;
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<MiddleTestiEditor*>(modal);
        seen << editor->EditNimi->text();
        // Nothing has been changed in the dialog yet, so F3 goes to the next record without a
        // question, and the same dialog shows two names in turn.
        test::PressKey(editor->EditNimi, Qt::Key_F3);
        seen << editor->EditNimi->text();
        editor->Type("2", "Omenat");
        // No BtnPer is needed here: storing a change to an existing record closes the dialog,
        // unlike storing a new one.
        editor->BtnTalt->click();
    });
    test::PressKey(list->Grid->DBGrid, Qt::Key_Return);
    EXPECT_EQ(seen, (QStringList{"Banaani", "Omena"}));
    EXPECT_EQ(StoredNames(), (std::vector<QString>{"Banaani", "Omenat"}));
    EXPECT_EQ(list->ListTable()->State(), store::CursorState::Browse) << "no lock is left behind";

    // A second copy of id 1 is refused by the key; the dialog stays with the input.
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<MiddleTestiEditor*>(modal);
        editor->Type("1", "Toinen banaani");
        editor->BtnTalt->click();
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->EditNimi->text(), "Toinen banaani");
        // The refused input still counts as modified, so the flags are cleared before the dialog
        // is closed.
        editor->ClearModified();
        editor->BtnPer->click();
    });
    list->MenuMLisaa->trigger();
    EXPECT_EQ(presenter.last().text, "Tuote on jo olemassa !!!");
    EXPECT_EQ(StoredNames(), (std::vector<QString>{"Banaani", "Omenat"}));

    presenter.Answer(kResultNo);
    list->MenuMPoista->trigger();
    EXPECT_EQ(presenter.last().text, "Tuote ollaan poistamassa\nOletko varma ?");
    // DeleteResult is 1 after the answer No and 0 after a delete that went through.
    EXPECT_EQ(list->DeleteResult, 1);
    presenter.Answer(kResultYes);
    // The first row by name is Banaani, so Omenat is the one that remains.
    list->DBNavigatorFirst->trigger();
    list->MenuMPoista->trigger();
    EXPECT_EQ(list->DeleteResult, 0);
    EXPECT_EQ(StoredNames(), (std::vector<QString>{"Omenat"}));
    EXPECT_EQ(list->Grid->source()->rowCount(), 1);
}

TEST_F(MiddleListTest, EditingCommandsStayHiddenUntilTheListEdits) {
    older.on.AddRows({{1, "Banaani"}});
    TestiList list(nullptr, older.db());
    // The constructor of TestiList has already called ShowEditing(true), so this call must take it
    // back before the window is shown.
    list.ShowEditing(false);
    list.OpenTable();
    list.show();
    EXPECT_FALSE(list.ToolBarS1->isVisible());
    EXPECT_FALSE(list.MenuMuokkaa->menuAction()->isVisible());
    EXPECT_FALSE(list.MenuMuokkaa->isEnabled());
}

TEST_F(MiddleListTest, APickerAcceptsWithSpacePrintWaitsForTheNextMenuUpdateAndItClosesOnDeactivation) {
    test::RecordingOwner owner;
    auto list = Open({{1, "Banaani"}}, &owner);
    list->SetPickMode(217);
    EXPECT_TRUE(list->TBHyvaksy->isVisible());
    EXPECT_TRUE(list->MenuHyvaksy->isVisible());
    // SetPickMode() turns printing off, but not for good: UpdateMenuState() works the commands out
    // again and, with one row in the list, turns printing back on. Accepting stays enabled through
    // both.
    EXPECT_FALSE(list->TBTulosta->isEnabled());
    EXPECT_FALSE(list->MenuTTulosta->isEnabled());
    list->UpdateMenuState();
    EXPECT_TRUE(list->TBTulosta->isEnabled());
    EXPECT_TRUE(list->MenuTTulosta->isEnabled());
    EXPECT_TRUE(list->TBHyvaksy->isEnabled());

    test::PressKey(list->Grid->DBGrid, Qt::Key_Space);
    // Messages to the owner are posted, so they arrive only when its events are delivered.
    QCoreApplication::sendPostedEvents(&owner);
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0], std::make_pair(int(UM_PICKACCEPTED), 217));

    list->CloseOnDeactivate = 0; // this generation closes a picker whatever the flag says
    QEvent deactivate(QEvent::WindowDeactivate);
    // sendEvent() delivers at once, so a local event object is enough and the result can be
    // checked on the next line.
    QCoreApplication::sendEvent(list.get(), &deactivate);
    EXPECT_FALSE(list->isVisible());
    QCoreApplication::sendPostedEvents(&owner);
    EXPECT_EQ(owner.messages.back(), std::make_pair(int(UM_CHILDCLOSED), 217));
}

TEST_F(MiddleListTest, ATableThatCannotBeOpenedIsShownOnceAndAbortsTheOpening) {
    {
        // A table that was never created is created empty, as on a new data set.
        TestiList created(nullptr, older.db());
        EXPECT_NO_THROW(created.OpenTable());
        EXPECT_EQ(presenter.count(), 0);
    }
    TestiList list(nullptr, older.db());
    // The alias is changed after the constructor has created the DAO and before OpenTable() needs
    // the directory.
    list.Dao->GetTable()->VEKTable->DatabaseName = QStringLiteral("EIOLE"); // an alias without a directory
    // The exception comes on top of the one message already shown and adds none of its own.
    EXPECT_THROW(list.OpenTable(), SilentAbort);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_TRUE(presenter.last().text.startsWith("TESTI")) << presenter.last().text.toStdString();
}

// The least list whose subclass handles the records itself, over its own component.
class TestiRecords : public TVEK1Tablelist {
public:
    TestiRecords(QWidget* owner, TVEK1Database* database) : TVEK1Tablelist(owner), table_(database, true) {
        WindowId = 231;
        // Table points to the component of table_, a member of this class, so it must not be used
        // once that member is gone.
        Table = table_.VEKTable;
        Grid = new TVEK2FRGrid(this);
        Grid->AddGridColumn(test::Column("Nimi", "Nimi", 20));
        AttachGrid();
        InitWindow();
        ShowEditing(true);
        // The grid is loaded before the menu state is worked out, since the commands depend on
        // there being rows.
        Grid->Reload();
        UpdateMenuState();
    }
    // Members are destroyed before the base class. The grid must let go of the data set here, or
    // it would still point to a destroyed component while the base is taken down.
    ~TestiRecords() override { Grid->SetDataSet(nullptr); }
    // OpenEditor() opens nothing in this class, so there is no dialog to save from or load into.
    int SaveEditor() override { return 1; }
    int LoadEditor() override { return 1; }
    void OpenEditor(std::uint8_t) override {}
    void SetErrorFlag(std::uint8_t flag) override { table_.ErrorFlag = flag; }
    std::uint8_t GetErrorFlag() override { return table_.ErrorFlag; }
    // The title opens the delete question: on the row Kiivi it is "Rivi Kiivi".
    void GetRecordTitle(QString& title) override { title = "Rivi " + table_.GetTextField("Nimi"); }
    int DeleteCurrent() override { return table_.DeleteRecord(); }

private:
    test::TDB1ATesti table_;
};

TEST_F(MiddleListTest, AListOfItsOwnRecordsAsksWithTheRecordsTitleAndDeletesThroughTheSubclass) {
    older.on.AddRows({{1, "Banaani"}, {2, "Kiivi"}});
    TestiRecords list(nullptr, older.db());
    list.show();
    // The last row by name is Kiivi, so the question names it and Banaani is left.
    list.DBNavigatorLast->trigger();
    presenter.Answer(kResultYes);
    list.MenuMPoista->trigger();
    EXPECT_EQ(presenter.last().text, "Rivi Kiivi ollaan poistamassa\nOletko varma ?");
    EXPECT_EQ(list.DeleteResult, 0);
    EXPECT_EQ(StoredNames(), (std::vector<QString>{"Banaani"}));
    EXPECT_EQ(list.Grid->source()->rowCount(), 1);
}

} // namespace
} // namespace orvel
