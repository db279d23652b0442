#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

namespace orvel {

class TVEK1Database;

// How one customer has paid (report 67): one row per payment received from
// the customer (MYYNSUOR.AsiakasID, the first pick; none picked: id 0) whose
// payment date lies in the period (either end may be open), when the paid
// order's header is found. LISTA numbers the rows from 1 in the payments'
// stored order; LASKUNO the invoice number; LASKUSUMMA the order total and
// VALUUTTA its currency ("FIM" when the header has none), SUMMA1 the paid
// amount and TEKSTI1 its currency ("EUR" when the payment's euro bit is set,
// else "FIM"), both amounts as stored; LASKUPAIVA the invoice's net due date,
// PAIVA1 the payment date; LUKU1 the days the payment came before (+) or
// after (-) the due date, 0 when the invoice has no due date. Rows by
// invoice number.
class TDR3Asiakmakayt : public TDR3Raportti {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Asiakmakayt(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it; Ready := 1 and AverageDays set
    // when it succeeded. Engine errors pass out with Ready 0.
    void Build(const ReportCriteria& criteria) override;

    // The mean of LUKU1 over every row of the last build (a row without a due
    // date counts as 0 days); 0 without rows.
    double AverageDays = 0;

private:
    TVEK1Database* older_;
};

} // namespace orvel
