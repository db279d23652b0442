#pragma once

#include "sales/model/sales_row.h"

#include <QString>

namespace orvel {

// The window's state when the user leaves the quantity (or the price, the
// discount or the VAT code) of a product row.
struct QuantityExitInput {
    // The price before the fields were stored, for the margin check.
    double netUnitPriceBefore = 0;
    double quantityOnEnter = 0;
    double currencyFactor = 1.0;
    int callerState = 0;
    bool creditMode = false;
    // The window was opened from a stage list.
    bool openedFromList = false;
};

// What the window must do about stock after the quantity exit.
enum class StockFollowUp {
    None,
    // The row back-order dialog with delivered = available and the rest on
    // back order (everything when the available quantity is negative).
    BackorderDialog,
    // "Tarkista varastosaldo."
    CheckStockNotice,
    // "Loput ... jälkitoimitukseen ?": Yes puts the rest on back order, No
    // cancels it.
    AskRestToBackorder,
};

struct QuantityExitOutcome {
    // Order totals are shown as total - old + new.
    double oldRowTotal = 0;
    double newRowTotal = 0;
    // Error 11 ("Katevirhe !!!"); the row keeps its values.
    bool marginError = false;
    StockFollowUp stock = StockFollowUp::None;
    // In stock less reserved, at 2 decimals (BackorderDialog).
    double available = 0;
    // Loaded less new quantity (AskRestToBackorder, and the cancelled
    // quantity the row got without a question).
    double rest = 0;
};

// The quantity exit on a product row whose fields are already stored in it:
// the quantity-break price (unless the price came from a contract or from the
// price window), the row totals, the margin check against MarginLimitPercent
// and what to do about stock. A lowered quantity of a stored row of an order
// opened from a list without AutoAskSalesBackorder is cancelled here.
// discountText is the customer's row discount.
QuantityExitOutcome RunQuantityExit(BC1Myynrivi& row, const QuantityExitInput& input, const QString& discountText);

// The variable part of question 4 ("Loput ... jälkitoimitukseen ?"): the
// quantity in decimal comma and the unit, e.g. "4,00 kpl".
QString RestToBackorderAmount(double rest, const QString& unit);

// The answer to question 4 stored into the row.
void ApplyRestAnswer(BC1Myynrivi& row, double rest, bool toBackorder);

} // namespace orvel
