/*
 * Runs the lists of purchase orders by stage, three editable and one for viewing, and registers
 * them for the menus. A row command reads the selected key rows, lets the stage moves process them
 * through order windows made without a user opening them, reloads the list and selects again the
 * rows that stayed. Opening a row instead locks it for an order window, which saves and reports
 * its closing through callbacks; until then the commands run over the selection do nothing.
 * PrepareTable has to come before these, because it creates the object that moves and saves the
 * orders.
 */
#include "purchasing_windows/lists/purchase_stage_lists.h"

#include "core/message_catalogue.h"
#include "core/runs_at_start.h"
#include "core/settings_values.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "purchasing/lists/purchase_invoice_merge.h"
#include "purchasing/purchasing_logging.h"
#include "purchasing_windows/order_window/purchase_order_dialogs.h"
#include "purchasing_windows/order_window/purchase_order_window_view.h"
#include "shell/lists/row_choice_menu.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>

#include <algorithm>

namespace orvel {

namespace {

// A row command's order in an unattended order window.
class UnattendedRowOrder : public RowCommandOrder {
public:
    explicit UnattendedRowOrder(QWidget* owner) : owner_(owner) {}

    CLK1Ostotilaus& Order() override { return Window->Order(); }
    bool AskDelivery() override { return Window->AskDelivery(owner_) == QDialog::Accepted; }
    // Without an own invoice number no invoice is taken.
    bool AskInvoice() override { return Window->AskInvoice(owner_) == 1 && Order().Header.Omalaskuno != 0; }
    void Print(int listState, bool printOrder, int printMode) override {
        Window->PrintWithOptions(listState, printOrder, printMode);
    }

    // The other methods use this without a test, so it has to be set before the object is handed
    // on. The OrderMaker in PrepareTable returns null instead when no window could be made.
    std::unique_ptr<TOstotilaEditE> Window;

private:
    QWidget* owner_;
};

// A failed read is logged and gives 0, so the caller's removal finds no row under its real number
// and that row stays in the selection.
std::int32_t ListOfCurrentRow(OlderTableCursor& table) {
    try {
        return table.FieldByName(QString::fromLatin1(PurchaseStageColumns::Lista)).AsInteger();
    } catch (const store::StoreError& error) {
        qCWarning(lcPurchasing) << "reading the list number of the current row:" << error.message();
        return 0;
    }
}

} // namespace

// ---- the editable list

TOstokeytBaseE::TOstokeytBaseE(QWidget* owner, int windowId, TVEK1Database* database, int listState,
                               const QString& caption)
    : TOstokeytViewA(owner, windowId, database, PurchaseStageTableName(listState)), listState_(listState) {
    setWindowTitle(caption);
    MenuMMuuta->setText(QStringLiteral("&Muuta"));
    // The row commands work on SelectedBookmarks, so more than one row has to be selectable.
    GridForm->SetMultiSelect(true);

    // Assigns only the RowChoiceMenu part of this object. It is done in the body because the
    // helper takes the window itself.
    RowChoiceMenu::operator=(AddGridRowChoice(*this));

    // The print commands print the selected orders.
    MenuTTulosta->setText(QStringLiteral("&Tulosta"));
    // Cuts the connections the base made from these actions to this window; otherwise one click
    // would run the base's printing as well as PrintSelected.
    disconnect(MenuTTulosta, nullptr, this, nullptr);
    disconnect(MenuTEsikatselu, nullptr, this, nullptr);
    disconnect(TBTulosta, nullptr, this, nullptr);
    for (QAction* print : {MenuTTulosta, MenuTEsikatselu, TBTulosta})
        connect(print, &QAction::triggered, this, [this] { PrintSelected(false); });
    MenuTSahkoinen = AddFileItem("MenuTSahkoinen", QStringLiteral("Tulosta sä&hköinen"));
    connect(MenuTSahkoinen, &QAction::triggered, this, [this] { PrintSelected(true); });
    // Each list built on this class gives the button its text and its command in its own
    // constructor.
    TBCustom1->setVisible(true);
}

// In the destructor body moves_ and the table still exist, which the window's save and close
// callbacks use.
TOstokeytBaseE::~TOstokeytBaseE() {
    // The order window reports to this list while it lives.
    if (editor_ != nullptr)
        delete editor_.data();
}

QAction* TOstokeytBaseE::AddFileItem(const char* name, const QString& caption, const QKeySequence& shortcut) {
    auto* item = new QAction(caption, this);
    item->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    // Each item goes in front of the same fixed item, so items stand in the menu in the order of
    // the calls.
    MenuTiedosto->insertAction(MenuTEsikat, item);
    return item;
}

// The base goes first, because the moves object keeps working on TableForm, which is dereferenced
// right after.
void TOstokeytBaseE::PrepareTable(const QString& aliasName) {
    TOstokeytViewA::PrepareTable(aliasName);
    moves_ = std::make_unique<PurchaseStageMoves>(*TableForm, listState_, Database);
    moves_->OrderMaker = [this](const COB1Ostokeyt& key, int state,
                                const ListSaveRecord& saveRecord) -> std::unique_ptr<RowCommandOrder> {
        auto order = std::make_unique<UnattendedRowOrder>(this);
        // The order is returned as an owning pointer, so the save callback needs this plain one.
        // The window is owned by the same object, so the pointer is good for as long as the window
        // can call back.
        UnattendedRowOrder* made = order.get();
        PurchaseOrderWindowRequest request;
        request.owner = this;
        request.key = key;
        request.state = state;
        request.mode = PurchaseOrderWindowMode::Edit;
        request.services = Services;
        request.saveRecord = [made, saveRecord](int fromState, int toState) -> std::optional<int> {
            return saveRecord(made->Order(), fromState, toState);
        };
        order->Window = MakeUnattendedPurchaseOrder(request);
        // The maker reports failure with null, and the half-made order is freed on return.
        if (!order->Window)
            return nullptr;
        return order;
    };
}

bool TOstokeytBaseE::FormKeyDown(QKeyEvent* key) {
    // Only the bare space bar toggles a row; with Shift, Ctrl or another modifier the key goes to
    // the base. Returning true marks the key as handled.
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
        DtsrcForm->ToggleRow(DtsrcForm->CurrentRow());
        return true;
    }
    return TOstokeytViewA::FormKeyDown(key);
}

