/*
 * Reads, filters and saves offers with their rows and texts, and gives the payment and report
 * tables their access classes. An offer filter is first collected into conditions and date ranges,
 * from which both the cursor's filter expression and a text form are made, so the two select
 * alike. An offer's rows live in two tables, products and comments, which are merged into one list
 * on loading and split again on saving; the row position, shared by both tables, is what keeps
 * their order.
 */
#include "data/sales/offer_daos.h"

#include "core/date_helpers.h"
#include "data/parties/delete_query.h"
#include "data/purchases/payment_tables.h"
#include "data/sales/offer_tables.h"
#include "platform/store/comparison_operator.h"

#include <algorithm>
#include <cmath>

namespace orvel {

namespace {

// Drops the time of day: 45000.75 becomes 45000. A date of 0 stays 0, which the range code reads
// as an open end.
std::int32_t WholeDay(double date) {
    return static_cast<std::int32_t>(std::trunc(date));
}

// A range of whole days with both ends included; 0 at either end leaves that end open.
struct DateRange {
    const char* column;
    std::int32_t from;
    std::int32_t to;
};

// The conditions of the filter in their order: the state, the three ids, then
// the two date ranges.
void CollectConditions(const OfferFilter& filter, std::vector<store::Condition>& conditions,
                       std::vector<DateRange>& ranges) {
    // The state is always a condition, even when it is 0, unlike the ids below, where 0 means no
    // restriction. The list of conditions is therefore never empty.
    conditions.push_back({QStringLiteral("TILA"), store::CompareOp::Equal, filter.state});
    const std::pair<const char*, std::int32_t> ids[] = {
        {"SIDOSID", filter.partyId}, {"SIDOSNIMIID", filter.nameVersionId}, {"KASITTELIJAID", filter.handlerId}};
    for (const auto& [column, id] : ids)
        if (id != 0)
            conditions.push_back({QString::fromLatin1(column), store::CompareOp::Equal, id});
    // Ranges are added even when both ends are open; the two functions that use them leave out the
    // open ends.
    ranges.push_back({"TARJOUSPAIVA", WholeDay(filter.offerDateFrom), WholeDay(filter.offerDateTo)});
    ranges.push_back({"TILAPAIVA", WholeDay(filter.stateDateFrom), WholeDay(filter.stateDateTo)});
}

// The text form needs a quoted ISO date, while the filter expression compares the day number
// itself.
QString DateLiteral(std::int32_t day) {
    return QLatin1Char('\'') + DayNumberToDate(day).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

} // namespace

// With state 2, party 7 and an offer date from 45000, the parts are TILA equal to 2, SIDOSID equal
// to 7 and TARJOUSPAIVA at least 45000, all joined by AND.
store::FilterExpr MakeOfferFilter(const OfferFilter& filter) {
    std::vector<store::Condition> conditions;
    std::vector<DateRange> ranges;
    CollectConditions(filter, conditions, ranges);
    std::vector<store::FilterExpr> parts;
    for (const store::Condition& condition : conditions)
        parts.push_back(store::FilterExpr::Where(condition.field, condition.op, condition.value));
    for (const DateRange& range : ranges) {
        const QString column = QString::fromLatin1(range.column);
        if (range.from != 0)
            parts.push_back(store::FilterExpr::Where(column, store::CompareOp::GreaterEqual, range.from));
        if (range.to != 0)
            parts.push_back(store::FilterExpr::Where(column, store::CompareOp::LessEqual, range.to));
    }
    return store::FilterExpr::And(std::move(parts));
}

QString OfferFilterText(const OfferFilter& filter) {
    std::vector<store::Condition> conditions;
    std::vector<DateRange> ranges;
    CollectConditions(filter, conditions, ranges);
    QStringList parts;
    // ToInt fits every value here, since CollectConditions puts only the state and ids, all
    // integers, among the conditions.
    for (const store::Condition& condition : conditions)
        parts << QLatin1Char('(') + condition.field + QLatin1Char(' ') + store::ComparisonOperator(condition.op) +
                     QLatin1Char(' ') + QString::number(condition.value.ToInt()) + QLatin1Char(')');
    for (const DateRange& range : ranges) {
        // Both ends of a range share one pair of brackets, and a range open at both ends adds
        // nothing, so no empty brackets reach the text.
        QStringList bounds;
        const QString column = QString::fromLatin1(range.column);
        if (range.from != 0)
            bounds << column + QStringLiteral(" >= ") + DateLiteral(range.from);
        if (range.to != 0)
            bounds << column + QStringLiteral(" <= ") + DateLiteral(range.to);
        if (!bounds.isEmpty())
            parts << QLatin1Char('(') + bounds.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    return parts.join(QStringLiteral(" AND "));
}

// ---- CDAO3Tarjous

namespace {
// Attaches the controls while the table is still at hand, before the constructor below moves it
// into the base class. A null table is passed on as it is.
std::unique_ptr<TVEK3Table> WithControls(std::unique_ptr<TVEK3Table> table, DataControls* view) {
    if (table != nullptr)
        table->SetDataControls(view);
    return table;
}
} // namespace

CDAO3Tarjous::CDAO3Tarjous(std::unique_ptr<TVEK3Table> table, DataControls* view)
    : CVEK3Dao(WithControls(std::move(table), view)) {}

std::unique_ptr<TVEK3Table> CDAO3Tarjous::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Tarjous>(database, true);
}

void CDAO3Tarjous::FilterByState(std::int32_t state) {
    GetTable()->ApplyFilter(MakeStatusFilter(state));
}

void CDAO3Tarjous::FilterOffers(const OfferFilter& filter) {
    store::Cursor& cursor = GetTable()->VEKTable;
    cursor.SetFilter(MakeOfferFilter(filter));
    cursor.SetFiltered(true);
}

// ---- offer rows

void LoadOfferRows(std::int32_t offerId, DO3Tarjous& offer, TVEK3Database* database) {
    {
        // Products are loaded first, because the comments are afterwards inserted between them by
        // position. The block ends this table's life before the comment table is opened.
        TDB3Tarjousrivi rows(database, true);
        rows.SetRangeInt(offerId);
        for (rows.VEKTable.First(); !rows.VEKTable.Eof(); rows.VEKTable.Next()) {
            std::unique_ptr<DA3OrvelDbObj> read(rows.ReadNew());
            auto* row = dynamic_cast<DO3Myyntirivi*>(read.get());
            // A row of another type or another offer is skipped and freed with its pointer; only
            // accepted rows pass into the offer's ownership.
            if (row == nullptr || row->RecordId != offerId)
                continue;
            row->CalcAmounts();
            offer.Rows.Add(std::move(read));
        }
        rows.VEKTable.CancelRange();
    }
    // Each comment goes in at its saved position in the merged list. Products saved at 0 and 2
    // load as two neighbours, and a comment saved at 1 then lands between them. This depends on
    // the comments arriving in rising RIVI order, since each insertion shifts the rows after it.
    TDB3Tarjouskomm comments(database, true);
    comments.SetRangeInt(offerId);
    for (comments.VEKTable.First(); !comments.VEKTable.Eof(); comments.VEKTable.Next()) {
        std::unique_ptr<DA3OrvelDbObj> read(comments.ReadNew());
        auto* row = dynamic_cast<DO3Myyntirivi*>(read.get());
        if (row == nullptr || row->RecordId != offerId)
            continue;
        // Set here because the table a row came from is what makes it a comment; SaveOfferRows
        // picks the table by this flag.
        row->IsComment = true;
        // A position past the rows loaded so far goes to the end, so the offer
        // always loads whole and in its saved order.
        const int at = std::clamp<int>(row->RIVI, 0, offer.Rows.Count());
        offer.Rows.Insert(at, std::move(read));
    }
    comments.VEKTable.CancelRange();
}

// Replaces the stored rows of the offer with the given list. Returns 0 when every row was written
// and 1 at the first step that fails, without trying the rest.
int SaveOfferRows(std::int32_t offerId, CVEK3Oblist& rows, TVEK3Database* database) {
    TDB3Tarjousrivi productRows(database, true);
    TDB3Tarjouskomm commentRows(database, true);
    TDQ3Orvelutil query(database);
    // The old rows of both tables go before any is appended, so rows dropped from the list, or
    // turned from product to comment, do not remain.
    query.PrepareDeleteOfferRows(offerId);
    if (query.Execute() != 0)
        return 1;
    query.PrepareDeleteOfferComments(offerId);
    if (query.Execute() != 0)
        return 1;
    for (int index = 0; index < rows.Count(); ++index) {
        auto* row = rows.ItemAs<DO3Tilausrivi>(index);
        if (row == nullptr)
            return 1;
        // The objects in the caller's list are renumbered too. Positions run across both tables:
        // product, comment, product gives product rows 0 and 2 and comment row 1, the gaps
        // LoadOfferRows fills again.
        row->RecordId = offerId;
        row->RIVI = static_cast<std::int16_t>(index);
        // The cast gives both branches the common base type, which the conditional needs to yield
        // one reference.
        TVEK3Table& table = row->IsComment ? static_cast<TVEK3Table&>(commentRows) : productRows;
        if (table.AppendObject(row) != 0)
            return 1;
    }
    return 0;
}

// ---- CDAO3Tarjoustext

std::unique_ptr<TVEK3Table> CDAO3Tarjoustext::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Tarjoustext>(database, true);
}

// Searches by both key fields, offer and text type, and moves this object's own table to the row
// found.
bool CDAO3Tarjoustext::LocateText(std::int32_t offerId, std::int16_t textType) {
    return GetTable()->LocateKey({offerId, static_cast<int>(textType)}, 2);
}

std::unique_ptr<DO3Tilaustext> CDAO3Tarjoustext::FindText(std::int32_t offerId, std::int16_t textType,
                                                          TVEK3Database* database) {
    // A table of its own, so the search does not move the cursor of any access object in use.
    TDB3Tarjoustext texts(database, true);
    if (!texts.LocateKey({offerId, static_cast<int>(textType)}, 2))
        return nullptr;
    // The type is checked while read still owns the object, so a row of another type is freed on
    // return; release hands it over only after the check.
    std::unique_ptr<DA3OrvelDbObj> read(texts.ReadNew());
    if (dynamic_cast<DO3Tilaustext*>(read.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<DO3Tilaustext>(static_cast<DO3Tilaustext*>(read.release()));
}

// ---- payments

CDAO3Ostolama::CDAO3Ostolama(std::unique_ptr<TVEK3Table> table) : CVEK3Dao(std::move(table)) {}

std::unique_ptr<TVEK3Table> CDAO3Ostolama::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Ostolama>(database, true);
}

CDAO3Ostosuor::CDAO3Ostosuor(std::unique_ptr<TVEK3Table> table) : CVEK3Dao(std::move(table)) {}

// Asks for the table at once instead of leaving it to the first use.
CDAO3Ostosuor::CDAO3Ostosuor(TVEK3Database* database) : CVEK3Dao(database) {
    GetTable();
}

std::unique_ptr<TVEK3Table> CDAO3Ostosuor::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Ostosuor>(database, true);
}

// ---- CDAO3Raportti

CDAO3Raportti::CDAO3Raportti(TVEK3Table& workTable) : CVEK3Dao(workTable) {}

// Works only on the table given to the constructor, so there is none to open here.
std::unique_ptr<TVEK3Table> CDAO3Raportti::NewTable(TVEK3Database*) {
    return nullptr;
}

} // namespace orvel
