/*
 * Shows the materials linked to one product and lets the user add, change and delete those links.
 * The list copies rows from its table object into a grid widget and keeps the link id in the row,
 * then uses that id to bring the table back to the row before a read or a delete. The editor runs
 * modally on the DAO's link object, and UM_SAVERECORD stores the link while the dialog is still
 * open. In the dialog a material comes from a typed code or from a picker window, and both ways go
 * through SetMaterial.
 */
#include "products/materials/product_materials.h"

#include "core/message_catalogue.h"
#include "data/products/materials.h"
#include "platform/ui/form_building.h"
#include "products/extras/product_extra_panes.h"
#include "products/materials/material_register.h"
#include "products/products_logging.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

// Item data role under which column 0 carries the link's TUOTEMATEID. Qt leaves the roles from
// UserRole upwards to the application.
constexpr int kLinkIdRole = Qt::UserRole + 1;

} // namespace

TUIL3Tuotemate::TUIL3Tuotemate(QWidget* owner) : TVEK3Listform(owner) {
    setObjectName(QStringLiteral("TUIL3Tuotemate"));
    setWindowTitle(QStringLiteral("Tuotteen materiaalit"));
    WindowId = ListWindowId::TUIL3Tuotemate;
    auto table = std::make_unique<TDV3Tuotemate>();
    // The raw pointer is taken before the move. From then on business_ owns the table, and table_
    // is valid only as long as business_ lives.
    table_ = table.get();
    business_ = std::make_unique<CBUS3Tuotemate>(std::move(table));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Tuote"), central);
    caption->setObjectName(QStringLiteral("LblTuote"));
    EditTuote = new QLineEdit(central);
    EditTuote->setObjectName(QStringLiteral("EditTuote"));
    EditTuote->setReadOnly(true);
    EditTuote->setFocusPolicy(Qt::NoFocus);
    EditTuote->setMaxLength(50);
    caption->setBuddy(EditTuote);
    top->addWidget(caption);
    top->addWidget(EditTuote, 1);
    layout->addLayout(top);
    Grid = new QTableWidget(0, 2, central);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Tunnus"), QStringLiteral("Materiaali")});
    Grid->setColumnWidth(0, 100);
    Grid->setColumnWidth(1, 240);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(Grid, 1);
    setCentralWidget(central);

    QMenu* edit = new QMenu(QStringLiteral("&Muokkaa"), this);
    edit->setObjectName(QStringLiteral("MenuMuokkaa"));
    menuBar()->insertMenu(MenuHae->menuAction(), edit);
    MenuMLisaa =
        AddMenuItem(edit, QStringLiteral("MenuMLisaa"), QStringLiteral("&Lisää"), QKeySequence(Qt::Key_Insert));
    MenuMMuuta = AddMenuItem(edit, QStringLiteral("MenuMMuuta"), QStringLiteral("&Muuta"), QKeySequence(Qt::Key_F9));
    AddMenuSeparator(edit, QStringLiteral("MenuMN1"));
    MenuMPoista = AddMenuItem(edit, QStringLiteral("MenuMPoista"), QStringLiteral("&Poista"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The argument is the isNew flag: 1 adds a link, 0 changes the current one, which is also what
    // a double click does.
    connect(MenuMLisaa, &QAction::triggered, this, [this] { OpenEditor(1); });
    connect(MenuMMuuta, &QAction::triggered, this, [this] { OpenEditor(0); });
    connect(MenuMPoista, &QAction::triggered, this, [this] { DeleteCurrent(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { OpenEditor(0); });
    MenuHHae->setText(QStringLiteral("&Hae materiaali"));
    EnablePrint(false);
    InitWindow();
    // Reads the grid and switches the three edit actions, so it has to come after all of them are
    // made.
    UpdateMenus();
    resize(520, 360);
}

// Defined here because the header only declares CBUS3Tuotemate, and unique_ptr needs the complete
// type to delete it.
TUIL3Tuotemate::~TUIL3Tuotemate() = default;

void TUIL3Tuotemate::OpenTable() {
    table_->OpenTable();
}

void TUIL3Tuotemate::ShowProduct(const LinkedProduct* product) {
    if (product == nullptr)
        return;
    // The product is copied, so the caller's object need not outlive this call.
    product_ = *product;
    EditTuote->setText(product_.Tuotenumero + QLatin1Char(' ') + product_.Tuotenimi);
    // The previous product's filter is cleared before the new product's lines are loaded and its
    // own filter is set.
    table_->ClearFilter();
    table_->LoadForProduct(product_.TuoteID);
    static_cast<CDAO3Tuotemate*>(business_->GetDao())->FilterByProduct(product_.TuoteID);
    RefreshList();
}

// Rebuilds the grid from the table and keeps the selection at the same row number, not on the same
// link. Returns 0 when the query is open and 1 otherwise.
std::uint8_t TUIL3Tuotemate::RefreshList() {
    const int row = Grid->currentRow();
    table_->LoadForProduct(product_.TuoteID);
    const std::vector<ProductMaterialLine> lines = table_->ListedMaterials();
    // Going through zero rows drops the old items together with the current row, which is why the
    // row number was saved first.
    Grid->setRowCount(0);
    Grid->setRowCount(static_cast<int>(lines.size()));
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const ProductMaterialLine& line = lines[static_cast<std::size_t>(r)];
        auto* code = new QTableWidgetItem(line.MATERIAALITUNNUS);
        code->setData(kLinkIdRole, line.TUOTEMATEID);
        Grid->setItem(r, 0, code);
        Grid->setItem(r, 1, new QTableWidgetItem(line.MATERIAALITEXT));
    }
    // If row 4, the last of five, was deleted, four rows remain and clamp(4, 0, 3) selects row 3.
    // A list that had no current row (-1) starts at row 0.
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(std::clamp(row, 0, Grid->rowCount() - 1), 0);
    UpdateMenus();
    return table_->Query.Opened == 1 ? 0 : 1;
}

// Stays put on the last row; with no current row, -1 + 1 leads to the first one.
void TUIL3Tuotemate::NextRow() {
    if (Grid->currentRow() + 1 < Grid->rowCount())
        Grid->setCurrentCell(Grid->currentRow() + 1, 0);
}

void TUIL3Tuotemate::PriorRow() {
    if (Grid->currentRow() > 0)
        Grid->setCurrentCell(Grid->currentRow() - 1, 0);
}

void TUIL3Tuotemate::SearchByCode() {
    // Taken and cleared before the prompt, so an old seed does not turn up in the next search.
    QString text = SearchSeed;
    SearchSeed.clear();
    OwnWindowScope scope(this);
    if (RunSearchPrompt(this, QStringLiteral("Haetaan materiaalia"), QStringLiteral("Anna materiaali"), 12, text, 1) &&
        !text.isEmpty())
        LocateCode(text);
}

void TUIL3Tuotemate::SearchByName() {
    SearchByCode();
}

// Walks the grid from the top and stops at the first hit: "ab" selects "AB1" even when "AB2" is
// listed too. The selection stays where it was when nothing matches.
bool TUIL3Tuotemate::LocateCode(const QString& code) {
    for (int r = 0; r < Grid->rowCount(); ++r) {
        if (Grid->item(r, 0)->text().startsWith(code, Qt::CaseInsensitive)) {
            Grid->setCurrentCell(r, 0);
            return true;
        }
    }
    return false;
}

bool TUIL3Tuotemate::IsEmpty() const {
    return Grid->rowCount() == 0;
}

void TUIL3Tuotemate::UpdateMenus() {
    const bool empty = IsEmpty();
    // Adding needs a product with a nonzero id, not a row; changing and deleting need a row.
    MenuMLisaa->setEnabled(product_.TuoteID != 0);
    MenuMMuuta->setEnabled(!empty);
    MenuMPoista->setEnabled(!empty);
    UpdatePrintSearch(empty);
}

// The grid holds copies, so selecting a row does not move the table. Read and Delete work on the
// table's position, and therefore the link is located by its id first. Returns false without a
// current row or when the id is not found.
bool TUIL3Tuotemate::PositionOnCurrent() {
    const int row = Grid->currentRow();
    if (row < 0 || row >= Grid->rowCount())
        return false;
    return table_->LocateInt(QStringLiteral("TUOTEMATEID"), Grid->item(row, 0)->data(kLinkIdRole).toInt());
}

void TUIL3Tuotemate::OpenEditor(std::uint8_t isNew) {
    // One editor at a time; changing needs a listed row, and neither mode works without a product.
    if (Editor != nullptr || (isNew == 0 && IsEmpty()) || product_.TuoteID == 0)
        return;
    auto* link = static_cast<DO3Tuotemate*>(business_->GetDao()->GetDataObject());
    // The dialog lives on the stack and Editor points at it for the length of this call.
    // LoadEditor and SaveEditor reach it through that pointer.
    TUIE3Tuotemate editor(this, product_, link, isNew);
    Editor = &editor;
    editorIsNew_ = isNew;
    bool show = true;
    // The dialog opens only when a new record could be prepared or the current link could be read.
    if (isNew == 1) {
        show = editor.InitNewRecord();
    } else if (LoadEditor() != 0) {
        show = false;
    }
    if (show) {
        OwnWindowScope scope(this);
        editor.exec();
    }
    // Cleared before the dialog goes out of scope; a save message arriving later then gets 1 from
    // SaveEditor instead of a dangling pointer.
    Editor = nullptr;
    // A record still being edited or inserted when the dialog closes was not stored, so its
    // pending change is dropped.
    if (table_->VEKTable.State() != store::CursorState::Browse)
        table_->VEKTable.Cancel();
    RefreshList();
}

int TUIL3Tuotemate::LoadEditor() {
    if (Editor == nullptr || !PositionOnCurrent())
        return 1;
    try {
        // Read fills the DAO's link object, the same one the editor was given, so ShowLoadedRecord
        // can show it without being handed a record.
        if (business_->Read() != 0)
            return 1;
        ShowLoadedRecord(*Editor);
        return 0;
    } catch (...) {
        LogProductFailure("reading a product material", QStringLiteral("TUOTEMATE"));
        return 1;
    }
}

int TUIL3Tuotemate::SaveEditor() {
    if (Editor == nullptr)
        return 1;
    try {
        // The order matters: FieldsToObject gives the link its product, SettleLinkMaterial its
        // material from the typed code, and only then is the link complete enough for Save. A
        // failure at any step returns 1 before the list is refreshed.
        Editor->FieldsToObject();
        auto* link = static_cast<DO3Tuotemate*>(business_->GetDao()->GetDataObject());
        if (SettleLinkMaterial(*link, Editor->EditMateriaalitunnus->text()) != 0)
            return 1;
        if (business_->Save(editorIsNew_) != 0)
            return 1;
    } catch (...) {
        LogProductFailure("saving a product material", QStringLiteral("TUOTEMATE"));
        return 1;
    }
    RefreshList();
    // After adding, the dialog is prepared for another new link. After a change the refresh has
    // reloaded the table, so the link must be located again before it is read.
    if (editorIsNew_ == 1)
        Editor->InitNewRecord();
    else if (PositionOnCurrent())
        // A changed link stays open for the next save: lock it again.
        business_->Read();
    return 0;
}

void TUIL3Tuotemate::DeleteCurrent() {
    // The table is placed on the selected link before the question is asked; an empty list ends
    // here without a warning.
    if (!PositionOnCurrent())
        return;
    int answer = 0;
    {
        OwnWindowScope scope(this);
        answer = AskWarning(kWarningDeleting, QStringLiteral("Tuotemateriaali"));
    }
    if (answer == kResultYes)
        business_->Delete();
    RefreshList();
}

bool TUIL3Tuotemate::WindowMessage(int message, int wParam, int lParam, int& result) {
    switch (message) {
    case UM_SAVERECORD:
        result = SaveEditor();
        return true;
    // Answered here with 0 and not passed to the base class, so these messages move neither the
    // list nor the editor.
    case UM_NEXTRECORD:
    case UM_PRIORRECORD:
        result = 0;
        return true;
    default:
        return TVEK3Listform::WindowMessage(message, wParam, lParam, result);
    }
}

TUIE3Tuotemate::TUIE3Tuotemate(QWidget* ownerPane, const LinkedProduct& product, DA3OrvelObj* record,
                               std::uint8_t newMode)
    : TVEK3Editdb(ownerPane, newMode, record), product_(product) {
    setObjectName(QStringLiteral("TUIE3Tuotemate"));
    PageForm->setTabText(0, QStringLiteral("Materiaali"));
    auto* layout = new QGridLayout(TabSivu1);
    EditMateriaalitunnus = new QLineEdit(TabSivu1);
    EditMateriaalitunnus->setObjectName(QStringLiteral("EditMateriaalitunnus"));
    EditMateriaalitunnus->setMaxLength(12);
    EditMateriaalitunnus->setMaximumWidth(
        EditMateriaalitunnus->fontMetrics().horizontalAdvance(QString(13, QLatin1Char('M'))));
    SBMateriaali = new QToolButton(TabSivu1);
    SBMateriaali->setObjectName(QStringLiteral("SBMateriaali"));
    SBMateriaali->setText(QStringLiteral("…"));
    SBMateriaali->setToolTip(QStringLiteral("Valitse kenttään (F5)"));
    // Without focus of its own, the button leaves the cursor in the code field when clicked. A
    // FocusOut there would run ResolveMaterial before the click was handled.
    SBMateriaali->setFocusPolicy(Qt::NoFocus);
    auto* codeRow = new QWidget(TabSivu1);
    auto* codeLayout = new QHBoxLayout(codeRow);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    codeLayout->addWidget(EditMateriaalitunnus);
    codeLayout->addWidget(SBMateriaali);
    codeLayout->addStretch();
    ViewMateriaalitext = new QLineEdit(TabSivu1);
    ViewMateriaalitext->setObjectName(QStringLiteral("ViewMateriaalitext"));
    ViewMateriaalitext->setReadOnly(true);
    ViewMateriaalitext->setFocusPolicy(Qt::NoFocus);
    ViewMateriaalitext->setMinimumWidth(ViewMateriaalitext->fontMetrics().horizontalAdvance(QString(30, 'n')));
    AddFieldRow(layout, QStringLiteral("LblMateriaalitunnus"), QStringLiteral("Materiaalitunnus"), codeRow)
        ->setBuddy(EditMateriaalitunnus);
    AddFieldRow(layout, QStringLiteral("LblMateriaalitext"), QStringLiteral("Materiaalinimi"), ViewMateriaalitext);
    layout->setRowStretch(layout->rowCount(), 1);
    MenuF5 = new QAction(QStringLiteral("&Valitse kenttään"), this);
    MenuF5->setObjectName(QStringLiteral("MenuF5"));
    MenuF5->setShortcut(QKeySequence(Qt::Key_F5));
    // The popup menu shows the action; adding it to the dialog as well makes F5 work while that
    // menu is closed.
    PopupForm->addAction(MenuF5);
    addAction(MenuF5);
    connect(MenuF5, &QAction::triggered, this, [this] { SBMateriaaliClick(); });
    connect(SBMateriaali, &QToolButton::clicked, this, [this] { SBMateriaaliClick(); });
    EditMateriaalitunnus->installEventFilter(this);
    UpdateCaption();
}

TUIE3Tuotemate::~TUIE3Tuotemate() {
    pickers_.ReleaseAll();
}

DO3Tuotemate* TUIE3Tuotemate::Link() const {
    return static_cast<DO3Tuotemate*>(GetRecordObject());
}

std::uint8_t TUIE3Tuotemate::IsModified() {
    return EditMateriaalitunnus->isModified() ? 1 : 0;
}

std::uint8_t TUIE3Tuotemate::ValidateFields() {
    if (!EditMateriaalitunnus->text().trimmed().isEmpty())
        return 1;
    SetInvalidField(EditMateriaalitunnus);
    return 0;
}

void TUIE3Tuotemate::ClearModified() {
    EditMateriaalitunnus->setModified(false);
}

void TUIE3Tuotemate::FocusFirstField() {
    EditMateriaalitunnus->setFocus();
}

void TUIE3Tuotemate::UpdateCaption() {
    setWindowTitle(QStringLiteral("Materiaali tuotteelle : ") + product_.Tuotenumero + QLatin1Char(' ') +
                   product_.Tuotenimi);
}

// Sets the product only when the link has none yet, as with a new link. The typed code is not
// handled here: SaveEditor settles it.
void TUIE3Tuotemate::FieldsToObject() {
    if (Link()->Product->TuoteID == 0)
        Link()->Product->TuoteID = product_.TuoteID;
}

void TUIE3Tuotemate::ShowMaterial() {
    EditMateriaalitunnus->setText(Link()->Material->MATERIAALITUNNUS);
    ViewMateriaalitext->setText(Link()->Material->MATERIAALITEXT);
    // setText has just reset the modified flag, so it is set afterwards. A link shown through
    // ObjectToFields is marked too, until ClearModified is called.
    EditMateriaalitunnus->setModified(true);
    // The text set here becomes the reference, so leaving the field does not look like a change by
    // the user.
    codeAtEntry_ = EditMateriaalitunnus->text();
}

void TUIE3Tuotemate::SetMaterial(std::unique_ptr<DO3Materiaali> material) {
    // A null material leaves the link as it was, and ShowMaterial then puts the link's own code
    // back in the field.
    if (material)
        Link()->Material = std::move(material);
    ShowMaterial();
}

void TUIE3Tuotemate::ResolveMaterial() {
    const QString code = EditMateriaalitunnus->text().trimmed();
    // Noted before anything else, so that a second FocusOut with the same text, for instance when
    // the picker window takes the focus, does not resolve the code again.
    codeAtEntry_ = EditMateriaalitunnus->text();
    if (code.isEmpty()) {
        Link()->Material->Clear();
        ViewMateriaalitext->clear();
        return;
    }
    if (std::unique_ptr<DO3Materiaali> found = FindMaterialByCode(code, 0))
        SetMaterial(std::move(found));
    else
        SBMateriaaliClick();
}

void TUIE3Tuotemate::SBMateriaaliClick() {
    // A picker that is already open is brought to the front as it stands; the typed code positions
    // only a newly made one.
    QWidget* picker = pickers_.Get(kPickMaterial);
    if (picker == nullptr) {
        picker = CreateMaterialPicker(this, EditMateriaalitunnus->text().trimmed());
        if (picker == nullptr)
            return;
        pickers_.Keep(kPickMaterial, picker);
    }
    picker->show();
    picker->raise();
}

void TUIE3Tuotemate::PickAccepted(int pickCode) {
    if (pickCode != kPickMaterial)
        return;
    // The list is used only if it is still held, is really the material register and has a row to
    // take. If reading fails, the link keeps its material and the picker is closed all the same.
    if (auto* list = dynamic_cast<TUIL3Materiaali*>(pickers_.Get(pickCode)); list != nullptr && !list->IsEmpty()) {
        try {
            SetMaterial(static_cast<CDAO3Materiaali*>(list->Business->GetDao())->ReadCurrentNew());
        } catch (...) {
            LogProductFailure("reading the picked material", QStringLiteral("MATERIAALI"));
        }
    }
    EditMateriaalitunnus->setFocus();
    // Releases the picker, so list must not be used after this.
    ChildClosed(pickCode);
}

void TUIE3Tuotemate::ChildClosed(int windowId) {
    if (windowId == kPickMaterial)
        pickers_.Release(windowId);
}

// Compares the code on leaving the field with the one on entering: "AB1" left as "AB1" does
// nothing, while "AB1" changed to "AB2" is resolved. The event still goes on to the base class.
bool TUIE3Tuotemate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditMateriaalitunnus) {
        if (event->type() == QEvent::FocusIn) {
            codeAtEntry_ = EditMateriaalitunnus->text();
        } else if (event->type() == QEvent::FocusOut && EditMateriaalitunnus->text() != codeAtEntry_) {
            ResolveMaterial();
            UpdateCaption();
        }
    }
    return TVEK3Editdb::eventFilter(watched, event);
}

} // namespace orvel
