/*
 * Takes a stock count from the counting sheet to the updated balances. One group list makes the
 * sheet of its current group in a work table and prints or exports it. The other opens a count
 * list, which holds a group's products in its own work table and follows the current row. The edit
 * dialog puts each typed count into SUMMA3, and UpdateBalances hands the table on to the stock.
 * BalancesUpdated ties this together: saving a count sets it to 0, and while it is 0 printing and
 * exporting are refused and closing or changing group asks first.
 */
#include "products/stock/stocktaking_windows.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "core/settings_operating_conditions.h"
#include "data/products/stocktaking.h"
#include "data/reports/report_business.h"
#include "data/reports/report_sort.h"
#include "data/reports/report_work_table.h"
#include "list_print/print_factory.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "products/products_logging.h"
#include "products/stock/stock_window_parts.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orvel {

namespace {

// "Varasto on ensin päivitettävä !!!"
constexpr int kSheetWindowId = 224;

// Shared by the count list's window title and the titles of its printout and export.
const QString kCountListTitle = QStringLiteral("Inventaariolista");

// The stocktaking windows work on the stock group list without choosing
// groups: each works on the current row.
void HideGroupChoice(TVEKPXGridval& list) {
    // A menu is taken off the menu bar through its menuAction. That does not change the actions
    // inside it, so they are hidden and disabled one by one below.
    list.MenuValitse->menuAction()->setVisible(false);
    for (QAction* item :
         {list.TBLisaa, list.TBMuuta, list.MenuMLisaa, list.MenuMMuuta, list.MenuMN1, list.MenuMPoista}) {
        item->setVisible(false);
        item->setEnabled(false);
    }
    for (QAction* item : {list.TBCustom2, list.TBCustom3, list.MenuVValitse, list.MenuVValkaikki, list.MenuVValpois,
                          list.MenuVPoiskaikki}) {
        item->setVisible(false);
        item->setEnabled(false);
    }
}

// The code comes first, then a space and the name. ExportFileName cuts its part from the start of
// this text, so the order matters there.
QString GroupText(const StockGroupValues& group) {
    return group.Ryhma + QLatin1Char(' ') + group.Ryhmanimi;
}

// The rows of a work table in its order, in the given columns (work-table
// field names).
MemoryList WorkTableList(TDR3Raportti& table, const QList<ListColumn>& columns) {
    // Walks the table's own cursor, not a copy, so the caller's position is lost: the table stands
    // on its first row afterwards. Number columns are read as floating point and the others as
    // text, so the kind given to a column decides how its field is read.
    MemoryList list;
    list.columns = columns;
    store::Cursor& cursor = table.VEKTable;
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
        QVariantList row;
        for (const ListColumn& column : columns) {
            store::Field field = cursor.FieldByName(column.fieldName);
            row.push_back(column.kind == ColumnKind::Number ? QVariant(field.AsFloat()) : QVariant(field.AsString()));
        }
        list.rows.push_back(row);
    }
    cursor.First();
    return list;
}

GridColumn WorkColumn(const QWidget* grid, const QString& field, const QString& caption, int pixels, bool amount) {
    GridColumn column;
    column.field = field;
    column.caption = caption;
    // The given width is a minimum: a caption that needs more room widens its column, so a larger
    // font does not cut it off.
    column.pixels = std::max(pixels, HeaderWidth(grid, caption));
    if (amount) {
        column.format = ColumnFormat::Fixed(2);
        column.alignment = Qt::AlignRight;
        column.titleAlignment = Qt::AlignRight;
    }
    return column;
}

} // namespace

// ---- TLPxToinventVal ----

