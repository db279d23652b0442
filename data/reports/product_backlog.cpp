/*
 * Lists the open order rows of one product or of one product group, itemised or summed. The base
 * class runs the whole build in BuildLines and asks the derived report three things: which rows to
 * read (RowsOfReport), whether a row counts (Belongs) and what identifies its line (LineKey). Each
 * derived Build must therefore store its product id or group code before calling BuildLines. Lines
 * collect in memory while the stage tables are read and reach the work table only at the end.
 */
#include "data/reports/product_backlog.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/reports/open_order_rows.h"
#include "data/reports/report_lines.h"
#include "data/reports/report_row.h"
#include "data/session.h"
#include "platform/store/connection.h"

namespace orvel {

namespace {

// The field of a stage key row that holds the order's delivery date.
constexpr const char* kBacklogStageDateField = "Tilapaiva";

// A summed line's averages after its amounts changed.
void RecomputeSummedLine(DO3Raportti& line) {
    // Keeps the earlier averages when the divisor is zero at cents. Net 20 for 2 pieces and 40 for
    // 3 give 60 / 5 = 12 as the price; a margin of 15 on that net gives 25 per cent.
    if (!IsZeroAt(line.SUMMA1, 2)) {
        line.SUMMA2 = line.SUMMA4 / line.SUMMA1;
        line.SUMMA3 = line.SUMMA2;
    }
    if (!IsZeroAt(line.SUMMA4, 2))
        line.SUMMA6 = line.SUMMA5 / line.SUMMA4 * 100;
}

} // namespace

ProductBacklogReport::ProductBacklogReport(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void ProductBacklogReport::BuildLines(const store::FilterExpr& stageCondition, ProductRowChoice rowChoice,
                                      OrderStageMask mask) {
    ClearWorkTable();
    Ready = false;
    // These sums are built up row by row below, so a second build on the same object would add to
    // the first without the reset.
    Totals.fill(0);
    QuantityTotal = 0;
    NetTotal = 0;
    MarginTotal = 0;
    RowCounter = 0;
    TVEK1Database* older = older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
    const bool summed = SumsRows(rowChoice);

    // The lines in the order they are first met; a summed line by its key.
    ReportLines lines;
    OpenSalesRowsOf which = RowsOfReport();
    // The derived reports leave keyCondition empty; it is filled in here for both.
    which.keyCondition = stageCondition;
    QStringList stageTables;
    for (const OrderStage& stage : CountedStages(mask))
        stageTables << stage.table;
    ReadOpenSalesRows(older, stageTables, which, [&](int, const OpenSalesRow& open) {
        const COB1Myynrivi& row = open.row;
        const COB1Myyntila& header = open.header;
        // Belongs checks each row again after the read, so the lines hold exactly the chosen
        // product or group even if the read returns more.
        if (!Belongs(row) || IsZeroAt(row.Maara, QuantityDecimals))
            return;
        DO3Raportti buffer;
        buffer.LISTA = LineKey(open.key, row);
        // Counts only rows that are kept, so the numbers have no gaps, and makes itemised keys
        // unique where LISTA repeats. Summed lines need RIVI 0 for the search below.
        if (!summed)
            buffer.RIVI = RowCounter++;
        buffer.NIMI = header.Toimnimi;
        buffer.TEKSTI1 = row.Yksikko;
        buffer.TEKSTI2 = row.Alennus;
        buffer.TEKSTI3 = row.Tuotenumero;
        buffer.TEKSTI4 = row.Tuotenimi;
        buffer.LASKUNO = header.Myyntilista;
        // The row's own delivery date goes before the one of the order header.
        buffer.LASKUPAIVA = row.Paiva != 0 ? row.Paiva : header.Toimpaiva;
        buffer.VALUUTTA = header.Valuutta;
        // The rate the row is taxed at, stored in tenths.
        buffer.ALVOSUUS = row.Maksalvpros / 10.0;
        buffer.FillFromSalesRow(row, header.EuroPurchasePrices);
        // Added before the line is looked up, so each kept row counts once in the totals whether
        // it starts a line or joins one.
        QuantityTotal += buffer.SUMMA1;
        NetTotal += buffer.SUMMA4;
        MarginTotal += buffer.SUMMA5;
        // A joining row changes only the amounts and averages; the name, texts, date and order
        // number stay those of the first row met.
        if (DO3Raportti* line = summed ? lines.Find(buffer.LISTA, 0) : nullptr) {
            line->AddAmounts(&buffer, AddSumma1 | AddSumma4 | AddSumma5);
            RecomputeSummedLine(*line);
            return;
        }
        lines.Add(buffer);
    });

    lines.WriteTo(*this);
    Ready = true;
    VEKTable.First();
}

TDR3Tuotetilkan::TDR3Tuotetilkan(TVEK1Database* older, TVEK3Database* database)
    : ProductBacklogReport(older, database) {}

void TDR3Tuotetilkan::Build(const ReportCriteria& criteria) {
    const std::int32_t product = criteria.Picks.empty() ? 0 : criteria.Picks.front().id;
    // Passes the report's own RowChoice and StageMask; the other overload takes them as arguments
    // and leaves these members alone.
    Build(criteria.DateRangeCondition(QString::fromLatin1(kBacklogStageDateField)), product, RowChoice, StageMask);
}

void TDR3Tuotetilkan::Build(const store::FilterExpr& stageCondition, std::int32_t productId, ProductRowChoice rowChoice,
                            OrderStageMask mask) {
    // The rows read and the lines written under one read lock of the files,
    // not one taken and dropped by each statement; the lines then go in as
    // one transaction of the work table, not one each.
    const store::SharedRead together(&Database->Connection());
    // Returns before anything is cleared, so an earlier build's lines remain.
    if (productId == 0)
        return;
    productId_ = productId;
    BuildLines(stageCondition, rowChoice, mask);
}

OpenSalesRowsOf TDR3Tuotetilkan::RowsOfReport() const {
    return OpenSalesRowsOf{.keyCondition = {}, .productId = productId_, .groupCode = {}};
}

bool TDR3Tuotetilkan::Belongs(const COB1Myynrivi& row) const {
    return row.Tuoteindex == productId_;
}

std::int32_t TDR3Tuotetilkan::LineKey(const COB1Myynkeyt& key, const COB1Myynrivi&) const {
    // Lines go by the delivery customer of the key row, so a summed build gives one line for each
    // customer waiting for the product.
    return key.ToimasID;
}

TDR3Tuoteryhtilkan::TDR3Tuoteryhtilkan(TVEK1Database* older, TVEK3Database* database)
    : ProductBacklogReport(older, database) {}

void TDR3Tuoteryhtilkan::Build(const ReportCriteria& criteria) {
    // A group is picked by its text key, not by the numeric id used for products.
    const QString group = criteria.Picks.empty() ? QString() : criteria.Picks.front().key;
    Build(criteria.DateRangeCondition(QString::fromLatin1(kBacklogStageDateField)), group, RowChoice, StageMask);
}

void TDR3Tuoteryhtilkan::Build(const store::FilterExpr& stageCondition, const QString& groupCode,
                               ProductRowChoice rowChoice, OrderStageMask mask) {
    if (groupCode.isEmpty())
        return;
    groupCode_ = groupCode;
    BuildLines(stageCondition, rowChoice, mask);
}

OpenSalesRowsOf TDR3Tuoteryhtilkan::RowsOfReport() const {
    return OpenSalesRowsOf{.keyCondition = {}, .productId = 0, .groupCode = groupCode_};
}

bool TDR3Tuoteryhtilkan::Belongs(const COB1Myynrivi& row) const {
    // An exact comparison: a code that differs in case or in trailing spaces does not belong.
    return row.Ryhma == groupCode_;
}

std::int32_t TDR3Tuoteryhtilkan::LineKey(const COB1Myynkeyt&, const COB1Myynrivi& row) const {
    // Within a group the lines go by product; in a summed build the rows without a product id
    // share the line of id 0.
    return row.Tuoteindex;
}

} // namespace orvel
