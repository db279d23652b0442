/*
 * Gives list windows their editing, picking, deleting and printing commands over a table cursor
 * and a grid. Toolbar, menu, keys and window messages lead to the same few methods, which take the
 * cursor from ListTable() and treat a missing or closed table as an empty list. While ShowEditor
 * runs the modal editor, Editor points to it, and the save, next and prior messages work on that
 * editor. Code that moves the cursor or changes rows then brings the grid up to date.
 * TVEK2Tablelist supplies the table, load, save and delete through its Dao, which AttachDao must
 * create before OpenTable.
 */
#include "shell/middle_form_list.h"

#include "core/dataset_busy.h"
#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "data/frames/database.h"
#include "data/older/older_dao.h"
#include "data/older/older_table.h"
#include "platform/ui/form_building.h"
#include "shell/grid_print.h"
#include "shell/shell_log.h"
#include "shell/window_messages.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace orvel {

namespace {

// "<title> ollaan poistamassa\nOletko varma ?"
constexpr int kWarningDeleting = 1;

// The list's table and grid as SetDatasetBusy sees them.
class MiddleBusyDataset final : public BusyDataset {
public:
    MiddleBusyDataset(store::Cursor& cursor, GridFrame* grid) : cursor_(cursor), grid_(grid) {}
    QVariant GetBookmark() override {
        const store::Bookmark b = cursor_.GetBookmark();
        // The bookmark travels as the bare row id; an invalid one becomes an empty QVariant, which
        // GotoBookmark ignores.
        return b.valid ? QVariant::fromValue<qlonglong>(b.rowId) : QVariant();
    }
    void GotoBookmark(const QVariant& bookmark) override {
        if (bookmark.isValid())
            cursor_.GotoBookmark(store::Bookmark{bookmark.toLongLong(), true});
    }
    // Active is tested first, so a closed cursor counts as empty without being asked for its rows.
    bool IsEmpty() const override { return !cursor_.Active() || cursor_.IsEmpty(); }
    void DisableControls() override {
        if (grid_)
            grid_->DisableControls();
    }
    void EnableControls() override {
        if (grid_)
            grid_->EnableControls();
    }

private:
    store::Cursor& cursor_;
    GridFrame* grid_;
};

} // namespace

// A nonzero PickId means the list serves as a picker for another window.
bool TVEK2Listform::ClosesOnDeactivate() const {
    return PickId != 0;
}

MiddleTableList::MiddleTableList(QWidget* owner) : TVEK2Listform(owner) {
    ToolBarS1 = MakeToolBar(this, QStringLiteral("ToolBarS1"));
    ToolBarS1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    TBLisaa = AddToolButton(ToolBarS1, QStringLiteral("TBLisaa"), QStringLiteral("Lisää"), ToolIcon::Add);
    SeparatorS1 = AddToolSeparator(ToolBarS1, QStringLiteral("SeparatorS1"));
    TBMuuta = AddToolButton(ToolBarS1, QStringLiteral("TBMuuta"), QStringLiteral("Muuta"), ToolIcon::Change);
    insertToolBar(ToolBarB2, ToolBarS1);

    MenuMuokkaa = new QMenu(QStringLiteral("&Muokkaa"), this);
    MenuMuokkaa->setObjectName(QStringLiteral("MenuMuokkaa"));
    menuBar()->insertMenu(MenuHae->menuAction(), MenuMuokkaa);
    MenuMLisaa =
        AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMLisaa"), QStringLiteral("&Lisää"), QKeySequence(Qt::Key_Insert));
    MenuMMuuta =
        AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMMuuta"), QStringLiteral("&Muuta"), QKeySequence(Qt::Key_F9));
    MenuMN1 = AddMenuSeparator(MenuMuokkaa, QStringLiteral("MenuMN1"));
    MenuMPoista = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMPoista"), QStringLiteral("&Poista"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Hidden until SetPickMode, since accepting a row has a meaning only in a picker.
    MenuHyvaksy = menuBar()->addAction(QStringLiteral("H&yväksy"));
    MenuHyvaksy->setObjectName(QStringLiteral("MenuHyvaksy"));
    MenuHyvaksy->setVisible(false);
    // Only lists that edit show their editing commands.
    ShowEditing(false);

    // Argument 1 asks for a new record and 0 for the current one, the same meaning as the editor's
    // newMode().
    connect(TBLisaa, &QAction::triggered, this, [this] { OpenEditor(1); });
    connect(MenuMLisaa, &QAction::triggered, this, [this] { OpenEditor(1); });
    connect(TBMuuta, &QAction::triggered, this, [this] { OpenEditor(0); });
    connect(MenuMMuuta, &QAction::triggered, this, [this] { OpenEditor(0); });
    connect(MenuMPoista, &QAction::triggered, this, [this] { DeleteRows(); });
    connect(MenuHyvaksy, &QAction::triggered, this, [this] { MenuHyvaksyClick(); });
    connect(TBHyvaksy, &QAction::triggered, this, [this] { MenuHyvaksyClick(); });
}

