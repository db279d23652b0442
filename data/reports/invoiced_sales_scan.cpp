#include "data/reports/invoiced_sales_scan.h"

#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"

#include <memory>

namespace orvel {

namespace {

void ScanKeyTable(TDB1AMyynkeyt& keys, TDB1AMyyntila& headers, TDB1AMyynrivi& rows, const InvoicedSalesScan& scan,
                  const std::function<void(const COB1Myynkeyt&, const COB1Myyntila&, const COB1Myynrivi&)>& visit) {
    if (!scan.keyCondition.IsEmpty()) {
        keys.VEKTable->SetFilter(scan.keyCondition);
        keys.VEKTable->SetFiltered(true);
    }
    COB1Myynkeyt key;
    COB1Myyntila header;
    COB1Myynrivi row;
    for (keys.VEKTable->First(); !keys.VEKTable->Eof(); keys.VEKTable->Next()) {
        if (keys.ReadInto(&key) != 0)
            continue;
        if (scan.takeKey && !scan.takeKey(key))
            continue;
        header.Clear();
        if (scan.readHeaders && (!headers.GotoId(key.Lista) || headers.ReadInto(&header) != 0))
            continue;
        rows.SetRangeInt(key.Lista);
        for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
            if (rows.ReadInto(&row) == 0)
                visit(key, header, row);
        }
    }
    keys.VEKTable->SetFiltered(false);
}

} // namespace

void ScanInvoicedSalesRows(
    TVEK1Database* older, const InvoicedSalesScan& scan,
    const std::function<void(const COB1Myynkeyt&, const COB1Myyntila&, const COB1Myynrivi&)>& visit) {
    TDB1AMyyntila headers(older, true);
    TDB1AMyynrivi rows(older, true);
    {
        TDB1AMyynsaat open(older, true);
        ScanKeyTable(open, headers, rows, scan, visit);
    }
    TDB1AMyynmaks paid(older, true);
    ScanKeyTable(paid, headers, rows, scan, visit);
}

} // namespace orvel
