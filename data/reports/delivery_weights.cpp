/*
 * Fills the work table by SQL: Build gives each target column an expression, adds the date
 * conditions and runs it all as one insert over the order headers. The totals are then summed from
 * the written lines, and RowCounter is taken from them before the sort.
 */
#include "data/reports/delivery_weights.h"

#include "core/settings_workstation.h"
#include "data/frames/sql_names.h"
#include "data/products/product_tables.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_query.h"
#include "data/reports/report_sort.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"

namespace orvel {

namespace {

// A quantity below a cent is no row of the order.
constexpr int kWeightQuantityDecimals = 2;

} // namespace

TDR3Tilauspainot::TDR3Tilauspainot(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void TDR3Tilauspainot::Build(const ReportCriteria& criteria) {
    using M = MyyntilaColumns;
    using R = MyynriviColumns;
    using T = TuotteetColumns;
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    RowCounter = 0;
    if (criteria.DateFrom == 0)
        return;
    ReportQuery query(older_);
    ReportInsert insert(Database->Connection().dialect());
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    const auto r = [](const char* column) { return SqlColumn(u"r", column); };

    // Shared by the count and the weight, so both look at the same rows; the link to h ties each
    // subquery to the header being read.
    const QString countedRows =
        QStringLiteral("%1 = %2 AND %3")
            .arg(r(R::Lista), h(M::Myyntilista), ReportInsert::NotZeroAt(r(R::Maara), kWeightQuantityDecimals));
    const QString products = OlderQuery::OtherAliasTable(WorkstationGroup().WarehouseAlias, QStringLiteral("TUOTTEET"));
    insert.Set("LISTA", h(M::Myyntilista));
    insert.Set("LASKUNO", h(M::Laskunumero));
    insert.Set("LASKUPAIVA", h(M::Laskupaiva));
    insert.Set("NIMI", h(M::Laskunimi));
    insert.Set(RaporttiColumns::LUKU1, QStringLiteral("(SELECT COUNT(*) FROM {MYYNRIVI} r WHERE %1)").arg(countedRows));
    // The inner COALESCE makes an empty unit weight 0, so 3 pieces of 2.5 kg and 2 of unknown
    // weight give 7.5. The outer one is for an order without matching rows, where SUM gives null.
    // The inner join drops rows whose product is missing.
    insert.Set("SUMMA1", QStringLiteral("(SELECT COALESCE(SUM(%1 * COALESCE(%2, 0)), 0) FROM {MYYNRIVI} r "
                                        "JOIN %3 p ON %4 = %5 WHERE %6)")
                             .arg(r(R::Maara), SqlColumn(u"p", T::Yksikkopainokg), products,
                                  SqlColumn(u"p", T::TuoteID), r(R::Tuoteindex), countedRows));
    const QStringList conditions = InvoiceDateConditions(h(M::Laskupaiva), criteria, query.VEKQuery);
    query.InsertInto(*this, insert,
                     QStringLiteral("{MYYNTILA} h WHERE %1").arg(conditions.join(QStringLiteral(" AND "))));
    OpenTable();
    SumColumns({{QString::fromLatin1(RaporttiColumns::LUKU1), false}, {QStringLiteral("SUMMA1"), false}});
    // Counts order rows, not lines of the report: two orders with 3 and 4 rows give 7.
    RowCounter = static_cast<std::int32_t>(TotalOf(QString::fromLatin1(RaporttiColumns::LUKU1)));
    SortBy(ReportSort::ByInvoiceNumber);
    Ready = true;
    VEKTable.First();
}

} // namespace orvel
