#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_sort.h"
#include "data/reports/report_work_table.h"

#include <cstdint>

namespace orvel {

class COB1Myynrivi;
class TVEK1Database;

// The ReportSort code of a ranking key (0 sales SUMMA4, 1 margin SUMMA5, 2 margin
// per cent SUMMA6, 3 quantity SUMMA1: each in the direction, 0 ascending, 1
// descending; 4 the group code TEKSTI3, always ascending); ReportSort::ByKey
// for any other.
int BestProductsSortCode(int ranking, int direction);

// The best products (report 51): one line per product id of the sales rows
// dated (by the row's own date) in the period whose sales list is invoiced,
// open (MYYNSAAT) or paid (MAKSETUT); rows without a product id are left
// out, rows of zero quantity count. LISTA the product id, NIMI, TEKSTI1 and
// TEKSTI3 the product number, name and group code of the product's first
// row, VALUUTTA "EUR"; SUMMA1 (quantity), SUMMA4 (net sales, euros) and
// SUMMA5 (margin, euros) summed from DO3Raportti::FillFromSalesRow, with the
// euro purchase-price flag of the list's key row (the open one first);
// SUMMA6 the margin per cent of |SUMMA4|, recomputed after every row that
// leaves SUMMA4 not zero at cents.
class TDR3Tuoteparas : public TDR3Raportti, public ChosenReportSort {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Tuoteparas(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it, then sorts it with SortCode;
    // nothing is read while the from date is not set. Ready := 1 when the
    // build succeeded. Engine errors pass out with Ready 0.
    void Build(const ReportCriteria& criteria) override;

private:
    TVEK1Database* older_;
};

} // namespace orvel
