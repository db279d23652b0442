/*
 * Enters three receiving windows in the menu window registry, each under its own ListWindowId,
 * from a function marked ORVEL_RUNS_AT_START; a further window needs its own line and id.
 */
#include "purchasing_windows/receiving/receiving_registration.h"

#include "core/runs_at_start.h"
#include "purchasing_windows/receiving/arrival_lists.h"
#include "purchasing_windows/receiving/order_list_window.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

ORVEL_RUNS_AT_START void RegisterReceivingWindows() {
    RegisterMenuWindow<TLPxTilalistVal>(ListWindowId::TLPxTilalistVal);
    RegisterMenuWindow<TLPxSaaplist>(ListWindowId::TLPxSaaplist);
    RegisterMenuWindow<TLPxSapeihin>(ListWindowId::TLPxSapeihin);
}

} // namespace orvel
