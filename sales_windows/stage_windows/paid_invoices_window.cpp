/*
 * Builds the paid invoices window and its commands for printing selected invoices again and for
 * moving the current one back to receivables. The constructor rearranges the inherited menus and
 * tool bar, and PrepareTable ties a ReceivablesRuns object to the window's table cursor and gives
 * it a printer. Both print commands ask for a kind in the same dialog and meet in PrintSelected,
 * which hands the selected lists to that object. PrepareTable has to run before a print or move
 * command, since these use runs_ without a check.
 */
#include "sales_windows/stage_windows/paid_invoices_window.h"

#include "core/runs_at_start.h"
#include "data/sales/sales_tables.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/screen_fit.h"
#include "sales/store/sales_document_store.h"
#include "sales_windows/order_window/order_save_dialogs.h"
#include "sales_windows/stage_windows/receivables_window.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace orvel {

namespace {

constexpr int kElectronicPrint = 2;
constexpr int kOpeningWidth = 1100;
constexpr int kOpeningHeight = 620;

} // namespace

TLPxMaksetut::TLPxMaksetut(QWidget* owner, TVEK1Database* database)
    : TLPxMyynkeytS(owner, ListWindowId::TLPxMaksetut, database, QStringLiteral("MAKSETUT"), SalesState::kPaid) {
    setWindowTitle(QStringLiteral("Maksetut"));

    // Makes a file menu item in front of MenuTEsikat. Later items land after earlier ones, so the
    // order of the calls is the order in the menu.
    const auto runItem = [this](const char* name, const QString& caption) {
        auto* item = new QAction(caption, this);
        item->setObjectName(QString::fromLatin1(name));
        MenuTiedosto->insertAction(MenuTEsikat, item);
        return item;
    };
    MenuTTulval = runItem("MenuTTulval", QStringLiteral("T&ulostusvalinta"));
    MenuTTulval->setShortcut(QKeySequence(Qt::Key_F8));
    MenuTSahkoinen = runItem("MenuTSahkoinen", QStringLiteral("Tulosta sä&hköinen"));
    MenuTiedosto->insertSeparator(MenuTEsikat);
    // The print tool button opens the print choice as F8 does. It stands in
    // for the framework's button, which follows the grid print.
    TBTulval = new QAction(TBTulosta->icon(), QStringLiteral("Tulosta"), this);
    TBTulval->setObjectName(QStringLiteral("TBTulval"));
    TBTulval->setToolTip(QStringLiteral("Tulostusvalinta (F8)"));
    ToolBarForm->insertAction(TBTulosta, TBTulval);
    TBTulosta->setVisible(false);
    connect(TBTulval, &QAction::triggered, this, [this] { MenuTTulvalClick(); });
    // Muuta opens the document read-only here.
    TBMuuta->setText(QStringLiteral("Näytä"));
    TBMuuta->setToolTip(QStringLiteral("Näytä myyntitilaus"));
    connect(MenuTTulval, &QAction::triggered, this, [this] { MenuTTulvalClick(); });
    connect(MenuTSahkoinen, &QAction::triggered, this, [this] { MenuTSahkoinenClick(); });

    MenuNayta->menuAction()->setVisible(true);
    MenuNRahtikirja->setVisible(true);
    MenuHMyyntila->setVisible(true);
    MenuHLasku->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));

    // Reached through their shortcuts only. "Siirrä myynsaat" takes
    // Shift+Ctrl+F9, which the framework's "Lisää lista" has elsewhere: one
    // key cannot run both.
    MenuMMyynlaji->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F2));
    // The shortcut of an action works only when the action belongs to a widget. Adding it to the
    // window gives it one without showing it in a menu.
    addAction(MenuMMyynlaji);
    addAction(MenuMLaskeuud);
    InvoiceTypeEditor = InvoiceTypeDialog;
    // Must be cleared, or Shift+Ctrl+F9 would be ambiguous and Qt would trigger neither action.
    MenuMLisaalista->setShortcut({});
    MenuPSiirsaat = new QAction(QStringLiteral("Siirrä myynsaat"), this);
    MenuPSiirsaat->setObjectName(QStringLiteral("MenuPSiirsaat"));
    MenuPSiirsaat->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F9));
    addAction(MenuPSiirsaat);
    connect(MenuPSiirsaat, &QAction::triggered, this, [this] { MenuPSiirsaatClick(); });

    const Qt::Alignment right = Qt::AlignRight;
    SetKeyColumns({
        KeyColumn(SalesStageColumns::Lasku, QStringLiteral("Lasku"), 55, right),
        KeyColumn(SalesStageColumns::Laskupaiva, QStringLiteral("Laskupäivä"), 84),
        KeyColumn(SalesStageColumns::Lista, QStringLiteral("Lista"), 55, right),
        KeyColumn(SalesStageColumns::Toimasnum, QStringLiteral("Toim.asno"), 60, right),
        KeyColumn(SalesStageColumns::Toimnimi, QStringLiteral("Toimnimi"), 217),
        KeyColumn(MyyntilaColumns::Toimosasto, QStringLiteral("Toimosasto"), 217),
        KeyColumn(SalesStageColumns::Laskuasnum, QStringLiteral("Laskuasno"), 60, right),
        KeyColumn(SalesStageColumns::Laskunimi, QStringLiteral("Laskunimi"), 217),
        KeyColumn(MyyntilaColumns::Laskuosasto, QStringLiteral("Laskuosasto"), 217),
    });
    // Room for the nine columns beside the parties; a saved window state
    // puts back the user's own size.
    WidenTo(this, kOpeningWidth);
    // The height only grows: a window 500 high becomes 620, one 700 high is left alone.
    if (height() < kOpeningHeight)
        resize(width(), kOpeningHeight);
    OpenTableForm();
}

