#include "registers/registers_subsystem.h"

#include "registers/payment_terms.h"
#include "shell/menu_window_registry.h"
#include "shell/window_ids.h"

namespace orvel {

void InitRegistersSubsystem() {
    RegisterMenuWindow<TUIL4Maksehto>(ListWindowId::TUIL4Maksehto);
    InstallRegisterPickers();
}

} // namespace orvel
