/*
 * Lets the user pick a sheet file, a sheet name, a stock group and the columns to take, hands them
 * to PriceListImport and shows how the run ended. The constructor lays out the controls and hangs
 * the grid's model on the cursor of the open group table, from which BtnOKClick reads the target
 * group. The load of the sheet and the import run one after the other and report to the same
 * ImportProgress, so "Peruuta" works in both. No product is written before the whole sheet has
 * loaded.
 */
#include "products/priceimport/price_list_window.h"

#include "core/message_catalogue.h"
#include "data/frames/older_layout.h"
#include "data/products/stock_groups.h"
#include "data/session.h"
#include "list_print/excel_frame.h"
#include "platform/sheet/sheet.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/import_file_row.h"
#include "products/priceimport/price_list_import.h"
#include "products/products_logging.h"
#include "shell/dialogs/progress_dialog.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"
#include "shell/windows/window_state_store.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

// The captions of the column check boxes, A to N.
const char* const kColumnCaptions[kPriceListColumnCount] = {
    "Tuotenumero Excel sarakkeesta A", "Tuotenimi Excel sarakkeesta B",  "Ostohinta Excel sarakkeesta C",
    "Hinta 1 Excel sarakkeesta D",     "Kate % Excel sarakkeesta E",     "Hinta 2 Excel sarakkeesta F",
    "Hinta 3 Excel sarakkeesta G",     "Hinta 4 Excel sarakkeesta H",    "Hinta 5 Excel sarakkeesta I",
    "Hinta 6 Excel sarakkeesta J",     "Viivakoodi Excel sarakkeesta K", "Paino Excel sarakkeesta L",
    "Tilavuus Excel sarakkeesta M",    "ABC-luokka Excel sarakkeesta N",
};

// The sheet kinds the reader takes; the price lists of suppliers are mostly .xls.
const QString kFileFilter = QStringLiteral("Excel hinnasto (*.xls *.xlsx *.csv)");

// The progress window of a run: the meter after each row, "Peruuta" read
// after each row.
class ImportProgress : public PriceListProgress {
public:
    // Events are let through once so the window can be drawn before the load starts: BtnOKClick
    // does not return to the event loop until the run is over.
    ImportProgress(QWidget* owner, const QString& text) : slider_(owner) {
        slider_.setWindowTitle(text);
        slider_.SetProgress(0, 1);
        slider_.show();
        TVEK3Slider::ProcessEvents();
    }
    void Advance(int done, int count) override { slider_.SetProgress(done, count); }
    // The press of "Peruuta" arrives as an event, so events must be processed before the flag is
    // read; the other way round a press would be seen one call late.
    bool Cancelled() override {
        TVEK3Slider::ProcessEvents();
        return slider_.Cancelled == 1;
    }
    // The load of the sheet, in per mille of its work; false on "Peruuta".
    bool Loading(std::int64_t done, std::int64_t total) {
        // The multiplication is done in 64 bits and only the quotient is narrowed, so large byte
        // counts do not overflow the meter's int: 512 of 2048 gives 250 of 1000. A total of 0
        // shows 0 and avoids the division.
        slider_.SetProgress(total > 0 ? static_cast<int>(done * 1000 / total) : 0, 1000);
        return !Cancelled();
    }

private:
    TVEK3Slider slider_;
};

} // namespace

// BuildPage has to run before the group table is attached, since it creates groupModel_.
TUIE3ImportHinnasto::TUIE3ImportHinnasto(QWidget* owner, TVEK1Database* database)
    : TVEK3Tilaus(owner, QStringLiteral("Excel hinnaston luku"), 0, 0) {
    setObjectName(QStringLiteral("TUIE3ImportHinnasto"));
    BtnOK->setText(QStringLiteral("&Tuo hinnat"));
    BuildPage();
    // The products' database is settled while database may still be null. After the next step it
    // no longer is, and the products would then land on the groups' module too.
    TVEK1Database* products = database != nullptr ? database : GetSession()->GetParadoxDatabase4();
    if (database == nullptr)
        database = GetSession()->GetParadoxDatabase2();
    groups_ = std::make_unique<TDB1ATuoteryhma>(database, false);
    // Creating comes before opening, so a database without the group table shows an empty grid.
    groups_->CreateTableIfMissing();
    groups_->OpenTable();
    groupModel_->SetCursor(groups_->VEKTable);
    groupModel_->Refresh();
    // No id database is passed, so new products take their ids through the session's default one.
    import_ = std::make_unique<PriceListImport>(products);
    // Opened again, the window stands where the user left it.
    (new FormStateKeeper(this))->Activate(WindowStateSection(ListWindowId::TUIE3ImportHinnasto));
    ImportFile->setFocus();
}

