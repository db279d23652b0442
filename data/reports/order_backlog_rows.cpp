#include "data/reports/order_backlog_rows.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/reports/invoiced_lists.h"
#include "data/reports/reading_order_key.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_line_values.h"
#include "data/reports/report_row.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace orvel {

namespace {

// What a row of an open order must hold to be reported, over MYYNRIVI r.
QString BacklogRowConditions(ProductRowChoice choice) {
    using R = MyynriviColumns;
    const auto number = [](const char* column) {
        return QStringLiteral("COALESCE(%1, 0)").arg(SqlColumn(u"r", column));
    };
    QString conditions = ReportInsert::NotZeroAt(number(R::Maara), QuantityDecimals);
    if (StockRowsOnly(choice))
        conditions += QStringLiteral(" AND %1 <> 0").arg(number(R::Tuoteindex));
    return conditions;
}

// The columns of BacklogRows, by position.
enum BacklogColumn {
    kStage,
    kKey1,
    kKey2,
    kList,
    kRow,
    kProduct,
    kNumber,
    kName,
    kDiscount,
    kGroup,
    kDate,
    kCurrency,
    kVatPercent,
    kQuantity,
    kPrice,
    kVatPerMille,
    kMultiplier,
    kFee,
    kCost,
    kEuroCost,
};

// The rows of the counted stages' open orders with what their lines need, in
// the columns of BacklogColumn: the reading order (x_stage, x_k1, x_k2,
// x_list, x_row), the line's product, texts, date and VAT per cent, and the
// values the row fill reads. Unordered: the rows are put in reading order
// here, which costs less than the engine's sort of the wide rows.
QString BacklogRows(const store::Dialect& dialect, const std::vector<OrderStage>& stages,
                    const BacklogSelection& selection, ProductRowChoice choice, OlderQuery& query) {
    using K = SalesStageColumns;
    using M = MyyntilaColumns;
    using R = MyynriviColumns;
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    const auto r = [](const char* column) { return SqlColumn(u"r", column); };
    const auto number = [&r](const char* column) { return QStringLiteral("COALESCE(%1, 0)").arg(r(column)); };
    const auto text = [&r](const char* column) { return QStringLiteral("COALESCE(%1, '')").arg(r(column)); };

    const QString rowConditions = BacklogRowConditions(choice);
    const QString keyConditions = BacklogKeyConditions(selection, query);
    QStringList passes;
    int place = 0;
    for (const OrderStage& stage : stages) {
        // The key rows lead, then their headers and rows by list number: a
        // stage table with few rows (or no statistics yet) must not make the
        // engine walk every header and seek its key row. CROSS JOIN fixes that
        // order on SQLite and is an inner join elsewhere. No index finds the
        // key rows of a period, so they are read in stored order, in which
        // their lists and rows lie near each other.
        const QString from = QStringLiteral("%1 CROSS JOIN {MYYNTILA} h CROSS JOIN {MYYNRIVI} r")
                                 .arg(dialect.ByRowIdOnly(QStringLiteral("{%1} k").arg(stage.table)));
        const QString joined = QStringLiteral("%1 = %2 AND %3 = %2").arg(k(K::Lista), h(M::Myyntilista), r(R::Lista));
        // The fourth column is the key row's list number, which its header's and rows' equal.
        passes << QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, "
                                 "CASE WHEN %11 = 0 THEN COALESCE(%12, 0) ELSE %11 END, COALESCE(%13, ''), %14 / 10.0, "
                                 "%15, %16, %17, %18, %19, %20, CASE WHEN (COALESCE(%21, 0) & %22) <> 0 THEN 1 ELSE 0 "
                                 "END FROM %23 WHERE %24 AND %25 AND %26")
                      .arg(QString::number(++place),
                           QStringLiteral("k.") + dialect.Quote(QString::fromLatin1(K::Index)), k(K::Tilapaiva),
                           k(K::Lista), number(R::Rivi), number(R::Tuoteindex), text(R::Tuotenumero),
                           text(R::Tuotenimi), text(R::Alennus))
                      .arg(text(R::Ryhma), number(R::Paiva), h(M::Toimpaiva), h(M::Valuutta), number(R::Maksalvpros),
                           number(R::Maara), number(R::Hinta), number(R::Sisalvpros), number(R::Kerroin))
                      .arg(number(R::Kiermaksu), number(R::Ostohinta), h(M::Riveja),
                           QString::number(SalesHeaderFlags::kEuroPurchasePrices), from, joined, keyConditions,
                           rowConditions);
    }
    return passes.join(QStringLiteral(" UNION ALL "));
}

