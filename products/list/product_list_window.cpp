/*
 * Shows the stock groups in one grid and the products of the current group in another, and runs
 * the commands on both. A new current row in the group grid leads to ShowGroupProducts, which
 * limits the shared cursor products_ to that group's key. The product grid, the card's save, the
 * searches and the menu states work on that one cursor, so wherever it stands decides what a
 * command acts on. Edits go through the product card and SaveProduct, copies, moves and group
 * deletion through store_, and RefreshProducts then rereads both tables. In pick mode the owner
 * gets a posted message and fetches the product itself.
 */
#include "products/list/product_list_window.h"

#include "core/message_catalogue.h"
#include "core/runs_at_start.h"
#include "core/settings_operating_conditions.h"
#include "core/settings_workstation.h"
#include "data/frames/older_database.h"
#include "data/products/product_dao.h"
#include "data/products/product_tables.h"
#include "data/session.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "products/card/product_card.h"
#include "products/list/group_number_search.h"
#include "products/list/product_list_columns.h"
#include "products/list/product_list_store.h"
#include "products/pricing/pricing_windows.h"
#include "products/product_serials.h"
#include "products/products_logging.h"
#include "products/stock_group_prompt.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace orvel {

namespace {

// The order the product cursor is opened in; the one-value range in ShowGroupProducts is a group
// key and has meaning only on this index.
const QString kGroupIndex = QStringLiteral("idxRyhma");

} // namespace

// The order matters: the panes and menus are built first because the later steps use their grids
// and actions, and the row-change handlers are connected only once products_ is open and store_
// exists.
TLPxTuotteet::TLPxTuotteet(QWidget* owner, TVEK1Database* database)
    : TVEKPXSplit(owner, WorkstationGroup().WarehouseAlias, database, ListWindowId::TLPxTuotteet),
      products_(std::make_unique<OlderTableCursor>()) {
    setObjectName(QStringLiteral("TLPxTuotteet"));
    WindowId = ListWindowId::TLPxTuotteet;
    RecordTitle = QStringLiteral("Tuote");
    setWindowTitle(QStringLiteral("Varastoryhmät"));
    AddGridColumn(PixelColumn(QStringLiteral("Ryhma"), QStringLiteral("Ryhmä"), 40));
    AddGridColumn(PixelColumn(QStringLiteral("Ryhmanimi"), QStringLiteral("Ryhmänimi"), 150));
    BuildProductPane();
    BuildMenus();
    BuildSearchAndShowMenus();
    OpenTableForm();
    // The frame works on the cursor it is given and does not own it. Session and database name are
    // set on the cursor before the frame creates a missing table, and the table must exist before
    // Open.
    productFrame_ = std::make_unique<TDB1ATuotteet>(products_.get());
    products_->SessionName = Database->VEKSession()->SessionName();
    products_->DatabaseName = WorkstationGroup().WarehouseAlias;
    productFrame_->CreateTableIfMissing();
    products_->SetIndexName(kGroupIndex);
    products_->Open();
    store_ = std::make_unique<ProductListStore>(Database);
    connect(DtsrcForm, &GridModel::currentRowChanged, this, [this] { ShowGroupProducts(); });
    connect(ProductSource, &GridModel::currentRowChanged, this, [this] { ShowProductInSatellites(); });
    GridForm->installEventFilter(this);
    ProductGrid->installEventFilter(this);
    // Row changes made while the group table was opening came before the connection above, so the
    // first group's products are shown by hand.
    ShowGroupProducts();
    InitWindow();
    // Wide enough for every product column beside the groups.
    resize(std::max(width(), 1040), std::max(height(), 480));
    // 250 for the groups and 790 for the products add up to the minimum width of 1040 set above.
    SplitForm->setSizes({250, 790});
}

// The model is a child object that Qt deletes only after this class's members are gone, so it must
// let go of the cursor first. The frame also points at the cursor and goes before it. An exception
// leaving a destructor would end the program, so a failed close is only logged.
TLPxTuotteet::~TLPxTuotteet() {
    ProductSource->SetCursor(nullptr);
    productFrame_.reset();
    if (products_->Active()) {
        try {
            products_->Close();
        } catch (...) {
            LogProductFailure("closing the product list", QStringLiteral("TUOTTEET"));
        }
    }
}