TUIE3ImportHinnasto::~TUIE3ImportHinnasto() {
    // groups_ is destroyed with the members right after this body, while the model, a child of the
    // window, lives on until the QObject base deletes its children. Clearing the cursor keeps the
    // model from pointing into a table that is gone.
    groupModel_->SetCursor(nullptr);
}

void TUIE3ImportHinnasto::BuildPage() {
    // The first tab of the base window is taken over as the import page; no new tab is added.
    TabHinnat = TabSivu1;
    TabHinnat->setObjectName(QStringLiteral("TabHinnat"));
    PageControl->setTabText(0, QStringLiteral("Hintojen tuonti excel-tiedostosta"));
    auto* page = new QHBoxLayout(TabHinnat);

    auto* left = new QVBoxLayout;
    auto* fields = new QGridLayout;
    const ImportFileRow file = AddImportFileRow(TabHinnat, fields, QStringLiteral("Luettava Excel tiedosto"), 260);
    ImportFile = file.field;
    BtnImportFile = file.button;

    ExcelSivu = new QLineEdit(TabHinnat);
    ExcelSivu->setObjectName(QStringLiteral("ExcelSivu"));
    ExcelSivu->setMaxLength(30);
    AddFieldRow(fields, QStringLiteral("LblExcelSivu"), QStringLiteral("Excel tiedoston sivun nimi"), ExcelSivu);

    // The range stops short of 100, at which every purchase price of column C would come out as 0.
    NumAlennus = new NumberEdit(2, 0, 99.99, TabHinnat);
    NumAlennus->setObjectName(QStringLiteral("NumAlennus"));
    NumAlennus->setMaximumWidth(80);
    AddFieldRow(fields, QStringLiteral("LblAlennus"), QStringLiteral("Alennus %"), NumAlennus);

    EditUusituote = new QLineEdit(TabHinnat);
    EditUusituote->setObjectName(QStringLiteral("EditUusituote"));
    EditUusituote->setMaxLength(3);
    EditUusituote->setMaximumWidth(80);
    AddFieldRow(fields, QStringLiteral("LblUusituote"), QStringLiteral("Uusi tuote merkki"), EditUusituote);

    EditPaivtuote = new QLineEdit(TabHinnat);
    EditPaivtuote->setObjectName(QStringLiteral("EditPaivtuote"));
    EditPaivtuote->setMaxLength(3);
    EditPaivtuote->setMaximumWidth(80);
    AddFieldRow(fields, QStringLiteral("LblPaivtuote"), QStringLiteral("Päivitetty tuote merkki"), EditPaivtuote);
    left->addLayout(fields);

    auto* groupLabel = new QLabel(QStringLiteral("Hinnat viedään ryhmään"), TabHinnat);
    groupLabel->setObjectName(QStringLiteral("LblRyhmaGrid"));
    left->addWidget(groupLabel);
    RyhmaGrid = new DataGrid(TabHinnat);
    RyhmaGrid->setObjectName(QStringLiteral("RyhmaGrid"));
    groupLabel->setBuddy(RyhmaGrid);
    // The model gets its columns here but no rows: the constructor sets the cursor once the table
    // is open.
    groupModel_ = new GridModel(this);
    groupModel_->AddColumn(PixelColumn(QStringLiteral("Ryhma"), QStringLiteral("Ryhmä"), 40));
    groupModel_->AddColumn(PixelColumn(QStringLiteral("Ryhmanimi"), QStringLiteral("Ryhmänimi"), 152));
    RyhmaGrid->SetGridModel(groupModel_);
    RyhmaGrid->setMinimumHeight(180);
    left->addWidget(RyhmaGrid, 1);
    page->addLayout(left, 1);

    GBValinnat = new QGroupBox(QStringLiteral("Valinnat"), TabHinnat);
    GBValinnat->setObjectName(QStringLiteral("GBValinnat"));
    auto* choices = new QVBoxLayout(GBValinnat);
    CBPerusta = new QCheckBox(QStringLiteral("Perusta tuote, jos sitä ei löydy"), GBValinnat);
    CBPerusta->setObjectName(QStringLiteral("CBPerusta"));
    CBPerusta->setChecked(true);
    choices->addWidget(CBPerusta);
    choices->addSpacing(6);
    // One index ties together caption, object name, array place and PriceListColumn: i = 2 gives
    // "Ostohinta Excel sarakkeesta C", CBSarakeC and kPriceColumnPurchasePrice. The captions must
    // therefore stay in the order of the enum.
    for (int i = 0; i < kPriceListColumnCount; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(kColumnCaptions[i]), GBValinnat);
        box->setObjectName(QStringLiteral("CBSarake%1").arg(QChar(u'A' + i)));
        box->setChecked(true);
        choices->addWidget(box);
        CBSarake[static_cast<std::size_t>(i)] = box;
    }
    // Column A is the key by which products are found, so its box cannot be cleared.
    CBSarake[0]->setEnabled(false);
    choices->addStretch();
    page->addWidget(GBValinnat);

    connect(BtnImportFile, &QToolButton::clicked, this, [this] { ChooseFile(); });
}

