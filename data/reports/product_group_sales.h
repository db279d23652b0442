#pragma once

#include "data/reports/invoiced_sales_scan.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <cstdint>

namespace orvel {

class TVEK1Database;

// Sales by product group (reports 65 and 66): the rows of the invoices
// (open, then paid) that the scan takes, summed into one line per product
// group. A row counts when its quantity is not zero at QuantityDecimals and
// its group code Ryhma, upper-cased, is the key of a group of VARRYHMA;
// other rows are left out and count nowhere. LISTA the group's RyhmaID,
// RIVI 0, NIMI its code Ryhma, TEKSTI1 its name; LASKUSUMMA the net sales
// without VAT and SUMMA5 the margin, in euros, summed from
// DO3Raportti::FillFromSalesRow (with the header's euro purchase-price flag);
// SUMMA6 the margin per cent of |LASKUSUMMA|, recomputed after each merged
// row while LASKUSUMMA is not zero at cents (a line of one row keeps the
// fill's). Lines in group-code order.
class ProductGroupSales : public TDR3Raportti {
public:
    ProductGroupSales(TVEK1Database* older, TVEK3Database* database);

protected:
    // Empties the work table and fills it from the rows of scan; Ready := 1
    // and the lines sorted. Engine errors pass out with Ready 0.
    void BuildGroups(InvoicedSalesScan scan);
    TVEK1Database* Older() const;

private:
    TVEK1Database* older_;
};

// Report 65: the invoices of the customer picked first in the criteria,
// found as the delivery customer (ToimasID) when the customer is invoiced
// through another party, else as the invoiced customer (LaskuasID), with the
// invoice date Laskupaiva in the period (no date: every invoice). Nothing is
// built without a customer.
class TDR3AsiakryhmaA : public ProductGroupSales {
public:
    explicit TDR3AsiakryhmaA(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);
    void Build(const ReportCriteria& criteria) override;
};

// Report 66: the invoices of the period whose invoiced customer belongs to
// the customer group picked first (its code as the pick's id). Nothing is
// built without a group.
class TDR3AsiakryhmaR : public ProductGroupSales {
public:
    explicit TDR3AsiakryhmaR(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);
    void Build(const ReportCriteria& criteria) override;
};

// The scan of the invoices of the period whose invoiced customer belongs to
// the customer group picked first (reports 66 and 111).
InvoicedSalesScan CustomerGroupInvoices(const ReportCriteria& criteria);

} // namespace orvel
