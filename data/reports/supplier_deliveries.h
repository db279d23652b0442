#pragma once

#include "data/reports/order_backlog_choices.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_sort.h"
#include "data/reports/report_work_table.h"

#include <cstdint>

namespace orvel {

class TVEK1Database;

// What one supplier still has to deliver (report 103): the purchase rows with
// a quantity (not zero at cents) of the supplier's orders waiting for delivery
// (ODOTATOI, state 10) and in back order (OSJALKTO, 20), a line per row or per
// product as the row choice says. LISTA the product id (itemised rows without
// one in choice 2: the line counter), RIVI the line counter (summed: 0), NIMI
// the product number, TEKSTI1 the product name, TEKSTI2 the stage name
// ("Odot.toim", "Os.jalkto"), LASKUPAIVA the row's delivery date or else the
// key row's date, SUMMA1 the quantity, SUMMA2..SUMMA4 of
// DO3Raportti::FillFromPurchaseRow. A summed line keeps its first row's texts
// and date, sums SUMMA1 and SUMMA4 and gives SUMMA3 = SUMMA4 / SUMMA1 (when the
// quantity is not zero at cents); in choice 3 the rows without a product id
// share one line, keyed 0.
//
// The period does not choose the orders: it filters the built lines by their
// LASKUPAIVA (DeliveryDateCondition), so a new period only refilters.
class TDR3Toimtilkan : public TDR3Raportti, public ChosenReportSort {
public:
    // older: the module of the purchase tables (null: module 3 of the session).
    explicit TDR3Toimtilkan(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // The supplier of the first pick with RowChoice and SortCode.
    void Build(const ReportCriteria& criteria) override;
    // Empties the work table and fills it with the supplier's lines, sorted by
    // sortCode (a ReportSort code); nothing is built for supplier 0. Ready := 1
    // when both stages were read. Engine errors pass out with Ready 0.
    void Build(std::int32_t supplierId, int sortCode, ProductRowChoice rowChoice);

    // The period on LASKUPAIVA of the lines; empty when neither date is set.
    static store::FilterExpr DeliveryDateCondition(int dateFrom, int dateTo);

    ProductRowChoice RowChoice = ProductRowChoice::StockItemised;

private:
    TVEK1Database* older_;
};

} // namespace orvel
