/*
 * Shows and edits the account postings of one voucher at a time, in a grid below a panel with its
 * number, date, name and debit/credit difference. The derived constructors choose the table and
 * install posting rules that share the list's accumulator; OpenTable must run before ShowVoucher.
 * ShowVoucher has the rules provide the postings, then refreshes grid, difference and menus. The
 * row editor works directly on the list's one Record, which the list loads and saves, and the
 * difference is worked out again after an editor closes or rows are deleted.
 */
#include "reports/ledger/posting_list_window.h"

#include "core/message_catalogue.h"
#include "data/frames/database.h"
#include "data/frames/older_table.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/register_objects_finance.h"
#include "data/reports/report_criteria.h"
#include "finance/finance_logging.h"
#include "finance/posting_rules.h"
#include "finance/voucher_postings.h"
#include "parties/picked_row.h"
#include "platform/store/store_error.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/number_text.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/grid_frames.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

// As many digits as the mask of NumTilino in the row editor takes.
constexpr int kPostingAccountDigits = 5;
constexpr double kPostingAmountLimit = 999999999.99; // picture "#########.##"
constexpr int kPostingNameLength = 35;
constexpr int kPostingListWidth = 560;  // pixels
constexpr int kPostingListHeight = 340; // pixels
constexpr int kPostingEditorExtraWidth = 55;
constexpr int kPostingEditorExtraHeight = 35;

QLineEdit* PostingPanelField(QWidget* parent, const QString& name, int characters, bool right = false) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    // Two characters of slack: a field for 10 characters is at least as wide as 12 zeros.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QString(characters + 2, QLatin1Char('0'))));
    if (right)
        field->setAlignment(Qt::AlignRight);
    return field;
}

GridColumn PostingAmountColumn(const QString& field) {
    GridColumn column = PixelColumn(field, field, 80);
    column.format = ColumnFormat::Fixed(2);
    column.titleAlignment = Qt::AlignRight;
    return column;
}

NumberEdit* PostingAmountField(QWidget* parent, const QString& name) {
    // The limits are symmetric, so a negative debit or credit can be entered too.
    auto* field = new NumberEdit(2, -kPostingAmountLimit, kPostingAmountLimit, parent);
    field->setObjectName(name);
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QString(15, QLatin1Char('0'))));
    return field;
}

} // namespace

// ---- the list