void TOstokeytBaseE::OpenEditor(std::uint8_t) {
    // One order at a time is edited from a list: a second request brings the open window forward,
    // whichever row is current.
    if (editor_ != nullptr) {
        editor_->raise();
        editor_->activateWindow();
        return;
    }
    if (IsEmpty())
        return;
    TDB1AOstokeyt frame(TableForm.get(), StateTableName());
    // The row stays locked while its order is edited.
    if (frame.EditReadInto(&KeyRow) != 0)
        return;
    // A copy is kept because KeyRow can be read anew for another row while the window is open;
    // changeEvent uses the copy to find the locked row again.
    edited_ = KeyRow;
    // The pointer turns null when the list is destroyed, so callbacks arriving later can tell and
    // do nothing.
    QPointer<TOstokeytBaseE> self(this);
    PurchaseOrderWindowRequest request;
    request.owner = this;
    request.key = KeyRow;
    request.state = listState_;
    request.mode = PurchaseOrderWindowMode::Edit;
    request.services = Services;
    request.saveRecord = [self](int fromState, int toState) -> std::optional<int> {
        if (self == nullptr)
            return 1;
        // editor_ is set only after the window has been opened, so a save asked for during opening
        // also ends here with 1 and stores nothing.
        auto* window = dynamic_cast<TOstotilaEditA*>(self->editor_.data());
        if (window == nullptr)
            return 1;
        CLK1Ostotilaus& order = window->Order();
        const int result = self->moves_->SaveFromEditor(fromState, toState, order.LoadedKeyRow, order.KeyRow);
        // The menus follow whatever the save did to the row.
        self->UpdateMenuState();
        return result;
    };
    request.closed = [self] {
        if (self != nullptr)
            self->EditorClosed();
    };
    QWidget* window = OpenPurchaseOrderWindow(request);
    // Without a window the closed callback will not come, so the lock taken by EditReadInto has to
    // be released here.
    if (window == nullptr) {
        if (TableForm->State() != store::CursorState::Browse)
            TableForm->Cancel();
        return;
    }
    editor_ = window;
}

