#pragma once

#include "parties/party_ledger_hook.h"

#include <QPointer>
#include <QWidget>

namespace orvel {

class DO3Sidosdet;

// What a window that shows one supplier's purchase invoices (the payables,
// window 232, and the paid ones, 233) offers the supplier list that opens it:
// it follows the supplier it is given.
class SupplierLedgerWindow {
public:
    virtual ~SupplierLedgerWindow() = default;
    virtual void SetSupplier(const DO3Sidosdet* supplier) = 0;
};

// How the supplier list, below the purchasing windows, makes a supplier's
// payables and paid invoices: the payables windows register a maker at
// start-up (see party_ledger_hook.h). The made window is a
// SupplierLedgerWindow. Registering returns the maker it replaces.
using SupplierLedgerWindowMaker = PartyLedgerWindowMaker;

SupplierLedgerWindowMaker RegisterSupplierLedgerWindows(SupplierLedgerWindowMaker maker);
// Empty until the payables windows have registered.
const SupplierLedgerWindowMaker& SupplierLedgerWindowFactory();

// The view of the window id (232 or 233) in the opener's slot, made on first
// use, told the supplier and brought to the front. Null when none could be made.
QWidget* ShowSupplierLedger(QPointer<QWidget>& slot, QWidget* owner, int windowId, const DO3Sidosdet* supplier);
// Tells an open view the supplier; an empty slot stays empty. The view's
// UM_CHILDCLOSED is ForgetPartyLedger.
void FollowSupplierLedger(const QPointer<QWidget>& slot, const DO3Sidosdet* supplier);

} // namespace orvel
