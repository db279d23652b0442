/*
 * Shows the unpaid sales invoices with their sum under the grid and runs reprints, reminders,
 * returns, credit notes and transfers to paid from there. The menu handlers gather answers from
 * dialogs and pass the selected rows, or the current one, to a ReceivablesRuns object, which is
 * built when the table is prepared and is given the printer and the function that saves credit
 * notes. The views share one table and differ in its index, range and filter, so a new view first
 * clears what the former one set. Once a view or run has changed the rows, the sum has to be
 * updated explicitly.
 */
#include "sales_windows/stage_windows/receivables_window.h"

#include "core/message_catalogue.h"
#include "core/runs_at_start.h"
#include "core/settings_print_layouts.h"
#include "core/settings_values.h"
#include "data/reports/report_criteria.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_tables.h"
#include "platform/store/cursor.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "printing/salesdocs/sales_print_controller.h"
#include "registers/settings_form.h"
#include "sales/model/sales_order.h"
#include "sales/store/sales_document_store.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_header_dialogs.h"
#include "sales_windows/order_window/order_save_dialogs.h"
#include "sales_windows/order_window/order_save_procedure.h"
#include "sales_windows/order_window/store_order_source.h"
#include "sales_windows/stage_windows/customer_ledger_windows.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvel {

namespace {

const Qt::Alignment kRightTitle = Qt::AlignRight;
constexpr int kReceivablesPickId = 20;
constexpr int kInvoiceKind = 2;
constexpr int kReminderKind = 17;
// A destination, not a document kind. It has the same value as kInvoiceKind, so swapping the two
// arguments would go unnoticed by the compiler.
constexpr int kElectronic = 2;

QPushButton* ReminderChoiceButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    // In a dialog, Enter presses a focused button that is auto-default; turning this off keeps
    // Enter from making a choice by accident.
    button->setAutoDefault(false);
    button->setMinimumWidth(200);
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
    return button;
}

// Builds a new print controller for each document. The owner widget is not owned here and must
// outlive the printer.
class ProgramReceivablesPrinter final : public ReceivablesPrinter {
public:
    explicit ProgramReceivablesPrinter(QWidget* owner) : owner_(owner) {}
    void PrintDocument(BC1Myyntila& order, int kind, int destination, int noticeText) override {
        // The RTF flag needs both conditions: destination 2 with ElectronicPrintFormat 1 gives
        // true, while destination 0 gives false whatever the setting is.
        const bool rtf = destination == kElectronic && PrintLayoutGroup().ElectronicPrintFormat == 1;
        CUIQ2Myyntulo controller(owner_, rtf, &order);
        controller.Print(kind, destination, noticeText);
    }

private:
    QWidget* owner_;
};

} // namespace