TUIL1Tilirivi::TUIL1Tilirivi(QWidget* owner, const QString& tableName, TVEK1Database* database)
    : TVEK1Tablelist(owner), Database(database) {
    setObjectName(QStringLiteral("TUIL1Tilirivi"));
    try {
        // The accumulator is given the bare pointer to the table object, so the table has to be
        // made first.
        table_ = std::make_unique<TDB1ATilirivi>(database, false, tableName);
        accumulator_ = std::make_unique<CLK1Tilirivi>(table_.get(), database);
    } catch (const std::exception& error) {
        qCWarning(lcFinance) << "binding the posting table" << tableName << "to its database:" << error.what();
        // Whatever went wrong is logged and becomes a SilentAbort, which
        // InvoiceListBookkeeping::ShowPostings answers by opening no window.
        throw SilentAbort();
    }
    // The same table that the accumulator's table object wraps; OpenTable binds the grid to it.
    Table = table_->VEKTable;

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* panel = new QGridLayout;
    ViewTosite = PostingPanelField(central, QStringLiteral("ViewTosite"), 6);
    ViewPaiva = PostingPanelField(central, QStringLiteral("ViewPaiva"), 10);
    ViewNimi = PostingPanelField(central, QStringLiteral("ViewNimi"), 30);
    ViewErotus = PostingPanelField(central, QStringLiteral("ViewErotus"), 12, true);
    const auto label = [central](const QString& name, const QString& caption, QWidget* buddy) {
        auto* text = new QLabel(caption, central);
        text->setObjectName(name);
        text->setBuddy(buddy);
        return text;
    };
    // These two labels are kept as members because the sales and purchase lists put their own
    // words on them.
    LblTosite = label(QStringLiteral("LblTosite"), QStringLiteral("Tosite"), ViewTosite);
    LblNimi = label(QStringLiteral("LblNimi"), QStringLiteral("Asiakas"), ViewNimi);
    panel->addWidget(LblTosite, 0, 0);
    panel->addWidget(ViewTosite, 0, 1);
    panel->addWidget(LblNimi, 0, 2);
    panel->addWidget(ViewNimi, 0, 3);
    panel->addWidget(label(QStringLiteral("LblPaiva"), QStringLiteral("Päivä"), ViewPaiva), 1, 0);
    panel->addWidget(ViewPaiva, 1, 1);
    panel->addWidget(label(QStringLiteral("LblErotus"), QStringLiteral("De/Kre erotus"), ViewErotus), 1, 2);
    panel->addWidget(ViewErotus, 1, 3, Qt::AlignLeft);
    panel->setColumnStretch(4, 1);
    panel->setHorizontalSpacing(8);
    layout->addLayout(panel);

    Grid = new TVEK2FRGrid(central);
    GridColumn account = PixelColumn(QStringLiteral("Tilino"), QStringLiteral("Tilino"), 60);
    account.titleAlignment = Qt::AlignRight;
    Grid->AddGridColumn(std::move(account));
    GridColumn name = PixelColumn(QStringLiteral("Tilinimi"), QStringLiteral("Tilinimi"), 270);
    // The name is looked up for the row's account number and not taken from the posting row, so it
    // follows the account register.
    name.compute = [this](const GridRowValues& values) {
        return store::Value(AccountName(values.Field(QStringLiteral("Tilino")).ToInt()));
    };
    // Names the field that compute uses; a change of what compute reads belongs here as well.
    name.reads = QStringList{QStringLiteral("Tilino")};
    Grid->AddGridColumn(std::move(name));
    Grid->AddGridColumn(PostingAmountColumn(QStringLiteral("Debet")));
    Grid->AddGridColumn(PostingAmountColumn(QStringLiteral("Kredit")));
    layout->addWidget(Grid, 1);
    setCentralWidget(central);

    ShowEditing(true);
    MenuMuokkaa->addSeparator();
    MenuMTiliointi = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMTiliointi"), QStringLiteral("&Tiliöi uudestaan"));
    connect(MenuMTiliointi, &QAction::triggered, this, [this] { MenuMTiliointiClick(); });
    resize(kPostingListWidth, kPostingListHeight);
}

TUIL1Tilirivi::~TUIL1Tilirivi() {
    // The grid is a child widget, destroyed by the base class after this class's members, table_
    // among them. Detaching it first keeps it from holding a table that is gone.
    if (Grid != nullptr)
        Grid->SetDataSet(nullptr);
}

// The list takes ownership. ShowVoucher, MenuMTiliointiClick and ShowDifference dereference the
// rules without a test, so a derived constructor must install them.
void TUIL1Tilirivi::SetRules(std::unique_ptr<CBS1Tilirivi> rules) {
    rules_ = std::move(rules);
}

void TUIL1Tilirivi::InitWindow() {
    // Copied here and not in the constructor, because the derived constructor sets PostingWindowId
    // only after this class's constructor has finished. The invoice list recognises the closed
    // window by this id.
    WindowId = PostingWindowId;
    TVEK1Tablelist::InitWindow();
}

void TUIL1Tilirivi::OpenTable() {
    // A failed creation is only logged; the opening is tried all the same and reports its own
    // failure.
    if (table_->CreateTableIfMissing() != 0)
        qCWarning(lcFinance) << "posting table" << table_->TableName << "could not be created";
    table_->OpenTable();
    // Bound here rather than by AttachGrid, which would make the grid the
    // central widget and drop the voucher panel above it.
    Grid->SetDataSet(Table);
    InitWindow();
    UpdateMenuState();
}

