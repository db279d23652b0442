/*
 * Builds the list window of payments waiting to be posted and ties its parts together: the grid,
 * the amounts of the current row, the total below and the menu items. The editor is a local object
 * in OpenEditor, so editor_ is set only while that call runs, and the save, new-record and message
 * hooks choose what to do by it. Saves go through the unposted payment store, which may refuse a
 * row without failing. After a save or a posting the rows, the total and the detail pane are each
 * refreshed by their own call, because none of them follows the others fully.
 */
#include "sales_windows/payments/payment_list_window.h"

#include "core/bank_accounts.h"
#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/runs_at_start.h"
#include "core/settings_workstation.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/number_text.h"
#include "sales/payments/payment_posting.h"
#include "sales/payments/unposted_payment_store.h"
#include "sales/sales_logging.h"
#include "sales_windows/payments/payment_editor.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace orvel {

namespace {

constexpr int kInvoiceNumberDigits = 6;
// Left out of the printed list: the paper has no room for them.
const char* const kUnprintedColumns[] = {"Pankkiviite", "Korkosumma", "Erotus"};

// The field name is read as Latin-1 while the caption comes as a QString, so only captions may
// hold characters outside that set. Both the number format and the title alignment have to be set:
// two decimals for the cells, right for the heading above them.
GridColumn MoneyColumn(const char* field, const QString& caption, int pixels) {
    GridColumn column = PixelColumn(QString::fromLatin1(field), caption, pixels);
    column.format = ColumnFormat::Fixed(2);
    column.titleAlignment = Qt::AlignRight;
    return column;
}

} // namespace

TLPxMyynmaks::TLPxMyynmaks(QWidget* owner, TVEK1Database* database)
    : TVEKPXSplit(owner, WorkstationGroup().SalesAlias, database, ListWindowId::TLPxMyynmaks) {
    setObjectName(QStringLiteral("TLPxMyynmaks"));
    WindowId = ListWindowId::TLPxMyynmaks;
    RecordTitle = QStringLiteral("Myyntilaskun suoritus");
    setWindowTitle(QStringLiteral("Maksusuoritukset myyntireskontraan"));

    AddGridColumn(PixelColumn(QStringLiteral("Tosite"), QStringLiteral("Tosite"), 50));
    AddGridColumn(PixelColumn(QStringLiteral("Asiakasnimi"), QStringLiteral("Asiakasnimi"), 197));
    AddGridColumn(PixelColumn(QStringLiteral("Laskuno"), QStringLiteral("Laskuno"), 50));
    AddGridColumn(MoneyColumn("Laskusumma", QStringLiteral("Laskusumma"), 70));
    AddGridColumn(PixelColumn(QStringLiteral("Kirjauspaiva"), QStringLiteral("Kirjauspäivä"), 74));
    AddGridColumn(MoneyColumn("Maksettu", QStringLiteral("Maksettu"), 70));
    AddGridColumn(MoneyColumn("Kassaalen", QStringLiteral("Kassa-alen."), 70));
    AddGridColumn(MoneyColumn("Avoimena", QStringLiteral("Avoimena"), 70));
    // The cell shows the account's name, not its number. The column is named Tilino, but compute
    // takes the number from Pankkitili, which is why reads lists that field. The name is cut to
    // its first 18 characters.
    GridColumn account = PixelColumn(QStringLiteral("Tilino"), QStringLiteral("Pankkitili"), 120);
    account.reads = {QStringLiteral("Pankkitili")};
    account.compute = [](const GridRowValues& row) {
        return store::Value(GetPaymentAccountName(row.Field(QStringLiteral("Pankkitili")).ToInt(), 0).left(18));
    };
    AddGridColumn(std::move(account));
    AddGridColumn(PixelColumn(QStringLiteral("Pankkiviite"), QStringLiteral("Pankkiviite"), 145));
    AddGridColumn(MoneyColumn("Korkosumma", QStringLiteral("Korkosumma"), 70));
    AddGridColumn(MoneyColumn("Erotus", QStringLiteral("Maksuerotus"), 70));

    // The panes are built before the table is opened and the row signal connected, because
    // ShowCurrentRow and UpdateTotal write to their fields without a null check.
    BuildDetailPane();
    BuildTotalPanel();
    BuildMenus();
    OpenTableForm();
    connect(DtsrcForm, &GridModel::currentRowChanged, this, [this] { ShowCurrentRow(); });
    InitWindow();
    // The grid at its fit width beside the amounts of the current row.
    constexpr int kDetailWidth = 250;
    // A window that is already larger keeps its size. With a FitWidth of 900 the least width is
    // 900 + 250 + 24 = 1174, and the least height is 480.
    resize(std::max(width(), FitWidth + kDetailWidth + 24), std::max(height(), 480));
    SplitForm->setSizes({FitWidth, kDetailWidth});
    // Fills the detail pane once directly, so that it does not depend on a row change having been
    // signalled after the connection above was made.
    ShowCurrentRow();
}

