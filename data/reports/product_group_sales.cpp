#include "data/reports/product_group_sales.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_tables.h"
#include "data/products/stock_groups.h"
#include "data/reports/party_invoices.h"
#include "data/reports/report_lines.h"
#include "data/reports/report_sort.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"

#include <cmath>

namespace orvel {

namespace {

// What a line takes of its product group.
struct GroupOfLine {
    std::int32_t id = 0;
    QString code;
    QString name;
};

// Every group of VARRYHMA by its key Ryhmaindex (the upper-case code), read
// by one statement in key order (a key met twice keeps its last group).
QHash<QString, GroupOfLine> GroupsByKey(TVEK1Database* older) {
    using V = VarryhmaColumns;
    QHash<QString, GroupOfLine> groups;
    TVEK1AFRQuery query(older, nullptr);
    query.VEKQuery.DatabaseName = Settings().WarehouseAlias;
    query.VEKQuery.SQL << QStringLiteral("SELECT %1 FROM {VARRYHMA} ORDER BY %2")
                              .arg(SqlColumnList({V::Ryhmaindex, V::RyhmaID, V::Ryhma, V::Ryhmanimi}),
                                   QLatin1String(V::Ryhmaindex));
    query.VEKQuery.Open();
    for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next()) {
        groups.insert(query.VEKQuery.Fields(0).AsString(),
                      {static_cast<std::int32_t>(query.VEKQuery.Fields(1).AsInteger()),
                       query.VEKQuery.Fields(2).AsString(), query.VEKQuery.Fields(3).AsString()});
    }
    query.VEKQuery.Close();
    return groups;
}

} // namespace

InvoicedSalesScan CustomerGroupInvoices(const ReportCriteria& criteria) {
    InvoicedSalesScan scan;
    scan.dateFrom = criteria.DateFrom;
    scan.dateTo = criteria.DateTo;
    scan.customerGroup = criteria.Picks.front().id;
    return scan;
}

ProductGroupSales::ProductGroupSales(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

TVEK1Database* ProductGroupSales::Older() const {
    return older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
}

void ProductGroupSales::BuildGroups(InvoicedSalesScan scan) {
    // The groups, the key rows with their rows and the lines written under one
    // read lock of the files, not one taken and dropped by each statement;
    // the lines then go in as one transaction of the work table, not one each.
    const store::SharedRead together(&Database->Connection());
    ClearWorkTable();
    Ready = false;
    const QHash<QString, GroupOfLine> groups = GroupsByKey(Older());
    // A line takes its texts from its group.
    scan.readProductTexts = false;
    ReportLines lines;
    ScanInvoicedSalesRows(Older(), scan, [&](const COB1Myynkeyt&, const COB1Myyntila& header, const COB1Myynrivi& row) {
        if (IsZeroAt(row.Maara, QuantityDecimals))
            return;
        const auto group = groups.constFind(StockGroupKey(row.Ryhma));
        if (group == groups.constEnd())
            return;
        DO3Raportti buffer;
        buffer.LISTA = group->id;
        buffer.NIMI = group->code;
        buffer.TEKSTI1 = group->name;
        buffer.FillFromSalesRow(row, header.EuroPurchasePrices);
        buffer.LASKUSUMMA = buffer.SUMMA4;
        DO3Raportti* line = lines.Find(buffer.LISTA, 0);
        if (line == nullptr) {
            lines.Add(buffer);
            return;
        }
        line->AddAmounts(&buffer, AddLaskusumma | AddSumma5);
        // A line whose sales net to zero keeps the per cent it had.
        if (!IsZeroAt(line->LASKUSUMMA, 2))
            line->SUMMA6 = line->SUMMA5 * 100 / std::fabs(line->LASKUSUMMA);
    });
    lines.WriteTo(*this);
    SortBy(ReportSort::ByName);
    Ready = true;
    VEKTable.First();
}

TDR3AsiakryhmaA::TDR3AsiakryhmaA(TVEK1Database* older, TVEK3Database* database) : ProductGroupSales(older, database) {}

void TDR3AsiakryhmaA::Build(const ReportCriteria& criteria) {
    const std::int32_t id = FirstPick(criteria);
    if (id == 0)
        return;
    // The customer under the same read lock as the build (BuildGroups).
    const store::SharedRead together(&Database->Connection());
    const InvoiceParty party = CustomerInvoicePartyOf(id, *Database);
    const char* column = party.field == InvoiceParty::Field::DeliveryCustomer ? SalesStageColumns::ToimasID
                                                                              : SalesStageColumns::LaskuasID;
    BuildGroups(PartyInvoicesInPeriod(column, id, criteria));
}

TDR3AsiakryhmaR::TDR3AsiakryhmaR(TVEK1Database* older, TVEK3Database* database) : ProductGroupSales(older, database) {}

void TDR3AsiakryhmaR::Build(const ReportCriteria& criteria) {
    if (criteria.Picks.empty() || !criteria.Picks.front().IsMade())
        return;
    BuildGroups(CustomerGroupInvoices(criteria));
}

} // namespace orvel