// Serves as the list's default InvoiceTypeEditor. The dialog works on the caller's key by
// reference, and false tells the caller that the dialog was not accepted.
bool InvoiceTypeDialog(QWidget* owner, SalesKeyRecord& key) {
    TUIP3Myynlaji dialog(owner, 1, key);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<ReceivablesPrinter> MakeReceivablesPrinter(QWidget* owner) {
    return std::make_unique<ProgramReceivablesPrinter>(owner);
}

// The returned function keeps both pointers as they are, so the database and any services passed
// in must live as long as the function can be called. Null services mean that a default set is
// made afresh for each save.
CreditNoteSave MakeCreditNoteSave(TVEK1Database* older, OrderSaveServices* services) {
    return [older, services](BC1Myyntila& note, const SalesDocumentSave::TransactionWrites& writes) {
        // Saved as the order window saves: numbers and invoice dates taken
        // first, then the store's one transaction, which the crediting writes
        // join. The list prints the credit note afterwards.
        StoreOrderSource source(nullptr, nullptr, older);
        source.SetWritesInTransaction(writes);
        // Declared before the procedure because the procedure may be handed a reference to it.
        OrderSaveServices ownServices;
        OrderSaveProcedure procedure(source, services != nullptr ? *services : ownServices);
        procedure.NoPrint = true;
        procedure.PrintKind = kInvoiceKind;
        return procedure.SaveOrder(note, 0, SalesState::kPaid);
    };
}

// Works without an OK button: either choice button stores its value and accepts the dialog in one
// click. Closing it in another way is a rejection, and callers then ignore the choice.
TUIP3TulvalSa::TUIP3TulvalSa(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3TulvalSa"));
    setWindowTitle(QStringLiteral("Valitse tulostus"));
    ButtonOk->hide();
    auto* choices = new QVBoxLayout;
    choices->setSpacing(6);
    PanelLayout()->addLayout(choices, 0, 0);
    const struct {
        const char* name;
        const char* caption;
        int choice;
    } buttons[] = {{"BtnPaperi", "   &1 - Paperi               ", 0},
                   {"BtnSahkoinen", "   &2 - Sähköinen                ", kElectronic}};
    for (const auto& b : buttons) {
        // The captions contain letters outside ASCII and must be decoded as UTF-8, unlike the
        // plain object names.
        QPushButton* button = ReminderChoiceButton(QString::fromUtf8(b.caption), PanelForm);
        button->setObjectName(QString::fromLatin1(b.name));
        choices->addWidget(button);
        // The click comes long after the local array is gone, so the lambda takes its own copy of
        // the number.
        const int choice = b.choice;
        connect(button, &QPushButton::clicked, this, [this, choice] {
            choice_ = choice;
            accept();
        });
    }
}

// Asks about one reminder. The suggested fee is worked out from the fee in the settings and the
// number of earlier reminders, so the dialog has to be created anew for each invoice.
TUIP3Huomlask::TUIP3Huomlask(QWidget* owner, int earlierReminders) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Huomlask"));
    setWindowTitle(QStringLiteral("Muistutuslaskun tulostus"));
    ViewAsiakas = MakeViewField(PanelForm, QStringLiteral("ViewAsiakas"), 30);
    AddDialogField(this, ViewAsiakas, QStringLiteral("Asiakas"));
    ViewHuomautuksia = MakeViewField(PanelForm, QStringLiteral("ViewHuomautuksia"), 4);
    ViewHuomautuksia->setText(QString::number(earlierReminders));
    AddDialogField(this, ViewHuomautuksia, QStringLiteral("Aiemmin huomautuksia"));
    RGMuistutus = new TRadioGroup(
        QStringLiteral("Muistutuslaskuun tulostetaan teksti"),
        {QStringLiteral("Huomautusteksti 1"), QStringLiteral("Huomautusteksti 2"), QStringLiteral("Ei tekstiä")}, 1,
        PanelForm);
    RGMuistutus->setObjectName(QStringLiteral("RGMuistutus"));
    RGMuistutus->SetItemIndex(0);
    // The row count is taken after the two view fields are added, which places the radio group
    // below them and the check box one row further down.
    const int row = PanelLayout()->rowCount();
    PanelLayout()->addWidget(RGMuistutus, row, 0, 1, 2);
    CBHuommaksu = new QCheckBox(QStringLiteral("Lisätään muistutusmaksu"), PanelForm);
    CBHuommaksu->setObjectName(QStringLiteral("CBHuommaksu"));
    CBHuommaksu->setChecked(true);
    PanelLayout()->addWidget(CBHuommaksu, row + 1, 0, 1, 2);
    NumMaksu = MakeNumberField(PanelForm, QStringLiteral("NumMaksu"), 7, 2, false);
    AddDialogField(this, NumMaksu, QStringLiteral("Muistutusmaksu"));
    NumMaksu->SetValue(ReminderFeeFor(Settings().ReminderFee, earlierReminders));
    // Connected after the box was checked, which fits because the field starts enabled. From here
    // on, clearing the box, also through SetInvoice, disables the fee.
    connect(CBHuommaksu, &QCheckBox::toggled, NumMaksu, &QWidget::setEnabled);
}

// Presets the text and the fee box from the caller's choice, but not the amount: choice.fee is
// ignored, and the fee worked out for this invoice's reminder count stays in the field.
void TUIP3Huomlask::SetInvoice(const QString& customer, const ReminderChoice& choice) {
    ViewAsiakas->setText(customer);
    RGMuistutus->SetItemIndex(choice.noticeText);
    CBHuommaksu->setChecked(choice.addFee);
}