TLPxMyynmaks::~TLPxMyynmaks() = default;

// The alias goes unused, because the frame works straight on the cursor in TableForm.
void TLPxMyynmaks::PrepareTable(const QString&) {
    TDB1ALaskmaks frame(TableForm.get());
    frame.CreateTableIfMissing();
}

void TLPxMyynmaks::BuildDetailPane() {
    auto* layout = new QVBoxLayout(DetailSection);
    layout->setContentsMargins(8, 4, 8, 4);
    auto* box = new QGroupBox(QStringLiteral("Valittu suoritus"), DetailSection);
    box->setObjectName(QStringLiteral("GBSuoritus"));
    auto* form = new QFormLayout(box);
    form->setLabelAlignment(Qt::AlignLeft);
    // The member pointer is taken by reference, so one call both creates the field and stores it
    // in the window. ShowCurrentRow relies on each of the nine having been set this way.
    const auto row = [&](QLineEdit*& view, const char* name, const QString& caption) {
        view = MakeViewField(box, QString::fromLatin1(name), 13, true);
        form->addRow(caption, view);
    };
    row(ViewKassapaiva, "ViewKassapaiva", QStringLiteral("Kassapäivä"));
    row(ViewNettopaiva, "ViewNettopaiva", QStringLiteral("Nettopäivä"));
    row(ViewKirjauspaiva, "ViewKirjauspaiva", QStringLiteral("Kirjauspäivä"));
    row(ViewLaskusumma, "ViewLaskusumma", QStringLiteral("Laskusumma"));
    row(ViewMaksettu, "ViewMaksettu", QStringLiteral("Maksettu"));
    row(ViewKassaalen, "ViewKassaalen", QStringLiteral("Kassa-alennus"));
    row(ViewKorkosumma, "ViewKorkosumma", QStringLiteral("Korkosumma"));
    row(ViewAvoimena, "ViewAvoimena", QStringLiteral("Lasku avoimeksi"));
    row(ViewErotus, "ViewErotus", QStringLiteral("Maksuerotus"));
    // Has to come after the row calls above: the list copies the pointers, which are not set until
    // those calls have run.
    for (QLineEdit* date : {ViewKassapaiva, ViewNettopaiva, ViewKirjauspaiva})
        date->setAlignment(Qt::AlignLeft);
    layout->addWidget(box);
    layout->addStretch(1);
}

// Puts the total row under the grid by wrapping the existing central widget in a new one.
// takeCentralWidget hands the split over without deleting it; setting the new central widget while
// the old one was still in place would make Qt delete the grid with it.
void TLPxMyynmaks::BuildTotalPanel() {
    QWidget* split = takeCentralWidget();
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("PanelYhteensa"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 4, 8, 6);
    auto* label = new QLabel(QStringLiteral("Maksettu yhteensä"), central);
    label->setObjectName(QStringLiteral("LblYhteensa"));
    ViewYhteensa = new DecimalSpinBox(central);
    ViewYhteensa->setObjectName(QStringLiteral("ViewYhteensa"));
    ViewYhteensa->setReadOnly(true);
    ViewYhteensa->setFocusPolicy(Qt::NoFocus);
    ViewYhteensa->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ViewYhteensa->setDecimals(2);
    // A spin box holds its value within its range, so a total beyond these bounds would show as
    // the bound itself. The range must stay wider than any sum the list can reach.
    ViewYhteensa->setRange(-9999999999.99, 9999999999.99);
    ViewYhteensa->setAlignment(Qt::AlignRight);
    // The width is measured with the window's own font, from ten digits, a comma and two decimals,
    // and 16 pixels are added around the text.
    ViewYhteensa->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("9999999999,99")) + 16);
    LblValuutta = new QLabel(QStringLiteral("EUR"), central);
    LblValuutta->setObjectName(QStringLiteral("LblValuutta"));
    label->setBuddy(ViewYhteensa);
    bottom->addStretch(1);
    bottom->addWidget(label);
    bottom->addWidget(ViewYhteensa);
    bottom->addWidget(LblValuutta);
    layout->addLayout(bottom);
    setCentralWidget(central);
}