// Creates the group table when it is missing, through a short-lived frame over the base's
// TableForm. The alias name passed in is not used.
void TLPxTuotteet::PrepareTable(const QString&) {
    TDB1ATuoteryhma frame(TableForm.get());
    frame.CreateTableIfMissing();
}

void TLPxTuotteet::BuildProductPane() {
    auto* layout = new QVBoxLayout(DetailSection);
    layout->setContentsMargins(4, 4, 4, 4);
    ProductSource = new GridModel(this);
    ProductGrid = new DataGrid(DetailSection);
    ProductGrid->setObjectName(QStringLiteral("ProductGrid"));
    ProductGrid->SetGridModel(ProductSource);
    layout->addWidget(ProductGrid);

    // The columns get the address of pricing_, not a copy: SetCurrency and ShowGroupProducts
    // change its fields and a refresh then shows the new prices. pricing_ must therefore outlive
    // the use of the columns.
    ProductSource->SetColumns(ProductPaneColumns(&pricing_));
    ProductGrid->ApplyColumnWidths();
    connect(ProductGrid, &DataGrid::rowDoubleClicked, this, [this] {
        // In a picker a double click must not open the card; PickId is 0 only outside pick mode.
        if (PickId == 0)
            OpenProductEditor(0);
    });
}

void TLPxTuotteet::BuildMenus() {
    MenuMLisaa->setText(QStringLiteral("&Lisää tuote"));
    MenuMLisaa->setShortcut(QKeySequence(Qt::Key_Insert));
    MenuMMuuta->setText(QStringLiteral("&Muuta tuotetta"));
    MenuMPoista->setText(QStringLiteral("&Poista tuote"));
    // The product items open the product card whichever pane has the focus;
    // only the toolbar's "Uusi" and "Muuta" follow the focused pane.
    disconnect(MenuMLisaa, nullptr, this, nullptr);
    disconnect(MenuMMuuta, nullptr, this, nullptr);
    connect(MenuMLisaa, &QAction::triggered, this, [this] { OpenProductEditor(1); });
    connect(MenuMMuuta, &QAction::triggered, this, [this] { OpenProductEditor(0); });
    // Deleting from this menu also concerns the product whichever pane has the focus. Without the
    // disconnect, a handler already connected to this window would run beside DeleteProductClick.
    disconnect(MenuMPoista, nullptr, this, nullptr);
    connect(MenuMPoista, &QAction::triggered, this, [this] { DeleteProductClick(); });

    MenuKopio = new QMenu(QStringLiteral("&Kopio / siirrä tuote"), this);
    MenuKopio->setObjectName(QStringLiteral("MenuKopio"));
    MenuMuokkaa->insertMenu(MenuMPoista, MenuKopio);
    MenuKopioTuote =
        AddMenuItem(MenuKopio, QStringLiteral("MenuKopioTuote"), QStringLiteral("&Kopio tuote toiseen ryhmään"));
    MenuKopioRyhma = AddMenuItem(MenuKopio, QStringLiteral("MenuKopioRyhma"),
                                 QStringLiteral("K&opio ryhmän kaikki tuotteet toiseen ryhmään"));
    MenuSiirraTuote =
        AddMenuItem(MenuKopio, QStringLiteral("MenuSiirraTuote"), QStringLiteral("&Siirrä tuote toiseen ryhmään"));
    MenuSiirraRyhma = AddMenuItem(MenuKopio, QStringLiteral("MenuSiirraRyhma"),
                                  QStringLiteral("Siirrä &ryhmän kaikki tuotteet toiseen  ryhmään"));
    MenuPoistaRyhma = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuPoistaRyhma"), QStringLiteral("P&oista ryhmä"));
    connect(MenuKopioTuote, &QAction::triggered, this, [this] { CopyProductClick(); });
    connect(MenuKopioRyhma, &QAction::triggered, this, [this] { CopyGroupClick(); });
    connect(MenuSiirraTuote, &QAction::triggered, this, [this] { MoveProductClick(); });
    connect(MenuSiirraRyhma, &QAction::triggered, this, [this] { MoveGroupClick(); });
    connect(MenuPoistaRyhma, &QAction::triggered, this, [this] { DeleteGroupClick(); });

    QMenu* search = MenuHae;
    MenuHaeNumero = AddMenuItem(search, QStringLiteral("MenuHaeNumero"), QStringLiteral("&Tuotenumero ryhmästä"),
                                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F));
    MenuHaeNimi = AddMenuItem(search, QStringLiteral("MenuHaeNimi"), QStringLiteral("T&uotenimi ryhmästä"));
    connect(MenuHaeNumero, &QAction::triggered, this, [this] {
        // A search started from the menu begins with an empty prompt; SearchSeed would otherwise
        // put earlier text into it.
        SearchSeed.clear();
        SearchByCode();
    });
    connect(MenuHaeNimi, &QAction::triggered, this, [this] {
        SearchSeed.clear();
        SearchByName();
    });

    TBPoimi = TBCustom2;
    TBPoimi->setObjectName(QStringLiteral("TBPoimi"));
    TBPoimi->setText(QStringLiteral("Poimi"));
    TBPoimi->setToolTip(QStringLiteral("Poimi"));
    connect(TBPoimi, &QAction::triggered, this, [this] { PoimiClick(); });
}

