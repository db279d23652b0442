/*
 * Puts imported products on the open order through the window itself. The menu command gives a
 * modal dialog a WindowPreorderRows target, whose AddProductRow prices the current row, corrects
 * the totals and steps on. The rows are redrawn once the dialog closes, whatever its result.
 */
#include "sales_windows/order_window/order_preorder_command.h"

#include "platform/ui/form_building.h"
#include "sales/model/sales_order.h"
#include "sales_windows/order_window/sales_order_window.h"
#include "sales_windows/preorder_import/preorder_dialog.h"

#include <QAction>
#include <QMenu>

namespace orvel {

bool WindowPreorderRows::AddProductRow(const COB1Tuotteet& product, double quantity, double price) {
    // The rows are stepped through on the product page only.
    if (!window_.ProductPageActive())
        window_.SwitchPage();
    BC1Myyntila& order = window_.Order();
    const int index = window_.CurrentRow();
    if (index < 0 || index >= static_cast<int>(order.Rows.size()))
        return false;
    BC1Myynrivi& row = *order.Rows[static_cast<std::size_t>(index)];
    // The row's old share is taken out before the new one goes in: a total of 500 whose row goes
    // from 40 to 60 becomes 520. A comment row had no share.
    const double before = row.IsComment != 0 ? 0.0 : row.GrossTotal;
    if (!PriceRowForOrder(order, row, product, window_.CurrencyFactor()).priced)
        return false;
    // Set after the pricing, so that the sheet's values stand, and before the row totals are
    // calculated.
    row.Maara = quantity;
    row.Hinta = price;
    row.CalcRowTotals();
    const double total = window_.NumTilausyhtT->Value() - before + row.GrossTotal;
    window_.NumTilausyhtT->SetValue(total);
    window_.NumTilausyhtM->SetValue(total);
    // The fields show the row, so that the step on stores the row as filled.
    window_.ShowCurrentRow(false);
    if (product.HasSalesTexts != 0)
        window_.LastRow();
    window_.NextRow();
    return true;
}

OrderPreorderCommand::OrderPreorderCommand(TEPxMyyntila& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("OrderPreorderCommand"));
    MenuMLuemyyntuote =
        AddMenuItem(window.MenuMuokkaa, QStringLiteral("MenuMLuemyyntuote"), QStringLiteral("Lue &myyntituotteet"));
    connect(MenuMLuemyyntuote, &QAction::triggered, this, [this] { MenuMLuemyyntuoteClick(); });
}

void OrderPreorderCommand::MenuMLuemyyntuoteClick() {
    WindowPreorderRows target(window_);
    TUIP3ImportMyyntuote dialog(&window_, target);
    dialog.exec();
    window_.RedrawRows();
}

} // namespace orvel