void TLPxMyynmaks::BuildMenus() {
    MenuTMaksata = new QAction(QStringLiteral("&Maksata laskut"), this);
    MenuTMaksata->setObjectName(QStringLiteral("MenuTMaksata"));
    MenuTMaksata->setShortcut(QKeySequence(Qt::Key_F2));
    // Both inserts name MenuTEsikat as the item to go before, so the separator lands between the
    // new action and the preview: Maksata, separator, Esikatselu.
    MenuTiedosto->insertAction(MenuTEsikat, MenuTMaksata);
    MenuTiedosto->insertSeparator(MenuTEsikat);
    ToolBarForm->addSeparator();
    TBMaksata =
        AddToolButton(ToolBarForm, QStringLiteral("TBMaksata"), QStringLiteral("Maksata laskut"), ToolIcon::Custom);
    // The menu item and the toolbar button are two separate actions, so each needs its own
    // connection. A change of state in one, such as disabling it, does not reach the other.
    connect(MenuTMaksata, &QAction::triggered, this, [this] { PostPayments(); });
    connect(TBMaksata, &QAction::triggered, this, [this] { PostPayments(); });

    MenuMKtl = new QAction(QStringLiteral("Lue &KTL-tiedosto"), this);
    MenuMKtl->setObjectName(QStringLiteral("MenuMKtl"));
    MenuMPaytrail = new QAction(QStringLiteral("Lue &Paytrail-tiedosto"), this);
    MenuMPaytrail->setObjectName(QStringLiteral("MenuMPaytrail"));
    MenuMuokkaa->addSeparator();
    MenuMuokkaa->addAction(MenuMKtl);
    MenuMuokkaa->addSeparator();
    MenuMuokkaa->addAction(MenuMPaytrail);
    connect(MenuMKtl, &QAction::triggered, this, [this] { MenuMKtlClick(); });
    connect(MenuMPaytrail, &QAction::triggered, this, [this] { MenuMPaytrailClick(); });
}

// Reads the current row afresh from the table and not from the grid's cells. An inactive table, an
// empty list or a failed read blanks the pane; an exception is logged and not shown, since this
// runs at every row change.
void TLPxMyynmaks::ShowCurrentRow() {
    InvoicePaymentRecord row;
    bool shown = false;
    if (TableForm && TableForm->Active() && !IsEmpty()) {
        try {
            TDB1ALaskmaks frame(TableForm.get());
            shown = frame.ReadPaymentRecord(&row, 0) == 0;
        } catch (const std::exception& error) {
            qCWarning(lcSales) << "reading the current payment:" << error.what();
        }
    }
    // A read that failed halfway may have filled part of the record, so a fresh one is used to
    // keep stray amounts off the screen.
    if (!shown)
        row = InvoicePaymentRecord();
    // An amount that counts as zero at two decimals gives an empty field, not 0,00. Day number 0
    // stands for no date and is left empty in the same way.
    const auto money = [](double value) { return IsZeroAt(value, 2) ? QString() : ShowNumberText(value, 2); };
    const auto day = [](std::int32_t value) {
        return value == 0 ? QString() : DayNumberToDate(value).toString(QStringLiteral("d.M.yyyy"));
    };
    ViewKassapaiva->setText(day(row.Kassapaiva));
    ViewNettopaiva->setText(day(row.Nettopaiva));
    ViewKirjauspaiva->setText(day(row.Kirjauspaiva));
    ViewLaskusumma->setText(money(row.Laskusumma));
    ViewMaksettu->setText(money(row.Maksettu));
    ViewAvoimena->setText(money(row.Avoimena));
    ViewErotus->setText(money(row.Erotus));
    ViewKorkosumma->setText(money(row.Korkosumma));
    ViewKassaalen->setText(money(row.Kassaalen));
    // Each call starts from the window's own palette, so a field that was red on black for the
    // previous row returns to normal when the new value is zero.
    for (const auto& [view, value] : {std::pair{ViewAvoimena, row.Avoimena}, std::pair{ViewErotus, row.Erotus}}) {
        QPalette colours = palette();
        if (!IsZeroAt(value, 2)) {
            colours.setColor(QPalette::Base, Qt::black);
            colours.setColor(QPalette::Text, Qt::red);
        }
        view->setPalette(colours);
    }
}

