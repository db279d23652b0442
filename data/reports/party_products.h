#pragma once

#include "data/reports/order_backlog_choices.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_sort.h"
#include "data/reports/report_work_table.h"

#include <optional>

namespace orvel {

class TVEK1Database;

// Larger than the example report (sales_report.h) for two reports (64 and 73), four row choices with their sorts, and
// the products' bar codes.

// The ReportSort code of a sort item of the customer's products: 0 the
// product number (ByName), 1 the product name (ByText1), 2 the invoice date
// (ByDate), 3 the invoice number (ByInvoiceNumber), all ascending; any other
// item ByKey (LISTA;RIVI).
int CustomerProductsSortCode(int item);

// The products of a customer (report 64): the rows of the customer's
// invoices (open, then paid; the customer found as for its invoice list,
// CustomerInvoiceParty) with the invoice date in the period (no date: every
// invoice), rows of zero quantity at QuantityDecimals left out; which rows
// and whether they are summed by RowChoice:
//   StockItemised  a line per row with a product id: LISTA the id, RIVI the
//                  next running number (a row without an id uses one too);
//   StockSummed    a line per product id (id, 0) of the rows with one;
//   AllItemised    a line per row: LISTA the id (the running number for a
//                  row without one), RIVI the running number;
//   AllSummed      a line per product id (id, 0), the rows without one on
//                  the line of id 0.
// The running number starts at 0 in every build. A line takes of its first
// row TEKSTI4 the group code, NIMI and TEKSTI1 the product number and name,
// TEKSTI2 the discount text, ALVOSUUS the payable VAT per cent (Maksalvpros
// / 10), LASKUNO, LASKUPAIVA and VALUUTTA the header's invoice number, date
// and currency, TEKSTI3 the product's barcode when the product is found, and
// the amounts of DO3Raportti::FillFromSalesRow (with the header's euro
// purchase-price flag). A summed line adds SUMMA1, SUMMA4 and SUMMA5 of each
// further row and then shows the average net price SUMMA4 / SUMMA1 in SUMMA2
// and SUMMA3 (kept while SUMMA1 is zero at cents) and SUMMA5 / SUMMA4 x 100
// in SUMMA6 (kept while SUMMA4 is zero at cents), none rounded. Lines sorted
// by SortCode.
class TDR3Asiaktuote : public TDR3Raportti, public ChosenReportSort {
public:
    explicit TDR3Asiaktuote(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Nothing is built without a customer. Any failure is logged and leaves
    // Ready 0 with its cause in CaughtFailure; nothing passes out.
    void Build(const ReportCriteria& criteria) override;

    ProductRowChoice RowChoice = ProductRowChoice::StockItemised;

private:
    void Fill(const ReportCriteria& criteria);
    TVEK1Database* older_;
};

// The products of a salesperson (report 73): every row with a product id,
// whatever its quantity, of the invoices (open, then paid) whose key row
// names the salesperson picked first (MyyjaID), with the invoice date in the
// period; headers are not read. One line per product id (id, 0): NIMI and
// TEKSTI1 the product number and name of its first row, VALUUTTA "EUR",
// SUMMA1 the quantity and SUMMA4 the net sales without VAT in euros summed
// from DO3Raportti::FillFromSalesRow with the key row's euro purchase-price
// flag (Toiminta 0x200); the other amounts are the first row's. Lines in
// product-number order.
class TDR3Myyjatuote : public TDR3Raportti {
public:
    explicit TDR3Myyjatuote(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Nothing is built without a salesperson. Any failure is logged and
    // leaves Ready 0 with its cause in CaughtFailure; nothing passes out.
    void Build(const ReportCriteria& criteria) override;

private:
    void Fill(std::int32_t salesperson, const ReportCriteria& criteria);
    TVEK1Database* older_;
};

// The average price of a line of report 73: SUMMA4 / SUMMA1 rounded to
// cents, halves away from zero; none while SUMMA1 is zero at cents.
std::optional<double> SalespersonAveragePrice(double quantity, double net);

} // namespace orvel