TLPxMaksetut::~TLPxMaksetut() = default;

void TLPxMaksetut::PrepareTable(const QString& aliasName) {
    // The base class prepares the table first, as the runs work on that same cursor. A printer set
    // earlier is kept, and the window makes its own only if there is none.
    TLPxMyynkeytS::PrepareTable(aliasName);
    runs_ = std::make_unique<ReceivablesRuns>(*TableForm, Database);
    if (printer_ == nullptr) {
        ownPrinter_ = MakeReceivablesPrinter(this);
        printer_ = ownPrinter_.get();
    }
    runs_->SetPrinter(printer_);
}

// Works before or after PrepareTable: without runs_ the pointer is just remembered and passed on
// later. The window does not take ownership, so the printer must outlive its use here.
void TLPxMaksetut::SetPrinter(ReceivablesPrinter* printer) {
    printer_ = printer;
    if (runs_)
        runs_->SetPrinter(printer);
}

void TLPxMaksetut::PrintSelected(int kind, int destination) {
    // The callback gets the selected lists as a deque it may change, which is how the run reports
    // back what is left.
    RunOverSelectedLists([this, kind, destination](std::deque<std::int32_t>& lists) {
        return runs_->PrintSelected(lists, kind, destination, false);
    });
}

void TLPxMaksetut::MenuTTulvalClick() {
    TUIP3TulvalMa dialog(this);
    // Kind 0 means that no document was chosen, so accepting the dialog like that prints nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.Kind() == 0)
        return;
    PrintSelected(dialog.Kind(), dialog.Destination());
}

void TLPxMaksetut::MenuTSahkoinenClick() {
    TUIP3TulvalMa dialog(this);
    // The destination is fixed to electronic below and the dialog's own is ignored, so preview is
    // not offered.
    dialog.BtnEsikatselu->setEnabled(false);
    if (dialog.exec() != QDialog::Accepted || dialog.Kind() == 0)
        return;
    PrintSelected(dialog.Kind(), kElectronicPrint);
}

void TLPxMaksetut::MenuPSiirsaatClick() {
    {
        // Acts on the current row, not on the selection. The inner block ends the scope object
        // before the rows are reloaded, and the reload is needed because the moved invoice has
        // left this table.
        OwnWindowScope scope(this);
        runs_->MoveCurrentToReceivables();
    }
    ReloadRows();
    UpdateMenuState();
}

ORVEL_RUNS_AT_START void InitPaidInvoicesWindow() {
    RegisterMenuWindow<TLPxMaksetut>(ListWindowId::TLPxMaksetut);
}

} // namespace orvel
