/*
 * Shows one customer's contract prices in a grid and runs the edits, copies, sheet transfers and
 * printouts started from its menus. The window owns the price list, while the grid's model only
 * refers to it and formats its rows, so the list must outlive both. Selecting a grid row moves the
 * list's current row. After a change the list is brought up to date first, then the model is
 * reset, then the grid is put back on the list's current row. Saves and deletions also keep the
 * customer's contract-price flag in step, and the menu items follow whether there is a customer
 * and whether the list has rows.
 */
#include "parties/prices/customer_price_window.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/parties/party_daos.h"
#include "list_print/item_model_list.h"
#include "list_print/print_factory.h"
#include "parties/prices/contract_price_sheet.h"
#include "parties/prices/customer_price_editor.h"
#include "platform/print/outputs.h"
#include "platform/sheet/sheet.h"
#include "platform/ui/form_building.h"
#include "platform/ui/screen_fit.h"
#include "shell/dialogs/progress_dialog.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/window_ids.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace orvel {

namespace {

// The sheet runs' progress in the shell's progress dialog; Peruuta stops them.
class PriceSliderProgress : public ContractPriceProgress {
public:
    // The owner is only remembered here; the dialog itself is created in Start, so a run that
    // never starts shows nothing.
    explicit PriceSliderProgress(QWidget* owner) : owner_(owner) {}
    void Start(const QString& text) override {
        slider_ = std::make_unique<TVEK3Slider>(owner_);
        slider_->setWindowTitle(text);
        slider_->show();
    }
    bool SetPercent(int percent) override {
        // Before Start and after Finish there is no dialog that could be cancelled, so the run is
        // told to go on.
        if (!slider_)
            return true;
        slider_->SetProgress(percent, 100);
        // Events are pumped before Cancelled is read, so a click made since the last step counts
        // at this one. Without this the dialog could not react while the run occupies the thread.
        // A false result means the user has asked to stop.
        TVEK3Slider::ProcessEvents();
        return slider_->Cancelled == 0;
    }
    // Deleting the dialog also closes it. If a run ends without Finish, the unique_ptr does the
    // same when the progress object goes out of scope.
    void Finish() override { slider_.reset(); }

private:
    QWidget* owner_;
    std::unique_ptr<TVEK3Slider> slider_;
};

// These columns serve the printout, the electronic list and the grid's widths on screen. Their
// order must match the column numbers in ContractPriceModel, because the grid is matched to them
// by index.
QList<ListColumn> PrintColumns() {
    QList<ListColumn> columns;
    // The width grows with the configured product number length but stays at 88 or more, and the
    // name column takes what is left of 340. Length 13 gives 13 * 170 / 24 = 92 and a name column
    // of 248; length 10 gives 70, which is raised to 88, leaving 252.
    const int numberWidth =
        Settings().ProductNumberLength == 24 ? 170 : std::max(88, Settings().ProductNumberLength * 170 / 24);
    auto add = [&](const char* caption, int width, ColumnKind kind, int decimals) {
        ListColumn c;
        c.caption = QString::fromUtf8(caption);
        c.width = width;
        c.kind = kind;
        c.decimals = decimals;
        if (kind == ColumnKind::Number) {
            c.alignment = Qt::AlignRight;
            c.titleAlignment = Qt::AlignRight;
        }
        columns << c;
    };
    add("Ryhmä", 56, ColumnKind::Text, 0);
    add("Tuotenumero", numberWidth, ColumnKind::Text, 0);
    add("Tuotenimi", 340 - numberWidth, ColumnKind::Text, 0);
    add("Hinta", 80, ColumnKind::Number, Settings().SalesPriceDecimals);
    add("Alennus", 80, ColumnKind::Number, 2);
    return columns;
}

} // namespace

