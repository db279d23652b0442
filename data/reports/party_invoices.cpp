/*
 * Fills report work tables with the invoices of one customer or salesperson, or with one line per
 * customer of a salesperson. A party, meaning a key column and an id, is chosen first; the key
 * rows naming it within the period are then selected from both key tables, the document amounts
 * are computed in a layer around that selection, and an insert writes the result to the work
 * table. The selection text and its bound values belong to the same query object, so the query
 * that collected the values must also run the statement. Sorting follows the insert, and Ready is
 * set last.
 */
#include "data/reports/party_invoices.h"

#include "core/settings_workstation.h"
#include "data/data_log.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_sort.h"
#include "data/reports/sales_document_amounts.h"
#include "data/reports/sales_invoice_rows.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

namespace orvel {

namespace {

const char* PartyColumn(InvoiceParty::Field field) {
    switch (field) {
    case InvoiceParty::Field::InvoicedCustomer:
        return SalesStageColumns::LaskuasID;
    case InvoiceParty::Field::DeliveryCustomer:
        return SalesStageColumns::ToimasID;
    case InvoiceParty::Field::Salesperson:
        return SalesStageColumns::MyyjaID;
    }
    // Reached only by a value outside the enumeration, which is then treated as the invoiced
    // customer.
    return SalesStageColumns::LaskuasID;
}

// The invoices of one key table that name the party, within the period: the
// list number, the header's invoice number, date and delivery name, the
// document's amount columns and extraColumns, with the values bound to query.
QString PartyInvoiceRows(const ReportInsert& insert, const QString& keyTable, const InvoiceParty& party,
                         const ReportCriteria& criteria, OlderQuery& query, const QString& extraColumns = {}) {
    using K = SalesStageColumns;
    using M = MyyntilaColumns;
    // The party condition is always in the list, so the WHERE clause is never empty, even when the
    // period adds nothing.
    QStringList conditions{SqlColumn(u"k", PartyColumn(party.field)) + QStringLiteral(" = :osapuoli")};
    // The text is built once per key table, and each pass sets the same name to the same id, so
    // one parameter serves both halves of the statement.
    query.SetParam(QStringLiteral("osapuoli"), party.id);
    conditions += InvoiceDateConditions(SqlColumn(u"k", K::Laskupaiva), criteria, query);
    // A salesperson's key rows have no index of their own: read in stored
    // order (InvoiceKeyRowsFrom), not by the date index; a customer's are
    // found by theirs.
    const QString keyRows = party.field == InvoiceParty::Field::Salesperson
                                ? InvoiceKeyRowsFrom(insert.Dialect(), keyTable)
                                : QStringLiteral("{%1} k").arg(keyTable);
    // The outer layers refer to these x_ aliases by name, so renaming one means changing them too.
    // extraColumns follows the amount columns with no separator and must therefore bring its own
    // leading comma.
    return QStringLiteral("SELECT %1 AS x_list, %2 AS x_number, %3 AS x_date, %4 AS x_name, %5%6 FROM %7 WHERE %8")
        .arg(SqlColumn(u"k", K::Lista), SqlColumn(u"h", M::Laskunumero), SqlColumn(u"h", M::Laskupaiva),
             SqlColumn(u"h", M::Toimnimi), SalesDocumentAmountColumns(insert, u"h"), extraColumns,
             SalesInvoiceHeadersFrom(keyRows), conditions.join(QStringLiteral(" AND ")));
}

TVEK1Database* SalesModule(TVEK1Database* older) {
    return older != nullptr ? older : GetSession()->GetParadoxDatabase3();
}

} // namespace

// A customer linked to an invoicing party is looked up as the delivery customer, one without as
// the invoiced customer. The id is the customer's own in both cases; only the column it is
// compared with changes.
InvoiceParty CustomerInvoiceParty(const DO3Asiakas& customer) {
    InvoiceParty party;
    party.id = customer.RecordId;
    party.field = DO3Sidosdet::GetRefId(customer.InvoicingParty.get()) != 0 ? InvoiceParty::Field::DeliveryCustomer
                                                                            : InvoiceParty::Field::InvoicedCustomer;
    return party;
}

// Makes the same choice as CustomerInvoiceParty from the stored rows, for callers that have only
// the id. The two must stay in step.
InvoiceParty CustomerInvoicePartyOf(std::int32_t id, TVEK3Database& database) {
    using A = AsiakasColumns;
    using D = SidosdetColumns;
    // Both rows as the customer's card reads them, by their unique key.
    const store::RowSet rows = database.Connection().Query(
        QStringLiteral("SELECT %1 FROM ASIAKAS a JOIN SIDOSDET d ON %2 = %3 WHERE %3 = ?")
            .arg(SqlColumn(u"d", D::LASKUSIDOSID), SqlColumn(u"d", D::SIDOSID), SqlColumn(u"a", A::SIDOSID)),
        {store::Value(id)});
    // No row found counts like a link of 0: the id is then sought in LaskuasID. With a link of,
    // say, 57 the same id is sought in ToimasID, and the 57 itself is not used.
    const bool throughAnother = !rows.rows.empty() && static_cast<std::int32_t>(rows.rows.front().front().ToInt()) != 0;
    return {throughAnother ? InvoiceParty::Field::DeliveryCustomer : InvoiceParty::Field::InvoicedCustomer, id};
}

InvoiceParty SalespersonInvoiceParty(std::int32_t staffId) {
    return {InvoiceParty::Field::Salesperson, staffId};
}

// Later picks are ignored. The result 0 means nothing was picked, and the builds return on it
// before they touch the work table.
std::int32_t FirstPick(const ReportCriteria& criteria) {
    return criteria.Picks.empty() ? 0 : criteria.Picks.front().id;
}

InvoicesOfParty::InvoicesOfParty(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void InvoicesOfParty::Fill(const InvoiceParty& party, const ReportCriteria& criteria) {
    ClearWorkTable();
    // Ready stays false until the rows are both inserted and sorted, so an exception from either
    // step leaves it false.
    Ready = false;
    Totals.fill(0);
    AddInvoices(party, criteria);
    SortBy(ReportSort::ByInvoiceNumber);
    Ready = true;
}

void InvoicesOfParty::AddInvoices(const InvoiceParty& party, const ReportCriteria& criteria) {
    TVEK1AFRQuery query(SalesModule(older_), nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
    ReportInsert insert(Database->Connection().dialect());
    // Building this text also binds the party and the period to query.VEKQuery, which is why that
    // same query is handed to InsertInvoiceRows below.
    const QString rows = SalesInvoicesOfBothKeyTables([&](const QString& keyTable, int) {
        return PartyInvoiceRows(insert, keyTable, party, criteria, query.VEKQuery);
    });
    insert.Set("LISTA", QStringLiteral("o.x_list"));
    insert.Set("LASKUNO", QStringLiteral("o.x_number"));
    insert.Set("LASKUPAIVA", QStringLiteral("o.x_date"));
    insert.Set("NIMI", QStringLiteral("o.x_name"));
    SetSalesDocumentColumns(insert);
    // The parameter eur is bound only here, together with the one column that names it.
    if (WithMarginPercent) {
        insert.Set("VALUUTTA", QStringLiteral(":eur"));
        insert.Set("SUMMA2", MarginPercent(QStringLiteral("o.x_marginsum"), QStringLiteral("o.x_sum")));
        query.VEKQuery.SetParam(QStringLiteral("eur"), QStringLiteral("EUR"));
    }
    // Each layer fenced: the amounts are computed once per row, not copied
    // into every column that names them, so the statement stays small to
    // prepare (most of a build of a few invoices went to preparing it).
    InsertInvoiceRows(*this, query.VEKQuery, insert,
                      QStringLiteral("(%1) o").arg(insert.Fenced(SalesDocumentAmounts(insert, insert.Fenced(rows)))));
}

TDR3Asiaklasku::TDR3Asiaklasku(TVEK1Database* older, TVEK3Database* database) : InvoicesOfParty(older, database) {
    WithMarginPercent = true;
}

void TDR3Asiaklasku::Build(const ReportCriteria& criteria) {
    const std::int32_t id = FirstPick(criteria);
    if (id == 0)
        return;
    // The customer, its invoices and the lines written under one read lock
    // of the files, not one taken and dropped by each statement.
    const store::SharedRead together(&Database->Connection());
    // There is no catch here, unlike in the salesperson builds: an engine error passes to the
    // caller.
    BuildFor(CustomerInvoicePartyOf(id, *Database), criteria);
}

// Entry for a caller that already knows the party. An id of 0 leaves the work table and Ready as
// they were.
void TDR3Asiaklasku::BuildFor(const InvoiceParty& party, const ReportCriteria& criteria) {
    if (party.id != 0)
        Fill(party, criteria);
}

TDR3Myyjalasku::TDR3Myyjalasku(TVEK1Database* older, TVEK3Database* database) : InvoicesOfParty(older, database) {}

// Failures do not leave this method: they are logged and kept in CaughtFailure, so a caller must
// look at Ready or CaughtFailure to notice one.
void TDR3Myyjalasku::Build(const ReportCriteria& criteria) {
    const std::int32_t id = FirstPick(criteria);
    if (id == 0)
        return;
    try {
        Fill(SalespersonInvoiceParty(id), criteria);
    } catch (...) {
        LogSwallowed("building a salesperson's invoices", TableName);
        // The exception can be fetched only while it is being handled, so this must stay inside
        // the catch block.
        CaughtFailure = std::current_exception();
        Ready = false;
    }
    if (VEKTable.Active())
        VEKTable.First();
}

TDR3Myyjaasiakas::TDR3Myyjaasiakas(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

// Groups the salesperson's invoices by delivery customer, one line each, with the sums and the
// number of invoices. Failures are kept as in TDR3Myyjalasku::Build.
void TDR3Myyjaasiakas::Build(const ReportCriteria& criteria) {
    const InvoiceParty party = SalespersonInvoiceParty(FirstPick(criteria));
    if (party.id == 0)
        return;
    try {
        ClearWorkTable();
        Ready = false;
        Totals.fill(0);
        TVEK1AFRQuery query(SalesModule(older_), nullptr);
        query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
        const store::Dialect& dialect = Database->Connection().dialect();
        ReportInsert insert(dialect);
        using K = SalesStageColumns;
        // Each invoice with where it was read, so the name of a customer's
        // first invoice can be told: the open ones first, then by key row.
        const QString invoices =
            SalesDocumentAmounts(insert, SalesInvoicesOfBothKeyTables([&](const QString& keyTable, int place) {
                                     // Starts with the comma that PartyInvoiceRows expects.
                                     // x_source is the place of the key table and x_day the key
                                     // row's date, both needed only to order a customer's
                                     // invoices.
                                     const QString extra =
                                         QStringLiteral(", %1 AS x_customer, %2 AS x_source, %3 AS x_day")
                                             .arg(SqlColumn(u"k", K::ToimasID))
                                             .arg(place)
                                             .arg(SqlColumn(u"k", K::Tilapaiva));
                                     return PartyInvoiceRows(insert, keyTable, party, criteria, query.VEKQuery, extra);
                                 }));
        // The window functions keep every invoice row and repeat the customer's totals on each.
        // Three invoices of 100, 50 and 25 all carry x_sums 175 and x_count 3, numbered 1 to 3 in
        // x_order. The list number settles ties, so the name does not depend on reading order.
        const QString byCustomer = QStringLiteral("SELECT i.x_customer, i.x_name, "
                                                  "ROW_NUMBER() OVER (PARTITION BY i.x_customer "
                                                  "ORDER BY i.x_source, i.x_day, i.x_list) AS x_order, "
                                                  "SUM(i.x_sum) OVER (PARTITION BY i.x_customer) AS x_sums, "
                                                  "SUM(i.x_marginsum) OVER (PARTITION BY i.x_customer) AS x_margins, "
                                                  "COUNT(*) OVER (PARTITION BY i.x_customer) AS x_count FROM (%1) i")
                                       .arg(invoices);
        insert.Set("LISTA", QStringLiteral("o.x_customer"));
        insert.Set("NIMI", QStringLiteral("o.x_name"));
        insert.Set("LASKUSUMMA", QStringLiteral("o.x_sums"));
        insert.Set("SUMMA1", QStringLiteral("o.x_margins"));
        insert.Set(RaporttiColumns::LUKU1, QStringLiteral("o.x_count"));
        // Keeps one row per customer, the one with the first invoice's name; its totals already
        // cover all the invoices. The filter stands outside the subquery because SQL does not
        // allow a window result in the WHERE of its own level.
        query.VEKQuery.SQL << insert.Sql(dialect.Table(kReportMemorySchema, TableName),
                                         QStringLiteral("(%1) o WHERE o.x_order = 1").arg(byCustomer));
        // The statement writes to the work table directly and not through this cursor, so the
        // cursor is closed before it runs.
        if (VEKTable.Active())
            VEKTable.Close();
        query.VEKQuery.ExecSQL();
        SortBy(ReportSort::ByName);
        Ready = true;
    } catch (...) {
        LogSwallowed("building a salesperson's customers", TableName);
        CaughtFailure = std::current_exception();
        Ready = false;
    }
    // Runs after a failure too, so a table that is still open is left on its first row either way.
    if (VEKTable.Active())
        VEKTable.First();
}

} // namespace orvel
