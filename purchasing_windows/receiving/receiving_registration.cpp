#include "purchasing_windows/receiving/receiving_registration.h"

#include "purchasing_windows/receiving/arrival_lists.h"
#include "purchasing_windows/receiving/order_list_window.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

void RegisterReceivingWindows() {
    RegisterMenuWindow<TLPxTilalistVal>(ListWindowId::TLPxTilalistVal);
    RegisterMenuWindow<TLPxSaaplist>(ListWindowId::TLPxSaaplist);
    RegisterMenuWindow<TLPxSapeihin>(ListWindowId::TLPxSapeihin);
}

} // namespace orvel
