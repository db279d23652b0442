/*
 * Runs the purchase list windows over one state table whose rows carry a list number, and uses
 * that number to fetch the order header's data, the order's rows and its payments. A move in the
 * grid reaches the virtual CurrentRowChanged, which reads the row into KeyRow; the split layout
 * then fills its detail panel and rows grid, and an open payments window follows if the list asks
 * for it. Searches move the same table and the grid then follows it. PrepareTable has to run
 * before searches or order rows work, since it creates the objects behind them.
 */
#include "purchasing_windows/lists/purchase_list_base.h"

#include "core/date_helpers.h"
#include "core/settings_workstation.h"
#include "data/purchases/purchase_tables.h"
#include "platform/store/cursor_view.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "purchasing/purchasing_logging.h"
#include "purchasing_windows/lists/purchase_payments_window.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_state_store.h"

#include <QAction>
#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace orvel {

namespace {

// The start positions of the two splitters of the split layout.
constexpr int kPurchaseSplitFormStart = 492;
constexpr int kPurchaseSplitVaakaStart = 180;

// The field is made without a parent; addRow gives it to the widget that carries the form layout,
// which then owns and deletes it.
QLineEdit* PurchaseDetailField(QFormLayout* form, const char* name, const QString& label) {
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    form->addRow(label, field);
    return field;
}

} // namespace

TOstokeytView::TOstokeytView(QWidget* owner, int windowId, TVEK1Database* database, const QString& tableName)
    : TVEKPXSplit(owner, WorkstationGroup().SalesAlias, database, windowId), tableName_(tableName), headers_(database) {
    RecordTitle = QStringLiteral("Ostotieto");
    // Disabled as well as hidden, so that a shortcut of the item cannot trigger it either.
    for (QAction* item : {MenuMLisaa, MenuMPoista}) {
        item->setVisible(false);
        item->setEnabled(false);
    }
    TBLisaa->setVisible(false);

    MenuHLaskuno = AddMenuItem(MenuHae, QStringLiteral("MenuHLaskuno"), QStringLiteral("&Laskunumerolla"));
    MenuHToimlasku = AddMenuItem(MenuHae, QStringLiteral("MenuHToimlasku"), QStringLiteral("&Toimittajan laskuno"));
    MenuHToimnimi = AddMenuItem(MenuHae, QStringLiteral("MenuHToimnimi"), QStringLiteral("T&oimittajanimellä"));
    MenuHToimno = AddMenuItem(MenuHae, QStringLiteral("MenuHToimno"), QStringLiteral("Toi&mittajanumerolla"));
    MenuHOstolista = AddMenuItem(MenuHae, QStringLiteral("MenuHOstolista"), QStringLiteral("Ostolista&numerolla"));
    MenuHTilausno = AddMenuItem(MenuHae, QStringLiteral("MenuHTilausno"), QStringLiteral("Til&ausnumerolla"));
    AddMenuSeparator(MenuHae, QStringLiteral("MenuHN2"));
    MenuHSeuraava =
        AddMenuItem(MenuHae, QStringLiteral("MenuHSeuraava"), QStringLiteral("&Seuraava"), QKeySequence(Qt::Key_F3));
    // Off until RunSearch or FindNext finds that the search can go on.
    MenuHSeuraava->setEnabled(false);
    connect(MenuHLaskuno, &QAction::triggered, this, [this] { MenuHLaskunoClick(); });
    connect(MenuHToimlasku, &QAction::triggered, this, [this] { MenuHToimlaskuClick(); });
    connect(MenuHToimnimi, &QAction::triggered, this, [this] { MenuHToimnimiClick(); });
    connect(MenuHToimno, &QAction::triggered, this, [this] { MenuHToimnoClick(); });
    connect(MenuHOstolista, &QAction::triggered, this, [this] { MenuHOstolistaClick(); });
    connect(MenuHTilausno, &QAction::triggered, this, [this] { MenuHTilausnoClick(); });
    connect(MenuHSeuraava, &QAction::triggered, this, [this] { MenuHSeuraavaClick(); });
    // The lambda calls a virtual method, so once the object is built a row change runs the split
    // layout's override and not just the base part.
    connect(DtsrcForm, &GridModel::currentRowChanged, this, [this] { CurrentRowChanged(); });

    // The header data of a page's orders is read before the page is painted.
    DtsrcForm->SetPageReadHook([this](const std::vector<store::ViewRow>& rows,
                                      const store::CursorView& view) { headers_.ReadPage(rows, view); },
                               {PurchaseStageColumns::Lista});
    // Read in the page's own statement where the headers can be joined.
    DtsrcForm->SetPageJoin(headers_.PageJoin());
}

