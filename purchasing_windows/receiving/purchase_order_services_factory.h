#pragma once

#include "purchasing_windows/order_window/purchase_order_services.h"

class TVEK1Database;

namespace orvel {

// The purchase order window's services made of the receiving windows: the
// supplier back-order picker (window 238) and, after the stock-type prompt,
// the stock-group window (32) with its order list (223) attached to the
// order window. The windows are owned by the order window; database is the
// older-store module they read (null: the session's).
PurchaseOrderWindowServices MakePurchaseOrderWindowServices(TVEK1Database* database = nullptr);

} // namespace orvel