// An unset radio group counts as the first text. The amount follows the check box: with 5.00 in
// the field and the box cleared, the fee returned is 0.
ReminderChoice TUIP3Huomlask::Choice() const {
    ReminderChoice choice;
    choice.noticeText = std::max(0, RGMuistutus->ItemIndex());
    choice.addFee = CBHuommaksu->isChecked();
    choice.fee = choice.addFee ? NumMaksu->Value() : 0;
    return choice;
}

// Menus, views and the total panel are built before the table is opened, so the columns and
// controls exist when rows first arrive.
TLPxMyynsaat::TLPxMyynsaat(QWidget* owner, TVEK1Database* database)
    : TLPxMyynkeytG(owner, ListWindowId::TLPxMyynsaat, database, QStringLiteral("MYYNSAAT"), SalesState::kReceivables) {
    BaseCaption = QStringLiteral("Myyntisaatavat");
    setWindowTitle(BaseCaption);
    SetSelectionSwitch(true);
    MenuVValkaikki->setVisible(false);
    TBCustom3->setVisible(false);

    // Inserts before a fixed item, so the order of the calls below is the order in the menu.
    const auto runItem = [this](const char* name, const QString& caption) {
        auto* item = new QAction(caption, this);
        item->setObjectName(QString::fromLatin1(name));
        MenuTiedosto->insertAction(MenuTEsikat, item);
        return item;
    };
    const auto runSeparator = [this] { MenuTiedosto->insertSeparator(MenuTEsikat); };
    MenuTTulval = runItem("MenuTTulval", QStringLiteral("T&ulostusvalinta"));
    MenuTTulval->setShortcut(QKeySequence(Qt::Key_F8));
    MenuTSahkoinen = runItem("MenuTSahkoinen", QStringLiteral("Tulosta sä&hköinen"));
    runSeparator();
    MenuTPalauta = runItem("MenuTPalauta", QStringLiteral("&Palauta laskutukseen"));
    MenuTMaksmuis = runItem("MenuTMaksmuis", QStringLiteral("&Maksumuistutus"));
    MenuTHyvitys = runItem("MenuTHyvitys", QStringLiteral("&Hyvitä koko lasku"));
    runSeparator();
    // The list's own print: the grid with its total.
    MenuTEsikatmyyn = MenuTEsikatselu;
    MenuTEsikatmyyn->setText(QStringLiteral("&Esikatselu myyntisaatavat"));
    MenuTEsikatmyyn->setVisible(true);
    MenuTTulostamyyn = MenuTTulosta;
    MenuTTulostamyyn->setText(QStringLiteral("&Tulosta myyntisaatavat"));
    // Drops the button's existing connections to this window. Otherwise one click would also run
    // the inherited print.
    disconnect(TBTulosta, nullptr, this, nullptr);
    connect(TBTulosta, &QAction::triggered, this, [this] { MenuTTulvalClick(); });
    connect(MenuTTulval, &QAction::triggered, this, [this] { MenuTTulvalClick(); });
    connect(MenuTSahkoinen, &QAction::triggered, this, [this] { MenuTSahkoinenClick(); });
    connect(MenuTPalauta, &QAction::triggered, this, [this] { MenuTPalautaClick(); });
    connect(MenuTMaksmuis, &QAction::triggered, this, [this] { MenuTMaksmuisClick(); });
    connect(MenuTHyvitys, &QAction::triggered, this, [this] { MenuTHyvitysClick(); });

    // The views stand above the framework's items of Näytä; exactly one is checked.
    MenuNayta->menuAction()->setVisible(true);
    MenuNKaikki = new QAction(QStringLiteral("&Kaikki myyntisaatavat"), this);
    MenuNKaikki->setObjectName(QStringLiteral("MenuNKaikki"));
    MenuNEraan = new QAction(QStringLiteral("&Erääntymisjärjestyksessä"), this);
    MenuNEraan->setObjectName(QStringLiteral("MenuNEraan"));
    MenuNAikavali = new QAction(QStringLiteral("Ai&kavälillä"), this);
    MenuNAikavali->setObjectName(QStringLiteral("MenuNAikavali"));
    MenuNAsmyynsaat = new QAction(QStringLiteral("&Asiakkaan myyntisaatavat"), this);
    MenuNAsmyynsaat->setObjectName(QStringLiteral("MenuNAsmyynsaat"));
    MenuNMyynper = new QAction(QStringLiteral("Myyntisaatavat &per"), this);
    MenuNMyynper->setObjectName(QStringLiteral("MenuNMyynper"));
    for (QAction* view : {MenuNKaikki, MenuNEraan, MenuNAikavali, MenuNAsmyynsaat, MenuNMyynper})
        view->setCheckable(true);
    MenuNayta->insertActions(MenuNMaksusuor, {MenuNKaikki, MenuNEraan, MenuNAikavali, MenuNAsmyynsaat, MenuNMyynper});
    MenuNayta->insertSeparator(MenuNMaksusuor);
    MenuNKaikki->setChecked(true);
    connect(MenuNKaikki, &QAction::triggered, this, [this] { MenuNKaikkiClick(); });
    connect(MenuNEraan, &QAction::triggered, this, [this] { MenuNEraanClick(); });
    connect(MenuNAikavali, &QAction::triggered, this, [this] { MenuNAikavaliClick(); });
    connect(MenuNAsmyynsaat, &QAction::triggered, this, [this] { MenuNAsmyynsaatClick(); });
    connect(MenuNMyynper, &QAction::triggered, this, [this] { MenuNMyynperClick(); });

    // Reached through their shortcuts only. "Siirrä maksettuihin" takes
    // Shift+Ctrl+F9 here, which the framework's "Lisää lista" has elsewhere:
    // one key cannot run both.
    MenuMMyynlaji->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F2));
    addAction(MenuMMyynlaji);
    addAction(MenuMLaskeuud);
    MenuMLisaalista->setShortcut({});
    MenuPSiirmaks = new QAction(QStringLiteral("Siirrä maksettuihin"), this);
    MenuPSiirmaks->setObjectName(QStringLiteral("MenuPSiirmaks"));
    MenuPSiirmaks->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F9));
    addAction(MenuPSiirmaks);
    connect(MenuPSiirmaks, &QAction::triggered, this, [this] { MenuPSiirmaksClick(); });
    InvoiceTypeEditor = InvoiceTypeDialog;
    MenuNRahtikirja->setVisible(true);

    // The total under the grid.
    QWidget* split = takeCentralWidget();
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("PanelMyynsaat"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 4, 8, 6);
    auto* label = new QLabel(QStringLiteral("Myyntisaatavat yhteensä"), central);
    label->setObjectName(QStringLiteral("LblMyynsaat"));
    ViewMyynsaat = new DecimalSpinBox(central);
    ViewMyynsaat->setObjectName(QStringLiteral("ViewMyynsaat"));
    ViewMyynsaat->setReadOnly(true);
    ViewMyynsaat->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ViewMyynsaat->setDecimals(2);
    // A spin box clamps its value to the range, so the range must hold large totals, and negative
    // ones for when credits exceed invoices.
    ViewMyynsaat->setRange(-9999999999.99, 9999999999.99);
    ViewMyynsaat->setAlignment(Qt::AlignRight);
    ViewMyynsaat->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("9999999999,99")) + 16);
    LblValuutta = new QLabel(QStringLiteral("EUR"), central);
    LblValuutta->setObjectName(QStringLiteral("LblValuutta"));
    label->setBuddy(ViewMyynsaat);
    bottom->addWidget(label);
    bottom->addWidget(ViewMyynsaat);
    bottom->addWidget(LblValuutta);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    setCentralWidget(central);

    GridColumn invoice = KeyColumn("Lasku", QStringLiteral("Lasku"), 50, kRightTitle);
    GridColumn sum = KeyColumn("Laskusumma", QStringLiteral("Laskusumma"), 90, kRightTitle);
    sum.format = ColumnFormat::Fixed(2);
    GridColumn days = DaysColumn();
    days.caption = QStringLiteral("+/-");
    // The Tilapaiva field is titled as the due date in this list. The due order view and the date
    // interval view therefore both work on that field.
    SetKeyColumns({
        invoice,
        KeyColumn("Laskupaiva", QStringLiteral("Laskupäivä"), 84),
        KeyColumn("Tilapaiva", QStringLiteral("Eräpäivä"), 84),
        KeyColumn("Laskuasnum", QStringLiteral("Asiakasno"), 60, kRightTitle),
        KeyColumn("Laskunimi", QStringLiteral("Laskunimi"), 217),
        sum,
        days,
    });
    OpenTableForm();
    TableForm->SetFiltered(false);
    TableForm->First();
    ReloadRows();
}

