/*
 * Shows and edits the rows attached to one product: its suppliers and its extra order texts. A
 * pane owns a table module and shows it in a grid; OpenList must come first, then ShowProduct
 * limits the rows to a product. Add and change run through OpenEditor, LoadEditor for an existing
 * row, and SaveEditor, which collects the fields into a separate row and hands it to WriteRow.
 * Writes and deletes pass on the pane's flag bit, so the product's flags follow its rows. The
 * supplier editor also keeps a picker window, whose choice comes back through PickAccepted.
 */
#include "products/extras/product_extra_panes.h"

#include "core/settings_values.h"
#include "data/parties/party_daos.h"
#include "data/products/product_extras.h"
#include "data/products/product_tables.h"
#include "platform/ui/form_building.h"
#include "products/products_logging.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/picker_factory.h"
#include "shell/lists/table_list_form.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvel {

namespace {

// Sets the width twice: in pixels, and in units of eight pixels with a minimum of 4. A column of
// 217 pixels gets width 27, one of 40 gets 5.
GridColumn PaneColumn(const QString& field, const QString& caption, int pixels) {
    GridColumn column;
    column.field = field;
    column.caption = caption;
    column.width = std::max(4, pixels / 8);
    column.pixels = pixels;
    return column;
}

QLineEdit* NewEdit(QWidget* parent, const QString& name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

// The pane starts with an empty product, so product() can be dereferenced before ShowProduct has
// run. The table is not opened here but in OpenList, after the derived constructor has added its
// columns.
ProductExtraPane::ProductExtraPane(QWidget* owner, std::unique_ptr<TVEK1AFRTable> module, const QString& searchField)
    : TVEK1Tablelist(owner), product_(std::make_unique<COB1Tuotteet>()), module_(std::move(module)),
      searchField_(searchField) {
    Table = module_->VEKTable;
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Tuote"), central);
    caption->setObjectName(QStringLiteral("LblTuote"));
    EditTuote = new QLineEdit(central);
    EditTuote->setObjectName(QStringLiteral("EditTuote"));
    EditTuote->setReadOnly(true);
    EditTuote->setFocusPolicy(Qt::NoFocus);
    caption->setBuddy(EditTuote);
    top->addWidget(caption);
    top->addWidget(EditTuote, 1);
    layout->addLayout(top);
    Grid = new TVEK2FRGrid(central);
    layout->addWidget(Grid, 1);
    setCentralWidget(central);
}

// The members, module_ among them, are destroyed before the base class deletes the child widgets,
// so the grid outlives the table it shows. Detaching it first keeps it from reaching for a table
// that is gone.
ProductExtraPane::~ProductExtraPane() {
    if (Grid != nullptr)
        Grid->SetDataSet(nullptr);
}

// The table has to be open before the grid is attached to it. If opening throws, none of the later
// steps runs.
void ProductExtraPane::OpenList() {
    module_->OpenTable();
    AttachGrid();
    InitWindow();
    ShowEditing(true);
    UpdateMenuState();
}

// A null product is ignored and the pane stays on the one it had.
void ProductExtraPane::ShowProduct(std::unique_ptr<COB1Tuotteet> product) {
    if (!product)
        return;
    product_ = std::move(product);
    // The range must be set before the grid reloads, or the rows of the former product would be
    // read again.
    module_->SetRangeInt(product_->TuoteID);
    EditTuote->setText(product_->Tuotenumero + QLatin1Char(' ') + product_->Tuotenimi);
    Grid->Reload();
    UpdateMenuState();
}

void ProductExtraPane::GetRecordTitle(QString& title) {
    title = module_->Caption;
}

// The bit is asked for at the moment of deletion, so in the text pane it is that of the kind then
// shown.
int ProductExtraPane::DeleteCurrent() {
    return DeleteProductExtraRow(*module_, *product_, FlagBit());
}

void ProductExtraPane::SearchByCode() {
    // The seed is taken and cleared before the prompt opens, so it serves one search even when the
    // prompt is cancelled. An empty answer counts as a cancel.
    QString text = SearchSeed;
    SearchSeed.clear();
    OwnWindowScope scope(this);
    if (!RunSearchPrompt(this, QStringLiteral("Haetaan tuotenumeroa"), QStringLiteral("Anna tuotenumero"),
                         static_cast<std::uint16_t>(Settings().ProductNumberLength), text, 1) ||
        text.isEmpty())
        return;
    // The search runs on the module, not on the grid, so the grid must then be told to follow the
    // cursor.
    module_->SearchText(searchField_, text);
    Grid->FollowCursor();
}

// The fields must be filled first: ClearModified takes their present state as the one to compare
// with, and the caption is built from them.
void ShowLoadedRecord(TVEK3Editdb& editor) {
    editor.ObjectToFields();
    editor.ClearModified();
    editor.UpdateCaption();
}

int ProductExtraPane::WriteRow(DA3OrvelObj* row, bool isNew) {
    return SaveProductExtraRow(*module_, row, isNew, *product_, FlagBit());
}

// ---- suppliers

TTuottoimBase::TTuottoimBase(QWidget* owner, TVEK1Database* database)
    : ProductExtraPane(owner, std::make_unique<TDB1ATuottoim>(database, false), QStringLiteral("Tuotenumero")) {
    setObjectName(QStringLiteral("TTuottoimBase"));
    setWindowTitle(QStringLiteral("Tuotteen toimittajat"));
    WindowId = ListWindowId::TTuottoimView;
    // Number and name share a fixed space. At length 24 each gets 166 pixels; otherwise the number
    // gets its share of 161, at least 88, and the name the rest of 322. Length 18 gives 120 and
    // 202; length 12 would give 80, so it is raised to 88 and the name gets 234.
    const int numberLength = Settings().ProductNumberLength;
    int numberWidth = 166;
    int nameWidth = 166;
    if (numberLength != 24) {
        numberWidth = std::max(88, static_cast<int>(numberLength / 24.0 * 161));
        nameWidth = 322 - numberWidth;
    }
    // The supplier's name is read from the party register by id; one read per supplier.
    GridColumn supplier = PaneColumn(QStringLiteral("Toimittaja"), QStringLiteral("Toimittaja"), 217);
    // The shared pointer lets the lambda, whose captures are const, add to the map, and copies of
    // the lambda use the same one. A supplier that is not found is remembered with an empty name.
    // Entries are never refreshed, so a name changed in the register later does not show in this
    // pane.
    auto names = std::make_shared<QHash<std::int32_t, QString>>();
    supplier.compute = [names](const GridRowValues& row) -> store::Value {
        const std::int32_t id = static_cast<std::int32_t>(row.Field(QStringLiteral("ToimittajaID")).ToInt());
        auto found = names->find(id);
        if (found == names->end()) {
            const std::unique_ptr<DO3Toimitta> party = CDAO3Toimitta::FindById(id, 0);
            found = names->insert(id, party ? party->NIMI : QString());
        }
        return store::Value(*found);
    };
    Grid->AddGridColumn(std::move(supplier));
    Grid->AddGridColumn(PaneColumn(QStringLiteral("Tuotenumero"), QStringLiteral("Tuotenumero"), numberWidth));
    Grid->AddGridColumn(PaneColumn(QStringLiteral("Tuotenimi"), QStringLiteral("Tuotenimi"), nameWidth));
    GridColumn price = PaneColumn(QStringLiteral("Hinta"), QStringLiteral("Hinta"), 80);
    // With two decimals the column keeps its default format.
    if (Settings().PurchasePriceDecimals != 2)
        price.format.decimals = Settings().PurchasePriceDecimals;
    Grid->AddGridColumn(std::move(price));
    resize(680, 360);
}

std::int16_t TTuottoimBase::FlagBit() const {
    return kSuppliersBit;
}

// The editor is given the address of the pane's own Record, which LoadEditor fills, so Record must
// live as long as the editor does.
void TTuottoimBase::OpenEditor(std::uint8_t isNew) {
    ShowEditor(std::make_unique<TTuottoimEdit>(this, isNew, &Record));
}

// The supplier's name and department are looked up after the row is read and before the fields are
// filled. If the supplier is not found, the row keeps what it was read with.
int TTuottoimBase::LoadEditor() {
    return LoadEditorRow<COB1Tuottoim>(Record, [](COB1Tuottoim& row) {
        if (const std::unique_ptr<DO3Toimitta> party = CDAO3Toimitta::FindById(row.ToimittajaID, 0)) {
            row.Toimittajanimi = party->NIMI;
            row.Toimittajaosasto = party->NIMI2;
        }
    });
}

// SaveEditorRow points the editor at a separate row while the fields are collected and then back
// at Record, so a failed write leaves Record as it was read. A changed row starts as a copy of
// Record, which preserves the values that have no field in the editor.
int TTuottoimBase::SaveEditor() {
    return SaveEditorRow(Record);
}

// ---- texts

TTuottextBase::TTuottextBase(QWidget* owner, TVEK1Database* database)
    : ProductExtraPane(owner, std::make_unique<TDB1ATuottext>(database, false), QStringLiteral("Teksti")) {
    setObjectName(QStringLiteral("TTuottextBase"));
    WindowId = ListWindowId::TTuottextView;
    Grid->AddGridColumn(PaneColumn(QStringLiteral("RiviID"), QStringLiteral("Rivino"), 40));
    Grid->AddGridColumn(PaneColumn(QStringLiteral("Teksti"), QStringLiteral("Teksti"), 462));
    QMenu* show = new QMenu(QStringLiteral("&Näytä"), this);
    show->setObjectName(QStringLiteral("MenuNayta"));
    menuBar()->insertMenu(MenuHae->menuAction(), show);
    MenuNMyyntext = AddMenuItem(show, QStringLiteral("MenuNMyyntext"), QStringLiteral("&Myyntitilauksen tekstit"));
    MenuNOstotext = AddMenuItem(show, QStringLiteral("MenuNOstotext"), QStringLiteral("&Ostotilauksen tekstit"));
    QAction* salesButton =
        AddToolButton(ToolBarB3, QStringLiteral("TBMyyntext"), QStringLiteral("Näytä myyntitekstit"), ToolIcon::Custom);
    QAction* purchaseButton =
        AddToolButton(ToolBarB3, QStringLiteral("TBOstotext"), QStringLiteral("Näytä ostotekstit"), ToolIcon::Custom);
    // The menu item and the tool button of a kind share one handler, so both end in ShowKind.
    for (QAction* action : {MenuNMyyntext, salesButton})
        connect(action, &QAction::triggered, this, [this] { MenuNMyyntextClick(); });
    for (QAction* action : {MenuNOstotext, purchaseButton})
        connect(action, &QAction::triggered, this, [this] { MenuNOstotextClick(); });
    // Matches the initial kind_ of 1; the filter itself is first applied by ShowProduct.
    setWindowTitle(QStringLiteral("Tuotteen lisätekstit : Myyntitilaus"));
    resize(600, 360);
}

// Follows the kind shown, so switching between sales and purchase texts also switches the flag
// that a write or delete keeps in step.
std::int16_t TTuottextBase::FlagBit() const {
    return TextKindBit(kind_);
}

// The base limits the table to the product, then ShowKind applies the kind filter and reloads. The
// kind chosen earlier stays in force for the new product.
void TTuottextBase::ShowProduct(std::unique_ptr<COB1Tuotteet> product) {
    ProductExtraPane::ShowProduct(std::move(product));
    ShowKind(kind_);
}

// Any value other than 2 is taken as 1, so 0 or 7 shows the sales texts. The filter narrows the
// product's range further and must be set before the reload.
void TTuottextBase::ShowKind(std::int16_t kind) {
    kind_ = kind == 2 ? 2 : 1;
    module().ApplyFilter(QStringLiteral("(%1 = %2)").arg(QLatin1String(TuottextColumns::LajiID)).arg(kind_));
    setWindowTitle(QStringLiteral("Tuotteen lisätekstit : ") +
                   (kind_ == 1 ? QStringLiteral("Myyntitilaus") : QStringLiteral("Ostotilaus")));
    Grid->Reload();
    UpdateMenuState();
}

void TTuottextBase::OpenEditor(std::uint8_t isNew) {
    ShowEditor(std::make_unique<TTuottextEdit>(this, isNew, &Record));
}

int TTuottextBase::LoadEditor() {
    return LoadEditorRow(Record);
}

// The editor has no field for the kind, so the row is stamped with the kind the pane shows when it
// is saved.
int TTuottextBase::SaveEditor() {
    return SaveEditorRow<COB1Tuottext>(Record, [this](COB1Tuottext& row) { row.LajiID = kind_; });
}

// ---- supplier editor

TTuottoimEdit::TTuottoimEdit(QWidget* ownerPane, std::uint8_t newMode, COB1Tuottoim* record)
    : TVEK2Editdb(ownerPane, newMode) {
    // Row() casts this object back without a check, so whatever is set as the record object must
    // be a COB1Tuottoim.
    SetRecordObject(record);
    setObjectName(QStringLiteral("TTuottoimEdit"));
    PageForm->setTabText(0, QStringLiteral("Toimittajan nimike"));
    auto* page = new QVBoxLayout(TabSivu1);
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    EditToimittaja = NewEdit(TabSivu1, QStringLiteral("EditToimittaja"), 30);
    // Typing would part the name from supplierId_, so only the picker changes it. The field can
    // still take the focus, which PickAccepted returns to it.
    EditToimittaja->setReadOnly(true);
    EditToimittaja->setMinimumWidth(EditToimittaja->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('n'))));
    SBToimittaja = new QToolButton(TabSivu1);
    SBToimittaja->setObjectName(QStringLiteral("SBToimittaja"));
    SBToimittaja->setText(QStringLiteral("…"));
    SBToimittaja->setToolTip(QStringLiteral("Valitse kenttään (F5)"));
    SBToimittaja->setFocusPolicy(Qt::NoFocus);
    auto* supplierRow = new QWidget(TabSivu1);
    auto* supplierLayout = new QHBoxLayout(supplierRow);
    supplierLayout->setContentsMargins(0, 0, 0, 0);
    supplierLayout->addWidget(EditToimittaja, 1);
    supplierLayout->addWidget(SBToimittaja);
    EditOsasto = NewEdit(TabSivu1, QStringLiteral("EditOsasto"), 30);
    EditOsasto->setReadOnly(true);
    EditOsasto->setFocusPolicy(Qt::NoFocus);
    EditTuotenumero = NewEdit(TabSivu1, QStringLiteral("EditTuotenumero"), Settings().ProductNumberLength);
    EditTuotenimi = NewEdit(TabSivu1, QStringLiteral("EditTuotenimi"), Settings().ProductNameLength);
    const int decimals = Settings().PurchasePriceDecimals;
    NumOstohinta = new NumberEdit(decimals, -999999999.99, 999999999.99, TabSivu1);
    NumOstohinta->setObjectName(QStringLiteral("NumOstohinta"));
    NumKerroin = new NumberEdit(5, -999999999.99, 999999999.99, TabSivu1);
    NumKerroin->setObjectName(QStringLiteral("NumKerroin"));
    for (QLineEdit* edit : {static_cast<QLineEdit*>(NumOstohinta), static_cast<QLineEdit*>(NumKerroin)})
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QString(15, QLatin1Char('0'))));
    AddFieldRow(grid, QStringLiteral("LblToimittaja"), QStringLiteral("Toimittaja"), supplierRow)
        ->setBuddy(EditToimittaja);
    AddFieldRow(grid, QStringLiteral("LblOsasto"), QStringLiteral("Osasto"), EditOsasto);
    AddFieldRow(grid, QStringLiteral("LblTuotenumero"), QStringLiteral("Tuotenumero"), EditTuotenumero);
    AddFieldRow(grid, QStringLiteral("LblTuotenimi"), QStringLiteral("Tuotenimi"), EditTuotenimi);
    AddFieldRow(grid, QStringLiteral("LblOstohinta"), QStringLiteral("Ostohinta"), NumOstohinta);
    AddFieldRow(grid, QStringLiteral("LblKerroin"), QStringLiteral("Kerroin"), NumKerroin);
    auto* priority = new QGroupBox(QStringLiteral("Ensisijaisuus"), TabSivu1);
    priority->setObjectName(QStringLiteral("GBEnsisija"));
    auto* priorityLayout = new QVBoxLayout(priority);
    RGEnsisija = new QButtonGroup(this);
    const QString items[] = {QStringLiteral("Ensisijainen toimittaja"), QStringLiteral("Varatoimittaja")};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(items[i], priority);
        button->setObjectName(QStringLiteral("RGEnsisija%1").arg(i));
        // The button id is the value stored in Sija: 0 for the primary supplier, 1 for the
        // secondary one.
        RGEnsisija->addButton(button, i);
        priorityLayout->addWidget(button);
    }
    // Agrees with the initial loadedPriority_ of 0, so a new editor left alone does not count as
    // modified.
    RGEnsisija->button(0)->setChecked(true);
    page->addWidget(priority);
    page->addStretch();
    MenuF5 = new QAction(QStringLiteral("&Valitse kenttään"), this);
    MenuF5->setObjectName(QStringLiteral("MenuF5"));
    MenuF5->setShortcut(QKeySequence(Qt::Key_F5));
    PopupForm->addAction(MenuF5);
    // With the action on the window itself, F5 works while the popup menu is closed.
    addAction(MenuF5);
    connect(MenuF5, &QAction::triggered, this, [this] { SBToimittajaClick(); });
    connect(SBToimittaja, &QToolButton::clicked, this, [this] { SBToimittajaClick(); });
    EditToimittaja->installEventFilter(this);
    EditTuotenumero->installEventFilter(this);
}

