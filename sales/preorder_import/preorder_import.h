#pragma once

#include "list_print/excel_frame.h"
#include "sales/model/row_pricing.h"

#include <QString>

#include <functional>
#include <vector>

namespace orvel {

class BC1Myyntila;
class BC1Myynrivi;
class COB1Tuotteet;
class TDB1ATuotteet;

// The sheet of a pre-order form; rows 1 and 2 are headings.
inline const QString kPreorderSheetName = QStringLiteral("Ennakkotilauslomake");
inline constexpr int kPreorderFirstRow = 2; // 0-based: sheet row 3

// One data row of a pre-order sheet: texts trimmed and cut to their fields,
// numbers rounded half away at SalesPriceDecimals (0 when empty or no number).
struct PreorderLine {
    int row = 0;          // 0-based sheet row
    QString group;        // A, 4 characters: the stock group key
    QString number;       // B: the product number
    QString name;         // C, not used
    double listPrice = 0; // D, not used
    double price = 0;     // E: the row's unit price
    double quantity = 0;  // F: rows of 0 or less are skipped
};

// The line of a sheet row; C, D and E are read only for a positive quantity.
PreorderLine ReadPreorderLine(const TVEK3ExcelFrame& sheet, int row);

// Where the rows of a pre-order go: the open sales order.
class PreorderRowTarget {
public:
    virtual ~PreorderRowTarget() = default;
    // Fills the order's current row from the product as a product picked for
    // the row does, gives it the quantity and the unit price and moves on.
    // false when the product cannot be put on a row (its stock group is
    // missing): nothing was added.
    virtual bool AddProductRow(const COB1Tuotteet& product, double quantity, double price) = 0;
};

struct PreorderCallbacks {
    // After every row: done of count rows (the meter); may let events through.
    std::function<void(int done, int count)> advance;
    // "Tuotetta " + group + " " + number + " ei löydy": the row is skipped
    // (also when the target could not take the product).
    std::function<void(const QString& text)> missing;
    // A cell whose number no field holds ("Rivi 5, sarake F: 'inf' ei ole
    // luku, jonka voi tallentaa; ..."): nothing was added.
    std::function<void(const QString& text)> refused;
    // After a run that added its rows: the cells that held no number and were
    // read as 0 (only when there were any).
    std::function<void(const ReadAsZeroCells& cells)> readAsZero;
};

// Checks every sheet row from row 3 before anything is added: a quantity (F),
// or the unit price (E) of a row with a quantity, that no field holds (NaN,
// infinite, past kFieldNumberLimit) refuses the whole sheet with its row and
// column, and nothing is added. Then adds a row to the target for every sheet
// row whose quantity is above 0 and whose product is found by group and
// number, both upper-cased (an exact key). A row whose product is missing is
// reported and skipped; the run always reads to the last row. Returns the rows
// added (0 when refused).
int ImportPreorderRows(const TVEK3ExcelFrame& sheet, TDB1ATuotteet& products, PreorderRowTarget& target,
                       const PreorderCallbacks& callbacks = {});

// Puts the product on the row and prices it for the order's invoicing customer
// as the order window does for a product picked on its current row: the
// product's group, the customer's price level and contract price, the
// recycling fee of the product's class and the process settings; a price
// level chosen in the product lookup goes before the customer's.
RowPricingResult PriceRowForOrder(const BC1Myyntila& order, BC1Myynrivi& row, const COB1Tuotteet& product,
                                  double currencyFactor, int chosenPriceLevel = kNoChosenPriceLevel);

// The rows go straight into an order in memory: the last row when it is still
// empty, otherwise a new row at the end; the row is priced, then takes the
// sheet's quantity and unit price and its totals are computed. Saving the
// order afterwards books its stock as any order save does.
class OrderPreorderRows final : public PreorderRowTarget {
public:
    // currencyFactor: the order's currency factor (prices of the registers
    // in euros times this give the order's currency).
    explicit OrderPreorderRows(BC1Myyntila& order, double currencyFactor = 1.0);
    bool AddProductRow(const COB1Tuotteet& product, double quantity, double price) override;

private:
    BC1Myyntila& order_;
    double currencyFactor_;
};

} // namespace orvel
