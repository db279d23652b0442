/*
 * Builds the list windows for the stages a sales document passes through, from delivery permission
 * to processed, and registers them with the main menu. Each window sets its menu items, shortcuts
 * and columns in its constructor and opens its table last. The lists that can act on documents
 * share one base, which creates a StageRuns object on the list's table cursor when the table is
 * prepared. A menu click then goes through RunOverSelection, which hands the selected list numbers
 * to one of the runs. The printer and the order-terminal opener can be supplied from outside,
 * before or after the table is prepared.
 */
#include "sales_windows/stage_windows/stage_windows.h"

#include "core/message_catalogue.h"
#include "core/runs_at_start.h"
#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_tables.h"
#include "platform/store/cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "sales/store/sales_document_store.h"
#include "sales_windows/order_window/order_header_dialogs.h"
#include "sales_windows/order_window/order_save_dialogs.h"
#include "sales_windows/stage_windows/interest_windows.h"
#include "sales_windows/stage_windows/paid_invoices_window.h"
#include "sales_windows/stage_windows/periodic_windows.h"
#include "sales_windows/stage_windows/receivables_window.h"
#include "sales_windows/stage_windows/stage_run_printer.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace orvel {

namespace {

const Qt::Alignment kRight = Qt::AlignRight;

// The columns of the delivery lists (delivery permission, back orders).
GridColumns DeliveryColumns(const QString& dateCaption) {
    // The date caption is a parameter because the two lists that use these columns spell it
    // differently, "Toim. päivä" for delivery permission and "Toim.päivä" for back orders.
    return {
        TLPxMyynkeyt::WeekColumn(),
        TLPxMyynkeyt::KeyColumn(SalesStageColumns::Tilapaiva, dateCaption, 74),
        TLPxMyynkeyt::KeyColumn(SalesStageColumns::Lista, QStringLiteral("Myyntilista"), 55, kRight),
        TLPxMyynkeyt::KeyColumn(SalesStageColumns::Toimasnum, QStringLiteral("Toim.asno"), 55, kRight),
        TLPxMyynkeyt::KeyColumn(SalesStageColumns::Toimnimi, QStringLiteral("Toimitusnimi"), 217),
        TLPxMyynkeyt::KeyColumn(MyyntilaColumns::Toimosasto, QStringLiteral("Toimitusosasto"), 217),
        TLPxMyynkeyt::KeyColumn(SalesStageColumns::Laskuasnum, QStringLiteral("Laskuasno"), 60, kRight),
        TLPxMyynkeyt::KeyColumn(SalesStageColumns::Laskunimi, QStringLiteral("Laskutusnimi"), 217),
        TLPxMyynkeyt::KeyColumn(MyyntilaColumns::Laskuosasto, QStringLiteral("Laskutusosasto"), 217),
    };
}

// The columns of invoicing permission, invoicing and samples.
GridColumns InvoicingColumns(int lastWidth) {
    // Built ahead of the list below because its format has to be replaced before the column is put
    // in among the others.
    GridColumn note = TLPxMyynkeyt::KeyColumn(SalesStageColumns::Lahete, QStringLiteral("Lähete"), 55, kRight);
    note.format = ColumnFormat::ZeroBlank(0);
    return {
        TLPxMyynkeyt::KeyColumn(SalesStageColumns::Tilapaiva, QStringLiteral("Toim.päivä"), 74),
        note,
        TLPxMyynkeyt::KeyColumn(SalesStageColumns::Lista, QStringLiteral("Myyntilista"), 55, kRight),
        TLPxMyynkeyt::KeyColumn(SalesStageColumns::Toimasnum, QStringLiteral("Toim.asno"), 55, kRight),
        TLPxMyynkeyt::KeyColumn(SalesStageColumns::Toimnimi, QStringLiteral("Toimitusnimi"), 217),
        TLPxMyynkeyt::KeyColumn(MyyntilaColumns::Toimosasto, QStringLiteral("Toimitusosasto"), 217),
        TLPxMyynkeyt::KeyColumn(SalesStageColumns::Laskuasnum, QStringLiteral("Laskuasno"), 60, kRight),
        TLPxMyynkeyt::KeyColumn(SalesStageColumns::Laskunimi, QStringLiteral("Laskutusnimi"), 217),
        TLPxMyynkeyt::KeyColumn(MyyntilaColumns::Laskuosasto, QStringLiteral("Laskutusosasto"), lastWidth),
    };
}

// Shared by the SearchByCode overrides: the workstation setting is read at each call, so a change
// takes effect at the next search. The customer search is started by triggering its menu item,
// which runs the same handler as a click; the other search is the member the calling list passes
// in.
void CustomerNumberOr(TLPxMyynkeyt& list, void (TLPxMyynkeyt::*otherwise)()) {
    if (WorkstationGroup().SearchByCustomerNoInLists)
        list.MenuHToimasno->trigger();
    else
        (list.*otherwise)();
}

} // namespace

