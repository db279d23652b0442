/*
 * Fills the work table with open sales orders, stage table by stage table. Build empties the
 * table, has AddStage add the orders of each stage the mask counts, and only then sets Ready and
 * opens the table at its first row. AddStage joins a stage's key rows to their order headers and
 * hands the select, with an expression for each work table column, to the insert shared with the
 * invoice lists. The party and the period are tested on the key rows, not on the headers.
 */
#include "data/reports/order_backlog_orders.h"

#include "core/settings_workstation.h"
#include "core/state_names.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/sales_document_amounts.h"
#include "data/reports/sales_invoice_rows.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"

namespace orvel {

namespace {

// The key row's column that holds the party's id. The return after the switch serves a value
// outside the enum and treats it as the invoiced customer.
const char* BacklogKeyColumn(InvoiceParty::Field field) {
    switch (field) {
    case InvoiceParty::Field::InvoicedCustomer:
        return SalesStageColumns::LaskuasID;
    case InvoiceParty::Field::DeliveryCustomer:
        return SalesStageColumns::ToimasID;
    case InvoiceParty::Field::Salesperson:
        return SalesStageColumns::MyyjaID;
    }
    return SalesStageColumns::LaskuasID;
}

} // namespace

// The text names the key row by the alias k, and its values are set as parameters on the query
// passed in, so it must run on that same query, in a statement that has a k.
QString BacklogKeyConditions(const BacklogSelection& selection, OlderQuery& query) {
    QStringList conditions;
    if (selection.Party.has_value()) {
        conditions << SqlColumn(u"k", BacklogKeyColumn(selection.Party->field)) + QStringLiteral(" = :osapuoli");
        query.SetParam(QStringLiteral("osapuoli"), selection.Party->id);
    }
    ReportCriteria period;
    period.DateFrom = selection.DateFrom;
    period.DateTo = selection.DateTo;
    conditions += InvoiceDateConditions(SqlColumn(u"k", SalesStageColumns::Tilapaiva), period, query);
    // With no party and no bounds the text is still a valid condition, so a caller can put it
    // straight after WHERE.
    return conditions.isEmpty() ? QStringLiteral("1 = 1") : conditions.join(QStringLiteral(" AND "));
}

TDR3Myyntlktilaus::TDR3Myyntlktilaus(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void TDR3Myyntlktilaus::Build(const ReportCriteria& criteria) {
    // Only the two dates of the criteria count here; the stages come from the member StageMask,
    // and no party is set.
    Build(BacklogSelection{.DateFrom = criteria.DateFrom, .DateTo = criteria.DateTo, .Party = std::nullopt}, StageMask);
}

void TDR3Myyntlktilaus::Build(const BacklogSelection& selection, OrderStageMask stages) {
    ClearWorkTable();
    // Lowered before any stage is read, so an exception out of AddStage leaves the report not
    // ready.
    Ready = false;
    Totals.fill(0);
    // One bound is enough to go on. With neither, even a chosen party gives no rows: the table
    // stays empty and Ready false.
    if (selection.DateFrom == 0 && selection.DateTo == 0)
        return;
    for (const OrderStage& stage : CountedStages(stages))
        AddStage(stage, selection);
    // Also reached when the mask counts no stage, so that empty report is ready, unlike the one
    // without a period.
    Ready = true;
    OpenTable();
    VEKTable.First();
}

void TDR3Myyntlktilaus::AddStage(const OrderStage& stage, const BacklogSelection& selection) {
    using K = SalesStageColumns;
    using M = MyyntilaColumns;
    // A database given to the constructor goes before the session's own.
    TVEK1AFRQuery query(older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3(), nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
    ReportInsert insert(Database->Connection().dialect());
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    // A party's key rows are found by its index. Otherwise they lead, read in
    // stored order, and each one's header is sought by its list: walking
    // every header to seek its key row reads them all however few orders
    // are open.
    const QString rows =
        QStringLiteral("SELECT %1 AS x_list, %2 AS x_date, %3 AS x_name, %4 AS x_seller, %5 AS x_number, "
                       "%6 AS x_delivery, %7 FROM %8 WHERE %9")
            .arg(k(K::Lista), k(K::Tilapaiva), h(M::Laskunimi), h(M::Myyja), h(M::Laskunumero), h(M::Lahnumero),
                 SalesDocumentEuroColumns(insert, u"h"),
                 SalesInvoiceHeadersFrom(selection.Party.has_value()
                                             ? QStringLiteral("{%1} k").arg(stage.table)
                                             : InvoiceKeyRowsFrom(insert.Dialect(), stage.table)),
                 BacklogKeyConditions(selection, query.VEKQuery));
    // The o.x_ names are the aliases given in the select above, so a renamed alias must change in
    // both places. COALESCE turns a header's null number into 0 and a null text into an empty one.
    insert.Set("LISTA", QStringLiteral("o.x_list"));
    insert.Set("LASKUNO", QStringLiteral("COALESCE(o.x_number, 0)"));
    insert.Set("LASKUPAIVA", QStringLiteral("o.x_date"));
    insert.Set("VALUUTTA", QStringLiteral(":eur"));
    query.VEKQuery.SetParam(QStringLiteral("eur"), QStringLiteral("EUR"));
    insert.Set("NIMI", QStringLiteral("COALESCE(o.x_name, '')"));
    insert.Set("TEKSTI1", QStringLiteral("COALESCE(o.x_seller, '')"));
    // The state's name is one value for the whole statement, as each call reads a single stage; it
    // tells the stages' rows apart in the finished table.
    insert.Set("TEKSTI2", QStringLiteral(":vaihe"));
    query.VEKQuery.SetParam(QStringLiteral("vaihe"), GetSalesStateName(stage.documentState));
    insert.Set("LUKU1", QStringLiteral("COALESCE(o.x_delivery, 0)"));
    SetSalesDocumentColumns(insert);
    // The margin per cent is worked out from the order's summed amounts, so it belongs to the
    // whole order and is no average of its rows' per cents.
    insert.Set("SUMMA2", MarginPercent(QStringLiteral("o.x_marginsum"), QStringLiteral("o.x_sum")));
    // The fence keeps each order's rounded amounts computed once: flattened,
    // each place that names them would compute them again.
    InsertInvoiceRows(*this, query.VEKQuery, insert,
                      QStringLiteral("(%1) o").arg(SalesDocumentSum(insert.Fenced(rows))));
}

} // namespace orvel
