/*
 * Builds list windows over a register table: the base form adds search and sort menus, and the
 * table form adds editing, deleting, picking and printing. A window is wired in order, with
 * SetGrid, SetTable and then OpenTable. Commands check the user's level, work through the facade
 * on the table's current row, and then bring grid and menus up to date. While the modal editor is
 * open, Editor points to it, and saving or moving from it comes back through SaveFromEditor and
 * MoveEditor. Failures caught on the way are logged and mostly become result codes, where 0 is
 * success.
 */
#include "shell/register_list_form.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "data/frames/table_frame.h"
#include "data/registers/register_facade.h"
#include "data/registers/user_objects.h"
#include "data/session.h"
#include "platform/ui/form_building.h"
#include "shell/grid_print.h"
#include "shell/window_messages.h"

#include <QAction>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

Q_LOGGING_CATEGORY(lcLists, "orvel.shell.lists")

namespace orvel {

namespace {
// "<caption> ollaan poistamassa\nOletko varma ?"
constexpr int kWarningDeleting = 1;
} // namespace

// ---- TVEK4Listform ----

TVEK4Listform::TVEK4Listform(QWidget* owner, std::uint8_t pickerMode) : ListWindowBase(owner), PickerMode(pickerMode) {
    MenuHN1 = AddMenuSeparator(MenuHae, QStringLiteral("MenuHN1"));
    MenuHHaeAlt = AddMenuItem(MenuHae, QStringLiteral("MenuHHaeAlt"), QStringLiteral("H&ae"),
                              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F));
    MenuLajittelu = AddMenu(menuBar(), QStringLiteral("MenuLajittelu"), QStringLiteral("&Lajittelu"));
    MenuLKentta1 = AddMenuItem(MenuLajittelu, QStringLiteral("MenuLKentta1"), QString());
    MenuLN1 = AddMenuSeparator(MenuLajittelu, QStringLiteral("MenuLN1"));
    MenuLKentta2 = AddMenuItem(MenuLajittelu, QStringLiteral("MenuLKentta2"), QString());
    MenuLKentta1->setCheckable(true);
    MenuLKentta2->setCheckable(true);
    connect(MenuHHaeAlt, &QAction::triggered, this, [this] {
        // A seed left from earlier typing would otherwise still be there when the search starts
        // from the menu.
        SearchSeed.clear();
        SearchOtherField();
    });
    connect(MenuLKentta1, &QAction::triggered, this, [this] { SortByField1(); });
    connect(MenuLKentta2, &QAction::triggered, this, [this] { SortByField2(); });
    // Print commands have no handler at this level.
    InitWindow();
}

// The constructor calls this while the object is still a TVEK4Listform, so a version in a derived
// window does not run at that point.
void TVEK4Listform::InitWindow() {
    setWindowTitle(Title);
    ListWindowBase::InitWindow();
}

void TVEK4Listform::UpdatePrintSearch(bool isEmpty) {
    ListWindowBase::UpdatePrintSearch(isEmpty);
    MenuHHaeAlt->setEnabled(!isEmpty);
}

// With first "nimi" the menu reads "&Hae nimi", while the second entry uses the access key "a" to
// stay distinct. A click toggles only the clicked action, so both ticks are set here together and
// exactly one remains.
void TVEK4Listform::SetSearchMenus(const QString& first, const QString& second, bool sortedBySecond) {
    MenuHHae->setText(QStringLiteral("&Hae ") + first);
    MenuHHaeAlt->setText(QStringLiteral("H&ae ") + second);
    MenuLKentta1->setChecked(!sortedBySecond);
    MenuLKentta2->setChecked(sortedBySecond);
}

// ---- TVEK4Tableform ----

