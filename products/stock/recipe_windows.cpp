/*
 * Maintains recipes, each tied to a product, and the component products of each, in two list
 * windows with modal editors. A list loads its rows into a vector and shows them in a grid in the
 * same order, so a grid row is also a vector index. OpenEditor reads and locks a row into a record
 * object that the editor shares; saving, stepping and calculating reach the list as window
 * messages, which act on that record while Editor is set. The component window borrows the recipe
 * window's dao and follows its current row.
 */
#include "products/stock/recipe_windows.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "core/settings_operating_conditions.h"
#include "core/settings_values.h"
#include "data/products/product_dao.h"
#include "data/products/stock_groups.h"
#include "data/registers/register_tables_base.h"
#include "list_print/excel_frame.h"
#include "list_print/print_factory.h"
#include "platform/ui/form_building.h"
#include "products/product_list_picker.h"
#include "products/products_logging.h"
#include "products/stock/stock_window_parts.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_access.h"
#include "shell/menus/menu_commands.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvel {

namespace {

const QString kRecipeCaption = QStringLiteral("Reseptin tuote");
// UM_COMMAND of the recipe editor's "Laske".
constexpr int kCommandCalculate = 1;
// The product list as a picker.
constexpr int kPickProduct = 27;

// The minimum width leaves room for two average characters beyond the limit: a length of 4 gives 6
// character widths.
QLineEdit* TextField(QWidget* parent, const QString& name, int length) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(length);
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * (length + 2));
    return field;
}

// The three product fields on a dialog page; a changed group or number is
// looked up when the number field is left. Only a new row chooses its product.
void AddProductFields(QWidget* page, QGridLayout* layout, ProductChoiceFields& fields, bool readOnly,
                      TVEK1Database* database) {
    fields.group = TextField(page, QStringLiteral("EditRyhma"), 4);
    SetPictureMask(fields.group, QStringLiteral("!!!!"));
    fields.number = TextField(page, QStringLiteral("EditTuotenumero"), OperatingConditionGroup().ProductNumberLength);
    fields.name = TextField(page, QStringLiteral("EditTuotenimi"), OperatingConditionGroup().ProductNameLength);
    // The name is only the result of a lookup or a pick, never typed, so the field takes neither
    // text nor focus. That way it can't disagree with productId.
    fields.name->setReadOnly(true);
    fields.name->setFocusPolicy(Qt::NoFocus);
    fields.listButton = new QToolButton(page);
    fields.listButton->setObjectName(QStringLiteral("SBTuote"));
    fields.listButton->setText(QStringLiteral("…"));
    fields.listButton->setToolTip(QStringLiteral("Valitse kenttään (F5)"));
    // Without a focus policy a click on the button leaves the focus in the number field, so the
    // click by itself doesn't end the editing there and start a lookup.
    fields.listButton->setFocusPolicy(Qt::NoFocus);
    fields.listButton->setEnabled(!readOnly);
    auto* numberRow = new QWidget(page);
    auto* numberLayout = new QHBoxLayout(numberRow);
    numberLayout->setContentsMargins(0, 0, 0, 0);
    numberLayout->addWidget(fields.number);
    numberLayout->addWidget(fields.listButton);
    numberLayout->addStretch();
    AddFieldRow(layout, QStringLiteral("LblRyhma"), QStringLiteral("Ryhmä"), fields.group);
    AddFieldRow(layout, QStringLiteral("LblTuotenumero"), QStringLiteral("Tuotenumero"), numberRow)
        ->setBuddy(fields.number);
    AddFieldRow(layout, QStringLiteral("LblTuotenimi"), QStringLiteral("Tuotenimi"), fields.name);
    fields.group->setReadOnly(readOnly);
    fields.number->setReadOnly(readOnly);
    // An existing row keeps its product, so its fields get no lookup and productId stays what
    // ShowProduct set.
    if (readOnly)
        return;
    // The lambda keeps this address, so fields must stay in place for as long as the page can send
    // signals. RecipeProductEditor meets this by holding them as a member.
    ProductChoiceFields* target = &fields;
    QObject::connect(fields.number, &QLineEdit::editingFinished, page, [target, database] {
        // editingFinished also comes when the user only passes through the field or presses Enter,
        // so an untouched pair is skipped. A hit is written back with setText, which clears the
        // modified flag of both fields, so the same pair isn't looked up twice.
        if (!target->number->isModified() && !target->group->isModified())
            return;
        try {
            TDB1ATuotteet products(database, true);
            const auto product = CDAO1Tuotteet::FindByGroupAndNumber(StockGroupKey(target->group->text()),
                                                                     target->number->text(), &products);
            // With no match productId becomes 0 and the name empties, while the typed group and
            // number stay for correction. ValidateFields then refuses the row because of the 0.
            target->productId = product ? product->TuoteID : 0;
            target->name->setText(product ? product->Tuotenimi : QString());
            if (product) {
                // The stored spelling replaces the typed one, so the fields show the product
                // exactly as the table has it.
                target->group->setText(product->Ryhmaindex);
                target->number->setText(product->Tuotenumero);
            }
        } catch (const std::exception&) {
            LogProductFailure("looking up a product", QStringLiteral("TUOTTEET"));
            // A failed lookup counts as no product: keeping the earlier id would save the row on a
            // product other than the one typed. The exception must not leave the slot, since Qt
            // doesn't support exceptions passing through signal delivery.
            target->productId = 0;
            target->name->clear();
        }
    });
}

// The product list as the picker of the fields, on the typed group and number.
void OpenProductList(QWidget* dialog, ProductChoiceFields& fields) {
    // The group field is read-only when an existing row is edited, and its product can't be
    // changed.
    if (fields.group->isReadOnly())
        return;
    QWidget* window = fields.pickers.Get(kPickProduct);
    // The picker is built once and kept under its code; while it is kept, a second F5 shows the
    // same window again instead of making another.
    if (window == nullptr) {
        try {
            PickerRequest request;
            request.owner = dialog;
            window = CreatePicker(PickerKind::Product, request);
        } catch (const std::exception&) {
            LogProductFailure("opening the product list", QStringLiteral("TUOTTEET"));
            return;
        }
        auto* picker = dynamic_cast<ProductListPicker*>(window);
        // A window that isn't a product list can't be asked for its choice later, so it is deleted
        // here, before fields.pickers would have kept it.
        if (picker == nullptr) {
            delete window;
            return;
        }
        picker->SetPickMode(kPickProduct, false);
        // Only a new picker is positioned on the typed product. One that is already open keeps the
        // row the user has reached in it.
        picker->PositionOn(StockGroupKey(fields.group->text()), fields.number->text());
        fields.pickers.Keep(kPickProduct, window);
    }
    if (auto* picker = dynamic_cast<ProductListPicker*>(window))
        picker->ShowList();
}

