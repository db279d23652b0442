#include "data/reports/best_products.h"

#include "core/money.h"
#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/reports/invoiced_lists.h"
#include "data/reports/report_row.h"
#include "data/reports/report_sort.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/driver.h"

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

// The columns of SalesRowsOfPeriod by position: the amounts first, then the
// texts, which only a product's first row reads.
enum RowColumn {
    kList,
    kProduct,
    kQuantity,
    kPrice,
    kDiscount,
    kCost,
    kVat,
    kMultiplier,
    kFee,
    kNumber,
    kName,
    kGroup
};

// The sales rows with a product id dated (Paiva) from the first bound day
// (to the second, with an end), in the rows' key order (Lista;Rivi): one
// statement that reads only what a line takes, instead of a table cursor
// fetching every column of every row page by page.
QString SalesRowsOfPeriod(const store::Dialect& dialect, TVEK1Database* older, bool withEnd) {
    using R = MyynriviColumns;
    const QString table =
        dialect.Table(older->VEKSession()->AliasSchema(WorkstationGroup().SalesAlias), QStringLiteral("MYYNRIVI"));
    const QString day = QLatin1String(R::Paiva);
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 <> 0 AND %4 >= ?")
            .arg(SqlColumnList({R::Lista, R::Tuoteindex, R::Maara, R::Hinta, R::Alennus, R::Ostohinta, R::Sisalvpros,
                                R::Kerroin, R::Kiermaksu, R::Tuotenumero, R::Tuotenimi, R::Ryhma}),
                 table, QLatin1String(R::Tuoteindex), day);
    if (withEnd)
        sql += QStringLiteral(" AND %1 <= ?").arg(day);
    return sql + QStringLiteral(" ORDER BY %1, %2")
                     .arg(dialect.OrderTerm(QLatin1String(R::Lista), false),
                          dialect.OrderTerm(QLatin1String(R::Rivi), false));
}

// What FillFromSalesRow reads of the current row (and its product id), as
// the table module's fields convert them.
void ReadAmounts(const store::Statement& rows, COB1Myynrivi& row) {
    row.Tuoteindex = static_cast<std::int32_t>(rows.Column(kProduct).ToInt());
    row.Maara = rows.Column(kQuantity).ToDouble();
    row.Hinta = rows.Column(kPrice).ToDouble();
    row.Alennus = rows.Column(kDiscount).ToString();
    row.Ostohinta = rows.Column(kCost).ToDouble();
    row.Sisalvpros = static_cast<std::int16_t>(static_cast<std::int32_t>(rows.Column(kVat).ToInt()));
    row.Kerroin = rows.Column(kMultiplier).ToDouble();
    row.Kiermaksu = rows.Column(kFee).ToDouble();
}

} // namespace

int BestProductsSortCode(int ranking, int direction) {
    switch (ranking) {
    case 0:
        return ReportSort::BySum(4) + direction;
    case 1:
        return ReportSort::BySum(5) + direction;
    case 2:
        return ReportSort::BySum(6) + direction;
    case 3:
        return ReportSort::BySum(1) + direction;
    case 4:
        return ReportSort::ByText3;
    default:
        return ReportSort::ByKey;
    }
}

TDR3Tuoteparas::TDR3Tuoteparas(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), ChosenReportSort(ReportSort::Descending(ReportSort::BySum(4))), older_(older) {}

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
    store::Connection& connection = older->VEKSession()->Connection();
    store::StatementLease rows =
        connection.Prepare(SalesRowsOfPeriod(connection.dialect(), older, criteria.DateTo != 0));
    rows.BindAll(criteria.DateTo != 0 ? store::Params{criteria.DateFrom, criteria.DateTo}
                                      : store::Params{criteria.DateFrom});
    COB1Myynrivi row;
    while (rows->Step()) {
        const auto list = invoiced.constFind(static_cast<std::int32_t>(rows->Column(kList).ToInt()));
        if (list == invoiced.constEnd())
            continue;
        ReadAmounts(*rows, row);
        DO3Raportti buffer;
        buffer.FillFromSalesRow(row, *list);
        const auto at = lineOf.constFind(row.Tuoteindex);
        if (at == lineOf.constEnd()) {
            buffer.LISTA = row.Tuoteindex;
            buffer.NIMI = rows->Column(kNumber).ToString();
            buffer.TEKSTI1 = rows->Column(kName).ToString();
            buffer.TEKSTI3 = rows->Column(kGroup).ToString();
            buffer.VALUUTTA = QStringLiteral("EUR");
            SetMarginPercent(buffer);
            lineOf.insert(row.Tuoteindex, lines.size());
            lines.emplace_back().Assign(&buffer);
            continue;
        }
        DO3Raportti& line = lines[*at];
        line.AddAmounts(&buffer, AddSumma1 | AddSumma4 | AddSumma5);
        SetMarginPercent(line);
    }
    rows->Reset();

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
