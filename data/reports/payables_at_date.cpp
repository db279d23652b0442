/*
 * Works out what was unpaid on purchase invoices at the end of a past day by going backwards from
 * today: the amount open now plus whatever was paid after that day. Build writes both parts as
 * SELECTs with the same columns, sums them by purchase list in SumByInvoice and joins the purchase
 * order for the date and the rate. The result goes into the work table in one INSERT, so no row
 * passes through this code. Sorting and totalling follow on the filled table.
 */
#include "data/reports/payables_at_date.h"

#include "data/frames/sql_names.h"
#include "data/purchases/payment_tables.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/open_at_date_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_query.h"
#include "data/reports/report_sort.h"
#include "platform/store/connection.h"

#include <utility>
#include <vector>

namespace orvel {

TDR3Ostovelkper::TDR3Ostovelkper(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void TDR3Ostovelkper::Build(const ReportCriteria& criteria) {
    const int date = criteria.DateFrom;
    using K = PurchaseStageColumns;
    using O = OstotilaColumns;
    using S = OstosuorColumns;
    // The table, Ready and the totals are reset before the date is tested, so a build without a
    // date leaves an empty report and not the previous one.
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    if (date == 0)
        return;
    ReportQuery query(older_);
    ReportInsert insert(Database->Connection().dialect());
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    const auto s = [](const char* column) { return SqlColumn(u"s", column); };

    // What a row shows of its key row, under the names it is carried as.
    const std::vector<std::pair<const char*, QString>> shown{{K::Toimittaja, QStringLiteral("x_name")},
                                                             {K::Sisainenlasku, QStringLiteral("x_number")},
                                                             {K::Toimittajanum, QStringLiteral("x_supplier")},
                                                             {K::ToimitusID, QStringLiteral("x_supplierid")},
                                                             {K::Lasku, QStringLiteral("x_invoice")}};
    // Both SELECTs must give these columns under the same names and in the same order, since they
    // are combined by position and then carried through the sum by name.
    QStringList carried;
    QStringList fromKey;
    for (const auto& [column, name] : shown) {
        carried << name;
        fromKey << QStringLiteral("%1 AS %2").arg(k(column), name);
    }
    // Today's open amount of the invoices dated on or before the date.
    const QString open =
        QStringLiteral("SELECT %1 AS x_list, %2 AS x_cents, %3 FROM {OSTOVELK} k JOIN {OSTOTILA} h ON %4 = %1 "
                       "WHERE %5 <= :paiva")
            .arg(k(K::Lista), KeyRowCents(insert, k(K::Laskusumma), k(K::Toiminta), PurchaseKeyFlags::kSumInEuros),
                 fromKey.join(QStringLiteral(", ")), h(O::Ostolista), k(K::Laskupaiva));
    // The payments made after the date on invoices dated on or before it
    // that have a key row in either stage. No index of the key tables finds
    // a list, so each is grouped by list once; only the key rows of lists
    // paid after the date are grouped, which spares sorting the many others.
    const QString laterPaid = QStringLiteral("(SELECT %1 FROM OSTOSUOR p WHERE %2 > :paiva)")
                                  .arg(SqlColumn(u"p", S::OSTOLISTA), SqlColumn(u"p", S::MAKSUPAIVA));
    // Both key tables are narrowed by the same subquery, which reuses the :paiva parameter bound
    // once below.
    const auto laterPaidKeys = [&laterPaid](const char* table) {
        return QStringLiteral("(SELECT * FROM {%1} t WHERE %2 IN %3)")
            .arg(QLatin1String(table), SqlColumn(u"t", K::Lista), laterPaid);
    };
    // A list paid after the date may by now be among the paid invoices or still among the open
    // ones, so the shown values are looked for in both tables.
    const PaidOrOpenKeyRow key(laterPaidKeys("OSTOMAKS"), laterPaidKeys("OSTOVELK"), K::Lista, shown);
    QStringList fromPaymentKey;
    for (const QString& name : carried)
        fromPaymentKey << QStringLiteral("%1 AS %2").arg(key.Value(name), name);
    // The invoice date is tested on the purchase order here, with a missing date read as 0 and so
    // as early enough. Several later payments of one invoice give several rows, which the sum
    // brings together.
    const QString payments =
        QStringLiteral("SELECT %1 AS x_list, %2 AS x_cents, %3 FROM OSTOSUOR s JOIN {OSTOTILA} h ON %4 = %1 %5 "
                       "WHERE %6 > :paiva AND COALESCE(%7, 0) <= :paiva AND %8")
            .arg(s(S::OSTOLISTA),
                 PaymentCents(insert, s(S::OSTOVELKA),
                              QStringLiteral("(COALESCE(%1, 0) & 1) <> 0").arg(s(S::LISATIETO))),
                 fromPaymentKey.join(QStringLiteral(", ")), h(O::Ostolista), key.Joins(s(S::OSTOLISTA)),
                 s(S::MAKSUPAIVA), h(O::Laskupaiva), key.Found());
    // The order is joined again outside the sum, because the summed rows carry only the list, the
    // amount and the shown key values.
    const QString from = QStringLiteral("(%1) o JOIN {OSTOTILA} h ON %2 = o.x_list")
                             .arg(SumByInvoice({open, payments}, carried), h(O::Ostolista));
    SetOpenAmountColumns(insert, h(O::Laskutuskurssi), query.VEKQuery);
    insert.Set("NIMI", QStringLiteral("o.x_name"));
    insert.Set("LASKUNO", QStringLiteral("o.x_number"));
    insert.Set("LASKUPAIVA", h(O::Laskupaiva));
    insert.Set(RaporttiColumns::LUKU1, QStringLiteral("o.x_supplier"));
    insert.Set("LUKU2", QStringLiteral("o.x_supplierid"));
    insert.Set("TEKSTI1", QStringLiteral("o.x_invoice"));
    // One binding serves every :paiva in the statement: the invoice date limit of both parts and
    // the payment date limits.
    query.VEKQuery.SetParam(QStringLiteral("paiva"), date);
    query.InsertInto(*this, insert, from);
    Ready = true;
    SortBy(ReportSort::ByNameAndInvoice);
    // The total is taken from the rows as inserted, so it has to come after InsertInto.
    SumColumns({{QStringLiteral("LASKUSUMMA")}});
}

} // namespace orvel
