/*
 * Shows interest claims totalled per customer, the single claims behind a total, and turns a
 * customer's claims into an invoice. The totals window owns the other two: a change of its current
 * row moves the claims window to that customer, and the invoice command reads the claims and fills
 * an order window with them. Both children report back through ChildClosed, which rebuilds the
 * totals if claims were deleted or the invoice was saved. Customer id 0 stands for no current
 * customer throughout.
 */
#include "sales_windows/stage_windows/interest_windows.h"

#include "core/message_catalogue.h"
#include "core/runs_at_start.h"
#include "core/settings_workstation.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/reports/report_criteria.h"
#include "data/sales/customer_totals.h"
#include "data/sales/sales_tables.h"
#include "platform/store/cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "sales/interest/interest_claims.h"
#include "sales/model/sales_order.h"
#include "sales/model/sales_row.h"
#include "sales_windows/order_window/order_header_editor.h"
#include "sales_windows/order_window/sales_order_window_la.h"
#include "sales_windows/order_window/store_order_source.h"
#include "sales_windows/stage_windows/stage_windows_logging.h"
#include "sales_windows/stagelists/stage_list_window.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <exception>

namespace orvel {

namespace {

const Qt::Alignment kInterestRight = Qt::AlignRight;

GridColumn InterestColumn(const char* field, const QString& caption, int pixels, Qt::Alignment title = Qt::AlignLeft) {
    return TLPxMyynkeyt::KeyColumn(field, caption, pixels, title);
}

// The claims of a customer: by its id in LaskuasID, as the posting writes it.
void RangeOfClaims(store::Cursor& table, std::int32_t customer) {
    // The index is chosen before the range, because the range values are keys of the current
    // index. The same id at both ends leaves just that customer's rows.
    table.SetIndexName(QString::fromLatin1(SalesStageColumns::LaskuasID));
    table.SetRange({customer}, {customer});
}

} // namespace

std::unique_ptr<StoreOrderSource> MakeInterestInvoiceSource(TVEK1Database* older, std::int32_t customer,
                                                            std::vector<SalesKeyRecord> billed) {
    auto source = std::make_unique<StoreOrderSource>(nullptr, nullptr, older);
    // The callback runs when the order is stored, long after this call has returned, so it holds
    // its own list of the billed claims. Claims that arise while the invoice is open are not in
    // that list.
    source->SetWritesInTransaction([older, customer, billed = std::move(billed)](BC1Myyntila&) {
        return DeleteInterestClaims(older, customer, billed);
    });
    return source;
}

void FillInterestInvoice(TEPxMyyntila& window, std::int32_t customer, const std::vector<SalesKeyRecord>& claims) {
    const std::unique_ptr<DO3Asiakas> found = CDAO3Asiakas::FindById(customer, 0);
    // Looked up before the window is touched, so the early return leaves the order as it was.
    if (!found) {
        ShowErrorMessage(kErrorCustomerNotFound, QString());
        return;
    }
    window.HeaderEditor()->SetDeliveryCustomer(*found);
    window.HeaderEditor()->SetInvoicingCustomer(*found);
    BC1Myyntila& order = window.Order();
    order.Alvpros = 0;
    window.MarkInterestInvoice();
    // Emptied first so that the invoice holds the claim rows and nothing the new order window
    // started with.
    order.Rows.clear();
    AppendInterestRows(order, claims, window.CurrencyFactor());
    // The order object was changed directly, not through the window's fields, so header and rows
    // have to be drawn again before a row is shown.
    window.ShowHeader();
    window.RedrawRows();
    window.ShowRowAt(0, false);
}

TLPxKorksaat::TLPxKorksaat(QWidget* owner, TVEK1Database* database)
    : TVEKPXGrid(owner, WorkstationGroup().SalesAlias, database, ListWindowId::TLPxKorksaat) {
    setObjectName(QStringLiteral("TLPxKorksaat"));
    setWindowTitle(QStringLiteral("Korkorivit"));
    RecordTitle = QStringLiteral("Korkorivi");
    AddGridColumn(InterestColumn(SalesStageColumns::Lasku, QStringLiteral("Laskuno"), 50, kInterestRight));
    AddGridColumn(InterestColumn(SalesStageColumns::Laskunimi, QStringLiteral("Laskutusasiakas"), 217));
    AddGridColumn(InterestColumn(SalesStageColumns::Tilapaiva, QStringLiteral("Päivästä"), 74));
    GridColumn until = InterestColumn("Paivaan", QStringLiteral("Päivään"), 74);
    until.compute = [](const GridRowValues& row) {
        // The claim's end day is stored in MyyjaID with kInterestDayOffset added, so the offset
        // comes off before formatting. A field equal to the offset gives day 0, and the cell stays
        // blank, as it does for a negative result.
        const int day = row.Field(QString::fromLatin1(SalesStageColumns::MyyjaID)).ToInt() - kInterestDayOffset;
        return store::Value(day > 0 ? FormatShortDate(day) : QString());
    };
    AddGridColumn(until);
    GridColumn percent = InterestColumn("Pros", QStringLiteral("Pros"), 40, kInterestRight);
    percent.format = ColumnFormat::Fixed(1);
    percent.compute = [](const GridRowValues& row) {
        // The rate is stored as a whole number of tenths of a percent: 115 is shown as 11.5.
        return store::Value(row.Field(QStringLiteral("Toiminta")).ToInt() * 0.1);
    };
    AddGridColumn(percent);
    GridColumn interest = InterestColumn("Laskusumma", QStringLiteral("Korko"), 80, kInterestRight);
    interest.format = ColumnFormat::Fixed(2);
    AddGridColumn(interest);
    MenuHae->menuAction()->setVisible(false);
    // Claims are not added or edited by hand here, so these commands are hidden, while deleting is
    // left in place.
    for (QAction* item : {TBLisaa, TBMuuta, TBHae, MenuMLisaa, MenuMMuuta})
        item->setVisible(false);
    OpenTableForm();
    InitWindow();
}

void TLPxKorksaat::PrepareTable(const QString&) {
    // The field definitions and the table name must be set before CreateTableIfMissing, which
    // works on this same cursor. The table may not exist yet when the window opens.
    TableForm->Definitions = SalesStageLayout().Definitions();
    TableForm->SetTableName(QString::fromLatin1(kInterestClaimsTable));
    TDB1AMyynkeyt frame(TableForm.get());
    frame.CreateTableIfMissing();
}

// Narrows the cursor to one customer and redraws. An id of 0, passed when the totals have no
// current customer, is used as an ordinary key. The reload stands outside the try block, so the
// grid is refreshed after a store error too.
void TLPxKorksaat::ShowCustomer(std::int32_t customerId) {
    try {
        RangeOfClaims(*TableForm, customerId);
        TableForm->First();
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
    }
    ReloadRows();
    UpdateMenuState();
}

TLPxKorkrivi::TLPxKorkrivi(QWidget* owner, TVEK1Database* database)
    : CustomerRowsList(owner, database, ListWindowId::TLPxKorkrivi) {
    setObjectName(QStringLiteral("TLPxKorkrivi"));
    setWindowTitle(QStringLiteral("Korkosaatavat"));
    RecordTitle = QStringLiteral("Asiakas");
    AddGridColumn(InterestColumn(SalesStageColumns::Laskunimi, QStringLiteral("Laskutusasiakas"), 217));
    GridColumn sum = InterestColumn("Laskusumma", QStringLiteral("Korkosaatavat"), 90, kInterestRight);
    sum.format = ColumnFormat::Fixed(2);
    AddGridColumn(sum);
    // In the totals table Laskulaji carries the number of claims, hence the caption.
    AddGridColumn(InterestColumn("Laskulaji", QStringLiteral("Kpl"), 50, kInterestRight));

    MenuTLaskut = new QAction(QStringLiteral("&Muodosta korkolasku"), this);
    MenuTLaskut->setObjectName(QStringLiteral("MenuTLaskut"));
    MenuTLaskut->setShortcut(QKeySequence(Qt::Key_F2));
    MenuTPaivita = new QAction(QStringLiteral("&Päivitä"), this);
    MenuTPaivita->setObjectName(QStringLiteral("MenuTPaivita"));
    // Both items go in before MenuTEsikatselu, so the order of these calls is the order in the
    // menu.
    MenuTiedosto->insertAction(MenuTEsikatselu, MenuTLaskut);
    MenuTiedosto->insertAction(MenuTEsikatselu, MenuTPaivita);
    MenuTiedosto->insertSeparator(MenuTEsikatselu);
    TBKorkolasku = AddToolButton(ToolBarForm, QStringLiteral("TBKorkolasku"), QStringLiteral("Muodosta korkolasku"),
                                 ToolIcon::Custom);
    TBKorkolasku->setText(QStringLiteral("Korkolasku"));
    ToolBarForm->insertAction(TBTulosta, TBKorkolasku);
    connect(MenuTLaskut, &QAction::triggered, this, [this] { MenuTLaskutClick(); });
    connect(TBKorkolasku, &QAction::triggered, this, [this] { MenuTLaskutClick(); });
    connect(MenuTPaivita, &QAction::triggered, this, [this] { MenuTPaivitaClick(); });

    MenuNayta = new QMenu(QStringLiteral("&Näytä"), this);
    MenuNayta->setObjectName(QStringLiteral("MenuNayta"));
    menuBar()->insertMenu(MenuValitse->menuAction(), MenuNayta);
    MenuNKorksaat = AddMenuItem(MenuNayta, QStringLiteral("MenuNKorksaat"), QStringLiteral("&Korkorivit"),
                                QKeySequence(Qt::Key_F5));
    connect(MenuNKorksaat, &QAction::triggered, this, [this] { MenuNKorksaatClick(); });

    MenuValitse->menuAction()->setVisible(false);
    for (QAction* item : {TBLisaa, TBMuuta, TBCustom2, TBCustom3, MenuMLisaa, MenuMMuuta, MenuMPoista})
        item->setVisible(false);
    // This signal keeps an open claims window on the current customer. Until that window exists,
    // the handler returns at its null check.
    connect(DtsrcForm, &GridModel::currentRowChanged, this, [this] { FollowCurrentCustomer(); });
    OpenTableForm();
    InitWindow();
}

TLPxKorkrivi::~TLPxKorkrivi() {
    // Both windows are deleted while this object is still whole, not later by its base class. The
    // QPointers are null if a window has already gone, and deleting null does nothing.
    delete Claims.data();
    delete InterestInvoice.data();
}

void TLPxKorkrivi::PrepareTable(const QString&) {
    TableForm->Definitions = SalesStageLayout().Definitions();
    TableForm->SetTableName(QString::fromLatin1(kInterestTotalsTable));
    TDB1AMyynkeyt frame(TableForm.get());
    frame.CreateTableIfMissing();
}

// Gives the customer id of the current row, or 0 if the list is empty or the row can't be read.
// Callers treat 0 as nobody to invoice or show.
std::int32_t TLPxKorkrivi::CurrentCustomer() {
    if (IsEmpty())
        return 0;
    TDB1AMyynkeyt frame(TableForm.get());
    SalesKeyRecord row;
    return frame.ReadKeyRecord(&row, 0) == 0 ? row.LaskuasID : 0;
}

// Writes the totals anew and brings the view in line. The former current row may no longer exist,
// so the cursor goes to the first row. The claims window follows last, when the new current row is
// settled.
void TLPxKorkrivi::Rebuild() {
    RebuildInterestTotals(Database);
    ReloadRows();
    TableForm->First();
    FollowTable();
    UpdateMenuState();
    FollowCurrentCustomer();
}

void TLPxKorkrivi::MenuTPaivitaClick() {
    Rebuild();
}

void TLPxKorkrivi::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TEPxMyyntilaLA && InterestInvoice != nullptr) {
        // The flag is read before the window is let go. deleteLater is used because the closing
        // window may still be running its own code, and the pointer is cleared by hand since a
        // QPointer becomes null only at the actual deletion.
        const bool saved = InterestInvoice->InterestInvoiceSaved != 0;
        InterestInvoice->deleteLater();
        InterestInvoice = nullptr;
        InvoicedCustomer = 0;
        // The billed claims left with the invoice's save; the totals follow.
        if (saved)
            Rebuild();
    } else if (windowId == ListWindowId::TLPxKorksaat && Claims != nullptr) {
        const bool deleted = Claims->DeleteDone != 0;
        Claims->deleteLater();
        // Cleared before Rebuild, whose last step would otherwise turn to the window that is
        // closing.
        Claims = nullptr;
        if (deleted)
            Rebuild();
    }
}

