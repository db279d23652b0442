#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <cstdint>

namespace orvel {

// The open offers (report 112): one row per offer in the open state (TILA
// 20), of one handler when an id is given, within the bounds of the offer
// date and of the follow-up date (a bound of 0 is no bound). LISTA the offer
// id, TEKSTI4 its number, LASKUPAIVA the offer date, PAIVA1 the follow-up
// date; NIMI and TEKSTI1 the customer's name lines (SIDOSDET), or those of
// the offer's name version when it has no customer; TEKSTI2 the contact
// person; TEKSTI3 the handler's name "surname first names"; LASKUSUMMA the
// sum without VAT divided by the offer's exchange rate when that rate is not
// zero at 6 decimals; VALUUTTA "EUR"; SUMMA1 the offer's VAT per cent, so the
// column "Alv %" says what VAT the offer was made with.
class TDR3TarjousAvoimet : public TDR3Raportti {
public:
    explicit TDR3TarjousAvoimet(TVEK3Database* database = nullptr);

    // The offers of the handler picked first (none: every handler) in the
    // period on the offer date.
    void Build(const ReportCriteria& criteria) override;
    // Empties the work table and fills it; Ready := 1, then the LASKUSUMMA
    // total, the sum of the rows. An offer whose handler has no staff row
    // shows "Henkilöä ei löydy" once and keeps TEKSTI3 empty. Engine errors
    // pass out with Ready 0.
    void Build(std::int32_t salespersonId, int offerFrom, int offerTo, int followUpFrom, int followUpTo);
};

} // namespace orvel
