/*
 * Lists customers with documents waiting for periodic invoicing, one grid row per customer, and
 * turns the selected rows into invoices. A prompt or a group range picks customers out of the
 * listed ones, and their rows are toggled. The print command copies the selection, then invoices
 * each customer through a documents window that is narrowed to that customer, creating the window
 * for the run if none exists. Scans and grid share one table cursor, so a method that walks the
 * rows puts the position back or realigns the grid afterwards.
 */
#include "sales_windows/stage_windows/periodic_windows.h"

#include "core/message_catalogue.h"
#include "core/runs_at_start.h"
#include "core/settings_workstation.h"
#include "data/sales/customer_totals.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_tables.h"
#include "parties/customers/customer_group_range_prompt.h"
#include "platform/store/cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "sales/store/sales_document_store.h"
#include "sales_windows/stage_windows/stage_windows_logging.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace orvel {

namespace {

const Qt::Alignment kPeriodicRight = Qt::AlignRight;
// The documents window of one periodic customer.
constexpr int kKauslaskId = 214;

// Goes through the stage lists' own column builder, so the columns of the customer list are set up
// the same way as those of the documents window.
GridColumn PeriodicColumn(const char* field, const QString& caption, int pixels, Qt::Alignment title = Qt::AlignLeft) {
    return TLPxMyynkeyt::KeyColumn(field, caption, pixels, title);
}

// In the totals table the Laskusumma field carries the customer's orders total, which is why its
// caption speaks of orders and not of an invoice.
GridColumn PeriodicSumColumn() {
    GridColumn sum = PeriodicColumn("Laskusumma", QStringLiteral("Tilaukset yht."), 90, kPeriodicRight);
    sum.format = ColumnFormat::Fixed(2);
    return sum;
}

} // namespace

// The base list is opened on the table of the periodic stage under id 214. That id is also what
// TLPxKausrivi::ChildClosed compares with, so the two uses must stay equal.
TLPxKauslask::TLPxKauslask(QWidget* owner, TVEK1Database* database)
    : StageRunList(owner, kKauslaskId, database, SalesStageTableName(SalesState::kPeriodic), SalesState::kPeriodic,
                   QStringLiteral("Kausilaskutus")) {
    setObjectName(QStringLiteral("TLPxKauslask"));
    // Invoicing happens from the customers' list: no print choice, no
    // selection, no views over other customers here.
    for (QAction* item : {MenuTTulostusvalinta, MenuTSahkoinen, MenuTTyhjarahti, MenuTN2, MenuNKaikki, MenuNLaskutil,
                          MenuNToimtil, MenuNMyyjatil})
        item->setVisible(false);
    SetSelectionSwitch(false);
    TBTulosta->setVisible(false);
    MenuHLahete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    MenuHLasku->setVisible(false);
    GridColumn note = KeyColumn(SalesStageColumns::Lahete, QStringLiteral("Lähete"), 55, kPeriodicRight);
    note.format = ColumnFormat::ZeroBlank(0);
    SetKeyColumns({
        KeyColumn(SalesStageColumns::Tilapaiva, QStringLiteral("Toim.päivä"), 74),
        note,
        KeyColumn(SalesStageColumns::Lista, QStringLiteral("Myyntilista"), 55, kPeriodicRight),
        KeyColumn(SalesStageColumns::Toimasnum, QStringLiteral("Toim.asno"), 55, kPeriodicRight),
        KeyColumn(SalesStageColumns::Toimnimi, QStringLiteral("Toimitusnimi"), 217),
        KeyColumn(MyyntilaColumns::Toimosasto, QStringLiteral("Toimitusosasto"), 217),
        KeyColumn(SalesStageColumns::Laskuasnum, QStringLiteral("Laskuasno"), 60, kPeriodicRight),
        KeyColumn(SalesStageColumns::Laskunimi, QStringLiteral("Laskutusnimi"), 217),
        KeyColumn(MyyntilaColumns::Laskuosasto, QStringLiteral("Laskutusosasto"), 217),
    });
    OpenTableForm();
}

// An exception leaving a destructor ends the program, so a store error while the range is
// cancelled is logged here and goes no further. A table that was not opened is left alone.
TLPxKauslask::~TLPxKauslask() {
    try {
        if (TableForm && TableForm->Active())
            TableForm->CancelRange();
    } catch (const store::StoreError& error) {
        qCWarning(lcSalesStages) << "cancelling the range of" << TableForm->TableName() << ":" << error.message();
    }
}

