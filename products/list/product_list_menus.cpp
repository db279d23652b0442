// The product list's group editor, its searches over all products, the
// windows of the current product and the printing of the product grid.
#include "products/list/product_list_window.h"

#include "core/message_catalogue.h"
#include "core/settings_operating_conditions.h"
#include "data/frames/older_database.h"
#include "data/products/material_objects.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "platform/store/store_error.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "products/extras/product_extra_panes.h"
#include "products/list/product_list_store.h"
#include "products/materials/product_materials.h"
#include "products/product_browser.h"
#include "products/product_info_window.h"
#include "products/product_search_window.h"
#include "products/product_serials.h"
#include "products/products_logging.h"
#include "products/stock_group_editor.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <typeinfo>

namespace orvel {

namespace {

constexpr int kSearchedBarcodeLength = 24;
constexpr int kSerialTextLength = 79;

} // namespace

// Adds this window's items to menus the base has made: MenuMuokkaa, MenuHae, MenuPoistaRyhma,
// MenuHHae and MenuHaeNumero must exist by now, since they are changed here or serve as insertion
// points.
void TLPxTuotteet::BuildSearchAndShowMenus() {
    MenuLisaaRyhma = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuLisaaRyhma"), QStringLiteral("Lisää &ryhmä"),
                                 QKeySequence(Qt::CTRL | Qt::Key_Insert));
    MenuMuutaRyhmaa = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMuutaRyhmaa"), QStringLiteral("M&uuta ryhmää"),
                                  QKeySequence(Qt::CTRL | Qt::Key_F9));
    // Both go in front of the delete item, in call order: add, change, delete.
    // QWidget::insertAction moves an action that the menu already holds, so neither appears twice.
    MenuMuokkaa->insertAction(MenuPoistaRyhma, MenuLisaaRyhma);
    MenuMuokkaa->insertAction(MenuPoistaRyhma, MenuMuutaRyhmaa);
    connect(MenuLisaaRyhma, &QAction::triggered, this, [this] { OpenGroupEditor(1); });
    connect(MenuMuutaRyhmaa, &QAction::triggered, this, [this] { OpenGroupEditor(0); });

    // The base's Hae item becomes the group search; the product searches follow.
    MenuHHae->setText(QStringLiteral("&Ryhmä"));
    // Ctrl+F belongs to "&Hae tuote" here; the toolbar's Hae still searches the focused pane.
    MenuHHae->setShortcut(QKeySequence());
    // Drops the item's connections to this window before the new one is made; otherwise one click
    // would run the earlier handler as well as SearchGroup.
    disconnect(MenuHHae, nullptr, this, nullptr);
    connect(MenuHHae, &QAction::triggered, this, [this] { SearchGroup(); });
    // A second name for the same action, not a new item: a change made through either pointer
    // shows in both.
    MenuHaeRyhma = MenuHHae;
    MenuHaeTuote = AddMenuItem(MenuHae, QStringLiteral("MenuHaeTuote"), QStringLiteral("&Hae tuote"),
                               QKeySequence(Qt::CTRL | Qt::Key_F));
    MenuHae->insertAction(MenuHaeNumero, MenuHaeTuote);
    MenuHaeNumeroKaikista =
        AddMenuItem(MenuHae, QStringLiteral("MenuHaeNumeroKaikista"), QStringLiteral("Tuote&numero kaikista"));
    MenuHaeNimiKaikista =
        AddMenuItem(MenuHae, QStringLiteral("MenuHaeNimiKaikista"), QStringLiteral("Tuot&enimi kaikista"));
    MenuHaeViivakoodi = AddMenuItem(MenuHae, QStringLiteral("MenuHaeViivakoodi"), QStringLiteral("&Viivakoodi"));
    connect(MenuHaeTuote, &QAction::triggered, this, [this] { MenuHaeTuoteClick(); });
    connect(MenuHaeNumeroKaikista, &QAction::triggered, this, [this] { SearchAllByNumber(); });
    connect(MenuHaeNimiKaikista, &QAction::triggered, this, [this] { SearchAllByName(); });
    connect(MenuHaeViivakoodi, &QAction::triggered, this, [this] { SearchAllByBarcode(); });

    MenuNayta = new QMenu(QStringLiteral("&Näytä"), this);
    MenuNayta->setObjectName(QStringLiteral("MenuNayta"));
    // Puts Näytä right after Hae, with insertMenu able only to insert before. From A, Hae, B the
    // steps give A, Näytä, Hae, B, then A, Näytä, B, then A, Hae, Näytä, B.
    menuBar()->insertMenu(MenuHae->menuAction(), MenuNayta);
    menuBar()->removeAction(MenuHae->menuAction());
    menuBar()->insertMenu(MenuNayta->menuAction(), MenuHae);
    MenuNHintaikkuna = AddMenuItem(MenuNayta, QStringLiteral("MenuNHintaikkuna"), QStringLiteral("&Hintaikkuna"),
                                   QKeySequence(Qt::CTRL | Qt::Key_H));
    MenuNToimittajat =
        AddMenuItem(MenuNayta, QStringLiteral("MenuNToimittajat"), QStringLiteral("&Tuotteen toimittajat"));
    MenuNLisatekstit =
        AddMenuItem(MenuNayta, QStringLiteral("MenuNLisatekstit"), QStringLiteral("T&uotteen lisätekstit"));
    MenuNSarjano =
        AddMenuItem(MenuNayta, QStringLiteral("MenuNSarjano"), QStringLiteral("&Sarjanumero kommenttiriviltä"));
    MenuNMateriaalit = AddMenuItem(MenuNayta, QStringLiteral("MenuNMateriaalit"), QStringLiteral("Materiaalit"));
    connect(MenuNHintaikkuna, &QAction::triggered, this, [this] { MenuHintaikkunaClick(); });
    connect(MenuNToimittajat, &QAction::triggered, this, [this] { MenuToimittajatClick(); });
    connect(MenuNLisatekstit, &QAction::triggered, this, [this] { MenuLisatekstitClick(); });
    connect(MenuNSarjano, &QAction::triggered, this, [this] { MenuSarjanoClick(); });
    connect(MenuNMateriaalit, &QAction::triggered, this, [this] { MenuMateriaalitClick(); });
}

