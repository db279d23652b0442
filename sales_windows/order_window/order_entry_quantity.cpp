/*
 * Works out what a product row becomes when its quantity, price, discount or VAT code is left, and
 * reports what the window still has to ask. RunQuantityExit reprices and totals the row first,
 * then tests the margin and last the stock, as both checks need the new figures. When it reports
 * AskRestToBackorder, the user's answer and the outcome's rest are stored by ApplyRestAnswer.
 */
#include "sales_windows/order_window/order_entry_quantity.h"

#include "core/format_masks.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "sales/model/row_pricing.h"

namespace orvel {

namespace {

bool SameQuantity(double a, double b) {
    return IsZeroAt(a - b, QuantityDecimals);
}

} // namespace

QuantityExitOutcome RunQuantityExit(BC1Myynrivi& row, const QuantityExitInput& input, const QString& discountText) {
    QuantityExitOutcome outcome;
    if (row.IsComment != 0)
        return outcome;

    if (row.ContractPrice == 0 && row.PriceLevelChosen == 0 && row.Product.Raja1 > 0)
        row.PriceForQuantity(discountText, input.currencyFactor, ProductPriceCalculator());

    outcome.oldRowTotal = row.GrossTotal;
    row.CalcRowTotals();
    outcome.newRowTotal = row.GrossTotal;

    const double limit = Settings().MarginLimitPercent;
    // The margin is tested when the net price has moved at four decimals, so an old low price is
    // not reported again at each exit. The stock steps below run even after a margin error.
    if (limit != 0 && !IsZeroAt(row.NetUnitPrice, 4) && !IsZeroAt(row.NetUnitPrice - input.netUnitPriceBefore, 4) &&
        row.MarginPercent(input.currencyFactor) < limit)
        outcome.marginError = true;

    const double quantity = row.Maara;
    if (SameQuantity(quantity, input.quantityOnEnter) || input.callerState == 50)
        return outcome;
    // The new quantity must reach both the entered and the loaded one: with 10 loaded, going from
    // 6 to 8 still takes the lower branch and gives rest 2.
    if (quantity >= input.quantityOnEnter && quantity >= row.LoadedQuantity) {
        if (row.Tuoteindex == 0 || !Settings().CheckStockBalance || input.creditMode)
            return outcome;
        // With 10 in stock and 4 reserved, a quantity of 6 passes and 7 needs a follow-up.
        const double available = RoundHalfAway(row.Product.Varastossa - row.Product.Varattu, 2);
        if (quantity <= available)
            return outcome;
        outcome.available = available;
        outcome.stock =
            Settings().AutoAskSalesBackorder ? StockFollowUp::BackorderDialog : StockFollowUp::CheckStockNotice;
        return outcome;
    }
    if (!input.openedFromList || row.MyynriviID == 0 || input.creditMode)
        return outcome;
    outcome.rest = row.LoadedQuantity - quantity;
    if (Settings().AutoAskSalesBackorder)
        outcome.stock = StockFollowUp::AskRestToBackorder;
    else
        ApplyRestAnswer(row, outcome.rest, false);
    return outcome;
}

QString RestToBackorderAmount(double rest, const QString& unit) {
    return FormatWithDecimalComma(QStringLiteral("%.2lf"), rest) + QLatin1Char(' ') + unit;
}

// Both quantities are written, so a later answer replaces an earlier one instead of adding to it.
void ApplyRestAnswer(BC1Myynrivi& row, double rest, bool toBackorder) {
    row.BackorderQuantity = toBackorder ? rest : 0;
    row.CancelledQuantity = toBackorder ? 0 : rest;
}

} // namespace orvel