TVEK4Tableform::TVEK4Tableform(QWidget* owner, std::uint8_t pickerMode)
    : TVEK4Listform(owner, pickerMode), Rights(std::make_unique<DO3Kayttooikeus>()) {
    // Without rights in the session, the object keeps the values it was constructed with. The
    // level checks below read this window's own Rights, not the session's.
    if (CVEK3Istunto* session = GetSession(); session->Rights)
        Rights->Assign(session->Rights.get());

    ToolBarS1 = MakeToolBar(this, QStringLiteral("ToolBarS1"));
    ToolBarS1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    TBLisaa = AddToolButton(ToolBarS1, QStringLiteral("TBLisaa"), QStringLiteral("Lisää"), ToolIcon::Add);
    SeparatorS1 = AddToolSeparator(ToolBarS1, QStringLiteral("SeparatorS1"));
    TBMuuta = AddToolButton(ToolBarS1, QStringLiteral("TBMuuta"), QStringLiteral("Muuta"), ToolIcon::Change);
    // The order of these calls is the order on screen: it places ToolBarS1 between ToolBarB1 and
    // ToolBarB2.
    addToolBar(ToolBarB1);
    addToolBar(ToolBarS1);
    addToolBar(ToolBarB2);
    addToolBar(ToolBarB3);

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
    // Hidden until SetPickMode makes the window a picker.
    MenuHyvaksy->setVisible(false);

    // OpenEditor takes 1 for a new record and 0 for the current row.
    connect(TBLisaa, &QAction::triggered, this, [this] { OpenEditor(1); });
    connect(MenuMLisaa, &QAction::triggered, this, [this] { OpenEditor(1); });
    connect(TBMuuta, &QAction::triggered, this, [this] { OpenEditor(0); });
    connect(MenuMMuuta, &QAction::triggered, this, [this] { OpenEditor(0); });
    connect(MenuMPoista, &QAction::triggered, this, [this] { DeleteCurrent(); });
    connect(MenuHyvaksy, &QAction::triggered, this, [this] { MenuHyvaksyClick(); });
    connect(TBHyvaksy, &QAction::triggered, this, [this] { MenuHyvaksyClick(); });
}

// The grid is the central widget and is deleted by the base class after this body. Both links are
// cut first, so that grid and table do not reach for each other while the window comes down.
TVEK4Tableform::~TVEK4Tableform() {
    if (Grid != nullptr)
        Grid->SetDataSet(nullptr);
    if (ViewTable != nullptr)
        ViewTable->SetDataControls(nullptr);
}

// The window takes ownership of the grid through setCentralWidget. Call this before SetTable,
// which links the two and is not repeated here.
void TVEK4Tableform::SetGrid(TVEK4Grid* grid) {
    Grid = grid;
    setCentralWidget(grid);
    connect(Grid->source(), &GridModel::currentRowChanged, this, [this] { RowChanged(); });
}

// Expects the grid to be set already: with a null Grid the data set is not attached, and OpenTable
// would then dereference null. Set the table before the first GetFacade as well, because the
// facade is built once and keeps the table it was created with.
void TVEK4Tableform::SetTable(TVEK3Table* viewTable) {
    ViewTable = viewTable;
    // The session's database in the program (DefaultDatabase is the session's).
    ViewTable->SetDatabase(DefaultDatabase());
    ViewTable->SetDataControls(Grid);
    if (Grid != nullptr)
        Grid->SetDataSet(&ViewTable->VEKTable);
}

// Created on first use, since the table is known only after SetTable. The window owns the facade;
// callers get a borrowed pointer.
FO4Facade* TVEK4Tableform::GetFacade() {
    if (!Facade)
        Facade = CreateFacade(ViewTable);
    return Facade.get();
}

// A missing or closed table counts as empty, so callers can use this as their only check before
// touching the current row.
bool TVEK4Tableform::IsEmpty() const {
    return ViewTable == nullptr || !ViewTable->VEKTable.Active() || ViewTable->VEKTable.IsEmpty();
}

// A lower level number means wider rights. With RegisterLevel 2, a user of level 1 may edit (2 >=
// 1) and a user of level 3 may not.
bool TVEK4Tableform::EditingAllowed() const {
    return editingOn_ && RegisterLevel >= CurrentUserLevel();
}

void TVEK4Tableform::OpenTable() {
    ViewTable->OpenTable();
    Grid->Reload();
    UpdateMenuItems();
}

