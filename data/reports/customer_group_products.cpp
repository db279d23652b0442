/*
 * Sums the invoiced sales rows of one customer group into one line per product id.
 * ScanInvoicedSalesRows hands each row to the lambda in Build, which keeps the lines in memory.
 * They reach the work table only after the scan, and are then sorted by name.
 */
#include "data/reports/customer_group_products.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/reports/product_group_sales.h"
#include "data/reports/report_lines.h"
#include "data/reports/report_sort.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/session.h"

namespace orvel {

TDR3AsiakryhmaT::TDR3AsiakryhmaT(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void TDR3AsiakryhmaT::Build(const ReportCriteria& criteria) {
    // This return comes before the table is cleared, so without a picked group the lines and Ready
    // of an earlier build stay as they were.
    if (criteria.Picks.empty() || !criteria.Picks.front().IsMade())
        return;
    ClearWorkTable();
    Ready = false;
    ReportLines lines;
    TVEK1Database* older = older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
    ScanInvoicedSalesRows(older, CustomerGroupInvoices(criteria),
                          [&](const COB1Myynkeyt&, const COB1Myyntila& header, const COB1Myynrivi& row) {
                              // Leaves only this row out. Tested before the lookup, so a product
                              // with nothing but zero quantities gets no line.
                              if (IsZeroAt(row.Maara, QuantityDecimals))
                                  return;
                              DO3Raportti buffer;
                              buffer.LISTA = row.Tuoteindex;
                              buffer.VALUUTTA = header.Valuutta;
                              buffer.NIMI = row.Tuotenumero;
                              buffer.TEKSTI1 = row.Tuotenimi;
                              // The divisor is 10.0 to keep the decimal: 255 gives 25.5.
                              buffer.ALVOSUUS = row.Maksalvpros / 10.0;
                              buffer.FillFromSalesRow(row, header.EuroPurchasePrices);
                              DO3Raportti* line = lines.Find(buffer.LISTA, 0);
                              if (line == nullptr) {
                                  lines.Add(buffer);
                                  return;
                              }
                              line->AddToSummedSalesLine(buffer);
                          });
    lines.WriteTo(*this);
    SortBy(ReportSort::ByName);
    Ready = true;
    VEKTable.First();
}

} // namespace orvel