// A failed lookup is logged and gives an empty name, so one unreadable account does not throw into
// the grid's name column or the editor.
QString TUIL1Tilirivi::AccountName(std::int32_t account) {
    try {
        return accumulator_->AccountName(account, 0);
    } catch (const std::exception& error) {
        qCWarning(lcFinance) << "reading the name of account" << account << ":" << error.what();
        return {};
    }
}

void TUIL1Tilirivi::ShowVoucher(const DO3Raportti& invoice) {
    // A copy is kept because the caller's invoice may be gone by the time the voucher is posted
    // again, searched or given a new row.
    invoice_.Assign(&invoice);
    ViewTosite->setText(QString::number(invoice.LASKUNO));
    ViewPaiva->setText(FormatShortDate(invoice.LASKUPAIVA));
    ViewNimi->setText(invoice.NIMI);
    // The refusal is held back until grid, difference and menus have been refreshed, so its
    // message appears over the voucher it concerns. After a store error it stays empty, and the
    // refresh is still done.
    QString refusal;
    try {
        refusal = ShowVoucherPostings(*rules_, invoice_);
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
    }
    Grid->Reload();
    ShowDifference();
    UpdateMenuState();
    if (!refusal.isEmpty())
        ShowErrorMessage(kTextOnly, refusal);
}

void TUIL1Tilirivi::MenuMTiliointiClick() {
    // Number 0 means that no voucher has been shown yet, as invoice_ is filled by ShowVoucher.
    if (invoice_.LASKUNO == 0)
        return;
    QString refusal;
    try {
        // Unlike ShowVoucher this asks for the postings to be rebuilt; the panel's number, date
        // and name stay, as the invoice is the same one.
        refusal = RebuildVoucherPostings(*rules_, invoice_);
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
    }
    Grid->Reload();
    ShowDifference();
    UpdateMenuState();
    if (!refusal.isEmpty())
        ShowErrorMessage(kTextOnly, refusal);
}

void TUIL1Tilirivi::ShowDifference() {
    long long cents = 0;
    try {
        cents = VoucherDifferenceCents(*rules_);
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
    }
    // The difference is kept in whole cents and divided only for display: 1250 cents is passed on
    // as 12.5 and shown with two decimals.
    ViewErotus->setText(ShowNumberText(static_cast<double>(cents) / 100.0 + 0.0, 2));
    Grid->FollowCursor();
}

void TUIL1Tilirivi::SearchByCode() {
    // The seed serves one search: it is cleared before the prompt, so a cancelled search leaves
    // nothing behind for the next.
    QString text = SearchSeed;
    SearchSeed.clear();
    OwnWindowScope scope(this);
    if (!RunSearchPrompt(this, QStringLiteral("Haetaan tiliä"), QStringLiteral("Anna tilinumero"),
                         kPostingAccountDigits, text, 0) ||
        text.isEmpty())
        return;
    // With voucher 1205 shown and 3000 typed, the key sought is {1205, 3000}.
    try {
        // The rows are kept by voucher and account: the nearest key within
        // the shown voucher.
        table_->VEKTable->FindNearest({invoice_.LASKUNO, text.toInt()});
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        return;
    }
    Grid->FollowCursor();
}

void TUIL1Tilirivi::GetRecordTitle(QString& title) {
    title = table_->Caption;
}

int TUIL1Tilirivi::DeleteCurrent() {
    return table_->DeleteRecord();
}

// The removed rows no longer count in the sums, so the difference is worked out again.
void TUIL1Tilirivi::DeleteRows() {
    TVEK1Tablelist::DeleteRows();
    ShowDifference();
}

void TUIL1Tilirivi::SetErrorFlag(std::uint8_t flag) {
    table_->ErrorFlag = flag;
}

std::uint8_t TUIL1Tilirivi::GetErrorFlag() {
    return table_->ErrorFlag;
}

