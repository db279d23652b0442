/*
 * Builds the purchase invoice lists that share one set of columns: the paid invoices of all
 * suppliers, and the payables or paid invoices of a single supplier. The constructors differ in
 * window id, purchase state and caption, and the common base lays out the grid. A supplier window
 * is made and opened by MakeSupplierInvoicesWindow, but it is narrowed to its supplier only when
 * SetSupplier is called, so that call belongs before the window is shown.
 */
#include "purchasing_windows/payables/paid_lists.h"

#include "core/message_catalogue.h"
#include "data/parties/party_objects.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/session.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "purchasing/purchasing_logging.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <QSplitter>

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace orvel {

TOstokeytInvoiceList::TOstokeytInvoiceList(QWidget* owner, int windowId, TVEK1Database* database, int listState,
                                           const QString& caption)
    : TOstokeytBaseS(owner, windowId, database, listState, caption) {
    // The column set is emptied first, so the grid holds just the invoice columns added below, in
    // this order.
    DtsrcForm->SetColumns({});
    GridColumn invoice = KeyColumn("Sisainenlasku", QStringLiteral("Lasku"), 50);
    invoice.titleAlignment = Qt::AlignRight;
    AddGridColumn(invoice);
    AddGridColumn(KeyColumn("Laskupaiva", QStringLiteral("Laskupäivä"), 78));
    AddGridColumn(KeyColumn("Lasku", QStringLiteral("Toim. laskuno"), 90));
    AddGridColumn(KeyColumn("Lista", QStringLiteral("Ostolista"), 60));
    AddGridColumn(KeyColumn("Toimittaja", QStringLiteral("Toimittaja"), 160));
    AddGridColumn(KeyColumn("Toimitus", QStringLiteral("Vastaanottaja"), 150));
    MenuHHae->setText(QStringLiteral("&Laskunumerolla"));
    MenuHLaskuno->setVisible(false);
    // The invoice columns beside the order's details, without a scroll bar.
    constexpr int kDetailWidth = 300;
    // The window only grows here: with FitWidth 500 it becomes at least 500 + 300 + 40 = 840 wide,
    // and a wider one keeps its width. The splitter then gets 516 for the grid and 300 for the
    // details.
    resize(std::max(width(), FitWidth + kDetailWidth + 40), std::max(height(), 480));
    SplitForm->setSizes({FitWidth + 16, kDetailWidth});
}

TOstoOstomaks::TOstoOstomaks(QWidget* owner, TVEK1Database* database)
    : TOstokeytInvoiceList(owner, ListWindowId::TOstoOstomaks, database, PurchaseState::kPaid,
                           QStringLiteral("Maksetut ostolaskut")) {
    setObjectName(QStringLiteral("TOstoOstomaks"));
    RowChangedNotification = true;
    MenuNayta = new QMenu(QStringLiteral("&Näytä"), this);
    MenuNayta->setObjectName(QStringLiteral("MenuNayta"));
    MenuNMakssuor = AddMenuItem(MenuNayta, QStringLiteral("MenuNMakssuor"), QStringLiteral("&Maksusuoritukset"));
    // Inserted before the search menu, so it stands to the left of it.
    menuBar()->insertMenu(MenuHae->menuAction(), MenuNayta);
    connect(MenuNMakssuor, &QAction::triggered, this, [this] { ShowPayments(); });
}

TOstoSupplierInvoices::TOstoSupplierInvoices(QWidget* owner, int windowId, TVEK1Database* database, int listState,
                                             const QString& captionPrefix)
    : TOstokeytInvoiceList(owner, windowId, database, listState, captionPrefix), prefix_(captionPrefix) {}

// Narrows the window to one supplier by a filter on the supplier id: id 57 gives a condition
// ending in "= 57)". The caption is rebuilt from the stored prefix each time, so a second call
// replaces the old name instead of adding to it. The filter is switched on before moving to the
// first row, so that row is the supplier's own.
void TOstoSupplierInvoices::SetSupplier(const DO3Sidosdet* supplier) {
    if (supplier == nullptr)
        return;
    supplier_ = supplier->RecordId;
    setWindowTitle(prefix_ + supplier->NIMI);
    TableForm->SetFilterText(
        QStringLiteral("(%1 = %2)").arg(QLatin1String(PurchaseStageColumns::ToimitusID)).arg(supplier_));
    TableForm->SetFiltered(true);
    TableForm->First();
    ReloadList();
}

TOstoToimvelk::TOstoToimvelk(QWidget* owner, TVEK1Database* database)
    : TOstoSupplierInvoices(owner, ListWindowId::TOstoToimvelk, database, PurchaseState::kPayable,
                            QStringLiteral("Toimittajan ostovelat : ")) {
    setObjectName(QStringLiteral("TOstoToimvelk"));
}

TOstoToimmaks::TOstoToimmaks(QWidget* owner, TVEK1Database* database)
    : TOstoSupplierInvoices(owner, ListWindowId::TOstoToimmaks, database, PurchaseState::kPaid,
                            QStringLiteral("Toimittajan maksetut ostolaskut : ")) {
    setObjectName(QStringLiteral("TOstoToimmaks"));
}

TOstoSupplierInvoices* MakeSupplierInvoicesWindow(QWidget* owner, int paid, TVEK1Database* database) {
    TVEK1Database* module = database != nullptr ? database : GetSession()->GetParadoxDatabase2();
    // Declared outside the try so that the handler can still name the window's class. It stays
    // null when the constructor itself throws, and then the failure is only logged. Returning null
    // destroys a window that was made but could not be opened.
    std::unique_ptr<TOstoSupplierInvoices> window;
    try {
        if (paid != 0)
            window = std::make_unique<TOstoToimmaks>(owner, module);
        else
            window = std::make_unique<TOstoToimvelk>(owner, module);
        window->OpenTable();
    } catch (const std::exception& error) {
        // A table that could not be opened has shown its own message.
        if (window != nullptr && QString::fromUtf8(error.what()).isEmpty() == false)
            ShowErrorMessage(kTextOnly,
                             QStringLiteral("%1\n%2").arg(QString::fromLatin1(window->metaObject()->className()),
                                                          QString::fromUtf8(error.what())));
        qCWarning(lcPurchasing) << "opening a supplier's invoices:" << error.what();
        return nullptr;
    }
    return window.release();
}

} // namespace orvel
