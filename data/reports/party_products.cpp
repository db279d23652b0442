/*
 * Builds two product lists from the invoiced sales rows of one party, a customer or a salesperson.
 * In both reports Build checks the pick and catches failures, while Fill empties the work table,
 * selects the invoices by a key-row column and the period, and turns each scanned row into a
 * buffer in the scan's callback. The buffers gather in a ReportLines, which is written out once
 * the scan is over and then sorted. Ready becomes true only after the sort, so a build that fails
 * part way never shows as finished.
 */
#include "data/reports/party_products.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/data_log.h"
#include "data/frames/older_query.h"
#include "data/reports/invoiced_lists.h"
#include "data/reports/invoiced_sales_scan.h"
#include "data/reports/party_invoices.h"
#include "data/reports/report_lines.h"
#include "data/reports/report_query.h"
#include "data/reports/report_sort.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"

namespace orvel {

namespace {

TVEK1Database* PartyProductsModule(TVEK1Database* older) {
    return older != nullptr ? older : GetSession()->GetParadoxDatabase3();
}

} // namespace

int CustomerProductsSortCode(int item) {
    switch (item) {
    case 0:
        return ReportSort::ByName;
    case 1:
        return ReportSort::ByText1;
    case 2:
        return ReportSort::ByDate;
    case 3:
        return ReportSort::ByInvoiceNumber;
    default:
        return ReportSort::ByKey;
    }
}

TDR3Asiaktuote::TDR3Asiaktuote(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), ChosenReportSort(ReportSort::ByName), older_(older) {}

void TDR3Asiaktuote::Build(const ReportCriteria& criteria) {
    // Returning here, before Fill clears anything, leaves the lines and Ready of an earlier build
    // as they were.
    if (FirstPick(criteria) == 0)
        return;
    try {
        Fill(criteria);
    } catch (...) {
        LogSwallowed("building a customer's products", TableName);
        // The cause has to be taken inside the handler: std::current_exception gives null once the
        // handler has ended.
        CaughtFailure = std::current_exception();
        Ready = false;
    }
    // Also reached after a failure, when the table may not be open.
    if (VEKTable.Active())
        VEKTable.First();
}

void TDR3Asiaktuote::Fill(const ReportCriteria& criteria) {
    // The customer, the key rows with their rows and the lines written under
    // one read lock of the files, not one taken and dropped by each statement;
    // the lines then go in as one transaction of the work table, not one each.
    const store::SharedRead together(&Database->Connection());
    ClearWorkTable();
    Ready = false;
    RowCounter = 0;
    const std::int32_t id = FirstPick(criteria);
    const InvoiceParty party = CustomerInvoicePartyOf(id, *Database);
    // The party decides only which key column is compared; the id is the picked customer's in both
    // cases.
    InvoicedSalesScan scan =
        PartyInvoicesInPeriod(party.field == InvoiceParty::Field::DeliveryCustomer ? SalesStageColumns::ToimasID
                                                                                   : SalesStageColumns::LaskuasID,
                              id, criteria);

    // Fills the callback's barcode argument, which goes to TEKSTI3.
    scan.readBarcodes = true;
    const bool summed = SumsRows(RowChoice);
    const bool stockOnly = StockRowsOnly(RowChoice);
    ReportLines lines;
    ScanInvoicedSalesRows(
        PartyProductsModule(older_), scan,
        [&](const COB1Myynkeyt&, const COB1Myyntila& header, const COB1Myynrivi& row, const QString& barcode) {
            // Negative quantities pass; only a quantity that is zero at the given decimals is
            // dropped, and it is dropped before it can use a running number.
            if (IsZeroAt(row.Maara, QuantityDecimals))
                return;
            DO3Raportti buffer;
            if (summed) {
                if (stockOnly && row.Tuoteindex == 0)
                    return;
                buffer.LISTA = row.Tuoteindex;
            } else {
                // Every row uses a running number, also one left out.
                const std::int32_t running = RowCounter++;
                if (stockOnly && row.Tuoteindex == 0)
                    return;
                // RIVI keeps the keys of repeated products apart. Rows of product 7, no product
                // and product 7 give (7, 0), (1, 1) and (7, 2) with AllItemised; StockItemised
                // leaves out the middle one and keeps the gap.
                buffer.LISTA = row.Tuoteindex != 0 ? row.Tuoteindex : running;
                buffer.RIVI = running;
            }
            buffer.LASKUNO = header.Laskunumero;
            buffer.LASKUPAIVA = header.Laskupaiva;
            buffer.VALUUTTA = header.Valuutta;
            buffer.NIMI = row.Tuotenumero;
            buffer.TEKSTI1 = row.Tuotenimi;
            buffer.TEKSTI2 = row.Alennus;
            buffer.TEKSTI4 = row.Ryhma;
            // Stored in tenths of a per cent: 255 gives 25.5.
            buffer.ALVOSUUS = row.Maksalvpros / 10.0;
            buffer.TEKSTI3 = barcode;
            buffer.FillFromSalesRow(row, header.EuroPurchasePrices);

            // Summed lines are found by (LISTA, 0), so RIVI has to stay 0 in the buffers of a
            // summed build. Itemised builds never search and add every buffer.
            DO3Raportti* line = summed ? lines.Find(buffer.LISTA, 0) : nullptr;
            if (line == nullptr) {
                lines.Add(buffer);
                return;
            }
            line->AddToSummedSalesLine(buffer);
        });
    lines.WriteTo(*this);
    SortBy(SortCode);
    Ready = true;
}

TDR3Myyjatuote::TDR3Myyjatuote(TVEK1Database* older, TVEK3Database* database) : TDR3Raportti(database), older_(older) {}

void TDR3Myyjatuote::Build(const ReportCriteria& criteria) {
    const std::int32_t id = FirstPick(criteria);
    if (id == 0)
        return;
    try {
        Fill(id, criteria);
    } catch (...) {
        LogSwallowed("building a salesperson's products", TableName);
        CaughtFailure = std::current_exception();
        Ready = false;
    }
    if (VEKTable.Active())
        VEKTable.First();
}

void TDR3Myyjatuote::Fill(std::int32_t salesperson, const ReportCriteria& criteria) {
    ClearWorkTable();
    Ready = false;
    InvoicedSalesScan scan = PartyInvoicesInPeriod(SalesStageColumns::MyyjaID, salesperson, criteria);
    // Without headers the callback's second argument holds nothing to use, so the currency is
    // fixed and the euro flag comes from the key row.
    scan.readHeaders = false;
    ReportLines lines;
    ScanInvoicedSalesRows(
        PartyProductsModule(older_), scan, [&](const COB1Myynkeyt& key, const COB1Myyntila&, const COB1Myynrivi& row) {
            if (row.Tuoteindex == 0)
                return;
            DO3Raportti buffer;
            buffer.LISTA = row.Tuoteindex;
            buffer.NIMI = row.Tuotenumero;
            buffer.TEKSTI1 = row.Tuotenimi;
            buffer.VALUUTTA = QStringLiteral("EUR");
            buffer.FillFromSalesRow(row, (key.Toiminta & SalesKeyFlags::kEuroPurchasePrices) != 0 ? 1 : 0);
            // Only the quantity and the net sales are added up; prices and margin stay those of
            // the product's first row, which is why the average price is worked out separately by
            // SalespersonAveragePrice.
            if (DO3Raportti* line = lines.Find(buffer.LISTA, 0))
                line->AddAmounts(&buffer, AddSumma1 | AddSumma4);
            else
                lines.Add(buffer);
        });
    lines.WriteTo(*this);
    SortBy(ReportSort::ByName);
    Ready = true;
}

std::optional<double> SalespersonAveragePrice(double quantity, double net) {
    // The quantity is tested at two decimals before dividing, so 0.004 gives no price, while 0.25
    // over a quantity of 2 gives 0.125 and shows as 0.13.
    if (IsZeroAt(quantity, 2))
        return std::nullopt;
    return RoundHalfAway(net / quantity, 2);
}

} // namespace orvel