// Reads the row the group cursor stands on afresh at each call, so nothing here goes stale when
// the group is edited. Callers must handle the empty result, which also covers a failed read.
std::optional<StockGroupValues> TLPxTuotteet::CurrentGroup() const {
    if (!TableForm->Active() || TableForm->IsEmpty())
        return std::nullopt;
    TDB1ATuoteryhma frame(TableForm.get());
    COB1Tuoteryhma group;
    if (frame.ReadInto(&group) != 0)
        return std::nullopt; // ReadInto has logged why
    // Only the plain values are copied out; the record object they were read into ends with this
    // function.
    return static_cast<const StockGroupValues&>(group);
}

QString TLPxTuotteet::CurrentGroupKey() const {
    const std::optional<StockGroupValues> group = CurrentGroup();
    return group ? group->Ryhmaindex : QString();
}

// Ties the product pane to the current group. It may be called repeatedly for the same group, as
// PositionOn does after the row change may already have called it, since the second call stops at
// the key comparison. With no readable group the key is empty and the VAT code 0.
void TLPxTuotteet::ShowGroupProducts() {
    const std::optional<StockGroupValues> group = CurrentGroup();
    const QString key = group ? group->Ryhmaindex : QString();
    // The prices shown carry the VAT of the group the products belong to.
    pricing_.groupVatCode = group ? group->Alvkoodi : 0;
    // Both conditions are needed. After RefreshProducts shownGroup_ is empty, and so is the key
    // when there is no group; the two match, but the cancelled range still lets the work go on.
    if (key == shownGroup_ && products_->RangeActive())
        return;
    shownGroup_ = key;
    // A range on the group index: the grid pages through the group's rows
    // only, whatever the size of the whole table.
    products_->SetRange({key}, {key});
    // Attaching the cursor refreshes the grid already; a second refresh
    // would estimate the group's rows and place the current row again.
    if (ProductSource->cursor() != products_.get())
        ProductSource->SetCursor(products_.get());
    else
        ProductSource->Refresh();
    // The new group may have no products, which switches the product commands off.
    UpdateProductMenus();
}

// Rereads the groups first, because the product range is derived from the current group row.
// Clearing shownGroup_ and cancelling the range defeat the shortcut in ShowGroupProducts, which
// would otherwise keep the old rows for an unchanged key. A StoreError is logged and goes no
// further, so callers do not learn of it.
void TLPxTuotteet::RefreshProducts() {
    try {
        TableForm->Refresh();
        ReloadRows();
        shownGroup_.clear();
        products_->CancelRange();
        ShowGroupProducts();
    } catch (const store::StoreError& error) {
        qCWarning(lcProducts) << "refreshing the product list failed:" << error.message();
    }
}