// The product accepted in the product list into the fields.
void TakePickedProduct(ProductChoiceFields& fields) {
    if (auto* picker = dynamic_cast<ProductListPicker*>(fields.pickers.Get(kPickProduct))) {
        // A null product means there is nothing to take, and the fields keep their contents. The
        // picker is released in both cases, so the next F5 builds a new one.
        if (const std::unique_ptr<COB1Tuotteet> product = picker->TakePickedProduct()) {
            fields.group->setText(product->Ryhmaindex);
            fields.number->setText(product->Tuotenumero);
            fields.name->setText(product->Tuotenimi);
            fields.productId = product->TuoteID;
            // setText clears the modified flag, so the change is marked by hand once the fields
            // are filled; otherwise IsModified would not see a product that was picked rather than
            // typed.
            fields.group->setModified(true);
        }
    }
    fields.pickers.Release(kPickProduct);
}

void WireProductList(TVEK3Editdb* dialog, ProductChoiceFields& fields) {
    auto* menuF5 = new QAction(QStringLiteral("&Valitse kenttään"), dialog);
    menuF5->setObjectName(QStringLiteral("MenuF5"));
    menuF5->setShortcut(QKeySequence(Qt::Key_F5));
    menuF5->setEnabled(!fields.group->isReadOnly());
    dialog->PopupForm->addAction(menuF5);
    // The action is added to the dialog as well as to the popup menu, so that F5 works while the
    // menu is closed.
    dialog->addAction(menuF5);
    ProductChoiceFields* target = &fields;
    QObject::connect(menuF5, &QAction::triggered, dialog, [dialog, target] { OpenProductList(dialog, *target); });
    QObject::connect(fields.listButton, &QToolButton::clicked, dialog,
                     [dialog, target] { OpenProductList(dialog, *target); });
}

void ShowProduct(ProductChoiceFields& fields, const QString& group, const QString& number, const QString& name,
                 std::int32_t id) {
    // setText leaves the fields unmodified, so showing a record doesn't start the lookup when the
    // number field is left; the id has to be given along with the texts.
    fields.group->setText(group);
    fields.number->setText(number);
    fields.name->setText(name);
    fields.productId = id;
}

// Puts the edit menu in front of the given menu and hands the three actions back through the
// reference parameters. The caller connects them and switches them on and off.
QAction* EditMenuItems(QMainWindow* window, QMenu* before, QAction*& add, QAction*& change, QAction*& remove) {
    QMenu* edit = new QMenu(QStringLiteral("&Muokkaa"), window);
    edit->setObjectName(QStringLiteral("MenuMuokkaa"));
    window->menuBar()->insertMenu(before->menuAction(), edit);
    add = AddMenuItem(edit, QStringLiteral("MenuMLisaa"), QStringLiteral("&Lisää"), QKeySequence(Qt::Key_Insert));
    change = AddMenuItem(edit, QStringLiteral("MenuMMuuta"), QStringLiteral("&Muuta"), QKeySequence(Qt::Key_F9));
    AddMenuSeparator(edit, QStringLiteral("MenuMN1"));
    remove = AddMenuItem(edit, QStringLiteral("MenuMPoista"), QStringLiteral("&Poista"),
                         QKeySequence(Qt::CTRL | Qt::Key_Delete));
    return edit->menuAction();
}

// The cells of a row must stand in the order of the columns, and the rows in the order of the
// vector: CurrentRecipe takes the grid's row number as an index into recipes_.
MemoryList RecipeListOf(const std::vector<RecipeValues>& recipes) {
    const NumberNameWidths widths = ProductColumnWidths(170);
    MemoryList list;
    list.columns = {TextColumn(QStringLiteral("Ryhmä"), QStringLiteral("Ryhmaindex"), 40),
                    TextColumn(QStringLiteral("Tuotenumero"), QStringLiteral("Tuotenumero"), widths.number),
                    TextColumn(QStringLiteral("Tuotenimi"), QStringLiteral("Tuotenimi"), widths.name)};
    for (const RecipeValues& recipe : recipes)
        list.rows.push_back({recipe.Ryhma, recipe.Tuotenumero, recipe.Tuotenimi});
    return list;
}

// Follows the same order rule as RecipeListOf, here for CurrentLine and lines_. The unit comes
// from the list row, the other cells from the line inside it.
MemoryList LineListOf(const std::vector<RecipeLineRow>& lines) {
    const NumberNameWidths widths = ProductColumnWidths(170);
    MemoryList list;
    list.columns = {TextColumn(QStringLiteral("Ryhmä"), QStringLiteral("Ryhmaindex"), 40),
                    TextColumn(QStringLiteral("Tuotenumero"), QStringLiteral("Tuotenumero"), widths.number),
                    TextColumn(QStringLiteral("Tuotenimi"), QStringLiteral("Tuotenimi"), widths.name),
                    AmountColumn(QStringLiteral("Määrä"), QStringLiteral("Maara"), 80),
                    TextColumn(QStringLiteral("Yks."), QStringLiteral("Yksikko"), 33)};
    for (const RecipeLineRow& row : lines)
        list.rows.push_back({row.line.Ryhma, row.line.Tuotenumero, row.line.Tuotenimi, row.line.Maara, row.Yksikko});
    return list;
}

void MoveRow(QTableWidget* grid, int step) {
    // A step past either end does nothing. With no current row the grid gives -1, so a step of 1
    // lands on row 0 and a step of -1 gives -2 and is ignored.
    const int row = grid->currentRow() + step;
    if (row >= 0 && row < grid->rowCount())
        grid->setCurrentCell(row, 0);
}

} // namespace

// ---- TReseptitBase ----