// The members of this class, the header data among them, go as soon as this body ends, so the
// payments window cannot be left to a later clean-up. Deleting does nothing when no window is
// open.
TOstokeytView::~TOstokeytView() {
    // Freed before the list's tables and database module it reads.
    delete PaymentsWindow.data();
}

// The alias is not used here. The search keeps working on TableForm, so it is made only once the
// table has its definitions and name; until then search_ is null, which RunSearch and FindNext
// check for.
void TOstokeytView::PrepareTable(const QString&) {
    // The state tables share one layout, so the table name alone decides which of them the list
    // shows.
    TableForm->Definitions = PurchaseStageLayout().Definitions();
    TableForm->SetTableName(tableName_);
    search_ = std::make_unique<PurchaseListSearch>(*TableForm, this);
}

// The row change is reported by hand after opening, so the panel is filled without waiting for a
// signal from the grid. If opening throws, this step is skipped.
void TOstokeytView::OpenTable() {
    OpenTableForm();
    CurrentRowChanged();
}

// When there is no open table or no row, this returns 1 before touching KeyRow, which then still
// holds the row read earlier. Callers must test the result before using KeyRow.
int TOstokeytView::ReadCurrentRow() {
    if (!TableForm || !TableForm->Active() || IsEmpty())
        return 1;
    // The frame is a short-lived reader over the list's own table, so it reads the row that table
    // stands on and needs no position of its own.
    TDB1AOstokeyt frame(TableForm.get(), tableName_);
    return frame.ReadInto(&KeyRow);
}

void TOstokeytView::OrderByDueDate() {
    TableForm->SetIndexName(QStringLiteral("idxTilapaiva"));
}

void TOstokeytView::OrderBySupplier() {
    TableForm->SetIndexName(QStringLiteral("idxToimittaja"));
}

// Prompts for a text, runs the scan and brings the grid to the result. F3 is switched off first,
// so a cancelled or blank prompt leaves it off even if an earlier search could have gone on.
void TOstokeytView::RunSearch(PurchaseSearchKind kind) {
    MenuHSeuraava->setEnabled(false);
    const PurchaseSearchPrompt prompt = PurchaseSearchPromptOf(kind);
    // The typed character is taken and cleared at once, so it serves a single prompt, also when
    // that prompt is cancelled.
    QString text = SearchSeed;
    SearchSeed.clear();
    bool accepted = false;
    {
        // The braces end this scope as soon as the prompt closes; the scan below opens its own.
        OwnWindowScope scope(this);
        accepted = RunSearchPrompt(this, prompt.caption, prompt.label, static_cast<std::uint16_t>(prompt.length), text,
                                   prompt.digits ? 0 : 1);
    }
    // Trimming is only for the test: a text of spaces counts as empty, but a text that passes goes
    // to the search as typed.
    if (!accepted || text.trimmed().isEmpty() || !search_)
        return;
    {
        OwnWindowScope scope(this);
        search_->Run(kind, text);
    }
    // The scan works on TableForm and not on the grid, so the grid has to catch up afterwards.
    FollowTable();
    MenuHSeuraava->setEnabled(search_->CanContinue());
}

