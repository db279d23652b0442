#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_sort.h"
#include "data/reports/report_work_table.h"

#include <cstdint>

namespace orvel {

class TVEK1Database;

// Larger than the example report (sales_report.h) for its four row choices and the product-group filter.

// Which purchase rows the supplier's products report counts and how it
// groups them (the prompt's "Tuoterivien valinta").
namespace SupplierProductRows {
// Rows with a product id, one line per row.
inline constexpr int kStockRows = 0;
// Rows with a product id, one line per product.
inline constexpr int kStockProducts = 1;
// Every row with a quantity, one line per row.
inline constexpr int kAllRows = 2;
// Every row with a quantity, one line per product; the rows without a
// product id all add into one line.
inline constexpr int kAllProducts = 3;
} // namespace SupplierProductRows

// The ReportSort code of the sort choice: 0 product number (ByName), 1
// product name (ByText1); ByKey (the primary order) for any other.
int SupplierProductsSortCode(int sortChoice);

// The products bought from a supplier (report 102): the rows of the
// supplier's open (OSTOVELK) and paid (OSTOMAKS) purchase invoices whose
// invoice date lies in the period (either end may be open), optionally only
// the rows of one stock group (compared without regard to case). Rows whose
// quantity is zero at 2 decimals are left out.
//
// A line: LISTA the product id (a row without one: a running line number),
// RIVI a running line number for the row-by-row choices and 0 for the summed
// ones, NIMI, TEKSTI1 and TEKSTI2 the product number, name and discount text
// of the (first) row, LASKUNO and LASKUPAIVA the invoice's own number and
// date, VALUUTTA the currency of the invoice's purchase order (empty without
// one), SUMMA1..SUMMA4 of DO3Raportti::FillFromPurchaseRow in the order's own
// currency (summed lines add SUMMA1 and SUMMA4 and hold the average price
// SUMMA4 / SUMMA1 in SUMMA3 while the quantity is not zero at 2 decimals),
// SUMMA6 the VAT % the (first) row is taxed at (Hyvalvpros).
class TDR3Toimtuote : public TDR3Raportti, public ChosenReportSort {
public:
    // older: the module of the purchase tables (null: module 3 of the session).
    explicit TDR3Toimtuote(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // From the period, the supplier's party id (pick 0) and the stock group
    // code (key of pick 1, empty or missing: every group), with RowChoice and
    // SortCode. Empties the work table; nothing is read without a supplier.
    // Ready := 1 when the build succeeded. Engine errors pass out with Ready 0.
    void Build(const ReportCriteria& criteria) override;
    void Build(const ReportCriteria& criteria, std::int32_t supplierId, const QString& groupCode);

    // SupplierProductRows, used by the next builds.
    int RowChoice = SupplierProductRows::kStockRows;
    // SUMMA4 of every counted row of the last build, not rounded.
    double Total = 0;

private:
    TVEK1Database* older_;
};

} // namespace orvel
