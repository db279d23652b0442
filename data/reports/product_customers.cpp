#include "data/reports/product_customers.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/reports/report_row.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"

#include <QHash>

#include <deque>
#include <unordered_map>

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
    Ready = 0;
    Totals.fill(0);
    if (productId == 0)
        return;
    TVEK1Database* older = older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
    const std::unordered_map<std::int32_t, std::deque<COB1Myynrivi>> rowsOf = ProductRowsByList(older, productId);

    ReportCriteria period;
    period.DateFrom = dateFrom;
    period.DateTo = dateTo;
    const store::FilterExpr keyFilter = period.DateRangeCondition(QString::fromLatin1(SalesStageColumns::Laskupaiva));

    std::deque<DO3Raportti> lines;
    QHash<std::int32_t, std::size_t> lineOfCustomer;
    TDB1AMyyntila headers(older, true);
    COB1Myynkeyt key;
    COB1Myyntila header;
    DO3Raportti buffer;
    for (const char* table : {"MYYNSAAT", "MAKSETUT"}) {
        TDB1AMyynkeyt keys(older, true, QString::fromLatin1(table));
        if (!keyFilter.IsEmpty()) {
            keys.VEKTable->SetFilter(keyFilter);
            keys.VEKTable->SetFiltered(true);
        }
        for (keys.VEKTable->First(); !keys.VEKTable->Eof(); keys.VEKTable->Next()) {
            if (keys.ReadInto(&key) != 0)
                continue;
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
        keys.VEKTable->SetFiltered(false);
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
    Ready = 1;
    VEKTable.First();
}

} // namespace orvel