// Only a reference to the list is kept, so the model has no rows of its own and must be deleted
// before the list.
ContractPriceModel::ContractPriceModel(TDV1AAsiahint& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

int ContractPriceModel::rowCount(const QModelIndex& parent) const {
    // A valid parent would mean child rows, which a table model does not have, so the answer is 0
    // there. The same holds for the columns.
    return parent.isValid() ? 0 : static_cast<int>(list_.Rows().size());
}

int ContractPriceModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 5;
}

QVariant ContractPriceModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the list as it is now, since the list can shrink before the view
    // has been told through Reload.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Rows are read straight from the list on each call, so nothing is cached that could grow
    // stale.
    const ContractPriceListRow& row = list_.Rows()[static_cast<size_t>(index.row())];
    if (role == Qt::TextAlignmentRole)
        return index.column() >= 3 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    const bool display = role == Qt::DisplayRole;
    if (!display && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case 0:
        return row.Ryhmaindex;
    case 1:
        return row.Tuotenumero;
    case 2:
        return row.Tuotenimi;
    case 3:
        // The display role gives Finnish text with a decimal comma, for example 12,50 for 12.5
        // with two decimals, while the edit role gives the bare number. Code that calculates
        // should ask for the edit role.
        return display ? QVariant(QLocale(QLocale::Finnish).toString(row.Hinta, 'f', Settings().SalesPriceDecimals))
                       : QVariant(row.Hinta);
    case 4:
        return display ? QVariant(QLocale(QLocale::Finnish).toString(row.Alennus, 'f', 2)) : QVariant(row.Alennus);
    }
    return {};
}

QVariant ContractPriceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    static const char* const captions[] = {"Ryhmä", "Tuotenumero", "Tuotenimi", "Hinta", "Alennus"};
    // The section is range-checked because it indexes the captions array directly; its five
    // entries follow the column order used in data.
    if (role == Qt::DisplayRole && section >= 0 && section < 5)
        return QString::fromUtf8(captions[section]);
    if (role == Qt::TextAlignmentRole)
        return section >= 3 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// Nothing changes between the two calls: the caller has already updated the list, and the reset
// only makes the views read it again. A reset also drops the grid's selection without a row-change
// signal, so the list keeps its current row and FollowCurrent can restore it.
void ContractPriceModel::Reload() {
    beginResetModel();
    endResetModel();
}