// Must run after whatever changes its inputs: the rows of either table, the focused pane or the
// pick mode. Commands on products need a product row, while adding a product needs only a group to
// put it in.
void TLPxTuotteet::UpdateProductMenus() {
    const bool groups = !TableForm->IsEmpty();
    const bool products = products_->Active() && !products_->IsEmpty();
    MenuMLisaa->setEnabled(groups);
    // "Uusi" adds a group while the group pane has the focus: the first group
    // of a new data set is added so too.
    TBLisaa->setEnabled(groups || GroupPaneFocused());
    for (QAction* item :
         {MenuMMuuta, MenuMPoista, MenuHaeNumero, MenuHaeNimi, MenuHaeNumeroKaikista, MenuHaeNimiKaikista,
          MenuHaeViivakoodi, MenuKopioTuote, MenuSiirraTuote, MenuKopioRyhma, MenuSiirraRyhma, MenuNHintaikkuna,
          MenuNToimittajat, MenuNLisatekstit, MenuNSarjano, MenuNMateriaalit})
        item->setEnabled(products);
    // The serial search is a window of the reports; until one is installed its item stays off.
    MenuNSarjano->setEnabled(products && ProductSerialSearchAvailable());
    MenuMuutaRyhmaa->setEnabled(groups);
    MenuPoistaRyhma->setEnabled(groups);
    // The toolbar and the print commands act on the pane that has the focus.
    const bool rows = ProductGrid->hasFocus() ? products : groups;
    for (QAction* item : {TBMuuta, MenuTEsikatselu, MenuTTulosta, TBTulosta})
        item->setEnabled(rows);
    if (PickId != 0) {
        MenuHyvaksy->setEnabled(products);
        TBHyvaksy->setEnabled(products);
    }
}

// Builds a new object from the cursor's row, owned by the caller; null when the table is closed or
// the group has no products.
std::unique_ptr<COB1Tuotteet> TLPxTuotteet::CurrentProduct() {
    if (!products_->Active() || products_->IsEmpty())
        return nullptr;
    return CDAO1Tuotteet::ProductFromTableRow(products_.get());
}

std::unique_ptr<COB1Tuotteet> TLPxTuotteet::GetSelectedProduct() {
    if (PickId == 0 && !ProductGrid->hasFocus())
        return nullptr;
    return CurrentProduct();
}

bool TLPxTuotteet::ProductRowSelected() const {
    return ProductSource->IsRowSelected(ProductSource->CurrentRow());
}

// multiSelect turns on picking one product after another: it shows the Poimi button, lets the +
// key pick, and makes TakePickedProduct mark the row.
void TLPxTuotteet::SetPickMode(int pickCode, bool multiSelect) {
    TVEKFormdb::SetPickMode(1, pickCode);
    multiPick_ = multiSelect;
    ProductSource->SetMultiSelect(multiSelect);
    TBPoimi->setVisible(multiSelect);
    ArrangeToolbars();
    UpdateProductMenus();
}

// Moves the group cursor, then the grid, then the product range, and only then looks for the
// number, since that search works within the shown group. An empty or unknown group key leaves the
// list where it was; an empty number stops at the group.
void TLPxTuotteet::PositionOn(const QString& groupKey, const QString& number) {
    if (groupKey.isEmpty())
        return;
    if (!TableForm->FindKey({groupKey}))
        return;
    FollowTable();
    ShowGroupProducts();
    if (number.isEmpty())
        return;
    ProductGrid->setFocus();
    ShowNumberInGroup(*products_, *ProductSource, shownGroup_, number);
}

void TLPxTuotteet::SetCurrency(const QString& code, double factor) {
    pricing_.currencyCode = code;
    pricing_.currencyFactor = factor;
    ProductSource->Refresh();
}

void TLPxTuotteet::ShowList() {
    show();
    raise();
    activateWindow();
    ProductGrid->setFocus();
}

// In multi-pick mode the row is marked as it is handed over, not when the user asks for it. The
// mark draws it as picked and makes PoimiClick ignore it from then on.
std::unique_ptr<COB1Tuotteet> TLPxTuotteet::TakePickedProduct() {
    auto product = CurrentProduct();
    if (product && multiPick_)
        ProductSource->SelectRow(ProductSource->CurrentRow());
    return product;
}

// Undoes the mark of TakePickedProduct, so the product can be picked again. It works on the
// current row, so the list must still stand on the product that was taken.
void TLPxTuotteet::DropPickedRow() {
    if (ProductRowSelected())
        ProductSource->UnselectRow(ProductSource->CurrentRow());
}

// The scope lasts from the call with true to the call with false, unlike the prompts here, whose
// scope ends with the function. The member keeps it alive between the two calls.
void TLPxTuotteet::HoldOpen(bool held) {
    if (held)
        heldOpen_ = std::make_unique<OwnWindowScope>(this);
    else
        heldOpen_.reset();
}