void TLPxKorkrivi::FollowCurrentCustomer() {
    // A hidden claims window is left alone, which is why MenuNKorksaatClick shows it before
    // calling this.
    if (Claims == nullptr || !Claims->isVisible())
        return;
    Claims->ShowCustomer(CurrentCustomer());
}

void TLPxKorkrivi::MenuNKorksaatClick() {
    if (IsEmpty())
        return;
    if (Claims == nullptr) {
        Claims = new TLPxKorksaat(this, Database);
        // Qt must not delete the window on close: ChildClosed still reads DeleteDone from it and
        // then deletes it itself.
        Claims->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    Claims->show();
    Claims->raise();
    FollowCurrentCustomer();
}

void TLPxKorkrivi::MenuTLaskutClick() {
    // One interest invoice is open at a time. If it was made for customer 10 and the current row
    // is now customer 20, the command brings up the invoice of customer 10.
    if (InterestInvoice != nullptr) {
        InterestInvoice->show();
        InterestInvoice->raise();
        InterestInvoice->activateWindow();
        return;
    }
    const std::int32_t customer = CurrentCustomer();
    if (customer == 0)
        return;
    std::vector<SalesKeyRecord> claims;
    try {
        // Read once and used twice: the same records become the invoice rows and the list of
        // claims to delete on saving, so the two can't differ.
        claims = ReadInterestClaims(Database, customer);
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        return;
    }
    try {
        // The unique_ptr owns the window until it is filled. If filling throws, the half-made
        // window is destroyed and InterestInvoice stays null, so the command can be tried again.
        auto window = std::make_unique<TEPxMyyntilaLA>(this, QStringLiteral("Korkolasku"), 0,
                                                       MakeInterestInvoiceSource(Database, customer, claims));
        window->setWindowFlag(Qt::Window, true);
        window->OpenedFromMenu = 1;
        FillInterestInvoice(*window, customer, claims);
        InvoicedCustomer = customer;
        InterestInvoice = window.release();
        InterestInvoice->show();
        InterestInvoice->raise();
        InterestInvoice->activateWindow();
    } catch (const std::exception& error) {
        // A failure here is only logged, whereas a store error while reading the claims is shown
        // to the user.
        qCWarning(lcSalesStages) << "making the interest invoice of customer" << customer << ":" << error.what();
        InterestInvoice = nullptr;
        InvoicedCustomer = 0;
    }
}

ORVEL_RUNS_AT_START void InitInterestWindows() {
    RegisterMenuWindow<TLPxKorkrivi>(ListWindowId::TLPxKorkrivi);
}

} // namespace orvel