bool TLPxTuotteet::GroupPaneFocused() const {
    return GridForm->hasFocus();
}

// ---- the group editor

void TLPxTuotteet::OpenGroupEditor(std::uint8_t isNew) {
    // One editor at a time: an open group editor or product card blocks a second.
    if (groupEditor_ != nullptr || card_ != nullptr)
        return;
    if (isNew == 0 && TableForm->IsEmpty())
        return;
    GridForm->setFocus();
    TEPxVarryhma editor(this, isNew);
    groupEditor_ = &editor;
    groupEditorNew_ = isNew;
    // The key as it was before editing. StoreEditorToRecord compares with it to notice a rename,
    // and AfterSave uses it to find the products to bring along; a new group has none.
    editedGroupKey_ = isNew != 0 ? QString() : CurrentGroupKey();
    if (isNew != 0)
        editor.ClearFields();
    RunEditor(editor, isNew);
    groupEditor_ = nullptr;
    RefreshProducts();
}

// Fills the editor from the table's current row. Returns 0 when done, and 1 when no editor is open
// or the row could not be read, in which case the fields stay as they were.
int TLPxTuotteet::ShowRecordInEditor() {
    if (groupEditor_ == nullptr)
        return 1;
    TDB1ATuoteryhma frame(TableForm.get());
    COB1Tuoteryhma group;
    if (frame.ReadInto(&group) != 0)
        return 1;
    editedGroupKey_ = group.Ryhmaindex;
    groupEditor_->GroupToFields(group);
    // After the fields are filled, so that loading a row does not count as the user's edit.
    groupEditor_->ClearModified();
    groupEditor_->UpdateCaption();
    return 0;
}

// Takes the editor's fields into the table's record, returning 0 on success and 1 when the save
// must not go on. For an existing group the row is read first and the fields are laid over it.
int TLPxTuotteet::StoreEditorToRecord() {
    if (groupEditor_ == nullptr)
        return 1;
    TDB1ATuoteryhma frame(TableForm.get());
    COB1Tuoteryhma group;
    // Katepros and Ostoalvtili are not on the editor: they keep what the row holds.
    if (groupEditorNew_ == 0 && frame.ReadInto(&group) != 0)
        return 1;
    groupEditor_->FieldsToGroup(group);
    // The key is derived from the group code just taken from the editor, so the two cannot drift
    // apart.
    group.Ryhmaindex = StockGroupKey(group.Ryhma);
    const QString oldKey = groupEditorNew_ != 0 ? QString() : editedGroupKey_;
    // An unchanged key is not looked up, since the group would find itself and be refused.
    // Changing group A to B looks up B; a new group has an empty old key, so its key is looked up
    // whenever it is not empty.
    if (group.Ryhmaindex != oldKey && store_->GroupExists(group.Ryhmaindex)) {
        ShowErrorMessage(kErrorAlreadyExists);
        return 1;
    }
    frame.WriteFields(&group);
    return 0;
}

