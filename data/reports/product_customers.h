#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_sort.h"
#include "data/reports/report_work_table.h"

#include <cstdint>

namespace orvel {

class TVEK1Database;

// Larger than the example report (sales_report.h) for its itemised and summed forms; the summed one adds the rows of a
// customer together in memory.

// The customers of one product (report 56): the rows of the product (by
// Tuoteindex) with a quantity not zero at QuantityDecimals on the invoices of
// the open receivables (MYYNSAAT) and then of the paid invoices (MAKSETUT)
// whose key row's Laskupaiva lies in the period (no dates: every invoice),
// each invoice read from its document header. The customer is the delivery
// customer: LISTA the key row's ToimasID, NIMI the header's Toimnimi.
//
// Itemised (Summed false), one line per row: RIVI the running number of the
// line from 0, LASKUNO, LASKUPAIVA and VALUUTTA of the header, TEKSTI2 the
// row's discount text, ALVOSUUS the row's payable VAT per cent
// (Maksalvpros / 10) and SUMMA1 .. SUMMA6 of DO3Raportti::FillFromSalesRow
// with the header's euro purchase-price flag.
//
// Summed, one line per delivery customer (RIVI 0): the texts of its first
// row; SUMMA1, SUMMA4 and SUMMA5 the sums of its rows. From the second row
// on, SUMMA2 (and its copy SUMMA3) is the average price SUMMA4 / SUMMA1 and
// SUMMA6 the margin per cent SUMMA5 / SUMMA4 * 100 (unrounded), each left as
// it was while its divisor is zero at cents.
class TDR3Tuoteasiakas : public TDR3Raportti, public ChosenReportSort {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Tuoteasiakas(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // From the period and the product (TuoteID) of the first pick.
    void Build(const ReportCriteria& criteria) override;
    // Empties the work table and fills it, then sorts it with SortCode;
    // nothing is read without a product (Ready stays 0). Ready := 1 when the
    // build succeeded. Engine errors pass out with Ready 0.
    void Build(int dateFrom, int dateTo, std::int32_t productId);

    // One line per delivery customer instead of one per row.
    bool Summed = false;

private:
    TVEK1Database* older_;
};

} // namespace orvel
