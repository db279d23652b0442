#pragma once

#include "data/reports/month_rows.h"

namespace orvel {

// Report 104: the purchases from one supplier without VAT in euros
// (LASKUSUMMA) by month for twelve months, and the same months a year earlier
// (SUMMA4). Read are the key rows of the open payables (OSTOVELK) and of the
// paid purchase invoices (OSTOMAKS) of the supplier (ToimitusID) whose
// invoice date lies in the months or in the year before them, each with its
// purchase-order header, whose invoice date decides the month. A document in
// another currency than "EUR" is converted at its invoicing rate rounded to
// five decimals: its total and VAT each rate / FimPerEur times as much,
// rounded to cents; a euro document is taken as stored.
class TDR3Toimosto : public TDR3Kuukausiraportti {
public:
    using TDR3Kuukausiraportti::TDR3Kuukausiraportti;

    // Nothing is read without a start date; supplier 0 reads the key rows
    // without a supplier.
    void Build(int startDate, int supplierId);
    // From criteria.DateFrom and the supplier of the first pick (0 without one).
    void Build(const ReportCriteria& criteria) override;
};

} // namespace orvel
