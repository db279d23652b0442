/*
 * Gives each kind of sales document its default columns; everything is hidden first, so nothing
 * remains of an earlier kind and an unknown kind shows no column.
 */
#include "printing/salesdocs/sales_form_layout.h"

namespace orvel {

void SetDefaultSalesColumns(SalesFormLayout& layout, int kind, bool workOrderDelivered) {
    layout.HideAllColumns();
    auto showRange = [&layout](int from, int to) {
        for (int n = from; n <= to; ++n)
            layout.SetColumnShown(n, true);
    };
    switch (kind) {
    case DocumentPrintKind::DeliveryNote:
        // Both ends count: 0 to 9 and 12 to 14 show, 10 and 11 stay hidden.
        showRange(0, 9);
        showRange(12, 14);
        break;
    case DocumentPrintKind::Invoice:
        showRange(0, 12);
        break;
    case DocumentPrintKind::OrderConfirmation:
        showRange(0, 11);
        break;
    case DocumentPrintKind::WorkOrder:
        showRange(0, 5);
        layout.SetColumnShown(12, workOrderDelivered);
        break;
    default:
        break;
    }
}

} // namespace orvel
