#include "products/products_subsystem.h"

#include "products/list/product_list_window.h"
#include "products/materials/material_register.h"
#include "products/priceimport/price_list_window.h"
#include "shell/lists/picker_factory.h"

namespace orvel {

void InitProductsSubsystem() {
    RegisterStockGroupWindows();
    RegisterProductListWindows();
    RegisterPriceListImportWindow();
    SetPickerBuilder(PickerKind::Material,
                     [](const PickerRequest& request) { return BuildMaterialPicker(request.owner, request.text); });
}

} // namespace orvel
