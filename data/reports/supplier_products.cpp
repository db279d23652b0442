#include "data/reports/supplier_products.h"

#include "core/money.h"
#include "data/frames/sql_names.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_row_record.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/purchase_row_query.h"
#include "data/reports/report_query.h"
#include "data/reports/report_row.h"
#include "data/session.h"
#include "platform/store/store_error.h"

#include <QHash>
#include <QStringList>

#include <deque>

namespace orvel {

namespace {

// The lines of one build in the order they are first written, found again
// by their product id when the rows are summed per product.
struct SupplierProductLines {
    std::deque<DO3Raportti> lines;
    QHash<std::int32_t, std::size_t> byProduct;
};

// The columns of SelectSupplierInvoiceRows before the row's own.
enum SupplierInvoiceColumn { kKeyLista, kSisainenlasku, kLaskupaiva, kValuutta, kFirstRowColumn };

// The supplier's open (OSTOVELK) and then paid (OSTOMAKS) invoices whose
// invoice date lies in the period, each with its rows and the currency of its
// purchase order (null without one): within a stage the key rows in the
// table's primary order (OstotilaID;Tilapaiva;Lista), each list's rows in row
// order, as the lines are numbered and summed. One statement instead of a
// range of rows and a seek of the order for every key row.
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
    query.VEKQuery.SQL << selects.join(QStringLiteral(" UNION ALL "))
                       << QStringLiteral("ORDER BY x_stage, x_key, x_day, x_list, x_row");
}

} // namespace

int SupplierProductsSortCode(int sortChoice) {
    switch (sortChoice) {
    case 0:
        return 110;
    case 1:
        return 112;
    default:
        return -1;
    }
}

TDR3Toimtuote::TDR3Toimtuote(TVEK1Database* older, TVEK3Database* database) : TDR3Raportti(database), older_(older) {}

void TDR3Toimtuote::Build(const ReportCriteria& criteria) {
    const std::int32_t supplier = criteria.Picks.empty() ? 0 : criteria.Picks[0].id;
    const QString group = criteria.Picks.size() > 1 ? criteria.Picks[1].key : QString();
    Build(criteria, supplier, group);
}

void TDR3Toimtuote::Build(const ReportCriteria& criteria, std::int32_t supplierId, const QString& groupCode) {
    namespace Rows = SupplierProductRows;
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
    SupplierProductLines lines;
    std::int32_t lineNumber = 0;
    COB1Ostorivi row;
    {
        ReportQuery query(older);
        SelectSupplierInvoiceRows(query, criteria, supplierId);
        query.VEKQuery.Open();
        for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next()) {
            ReadPurchaseRowQueryColumns(query.VEKQuery, kFirstRowColumn, row);
            if (!group.isEmpty() && row.Ryhma.toUpper() != group)
                continue;
            if (IsZeroAt(row.Maara, 2) || (!allRows && row.TuoteID == 0))
                continue;
            DO3Raportti line(row.TuoteID);
            // A row without a product is told apart by a running number;
            // summed, every such row looks for the line of product 0.
            if (allRows && line.LISTA == 0)
                line.LISTA = lineNumber++;
            if (!summed)
                line.RIVI = lineNumber++;
            line.LASKUNO = query.VEKQuery.Fields(kSisainenlasku).AsInteger();
            line.LASKUPAIVA = query.VEKQuery.Fields(kLaskupaiva).AsDate();
            line.NIMI = row.Tuotenumero;
            line.TEKSTI1 = row.Tuotenimi;
            line.TEKSTI2 = row.Alennus;
            line.FillFromPurchaseRow(row);
            line.SUMMA6 = row.Hyvalvpros;
            Total += line.SUMMA4;

            if (summed) {
                const auto at = lines.byProduct.constFind(row.TuoteID);
                if (at != lines.byProduct.constEnd()) {
                    DO3Raportti& sum = lines.lines[*at];
                    sum.AddAmounts(&line, AddSumma1 | AddSumma4);
                    if (!IsZeroAt(sum.SUMMA1, 2))
                        sum.SUMMA3 = sum.SUMMA4 / sum.SUMMA1;
                    continue;
                }
                lines.byProduct.insert(row.TuoteID, lines.lines.size());
            }
            // Empty when the order is not found.
            line.VALUUTTA = query.VEKQuery.Fields(kValuutta).AsString();
            lines.lines.emplace_back().Assign(&line);
        }
        query.VEKQuery.Close();
    }

    OpenTable();
    VEKTable.SetBatchedAppends(true);
    for (DO3Raportti& line : lines.lines) {
        if (AppendObject(&line) != 0)
            throw store::StoreError(
                store::ErrorCode::General,
                QStringLiteral("supplier products: line %1/%2 not written").arg(line.LISTA).arg(line.RIVI));
    }
    VEKTable.SetBatchedAppends(false);
    SortBy(SortCode);
    Ready = true;
    VEKTable.First();
}

} // namespace orvel