TReseptitBase::TReseptitBase(QWidget* owner, TVEK1Database* database)
    : TVEK3Listform(owner), database_(database), dao_(std::make_unique<CDAO1Reseptit>(database)) {
    setObjectName(QStringLiteral("TReseptitBase"));
    setWindowTitle(QStringLiteral("Reseptit"));
    WindowId = ListWindowId::TReseptitView;
    Grid = MakeListGrid(this);
    setCentralWidget(Grid);

    // Each new menu goes directly in front of MenuHae, so the order of these calls is the order on
    // the menu bar: Muokkaa, Näytä, Laske, then MenuHae.
    EditMenuItems(this, MenuHae, MenuMLisaa, MenuMMuuta, MenuMPoista);
    QMenu* show = new QMenu(QStringLiteral("Näytä"), this);
    show->setObjectName(QStringLiteral("MenuNayta"));
    menuBar()->insertMenu(MenuHae->menuAction(), show);
    MenuNResetuot = AddMenuItem(show, QStringLiteral("MenuNResetuot"), QStringLiteral("&Reseptin tuotteet"),
                                QKeySequence(Qt::Key_F5));
    QMenu* calculate = new QMenu(QStringLiteral("&Laske"), this);
    calculate->setObjectName(QStringLiteral("MenuLaske"));
    menuBar()->insertMenu(MenuHae->menuAction(), calculate);
    MenuLLaskeKaikki = AddMenuItem(calculate, QStringLiteral("MenuLLaskeKaikki"),
                                   QStringLiteral("&Laske kaikkien reseptien omakustannushinnat"));
    MenuLSiirrahinta = AddMenuItem(calculate, QStringLiteral("MenuLSiirrahinta"),
                                   QStringLiteral("&Siirrä omakustannushinta tuotteen keski/ostohinnaksi"));
    MenuTReserittely = new QAction(QStringLiteral("&Resepti erittely"), this);
    MenuTReserittely->setObjectName(QStringLiteral("MenuTReserittely"));
    MenuTiedosto->insertAction(MenuTN1, MenuTReserittely);
    QAction* linesButton =
        AddToolButton(ToolBarB3, QStringLiteral("TBResetuot"), QStringLiteral("Reseptin tuotteet"), ToolIcon::Custom);
    linesButton->setText(QStringLiteral("Reseptin tuotteet"));

    connect(MenuMLisaa, &QAction::triggered, this, [this] { OpenEditor(1); });
    connect(MenuMMuuta, &QAction::triggered, this, [this] { OpenEditor(0); });
    connect(MenuMPoista, &QAction::triggered, this, [this] { DeleteCurrent(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { OpenEditor(0); });
    // Every move of the current row, by the user or by code, passes through RowChanged, which
    // keeps the open lines window on the same recipe.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { RowChanged(); });
    connect(MenuNResetuot, &QAction::triggered, this, [this] { MenuNResetuotClick(); });
    connect(linesButton, &QAction::triggered, this, [this] { MenuNResetuotClick(); });
    connect(MenuLLaskeKaikki, &QAction::triggered, this, [this] { MenuLLaskeKaikkiClick(); });
    connect(MenuLSiirrahinta, &QAction::triggered, this, [this] { MenuLSiirrahintaClick(); });
    connect(MenuTReserittely, &QAction::triggered, this, [this] { MenuTReserittelyClick(); });
    MenuHHae->setText(QStringLiteral("&Hae tuotenumerolla"));
    InitWindow();
    UpdateMenus();
    resize(480, 420);
}

TReseptitBase::~TReseptitBase() {
    // The lines window holds a reference to *dao_. As a child it would be deleted only by the base
    // class destructor, after dao_ is gone, so it has to go first.
    delete lines_.data();
}

void TReseptitBase::LoadList() {
    RefreshList();
}

std::uint8_t TReseptitBase::RefreshList() {
    try {
        recipes_ = ListRecipes(database_);
    } catch (const std::exception&) {
        LogProductFailure("listing recipes", QStringLiteral("RESEPTIT"));
        // The old rows are dropped with the failed read, so the grid, the menus and CurrentRecipe
        // agree that there is nothing to edit. The return value 1 reports the failure.
        recipes_.clear();
        ShowListInGrid(Grid, RecipeListOf(recipes_));
        UpdateMenus();
        return 1;
    }
    {
        // Rebuilding the grid moves its row through "none": the lines window
        // follows the row it lands on, not the passing states.
        const QSignalBlocker quiet(Grid);
        ShowListInGrid(Grid, RecipeListOf(recipes_));
    }
    // The grid's signals were blocked during the rebuild, so the lines window is told here, once,
    // which row is current now.
    RowChanged();
    UpdateMenus();
    return 0;
}

void TReseptitBase::UpdateMenus() {
    const bool empty = recipes_.empty();
    // Adding stays enabled on an empty list; these three need a current recipe.
    for (QAction* item : {MenuMMuuta, MenuMPoista, MenuNResetuot})
        item->setEnabled(!empty);
    UpdatePrintSearch(empty);
}

void TReseptitBase::NextRow() {
    MoveRow(Grid, 1);
}

void TReseptitBase::PriorRow() {
    MoveRow(Grid, -1);
}

// The pointer goes into recipes_ and is valid only until the next RefreshList, which replaces the
// vector. Callers must copy what they need before they reload. No row, or a row outside the
// vector, gives null.
const RecipeValues* TReseptitBase::CurrentRecipe() const {
    const int row = Grid->currentRow();
    if (row < 0 || row >= static_cast<int>(recipes_.size()))
        return nullptr;
    return &recipes_[static_cast<std::size_t>(row)];
}

// Selects the first row whose number begins with the prefix, ignoring case: "12" stops at "120" if
// that row stands above "12". An empty prefix would match the first row, so SearchByCode doesn't
// pass one on.
bool TReseptitBase::LocateNumber(const QString& prefix) {
    for (std::size_t r = 0; r < recipes_.size(); ++r) {
        if (recipes_[r].Tuotenumero.startsWith(prefix, Qt::CaseInsensitive)) {
            Grid->setCurrentCell(static_cast<int>(r), 0);
            return true;
        }
    }
    return false;
}

void TReseptitBase::SearchByCode() {
    QString text = SearchSeed;
    // The seed is used once; left in place it would also start the next search. The text variable
    // begins as the seed and is read again after the prompt.
    SearchSeed.clear();
    bool accepted = false;
    {
        OwnWindowScope scope(this);
        accepted = RunSearchPrompt(this, QStringLiteral("Haetaan tuotenumeroa"), QStringLiteral("Anna tuotenumero"),
                                   static_cast<std::uint16_t>(OperatingConditionGroup().ProductNumberLength), text, 1);
    }
    if (accepted && !text.isEmpty())
        LocateNumber(text);
}

void TReseptitBase::PrintList() {
    MenuTTulostaClick(TBTulosta);
}

// Prints the rows already in memory without reading the database again, so the printout matches
// what the window shows. An empty list prints nothing.
void TReseptitBase::MenuTTulostaClick(QAction* sender) {
    if (recipes_.empty())
        return;
    MemoryList list = RecipeListOf(recipes_);
    OwnWindowScope scope(this);
    try {
        PrintGridList(this, sender, list, list, 1, windowTitle(), QString(), 0);
    } catch (const std::exception& error) {
        LogProductFailure("printing the recipes", QStringLiteral("RESEPTIT"));
        ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
    }
}

void TReseptitBase::OpenEditor(std::uint8_t isNew) {
    // One editor at a time: Editor and recipe_ are shared with the message handlers, and a second
    // editor would overwrite both.
    if (Editor != nullptr)
        return;
    recipe_.Clear();
    TDB1AReseptit& table = dao_->Recipes();
    if (isNew == 0) {
        // The order matters: GotoId puts the cursor on the recipe, and EditReadInto then locks
        // that row and fills recipe_. If either fails, no editor opens.
        const RecipeValues* current = CurrentRecipe();
        // A recipe another user holds stays closed; the lock message has been shown.
        if (current == nullptr || !table.GotoId(current->TuoteID) || table.EditReadInto(&recipe_) != 0)
            return;
        // Group, number and name are taken from the list row, after the read so that it can't
        // replace them.
        recipe_.Ryhma = current->Ryhma;
        recipe_.Tuotenumero = current->Tuotenumero;
        recipe_.Tuotenimi = current->Tuotenimi;
    }
    editorIsNew_ = isNew;
    {
        TReseptitEdit editor(this, isNew, &recipe_, database_);
        // While exec runs, the editor's requests come back to this window through WindowMessage,
        // and the handlers reach the editor through this pointer. It is reset before the editor
        // goes out of scope.
        Editor = &editor;
        editor.ObjectToFields();
        // The flags are cleared after the fields are filled, so that only the user's own changes
        // count. The caption is made from the field texts and has to come after them too.
        editor.ClearModified();
        editor.UpdateCaption();
        OwnWindowScope scope(this);
        editor.exec();
        Editor = nullptr;
    }
    // An existing recipe is still in the edit state when its editor closes, also after a save,
    // because SaveEditor locks it again. Cancelling ends that edit; a cursor in the browse state
    // has nothing to cancel.
    if (table.VEKTable->State() != store::CursorState::Browse)
        table.VEKTable->Cancel();
    RefreshList();
}

// Returns 0 when the record was saved and 1 when it was not, which WindowMessage passes on as the
// answer to UM_SAVERECORD.
int TReseptitBase::SaveEditor() {
    if (Editor == nullptr)
        return 1;
    Editor->FieldsToObject();
    TDB1AReseptit& table = dao_->Recipes();
    if (editorIsNew_ == 1) {
        // InsertRecipe works on a copy, so recipe_ still holds the entered values if the insert
        // fails and the user tries again.
        COB1Reseptit fresh(&recipe_);
        if (dao_->InsertRecipe(fresh) != 0)
            return 1;
        RefreshList();
        // The reload rebuilds the grid, so the new recipe is looked up by its number. This has to
        // happen before recipe_ is cleared, since the number is read from it.
        LocateNumber(recipe_.Tuotenumero);
        recipe_.Clear();
        // The editor stays open for entering another recipe, so both the record and the fields
        // start afresh.
        Editor->InitNewRecord();
        return 0;
    }
    if (table.UpdateObject(&recipe_, 0) != 0)
        return 1;
    // The recipe stays open for the next save: lock it again.
    if (table.GotoId(recipe_.TuoteID)) {
        COB1Reseptit locked;
        // Only Viimmuutos is taken from the row just locked, since the save may have changed it
        // there; the other values in recipe_ are those just saved.
        if (table.EditReadInto(&locked) == 0)
            recipe_.Viimmuutos = locked.Viimmuutos;
    }
    return 0;
}

void TReseptitBase::MoveEditor(bool forward) {
    // The target row is worked out first and checked below: with 3 rows and row 2 current, forward
    // gives 3 and nothing happens. A new recipe has no neighbours to step to.
    const int row = Grid->currentRow() + (forward ? 1 : -1);
    if (Editor == nullptr || editorIsNew_ == 1 || row < 0 || row >= Grid->rowCount())
        return;
    TDB1AReseptit& table = dao_->Recipes();
    // The edit on the recipe shown has to end before the shared cursor moves to another row.
    if (table.VEKTable->State() != store::CursorState::Browse)
        table.VEKTable->Cancel();
    Grid->setCurrentCell(row, 0);
    const RecipeValues* current = CurrentRecipe();
    // The neighbour is read into its own object, so a failed read leaves recipe_ and the fields on
    // the same recipe.
    COB1Reseptit next;
    // A recipe another user holds leaves the editor on the one it showed.
    if (current == nullptr || !table.GotoId(current->TuoteID) || table.EditReadInto(&next) != 0)
        return;
    recipe_.Assign(&next);
    recipe_.Ryhma = current->Ryhma;
    recipe_.Tuotenumero = current->Tuotenumero;
    recipe_.Tuotenimi = current->Tuotenimi;
    Editor->ObjectToFields();
    Editor->ClearModified();
    Editor->UpdateCaption();
    Editor->FocusFirstField();
}

// Shows the calculated cost in the open editor only; it is stored when the user saves. A new
// recipe isn't in the table yet, so there is nothing to calculate.
void TReseptitBase::CalculateForEditor() {
    if (Editor == nullptr || editorIsNew_ == 1 || recipe_.TuoteID == 0)
        return;
    // The calculation runs on a copy, and recipe_ takes the new cost only through FieldsToObject.
    // On failure the field keeps its value.
    COB1Reseptit computed(&recipe_);
    if (dao_->CalculateOne(computed) == 0)
        Editor->NumOmahinta->SetValue(computed.Omakustannushinta);
}

void TReseptitBase::DeleteCurrent() {
    const RecipeValues* current = CurrentRecipe();
    if (current == nullptr)
        return;
    int answer = 0;
    {
        OwnWindowScope scope(this);
        answer = AskWarning(kWarningDeleting, kRecipeCaption);
    }
    // The right side runs only after a yes, so the message means a delete that was tried and
    // failed. The id is read before RefreshList below makes the pointer stale.
    if (answer == kResultYes && dao_->DeleteRecipe(current->TuoteID) != 0)
        ShowErrorMessage(kTextOnly, QStringLiteral("Reseptiä ei poistettu"));
    RefreshList();
}

void TReseptitBase::MenuNResetuotClick() {
    const RecipeValues* current = CurrentRecipe();
    if (current == nullptr)
        return;
    try {
        // The window is made on first use and then reused for other recipes. It shares this
        // window's dao, so both work through the same tables.
        if (lines_ == nullptr)
            lines_ = new TResetuotBase(this, *dao_, database_);
        lines_->ShowRecipe(*current);
        lines_->show();
        lines_->raise();
    } catch (const store::StoreError& error) {
        ShowErrorMessage(kErrorCannotOpenDatabase, QStringLiteral("Reseptin tuotteet\n") + error.Describe());
        // A window that failed while opening isn't kept half filled; the next call builds a new
        // one.
        delete lines_.data();
    } catch (const std::exception& error) {
        ShowPlainMessage(ExceptionClassName(error) + QLatin1Char(' ') + QString::fromUtf8(error.what()));
        delete lines_.data();
    }
}

// The lines window has no meaning without a recipe, so it closes when the list has no current row,
// for example after the last recipe was deleted.
void TReseptitBase::RowChanged() {
    if (lines_ == nullptr)
        return;
    if (const RecipeValues* current = CurrentRecipe())
        lines_->ShowRecipe(*current);
    else
        lines_->close();
}

// The list needs no reload afterwards, since it has no price column. The same holds for the price
// transfer below.
void TReseptitBase::MenuLLaskeKaikkiClick() {
    if (dao_->CalculateAll() != 0)
        ShowErrorMessage(kTextOnly, QStringLiteral("Virhe hintojen laskennassa"));
    else
        ShowNotice(kTextOnly, QStringLiteral("Omakustannushinnat laskettu"));
}

void TReseptitBase::MenuLSiirrahintaClick() {
    if (dao_->TransferPrices() != 0)
        ShowErrorMessage(kTextOnly, QStringLiteral("Virhe päivitettäessä hintoja, toiminta keskeytetään"));
    else
        ShowNotice(kTextOnly, QStringLiteral("Keski/ostohinnat päivitetty"));
}

void TReseptitBase::MenuTReserittelyClick() {
    // The access check comes before any reading, so a user without the right causes no file to be
    // written.
    if (!CheckMenuAccessLevel(0))
        return;
    try {
        ExportRecipeBreakdown(database_);
    } catch (const std::exception& error) {
        LogProductFailure("writing the recipe breakdown", QStringLiteral("RESETUOT"));
        ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
    }
    // The selection returns to the first row whether or not the export succeeded, and RowChanged
    // takes an open lines window along.
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, 0);
}

// True means the message was handled and result holds the answer; other messages go to the base
// class.
bool TReseptitBase::WindowMessage(int message, int wParam, int lParam, int& result) {
    switch (message) {
    case UM_SAVERECORD:
        result = SaveEditor();
        return true;
    case UM_NEXTRECORD:
    case UM_PRIORRECORD:
        MoveEditor(message == UM_NEXTRECORD);
        result = 0;
        return true;
    case UM_COMMAND:
        // UM_COMMAND codes other than the calculation are also answered with 0 and not passed on.
        if (wParam == kCommandCalculate)
            CalculateForEditor();
        result = 0;
        return true;
    case UM_CHILDCLOSED:
        if (wParam == ListWindowId::TResetuotView && lines_ != nullptr) {
            // The message reports the window's own closing, so the window may still be running
            // code further up the stack. deleteLater waits for the event loop, and the null
            // pointer lets the next request build a new window at once.
            lines_->deleteLater();
            lines_ = nullptr;
        }
        result = 0;
        return true;
    default:
        return TVEK3Listform::WindowMessage(message, wParam, lParam, result);
    }
}

// ---- RecipeProductEditor ----

RecipeProductEditor::RecipeProductEditor(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* record,
                                         TVEK1Database* database, const QString& pageTitle, const QString& amountName,
                                         std::int32_t refusedProductId)
    : TVEK3Editdb(ownerList, newMode, record), refusedProductId_(refusedProductId) {
    PageForm->setTabText(0, pageTitle);
    pageLayout_ = new QGridLayout(TabSivu1);
    // Mode 1 is a new row. In other modes the product fields are read-only, because the row is
    // found and updated by its product id.
    AddProductFields(TabSivu1, pageLayout_, Product, newMode != 1, database);
    WireProductList(this, Product);
    EditRyhma = Product.group;
    EditTuotenumero = Product.number;
    EditTuotenimi = Product.name;
    amount_ = new NumberEdit(2, -999999999.99, 999999999.99, TabSivu1);
    amount_->setObjectName(amountName);
    // Fourteen average characters hold the longest value the limits allow, -999999999.99 with its
    // 13 characters.
    amount_->setMaximumWidth(amount_->fontMetrics().averageCharWidth() * 14 + 16);
}

// The picker is released inside TakePickedProduct, so the fields must be filled from it there. The
// caption then follows the new texts, and the focus goes to the amount as the next thing to enter.
void RecipeProductEditor::PickAccepted(int pickCode) {
    if (pickCode == kPickProduct) {
        TakePickedProduct(Product);
        UpdateCaption();
        amount_->setFocus();
    }
}

void RecipeProductEditor::ChildClosed(int windowId) {
    // The user closed the picker without a choice. Releasing its code makes the next F5 build a
    // window instead of looking for the closed one.
    if (windowId == kPickProduct)
        Product.pickers.Release(windowId);
}

std::uint8_t RecipeProductEditor::IsModified() {
    return EditRyhma->isModified() || EditTuotenumero->isModified() || amount_->isModified() ? 1 : 0;
}

// Returns 1 when the row may be saved; otherwise it reports the first field at fault and returns
// 0.
std::uint8_t RecipeProductEditor::ValidateFields() {
    if (EditRyhma->text().trimmed().isEmpty()) {
        SetInvalidField(EditRyhma);
        return 0;
    }
    // A typed number isn't enough: productId must be set by a lookup or a pick. The refused id
    // keeps a recipe from containing itself: in the recipe of product 7, product 7 is rejected as
    // a line. A refused id of 0 turns that check off.
    if (EditTuotenumero->text().trimmed().isEmpty() || Product.productId == 0 ||
        (refusedProductId_ != 0 && Product.productId == refusedProductId_)) {
        SetInvalidField(EditTuotenumero);
        return 0;
    }
    return 1;
}

void RecipeProductEditor::ClearModified() {
    for (QLineEdit* field : {EditRyhma, EditTuotenumero, static_cast<QLineEdit*>(amount_)})
        field->setModified(false);
}

// The group comes first on a new row; on an existing one the product fields are read-only, so the
// amount is the first field that can be edited.
void RecipeProductEditor::FocusFirstField() {
    if (NewMode == 1)
        EditRyhma->setFocus();
    else
        amount_->setFocus();
}

// ---- TReseptitEdit ----

TReseptitEdit::TReseptitEdit(QWidget* ownerList, std::uint8_t newMode, COB1Reseptit* recipe, TVEK1Database* database)
    : RecipeProductEditor(ownerList, newMode, recipe, database, QStringLiteral("Resepti"),
                          QStringLiteral("NumOmahinta"), 0),
      NumOmahinta(amount_) {
    // NumOmahinta is the base class's amount_ under another name, not a second control, so the
    // base class's modified check and focus handling cover the cost.
    setObjectName(QStringLiteral("TReseptitEdit"));
    QGridLayout* layout = pageLayout_;
    BtnLaske = new QPushButton(QStringLiteral("Laske"), TabSivu1);
    BtnLaske->setObjectName(QStringLiteral("BtnLaske"));
    auto* costRow = new QWidget(TabSivu1);
    auto* costLayout = new QHBoxLayout(costRow);
    costLayout->setContentsMargins(0, 0, 0, 0);
    costLayout->addWidget(NumOmahinta);
    costLayout->addWidget(BtnLaske);
    costLayout->addStretch();
    AddFieldRow(layout, QStringLiteral("LblOmahinta"), QStringLiteral("Omakustannushinta"), costRow)
        ->setBuddy(NumOmahinta);
    auto* action = new QGroupBox(QStringLiteral("Reseptin toiminta"), TabSivu1);
    action->setObjectName(QStringLiteral("RGRestoimBox"));
    auto* actionLayout = new QVBoxLayout(action);
    RGRestoim = new QRadioButton(QStringLiteral("Poistaa varastosta tuotteet"), action);
    RGRestoim->setObjectName(QStringLiteral("RGRestoim"));
    RGRestoim->setChecked(true);
    actionLayout->addWidget(RGRestoim);
    layout->addWidget(action, layout->rowCount(), 0, 1, 2);
    // rowCount is one past the last used row, so this empty row takes the spare height and the
    // fields stay together at the top.
    layout->setRowStretch(layout->rowCount(), 1);
    // The editor doesn't calculate by itself: the list owns the dao, and its CalculateForEditor
    // writes the result back into NumOmahinta.
    connect(BtnLaske, &QPushButton::clicked, this,
            [this] { SendWindowMessage(this->OwnerList(), UM_COMMAND, kCommandCalculate); });
    FitToControls(BtnTalt, BtnEdel, 50, 30);
}

void TReseptitEdit::UpdateCaption() {
    QString caption = QStringLiteral("Resepti tuotteelle : ");
    // A new recipe has no group yet, so the caption ends after the fixed part until a product has
    // been chosen.
    if (!EditRyhma->text().isEmpty())
        caption += EditRyhma->text() + QLatin1Char(' ') + EditTuotenumero->text();
    setWindowTitle(caption);
}

void TReseptitEdit::ObjectToFields() {
    const auto* recipe = dynamic_cast<const COB1Reseptit*>(RecordObject);
    if (recipe == nullptr)
        return;
    ShowProduct(Product, recipe->Ryhma, recipe->Tuotenumero, recipe->Tuotenimi, recipe->TuoteID);
    NumOmahinta->SetValue(recipe->Omakustannushinta);
    RGRestoim->setChecked(true);
}

void TReseptitEdit::FieldsToObject() {
    auto* recipe = dynamic_cast<COB1Reseptit*>(RecordObject);
    if (recipe == nullptr)
        return;
    // The id comes from the last lookup or pick, not from the text fields, so ValidateFields has
    // to accept the fields before this record is saved.
    recipe->TuoteID = Product.productId;
    recipe->Ryhma = EditRyhma->text();
    recipe->Tuotenumero = EditTuotenumero->text();
    recipe->Tuotenimi = EditTuotenimi->text();
    recipe->Omakustannushinta = NumOmahinta->Value();
    // The button group offers a single choice, so the value is fixed and isn't read from
    // RGRestoim.
    recipe->Restoim = 0;
}

// ---- TResetuotBase ----

TResetuotBase::TResetuotBase(QWidget* owner, CDAO1Reseptit& dao, TVEK1Database* database)
    : TVEK3Listform(owner), dao_(dao), database_(database) {
    setObjectName(QStringLiteral("TResetuotBase"));
    setWindowTitle(QStringLiteral("Reseptin tuotteet"));
    WindowId = ListWindowId::TResetuotView;
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Tuote"), central);
    EditTuote = new QLineEdit(central);
    EditTuote->setObjectName(QStringLiteral("EditTuote"));
    EditTuote->setReadOnly(true);
    EditTuote->setFocusPolicy(Qt::NoFocus);
    EditTuote->setMaxLength(50);
    caption->setBuddy(EditTuote);
    top->addWidget(caption);
    top->addWidget(EditTuote, 1);
    layout->addLayout(top);
    Grid = MakeListGrid(central);
    layout->addWidget(Grid, 1);
    setCentralWidget(central);
    EditMenuItems(this, MenuHae, MenuMLisaa, MenuMMuuta, MenuMPoista);
    connect(MenuMLisaa, &QAction::triggered, this, [this] { OpenEditor(1); });
    connect(MenuMMuuta, &QAction::triggered, this, [this] { OpenEditor(0); });
    connect(MenuMPoista, &QAction::triggered, this, [this] { DeleteCurrent(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { OpenEditor(0); });
    MenuHHae->setText(QStringLiteral("&Hae tuotenumerolla"));
    InitWindow();
    UpdateMenus();
    resize(600, 360);
}

void TResetuotBase::ShowRecipe(const RecipeValues& recipe) {
    // The recipe is copied, because the caller passes a row of its own vector, which its next
    // reload replaces, while this window goes on using the id.
    recipe_ = recipe;
    EditTuote->setText(recipe.Ryhma + QLatin1Char(' ') + recipe.Tuotenumero + QLatin1Char(' ') + recipe.Tuotenimi);
    RefreshList();
}

std::uint8_t TResetuotBase::RefreshList() {
    std::uint8_t failed = 0;
    try {
        lines_ = ListRecipeLines(database_, recipe_.TuoteID);
    } catch (const std::exception&) {
        LogProductFailure("listing recipe lines", QStringLiteral("RESETUOT"));
        // The rows of the recipe shown before must not remain under the new recipe's name, so a
        // failed read leaves the grid empty.
        lines_.clear();
        failed = 1;
    }
    ShowListInGrid(Grid, LineListOf(lines_));
    UpdateMenus();
    return failed;
}

void TResetuotBase::UpdateMenus() {
    const bool empty = lines_.empty();
    // Adding needs only a recipe, so the first line can be entered on an empty list; changing and
    // deleting need an existing line.
    MenuMLisaa->setEnabled(recipe_.TuoteID != 0);
    MenuMMuuta->setEnabled(!empty);
    MenuMPoista->setEnabled(!empty);
    UpdatePrintSearch(empty);
}

void TResetuotBase::NextRow() {
    MoveRow(Grid, 1);
}

void TResetuotBase::PriorRow() {
    MoveRow(Grid, -1);
}

// As in the recipe list, the pointer is valid only until RefreshList replaces lines_.
const RecipeLineRow* TResetuotBase::CurrentLine() const {
    const int row = Grid->currentRow();
    if (row < 0 || row >= static_cast<int>(lines_.size()))
        return nullptr;
    return &lines_[static_cast<std::size_t>(row)];
}

void TResetuotBase::SearchByCode() {
    QString text = SearchSeed;
    SearchSeed.clear();
    bool accepted = false;
    {
        OwnWindowScope scope(this);
        accepted = RunSearchPrompt(this, QStringLiteral("Haetaan tuotenumeroa"), QStringLiteral("Anna tuotenumero"),
                                   static_cast<std::uint16_t>(OperatingConditionGroup().ProductNumberLength), text, 1);
    }
    if (!accepted || text.isEmpty())
        return;
    // Selects the first line whose product number begins with the text; with no match the current
    // row stays.
    for (std::size_t r = 0; r < lines_.size(); ++r) {
        if (lines_[r].line.Tuotenumero.startsWith(text, Qt::CaseInsensitive)) {
            Grid->setCurrentCell(static_cast<int>(r), 0);
            return;
        }
    }
}

void TResetuotBase::PrintList() {
    MenuTTulostaClick(TBTulosta);
}

void TResetuotBase::MenuTTulostaClick(QAction* sender) {
    if (lines_.empty())
        return;
    MemoryList list = LineListOf(lines_);
    OwnWindowScope scope(this);
    try {
        PrintGridList(this, sender, list, list, 1, QStringLiteral("Reseptin tuotteet"),
                      QStringLiteral("Resepti tuotteelle : ") + EditTuote->text(), 0);
    } catch (const std::exception& error) {
        LogProductFailure("printing recipe lines", QStringLiteral("RESETUOT"));
        ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
    }
}

void TResetuotBase::OpenEditor(std::uint8_t isNew) {
    // Without a recipe a new line would have nothing to belong to.
    if (Editor != nullptr || recipe_.TuoteID == 0)
        return;
    line_.Clear();
    TDB1AResetuot& table = dao_.Lines();
    if (isNew == 0) {
        const RecipeLineRow* current = CurrentLine();
        // A line is found by recipe and product together, as the same product can be part of
        // several recipes. The read then locks it; if either step fails the editor doesn't open.
        if (current == nullptr || !table.LocateKey({current->line.ReseptiID, current->line.TuoteID}, 2) ||
            table.EditReadInto(&line_) != 0)
            return;
        line_.Ryhma = current->line.Ryhma;
        line_.Tuotenumero = current->line.Tuotenumero;
        line_.Tuotenimi = current->line.Tuotenimi;
    }
    editorIsNew_ = isNew;
    {
        // The recipe's own product goes along as the one the editor refuses.
        TResetuotEdit editor(this, isNew, &line_, recipe_.TuoteID, database_);
        Editor = &editor;
        editor.ObjectToFields();
        editor.ClearModified();
        editor.UpdateCaption();
        OwnWindowScope scope(this);
        editor.exec();
        Editor = nullptr;
    }
    // Ends the edit that is still open on an existing line, before the list is read again.
    if (table.VEKTable->State() != store::CursorState::Browse)
        table.VEKTable->Cancel();
    RefreshList();
}

int TResetuotBase::SaveEditor() {
    if (Editor == nullptr)
        return 1;
    Editor->FieldsToObject();
    TDB1AResetuot& table = dao_.Lines();
    if (editorIsNew_ == 1) {
        COB1Resetuot fresh(&line_);
        // The recipe is passed separately, because the editor fills in only the product, its texts
        // and the amount. An existing line already has its ReseptiID from the read in OpenEditor.
        if (dao_.InsertLine(fresh, recipe_.TuoteID) != 0)
            return 1;
        RefreshList();
        line_.Clear();
        Editor->InitNewRecord();
        return 0;
    }
    if (table.UpdateObject(&line_, 0) != 0)
        return 1;
    // The editor stays open after a save, so the line is located and locked again for the next
    // one.
    if (table.LocateKey({line_.ReseptiID, line_.TuoteID}, 2)) {
        COB1Resetuot locked;
        table.EditReadInto(&locked);
    }
    return 0;
}

void TResetuotBase::DeleteCurrent() {
    const RecipeLineRow* current = CurrentLine();
    if (current == nullptr)
        return;
    int answer = 0;
    {
        OwnWindowScope scope(this);
        answer = AskWarning(kWarningDeleting, kRecipeCaption);
    }
    if (answer == kResultYes)
        dao_.DeleteLine(current->line.ReseptiID, current->line.TuoteID);
    // The reload follows a no as well, so the list also picks up lines that others have changed
    // meanwhile.
    RefreshList();
}

// Calculation and child window messages aren't handled here and go to the base class, since this
// window's editor has no calculation and it opens no lines window of its own.
bool TResetuotBase::WindowMessage(int message, int wParam, int lParam, int& result) {
    switch (message) {
    case UM_SAVERECORD:
        result = SaveEditor();
        return true;
    case UM_NEXTRECORD:
    case UM_PRIORRECORD:
        MoveEditor(message == UM_NEXTRECORD);
        result = 0;
        return true;
    default:
        return TVEK3Listform::WindowMessage(message, wParam, lParam, result);
    }
}

// Works like the recipe list's MoveEditor, with the line found by its two-part key. A new line, or
// a step past either end, leaves everything as it was.
void TResetuotBase::MoveEditor(bool forward) {
    const int row = Grid->currentRow() + (forward ? 1 : -1);
    if (Editor == nullptr || editorIsNew_ == 1 || row < 0 || row >= Grid->rowCount())
        return;
    TDB1AResetuot& table = dao_.Lines();
    // The open edit has to end before LocateKey moves the shared cursor to another line.
    if (table.VEKTable->State() != store::CursorState::Browse)
        table.VEKTable->Cancel();
    Grid->setCurrentCell(row, 0);
    const RecipeLineRow* current = CurrentLine();
    COB1Resetuot next;
    if (current == nullptr || !table.LocateKey({current->line.ReseptiID, current->line.TuoteID}, 2) ||
        table.EditReadInto(&next) != 0)
        return;
    // line_ is replaced only after the neighbour has been read and locked. The texts come from the
    // list row, and the fields are filled before the flags are cleared and the caption is made.
    line_.Assign(&next);
    line_.Ryhma = current->line.Ryhma;
    line_.Tuotenumero = current->line.Tuotenumero;
    line_.Tuotenimi = current->line.Tuotenimi;
    Editor->ObjectToFields();
    Editor->ClearModified();
    Editor->UpdateCaption();
    Editor->FocusFirstField();
}

// ---- TResetuotEdit ----

TResetuotEdit::TResetuotEdit(QWidget* ownerList, std::uint8_t newMode, COB1Resetuot* line, std::int32_t recipeProductId,
                             TVEK1Database* database)
    : RecipeProductEditor(ownerList, newMode, line, database, QStringLiteral("Reseptin tuote"),
                          QStringLiteral("NumMaara"), recipeProductId),
      NumMaara(amount_) {
    // NumMaara is the base class's amount_, so validation, focus and the modified check treat the
    // quantity as they treat the cost in the recipe editor.
    setObjectName(QStringLiteral("TResetuotEdit"));
    AddFieldRow(pageLayout_, QStringLiteral("LblMaara"), QStringLiteral("Määrä"), NumMaara);
    pageLayout_->setRowStretch(pageLayout_->rowCount(), 1);
    FitToControls(BtnTalt, BtnEdel, 50, 30);
}

void TResetuotEdit::UpdateCaption() {
    setWindowTitle(QStringLiteral("Reseptin tuote : ") + EditRyhma->text() + QLatin1Char(' ') +
                   EditTuotenumero->text());
}

void TResetuotEdit::ObjectToFields() {
    const auto* line = dynamic_cast<const COB1Resetuot*>(RecordObject);
    if (line == nullptr)
        return;
    ShowProduct(Product, line->Ryhma, line->Tuotenumero, line->Tuotenimi, line->TuoteID);
    NumMaara->SetValue(line->Maara);
}

void TResetuotEdit::FieldsToObject() {
    auto* line = dynamic_cast<COB1Resetuot*>(RecordObject);
    if (line == nullptr)
        return;
    // Only these values come from the fields; ReseptiID isn't touched and keeps pointing to the
    // line's recipe.
    line->TuoteID = Product.productId;
    line->Ryhma = EditRyhma->text();
    line->Tuotenumero = EditTuotenumero->text();
    line->Tuotenimi = EditTuotenimi->text();
    line->Maara = NumMaara->Value();
}

QString ExportRecipeBreakdown(TVEK1Database* database) {
    // Exceptions from reading or saving are not caught here; MenuTReserittelyClick logs and shows
    // them.
    const std::vector<RecipeBreakdownRow> rows = RecipeBreakdown(database);
    TVEK3ExcelFrame sheet;
    // One row more than the data, for the headings: 3 breakdown rows give 4 sheet rows, with the
    // headings in row 0 and the data in rows 1 to 3. SetCell takes the column before the row.
    sheet.SetRowCount(static_cast<int>(rows.size()) + 1);
    const QStringList headings = {QStringLiteral("Reseptin ryhmä"), QStringLiteral("Resepti"),
                                  QStringLiteral("Reseptin tuoteosan ryhmä"), QStringLiteral("Reseptin tuoteosa"),
                                  QStringLiteral("Kpl-määrä")};
    for (int c = 0; c < headings.size(); ++c)
        sheet.SetCell(c, 0, headings[c]);
    int r = 1;
    for (const RecipeBreakdownRow& row : rows) {
        sheet.SetCell(0, r, row.recipeGroup);
        sheet.SetCell(1, r, row.recipeNumber);
        sheet.SetCell(2, r, row.componentGroup);
        sheet.SetCell(3, r, row.componentNumber);
        // Quantities with the decimal comma the Finnish spreadsheet reads.
        sheet.SetCell(4, r, QString::number(row.quantity, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')));
        ++r;
    }
    const QString path = WorkDirectoryFile(QStringLiteral("Reseptierittely"), QString(), QStringLiteral(".csv"));
    sheet.SaveAsCsv(path);
    return path;
}

} // namespace orvel
