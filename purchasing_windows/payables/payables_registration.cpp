/*
 * Gives the menu registry and the supplier list the window ids and makers of the payables windows,
 * all from one start-up function.
 */
#include "purchasing_windows/payables/payables_registration.h"

#include "core/runs_at_start.h"
#include "purchasing_windows/payables/paid_lists.h"
#include "purchasing_windows/payables/payables_list.h"
#include "purchasing_windows/payables/payment_run_list.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

ORVEL_RUNS_AT_START void InitPayablesWindows() {
    RegisterMenuWindow<TOstoOstovelk>(ListWindowId::TOstoOstovelk);
    RegisterMenuWindow<TOstoOstomaks>(ListWindowId::TOstoOstomaks);
    MenuWindowClass runList;
    runList.constructions = detail::Constructions<TUIL3Ostolama>();
    runList.steps = detail::Steps<TUIL3Ostolama>();
    // The run list takes a payables picker as its second argument, so its create step is written
    // out here; a new picker maker is made for each list opened.
    runList.create = [](const WindowOrder& order) -> QWidget* {
        return new TUIL3Ostolama(order.owner, MakePayablesPicker());
    };
    runList.run = &detail::RunStep<TUIL3Ostolama>;
    RegisterMenuWindowClass(ListWindowId::TUIL3Ostolama, std::move(runList));
    // The supplier list below opens one supplier's payables and paid invoices
    // through this maker, on the session's module 2.
    RegisterSupplierLedgerWindows([](QWidget* owner, int windowId) -> QWidget* {
        // An id other than TOstoToimmaks falls to 0, so a further supplier window needs its own
        // case here.
        return MakeSupplierInvoicesWindow(owner, windowId == ListWindowId::TOstoToimmaks ? 1 : 0);
    });
}

} // namespace orvel