// Defined here, where the types behind the owning pointers are complete, as deleting them
// requires.
TLPxMyynsaat::~TLPxMyynsaat() = default;

// The runs object refers to the table itself, so the base class prepares the table first. A
// printer set earlier is kept; otherwise one is created, owned by ownPrinter_, and printer_ merely
// points to it.
void TLPxMyynsaat::PrepareTable(const QString& aliasName) {
    TLPxMyynkeytG::PrepareTable(aliasName);
    runs_ = std::make_unique<ReceivablesRuns>(*TableForm, Database);
    runs_->SetCreditNoteSave(MakeCreditNoteSave(Database));
    if (printer_ == nullptr) {
        ownPrinter_ = MakeReceivablesPrinter(this);
        printer_ = ownPrinter_.get();
    }
    runs_->SetPrinter(printer_);
}

// The caller keeps ownership and must keep the printer alive. It may be called before the table is
// prepared, in which case PrepareTable passes the printer on.
void TLPxMyynsaat::SetPrinter(ReceivablesPrinter* printer) {
    printer_ = printer;
    if (runs_)
        runs_->SetPrinter(printer);
}

void TLPxMyynsaat::SetPickerMode() {
    TBCustom2->setVisible(false);
    SetSelectionSwitch(false);
    SetPickMode(1, kReceivablesPickId);
    // "Hyväksy" needs the pick id, which the list did not have when it opened.
    UpdateMenuState();
}

