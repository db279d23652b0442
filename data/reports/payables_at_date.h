#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

namespace orvel {

class TVEK1Database;

// The payables at a date (report 93): one row per purchase invoice dated on
// or before the date, with the amount it had unpaid at the end of that day:
// today's open amount (OSTOVELK) and the payments made after the date (their
// booking to the payables account; a markka payment divided by FimPerEur),
// each rounded to cents, the row holding their exact sum. An open amount not
// yet converted to euros (a key row without the euro flag) is read in
// markkas, as the payables list reads it. LISTA the purchase list, NIMI the
// supplier, LASKUNO the own invoice number, LUKU1 the supplier number, LUKU2
// the supplier's id and TEKSTI1 the supplier's invoice number from the key
// row; LASKUPAIVA and LASKUTUSKURSSI (5 decimals) from the purchase order;
// VALUUTTA "EUR". Rows by name and invoice number.
class TDR3Ostovelkper : public TDR3Raportti {
public:
    // older: the module of the purchase tables (null: module 3 of the session).
    explicit TDR3Ostovelkper(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it for the date (DateFrom of the
    // criteria, a day number); nothing is read without it. Ready := 1 when
    // the fill succeeded, then the LASKUSUMMA total, the sum of the rows.
    // Engine errors pass out with Ready 0 and the table empty.
    void Build(const ReportCriteria& criteria) override;

private:
    TVEK1Database* older_;
};

} // namespace orvel
