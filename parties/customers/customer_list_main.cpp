/*
 * Builds the main menu's customer list on top of the customer picker, adding the card, the extra
 * menus and the windows that follow the current customer. The price window and the five ledger
 * views each have a QPointer slot that is filled on first use. When the row changes, RowChanged
 * has FollowCurrentCustomer pass the new customer to the open windows, or close the price and
 * ledger windows if the list is empty. ChildClosed empties the slot of a ledger view that reports
 * itself closed.
 */
#include "core/message_catalogue.h"
#include "data/parties/party_business.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_views.h"
#include "parties/customers/customer_card.h"
#include "parties/customers/customer_ledger_hook.h"
#include "parties/customers/customer_list.h"
#include "parties/customers/customer_memo.h"
#include "parties/key_number_prompt.h"
#include "parties/mail_to.h"
#include "parties/prices/customer_price_window.h"
#include "platform/store/store_error.h"
#include "platform/ui/form_building.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace orvel {

TUIL3AsiakasA::TUIL3AsiakasA(QWidget* owner) : TUIL3Asiakas(owner) {
    setObjectName(QStringLiteral("TUIL3AsiakasA"));
    MenuMAakkostus = AddRealphabetiseItem(QStringLiteral("MenuMAakkostus"));
    MenuMAktiivi = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMAktiivi"), QStringLiteral("&Kaikki aktiiviseksi"));
    connect(MenuMAktiivi, &QAction::triggered, this, [this] { MenuMAktiiviClick(); });

    MenuNayta = AddMenu(menuBar(), QStringLiteral("MenuNayta"), QStringLiteral("&Näytä"));
    MenuNMyynti12 =
        AddMenuItem(MenuNayta, QStringLiteral("MenuNMyynti12"), QStringLiteral("&Myyntitiedot viim. 12 kk"));
    MenuNMaksukayt = AddMenuItem(MenuNayta, QStringLiteral("MenuNMaksukayt"), QStringLiteral("Ma&ksukäyttäytyminen"));
    MenuNTiliote = AddMenuItem(MenuNayta, QStringLiteral("MenuNTiliote"), QStringLiteral("&Tiliote"));
    MenuNVanhat = MenuNayta->addMenu(QStringLiteral("&Vanhat laskut"));
    MenuNVanhat->setObjectName(QStringLiteral("MenuNVanhat"));
    MenuNMyyntisaatavat =
        AddMenuItem(MenuNVanhat, QStringLiteral("MenuNMyyntisaatavat"), QStringLiteral("&Myyntisaatavista"));
    MenuNMaksetut = AddMenuItem(MenuNVanhat, QStringLiteral("MenuNMaksetut"), QStringLiteral("M&aksetuista"));
    MenuNSopimushinnat = AddMenuItem(MenuNayta, QStringLiteral("MenuNSopimushinnat"), QStringLiteral("&Sopimushinnat"));
    MenuNYhteyshenk = AddMenuItem(MenuNayta, QStringLiteral("MenuNYhteyshenk"), QStringLiteral("&Yhteyshenkilöt"));
    MenuNMuistio = AddMenuItem(MenuNayta, QStringLiteral("MenuNMuistio"), QStringLiteral("M&uistio"));
    // Windows that other parts of the program show; they stay off until they exist.
    for (QAction* item : {MenuNMyynti12, MenuNMaksukayt, MenuNTiliote, MenuNMyyntisaatavat, MenuNMaksetut})
        item->setEnabled(false);
    MenuNVanhat->setEnabled(false);
    // Tested once, while the window is built: a maker registered later does not enable the items
    // of a list that is already open. The statement and both invoice views share this maker, so
    // they are enabled together.
    if (CustomerLedgerWindowFactory()) {
        for (QAction* item : {MenuNTiliote, MenuNMyyntisaatavat, MenuNMaksetut})
            item->setEnabled(true);
        MenuNVanhat->setEnabled(true);
        // The slot is passed as the member itself, so the opened view is remembered there and
        // found again by FollowCurrentCustomer and ChildClosed.
        connect(MenuNTiliote, &QAction::triggered, this,
                [this] { ShowLedger(StatementWindow, CustomerLedgerWindowId::kStatement); });
        connect(MenuNMyyntisaatavat, &QAction::triggered, this,
                [this] { ShowLedger(OpenInvoicesWindow, CustomerLedgerWindowId::kOpenInvoices); });
        connect(MenuNMaksetut, &QAction::triggered, this,
                [this] { ShowLedger(PaidInvoicesWindow, CustomerLedgerWindowId::kPaidInvoices); });
    }
    // The report views have a maker of their own, so they can be available without the ledger
    // views, and the other way round.
    if (CustomerSalesWindowFactory()) {
        MenuNMyynti12->setEnabled(true);
        connect(MenuNMyynti12, &QAction::triggered, this,
                [this] { ShowLedger(SalesWindow, CustomerLedgerWindowId::kSales); });
        MenuNMaksukayt->setEnabled(true);
        connect(MenuNMaksukayt, &QAction::triggered, this,
                [this] { ShowLedger(PaymentWindow, CustomerLedgerWindowId::kPaymentBehaviour); });
    }
    connect(MenuNYhteyshenk, &QAction::triggered, this, [this] { MenuNYhteyshenkClick(); });
    connect(MenuNMuistio, &QAction::triggered, this, [this] { MenuNMuistioClick(); });
    connect(MenuNSopimushinnat, &QAction::triggered, this, [this] { MenuNSopimushinnatClick(); });

    AddMailCommands(QStringLiteral("Sähköposti"), QIcon::fromTheme(QStringLiteral("mail-send")));
    ArrangeToolbars();
    UpdateMenuState();
}