// A row of BacklogRows as its line: its place among the rows read (whose
// texts are bound back unchanged when the line is written) and the amounts
// of the row fill.
struct BacklogLine {
    // x_stage, x_k1, x_k2, x_list, x_row; a null key sorts first.
    std::array<std::int64_t, 5> order{};
    int record = 0;
    std::int32_t list = 0;
    std::int32_t product = 0;
    std::array<double, 6> sums{};
};

// The rows of the query's open statement as lines, in reading order.
std::vector<BacklogLine> ReadBacklogLines(OlderQuery& query) {
    std::vector<BacklogLine> lines;
    lines.reserve(static_cast<std::size_t>(query.RecordCount()));
    COB1Myynrivi row;
    DO3Raportti fill;
    for (query.First(); !query.Eof(); query.Next()) {
        const auto value = [&query](BacklogColumn column) -> const store::Value& {
            return query.Fields(column).AsValue();
        };
        BacklogLine& line = lines.emplace_back();
        for (int i = 0; i < 5; ++i)
            line.order[static_cast<std::size_t>(i)] = ReadingOrderKey(value(static_cast<BacklogColumn>(kStage + i)));
        line.record = query.RecNo();
        line.list = static_cast<std::int32_t>(value(kList).ToInt());
        line.product = static_cast<std::int32_t>(value(kProduct).ToInt());
        row.Maara = value(kQuantity).ToDouble();
        row.Hinta = value(kPrice).ToDouble();
        row.Sisalvpros = static_cast<std::int16_t>(value(kVatPerMille).ToInt());
        row.Kerroin = value(kMultiplier).ToDouble();
        row.Kiermaksu = value(kFee).ToDouble();
        row.Ostohinta = value(kCost).ToDouble();
        row.Alennus = value(kDiscount).ToString();
        // The fill sets every amount it gives but keeps SUMMA6 where SUMMA4
        // is zero at cents: that one starts from 0 for each row.
        fill.SUMMA6 = 0;
        fill.FillFromSalesRow(row, static_cast<std::uint16_t>(value(kEuroCost).ToInt()));
        line.sums = {fill.SUMMA1, fill.SUMMA2, fill.SUMMA3, fill.SUMMA4, fill.SUMMA5, fill.SUMMA6};
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const BacklogLine& a, const BacklogLine& b) { return a.order < b.order; });
    return lines;
}

// A line per product id in reading order, the rows without one on the key 0:
// the texts, date and amounts of its first row, SUMMA1, SUMMA4 and SUMMA5 the
// sums (added in reading order), and on a line of two or more rows SUMMA2 and
// SUMMA3 the mean net price and SUMMA6 the margin per cent, each the first
// row's while its divisor is 0 at cents.
std::vector<BacklogLine> SummedBacklogLines(const std::vector<BacklogLine>& rows) {
    std::vector<BacklogLine> lines;
    std::vector<int> counts;
    QHash<std::int32_t, std::size_t> lineOf;
    for (const BacklogLine& row : rows) {
        const auto at = lineOf.constFind(row.product);
        if (at == lineOf.cend()) {
            lineOf.insert(row.product, lines.size());
            lines.push_back(row);
            counts.push_back(1);
            continue;
        }
        BacklogLine& line = lines[*at];
        ++counts[*at];
        line.sums[0] += row.sums[0];
        line.sums[3] += row.sums[3];
        line.sums[4] += row.sums[4];
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (counts[i] < 2)
            continue;
        std::array<double, 6>& sums = lines[i].sums;
        const double mean = IsZeroAt(sums[0], 2) ? sums[1] : sums[3] / sums[0];
        sums[1] = mean;
        sums[2] = mean;
        if (!IsZeroAt(sums[3], 2))
            sums[5] = sums[4] / sums[3] * 100.0;
    }
    return lines;
}