TLPxToinventVal::TLPxToinventVal(QWidget* owner, TVEK1Database* database)
    : TLPxVarryhmaVal(owner, database, ListWindowId::TLPxToinventVal,
                      QStringLiteral("Valitse varastoryhmät inventarioon")) {
    setObjectName(QStringLiteral("TLPxToinventVal"));
    HideGroupChoice(*this);
    MenuTTulosta->setText(QStringLiteral("&Tulosta inventariolista"));
    TBTulosta->setToolTip(QStringLiteral("Tulosta inventariolistat"));
    // Shown again explicitly, because here printing is the purpose of the window.
    for (QAction* item : {MenuTTulosta, TBTulosta})
        item->setVisible(true);
    MenuTSahkoinen = new QAction(QStringLiteral("Tulosta &sähköinen inventariolista"), this);
    MenuTSahkoinen->setObjectName(QStringLiteral("MenuTSahkoinen"));
    MenuTiedosto->insertAction(MenuTN1, MenuTSahkoinen);
    // The menu's electronic list is mode 2, and the ordinary print action reaches the same method
    // with mode 1 through MenuTTulostaClick. Both therefore make a new counting sheet first.
    connect(MenuTSahkoinen, &QAction::triggered, this, [this] { PrintStocktakingList(2); });
    MenuMuokkaa->menuAction()->setVisible(false);
    UpdateMenuState();
    InitWindow();
    resize(ToolBarForm->sizeHint().width() + 16, 420);
}

void TLPxToinventVal::MenuTTulostaClick(QAction*) {
    PrintStocktakingList(1);
}

// The name depends on the group code and the work directory alone, so a second export of the same
// group goes to the same path. The result is empty when the path would lie outside the directory,
// which PrintStocktakingList checks before it exports.
QString TLPxToinventVal::SheetFileName(const QString& groupCode) {
    return WorkDirectoryFile(QStringLiteral("Inventointilista_"), groupCode, QStringLiteral(".xls"));
}

// Copies the current group out of the list, fills a cleared work table with its counting sheet and
// then prints it (mode 1) or exports it (another mode). An empty list or a failed read ends the
// method before anything is made. Failures while printing or exporting are logged and shown as a
// message, not passed on to the caller.
void TLPxToinventVal::PrintStocktakingList(int mode) {
    if (IsEmpty())
        return;
    COB1Tuoteryhma group;
    {
        // The frame lives in its own block, so it is gone before the sheet is made. From here on
        // the work uses the copy in group and not the list's current record.
        TDB1ATuoteryhma frame(TableForm.get());
        if (frame.ReadInto(&group) != 0)
            return;
    }
    TDR3Raportti sheet;
    sheet.PrepareWorkTable(QStringLiteral("RAP%1").arg(kSheetWindowId), 1);
    sheet.ClearWorkTable();
    sheet.SortBy(ReportSort::ByName);
    CountingSheetResult made;
    {
        // The block ends the progress window before printing starts, so the two are not on screen
        // together. The slider is created just when no override is given, and progress does not
        // own what it points to.
        std::unique_ptr<SliderRunProgress> slider;
        StockRunProgress* progress = progressOverride;
        if (progress == nullptr) {
            slider = std::make_unique<SliderRunProgress>(this);
            progress = slider.get();
        }
        made = MakeCountingSheet(Database, group, sheet, progress);
    }
    // A cancelled run prints and exports nothing, but the list below is still put back on its
    // first group.
    if (!made.cancelled) {
        const NumberNameWidths widths = ProductColumnWidths(177);
        MemoryList list =
            WorkTableList(sheet, {TextColumn(QStringLiteral("Tuotenumero"), QStringLiteral("NIMI"), widths.number),
                                  TextColumn(QStringLiteral("Tuotenimi"), QStringLiteral("TEKSTI1"), widths.name),
                                  TextColumn(QStringLiteral("Hyllypaikka"), QStringLiteral("TEKSTI3"), 80),
                                  AmountColumn(QStringLiteral("Varastossa"), QStringLiteral("SUMMA1"), 80),
                                  TextColumn(QStringLiteral("Inventoitu"), QStringLiteral("TEKSTI2"), 80)});
        const QString title = QStringLiteral("Ryhmä ") + GroupText(group);
        OwnWindowScope scope(this);
        try {
            if (mode == 1) {
                PrintGridList(this, nullptr, list, list, 2, QStringLiteral("Inventointilista"), title, 0);
            } else {
                const QString path = SheetFileName(group.Ryhma);
                if (path.isEmpty())
                    ShowErrorMessage(kTextOnly,
                                     QStringLiteral("Tiedostoa ei voi kirjoittaa työhakemiston ulkopuolelle"));
                else
                    ExportGridListToXls(this, nullptr, list, list, title, 0, 0, 0, 0, 0, 0, QString(), path, 0);
            }
        } catch (const std::exception& error) {
            LogProductFailure("printing a counting sheet", QStringLiteral("INVENTAR"));
            ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
        }
    }
    // Goes back to the first group and lets the window follow, also after a cancelled run or a
    // failed print.
    TableForm->First();
    FollowTable();
}

