/*
 * Registers the dialog class TUIP3Avaaverkkolasku for the menu under a text equal to its class
 * name.
 */
#include "finance/finance_subsystem.h"

#include "core/runs_at_start.h"
#include "finance/received_einvoice_dialog.h"
#include "shell/menus/menu_window_registry.h"

namespace orvel {

ORVEL_RUNS_AT_START void InitFinanceSubsystem() {
    RegisterMenuDialog<TUIP3Avaaverkkolasku>(QStringLiteral("TUIP3Avaaverkkolasku"));
}

} // namespace orvel
