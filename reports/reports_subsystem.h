#pragma once

namespace orvel {

// Registers the report windows with the main menu, the customer list's sales
// view and the weight window as the stage lists' (document_weight_hook.h).
// A new report adds its line here.
void InitReportsSubsystem();

} // namespace orvel
