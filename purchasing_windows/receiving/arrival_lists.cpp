/*
 * Two lists of arrived purchase rows share one base, which builds the columns, collects the keys
 * of the chosen rows and runs the row editor. TLPxSaaplist takes arrivals into stock, and
 * TLPxSapeihin prices and processes the arrivals without a price. While an editor is open, editor_
 * points to it and copy_ holds the row as it was read, which saving compares with the edited row.
 * Commands on several rows hand their keys to ArrivalReceiving or ArrivalPricing; receiving and
 * processing then keep the unfinished rows chosen.
 */
#include "purchasing_windows/receiving/arrival_lists.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/frames/older_table_component.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_daos.h"
#include "data/products/product_dao.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/number_series.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "purchasing/receiving/arrival_pricing.h"
#include "purchasing_windows/dialogs/arrival_row_editor.h"
#include "purchasing_windows/receiving/pricing_prompts.h"
#include "purchasing_windows/receiving/receiving_list_support.h"
#include "shell/dialogs/dialog_keys.h"

#include <QToolBar>

#include <QAction>
#include <QMenu>

namespace orvel {

namespace {

// The list's commands go first in "&Tiedosto".
QAction* ArrivalCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                        QAction* before) {
    // insertAction moves an action already in the menu, so the item ends up before the given one.
    // Several items inserted before the same action keep the order of their calls.
    QAction* item = AddMenuItem(menu, name, caption, key);
    menu->insertAction(before, item);
    return item;
}

void ArrivalToolButton(QAction* button, const QString& hint) {
    button->setText(hint);
    button->setToolTip(hint);
    button->setVisible(true);
}

} // namespace

// The table is not opened here: the derived constructors call OpenTableForm and InitWindow
// themselves, once their own overrides are in force. Virtual calls made from this constructor
// would not reach them.
ArrivalRowsList::ArrivalRowsList(QWidget* owner, TVEK1Database* database, int windowId, const QString& caption)
    : TVEKPXGridval(owner, WorkstationGroup().SalesAlias, database, windowId) {
    WindowId = windowId;
    setWindowTitle(caption);
    const ReceivingProductWidths widths = ReceivingProductWidthsOf(Settings().ProductNumberLength);
    AddGridColumn(PixelColumn(QStringLiteral("Ryhma"), QStringLiteral("Ryhmä"), 40));
    AddGridColumn(PixelColumn(QStringLiteral("Tuotenumero"), QStringLiteral("Tuotenumero"), widths.number));
    AddGridColumn(PixelColumn(QStringLiteral("Tuotenimi"), QStringLiteral("Tuotenimi"), widths.name));
    // The titles contain letters outside ASCII and are read as UTF-8; the field names are plain
    // ASCII.
    for (const auto& [field, title] : {std::pair{"Maara", "Määrä"}, std::pair{"Hinta", "Hinta yht."}}) {
        GridColumn column = PixelColumn(QString::fromLatin1(field), QString::fromUtf8(title), 80);
        column.format = ColumnFormat::Fixed(2);
        column.titleAlignment = Qt::AlignRight;
        AddGridColumn(column);
    }
}

// Goes through the bookmarks in selection order and moves the table's cursor as it goes. A
// bookmark that can no longer be reached is left out of both lists, so keys and marks match index
// by index, provided marks comes in empty.
std::vector<PurchaseRowKey> ArrivalRowsList::ChosenKeys(std::vector<store::Bookmark>* marks) {
    std::vector<PurchaseRowKey> keys;
    for (const store::Bookmark& mark : SelectedBookmarks()) {
        if (!TableForm->GotoBookmark(mark))
            continue;
        keys.push_back({static_cast<std::int32_t>(TableForm->FieldByName(QStringLiteral("Ostolista")).AsInteger()),
                        static_cast<std::int16_t>(TableForm->FieldByName(QStringLiteral("Ostorivi")).AsInteger())});
        if (marks != nullptr)
            marks->push_back(mark);
    }
    return keys;
}

void ArrivalRowsList::SearchByCode() {
    SearchProductNumber(*this);
}

