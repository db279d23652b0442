#include "data/reports/sales_payment_list.h"

#include "data/frames/sql_names.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/payment_list_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_query.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"

namespace orvel {

namespace {

// The payments table keeps the booking year in the millions of the voucher:
// voucher + (year mod 1000 + 100) x 1000000.
constexpr int kVoucherYearUnit = 1000000;
// The low byte of the stored account is the payment-account code; bit 0x100
// marks a payment held in euros.
constexpr int kAccountCodeMask = 0xFF;

} // namespace

TDR3Myynsuorluet::TDR3Myynsuorluet(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void TDR3Myynsuorluet::Build(const ReportCriteria& criteria) {
    using P = MyynsuorColumns;
    using M = MyyntilaColumns;
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    if (criteria.HasDateRange() == 0)
        return;
    ReportQuery query(older_);
    ReportInsert insert(Database->Connection().dialect());
    const auto s = [](const char* column) { return SqlColumn(u"s", column); };

    QStringList conditions = InvoiceDateConditions(s(P::Kirjauspaiva), criteria, query.VEKQuery);
    // A payment whose order header is gone is left out by the join. The
    // payments are read in stored order: their headers are then met in about
    // list order, where the booking-date index would give them at random places.
    const QString from =
        QStringLiteral("%1 JOIN {MYYNTILA} h ON %2 = %3 WHERE %4")
            .arg(insert.Dialect().ByRowIdOnly(QStringLiteral("{MYYNSUOR} s")), SqlColumn(u"h", M::Myyntilista),
                 s(P::Myyntilista), conditions.join(QStringLiteral(" AND ")));
    const QString code = QStringLiteral("(%1 & %2)").arg(s(P::Pankkitili)).arg(kAccountCodeMask);
    insert.Set("LISTA", QStringLiteral("%1 % %2").arg(s(P::Tosite)).arg(kVoucherYearUnit));
    insert.Set("RIVI", QStringLiteral("%1 / %2").arg(s(P::Tosite)).arg(kVoucherYearUnit));
    insert.Set("NIMI", SqlColumn(u"h", M::Laskunimi));
    insert.Set("LASKUNO", s(P::Laskuno));
    insert.Set("LASKUPAIVA", s(P::Kirjauspaiva));
    insert.Set("SUMMA1", s(P::Maksettu));
    insert.Set("SUMMA2", s(P::Kassaalen));
    insert.Set("SUMMA3", s(P::Korko));
    insert.Set("SUMMA4", s(P::Muukreditsumma));
    insert.Set("SUMMA5", s(P::Perintakulut));
    insert.Set("SUMMA6", s(P::Kurssiero));
    insert.Set(RaporttiColumns::LUKU1, s(P::Muukredittili));
    insert.Set("LUKU2", code);
    insert.Set("TEKSTI1", PaymentAccountNames(code, 0, query.VEKQuery));
    query.InsertInto(*this, insert, from);
    Ready = true;
    OpenTable();
    SumColumns({{QStringLiteral("SUMMA1")},
                {QStringLiteral("SUMMA2")},
                {QStringLiteral("SUMMA3")},
                {QStringLiteral("SUMMA4")},
                {QStringLiteral("SUMMA5")},
                {QStringLiteral("SUMMA6")}});
}

} // namespace orvel