std::uint8_t TLPxTuotteet::IsNewRecord() {
    return groupEditor_ != nullptr ? groupEditorNew_ : 0;
}

void TLPxTuotteet::AfterInsert() {
    if (groupEditor_ != nullptr)
        groupEditor_->ClearFields();
}

// Runs after the group row is stored, when CurrentGroupKey gives the new key while editedGroupKey_
// still holds the old one. If they differ on an existing group, the products are moved over and
// the product pane is loaded again.
void TLPxTuotteet::AfterSave() {
    if (groupEditor_ == nullptr)
        return;
    const QString newKey = CurrentGroupKey();
    if (groupEditorNew_ == 0 && !editedGroupKey_.isEmpty() && newKey != editedGroupKey_) {
        // The products go with their group to its new key.
        const auto moved = store_->MoveGroupProducts(editedGroupKey_, newKey);
        // Empty when all products moved; otherwise it tells of the failure or lists the numbers
        // the new key already had, whose products stay under the old key.
        const QString text = TransferMessage(moved.result, newKey, moved.clashes);
        if (!text.isEmpty())
            ShowErrorMessage(kTextOnly, text);
        // The new key becomes the starting point, so a second save in the same editor does not
        // move the products again.
        editedGroupKey_ = newKey;
        shownGroup_.clear();
        ShowGroupProducts();
    }
    groupEditor_->FocusFirstField();
}

// ---- searches

void TLPxTuotteet::SearchGroup() {
    // The seed is used once: it is cleared at once, so that a cancelled prompt does not leave it
    // for the next search.
    QString text = SearchSeed;
    SearchSeed.clear();
    if (!RunSearchPrompt(this, QStringLiteral("Haetaan varasroryhmä"), QStringLiteral("Anna varastoryhma"), 4, text,
                         1) ||
        text.isEmpty())
        return;
    TableForm->Locate(QStringLiteral("Ryhmaindex"), {text}, store::LocateOptions{true, true});
    // Both panes are brought in line with the table whether or not Locate found a group.
    FollowTable();
    ShowGroupProducts();
    GridForm->setFocus();
}

// Shared by the three searches over all products: asks for the text, opens the price window
// ordered by the given key, seeks the nearest row and, if the user accepts, puts the list on the
// product chosen there. A cancelled prompt, an empty text or a cancelled window leaves the list
// where it was.
void TLPxTuotteet::SearchAllProducts(const QString& caption, const QString& label, int maxLength, ProductKeyKind key,
                                     bool upperCase) {
    SearchSeed.clear();
    QString text;
    if (!RunSearchPrompt(this, caption, label, static_cast<std::uint16_t>(maxLength), text, 1) || text.isEmpty())
        return;
    std::unique_ptr<TUIP3Tuotetieto> window;
    try {
        window = std::make_unique<TUIP3Tuotetieto>(this, 1, key, 99, Database);
    } catch (...) {
        // The table frame has shown why the products could not be opened.
        LogProductFailure("opening the price window", QStringLiteral("TUOTTEET"));
        return;
    }
    // Only the number search asks for upper case, to match the upper-case form in which product
    // numbers are indexed; names and barcodes are sought as typed.
    window->LocateByKey(upperCase ? text.toUpper() : text, kLocateNearest);
    if (window->ShowModal() != kModalResultOk)
        return;
    // The window may be accepted with no current product, and then the list does not move.
    if (const std::unique_ptr<COB1Tuotteet> product = window->GetCurrentProduct())
        PositionOnProduct(*product);
}

void TLPxTuotteet::SearchAllByNumber() {
    SearchAllProducts(QStringLiteral("Haetaan tuotenumeroa kaikista"), QStringLiteral("Anna tuotenumero"),
                      OperatingConditionGroup().ProductNumberLength, ProductKeyKind::Number, true);
}

void TLPxTuotteet::SearchAllByName() {
    SearchAllProducts(QStringLiteral("Haetaan tuotenimeä kaikista"), QStringLiteral("Anna tuotenimi"),
                      OperatingConditionGroup().ProductNameLength, ProductKeyKind::Name, false);
}

void TLPxTuotteet::SearchAllByBarcode() {
    SearchAllProducts(QStringLiteral("Haetaan viivakoodia"), QStringLiteral("Anna viivakoodi"), kSearchedBarcodeLength,
                      ProductKeyKind::Barcode, false);
}

