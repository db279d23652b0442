/*
 * Builds the window of a register list and runs its commands against a view table and a register
 * facade. The subclass sets the grid, then the table, then opens it; later steps use both pointers
 * unchecked. Row count, the user's level and the editing switch together decide which commands are
 * enabled, and opening, saving and deleting test them again, so a call that bypasses the menus is
 * still refused. While an editor for a new row is open, refreshing is held back.
 */
#include "shell/lists/register_list_form.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "data/frames/table_frame.h"
#include "data/registers/register_facade.h"
#include "data/registers/user_objects.h"
#include "data/session.h"
#include "platform/ui/form_building.h"
#include "shell/lists/grid_print.h"

#include <QAction>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

Q_LOGGING_CATEGORY(lcLists, "orvel.shell.lists")

namespace orvel {

namespace {} // namespace

// ---- TVEK4Listform ----

TVEK4Listform::TVEK4Listform(QWidget* owner, std::uint8_t pickerMode) : ListWindowBase(owner), PickerMode(pickerMode) {
    addToolBar(ToolBarB1);
    addToolBar(ToolBarB2);
    addToolBar(ToolBarB3);
    MenuHN1 = AddMenuSeparator(MenuHae, QStringLiteral("MenuHN1"));
    MenuHHaeAlt = AddMenuItem(MenuHae, QStringLiteral("MenuHHaeAlt"), QStringLiteral("H&ae"),
                              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F));
    MenuLajittelu = AddMenu(menuBar(), QStringLiteral("MenuLajittelu"), QStringLiteral("&Lajittelu"));
    MenuLKentta1 = AddMenuItem(MenuLajittelu, QStringLiteral("MenuLKentta1"), QString());
    MenuLN1 = AddMenuSeparator(MenuLajittelu, QStringLiteral("MenuLN1"));
    MenuLKentta2 = AddMenuItem(MenuLajittelu, QStringLiteral("MenuLKentta2"), QString());
    MenuLKentta1->setCheckable(true);
    MenuLKentta2->setCheckable(true);
    // Drops whatever seed is held, so the search of the other field starts with an empty one.
    connect(MenuHHaeAlt, &QAction::triggered, this, [this] {
        SearchSeed.clear();
        SearchOtherField();
    });
    connect(MenuLKentta1, &QAction::triggered, this, [this] { SortByField1(); });
    connect(MenuLKentta2, &QAction::triggered, this, [this] { SortByField2(); });
    // Print commands have no handler at this level.
    InitWindow();
}

// The constructor also calls this, and there virtual dispatch stops at this class while Title is
// still empty. A caption set by a subclass therefore shows only when this runs again after Title
// is filled.
void TVEK4Listform::InitWindow() {
    setWindowTitle(Title);
    ListWindowBase::InitWindow();
}

void TVEK4Listform::UpdatePrintSearch(bool isEmpty) {
    ListWindowBase::UpdatePrintSearch(isEmpty);
    MenuHHaeAlt->setEnabled(!isEmpty);
}

// Writes both ticks together so that exactly one is on: Qt by itself toggles just the item that
// was clicked. With sortedBySecond true, MenuLKentta2 is ticked and MenuLKentta1 cleared.
void TVEK4Listform::SetSearchMenus(const QString& first, const QString& second, bool sortedBySecond) {
    MenuHHae->setText(QStringLiteral("&Hae ") + first);
    MenuHHaeAlt->setText(QStringLiteral("H&ae ") + second);
    MenuLKentta1->setChecked(!sortedBySecond);
    MenuLKentta2->setChecked(sortedBySecond);
}

// ---- TVEK4Tableform ----

TVEK4Tableform::TVEK4Tableform(QWidget* owner, std::uint8_t pickerMode)
    : EditingListWindow(owner, pickerMode), Rights(std::make_unique<DO3Kayttooikeus>()) {
    // A session must exist when the list is made. If it carries no rights, the list keeps the
    // values a new DO3Kayttooikeus starts with.
    if (CVEK3Istunto* session = GetSession(); session->Rights)
        Rights->Assign(session->Rights.get());
}

