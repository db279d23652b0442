#pragma once

namespace orvel {

// Registers the windows and dialogs that the main menu opens from this
// library ("&Avaa verkkolasku").
void InitFinanceSubsystem();

} // namespace orvel