// The editor lives on the stack, and editor_ points to it only while RunEditor is at work. A
// second call in that time returns at once. copy_ is emptied first, so a new row is compared with
// an empty one and not with the row edited last.
void ArrivalRowsList::OpenEditor(std::uint8_t isNew) {
    if (editor_ != nullptr)
        return;
    TEPxSaaplist editor(this, isNew, QuantityEnabled);
    editor_ = &editor;
    editorNew_ = isNew;
    copy_.Clear();
    RunEditor(editor, isNew);
    editor_ = nullptr;
    RefreshIfIdle();
}

// Answers 0 when the row is shown and 1 when there is no editor or the row cannot be read.
int ArrivalRowsList::ShowRecordInEditor() {
    if (editor_ == nullptr)
        return 1;
    COB1Ostorivi row;
    TDB1AOstorivi frame(TableForm.get());
    if (frame.ReadInto(&row) != 0)
        return 1;
    QString name;
    QString department;
    // A supplier no longer there leaves the names empty, without a message.
    if (row.TuoteID != 0 && row.ToimID != 0) {
        if (const std::unique_ptr<DO3Toimitta> supplier = CDAO3Toimitta::FindById(row.ToimID, 0)) {
            name = supplier->NIMI;
            department = supplier->NIMI2;
        }
    }
    editor_->RowToFields(row, name, department);
    // The copy is kept as the state before editing. ClearModified comes after the fields are
    // filled, so the values just shown count as unchanged.
    copy_.Assign(&row);
    editor_->ClearModified();
    editor_->UpdateCaption();
    return 0;
}

void ArrivalRowsList::AfterInsert() {
    if (editor_ != nullptr)
        editor_->ClearFields();
}

void ArrivalRowsList::AfterSave() {
    if (editor_ != nullptr)
        editor_->FocusFirstField();
}

// Needs an open editor, which the callers test. The row is cleared, takes the editor's fields and
// is completed by PrepareArrivalRow before it is written to the table's fields; row also goes back
// to the caller with the final values.
void ArrivalRowsList::WriteEditorRow(std::int32_t newList, COB1Ostorivi& row) {
    row.Clear();
    editor_->FieldsToRow(row);
    PrepareArrivalRow(row, copy_, newList, ReceivingToday());
    TDB1AOstorivi frame(TableForm.get());
    frame.WriteFields(&row);
}

TLPxSaaplist::TLPxSaaplist(QWidget* owner, TVEK1Database* database)
    : ArrivalRowsList(owner, database, kWindowId, QStringLiteral("Saapumislista")) {
    setObjectName(QStringLiteral("TLPxSaaplist"));
    MenuTVarastoon =
        ArrivalCommand(MenuTiedosto, QStringLiteral("MenuTVarastoon"), QStringLiteral("&Valitut tuotteet varastoon"),
                       QKeySequence(Qt::Key_F2), MenuTiedosto->actions().constFirst());
    ArrivalToolButton(TBCustom1, QStringLiteral("Tuotteet varastoon"));
    connect(MenuTVarastoon, &QAction::triggered, this, [this] { ReceiveSelected(); });
    connect(TBCustom1, &QAction::triggered, this, [this] { ReceiveSelected(); });
    // A null slot drops every connection from this signal to the window. Without it the base's own
    // delete would run beside DeleteArrivalClick on one click, and it has to come before the new
    // connection or that would be dropped as well.
    disconnect(MenuMPoista, &QAction::triggered, this, nullptr);
    connect(MenuMPoista, &QAction::triggered, this, [this] { DeleteArrivalClick(); });
    for (QAction* item : {TBLisaa, TBMuuta, MenuMLisaa, MenuMMuuta})
        item->setVisible(true);
    OpenTableForm();
    InitWindow();
}

void TLPxSaaplist::PrepareTable(const QString&) {
    TDB1ATilatriv frame(TableForm.get());
    frame.CreateTableIfMissing();
}

