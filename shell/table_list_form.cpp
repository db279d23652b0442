/*
 * Runs a list window over one table: it builds the editing commands, binds the business object's
 * table to the grid, and carries out opening, editing, moving, deleting and printing. The table is
 * reached through Business, and its cursor is the shared state that grid, menus and editor depend
 * on, so work on the cursor is followed by a grid update and, where rows may have come or gone, by
 * a new menu state. AttachBusiness must run before the table is opened. While OpenEditor runs its
 * modal dialog, Editor points to it, and SaveFromEditor, EditorNext and EditorPrior work through
 * that pointer.
 */
#include "shell/table_list_form.h"

#include "core/dataset_busy.h"
#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "data/frames/business.h"
#include "data/frames/dao.h"
#include "data/frames/table_frame.h"
#include "platform/ui/form_building.h"
#include "shell/edit_dialog.h"
#include "shell/grid_print.h"
#include "shell/window_messages.h"

#include <QAction>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

Q_LOGGING_CATEGORY(lcTableLists, "orvel.shell.tablelists")

namespace orvel {

namespace {

// "<caption> ollaan poistamassa\nOletko varma ?"
constexpr int kWarningDeleting = 1;

// The list's table and grid as SetDatasetBusy sees them.
class ListBusyDataset final : public BusyDataset {
public:
    ListBusyDataset(store::Cursor& cursor, GridFrame* grid) : cursor_(cursor), grid_(grid) {}
    QVariant GetBookmark() override {
        const store::Bookmark b = cursor_.GetBookmark();
        // An invalid bookmark becomes a null QVariant, which GotoBookmark takes as "no row" and
        // leaves the cursor where it is. Row id 0 therefore stays distinct from having no row.
        return b.valid ? QVariant::fromValue<qlonglong>(b.rowId) : QVariant();
    }
    void GotoBookmark(const QVariant& bookmark) override {
        if (bookmark.isValid())
            cursor_.GotoBookmark(store::Bookmark{bookmark.toLongLong(), true});
    }
    // A closed cursor counts as empty; Active() is tested first so that IsEmpty() is asked only of
    // an open one.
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
    // Borrowed from the table. SetBusy makes a new adapter for each call, so nothing stored here
    // would last from the begin call to the end call.
    store::Cursor& cursor_;
    GridFrame* grid_;
};

} // namespace

TVEK3Listform::TVEK3Listform(QWidget* owner) : ListWindowBase(owner) {
    addToolBar(ToolBarB1);
    addToolBar(ToolBarB2);
    addToolBar(ToolBarB3);
}

TVEK3Tablelist::TVEK3Tablelist(QWidget* owner) : TVEK3Listform(owner) {
    ToolBarS1 = MakeToolBar(this, QStringLiteral("ToolBarS1"));
    ToolBarS1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    TBLisaa = AddToolButton(ToolBarS1, QStringLiteral("TBLisaa"), QStringLiteral("Lisää"), ToolIcon::Add);
    SeparatorS1 = AddToolSeparator(ToolBarS1, QStringLiteral("SeparatorS1"));
    TBMuuta = AddToolButton(ToolBarS1, QStringLiteral("TBMuuta"), QStringLiteral("Muuta"), ToolIcon::Change);
    // Inserted before ToolBarB2, which gives the order B1, S1, B2, B3.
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
    MenuHyvaksy = menuBar()->addAction(QStringLiteral("H&yväksy"));
    MenuHyvaksy->setObjectName(QStringLiteral("MenuHyvaksy"));
    // Stays hidden until SetPickMode is called.
    MenuHyvaksy->setVisible(false);

    // The argument is 1 for a new record and 0 for changing the current row; each menu item and
    // its tool button share one path.
    connect(TBLisaa, &QAction::triggered, this, [this] { OpenEditor(1); });
    connect(MenuMLisaa, &QAction::triggered, this, [this] { OpenEditor(1); });
    connect(TBMuuta, &QAction::triggered, this, [this] { OpenEditor(0); });
    connect(MenuMMuuta, &QAction::triggered, this, [this] { OpenEditor(0); });
    connect(MenuMPoista, &QAction::triggered, this, [this] { DeleteCurrent(); });
    connect(MenuHyvaksy, &QAction::triggered, this, [this] { MenuHyvaksyClick(); });
    connect(TBHyvaksy, &QAction::triggered, this, [this] { MenuHyvaksyClick(); });
}

// Grid and table let go of each other here, while the table can still be reached: Business is a
// member and is destroyed right after this body, whereas a grid that is the central widget lives
// on until the QWidget base deletes its children.
TVEK3Tablelist::~TVEK3Tablelist() {
    if (Grid != nullptr)
        Grid->SetDataSet(nullptr);
    if (TVEK3Table* table = Table())
        table->SetDataControls(nullptr);
}

// Call it once for each window: a second call would connect currentRowChanged again, and
// RowChanged would then run twice for one move.
void TVEK3Tablelist::AttachBusiness() {
    Business = CreateBusinessObject();
    // The window owns the grid from here on, as setCentralWidget takes over its widget.
    if (Grid != nullptr && centralWidget() != Grid)
        setCentralWidget(Grid);
    if (TVEK3Table* table = Table()) {
        table->SetDataControls(Grid);
        if (Grid != nullptr)
            Grid->SetDataSet(&table->VEKTable);
    }
    if (Grid != nullptr)
        connect(Grid->source(), &GridModel::currentRowChanged, this, [this] { RowChanged(); });
}

// Gives null when there is no business object or no data access object, so callers need to test
// only this one pointer.
TVEK3Table* TVEK3Tablelist::Table() const {
    if (!Business)
        return nullptr;
    CVEK3Dao* dao = Business->GetDao();
    return dao == nullptr ? nullptr : dao->GetTable();
}

// No table, a closed table and a table without rows all count as empty, so commands that need a
// row are off in each case.
bool TVEK3Tablelist::IsEmpty() const {
    TVEK3Table* table = Table();
    return table == nullptr || !table->VEKTable.Active() || table->VEKTable.IsEmpty();
}

// Needs a table from AttachBusiness. The database is set before opening, and the menu state comes
// last because it depends on whether the opened table has rows.
void TVEK3Tablelist::OpenTable() {
    TVEK3Table* table = Table();
    table->SetDatabase(DefaultDatabase());
    table->OpenTable();
    if (Grid != nullptr)
        Grid->Reload();
    UpdateMenuState();
}

void TVEK3Tablelist::OpenTableWithIndex(const QString& indexName) {
    // The index name is set before the table opens, so the first rows the grid loads are already
    // read with it.
    Table()->SetIndexName(indexName);
    OpenTable();
}

void TVEK3Tablelist::UpdateMenuState() {
    UpdateMenuItems(IsEmpty());
}

// Leaves the add commands alone, since an empty list can still take its first row.
void TVEK3Tablelist::UpdateMenuItems(bool isEmpty) {
    UpdatePrintSearch(isEmpty);
    MenuMMuuta->setEnabled(!isEmpty);
    MenuMPoista->setEnabled(!isEmpty);
    TBMuuta->setEnabled(!isEmpty);
    // Accepting needs both a pick in progress and a row: PickId 0 with ten rows gives false, and
    // so does PickId 5 with none.
    const bool accept = PickId != 0 && !isEmpty;
    MenuHyvaksy->setEnabled(accept);
    TBHyvaksy->setEnabled(accept);
}

void TVEK3Tablelist::EnableEditing(bool on) {
    ToolBarS1->setEnabled(on);
    MenuMuokkaa->setEnabled(on);
    EnablePrint(on);
    ArrangeToolbars();
}

void TVEK3Tablelist::SetPickMode(int pickId) {
    PickId = pickId;
    TBHyvaksy->setVisible(true);
    SeparatorB3->setVisible(true);
    MenuHyvaksy->setVisible(true);
    // Set here as well because the list may already be open; later changes come through
    // UpdateMenuItems.
    TBHyvaksy->setEnabled(!IsEmpty());
    MenuHyvaksy->setEnabled(!IsEmpty());
    ArrangeToolbars();
    ShowExtraMenus(false);
    EnablePrint(false);
}

void TVEK3Tablelist::AddGridColumn(const QString& field, std::uint8_t leftAligned, const QString& title, int width,
                                   ColumnFormat format) {
    GridColumn column;
    column.field = field;
    column.caption = title;
    column.width = width;
    // Only the value 1 aligns the title left; every other value aligns it right. The setting
    // concerns the title, not the cells.
    column.titleAlignment = leftAligned == 1 ? Qt::AlignLeft : Qt::AlignRight;
    column.format = format;
    Grid->AddGridColumn(std::move(column));
    ColumnsBuilt = 1;
}

// Copies the fields into the business object first, because Save is given only the mode and not
// the editor. A standard exception is logged and becomes 1, so the caller sees it as an ordinary
// failed save.
int TVEK3Tablelist::SaveEditor() {
    try {
        Editor->FieldsToObject();
        return Business->Save(Editor->newMode());
    } catch (const std::exception& error) {
        qCWarning(lcTableLists) << "save failed:" << error.what();
        return 1;
    }
}

int TVEK3Tablelist::LoadEditor() {
    try {
        // On a nonzero result the editor's fields are left as they were and the code goes back
        // unchanged.
        const int result = Business->Read();
        if (result != 0)
            return result;
        Editor->ObjectToFields();
        Editor->ResetRecord(0);
        // Comes after the fields are filled, so that a row just read does not count as modified.
        Editor->ClearModified();
        Editor->UpdateCaption();
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcTableLists) << "read for editing failed:" << error.what();
        return 1;
    }
}