// Done in the destructor body, so a picker still open is let go while the editor's own members and
// overrides are in place.
TTuottoimEdit::~TTuottoimEdit() {
    pickers_.ReleaseAll();
}

std::uint8_t TTuottoimEdit::IsModified() {
    for (const QLineEdit* edit : {EditToimittaja, EditOsasto, EditTuotenumero, EditTuotenimi,
                                  static_cast<QLineEdit*>(NumOstohinta), static_cast<QLineEdit*>(NumKerroin)})
        if (edit->isModified())
            return 1;
    // Radio buttons have no modified flag like that of a line edit, so the choice is compared with
    // the one noted at loading.
    return RGEnsisija->checkedId() != loadedPriority_ ? 1 : 0;
}

// The supplier is the one mandatory field, and a name of blanks counts as missing. Number, name,
// price and factor may be left as they are.
std::uint8_t TTuottoimEdit::ValidateFields() {
    if (!EditToimittaja->text().trimmed().isEmpty())
        return 1;
    SetInvalidField(EditToimittaja);
    return 0;
}

void TTuottoimEdit::ClearModified() {
    for (QLineEdit* edit : {EditToimittaja, EditOsasto, EditTuotenumero, EditTuotenimi,
                            static_cast<QLineEdit*>(NumOstohinta), static_cast<QLineEdit*>(NumKerroin)})
        edit->setModified(false);
    loadedPriority_ = RGEnsisija->checkedId();
}