// Sets up what the document-handling lists have in common. It leaves the table unopened: each
// derived constructor first adds its own items and columns and then calls OpenTableForm itself.
// The click handlers below reach the runs only when used, since runs_ is empty until PrepareTable.
StageRunList::StageRunList(QWidget* owner, int windowId, TVEK1Database* database, const QString& tableName,
                           int listState, const QString& caption)
    : TLPxMyynkeytE(owner, windowId, database, tableName, listState) {
    setWindowTitle(caption);
    MenuTTulostusvalinta = AddRunItem("MenuTTulostusvalinta", QStringLiteral("T&ulostusvalinta"));
    MenuTTulostusvalinta->setShortcut(QKeySequence(Qt::Key_F8));
    MenuTSahkoinen = AddRunItem("MenuTSahkoinen", QStringLiteral("Tulosta sä&hköinen"));
    MenuTTyhjarahti = AddRunItem("MenuTTyhjarahti", QStringLiteral("Tulosta t&yhjä rahtikirja"));
    MenuTN2 = AddRunSeparator("MenuTN2");
    // The print tool button chooses what to print, as F8 does.
    disconnect(TBTulosta, nullptr, this, nullptr);
    // The button's earlier connections to this window are cut just above, so one click runs the
    // print choice alone and not a handler made by the base class as well.
    connect(TBTulosta, &QAction::triggered, this, [this] { MenuTTulostusvalintaClick(); });
    connect(MenuTTulostusvalinta, &QAction::triggered, this, [this] { MenuTTulostusvalintaClick(); });
    connect(MenuTSahkoinen, &QAction::triggered, this, [this] { MenuTSahkoinenClick(); });
    connect(MenuTTyhjarahti, &QAction::triggered, this, [this] { PrintBlankWaybill(); });
    MenuHLasku->setVisible(false);
    // The parameter owner hides the constructor's, so the dialog gets the window passed at the
    // call as its parent. The result is true only when the dialog was accepted; cancelling gives
    // false.
    InvoiceTypeEditor = [](QWidget* owner, SalesKeyRecord& key) {
        TUIP3Myynlaji dialog(owner, 1, key);
        return dialog.exec() == QDialog::Accepted;
    };
    // The caption says that the window's own contents are previewed, to keep it apart from the
    // document preview offered through Tulostusvalinta.
    MenuTEsikatselu->setText(QStringLiteral("&Esikatselu ikkunan tiedot"));
    MenuTEsikatselu->setVisible(true);
}

// Defined here, where StageRuns is a complete type, as deleting it through runs_ requires.
StageRunList::~StageRunList() = default;

// The base class goes first because the runs keep a reference to the cursor in TableForm.
// Preparing the table again replaces the runs, so nobody may hold on to the object that Runs()
// gave earlier.
void StageRunList::PrepareTable(const QString& aliasName) {
    TLPxMyynkeytE::PrepareTable(aliasName);
    runs_ = std::make_unique<StageRuns>(*TableForm, Operations(), ListState(), Database);
    // A printer set beforehand, as a test does, is kept. The window makes its own only when there
    // is none, and a second call finds printer_ filled and reuses it.
    if (printer_ == nullptr) {
        ownPrinter_ = MakeStageRunPrinter(this);
        printer_ = ownPrinter_.get();
    }
    // Needed after every rebuild, because a new StageRuns starts with a null printer.
    runs_->SetPrinter(printer_);
}

// Works at either time: before PrepareTable the pointer is only remembered, afterwards it is also
// passed to the existing runs. The window does not own a printer given here, so it must outlive
// its use by the list.
void StageRunList::SetPrinter(StageRunPrinter* printer) {
    printer_ = printer;
    if (runs_)
        runs_->SetPrinter(printer);
}

