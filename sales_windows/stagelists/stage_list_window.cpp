/*
 * Builds the windows that list sales documents at one stage: a key grid, the product rows of the
 * current document and its two parties. The base class sets up panes, menus and searches;
 * PrepareTable then makes the operations, search and product-row objects that the commands use, so
 * it must have run before any command. A change of the current row leads to ShowCurrentDocument,
 * while the repair, recalculation and run commands call ReloadRows afterwards. One derived class
 * reduces the window to a grid with sums; the other opens documents for editing and filters the
 * list by customer or salesperson.
 */
#include "sales_windows/stagelists/stage_list_window.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "core/settings_workstation.h"
#include "data/registers/register_objects_staff.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_tables.h"
#include "parties/staff_prompt.h"
#include "platform/store/cursor_view.h"
#include "platform/store/filter.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "sales/sales_logging.h"
#include "sales/stagelists/document_weight_hook.h"
#include "sales/store/sales_document_store.h"
#include "sales_windows/ledger/received_payments_window.h"
#include "sales_windows/stagelists/sales_order_search_window.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/row_choice_menu.h"
#include "shell/menus/menu_access.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace orvel {

namespace {

// The start positions of the two splitters.
constexpr int kSplitFormStart = 492;
constexpr int kSplitVaakaStart = 156;

// The hidden commands change stage tables behind the documents' back.
constexpr int kKeyRowRepairLevel = 0;

// Leaves format, compute and reads at their defaults; a caller that needs a number format or a
// calculated value sets those on the returned column.
GridColumn Column(const char* field, const QString& caption, int pixels, Qt::Alignment title = Qt::AlignLeft) {
    GridColumn column;
    column.field = QString::fromLatin1(field);
    column.caption = caption;
    column.pixels = pixels;
    column.titleAlignment = title;
    return column;
}

// A column of the list's grids: its field, caption, width in pixels, title
// alignment and cell format.
struct StageListColumnItem {
    const char* field;
    const char* caption;
    int pixels;
    Qt::Alignment title;
    ColumnFormat format;
};

// Captions are converted from UTF-8 because some, such as "Määrä", hold letters outside ASCII.
// Field names go through Column as Latin-1 and are expected to be plain ASCII.
std::vector<GridColumn> StageListColumns(std::initializer_list<StageListColumnItem> items) {
    std::vector<GridColumn> columns;
    for (const StageListColumnItem& item : items) {
        GridColumn column = Column(item.field, QString::fromUtf8(item.caption), item.pixels, item.title);
        column.format = item.format;
        columns.push_back(column);
    }
    return columns;
}

// The form layout gives the new field its parent, so the caller must not delete it. The field is
// for display: ShowCurrentDocument fills it from the current row.
QLineEdit* PartyField(QFormLayout* form, const char* name, const QString& label) {
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    form->addRow(label, field);
    return field;
}

// Receivables and paid invoices have layouts of their own; any other table name gets the common
// stage layout. The comparison is exact and case-sensitive, so a new table with different columns
// needs its own branch here.
const SalesStageLayoutType& LayoutOf(const QString& tableName) {
    if (tableName == QLatin1String("MYYNSAAT"))
        return ReceivablesLayout();
    if (tableName == QLatin1String("MAKSETUT"))
        return PaidInvoicesLayout();
    return SalesStageLayout();
}

} // namespace