void TTuottoimEdit::FocusFirstField() {
    EditTuotenumero->setFocus();
}

// An empty part is left out: a new row shows just the prefix, and one with the number A12 ends in
// " - A12".
void TTuottoimEdit::UpdateCaption() {
    QString caption = QStringLiteral("Toimittajan nimike : ");
    if (!EditToimittaja->text().isEmpty())
        caption += EditToimittaja->text();
    if (!EditTuotenumero->text().isEmpty())
        caption += QStringLiteral(" - ") + EditTuotenumero->text();
    setWindowTitle(caption);
}

void TTuottoimEdit::ObjectToFields() {
    const COB1Tuottoim* row = Row();
    // No field shows the id, so it is kept here until FieldsToObject writes it back.
    supplierId_ = row->ToimittajaID;
    EditToimittaja->setText(row->Toimittajanimi);
    EditOsasto->setText(row->Toimittajaosasto);
    EditTuotenumero->setText(row->Tuotenumero);
    EditTuotenimi->setText(row->Tuotenimi);
    NumOstohinta->SetValue(row->Hinta, true);
    NumKerroin->SetValue(row->Kerroin, true);
    // One button is always checked: 1 selects the second and any other value the first, so a
    // stored 3 would be shown as primary and saved as 0.
    RGEnsisija->button(row->Sija == 1 ? 1 : 0)->setChecked(true);
    loadedPriority_ = RGEnsisija->checkedId();
}