void TOstokeytBaseE::EditorClosed() {
    // Cleared first, so that the reload and any activation it causes no longer see an open editor
    // and do not lock the row again.
    editor_ = nullptr;
    try {
        // A save can already have ended the edit, so Cancel is called only when one is still
        // pending. A store failure here is logged and the list is reloaded all the same.
        if (TableForm->State() != store::CursorState::Browse)
            TableForm->Cancel();
    } catch (const store::StoreError& error) {
        qCWarning(lcPurchasing) << "releasing the edited order's key row:" << error.message();
    }
    ReloadList();
}

void TOstokeytBaseE::changeEvent(QEvent* event) {
    TOstokeytViewA::changeEvent(event);
    // Goes on only when this list becomes the active window while its order is being edited.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || editor_ == nullptr)
        return;
    try {
        // Browse means that the row lock was lost in the meantime, for instance through a save.
        // The row is looked up by its key and put in edit state again; if it is no longer in this
        // table, nothing is locked.
        if (TableForm->State() == store::CursorState::Browse) {
            TDB1AOstokeyt frame(TableForm.get(), StateTableName());
            COB1Ostokeyt key;
            AssignKeyRow(key, edited_);
            if (frame.LocateKey(key)) {
                FollowTable();
                TableForm->Edit();
            }
        }
    } catch (const store::StoreError& error) {
        qCWarning(lcPurchasing) << "locking the edited order's key row again:" << error.message();
    }
}

std::vector<PurchaseKeyRowValues> TOstokeytBaseE::CollectSelection() {
    std::vector<PurchaseKeyRowValues> rows;
    // Visiting the bookmarks moves the table's cursor, so the current place is kept and restored
    // afterwards.
    const QVariant here = GetBookmark();
    TDB1AOstokeyt frame(TableForm.get(), StateTableName());
    for (const store::Bookmark& bookmark : DtsrcForm->SelectedBookmarks()) {
        COB1Ostokeyt key;
        // A bookmark that cannot be reached or read is passed over, so the result can be shorter
        // than the selection.
        if (TableForm->GotoBookmark(bookmark) && frame.ReadInto(&key) == 0)
            rows.push_back(key);
    }
    GotoBookmark(here);
    return rows;
}

void TOstokeytBaseE::RunOverSelection(const std::function<int(const std::vector<PurchaseKeyRowValues>&)>& run) {
    // While an order is edited here the row commands process no row.
    if (editor_ != nullptr)
        return;
    // All rows are read before the run, because processing can move rows out of the table and
    // their bookmarks with them.
    const std::vector<PurchaseKeyRowValues> rows = CollectSelection();
    if (rows.empty())
        return;
    std::vector<std::int32_t> left;
    for (const PurchaseKeyRowValues& row : rows)
        left.push_back(row.Lista);
    // Called while the leaving row is still current, so its number can be read from the table.
    // With 11, 12 and 13 selected and 12 leaving, left becomes 11 and 13, and just those are
    // selected again below.
    moves_->OnLeavesSelection = [this, &left] {
        const std::int32_t list = ListOfCurrentRow(*TableForm);
        left.erase(std::remove(left.begin(), left.end(), list), left.end());
    };
    int result = 1;
    {
        // Busy gets its old value back when the block ends, even through an exception, and so
        // before the list is reloaded.
        const QScopedValueRollback<std::uint8_t> busy(Busy, 1);
        OwnWindowScope scope(this);
        result = run(rows);
    }
    // The callback refers to the local vector, so it must not remain after this method returns.
    moves_->OnLeavesSelection = {};
    ReloadList();
    // The old selection is dropped and rebuilt from the list numbers, which still find the rows
    // after the reload. A row that Locate does not find is skipped.
    DtsrcForm->UnselectAll();
    for (const std::int32_t list : left) {
        if (TableForm->Locate(QString::fromLatin1(PurchaseStageColumns::Lista), {list})) {
            FollowTable();
            DtsrcForm->SelectRow(DtsrcForm->CurrentRow());
        }
    }
    // A result of 0 puts the cursor on the first row; otherwise it stays where the reselection
    // left it.
    if (result == 0) {
        TableForm->First();
        FollowTable();
    }
    UpdateMenuState();
}

