#include "finance/finance_subsystem.h"

#include "finance/received_einvoice_dialog.h"
#include "shell/menus/menu_window_registry.h"

namespace orvel {

void InitFinanceSubsystem() {
    RegisterMenuDialog<TUIP3Avaaverkkolasku>(QStringLiteral("TUIP3Avaaverkkolasku"));
}

} // namespace orvel