// ---- TLPxFrinventVal ----

TLPxFrinventVal::TLPxFrinventVal(QWidget* owner, TVEK1Database* database)
    : TLPxVarryhmaVal(owner, database, ListWindowId::TLPxFrinventVal,
                      QStringLiteral("Valitse inventoitava varastoryhmä")) {
    setObjectName(QStringLiteral("TLPxFrinventVal"));
    HideGroupChoice(*this);
    MenuTInvelist = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuTInvelist"), QStringLiteral("&Inventariolista"),
                                QKeySequence(Qt::Key_F2));
    QAction* button = AddToolButton(ToolBarForm, QStringLiteral("TBInvelist"), QStringLiteral("Näytä inventariolista"),
                                    ToolIcon::Custom);
    button->setText(QStringLiteral("Inventariolista"));
    connect(MenuTInvelist, &QAction::triggered, this, [this] { MenuTInvelistClick(); });
    connect(button, &QAction::triggered, this, [this] { MenuTInvelistClick(); });
    // Moving to another row reloads an open count list. This is why MenuTInvelistClick can bring
    // an existing list to the front without loading it again.
    connect(DtsrcForm, &GridModel::currentRowChanged, this, [this] { GroupChanged(); });
    InitWindow();
    resize(ToolBarForm->sizeHint().width() + 16, 420);
}

TLPxFrinventVal::~TLPxFrinventVal() {
    // Closes off an open count list while this window is still whole, before its members and base
    // classes are destroyed. With no list open the pointer is null, and deleting null does
    // nothing.
    delete countList_.data();
}

// False when the list is empty or the record cannot be read. Callers must not use group in that
// case.
bool TLPxFrinventVal::CurrentGroup(COB1Tuoteryhma& group) {
    if (IsEmpty())
        return false;
    TDB1ATuoteryhma frame(TableForm.get());
    return frame.ReadInto(&group) == 0;
}

void TLPxFrinventVal::MenuTInvelistClick() {
    COB1Tuoteryhma group;
    if (!CurrentGroup(group))
        return;
    if (countList_ == nullptr) {
        // The new list is kept in a local pointer until it has loaded. countList_ thus never
        // refers to a list whose first load failed, and the next attempt starts with a new window.
        auto* list = new TUIL3InventFrom(this, Database);
        try {
            list->LoadGroup(group);
        } catch (const std::exception& error) {
            LogProductFailure("loading a count list", QStringLiteral("INVENTAR"));
            // The half-made list is deleted before the message appears. An exception with an empty
            // text is logged but shows no message.
            delete list;
            if (!QString::fromUtf8(error.what()).isEmpty())
                ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
            return;
        }
        countList_ = list;
    }
    countList_->show();
    countList_->raise();
    countList_->activateWindow();
}