void TLPxTuotteet::PositionOnProduct(const COB1Tuotteet& product) {
    PositionOn(product.Ryhmaindex, product.Tuoteindex);
}

void TLPxTuotteet::MenuHaeTuoteClick() {
    SearchSeed.clear();
    QString number;
    // The inner block ends the criteria dialog and its window scope before the search window is
    // made, so the two texts are copied out first.
    QString name;
    {
        TUIP3Tuotehaku criteria(this, {}, {});
        OwnWindowScope scope(this);
        if (criteria.exec() != QDialog::Accepted)
            return;
        number = criteria.EditTuotenumero->text().trimmed();
        name = criteria.EditTuotenimi->text().trimmed();
    }
    // Either criterion alone is enough; with both blank after trimming there is nothing to search
    // for.
    if (number.isEmpty() && name.isEmpty())
        return;
    std::unique_ptr<TUIH3Tuotehaku> window;
    try {
        window = std::make_unique<TUIH3Tuotehaku>(this, number, name, Database);
    } catch (...) {
        LogProductFailure("opening the product search", QStringLiteral("TUOTTEET"));
        return;
    }
    // Set only while the window is up, so that SearchWindowAccepted can ask it for the chosen id
    // when its message arrives. It is cleared before the unique_ptr destroys the window at the end
    // of this method.
    searchWindow_ = window.get();
    window->RunSearch();
    window->ShowModal();
    searchWindow_ = nullptr;
}

// Handles the search window's accept message: reads the product by its id through a table frame of
// its own and puts the list on it. An id of 0 means no choice. A product that can't be found or
// read leaves the list in place, and a store error is only logged.
void TLPxTuotteet::SearchWindowAccepted() {
    if (searchWindow_ == nullptr)
        return;
    const std::int32_t id = searchWindow_->GetSelectedId();
    if (id == 0)
        return;
    try {
        TDB1ATuotteet table(Database, true);
        COB1Tuotteet product;
        if (table.GotoId(id) && table.ReadInto(&product) == 0)
            PositionOnProduct(product);
    } catch (const store::StoreError& error) {
        qCWarning(lcProducts) << "reading the product the search chose failed:" << error.message();
    }
}

// Takes the lookup message only with the search-accepted code; any other message or code goes on
// to the base class.
bool TLPxTuotteet::WindowMessage(int message, int wParam, int lParam, int& result) {
    if (message == UM_PRODUCTLOOKUP && wParam == kProductLookupSearchAccepted) {
        SearchWindowAccepted();
        result = 0;
        return true;
    }
    return TVEKPXSplit::WindowMessage(message, wParam, lParam, result);
}

// ---- the windows of the current product

void TLPxTuotteet::MenuHintaikkunaClick() {
    const std::unique_ptr<COB1Tuotteet> product = GetSelectedProduct();
    if (product)
        ShowProductPriceWindow(this, product->TuoteID, Database);
}

// Shows the selected product in a side window, made on first use. The caller's pointer is passed
// by reference and set only once OpenList has succeeded, so after a failure it is still null and
// the next click tries afresh. Later clicks reuse the window and just give it the new product.
template <class Pane> void TLPxTuotteet::OpenExtraPane(Pane*& pane, const QString& title) {
    std::unique_ptr<COB1Tuotteet> product = GetSelectedProduct();
    if (!product)
        return;
    if (pane == nullptr) {
        auto made = std::make_unique<Pane>(this, Database);
        try {
            made->OpenList();
        } catch (const store::StoreError& error) {
            ShowErrorMessage(kErrorCannotOpenDatabase, title + QStringLiteral("\n") + error.Describe());
            return;
        } catch (const std::exception& error) {
            ShowNotice(kTextOnly,
                       QString::fromUtf8(typeid(error).name()) + QLatin1Char(' ') + QString::fromUtf8(error.what()));
            return;
        }
        // Makes the pane a window of its own, although it is constructed with this window as its
        // owner.
        made->setWindowFlag(Qt::Window, true);
        pane = made.release();
    }
    // The product is handed over to the pane and must not be used here afterwards.
    pane->ShowProduct(std::move(product));
    pane->show();
    pane->raise();
}

void TLPxTuotteet::MenuToimittajatClick() {
    OpenExtraPane(suppliers_, QStringLiteral("Tuotteen toimittajat"));
}

void TLPxTuotteet::MenuLisatekstitClick() {
    OpenExtraPane(texts_, QStringLiteral("Tuotteen lisätekstit"));
}