// Continues the last search with no new prompt. It checks CanContinue itself, so a call that does
// not come through the menu item is also harmless when there is nothing to continue.
void TOstokeytView::FindNext() {
    if (!search_ || !search_->CanContinue())
        return;
    {
        OwnWindowScope scope(this);
        search_->FindNext();
    }
    FollowTable();
    MenuHSeuraava->setEnabled(search_->CanContinue());
}

// The menu's searches start with no typed text.
void TOstokeytView::MenuHLaskunoClick() {
    SearchSeed.clear();
    SearchByInvoiceNo();
}

void TOstokeytView::MenuHToimlaskuClick() {
    SearchSeed.clear();
    SearchBySupplierInvoiceNo();
}

void TOstokeytView::MenuHToimnimiClick() {
    SearchSeed.clear();
    SearchBySupplierName();
}

void TOstokeytView::MenuHToimnoClick() {
    SearchSeed.clear();
    SearchBySupplierNo();
}

void TOstokeytView::MenuHOstolistaClick() {
    SearchSeed.clear();
    SearchByListNo();
}

void TOstokeytView::MenuHTilausnoClick() {
    SearchSeed.clear();
    SearchByOrderNo();
}

void TOstokeytView::MenuHSeuraavaClick() {
    // FindNext does not use the typed text; clearing it keeps an old character from turning up in
    // the next prompt.
    SearchSeed.clear();
    FindNext();
}

// Needs a readable current row, otherwise nothing opens. One window is kept and reused: later
// calls only switch its invoice and bring it to the front.
void TOstokeytView::ShowPayments() {
    if (ReadCurrentRow() != 0)
        return;
    try {
        if (PaymentsWindow == nullptr) {
            PaymentsWindow = new TUIL3Ostosuor(this);
            // A new window is told its invoice before its table is opened, so the first rows it
            // reads can already be those of that invoice.
            PaymentsWindow->ShowInvoice(KeyRow);
            PaymentsWindow->OpenTable();
        } else {
            PaymentsWindow->ShowInvoice(KeyRow);
        }
        PaymentsWindow->show();
        PaymentsWindow->raise();
        PaymentsWindow->activateWindow();
    } catch (...) {
        // The error ends here with a log line, and the caller gets no sign of it. The half-made
        // window is deleted, which also empties the QPointer, so the next call starts with a new
        // one.
        qCWarning(lcPurchasing) << "showing the payments of purchase list" << KeyRow.Lista;
        delete PaymentsWindow.data();
    }
}

// Does nothing until ShowPayments has made a window; a row change never opens one.
void TOstokeytView::RowChanged() {
    if (PaymentsWindow == nullptr)
        return;
    if (ReadCurrentRow() != 0) {
        // Deletion waits for the event loop, but the pointer is cleared now, so another row change
        // or ShowPayments in between does not touch the dying window.
        PaymentsWindow->deleteLater();
        PaymentsWindow = nullptr;
        return;
    }
    PaymentsWindow->ShowInvoice(KeyRow);
}

void TOstokeytView::CurrentRowChanged() {
    if (RowChangedNotification)
        RowChanged();
}

void TOstokeytView::ChildClosed(int windowId) {
    // Forgotten now, deleted once the events of its closing are through.
    if (windowId == ListWindowId::TUIL3Ostosuor && PaymentsWindow != nullptr) {
        PaymentsWindow->deleteLater();
        PaymentsWindow = nullptr;
    }
}

GridColumn TOstokeytView::KeyColumn(const char* field, const QString& caption, int pixels, ColumnFormat format) {
    GridColumn column;
    column.field = QString::fromLatin1(field);
    column.caption = caption;
    column.pixels = pixels;
    column.format = format;
    return column;
}