// Builds and wires the window only. The table definitions and the objects behind the commands come
// later, in PrepareTable; the handlers look at operations_ and search_ when they are triggered, so
// they can be connected before those exist.
TLPxMyynkeyt::TLPxMyynkeyt(QWidget* owner, int windowId, TVEK1Database* database, const QString& tableName,
                           int listState)
    : TVEKPXSplit(owner, WorkstationGroup().SalesAlias, database, windowId), tableName_(tableName),
      listState_(listState) {
    RecordTitle = QStringLiteral("Tieto");
    GridForm->SetMultiSelect(true);

    // Key grid above, product rows below; the parties beside both.
    SplitVaaka = new QSplitter(Qt::Vertical, GridSection);
    SplitVaaka->setObjectName(QStringLiteral("SplitVaaka"));
    // This section gets no layout, so nothing sizes GridForm inside it automatically. FormResize
    // places the grid by hand, which is why the splitter's movements are connected to it further
    // down.
    auto* keySection = new QWidget(SplitVaaka);
    GridForm->setParent(keySection);
    GridVaaka = new DataGrid(SplitVaaka);
    GridVaaka->setObjectName(QStringLiteral("GridVaaka"));
    DtsrcMyynrivi = new GridModel(this);
    DtsrcMyynrivi->setObjectName(QStringLiteral("DtsrcMyynrivi"));
    GridVaaka->SetGridModel(DtsrcMyynrivi);
    SplitVaaka->addWidget(keySection);
    SplitVaaka->addWidget(GridVaaka);
    SplitVaaka->setSizes({kSplitVaakaStart, 200});
    auto* gridLayout = new QVBoxLayout(GridSection);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(SplitVaaka);
    SplitForm->setSizes({kSplitFormStart, 260});
    // A wider window widens the grids, not the parties pane.
    SplitForm->setStretchFactor(0, 1);
    SplitForm->setStretchFactor(1, 0);
    DetailSection->setMaximumWidth(320);

    auto* parties = new QFormLayout(DetailSection);
    DBEditToimasnum = PartyField(parties, "DBEditToimasnum", QStringLiteral("Toim.asno"));
    DBEditToimnimi = PartyField(parties, "DBEditToimnimi", QStringLiteral("Toimitusnimi"));
    DBEditToimosasto = PartyField(parties, "DBEditToimosasto", QStringLiteral("Toimitusosasto"));
    DBEditLaskuasnum = PartyField(parties, "DBEditLaskuasnum", QStringLiteral("Laskuasno"));
    DBEditLaskunimi = PartyField(parties, "DBEditLaskunimi", QStringLiteral("Laskutusnimi"));
    DBEditLaskuosasto = PartyField(parties, "DBEditLaskuosasto", QStringLiteral("Laskutusosasto"));

    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment right = Qt::AlignRight;
    const ColumnFormat text = ColumnFormat::AsText();
    for (const GridColumn& column : StageListColumns({
             {"Ryhma", "Ryhmä", 40, left, text},
             {"Tuotenumero", "Tuotenumero", 177, left, text},
             {"Tuotenimi", "Tuotenimi", 177, left, text},
             {"Maara", "Määrä", 70, right, ColumnFormat::Fixed(2)},
             {"Yksikko", "Yks.", 40, left, text},
             {"Hinta", "Hinta", 70, right, ColumnFormat::Fixed(2)},
             {"Alennus", "Alennus", 44, left, text},
         }))
        DtsrcMyynrivi->AddColumn(column);
    // Sisalvpros holds tenths of a percent, so the column multiplies by 0.1: a stored 255 is shown
    // as 25.5.
    GridColumn vat = Column("Sisalvpros", QStringLiteral("Alv %"), 50, right);
    vat.format = ColumnFormat::Fixed(1);
    vat.compute = [](const GridRowValues& row) {
        return store::Value(row.Field(QStringLiteral("Sisalvpros")).ToDouble() * 0.1);
    };
    // Names the stored field that compute takes its value from; keep the two in step when the
    // formula changes.
    vat.reads = QStringList{QStringLiteral("Sisalvpros")};
    DtsrcMyynrivi->AddColumn(vat);
    GridVaaka->ApplyColumnWidths();

    // The framework's own add, delete and generic search stay out of reach.
    MenuMLisaa->setVisible(false);
    MenuMLisaa->setEnabled(false);
    MenuMPoista->setVisible(false);
    MenuMPoista->setEnabled(false);
    TBLisaa->setVisible(false);
    MenuHHae->setVisible(false);
    MenuMMuuta->setText(QStringLiteral("&Näytä myyntitilaus"));
    MenuTTulosta->setText(QStringLiteral("&Tulosta ikkunan tiedot"));
    // The grid's preview belongs to the editing lists.
    MenuTEsikatselu->setVisible(false);
    // A second pointer to the same action, not a new item, so a change of caption or visibility
    // through one is seen through the other.
    MenuMMuutaTilaus = MenuMMuuta;

    // Each entry carries the address of a member pointer, so the loop can create the action and
    // store it in its member in one step.
    const struct {
        QAction** action;
        const char* name;
        const char* caption;
    } searches[] = {
        {&MenuHLista, "MenuHLista", "&Myyntilistanumero"},
        {&MenuHLahete, "MenuHLahete", "Lä&hetenumero"},
        {&MenuHLasku, "MenuHLasku", "&Laskunumero"},
        {&MenuHToimasno, "MenuHToimasno", "Toimitus &asiakasno"},
        {&MenuHLaskasno, "MenuHLaskasno", "Lask&utus asiakasno"},
        {&MenuHToimnimi, "MenuHToimnimi", "&Toimitusnimi"},
        {&MenuHLasknimi, "MenuHLasknimi", "Las&kutusnimi"},
        {&MenuHMyyntila, "MenuHMyyntila", "M&yyntitilausta"},
    };
    for (const auto& search : searches)
        *search.action = AddMenuItem(MenuHae, QString::fromLatin1(search.name), QString::fromUtf8(search.caption));
    // Hidden by default although it is connected below; a window that offers the sales order
    // search has to make it visible.
    MenuHMyyntila->setVisible(false);
    AddMenuSeparator(MenuHae, QStringLiteral("MenuHN1"));
    MenuHSeur =
        AddMenuItem(MenuHae, QStringLiteral("MenuHSeur"), QStringLiteral("&Seuraava"), QKeySequence(Qt::Key_F3));
    // There is nothing to continue until RunSearch has run and the search object reports that it
    // can go on.
    MenuHSeur->setEnabled(false);

    MenuNayta = new QMenu(QStringLiteral("&Näytä"), this);
    MenuNayta->setObjectName(QStringLiteral("MenuNayta"));
    menuBar()->insertMenu(MenuHyvaksy, MenuNayta);
    MenuNMaksusuor = AddMenuItem(MenuNayta, QStringLiteral("MenuNMaksusuor"), QStringLiteral("&Maksusuoritukset"));
    MenuNRahtikirja = AddMenuItem(MenuNayta, QStringLiteral("MenuNRahtikirja"), QStringLiteral("&Rahtikirjan numero"));
    MenuNPaino = AddMenuItem(MenuNayta, QStringLiteral("MenuNPaino"), QStringLiteral("Myy&ntitilauksen paino"));

    // Reached only through their shortcuts: actions of the window, in no menu.
    MenuMRivipoisto = new QAction(QStringLiteral("Rivin poisto"), this);
    MenuMRivipoisto->setObjectName(QStringLiteral("MenuMRivipoisto"));
    MenuMRivipoisto->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    addAction(MenuMRivipoisto);
    MenuMLisaalista = new QAction(QStringLiteral("Lisää lista"), this);
    MenuMLisaalista->setObjectName(QStringLiteral("MenuMLisaalista"));
    MenuMLisaalista->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F9));
    addAction(MenuMLisaalista);

    RowChoiceMenu::operator=(AddGridRowChoice(*this));

    // These two are connected to their handlers but put in no menu here. A QAction's shortcut
    // answers only after the action has been added to a widget, so setting the key sequence is not
    // enough to make it work.
    MenuMMyynlaji = new QAction(QStringLiteral("Myynlaji"), this);
    MenuMMyynlaji->setObjectName(QStringLiteral("MenuMMyynlaji"));
    MenuMLaskeuud = new QAction(QStringLiteral("Laske uudelleen"), this);
    MenuMLaskeuud->setObjectName(QStringLiteral("MenuMLaskeuud"));
    MenuMLaskeuud->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F5));
    connect(MenuMMyynlaji, &QAction::triggered, this, [this] { ChangeInvoiceType(); });
    connect(MenuMLaskeuud, &QAction::triggered, this, [this] { RecalculateInvoice(); });

    connect(MenuHLista, &QAction::triggered, this, [this] { SearchByListNo(); });
    connect(MenuHLahete, &QAction::triggered, this, [this] { SearchByDeliveryNoteNo(); });
    connect(MenuHLasku, &QAction::triggered, this, [this] { SearchByInvoiceNo(); });
    connect(MenuHToimasno, &QAction::triggered, this, [this] { RunSearch(StageSearchKind::DeliveryCustomerNo); });
    connect(MenuHLaskasno, &QAction::triggered, this, [this] { RunSearch(StageSearchKind::InvoicingCustomerNo); });
    connect(MenuHToimnimi, &QAction::triggered, this, [this] { SearchByDeliveryName(); });
    connect(MenuHLasknimi, &QAction::triggered, this, [this] { SearchByInvoicingName(); });
    connect(MenuHMyyntila, &QAction::triggered, this, [this] { MenuHMyyntilaClick(); });
    connect(MenuHSeur, &QAction::triggered, this, [this] { MenuHSeurClick(); });
    connect(MenuNMaksusuor, &QAction::triggered, this, [this] { ShowPayments(); });
    connect(MenuNRahtikirja, &QAction::triggered, this, [this] { ShowWaybillNumber(); });
    connect(MenuNPaino, &QAction::triggered, this, [this] { ShowOrderWeight(); });
    connect(MenuMRivipoisto, &QAction::triggered, this, [this] { MenuMRivipoistoClick(); });
    connect(MenuMLisaalista, &QAction::triggered, this, [this] { MenuMLisaalistaClick(); });
    // This connection keeps the lower grid and the party fields in step with the key grid. Code
    // that moves the table cursor directly calls FollowTable so that the grid's current row
    // follows.
    connect(DtsrcForm, &GridModel::currentRowChanged, this, [this] { ShowCurrentDocument(); });
    connect(SplitVaaka, &QSplitter::splitterMoved, this, [this] { FormResize(); });

    // The default key columns. A list that needs others hands over its whole set through
    // SetKeyColumns.
    for (const GridColumn& column : StageListColumns({
             {"Lista", "Lista", 60, left, text},
             {"Lahete", "Lähete", 60, left, ColumnFormat::ZeroBlank(0)},
             {"Tilapaiva", "Toim.pvm", 74, left, text},
             {"Toimasnum", "Toim.asno", 60, left, text},
             {"Toimnimi", "Toimitusnimi", 180, left, text},
             {"Laskunimi", "Laskutusnimi", 180, left, text},
             {"Lasku", "Lasku", 64, left, ColumnFormat::ZeroBlank(0)},
             {"Laskusumma", "Summa", 80, right, ColumnFormat::Fixed(2)},
         }))
        AddGridColumn(column);
}