void TOstokeytBaseE::DeliverSelected() {
    // The question is passed as a function, so the stage moves decide when each order is asked
    // about.
    RunOverSelection([this](const std::vector<PurchaseKeyRowValues>& rows) {
        return moves_->DeliverSelected(rows, [](RowCommandOrder& order) { return order.AskDelivery(); });
    });
}

void TOstokeytBaseE::InvoiceSelected() {
    // Differs from delivery in the question: an order still without its own invoice number after
    // the dialog answers false.
    RunOverSelection([this](const std::vector<PurchaseKeyRowValues>& rows) {
        return moves_->InvoiceSelected(rows, [](RowCommandOrder& order) { return order.AskInvoice(); });
    });
}

void TOstokeytBaseE::PrintSelected(bool electronic) {
    // RunOverSelection would refuse as well, but testing here avoids asking for print choices that
    // could not be used.
    if (editor_ != nullptr)
        return;
    PurchasePrintChoice choice;
    {
        OwnWindowScope scope(this);
        choice = AskPrintChoice(this, electronic);
    }
    if (!choice.accepted)
        return;
    // Electronic printing is always mode 2, whatever mode the dialog returned.
    const int mode = electronic ? 2 : choice.mode;
    RunOverSelection([this, choice, mode](const std::vector<PurchaseKeyRowValues>& rows) {
        return moves_->PrintSelected(rows, choice.print, mode);
    });
}

// ---- the view-only list

TOstokeytBaseS::TOstokeytBaseS(QWidget* owner, int windowId, TVEK1Database* database, int listState,
                               const QString& caption)
    : TOstokeytViewA(owner, windowId, database, PurchaseStageTableName(listState)), listState_(listState) {
    setWindowTitle(caption);
    MenuMMuuta->setText(QStringLiteral("&Näytä"));
}

void TOstokeytBaseS::OpenEditor(std::uint8_t) {
    // The row is only read and not locked, since the order cannot be changed from here.
    if (ReadCurrentRow() != 0)
        return;
    // Unlike the editable list, a second request replaces the open window, so the viewer shows the
    // row chosen last. Deleting null does nothing, which covers the first call.
    delete viewer_.data();
    PurchaseOrderWindowRequest request;
    request.owner = this;
    request.key = KeyRow;
    request.state = listState_;
    // No save or close callback is given: viewing stores nothing and holds no lock to release.
    request.mode = PurchaseOrderWindowMode::View;
    viewer_ = OpenPurchaseOrderWindow(request);
}

// ---- the four lists

namespace {

// The base's "&Hae" runs the list's own search; its separate item is hidden.
void UseHaeFor(QAction* hae, QAction* own, const QString& caption) {
    hae->setText(caption);
    own->setVisible(false);
}

} // namespace

TOstoOdotatoi::TOstoOdotatoi(QWidget* owner, TVEK1Database* database)
    : TOstokeytBaseE(owner, ListWindowId::TOstoOdotatoi, database, PurchaseState::kWaitingForDelivery,
                     QStringLiteral("Odottaa toimitusta")) {
    setObjectName(QStringLiteral("TOstoOdotatoi"));
    MenuTToimitus = AddFileItem("MenuTToimitus", QStringLiteral("T&oimitus"), QKeySequence(Qt::Key_F2));
    MenuTLasku = AddFileItem("MenuTLasku", QStringLiteral("&Lasku"));
    MenuTTilauspaate = AddFileItem("MenuTTilauspaate", QStringLiteral("Lu&e tilauspääte"));
    // Starts without an opener. The call needs MenuTTilauspaate, so it follows that item's
    // creation; the factory in RegisterPurchaseStageList hands in the real opener after
    // construction.
    SetOrderTerminalOpener({});
    connect(MenuTTilauspaate, &QAction::triggered, this, [this] { MenuTTilauspaateClick(); });
    MenuTiedosto->insertAction(MenuTToimitus, MenuTSahkoinen);
    connect(MenuTToimitus, &QAction::triggered, this, [this] { DeliverSelected(); });
    connect(MenuTLasku, &QAction::triggered, this, [this] { InvoiceSelected(); });
    // The button delivers the chosen orders: named for that, beside
    // "Valitse" that chooses a row; its hint stays "Valitse".
    TBCustom1->setText(QStringLiteral("Toimitus"));
    TBCustom1->setToolTip(QStringLiteral("Valitse"));
    connect(TBCustom1, &QAction::triggered, this, [this] { DeliverSelected(); });
    UseHaeFor(MenuHHae, MenuHTilausno, QStringLiteral("&Hae tilausnumerolla"));
}