void TLPxTuotteet::PoimiClick() {
    if (!multiPick_ || products_->IsEmpty() || ProductRowSelected())
        return;
    // The message carries only the pick code; the owner asks for the product with
    // TakePickedProduct when it handles the message.
    PostWindowMessage(owner(), UM_PRODUCTPICKED, PickId);
}

// Enter opens the card only outside pick mode; in a picker it passes on to the base class, as does
// a + without multi-pick.
bool TLPxTuotteet::FormKeyDown(QKeyEvent* key) {
    if (multiPick_ && key->key() == Qt::Key_Plus && ProductGrid->hasFocus()) {
        PoimiClick();
        return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && ProductGrid->hasFocus() && PickId == 0) {
        OpenProductEditor(0);
        return true;
    }
    return TVEKPXSplit::FormKeyDown(key);
}

void TLPxTuotteet::OpenEditor(std::uint8_t isNew) {
    if (GroupPaneFocused())
        OpenGroupEditor(isNew);
    else
        OpenProductEditor(isNew);
}

bool TLPxTuotteet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == GridForm || watched == ProductGrid)) {
        // The caption and the navigator follow the pane the user works in.
        const bool products = watched == ProductGrid;
        setWindowTitle(products ? QStringLiteral("Tuotteet") : QStringLiteral("Varastoryhmät"));
        // The toolbar and print items depend on which grid has the focus, so they are set again at
        // each change of pane. The event itself still goes on to the base class.
        UpdateProductMenus();
    }
    return TVEKPXSplit::eventFilter(watched, event);
}

// Runs the card from opening to closing; isNew 0 edits the current product, other values add one.
// An open card, an empty group list or, for an edit, an empty product list ends the call at once.
// card_ points at a local object and is set only while this function runs; SaveFromEditor and
// IsRefreshBlocked rely on it.
void TLPxTuotteet::OpenProductEditor(std::uint8_t isNew) {
    if (card_ != nullptr || TableForm->IsEmpty())
        return;
    if (isNew == 0 && products_->IsEmpty())
        return;
    TDB1ATuoteryhma groupFrame(TableForm.get());
    // The group is kept for the whole life of the card, so SaveProduct stores into the group the
    // card was opened for.
    cardGroup_ = std::make_unique<COB1Tuoteryhma>();
    if (groupFrame.ReadInto(cardGroup_.get()) != 0)
        return;
    ProductGrid->setFocus();
    // Holds the product as stored, for SaveProduct to compare with. For a new product it stays
    // empty.
    current_ = std::make_unique<COB1Tuotteet>();
    TEPxTuotteet card(this, *cardGroup_, isNew);
    card_ = &card;
    bool show = true;
    if (isNew != 0) {
        card.UpdateCaption();
    } else if (productFrame_->EditReadInto(current_.get()) == 0) {
        card.ObjectToFields(*current_);
        card.ShowPrices(*current_);
        card.ResetCard(0);
        // Comes after the fields are filled, so that filling them does not count as the user's
        // change.
        card.ClearModified();
        card.UpdateCaption();
    } else {
        show = false;
    }
    if (show) {
        OwnWindowScope scope(this);
        card.exec();
    }
    // A card closed without saving, or after a save that took the row again, can leave the cursor
    // in edit or insert state; that must end before the list is reread.
    if (products_->State() == store::CursorState::Edit || products_->State() == store::CursorState::Insert)
        products_->Cancel();
    card_ = nullptr;
    RefreshProducts();
}

// While the card is open a save means the product; otherwise it is the base class's save for the
// group.
int TLPxTuotteet::SaveFromEditor() {
    if (card_ == nullptr)
        return TVEKPXSplit::SaveFromEditor();
    return SaveProduct();
}

