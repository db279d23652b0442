#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

namespace orvel {

class TVEK1Database;

// The delivery weights of the sales orders invoiced in a period (report 117):
// one row per order header whose invoice date lies in the period (from the
// start date on; the end date when set), so an order without an invoice date
// is never listed. LISTA the order number, LASKUNO the invoice number,
// LASKUPAIVA the invoice date, NIMI the invoicing customer's name; LUKU1 the
// order's rows whose quantity is not zero at two decimals, SUMMA1 their weight
// in kg (quantity times the product's unit weight, unrounded). A row whose
// product is missing counts in LUKU1 but weighs nothing. Rows by invoice
// number; LUKU1 and SUMMA1 summed unrounded (TotalOf, and Totals[1]).
class TDR3Tilauspainot : public TDR3Raportti {
public:
    // older: the module of the sales and product tables (null: module 3 of
    // the session).
    explicit TDR3Tilauspainot(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it; nothing is read without a start
    // date. Ready := 1 when it succeeded; engine errors pass out with Ready 0.
    void Build(const ReportCriteria& criteria) override;

private:
    TVEK1Database* older_;
};

} // namespace orvel