// Runs one editor at a time: a call while Editor is set returns at once, as does a change request
// on an empty list. If reading the row fails, the dialog is never shown, but the clean-up below
// still runs.
void TVEK3Tablelist::OpenEditor(std::uint8_t isNew) {
    if (Editor != nullptr)
        return;
    if (isNew == 0 && IsEmpty())
        return;
    std::unique_ptr<TVEK3Editdb> editor;
    try {
        editor = CreateEditor(isNew);
        // The local unique_ptr owns the dialog; Editor only lends it to the other methods and must
        // be cleared when the dialog goes.
        Editor = editor.get();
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
        // The same clean-up as on the normal path, done before the exception travels on. Otherwise
        // Editor would be left dangling and block every later opening.
        editor.reset();
        Editor = nullptr;
        CloseEditor();
        throw;
    }
    editor.reset();
    // With Editor null, RefreshList no longer sees new-record mode, so the list is refreshed after
    // adding too.
    Editor = nullptr;
    CloseEditor();
}

void TVEK3Tablelist::CloseEditor() {
    // A cursor still in an edit or insert state is cancelled before the refresh, so changes that
    // were not posted are dropped.
    if (TVEK3Table* table = Table();
        table != nullptr && table->VEKTable.Active() && table->VEKTable.State() != store::CursorState::Browse)
        table->VEKTable.Cancel();
    Editor = nullptr;
    RefreshList();
}