void TLPxFrinventVal::GroupChanged() {
    if (countList_ == nullptr)
        return;
    COB1Tuoteryhma group;
    // The group is read before the question, so the user is not asked about discarding counts when
    // there is no group to load. If the user keeps the counts, the count list stays on the group
    // it already shows.
    if (!CurrentGroup(group) || !countList_->ConfirmDiscard())
        return;
    try {
        countList_->LoadGroup(group);
    } catch (const std::exception&) {
        LogProductFailure("reloading a count list", QStringLiteral("INVENTAR"));
        // After a failed load the list is dropped instead of showing rows that may belong to
        // neither group. The QPointer becomes null by itself, so the menu command can open a new
        // list.
        delete countList_.data();
    }
}

void TLPxFrinventVal::closeEvent(QCloseEvent* event) {
    // The question is asked here, before the base class handles the event, because closing this
    // window also ends the count list. Ignoring the event keeps both windows open with the typed
    // counts.
    if (countList_ != nullptr && !countList_->ConfirmDiscard()) {
        event->ignore();
        return;
    }
    TLPxVarryhmaVal::closeEvent(event);
}

void TLPxFrinventVal::ChildClosed(int windowId) {
    if (windowId != ListWindowId::TUIL3InventFrom || countList_ == nullptr)
        return;
    // The notice may come while the count list is still running its own close code, so deletion is
    // left to the event loop. The pointer is cleared at once, because otherwise the menu command
    // could bring back a window that is about to go.
    countList_->deleteLater();
    countList_ = nullptr;
}

// ---- TUIL3InventFrom ----

TUIL3InventFrom::TUIL3InventFrom(QWidget* owner, TVEK1Database* database)
    : TVEK3Tablelist(owner), database_(database), workTable_(std::make_unique<TDR3Raportti>()) {
    setObjectName(QStringLiteral("TUIL3InventFrom"));
    setWindowTitle(kCountListTitle);
    WindowId = ListWindowId::TUIL3InventFrom;
    // The work table is prepared and created before AttachBusiness, since the business object made
    // in CreateBusinessObject works directly on it.
    workTable_->PrepareWorkTable(QStringLiteral("RAP%1").arg(ListWindowId::TUIL3InventFrom), 1);
    workTable_->CreateWorkTable();
    Grid = new TVEK3Grid(this);
    Grid->setObjectName(QStringLiteral("DBGridFrame"));
    AttachBusiness();
    // The group panel above the grid.
    takeCentralWidget();
    // takeCentralWidget has released the former central widget without deleting it, whereas
    // setCentralWidget on its own would have deleted it. The grid can therefore move into the new
    // layout below the panel.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Varastoryhmä"), central);
    EditRyhma = new QLineEdit(central);
    EditRyhma->setObjectName(QStringLiteral("EditRyhma"));
    EditRyhma->setReadOnly(true);
    EditRyhma->setFocusPolicy(Qt::NoFocus);
    // The limit also cuts text set by the program: a group text of 36 characters is shown, and
    // later printed, as its first 30.
    EditRyhma->setMaxLength(30);
    EditRyhma->setMinimumWidth(EditRyhma->fontMetrics().averageCharWidth() * 32);
    caption->setBuddy(EditRyhma);
    top->addWidget(caption);
    top->addWidget(EditRyhma);
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(Grid, 1);
    setCentralWidget(central);

    MenuTPaivsald = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTPaivsald"), QStringLiteral("&Päivitä varastosaldot"),
                                QKeySequence(Qt::Key_F2));
    MenuTiedosto->insertAction(MenuTN1, MenuTPaivsald);
    MenuTSahkoinen = new QAction(QStringLiteral("Tulosta sä&hköinen"), this);
    MenuTSahkoinen->setObjectName(QStringLiteral("MenuTSahkoinen"));
    MenuTiedosto->insertAction(MenuTN1, MenuTSahkoinen);
    QAction* update = AddToolButton(ToolBarB3, QStringLiteral("TBPaivsald"), QStringLiteral("Päivitä varastosaldot"),
                                    ToolIcon::Custom);
    update->setText(QStringLiteral("Päivitä saldot"));
    connect(update, &QAction::triggered, this, [this] { UpdateBalances(); });
    connect(MenuTPaivsald, &QAction::triggered, this, [this] { UpdateBalances(); });
    connect(MenuTSahkoinen, &QAction::triggered, this, [this] { MenuTSahkoinenClick(); });
    InitWindow();
    SetupColumns();
    // The rows come from LoadCountList, so the commands for adding and deleting are taken away.
    // Changing a row remains, since that is how a count is typed.
    for (QAction* item : {TBLisaa, SeparatorS1, MenuMLisaa, MenuMN1, MenuMPoista}) {
        item->setVisible(false);
        item->setEnabled(false);
    }
    OpenTable();
    resize(640, 480);
}

