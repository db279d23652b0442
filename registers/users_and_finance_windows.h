#pragma once

namespace orvel {

// Registers the windows of the users, the VAT codes and the chart of accounts
// with the main menu (windows 1, 6 and 7), the pickers of VAT codes (6),
// accounts (7) and print layouts (220) with the picker factory, and the
// layout picker of the printing settings.
void RegisterFinanceRegisterWindows();

} // namespace orvel