GridColumn TLPxMyynkeyt::KeyColumn(const char* field, const QString& caption, int pixels, Qt::Alignment title) {
    return Column(field, caption, pixels, title);
}

// Day 0 means no delivery date and gives an empty text. Otherwise the year-week number is padded
// to four digits, so that 305 becomes "0305" and texts of different years keep the same width.
QString TLPxMyynkeyt::DeliveryWeekText(int day) {
    if (day == 0)
        return {};
    return QString::asprintf("%04d", DateToYearWeek(day));
}

// The shown value is worked out from Tilapaiva through DeliveryWeekText, so a row whose day is 0
// has an empty week cell.
GridColumn TLPxMyynkeyt::WeekColumn() {
    GridColumn week = Column("Toimvko", QStringLiteral("Toimvko"), 50);
    week.compute = [](const GridRowValues& row) {
        return store::Value(DeliveryWeekText(row.Field(QStringLiteral("Tilapaiva")).ToInt()));
    };
    week.reads = QStringList{QStringLiteral("Tilapaiva")};
    return week;
}

// Sets the key columns of a list and gives the two department columns a calculated value, since
// those texts come from the document header and not from the key row. The page hook fills
// departments_, keyed by list number, and the cells look it up there. The vector must hold at
// least one column, because the last one is taken out and added separately.
void TLPxMyynkeyt::SetKeyColumns(GridColumns columns) {
    for (GridColumn& column : columns) {
        const bool delivery = column.field == QLatin1String("Toimosasto");
        if (!delivery && column.field != QLatin1String("Laskuosasto"))
            continue;
        column.compute = [this, delivery](const GridRowValues& row) {
            // A list missing from departments_, because its header was not found or could not be
            // read, shows an empty cell.
            const auto found = departments_.find(row.Field(QStringLiteral("Lista")).ToInt());
            if (found == departments_.end())
                return store::Value(QString());
            return store::Value(delivery ? found->second.first : found->second.second);
        };
        column.reads = QStringList{QStringLiteral("Lista")};
    }
    // The last column goes in through the base, which fits the grid's width.
    GridColumn last = std::move(columns.back());
    columns.pop_back();
    DtsrcForm->SetColumns(std::move(columns));
    // A list already in departments_ counts as known, so paging back over the same rows costs no
    // further header lookups.
    ReadHeadersOfEachPage([this](std::int32_t list) { return departments_.count(list) != 0; },
                          [this](std::int32_t list, const COB1Myyntila& header) {
                              departments_[list] = {header.Toimosasto, header.Laskuosasto};
                          });
    AddGridColumn(std::move(last));
}