void TOstoOdotatoi::SetOrderTerminalOpener(OrderTerminalOpener opener) {
    // The setting is read when an opener is handed in and not when the terminal is shown, so a
    // later change takes effect only with the next call.
    terminal_.SetOpener(std::move(opener), MenuTTilauspaate, Settings().OrderTerminalEnabled);
}

void TOstoOdotatoi::MenuTTilauspaateClick() {
    terminal_.Show();
}

void TOstoOdotatoi::ChildClosed(int windowId) {
    // Only the closing of the order terminal is handled here, with a reload of the list; other
    // windows are left to the base.
    if (!terminal_.Closed(windowId)) {
        TOstokeytBaseE::ChildClosed(windowId);
        return;
    }
    ReloadList();
    UpdateMenuState();
}

TOstoOsjalkto::TOstoOsjalkto(QWidget* owner, TVEK1Database* database)
    : TOstokeytBaseE(owner, ListWindowId::TOstoOsjalkto, database, PurchaseState::kBackOrder,
                     QStringLiteral("Jälkitoimituksessa")) {
    setObjectName(QStringLiteral("TOstoOsjalkto"));
    MenuTToimitus = AddFileItem("MenuTToimitus", QStringLiteral("T&oimitus"), QKeySequence(Qt::Key_F2));
    MenuTLasku = AddFileItem("MenuTLasku", QStringLiteral("&Lasku"));
    MenuTRivipois = AddFileItem("MenuTRivipois", QStringLiteral("&Poista tuoterivittömät tilaukset"));
    connect(MenuTToimitus, &QAction::triggered, this, [this] { DeliverSelected(); });
    connect(MenuTLasku, &QAction::triggered, this, [this] { InvoiceSelected(); });
    connect(MenuTRivipois, &QAction::triggered, this, [this] { MenuTRivipoisClick(); });
    TBCustom1->setText(QStringLiteral("Toimitus"));
    TBCustom1->setToolTip(QStringLiteral("Toimitus"));
    connect(TBCustom1, &QAction::triggered, this, [this] { DeliverSelected(); });
    UseHaeFor(MenuHHae, MenuHTilausno, QStringLiteral("&Hae tilausnumerolla"));
}

void TOstoOsjalkto::MenuTRivipoisClick() {
    std::vector<std::int32_t> notMoved;
    {
        // The block ends before the reload, so Busy is already back to its old value when the list
        // is read again.
        const QScopedValueRollback<std::uint8_t> busy(Busy, 1);
        notMoved = Moves().MoveOrdersWithoutRows(this);
    }
    ReloadList();
    UpdateMenuState();
    // The orders that stayed are named together in one message, after the list shows the new
    // state; an empty result shows none.
    if (!notMoved.empty()) {
        OwnWindowScope scope(this);
        ShowErrorMessage(kTextOnly, OrdersNotMovedText(notMoved));
    }
}

