/*
 * Shows purchase invoices waiting for payment, with their total, in a grid where several rows can
 * be chosen. Each view command sets the table's filter, order or range, ticks its menu item and
 * then calls UpdateTotal, which converts the amounts, reloads the grid and shows the sum. Chosen
 * rows can be sent back to the orders, and a row can be opened in a read-only order window. KeyRow
 * is the shared current record: it is used only after ReadCurrentRow has returned 0. The same list
 * also serves as a picker for other windows.
 */
#include "purchasing_windows/payables/payables_list.h"

#include "core/message_catalogue.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_records.h"
#include "data/session.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "purchasing/payables/payables_runs.h"
#include "purchasing/purchasing_logging.h"
#include "purchasing_windows/order_window/purchase_order_window_view.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvel {

namespace {

// Laskusumma is the seventh column that AddColumns adds. PrintGridWithTotals gets this number, so
// adding or moving a column before it means changing it here too.
constexpr int kPayablesTotalColumn = 7;
constexpr int kPayablesPickId = 85;

GridColumn PayablesRightTitled(GridColumn column) {
    column.titleAlignment = Qt::AlignRight;
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

} // namespace

// ---- the one-grid, view-only list

TOstokeytBaseB::TOstokeytBaseB(QWidget* owner, int windowId, TVEK1Database* database, int listState)
    : TOstokeytViewB(owner, windowId, database, PurchaseStageTableName(listState)), listState_(listState) {
    MenuMMuuta->setText(QStringLiteral("&Näytä"));
    DtsrcForm->SetMultiSelect(true);
}

// The viewer is deleted while this list is still whole, before the base classes are taken down.
// When there is no viewer, deleting null does nothing.
TOstokeytBaseB::~TOstokeytBaseB() {
    delete viewer_.data();
}

// Opens the current row in the read-only viewer, whatever the argument is. If the row cannot be
// read, a viewer that is already open stays as it was.
void TOstokeytBaseB::OpenEditor(std::uint8_t) {
    if (ReadCurrentRow() != 0)
        return;
    // The old viewer goes before the new one is made, so the list has at most one. If the new
    // order cannot be loaded, viewer_ ends up null.
    delete viewer_.data();
    PurchaseOrderWindowRequest request;
    request.owner = this;
    request.key = KeyRow;
    request.state = listState_;
    request.mode = PurchaseOrderWindowMode::View;
    viewer_ = OpenPurchaseOrderWindow(request);
}

// The base class sees every key first. A plain Space then toggles the current row's selection, but
// only while PickId is 0; otherwise, or with a modifier held, the base's answer stands.
bool TOstokeytBaseB::FormKeyDown(QKeyEvent* key) {
    const bool handled = TOstokeytViewB::FormKeyDown(key);
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier || PickId != 0)
        return handled;
    DtsrcForm->ToggleRow(DtsrcForm->CurrentRow());
    return true;
}

// ---- "Ostovelat"

TOstoOstovelk::TOstoOstovelk(QWidget* owner, TVEK1Database* database)
    : TOstokeytBaseB(owner, ListWindowId::TOstoOstovelk, database, PurchaseState::kPayable) {
    setObjectName(QStringLiteral("TOstoOstovelk"));
    setWindowTitle(QStringLiteral("Ostovelat"));
    RowChangedNotification = true;

    AddColumns();
    BuildTotalPanel();

    // "&Hae" is the own-invoice-number search.
    MenuHHae->setText(QStringLiteral("&Laskunumerolla"));
    MenuHLaskuno->setVisible(false);

    AddReturnCommand();
    BuildViewMenu();
    BuildSelectionMenu();
    ArrangeToolbars();

    // Held as a callable so that the prompt can be replaced. The two dates are written only when
    // the prompt is accepted; on false they keep the caller's values.
    AskDateRange = [this](int& start, int& end) {
        TUIP3Aikavali prompt(this);
        OwnWindowScope scope(this);
        if (prompt.exec() != QDialog::Accepted)
            return false;
        start = prompt.GetStartDate();
        end = prompt.GetEndDate();
        return true;
    };
    resize(std::max(width(), FitWidth + 24), std::max(height(), 480));
}

