/*
 * Fills the report work table with the purchase invoices of a period by one INSERT ... SELECT per
 * key table, then narrows the rows shown by their stored kind and type. Build resets the state,
 * runs AddInvoices for the payables and then for the paid invoices, and sorts and sums what they
 * wrote. Ready carries the outcome between these steps: a failed pass clears it, and Filter does
 * nothing without it. The code text in TEKSTI2 is composed inside the SQL, but its parts are bound
 * from the same two functions that PurchaseInvoiceCode uses, so both spell a code alike.
 */
#include "data/reports/purchase_invoice_list.h"

#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/data_log.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_sort.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

namespace orvel {

namespace {

// The views filter on these two numbers and not on the text in TEKSTI2. An invoice stored as kind
// 0 with a negative total therefore shows the credit-note code but stays among the charge
// invoices.
const QString kPurchaseKindColumn = QStringLiteral("SUMMA5");
const QString kPurchaseTypeColumn = QStringLiteral("SUMMA6");

// An unknown type adds nothing, so the code is then the kind alone; the ELSE '' of the SQL in
// AddInvoices does the same.
QString PurchaseTypeCode(int type) {
    switch (type) {
    case 0:
        return QStringLiteral("/KO");
    case 1:
        return QStringLiteral("/EU");
    case 2:
        return QStringLiteral("/UL");
    default:
        return {};
    }
}

} // namespace

// The sign of the total wins over the kind: kind 0, type 1 and total -50 give the code of kind 2
// followed by "/EU". The CASE in AddInvoices holds the same rule in SQL, so a change here has to
// be made there too.
QString PurchaseInvoiceCode(int kind, int type, double total) {
    return InvoiceKindCode(total < 0 ? 2 : kind) + PurchaseTypeCode(type);
}

// Each case states its rule twice, as text and as bound condition, and the two must keep selecting
// the same rows.
ReportCondition PurchaseInvoiceViewCondition(InvoiceListView view) {
    using store::CompareOp;
    using store::FilterExpr;
    const auto type = [](double value) {
        return FilterExpr::Where(kPurchaseTypeColumn, CompareOp::Equal, store::Value(value));
    };
    const auto kind = [](CompareOp op) { return FilterExpr::Where(kPurchaseKindColumn, op, store::Value(1.0)); };
    // The texts name the columns as the filters of this list always wrote them.
    const QString kindName = QStringLiteral("Summa5");
    const QString typeName = QStringLiteral("Summa6");
    switch (view) {
    case InvoiceListView::All:
        return {};
    case InvoiceListView::DomesticCharge:
        // Charge means every kind but 1, so credit notes stored as kind 2 are in this view as
        // well.
        return {QStringLiteral("(%1 = 0) AND (%2 <> 1)").arg(typeName, kindName),
                FilterExpr::And({type(0), kind(CompareOp::NotEqual)})};
    case InvoiceListView::DomesticCash:
        return {QStringLiteral("(%1 = 0) AND (%2 = 1)").arg(typeName, kindName),
                FilterExpr::And({type(0), kind(CompareOp::Equal)})};
    case InvoiceListView::Eu:
        return {typeName + QStringLiteral(" = 1"), type(1)};
    case InvoiceListView::Foreign:
        return {typeName + QStringLiteral(" = 2"), type(2)};
    }
    // Reached only with a value outside the cases above; the empty condition is the same as that
    // of All.
    return {};
}

TDR3Ostolaskluet::TDR3Ostolaskluet(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void TDR3Ostolaskluet::Build(const ReportCriteria& criteria) {
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    // Without a period the list stays cleared and Ready stays false, so a later Filter call leaves
    // it alone.
    if (criteria.HasDateRange() == 0)
        return;
    // Set before the passes because AddInvoices reports a failure only by clearing it; that is
    // also what skips the second pass and the sort.
    Ready = true;
    AddInvoices(PurchaseStageTableName(PurchaseState::kPayable), criteria);
    if (Ready)
        AddInvoices(PurchaseStageTableName(PurchaseState::kPaid), criteria);
    if (Ready)
        SortBy(ReportSort::ByDate);
    else
        OpenTable();
    SumTotals(TotalLaskusumma);
}

// Runs one pass for one key table: the innermost select joins the key rows to their headers,
// InvoiceRowsInEuros wraps it, and the insert reads the result as o. Errors of the statement do
// not leave this method.
void TDR3Ostolaskluet::AddInvoices(const QString& keyTable, const ReportCriteria& criteria) {
    using K = PurchaseStageColumns;
    using O = OstotilaColumns;
    TVEK1AFRQuery query(older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3(), nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
    const store::Dialect& dialect = Database->Connection().dialect();
    ReportInsert insert(dialect);
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };

    // The period is tested on the key row's date, while the date listed (x_date) is read from the
    // header.
    const QStringList conditions = InvoiceDateConditions(k(K::Laskupaiva), criteria, query.VEKQuery);
    // The first arg call fills %1 to %9 and the second %10 to %17, so a new column shifts the
    // numbers of all that follow. %1 is used twice, as the list number and as the join key. The
    // inner join drops a key row that has no header.
    const QString rows = QStringLiteral("SELECT %1 AS x_list, %2 AS x_invoice, %3 AS x_supplierid, %4 AS x_name, "
                                        "%5 AS x_kind, %6 AS x_type, %7 AS x_supplier, %8 AS x_number, "
                                        "%9 AS x_date, %10 AS x_total, %11 AS x_vat, %12 AS x_free, "
                                        "%13 AS x_currency, %14 AS x_rate "
                                        "FROM %15 JOIN {OSTOTILA} h ON %16 = %1 WHERE %17")
                             .arg(k(K::Lista), k(K::Lasku), k(K::ToimitusID), k(K::Toimittaja), k(K::Laskulaji),
                                  k(K::Laskutyyppi), k(K::Toimittajanum), k(K::Sisainenlasku), h(O::Laskupaiva))
                             .arg(h(O::Tilausyht), h(O::Alvosuus), h(O::Eialvyht), h(O::Valuutta),
                                  insert.RoundHalfAway(h(O::Laskutuskurssi), 5), InvoiceKeyRowsFrom(dialect, keyTable),
                                  h(O::Ostolista), conditions.join(QStringLiteral(" AND ")));
    // The x_ names chosen above are what the o.x_ expressions below rely on; renaming one means
    // changing both.
    const QString rounded = InvoiceRowsInEuros(insert, dialect, rows);

    insert.Set("KERROIN", QStringLiteral("1.0"));
    SetInvoiceColumns(insert);
    insert.Set(RaporttiColumns::LUKU1, QStringLiteral("o.x_supplier"));
    insert.Set("LUKU2", QStringLiteral("o.x_supplierid"));
    insert.Set("TEKSTI1", QStringLiteral("o.x_invoice"));
    // A negative total reads as a credit note whatever kind is stored.
    insert.Set("TEKSTI2",
               QStringLiteral("(CASE WHEN o.x_total < 0 THEN :hyv WHEN o.x_kind = 0 THEN :vel "
                              "WHEN o.x_kind = 4 THEN :vel WHEN o.x_kind = 1 THEN :kat "
                              "WHEN o.x_kind = 2 THEN :hyv WHEN o.x_kind = 3 THEN :kor ELSE '' END) || "
                              "(CASE o.x_type WHEN 0 THEN :ko WHEN 1 THEN :eu WHEN 2 THEN :ul ELSE '' END)"));
    query.VEKQuery.SQL << insert.Sql(dialect.Table(kReportMemorySchema, TableName),
                                     QStringLiteral("(%1) o").arg(rounded));
    query.VEKQuery.SetParam(QStringLiteral("eur"), QStringLiteral("EUR"));
    // Kinds 0 and 4 share :vel in the CASE, so four kind codes serve five stored kinds.
    query.VEKQuery.SetParam(QStringLiteral("vel"), InvoiceKindCode(0));
    query.VEKQuery.SetParam(QStringLiteral("kat"), InvoiceKindCode(1));
    query.VEKQuery.SetParam(QStringLiteral("hyv"), InvoiceKindCode(2));
    query.VEKQuery.SetParam(QStringLiteral("kor"), InvoiceKindCode(3));
    query.VEKQuery.SetParam(QStringLiteral("ko"), PurchaseTypeCode(0));
    query.VEKQuery.SetParam(QStringLiteral("eu"), PurchaseTypeCode(1));
    query.VEKQuery.SetParam(QStringLiteral("ul"), PurchaseTypeCode(2));
    try {
        // The statement writes to the very table VEKTable may have open, so that is closed first;
        // Build opens it again even after a failure.
        if (VEKTable.Active())
            VEKTable.Close();
        query.VEKQuery.ExecSQL();
    } catch (...) {
        // The failure stops here: it is logged with the key table's name, kept in CaughtFailure,
        // and made known to Build through Ready.
        LogSwallowed("building the purchase invoice list", keyTable);
        CaughtFailure = std::current_exception();
        Ready = false;
    }
}

void TDR3Ostolaskluet::Filter(InvoiceListView view) {
    if (!Ready)
        return;
    // Only the bound condition is applied; the view's text is not used here. The total is taken
    // afterwards so that it follows the new filter.
    ApplyCondition(PurchaseInvoiceViewCondition(view).condition);
    SumTotals(TotalLaskusumma);
}

} // namespace orvel