// Installs a hook that runs when the key grid has read a page of rows. For each list number that
// known rejects it looks up the document header and passes it to keep. Both functions are moved
// into the hook and called long after this method returns, so whatever they capture must live as
// long as the grid model.
void TLPxMyynkeyt::ReadHeadersOfEachPage(std::function<bool(std::int32_t list)> known,
                                         std::function<void(std::int32_t list, const COB1Myyntila& header)> keep) {
    DtsrcForm->SetPageReadHook(
        [this, known = std::move(known), keep = std::move(keep)](const std::vector<store::ViewRow>& rows,
                                                                 const store::CursorView& view) {
            // The position is looked up for each page because it belongs to the view; without the
            // list number there is no key to find headers by.
            const int listField = view.FieldIndex(SalesStageColumns::Lista);
            if (listField < 0)
                return;
            try {
                // One header table object serves the whole page, so the table is not opened again
                // for every row.
                TDB1AMyyntila headers(Database, true);
                for (const store::ViewRow& row : rows) {
                    const std::int32_t list = row.values[static_cast<std::size_t>(listField)].ToInt();
                    COB1Myyntila header;
                    // The order of the conditions matters: known is asked first to spare the
                    // lookup, and keep is reached only when the header was both found and read
                    // without error.
                    if (!known(list) && headers.LocateInt(QStringLiteral("Myyntilista"), list) &&
                        headers.ReadInto(&header) == 0)
                        keep(list, header);
                }
            } catch (const store::StoreError& error) {
                // A store error ends the header reading for this page only. The headers kept so
                // far remain, and the grid still shows its rows.
                qCWarning(lcSales) << "reading the headers of a page of" << tableName_ << ":" << error.message();
            }
        },
        {SalesStageColumns::Lista});
}

// The label widgets were created by the form layout from plain texts and are not kept as members,
// so they are found again through the fields they belong to.
void TLPxMyynkeyt::SetPartyNumberLabels(const QString& delivery, const QString& invoicing) {
    auto* form = qobject_cast<QFormLayout*>(DetailSection->layout());
    if (form == nullptr)
        return;
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(DBEditToimasnum)))
        label->setText(delivery);
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(DBEditLaskuasnum)))
        label->setText(invoicing);
}

// Selection is offered in several places, and all of them have to change together: the grid's
// multiple selection, the menu, two tool buttons and, through selectionSwitch_, the space key in
// FormKeyDown.
void TLPxMyynkeyt::SetSelectionSwitch(bool on) {
    selectionSwitch_ = on;
    GridForm->SetMultiSelect(on);
    MenuValitse->menuAction()->setVisible(on);
    TBCustom2->setVisible(on);
    TBCustom3->setVisible(on);
}

// Translates the grid's selected bookmarks into list numbers, which still identify the documents
// after the rows have been read again. It has to move the table cursor to each row to read its
// key; a bookmark that can no longer be reached or read is left out.
std::deque<std::int32_t> TLPxMyynkeyt::SelectedLists() {
    std::deque<std::int32_t> lists;
    const QVariant here = GetBookmark();
    SalesKeyRecord key;
    for (const store::Bookmark& bookmark : DtsrcForm->SelectedBookmarks()) {
        if (TableForm->GotoBookmark(bookmark) && ReadKeyRecordOfTable(TableForm.get(), &key) == 0)
            lists.push_back(key.Lista);
    }
    // Puts the cursor back where the user had it, since the loop left it on the last selected row.
    GotoBookmark(here);
    return lists;
}