TVEK4Tableform::~TVEK4Tableform() {
    // The view is not touched here: its owner (a subclass member) is gone by
    // now and has unbound the grid from it itself.
    if (Grid != nullptr)
        Grid->SetDataSet(nullptr);
}

void TVEK4Tableform::SetGrid(TVEK4Grid* grid) {
    Grid = grid;
    setCentralWidget(grid);
    connect(Grid->source(), &GridModel::currentRowChanged, this, [this] { RowChanged(); });
}

void TVEK4Tableform::SetTable(TVEK3Table* viewTable) {
    ViewTable = viewTable;
    // The session's database in the program (DefaultDatabase is the session's).
    ViewTable->SetDatabase(DefaultDatabase());
    // Grid is passed as it stands now, so SetGrid has to come first; a grid set later would not be
    // bound to this view.
    ViewTable->SetDataControls(Grid);
    if (Grid != nullptr)
        Grid->SetDataSet(&ViewTable->VEKTable);
}

// Made on first use over the view set at that moment, then kept for the life of the list. A later
// SetTable does not reach a facade that already exists.
FO4Facade* TVEK4Tableform::GetFacade() {
    if (!Facade)
        Facade = CreateFacade(ViewTable);
    return Facade.get();
}

store::Cursor* TVEK4Tableform::ListCursor() const {
    return ViewTable != nullptr ? &ViewTable->VEKTable : nullptr;
}

// A lower number means more rights. With RegisterLevel 5, a user of level 3 may edit (5 >= 3) and
// one of level 7 may not, whatever the switch says.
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

// Each command compares its own threshold with the user's level. For a level 5 user with AddLevel
// 3 and ModifyLevel 6, Lisää is off (3 < 5) and the second command reads "Näytä", yet it stays
// enabled (6 >= 5) so that rows can still be opened. On an empty list Lisää is the one editing
// command that can remain enabled.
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
    const bool showOnly = !mayAdd || !editing;
    MenuMMuuta->setText(showOnly ? QStringLiteral("&Näytä") : QStringLiteral("&Muuta"));
    TBMuuta->setToolTip(showOnly ? QStringLiteral("Näytä") : QStringLiteral("Muuta"));
    TBMuuta->setText(TBMuuta->toolTip());
    const bool mayModify = !isEmpty && Rights->ModifyLevel >= level;
    MenuMMuuta->setEnabled(mayModify);
    TBMuuta->setEnabled(mayModify);
    MenuMPoista->setEnabled(!isEmpty && Rights->DeleteLevel >= level && editing);

    // PickId is nonzero when the list was opened to pick a value; without a row there is nothing
    // to accept.
    const bool accept = PickId != 0 && !isEmpty;
    MenuHyvaksy->setEnabled(accept);
    TBHyvaksy->setEnabled(accept);
}

void TVEK4Tableform::EnableEditing(bool on) {
    // Off: no adding, changing or deleting; rows still open with "&Näytä" to
    // look at, so the user can only choose.
    editingOn_ = on;
    // editingOn_ is already set here because UpdateMenuItems below reads it through
    // EditingAllowed.
    EnablePrint(on);
    ArrangeToolbars();
    UpdateMenuItems();
}

std::unique_ptr<DA3OrvelDbObj> TVEK4Tableform::CreateCurrentObject() {
    if (IsEmpty())
        return nullptr;
    return std::unique_ptr<DA3OrvelDbObj>(GetFacade()->ReadCurrent());
}

void TVEK4Tableform::OpenEditor(std::uint8_t isNew) {
    // One editor at a time: Editor stays set until CloseEditor clears it.
    if (Editor != nullptr)
        return;
    // Only a new row is refused for lack of rights here; an existing row still opens, to be looked
    // at.
    if (isNew == 1 && (!EditingAllowed() || Rights->AddLevel < CurrentUserLevel()))
        return;
    if (isNew == 0 && IsEmpty())
        return;
    RunEditor(Editor, isNew, [&] {
        std::unique_ptr<TVEK4Editdb> editor = CreateEditor(isNew);
        // Rows of a register the user may not change only show.
        editor->RequiredLevel = EditingAllowed() ? Rights->EditLevel : -1;
        return editor;
    });
}

