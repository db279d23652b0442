#pragma once

#include "purchasing_windows/order_window/purchase_order_services.h"

namespace orvel {

// Registers the purchase order window of the main menu's "&Uusi ostotilaus"
// (slot 80); each window made gets the services. Called once at start-up.
void RegisterPurchaseOrderWindows(PurchaseOrderWindowServices services = {});

} // namespace orvel
