#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace orvel {

class COB1Ostokeyt;
class COB1Ostorivi;
class COV1Ostotila;

// Prints a purchase order (its key row, header with parties, and rows in row
// order): mode 0 PurchaseOrderCopies
// copies on PurchaseOrderPrinter, 1 the preview, 2 one copy on
// ElectronicPrinter when set, else a PDF or RTF file "Order_<number>" in
// DocumentDirectory. Failures are exceptions (PrintError of the outputs).
// Returns the file written, empty when none.
QString PrintPurchaseOrder(QWidget* owner, const COB1Ostokeyt& key, const COV1Ostotila& header,
                           const std::vector<std::unique_ptr<COB1Ostorivi>>& rows, int mode);

// The purchase-order print of the controller (SetPurchaseOrderPrint): prints
// in the window's mode and shows a failure to the user (then 1).
void InstallPurchaseOrderPrint();

// The file name of an order's electronic copy without its extension:
// "Order_" and the order number (the purchase list number when the order has
// none), made safe for a file name.
QString PurchaseOrderFileBaseName(const QString& orderNumber, std::int32_t list);

} // namespace orvel