// The cell is computed: the row's list number finds the header data, and the field name picks the
// value from it. The function holds this view's pointer, so the column must not be used after the
// view is gone.
GridColumn TOstokeytView::LookupColumn(const char* field, const QString& caption, int pixels) {
    GridColumn column = KeyColumn(field, caption, pixels);
    const QString name = QString::fromLatin1(field);
    column.compute = [this, name](const GridRowValues& row) {
        const PurchaseHeaderCells* found = headers_.Find(
            static_cast<std::int32_t>(row.Field(QString::fromLatin1(PurchaseStageColumns::Lista)).ToInt()));
        // An order with no header data gives an empty cell, also in the sum column, where 0 would
        // look like a real amount.
        if (found == nullptr)
            return store::Value(QString());
        const PurchaseHeaderCells& header = *found;
        if (name == QLatin1String("Tilausnumero"))
            return header.Tilausnumero;
        if (name == QLatin1String("Toimosasto"))
            return header.Toimosasto;
        if (name == QLatin1String("Vastosasto"))
            return header.Vastosasto;
        if (name == QLatin1String("Tilaussumma"))
            return store::Value(header.Tilaussumma);
        if (name == QLatin1String("Valuutta"))
            return header.Valuutta;
        if (name == QLatin1String("Kassapv")) {
            const QDate day = DayNumberToDate(header.Kassapv);
            // Day number 0 means that no date is set and shows as an empty cell.
            return store::Value(header.Kassapv == 0 ? QString() : day.toString(QStringLiteral("dd.MM.yyyy")));
        }
        // A name outside the six above gives blank cells and no error, so a further header field
        // needs its own branch here.
        return store::Value(QString());
    };
    // The column's own field is not what the function reads; the list number is, so it is named
    // here for the grid.
    column.reads = QStringList{QString::fromLatin1(PurchaseStageColumns::Lista)};
    if (name == QLatin1String("Tilaussumma"))
        column.format = ColumnFormat::Fixed(2);
    return column;
}

GridColumn TOstokeytView::DaysColumn(const QString& caption) {
    GridColumn days = KeyColumn("Eropaiva", caption, 50);
    days.compute = [](const GridRowValues& row) {
        // Today is asked for each time a cell is computed, so a window left open past midnight
        // counts from the new day once its cells are computed again.
        return store::Value(PurchaseDaysFromToday(row.Field(QStringLiteral("Tilapaiva")).ToInt(),
                                                  DateToDayNumber(QDate::currentDate())));
    };
    days.reads = QStringList{QStringLiteral("Tilapaiva")};
    return days;
}

PurchaseHeaderLookup TOstokeytView::HeaderOf(std::int32_t list) {
    return headers_.HeaderOf(list);
}

// The order matters: the header data is forgotten first so that the reread rows fetch it anew, and
// the row change comes last so that the panel shows the new values even if the current row stays
// the same.
void TOstokeytView::ReloadList() {
    headers_.Clear();
    ReloadRows();
    CurrentRowChanged();
}

// ---- the split layout