void TVEK4Tableform::CloseEditor() {
    // A failed cancel is logged and not passed on, so the editor is still forgotten and the list
    // refreshed.
    try {
        GetFacade()->CancelEdit();
    } catch (const std::exception& error) {
        qCWarning(lcLists) << "cancel of" << ViewTable->TableName << "failed:" << error.what();
    }
    // Cleared before the refresh: RefreshList does nothing while a new-row editor is set, and a
    // row just added would not appear.
    Editor = nullptr;
    RefreshList();
}

// Returns 0 when the editor is filled, and 1 when there is no object to edit or a step throws. The
// editor takes over the object that was read.
int TVEK4Tableform::LoadEditor() {
    try {
        std::unique_ptr<DA3OrvelDbObj> object(GetFacade()->ReadForEdit());
        if (!object)
            return 1;
        Editor->SetDataObject(std::move(object));
        Editor->AfterObjectReset();
        Editor->ObjectToFields();
        Editor->ResetRecord(0);
        // Comes after ObjectToFields, so that filling the fields does not count as a change by the
        // user.
        Editor->ClearModified();
        Editor->UpdateCaption();
        Editor->ApplyAccessRights();
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcLists) << "read for editing of" << ViewTable->TableName << "failed:" << error.what();
        return 1;
    }
}

int TVEK4Tableform::SaveEditor() {
    // Refused where the user may only look, whatever the editor's state.
    if (!EditingAllowed() || Editor == nullptr || Editor->readOnly())
        return 1;
    try {
        // The object must take the field values before Insert or Update reads it. The facade's own
        // result is passed on; a refusal or an exception gives 1.
        Editor->FieldsToObject();
        DA3OrvelDbObj* object = Editor->dataObject();
        if (Editor->GetNewMode() == 1)
            return GetFacade()->Insert(object);
        return GetFacade()->Update(object, 0);
    } catch (const std::exception& error) {
        qCWarning(lcLists) << "save into" << ViewTable->TableName << "failed:" << error.what();
        return 1;
    }
}

void TVEK4Tableform::CancelRowEdit() {
    GetFacade()->CancelEdit();
}

std::uint8_t TVEK4Tableform::RefreshList() {
    if (ViewTable == nullptr)
        return 0;
    // An editor in new mode (1) blocks the refresh; one on an existing row does not.
    const bool allowed = Editor == nullptr || Editor->GetNewMode() != 1;
    if (ViewTable->VEKTable.Active() && allowed) {
        try {
            ViewTable->VEKTable.Refresh();
        } catch (const store::StoreError& error) {
            qCWarning(lcLists) << "refresh of" << ViewTable->TableName << "failed:" << error.message();
            ViewTable->ErrorFlag = 1;
        }
        Grid->Reload();
        UpdateMenuItems();
        // Read and cleared in one go, so an error is reported once: a failed refresh returns 1,
        // and the next successful one returns 0.
        const std::uint8_t flag = ViewTable->ErrorFlag;
        ViewTable->ErrorFlag = 0;
        return flag;
    }
    return ViewTable->ErrorFlag;
}

void TVEK4Tableform::DeleteCurrent() {
    DeleteResult = 1;
    // The question comes last in the condition, so a user without the right, or with no row, is
    // never asked. DeleteResult stays 1 unless the answer is yes; then it holds the facade's
    // result.
    if (!IsEmpty() && EditingAllowed() && Rights->DeleteLevel >= CurrentUserLevel() &&
        WithOwnWindow([this] { return AskWarning(kWarningDeleting, ViewTable->Caption); }) == kResultYes) {
        DeleteResult = GetFacade()->MarkDeleted();
        // The row has left the view: the cursor moves on to the next live row.
        ViewTable->VEKTable.Refresh();
        Grid->Reload();
    }
    UpdateMenuItems();
}

} // namespace orvel