// The order matters: the grid and the business object both refer to the work table without owning
// it. Business belongs to a base class and would outlive workTable_, a member of this class, so it
// is released here while the table still exists.
TUIL3InventFrom::~TUIL3InventFrom() {
    if (Grid != nullptr)
        Grid->SetDataSet(nullptr);
    workTable_->SetDataControls(nullptr);
    Business.reset();
}

std::unique_ptr<CVEK3Business> TUIL3InventFrom::CreateBusinessObject() {
    // Passes a plain pointer: the work table stays owned by this window.
    return std::make_unique<CBUS3Raportti>(workTable_.get());
}

std::unique_ptr<TVEK3Editdb> TUIL3InventFrom::CreateEditor(std::uint8_t isNew) {
    // The dialog edits the data object of the business object itself, so a count written there by
    // FieldsToObject is what SaveEditor goes on to save.
    return std::make_unique<TUIE3InventFrom>(this, isNew, Business->GetDao()->GetDataObject());
}

// The columns for typing: number, name and the count in SUMMA3. The recorded balance is left out
// until SetupResultColumns replaces this set.
void TUIL3InventFrom::SetupColumns() {
    const NumberNameWidths widths = ProductColumnWidths(177);
    Grid->source()->SetColumns(
        {WorkColumn(Grid, QStringLiteral("NIMI"), QStringLiteral("Tuotenumero"), widths.number, false),
         WorkColumn(Grid, QStringLiteral("TEKSTI1"), QStringLiteral("Tuotenimi"), widths.name, false),
         WorkColumn(Grid, QStringLiteral("SUMMA3"), QStringLiteral("Inventoitu"), 75, true)});
    Grid->DBGrid->ApplyColumnWidths();
    ColumnsBuilt = 1;
}

void TUIL3InventFrom::SetupResultColumns() {
    const NumberNameWidths widths = ProductColumnWidths(177);
    Grid->source()->SetColumns(
        {WorkColumn(Grid, QStringLiteral("NIMI"), QStringLiteral("Tuotenumero"), widths.number, false),
         WorkColumn(Grid, QStringLiteral("TEKSTI1"), QStringLiteral("Tuotenimi"), widths.name, false),
         WorkColumn(Grid, QStringLiteral("SUMMA1"), QStringLiteral("Varastossa"), 75, true),
         WorkColumn(Grid, QStringLiteral("SUMMA3"), QStringLiteral("Inventoitu"), 75, true),
         WorkColumn(Grid, QStringLiteral("SUMMA5"), QStringLiteral("Hävikkimäärä"), 75, true),
         WorkColumn(Grid, QStringLiteral("SUMMA6"), QStringLiteral("Hävikkisumma"), 75, true),
         WorkColumn(Grid, QStringLiteral("SUMMA2"), QStringLiteral("Keskihinta"), 75, true),
         WorkColumn(Grid, QStringLiteral("LASKUSUMMA"), QStringLiteral("Varastoarvo"), 75, true)});
    Grid->DBGrid->ApplyColumnWidths();
    Grid->Reload();
    // Widens the window to fit the result columns but never narrows it. Where the captions fit,
    // the columns take 354 + 6 * 75 = 804 pixels, which with the 60 added makes 864, more than the
    // starting width of 640.
    int width = 60;
    for (int c = 0; c < Grid->source()->columnCount(); ++c)
        width += Grid->DBGrid->columnWidth(c);
    if (width > this->width())
        resize(width, height());
}

