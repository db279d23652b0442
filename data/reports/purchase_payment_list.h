#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace orvel {

class TVEK1Database;

// The refusal of a purchase payments list whose payments are not all in one
// currency: "Suoritus laskuun " + the own invoice number, a line break and
// "eri valuutassa kuin muut".
QString MixedCurrencyPaymentText(std::int32_t ownInvoice);

// The purchase payments list (report 89): one row per payment of a purchase
// invoice (OSTOSUOR) whose payment date lies in the period. LISTA the
// voucher and RIVI its accounting period (KPKAUSI), so that equal vouchers of
// two periods are both listed; NIMI the supplier of the purchase order (empty
// without an order); LASKUNO the own invoice number, LASKUPAIVA the payment
// date; SUMMA1 paid and SUMMA2 cash discount as stored; LUKU1 the purchase
// list, LUKU2 the payment-account code, TEKSTI1 its caption, TEKSTI2 the
// payment's currency ("FIM" or "EUR"). Rows in voucher order.
class TDR3Ostosuorluet : public TDR3Raportti {
public:
    // older: the module of the purchase tables (null: module 3 of the session).
    explicit TDR3Ostosuorluet(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it; nothing is read when neither date
    // is set. Ready := 1 when the fill succeeded, then the SUMMA1 and SUMMA2
    // totals, each value rounded to cents. Payments of the period in two
    // currencies are refused with ReportRefusal, whose text
    // (MixedCurrencyPaymentText) names the first payment in voucher order
    // whose currency differs from the first one's. Refused or failed (engine
    // errors pass out), the table is empty, Ready 0 and the totals 0. The
    // account views are the rows of one LUKU2 (PaymentAccountCondition).
    void Build(const ReportCriteria& criteria) override;

private:
    // The own invoice number of the first row in voucher order whose
    // currency differs from the first row's; none when they all agree.
    std::optional<std::int32_t> FirstPaymentInOtherCurrency();
    TVEK1Database* older_;
};

} // namespace orvel
