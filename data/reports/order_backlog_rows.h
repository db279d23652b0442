#pragma once

#include "data/reports/order_backlog_choices.h"
#include "data/reports/order_backlog_orders.h"
#include "data/reports/report_work_table.h"

namespace orvel {

class TVEK1Database;

// Larger than the example report (sales_report.h) for three reports (48, 63 and 72) with their stage, row and sort
// choices.

// The order backlog by product rows (reports 48, 63 and 72): the rows of the
// open orders (key rows of the counted stages, BacklogSelection) whose
// quantity is not zero at QuantityDecimals, read stage by stage in the order
// LAHELUPA, JALKTOIM, LASKLUPA, LASKUTUS, the key rows in their stage's
// order and the rows of an order in row-number order.
//
// A line: NIMI the product number, TEKSTI1 the name, TEKSTI2 the discount
// text, TEKSTI3 the product group, LASKUNO the order's list number,
// LASKUPAIVA the row's own delivery date (the header's Toimpaiva when it has
// none), VALUUTTA the header's currency, ALVOSUUS the VAT per cent the row is
// taxed at (Maksalvpros / 10), and SUMMA1 .. SUMMA6 as
// DO3Raportti::FillFromSalesRow gives them (euros, cents) with the header's
// euro purchase-price flag.
//
// The row choice: the stock choices take only rows with a product id. The
// itemised choices give a line per row (LISTA the row's list number, for all
// rows the product id or a running number; RIVI a running number from 0).
// The summed choices give a line per product (LISTA the product id, RIVI 0),
// all rows without a product on the line 0;0 with the texts of the first
// such row: the texts and the dates are those of the product's first row,
// SUMMA1, SUMMA4 and SUMMA5 the sums; on a line of two or more rows SUMMA2 and
// SUMMA3 are the mean net price SUMMA4 / SUMMA1 and SUMMA6 is SUMMA5 /
// SUMMA4 × 100, not rounded (the first row's values while the divisor is 0
// at cents).
class TDR3Myyntlktuote : public TDR3Raportti {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Myyntlktuote(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it; nothing is read without a date.
    // Ready := 1 when the build succeeded, with the rows in LISTA;RIVI order.
    // Engine errors (a stage table that is missing) pass out with Ready 0.
    void Build(const BacklogSelection& selection, OrderStageMask stages, ProductRowChoice choice);

private:
    TVEK1Database* older_;
};

} // namespace orvel