// During a save Row() is the separate row set by SaveEditorRow, not the pane's Record.
void TTuottoimEdit::FieldsToObject() {
    COB1Tuottoim* row = Row();
    row->ToimittajaID = supplierId_;
    row->Toimittajanimi = EditToimittaja->text();
    row->Toimittajaosasto = EditOsasto->text();
    row->Tuotenumero = EditTuotenumero->text();
    row->Tuotenimi = EditTuotenimi->text();
    row->Hinta = NumOstohinta->Value();
    row->Kerroin = NumKerroin->Value();
    // checkedId is -1 when no button is checked; that is stored as 0.
    row->Sija = static_cast<std::int16_t>(std::max(0, RGEnsisija->checkedId()));
}

// A picker already open is brought to the front instead of a second one being made. A new one is
// given the current supplier name, and if none can be created the click does nothing.
void TTuottoimEdit::SBToimittajaClick() {
    QWidget* picker = pickers_.Get(kPickSupplier);
    if (picker == nullptr) {
        picker = CreateSupplierPicker(this, EditToimittaja->text(), 1);
        if (picker == nullptr)
            return;
        pickers_.Keep(kPickSupplier, picker);
    }
    picker->show();
    picker->raise();
}

// The register is read before anything is changed, so an id that is not found leaves the old
// supplier in place.
void TTuottoimEdit::TakeSupplier(std::int32_t partyId) {
    const std::unique_ptr<DO3Toimitta> party = CDAO3Toimitta::FindById(partyId, 1);
    if (!party)
        return;
    supplierId_ = partyId;
    EditToimittaja->setText(party->NIMI);
    EditOsasto->setText(party->NIMI2);
    // setText clears the modified flag, so it is set by hand. Otherwise IsModified would miss a
    // change of supplier.
    EditToimittaja->setModified(true);
    EditOsasto->setModified(true);
    UpdateCaption();
}

