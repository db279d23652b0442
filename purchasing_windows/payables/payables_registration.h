#pragma once

namespace orvel {

// Registers the payables windows with the main menu: the payables list (85),
// the payment-run list (86), whose editor picks invoices from the payables
// list, and the paid purchase invoices (87); and the one supplier's payables
// (232) and paid invoices (233) with the supplier list.
void InitPayablesWindows();

} // namespace orvel
