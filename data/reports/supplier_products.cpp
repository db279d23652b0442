#include "data/reports/supplier_products.h"

#include "core/money.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/report_row.h"
#include "data/session.h"
#include "platform/store/connection.h"

#include <QHash>

#include <deque>
#include <optional>

namespace orvel {

namespace {

// The lines of one build in the order they are first written, found again
// by their product id when the rows are summed per product.
struct SupplierProductLines {
    std::deque<DO3Raportti> lines;
    QHash<std::int32_t, std::size_t> byProduct;
};

// The currency of each purchase order met, read once per order.
class SupplierOrderCurrencies {
public:
    explicit SupplierOrderCurrencies(TVEK1Database* older) : headers_(older, true) {}

    // "" when the order is not found.
    QString Of(std::int32_t orderList) {
        const auto known = currencies_.constFind(orderList);
        if (known != currencies_.constEnd())
            return *known;
        QString currency;
        COB1Ostotila header;
        if (headers_.GotoId(orderList) && headers_.ReadInto(&header) == 0)
            currency = header.Valuutta;
        currencies_.insert(orderList, currency);
        return currency;
    }

private:
    TDB1AOstotila headers_;
    QHash<std::int32_t, QString> currencies_;
};

store::FilterExpr SupplierInvoiceFilter(const ReportCriteria& criteria, std::int32_t supplierId) {
    std::vector<store::FilterExpr> parts{store::FilterExpr::Where(QString::fromLatin1(PurchaseStageColumns::ToimitusID),
                                                                  store::CompareOp::Equal, store::Value(supplierId))};
    store::FilterExpr period = criteria.DateRangeCondition(QString::fromLatin1(PurchaseStageColumns::Laskupaiva));
    if (!period.IsEmpty())
        parts.push_back(std::move(period));
    return store::FilterExpr::And(std::move(parts));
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
    SupplierOrderCurrencies currencies(older);
    TDB1AOstorivi rows(older, true);
    std::int32_t lineNumber = 0;
    // Every key row opens a range of rows and may seek its order: under one
    // read lock of the files, not one taken and dropped by every statement.
    std::optional<store::SharedRead> together;
    together.emplace(rows.VEKTable->connection());

    for (const int stage : {PurchaseState::kPayable, PurchaseState::kPaid}) {
        TDB1AOstokeyt keys(older, true, PurchaseStageTableName(stage));
        keys.VEKTable->SetFilter(SupplierInvoiceFilter(criteria, supplierId));
        keys.VEKTable->SetFiltered(true);
        COB1Ostokeyt key;
        COB1Ostorivi row;
        for (keys.VEKTable->First(); !keys.VEKTable->Eof(); keys.VEKTable->Next()) {
            if (keys.ReadInto(&key) != 0)
                continue;
            rows.SetRangeInt(key.Lista);
            for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
                if (rows.ReadInto(&row) != 0)
                    continue;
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
                line.LASKUNO = key.Sisainenlasku;
                line.LASKUPAIVA = key.Laskupaiva;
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
                line.VALUUTTA = currencies.Of(key.Lista);
                lines.lines.emplace_back().Assign(&line);
            }
        }
        keys.VEKTable->SetFiltered(false);
    }
    together.reset();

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