// The list is created before the model, which binds to it by reference, and the grid gets its
// model before the row signal is connected. No customer is shown until ShowCustomer is called.
TAsiahintView::TAsiahintView(QWidget* owner, TVEK1Database* database) : QMainWindow(owner, Qt::Window) {
    setObjectName(QStringLiteral("TAsiahintView"));
    setWindowTitle(QStringLiteral("Asiakkaan sopimushinnat"));
    list_ = std::make_unique<TDV1AAsiahint>(database);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* header = new QHBoxLayout();
    EditAsiakas = new QLineEdit(central);
    EditAsiakas->setObjectName(QStringLiteral("EditAsiakas"));
    EditAsiakas->setReadOnly(true);
    EditAsiakas->setFocusPolicy(Qt::NoFocus);
    EditAsiakas->setMinimumWidth(320);
    header->addWidget(new QLabel(QStringLiteral("Asiakas"), central));
    header->addWidget(EditAsiakas);
    header->addStretch(1);
    layout->addLayout(header);
    DBGrid = new QTableView(central);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    model_ = new ContractPriceModel(*list_, this);
    DBGrid->setModel(model_);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->verticalHeader()->hide();
    DBGrid->verticalHeader()->setDefaultSectionSize(DBGrid->fontMetrics().height() + 6);
    const QList<ListColumn> columns = PrintColumns();
    // Taking the widths from the print columns keeps the screen and the paper in the same
    // proportions.
    for (int c = 0; c < columns.size(); ++c)
        DBGrid->setColumnWidth(c, columns[c].width);
    layout->addWidget(DBGrid, 1);
    setCentralWidget(central);

    MenuTiedosto = AddMenu(menuBar(), QStringLiteral("MenuTiedosto"), QStringLiteral("&Tiedosto"));
    MenuTExcelVie =
        AddMenuItem(MenuTiedosto, QStringLiteral("MenuTExcelVie"), QStringLiteral("&Vie sopimushinnat Exceliin"));
    MenuTExcelTuo =
        AddMenuItem(MenuTiedosto, QStringLiteral("MenuTExcelTuo"), QStringLiteral("Tu&o sopimushinnat Excelistä"));
    MenuTSahkoinen = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTSahkoinen"), QStringLiteral("T&ulosta sähköinen"));
    AddMenuSeparator(MenuTiedosto, QStringLiteral("MenuTN1"));
    MenuTEsikat = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTEsikat"), QStringLiteral("&Esikatselu"));
    MenuTTulosta = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTTulosta"), QStringLiteral("&Tulosta"),
                               QKeySequence(Qt::CTRL | Qt::Key_P));
    AddMenuSeparator(MenuTiedosto, QStringLiteral("MenuTN2"));
    MenuTSulje = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTSulje"), QStringLiteral("&Sulje"));
    MenuMuokkaa = AddMenu(menuBar(), QStringLiteral("MenuMuokkaa"), QStringLiteral("&Muokkaa"));
    MenuMLisaa =
        AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMLisaa"), QStringLiteral("&Lisää"), QKeySequence(Qt::Key_Insert));
    MenuMMuuta =
        AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMMuuta"), QStringLiteral("&Muuta"), QKeySequence(Qt::Key_F9));
    MenuMPoista = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMPoista"), QStringLiteral("&Poista"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete));
    AddMenuSeparator(MenuMuokkaa, QStringLiteral("MenuMN1"));
    MenuMKopio = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMKopio"), QStringLiteral("&Kopio hinnat"));
    MenuHae = AddMenu(menuBar(), QStringLiteral("MenuHae"), QStringLiteral("&Hae"));
    MenuHHae = AddMenuItem(MenuHae, QStringLiteral("MenuHHae"), QStringLiteral("&Hae tuotenumero"),
                           QKeySequence(Qt::CTRL | Qt::Key_F));

    connect(MenuMLisaa, &QAction::triggered, this, [this] { OpenEditor(true); });
    connect(MenuMMuuta, &QAction::triggered, this, [this] { OpenEditor(false); });
    connect(DBGrid, &QTableView::doubleClicked, this, [this] { OpenEditor(false); });
    connect(MenuMPoista, &QAction::triggered, this, [this] { MenuMPoistaClick(); });
    connect(MenuMKopio, &QAction::triggered, this, [this] { MenuMKopioClick(); });
    connect(MenuTExcelVie, &QAction::triggered, this, [this] { MenuTExcelVieClick(); });
    connect(MenuTExcelTuo, &QAction::triggered, this, [this] { MenuTExcelTuoClick(); });
    connect(MenuTSahkoinen, &QAction::triggered, this, [this] { MenuTSahkoinenClick(); });
    // Preview and print share one handler and differ by the tag alone: 2 for preview, 1 for print.
    connect(MenuTEsikat, &QAction::triggered, this, [this] { MenuTTulostaClick(2); });
    connect(MenuTTulosta, &QAction::triggered, this, [this] { MenuTTulostaClick(1); });
    connect(MenuTSulje, &QAction::triggered, this, [this] { close(); });
    connect(MenuHHae, &QAction::triggered, this, [this] { SearchByCode(); });
    // setModel gives the grid a new selection model, so this connection must come after it and
    // would be lost if another model were set. Edits and deletions read the list's current row,
    // which this keeps equal to the selected one.
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { list_->SetCurrentIndex(current.row()); });
    resize(760, 460);
    UpdateMenuState();
}

TAsiahintView::~TAsiahintView() {
    // The grid and its model read the list, and the list goes with the members,
    // before the base class deletes the child widgets: they go first.
    delete DBGrid;
    delete model_;
}

QString TAsiahintView::CustomerDisplayName() const {
    return customer_.NIMI.trimmed() + u' ' + customer_.NIMI2.trimmed();
}

