#include "purchasing_windows/payables/payables_registration.h"

#include "purchasing_windows/payables/paid_lists.h"
#include "purchasing_windows/payables/payables_list.h"
#include "purchasing_windows/payables/payment_run_list.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

void InitPayablesWindows() {
    RegisterMenuWindow<TOstoOstovelk>(ListWindowId::TOstoOstovelk);
    RegisterMenuWindow<TOstoOstomaks>(ListWindowId::TOstoOstomaks);
    MenuWindowClass runList;
    runList.constructions = detail::Constructions<TUIL3Ostolama>();
    runList.steps = detail::Steps<TUIL3Ostolama>();
    runList.create = [](const WindowOrder& order) -> QWidget* {
        return new TUIL3Ostolama(order.owner, MakePayablesPicker());
    };
    runList.run = &detail::RunStep<TUIL3Ostolama>;
    RegisterMenuWindowClass(ListWindowId::TUIL3Ostolama, std::move(runList));
}

} // namespace orvel