// The editor's constructor has already pointed it at Record and cleared it. A new row needs only
// its caption here; the values of an existing row come through LoadEditor.
void TUIL1Tilirivi::OpenEditor(std::uint8_t isNew) {
    auto editor = std::make_unique<TUIE1Tilirivi>(this, isNew);
    if (isNew == 1) {
        Record.Clear();
        editor->UpdateCaption();
    }
    ShowEditor(std::move(editor));
}

int TUIL1Tilirivi::LoadEditor() {
    return LoadEditorRecord(Editor, [this] {
        Record.Clear();
        const int result = table_->EditReadInto(&Record);
        // Result 0 means that the row was read. The name is then looked up from the account
        // number, as in the grid, so both show the same one.
        if (result == 0)
            Record.Tilinimi = AccountName(Record.Tilino);
        return result;
    });
}

int TUIL1Tilirivi::SaveEditor() {
    return SaveEditorRecord(Editor, [this](std::uint8_t isNew) {
        if (isNew == 1) {
            // The editor has no field for the voucher number, so a new row gets that of the
            // voucher shown. A changed row keeps the number it was loaded with.
            Record.Tosite = invoice_.LASKUNO;
            return table_->AppendObject(&Record);
        }
        return table_->UpdateObject(&Record, 0);
    });
}

// A saved row may have changed the sums, so the difference is worked out after the base class has
// closed the editor.
void TUIL1Tilirivi::CloseEditor() {
    TVEK1Tablelist::CloseEditor();
    ShowDifference();
}

TUIL1Mylatili::TUIL1Mylatili(QWidget* owner, TVEK1Database* database)
    : TUIL1Tilirivi(owner, QString::fromLatin1(kSalesPostingTable), database) {
    setObjectName(QStringLiteral("TUIL1Mylatili"));
    setWindowTitle(QStringLiteral("Myyntilaskujen tiliöinti"));
    LblTosite->setText(QStringLiteral("Lasku"));
    LblNimi->setText(QStringLiteral("Asiakas"));
    PostingWindowId = ListWindowId::TUIL1Mylatili;
    // The base constructor has already built the accumulator at this point, so the rules can be
    // given its address and work on the very table the list shows.
    SetRules(std::make_unique<CBS1Mylatiliointi>(&Accumulator()));
}

// The purchase side differs from the sales side in its table, texts, window id and rules; the
// behaviour is all in the base class.
TUIL1Oslatili::TUIL1Oslatili(QWidget* owner, TVEK1Database* database)
    : TUIL1Tilirivi(owner, QString::fromLatin1(kPurchasePostingTable), database) {
    setObjectName(QStringLiteral("TUIL1Oslatili"));
    setWindowTitle(QStringLiteral("Ostolaskujen tiliöinti"));
    LblTosite->setText(QStringLiteral("Lasku"));
    LblNimi->setText(QStringLiteral("Toimittaja"));
    PostingWindowId = ListWindowId::TUIL1Oslatili;
    SetRules(std::make_unique<CBS1Oslatiliointi>(&Accumulator()));
}

// ---- the row editor