// Has to list the same fields in the same order as SetupResultColumns for the paper to match the
// screen. Reading the rows moves the work table to its first row.
MemoryList TUIL3InventFrom::ResultList() {
    const NumberNameWidths widths = ProductColumnWidths(177);
    return WorkTableList(*workTable_, {TextColumn(QStringLiteral("Tuotenumero"), QStringLiteral("NIMI"), widths.number),
                                       TextColumn(QStringLiteral("Tuotenimi"), QStringLiteral("TEKSTI1"), widths.name),
                                       AmountColumn(QStringLiteral("Varastossa"), QStringLiteral("SUMMA1"), 75),
                                       AmountColumn(QStringLiteral("Inventoitu"), QStringLiteral("SUMMA3"), 75),
                                       AmountColumn(QStringLiteral("Hävikkimäärä"), QStringLiteral("SUMMA5"), 75),
                                       AmountColumn(QStringLiteral("Hävikkisumma"), QStringLiteral("SUMMA6"), 75),
                                       AmountColumn(QStringLiteral("Keskihinta"), QStringLiteral("SUMMA2"), 75),
                                       AmountColumn(QStringLiteral("Varastoarvo"), QStringLiteral("LASKUSUMMA"), 75)});
}

// Does not look at BalancesUpdated, so counts that are not yet applied must be settled before the
// call. GroupChanged does this with ConfirmDiscard, and a new list starts with the flag at 1.
void TUIL3InventFrom::LoadGroup(const StockGroupValues& group) {
    EditRyhma->setText(GroupText(group));
    Grid->DisableControls();
    try {
        LoadCountList(database_, group, *workTable_);
    } catch (...) {
        // The grid is switched on again before the exception goes on, or it would stay frozen.
        // Both callers catch the exception and drop the list.
        Grid->EnableControls();
        throw;
    }
    Grid->EnableControls();
    Grid->Reload();
    UpdateMenuState();
}

// More than a question: a yes also sets BalancesUpdated to 1. When the group window has asked and
// then closes, the count list's own closeEvent finds the flag set and does not ask a second time.
bool TUIL3InventFrom::ConfirmDiscard() {
    if (BalancesUpdated == 1 || IsEmpty())
        return true;
    OwnWindowScope scope(this);
    if (AskQuestion(kTextOnly, QStringLiteral("Inventoituja määriä ei ole päivitetty varastoon.\nHylätäänkö ne ?")) !=
        kResultYes)
        return false;
    // What was typed is dropped: nothing is left to apply.
    BalancesUpdated = 1;
    return true;
}

void TUIL3InventFrom::closeEvent(QCloseEvent* event) {
    if (!ConfirmDiscard()) {
        event->ignore();
        return;
    }
    TVEK3Tablelist::closeEvent(event);
}

// Success sets the flag that printing and exporting wait for and brings in the result columns.
// After a failure the flag keeps its value, so unapplied counts are still asked about and the
// update can be tried again. A result that is neither Updated nor Failed gets no message, and the
// grid is just reloaded.
void TUIL3InventFrom::UpdateBalances() {
    Grid->DisableControls();
    const BalanceUpdate result = UpdateStockBalances(database_, *workTable_);
    Grid->EnableControls();
    if (result == BalanceUpdate::Updated) {
        BalancesUpdated = 1;
        SetupResultColumns();
    } else if (result == BalanceUpdate::Failed) {
        // The products stay as they were: the user gave up on a held
        // product, or the failure has shown its own message.
        ShowErrorMessage(kTextOnly, QStringLiteral("Varastosaldoja ei päivitetty"));
    }
    Grid->Reload();
    UpdateMenuState();
}