// After a successful save of a new record the editor starts another one, so several can be entered
// in a row. On failure the fields and the focus are not touched here, and the result goes back to
// the editor.
int TVEK3Tablelist::SaveFromEditor() {
    const int result = SaveEditor();
    if (result == 0) {
        if (Grid != nullptr)
            Grid->Reload();
        if (Editor != nullptr && Editor->newMode() == 1)
            Editor->InitNewRecord();
        if (Editor != nullptr)
            Editor->FocusFirstField();
    }
    UpdateMenuState();
    return result;
}

// Already being at the end in the wanted direction is not an error: it returns 0 and the editor
// keeps its record. Otherwise a pending edit is cancelled before the move, and the new row is read
// into the editor, whose result is returned.
int TVEK3Tablelist::MoveEditor(bool forward) {
    store::Cursor& cursor = Table()->VEKTable;
    if (forward ? cursor.Eof() : cursor.Bof())
        return 0;
    try {
        if (cursor.State() != store::CursorState::Browse)
            cursor.Cancel();
        if (forward)
            NextRow();
        else
            PriorRow();
        return LoadEditor();
    } catch (const std::exception& error) {
        qCWarning(lcTableLists) << "move failed:" << error.what();
        return 1;
    }
}

int TVEK3Tablelist::EditorNext() {
    return MoveEditor(true);
}

int TVEK3Tablelist::EditorPrior() {
    return MoveEditor(false);
}

