#include "sales_windows/order_window/order_window_registration.h"

#include "core/runs_at_start.h"
#include "sales/stagelists/sales_order_editor_hook.h"
#include "sales_windows/order_window/order_save_commands.h"
#include "sales_windows/order_window/sales_order_window_la.h"
#include "sales_windows/order_window/store_order_source.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

// A stored document of a stage list in the order window: loaded, then shown
// (read-only when the list asks so); null when it could not be loaded. The
// window frees itself when it closes and tells the list.
QWidget* OpenDocumentFromList(const SalesOrderEditorRequest& request) {
    auto source = std::make_unique<StoreOrderSource>();
    if (request.keyRowWriter)
        source->SetKeyRowWriter(request.keyRowWriter);
    auto window = std::make_unique<TEPxMyyntilaLA>(request.owner, QStringLiteral("Myyntitilaus"), request.listState,
                                                   std::move(source));
    if (window->LoadOrder(request.key) != 0)
        return nullptr;
    if (!request.editable)
        window->SaveCommands()->SetReadOnly();
    window->OnClosed = request.closed;
    window->setAttribute(Qt::WA_DeleteOnClose, true);
    window->setWindowFlag(Qt::Window, true);
    window->show();
    window->raise();
    window->activateWindow();
    return window.release();
}

} // namespace

ORVEL_RUNS_AT_START void RegisterSalesOrderWindows() {
    RegisterMenuWindow<TEPxMyyntilaLA>(ListWindowId::TEPxMyyntilaLA);
    RegisterSalesOrderEditor(OpenDocumentFromList);
}

} // namespace orvel
