#include "parties/parties_subsystem.h"
#include "parties/prices/customer_price_window.h"
#include "shell/menu_window_registry.h"
#include "shell/window_ids.h"

namespace orvel {

// The customer list opens the price window in slot 204 on its older-store
// module and shows its current customer there.
void RegisterCustomerPriceWindows() {
    RegisterMenuWindow<TAsiahintBase>(ListWindowId::TAsiahintView);
}

} // namespace orvel