// Returns 0 when the key was read. An empty list gives 1 without touching the table, since there
// is no current row to read.
int TLPxMyynsaat::ReadCurrentKey(SalesKeyRecord* out) {
    if (IsEmpty())
        return 1;
    return ReadKeyRecordOfTable(TableForm.get(), out);
}

void TLPxMyynsaat::UpdateTotal() {
    ViewMyynsaat->setValue(SumInvoices());
}

// The common way for commands that work on the selected rows. The total is refreshed afterwards
// because a run can take rows out of the list.
void TLPxMyynsaat::RunOverSelection(const std::function<int(ReceivableSelection&)>& run) {
    RunOverSelectedLists(run);
    UpdateTotal();
}

// The choice goes both ways: it presets the dialog and receives the answer. If the dialog is
// rejected it stays unchanged and false is returned. A ReminderAnswer function, when set, replaces
// the dialog entirely.
bool TLPxMyynsaat::AskReminder(const SalesKeyRecord& key, ReminderChoice& choice) {
    if (ReminderAnswer)
        return ReminderAnswer(key, choice);
    TUIP3Huomlask dialog(this, key.Huomautuksia);
    dialog.SetInvoice(KeyLaskunimi(key), choice);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.Choice();
    return true;
}

// Reprints and reminders share this path and differ in kind, destination and the reminder flag.
// The question is passed as a callback, so the run can ask about an invoice while it works through
// the lists.
void TLPxMyynsaat::PrintSelected(int kind, int destination, bool reminder) {
    RunOverSelection([this, kind, destination, reminder](ReceivableSelection& lists) {
        return runs_->PrintSelected(
            lists, kind, destination, reminder,
            [this](const SalesKeyRecord& key, ReminderChoice& choice) { return AskReminder(key, choice); });
    });
}

void TLPxMyynsaat::MenuTTulvalClick() {
    TUIP3TulvalMy dialog(this);
    // Kind 0 means that no document was chosen, so nothing is printed even though the dialog was
    // accepted.
    if (dialog.exec() != QDialog::Accepted || dialog.Kind() == 0)
        return;
    PrintSelected(dialog.Kind(), dialog.Destination(), false);
}