TUIE1Tilirivi::TUIE1Tilirivi(TUIL1Tilirivi* ownerList, std::uint8_t newMode)
    : TVEK2Editdb(ownerList, newMode), list_(ownerList) {
    // The editor writes straight into the list's Record. This has to come before ResetRecord,
    // which clears that object and copies it to the fields.
    SetRecordObject(&ownerList->Record);
    setObjectName(QStringLiteral("TUIE1Tilirivi"));
    PageForm->setTabText(0, QStringLiteral("Tiliöinti"));
    auto* grid = new QGridLayout(TabSivu1);

    NumTilino = new QLineEdit(TabSivu1);
    NumTilino->setObjectName(QStringLiteral("NumTilino"));
    SetPictureMask(NumTilino, QStringLiteral("99999"));
    NumTilino->setMaximumWidth(NumTilino->fontMetrics().horizontalAdvance(QString(9, QLatin1Char('0'))));
    SBTilino = new QToolButton(TabSivu1);
    SBTilino->setObjectName(QStringLiteral("SBTilino"));
    SBTilino->setText(QStringLiteral("..."));
    // Without focus of its own the button leaves the cursor in NumTilino when clicked, and Tab
    // passes over it.
    SBTilino->setFocusPolicy(Qt::NoFocus);
    auto* account = new QWidget(TabSivu1);
    auto* accountRow = new QHBoxLayout(account);
    accountRow->setContentsMargins(0, 0, 0, 0);
    accountRow->addWidget(NumTilino);
    accountRow->addWidget(SBTilino);
    accountRow->addStretch();
    EditTilinimi = new QLineEdit(TabSivu1);
    EditTilinimi->setObjectName(QStringLiteral("EditTilinimi"));
    EditTilinimi->setMaxLength(kPostingNameLength);
    EditTilinimi->setMinimumWidth(EditTilinimi->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('n'))));
    NumDebet = PostingAmountField(TabSivu1, QStringLiteral("NumDebet"));
    NumKredit = PostingAmountField(TabSivu1, QStringLiteral("NumKredit"));
    AddFieldRow(grid, QStringLiteral("LblTilino"), QStringLiteral("Tilinumero"), account);
    AddFieldRow(grid, QStringLiteral("LblTilinimi"), QStringLiteral("Tilinimi"), EditTilinimi);
    AddFieldRow(grid, QStringLiteral("LblDebet"), QStringLiteral("Debet"), NumDebet);
    AddFieldRow(grid, QStringLiteral("LblKredit"), QStringLiteral("Kredit"), NumKredit);
    // Row numbers start at 0, so rowCount() is the first unused row; stretching it keeps the
    // fields together at the top.
    grid->setRowStretch(grid->rowCount(), 1);

    MenuF5 =
        AddMenuItem(PopupForm, QStringLiteral("MenuF5"), QStringLiteral("&Valitse kenttään"), QKeySequence(Qt::Key_F5));
    // The F5 command is open only for a new row; the button beside the field works in both modes.
    MenuF5->setEnabled(newMode == 1);
    // An action that sits only in a popup menu does not get its shortcut, so it is added to the
    // window as well.
    addAction(MenuF5);
    connect(MenuF5, &QAction::triggered, this, [this] {
        // F5 acts only while the account field has the focus, the one field here with a picker.
        if (focusWidget() == NumTilino)
            SBTilinoClick();
    });
    connect(SBTilino, &QToolButton::clicked, this, [this] { SBTilinoClick(); });
    // The name follows a typed account number, so the caption names the account.
    connect(NumTilino, &QLineEdit::editingFinished, this, [this] {
        // Leaving an untouched number does not trigger a lookup, so a loaded name stays as it is.
        if (!NumTilino->isModified())
            return;
        EditTilinimi->setText(list_->AccountName(NumTilino->text().toInt()));
        UpdateCaption();
    });
    // Comes after all four fields exist, because it writes into them.
    ResetRecord(1);
    FocusFirstField();
    FitToControls(EditTilinimi, NumKredit, kPostingEditorExtraWidth, kPostingEditorExtraHeight);
}

TUIE1Tilirivi::~TUIE1Tilirivi() {
    pickers_.ReleaseAll();
}

void TUIE1Tilirivi::ResetRecord(std::uint8_t clearObject) {
    // Any value other than 1 leaves both the object and the fields alone. The cast is unchecked
    // and relies on the constructor having passed the list's Record.
    if (clearObject == 1) {
        static_cast<COB1Tilirivi*>(GetRecordObject())->Clear();
        ObjectToFields();
    }
}

// Goes by Qt's own modified flags: typing sets them and setText clears them, so text put in by
// code does not count unless the flag is set by hand, as PickAccepted does.
std::uint8_t TUIE1Tilirivi::IsModified() {
    for (const QLineEdit* field :
         {static_cast<const QLineEdit*>(NumTilino), static_cast<const QLineEdit*>(EditTilinimi),
          static_cast<const QLineEdit*>(NumDebet), static_cast<const QLineEdit*>(NumKredit)})
        if (field->isModified())
            return 1;
    return 0;
}

