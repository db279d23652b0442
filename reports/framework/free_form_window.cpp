/*
 * Runs a report window whose grid columns are chosen by the user. The chosen columns in Columns
 * drive a build: they are turned into grid columns, the subclass writes its statement, and the
 * module opens the query. The module's Ready flag tells whether a list is shown, and criteria
 * changes, printing and the column chooser all depend on it.
 */
#include "reports/framework/free_form_window.h"

#include "platform/ui/form_building.h"
#include "reports/framework/column_chooser.h"
#include "reports/framework/report_grid_footer.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/lists/grid_print.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace orvel {

TVEK3Vapaarapform::TVEK3Vapaarapform(QWidget* owner) : TVEK3Rapoform(owner) {
    // The lists have no totals row.
    GridFooter->setVisible(false);
}

// Called by DeclareFreeForm once freeForm_ and freeFormModule_ are set; the menu caption and the
// column lists are read from them, so it cannot run in the constructor of this class.
void TVEK3Vapaarapform::AfterDeclaration() {
    MenuVKentat = MenuValitse->addAction(freeForm_.fieldsMenuText);
    MenuVKentat->setObjectName(QStringLiteral("MenuVKentat"));
    MenuVKentat->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    connect(MenuVKentat, &QAction::triggered, this, [this] { MenuVKentatClick(); });
    InitColumnLists();
}

void TVEK3Vapaarapform::InitColumnLists() {
    Columns.AvailableColumns = freeFormModule_->ColumnEntries();
    Columns.SelectedColumns.clear();
}

bool TVEK3Vapaarapform::QueryOpen() const {
    return freeFormModule_ != nullptr && freeFormModule_->Ready;
}

void TVEK3Vapaarapform::ApplyColumnsToGrid() {
    std::vector<ReportColumn> columns;
    columns.reserve(Columns.SelectedColumns.size());
    for (const gridKentta& entry : Columns.SelectedColumns) {
        ReportColumn column;
        column.field = entry.FieldName;
        column.caption = entry.Caption;
        column.width = entry.Width;
        column.left = entry.TitleAlignment == 0;
        column.titleOnly = true;
        // A field the module does not know still becomes a column, but without the decimals and
        // the calculation set here.
        const FreeFormColumn* known = freeFormModule_->Known(entry.FieldName);
        if (known != nullptr) {
            column.decimals = CellDecimals(*known);
            if (known->value == FreeFormValue::Calculated) {
                const TDR3Vapaaraportti* module = freeFormModule_;
                // The column outlives this loop, so the function keeps copies of the two pointers;
                // the module and its column description must live as long as the grid uses them.
                // The row is borrowed only during a call.
                column.compute = [module, known](const GridRowValues& row) {
                    return module->CalculatedValue(*known, [&row](const QString& field) { return row.Field(field); });
                };
                column.reads = module->CalculatedReads(*known);
            }
        }
        columns.push_back(std::move(column));
    }
    SetColumns(std::move(columns));
}

void TVEK3Vapaarapform::CriteriaChanged() {
    if (QueryOpen())
        MenuTMuodostaClick();
}

void TVEK3Vapaarapform::MenuTMuodostaClick() {
    if (Columns.SelectedColumns.empty()) {
        // Nothing to show: nothing is asked of the data, and nothing of an
        // earlier build stays to print.
        freeFormModule_->ClearWorkTable();
        // With Ready off, QueryOpen is false, so a changed criterion rebuilds nothing and
        // PrintReport returns at once until a build succeeds.
        freeFormModule_->Ready = false;
        GridForm->Reload();
        GridForm->setVisible(false);
        EnablePrint(false);
        return;
    }
    TVEK3Rapoform::MenuTMuodostaClick();
}

void TVEK3Vapaarapform::BuildReport() {
    ApplyColumnsToGrid();
    // BuildSql must come before OpenQuery, which runs the statement it left in the module.
    BuildSql();
    freeFormModule_->OpenQuery();
}

void TVEK3Vapaarapform::PrintReport(GridPrintMode mode) {
    GridPrintFactory* factory = CurrentGridPrintFactory();
    if (factory == nullptr || !QueryOpen())
        return;
    GridPrintRequest request;
    request.owner = this;
    request.mode = mode;
    request.grid = GridForm->DBGrid;
    request.model = GridForm->source();
    request.dataSet = &WorkTable()->VEKTable;
    request.option = 1;
    request.title = windowTitle();
    OwnWindowScope scope(this);
    factory->PrintGridList(request);
}

void TVEK3Vapaarapform::MenuVKentatClick() {
    auto chooser = std::make_unique<TUIP3Vapaarap>(this, freeForm_.chooserTitle, Columns);
    // Declared outside the block so that the window scope ends before a rebuild starts.
    int result = 0;
    {
        OwnWindowScope scope(this);
        result = chooser->exec();
    }
    if (result != kModalResultOk)
        return;
    Columns = chooser->Lists();
    // If the user removed every column, a shown list is rebuilt, and so hidden, only when
    // rebuildWithoutColumns is set. Otherwise the old rows stay on screen although Columns is
    // already empty.
    if (QueryOpen() && (freeForm_.rebuildWithoutColumns || !Columns.SelectedColumns.empty()))
        MenuTMuodostaClick();
}

} // namespace orvel