void TOstoOstovelk::AddColumns() {
    AddGridColumn(PayablesRightTitled(KeyColumn("Sisainenlasku", QStringLiteral("Lasku"), 50)));
    AddGridColumn(KeyColumn("Laskupaiva", QStringLiteral("Laskupäivä"), 78));
    AddGridColumn(KeyColumn("Tilapaiva", QStringLiteral("Eräpäivä"), 78));
    AddGridColumn(LookupColumn("Kassapv", QStringLiteral("Kassapäivä"), 78));
    AddGridColumn(KeyColumn("Lasku", QStringLiteral("Toim. laskuno"), 90));
    AddGridColumn(KeyColumn("Toimittaja", QStringLiteral("Toimittaja"), 190));
    AddGridColumn(
        PayablesRightTitled(KeyColumn("Laskusumma", QStringLiteral("Laskusumma"), 80, ColumnFormat::Fixed(2))));
    AddGridColumn(PayablesRightTitled(DaysColumn(QStringLiteral("+ / -"))));
}

void TOstoOstovelk::BuildTotalPanel() {
    // setCentralWidget deletes the widget it replaces, so the split view is taken out first and
    // then placed above the total panel in the new layout.
    QWidget* split = takeCentralWidget();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split, 1);
    PanelSumma = new QWidget(central);
    PanelSumma->setObjectName(QStringLiteral("PanelSumma"));
    auto* bottom = new QHBoxLayout(PanelSumma);
    bottom->setContentsMargins(8, 4, 8, 6);
    auto* label = new QLabel(QStringLiteral("Ostovelat yhteensä"), PanelSumma);
    label->setObjectName(QStringLiteral("LblOstovelk"));
    ViewOstovelk = new DecimalSpinBox(PanelSumma);
    ViewOstovelk->setObjectName(QStringLiteral("ViewOstovelk"));
    ViewOstovelk->setReadOnly(true);
    ViewOstovelk->setFocusPolicy(Qt::NoFocus);
    ViewOstovelk->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ViewOstovelk->setDecimals(2);
    ViewOstovelk->setRange(-9999999999.99, 9999999999.99);
    ViewOstovelk->setAlignment(Qt::AlignRight);
    // Wide enough for the largest value of the range above, ten digits and two decimals, plus 16
    // pixels of margin.
    ViewOstovelk->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("9999999999,99")) + 16);
    label->setBuddy(ViewOstovelk);
    LblValuutta = new QLabel(QStringLiteral("EUR"), PanelSumma);
    LblValuutta->setObjectName(QStringLiteral("LblValuutta"));
    bottom->addStretch(1);
    bottom->addWidget(label);
    bottom->addWidget(ViewOstovelk);
    bottom->addWidget(LblValuutta);
    layout->addWidget(PanelSumma);
    setCentralWidget(central);
}

void TOstoOstovelk::AddReturnCommand() {
    MenuTPalauta = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTPalauta"), QStringLiteral("&Palauta ostotilauksiin"));
    // insertAction moves an action that is already in the menu, so the command ends up once,
    // before MenuTEsikat, and the separator then goes between the two.
    MenuTiedosto->insertAction(MenuTEsikat, MenuTPalauta);
    MenuTiedosto->insertSeparator(MenuTEsikat);
    connect(MenuTPalauta, &QAction::triggered, this, [this] { ReturnToOrders(); });
}

void TOstoOstovelk::BuildViewMenu() {
    MenuNayta = new QMenu(QStringLiteral("Näytä"), this);
    MenuNayta->setObjectName(QStringLiteral("MenuNayta"));
    MenuNKaikki = AddMenuItem(MenuNayta, QStringLiteral("MenuNKaikki"), QStringLiteral("&Kaikki ostovelat"));
    MenuNEraan = AddMenuItem(MenuNayta, QStringLiteral("MenuNEraan"), QStringLiteral("&Erääntymisjärjestyksessä"));
    MenuNAikavali = AddMenuItem(MenuNayta, QStringLiteral("MenuNAikavali"), QStringLiteral("&Aikavälillä"));
    MenuNToimvelk = AddMenuItem(MenuNayta, QStringLiteral("MenuNToimvelk"), QStringLiteral("&Ostovelat toimittajalle"));
    // The four views are separate checkable actions without an action group, so Qt does not untick
    // the others; CheckView does that.
    for (QAction* view : {MenuNKaikki, MenuNEraan, MenuNAikavali, MenuNToimvelk})
        view->setCheckable(true);
    MenuNKaikki->setChecked(true);
    AddMenuSeparator(MenuNayta, QStringLiteral("MenuNN1"));
    MenuNMakssuor = AddMenuItem(MenuNayta, QStringLiteral("MenuNMakssuor"), QStringLiteral("&Maksusuoritukset"));
    connect(MenuNKaikki, &QAction::triggered, this, [this] { MenuNKaikkiClick(); });
    connect(MenuNEraan, &QAction::triggered, this, [this] { MenuNEraanClick(); });
    connect(MenuNAikavali, &QAction::triggered, this, [this] { MenuNAikavaliClick(); });
    connect(MenuNToimvelk, &QAction::triggered, this, [this] { MenuNToimvelkClick(); });
    connect(MenuNMakssuor, &QAction::triggered, this, [this] { ShowPayments(); });
}