void TVEK4Tableform::OpenTableWithIndex(const QString& indexName) {
    ViewTable->SetIndexName(indexName);
    OpenTable();
}

void TVEK4Tableform::UpdateMenuItems() {
    UpdateMenuItems(IsEmpty());
}

// Sets each command from three things: whether there are rows, the user's level against Rights,
// and the editing switch. It must run again after a change to any of them, as nothing here is
// updated by itself.
void TVEK4Tableform::UpdateMenuItems(bool isEmpty) {
    const int level = CurrentUserLevel();
    const bool editing = EditingAllowed();
    UpdatePrintSearch(isEmpty);
    const bool printable = !isEmpty && printEnabled_ && CurrentGridPrintFactory() != nullptr;
    MenuTEsikat->setEnabled(printable);
    MenuTTulosta->setEnabled(printable);

    const bool mayAdd = Rights->AddLevel >= level;
    MenuMLisaa->setEnabled(mayAdd && editing);
    TBLisaa->setEnabled(mayAdd && editing);
    // The label and the enabled state follow different rules. With editing off, rows present and a
    // sufficient ModifyLevel, the command stays enabled but reads "&Näytä".
    const bool showOnly = !mayAdd || !editing;
    MenuMMuuta->setText(showOnly ? QStringLiteral("&Näytä") : QStringLiteral("&Muuta"));
    TBMuuta->setToolTip(showOnly ? QStringLiteral("Näytä") : QStringLiteral("Muuta"));
    TBMuuta->setText(TBMuuta->toolTip());
    const bool mayModify = !isEmpty && Rights->ModifyLevel >= level;
    MenuMMuuta->setEnabled(mayModify);
    TBMuuta->setEnabled(mayModify);
    MenuMPoista->setEnabled(!isEmpty && Rights->DeleteLevel >= level && editing);

    // A PickId of 0 means the window was not opened for picking.
    const bool accept = PickId != 0 && !isEmpty;
    MenuHyvaksy->setEnabled(accept);
    TBHyvaksy->setEnabled(accept);
}

void TVEK4Tableform::EnableEditing(bool on) {
    // Off: no adding, changing or deleting; rows still open with "&Näytä" to
    // look at, so the user can only choose.
    editingOn_ = on;
    EnablePrint(on);
    ArrangeToolbars();
    // Comes last because it reads the switch set above.
    UpdateMenuItems();
}

// Shows the accept commands and takes printing away. The enabled state set here holds until the
// next UpdateMenuItems, which also requires a nonzero PickId.
void TVEK4Tableform::SetPickMode(int pickId) {
    PickId = pickId;
    TBHyvaksy->setVisible(true);
    SeparatorB3->setVisible(true);
    MenuHyvaksy->setVisible(true);
    const bool rows = !IsEmpty();
    TBHyvaksy->setEnabled(rows);
    MenuHyvaksy->setEnabled(rows);
    ArrangeToolbars();
    ShowExtraMenus(false);
    EnablePrint(false);
}

// The caller owns the returned object; null means there is no current row.
std::unique_ptr<DA3OrvelDbObj> TVEK4Tableform::CreateCurrentObject() {
    if (IsEmpty())
        return nullptr;
    return std::unique_ptr<DA3OrvelDbObj>(GetFacade()->ReadCurrent());
}

// Runs one editor from creation to cleanup. The modal loop in exec still delivers events, so a
// second call while an editor is open returns at once. The rights are tested here again, whatever
// state the menu items are in. An existing row opens even without editing rights, but only for
// viewing.
void TVEK4Tableform::OpenEditor(std::uint8_t isNew) {
    if (Editor != nullptr)
        return;
    if (isNew == 1 && (!EditingAllowed() || Rights->AddLevel < CurrentUserLevel()))
        return;
    if (isNew == 0 && IsEmpty())
        return;
    std::unique_ptr<TVEK4Editdb> editor;
    try {
        editor = CreateEditor(isNew);
        Editor = editor.get();
        // Rows of a register the user may not change only show.
        Editor->RequiredLevel = EditingAllowed() ? Rights->EditLevel : -1;
        bool show = true;
        if (isNew == 1)
            Editor->InitNewRecord();
        else
            show = LoadEditor() == 0;
        // When the row could not be loaded, the editor is never shown and control falls through to
        // the same cleanup.
        if (show) {
            OwnWindowScope scope(this);
            Editor->exec();
        }
    } catch (...) {
        // Same cleanup as on the normal path, then the exception goes on to the caller.
        editor.reset();
        Editor = nullptr;
        CloseEditor();
        throw;
    }
    editor.reset();
    // The editor is already destroyed, so the pointer is cleared before CloseEditor calls into the
    // facade and the list.
    Editor = nullptr;
    CloseEditor();
}