TUIL3AsiakasA::~TUIL3AsiakasA() = default;

std::unique_ptr<TVEK3Editdb> TUIL3AsiakasA::CreateEditor(std::uint8_t isNew) {
    // The card gets the list's own business object and the customer that object holds, not a row
    // from ReadCurrentCustomer. The unowned pointers mean that the business object must outlive
    // the card.
    return std::make_unique<TUIE3Asiakas>(this, CustomerBusiness()->Customer(), isNew, CustomerBusiness());
}

void TUIL3AsiakasA::ShowExtraMenus(bool visible) {
    // The submenu is switched through its menuAction, which is its entry in the parent menu. Items
    // not named here keep their visibility.
    for (QAction* item : {MenuMAakkostus, MenuNMyynti12, MenuNMaksukayt, MenuNVanhat->menuAction(), MenuNMyyntisaatavat,
                          MenuNMaksetut, MenuNSopimushinnat, MenuSSahkoposti, TBSahkoposti, MenuMN2})
        item->setVisible(visible);
    ArrangeToolbars();
}

void TUIL3AsiakasA::MenuMAktiiviClick() {
    // The update runs through a separate business object, so the list must be refreshed afterwards
    // to show its result.
    CBUS3Asiakas all;
    all.SetAllActiveFlag(0);
    RefreshList();
    // The cursor goes to the first row only when there is one. The grid is tested on its own
    // because the view can be moved without it.
    if (!IsEmpty()) {
        View()->VEKTable.First();
        if (Grid != nullptr)
            Grid->FollowCursor();
    }
}

void TUIL3AsiakasA::MenuNYhteyshenkClick() {
    // Only the function that makes the picker is customer-specific; opening the window is left to
    // the shared list.
    ShowContactWindow(&CreateCustomerContactPicker);
}

void TUIL3AsiakasA::MenuNMuistioClick() {
    ShowPartyMemo(std::make_unique<TUIM3Asiakas>(this));
}

