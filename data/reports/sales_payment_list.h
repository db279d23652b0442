#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

namespace orvel {

class TVEK1Database;

// The sales payments list (report 25): one row per payment received
// (MYYNSUOR) whose booking date lies in the period and whose invoice's order
// header exists. LISTA the voucher without its year part (Tosite mod
// 1000000) and RIVI the year part (Tosite div 1000000), so that equal voucher
// numbers of two years are both listed; NIMI the invoicing name of the
// order; LASKUNO the invoice number, LASKUPAIVA the booking date; SUMMA1 paid,
// SUMMA2 cash discount, SUMMA3 interest, SUMMA4 other credit, SUMMA5
// collection costs, SUMMA6 exchange difference, all as stored (markka
// payments too); LUKU1 the other credit account, LUKU2 the payment-account
// code (0-6), TEKSTI1 its caption. Rows in voucher order.
class TDR3Myynsuorluet : public TDR3Raportti {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Myynsuorluet(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it; nothing is read when neither date
    // is set. Ready := 1 when the fill succeeded, then the totals of SUMMA1 ..
    // SUMMA6, each value rounded to cents. Engine errors pass out with Ready
    // 0 and the table empty. The account views are the rows of one LUKU2
    // (PaymentAccountCondition).
    void Build(const ReportCriteria& criteria) override;

private:
    TVEK1Database* older_;
};

} // namespace orvel