std::uint8_t TUIE1Tilirivi::ValidateFields() {
    // An empty field, 0 and text that is not a number all become 0 through toInt and are refused,
    // with the field marked. The amounts are not tested here.
    if (NumTilino->text().trimmed().toInt() != 0)
        return 1;
    SetInvalidField(NumTilino);
    return 0;
}

void TUIE1Tilirivi::ClearModified() {
    for (QLineEdit* field :
         {NumTilino, EditTilinimi, static_cast<QLineEdit*>(NumDebet), static_cast<QLineEdit*>(NumKredit)})
        field->setModified(false);
}

void TUIE1Tilirivi::FocusFirstField() {
    NumTilino->setFocus();
}

// The number passes through an int, so 00123 typed with the name Kassa gives "Tiliöinti riville :
// 123 Kassa". With no number the caption is the bare prefix.
void TUIE1Tilirivi::UpdateCaption() {
    QString caption = QStringLiteral("Tiliöinti riville : ");
    const std::int32_t account = NumTilino->text().trimmed().toInt();
    if (!NumTilino->text().trimmed().isEmpty())
        caption += QString::number(account) + QLatin1Char(' ') + EditTilinimi->text();
    setWindowTitle(caption);
}

void TUIE1Tilirivi::ObjectToFields() {
    const auto* row = static_cast<const COB1Tilirivi*>(GetRecordObject());
    // Account 0 is shown as an empty field, so a new row starts blank.
    NumTilino->setText(row->Tilino != 0 ? QString::number(row->Tilino) : QString());
    EditTilinimi->setText(row->Tilinimi);
    NumDebet->SetValue(row->Debet, true);
    NumKredit->SetValue(row->Kredit, true);
}

// The name is not written back, since the grid and LoadEditor look it up by account; the voucher
// number is left to SaveEditor.
void TUIE1Tilirivi::FieldsToObject() {
    auto* row = static_cast<COB1Tilirivi*>(GetRecordObject());
    row->Tilino = NumTilino->text().trimmed().toInt();
    row->Debet = NumDebet->Value();
    row->Kredit = NumKredit->Value();
}

void TUIE1Tilirivi::SBTilinoClick() {
    // One picker is kept under its window id, so a second click raises the open one instead of
    // making another.
    QWidget* picker = pickers_.Get(ListWindowId::TUIL4Kptili);
    if (picker == nullptr) {
        picker = CreateAccountPicker(this, NumTilino->text().trimmed().toInt(), 0);
        if (picker == nullptr)
            return;
        pickers_.Keep(ListWindowId::TUIL4Kptili, picker);
    }
    picker->show();
    picker->raise();
}

// Codes of other windows are ignored.
void TUIE1Tilirivi::PickAccepted(int pickCode) {
    if (pickCode != ListWindowId::TUIL4Kptili)
        return;
    // The row is read before ChildClosed lets the picker go at the end.
    const std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(pickers_.Get(pickCode));
    // The cast also gives null when no row was read; the fields then stay as they are, but the
    // picker is still released.
    if (const auto* account = dynamic_cast<const DO3Kptili*>(picked.get())) {
        NumTilino->setText(QString::number(account->TILINO));
        // setText has just cleared the flag; without setting it again IsModified would miss the
        // picked account.
        NumTilino->setModified(true);
        EditTilinimi->setText(account->TILINIMI);
        EditTilinimi->setModified(true);
        UpdateCaption();
    }
    ChildClosed(pickCode);
}

// Once the picker is released, the next SBTilinoClick creates a new one from the number then in
// the field.
void TUIE1Tilirivi::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TUIL4Kptili)
        pickers_.Release(windowId);
}

} // namespace orvel