void TUIL3AsiakasA::MenuNSopimushinnatClick() {
    std::unique_ptr<DO3Asiakas> customer = ReadCurrentCustomer();
    if (!customer)
        return;
    // A QPointer turns null when its window is deleted, so an open price window is reused and a
    // closed one is made anew.
    if (!PriceWindow) {
        try {
            // If the constructor throws, nothing is assigned: PriceWindow stays null and the next
            // click tries again. Both handlers show the same error number and differ only in how
            // they get the detail text.
            PriceWindow = new TAsiahintBase(this, nullptr);
        } catch (const store::StoreError& error) {
            ShowErrorMessage(kErrorCannotOpenDatabase, QStringLiteral("Asiakkaan sopimushinnat\n") + error.Describe());
            return;
        } catch (const std::exception& error) {
            ShowErrorMessage(kErrorCannotOpenDatabase,
                             QStringLiteral("Asiakkaan sopimushinnat\n") + QString::fromUtf8(error.what()));
            return;
        }
        // Closing then deletes the window, which clears PriceWindow. Without this a closed window
        // would only be hidden, and RowChanged would go on feeding it.
        PriceWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The customer is freed when this method returns, so the window must not hold on to the
    // reference.
    PriceWindow->ShowCustomer(*customer);
    PriceWindow->show();
    PriceWindow->raise();
}

// The row is read afresh for each click and lives only until this method ends, so a view has to
// take what it needs during the call. With an empty list nothing opens.
void TUIL3AsiakasA::ShowLedger(QPointer<QWidget>& slot, int windowId) {
    std::unique_ptr<DO3Asiakas> customer = ReadCurrentCustomer();
    if (customer)
        ShowCustomerLedger(slot, this, windowId, customer.get());
}

// Each ledger id clears only its own slot: 206 forgets StatementWindow and leaves the other four.
// Ids that are not ledger views go to the base class, so a new ledger view needs a branch here.
void TUIL3AsiakasA::ChildClosed(int windowId) {
    if (windowId == CustomerLedgerWindowId::kStatement)
        ForgetPartyLedger(StatementWindow);
    else if (windowId == CustomerLedgerWindowId::kOpenInvoices)
        ForgetPartyLedger(OpenInvoicesWindow);
    else if (windowId == CustomerLedgerWindowId::kPaidInvoices)
        ForgetPartyLedger(PaidInvoicesWindow);
    else if (windowId == CustomerLedgerWindowId::kSales)
        ForgetPartyLedger(SalesWindow);
    else if (windowId == CustomerLedgerWindowId::kPaymentBehaviour)
        ForgetPartyLedger(PaymentWindow);
    else
        TUIL3Asiakas::ChildClosed(windowId);
}

// Reads the customer once and shares it between all the followers. An empty list gives null, which
// is passed on to the contacts, while ledger and price windows that are open get closed.
void TUIL3AsiakasA::FollowCurrentCustomer() {
    std::unique_ptr<DO3Asiakas> customer = ReadCurrentCustomer();
    FollowContacts(customer.get());
    // The loop goes over pointers to the slots, so it works on the members and not on copies. A
    // new ledger slot must be added here and to the test in RowChanged.
    for (QPointer<QWidget>* ledger :
         {&StatementWindow, &OpenInvoicesWindow, &PaidInvoicesWindow, &SalesWindow, &PaymentWindow}) {
        // No test for an open view is needed here, since FollowCustomerLedger leaves an empty slot
        // empty; close needs a window, so the other branch tests for one.
        if (customer)
            FollowCustomerLedger(*ledger, customer.get());
        else if (*ledger != nullptr)
            (*ledger)->close();
    }
    if (!PriceWindow)
        return;
    if (customer)
        PriceWindow->ShowCustomer(*customer);
    else
        PriceWindow->close();
}

void TUIL3AsiakasA::RowChanged() {
    // The base handles the row change first. The customer is then read only if some following
    // window is open, which spares a read per row while scrolling with none.
    TUIL3Asiakas::RowChanged();
    if (ContactWindow || PriceWindow || StatementWindow || OpenInvoicesWindow || PaidInvoicesWindow || SalesWindow ||
        PaymentWindow)
        FollowCurrentCustomer();
}

} // namespace orvel
