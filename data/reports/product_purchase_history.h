#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <QString>

#include <cstdint>

namespace orvel {

class COB1Ostokeyt;
class COB1Ostorivi;
class TVEK1Database;

// Larger than the example report (sales_report.h) for its two searches (by arrival and by invoice date), each reading
// other purchase stages.

// How the product's purchase history takes its period (radio group "Haetaan").
namespace PurchaseHistorySearch {
// The arrival date of the rows: the received rows, priced or not, except
// those of orders still awaiting delivery, in back-order or handled.
inline constexpr int kByArrival = 0;
// The invoice date of the open and paid purchase invoices.
inline constexpr int kByInvoice = 1;
} // namespace PurchaseHistorySearch

// The purchase history of one product (report 55): one line per purchase
// row. LISTA and RIVI the row's list and row number, PAIVA1 the arrival date
// Toimpaiva, LASKUPAIVA the invoice date of the row's purchase invoice (0
// without one), SUMMA1 the quantity, TEKSTI1 the unit, SUMMA2 the unit price
// |Hinta| x |Kerroin|, negative for a negative Kerroin, rounded half away
// from zero to PurchasePriceDecimals, TEKSTI2 the discount text, SUMMA3 the
// VAT % included in the price, NIMI the supplier's first name line (empty
// without a supplier or when it is not found). A row whose quantity is zero
// at 2 decimals is not listed but counts in QuantityTotal. By arrival the
// lines are in arrival-date order, by invoice in invoice-date order.
class TDR3Tuoteostohis : public TDR3Raportti {
public:
    // older: the module of the purchase tables (null: module 3 of the session).
    explicit TDR3Tuoteostohis(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // From the period, the product id of pick 0 and Search. Empties the work
    // table; nothing is read without a product. Ready := 1 when the build
    // succeeded. Engine errors pass out with Ready 0.
    void Build(const ReportCriteria& criteria) override;
    void Build(const ReportCriteria& criteria, int search, std::int32_t productId);

    // PurchaseHistorySearch, used by Build(criteria).
    int Search = PurchaseHistorySearch::kByArrival;
    // The quantities of every row of the last build, listed or not, not rounded.
    double QuantityTotal = 0;
    // How many times the last build read a supplier: consecutive rows of one
    // supplier read it once.
    int SupplierReads = 0;

private:
    // The first name line of the supplier, from the last one read when the
    // id is the same.
    QString SupplierName(std::int32_t supplierId);
    void AddRow(const COB1Ostorivi& row, int invoiceDate);
    void ScanInvoices(TVEK1Database* older, const ReportCriteria& criteria, std::int32_t productId);
    void ScanArrivals(TVEK1Database* older, const ReportCriteria& criteria, std::int32_t productId);

    TVEK1Database* older_;
    std::int32_t cachedSupplier_ = 0;
    QString cachedName_;
};

} // namespace orvel
