/*
 * Connects the supplier list to ledger windows it does not know: a maker is registered at
 * start-up, and showing a ledger hands that maker and a callback naming the supplier to the shared
 * party ledger code.
 */
#include "parties/suppliers/supplier_ledger_hook.h"

#include "core/runs_at_start.h"
#include "shell/menus/window_ids.h"

#include <utility>

namespace orvel {

namespace {

SupplierLedgerWindowMaker& SupplierWindowMaker() {
    // A function-local static is built on first call, so a registration running during start-up
    // finds it constructed whatever the order of the source files.
    static SupplierLedgerWindowMaker maker;
    return maker;
}

QString SupplierLedgerTitle(int windowId) {
    return windowId == ListWindowId::TOstoToimmaks ? QStringLiteral("Toimittajan maksetut ostolaskut")
                                                   : QStringLiteral("Toimittajan ostovelat");
}

PartyLedgerTell TellSupplier(const DO3Sidosdet* supplier) {
    // Captures the bare pointer, so the callback may run only while the supplier lives. Windows
    // that do not implement SupplierLedgerWindow are passed over.
    return [supplier](QWidget* window) {
        if (auto* view = dynamic_cast<SupplierLedgerWindow*>(window))
            view->SetSupplier(supplier);
    };
}

} // namespace

ORVEL_RUNS_AT_START SupplierLedgerWindowMaker RegisterSupplierLedgerWindows(SupplierLedgerWindowMaker maker) {
    return std::exchange(SupplierWindowMaker(), std::move(maker));
}

const SupplierLedgerWindowMaker& SupplierLedgerWindowFactory() {
    return SupplierWindowMaker();
}

QWidget* ShowSupplierLedger(QPointer<QWidget>& slot, QWidget* owner, int windowId, const DO3Sidosdet* supplier) {
    if (supplier == nullptr)
        return nullptr;
    return ShowPartyLedger(slot, SupplierLedgerWindowFactory(), owner, windowId, SupplierLedgerTitle(windowId),
                           TellSupplier(supplier));
}

void FollowSupplierLedger(const QPointer<QWidget>& slot, const DO3Sidosdet* supplier) {
    if (supplier != nullptr)
        FollowPartyLedger(slot, TellSupplier(supplier));
}

} // namespace orvel