// Returns 0 when the product is stored and 1 when it is refused or the write fails; the card and
// its contents then stay for another try.
int TLPxTuotteet::SaveProduct() {
    const bool isNew = card_->GetNewMode() != 0;
    const QString groupKey = cardGroup_->Ryhmaindex;
    const QString number = card_->EditTuotenumero->text().trimmed().toUpper();
    // An edited product's own row holds its number, so the check runs only when the number has
    // changed. The typed text is trimmed and upper-cased first: " ab12" becomes "AB12" and equals
    // a stored AB12, so no check is made.
    if ((isNew || number != current_->Tuoteindex) && store_->NumberTaken(groupKey, number)) {
        ShowErrorMessage(kErrorAlreadyExists);
        return 1;
    }
    COB1Tuotteet product;
    card_->FieldsToObject(product);
    // An edited product keeps its id. A new one, or a stored one whose id is 0, gets the next free
    // id, and only after the number check, so a refused number uses none up.
    product.TuoteID = (!isNew && current_->TuoteID != 0) ? current_->TuoteID : store_->NextProductId();
    product.Tuoteindex = number;
    product.Ryhmaindex = groupKey;
    // These values come from the stored product and are set after FieldsToObject, so they win over
    // what the card gives. For a new product current_ is empty and they get its defaults.
    product.Resepti = current_->Resepti;
    product.Reseptitoim = current_->Reseptitoim;
    product.HasSalesTexts = current_->HasSalesTexts;
    product.HasPurchaseTexts = current_->HasPurchaseTexts;
    product.HasSuppliers = current_->HasSuppliers;
    product.ExtraFlag = 0;
    const int result = isNew ? productFrame_->AppendObject(&product) : productFrame_->UpdateObject(&product, 1);
    if (result != 0)
        return 1;
    if (isNew) {
        // The card stays open for the next new product, which must start from an empty record and
        // not inherit values from the one just stored.
        current_ = std::make_unique<COB1Tuotteet>();
        card_->ClearFields();
    } else {
        // The next save compares with what is now stored. After a change from A1 to B2, saving
        // again finds B2 unchanged and does not report it as taken.
        current_ = std::make_unique<COB1Tuotteet>(&product);
        // The card stays open: the row is taken for the next save again.
        productFrame_->VEKTable->Refresh();
    }
    card_->FocusFirstField();
    return 0;
}

void TLPxTuotteet::SearchByCode() {
    if (GroupPaneFocused()) {
        SearchGroup();
        return;
    }
    QString text = SearchSeed;
    // The seed is used once: it is cleared before the prompt opens, so even a cancelled search
    // leaves nothing for the next one.
    SearchSeed.clear();
    if (!RunSearchPrompt(this, QStringLiteral("Haetaan tuotenumeroa ryhmästä"), QStringLiteral("Anna tuotenumero"),
                         static_cast<std::uint16_t>(OperatingConditionGroup().ProductNumberLength), text, 1) ||
        text.isEmpty())
        return;
    ShowNumberInGroup(*products_, *ProductSource, shownGroup_, text);
    ProductGrid->setFocus();
}

void TLPxTuotteet::SearchByName() {
    if (GroupPaneFocused()) {
        SearchGroup();
        return;
    }
    QString text = SearchSeed;
    SearchSeed.clear();
    if (!RunSearchPrompt(this, QStringLiteral("Haetaan tuotenimeä ryhmästä"), QStringLiteral("Anna tuotenimi"),
                         static_cast<std::uint16_t>(OperatingConditionGroup().ProductNameLength), text, 1) ||
        text.isEmpty())
        return;
    products_->Locate(QStringLiteral("Tuotenimi"), {text}, store::LocateOptions{true, true});
    // The search moved the cursor directly, so the grid has to be brought to the cursor's row.
    ProductSource->SyncFromCursor();
    ProductGrid->setFocus();
}

// Fills target only when it comes in empty; a given group skips the prompt. False means cancelled
// or left blank, and the caller must then do nothing. A cancelled prompt keeps the earlier
// lastTarget_, which is offered again next time.
bool TLPxTuotteet::AskTargetGroup(QString& target) {
    if (!target.isEmpty())
        return true;
    TUIP3Varryhma prompt(this);
    prompt.EditRyhma->setText(lastTarget_);
    OwnWindowScope scope(this);
    if (prompt.exec() != QDialog::Accepted)
        return false;
    lastTarget_ = prompt.EditRyhma->text().trimmed();
    target = lastTarget_;
    return !target.isEmpty();
}

// The result travels as an int because the header only forward-declares ProductListStore and so
// cannot name its nested enum. The list is refreshed even after a refusal.
void TLPxTuotteet::ReportTransfer(int result, const QString& target, const QStringList& clashes) {
    const QString text = TransferMessage(static_cast<ProductListStore::Transfer>(result), target, clashes);
    if (!text.isEmpty())
        ShowErrorMessage(kTextOnly, text);
    RefreshProducts();
}

