/*
 * Drives a table list, its edit dialog and the picker factory from the outside: commands are
 * triggered, keys typed and window messages posted, and the tests look at what comes of it.
 * TermList creates a TermBusiness, which wraps tables in a TermDao, and TermEditor works on the
 * record object that this DAO holds. Owner and RecordingPrinter stand at the receiving ends and
 * keep what reaches them. A handler for a modal dialog is registered before the command that opens
 * the dialog.
 */
#include "core/message_presenter.h"
#include "core/scoped_override.h"
#include "data/frames/business.h"
#include "data/frames/dao.h"
#include "data/registers/register_tables_codes.h"
#include "shell/dialogs/edit_dialog.h"
#include "shell/lists/grid_print.h"
#include "shell/lists/list_window_base.h"
#include "shell/lists/picker_factory.h"
#include "shell/lists/table_list_form.h"
#include "shell/windows/window_messages.h"
#include "tests/support/key_input.h"
#include "tests/support/register_window_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvel {
namespace {

// The letter class is not the alphabet: [ belongs to it, as do ö and Å, but é does not.
TEST(TypedKeys, DigitsSearchCodesLettersSearchTextsOthersStayWithTheControl) {
    struct Case {
        char16_t typed;
        TypedKey starts;
    };
    const Case cases[] = {
        {u'7', TypedKey::Digit},  {u'0', TypedKey::Digit},  {u'A', TypedKey::Letter}, {u'z', TypedKey::Letter},
        {u'ö', TypedKey::Letter}, {u'Å', TypedKey::Letter}, {u'[', TypedKey::Letter}, {u'é', TypedKey::Other},
        {u'-', TypedKey::Other},  {u' ', TypedKey::Other},  {u'@', TypedKey::Other},  {u'€', TypedKey::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyTypedKey(QChar(c.typed)), c.starts) << QString(QChar(c.typed)).toStdString();
}

// A table list over the payment-terms table, with a one-field editor.
class TermDao : public CVEK3Dao {
public:
    using CVEK3Dao::CVEK3Dao;
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override {
        return std::make_unique<TDB3Maksehto>(database);
    }
};

class TermBusiness : public CVEK3Business {
public:
    TermBusiness() : CVEK3Business(std::make_unique<TDB3Maksehto>()) {}
    // Ownership of the table passes through to the new DAO.
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) override {
        return std::make_unique<TermDao>(std::move(table));
    }
    void AssignNewIds() override { AssignNewId(GetDao()->GetDataObject()); }
};

class TermEditor : public TVEK3Editdb {
public:
    TermEditor(QWidget* owner, std::uint8_t newMode, DA3OrvelObj* record) : TVEK3Editdb(owner, newMode, record) {
        auto* layout = new QVBoxLayout(TabSivu1);
        EditKoodi = new QLineEdit(TabSivu1);
        EditKoodi->setObjectName("EditKoodi");
        layout->addWidget(EditKoodi);
    }
    // QLineEdit::setText clears the modified flag, so filling the field from the record leaves the
    // dialog unmodified.
    std::uint8_t IsModified() override { return EditKoodi->isModified() ? 1 : 0; }
    // The answer is 1 for valid input; an empty code gives 0.
    std::uint8_t ValidateFields() override { return EditKoodi->text().isEmpty() ? 0 : 1; }
    void ClearModified() override { EditKoodi->setModified(false); }
    void FocusFirstField() override { EditKoodi->setFocus(); }
    void UpdateCaption() override { setWindowTitle("Ehto " + EditKoodi->text()); }
    void ObjectToFields() override { EditKoodi->setText(Row()->MAKSEHTOTUNNUS); }
    void FieldsToObject() override { Row()->MAKSEHTOTUNNUS = EditKoodi->text(); }
    // The cast is unchecked, so the record given to the constructor must be a DO3Maksehto.
    // CreateEditor() passes the data object of the DAO over that table.
    DO3Maksehto* Row() { return static_cast<DO3Maksehto*>(GetRecordObject()); }
    QLineEdit* EditKoodi;
};

class TermList : public TVEK3Tablelist {
public:
    explicit TermList(QWidget* owner) : TVEK3Tablelist(owner) {
        WindowId = 130;
        Grid = new TVEK3Grid(this);
        // The set-up calls stand in this constructor because virtual calls made from here reach
        // the overrides of TermList. Made inside the base constructor, they would not.
        AttachBusiness();
        InitWindow();
        SetupColumns();
    }
    std::unique_ptr<CVEK3Business> CreateBusinessObject() override { return std::make_unique<TermBusiness>(); }
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override {
        return std::make_unique<TermEditor>(this, isNew, Business->GetDao()->GetDataObject());
    }
    void SetupColumns() override {
        // Once ColumnsBuilt is no longer 0, a further call adds nothing, so the column does not
        // appear twice.
        if (ColumnsBuilt == 0)
            AddGridColumn("MAKSEHTOTUNNUS", 1, "Tunnus", 6);
    }
    // The searches are only written down. The prefix tells the two kinds apart, and an empty seed
    // leaves just the prefix.
    void SearchByCode() override { searches.push_back("code:" + SearchSeed); }
    void SearchByName() override { searches.push_back("name:" + SearchSeed); }
    std::vector<QString> searches;
};

// The owner of a list: what the list posted to it.
class Owner : public QWidget {
public:
    std::vector<std::pair<int, int>> messages;

protected:
    bool event(QEvent* event) override {
        // Window messages end here; other events must go on to QWidget, which handles showing,
        // closing and the rest.
        if (WindowMessageEvent* m = AsWindowMessage(event)) {
            messages.emplace_back(m->message(), m->wParam);
            return true;
        }
        return QWidget::event(event);
    }
};

class RecordingPrinter : public GridPrintFactory {
public:
    void PrintGridList(const GridPrintRequest& request) override {
        modes.push_back(request.mode);
        titles.push_back(request.title);
        // The rows are counted during the call, and only the latest count is kept, while modes and
        // titles grow by one entry for each print.
        rows = request.model->rowCount();
    }
    void ExportGridListToXls(const GridPrintRequest&, const QString&) override {}
    std::vector<GridPrintMode> modes;
    std::vector<QString> titles;
    int rows = 0;
};

class TableListTest : public test::RegisterWindowFixture {
protected:
    std::unique_ptr<TermList> Open(QWidget* owner = nullptr) {
        auto list = std::make_unique<TermList>(owner);
        // The print test expects this title in the request.
        list->setWindowTitle("Ehdot");
        list->OpenTableWithIndex("UNQ_MAKSEHTO");
        list->show();
        return list;
    }
    void AddThroughEditor(TermList& list, const QString& code) {
        // The handler runs inside trigger() below, while the dialog is open. It has to be
        // registered first, and it has to end with BtnPer, or the dialog would stay open and
        // trigger() would not return.
        OnNextModal([code](QWidget* modal) {
            auto* editor = static_cast<TermEditor*>(modal);
            editor->EditKoodi->setText(code);
            // setText has just cleared the flag, so it is raised by hand to make the text count as
            // typed input.
            editor->EditKoodi->setModified(true);
            editor->BtnTalt->click();
            editor->BtnPer->click();
        });
        list.MenuMLisaa->trigger();
    }
};

TEST_F(TableListTest, CommandsFollowTheRowsAndTheEditorStoresThroughTheBusinessObject) {
    auto list = Open();
    EXPECT_TRUE(list->MenuMLisaa->isEnabled());
    // These commands need a row to work on, so an empty table leaves them off while adding stays
    // on.
    for (QAction* off : {list->MenuMMuuta, list->MenuMPoista, list->MenuHHae, list->TBHae, list->MenuTTulosta})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_FALSE(list->MenuHyvaksy->isVisible());

    AddThroughEditor(*list, "10");
    AddThroughEditor(*list, "20");
    EXPECT_EQ(list->Grid->source()->rowCount(), 2);
    EXPECT_TRUE(list->MenuMMuuta->isEnabled());
    EXPECT_TRUE(list->MenuHHae->isEnabled());
    EXPECT_FALSE(list->MenuTTulosta->isEnabled()) << "no print factory installed";

    // Typing: digits search by code, letters (ö too) by name, other keys do nothing.
    test::TypeText(list->Grid->DBGrid, "7öé-");
    EXPECT_EQ(list->searches, (std::vector<QString>{"code:7", "name:ö"}));
    list->MenuHHae->trigger();
    // From the menu there is no typed character, so the seed is empty and only the prefix is
    // recorded.
    EXPECT_EQ(list->searches.back(), "code:");

    // The wheel and the navigator move the row; the grid follows.
    list->DBNavigatorLast->trigger();
    EXPECT_EQ(list->Grid->source()->CurrentRow(), 1);
    list->DBNavigatorFirst->trigger();
    EXPECT_EQ(list->Grid->source()->CurrentRow(), 0);

    // Poista is a physical delete here, after the question.
    presenter.Answer(kResultYes);
    list->MenuMPoista->trigger();
    EXPECT_EQ(list->DeleteResult, 0);
    EXPECT_EQ(presenter.last().text, "Maksuehto ollaan poistamassa\nOletko varma ?");
    EXPECT_EQ(list->Grid->source()->rowCount(), 1);
    // A second table object counts the records in the store itself, so the check does not rest on
    // the list's model: two were added, one was deleted, one is left.
    TDB3Maksehto table;
    table.OpenTable();
    EXPECT_EQ(table.VEKTable.RecordCount(), 1);
}

TEST_F(TableListTest, PrintCommandsGoToTheInstalledPrintFactoryWithTheirMode) {
    auto list = Open();
    AddThroughEditor(*list, "10");
    auto printer = std::make_unique<RecordingPrinter>();
    // The pointer is taken before the move gives the printer away. It is good as long as the
    // printer stays installed, so the override must live until the last check.
    RecordingPrinter* recorded = printer.get();
    const ScopedOverride<std::unique_ptr<GridPrintFactory>> factory(InstallGridPrintFactory, std::move(printer));
    // The row was added before the factory was installed, so the list is refreshed to bring its
    // print commands up to date.
    list->RefreshList();
    ASSERT_TRUE(list->MenuTTulosta->isEnabled());
    list->TBTulosta->trigger();
    list->MenuTTulosta->trigger();
    list->MenuTEsikat->trigger();
    EXPECT_EQ(recorded->modes,
              (std::vector<GridPrintMode>{GridPrintMode::Direct, GridPrintMode::WithDialog, GridPrintMode::Preview}));
    EXPECT_EQ(recorded->titles.front(), "Ehdot");
    EXPECT_EQ(recorded->rows, 1);
}

TEST_F(TableListTest, APickerAcceptsWithSpaceAndClosesWhenAnotherWindowIsActivated) {
    // Locals are destroyed in reverse order, so the owner outlives the list that posts messages to
    // it.
    Owner owner;
    auto list = Open(&owner);
    AddThroughEditor(*list, "10");
    list->SetPickMode(130);
    EXPECT_TRUE(list->MenuHyvaksy->isVisible());
    EXPECT_TRUE(list->TBHyvaksy->isEnabled());
    EXPECT_FALSE(list->TBTulosta->isEnabled());

    test::PressKey(list->Grid->DBGrid, Qt::Key_Space);
    // The list posts its messages instead of sending them, so the owner sees nothing until its
    // posted events are delivered.
    QCoreApplication::sendPostedEvents(&owner);
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0], std::make_pair(int(UM_PICKACCEPTED), 130));

    // A double click opens the editor on the row also in pick mode; the picker
    // stays open under its own editor.
    bool editorSeen = false;
    // The flag stays false both when no dialog opens and when it opens on another row. The
    // deactivation is sent by hand, so the result does not depend on how the desktop moves the
    // focus.
    OnNextModal([&](QWidget* modal) {
        editorSeen = static_cast<TermEditor*>(modal)->EditKoodi->text() == "10";
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(list.get(), &deactivate);
        static_cast<TermEditor*>(modal)->BtnPer->click();
    });
    PostWindowMessage(list.get(), UM_GRIDDBLCLICK);
    // The dialog opens and closes within this call.
    QCoreApplication::sendPostedEvents(list.get());
    EXPECT_TRUE(editorSeen);
    EXPECT_TRUE(list->isVisible());

    // The same event as before, now with no dialog open, closes the picker.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(list.get(), &deactivate);
    EXPECT_FALSE(list->isVisible());
    QCoreApplication::sendPostedEvents(&owner);
    EXPECT_EQ(owner.messages.back(), std::make_pair(int(UM_CHILDCLOSED), 130));
}

TEST(PickerFactory, APickerWithoutAListOrWithAFailingOneGivesNull) {
    QWidget owner;
    // An empty function stands for a kind that has no list.
    SetPickerBuilder(PickerKind::VatCode, {});
    EXPECT_EQ(CreateVatCodePicker(&owner, 0), nullptr);

    test::ScriptedPresenter presenter;
    PickerRequest seen;
    SetPickerBuilder(PickerKind::Account, [&](const PickerRequest& request) -> QWidget* {
        // The request is copied before the throw, so it can be checked although no picker was
        // made.
        seen = request;
        throw std::runtime_error("table missing");
    });
    EXPECT_EQ(CreateAccountPicker(&owner, 3000, 1), nullptr);
    EXPECT_EQ(seen.owner, &owner);
    EXPECT_EQ(seen.number, 3000);
    EXPECT_EQ(seen.flag, 1);
    // The exception is absorbed without a message to the user, and no child widget is left under
    // the owner.
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_TRUE(owner.findChildren<QWidget*>().isEmpty());
    // The builder stays registered beyond this test and refers to the local variable seen, so it
    // must be removed before that variable is gone.
    SetPickerBuilder(PickerKind::Account, {});
}

} // namespace
} // namespace orvel