TOstokeytViewA::TOstokeytViewA(QWidget* owner, int windowId, TVEK1Database* database, const QString& tableName)
    : TOstokeytView(owner, windowId, database, tableName) {
    SplitVaaka = new QSplitter(Qt::Vertical, GridSection);
    SplitVaaka->setObjectName(QStringLiteral("SplitVaaka"));
    auto* keySection = new QWidget(SplitVaaka);
    // The grid moves into a plain widget without a layout, so the splitter sizes that widget while
    // FormResize places the grid inside it by hand.
    GridForm->setParent(keySection);
    GridTuote = new DataGrid(SplitVaaka);
    GridTuote->setObjectName(QStringLiteral("GridTuote"));
    DSOstorivi = new GridModel(this);
    DSOstorivi->setObjectName(QStringLiteral("DSOstorivi"));
    GridTuote->SetGridModel(DSOstorivi);
    // The orders pane must come first: the start sizes and FormResize both take index 0 as its
    // height.
    SplitVaaka->addWidget(keySection);
    SplitVaaka->addWidget(GridTuote);
    SplitVaaka->setSizes({kPurchaseSplitVaakaStart, 200});
    auto* gridLayout = new QVBoxLayout(GridSection);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(SplitVaaka);
    SplitForm->setSizes({kPurchaseSplitFormStart, 280});
    // Extra width goes to the grids; the detail panel keeps its size and is capped below.
    SplitForm->setStretchFactor(0, 1);
    SplitForm->setStretchFactor(1, 0);
    DetailSection->setMaximumWidth(340);
    // Moving this splitter changes the pane but not the hand-placed grid in it, so the grid is
    // fitted again here.
    connect(SplitVaaka, &QSplitter::splitterMoved, this, [this] { FormResize(); });
    // Both positions are kept with the window's place, under its section.
    StateForm->KeepSplitter(SplitForm);
    StateForm->KeepSplitter(SplitVaaka);

    auto* detail = new QFormLayout(DetailSection);
    DBToimittaja = PurchaseDetailField(detail, "DBToimittaja", QStringLiteral("Toimittaja"));
    DBToimosasto = PurchaseDetailField(detail, "DBToimosasto", QStringLiteral("Toimittajaosasto"));
    DBToimitus = PurchaseDetailField(detail, "DBToimitus", QStringLiteral("Vastaanottaja"));
    DBVastosasto = PurchaseDetailField(detail, "DBVastosasto", QStringLiteral("Vastaanottajaosasto"));
    DBTilausnumero = PurchaseDetailField(detail, "DBTilausnumero", QStringLiteral("Tilausnumero"));
    DBLista = PurchaseDetailField(detail, "DBLista", QStringLiteral("Ostolista"));
    DBLahete = PurchaseDetailField(detail, "DBLahete", QStringLiteral("Lähete"));
    DBTilaussumma = PurchaseDetailField(detail, "DBTilaussumma", QStringLiteral("Tilaussumma"));
    DBValuutta = PurchaseDetailField(detail, "DBValuutta", QStringLiteral("Val."));

    DSOstorivi->AddColumn(KeyColumn("Ryhma", QStringLiteral("Ryhmä"), 40));
    DSOstorivi->AddColumn(KeyColumn("Tuotenumero", QStringLiteral("Tuotenumero"), 120));
    DSOstorivi->AddColumn(KeyColumn("Tuotenimi", QStringLiteral("Tuotenimi"), 177));
    DSOstorivi->AddColumn(KeyColumn("Maara", QStringLiteral("Määrä"), 60, ColumnFormat::Fixed(2)));
    DSOstorivi->AddColumn(KeyColumn("Yksikko", QStringLiteral("Yks."), 36));
    DSOstorivi->AddColumn(KeyColumn("Hinta", QStringLiteral("Hinta"), 70, ColumnFormat::Fixed(2)));
    DSOstorivi->AddColumn(KeyColumn("Alennus", QStringLiteral("Alennus"), 44));
    GridColumn vat = KeyColumn("Alvpros", QStringLiteral("Alvpros"), 50, ColumnFormat::Fixed(1));
    // Rows keep the VAT percentage included in the price times 10.
    vat.compute = [](const GridRowValues& row) {
        // A stored 255 becomes 25.5, which the one-decimal format shows in full.
        return store::Value(row.Field(QStringLiteral("Sisalvpros")).ToDouble() * 0.1);
    };
    vat.reads = QStringList{QStringLiteral("Sisalvpros")};
    DSOstorivi->AddColumn(vat);
    // Comes after the last AddColumn, so that the widths of all the columns are there to apply.
    GridTuote->ApplyColumnWidths();

    AddGridColumn(KeyColumn("Tilapaiva", QStringLiteral("Toim.päivä"), 74));
    AddGridColumn(KeyColumn("Lista", QStringLiteral("Ostolista"), 60));
    AddGridColumn(KeyColumn("Toimittaja", QStringLiteral("Toimittaja"), 170));
    // The order number is header data and so a lookup column; the other columns here are fields of
    // the state table.
    AddGridColumn(LookupColumn("Tilausnumero", QStringLiteral("Tilausnumero"), 100));
    AddGridColumn(KeyColumn("Toimitus", QStringLiteral("Vastaanottaja"), 170));
}