void TUIL3InventFrom::OpenEditor(std::uint8_t isNew) {
    // A request for a new row is dropped here, because hiding the add commands does not stop other
    // callers. Other values open the current row for editing.
    if (isNew == 1)
        return;
    TVEK3Tablelist::OpenEditor(0);
}

int TUIL3InventFrom::SaveEditor() {
    const int result = TVEK3Tablelist::SaveEditor();
    // A saved count makes the balances out of date again, even if they were updated a moment ago.
    // A failed save leaves the flag as it was.
    if (result == 0)
        BalancesUpdated = 0;
    return result;
}

void TUIL3InventFrom::UpdateMenuItems(bool isEmpty) {
    // The base class goes first, so that its own settings cannot undo the ones made here.
    TVEK3Tablelist::UpdateMenuItems(isEmpty);
    MenuMPoista->setEnabled(false);
    MenuTPaivsald->setEnabled(!isEmpty);
    MenuTSahkoinen->setEnabled(!isEmpty);
}

void TUIL3InventFrom::SearchByCode() {
    // The seed is taken and cleared before the prompt opens, so it does not turn up again in the
    // next search, even if this one is cancelled.
    QString text = SearchSeed;
    SearchSeed.clear();
    bool accepted = false;
    {
        OwnWindowScope scope(this);
        accepted = RunSearchPrompt(this, QStringLiteral("Haetaan tuotenumerolla"), QStringLiteral("Anna tuotenumero"),
                                   static_cast<std::uint16_t>(OperatingConditionGroup().ProductNumberLength), text, 1);
    }
    if (!accepted || text.isEmpty() || IsEmpty())
        return;
    // The typed number is turned into upper case before it is looked up in NIMI. The result of
    // Locate is not checked: the grid simply follows wherever the cursor stands.
    workTable_->VEKTable.Locate(QStringLiteral("NIMI"), {text.toUpper()}, store::LocateOptions{true, true});
    Grid->FollowCursor();
}

QString TUIL3InventFrom::ExportFileName() const {
    // The file name uses the first four characters of the panel text: "1000 Putket" passes on
    // "1000".
    return WorkDirectoryFile(QStringLiteral("Inventaariolista_"), EditRyhma->text().left(4), QStringLiteral(".xls"));
}

void TUIL3InventFrom::MenuTTulostaClick(QAction* sender) {
    if (IsEmpty())
        return;
    if (BalancesUpdated != 1) {
        ShowErrorMessage(kErrorUpdateStockFirst);
        return;
    }
    // The flag is also 1 before a count has been saved, so the grid may still have its three
    // typing columns. Setting the result columns here makes the screen agree with the printout.
    SetupResultColumns();
    MemoryList list = ResultList();
    OwnWindowScope scope(this);
    try {
        PrintGridListWithTotals(this, sender, list, list, kCountListTitle, 6, 8, 0, 0, 0, 0, EditRyhma->text(), 0, 0);
    } catch (const std::exception& error) {
        LogProductFailure("printing a count list", QStringLiteral("INVENTAR"));
        ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
    }
}

// Follows the same conditions as printing: a list with rows and BalancesUpdated at 1. An empty
// path is answered with a message and nothing is written.
void TUIL3InventFrom::MenuTSahkoinenClick() {
    if (IsEmpty())
        return;
    if (BalancesUpdated != 1) {
        ShowErrorMessage(kErrorUpdateStockFirst);
        return;
    }
    SetupResultColumns();
    MemoryList list = ResultList();
    OwnWindowScope scope(this);
    try {
        const QString path = ExportFileName();
        if (path.isEmpty())
            ShowErrorMessage(kTextOnly, QStringLiteral("Tiedostoa ei voi kirjoittaa työhakemiston ulkopuolelle"));
        else
            ExportGridListToXls(this, MenuTSahkoinen, list, list, kCountListTitle, 6, 8, 0, 0, 0, 0, QString(), path,
                                0);
    } catch (const std::exception& error) {
        LogProductFailure("exporting a count list", QStringLiteral("INVENTAR"));
        ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
    }
}