// Works like OpenExtraPane, with the pointer set only after OpenTable succeeds, but the product
// reaches the window through ShowProductInSatellites, which also brings the other open side
// windows up to date.
void TLPxTuotteet::MenuMateriaalitClick() {
    const std::unique_ptr<COB1Tuotteet> product = GetSelectedProduct();
    if (!product)
        return;
    if (materials_ == nullptr) {
        auto made = std::make_unique<TUIL3Tuotemate>(this);
        try {
            made->OpenTable();
        } catch (const std::exception& error) {
            LogProductFailure("opening the product materials", QStringLiteral("TUOTEMATE"));
            const QString text = QString::fromUtf8(error.what());
            // An exception without a text is logged but not shown.
            if (!text.isEmpty())
                ShowNotice(kTextOnly, QString::fromUtf8(typeid(error).name()) + QLatin1Char(' ') + text);
            return;
        }
        made->setWindowFlag(Qt::Window, true);
        materials_ = made.release();
    }
    ShowProductInSatellites();
    materials_->show();
    materials_->raise();
}

void TLPxTuotteet::ShowProductInSatellites() {
    // Leaves before fetching the product when no side window exists, which spares that work on
    // each change of row.
    if (suppliers_ == nullptr && texts_ == nullptr && materials_ == nullptr)
        return;
    const std::unique_ptr<COB1Tuotteet> product = CurrentProduct();
    if (!product)
        return;
    if (suppliers_ != nullptr)
        suppliers_->ShowProduct(std::make_unique<COB1Tuotteet>(product.get()));
    if (texts_ != nullptr)
        texts_->ShowProduct(std::make_unique<COB1Tuotteet>(product.get()));
    if (materials_ != nullptr) {
        LinkedProduct linked;
        linked.TuoteID = product->TuoteID;
        linked.Tuotenumero = product->Tuotenumero;
        linked.Tuotenimi = product->Tuotenimi;
        // linked is a local, so the pointer holds good only during this call.
        materials_->ShowProduct(&linked);
    }
}

void TLPxTuotteet::ChildClosed(int windowId) {
    // The suppliers and texts windows are made again when next asked for; the
    // materials window is only hidden and shown again by its item.
    if (windowId == ListWindowId::TTuottoimView && suppliers_ != nullptr) {
        // deleteLater waits for the event loop, as the closing window may still be running its own
        // code. The pointer is cleared at once, so ShowProductInSatellites passes the window over
        // and OpenExtraPane makes a new one.
        suppliers_->deleteLater();
        suppliers_ = nullptr;
    } else if (windowId == ListWindowId::TTuottextView && texts_ != nullptr) {
        texts_->deleteLater();
        texts_ = nullptr;
    }
}

void TLPxTuotteet::MenuSarjanoClick() {
    const std::unique_ptr<COB1Tuotteet> product = GetSelectedProduct();
    // Both conditions are tested before the prompt, so the user is not asked for a number that
    // could not be searched.
    if (!product || !ProductSerialSearchAvailable())
        return;
    QString text;
    if (!RunSearchPrompt(this, QStringLiteral("Haetaan sarjanumero kommentiriveiltä"),
                         QStringLiteral("Anna sarjanumero"), kSerialTextLength, text, 1) ||
        text.isEmpty())
        return;
    OwnWindowScope scope(this);
    RunProductSerialSearch(this, text, *product);
}

// ---- printing

void TLPxTuotteet::MenuTTulostaClick(QAction* sender) {
    // Prints the product grid only when it has the focus; otherwise the base decides what to
    // print. With no print factory or no products nothing happens.
    if (!ProductGrid->hasFocus()) {
        TVEKPXSplit::MenuTTulostaClick(sender);
        return;
    }
    GridPrintFactory* factory = CurrentGridPrintFactory();
    if (factory == nullptr || products_->IsEmpty())
        return;
    GridPrintRequest request;
    request.owner = this;
    // A call without a menu item, and so without a tag, prints directly.
    request.mode = sender != nullptr ? GridPrintModeOfTag(ActionTag(sender)) : GridPrintMode::Direct;
    request.grid = ProductGrid;
    request.model = ProductSource;
    request.dataSet = products_.get();
    request.title = windowTitle();
    QString groupName;
    // Group 10 named Pultit gives "Varastoryhmä : 10 Pultit"; with no current group the part after
    // the colon stays empty.
    if (const std::optional<StockGroupValues> group = CurrentGroup())
        groupName = group->Ryhma + QLatin1Char(' ') + group->Ryhmanimi;
    request.subtitle = QStringLiteral("Varastoryhmä : ") + groupName;
    OwnWindowScope scope(this);
    factory->PrintGridList(request);
}

} // namespace orvel
