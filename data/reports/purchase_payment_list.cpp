/*
 * Fills the work table with one row per purchase payment of a period by a single INSERT ...
 * SELECT, then refuses the result when it mixes markka and euro payments. The currency check reads
 * the rows just inserted, so it has to run after the insert and before Ready is set. A refusal
 * empties the table before it throws, so no mixed list is left behind.
 */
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
#include "platform/store/dialect.h"

namespace orvel {

namespace {

// The markka marker of a payment: bit 0 of LISATIETO.
QString MarkkaMarker(const QString& alias) {
    // Only the lowest bit counts and a null reads as 0: a stored 5 is markka (5 & 1 = 1), while 4
    // or null is euro.
    return QStringLiteral("(COALESCE(%1, 0) & 1)").arg(SqlColumn(alias, OstosuorColumns::LISATIETO));
}

// The work-table columns of a payment's voucher, its accounting period, its
// own invoice number and its currency's code: voucher order is period, voucher.
constexpr const char* kVoucherColumn = "LISTA";
constexpr const char* kPeriodColumn = "RIVI";
constexpr const char* kOwnInvoiceColumn = "LASKUNO";
constexpr const char* kCurrencyColumn = "TEKSTI2";

} // namespace

QString MixedCurrencyPaymentText(std::int32_t ownInvoice) {
    return QStringLiteral("Suoritus laskuun %1\neri valuutassa kuin muut").arg(ownInvoice);
}

TDR3Ostosuorluet::TDR3Ostosuorluet(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

// The first query may take its reference currency from an arbitrary row: if any two rows differ,
// at least one differs from whichever row is picked. Only when it finds one does the second,
// ordered query run to name the payment.
std::optional<std::int32_t> TDR3Ostosuorluet::FirstPaymentInOtherCurrency() {
    store::Connection& connection = Database->Connection();
    const store::Dialect& dialect = connection.dialect();
    const QString table = dialect.Table(kReportMemorySchema, TableName);
    const QString currency = dialect.Quote(QString::fromLatin1(kCurrencyColumn));
    // The rows hold the period's payments one each, so the check reads what
    // the list shows rather than the payments once more; the rows have no
    // index in voucher order, so one in another currency is sought first.
    const store::RowSet other = connection.Query(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 <> (SELECT %2 FROM %1 LIMIT 1) LIMIT 1").arg(table, currency));
    // Also the way out for an empty table, where the comparison with a null reference selects
    // nothing.
    if (other.rows.empty())
        return std::nullopt;
    // Period comes before voucher, so voucher 3 of period 2 sorts after voucher 11 of period 1.
    const QString order = QStringLiteral("%1, %2").arg(dialect.Quote(QString::fromLatin1(kPeriodColumn)),
                                                       dialect.Quote(QString::fromLatin1(kVoucherColumn)));
    // Here the reference must be the first row in voucher order, hence the ORDER BY inside the
    // subquery too. With period 1 voucher 10 in EUR, period 1 voucher 11 in FIM and period 2
    // voucher 3 in EUR, the reference is EUR and the invoice of voucher 11 is returned.
    const store::RowSet first =
        connection.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 <> (SELECT %3 FROM %2 ORDER BY %4 LIMIT 1) "
                                        "ORDER BY %4 LIMIT 1")
                             .arg(dialect.Quote(QString::fromLatin1(kOwnInvoiceColumn)), table, currency, order));
    return first.rows.empty() ? std::nullopt
                              : std::optional<std::int32_t>(static_cast<std::int32_t>(first.rows[0][0].ToInt()));
}

void TDR3Ostosuorluet::Build(const ReportCriteria& criteria) {
    using S = OstosuorColumns;
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    // No period is not an error: the call returns with the table cleared, Ready false and the
    // totals at 0.
    if (criteria.HasDateRange() == 0)
        return;
    ReportQuery query(older_);
    ReportInsert insert(Database->Connection().dialect());
    const auto s = [](const char* column) { return SqlColumn(u"s", column); };
    const QStringList conditions = InvoiceDateConditions(s(S::MAKSUPAIVA), criteria, query.VEKQuery);
    // A payment whose purchase order is gone is listed without a name.
    const QString from = QStringLiteral("OSTOSUOR s LEFT JOIN {OSTOTILA} h ON %1 = %2 WHERE %3")
                             .arg(SqlColumn(u"h", OstotilaColumns::Ostolista), s(S::OSTOLISTA),
                                  conditions.join(QStringLiteral(" AND ")));
    insert.Set(kVoucherColumn, s(S::TOSITE));
    insert.Set(kPeriodColumn, s(S::KPKAUSI));
    insert.Set("NIMI", QStringLiteral("COALESCE(%1, '')").arg(SqlColumn(u"h", OstotilaColumns::Toimittajanimi)));
    insert.Set(kOwnInvoiceColumn, s(S::OMALASKUNO));
    insert.Set("LASKUPAIVA", s(S::MAKSUPAIVA));
    insert.Set("SUMMA1", s(S::MAKSETTU));
    insert.Set("SUMMA2", s(S::KASSAALEN));
    insert.Set(RaporttiColumns::LUKU1, s(S::OSTOLISTA));
    insert.Set("LUKU2", s(S::PANKKITILI));
    insert.Set("TEKSTI1", PaymentAccountNames(s(S::PANKKITILI), 1, query.VEKQuery));
    insert.Set(kCurrencyColumn,
               QStringLiteral("CASE WHEN %1 <> 0 THEN :fim ELSE :eur END").arg(MarkkaMarker(QStringLiteral("s"))));
    query.VEKQuery.SetParam(QStringLiteral("fim"), LegacyCurrencyCode(1));
    query.VEKQuery.SetParam(QStringLiteral("eur"), LegacyCurrencyCode(0));
    // Nothing is caught here, unlike in the purchase invoice list: an engine error passes to the
    // caller while Ready is still false.
    query.InsertInto(*this, insert, from);
    // The rows are removed before the throw, and Ready and the totals still hold the values set at
    // the start.
    if (const std::optional<std::int32_t> other = FirstPaymentInOtherCurrency()) {
        ClearWorkTable();
        throw ReportRefusal(MixedCurrencyPaymentText(*other));
    }
    Ready = true;
    OpenTable();
    // The amounts are added as stored, without conversion, which makes sense only because the
    // check above has left a single currency.
    SumColumns({{QStringLiteral("SUMMA1")}, {QStringLiteral("SUMMA2")}});
}

} // namespace orvel
