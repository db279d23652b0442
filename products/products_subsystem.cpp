#include "products/products_subsystem.h"

#include "products/list/product_list_window.h"
#include "products/materials/material_register.h"
#include "products/priceimport/price_list_window.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

void InitProductsSubsystem() {
    RegisterStockGroupWindows();
    RegisterProductListWindows();
    RegisterMenuWindow<TUIE3ImportHinnasto>(ListWindowId::TUIE3ImportHinnasto);
    SetPickerBuilder(PickerKind::Material,
                     [](const PickerRequest& request) { return BuildMaterialPicker(request.owner, request.text); });
}

} // namespace orvel
