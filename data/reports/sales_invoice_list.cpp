/*
 * Fills the work table with a period's invoices, one insert-from-select per key table, and narrows
 * the rows shown afterwards with a filter. Build empties the table, runs AddInvoices for the open
 * and then the paid key rows, sorts and sums; ShowView only filters and sums again, so a change of
 * view reads no invoices anew. Ready links the steps: AddInvoices lowers it on a failure, Build
 * then skips the remaining pass, and ShowView does nothing until a build has succeeded.
 */
#include "data/reports/sales_invoice_list.h"

#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/data_log.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_tables.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_sort.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

#include <vector>

namespace orvel {

namespace {

// Key-row bit of an invoice sent to factoring.
constexpr int kFactoringSent = 0x800;

// Work-table columns the views filter on.
const QString kKindColumn = QStringLiteral("SUMMA5");
const QString kTypeColumn = QStringLiteral("SUMMA6");

// Each case states one rule twice, as text and as a bound expression, and the two have to change
// together. For DomesticCash the text is "SUMMA5 = 1 AND SUMMA6 = 0" and the expression compares
// the same columns with 1.0 and 0.0.
store::FilterExpr SalesViewPart(InvoiceListView view, QString& text) {
    using store::CompareOp;
    using store::FilterExpr;
    switch (view) {
    // Leaves text untouched; the caller takes the empty expression as a view without a rule of its
    // own.
    case InvoiceListView::All:
        return {};
    case InvoiceListView::DomesticCharge:
        text = QStringLiteral("%1 <> 1 AND %2 = 0").arg(kKindColumn, kTypeColumn);
        return FilterExpr::And({FilterExpr::Where(kKindColumn, CompareOp::NotEqual, store::Value(1.0)),
                                FilterExpr::Where(kTypeColumn, CompareOp::Equal, store::Value(0.0))});
    case InvoiceListView::DomesticCash:
        text = QStringLiteral("%1 = 1 AND %2 = 0").arg(kKindColumn, kTypeColumn);
        return FilterExpr::And({FilterExpr::Where(kKindColumn, CompareOp::Equal, store::Value(1.0)),
                                FilterExpr::Where(kTypeColumn, CompareOp::Equal, store::Value(0.0))});
    // From here on the type alone decides, so cash and charge invoices both appear.
    case InvoiceListView::Eu:
        text = kTypeColumn + QStringLiteral(" = 1");
        return FilterExpr::Where(kTypeColumn, CompareOp::Equal, store::Value(1.0));
    case InvoiceListView::Foreign:
        text = kTypeColumn + QStringLiteral(" = 2");
        return FilterExpr::Where(kTypeColumn, CompareOp::Equal, store::Value(2.0));
    }
    return {};
}

} // namespace

// AddInvoices binds the codes of kinds 0 to 3 from here but repeats the choice by kind in its SQL
// CASE, so a kind added here must be added there too.
QString InvoiceKindCode(int kind) {
    switch (kind) {
    case 0:
    case 4:
        return QStringLiteral("VEL");
    case 1:
        return QStringLiteral("KÄT");
    case 2:
        return QStringLiteral("HYV");
    case 3:
        return QStringLiteral("KOR");
    default:
        return {};
    }
}

// Text and expression are joined side by side, each with its own test for an empty group range.
// With the group text "LUKU1 = 3" the Eu view gives "LUKU1 = 3 AND SUMMA6 = 1"; without groups it
// gives "SUMMA6 = 1" alone.
ReportCondition SalesInvoiceViewCondition(InvoiceListView view, const ReportCondition& groups) {
    QString text;
    store::FilterExpr part = SalesViewPart(view, text);
    ReportCondition result = groups;
    if (part.IsEmpty())
        return result;
    if (!result.text.isEmpty())
        result.text += QStringLiteral(" AND ");
    result.text += text;
    if (groups.condition.IsEmpty())
        result.condition = std::move(part);
    else
        result.condition = store::FilterExpr::And({groups.condition, std::move(part)});
    return result;
}

TDR3Myynlaskluet::TDR3Myynlaskluet(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

// Without a date in criteria the totals stay at zero and Ready stays false, which also keeps
// ShowView from acting on the emptied table.
void TDR3Myynlaskluet::Build(const ReportCriteria& criteria) {
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    if (criteria.HasDateRange() == 0)
        return;
    // Raised before the passes because AddInvoices only ever lowers it.
    Ready = true;
    AddInvoices(QStringLiteral("MYYNSAAT"), 1, criteria);
    if (Ready)
        AddInvoices(QStringLiteral("MAKSETUT"), 2, criteria);
    // A failed build skips the sort but is still opened and summed, so when only the second pass
    // fails, the open receivables already written count in the total.
    if (Ready)
        SortBy(ReportSort::ByInvoiceNumber);
    else
        OpenTable();
    SumTotals(TotalLaskusumma);
}

// The inner select names its columns x_..., InvoiceRowsInEuros wraps it, and insert maps the
// result, under the alias o, to work-table columns. The chained arg calls fill %1 to %9, then %10
// to %18, then %19 and %20, so a column added to the select shifts the numbers and arguments after
// it.
void TDR3Myynlaskluet::AddInvoices(const QString& keyTable, int source, const ReportCriteria& criteria) {
    using K = SalesStageColumns;
    using M = MyyntilaColumns;
    using A = AsiakasColumns;
    TVEK1AFRQuery query(older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3(), nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
    store::Connection& connection = Database->Connection();
    const store::Dialect& dialect = connection.dialect();
    ReportInsert insert(dialect);

    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    // The period is tested on the key row's date, while x_date below is read from the header.
    const QStringList conditions = InvoiceDateConditions(k(K::Laskupaiva), criteria, query.VEKQuery);
    // The invoice's own row with its header and the customer's group; an
    // invoice without a header is left out by the join.
    const QString rows =
        QStringLiteral("SELECT %1 AS x_list, %2 AS x_kind, %3 AS x_type, %4 AS x_flags, %5 AS x_name, "
                       "%6 AS x_number, %7 AS x_date, %8 AS x_customer, %9 AS x_total, %10 AS x_vat, "
                       "%11 AS x_free, %12 AS x_currency, %13 AS x_rate, "
                       "COALESCE((SELECT %14 FROM %15 a WHERE %16 = %17), 0) AS x_group "
                       "FROM %18 JOIN {MYYNTILA} h ON %19 = %1 WHERE %20")
            .arg(k(K::Lista), k(K::Laskulaji), k(K::Laskutyyppi), k(K::Toiminta), h(M::Laskunimi), h(M::Laskunumero),
                 h(M::Laskupaiva), h(M::Laskuasnum), h(M::Tilausyht))
            .arg(h(M::Alvosuus), h(M::Eialvyht), h(M::Valuutta), insert.RoundHalfAway(h(M::Laskutuskurssi), 5),
                 SqlColumn(u"a", A::SIDOSLAJITUNNUS), QStringLiteral("ASIAKAS"), SqlColumn(u"a", A::SIDOSID),
                 k(K::LaskuasID), InvoiceKeyRowsFrom(dialect, keyTable))
            .arg(h(M::Myyntilista), conditions.join(QStringLiteral(" AND ")));
    const QString rounded = InvoiceRowsInEuros(insert, dialect, rows);

    SetInvoiceColumns(insert);
    insert.Set(RaporttiColumns::LUKU1, QStringLiteral("o.x_group"));
    insert.Set("LUKU2", QStringLiteral("o.x_customer"));
    insert.Set("LUKU3", QStringLiteral(":lahde"));
    // Kind 4 reuses :vel. A null kind matches no WHEN and gets the empty text, like an unlisted
    // one.
    insert.Set("TEKSTI1", QStringLiteral("CASE o.x_kind WHEN 0 THEN :vel WHEN 4 THEN :vel WHEN 1 THEN :kat "
                                         "WHEN 2 THEN :hyv WHEN 3 THEN :kor ELSE '' END"));
    // The mask goes into the SQL as decimal 2048: flags 2049 give 2048 and the mark, flags 1 give
    // 0 and none. Null flags make the test null and fall to ELSE.
    insert.Set("TEKSTI2",
               QStringLiteral("CASE WHEN (o.x_flags & %1) <> 0 THEN :factoring ELSE '' END").arg(kFactoringSent));
    query.VEKQuery.SQL << insert.Sql(dialect.Table(kReportMemorySchema, TableName),
                                     QStringLiteral("(%1) o").arg(rounded));
    query.VEKQuery.SetParam(QStringLiteral("eur"), QStringLiteral("EUR"));
    query.VEKQuery.SetParam(QStringLiteral("lahde"), source);
    query.VEKQuery.SetParam(QStringLiteral("vel"), InvoiceKindCode(0));
    query.VEKQuery.SetParam(QStringLiteral("kat"), InvoiceKindCode(1));
    query.VEKQuery.SetParam(QStringLiteral("hyv"), InvoiceKindCode(2));
    query.VEKQuery.SetParam(QStringLiteral("kor"), InvoiceKindCode(3));
    query.VEKQuery.SetParam(QStringLiteral("factoring"), QStringLiteral("X"));
    try {
        // The table is closed before the statement writes into it; Build opens it again after the
        // passes.
        if (VEKTable.Active())
            VEKTable.Close();
        query.VEKQuery.ExecSQL();
    } catch (...) {
        // Nothing is thrown on to the caller: Build learns of the failure from Ready, and the
        // exception itself is kept in CaughtFailure.
        LogSwallowed("building the sales invoice list", keyTable);
        CaughtFailure = std::current_exception();
        Ready = false;
    }
}

void TDR3Myynlaskluet::ShowView(InvoiceListView view, const ReportCondition& groups) {
    if (!Ready)
        return;
    // Only the bound condition is used here, not the text. The filter comes before the sum so that
    // the total covers the rows shown.
    ApplyCondition(SalesInvoiceViewCondition(view, groups).condition);
    SumTotals(TotalLaskusumma);
}

} // namespace orvel
