#include "data/reports/recycling_fees.h"

#include "core/money.h"
#include "data/reports/report_row.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/filter.h"

#include <QHash>
#include <QSet>

#include <deque>
#include <optional>
#include <vector>

namespace orvel {

namespace {

// The lists that have a key row in the open or the paid invoices.
QSet<std::int32_t> RecyclingFeeInvoicedLists(TVEK1Database* older) {
    QSet<std::int32_t> lists;
    TDB1AMyynsaat open(older, true);
    TDB1AMyynmaks paid(older, true);
    for (TDB1AMyynkeyt* keys : {static_cast<TDB1AMyynkeyt*>(&open), static_cast<TDB1AMyynkeyt*>(&paid)}) {
        for (keys->VEKTable->First(); !keys->VEKTable->Eof(); keys->VEKTable->Next())
            lists.insert(keys->GetIntField(QString::fromLatin1(SalesStageColumns::Lista)));
    }
    return lists;
}

} // namespace

TDR3Kiermaksu::TDR3Kiermaksu(TVEK1Database* older, TVEK3Database* database) : TDR3Raportti(database), older_(older) {}

void TDR3Kiermaksu::Build(const ReportCriteria& criteria) {
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    FeeTotal = 0;
    if (criteria.HasDateRange() == 0)
        return;
    TVEK1Database* older = older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
    std::optional<store::SharedRead> together;
    together.emplace(&Database->Connection());
    const QSet<std::int32_t> invoiced = RecyclingFeeInvoicedLists(older);

    std::deque<DO3Raportti> lines;
    QHash<std::int32_t, std::size_t> lineOf;
    TDB1AMyynrivi rows(older, true);
    // The engine leaves out the rows without a product or without a fee
    // (a margin wider than a cent's rounding: the check below decides), so
    // only the few with one are read in full.
    const QString feeField = QStringLiteral("Kiermaksu");
    std::vector<store::FilterExpr> parts{
        store::FilterExpr::Where(QStringLiteral("Tuoteindex"), store::CompareOp::NotEqual, store::Value(0)),
        store::FilterExpr::Or({store::FilterExpr::Where(feeField, store::CompareOp::GreaterEqual, store::Value(0.004)),
                               store::FilterExpr::Where(feeField, store::CompareOp::LessEqual, store::Value(-0.004))})};
    if (store::FilterExpr period = criteria.DateRangeCondition(QStringLiteral("Paiva")); !period.IsEmpty())
        parts.push_back(std::move(period));
    rows.VEKTable->SetFilter(store::FilterExpr::And(std::move(parts)));
    rows.VEKTable->SetFiltered(true);
    COB1Myynrivi row;
    for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
        if (rows.ReadInto(&row) != 0 || !invoiced.contains(row.Lista))
            continue;
        if (row.Tuoteindex == 0 || IsZeroAt(row.Kiermaksu, 2))
            continue;
        const double fees = row.Maara * row.Kiermaksu;
        FeeTotal += fees;
        const auto at = lineOf.constFind(row.Tuoteindex);
        if (at != lineOf.constEnd()) {
            lines[*at].SUMMA1 += row.Maara;
            lines[*at].SUMMA2 += fees;
            continue;
        }
        DO3Raportti& line = lines.emplace_back(row.Tuoteindex);
        line.NIMI = row.Tuotenumero;
        line.TEKSTI1 = row.Tuotenimi;
        line.SUMMA1 = row.Maara;
        line.SUMMA2 = fees;
        line.VALUUTTA = QStringLiteral("EUR");
        lineOf.insert(row.Tuoteindex, lines.size() - 1);
    }
    rows.VEKTable->SetFiltered(false);
    together.reset();

    OpenTable();
    VEKTable.SetBatchedAppends(true);
    for (DO3Raportti& line : lines) {
        if (AppendObject(&line) != 0)
            throw store::StoreError(store::ErrorCode::General,
                                    QStringLiteral("recycling fees: line of product %1 not written").arg(line.LISTA));
    }
    VEKTable.SetBatchedAppends(false);
    SortBy(110);
    Ready = true;
    VEKTable.First();
}

} // namespace orvel