// Customer 57 gives the range {57} to {57}, and the cursor moves to the first document inside it.
// If the store fails, the error is shown and the rows and menu state are still refreshed, so the
// grid follows whatever the table now holds.
void TLPxKauslask::ShowCustomer(std::int32_t customerId) {
    try {
        TableForm->SetRange({customerId}, {customerId});
        TableForm->First();
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
    }
    ReloadRows();
    UpdateMenuState();
}

TUIP3Kauslask::TUIP3Kauslask(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Kauslask"));
    setWindowTitle(QStringLiteral("Valitse laskutuskerta"));
    RGKausi = new QGroupBox(QStringLiteral("Kausilaskutuskerta"), PanelForm);
    RGKausi->setObjectName(QStringLiteral("RGKausi"));
    RGKausiButtons = new QButtonGroup(this);
    auto* items = new QVBoxLayout(RGKausi);
    items->setContentsMargins(12, 8, 12, 8);
    items->setSpacing(6);
    const QString captions[] = {QStringLiteral("1 x kk"), QStringLiteral("2 x kk")};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(captions[i], RGKausi);
        // The explicit id makes the button's id equal to its position. Without it the group hands
        // out negative ids of its own, and ItemIndex would turn each of them into 0.
        RGKausiButtons->addButton(button, i);
        items->addWidget(button);
    }
    // One item is checked from the start, so accepting the prompt at once means "1 x kk".
    RGKausiButtons->button(0)->setChecked(true);
    RGKausi->setMinimumWidth(RGKausi->fontMetrics().horizontalAdvance(QStringLiteral("Kausilaskutuskerta")) + 60);
    PanelLayout()->addWidget(RGKausi, 0, 0);
}

// The group reports -1 when no button is checked; that is raised to 0, the first item.
int TUIP3Kauslask::ItemIndex() const {
    return std::max(0, RGKausiButtons->checkedId());
}

TLPxKausrivi::TLPxKausrivi(QWidget* owner, TVEK1Database* database)
    : CustomerRowsList(owner, database, ListWindowId::TLPxKausrivi) {
    setObjectName(QStringLiteral("TLPxKausrivi"));
    setWindowTitle(QStringLiteral("Kausilaskutus"));
    RecordTitle = QStringLiteral("Asiakas");
    GridColumn number = PeriodicColumn(SalesStageColumns::Laskuasnum, QStringLiteral("Asiakasno"), 60, kPeriodicRight);
    AddGridColumn(number);
    AddGridColumn(PeriodicColumn(SalesStageColumns::Laskunimi, QStringLiteral("Asiakas"), 217));
    AddGridColumn(PeriodicSumColumn());
    // The Laskulaji field holds a count of orders in this table, not an invoice type.
    AddGridColumn(PeriodicColumn("Laskulaji", QStringLiteral("Tilauksia kpl"), 70, kPeriodicRight));

    MenuTLaskut = new QAction(QStringLiteral("&Tulosta laskut"), this);
    MenuTLaskut->setObjectName(QStringLiteral("MenuTLaskut"));
    MenuTLaskut->setShortcut(QKeySequence(Qt::Key_F8));
    MenuTPaivita = new QAction(QStringLiteral("&Päivitä"), this);
    MenuTPaivita->setObjectName(QStringLiteral("MenuTPaivita"));
    // Each insertion lands directly before the preview item, so the menu order is the order of
    // these calls: print invoices, refresh, separator, preview.
    MenuTiedosto->insertAction(MenuTEsikatselu, MenuTLaskut);
    MenuTiedosto->insertAction(MenuTEsikatselu, MenuTPaivita);
    MenuTiedosto->insertSeparator(MenuTEsikatselu);
    // The grid's own print stays in Tiedosto; F8 and the print button invoice.
    MenuTTulosta->setShortcut({});
    TBTulosta->setVisible(false);
    TBLaskut =
        AddToolButton(ToolBarForm, QStringLiteral("TBLaskut"), QStringLiteral("Tulosta laskut"), ToolIcon::Print);
    TBLaskut->setText(QStringLiteral("Tulosta laskut"));
    // Puts the invoicing button where the hidden grid print button stands in the toolbar.
    ToolBarForm->insertAction(TBTulosta, TBLaskut);
    connect(TBLaskut, &QAction::triggered, this, [this] { MenuTLaskutClick(); });
    connect(MenuTLaskut, &QAction::triggered, this, [this] { MenuTLaskutClick(); });
    connect(MenuTPaivita, &QAction::triggered, this, [this] { MenuTPaivitaClick(); });

    MenuVN2 = MenuValitse->addSeparator();
    MenuVAsrek = AddMenuItem(MenuValitse, QStringLiteral("MenuVAsrek"), QStringLiteral("A&siakastietojen mukaan"));
    MenuVAsryhma = AddMenuItem(MenuValitse, QStringLiteral("MenuVAsryhma"), QStringLiteral("Asiakas&ryhmän mukaan"));
    connect(MenuVAsrek, &QAction::triggered, this, [this] { MenuVAsrekClick(); });
    connect(MenuVAsryhma, &QAction::triggered, this, [this] { MenuVAsryhmaClick(); });

    MenuNayta = new QMenu(QStringLiteral("&Näytä"), this);
    MenuNayta->setObjectName(QStringLiteral("MenuNayta"));
    menuBar()->insertMenu(MenuValitse->menuAction(), MenuNayta);
    MenuNTilaus =
        AddMenuItem(MenuNayta, QStringLiteral("MenuNTilaus"), QStringLiteral("&Tilaukset"), QKeySequence(Qt::Key_F5));
    connect(MenuNTilaus, &QAction::triggered, this, [this] { MenuNTilausClick(); });

    // Rows are chosen here, never edited.
    for (QAction* item : {TBLisaa, TBMuuta, MenuMLisaa, MenuMMuuta, MenuMPoista})
        item->setVisible(false);
    // Moving to another row retargets an open documents window. The signal may fire while the
    // table is being opened below; the handler then returns at once, as Documents is still null.
    connect(DtsrcForm, &GridModel::currentRowChanged, this, [this] { FollowCurrentCustomer(); });
    OpenTableForm();
    InitWindow();
}