// Returns 0 without a table, otherwise the table's ErrorFlag. When the refresh is skipped, the
// flag is returned as it stood and so tells nothing about this call.
std::uint8_t TVEK3Tablelist::RefreshList() {
    TVEK3Table* table = Table();
    if (table == nullptr)
        return 0;
    // While a new record is being entered the cursor is not refreshed, which keeps the refresh
    // away from the unfinished row.
    const bool allowed = Editor == nullptr || Editor->newMode() != 1;
    if (table->VEKTable.Active() && allowed) {
        try {
            table->VEKTable.Refresh();
            table->ErrorFlag = 0;
        } catch (const store::StoreError& error) {
            qCWarning(lcTableLists) << "refresh of" << table->TableName << "failed:" << error.message();
            table->ErrorFlag = 1;
        }
        if (Grid != nullptr)
            Grid->Reload();
        UpdateMenuState();
    }
    return table->ErrorFlag;
}

void TVEK3Tablelist::NextRow() {
    if (TVEK3Table* table = Table(); table != nullptr && table->VEKTable.Active()) {
        table->VEKTable.Next();
        if (Grid != nullptr)
            Grid->FollowCursor();
    }
}

void TVEK3Tablelist::PriorRow() {
    if (TVEK3Table* table = Table(); table != nullptr && table->VEKTable.Active()) {
        table->VEKTable.Prior();
        if (Grid != nullptr)
            Grid->FollowCursor();
    }
}

// First and last go straight to the cursor when the table is open; the other buttons, and all of
// them on a closed table, go to the base class.
void TVEK3Tablelist::DBNavigatorClick(QAction* button) {
    TVEK3Table* table = Table();
    if (table != nullptr && table->VEKTable.Active() && (button == DBNavigatorFirst || button == DBNavigatorLast)) {
        if (button == DBNavigatorFirst)
            table->VEKTable.First();
        else
            table->VEKTable.Last();
        if (Grid != nullptr)
            Grid->FollowCursor();
        return;
    }
    TVEK3Listform::DBNavigatorClick(button);
}

void TVEK3Tablelist::DeleteCurrent() {
    // Stays 1 when the list is empty or the user declines; only a confirmed delete replaces it
    // with the business object's result.
    DeleteResult = 1;
    TVEK3Table* table = Table();
    if (!IsEmpty()) {
        int answer = 0;
        {
            OwnWindowScope scope(this);
            answer = AskWarning(kWarningDeleting, table->Caption);
        }
        if (answer == kResultYes) {
            DeleteResult = Business->Delete();
            if (Grid != nullptr)
                Grid->Reload();
        }
    }
    UpdateMenuState();
}

void TVEK3Tablelist::SetBusy(int mode) {
    TVEK3Table* table = Table();
    if (table == nullptr)
        return;
    ListBusyDataset dataset(table->VEKTable, Grid);
    SetDatasetBusy(mode, dataset);
}

// The base class sends a print click to PrintList, and here PrintList goes to the click handler.
// An override of MenuTTulostaClick must therefore not call the TVEK3Listform version, or the two
// would call each other without end.
void TVEK3Tablelist::PrintList() {
    MenuTTulostaClick(TBTulosta);
}

void TVEK3Tablelist::MenuTTulostaClick(QAction* sender) {
    GridPrintFactory* factory = CurrentGridPrintFactory();
    TVEK3Table* table = Table();
    // Without an installed print factory, a table or any rows, the command silently does nothing.
    if (factory == nullptr || table == nullptr || IsEmpty())
        return;
    GridPrintRequest request;
    request.owner = this;
    request.mode = GridPrintModeOfTag(ActionTag(sender));
    request.grid = Grid != nullptr ? Grid->DBGrid : nullptr;
    request.model = Grid != nullptr ? Grid->source() : nullptr;
    request.dataSet = &table->VEKTable;
    request.option = 1;
    request.title = windowTitle();
    GetPrintSubtitle(request.subtitle);
    OwnWindowScope scope(this);
    factory->PrintGridList(request);
}

void TVEK3Tablelist::MenuHyvaksyClick() {
    AcceptPick(PickId, owner());
}

bool TVEK3Tablelist::FormKeyDown(QKeyEvent* key) {
    return EditingListKeyDown(key, PickId, owner());
}

bool TVEK3Tablelist::WindowMessage(int message, int wParam, int, int& result) {
    return EditingListMessage(message, wParam, result);
}

} // namespace orvel