void TOstoOstovelk::BuildSelectionMenu() {
    MenuValinta = new QMenu(QStringLiteral("&Valinta"), this);
    MenuValinta->setObjectName(QStringLiteral("MenuValinta"));
    MenuVValinta = AddMenuItem(MenuValinta, QStringLiteral("MenuVValinta"), QStringLiteral("&Valitse"));
    MenuVValpois = AddMenuItem(MenuValinta, QStringLiteral("MenuVValpois"), QStringLiteral("&Poista valinta"));
    MenuVPoiskaikki =
        AddMenuItem(MenuValinta, QStringLiteral("MenuVPoiskaikki"), QStringLiteral("Poista kaikki valinnat"));
    // Both menus are inserted before the search menu, so the order on the bar is Näytä, Valinta,
    // then the search.
    menuBar()->insertMenu(MenuHae->menuAction(), MenuNayta);
    menuBar()->insertMenu(MenuHae->menuAction(), MenuValinta);
    TBCustom1->setText(QStringLiteral("Valitse"));
    TBCustom1->setToolTip(QStringLiteral("Valitse"));
    TBCustom1->setVisible(true);
    // Shared by the menu item and the toolbar button. It selects the row and does not toggle it;
    // removing a row from the selection is a separate command.
    const auto choose = [this] { DtsrcForm->SelectRow(DtsrcForm->CurrentRow()); };
    connect(MenuVValinta, &QAction::triggered, this, choose);
    connect(TBCustom1, &QAction::triggered, this, choose);
    connect(MenuVValpois, &QAction::triggered, this, [this] { DtsrcForm->UnselectRow(DtsrcForm->CurrentRow()); });
    connect(MenuVPoiskaikki, &QAction::triggered, this, [this] { DtsrcForm->UnselectAll(); });
}

TOstoOstovelk::~TOstoOstovelk() = default;

double TOstoOstovelk::Total() const {
    return ViewOstovelk->value();
}

// Does nothing while the table is missing or closed, and the old total then stays on view.
// Otherwise the run gets the table with the view's filter and range still set, so callers must set
// those first.
void TOstoOstovelk::UpdateTotal() {
    if (!TableForm || !TableForm->Active())
        return;
    PayablesRuns runs(*TableForm, Database);
    const double total = runs.ConvertAndTotal(this);
    // The converted amounts shown as they now stand.
    ReloadList();
    ViewOstovelk->setValue(total);
}

void TOstoOstovelk::UncheckViews() {
    for (QAction* view : {MenuNKaikki, MenuNEraan, MenuNAikavali, MenuNToimvelk})
        view->setChecked(false);
}

void TOstoOstovelk::CheckView(QAction* view) {
    UncheckViews();
    view->setChecked(true);
}

// Clears the filter, range and order that the other views set. It neither ticks a menu item nor
// updates the total; the callers do both afterwards, once their own view is in place.
void TOstoOstovelk::ShowAll() {
    TableForm->SetFilterText(QString());
    TableForm->SetFiltered(false);
    TableForm->CancelRange();
    TableForm->SetIndexName(QString());
}

void TOstoOstovelk::MenuNKaikkiClick() {
    ShowAll();
    CheckView(MenuNKaikki);
    UpdateTotal();
}

void TOstoOstovelk::MenuNEraanClick() {
    // When all rows are already showing there is no filter or range to clear, and only the order
    // changes.
    if (!MenuNKaikki->isChecked())
        ShowAll();
    OrderByDueDate();
    CheckView(MenuNEraan);
    UpdateTotal();
}

void TOstoOstovelk::MenuNAikavaliClick() {
    const bool wasAll = MenuNKaikki->isChecked();
    // Coming from another view, the full list is restored first, total included, so the date
    // filter is not laid over a supplier's range.
    if (!wasAll)
        MenuNKaikkiClick();
    int start = 0;
    int end = 0;
    if (!AskDateRange || !AskDateRange(start, end))
        return;
    // An empty filter text ends the command before the table is touched, just as a refused prompt
    // does.
    const QString filter = PayablesDueDateFilter(start, end);
    if (filter.isEmpty())
        return;
    TableForm->SetFilterText(filter);
    TableForm->SetFiltered(true);
    CheckView(MenuNAikavali);
    UpdateTotal();
}