// Ends the documents window while the list's own members still exist. The QPointer is null if the
// window has already gone, and deleting null does nothing.
TLPxKausrivi::~TLPxKausrivi() {
    delete Documents.data();
}

// The totals table uses the field definitions of the sales stage tables, which lets its rows be
// read as SalesKeyRecord. Definitions and name are set before the frame creates a missing table.
void TLPxKausrivi::PrepareTable(const QString&) {
    TableForm->Definitions = SalesStageLayout().Definitions();
    TableForm->SetTableName(QString::fromLatin1(kPeriodicTotalsTable));
    TDB1AMyynkeyt frame(TableForm.get());
    frame.CreateTableIfMissing();
}

void TLPxKausrivi::ChildClosed(int windowId) {
    if (windowId == kKauslaskId && Documents != nullptr) {
        // The window may still be on the call stack while it closes, so it is destroyed later from
        // the event loop. Clearing the pointer at once makes the next MakeDocumentsWindow build a
        // new window instead of handing out the dying one.
        Documents->deleteLater();
        Documents = nullptr;
    }
}

// Collects customer ids in table order for the selection commands. A row that can't be read is
// skipped, and a store error is shown, after which the ids gathered so far are still returned.
std::vector<std::int32_t> TLPxKausrivi::ListedCustomers() {
    std::vector<std::int32_t> customers;
    const QVariant here = GetBookmark();
    TDB1AMyynkeyt frame(TableForm.get());
    SalesKeyRecord row;
    try {
        for (TableForm->First(); !TableForm->Eof(); TableForm->Next()) {
            if (frame.ReadKeyRecord(&row, 0) == 0)
                customers.push_back(row.LaskuasID);
        }
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
    }
    GotoBookmark(here);
    return customers;
}

// Copies id, number and name out of each selected row, so the invoicing run doesn't depend on the
// cursor or on rows that may vanish meanwhile. A bookmark that no longer leads to a readable row
// is dropped.
std::vector<PeriodicCustomer> TLPxKausrivi::SelectedCustomers() {
    std::vector<PeriodicCustomer> customers;
    const QVariant here = GetBookmark();
    TDB1AMyynkeyt frame(TableForm.get());
    SalesKeyRecord row;
    for (const store::Bookmark& mark : SelectedBookmarks()) {
        if (TableForm->GotoBookmark(mark) && frame.ReadKeyRecord(&row, 0) == 0)
            customers.push_back({row.LaskuasID, row.Laskuasnum, KeyLaskunimi(row)});
    }
    GotoBookmark(here);
    return customers;
}

// Flips rows instead of setting them, so the same pick made twice cancels itself. With row 7
// selected, the pick 7, 9, 9 leaves 7 unselected and 9 selected; the set makes the repeated 9
// count once.
void TLPxKausrivi::ToggleCustomers(const std::vector<std::int32_t>& customers) {
    const std::set<std::int32_t> picked(customers.begin(), customers.end());
    TDB1AMyynkeyt frame(TableForm.get());
    SalesKeyRecord row;
    for (int i = 0; i < DtsrcForm->rowCount(); ++i) {
        // The cursor has to be on row i before the key is read, so the order of these conditions
        // matters.
        if (DtsrcForm->MoveCursorToRow(i) && frame.ReadKeyRecord(&row, 0) == 0 && picked.contains(row.LaskuasID))
            DtsrcForm->ToggleRow(i);
    }
    DtsrcForm->MoveCursorToRow(0);
    FollowTable();
}