// The derived parts are already destroyed here, so this uses Grid alone and does not ask
// ListTable() for the cursor.
MiddleTableList::~MiddleTableList() {
    if (Grid != nullptr)
        Grid->SetDataSet(nullptr);
}

void MiddleTableList::ShowEditing(bool on) {
    ToolBarS1->setVisible(on);
    ToolBarS1->setEnabled(on);
    MenuMuokkaa->menuAction()->setVisible(on);
    MenuMuokkaa->setEnabled(on);
}

// Puts the grid in the window and binds it to the list's cursor. The cursor must exist by now,
// otherwise the grid is bound to null.
void MiddleTableList::AttachGrid() {
    if (Grid == nullptr)
        return;
    if (centralWidget() != Grid)
        setCentralWidget(Grid);
    Grid->SetDataSet(ListTable());
    // Drops the connection of an earlier call; without this, a second AttachGrid would run
    // RowChanged twice for each move.
    disconnect(rowChanged_);
    rowChanged_ = connect(Grid->source(), &GridModel::currentRowChanged, this, [this] { RowChanged(); });
}

// No table and a closed table both count as empty, so callers that test this first need no null
// check of their own.
bool MiddleTableList::IsEmpty() const {
    OlderTableCursor* table = ListTable();
    return table == nullptr || !table->Active() || table->IsEmpty();
}

void MiddleTableList::UpdateMenuState() {
    UpdateMenuItems(IsEmpty());
}

void MiddleTableList::UpdateMenuItems(bool isEmpty) {
    UpdatePrintSearch(isEmpty);
    for (QAction* item : {MenuMMuuta, MenuMPoista, TBMuuta})
        item->setEnabled(!isEmpty);
    // Accepting needs both a row and a pick code: PickId 41 with rows enables it, while PickId 0
    // or an empty list disables it.
    const bool accept = !isEmpty && PickId != 0;
    MenuHyvaksy->setEnabled(accept);
    TBHyvaksy->setEnabled(accept);
}

// Makes the accept commands visible; whether they are enabled is decided in UpdateMenuItems, by
// the rows.
void MiddleTableList::SetPickMode(int pickId) {
    PickId = pickId;
    TBHyvaksy->setVisible(true);
    SeparatorB3->setVisible(true);
    MenuHyvaksy->setVisible(true);
    TBTulosta->setEnabled(false);
    MenuTTulosta->setEnabled(false);
    ArrangeToolbars();
}

void MiddleTableList::SetBusy(int mode) {
    if (OlderTableCursor* table = ListTable()) {
        // The adapter lives on the stack, so it may be used only during this call.
        MiddleBusyDataset dataset(*table, Grid);
        SetDatasetBusy(mode, dataset);
    }
}

