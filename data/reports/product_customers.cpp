#include "data/reports/product_customers.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_query.h"
#include "data/reports/report_row.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

#include <QHash>

#include <deque>
#include <unordered_map>
#include <vector>

namespace orvel {

namespace {

// The rows of the product that count, by list, each list's rows in row order.
std::unordered_map<std::int32_t, std::deque<COB1Myynrivi>> ProductRowsByList(TVEK1Database* older,
                                                                             std::int32_t productId) {
    std::unordered_map<std::int32_t, std::deque<COB1Myynrivi>> byList;
    TDB1AMyynrivi rows(older, true);
    rows.VEKTable->SetFilter(
        store::FilterExpr::Where(QString::fromLatin1(MyynriviColumns::Tuoteindex), store::CompareOp::Equal, productId));
    rows.VEKTable->SetFiltered(true);
    COB1Myynrivi row;
    for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
        if (rows.ReadInto(&row) != 0 || row.Tuoteindex != productId || IsZeroAt(row.Maara, QuantityDecimals))
            continue;
        byList[row.Lista].emplace_back().Assign(&row);
    }
    rows.VEKTable->SetFiltered(false);
    return byList;
}

// A key row of an invoice that carries the product.
struct ProductInvoiceKey {
    std::int32_t Lista;
    std::int32_t ToimasID;
};

// The key rows of the table whose Laskupaiva lies in the period and whose
// invoice has a row of the product, in the table's primary order
// (Index;Tilapaiva;Lista); only these invoices are read further. The lists of
// the product's rows are chosen once (IN), not sought again for every key row.
std::vector<ProductInvoiceKey> ProductInvoiceKeys(TVEK1Database* older, const store::Dialect& dialect,
                                                  const char* table, const ReportCriteria& period,
                                                  std::int32_t productId) {
    using K = SalesStageColumns;
    using R = MyynriviColumns;
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto r = [](const char* column) { return SqlColumn(u"r", column); };
    TVEK1AFRQuery query(older, nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
    QStringList conditions = InvoiceDateConditions(k(K::Laskupaiva), period, query.VEKQuery);
    conditions << QStringLiteral("%1 IN (SELECT %2 FROM {MYYNRIVI} r WHERE %3 = :tuote)")
                      .arg(k(K::Lista), r(R::Lista), r(R::Tuoteindex));
    query.VEKQuery.SetParam(QStringLiteral("tuote"), productId);
    query.VEKQuery.SQL << QStringLiteral("SELECT %1, %2 FROM {%3} k WHERE %4 ORDER BY k.%5, %6, %1")
                              .arg(k(K::Lista), k(K::ToimasID), QLatin1String(table),
                                   conditions.join(QStringLiteral(" AND ")),
                                   dialect.Quote(QString::fromLatin1(K::Index)), k(K::Tilapaiva));
    query.VEKQuery.Open();
    std::vector<ProductInvoiceKey> keys;
    for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next())
        keys.push_back({static_cast<std::int32_t>(query.VEKQuery.Fields(0).AsInteger()),
                        static_cast<std::int32_t>(query.VEKQuery.Fields(1).AsInteger())});
    query.VEKQuery.Close();
    return keys;
}

// Adds one row's amounts to the customer's summed line.
void AddToCustomerLine(DO3Raportti& line, const DO3Raportti& row) {
    line.AddAmounts(&row, AddSumma1 | AddSumma4 | AddSumma5);
    if (!IsZeroAt(line.SUMMA1, 2))
        line.SUMMA2 = line.SUMMA4 / line.SUMMA1;
    line.SUMMA3 = line.SUMMA2;
    if (!IsZeroAt(line.SUMMA4, 2))
        line.SUMMA6 = line.SUMMA5 / line.SUMMA4 * 100;
}

} // namespace

TDR3Tuoteasiakas::TDR3Tuoteasiakas(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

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
    const std::unordered_map<std::int32_t, std::deque<COB1Myynrivi>> rowsOf = ProductRowsByList(older, productId);

    ReportCriteria period;
    period.DateFrom = dateFrom;
    period.DateTo = dateTo;
    const store::Dialect& dialect = Database->Connection().dialect();

    std::deque<DO3Raportti> lines;
    QHash<std::int32_t, std::size_t> lineOfCustomer;
    TDB1AMyyntila headers(older, true);
    COB1Myyntila header;
    DO3Raportti buffer;
    for (const char* table : {"MYYNSAAT", "MAKSETUT"}) {
        for (const ProductInvoiceKey& key : ProductInvoiceKeys(older, dialect, table, period, productId)) {
            const auto rows = rowsOf.find(key.Lista);
            if (rows == rowsOf.end())
                continue;
            if (!headers.GotoId(key.Lista) || headers.ReadInto(&header) != 0)
                continue;
            for (const COB1Myynrivi& row : rows->second) {
                buffer.Clear();
                buffer.LISTA = key.ToimasID;
                buffer.RIVI = Summed ? 0 : static_cast<std::int32_t>(lines.size());
                buffer.LASKUNO = header.Laskunumero;
                buffer.LASKUPAIVA = header.Laskupaiva;
                buffer.VALUUTTA = header.Valuutta;
                buffer.NIMI = header.Toimnimi;
                buffer.TEKSTI2 = row.Alennus;
                // The rate the row is taxed at, stored in tenths of a per cent.
                buffer.ALVOSUUS = row.Maksalvpros / 10.0;
                buffer.FillFromSalesRow(row, header.EuroPurchasePrices);
                if (Summed) {
                    const auto at = lineOfCustomer.constFind(key.ToimasID);
                    if (at != lineOfCustomer.constEnd()) {
                        AddToCustomerLine(lines[*at], buffer);
                        continue;
                    }
                    lineOfCustomer.insert(key.ToimasID, lines.size());
                }
                lines.emplace_back().Assign(&buffer);
            }
        }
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