// The window keeps its own copy of the customer, so the caller's object need not live on. The
// record id is set explicitly because the price query, new rows and the flag update all depend on
// it.
void TAsiahintView::ShowCustomer(const DO3Asiakas& customer) {
    customer_.Assign(&customer);
    customer_.RecordId = customer.RecordId;
    EditAsiakas->setText(CustomerDisplayName());
    Reload();
}

// Reads the prices again from the table. The order matters: the model must be reset after the list
// has its new rows, and selecting a row before the reset would be undone by it.
void TAsiahintView::Reload() {
    list_->OpenForCustomer(customer_.RecordId);
    model_->Reload();
    FollowCurrent();
    UpdateMenuState();
}

void TAsiahintView::FollowCurrent() {
    const int row = list_->CurrentIndex();
    // A negative index means no current row, and the grid is then left without a selection.
    // Selecting the row sends the same index back to the list through the row signal, which
    // changes nothing.
    if (row >= 0)
        DBGrid->selectRow(row);
}

// Adding and importing can fill an empty list, so they need only a customer. The other items
// switched here work on existing rows and need a list that is not empty.
void TAsiahintView::UpdateMenuState() {
    const bool empty = list_->ListEmpty();
    const bool customer = customer_.RecordId != 0;
    MenuMLisaa->setEnabled(customer);
    MenuMMuuta->setEnabled(!empty);
    MenuMPoista->setEnabled(!empty);
    MenuMKopio->setEnabled(!empty);
    MenuTExcelVie->setEnabled(!empty);
    MenuTExcelTuo->setEnabled(customer);
    MenuTSahkoinen->setEnabled(!empty);
    MenuTEsikat->setEnabled(!empty);
    MenuTTulosta->setEnabled(!empty);
    MenuHHae->setEnabled(!empty);
}

// Returns whether the number was found; when it was not, the grid selection is left alone.
bool TAsiahintView::LocateProductNumber(const QString& text) {
    const bool found = list_->LocateInList(QStringLiteral("Tuotenumero"), text, true);
    if (found)
        FollowCurrent();
    return found;
}

// Writes the flag only when it differs from the copy held here, so repeated saves cause no extra
// updates. The copy changes only after the write has returned 0, which means that a failed write
// is tried again at the next call.
void TAsiahintView::SetContractFlag(bool on) {
    if (customer_.RecordId == 0 || customer_.Flags.HasContractPrices == on)
        return;
    if (CDAO3Asiakas::SetHasContractPrices(customer_.RecordId, on) == 0)
        customer_.Flags.HasContractPrices = on;
}

void TAsiahintView::OpenEditor(bool isNew) {
    // A new price needs only a customer, while a change also needs a row to read.
    if (customer_.RecordId == 0 || (!isNew && list_->ListEmpty()))
        return;
    COB1Asiahint record;
    if (!isNew && list_->ReadListRow(&record, 1) != 0)
        return;
    TAsiahintEdit editor(this, isNew, record);
    editor.exec();
    // If the price table is still in edit state when the editor closes, that edit is cancelled
    // before Reload opens the list again.
    if (list_->VEKTable->State() == store::CursorState::Edit)
        list_->VEKTable->Cancel();
    Reload();
}

void TAsiahintView::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    KeepOnScreen(this);
}

// Stores the record and returns the list's result code, 0 meaning success. The grid is refreshed
// on failure too, because the list has been through its reopening call either way, but the
// contract flag is raised only on success.
int TAsiahintView::SaveEditor(COB1Asiahint& record, bool isNew) {
    // A record without a customer gets the one shown; an id already set is kept.
    if (record.AsiakasID == 0)
        record.AsiakasID = customer_.RecordId;
    const int result = isNew ? list_->AppendAndReopen(&record) : list_->UpdateAndReopen(&record);
    model_->Reload();
    FollowCurrent();
    if (result == 0)
        SetContractFlag(true);
    UpdateMenuState();
    return result;
}

