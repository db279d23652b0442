/*
 * Lists the payments of one customer against their due dates and works out how early or late they
 * came on average. One INSERT from the payments joined to their order headers fills the work
 * table; the table is then opened, its day counts are summed and divided by the number of rows,
 * and the rows are sorted. Ready is set after all of that, so AverageDays belongs to the listed
 * rows whenever Ready is true.
 */
#include "data/reports/payment_behaviour.h"

#include "data/frames/sql_names.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_query.h"
#include "data/reports/report_sort.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"

namespace orvel {

namespace {

// Bit of MYYNSUOR.Pankkitili that marks a payment held in euros.
constexpr int kEuroPaymentBit = 0x100;

} // namespace

TDR3Asiakmakayt::TDR3Asiakmakayt(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void TDR3Asiakmakayt::Build(const ReportCriteria& criteria) {
    using P = MyynsuorColumns;
    using M = MyyntilaColumns;
    ClearWorkTable();
    Ready = false;
    AverageDays = 0;
    ReportQuery query(older_);
    ReportInsert insert(Database->Connection().dialect());
    const auto s = [](const char* column) { return SqlColumn(u"s", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };

    QStringList conditions{s(P::AsiakasID) + QStringLiteral(" = :customer")};
    query.VEKQuery.SetParam(QStringLiteral("customer"), criteria.Picks.empty() ? 0 : criteria.Picks.front().id);
    // The shared invoice-date helper is given the payment date column, so the period limits when
    // the money came, not when the invoice was dated.
    conditions += InvoiceDateConditions(s(P::Maksupaiva), criteria, query.VEKQuery);
    // A payment whose order header is gone is skipped by the join.
    const QString from = QStringLiteral("{MYYNSUOR} s JOIN {MYYNTILA} h ON %1 = %2 WHERE %3")
                             .arg(h(M::Myyntilista), s(P::Myyntilista), conditions.join(QStringLiteral(" AND ")));

    // The number follows the voucher order (Tosite) and gives each row its own LISTA; the final
    // sort by invoice number does not renumber.
    insert.Set("LISTA", QStringLiteral("ROW_NUMBER() OVER (ORDER BY %1)").arg(s(P::Tosite)));
    insert.Set("LASKUNO", s(P::Laskuno));
    insert.Set("LASKUSUMMA", h(M::Tilausyht));
    // A currency that is null, empty or only spaces becomes FIM.
    insert.Set("VALUUTTA", QStringLiteral("COALESCE(NULLIF(TRIM(%1), ''), :headerfim)").arg(h(M::Valuutta)));
    query.VEKQuery.SetParam(QStringLiteral("headerfim"), QStringLiteral("FIM"));
    insert.Set("SUMMA1", s(P::Maksettu));
    // The other bits of Pankkitili are ignored: 258 has the bit 256 and gives EUR, 2 gives FIM. A
    // null falls to ELSE, so it also gives FIM.
    insert.Set("TEKSTI1", QStringLiteral("CASE WHEN (%1 & %2) <> 0 THEN :eur ELSE :paymentfim END")
                              .arg(s(P::Pankkitili))
                              .arg(kEuroPaymentBit));
    query.VEKQuery.SetParam(QStringLiteral("eur"), QStringLiteral("EUR"));
    query.VEKQuery.SetParam(QStringLiteral("paymentfim"), QStringLiteral("FIM"));
    insert.Set("LASKUPAIVA", h(M::Nettopaiva));
    insert.Set("PAIVA1", s(P::Maksupaiva));
    // Dates are whole day numbers, so their difference is in days.
    insert.Set(RaporttiColumns::LUKU1,
               QStringLiteral("CASE WHEN COALESCE(%1, 0) = 0 THEN 0 ELSE %1 - COALESCE(%2, 0) END")
                   .arg(h(M::Nettopaiva), s(P::Maksupaiva)));
    query.InsertInto(*this, insert, from);
    OpenTable();

    SumColumns({{QString::fromLatin1(RaporttiColumns::LUKU1), false}});
    const std::int64_t rows = VEKTable.RecordCount();
    // Guards the division when there are no payments; AverageDays then keeps the 0 set at the
    // start. Days of 5, -2 and 0 give 3 / 3 = 1.
    if (rows > 0)
        AverageDays = TotalOf(QString::fromLatin1(RaporttiColumns::LUKU1)) / static_cast<double>(rows);
    SortBy(ReportSort::ByInvoiceNumber);
    Ready = true;
    VEKTable.First();
}

} // namespace orvel
