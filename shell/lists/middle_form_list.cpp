/*
 * Ties the table cursor of a middle-generation list to its grid and runs refreshing, modal editing
 * and deletion on it. The shared class reaches the table and its error flag through virtual calls:
 * one subclass answers with a pointer it is given, the other goes through its Dao. With a Dao,
 * AttachDao must come before OpenTable, which binds the database first and the grid after it.
 * Store errors while refreshing or cancelling an edit on closing are logged and go no further, but
 * a failed opening goes on as SilentAbort.
 */
#include "shell/lists/middle_form_list.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "data/frames/cursor_controls.h"
#include "data/frames/database.h"
#include "data/frames/older_dao.h"
#include "data/frames/older_table.h"
#include "shell/startup/shell_logging.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace orvel {

// The list's table with the grid as its controls, kept for the list's life so
// that a busy scope never outlives it.
class MiddleTableList::ListBusyDataset : public CursorControls {
public:
    void Bind(store::Cursor* table, DataControls* grid) {
        SetControlledCursor(table);
        SetDataControls(grid);
    }
};

bool TVEK2Listform::ClosesOnDeactivate() const {
    return PickId != 0;
}

MiddleTableList::MiddleTableList(QWidget* owner) : EditingListWindow(owner) {
    // Only lists that edit show their editing commands.
    ShowEditing(false);
}

MiddleTableList::~MiddleTableList() {
    if (Grid != nullptr)
        Grid->SetDataSet(nullptr);
}

void MiddleTableList::ShowEditing(bool on) {
    ToolBarS1->setVisible(on);
    ToolBarS1->setEnabled(on);
    // The entry in the menu bar is the menu's action, so the action is hidden, not the QMenu.
    MenuMuokkaa->menuAction()->setVisible(on);
    MenuMuokkaa->setEnabled(on);
}

void MiddleTableList::AttachGrid() {
    if (Grid == nullptr)
        return;
    if (centralWidget() != Grid)
        setCentralWidget(Grid);
    Grid->SetDataSet(ListTable());
    // Without this, attaching a second time would leave the old connection in place and run
    // RowChanged twice for one move.
    disconnect(rowChanged_);
    rowChanged_ = connect(Grid->source(), &GridModel::currentRowChanged, this, [this] { RowChanged(); });
}

void MiddleTableList::SetPickMode(int pickId) {
    PickId = pickId;
    TBHyvaksy->setVisible(true);
    SeparatorB3->setVisible(true);
    MenuHyvaksy->setVisible(true);
    TBTulosta->setEnabled(false);
    MenuTTulosta->setEnabled(false);
    ArrangeToolbars();
}

DataControls* MiddleTableList::BusyDataset() {
    OlderTableCursor* table = ListTable();
    if (table == nullptr)
        return nullptr;
    if (!busyDataset_)
        busyDataset_ = std::make_unique<ListBusyDataset>();
    // Bound again on each call, because the table or the grid may have been replaced since the
    // object was made.
    busyDataset_->Bind(table, Grid);
    return busyDataset_.get();
}

std::uint8_t MiddleTableList::RefreshList() {
    OlderTableCursor* table = ListTable();
    if (table == nullptr)
        return 0;
    // Mode 1 is a dialog adding a record. The refresh is then skipped and the flag returned as it
    // stands, so a 1 left by an earlier failure comes back unchanged.
    const bool allowed = Editor == nullptr || Editor->GetNewMode() != 1;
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

void MiddleTableList::CancelRowEdit() {
    if (OlderTableCursor* table = ListTable();
        table != nullptr && table->Active() && table->State() != store::CursorState::Browse)
        table->Cancel();
}

int MiddleTableList::LoadMovedRow() {
    // If Edit throws, LoadEditor is not reached and the dialog's fields are not loaded from the
    // row.
    ListTable()->Edit();
    return LoadEditor();
}

// Takes ownership of the dialog, so one refused because another is open, or because there is no
// row to change, is destroyed on return.
void MiddleTableList::ShowEditor(std::unique_ptr<TVEK2Editdb> editor) {
    if (Editor != nullptr || !editor)
        return;
    // Read before RunEditor, because the lambda moves the dialog out of this variable.
    const std::uint8_t isNew = editor->GetNewMode();
    if (isNew != 1 && IsEmpty())
        return;
    RunEditor(Editor, isNew, [&] { return std::move(editor); });
}

// The pending edit is cancelled before the refresh. A store error there is only logged, so that
// the refresh and the menu update still run.
void MiddleTableList::CloseEditor() {
    try {
        CancelRowEdit();
    } catch (const store::StoreError& error) {
        qCWarning(lcShell) << "releasing the edited row failed:" << error.message();
    }
    RefreshList();
    UpdateMenuState();
}

bool MiddleTableList::ConfirmDelete(const QString& title) {
    OwnWindowScope scope(this);
    return AskWarning(kWarningDeleting, title) == kResultYes;
}

TVEK1Tablelist::TVEK1Tablelist(QWidget* owner) : MiddleTableList(owner) {
    DeleteResult = 1;
}

void TVEK1Tablelist::MenuMPoistaClick() {
    // Stays 1 when the list is empty or the user declines; only DeleteCurrent can change it to 0.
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

// The base destructor also detaches the grid, but it runs after the Dao member is already
// destroyed.
TVEK2Tablelist::~TVEK2Tablelist() {
    // The grid lets go of the DAO's table before the DAO frees it.
    if (Grid != nullptr)
        Grid->SetDataSet(nullptr);
}

// Call this before the grid is attached: assigning a new Dao destroys the previous one.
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

void TVEK2Tablelist::SetErrorFlag(std::uint8_t flag) {
    if (TVEK1AFRTable* table = DaoTable())
        table->ErrorFlag = flag;
}

std::uint8_t TVEK2Tablelist::GetErrorFlag() {
    TVEK1AFRTable* table = DaoTable();
    return table != nullptr ? table->ErrorFlag : 0;
}

// Needs Dao to be set. A SilentAbort passes through unlogged; another standard exception is logged
// and replaced by one.
void TVEK2Tablelist::OpenTable() {
    try {
        Dao->BindDatabase(Database);
        AttachGrid();
        if (Grid != nullptr)
            Grid->Reload();
        UpdateMenuState();
    } catch (const SilentAbort&) {
        throw;
    } catch (const std::exception& error) {
        qCWarning(lcShell) << "opening the list's table failed:" << error.what();
        throw SilentAbort();
    }
}

int TVEK2Tablelist::SaveEditor() {
    return SaveEditorRecord(Editor, [this](std::uint8_t newMode) { return Dao->Save(newMode); });
}

int TVEK2Tablelist::LoadEditor() {
    return LoadEditorRecord(Editor, [this] { return Dao->Read(); });
}

void TVEK2Tablelist::DeleteCurrent() {
    DeleteResult = 1;
    if (!IsEmpty() && ConfirmDelete(DaoTable()->Caption)) {
        // The table module's delete, with the engine's error shown: a row held
        // by another copy stays, and the user is told why.
        try {
            DaoTable()->VEKTable->Delete();
            // Reached only if Delete did not throw, so a refused delete leaves the result at 1.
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
