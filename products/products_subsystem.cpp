#include "products/products_subsystem.h"

namespace orvel {

void InitProductsSubsystem() {
    RegisterStockGroupWindows();
}

} // namespace orvel