// The sum is asked from the database and not added up from the grid, so it has to be called again
// after each change to the payments.
void TLPxMyynmaks::UpdateTotal() {
    ViewYhteensa->setValue(ToEuros(UnpostedPaidTotal(Database)));
}

// The conditional covers the whole "or" expression, and number 0 answers 1 without a lookup. If
// invoice 1234 is held only by voucher 7, the call with ownVoucher 7 gives 0 and the call with
// ownVoucher 0 gives 1.
int TLPxMyynmaks::CheckInvoiceEntered(std::int32_t invoiceNumber, std::int32_t ownVoucher) {
    return invoiceNumber == 0 || HasUnpostedPayment(invoiceNumber, Database, ownVoucher) ? 1 : 0;
}

// While the editor is open, UM_COMMAND is a question about the invoice typed in it: the answer
// goes into result, and true tells the caller that the message was handled. A new payment passes
// voucher 0, so any unposted row counts against it; a changed one passes its own voucher, so it
// does not collide with itself.
bool TLPxMyynmaks::WindowMessage(int message, int wParam, int lParam, int& result) {
    if (message == UM_COMMAND && editor_ != nullptr) {
        result = CheckInvoiceEntered(editor_->Entry().Invoice().invoiceNumber,
                                     editorNew_ == 1 ? 0 : editor_->Entry().voucher);
        return true;
    }
    return TVEKPXSplit::WindowMessage(message, wParam, lParam, result);
}

// A second call while an editor is open does nothing. RunEditor has to return only when the
// editing is over, because the editor is destroyed at the end of this function.
void TLPxMyynmaks::OpenEditor(std::uint8_t isNew) {
    if (editor_ != nullptr)
        return;
    TEPxMyynmaks editor(this, isNew, Database);
    editor.InvoiceEntered = [this](std::int32_t invoice, std::int32_t ownVoucher) {
        return CheckInvoiceEntered(invoice, ownVoucher) != 0;
    };
    // Set before RunEditor, since the hooks below give up or fall back to the base class while
    // editor_ is null.
    editor_ = &editor;
    editorNew_ = isNew;
    RunEditor(editor, isNew);
    editor_ = nullptr;
    // Comes after editor_ is cleared: IsRefreshBlocked answers 1 as long as it is set, and the
    // refresh would be held back.
    RefreshIfIdle();
    ShowCurrentRow();
}

// Returns 0 when the editor was filled and 1 when there is no editor or no readable row. The
// modified mark is cleared after the fields are set, so that loading a row does not count as a
// change by the user.
int TLPxMyynmaks::ShowRecordInEditor() {
    if (editor_ == nullptr)
        return 1;
    TDB1ALaskmaks frame(TableForm.get());
    InvoicePaymentRecord row;
    if (frame.ReadPaymentRecord(&row, 0) != 0)
        return 1;
    editor_->RecordToFields(row);
    editor_->ClearModified();
    editor_->UpdateCaption();
    return 0;
}

// Writes through the table frame directly, not through the store functions that SaveFromEditor
// uses. Fields that cannot be turned into a record stop it before the table is touched.
int TLPxMyynmaks::StoreEditorToRecord() {
    if (editor_ == nullptr)
        return 1;
    InvoicePaymentRecord row;
    if (editor_->FieldsToRecord(row) != 0)
        return 1;
    TDB1ALaskmaks frame(TableForm.get());
    return frame.WritePaymentRecord(&row, 3);
}

