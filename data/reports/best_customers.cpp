#include "data/reports/best_customers.h"

#include "core/money.h"
#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_tables.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/reading_order_key.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_lines.h"
#include "data/reports/report_sort.h"
#include "data/reports/sales_document_amounts.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/value.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orvel {

namespace {

// The invoices of one key table (source 1 open, 2 paid) with their headers;
// a key row without a header is left out by the join. The key rows are read
// in their stored order (InvoiceKeyRowsFrom), so their headers are met in
// about list order; the order the running sums need is the window's own.
QString InvoicesOf(const ReportInsert& insert, const store::Dialect& dialect, const QString& keyTable, int source,
                   const QStringList& conditions) {
    using K = SalesStageColumns;
    using M = MyyntilaColumns;
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    QString sql = QStringLiteral("SELECT %1 AS x_party, %2 AS x_source, %3 AS x_index, %4 AS x_stage, %5 AS x_key, "
                                 "%6 AS x_number, %7 AS x_name, %8 FROM %9 JOIN {MYYNTILA} h ON %10 = %5")
                      .arg(k(K::LaskuasID), QString::number(source),
                           QStringLiteral("k.") + dialect.Quote(QString::fromLatin1(K::Index)), k(K::Tilapaiva),
                           k(K::Lista), k(K::Laskuasnum), h(M::Laskunimi), SalesDocumentAmountColumns(insert, u"h"),
                           InvoiceKeyRowsFrom(dialect, keyTable))
                      .arg(h(M::Myyntilista));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql;
}

// The columns of the invoices read, by position: the five keys of the
// order they are summed in first.
enum CustomerInvoiceColumn {
    kInvoiceParty,
    kInvoiceSource,
    kInvoiceIndex,
    kInvoiceStage,
    kInvoiceKey,
    kInvoiceNumber,
    kInvoiceName,
    kInvoiceRate,
    kInvoiceVatSum,
    kInvoiceSum,
    kInvoiceMarginSum
};

// An invoice read: its place in the order it is summed in (x_party,
// x_source, x_index, x_stage, x_key), its row among those read, and its sums.
struct CustomerInvoice {
    std::array<std::int64_t, 5> order{};
    int record = 0;
    double sum = 0;
    double margin = 0;
};

// The invoices of the query's open statement in the order they are summed in.
std::vector<CustomerInvoice> InvoicesInOrder(OlderQuery& query) {
    std::vector<CustomerInvoice> invoices;
    invoices.reserve(static_cast<std::size_t>(query.RecordCount()));
    for (query.First(); !query.Eof(); query.Next()) {
        CustomerInvoice& invoice = invoices.emplace_back();
        for (int i = kInvoiceParty; i <= kInvoiceKey; ++i)
            invoice.order[static_cast<std::size_t>(i)] = ReadingOrderKey(query.Fields(i).AsValue());
        invoice.record = query.RecNo();
        invoice.sum = query.Fields(kInvoiceSum).AsFloat();
        invoice.margin = query.Fields(kInvoiceMarginSum).AsFloat();
    }
    std::stable_sort(invoices.begin(), invoices.end(),
                     [](const CustomerInvoice& a, const CustomerInvoice& b) { return a.order < b.order; });
    return invoices;
}

} // namespace

int BestCustomersSortCode(int ranking, int direction) {
    switch (ranking) {
    case 0:
        return ReportSort::ByInvoiceSum + direction;
    case 1:
        return ReportSort::BySum(1) + direction;
    case 2:
        return ReportSort::BySum(2) + direction;
    default:
        return ReportSort::ByKey;
    }
}

TDR3Asiakparas::TDR3Asiakparas(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), ChosenReportSort(ReportSort::Descending(ReportSort::ByInvoiceSum)), older_(older) {}

