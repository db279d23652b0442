#include "purchasing_windows/payables/payables_registration.h"

#include "purchasing_windows/payables/payment_run_list.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

void InitPayablesWindows() {
    MenuWindowClass runList;
    runList.constructions = detail::Constructions<TUIL3Ostolama>();
    runList.steps = detail::Steps<TUIL3Ostolama>();
    runList.create = [](const WindowOrder& order) -> QWidget* { return new TUIL3Ostolama(order.owner); };
    runList.run = &detail::RunStep<TUIL3Ostolama>;
    RegisterMenuWindowClass(ListWindowId::TUIL3Ostolama, std::move(runList));
}

} // namespace orvel
