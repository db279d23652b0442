/*
 * Shows a table of the oldest lists in a grid, either in a sunken panel or in the first section of
 * a splitter, and adds choosing several rows to the panel form. The base class makes the grid and
 * works out FitWidth, the width its columns need; each container class then takes the grid over
 * and places it in FormResize. That placing is repeated when the window is resized or shown, when
 * a column is added and when the splitter moves. Printing fills one request from the list and
 * hands it to the installed factory.
 */
#include "shell/lists/older_form_grids.h"

#include "core/grid_width.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "shell/lists/grid_print.h"
#include "shell/lists/row_choice_menu.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>

#include <algorithm>

namespace orvel {

namespace {

// The first section of the split list, in pixels.
constexpr int kSplitGridSection = 347;

} // namespace

OlderGridList::OlderGridList(QWidget* owner, const QString& aliasName, TVEK1Database* database, int windowId)
    : TVEKPXTable(owner, aliasName, database, windowId) {
    GridForm = new DataGrid(this);
    GridForm->setObjectName(QStringLiteral("GridForm"));
    GridForm->SetGridModel(DtsrcForm);
    connect(GridForm, &DataGrid::rowDoubleClicked, this, [this] { GridFormDblClick(); });
    // Only the width is worked out here; FormResize measures a container that the subclass
    // constructor has yet to make.
    FitGridWidth();
}

// The order matters: the view takes its widths from the new column, FitWidth is summed from the
// view, and FormResize uses FitWidth. Call it only once the container exists.
void OlderGridList::AddGridColumn(GridColumn column) {
    DtsrcForm->AddColumn(std::move(column));
    GridForm->ApplyColumnWidths();
    FitGridWidth();
    FormResize();
}

void OlderGridList::FitGridWidth() {
    QList<int> widths;
    // A hidden column counts as 0 but keeps its place, so widths of 100, hidden and 50 give 100,
    // 0, 50.
    for (int i = 0; i < DtsrcForm->columnCount(); ++i)
        widths.push_back(GridForm->isColumnHidden(i) ? 0 : GridForm->columnWidth(i));
    FitWidth = GetGridFitWidth(widths, 0);
}

void OlderGridList::resizeEvent(QResizeEvent* event) {
    TVEKPXTable::resizeEvent(event);
    FormResize();
}

void OlderGridList::showEvent(QShowEvent* event) {
    TVEKPXTable::showEvent(event);
    // The container may get its final size only when the window is laid out for showing, so the
    // grid is placed again.
    FormResize();
}

void OlderGridList::GridFormDblClick() {
    if (!IsEmpty())
        OpenEditor(0);
}

void OlderGridList::PrintList() {
    MenuTTulostaClick(nullptr);
}

GridPrintRequest OlderGridList::GridPrintRequestOf(QAction* sender) {
    GridPrintRequest request;
    request.owner = this;
    // The mode comes from the tag of the action used; with no sender, as from PrintList, it is
    // Direct.
    request.mode = sender != nullptr ? GridPrintModeOfTag(ActionTag(sender)) : GridPrintMode::Direct;
    request.grid = GridForm;
    request.model = DtsrcForm;
    request.dataSet = TableForm.get();
    request.option = 1;
    request.title = windowTitle();
    request.fontSize = 0;
    return request;
}

void OlderGridList::MenuTTulostaClick(QAction* sender) {
    GridPrintFactory* factory = CurrentGridPrintFactory();
    if (factory == nullptr || IsEmpty())
        return;
    const GridPrintRequest request = GridPrintRequestOf(sender);
    // Keeps the list's count of its own windows raised for as long as the factory call runs.
    OwnWindowScope scope(this);
    factory->PrintGridList(request);
}

// Does nothing without a factory or rows, like the plain print; otherwise the same request goes
// out with the subtitle and the six totals as given.
void OlderGridList::PrintGridWithTotals(QAction* sender, const std::array<int, 6>& totals, const QString& subtitle) {
    GridPrintFactory* factory = CurrentGridPrintFactory();
    if (factory == nullptr || IsEmpty())
        return;
    GridPrintRequest request = GridPrintRequestOf(sender);
    request.subtitle = subtitle;
    request.totals = totals;
    OwnWindowScope scope(this);
    factory->PrintGridListWithTotals(request);
}

TVEKPXGrid::TVEKPXGrid(QWidget* owner, const QString& aliasName, TVEK1Database* database, int windowId)
    : OlderGridList(owner, aliasName, database, windowId) {
    PanelForm = new QFrame(this);
    PanelForm->setObjectName(QStringLiteral("PanelForm"));
    PanelForm->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    GridForm->setParent(PanelForm);
    setCentralWidget(PanelForm);
    // Changing a widget's parent hides it in Qt, so the grid has to be shown again.
    GridForm->show();
}

// Leaves 4 pixels above and below the grid, which gets no wider than its columns need. With
// FitWidth 500, a window 400 wide and a panel 300 high, it becomes 384 by 292. Negative sizes are
// raised to 0.
void TVEKPXGrid::FormResize() {
    const int gridHeight = PanelForm->height() - 8;
    const int gridWidth = std::min(FitWidth, width() - 16);
    GridForm->setGeometry(4, 4, std::max(0, gridWidth), std::max(0, gridHeight));
}

TVEKPXSplit::TVEKPXSplit(QWidget* owner, const QString& aliasName, TVEK1Database* database, int windowId)
    : OlderGridList(owner, aliasName, database, windowId) {
    SplitForm = new QSplitter(Qt::Horizontal, this);
    SplitForm->setObjectName(QStringLiteral("SplitForm"));
    GridSection = new QWidget(SplitForm);
    GridSection->setObjectName(QStringLiteral("GridSection"));
    DetailSection = new QWidget(SplitForm);
    DetailSection->setObjectName(QStringLiteral("DetailSection"));
    SplitForm->addWidget(GridSection);
    SplitForm->addWidget(DetailSection);
    // A window 1000 wide gives 347 and 653. One narrower than the first section still gives the
    // second 1 pixel, because QSplitter treats 0 as collapsed.
    SplitForm->setSizes({kSplitGridSection, std::max(1, width() - kSplitGridSection)});
    GridForm->setParent(GridSection);
    setCentralWidget(SplitForm);
    GridForm->show();
    // Dragging the handle changes the sections but not the window, so resizeEvent would not place
    // the grid again.
    connect(SplitForm, &QSplitter::splitterMoved, this, [this] { FormResize(); });
}

void TVEKPXSplit::FormResize() {
    const int gridHeight = SplitForm->height() - 12;
    // Limited by the section, not the window: at FitWidth 500 and a section of 347 the grid is 337
    // wide.
    const int gridWidth = std::min(FitWidth, GridSection->width() - 10);
    GridForm->setGeometry(4, 4, std::max(0, gridWidth), std::max(0, gridHeight));
}

TVEKPXGridval::TVEKPXGridval(QWidget* owner, const QString& aliasName, TVEK1Database* database, int windowId)
    : TVEKPXGrid(owner, aliasName, database, windowId) {
    GridForm->SetMultiSelect(true);

    const RowChoiceMenu choice = AddRowChoiceMenu(this, MenuHyvaksy, QStringLiteral("MenuVValitse"));
    MenuValitse = choice.MenuValitse;
    MenuVValitse = choice.MenuVValinta;
    MenuVValkaikki = choice.MenuVValkaikki;
    MenuVN1 = InsertRowChoiceSeparator(choice, QStringLiteral("MenuVN1"));
    MenuVValpois = choice.MenuVValpois;
    MenuVPoiskaikki = choice.MenuVPoiskaikki;
    ShowRowChoiceButtons(TBCustom2, TBCustom3);

    connect(MenuVValitse, &QAction::triggered, this, [this] { MenuVValitseClick(); });
    connect(TBCustom2, &QAction::triggered, this, [this] { MenuVValitseClick(); });
    connect(MenuVValkaikki, &QAction::triggered, this, [this] { MenuVValkaikkiClick(); });
    connect(TBCustom3, &QAction::triggered, this, [this] { MenuVValkaikkiClick(); });
    connect(MenuVValpois, &QAction::triggered, this, [this] { MenuVValpoisClick(); });
    connect(MenuVPoiskaikki, &QAction::triggered, this, [this] { MenuVPoiskaikkiClick(); });
}

bool TVEKPXGridval::IsRowSelected(int row) {
    // A negative row stands for the current one, so -1 asks about the row the cursor is on.
    return DtsrcForm->IsRowSelected(row >= 0 ? row : DtsrcForm->CurrentRow());
}

std::vector<store::Bookmark> TVEKPXGridval::SelectedBookmarks() {
    return DtsrcForm->SelectedBookmarks();
}

bool TVEKPXGridval::FormKeyDown(QKeyEvent* key) {
    // The base handler runs for Space too, but its answer is then dropped: plain Space toggles the
    // current row and is consumed, so it is not looked at as typing. Space with a modifier keeps
    // the base answer.
    const bool handled = TVEKPXGrid::FormKeyDown(key);
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
        return handled;
    DtsrcForm->ToggleRow(DtsrcForm->CurrentRow());
    return true;
}

// Shared by the menu command and TBCustom2.
void TVEKPXGridval::MenuVValitseClick() {
    DtsrcForm->SelectRow(DtsrcForm->CurrentRow());
}

void TVEKPXGridval::MenuVValkaikkiClick() {
    DtsrcForm->SelectAll();
}

void TVEKPXGridval::MenuVValpoisClick() {
    DtsrcForm->UnselectRow(DtsrcForm->CurrentRow());
}

void TVEKPXGridval::MenuVPoiskaikkiClick() {
    DtsrcForm->UnselectAll();
}

} // namespace orvel