// Replaces the current selection with the given lists. A number that is no longer in the table is
// skipped, for instance a document that has moved to another stage. The current row ends on the
// last list that was found.
void TLPxMyynkeyt::SelectLists(const std::deque<std::int32_t>& lists) {
    DtsrcForm->UnselectAll();
    for (const std::int32_t list : lists) {
        // Locate moves only the table cursor; FollowTable has to bring the grid along before
        // CurrentRow can name the row to select.
        if (TableForm->Locate(SalesStageColumns::Lista, {list})) {
            FollowTable();
            DtsrcForm->SelectRow(DtsrcForm->CurrentRow());
        }
    }
}

// Hands the selected list numbers to the run by reference, and the run is expected to remove those
// it has handled. With 101, 102 and 103 selected and only 102 left in the container afterwards,
// just 102 is selected when the rows are back. With nothing selected the run is not called at all.
void TLPxMyynkeyt::RunOverSelectedLists(const std::function<int(std::deque<std::int32_t>&)>& run) {
    std::deque<std::int32_t> lists = SelectedLists();
    if (lists.empty())
        return;
    {
        // "&Sulje" does nothing while the run holds the window busy.
        const QScopedValueRollback<std::uint8_t> busy(Busy, 1);
        OwnWindowScope scope(this);
        run(lists);
    }
    // The block above has ended, so Busy has its earlier value again, as it also would after an
    // exception. Reloading must come before reselecting, because SelectLists searches the table as
    // it stands after the run.
    ReloadRows();
    SelectLists(lists);
    UpdateMenuState();
}

// Space on its own toggles the current row and counts as handled. With a modifier key, or in a
// list whose selection is switched off, the key goes on to the base class.
bool TLPxMyynkeyt::FormKeyDown(QKeyEvent* key) {
    if (selectionSwitch_ && key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
        DtsrcForm->ToggleRow(DtsrcForm->CurrentRow());
        return true;
    }
    return TVEKPXSplit::FormKeyDown(key);
}

TLPxMyynkeyt::~TLPxMyynkeyt() {
    // The grid model is a child object and outlives rows_, which is destroyed with the members.
    // Detaching the cursor first keeps the model from reading a table that is gone.
    DtsrcMyynrivi->SetCursor(nullptr);
    // Freed before the list's tables and database module they read.
    delete PaymentsView.data();
    delete WeightWindow.data();
}

void TLPxMyynkeyt::PrepareTable(const QString&) {
    // The definitions are chosen from the table name and set before the name itself. The
    // operations and search objects are given the same TableForm as the grid, so a move made by a
    // search or a command is a move of the list's own cursor.
    TableForm->Definitions = LayoutOf(tableName_).Definitions();
    TableForm->SetTableName(tableName_);
    operations_ = std::make_unique<StageListOperations>(*TableForm, listState_, Database);
    search_ = std::make_unique<StageListSearch>(*TableForm, this);
    rows_ = std::make_unique<TDB1AMyynrivi>(Database, true);
    // From here on the lower grid reads the table of rows_; ShowCurrentDocument limits it to one
    // document by setting a range.
    DtsrcMyynrivi->SetCursor(rows_->VEKTable);
}

// Places the key grid inside its splitter section by hand. It is never wider than FitWidth; at the
// start positions the section is 492 wide and 156 high, which leaves at most 482 by 144. The lower
// bound of 0 covers a section that is collapsed or has no size yet.
void TLPxMyynkeyt::FormResize() {
    const int width = std::min(FitWidth, SplitForm->sizes().value(0) - 10);
    GridForm->setGeometry(4, 4, std::max(0, width), std::max(0, SplitVaaka->sizes().value(0) - 12));
}

// Fills the party fields and the product rows from the current key row. Names and numbers come
// from the key record itself, but the departments are only in the document header, which takes a
// lookup of its own. Without a readable row everything is emptied, so nothing of the previous
// document stays on the screen.
void TLPxMyynkeyt::ShowCurrentDocument() {
    // A row that cannot be read shows as no row (ReadKeyRecordOfTable logs why).
    SalesKeyRecord key;
    const bool any =
        TableForm && TableForm->Active() && !TableForm->IsEmpty() && ReadKeyRecordOfTable(TableForm.get(), &key) == 0;
    DBEditToimasnum->setText(any ? QString::number(key.Toimasnum) : QString());
    DBEditToimnimi->setText(any ? KeyToimnimi(key) : QString());
    DBEditLaskuasnum->setText(any ? QString::number(key.Laskuasnum) : QString());
    DBEditLaskunimi->setText(any ? KeyLaskunimi(key) : QString());
    DBEditToimosasto->clear();
    DBEditLaskuosasto->clear();
    // rows_ is made in PrepareTable; before that there are only the party fields to update.
    if (!rows_)
        return;
    try {
        // With no current row the range is set to list -1, which takes the previous document's
        // product rows out of the lower grid.
        const std::int32_t list = any ? key.Lista : -1;
        rows_->VEKTable->SetRange({list}, {list});
        if (any) {
            TDB1AMyyntila headers(Database, true);
            COB1Myyntila header;
            if (headers.LocateInt(QStringLiteral("Myyntilista"), list) && headers.ReadInto(&header) == 0) {
                DBEditToimosasto->setText(header.Toimosasto);
                DBEditLaskuosasto->setText(header.Laskuosasto);
            }
        }
    } catch (const store::StoreError& error) {
        // The department fields were cleared before the read, so a failure leaves them empty and
        // not filled with another document's texts.
        qCWarning(lcSales) << "showing the rows of the current document:" << error.message();
    }
    DtsrcMyynrivi->Refresh();
}

