#pragma once

#include "purchasing/model/purchase_order.h"

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace orvel {

// The supplier back-order picker as the purchase order window drives it: the
// window shows it, hears UM_PICKACCEPTED and UM_CHILDCLOSED with code 238,
// then reads the chosen rows and tells the picker to drop each row taken.
// The window owns the picker window until it closes.
struct BackorderPickerHandle {
    QWidget* window = nullptr;
    std::function<std::vector<BackorderRowRef>()> chosenRows;
    std::function<void(const BackorderRowRef& row)> dropRow;
};

// Windows of other parts of purchasing that the purchase order window opens,
// handed to it by whoever makes it. An empty one leaves its command doing
// nothing.
struct PurchaseOrderWindowServices {
    // The back-ordered rows of one supplier (party id).
    std::function<BackorderPickerHandle(QWidget* owner, std::int32_t supplierId)> backorderPicker;
    // Asks the stock type and opens the stock-group window with the order
    // list attached to the owner, whose "Tilaa valitut" then posts UM_COMMAND
    // 223 to it; false when cancelled.
    std::function<bool(QWidget* owner)> openOrderList;
    // The next selected row of the order list attached to the owner, taken
    // off the list; false when none is left.
    std::function<bool(QWidget* owner, OrderListRow& row)> takeOrderListRow;
    // Closes the owner's stock-group window and order list.
    std::function<void(QWidget* owner)> closeOrderList;
};

} // namespace orvel