// Printing is offered first, while all the chosen rows are still in the list; any answer but yes
// just skips it and the receiving goes on.
void TLPxSaaplist::ReceiveSelected() {
    if (AskQuestion(kQuestionPrintArrivalList) == kResultYes)
        PrintSelected(nullptr);
    std::vector<store::Bookmark> marks;
    const std::vector<PurchaseRowKey> keys = ChosenKeys(&marks);
    const ReceivingOutcome outcome = ArrivalReceiving(Database).Receive(keys, ReceivingToday());
    // The received rows are taken to be the first ones of keys. With five chosen and three
    // received, the first three marks go and the fourth and fifth stay chosen.
    marks.erase(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(outcome.received.size()));
    KeepChosenRows(*this, marks);
    UpdateMenuState();
}

int TLPxSaaplist::SaveFromEditor() {
    // A new row takes its purchase order number before the save. The number stays in pendingList_
    // when the save fails, so the next try uses it again instead of taking another. If no number
    // can be taken, nothing is saved.
    if (IsNewRecord() == 1 && pendingList_ == 0 &&
        CDAO3Numesarj::TakeNextNumberInTransaction(NumberSeriesId::PurchaseOrder, pendingList_) != 0) {
        pendingList_ = 0;
        return 1;
    }
    store::Connection* connection = TableForm->connection();
    if (connection == nullptr)
        return 1;
    int result = 1;
    try {
        // The base save runs inside one transaction on the list's connection. An exception is
        // logged and becomes result 1, the same as any other failed save.
        result = WriteInOneTransaction(*connection, [this] { return ArrivalRowsList::SaveFromEditor(); });
    } catch (const std::exception& error) {
        qWarning("saving an arrival row failed: %s", error.what());
        result = 1;
    }
    // An empty Ostolista in the copy means the saved row was new, so its number is now used up and
    // the next new row must take its own.
    if (result == 0 && copy_.Ostolista == 0)
        pendingList_ = 0;
    return result;
}

int TLPxSaaplist::StoreEditorToRecord() {
    if (editor_ == nullptr)
        return 1;
    COB1Ostorivi row;
    WriteEditorRow(pendingList_, row);
    // The product's on-order quantity is adjusted by the change against the row as read, not by
    // the whole quantity, so saving a row again does not count it twice. No change leaves the
    // product alone.
    const double change = ArrivalOnOrderChange(row, copy_);
    if (change == 0)
        return 0;
    return CDAO1Tuotteet(Database).AddOnOrder(row.TuoteID, change);
}

void TLPxSaaplist::PrintSelected(QObject* sender) {
    PrintChosenRows(*this, sender);
}

void TLPxSaaplist::MenuTTulostaClick(QAction* sender) {
    PrintSelected(sender);
}

// Deletes the row under the cursor, not the chosen ones. DeleteArrival answers 0 on success, which
// is turned round into DeleteDone 1.
void TLPxSaaplist::DeleteArrivalClick() {
    if (IsEmpty())
        return;
    int answer = 0;
    {
        OwnWindowScope scope(this);
        answer = AskWarning(kWarningDeleting, windowTitle());
    }
    if (answer != kResultYes)
        return;
    const PurchaseRowKey key{static_cast<std::int32_t>(TableForm->FieldByName(QStringLiteral("Ostolista")).AsInteger()),
                             static_cast<std::int16_t>(TableForm->FieldByName(QStringLiteral("Ostorivi")).AsInteger())};
    DeleteDone = ArrivalReceiving(Database).DeleteArrival(key) == 0 ? 1 : 0;
    RefreshIfIdle();
    UpdateMenuState();
}