// Asks for the search text and runs the search on the list's own cursor. The command for the next
// match is disabled first, so cancelling the prompt also ends the previous search as far as the
// menu is concerned.
void TLPxMyynkeyt::RunSearch(StageSearchKind kind) {
    MenuHSeur->setEnabled(false);
    const StageSearchPrompt prompt = StageSearchPromptOf(kind);
    // Text already typed becomes the prompt's starting text once. It is cleared straight away so
    // that a later search, or one after a cancelled prompt, does not start with it again.
    QString text = typedText_;
    typedText_.clear();
    if (!RunSearchPrompt(this, prompt.caption, prompt.label, static_cast<std::uint16_t>(prompt.length), text,
                         prompt.digits ? 0 : 1))
        return;
    search_->Run(kind, text);
    FollowTable();
    MenuHSeur->setEnabled(search_->CanContinue());
}

// Continues the search that RunSearch started and asks again afterwards whether it can go on, so
// the command is disabled as soon as there is nothing left to continue.
void TLPxMyynkeyt::MenuHSeurClick() {
    if (!search_->CanContinue())
        return;
    search_->Next();
    FollowTable();
    MenuHSeur->setEnabled(search_->CanContinue());
}

// In the base class a document is opened for viewing only; TLPxMyynkeytE overrides this to open it
// for editing.
void TLPxMyynkeyt::OpenEditor(std::uint8_t) {
    operations_->OpenReadOnly(this);
}

void TLPxMyynkeyt::ShowWaybillNumber() {
    const QString text = operations_->WaybillNumberText();
    if (!text.isEmpty())
        ShowNotice(kTextOnly, text);
}

// Shows the payments of the current invoice in one window that is made at the first request and
// reused after that. OpenView therefore runs once, while ShowInvoice runs on each request.
void TLPxMyynkeyt::ShowPayments() {
    SalesKeyRecord key;
    if (IsEmpty() || ReadKeyRecordOfTable(TableForm.get(), &key) != 0)
        return;
    try {
        if (PaymentsView == nullptr) {
            PaymentsView = new TMyynsuorBase(this, Database);
            PaymentsView->OpenView();
        }
        PaymentsView->ShowInvoice(key);
        PaymentsView->show();
        PaymentsView->raise();
        PaymentsView->activateWindow();
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "showing the payments received of invoice" << key.Lasku << ":" << error.what();
        // A window that failed may be only half set up, so it is deleted and the next request
        // starts with a new one. The exception stops here because it must not travel through Qt's
        // event handling.
        delete PaymentsView.data();
    }
}

// The weight window comes from a registered factory, so this code does not depend on its class.
// Without a factory, or without a readable current row, the command does nothing.
void TLPxMyynkeyt::ShowOrderWeight() {
    SalesKeyRecord key;
    const DocumentWeightWindowMaker& maker = DocumentWeightWindowFactory();
    if (!maker || IsEmpty() || ReadKeyRecordOfTable(TableForm.get(), &key) != 0)
        return;
    try {
        if (WeightWindow == nullptr)
            WeightWindow = maker(this, Database);
        // The factory's result is held as a general window pointer, and the cast reaches the
        // interface that takes the document. A window without that interface is neither shown nor
        // used.
        auto* weights = dynamic_cast<DocumentWeightWindow*>(WeightWindow.data());
        if (weights == nullptr)
            return;
        WeightWindow->show();
        WeightWindow->raise();
        WeightWindow->activateWindow();
        weights->ShowDocumentWeight(key.Lista, KeyToimnimi(key), 0);
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "showing the weights of order" << key.Lista << ":" << error.what();
        delete WeightWindow.data();
    }
}

void TLPxMyynkeyt::ChildClosed(int windowId) {
    // Forgotten now, deleted once the events of its closing are through; the
    // next request makes a new one.
    if (windowId == ListWindowId::TMyynsuorView && PaymentsView != nullptr) {
        PaymentsView->deleteLater();
        PaymentsView = nullptr;
    } else if (windowId == ListWindowId::TUIR3Myynpaino && WeightWindow != nullptr) {
        WeightWindow->deleteLater();
        WeightWindow = nullptr;
    }
}

// MayOpenDocument decides first whether the document may be touched. The question arrives through
// a callback, and any answer but yes counts as a refusal. The rows are read again in either case,
// as the operation reports no result here.
void TLPxMyynkeyt::RecalculateInvoice() {
    if (!operations_->MayOpenDocument())
        return;
    operations_->Recalculate([this](const QString& question) {
        OwnWindowScope scope(this);
        return AskQuestion(kTextOnly, question) == kResultYes;
    });
    ReloadRows();
}