// Uses the ordinary print choice for the document kind alone. The destination is fixed as
// electronic whatever the dialog holds, and preview is therefore disabled.
void TLPxMyynsaat::MenuTSahkoinenClick() {
    TUIP3TulvalMy dialog(this);
    dialog.BtnEsikatselu->setEnabled(false);
    if (dialog.exec() != QDialog::Accepted || dialog.Kind() == 0)
        return;
    PrintSelected(dialog.Kind(), kElectronic, false);
}

void TLPxMyynsaat::MenuTMaksmuisClick() {
    TUIP3TulvalSa dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Electronic stays 2 and any other choice becomes 0, the value of the paper button.
    PrintSelected(kReminderKind, dialog.Choice() == kElectronic ? kElectronic : 0, true);
}

void TLPxMyynsaat::MenuTPalautaClick() {
    RunOverSelection([this](ReceivableSelection& lists) { return runs_->ReturnToInvoicing(lists); });
}

// The run words each question itself and this window merely shows it. An answer other than yes
// counts as no.
void TLPxMyynsaat::MenuTHyvitysClick() {
    RunOverSelection([this](ReceivableSelection& lists) {
        return runs_->CreditWholeInvoices(
            lists, [](const QString& question) { return AskQuestion(kTextOnly, question) == kResultYes; });
    });
}

// Works on the current row, not on the selection. The inner braces end the window scope before the
// list is reloaded, and the reload is needed because a moved invoice no longer belongs here.
void TLPxMyynsaat::MenuPSiirmaksClick() {
    {
        OwnWindowScope scope(this);
        runs_->MoveCurrentToPaid();
    }
    ReloadRows();
    UpdateMenuState();
    UpdateTotal();
}

// Keeps the view marks exclusive. Clicking a checkable item flips its mark before the handler
// runs, so clicking the current view would clear it; setting all five again restores the mark.
void TLPxMyynsaat::CheckView(QAction* view) {
    for (QAction* item : {MenuNKaikki, MenuNEraan, MenuNAikavali, MenuNAsmyynsaat, MenuNMyynper})
        item->setChecked(item == view);
}

// The mark on MenuNKaikki stands for a table without filter or range, so nothing is done when it
// is set. Coming from the customer view, this removes that customer's range, which would otherwise
// also limit the next view.
void TLPxMyynsaat::SwitchToAll() {
    if (!MenuNKaikki->isChecked())
        MenuNKaikkiClick();
}

void TLPxMyynsaat::MenuNKaikkiClick() {
    CheckView(MenuNKaikki);
    TableForm->SetFiltered(false);
    // A range is made of values of the index it was set on, so it is cancelled before the index
    // changes.
    if (TableForm->RangeActive())
        TableForm->CancelRange();
    TableForm->SetIndexName(QString());
    setWindowTitle(BaseCaption);
    TableForm->First();
    ReloadRows();
    UpdateTotal();
}

// Clears the filter and range itself instead of calling SwitchToAll, then reads the table through
// the Tilapaiva index, which puts the rows in order of due date.
void TLPxMyynsaat::MenuNEraanClick() {
    CheckView(MenuNEraan);
    TableForm->SetFiltered(false);
    if (TableForm->RangeActive())
        TableForm->CancelRange();
    TableForm->SetIndexName(QStringLiteral("Tilapaiva"));
    setWindowTitle(BaseCaption + QStringLiteral(" erääntymisjärjestyksessä"));
    TableForm->First();
    ReloadRows();
    UpdateTotal();
}

