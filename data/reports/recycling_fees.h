#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

namespace orvel {

class TVEK1Database;

// The recycling fees of sales (report 105): one line per product of the
// sales rows dated (by the row's own date) in the period whose list is an
// invoice, open (MYYNSAAT) or paid (MAKSETUT). Rows without a product id and
// rows whose fee Kiermaksu is zero at 2 decimals are left out. LISTA the
// product id, NIMI and TEKSTI1 the product number and name of its first row,
// SUMMA1 the summed quantity, SUMMA2 the summed quantity x fee of each row
// (not rounded), VALUUTTA "EUR"; amounts as stored on the rows. Lines in
// product-number order.
class TDR3Kiermaksu : public TDR3Raportti {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Kiermaksu(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it; nothing is read while neither
    // date is set. Ready := 1 when the build succeeded. Engine errors pass
    // out with Ready 0.
    void Build(const ReportCriteria& criteria) override;

    // The fees of every counted row of the last build, not rounded.
    double FeeTotal = 0;

private:
    TVEK1Database* older_;
};

} // namespace orvel
