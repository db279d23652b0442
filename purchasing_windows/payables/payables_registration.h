#pragma once

namespace orvel {

// Registers the payables windows with the main menu: the payables list (85),
// the payment-run list (86), whose editor picks invoices from the payables
// list, and the paid purchase invoices (87).
void InitPayablesWindows();

} // namespace orvel
