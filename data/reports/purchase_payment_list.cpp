#include "data/reports/purchase_payment_list.h"

#include "core/bank_accounts.h"
#include "data/frames/sql_names.h"
#include "data/purchases/payment_tables.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/payment_list_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_query.h"
#include "platform/store/connection.h"

namespace orvel {

namespace {

// The markka marker of a payment: bit 0 of LISATIETO.
QString MarkkaMarker(const QString& alias) {
    return QStringLiteral("(COALESCE(%1, 0) & 1)").arg(SqlColumn(alias, OstosuorColumns::LISATIETO));
}

// Voucher order: the payments table's key.
QString VoucherOrder(const QString& alias) {
    return SqlColumnList({OstosuorColumns::KPKAUSI, OstosuorColumns::TOSITE}, alias);
}

} // namespace

QString MixedCurrencyPaymentText(std::int32_t ownInvoice) {
    return QStringLiteral("Suoritus laskuun %1\neri valuutassa kuin muut").arg(ownInvoice);
}

TDR3Ostosuorluet::TDR3Ostosuorluet(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

std::optional<std::int32_t> TDR3Ostosuorluet::FirstPaymentInOtherCurrency(const ReportCriteria& criteria) {
    using S = OstosuorColumns;
    ReportQuery query(older_);
    const QStringList rows = InvoiceDateConditions(SqlColumn(u"s", S::MAKSUPAIVA), criteria, query.VEKQuery);
    const QStringList first = InvoiceDateConditions(SqlColumn(u"f", S::MAKSUPAIVA), criteria, query.VEKQuery);
    query.VEKQuery.SQL << QStringLiteral("SELECT %1 FROM OSTOSUOR s WHERE %2 AND %3 <> "
                                         "(SELECT %4 FROM OSTOSUOR f WHERE %5 ORDER BY %6 LIMIT 1) "
                                         "ORDER BY %7 LIMIT 1")
                              .arg(SqlColumn(u"s", S::OMALASKUNO), rows.join(QStringLiteral(" AND ")),
                                   MarkkaMarker(QStringLiteral("s")), MarkkaMarker(QStringLiteral("f")),
                                   first.join(QStringLiteral(" AND ")), VoucherOrder(QStringLiteral("f")),
                                   VoucherOrder(QStringLiteral("s")));
    query.VEKQuery.Open();
    if (query.VEKQuery.IsEmpty())
        return std::nullopt;
    return query.VEKQuery.Fields(0).AsInteger();
}

void TDR3Ostosuorluet::Build(const ReportCriteria& criteria) {
    using S = OstosuorColumns;
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    if (criteria.HasDateRange() == 0)
        return;
    if (const std::optional<std::int32_t> other = FirstPaymentInOtherCurrency(criteria))
        throw ReportRefusal(MixedCurrencyPaymentText(*other));
    ReportQuery query(older_);
    ReportInsert insert(Database->Connection().dialect());
    const auto s = [](const char* column) { return SqlColumn(u"s", column); };
    const QStringList conditions = InvoiceDateConditions(s(S::MAKSUPAIVA), criteria, query.VEKQuery);
    // A payment whose purchase order is gone is listed without a name.
    const QString from = QStringLiteral("OSTOSUOR s LEFT JOIN {OSTOTILA} h ON %1 = %2 WHERE %3")
                             .arg(SqlColumn(u"h", OstotilaColumns::Ostolista), s(S::OSTOLISTA),
                                  conditions.join(QStringLiteral(" AND ")));
    insert.Set("LISTA", s(S::TOSITE));
    insert.Set("RIVI", s(S::KPKAUSI));
    insert.Set("NIMI", QStringLiteral("COALESCE(%1, '')").arg(SqlColumn(u"h", OstotilaColumns::Toimittajanimi)));
    insert.Set("LASKUNO", s(S::OMALASKUNO));
    insert.Set("LASKUPAIVA", s(S::MAKSUPAIVA));
    insert.Set("SUMMA1", s(S::MAKSETTU));
    insert.Set("SUMMA2", s(S::KASSAALEN));
    insert.Set(RaporttiColumns::LUKU1, s(S::OSTOLISTA));
    insert.Set("LUKU2", s(S::PANKKITILI));
    insert.Set("TEKSTI1", PaymentAccountNames(s(S::PANKKITILI), 1, query.VEKQuery));
    insert.Set("TEKSTI2",
               QStringLiteral("CASE WHEN %1 <> 0 THEN :fim ELSE :eur END").arg(MarkkaMarker(QStringLiteral("s"))));
    query.VEKQuery.SetParam(QStringLiteral("fim"), LegacyCurrencyCode(1));
    query.VEKQuery.SetParam(QStringLiteral("eur"), LegacyCurrencyCode(0));
    query.InsertInto(*this, insert, from);
    Ready = true;
    OpenTable();
    SumColumns({{QStringLiteral("SUMMA1")}, {QStringLiteral("SUMMA2")}});
}

} // namespace orvel
