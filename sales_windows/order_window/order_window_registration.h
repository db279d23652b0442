#pragma once

namespace orvel {

// Registers the sales order window: the main menu's "&Uusi tilaus" (slot 9)
// and the opener through which the stage lists show and edit their
// documents. Called once at start-up.
void RegisterSalesOrderWindows();

} // namespace orvel