TOstokeytViewA::~TOstokeytViewA() {
    // rows_ is destroyed right after this body, but the model is a child object that lives until
    // the base destructors run. Detaching the cursor keeps the model from pointing at a freed
    // table.
    DSOstorivi->SetCursor(nullptr);
}

// Adds the table of order rows to the base's preparation. CurrentRowChanged tests rows_ because it
// is null until this has run.
void TOstokeytViewA::PrepareTable(const QString& aliasName) {
    TOstokeytView::PrepareTable(aliasName);
    rows_ = std::make_unique<TDB1AOstorivi>(Database, true);
    DSOstorivi->SetCursor(rows_->VEKTable);
}

void TOstokeytViewA::FormResize() {
    // With the first pane 492 wide and FitWidth larger, the grid gets 482; with the upper pane 180
    // high it gets 168. Before the splitters have sizes the results would be negative, so they are
    // held at 0.
    const int width = std::min(FitWidth, SplitForm->sizes().value(0) - 10);
    GridForm->setGeometry(4, 4, std::max(0, width), std::max(0, SplitVaaka->sizes().value(0) - 12));
}

// Fills the panel and the rows grid from one read of the current row. With no readable row, KeyRow
// may hold old data, so each use of it depends on any and the fields are emptied instead.
void TOstokeytViewA::CurrentRowChanged() {
    const bool any = ReadCurrentRow() == 0;
    const PurchaseHeaderLookup header = any ? HeaderOf(KeyRow.Lista) : PurchaseHeaderLookup{};
    DBToimittaja->setText(any ? KeyRow.Toimittaja : QString());
    DBToimosasto->setText(header.Toimosasto);
    DBToimitus->setText(any ? KeyRow.Toimitus : QString());
    DBVastosasto->setText(header.Vastosasto);
    DBTilausnumero->setText(header.Tilausnumero);
    DBLista->setText(any ? QString::number(KeyRow.Lista) : QString());
    // A number of 0 is left blank, as no document number is set.
    DBLahete->setText(any && KeyRow.Lahete != 0 ? QString::number(KeyRow.Lahete) : QString());
    // The number is formatted with a point whatever the system's locale and then given a comma:
    // 1234.5 shows as 1234,50, with no thousands separator.
    DBTilaussumma->setText(any ? QString::number(header.Tilaussumma, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                               : QString());
    DBValuutta->setText(header.Valuutta);
    // Long names are read from their beginning.
    for (QLineEdit* field : {DBToimittaja, DBToimosasto, DBToimitus, DBVastosasto, DBTilausnumero})
        field->setCursorPosition(0);
    if (rows_) {
        try {
            // With no current order the range is set to list -1, so that the rows of the previous
            // order do not stay in view.
            const std::int32_t list = any ? KeyRow.Lista : -1;
            // The same list number at both ends limits the table to the rows of that one order.
            rows_->VEKTable->SetRange({list}, {list});
        } catch (const store::StoreError& error) {
            // A failed range is only logged: the panel above is already filled, and the refresh
            // and the base part below still run.
            qCWarning(lcPurchasing) << "showing the rows of the current order:" << error.message();
        }
        DSOstorivi->Refresh();
    }
    // Comes last, so the payments window follows after this window shows the new order.
    TOstokeytView::CurrentRowChanged();
}

// ---- the one-grid layout

TOstokeytViewB::TOstokeytViewB(QWidget* owner, int windowId, TVEK1Database* database, const QString& tableName)
    : TOstokeytView(owner, windowId, database, tableName) {
    // This layout has no detail fields, so the empty section is hidden and the grid's side gets
    // the whole width.
    DetailSection->hide();
}

// The width comes from the window and the height from the splitter: a window 600 wide with a
// splitter 508 high gives a grid of at most 584 by 500, narrower if FitWidth is smaller.
void TOstokeytViewB::FormResize() {
    const int height = SplitForm->height() - 8;
    GridForm->setGeometry(4, 4, std::max(0, std::min(FitWidth, width() - 16)), std::max(0, height));
}

} // namespace orvel
