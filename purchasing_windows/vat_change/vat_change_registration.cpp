/*
 * Ties the VAT change window class to its window id in the menu registry when the program starts.
 */
#include "purchasing_windows/vat_change/vat_change_registration.h"

#include "core/runs_at_start.h"
#include "purchasing_windows/vat_change/vat_change_window.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

ORVEL_RUNS_AT_START void RegisterVatChangeWindow() {
    RegisterMenuWindow<TUIE3Alvkorotus>(ListWindowId::TUIE3Alvkorotus);
}

} // namespace orvel