// The product is read before the prompt, so the row current at the click is the one copied.
void TLPxTuotteet::CopyProductClick(const QString& given) {
    QString target = given;
    auto product = CurrentProduct();
    if (!product || !AskTargetGroup(target))
        return;
    const auto result = store_->CopyProduct(*product, target);
    const QStringList clashes =
        result == ProductListStore::Transfer::NumberTaken ? QStringList{product->Tuoteindex} : QStringList{};
    // A taken number is reported the way a group transfer reports it, as Done with a list of
    // clashes: if A1 is taken, the message is made from Done and the list holding A1.
    ReportTransfer(
        static_cast<int>(result == ProductListStore::Transfer::NumberTaken ? ProductListStore::Transfer::Done : result),
        target, clashes);
}

// Unlike a copy, a move hands over only the product's id; the product read here also supplies the
// number for a clash.
void TLPxTuotteet::MoveProductClick(const QString& given) {
    QString target = given;
    auto product = CurrentProduct();
    if (!product || !AskTargetGroup(target))
        return;
    const auto result = store_->MoveProduct(product->TuoteID, target);
    const QStringList clashes =
        result == ProductListStore::Transfer::NumberTaken ? QStringList{product->Tuoteindex} : QStringList{};
    ReportTransfer(
        static_cast<int>(result == ProductListStore::Transfer::NumberTaken ? ProductListStore::Transfer::Done : result),
        target, clashes);
}

// An empty key means there is no readable group, so the user is not asked for a target.
void TLPxTuotteet::CopyGroupClick(const QString& given) {
    QString target = given;
    if (CurrentGroupKey().isEmpty() || !AskTargetGroup(target))
        return;
    const auto transfer = store_->CopyGroupProducts(CurrentGroupKey(), target);
    ReportTransfer(static_cast<int>(transfer.result), target, transfer.clashes);
}

void TLPxTuotteet::MoveGroupClick(const QString& given) {
    QString target = given;
    if (CurrentGroupKey().isEmpty() || !AskTargetGroup(target))
        return;
    const auto transfer = store_->MoveGroupProducts(CurrentGroupKey(), target);
    ReportTransfer(static_cast<int>(transfer.result), target, transfer.clashes);
}

void TLPxTuotteet::DeleteProductClick() {
    if (products_->IsEmpty())
        return;
    if (AskWarning(kWarningDeleteProduct) != kResultYes)
        return;
    // Deletes the row the cursor stands on; a result other than 0 is a failure. The list is
    // refreshed either way, so it shows what the table really holds.
    if (productFrame_->DeleteRecord() != 0)
        ShowErrorMessage(kTextOnly, QStringLiteral("Tuotetiedot eivät päivittyneet"));
    RefreshProducts();
}

void TLPxTuotteet::DeleteGroupClick() {
    // The key is taken before the questions, so the answer applies to the group that was current
    // at the click.
    const QString key = CurrentGroupKey();
    if (key.isEmpty())
        return;
    // The same question is put twice on purpose, since the group's products go with it; a first
    // answer other than yes skips the second.
    if (AskWarning(kWarningDeleteStockGroup) != kResultYes || AskWarning(kWarningDeleteStockGroup) != kResultYes)
        return;
    if (store_->DeleteGroup(key) != 0)
        ShowErrorMessage(kTextOnly, QStringLiteral("Tuotetiedot eivät päivittyneet"));
    RefreshProducts();
}

QWidget* BuildProductListPicker(QWidget* owner) {
    return new TLPxTuotteet(owner, GetSession()->GetParadoxDatabase1());
}

ORVEL_RUNS_AT_START void RegisterProductListWindows() {
    RegisterMenuWindow<TLPxTuotteet>(ListWindowId::TLPxTuotteet);
    RegisterMenuWindow<TUIP3Hinnoit>(ListWindowId::TUIP3Hinnoit);
    RegisterMenuWindow<TUIP3Hintaset>(ListWindowId::TUIP3Hintaset);
    // The builder uses only the owner from the request. Pick mode, position and currency are set
    // afterwards through the ProductListPicker calls.
    SetPickerBuilder(PickerKind::Product,
                     [](const PickerRequest& request) { return BuildProductListPicker(request.owner); });
}

} // namespace orvel