void TTuottoimEdit::PickAccepted(int pickCode) {
    if (pickCode != kPickSupplier)
        return;
    // The cast gives null both when no picker is kept and when the window is of another type. In
    // those cases, or with an empty list, no supplier is taken but the picker is still released
    // below.
    if (auto* list = dynamic_cast<TVEK3Tablelist*>(pickers_.Get(pickCode)); list != nullptr && !list->IsEmpty()) {
        try {
            // A failure while the row or the register is read is logged and stops here, so the
            // editor stays open with the supplier it had.
            TakeSupplier(list->Table()->GetIntField(QStringLiteral("SIDOSID")));
        } catch (...) {
            LogProductFailure("reading the picked supplier", QStringLiteral("TOIMITTA"), QStringLiteral("SIDOSID"));
        }
    }
    EditToimittaja->setFocus();
    // Comes last, because the list must exist until its current row has been read.
    ChildClosed(pickCode);
}

void TTuottoimEdit::ChildClosed(int windowId) {
    if (windowId == kPickSupplier)
        pickers_.Release(windowId);
}

// The caption is built from these two fields, so it is refreshed when either loses the focus. The
// event is not consumed but goes on to the base class.
bool TTuottoimEdit::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == EditToimittaja || watched == EditTuotenumero) && event->type() == QEvent::FocusOut)
        UpdateCaption();
    return TVEK2Editdb::eventFilter(watched, event);
}

