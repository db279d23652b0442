#pragma once

#include "parties/party_ledger_hook.h"

#include <QPointer>
#include <QWidget>

namespace orvel {

class DO3Asiakas;

// The window ids of one customer's ledger views.
namespace CustomerLedgerWindowId {
inline constexpr int kOpenInvoices = 202;
inline constexpr int kPaidInvoices = 203;
inline constexpr int kStatement = 206;
// The customer's sales of the last thirteen months (a report window).
inline constexpr int kSales = 201;
// The customer's payments against their due dates (a report window).
inline constexpr int kPaymentBehaviour = 67;
} // namespace CustomerLedgerWindowId

// What a window that shows one customer's receivables offers the windows
// that open it (the customer list, the sales order window): it follows the
// customer it is given.
class CustomerLedgerWindow {
public:
    virtual ~CustomerLedgerWindow() = default;
    virtual void ShowCustomer(DO3Asiakas* customer) = 0;
};

// How a window below the sales windows makes the statement (206) and the
// customer's open (202) and paid (203) invoices: the sales windows register
// a maker at start-up (see party_ledger_hook.h). The made window is a
// CustomerLedgerWindow. Registering returns the maker it replaces.
using CustomerLedgerWindowMaker = PartyLedgerWindowMaker;

CustomerLedgerWindowMaker RegisterCustomerLedgerWindows(CustomerLedgerWindowMaker maker);
// Empty until the sales windows have registered.
const CustomerLedgerWindowMaker& CustomerLedgerWindowFactory();
// The same for the report views of one customer (kSales and
// kPaymentBehaviour), made by the reports; the maker is given the window id.
CustomerLedgerWindowMaker RegisterCustomerSalesWindow(CustomerLedgerWindowMaker maker);
const CustomerLedgerWindowMaker& CustomerSalesWindowFactory();

// The view of the window id in the opener's slot: made on first use (a
// failure to open shows error 13 with the title and leaves the slot empty),
// then told the customer and brought to the front. Null when none could be made.
QWidget* ShowCustomerLedger(QPointer<QWidget>& slot, QWidget* owner, int windowId, DO3Asiakas* customer);
// Tells an open view the customer; an empty slot stays empty. The view's
// UM_CHILDCLOSED is ForgetPartyLedger.
void FollowCustomerLedger(const QPointer<QWidget>& slot, DO3Asiakas* customer);

} // namespace orvel