TLPxSapeihin::TLPxSapeihin(QWidget* owner, TVEK1Database* database)
    : ArrivalRowsList(owner, database, kWindowId, QStringLiteral("Saapumiset ilman hintaa")) {
    setObjectName(QStringLiteral("TLPxSapeihin"));
    // OpenEditor hands this to the editor it makes, so it must be set before a row is opened.
    QuantityEnabled = 0;
    // Taken before either command is added, so both go in front of the menu's original first item,
    // pricing above processing.
    QAction* first = MenuTiedosto->actions().constFirst();
    MenuTHaehinnat =
        ArrivalCommand(MenuTiedosto, QStringLiteral("MenuTHaehinnat"), QStringLiteral("&Hinnoittele valitut tuotteet"),
                       QKeySequence(Qt::SHIFT | Qt::Key_F2), first);
    MenuTViehinnat = ArrivalCommand(MenuTiedosto, QStringLiteral("MenuTViehinnat"),
                                    QStringLiteral("&Käsittele valitut tuotteet"), QKeySequence(Qt::Key_F2), first);
    ArrivalToolButton(TBCustom1, QStringLiteral("Käsittele tuotteet"));
    // Hyväksy follows the pick mode in every list, so pricing has a button of its own.
    TBLaskeHinnat =
        AddToolButton(ToolBarForm, QStringLiteral("TBLaskeHinnat"), QStringLiteral("Laske hinnat"), ToolIcon::Accept);
    ToolBarForm->insertAction(TBCustom1, TBLaskeHinnat);
    connect(MenuTHaehinnat, &QAction::triggered, this, [this] { PriceSelected(); });
    connect(TBLaskeHinnat, &QAction::triggered, this, [this] { PriceSelected(); });
    connect(MenuTViehinnat, &QAction::triggered, this, [this] { ProcessSelected(); });
    connect(TBCustom1, &QAction::triggered, this, [this] { ProcessSelected(); });
    // Rows come from receiving and leave by processing: they are only changed here.
    for (QAction* item : {TBLisaa, MenuMLisaa, MenuMPoista})
        item->setVisible(false);
    TBMuuta->setVisible(true);
    MenuMMuuta->setVisible(true);
    OpenTableForm();
    InitWindow();
}

// The list offers no command for adding rows, so there is no new list number to give and 0 is
// passed. Unlike the arrival list, the product's on-order quantity is not touched.
int TLPxSapeihin::StoreEditorToRecord() {
    if (editor_ == nullptr)
        return 1;
    COB1Ostorivi row;
    WriteEditorRow(0, row);
    return 0;
}

void TLPxSapeihin::PrepareTable(const QString&) {
    TDB1ASapeihin frame(TableForm.get());
    frame.CreateTableIfMissing();
}

// Works in steps, each of which can end the command: the price basis, the rate for basis 1, the
// pricing itself and last the extra costs. The basis and rate accepted are kept and offered as the
// starting values next time.
void TLPxSapeihin::PriceSelected() {
    {
        TUIP3Hintaval prompt(this, PriceBasisChosen);
        OwnWindowScope scope(this);
        if (prompt.exec() != kModalResultOk)
            return;
        PriceBasisChosen = prompt.ChosenBasis();
    }
    if (PriceBasisChosen == 1) {
        TUIP3Valkurssi prompt(this, RateChosen);
        OwnWindowScope scope(this);
        if (prompt.exec() != kModalResultOk)
            return;
        RateChosen = prompt.Rate();
    }
    // The keys are collected once and used for both pricing and extra costs, so the refresh in
    // between cannot change which rows are meant.
    const std::vector<PurchaseRowKey> keys = ChosenKeys();
    ArrivalPricing pricing(Database);
    const PricingOutcome outcome = pricing.PriceRows(
        keys, PriceBasisChosen == 1 ? PriceBasis::FactoryPrice : PriceBasis::PurchasePrice, RateChosen);
    RefreshIfIdle();
    if (outcome.failed)
        return;
    // The prices are already calculated here; cancelling this prompt only leaves out the extra
    // costs. The prompt stands outside the inner block because its fields are read after it has
    // closed.
    TUIP3Saapkust prompt(this, outcome.total);
    {
        OwnWindowScope scope(this);
        if (prompt.exec() != kModalResultOk)
            return;
    }
    pricing.SpreadExtraCosts(keys,
                             ExtraCostFactor(outcome.total, prompt.NumLisakust->Value(), prompt.NumAlvpros->Value()));
    RefreshIfIdle();
}

void TLPxSapeihin::ProcessSelected() {
    std::vector<store::Bookmark> marks;
    const std::vector<PurchaseRowKey> keys = ChosenKeys(&marks);
    const ProcessingOutcome outcome = ArrivalPricing(Database).ProcessRows(keys);
    // As in receiving, the processed rows are taken to be the first ones of keys: four chosen and
    // one processed leaves the last three chosen.
    marks.erase(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(outcome.processed.size()));
    KeepChosenRows(*this, marks);
    UpdateMenuState();
}

} // namespace orvel
