#pragma once

namespace orvel {

// Registers the payables windows with the main menu: the payment-run list
// (86), whose editor picks invoices from the payables list.
void InitPayablesWindows();

} // namespace orvel
