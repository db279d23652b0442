#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

class COB1Ostorivi;
class DO3Toimitta;
class TVEK1Database;

// Larger than the example report (sales_report.h) since it reads five sales stages, the arrival list and two purchase
// stages and runs the stock forward row by row.

// What comes in and goes out of one product (report 54): a work-table row for
// every row of the product in the sales orders not yet invoiced (LAHELUPA,
// JALKTOIM, LASKLUPA, LASKUTUS, NAYTTEET), in the arrival list (Tilatriv) and
// in the purchase orders waiting for delivery or in back order (ODOTATOI,
// OSJALKTO), with the projected stock after each row.
//
// LASKUPAIVA the row's delivery date (a sales row: its Paiva, else the
// header's Toimpaiva; an arrival-list row: its Toimpaiva, else its
// Tilauspaiva plus the product's lead time in days, else none; a purchase
// row: its Toimpaiva, else the header's); LISTA the same date as a day number
// (0 when none); RIVI the insertion counter. SUMMA1 the quantity sold, SUMMA2
// the quantity ordered or arriving, SUMMA3 the projected stock; LUKU1 the
// list number; NIMI the delivery customer or the supplier; TEKSTI1 the stage
// name ("Saap.lista" for the arrival list). The key LISTA;RIVI therefore
// orders the rows by date and, within a day, sales first, then the arrival
// list, then the purchases; the rows without a date come first.
//
// The sales and purchase rows come through the work table's scans
// (ScanSalesRowsOfProduct, ScanPurchaseRowsOfProduct), which skip rows of zero
// quantity; arrival-list rows are taken whatever their quantity.
class TDR3Tuotetilver : public TDR3Raportti {
public:
    // older: the module of the sales, purchase and product tables (null:
    // module 3 of the session).
    explicit TDR3Tuotetilver(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // The product of the first pick and the period.
    void Build(const ReportCriteria& criteria) override;
    // Empties the work table, collects the rows of the product and computes
    // the projected stock over all of them in key order, starting from the
    // product's stock (0 for a product not in the register); then sorts by
    // LASKUPAIVA and shows only the rows that pass period (empty: all), whose
    // stock already counts every earlier row. Nothing is built for product 0.
    // Ready := 1 when every step succeeded; engine errors pass out with Ready 0.
    void Build(std::int32_t productId, const store::FilterExpr& period);

    // The collecting steps keep their rows; ComputeRunningStock writes them.
    void CollectSalesRows(std::int32_t productId);
    void CollectArrivalRows(std::int32_t productId);
    void CollectPurchaseRows(std::int32_t productId);
    void ComputeRunningStock(const store::FilterExpr& period);
    void AddArrivalRow(const COB1Ostorivi& row, const DO3Toimitta* supplier);

    void AddSalesRow(const COB1Myynrivi& row, const COB1Myyntila& header, std::uint16_t euroCost) override;
    void AddPurchaseRow(const COB1Ostorivi& row, const COB1Ostotila& header, std::uint16_t keyFlag) override;

    // The stock after the rows walked so far.
    double RunningStock = 0;
    // The product's lead time in days.
    std::int32_t LeadTimeDays = 0;
    // Numbers the rows in the order they are added; it lives as long as the
    // module, so a row's RIVI is never reused.
    std::int32_t InsertionCounter = 0;

private:
    // Keeps the row with its key: LISTA its date, RIVI the next insertion number.
    void AppendRow(DO3Raportti& row);
    TVEK1Database* Older() const;

    TVEK1Database* older_;
    // The rows collected since the build began, written with their stock.
    std::vector<std::unique_ptr<DO3Raportti>> collected_;
};

} // namespace orvel
