/*
 * Fills the program's menu window registry at start-up: the payment terms window is registered
 * here by its type and window id, while the pickers and other window families are handed to their
 * own functions.
 */
#include "registers/registers_subsystem.h"

#include "core/runs_at_start.h"
#include "registers/code_registers_windows.h"
#include "registers/number_series_window.h"
#include "registers/payment_terms.h"
#include "registers/users_and_finance_windows.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

ORVEL_RUNS_AT_START void InitRegistersSubsystem() {
    RegisterMenuWindow<TUIL4Maksehto>(ListWindowId::TUIL4Maksehto);
    InstallRegisterPickers();
    RegisterCodeRegisterWindows();
    RegisterNumberSeriesWindow();
    RegisterFinanceRegisterWindows();
}

} // namespace orvel