// Rereads the table and returns the error flag, 0 after success and 1 after a StoreError. The grid
// reloads in both cases. When the reread is skipped, the flag keeps its earlier value and that is
// returned.
std::uint8_t MiddleTableList::RefreshList() {
    OlderTableCursor* table = ListTable();
    if (table == nullptr)
        return 0;
    // An open editor in new-record mode blocks the refresh, so the cursor is not reread under a
    // record still being entered.
    const bool allowed = Editor == nullptr || Editor->newMode() != 1;
    if (table->Active() && allowed) {
        try {
            table->Refresh();
            SetErrorFlag(0);
        } catch (const store::StoreError& error) {
            qCWarning(lcShell) << "refresh of" << table->TableName() << "failed:" << error.message();
            SetErrorFlag(1);
        }
        if (Grid != nullptr)
            Grid->Reload();
    }
    return GetErrorFlag();
}

// The cursor moves first and the grid is then told to follow; moving the cursor does not by itself
// move the grid's selection.
void MiddleTableList::NextRow() {
    if (OlderTableCursor* table = ListTable(); table != nullptr && table->Active()) {
        table->Next();
        if (Grid != nullptr)
            Grid->FollowCursor();
    }
}

void MiddleTableList::PriorRow() {
    if (OlderTableCursor* table = ListTable(); table != nullptr && table->Active()) {
        table->Prior();
        if (Grid != nullptr)
            Grid->FollowCursor();
    }
}

void MiddleTableList::DBNavigatorClick(QAction* button) {
    OlderTableCursor* table = ListTable();
    // First and Last act directly on an open cursor. Other buttons, and a list without an open
    // table, go to the base class.
    if (table != nullptr && table->Active() && (button == DBNavigatorFirst || button == DBNavigatorLast)) {
        if (button == DBNavigatorFirst)
            table->First();
        else
            table->Last();
        if (Grid != nullptr)
            Grid->FollowCursor();
        return;
    }
    TVEK2Listform::DBNavigatorClick(button);
}

// Takes the cursor out of an unfinished edit or insert and drops its changes; in Browse state it
// does nothing. A StoreError from Cancel goes to the caller.
void MiddleTableList::CancelPending() {
    if (OlderTableCursor* table = ListTable();
        table != nullptr && table->Active() && table->State() != store::CursorState::Browse)
        table->Cancel();
}

// Owns the editor for the whole modal run. If another editor is open, the new one is destroyed
// unshown on return.
void MiddleTableList::ShowEditor(std::unique_ptr<TVEK2Editdb> editor) {
    if (Editor != nullptr || !editor)
        return;
    const std::uint8_t isNew = editor->newMode();
    // Changing needs a current row; only mode 1, a new record, may start on an empty list.
    if (isNew != 1 && IsEmpty())
        return;
    // Published before loading, because LoadEditor and the record messages reach the editor
    // through this member.
    Editor = editor.get();
    try {
        bool show = true;
        if (isNew == 1)
            Editor->InitNewRecord();
        else
            show = LoadEditor() == 0;
        if (show) {
            OwnWindowScope scope(this);
            Editor->exec();
        }
    } catch (...) {
        // Editor must be null before RefreshList, which would otherwise call newMode() on a
        // destroyed editor.
        editor.reset();
        Editor = nullptr;
        CancelPending();
        RefreshList();
        throw;
    }
    editor.reset();
    Editor = nullptr;
    // A failed cancel is only logged here, so the list is still refreshed and its commands updated
    // after the editor closes.
    try {
        CancelPending();
    } catch (const store::StoreError& error) {
        qCWarning(lcShell) << "releasing the edited row failed:" << error.message();
    }
    RefreshList();
    UpdateMenuState();
}

// Returns 0 when saved. Any other result leaves the editor's fields and focus as they were, so the
// user can correct and save again.
int MiddleTableList::SaveFromEditor() {
    const int result = SaveEditor();
    if (result == 0) {
        if (Grid != nullptr)
            Grid->Reload();
        // After a new record is saved the editor starts on the next one, so several can be entered
        // in a row.
        if (Editor != nullptr && Editor->newMode() == 1)
            Editor->InitNewRecord();
        if (Editor != nullptr)
            Editor->FocusFirstField();
    }
    UpdateMenuState();
    return result;
}

