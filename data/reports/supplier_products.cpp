#include "data/reports/supplier_products.h"

#include "core/money.h"
#include "data/frames/sql_names.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_row_record.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/purchase_row_query.h"
#include "data/reports/report_line_values.h"
#include "data/reports/report_query.h"
#include "data/reports/report_row.h"
#include "data/reports/report_sort.h"
#include "data/session.h"
#include "platform/store/connection.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

namespace orvel {

namespace {

// The columns of SelectSupplierInvoiceRows before the row's own.
enum SupplierInvoiceColumn { kKeyLista, kSisainenlasku, kLaskupaiva, kValuutta, kFirstRowColumn };

// The supplier's open (OSTOVELK) and then paid (OSTOMAKS) invoices whose
// invoice date lies in the period, each with its rows and the currency of its
// purchase order (null without one). One statement instead of a
// range of rows and a seek of the order for every key row. Unordered: the
// few rows are put in order here, which costs less than the engine's sort of
// the wide rows.
void SelectSupplierInvoiceRows(ReportQuery& query, const ReportCriteria& criteria, std::int32_t supplierId) {
    using K = PurchaseStageColumns;
    using R = OstoriviColumns;
    using O = OstotilaColumns;
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    QStringList conditions = InvoiceDateConditions(k(K::Laskupaiva), criteria, query.VEKQuery);
    conditions << QStringLiteral("%1 = :toimittaja").arg(k(K::ToimitusID));
    query.VEKQuery.SetParam(QStringLiteral("toimittaja"), supplierId);
    // The order's own columns come last, named for the ORDER BY of the union.
    const QString order = QStringLiteral("%1 AS x_key, %2 AS x_day, %3 AS x_row")
                              .arg(k(K::OstotilaID), k(K::Tilapaiva), SqlColumn(u"r", R::Ostorivi));
    QStringList selects;
    int stage = 0;
    for (const int state : {PurchaseState::kPayable, PurchaseState::kPaid}) {
        // The order is joined before the rows, so that it is sought once per
        // key row rather than once per row.
        selects << QStringLiteral("SELECT %1 AS x_list, %2, %3, %4, %5, %6 AS x_stage FROM {%7} k LEFT JOIN "
                                  "{OSTOTILA} o ON %9 = %1 JOIN {OSTORIVI} r ON %8 = %1 WHERE ")
                           .arg(k(K::Lista), SqlColumnList({K::Sisainenlasku, K::Laskupaiva}, u"k"),
                                SqlColumn(u"o", O::Valuutta), PurchaseRowQueryColumns(u"r"), order)
                           .arg(stage++)
                           .arg(PurchaseStageTableName(state), SqlColumn(u"r", R::Ostolista),
                                SqlColumn(u"o", O::Ostolista)) +
                       conditions.join(QStringLiteral(" AND "));
    }
    query.VEKQuery.SQL << selects.join(QStringLiteral(" UNION ALL "));
}

// A counted row of SelectSupplierInvoiceRows as its own line, with its place
// in the order the lines are numbered and summed in: stage by stage, the key
// rows in the table's primary order (OstotilaID;Tilapaiva;Lista), each list's
// rows in row order.
struct InvoiceRow {
    std::array<std::int64_t, 5> order{};
    std::int32_t product = 0;
    DO3Raportti line;
};

// The columns a product line sets.
constexpr std::array<const char*, 13> kProductLineColumns{"LISTA",   "RIVI",    "LASKUNO", "LASKUPAIVA", "SUMMA1",
                                                          "SUMMA2",  "SUMMA3",  "SUMMA4",  "SUMMA6",     "NIMI",
                                                          "TEKSTI1", "TEKSTI2", "VALUUTTA"};

} // namespace

int SupplierProductsSortCode(int sortChoice) {
    switch (sortChoice) {
    case 0:
        return ReportSort::ByName;
    case 1:
        return ReportSort::ByText1;
    default:
        return ReportSort::ByKey;
    }
}

TDR3Toimtuote::TDR3Toimtuote(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), ChosenReportSort(ReportSort::ByName), older_(older) {}

void TDR3Toimtuote::Build(const ReportCriteria& criteria) {
    const std::int32_t supplier = criteria.Picks.empty() ? 0 : criteria.Picks[0].id;
    const QString group = criteria.Picks.size() > 1 ? criteria.Picks[1].key : QString();
    Build(criteria, supplier, group);
}

void TDR3Toimtuote::Build(const ReportCriteria& criteria, std::int32_t supplierId, const QString& groupCode) {
    namespace Rows = SupplierProductRows;
    // The rows read and the lines written under one read lock of the files,
    // not one taken and dropped by each statement; the lines then go in as
    // one transaction of the work table, not one each.
    const store::SharedRead together(&Database->Connection());
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    Total = 0;
    if (supplierId == 0)
        return;
    TVEK1Database* older = older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
    const QString group = groupCode.toUpper();
    const bool summed = RowChoice == Rows::kStockProducts || RowChoice == Rows::kAllProducts;
    const bool allRows = RowChoice == Rows::kAllRows || RowChoice == Rows::kAllProducts;
    std::deque<InvoiceRow> rows;
    {
        COB1Ostorivi row;
        ReportQuery query(older);
        SelectSupplierInvoiceRows(query, criteria, supplierId);
        query.VEKQuery.Open();
        const auto integer = [&query](int column) -> std::int64_t { return query.VEKQuery.Fields(column).AsInteger(); };
        // The columns of the order after the row's own.
        constexpr int kOrderColumn = kFirstRowColumn + PurchaseRowQueryColumnCount;
        for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next()) {
            ReadPurchaseRowQueryColumns(query.VEKQuery, kFirstRowColumn, row);
            if (!group.isEmpty() && row.Ryhma.toUpper() != group)
                continue;
            if (IsZeroAt(row.Maara, 2) || (!allRows && row.TuoteID == 0))
                continue;
            InvoiceRow& read = rows.emplace_back();
            read.order = {integer(kOrderColumn + 3), integer(kOrderColumn), integer(kOrderColumn + 1),
                          integer(kKeyLista), integer(kOrderColumn + 2)};
            read.product = row.TuoteID;
            DO3Raportti& line = read.line;
            line.LISTA = row.TuoteID;
            line.LASKUNO = query.VEKQuery.Fields(kSisainenlasku).AsInteger();
            line.LASKUPAIVA = query.VEKQuery.Fields(kLaskupaiva).AsDate();
            line.NIMI = row.Tuotenumero;
            line.TEKSTI1 = row.Tuotenimi;
            line.TEKSTI2 = row.Alennus;
            line.FillFromPurchaseRow(row);
            line.SUMMA6 = row.Hyvalvpros;
            // Empty when the order is not found.
            line.VALUUTTA = query.VEKQuery.Fields(kValuutta).AsString();
        }
        query.VEKQuery.Close();
    }
    std::vector<InvoiceRow*> sorted;
    sorted.reserve(rows.size());
    for (InvoiceRow& read : rows)
        sorted.push_back(&read);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const InvoiceRow* a, const InvoiceRow* b) { return a->order < b->order; });

    std::vector<const DO3Raportti*> lines;
    QHash<std::int32_t, DO3Raportti*> byProduct;
    std::int32_t lineNumber = 0;
    for (InvoiceRow* read : sorted) {
        DO3Raportti& line = read->line;
        // A row without a product is told apart by a running number;
        // summed, every such row looks for the line of product 0.
        if (allRows && line.LISTA == 0)
            line.LISTA = lineNumber++;
        if (!summed)
            line.RIVI = lineNumber++;
        Total += line.SUMMA4;
        if (summed) {
            const auto at = byProduct.constFind(read->product);
            if (at != byProduct.constEnd()) {
                DO3Raportti& sum = **at;
                sum.AddToSummedPurchaseLine(line);
                continue;
            }
            byProduct.insert(read->product, &line);
        }
        lines.push_back(&line);
    }
    InsertReportLines(*this, kProductLineColumns, lines.size(), [&lines](std::size_t at, ReportLineValues& values) {
        const DO3Raportti& line = *lines[at];
        values << line.LISTA << line.RIVI << line.LASKUNO << line.LASKUPAIVA << line.SUMMA1 << line.SUMMA2
               << line.SUMMA3 << line.SUMMA4 << line.SUMMA6 << line.NIMI << line.TEKSTI1 << line.TEKSTI2
               << line.VALUUTTA;
    });
    SortBy(SortCode);
    Ready = true;
    VEKTable.First();
}

} // namespace orvel
