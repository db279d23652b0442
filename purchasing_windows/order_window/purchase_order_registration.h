#pragma once

namespace orvel {

// Registers the purchase order window of the main menu's "&Uusi ostotilaus"
// (slot 80). Called once at start-up.
void RegisterPurchaseOrderWindows();

} // namespace orvel