// A failed cancel is only logged, so the list is still refreshed. Editor must be null before
// RefreshList, which skips its work while an editor in new mode is set.
void TVEK4Tableform::CloseEditor() {
    try {
        GetFacade()->CancelEdit();
    } catch (const std::exception& error) {
        qCWarning(lcLists) << "cancel of" << ViewTable->TableName << "failed:" << error.what();
    }
    Editor = nullptr;
    RefreshList();
}

// Returns 0 when the editor holds the current row and 1 when nothing could be read. The object is
// handed over before the fields are filled from it, and the modified mark is cleared after
// filling, so that loading does not count as the user's change.
int TVEK4Tableform::LoadEditor() {
    try {
        std::unique_ptr<DA3OrvelDbObj> object(GetFacade()->ReadForEdit());
        if (!object)
            return 1;
        Editor->SetDataObject(std::move(object));
        Editor->AfterObjectReset();
        Editor->ObjectToFields();
        Editor->ResetRecord(0);
        Editor->ClearModified();
        Editor->UpdateCaption();
        Editor->ApplyAccessRights();
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcLists) << "read for editing of" << ViewTable->TableName << "failed:" << error.what();
        return 1;
    }
}

// Copies the fields into the object, then inserts in new mode or updates otherwise. The facade's
// own result is passed on; a refusal or an exception gives 1.
int TVEK4Tableform::SaveEditor() {
    // Refused where the user may only look, whatever the editor's state.
    if (!EditingAllowed() || Editor == nullptr || Editor->readOnly())
        return 1;
    try {
        Editor->FieldsToObject();
        DA3OrvelDbObj* object = Editor->dataObject();
        if (Editor->newMode() == 1)
            return GetFacade()->Insert(object);
        return GetFacade()->Update(object, 0);
    } catch (const std::exception& error) {
        qCWarning(lcLists) << "save into" << ViewTable->TableName << "failed:" << error.what();
        return 1;
    }
}

// After a successful save the editor stays open, and in new mode it gets a fresh record so that
// several can be entered in a row. After a failure the grid is not reloaded and no new record is
// started.
int TVEK4Tableform::SaveFromEditor() {
    const int result = SaveEditor();
    if (result == 0) {
        Grid->Reload();
        if (Editor != nullptr && Editor->newMode() == 1)
            Editor->InitNewRecord();
        if (Editor != nullptr)
            Editor->FocusFirstField();
    }
    UpdateMenuItems();
    return result;
}

// Returns 0 both when the new row was loaded and when the cursor was already at the end, so the
// caller cannot tell these apart.
int TVEK4Tableform::MoveEditor(bool forward) {
    store::Cursor& cursor = ViewTable->VEKTable;
    if (forward ? cursor.Eof() : cursor.Bof())
        return 0;
    try {
        // The edit belongs to the row being left, so it is cancelled before the cursor moves.
        GetFacade()->CancelEdit();
        if (forward)
            NextRow();
        else
            PriorRow();
        return LoadEditor();
    } catch (const std::exception& error) {
        qCWarning(lcLists) << "move in" << ViewTable->TableName << "failed:" << error.what();
        return 1;
    }
}

int TVEK4Tableform::EditorNext() {
    return MoveEditor(true);
}

int TVEK4Tableform::EditorPrior() {
    return MoveEditor(false);
}

