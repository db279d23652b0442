#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <QString>

namespace orvel {

class TVEK1Database;

// The invoiced sales of one product group per product (report 58): the sales
// rows dated (by the row's own date) in the period whose Ryhma is the group's
// code and whose list is a paid (MAKSETUT) or an open (MYYNSAAT) invoice; the
// rows of other lists count nowhere. One line per product id (Tuoteindex):
// LISTA and LUKU1 the id, NIMI and TEKSTI1 the product number and name of
// the product's first row, VALUUTTA "EUR"; SUMMA1 (quantity), SUMMA4 (net
// sales, euros) and SUMMA5 (margin, euros) summed from
// DO3Raportti::FillFromSalesRow with the euro purchase-price flag of the
// list's key row (the paid one first); the other amounts are those of the
// first row. SUMMA6 is the product's factory price Tehdashinta as stored
// when FactoryPrices is set (0 when the product is no longer in TUOTTEET),
// else the first row's margin per cent. Lines in product-number order.
class TDR3Tuoteryhtuo : public TDR3Raportti {
public:
    // older: the module of the sales and product tables (null: module 3 of
    // the session).
    explicit TDR3Tuoteryhtuo(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // From criteria.DateFrom and DateTo and the group whose Ryhmaindex is the
    // first pick's key (its code read from the group register; a key no group
    // has is taken as the code).
    void Build(const ReportCriteria& criteria) override;
    // Empties the work table and fills it; nothing is read without a from
    // date or a group code (Ready stays 0). Ready := 1 when the build
    // succeeded. Engine errors pass out with Ready 0.
    void Build(int dateFrom, int dateTo, const QString& groupCode);

    // The code of the group with that Ryhmaindex; the key itself when no
    // group has it.
    QString GroupCodeOf(const QString& ryhmaindex);

    // SUMMA6 holds the factory prices (set before the build).
    bool FactoryPrices = false;

private:
    TVEK1Database* Older() const;
    TVEK1Database* older_;
};

} // namespace orvel
