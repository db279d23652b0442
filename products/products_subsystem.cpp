/*
 * Binds window classes to their list window ids and a builder function to the material picker
 * kind, while the stock group and product list families make their own registrations. It only
 * fills these registries and opens no window.
 */
#include "products/products_subsystem.h"

#include "core/runs_at_start.h"
#include "products/list/product_list_window.h"
#include "products/materials/material_register.h"
#include "products/priceimport/price_list_window.h"
#include "products/stock/recipe_windows.h"
#include "products/stock/stock_value_window.h"
#include "products/stock/stocktaking_windows.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

ORVEL_RUNS_AT_START void InitProductsSubsystem() {
    RegisterStockGroupWindows();
    RegisterProductListWindows();
    RegisterMenuWindow<TUIE3ImportHinnasto>(ListWindowId::TUIE3ImportHinnasto);
    RegisterMenuWindow<TReseptitBase>(ListWindowId::TReseptitView);
    RegisterMenuWindow<TLPxVaraarvo>(ListWindowId::TLPxVaraarvo);
    RegisterMenuWindow<TLPxToinventVal>(ListWindowId::TLPxToinventVal);
    RegisterMenuWindow<TLPxFrinventVal>(ListWindowId::TLPxFrinventVal);
    // The picker is built when a request comes, not here; of the request, only the owner and the
    // text are passed on.
    SetPickerBuilder(PickerKind::Material,
                     [](const PickerRequest& request) { return BuildMaterialPicker(request.owner, request.text); });
}

} // namespace orvel