// Rereads the table unless a new record is being entered. A failed refresh sets ErrorFlag to 1,
// but grid and menus are still updated.
std::uint8_t TVEK4Tableform::RefreshList() {
    if (ViewTable == nullptr)
        return 0;
    const bool allowed = Editor == nullptr || Editor->newMode() != 1;
    if (ViewTable->VEKTable.Active() && allowed) {
        try {
            ViewTable->VEKTable.Refresh();
        } catch (const store::StoreError& error) {
            qCWarning(lcLists) << "refresh of" << ViewTable->TableName << "failed:" << error.message();
            ViewTable->ErrorFlag = 1;
        }
        Grid->Reload();
        UpdateMenuItems();
        // The flag is read and then cleared, so one failure is reported once: 1 now, and 0 from
        // the next refresh that succeeds.
        const std::uint8_t flag = ViewTable->ErrorFlag;
        ViewTable->ErrorFlag = 0;
        return flag;
    }
    return ViewTable->ErrorFlag;
}

// The table's cursor leads and the grid follows it; the same holds for PriorRow.
void TVEK4Tableform::NextRow() {
    if (ViewTable == nullptr || !ViewTable->VEKTable.Active())
        return;
    ViewTable->VEKTable.Next();
    Grid->FollowCursor();
}

void TVEK4Tableform::PriorRow() {
    if (ViewTable == nullptr || !ViewTable->VEKTable.Active())
        return;
    ViewTable->VEKTable.Prior();
    Grid->FollowCursor();
}

// Only the first and last buttons on an open table are handled here; the rest goes to the base
// class.
void TVEK4Tableform::DBNavigatorClick(QAction* button) {
    if (ViewTable != nullptr && ViewTable->VEKTable.Active() &&
        (button == DBNavigatorFirst || button == DBNavigatorLast)) {
        if (button == DBNavigatorFirst)
            ViewTable->VEKTable.First();
        else
            ViewTable->VEKTable.Last();
        Grid->FollowCursor();
        return;
    }
    TVEK4Listform::DBNavigatorClick(button);
}

void TVEK4Tableform::DeleteCurrent() {
    // Stays 1 when the deletion is refused or the user does not answer yes.
    DeleteResult = 1;
    // The conditions are tested left to right, so the question appears only when the row exists
    // and the user may delete it.
    if (!IsEmpty() && EditingAllowed() && Rights->DeleteLevel >= CurrentUserLevel() &&
        WithOwnWindow([this] { return AskWarning(kWarningDeleting, ViewTable->Caption); }) == kResultYes) {
        DeleteResult = GetFacade()->MarkDeleted();
        // The row has left the view: the cursor moves on to the next live row.
        ViewTable->VEKTable.Refresh();
        Grid->Reload();
    }
    // Runs in every case, since the deleted row may have been the last one.
    UpdateMenuItems();
}

void TVEK4Tableform::MenuTTulostaClick(QAction* sender) {
    GridPrintFactory* factory = CurrentGridPrintFactory();
    if (factory == nullptr || IsEmpty())
        return;
    GridPrintRequest request;
    request.owner = this;
    // The mode comes from the tag of the triggering action, so one handler can serve several print
    // commands.
    request.mode = GridPrintModeOfTag(ActionTag(sender));
    request.grid = Grid->DBGrid;
    request.model = Grid->source();
    request.dataSet = &ViewTable->VEKTable;
    request.option = 1;
    request.title = windowTitle();
    GetPrintSubtitle(request.subtitle);
    request.fontSize = 0;
    WithOwnWindow([&] {
        factory->PrintGridList(request);
        // WithOwnWindow passes on the lambda's value, as DeleteCurrent uses it; printing has none,
        // so 0 is a filler.
        return 0;
    });
}

// Reached from both the menu and the toolbar.
void TVEK4Tableform::MenuHyvaksyClick() {
    AcceptPick(PickId, owner());
}

bool TVEK4Tableform::FormKeyDown(QKeyEvent* key) {
    return EditingListKeyDown(key, PickId, owner());
}

// The third number is unnamed because EditingListMessage does not take it.
bool TVEK4Tableform::WindowMessage(int message, int wParam, int, int& result) {
    return EditingListMessage(message, wParam, result);
}

} // namespace orvel