// At most this many lines go into one statement: sixteen values each stay
// within the bound values that both engines take (SQLite's 32,766).
constexpr std::size_t kBacklogLinesPerInsert = 1000;

// The columns a backlog line sets.
constexpr std::array<const char*, 16> kBacklogLineColumns{
    "LISTA",  "RIVI",   "NIMI",   "LASKUNO", "LASKUPAIVA", "VALUUTTA", "ALVOSUUS", "SUMMA1",
    "SUMMA2", "SUMMA3", "SUMMA4", "SUMMA5",  "SUMMA6",     "TEKSTI1",  "TEKSTI2",  "TEKSTI3"};

// Writes the lines into table's work table, LISTA and RIVI as key gives them
// for the line and its place, the texts and the date from the rows of rows
// (the query the lines were read from).
template <typename Key>
void InsertBacklogLines(TDR3Raportti& table, const std::vector<BacklogLine>& lines, OlderQuery& rows, Key&& key) {
    InsertReportLines(
        table, kBacklogLineColumns, lines.size(),
        [&](std::size_t at, ReportLineValues& values) {
            const BacklogLine& line = lines[at];
            const auto [lista, rivi] = key(line, static_cast<std::int32_t>(at));
            rows.MoveTo(line.record);
            const auto value = [&rows](BacklogColumn column) -> const store::Value& {
                return rows.Fields(column).AsValue();
            };
            values << lista << rivi << value(kNumber) << line.list << value(kDate) << value(kCurrency)
                   << value(kVatPercent);
            for (const double sum : line.sums)
                values << sum;
            values << value(kName) << value(kDiscount) << value(kGroup);
        },
        kBacklogLinesPerInsert);
}

} // namespace

TDR3Myyntlktuote::TDR3Myyntlktuote(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void TDR3Myyntlktuote::Build(const BacklogSelection& selection, OrderStageMask stages, ProductRowChoice choice) {
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    if (selection.DateFrom == 0 && selection.DateTo == 0)
        return;
    const std::vector<OrderStage> counted = CountedStages(stages);
    if (!counted.empty()) {
        TVEK1AFRQuery query(older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3(), nullptr);
        query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
        store::Connection& connection = Database->Connection();
        query.VEKQuery.SQL << BacklogRows(connection.dialect(), counted, selection, choice, query.VEKQuery);
        query.VEKQuery.Open();
        std::vector<BacklogLine> lines = ReadBacklogLines(query.VEKQuery);
        if (SumsRows(choice)) {
            InsertBacklogLines(*this, SummedBacklogLines(lines), query.VEKQuery, [](const BacklogLine& line, int) {
                return std::pair<std::int32_t, std::int32_t>{line.product, 0};
            });
        } else {
            // A line per row, RIVI the running number from 0.
            const bool byList = choice == ProductRowChoice::StockItemised;
            InsertBacklogLines(*this, lines, query.VEKQuery, [byList](const BacklogLine& line, std::int32_t n) {
                return std::pair<std::int32_t, std::int32_t>{
                    byList ? line.list : (line.product != 0 ? line.product : n), n};
            });
        }
        query.VEKQuery.Close();
    }
    Ready = true;
    OpenTable();
    VEKTable.First();
}

} // namespace orvel
