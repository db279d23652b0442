/*
 * Ties a DataGrid to a GridModel over one table cursor and keeps the grid's current row in step
 * with that cursor. Code that moves the cursor calls FollowCursor, and code that changes rows
 * calls Reload; both do nothing while disabled_ is above zero. The derived frames give the model a
 * second name, and TVEK3Grid adds a row selection, held by the model, that can be read into record
 * objects.
 */
#include "shell/lists/grid_frames.h"

#include "data/frames/dao.h"
#include "data/frames/table_frame.h"
#include "shell/windows/window_messages.h"

#include <QVBoxLayout>

namespace orvel {

GridFrame::GridFrame(QWidget* parent, const QString& sourceName) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    DBGrid = new DataGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    source_ = new GridModel(this);
    source_->setObjectName(sourceName);
    DBGrid->SetGridModel(source_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid);
    connect(DBGrid, &DataGrid::rowDoubleClicked, this, [this] { DBGridDblClick(); });
}

void GridFrame::SetDataSet(store::Cursor* cursor) {
    source_->SetCursor(cursor);
}

void GridFrame::AddGridColumn(GridColumn column) {
    source_->AddColumn(std::move(column));
    ColumnsBuilt = 1;
}

void GridFrame::GotoBookmark(const QVariant& bookmark) {
    GotoCursorBookmark(dataSet(), bookmark);
    FollowCursor();
}

void GridFrame::DisableControls() {
    ++disabled_;
}

void GridFrame::EnableControls() {
    // Calls nest: after two DisableControls the first EnableControls goes from 2 to 1 and does
    // nothing, the second reaches 0 and syncs the grid. A surplus call at 0 is ignored, so the
    // count never becomes negative.
    if (disabled_ > 0 && --disabled_ == 0)
        FollowCursor();
}

void GridFrame::FollowCursor() {
    if (disabled_ == 0)
        source_->SyncFromCursor();
}

void GridFrame::Reload() {
    // A reload asked for while disabled is not kept for later, since EnableControls syncs the
    // current row but does not read the rows again.
    if (disabled_ == 0)
        source_->Refresh();
}

void GridFrame::DBGridDblClick() {
    PostWindowMessage(window(), UM_GRIDDBLCLICK, 0, 0);
}

TVEK3Grid::TVEK3Grid(QWidget* parent) : GridFrame(parent, QStringLiteral("VEKSource")), VEKSource(source()) {
    setObjectName(QStringLiteral("TVEK3Grid"));
}

TVEK3Grid::~TVEK3Grid() = default;

void TVEK3Grid::EnableMultiSelect() {
    DBGrid->SetMultiSelect(true);
    MultiSelect = 1;
    if (!Selected)
        Selected = std::make_unique<CVEK3Oblist>();
}

int TVEK3Grid::RowOrCurrent(int row) const {
    // Row 0 is a real row, so only negative numbers stand for the current one.
    return row >= 0 ? row : source()->CurrentRow();
}

void TVEK3Grid::ToggleRowSelection(int row) {
    if (MultiSelect == 1)
        source()->ToggleRow(RowOrCurrent(row));
}

bool TVEK3Grid::IsRowSelected(int row) {
    return MultiSelect == 1 && source()->IsRowSelected(RowOrCurrent(row));
}

void TVEK3Grid::SelectRow(int row) {
    if (MultiSelect == 1)
        source()->SelectRow(RowOrCurrent(row));
}

void TVEK3Grid::UnselectRow(int row) {
    if (MultiSelect == 1)
        source()->UnselectRow(RowOrCurrent(row));
}

void TVEK3Grid::SelectAll() {
    if (MultiSelect == 1)
        source()->SelectAll();
}

void TVEK3Grid::UnselectAll() {
    if (MultiSelect == 1)
        source()->UnselectAll();
}

CVEK3Oblist* TVEK3Grid::CollectSelected(CVEK3Dao* dao) {
    // Created here too, so the method also works when EnableMultiSelect was never called.
    if (!Selected)
        Selected = std::make_unique<CVEK3Oblist>();
    Selected->Clear();
    TVEK3Table* table = dao->GetTable();
    for (const store::Bookmark& bookmark : source()->SelectedBookmarks()) {
        // A chosen row that can no longer be found is skipped, as is one that yields no object, so
        // the result may be shorter than the selection.
        if (!table->VEKTable.GotoBookmark(bookmark))
            continue;
        if (std::unique_ptr<DA3OrvelDbObj> object = table->ReadNew())
            Selected->Add(std::move(object));
    }
    FollowCursor();
    return Selected.get();
}

TVEK4Grid::TVEK4Grid(QWidget* parent) : GridFrame(parent, QStringLiteral("DBSource")), DBSource(source()) {
    setObjectName(QStringLiteral("TVEK4Grid"));
}

TVEK2FRGrid::TVEK2FRGrid(QWidget* parent) : GridFrame(parent, QStringLiteral("VEKSource")), VEKSource(source()) {
    setObjectName(QStringLiteral("TVEK2FRGrid"));
}

} // namespace orvel
