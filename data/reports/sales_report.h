#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

namespace orvel {

class TVEK1Database;

// The sales report (report 46): one row per sales document whose order date
// lies in the period and that is not processed (state 100). LISTA the list
// number, LASKUPAIVA the order date, VALUUTTA "EUR", LUKU2 the invoicing
// customer number, NIMI the invoicing name, TEKSTI1 the salesperson; as
// DO3Raportti::FillFromSalesDocument gives them LASKUTUSKURSSI, ALVOSUUS,
// LASKUSUMMA (without VAT, euros) and SUMMA1 (margin, euros); SUMMA2 the
// margin per cent of |LASKUSUMMA| (0 when the sum is 0 at cents, not
// rounded); LUKU1 the group of the customer with that number (0 without one).
// Rows in list-number order.
class TDR3Myynmyynti : public TDR3Raportti {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Myynmyynti(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it; nothing is read when neither date
    // is set. Ready := 1 when the build succeeded. Engine errors pass out
    // with Ready 0 and the table empty.
    void Build(const ReportCriteria& criteria) override;

private:
    TVEK1Database* older_;
};

} // namespace orvel