// Runs as a chain in which each step is taken only while result is still 0. On any refusal the
// fields are not cleared and the rows are not reloaded, so the user can correct the entry and save
// again.
int TLPxMyynmaks::SaveFromEditor() {
    if (editor_ == nullptr)
        return TVEKPXSplit::SaveFromEditor();
    const bool isNew = IsNewRecord() == 1;
    int result = 0;
    // Only a changed payment needs the stored row in edit state, and a cursor that is no longer
    // browsing is left as it is. If the lock is refused, result becomes 1 and nothing further is
    // attempted.
    if (!isNew && TableForm->State() == store::CursorState::Browse) {
        try {
            TableForm->Edit();
        } catch (const std::exception& error) {
            // A lock refused has been shown by the edit-error event.
            qCWarning(lcSales) << "no payment row to store the change into:" << error.what();
            result = 1;
        }
    }
    InvoicePaymentRecord row;
    StoredPayments stored;
    // The voucher is taken before the write's transaction, as series numbers are.
    if (result == 0)
        result = editor_->FieldsToRecord(row);
    if (result == 0)
        result = isNew ? StoreNewUnpostedPayments({row}, stored, Database)
                       : StoreChangedUnpostedPayment(row, *TableForm, stored, Database);
    // A result of 0 does not yet mean that the row was written: stored tells what really happened.
    // The closed list is tested first, so that a closed invoice is reported with its own reason
    // and not as one that has another entry.
    if (result == 0 && !stored.closed.empty()) {
        // Another workstation paid, credited or moved the invoice meanwhile.
        ShowErrorMessage(kTextOnly, InvoiceClosureText(stored.closed.front().invoice, stored.closed.front().closure));
        result = 1;
    } else if (result == 0 && stored.stored == 0) {
        // The invoice has another unposted payment, perhaps stored meanwhile
        // by another workstation.
        ShowErrorMessage(kErrorInvoiceHasEntry);
        result = 1;
    }
    if (result == 0) {
        // AfterInsert empties the fields for the next new payment before AfterSave moves the focus
        // to the first of them. A changed payment keeps its values on screen.
        if (isNew)
            AfterInsert();
        AfterSave();
        ReloadRows();
    }
    UpdateMenuState();
    return result;
}

// editorNew_ keeps its last value after the editor has closed, so editor_ is tested first; without
// an editor the answer is 0.
std::uint8_t TLPxMyynmaks::IsNewRecord() {
    return editor_ != nullptr ? editorNew_ : 0;
}

void TLPxMyynmaks::AfterInsert() {
    if (editor_ != nullptr)
        editor_->ClearFields();
}

void TLPxMyynmaks::AfterSave() {
    if (editor_ != nullptr)
        editor_->FocusFirstField();
    UpdateTotal();
    ShowCurrentRow();
}

void TLPxMyynmaks::SearchByCode() {
    // The seed is taken and cleared before the prompt opens, so a cancelled search does not leave
    // it behind for the next one.
    QString text = SearchSeed;
    SearchSeed.clear();
    if (!RunSearchPrompt(this, QStringLiteral("Haetaan laskunumero"), QStringLiteral("Anna laskuno"),
                         kInvoiceNumberDigits, text, 0) ||
        text.isEmpty())
        return;
    // toInt gives 0 for text that is not a number, and the search is then made for invoice 0.
    LocateInt(QStringLiteral("Laskuno"), text.toInt());
    ShowCurrentRow();
}

void TLPxMyynmaks::PostPayments() {
    // Painting is held back until the rows are reloaded and the grid stands on the first row
    // again, so the steps in between are not drawn. An early return added here would have to turn
    // it back on, or the window would stay frozen.
    setUpdatesEnabled(false);
    PaymentPosting posting(Database);
    posting.PostPayments();
    ReloadRows();
    TableForm->First();
    FollowTable();
    setUpdatesEnabled(true);
    UpdateTotal();
    UpdateMenuState();
    ShowCurrentRow();
}

// Hides the unprinted columns for the time of the base class's printing. Only columns hidden here
// are remembered and shown again, so one that was hidden beforehand stays hidden.
void TLPxMyynmaks::MenuTTulostaClick(QAction* sender) {
    std::vector<int> hidden;
    const GridColumns& columns = DtsrcForm->Columns();
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        // Compares field names, not captions: the column titled Maksuerotus is found by its field
        // Erotus.
        const bool unprinted = std::any_of(std::begin(kUnprintedColumns), std::end(kUnprintedColumns),
                                           [&](const char* field) { return columns[column].field == field; });
        if (unprinted && !GridForm->isColumnHidden(column)) {
            GridForm->setColumnHidden(column, true);
            hidden.push_back(column);
        }
    }
    // The base class must be done with the grid when it returns, because the columns come back
    // right after.
    TVEKPXSplit::MenuTTulostaClick(sender);
    for (int column : hidden)
        GridForm->setColumnHidden(column, false);
}

// Ties the window id to the class, so that the menu can open the window without knowing its type.
ORVEL_RUNS_AT_START void InitPaymentWindows() {
    RegisterMenuWindow<TLPxMyynmaks>(ListWindowId::TLPxMyynmaks);
}

} // namespace orvel
