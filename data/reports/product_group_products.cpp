/*
 * Adds up the invoiced sales rows of one product group, one line per product. The criteria form of
 * Build turns the picked key into a group code and passes it to the dated form, which loads the
 * lists that count as invoices, then goes once through the filtered sales rows and merges them in
 * memory. The work table is written only after that pass, then sorted. Ready turns true last, so a
 * build that stops early leaves it false.
 */
#include "data/reports/product_group_products.h"

#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/reports/invoiced_lists.h"
#include "data/reports/report_row.h"
#include "data/reports/report_sort.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"

#include <QHash>

#include <deque>

namespace orvel {

TDR3Tuoteryhtuo::TDR3Tuoteryhtuo(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

TVEK1Database* TDR3Tuoteryhtuo::Older() const {
    return older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
}

QString TDR3Tuoteryhtuo::GroupCodeOf(const QString& ryhmaindex) {
    TDB1ATuoteryhma groups(Older(), false);
    if (groups.CreateTableIfMissing() != 0)
        return ryhmaindex;
    groups.OpenTable();
    COB1Tuoteryhma group;
    // The seek must succeed before the read, since ReadInto takes the record the table stands on.
    if (!groups.GotoKeyText(ryhmaindex) || groups.ReadInto(&group) != 0)
        return ryhmaindex;
    return group.Ryhma;
}

void TDR3Tuoteryhtuo::Build(const ReportCriteria& criteria) {
    const QString key = criteria.Picks.empty() ? QString() : criteria.Picks.front().key;
    Build(criteria.DateFrom, criteria.DateTo, key.isEmpty() ? QString() : GroupCodeOf(key));
}

void TDR3Tuoteryhtuo::Build(int dateFrom, int dateTo, const QString& groupCode) {
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    // The work table is already emptied here, so such a call leaves no lines of an earlier build.
    // A zero dateTo does not stop the build.
    if (dateFrom == 0 || groupCode.isEmpty())
        return;
    TVEK1Database* older = Older();
    const QHash<std::int32_t, std::uint16_t> invoiced = InvoicedListsWithEuroCost(older, InvoicedListsFirst::Paid);

    ReportCriteria period;
    period.DateFrom = dateFrom;
    period.DateTo = dateTo;
    const store::FilterExpr rowFilter = store::FilterExpr::And(
        {period.DateRangeCondition(QString::fromLatin1(MyynriviColumns::Paiva)),
         store::FilterExpr::Where(QString::fromLatin1(MyynriviColumns::Ryhma), store::CompareOp::Equal, groupCode)});

    // The lines in the order their products are first met.
    std::deque<DO3Raportti> lines;
    // Product id to position in lines; the positions hold because lines only grows at its end
    // until the scan is over.
    QHash<std::int32_t, std::size_t> lineOf;
    TDB1AMyynrivi rows(older, true);
    rows.VEKTable->SetFilter(rowFilter);
    rows.VEKTable->SetFiltered(true);
    COB1Myynrivi row;
    DO3Raportti buffer;
    for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
        if (rows.ReadInto(&row) != 0)
            continue;
        const auto list = invoiced.constFind(row.Lista);
        if (list == invoiced.constEnd())
            continue;
        buffer.Clear();
        buffer.FillFromSalesRow(row, *list);
        buffer.LISTA = row.Tuoteindex;
        const auto at = lineOf.constFind(row.Tuoteindex);
        if (at != lineOf.constEnd()) {
            // Two rows of 2 and 3 pieces with net sales 10 and 20 give SUMMA1 5 and SUMMA4 30,
            // while SUMMA2 and the texts stay those of the first row.
            lines[*at].AddAmounts(&buffer, AddSumma1 | AddSumma4 | AddSumma5);
            continue;
        }
        buffer.NIMI = row.Tuotenumero;
        buffer.TEKSTI1 = row.Tuotenimi;
        buffer.VALUUTTA = QStringLiteral("EUR");
        buffer.LUKU1 = row.Tuoteindex;
        // The size is taken before the append, so it is the new line's own position: 0 for the
        // first product, 1 for the second.
        lineOf.insert(row.Tuoteindex, lines.size());
        lines.emplace_back().Assign(&buffer);
    }
    rows.VEKTable->SetFiltered(false);

    // Done after the scan, so each product is looked up once however many rows it has; the price
    // replaces the margin per cent left by the fill.
    if (FactoryPrices) {
        TDB1ATuotteet products(older, true);
        COB1Tuotteet product;
        for (DO3Raportti& line : lines) {
            // A product removed since it was sold has no factory price to show.
            line.SUMMA6 = products.GotoId(line.LUKU1) && products.ReadInto(&product) == 0 ? product.Tehdashinta : 0;
        }
    }

    OpenTable();
    VEKTable.SetBatchedAppends(true);
    for (DO3Raportti& line : lines) {
        if (AppendObject(&line) != 0)
            throw store::StoreError(store::ErrorCode::General,
                                    QStringLiteral("group products: line of product %1 not written").arg(line.LISTA));
    }
    VEKTable.SetBatchedAppends(false);
    // NIMI holds the product number.
    SortBy(ReportSort::ByName);
    Ready = true;
    VEKTable.First();
}

} // namespace orvel
