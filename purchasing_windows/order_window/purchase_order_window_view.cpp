#include "purchasing_windows/order_window/purchase_order_window_view.h"

namespace orvel {

QWidget* OpenPurchaseOrderWindow(const PurchaseOrderWindowRequest&) {
    return nullptr;
}

std::unique_ptr<TOstotilaEditE> MakeUnattendedPurchaseOrder(const PurchaseOrderWindowRequest&) {
    return nullptr;
}

} // namespace orvel