// Moves the open editor to the neighbouring row. It returns 0 on success and also when the cursor
// already stands at that end, where nothing changes; an exception gives 1.
int MiddleTableList::MoveEditor(bool forward) {
    OlderTableCursor* table = ListTable();
    if (table == nullptr || (forward ? table->Eof() : table->Bof()))
        return 0;
    try {
        // Edits not yet saved are dropped before the move, so a caller that wants to keep them
        // must save first.
        CancelPending();
        if (forward)
            NextRow();
        else
            PriorRow();
        // The new row is put into edit state before its values are loaded into the editor.
        table->Edit();
        return LoadEditor();
    } catch (const std::exception& error) {
        qCWarning(lcShell) << "moving in" << table->TableName() << "failed:" << error.what();
        return 1;
    }
}

int MiddleTableList::EditorNext() {
    return MoveEditor(true);
}

int MiddleTableList::EditorPrior() {
    return MoveEditor(false);
}

bool MiddleTableList::ConfirmDelete(const QString& title) {
    OwnWindowScope scope(this);
    return AskWarning(kWarningDeleting, title) == kResultYes;
}

void MiddleTableList::PrintList() {
    // Passes the toolbar action as sender, so the print mode comes from that action's tag.
    MenuTTulostaClick(TBTulosta);
}

void MiddleTableList::MenuTTulostaClick(QAction* sender) {
    GridPrintFactory* factory = CurrentGridPrintFactory();
    // Without a registered print factory or without rows the command does nothing.
    if (factory == nullptr || IsEmpty())
        return;
    GridPrintRequest request;
    request.owner = this;
    request.mode = GridPrintModeOfTag(ActionTag(sender));
    request.grid = Grid != nullptr ? Grid->DBGrid : nullptr;
    request.model = Grid != nullptr ? Grid->source() : nullptr;
    request.dataSet = ListTable();
    request.option = 1;
    request.title = windowTitle();
    request.fontSize = 0;
    OwnWindowScope scope(this);
    factory->PrintGridList(request);
}

void MiddleTableList::MenuHyvaksyClick() {
    // Posted to the owner with the pick code as wParam, which tells it which list was accepted.
    // The picker does not close itself here.
    if (PickId != 0 && !IsEmpty())
        PostWindowMessage(owner(), UM_PICKACCEPTED, PickId, 0);
}

bool MiddleTableList::FormKeyDown(QKeyEvent* key) {
    // The keypad modifier is let through because Qt sets it for the numeric keypad's Enter; with
    // Ctrl, Shift or Alt the key is left unhandled.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    // Enter edits only outside pick mode and Space accepts only in it. In the other mode the same
    // key returns false.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && PickId == 0) {
        OpenEditor(0);
        return true;
    }
    if (key->key() == Qt::Key_Space && PickId != 0) {
        MenuHyvaksyClick();
        return true;
    }
    return false;
}

// Returns true for a handled message. Only the save, next and prior messages write result; the
// others leave the caller's value.
bool MiddleTableList::WindowMessage(int message, int wParam, int, int& result) {
    switch (message) {
    case UM_SAVERECORD:
        result = SaveFromEditor();
        return true;
    case UM_NEXTRECORD:
        result = EditorNext();
        return true;
    case UM_PRIORRECORD:
        result = EditorPrior();
        return true;
    case UM_CHILDCLOSED:
        ChildClosed(wParam);
        return true;
    case UM_ROWCHANGED:
        RowChanged();
        return true;
    case UM_COMMAND:
        DoCommand(wParam);
        return true;
    case UM_GRIDDBLCLICK:
        ModifyCurrent();
        return true;
    default:
        return false;
    }
}

TVEK1Tablelist::TVEK1Tablelist(QWidget* owner) : MiddleTableList(owner) {
    DeleteResult = 1;
}

