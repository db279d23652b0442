#include "data/reports/best_products.h"

#include "core/money.h"
#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/reports/invoiced_lists.h"
#include "data/reports/report_row.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"

#include <QHash>

#include <cmath>
#include <deque>

namespace orvel {

namespace {

// SUMMA6 of a line whose sales are not zero at cents.
void SetMarginPercent(DO3Raportti& line) {
    if (!IsZeroAt(line.SUMMA4, 2))
        line.SUMMA6 = line.SUMMA5 / std::fabs(line.SUMMA4) * 100;
}

} // namespace

int BestProductsSortCode(int ranking, int direction) {
    switch (ranking) {
    case 0:
        return 206 + direction;
    case 1:
        return 208 + direction;
    case 2:
        return 210 + direction;
    case 3:
        return 200 + direction;
    case 4:
        return 116;
    default:
        return -1;
    }
}

TDR3Tuoteparas::TDR3Tuoteparas(TVEK1Database* older, TVEK3Database* database) : TDR3Raportti(database), older_(older) {}

void TDR3Tuoteparas::Build(const ReportCriteria& criteria) {
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    if (criteria.DateFrom == 0)
        return;
    TVEK1Database* older = older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
    const QHash<std::int32_t, std::uint16_t> invoiced = InvoicedListsWithEuroCost(older, InvoicedListsFirst::Open);

    // The lines in the order their products are first met.
    std::deque<DO3Raportti> lines;
    QHash<std::int32_t, std::size_t> lineOf;
    TDB1AMyynrivi rows(older, true);
    rows.VEKTable->SetFilter(criteria.DateRangeCondition(QStringLiteral("Paiva")));
    rows.VEKTable->SetFiltered(true);
    COB1Myynrivi row;
    for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
        if (rows.ReadInto(&row) != 0 || row.Tuoteindex == 0)
            continue;
        const auto list = invoiced.constFind(row.Lista);
        if (list == invoiced.constEnd())
            continue;
        DO3Raportti buffer;
        buffer.LISTA = row.Tuoteindex;
        buffer.NIMI = row.Tuotenumero;
        buffer.TEKSTI1 = row.Tuotenimi;
        buffer.TEKSTI3 = row.Ryhma;
        buffer.VALUUTTA = QStringLiteral("EUR");
        buffer.FillFromSalesRow(row, *list);
        const auto at = lineOf.constFind(row.Tuoteindex);
        if (at == lineOf.constEnd()) {
            SetMarginPercent(buffer);
            lineOf.insert(row.Tuoteindex, lines.size());
            lines.emplace_back().Assign(&buffer);
            continue;
        }
        DO3Raportti& line = lines[*at];
        line.AddAmounts(&buffer, AddSumma1 | AddSumma4 | AddSumma5);
        SetMarginPercent(line);
    }
    rows.VEKTable->SetFiltered(false);

    OpenTable();
    VEKTable.SetBatchedAppends(true);
    for (DO3Raportti& line : lines) {
        if (AppendObject(&line) != 0)
            throw store::StoreError(store::ErrorCode::General,
                                    QStringLiteral("best products: line of product %1 not written").arg(line.LISTA));
    }
    VEKTable.SetBatchedAppends(false);
    SortBy(SortCode);
    Ready = true;
    VEKTable.First();
}

} // namespace orvel