// Inserts before the fixed item MenuTEsikat, so items and separators appear in the order of the
// calls. The base constructor's print items therefore come first and a derived list's own follow:
// in delivery permission MenuTNaytteet, MenuTTakuu, MenuTTilauspaate, then the separator MenuTN3.
QAction* StageRunList::AddRunItem(const char* name, const QString& caption) {
    auto* item = new QAction(caption, this);
    item->setObjectName(QString::fromLatin1(name));
    MenuTiedosto->insertAction(MenuTEsikat, item);
    return item;
}

// The item has to exist before the opener is set, since SetOrderTerminalOpener passes it on. The
// empty opener gives the item a defined state until the menu registration supplies the real one.
void StageRunList::AddOrderTerminalItem() {
    MenuTTilauspaate = AddRunItem("MenuTTilauspaate", QStringLiteral("Lu&e tilauspääte"));
    connect(MenuTTilauspaate, &QAction::triggered, this, [this] { ShowOrderTerminal(); });
    SetOrderTerminalOpener({});
}

// Called twice for a list opened from the menu: with an empty opener during construction, then
// with the real one once the window is built. The enabling setting is read anew each time.
void StageRunList::SetOrderTerminalOpener(OrderTerminalOpener opener) {
    terminal_.SetOpener(std::move(opener), MenuTTilauspaate, Settings().OrderTerminalEnabled);
}

// Lists that did not call AddOrderTerminalItem, such as the samples list, have no item, and the
// call does nothing there.
void StageRunList::ShowOrderTerminal() {
    if (MenuTTilauspaate != nullptr)
        terminal_.Show();
}

// Only the order terminal's own window is handled here; other ids go on to the base class. The
// rows are read again because the terminal may have added or changed documents while it was open.
void StageRunList::ChildClosed(int windowId) {
    if (!terminal_.Closed(windowId)) {
        TLPxMyynkeytE::ChildClosed(windowId);
        return;
    }
    ReloadRows();
    UpdateMenuState();
}