// Works only when an InvoiceTypeEditor has been set. The editor is given the key record by
// reference, so it can change the record in place, and its return value is passed back to the
// operation.
void TLPxMyynkeyt::ChangeInvoiceType() {
    if (!InvoiceTypeEditor)
        return;
    operations_->ChangeInvoiceType([this](SalesKeyRecord& key) {
        OwnWindowScope scope(this);
        return InvoiceTypeEditor(this, key);
    });
    ReloadRows();
}

// Deletes only after the access check and a confirmed warning. The empty list is tested first, so
// the access check is not made when there is no row to delete.
void TLPxMyynkeyt::MenuMRivipoistoClick() {
    if (IsEmpty() || !CheckMenuAccessLevel(kKeyRowRepairLevel))
        return;
    int answer = 0;
    {
        OwnWindowScope scope(this);
        answer = AskWarning(kWarningDeleting, RecordTitle);
    }
    if (answer == kResultYes) {
        operations_->DeleteKeyRow();
        ReloadRows();
    }
    UpdateMenuState();
}

void TLPxMyynkeyt::MenuMLisaalistaClick() {
    if (!CheckMenuAccessLevel(kKeyRowRepairLevel))
        return;
    // The prompt starts with the text of the last search, so a number that was just searched for
    // in vain can be restored without typing it again. It accepts up to six digits.
    QString text = search_->Text();
    if (!RunSearchPrompt(this, QStringLiteral("Haetaan lista"), QStringLiteral("Anna listanumero"), 6, text, 0))
        return;
    QString message;
    operations_->RestoreKeyRow(text, &message);
    ShowErrorMessage(kTextOnly, message);
    ReloadRows();
}

