#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

namespace orvel {

class TVEK1Database;

// Customer-group sales by product (report 111): the rows of the invoices
// (open, then paid) of the period whose invoiced customer belongs to the
// customer group picked first (its code as the pick's id), rows of zero
// quantity at QuantityDecimals left out, summed into one line per product id
// (Tuoteindex; rows without one share the line of id 0). LISTA the id, RIVI
// 0; NIMI, TEKSTI1 and VALUUTTA the product number, name and the header's
// currency of the line's first row (open invoices first, each table in key
// order); ALVOSUUS the first row's payable VAT per cent (Maksalvpros / 10).
// SUMMA1 the quantity, SUMMA4 the net sales without VAT and SUMMA5 the margin,
// in euros, summed from DO3Raportti::FillFromSalesRow. A line of one row
// keeps the fill's SUMMA2 (unit price without VAT), SUMMA3 (after the
// discount) and SUMMA6; from its second row on SUMMA2 and SUMMA3 are the
// average net price SUMMA4 / SUMMA1 (kept while SUMMA1 is zero at cents) and
// SUMMA6 is SUMMA5 / SUMMA4 x 100 (kept while SUMMA4 is zero at cents), none
// rounded. Lines in product-number order. Nothing is built without a group.
class TDR3AsiakryhmaT : public TDR3Raportti {
public:
    explicit TDR3AsiakryhmaT(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Engine errors pass out with Ready 0.
    void Build(const ReportCriteria& criteria) override;

private:
    TVEK1Database* older_;
};

} // namespace orvel
