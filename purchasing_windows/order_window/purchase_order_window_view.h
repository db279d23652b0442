#pragma once

#include "data/purchases/purchase_records.h"
#include "purchasing_windows/order_window/purchase_order_editor.h"
#include "purchasing_windows/order_window/purchase_order_viewer.h"

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace orvel {

// How another window opens a stored purchase order: read-only in the viewer,
// or for editing in the editor.
enum class PurchaseOrderWindowMode { View, Edit };

struct PurchaseOrderWindowRequest {
    QWidget* owner = nullptr;
    // The values of the order's key row, as the opening list holds it.
    PurchaseKeyRowValues key;
    // The purchase state the key row is in (10, 20 or 40 for editing).
    int state = 0;
    PurchaseOrderWindowMode mode = PurchaseOrderWindowMode::View;
    // The owner's answer to the save's UM_SAVERECORD (fromState, toState),
    // called inside the save's transaction: 0 when the owner stored the new
    // key row. Empty: the window stores the key row itself.
    std::function<std::optional<int>(int fromState, int toState)> saveRecord;
    // Called once when the window closes (a list releases its row lock).
    std::function<void()> closed;
    // The window's caption before the supplier's name; empty: "Ostotilaus".
    QString caption;
    // The windows of other parts that the editor's commands open.
    PurchaseOrderWindowServices services;
};

// Loads the order into a new window of the mode and shows it; the window
// frees itself when closed. Null when the order could not be loaded (the
// load has shown why).
QWidget* OpenPurchaseOrderWindow(const PurchaseOrderWindowRequest& request);

// A hidden, unattended editor over the loaded order, for a list that
// delivers, enters the invoice or prints without showing the window: the
// caller drives AskDelivery, AskInvoice, PrintWithOptions and the order's
// SaveToState, and frees the window. Null when the order could not be loaded.
std::unique_ptr<TOstotilaEditE> MakeUnattendedPurchaseOrder(const PurchaseOrderWindowRequest& request);

} // namespace orvel