void TLPxKausrivi::MenuVAsrekClick() {
    TUIP3Kauslask prompt(this);
    if (prompt.exec() != QDialog::Accepted)
        return;
    // The prompt counts from 0 and the periodic modes from 1: "2 x kk" is item 1 and asks for mode
    // 2.
    ToggleCustomers(CustomersOfPeriodicMode(ListedCustomers(), prompt.ItemIndex() + 1));
}

void TLPxKausrivi::MenuVAsryhmaClick() {
    TUIP3Asiaryhm prompt(this);
    prompt.SetRange(0, 0);
    if (prompt.exec() != QDialog::Accepted)
        return;
    ToggleCustomers(CustomersOfGroupRange(ListedCustomers(), prompt.FirstGroup(), prompt.LastGroup()));
}

// The rebuild changes the table behind the grid, so the rows are reloaded first, and only then are
// the cursor and the grid brought together on the first row.
void TLPxKausrivi::MenuTPaivitaClick() {
    RebuildPeriodicTotals(Database);
    ReloadRows();
    TableForm->First();
    FollowTable();
    UpdateMenuState();
}

// Returns the existing window or creates one without showing it. Deletion on close is turned off
// because the list decides its lifetime: in ChildClosed, in the destructor and after an invoicing
// run.
TLPxKauslask* TLPxKausrivi::MakeDocumentsWindow() {
    if (Documents == nullptr) {
        Documents = new TLPxKauslask(this, Database);
        Documents->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return Documents;
}

// Busy is nonzero during an invoicing run, when the run itself chooses the customer shown in the
// documents window. A hidden window isn't updated, so callers must show it first.
void TLPxKausrivi::FollowCurrentCustomer() {
    if (Documents == nullptr || !Documents->isVisible() || Busy != 0 || IsEmpty())
        return;
    TDB1AMyynkeyt frame(TableForm.get());
    SalesKeyRecord row;
    if (frame.ReadKeyRecord(&row, 0) == 0)
        Documents->ShowCustomer(row.LaskuasID);
}

void TLPxKausrivi::MenuNTilausClick() {
    if (IsEmpty())
        return;
    TLPxKauslask* documents = MakeDocumentsWindow();
    documents->show();
    documents->raise();
    FollowCurrentCustomer();
}

// The steps depend on their order: the selection is copied before the run, and the window is
// restored or deleted after it. The failure message comes last, when the list is in its final
// state.
void TLPxKausrivi::MenuTLaskutClick() {
    if (AskQuestion(kQuestionPrintInvoice) != kResultYes)
        return;
    // Remembers whether the window is created for this run alone; such a window is deleted at the
    // end, while one that was open before is kept.
    const bool own = Documents == nullptr;
    TLPxKauslask* documents = MakeDocumentsWindow();
    if (documents->IsOrderWindowOpen()) {
        ShowErrorMessage(kErrorCloseOrderFirst);
        return;
    }
    const bool wasVisible = documents->isVisible();
    documents->hide();
    std::vector<PeriodicCustomer> customers = SelectedCustomers();
    Busy = 1;
    // The documents window is moved to the customer before its Runs object invoices that customer.
    const QString failures = RunPeriodicInvoicing(customers, [documents](std::int32_t customer) {
        documents->ShowCustomer(customer);
        return documents->Runs().InvoicePeriodicCustomer(customer);
    });
    Busy = 0;
    ReloadRows();
    // ToggleCustomers flips rows, so the old selection must be cleared first. If 11, 12 and 15
    // were selected and the run leaves 12 in the vector, only 12 ends up selected; without the
    // clearing, a row still selected would be switched off.
    DtsrcForm->UnselectAll();
    std::vector<std::int32_t> left;
    for (const PeriodicCustomer& customer : customers)
        left.push_back(customer.id);
    ToggleCustomers(left);
    UpdateMenuState();
    if (own) {
        delete Documents.data();
        Documents = nullptr;
    } else if (wasVisible) {
        documents->show();
        FollowCurrentCustomer();
    }
    if (!failures.isEmpty())
        ShowErrorMessage(kErrorPeriodicInvoicing, failures);
}

// Only the customer list is registered for the menu; the documents window is created by the list.
ORVEL_RUNS_AT_START void InitPeriodicWindows() {
    RegisterMenuWindow<TLPxKausrivi>(ListWindowId::TLPxKausrivi);
}

} // namespace orvel
