#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <cstdint>

namespace orvel {

class TVEK1Database;

// Larger than the example report (sales_report.h) for six counting methods, each choosing its invoices, its date and
// its amounts, and the four sources of a row's per cent.

// How a salesperson's commission is counted (the staff member's LASKENTATAPA):
// 0 "Ei alv hinnasta laskutuksen mukaan", 1 "Alv hinnasta laskutuksen mukaan",
// 2 "Katemarkoista laskutuksen mukaan", 3 "Ei alv hinnasta laskun maksun
// mukaan", 4 "Alv hinnasta laskun maksun mukaan", 5 "Katemarkoista laskun
// maksun mukaan".
namespace commission_method {
// Below 3 every invoice counts, by its invoice date; from 3 on only paid
// invoices, by the date they were paid (the key row's Tilapaiva).
inline bool CountsOnlyPaid(int method) {
    return method >= 3;
}
// The row amount keeps the VAT (a VAT-free price gets the payable VAT added).
inline bool WithVat(int method) {
    return method == 1 || method == 4;
}
// The VAT included in a price is taken off.
inline bool WithoutVat(int method) {
    return method == 0 || method == 2 || method == 3 || method == 5;
}
// The commission is paid on the margin instead of the sales.
inline bool OnMargin(int method) {
    return method == 2 || method == 5;
}
} // namespace commission_method

// The salesperson whose commission is counted: the staff id (the key rows'
// MyyjaID), the own commission per cent (PROVISIOPROS as a per cent) and the
// method (LASKENTATAPA).
struct CommissionSalesperson {
    std::int32_t id = 0;
    double percent = 0;
    std::int16_t method = 0;
};

// The commission of one salesperson (report 42): one row per sales row
// (MYYNRIVI) whose quantity and price are not zero at QuantityDecimals and
// SalesPriceDecimals, of every invoice of the salesperson in the period: the
// open receivables (MYYNSAAT) and then the paid invoices (MAKSETUT) for
// methods 0 to 2, by their invoice date; the paid invoices alone for methods
// 3 to 5, by the date they were paid. A key row whose header is missing is
// passed over.
//
// LISTA the list, RIVI the row number (less 10000 above 10000), LASKUNO,
// LASKUPAIVA and NIMI the invoice number, date and invoiced name of the key
// row, LUKU1 the invoiced customer's number, LUKU2 the product id, TEKSTI1 to
// TEKSTI3 the row's group, product number and name. SUMMA1 the row amount in
// euros: the price without its VAT (methods 0, 2, 3, 5) or with VAT (1, 4: a
// VAT-free price gets Maksalvpros added), less the row's discount text, times
// Kerroin, as a magnitude less |Kerroin| x the recycling fee, times the
// quantity, rounded to SalesPriceDecimals, then as a magnitude in euros
// negated when the quantity or the price is below 0. SUMMA2 the VAT per cent
// in the price, SUMMA5 the purchase cost (Ostohinta x Maara; in euros and
// signed as SUMMA1 unless the header's Riveja marks euro purchase prices,
// 0x200), SUMMA6 the quantity.
//
// SUMMA3 the per cent applied, the first not zero at 2 decimals of: the
// order's Provisiopros, the product's "Hinta 6" when its "Koodi 6" is "%",
// the group's Provisio (each rounded to 2 decimals), the salesperson's own
// per cent. SUMMA4 the commission: SUMMA1 x per cent x 0.01, or on the margin
// per cent x (SUMMA1 - SUMMA5) x 0.01 (methods 2 and 5), unrounded; a row
// without a per cent keeps 0. Rows in LISTA;RIVI order; the totals of SUMMA1
// and SUMMA4 are summed as stored (TotalOf).
class TDR3Myyjaprov : public TDR3Raportti {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Myyjaprov(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // The salesperson picked first, read from the staff register; nothing is
    // built without one (or when the staff row is gone).
    void Build(const ReportCriteria& criteria) override;
    // Empties the work table and fills it; Ready := 1. A row whose LISTA;RIVI
    // is there already is left out and shown as the work table's duplicate
    // key. Nothing is built for id 0. Engine errors pass out with Ready 0.
    void Build(const ReportCriteria& criteria, const CommissionSalesperson& salesperson);

private:
    TVEK1Database* older_;
};

} // namespace orvel