// The window is kept when it is closed, because its fields hold the criteria of the last search.
// The state is passed before the dialog opens, since accepting the dialog runs the search at once.
void TLPxMyynkeyt::MenuHMyyntilaClick() {
    if (SearchWindow == nullptr) {
        SearchWindow = new TUIH3Myyntilahaku(this, Database);
        SearchWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    SearchWindow->SetState(listState_);
    SearchWindow->show();
    SearchWindow->raise();
    SearchWindow->MenuHHaeClick();
}

// Starts from the full window and hides what a plain grid does not need. The hidden widgets still
// exist, so base-class code that fills them goes on working. With the selection switch off, the
// space key is not taken for selecting rows either.
TLPxMyynkeytG::TLPxMyynkeytG(QWidget* owner, int windowId, TVEK1Database* database, const QString& tableName,
                             int listState)
    : TLPxMyynkeyt(owner, windowId, database, tableName, listState) {
    GridVaaka->hide();
    DetailSection->hide();
    SetSelectionSwitch(false);
    MenuNayta->menuAction()->setVisible(false);
}

// Positive for a day still to come and negative for one that has passed: day 45010 seen on day
// 45000 gives 10, and day 44997 gives -3.
int TLPxMyynkeytG::DaysFromToday(int day, int today) {
    return day - today;
}

GridColumn TLPxMyynkeytG::DaysColumn() {
    GridColumn days = Column("Eropaiva", QStringLiteral("Eropäivä"), 50, Qt::AlignRight);
    // Today's date is asked for at each calculation, so cells worked out after midnight count from
    // the new day.
    days.compute = [](const GridRowValues& row) {
        return store::Value(
            DaysFromToday(row.Field(QStringLiteral("Tilapaiva")).ToInt(), DateToDayNumber(QDate::currentDate())));
    };
    days.reads = QStringList{QStringLiteral("Tilapaiva")};
    return days;
}

double TLPxMyynkeytG::SumInvoices() {
    bool converted = false;
    const double total = Operations().SumInvoices(this, &converted);
    // Rows converted to euros show their new amounts; otherwise the total
    // read no row and the screen stands as it was.
    if (converted)
        ReloadRows();
    return total;
}

void TLPxMyynkeytG::PrintWithTotals(QAction* sender, const QString& subtitle) {
    PrintGridWithTotals(sender, {6, 0, 0, 0, 0, 0}, subtitle);
}

// With the product rows and the parties hidden, the grid takes its room from the whole window and
// not from the splitter sections. FitWidth still limits the width.
void TLPxMyynkeytG::FormResize() {
    const int height = SplitForm->height() - 8;
    GridForm->setGeometry(4, 4, std::max(0, std::min(FitWidth, width() - 16)), std::max(0, height));
}

TLPxMyynkeytE::TLPxMyynkeytE(QWidget* owner, int windowId, TVEK1Database* database, const QString& tableName,
                             int listState)
    : TLPxMyynkeyt(owner, windowId, database, tableName, listState) {
    MenuMMuuta->setText(QStringLiteral("&Muuta myyntitilausta"));
    MenuNKaikki = AddMenuItem(MenuNayta, QStringLiteral("MenuNKaikki"), QStringLiteral("&Kaikki tilaukset"));
    MenuNLaskutil =
        AddMenuItem(MenuNayta, QStringLiteral("MenuNLaskutil"), QStringLiteral("&Laskutusasiakkaan tilaukset"));
    MenuNToimtil =
        AddMenuItem(MenuNayta, QStringLiteral("MenuNToimtil"), QStringLiteral("&Toimitusasiakkaan tilaukset"));
    MenuNMyyjatil = AddMenuItem(MenuNayta, QStringLiteral("MenuNMyyjatil"), QStringLiteral("&Myyjän tilaukset"));
    // The items were added after those of the base class. removeAction takes them out of the menu
    // without deleting them, so the same actions can be inserted again in the right place.
    for (QAction* item : {MenuNKaikki, MenuNLaskutil, MenuNToimtil, MenuNMyyjatil}) {
        item->setCheckable(true);
        MenuNayta->removeAction(item);
    }
    // The views stand above the waybill number.
    MenuNayta->insertActions(MenuNRahtikirja, {MenuNKaikki, MenuNLaskutil, MenuNToimtil, MenuNMyyjatil});
    MenuNayta->insertSeparator(MenuNRahtikirja);
    MenuNKaikki->setChecked(true);
    connect(MenuNKaikki, &QAction::triggered, this, [this] { MenuNKaikkiClick(); });
    connect(MenuNLaskutil, &QAction::triggered, this, [this] { MenuNLaskutilClick(); });
    connect(MenuNToimtil, &QAction::triggered, this, [this] { MenuNToimtilClick(); });
    connect(MenuNMyyjatil, &QAction::triggered, this, [this] { MenuNMyyjatilClick(); });
}

// Keeps exactly one view marked. Qt toggles a checkable action by itself on a click, so choosing
// the view that is already marked would remove its mark; setting all four here puts it back.
void TLPxMyynkeytE::CheckView(QAction* item) {
    for (QAction* view : {MenuNKaikki, MenuNLaskutil, MenuNToimtil, MenuNMyyjatil})
        view->setChecked(view == item);
}

// Switches filtering off and leaves the filter expression in place; the other views set a new
// expression before they switch filtering on.
void TLPxMyynkeytE::MenuNKaikkiClick() {
    CheckView(MenuNKaikki);
    salespersonId_ = 0;
    TableForm->SetFiltered(false);
    ReloadRows();
    UpdateMenuState();
}

void TLPxMyynkeytE::MenuNLaskutilClick() {
    CheckView(MenuNLaskutil);
    salespersonId_ = 0;
    SalesKeyRecord key;
    if (IsEmpty() || ReadKeyRecordOfTable(TableForm.get(), &key) != 0)
        return;
    // The customer is taken from the row that is current when the command is chosen. The key has
    // to be read before the filter is applied, because the reload may move the cursor to another
    // row.
    TableForm->SetFilter(store::FilterExpr::Where(QStringLiteral("LaskuasID"), store::CompareOp::Equal, key.LaskuasID));
    TableForm->SetFiltered(true);
    ReloadRows();
}

void TLPxMyynkeytE::MenuNToimtilClick() {
    CheckView(MenuNToimtil);
    salespersonId_ = 0;
    SalesKeyRecord key;
    if (IsEmpty() || ReadKeyRecordOfTable(TableForm.get(), &key) != 0)
        return;
    // Same course as for the invoicing customer, but compared by the delivery customer's id, so
    // the two views can give different rows for the same document.
    TableForm->SetFilter(store::FilterExpr::Where(QStringLiteral("ToimasID"), store::CompareOp::Equal, key.ToimasID));
    TableForm->SetFiltered(true);
    ReloadRows();
}

void TLPxMyynkeytE::MenuNMyyjatilClick() {
    CheckView(MenuNMyyjatil);
    TUIP3Henkvalinta prompt(this);
    if (prompt.exec() != QDialog::Accepted || prompt.Selection() == nullptr)
        return;
    // Only this view sets a salesperson; the other three reset the id to 0, so a nonzero value
    // tells that a salesperson has been chosen.
    salespersonId_ = prompt.Selection()->RecordId;
    TableForm->SetFilter(store::FilterExpr::Where(QStringLiteral("MyyjaID"), store::CompareOp::Equal, salespersonId_));
    TableForm->SetFiltered(true);
    ReloadRows();
}

// When the user returns to this list while an order window is open, the rows are refreshed and the
// key row of the edited document is put back into edit state.
void TLPxMyynkeytE::changeEvent(QEvent* event) {
    TLPxMyynkeyt::changeEvent(event);
    // ActivationChange is sent both when a window becomes active and when it stops being active,
    // so isActiveWindow picks out the return.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !IsOrderWindowOpen())
        return;
    RefreshIfIdle();
    try {
        // The edited document's row, wherever the user has moved since.
        if (TableForm->State() == store::CursorState::Browse &&
            TableForm->Locate(QStringLiteral("Lista"), {editedList_})) {
            // Locate has moved the table cursor, so the grid has to follow before the row is put
            // into edit state. The Browse test above keeps this from moving a cursor that is
            // already in the middle of an edit.
            FollowTable();
            TableForm->Edit();
        }
    } catch (const store::StoreError& error) {
        qCWarning(lcSales) << "locking the edited document's key row again:" << error.message();
    }
}

void TLPxMyynkeytE::OpenEditor(std::uint8_t) {
    SalesKeyRecord key;
    // The list number is noted before the document is opened, because changeEvent uses it to find
    // the row later. While an order window is already open the number is left alone; otherwise it
    // would point to a row the user has merely moved to.
    if (!IsEmpty() && !IsOrderWindowOpen() && ReadKeyRecordOfTable(TableForm.get(), &key) == 0)
        editedList_ = key.Lista;
    Operations().OpenForEditing(this);
}

} // namespace orvel