// The full list is restored before the prompt opens, so cancelling leaves that view, not the
// former one. The click has already marked this item, and the cancel path moves the mark back.
void TLPxMyynsaat::MenuNAikavaliClick() {
    SwitchToAll();
    TUIP3Aikavali prompt(this);
    {
        OwnWindowScope scope(this);
        if (prompt.exec() != QDialog::Accepted) {
            CheckView(MenuNKaikki);
            return;
        }
    }
    // A date of 0 means that the field was left empty, and that end of the interval is then open.
    const int start = prompt.GetStartDate();
    const int end = prompt.GetEndDate();
    const QString from = start != 0 ? FormatShortDate(start) : QString();
    const QString to = end != 0 ? FormatShortDate(end) : QString();
    setWindowTitle(BaseCaption + QStringLiteral(" aikavälillä ") + from + QStringLiteral(" - ") + to);
    if (start == 0 && end == 0) {
        CheckView(MenuNKaikki);
        return;
    }
    // Both bounds are inclusive. Two dates give (field >= 'start') AND (field <= 'end'), while an
    // end date alone gives just the second part without AND.
    QString filter;
    if (start != 0)
        filter =
            QStringLiteral("(%1 >= '").arg(QLatin1String(SalesStageColumns::Tilapaiva)) + from + QStringLiteral("')");
    if (start != 0 && end != 0)
        filter += QStringLiteral(" AND ");
    if (end != 0)
        filter +=
            QStringLiteral("(%1 <= '").arg(QLatin1String(SalesStageColumns::Tilapaiva)) + to + QStringLiteral("')");
    CheckView(MenuNAikavali);
    // The text is set before filtering is turned on, so the table is not filtered by an older
    // condition in between.
    TableForm->SetFilterText(filter);
    TableForm->SetFiltered(true);
    TableForm->First();
    ReloadRows();
    UpdateTotal();
}

void TLPxMyynsaat::MenuNAsmyynsaatClick() {
    SalesKeyRecord key;
    // Must be read before SwitchToAll, which can move the cursor to the first row and so to
    // another customer. On an empty list the customer is 0 and the title gets no name.
    const std::int32_t customer = ReadCurrentKey(&key) == 0 ? key.LaskuasID : 0;
    setWindowTitle(BaseCaption);
    SwitchToAll();
    CheckView(MenuNAsmyynsaat);
    // The index comes before the range, because the range values are compared with the fields of
    // the current index.
    TableForm->SetIndexName(QStringLiteral("LaskuasID"));
    TableForm->SetRange({customer}, {customer});
    TableForm->First();
    ReloadRows();
    // Reads the first row inside the range, so the name in the title comes from a document that is
    // actually shown.
    if (customer != 0 && ReadCurrentKey(&key) == 0)
        setWindowTitle(windowTitle() + QStringLiteral(" : ") + KeyLaskunimi(key));
    UpdateTotal();
}

// Borrows the interval prompt for a single day by hiding its end field, so only the start date is
// read. As in the interval view, the full list is restored first and stays if the prompt is
// cancelled or left empty.
void TLPxMyynsaat::MenuNMyynperClick() {
    SwitchToAll();
    TUIP3Aikavali prompt(this);
    prompt.setWindowTitle(QStringLiteral("Myyntisaatavat per"));
    prompt.LblAlku->setText(QStringLiteral("Päivä"));
    prompt.LblLoppu->hide();
    prompt.EditLoppu->hide();
    {
        OwnWindowScope scope(this);
        if (prompt.exec() != QDialog::Accepted) {
            CheckView(MenuNKaikki);
            return;
        }
    }
    const int day = prompt.GetStartDate();
    if (day == 0) {
        CheckView(MenuNKaikki);
        return;
    }
    const QString date = FormatShortDate(day);
    CheckView(MenuNMyynper);
    // Compares the invoice date, not the due date used by the interval view. The chosen day itself
    // is included, and there is no lower bound.
    TableForm->SetFilterText(QStringLiteral("(%1 <= '").arg(QLatin1String(SalesStageColumns::Laskupaiva)) + date +
                             QStringLiteral("')"));
    TableForm->SetFiltered(true);
    setWindowTitle(BaseCaption + QStringLiteral(" per ") + date);
    TableForm->First();
    ReloadRows();
    UpdateTotal();
}

// Registers the list for the menu and, with it, the maker of the customer ledger windows.
ORVEL_RUNS_AT_START void InitReceivablesWindows() {
    RegisterMenuWindow<TLPxMyynsaat>(ListWindowId::TLPxMyynsaat);
    RegisterCustomerLedgerWindowMaker();
}

} // namespace orvel
