/*
 * Runs a list window whose table is reached through its business object and that object's data
 * access object. The table is looked up on each use and is null until AttachBusiness has made the
 * business object, so attaching comes before opening. Saving, reading and deleting go through the
 * business object, while refreshing and cancelling work on the table's cursor directly.
 */
#include "shell/lists/table_list_form.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "data/frames/business.h"
#include "data/frames/dao.h"
#include "data/frames/table_frame.h"
#include "shell/dialogs/edit_dialog.h"

#include <QLoggingCategory>
#include <QMenu>
#include <QToolBar>

Q_LOGGING_CATEGORY(lcTableLists, "orvel.shell.tablelists")

namespace orvel {

TVEK3Listform::TVEK3Listform(QWidget* owner) : ListWindowBase(owner) {
    addToolBar(ToolBarB1);
    addToolBar(ToolBarB2);
    addToolBar(ToolBarB3);
}

TVEK3Tablelist::TVEK3Tablelist(QWidget* owner) : EditingListWindow(owner) {}

TVEK3Tablelist::~TVEK3Tablelist() {
    // Grid and table are unbound from each other while both still exist: Business is destroyed
    // after this body, and the grid, as a child widget, later still.
    if (Grid != nullptr)
        Grid->SetDataSet(nullptr);
    if (TVEK3Table* table = Table())
        table->SetDataControls(nullptr);
}

void TVEK3Tablelist::AttachBusiness() {
    Business = CreateBusinessObject();
    // Grid has to be set before this call; otherwise neither the data set nor the row change
    // signal is connected.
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

TVEK3Table* TVEK3Tablelist::Table() const {
    if (!Business)
        return nullptr;
    CVEK3Dao* dao = Business->GetDao();
    return dao == nullptr ? nullptr : dao->GetTable();
}

store::Cursor* TVEK3Tablelist::ListCursor() const {
    TVEK3Table* table = Table();
    return table != nullptr ? &table->VEKTable : nullptr;
}

void TVEK3Tablelist::OpenTable() {
    TVEK3Table* table = Table();
    table->SetDatabase(DefaultDatabase());
    table->OpenTable();
    if (Grid != nullptr)
        Grid->Reload();
    UpdateMenuState();
}

void TVEK3Tablelist::OpenTableWithIndex(const QString& indexName) {
    // The index is named before opening, so that the table opens with it.
    Table()->SetIndexName(indexName);
    OpenTable();
}

void TVEK3Tablelist::EnableEditing(bool on) {
    ToolBarS1->setEnabled(on);
    MenuMuokkaa->setEnabled(on);
    EnablePrint(on);
    ArrangeToolbars();
}

void TVEK3Tablelist::AddGridColumn(const QString& field, std::uint8_t leftAligned, const QString& title, int width,
                                   ColumnFormat format) {
    GridColumn column;
    column.field = field;
    column.caption = title;
    column.width = width;
    // Only 1 aligns the title left; 0 or any other value aligns it right.
    column.titleAlignment = leftAligned == 1 ? Qt::AlignLeft : Qt::AlignRight;
    column.format = format;
    Grid->AddGridColumn(std::move(column));
    ColumnsBuilt = 1;
}

int TVEK3Tablelist::SaveEditor() {
    return SaveEditorRecord(Editor, [this](std::uint8_t newMode) { return Business->Save(newMode); });
}

int TVEK3Tablelist::LoadEditor() {
    return LoadEditorRecord(Editor, [this] { return Business->Read(); });
}

void TVEK3Tablelist::OpenEditor(std::uint8_t isNew) {
    if (Editor != nullptr)
        return;
    // Without a row there is nothing to change, but a new one may still be added.
    if (isNew == 0 && IsEmpty())
        return;
    RunEditor(Editor, isNew, [&] { return CreateEditor(isNew); });
}

void TVEK3Tablelist::CancelRowEdit() {
    // In Browse state no edit is pending, so Cancel is called only on an open cursor in another
    // state.
    if (store::Cursor* cursor = ListCursor();
        cursor != nullptr && cursor->Active() && cursor->State() != store::CursorState::Browse)
        cursor->Cancel();
}

void TVEK3Tablelist::CloseEditor() {
    // The pending edit is cancelled before the cursor is refreshed, and Editor is cleared first
    // because RefreshList skips its work while a new-row editor is set.
    CancelRowEdit();
    Editor = nullptr;
    RefreshList();
}

std::uint8_t TVEK3Tablelist::RefreshList() {
    TVEK3Table* table = Table();
    if (table == nullptr)
        return 0;
    const bool allowed = Editor == nullptr || Editor->GetNewMode() != 1;
    if (table->VEKTable.Active() && allowed) {
        try {
            table->VEKTable.Refresh();
            // Each refresh leaves the flag at 0 or 1 and it stays so; a call that is held back
            // returns the flag as it stands.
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

void TVEK3Tablelist::DeleteCurrent() {
    DeleteResult = 1;
    TVEK3Table* table = Table();
    if (!IsEmpty()) {
        int answer = 0;
        {
            // The scope covers just the question and ends before the delete; answer is declared
            // outside so that it outlives the block.
            OwnWindowScope scope(this);
            answer = AskWarning(kWarningDeleting, table->Caption);
        }
        if (answer == kResultYes) {
            // The grid is reloaded whatever Delete returns; the result stays in DeleteResult,
            // which is 1 when nothing was attempted.
            DeleteResult = Business->Delete();
            if (Grid != nullptr)
                Grid->Reload();
        }
    }
    UpdateMenuState();
}

DataControls* TVEK3Tablelist::BusyDataset() {
    return Table();
}

} // namespace orvel