// ---- text editor

TTuottextEdit::TTuottextEdit(QWidget* ownerPane, std::uint8_t newMode, COB1Tuottext* record)
    : TVEK2Editdb(ownerPane, newMode) {
    SetRecordObject(record);
    setObjectName(QStringLiteral("TTuottextEdit"));
    PageForm->setTabText(0, QStringLiteral("Teksti"));
    auto* grid = new QGridLayout(TabSivu1);
    EditTeksti = NewEdit(TabSivu1, QStringLiteral("EditTeksti"), 70);
    EditTeksti->setMinimumWidth(EditTeksti->fontMetrics().horizontalAdvance(QString(60, QLatin1Char('n'))));
    NumRivino = NewEdit(TabSivu1, QStringLiteral("NumRivino"), 4);
    SetPictureMask(NumRivino, QStringLiteral("9999"));
    NumRivino->setMaximumWidth(NumRivino->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    AddFieldRow(grid, QStringLiteral("LblTeksti"), QStringLiteral("Lisäteksti"), EditTeksti);
    AddFieldRow(grid, QStringLiteral("LblRivino"), QStringLiteral("Rivinumero"), NumRivino);
    // An empty row takes the spare height and keeps the two fields at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    connect(EditTeksti, &QLineEdit::editingFinished, this, [this] { UpdateCaption(); });
    UpdateCaption();
}

std::uint8_t TTuottextEdit::IsModified() {
    return EditTeksti->isModified() || NumRivino->isModified() ? 1 : 0;
}

// Only the text is required; an empty line number passes and is saved as 0.
std::uint8_t TTuottextEdit::ValidateFields() {
    if (!EditTeksti->text().trimmed().isEmpty())
        return 1;
    SetInvalidField(EditTeksti);
    return 0;
}

void TTuottextEdit::ClearModified() {
    EditTeksti->setModified(false);
    NumRivino->setModified(false);
}

void TTuottextEdit::FocusFirstField() {
    EditTeksti->setFocus();
}

void TTuottextEdit::UpdateCaption() {
    setWindowTitle(QStringLiteral("Lisäteksti "));
}

void TTuottextEdit::ObjectToFields() {
    EditTeksti->setText(Row()->Teksti);
    NumRivino->setText(QString::number(Row()->RiviID));
}

void TTuottextEdit::FieldsToObject() {
    Row()->Teksti = EditTeksti->text();
    // The field holds at most four characters, so the number cannot exceed 9999 and fits 16 bits.
    // toInt gives 0 for a text that is not a number.
    Row()->RiviID = static_cast<std::int16_t>(NumRivino->text().trimmed().toInt());
}

} // namespace orvel