void TAsiahintView::MenuMPoistaClick() {
    if (!list_->ListEmpty() && AskWarning(kWarningDeleting, GetRecordTitle()) == kResultYes) {
        COB1Asiahint record;
        if (list_->ReadListRow(&record, 2) == 0) {
            list_->DeleteAndReopen(&record);
            model_->Reload();
            FollowCurrent();
            // The flag is cleared only when the last price has gone. Deleting one of three rows
            // leaves it set.
            if (list_->ListEmpty())
                SetContractFlag(false);
        }
    }
    UpdateMenuState();
}

void TAsiahintView::MenuMKopioClick() {
    TUIP3AsiahintKop dialog(this);
    if (dialog.exec() != kModalResultOk)
        return;
    // The dialog can be accepted without a customer chosen, and id 0 would give the copy no
    // target.
    if (dialog.Target().RecordId == 0) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Valitse asiakas, jolle hinnat kopioidaan"));
        return;
    }
    // ConfirmReplace is passed as a callback, so the copy can put its question while it runs. The
    // shown list takes part in the copy, hence the model reset and reselection afterwards.
    CopyContractPrices(*list_, dialog.Target().RecordId, &TUIP3AsiahintKop::ConfirmReplace);
    model_->Reload();
    FollowCurrent();
}

// The rows are found by customer id through the database, not taken from the grid, so the grid's
// selection has no effect on the sheet. Export and import use the same path, and an exported sheet
// is therefore where the import looks.
void TAsiahintView::MenuTExcelVieClick() {
    PriceSliderProgress progress(this);
    ExportContractPrices(customer_.RecordId, CustomerDisplayName(), ContractPriceSheetPath(), &progress,
                         list_->Database);
}

void TAsiahintView::MenuTExcelTuoClick() {
    PriceSliderProgress progress(this);
    ImportContractPrices(customer_.RecordId, ContractPriceSheetPath(), &progress, list_->Database);
    // The import is given the database and not the list, so the list has to be read again before
    // the grid can show the result.
    Reload();
}

void TAsiahintView::MenuTSahkoinenClick() {
    if (list_->ListEmpty())
        return;
    ItemModelList grid(DBGrid, PrintColumns());
    // The customer number goes into the file name, so customers get separate files: number 1234
    // gives Asiakashinta_1234.xls in the work directory.
    const QString file =
        PathInsideDirectory(Settings().WorkDirectory, QStringLiteral("Asiakashinta_%1.xls").arg(customer_.ASIAKASNO));
    try {
        ExportGridListToXls(this, nullptr, grid, grid, windowTitle(), 0, 0, 0, 0, 0, 0,
                            QStringLiteral("Asiakas : ") + CustomerDisplayName(), file, 0);
    } catch (const SheetError& error) {
        ShowErrorMessage(kTextOnly, error.text());
    }
}

void TAsiahintView::MenuTTulostaClick(int tag) {
    if (list_->ListEmpty())
        return;
    ItemModelList grid(DBGrid, PrintColumns());
    // The print routine takes its mode from the Tag property of a sender object, so a temporary
    // one stands in for the menu item. It lives until the call returns.
    QObject sender;
    sender.setProperty("Tag", tag);
    try {
        PrintGridList(this, &sender, grid, grid, 1, windowTitle(), QStringLiteral("Asiakas : ") + CustomerDisplayName(),
                      0);
    } catch (const PrintError& error) {
        ShowErrorMessage(kTextOnly, error.text());
    }
}

void TAsiahintView::SearchByCode() {
    QString text;
    // A cancelled prompt or an empty text leaves the current row where it is.
    if (RunSearchPrompt(this, QStringLiteral("Haetaan tuotenumeroa"), QStringLiteral("Anna tuotenumero"),
                        static_cast<std::uint16_t>(Settings().ProductNumberLength), text, 1) &&
        !text.isEmpty())
        LocateProductNumber(text);
}

} // namespace orvel
