#include "data/reports/product_customers.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/sql_names.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_query.h"
#include "data/reports/report_row.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/store_error.h"

#include <QHash>

#include <deque>

namespace orvel {

namespace {

// The columns of SelectProductInvoiceRows, in this order.
enum ProductInvoiceColumn {
    kToimasID,
    kLaskunumero,
    kLaskupaiva,
    kValuutta,
    kToimnimi,
    kRiveja,
    kMaara,
    kHinta,
    kAlennus,
    kOstohinta,
    kSisalvpros,
    kMaksalvpros,
    kKerroin,
    kKiermaksu,
};

// The product's rows on the invoices of the open receivables (MYYNSAAT) and
// then of the paid invoices (MAKSETUT) whose Laskupaiva lies in the period,
// each with its key row and document header: within a key table the key rows
// in its primary order (Index;Tilapaiva;Lista), each list's rows in row
// order, as the lines are numbered. One statement, so that the engine starts
// from the product's rows (its index) and seeks their key rows and headers,
// instead of a read of the rows, another of the keys and a seek per header.
void SelectProductInvoiceRows(ReportQuery& query, const store::Dialect& dialect, const ReportCriteria& period,
                              std::int32_t productId) {
    using K = SalesStageColumns;
    using R = MyynriviColumns;
    using M = MyyntilaColumns;
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto r = [](const char* column) { return SqlColumn(u"r", column); };
    QStringList conditions = InvoiceDateConditions(k(K::Laskupaiva), period, query.VEKQuery);
    conditions << QStringLiteral("%1 = :tuote").arg(r(R::Tuoteindex));
    query.VEKQuery.SetParam(QStringLiteral("tuote"), productId);
    const QStringList columns{k(K::ToimasID),
                              SqlColumn(u"h", M::Laskunumero),
                              SqlColumn(u"h", M::Laskupaiva),
                              SqlColumn(u"h", M::Valuutta),
                              SqlColumn(u"h", M::Toimnimi),
                              SqlColumn(u"h", M::Riveja),
                              r(R::Maara),
                              r(R::Hinta),
                              r(R::Alennus),
                              r(R::Ostohinta),
                              r(R::Sisalvpros),
                              r(R::Maksalvpros),
                              r(R::Kerroin),
                              r(R::Kiermaksu)};
    // The order's own columns come last, named for the ORDER BY of the union.
    const QString order =
        QStringLiteral("k.%1 AS x_index, %2 AS x_day, %3 AS x_list, %4 AS x_row")
            .arg(dialect.Quote(QString::fromLatin1(K::Index)), k(K::Tilapaiva), k(K::Lista), r(R::Rivi));
    QStringList selects;
    int stage = 0;
    for (const char* table : {"MYYNSAAT", "MAKSETUT"}) {
        selects << QStringLiteral("SELECT %1, %2 AS x_stage, %3 FROM {MYYNRIVI} r JOIN {%4} k ON %5 = %6 "
                                  "JOIN {MYYNTILA} h ON %7 = %5 WHERE %8")
                       .arg(columns.join(QStringLiteral(", ")))
                       .arg(stage++)
                       .arg(order, QLatin1String(table), k(K::Lista), r(R::Lista), SqlColumn(u"h", M::Myyntilista),
                            conditions.join(QStringLiteral(" AND ")));
    }
    query.VEKQuery.SQL << selects.join(QStringLiteral(" UNION ALL "))
                       << QStringLiteral("ORDER BY x_stage, x_index, x_day, x_list, x_row");
}

} // namespace

TDR3Tuoteasiakas::TDR3Tuoteasiakas(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), ChosenReportSort(ReportSort::ByName), older_(older) {}

void TDR3Tuoteasiakas::Build(const ReportCriteria& criteria) {
    Build(criteria.DateFrom, criteria.DateTo, criteria.Picks.empty() ? 0 : criteria.Picks.front().id);
}

void TDR3Tuoteasiakas::Build(int dateFrom, int dateTo, std::int32_t productId) {
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    if (productId == 0)
        return;
    TVEK1Database* older = older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
    ReportCriteria period;
    period.DateFrom = dateFrom;
    period.DateTo = dateTo;

    std::deque<DO3Raportti> lines;
    QHash<std::int32_t, std::size_t> lineOfCustomer;
    COB1Myynrivi row;
    DO3Raportti buffer;
    {
        ReportQuery query(older);
        SelectProductInvoiceRows(query, Database->Connection().dialect(), period, productId);
        query.VEKQuery.Open();
        for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next()) {
            const auto field = [&query](ProductInvoiceColumn column) { return query.VEKQuery.Fields(column); };
            row.Maara = field(kMaara).AsFloat();
            if (IsZeroAt(row.Maara, QuantityDecimals))
                continue;
            row.Hinta = field(kHinta).AsFloat();
            row.Alennus = field(kAlennus).AsString();
            row.Ostohinta = field(kOstohinta).AsFloat();
            row.Sisalvpros = static_cast<std::int16_t>(field(kSisalvpros).AsInteger());
            row.Maksalvpros = static_cast<std::int16_t>(field(kMaksalvpros).AsInteger());
            row.Kerroin = field(kKerroin).AsFloat();
            row.Kiermaksu = field(kKiermaksu).AsFloat();
            const std::int32_t customer = field(kToimasID).AsInteger();
            const auto flags = static_cast<std::int16_t>(field(kRiveja).AsInteger());
            buffer.Clear();
            buffer.LISTA = customer;
            buffer.RIVI = Summed ? 0 : static_cast<std::int32_t>(lines.size());
            buffer.LASKUNO = field(kLaskunumero).AsInteger();
            buffer.LASKUPAIVA = field(kLaskupaiva).AsDate();
            buffer.VALUUTTA = field(kValuutta).AsString();
            buffer.NIMI = field(kToimnimi).AsString();
            buffer.TEKSTI2 = row.Alennus;
            // The rate the row is taxed at, stored in tenths of a per cent.
            buffer.ALVOSUUS = row.Maksalvpros / 10.0;
            buffer.FillFromSalesRow(row, (flags & SalesHeaderFlags::kEuroPurchasePrices) != 0 ? 1 : 0);
            if (Summed) {
                const auto at = lineOfCustomer.constFind(customer);
                if (at != lineOfCustomer.constEnd()) {
                    lines[*at].AddToSummedSalesLine(buffer);
                    continue;
                }
                lineOfCustomer.insert(customer, lines.size());
            }
            lines.emplace_back().Assign(&buffer);
        }
        query.VEKQuery.Close();
    }

    OpenTable();
    VEKTable.SetBatchedAppends(true);
    for (DO3Raportti& line : lines) {
        if (AppendObject(&line) != 0)
            throw store::StoreError(
                store::ErrorCode::General,
                QStringLiteral("product customers: line %1/%2 not written").arg(line.LISTA).arg(line.RIVI));
    }
    VEKTable.SetBatchedAppends(false);
    SortBy(SortCode);
    Ready = true;
    VEKTable.First();
}

} // namespace orvel