void TUIE3ImportHinnasto::ChooseFile() {
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("Luettava Excel tiedosto"), ImportFile->text(), kFileFilter);
    // A dismissed dialog returns an empty string; the path chosen earlier then stays.
    if (!file.isEmpty())
        ImportFile->setText(file);
}

PriceListChoices TUIE3ImportHinnasto::Choices() const {
    PriceListChoices choices;
    for (int i = 0; i < kPriceListColumnCount; ++i)
        choices.columns[static_cast<std::size_t>(i)] = CBSarake[static_cast<std::size_t>(i)]->isChecked();
    // Set whatever the box says, so the key column does not depend on the state of a control.
    choices.columns[kPriceColumnNumber] = true;
    choices.createMissing = CBPerusta->isChecked();
    choices.discount = NumAlennus->Value();
    choices.newMarker = EditUusituote->text();
    choices.updatedMarker = EditPaivtuote->text();
    return choices;
}

void TUIE3ImportHinnasto::BtnOKClick() {
    const QString file = ImportFile->text().trimmed();
    const QString sheetName = ExcelSivu->text().trimmed();
    // Both texts are trimmed first, so a field holding only spaces counts as empty. The sheet name
    // is required for a .csv as well.
    if (file.isEmpty() || sheetName.isEmpty())
        return;
    COB1Tuoteryhma group;
    // The emptiness test comes first, so ReadInto is asked only when there is a row to read. The
    // group is copied into a local record before any events are let through, and a later move in
    // the grid does not change the target of this run.
    if (groups_->VEKTable->IsEmpty() || groups_->ReadInto(&group) != 0) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Valitse ryhmä, johon hinnat viedään."));
        return;
    }
    ImportProgress progress(this, QStringLiteral("Viedään ryhmään ") + group.Ryhma);
    TVEK3ExcelFrame sheet;
    try {
        sheet.LoadSheet(file, sheetName,
                        [&progress](std::int64_t done, std::int64_t total) { return progress.Loading(done, total); });
    } catch (const SheetCancelled&) {
        // A cancel during the load ends without a message, as the import has not begun. One during
        // Run comes back as a result with its own text.
        return;
    } catch (const SheetError& error) {
        LogProductFailure("reading a price list", file);
        ShowErrorMessage(kTextOnly, error.text());
        return;
    }
    const PriceListResult result = import_->Run(sheet, group, Choices(), progress);
    groupModel_->Refresh();
    // At most one box is shown. An import that is Done with no cell read as 0 ends silently.
    if (result.outcome == PriceListResult::Outcome::Failed)
        ShowErrorMessage(kTextOnly, result.message);
    else if (result.outcome == PriceListResult::Outcome::Cancelled)
        ShowNotice(kTextOnly, result.message);
    else if (result.readAsZero.count > 0)
        ShowNotice(kTextOnly, result.readAsZero.Notice());
}

// The window's id tells the owner which of its children has closed.
void TUIE3ImportHinnasto::FormClose() {
    PostWindowMessage(owner(), UM_CHILDCLOSED, ListWindowId::TUIE3ImportHinnasto);
}

} // namespace orvel