TOstoOstolask::TOstoOstolask(QWidget* owner, TVEK1Database* database)
    : TOstokeytBaseE(owner, ListWindowId::TOstoOstolask, database, PurchaseState::kWaitingForInvoice,
                     QStringLiteral("Odottaa laskua")) {
    setObjectName(QStringLiteral("TOstoOstolask"));
    // F2 runs this list's main step, which is invoicing here and delivery in the two lists before
    // it.
    MenuTLasku = AddFileItem("MenuTLasku", QStringLiteral("&Lasku"), QKeySequence(Qt::Key_F2));
    MenuTYhdlasku = AddFileItem("MenuTYhdlasku", QStringLiteral("&Yhdistä laskut"));
    MenuTTulosta->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(MenuTLasku, &QAction::triggered, this, [this] { InvoiceSelected(); });
    connect(MenuTYhdlasku, &QAction::triggered, this, [this] { MergeInvoices(); });
    TBCustom1->setText(QStringLiteral("Lasku"));
    TBCustom1->setToolTip(QStringLiteral("Lasku"));
    connect(TBCustom1, &QAction::triggered, this, [this] { InvoiceSelected(); });
    UseHaeFor(MenuHHae, MenuHTilausno, QStringLiteral("&Hae tilausnumerolla"));
}

// Does not go through RunOverSelection, because the merge itself decides whether the selection is
// cleared and gives one resulting list to move to.
void TOstoOstolask::MergeInvoices() {
    if (HasEditor())
        return;
    const std::vector<PurchaseKeyRowValues> selected = CollectSelection();
    PurchaseMergeResult merged;
    {
        const QScopedValueRollback<std::uint8_t> busy(Busy, 1);
        OwnWindowScope scope(this);
        PurchaseInvoiceMerge merge(Moves());
        merged = merge.Merge(selected);
    }
    ReloadList();
    if (merged.clearSelection)
        DtsrcForm->UnselectAll();
    // 0 means that there is no merged list to go to, and the order of the tests then spares the
    // search.
    if (merged.mergedList != 0 &&
        TableForm->Locate(QString::fromLatin1(PurchaseStageColumns::Lista), {merged.mergedList}))
        FollowTable();
    UpdateMenuState();
}

TOstoOstokast::TOstoOstokast(QWidget* owner, TVEK1Database* database)
    : TOstokeytBaseS(owner, ListWindowId::TOstoOstokast, database, PurchaseState::kProcessed,
                     QStringLiteral("Käsitellyt ostotilaukset")) {
    setObjectName(QStringLiteral("TOstoOstokast"));
    // Processed orders are searched by purchase list number, while the three editable lists search
    // by order number.
    UseHaeFor(MenuHHae, MenuHOstolista, QStringLiteral("&Hae ostolistanumerolla"));
}

// ---- registration

namespace {

template <class W>
ORVEL_RUNS_AT_START void RegisterPurchaseStageList(int windowId, const PurchaseOrderWindowServices& services,
                                                   const OrderTerminalOpener& openTerminal = {}) {
    MenuWindowClass windowClass;
    windowClass.constructions = detail::Constructions<W>();
    windowClass.steps = detail::Steps<W>();
    // The services and the opener are captured by value, because windows are created long after
    // the registration call has returned.
    windowClass.create = [services, openTerminal](const WindowOrder& order) {
        auto* window = static_cast<W*>(detail::Construct<W>(order));
        // Decided at compile time: a class without a Services member simply skips the line, and
        // the opener below works alike. Both arrive after construction, so a constructor cannot
        // rely on them.
        if constexpr (requires(W & w) { w.Services = services; })
            window->Services = services;
        if constexpr (requires(W & w) { w.SetOrderTerminalOpener(openTerminal); })
            window->SetOrderTerminalOpener(openTerminal);
        return static_cast<QWidget*>(window);
    };
    windowClass.run = &detail::RunStep<W>;
    RegisterMenuWindowClass(windowId, std::move(windowClass));
}

} // namespace

ORVEL_RUNS_AT_START void RegisterPurchaseStageLists(PurchaseOrderWindowServices services,
                                                    OrderTerminalOpener openTerminal) {
    // Only this list is given the terminal opener; the others are registered with the empty
    // default.
    RegisterPurchaseStageList<TOstoOdotatoi>(ListWindowId::TOstoOdotatoi, services, openTerminal);
    RegisterPurchaseStageList<TOstoOsjalkto>(ListWindowId::TOstoOsjalkto, services);
    RegisterPurchaseStageList<TOstoOstolask>(ListWindowId::TOstoOstolask, services);
    RegisterPurchaseStageList<TOstoOstokast>(ListWindowId::TOstoOstokast, services);
}

} // namespace orvel