void TOstoOstovelk::MenuNToimvelkClick() {
    // The supplier is read before ShowAll and the new order, since these can move the table off
    // the user's row. A row that cannot be read gives 0.
    const std::int32_t supplier = ReadCurrentRow() == 0 ? KeyRow.ToimitusID : 0;
    if (!MenuNKaikki->isChecked())
        ShowAll();
    OrderBySupplier();
    // The same value at both ends keeps one supplier: id 57 gives the range 57 to 57. The supplier
    // order has to be set first, as the range is applied to it.
    TableForm->SetRange({supplier}, {supplier});
    CheckView(MenuNToimvelk);
    UpdateTotal();
}

// Collects the own invoice numbers of the chosen rows by visiting each bookmark in turn. Rows that
// are no longer found or cannot be read are left out, so the result may be shorter than the
// selection. The table's position is put back at the end, but KeyRow is not read again here.
std::vector<std::int32_t> TOstoOstovelk::SelectedInvoices() {
    std::vector<std::int32_t> invoices;
    const store::Bookmark here = TableForm->GetBookmark();
    for (const store::Bookmark& row : DtsrcForm->SelectedBookmarks()) {
        if (TableForm->GotoBookmark(row) && ReadCurrentRow() == 0)
            invoices.push_back(KeyRow.Sisainenlasku);
    }
    TableForm->GotoBookmark(here);
    return invoices;
}

void TOstoOstovelk::ReturnToOrders() {
    std::vector<std::int32_t> notReturned;
    {
        // The block ends the run object's life before UpdateTotal makes another one over the same
        // table.
        PayablesRuns runs(*TableForm, Database);
        // Each chosen row is tried once, in the order chosen: it leaves the
        // selection before its move, and one that cannot be moved is named
        // at the end.
        for (const store::Bookmark& row : DtsrcForm->SelectedBookmarks()) {
            try {
                if (!TableForm->GotoBookmark(row))
                    continue;
                // The bookmark moved the table, while UnselectRow works on the grid's current row,
                // so the grid has to follow first.
                FollowTable();
                DtsrcForm->UnselectRow(DtsrcForm->CurrentRow());
                // The number is read before the move, while the row is still in this table, so
                // that a refusal can be reported by invoice. It is 0 when the row could not be
                // read.
                const std::int32_t invoice = ReadCurrentRow() == 0 ? KeyRow.Sisainenlasku : 0;
                if (runs.ReturnCurrentToOrders() != 0)
                    notReturned.push_back(invoice);
            } catch (const std::exception& error) {
                // An exception ends the work on this row only; the loop goes on with the next one.
                qCWarning(lcPurchasing) << "returning a payable to the orders:" << error.what();
            }
            RefreshIfIdle();
            // Pending events run between rows so that the window keeps repainting during a long
            // selection.
            QApplication::processEvents();
        }
        DtsrcForm->UnselectAll();
    }
    UpdateTotal();
    if (!notReturned.empty())
        ShowErrorMessage(kTextOnly, PayablesNotReturnedText(notReturned));
}

void TOstoOstovelk::MenuTTulostaClick(QAction* sender) {
    PrintGridWithTotals(sender, {kPayablesTotalColumn, 0, 0, 0, 0, 0});
}

// Gives another window two callables: one makes and opens the list, the other reads the chosen
// row. The session's database is looked up only when make runs, not when the picker is built.
PayablesPicker MakePayablesPicker(TVEK1Database* database) {
    PayablesPicker picker;
    picker.make = [database](QWidget* owner) -> QWidget* {
        TVEK1Database* module = database != nullptr ? database : GetSession()->GetParadoxDatabase2();
        std::unique_ptr<TOstoOstovelk> list;
        try {
            list = std::make_unique<TOstoOstovelk>(owner, module);
            // Pick mode is set before the table is opened. UpdateTotal has to come after
            // OpenTable, since it returns at once on a closed table.
            list->SetPickMode(1, kPayablesPickId);
            list->OpenTable();
            list->UpdateTotal();
        } catch (...) {
            // Any failure is only logged, and the caller gets null. The unique_ptr frees a list
            // that was made but not opened.
            qCWarning(lcPurchasing) << "opening the payables to pick from";
            return nullptr;
        }
        return list.release();
    };
    picker.currentKeyRow = [](QWidget* window) -> std::unique_ptr<COB1Ostokeyt> {
        auto* list = qobject_cast<TOstoOstovelk*>(window);
        // A null window, a window of another class or an unreadable row gives null.
        if (list == nullptr || list->ReadCurrentRow() != 0)
            return nullptr;
        // The caller gets its own key object, built from the row just read.
        return std::make_unique<COB1Ostokeyt>(&list->KeyRow);
    };
    return picker;
}

} // namespace orvel