void TDR3Asiakparas::Build(const ReportCriteria& criteria) {
    using K = SalesStageColumns;
    using A = AsiakasColumns;
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    TVEK1AFRQuery query(older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3(), nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
    const store::Dialect& dialect = Database->Connection().dialect();
    ReportInsert insert(dialect);

    QStringList conditions = InvoiceDateConditions(SqlColumn(u"k", K::Laskupaiva), criteria, query.VEKQuery);
    if (criteria.GroupFrom != 0 || criteria.GroupTo != 0) {
        QStringList group{SqlColumn(u"a", A::SIDOSID) + QStringLiteral(" = ") + SqlColumn(u"k", K::LaskuasID)};
        if (criteria.GroupFrom != 0) {
            group << SqlColumn(u"a", A::SIDOSLAJITUNNUS) + QStringLiteral(" >= :ryhmasta");
            query.VEKQuery.SetParam(QStringLiteral("ryhmasta"), criteria.GroupFrom);
        }
        if (criteria.GroupTo != 0) {
            group << SqlColumn(u"a", A::SIDOSLAJITUNNUS) + QStringLiteral(" <= :ryhmaan");
            query.VEKQuery.SetParam(QStringLiteral("ryhmaan"), criteria.GroupTo);
        }
        conditions
            << QStringLiteral("EXISTS (SELECT 1 FROM ASIAKAS a WHERE %1)").arg(group.join(QStringLiteral(" AND ")));
    }
    const QString invoices = QStringLiteral("%1 UNION ALL %2")
                                 .arg(InvoicesOf(insert, dialect, QStringLiteral("MYYNSAAT"), 1, conditions),
                                      InvoicesOf(insert, dialect, QStringLiteral("MAKSETUT"), 2, conditions));
    // The customer's line is summed invoice by invoice in the order the
    // invoices are met, and its margin per cent follows every addition that
    // leaves the sales not zero at cents: the invoices come unordered, with
    // the keys of that order, and are put in it here, which costs less than
    // the engine's sort of the whole rows.
    query.VEKQuery.SQL << QStringLiteral("SELECT d.x_party, d.x_source, d.x_index, d.x_stage, d.x_key, d.x_number, "
                                         "d.x_name, d.x_rate, d.x_vatsum, d.x_sum, d.x_marginsum FROM (%1) d")
                              .arg(SalesDocumentAmounts(insert, insert.Fenced(invoices)));
    query.VEKQuery.Open();
    ReportLines lines;
    DO3Raportti* line = nullptr;
    std::int64_t party = 0;
    for (const CustomerInvoice& invoice : InvoicesInOrder(query.VEKQuery)) {
        if (line == nullptr || invoice.order[kInvoiceParty] != party) {
            party = invoice.order[kInvoiceParty];
            // The customer's first invoice gives its number, name, rate and VAT.
            query.VEKQuery.MoveTo(invoice.record);
            DO3Raportti first;
            first.LISTA = query.VEKQuery.Fields(kInvoiceParty).AsInteger();
            first.LUKU2 = query.VEKQuery.Fields(kInvoiceNumber).AsInteger();
            first.NIMI = query.VEKQuery.Fields(kInvoiceName).AsString();
            first.VALUUTTA = QStringLiteral("EUR");
            first.LASKUTUSKURSSI = query.VEKQuery.Fields(kInvoiceRate).AsFloat();
            first.ALVOSUUS = query.VEKQuery.Fields(kInvoiceVatSum).AsFloat();
            line = &lines.Add(first);
        }
        line->LASKUSUMMA += invoice.sum;
        line->SUMMA1 += invoice.margin;
        if (!IsZeroAt(line->LASKUSUMMA, 2))
            line->SUMMA2 = line->SUMMA1 * 100.0 / std::fabs(line->LASKUSUMMA);
    }
    query.VEKQuery.Close();
    lines.WriteTo(*this);
    SortBy(SortCode);
    Ready = true;
    VEKTable.First();
}

std::vector<std::int32_t> TDR3Asiakparas::ListedCustomerNumbers() {
    std::vector<std::int32_t> numbers;
    if (!VEKTable.Active())
        return numbers;
    for (VEKTable.First(); !VEKTable.Eof(); VEKTable.Next())
        numbers.push_back(GetIntField(QStringLiteral("LUKU2")));
    VEKTable.First();
    return numbers;
}

} // namespace orvel
