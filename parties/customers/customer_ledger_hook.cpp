/*
 * Holds two registered window makers, one for the statement and invoice views and one for the two
 * report views, and opens or updates a customer's views. ShowCustomerLedger chooses the maker and
 * title by window id and leaves the opening to ShowPartyLedger. Both showing and following pass
 * the customer on through the callback from TellCustomer.
 */
#include "parties/customers/customer_ledger_hook.h"

#include "core/runs_at_start.h"

#include <utility>

namespace orvel {

namespace {

// A local static is made on the first call, so a maker can be registered during start-up whatever
// the order in which other static objects are initialised.
CustomerLedgerWindowMaker& LedgerWindowMaker() {
    static CustomerLedgerWindowMaker maker;
    return maker;
}

CustomerLedgerWindowMaker& SalesWindowMaker() {
    static CustomerLedgerWindowMaker maker;
    return maker;
}

QString CustomerLedgerTitle(int windowId) {
    switch (windowId) {
    case CustomerLedgerWindowId::kSales:
        return QStringLiteral("Asiakkaan vuosimyynti");
    case CustomerLedgerWindowId::kPaymentBehaviour:
        return QStringLiteral("Asiakkaan maksukäyttäytyminen");
    case CustomerLedgerWindowId::kStatement:
        return QStringLiteral("Tiliote");
    case CustomerLedgerWindowId::kOpenInvoices:
        return QStringLiteral("Avoimet myyntilaskut");
    default:
        return QStringLiteral("Maksetut myyntilaskut");
    }
}

// The callback keeps the bare pointer, so it may run only while the customer exists. A window that
// is not a CustomerLedgerWindow is left alone.
PartyLedgerTell TellCustomer(DO3Asiakas* customer) {
    return [customer](QWidget* window) {
        if (auto* view = dynamic_cast<CustomerLedgerWindow*>(window))
            view->ShowCustomer(customer);
    };
}

} // namespace

// The replaced maker is handed back, so a caller can register it again later.
ORVEL_RUNS_AT_START CustomerLedgerWindowMaker RegisterCustomerLedgerWindows(CustomerLedgerWindowMaker maker) {
    return std::exchange(LedgerWindowMaker(), std::move(maker));
}

const CustomerLedgerWindowMaker& CustomerLedgerWindowFactory() {
    return LedgerWindowMaker();
}

ORVEL_RUNS_AT_START CustomerLedgerWindowMaker RegisterCustomerSalesWindow(CustomerLedgerWindowMaker maker) {
    return std::exchange(SalesWindowMaker(), std::move(maker));
}

const CustomerLedgerWindowMaker& CustomerSalesWindowFactory() {
    return SalesWindowMaker();
}

QWidget* ShowCustomerLedger(QPointer<QWidget>& slot, QWidget* owner, int windowId, DO3Asiakas* customer) {
    if (customer == nullptr)
        return nullptr;
    // Ids 201 and 67 go to the report maker; 202, 203 and 206 go to the ledger maker.
    const bool report =
        windowId == CustomerLedgerWindowId::kSales || windowId == CustomerLedgerWindowId::kPaymentBehaviour;
    const CustomerLedgerWindowMaker& maker = report ? CustomerSalesWindowFactory() : CustomerLedgerWindowFactory();
    return ShowPartyLedger(slot, maker, owner, windowId, CustomerLedgerTitle(windowId), TellCustomer(customer));
}

void FollowCustomerLedger(const QPointer<QWidget>& slot, DO3Asiakas* customer) {
    if (customer != nullptr)
        FollowPartyLedger(slot, TellCustomer(customer));
}

} // namespace orvel
