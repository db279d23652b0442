#include "purchasing_windows/order_window/purchase_order_registration.h"

#include "purchasing_windows/order_window/purchase_order_editor.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

void RegisterPurchaseOrderWindows() {
    RegisterMenuWindow<TOstotilaEditE>(ListWindowId::TOstotilaEditE);
}

} // namespace orvel