QAction* StageRunList::AddRunSeparator(const char* name) {
    QAction* separator = MenuTiedosto->insertSeparator(MenuTEsikat);
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

// Whether a document may be opened is checked before the dialog, so the user is not asked for
// choices that would then be refused. A cancelled dialog or kind 0 ends without touching the
// selection.
void StageRunList::MenuTTulostusvalintaClick() {
    if (!Operations().MayOpenDocument())
        return;
    TUIP3TulvalKa dialog(this);
    if (dialog.exec() != QDialog::Accepted || dialog.Kind() == 0)
        return;
    const int kind = dialog.Kind();
    const int mode = dialog.Destination();
    // The selection is passed by reference so the run can take handled rows out of it; what is
    // left afterwards is what the user can run again. Kind and mode are captured as values and do
    // not depend on the dialog.
    RunOverSelection([this, kind, mode](StageSelection& lists) { return runs_->PrintSelected(lists, kind, mode); });
}

void StageRunList::MenuTSahkoinenClick() {
    if (!Operations().MayOpenDocument())
        return;
    TUIP3TulvalKa dialog(this);
    // Preview is disabled because this command fixes the mode at 2, electronic, and ignores the
    // dialog's destination; only the kind is taken from it.
    dialog.BtnEsikatselu->setEnabled(false);
    if (dialog.exec() != QDialog::Accepted || dialog.Kind() == 0)
        return;
    const int kind = dialog.Kind();
    RunOverSelection([this, kind](StageSelection& lists) { return runs_->PrintSelected(lists, kind, 2); });
}

// A blank waybill belongs to no document, so neither the selection nor the open-document check is
// involved.
void StageRunList::PrintBlankWaybill() {
    PrintBlankWaybillFor(this);
}

TLPxLahelupa::TLPxLahelupa(QWidget* owner, TVEK1Database* database)
    : StageRunList(owner, ListWindowId::TLPxLahelupa, database, QStringLiteral("LAHELUPA"),
                   SalesState::kDeliveryPermission, QStringLiteral("Lähetys")) {
    MenuTNaytteet = AddRunItem("MenuTNaytteet", QStringLiteral("Siirrä &näytteisiin"));
    MenuTTakuu = AddRunItem("MenuTTakuu", QStringLiteral("T&akuutoimitus"));
    AddOrderTerminalItem();
    AddRunSeparator("MenuTN3");
    // Ctrl+F sits on the list-number search, the same search SearchByCode falls back to here. The
    // lists that show delivery note numbers put it on MenuHLahete instead; keep the shortcut and
    // the fallback in step.
    MenuHLista->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    MenuHLahete->setVisible(false);
    connect(MenuTNaytteet, &QAction::triggered, this,
            [this] { RunOverSelection([this](StageSelection& l) { return Runs().MoveToSamples(l); }); });
    connect(MenuTTakuu, &QAction::triggered, this,
            [this] { RunOverSelection([this](StageSelection& l) { return Runs().MarkWarrantyDelivery(l); }); });
    SetKeyColumns(DeliveryColumns(QStringLiteral("Toim. päivä")));
    SetPartyNumberLabels(QStringLiteral("Toimas. no"), QStringLiteral("Laskuas. no"));
    OpenTableForm();
}

void TLPxLahelupa::SearchByCode() {
    CustomerNumberOr(*this, &TLPxMyynkeyt::SearchByListNo);
}

TLPxLasklupa::TLPxLasklupa(QWidget* owner, TVEK1Database* database)
    : StageRunList(owner, ListWindowId::TLPxLasklupa, database, QStringLiteral("LASKLUPA"),
                   SalesState::kInvoicingPermission, QStringLiteral("Laskutuslupa")) {
    MenuTLaskutukseen = AddRunItem("MenuTLaskutukseen", QStringLiteral("Siirrä &laskutukseen"));
    MenuTLaskutukseen->setShortcut(QKeySequence(Qt::Key_F2));
    AddRunSeparator("MenuTN3");
    MenuTNaytteet = AddRunItem("MenuTNaytteet", QStringLiteral("Siirrä &näytteisiin"));
    MenuTTakuu = AddRunItem("MenuTTakuu", QStringLiteral("T&akuutoimitus"));
    AddRunSeparator("MenuTN4");
    AddOrderTerminalItem();
    TBCustom1->setText(QStringLiteral("Siirrä laskutukseen"));
    TBCustom1->setToolTip(QStringLiteral("Siirrä laskutukseen"));
    TBCustom1->setVisible(true);
    MenuHLahete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // One handler for both the menu item and the tool button, so the two cannot drift apart. It
    // captures only this and is copied into each connection.
    const auto toInvoicing = [this] {
        RunOverSelection([this](StageSelection& l) { return Runs().MoveToInvoicing(l); });
    };
    connect(MenuTLaskutukseen, &QAction::triggered, this, toInvoicing);
    connect(TBCustom1, &QAction::triggered, this, toInvoicing);
    connect(MenuTNaytteet, &QAction::triggered, this,
            [this] { RunOverSelection([this](StageSelection& l) { return Runs().MoveToSamples(l); }); });
    connect(MenuTTakuu, &QAction::triggered, this,
            [this] { RunOverSelection([this](StageSelection& l) { return Runs().MarkWarrantyDelivery(l); }); });
    SetKeyColumns(InvoicingColumns(217));
    OpenTableForm();
}

void TLPxLasklupa::SearchByCode() {
    CustomerNumberOr(*this, &TLPxMyynkeyt::SearchByDeliveryNoteNo);
}

TLPxJalktoim::TLPxJalktoim(QWidget* owner, TVEK1Database* database)
    : StageRunList(owner, ListWindowId::TLPxJalktoim, database, QStringLiteral("JALKTOIM"), SalesState::kBackOrders,
                   QStringLiteral("Jälkitoimitus")) {
    // The sweep stands first in Tiedosto.
    MenuTPoisrivi = new QAction(QStringLiteral("&Poista tuoterivittömät tilaukset"), this);
    MenuTPoisrivi->setObjectName(QStringLiteral("MenuTPoisrivi"));
    // AddRunItem would place the item after the print choices, so it is inserted by hand before
    // the first of them. Both inserts use the same anchor, which gives the order sweep, separator,
    // Tulostusvalinta.
    MenuTiedosto->insertAction(MenuTTulostusvalinta, MenuTPoisrivi);
    MenuTiedosto->insertSeparator(MenuTTulostusvalinta);
    MenuHLista->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    MenuHLahete->setVisible(false);
    connect(MenuTPoisrivi, &QAction::triggered, this, [this] { MenuTPoisriviClick(); });
    AddOrderTerminalItem();
    SetKeyColumns(DeliveryColumns(QStringLiteral("Toim.päivä")));
    OpenTableForm();
}

void TLPxJalktoim::SearchByCode() {
    CustomerNumberOr(*this, &TLPxMyynkeyt::SearchByListNo);
}

// The sweep goes through the whole list and takes no selection, so the check, the Busy mark and
// the refresh are done here and not by RunOverSelection. The rows are reloaded whatever the run
// returns, because documents moved before it stopped have already left the list.
void TLPxJalktoim::MenuTPoisriviClick() {
    if (!Operations().MayOpenDocument())
        return;
    Busy = 1;
    Runs().RemoveBackOrdersWithoutRows();
    Busy = 0;
    ReloadRows();
    UpdateMenuState();
}

TLPxLaskutus::TLPxLaskutus(QWidget* owner, TVEK1Database* database)
    : StageRunList(owner, ListWindowId::TLPxLaskutus, database, QStringLiteral("LASKUTUS"), SalesState::kInvoicing,
                   QStringLiteral("Laskutus")) {
    MenuTYhdlaskut = AddRunItem("MenuTYhdlaskut", QStringLiteral("&Yhdistä laskut"));
    AddRunSeparator("MenuTN3");
    MenuTNaytteet = AddRunItem("MenuTNaytteet", QStringLiteral("Siirrä &näytteisiin"));
    MenuTTakuu = AddRunItem("MenuTTakuu", QStringLiteral("T&akuutoimitus"));
    AddOrderTerminalItem();
    AddRunSeparator("MenuTN4");
    MenuTPalauta = AddRunItem("MenuTPalauta", QStringLiteral("&Palauta laskutuslupaan"));
    AddRunSeparator("MenuTN5");
    MenuTKorot = AddRunItem("MenuTKorot", QStringLiteral("&Lisää korot myyntitilaukseen"));
    AddRunSeparator("MenuTN6");
    MenuHLahete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(MenuTYhdlaskut, &QAction::triggered, this, [this] { MenuTYhdlaskutClick(); });
    connect(MenuTNaytteet, &QAction::triggered, this,
            [this] { RunOverSelection([this](StageSelection& l) { return Runs().MoveToSamples(l); }); });
    connect(MenuTTakuu, &QAction::triggered, this,
            [this] { RunOverSelection([this](StageSelection& l) { return Runs().MarkWarrantyDelivery(l); }); });
    connect(MenuTPalauta, &QAction::triggered, this,
            [this] { RunOverSelection([this](StageSelection& l) { return Runs().ReturnToInvoicingPermission(l); }); });
    // Interest is added by customer and not by selected row, so this run bypasses RunOverSelection
    // and refreshes the list itself, also after a run that stopped part way.
    connect(MenuTKorot, &QAction::triggered, this, [this] {
        Runs().AddInterestToOrders();
        ReloadRows();
        UpdateMenuState();
    });
    // The last column is 100 wide here, against 217 in invoicing permission and samples.
    SetKeyColumns(InvoicingColumns(100));
    OpenTableForm();
}

void TLPxLaskutus::SearchByCode() {
    CustomerNumberOr(*this, &TLPxMyynkeyt::SearchByDeliveryNoteNo);
}

// Unlike the runs that move one document at a time, this one turns the whole selection into a
// single invoice in one transaction, so a failed save leaves every selected document where it was.
void TLPxLaskutus::MenuTYhdlaskutClick() {
    RunOverSelection([this](StageSelection& l) { return Runs().CombineInvoices(l); });
}

TLPxNaytteet::TLPxNaytteet(QWidget* owner, TVEK1Database* database)
    : StageRunList(owner, ListWindowId::TLPxNaytteet, database, QStringLiteral("NAYTTEET"), SalesState::kSamples,
                   QStringLiteral("Näytteet")) {
    MenuTTyhjarahti->setVisible(false);
    MenuHLahete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    SetKeyColumns(InvoicingColumns(217));
    OpenTableForm();
}

// Built on TLPxMyynkeytS and not on StageRunList, so it has no runs, stage moves or order-terminal
// item. Selection switching and printing are turned off to match, and the change command's tool
// button is labelled as showing.
TLPxKastelty::TLPxKastelty(QWidget* owner, TVEK1Database* database)
    : TLPxMyynkeytS(owner, ListWindowId::TLPxKastelty, database, QStringLiteral("KASTELTY"), SalesState::kProcessed) {
    setWindowTitle(QStringLiteral("Käsitelty"));
    SetSelectionSwitch(false);
    MenuTTulosta->setVisible(false);
    MenuTTulosta->setShortcut({});
    MenuTN1->setVisible(false);
    TBTulosta->setVisible(false);
    MenuMMuuta->setShortcut(QKeySequence(Qt::Key_F9));
    TBMuuta->setToolTip(QStringLiteral("Näytä"));
    MenuHLasku->setVisible(false);
    MenuHLista->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // This list has its own column set: it starts with the list number, has no date column and
    // uses shorter captions, so InvoicingColumns does not fit.
    GridColumn note = KeyColumn(SalesStageColumns::Lahete, QStringLiteral("Lähete"), 55, kRight);
    note.format = ColumnFormat::ZeroBlank(0);
    SetKeyColumns({
        KeyColumn(SalesStageColumns::Lista, QStringLiteral("Myyntilista"), 55, kRight),
        note,
        KeyColumn(SalesStageColumns::Toimasnum, QStringLiteral("Toim.asno"), 55, kRight),
        KeyColumn(SalesStageColumns::Toimnimi, QStringLiteral("Toimnimi"), 217),
        KeyColumn(MyyntilaColumns::Toimosasto, QStringLiteral("Toimosasto"), 217),
        KeyColumn(SalesStageColumns::Laskuasnum, QStringLiteral("Laskuasno"), 60, kRight),
        KeyColumn(SalesStageColumns::Laskunimi, QStringLiteral("Laskunimi"), 217),
        KeyColumn(MyyntilaColumns::Laskuosasto, QStringLiteral("Laskuosasto"), 217),
    });
    OpenTableForm();
}

namespace {

// A stage list of the main menu that opens the order-terminal window.
template <class W>
ORVEL_RUNS_AT_START void RegisterOrderTerminalStageList(int windowId, const OrderTerminalOpener& openTerminal) {
    // The class entry is filled in by hand because the opener must be handed over after
    // construction, which needs a create function of its own. The opener is captured by value,
    // since windows are created long after this registration has returned.
    MenuWindowClass windowClass;
    windowClass.constructions = detail::Constructions<W>();
    windowClass.steps = detail::Steps<W>();
    windowClass.create = [openTerminal](const WindowOrder& order) {
        // The cast relies on Construct having built a W for the same template argument; it is
        // needed to reach SetOrderTerminalOpener, and the result goes back as a plain QWidget.
        auto* window = static_cast<W*>(detail::Construct<W>(order));
        window->SetOrderTerminalOpener(openTerminal);
        return static_cast<QWidget*>(window);
    };
    windowClass.run = &detail::RunStep<W>;
    RegisterMenuWindowClass(windowId, std::move(windowClass));
}

} // namespace

// Only the four lists that call AddOrderTerminalItem are registered with the opener, each keeping
// its own copy. Samples and processed have no such item and use the ordinary registration. A new
// list with the item must be registered the first way, or it keeps the empty opener from its
// constructor.
ORVEL_RUNS_AT_START void InitSalesStageWindows(OrderTerminalOpener openTerminal) {
    RegisterOrderTerminalStageList<TLPxLahelupa>(ListWindowId::TLPxLahelupa, openTerminal);
    RegisterOrderTerminalStageList<TLPxLasklupa>(ListWindowId::TLPxLasklupa, openTerminal);
    RegisterOrderTerminalStageList<TLPxJalktoim>(ListWindowId::TLPxJalktoim, openTerminal);
    RegisterOrderTerminalStageList<TLPxLaskutus>(ListWindowId::TLPxLaskutus, openTerminal);
    RegisterMenuWindow<TLPxNaytteet>(ListWindowId::TLPxNaytteet);
    RegisterMenuWindow<TLPxKastelty>(ListWindowId::TLPxKastelty);
    InitReceivablesWindows();
    InitPaidInvoicesWindow();
    InitPeriodicWindows();
    InitInterestWindows();
}

} // namespace orvel