// ---- TUIE3InventFrom ----

TUIE3InventFrom::TUIE3InventFrom(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* record)
    : TVEK3Editdb(ownerList, newMode, record) {
    setObjectName(QStringLiteral("TUIE3InventFrom"));
    PageForm->setTabText(0, QStringLiteral("Inventointi"));
    auto* layout = new QGridLayout(TabSivu1);
    EditTuotenumero = new QLineEdit(TabSivu1);
    EditTuotenumero->setObjectName(QStringLiteral("EditTuotenumero"));
    EditTuotenumero->setMaxLength(OperatingConditionGroup().ProductNumberLength);
    EditTuotenumero->setReadOnly(true);
    EditTuotenimi = new QLineEdit(TabSivu1);
    EditTuotenimi->setObjectName(QStringLiteral("EditTuotenimi"));
    EditTuotenimi->setMaxLength(OperatingConditionGroup().ProductNameLength);
    EditTuotenimi->setReadOnly(true);
    EditTuotenimi->setMinimumWidth(EditTuotenimi->fontMetrics().averageCharWidth() * 36);
    // Two decimals, and negative counts are accepted as well.
    NumInventoitu = new NumberEdit(2, -999999999.99, 999999999.99, TabSivu1);
    NumInventoitu->setObjectName(QStringLiteral("NumInventoitu"));
    NumInventoitu->setMaximumWidth(NumInventoitu->fontMetrics().averageCharWidth() * 14 + 16);
    AddFieldRow(layout, QStringLiteral("LblTuotenumero"), QStringLiteral("Tuotenumero"), EditTuotenumero);
    AddFieldRow(layout, QStringLiteral("LblTuotenimi"), QStringLiteral("Tuotenimi"), EditTuotenimi);
    AddFieldRow(layout, QStringLiteral("LblInventoitu"), QStringLiteral("Inventoitu määrä"), NumInventoitu);
    layout->setRowStretch(layout->rowCount(), 1);
    // Called once the three fields exist, since filling them from the record uses their pointers.
    ResetRecord(0);
    FitToControls(BtnTalt, BtnEdel, 50, 30);
}

std::uint8_t TUIE3InventFrom::IsModified() {
    // Number and name are read-only, so in practice a change comes from the count. The fields
    // checked here are the same three that ClearModified resets.
    return EditTuotenumero->isModified() || EditTuotenimi->isModified() || NumInventoitu->isModified() ? 1 : 0;
}

void TUIE3InventFrom::ClearModified() {
    // The cast gives the list one element type, as NumberEdit is derived from QLineEdit.
    for (QLineEdit* field : {EditTuotenumero, EditTuotenimi, static_cast<QLineEdit*>(NumInventoitu)})
        field->setModified(false);
}

void TUIE3InventFrom::FocusFirstField() {
    NumInventoitu->setFocus();
    NumInventoitu->selectAll();
}

void TUIE3InventFrom::UpdateCaption() {
    setWindowTitle(QStringLiteral("Tuote : ") + EditTuotenumero->text());
}

void TUIE3InventFrom::ObjectToFields() {
    // A record of another type, or none, gives empty texts and a count of 0 instead of failing.
    const auto* row = dynamic_cast<const DO3Raportti*>(RecordObject);
    EditTuotenumero->setText(row != nullptr ? row->NIMI : QString());
    EditTuotenimi->setText(row != nullptr ? row->TEKSTI1 : QString());
    NumInventoitu->SetValue(row != nullptr ? row->SUMMA3 : 0);
}

void TUIE3InventFrom::FieldsToObject() {
    // Writes back the count alone, so the row's other values stay as they were loaded. Without a
    // record of the right type nothing is written.
    if (auto* row = dynamic_cast<DO3Raportti*>(RecordObject))
        row->SUMMA3 = NumInventoitu->Value();
}

} // namespace orvel