// DeleteResult stays 1 for an empty list or a declined question; otherwise it takes what
// DeleteCurrent returns.
void TVEK1Tablelist::MenuMPoistaClick() {
    DeleteResult = 1;
    if (!IsEmpty()) {
        QString title;
        GetRecordTitle(title);
        if (ConfirmDelete(title)) {
            DeleteResult = DeleteCurrent();
            if (Grid != nullptr)
                Grid->Reload();
        }
    }
    UpdateMenuState();
}

TVEK2Tablelist::TVEK2Tablelist(QWidget* owner, TVEK1Database* database) : MiddleTableList(owner), Database(database) {
    DeleteResult = 1;
}

TVEK2Tablelist::~TVEK2Tablelist() {
    // The grid lets go of the DAO's table before the DAO frees it.
    if (Grid != nullptr)
        Grid->SetDataSet(nullptr);
}

// Until this runs Dao is null. ListTable and the error flag methods allow for that, but OpenTable,
// SaveEditor and LoadEditor use Dao directly.
void TVEK2Tablelist::AttachDao() {
    Dao = CreateDao();
}

TVEK1AFRTable* TVEK2Tablelist::DaoTable() const {
    return Dao ? Dao->GetTable() : nullptr;
}

OlderTableCursor* TVEK2Tablelist::ListTable() const {
    TVEK1AFRTable* table = DaoTable();
    return table != nullptr ? table->VEKTable : nullptr;
}

// The flag is kept in the DAO's table; without one, setting does nothing and reading gives 0.
void TVEK2Tablelist::SetErrorFlag(std::uint8_t flag) {
    if (TVEK1AFRTable* table = DaoTable())
        table->ErrorFlag = flag;
}

std::uint8_t TVEK2Tablelist::GetErrorFlag() {
    TVEK1AFRTable* table = DaoTable();
    return table != nullptr ? table->ErrorFlag : 0;
}

void TVEK2Tablelist::OpenTable() {
    try {
        // Binding comes before AttachGrid, which hands the DAO's cursor to the grid.
        Dao->BindDatabase(Database);
        AttachGrid();
        if (Grid != nullptr)
            Grid->Reload();
        UpdateMenuState();
    } catch (const SilentAbort&) {
        // An abort already under way passes on unchanged and unlogged.
        throw;
    } catch (const std::exception& error) {
        qCWarning(lcShell) << "opening the list's table failed:" << error.what();
        // The cause is in the log, and the caller gets a SilentAbort in place of the original
        // exception.
        throw SilentAbort();
    }
}

// Copies the fields to the object before Save, which takes the editor's mode. Needs an open
// editor; an exception becomes 1, which SaveFromEditor treats as not saved.
int TVEK2Tablelist::SaveEditor() {
    try {
        Editor->FieldsToObject();
        return Dao->Save(Editor->newMode());
    } catch (const std::exception& error) {
        qCWarning(lcShell) << "save failed:" << error.what();
        return 1;
    }
}

int TVEK2Tablelist::LoadEditor() {
    try {
        const int result = Dao->Read();
        // A failed read leaves the fields untouched, and ShowEditor then does not show the editor.
        if (result != 0)
            return result;
        Editor->ObjectToFields();
        Editor->ResetRecord(0);
        // Cleared after the fields are filled, so that loading does not count as a change by the
        // user.
        Editor->ClearModified();
        Editor->UpdateCaption();
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcShell) << "read for editing failed:" << error.what();
        return 1;
    }
}

// DeleteResult becomes 0 only once Delete has returned. The grid reloads after a StoreError too,
// as the row may have changed elsewhere.
void TVEK2Tablelist::DeleteCurrent() {
    DeleteResult = 1;
    if (!IsEmpty() && ConfirmDelete(DaoTable()->Caption)) {
        // The table module's delete, with the engine's error shown: a row held
        // by another copy stays, and the user is told why.
        try {
            DaoTable()->VEKTable->Delete();
            DeleteResult = 0;
        } catch (const store::StoreError& error) {
            ShowParadoxTableError(error.code(), error.message());
        }
        if (Grid != nullptr)
            Grid->Reload();
    }
    UpdateMenuState();
}

} // namespace orvel
