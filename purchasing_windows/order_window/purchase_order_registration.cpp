/*
 * Ties the purchase order window to the menu's window registry: the registered class record holds
 * the construction and step tables, and a create function that builds a window and gives it its
 * services before returning it.
 */
#include "purchasing_windows/order_window/purchase_order_registration.h"

#include "core/runs_at_start.h"
#include "purchasing_windows/order_window/purchase_order_editor.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

ORVEL_RUNS_AT_START void RegisterPurchaseOrderWindows(PurchaseOrderWindowServices services) {
    MenuWindowClass windowClass;
    windowClass.constructions = detail::Constructions<TOstotilaEditE>();
    windowClass.steps = detail::Steps<TOstotilaEditE>();
    // The closure keeps the services, so each window gets its own copy.
    windowClass.create = [services = std::move(services)](const WindowOrder& order) {
        QWidget* window = detail::Construct<TOstotilaEditE>(order);
        static_cast<TOstotilaEditE*>(window)->SetServices(services);
        return window;
    };
    windowClass.run = &detail::RunStep<TOstotilaEditE>;
    RegisterMenuWindowClass(ListWindowId::TOstotilaEditE, std::move(windowClass));
}

} // namespace orvel
