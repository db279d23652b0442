/*
 * Serves customer and supplier lists with the SIDOSDET details of their parties, and gives those
 * lists their indexes, searches and filters. A cell's request goes from PartyListView to
 * PartyDetailsLookup, which answers from a cache keyed by party id and reads the table only for
 * what the cache lacks. ReadPage and Prefetch fill that cache for a whole page at once, with the
 * columns chosen earlier through SetPageColumns, and Find completes single parties on demand.
 * Cached values stay until Refresh, so a list and its details are refreshed together. Filters are
 * collected as conditions in PartyViewFilter and handed to the cursor as one expression.
 */
#include "data/parties/party_views.h"

#include "data/data_log.h"
#include "data/frames/cursor_scan.h"
#include "data/registers/register_lookups.h"
#include "platform/store/comparison_operator.h"
#include "platform/store/store_error.h"
#include "platform/store/stored_text.h"

#include <algorithm>
#include <bit>

namespace orvel {

namespace {

// Kinds 1 to 3 are jumps to the nearest key and belong to GotoNearestKey; kinds 4 to 6 are text
// searches and belong to SearchNext. Each of the two ignores the kinds of the other.
constexpr int kKindAlphaKey = 1;
constexpr int kKindNumber = 2;
constexpr int kKindPostcode = 3;
constexpr int kKindName = 4;
constexpr int kKindTown = 5;
constexpr int kKindPhone = 6;

} // namespace

// ---- PartyDetailsLookup

const QStringList& PartyDetailsLookup::Columns() {
    using D = SidosdetColumns;
    // The position in this list is the column's identity everywhere: the int column argument, the
    // index into Party::texts and the bit in the read and page masks. NIMI is 0, MAA is 5 and
    // EMAIL is 8, so a reordering changes what a stored index or mask means.
    static const QStringList columns{D::NIMI, D::NIMI2,   D::NIMI3, D::LAHIOSOITE, D::POSTIOSOITE,
                                     D::MAA,  D::PUHELIN, D::FAKSI, D::EMAIL};
    return columns;
}

bool PartyDetailsLookup::IsLookupColumn(const QString& column) {
    return ColumnIndex(column) >= 0;
}

int PartyDetailsLookup::ColumnIndex(const QString& column) {
    // A list asks mostly by the upper-case name itself: no upper-cased copy for that.
    const int index = Columns().indexOf(column);
    // Gives -1 when neither spelling is found, which Find answers with null.
    return index >= 0 ? index : Columns().indexOf(column.toUpper());
}

store::Value PartyDetailsLookup::Value(TVEK3Database* database, std::int32_t partyId, const QString& column) {
    return Value(database, partyId, ColumnIndex(column));
}

store::Value PartyDetailsLookup::Value(TVEK3Database* database, std::int32_t partyId, int column) {
    // An unknown column, party id 0, a missing row and a failed read all give a null value; an
    // empty column of an existing row gives empty text instead.
    const QByteArray* text = Find(database, partyId, column);
    return text == nullptr ? store::Value() : store::Value::Text(*text);
}

QString PartyDetailsLookup::Text(TVEK3Database* database, std::int32_t partyId, int column) {
    const QByteArray* text = Find(database, partyId, column);
    return text == nullptr ? QString() : QString::fromUtf8(*text);
}

const QByteArray* PartyDetailsLookup::Find(TVEK3Database* database, std::int32_t partyId, int column) {
    // The range is checked before the column is used as a shift count and as an array index below.
    if (column < 0 || column >= Columns().size() || partyId == 0)
        return nullptr;
    // The cells of one row ask for the same party in succession, so the last one is answered
    // without a hash look-up. lastParty_ points into cache_, which is why everything that inserts
    // into, reserves or clears the cache sets it to null first.
    if (lastParty_ != nullptr && partyId == lastPartyId_ && (lastParty_->read & (1U << column)) != 0)
        return lastParty_->found ? &lastParty_->texts[static_cast<size_t>(column)] : nullptr;
    auto cached = cache_.constFind(partyId);
    // A party a page read without this column gets its other columns now;
    // those already read stay as they were read until Refresh, so that a
    // row's cells never mix two states of the party.
    if (cached == cache_.constEnd() || (cached->found && (cached->read & (1U << column)) == 0)) {
        // Works on a copy, so that a read that throws halfway leaves the cached party as it was.
        // With NIMI and MAA read by a page the mask is 1 + 32 = 33; a request for PUHELIN, bit 6,
        // then fills the seven other columns and leaves those two alone.
        Party party = cached == cache_.constEnd() ? Party{} : *cached;
        try {
            OpenDetails(database);
            if (details_->GotoId(partyId)) {
                for (int i = 0; i < Columns().size(); ++i) {
                    if ((party.read & (1U << i)) == 0)
                        party.texts[static_cast<size_t>(i)] =
                            details_->VEKTable.FieldByName(Columns()[i]).AsString().toUtf8();
                }
                // Set only on success and never reset: a party found by a page whose row is gone
                // by now stays found, and its remaining columns read as empty.
                party.found = true;
            }
            // Marked complete even without a row, so that a missing party is remembered and not
            // looked for again at every cell.
            party.read = kEveryColumn;
        } catch (const std::exception& error) {
            qCWarning(lcData) << "party details of" << partyId << "could not be read:" << error.what();
            // Nothing is cached after a failure, so the next request for this party tries again.
            return nullptr;
        }
        lastParty_ = nullptr;
        cached = cache_.insert(partyId, std::move(party));
    }
    lastParty_ = &*cached;
    lastPartyId_ = partyId;
    // A party without a row is a cached answer too, told apart from an empty column by this flag.
    if (!cached->found)
        return nullptr;
    return &cached->texts[static_cast<size_t>(column)];
}

void PartyDetailsLookup::SetPageColumns(const QStringList& columns) {
    // Replaces the former choice; names outside Columns() are ignored. NIMI and MAA give 1 + 32 =
    // 33. Parties cached under an earlier mask keep their own read mask, and Find adds what they
    // lack.
    pageColumns_ = 0;
    for (const QString& name : columns) {
        const int index = ColumnIndex(name);
        if (index >= 0)
            pageColumns_ |= 1U << index;
    }
}

void PartyDetailsLookup::OpenDetails(TVEK3Database* database) {
    // Opened at the first need and then kept, so the database of that first call stays in use for
    // single look-ups.
    if (!details_) {
        details_ = std::make_unique<TDB3Sidosdet>(database, false);
        details_->OpenTable();
    }
}

namespace {

// The page read of a number of parties, of the columns of the mask.
QString PrefetchSql(const store::Dialect& d, const QString& table, std::uint32_t columns, size_t parties) {
    // The key comes first and the columns follow in bit order. FillPageParty counts through the
    // result in the same way, so the two must change together.
    QStringList selected{d.Quote(SidosdetColumns::SIDOSID)};
    for (int i = 0; i < PartyDetailsLookup::Columns().size(); ++i) {
        if ((columns & (1U << i)) != 0)
            selected << d.Quote(PartyDetailsLookup::Columns()[i]);
    }
    QStringList marks;
    for (size_t i = 0; i < parties; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
        .arg(selected.join(QStringLiteral(", ")), table, selected.front(), marks.join(QStringLiteral(", ")));
}

} // namespace

QString PartyDetailsLookup::DetailsSchema() const {
    // Until the details module is made there is no cursor to ask, and the schema is taken to be
    // main.
    return details_ ? details_->VEKTable.SchemaName() : QStringLiteral("main");
}

template <typename ColumnAt> PartyDetailsLookup::Party PartyDetailsLookup::PageParty(const ColumnAt& column) const {
    Party party;
    FillPageParty(party, column);
    return party;
}

template <typename ColumnAt> void PartyDetailsLookup::FillPageParty(Party& party, const ColumnAt& column) const {
    // Kept as read, as text: a painted cell then costs no conversion to text
    // and back. An empty column reads as empty text, as a single look-up
    // reads it.
    party.found = true;
    // Overwrites the mask instead of adding to it, which is right only for an entry just made;
    // both callers pass new parties.
    party.read = pageColumns_;
    // Result column 0 is the key, so details start at 1, and the counter advances only for
    // selected columns. With mask 33, NIMI is taken from result column 1 and MAA from 2, though
    // its own index is 5.
    int result = 1;
    for (size_t i = 0; i < party.texts.size(); ++i) {
        if ((pageColumns_ & (1U << i)) == 0)
            continue;
        party.texts[i] = store::StoredTextBytes(column(result++));
    }
}

void PartyDetailsLookup::Prefetch(TVEK3Database* database, const std::vector<std::int32_t>& partyIds) {
    if (database == nullptr || pageColumns_ == 0)
        return;
    // Sorted: the parties missing are found by a binary search, and the engine
    // takes the values of the IN list in order.
    std::vector<std::int32_t> missing;
    missing.reserve(partyIds.size());
    for (const std::int32_t id : partyIds) {
        // A cached party is skipped even if it lacks one of the page columns; Find reads the rest
        // when such a cell is asked for.
        if (id != 0 && !cache_.contains(id))
            missing.push_back(id);
    }
    // std::unique removes only neighbouring duplicates, so the sort has to come first: 7, 3, 0, 7
    // has lost its 0 above and becomes 3, 7.
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    if (missing.empty())
        return;
    try {
        // The page read needs no module of its own: a list opened again and
        // again would open one for every open. A table not made yet is made
        // as a single look-up makes it.
        store::Connection* connection = &database->Connection();
        const QString table = QStringLiteral("SIDOSDET");
        const QString schema = DetailsSchema();
        if (!details_ && !connection->TableExists(table, schema))
            OpenDetails(database);
        // A list opened again and again, and its pages, ask for the same texts.
        const QString sql = connection->SqlText(
            QStringLiteral("party details\n%1\n%2\n%3")
                .arg(schema, QString::number(pageColumns_), QString::number(missing.size())),
            [&] {
                // The statement depends on schema, column mask and number of parties alone, and
                // the key above holds exactly these. Anything further that PrefetchSql comes to
                // depend on has to enter the key as well, or one text would serve different
                // statements.
                return PrefetchSql(connection->dialect(), connection->dialect().Table(schema, table), pageColumns_,
                                   missing.size());
            });
        // The reserve below can rehash the cache and move its parties, which would leave this
        // pointer dangling.
        lastParty_ = nullptr;
        cache_.reserve(cache_.size() + static_cast<qsizetype>(missing.size()));
        store::Params params;
        params.reserve(static_cast<qsizetype>(missing.size()));
        for (const std::int32_t id : missing)
            params << store::Value(id);
        // Stepped straight into the cache: no table of values in between.
        store::StatementLease statement = connection->Prepare(sql);
        statement.BindAll(params);
        while (statement->Step()) {
            // Moved in: a copy would share the party's texts again.
            cache_.emplace(static_cast<std::int32_t>(statement->Column(0).ToInt()),
                           PageParty([&statement](int i) { return statement->Column(i); }));
        }
        // A party without a row reads as empty, as a single look-up finds it.
        for (const std::int32_t id : missing) {
            // Reached only after every row has been stepped through, so an id still absent really
            // has no row. After an exception no such entry is made.
            if (!cache_.contains(id))
                cache_.emplace(id, Party{});
        }
    } catch (const std::exception& error) {
        // Parties stored before the failure stay cached; the others remain unknown, and Find reads
        // them one at a time when their cells are asked for.
        qCWarning(lcData) << "party details of a page could not be read:" << error.what();
    }
}

store::CursorView::PageJoin PartyDetailsLookup::PageJoin(const QString& field) const {
    store::CursorView::PageJoin join;
    join.schema = DetailsSchema();
    join.table = QStringLiteral("SIDOSDET");
    join.key = QString::fromLatin1(SidosdetColumns::SIDOSID);
    join.field = field;
    // Bit order again: ReadPage expects the joined values of a row to be the key followed by these
    // columns in this order.
    for (int i = 0; i < Columns().size(); ++i) {
        if ((pageColumns_ & (1U << i)) != 0)
            join.columns << Columns()[i];
    }
    return join;
}

void PartyDetailsLookup::ReadPage(TVEK3Database* database, const std::vector<store::ViewRow>& rows, int partyField) {
    if (partyField < 0 || pageColumns_ == 0)
        return;
    // The key plus one value per selected column, so mask 33 gives 2 + 1 = 3. A row with another
    // number of joined values was not read with this join, and its party goes to Prefetch instead.
    const auto joined = static_cast<size_t>(std::popcount(pageColumns_)) + 1;
    std::vector<std::int32_t> missing;
    // Grown once for the page, not rehashed (moving every party) as it fills.
    lastParty_ = nullptr;
    cache_.reserve(cache_.size() + static_cast<qsizetype>(rows.size()));
    for (const store::ViewRow& row : rows) {
        const auto id = static_cast<std::int32_t>(row.At(partyField).ToInt());
        if (id == 0)
            continue;
        if (row.joined.size() != joined) {
            missing.push_back(id);
            continue;
        }
        // Found or made with one look-up; a party read before stays as read.
        const qsizetype before = cache_.size();
        // The subscript makes an empty party when the id is new, and only then does the size grow.
        // An unchanged size therefore means the party was cached already, for instance by an
        // earlier row of this page with the same id.
        Party& party = cache_[id];
        if (cache_.size() == before)
            continue;
        // No detail row: the key reads as null, and the party as empty, as a
        // single look-up finds it.
        if (!row.joined.front().IsNull())
            FillPageParty(party, [&row](int i) -> const store::Value& { return row.joined[static_cast<size_t>(i)]; });
    }
    // Left until after the loop so that one statement fetches all these parties; Prefetch drops
    // repeated ids and those the loop has cached meanwhile.
    if (!missing.empty())
        Prefetch(database, missing);
}

void PartyDetailsLookup::Refresh() {
    // The pointer goes before the parties it points into. The page columns are kept, so the next
    // page fills the cache in the same way.
    lastParty_ = nullptr;
    cache_.clear();
    if (details_ && details_->VEKTable.Active()) {
        try {
            details_->VEKTable.Refresh();
        } catch (const store::StoreError& error) {
            qCWarning(lcData) << "refresh of SIDOSDET failed:" << error.message();
        }
    }
}

// ---- PartyViewFilter

PartyViewFilter::PartyViewFilter() {
    // Every filter starts with this condition, so rows with another TILA stay hidden whatever is
    // added later.
    Add(QStringLiteral("TILA"), store::CompareOp::Equal, 0);
}

void PartyViewFilter::Add(const QString& field, store::CompareOp op, std::int32_t value) {
    conditions_.push_back(store::Condition{field, op, store::Value(value)});
}

store::FilterExpr PartyViewFilter::Expression() const {
    std::vector<store::FilterExpr> parts;
    for (const store::Condition& condition : conditions_)
        parts.push_back(store::FilterExpr::Where(condition.field, condition.op, condition.value));
    // All conditions must hold together; there is no way to add an alternative.
    return store::FilterExpr::And(std::move(parts));
}

QString PartyViewFilter::Text() const {
    QStringList parts;
    for (const store::Condition& condition : conditions_)
        parts << QStringLiteral("(") + condition.field + QLatin1Char(' ') + store::ComparisonOperator(condition.op) +
                     QLatin1Char(' ') + condition.value.ToString() + QStringLiteral(")");
    return parts.join(QStringLiteral(" AND "));
}

// ---- PartyListView

void PartyListView::SwitchIndex(const char* name) {
    // A refused index is logged and not reported to the caller: the list falls back to the empty
    // index name, the primary index, and if that fails too it stays as the cursor left it.
    try {
        table_.SetIndexName(QString::fromLatin1(name));
    } catch (const store::StoreError& error) {
        qCWarning(lcData) << "index" << name << "refused, primary index used:" << error.message();
        try {
            table_.SetIndexName(QString());
        } catch (const store::StoreError& again) {
            qCWarning(lcData) << "primary index refused too:" << again.message();
        }
    }
}

void PartyListView::SetNameIndex() {
    SwitchIndex(names_.name);
}

void PartyListView::SetNumberIndex() {
    SwitchIndex(names_.number);
}

void PartyListView::SetPostcodeIndex() {
    SwitchIndex(names_.postcode);
}

void PartyListView::GotoNearestKey(int kind, const QString& text) {
    // On a closed table the jump is silently skipped.
    if (!table_.VEKTable.Active())
        return;
    switch (kind) {
    case kKindAlphaKey:
        table_.GotoNearestText(QStringLiteral("AAKKOSID"), text);
        break;
    case kKindNumber:
        // toInt gives 0 for text that is not a whole number, so " 120 " seeks 120 while "12a"
        // seeks 0.
        table_.GotoNearestInt(QString::fromLatin1(names_.numberField), text.trimmed().toInt());
        break;
    case kKindPostcode:
        table_.GotoNearestInt(QStringLiteral("POSTINO"), text.trimmed().toInt());
        break;
    default:
        break;
    }
}

bool PartyListView::SearchNext(int kind, const QString& text) {
    // Name and phone are SIDOSDET columns and are searched through the details; the town,
    // POSTITOIMI, is not among the look-up columns and is searched in the list's own row. Other
    // kinds return false without moving.
    QString field;
    switch (kind) {
    case kKindName:
        field = QStringLiteral("NIMI");
        break;
    case kKindTown:
        field = QStringLiteral("POSTITOIMI");
        break;
    case kKindPhone:
        field = QStringLiteral("PUHELIN");
        break;
    default:
        return false;
    }
    // The engine walks the list and its SIDOSDET rows in one statement, not
    // one look-up per row passed.
    const store::TextLookup details{QStringLiteral("SIDOSDET"), QStringLiteral("SIDOSID"),
                                    table_.VEKTable.SchemaName()};
    return FindTextFromCurrent(table_.VEKTable, &table_, text, field,
                               PartyDetailsLookup::IsLookupColumn(field) ? &details : nullptr);
}

void PartyListView::ApplyFilter(const PartyViewFilter& filter) {
    // Kept as a copy beside the expression given to the cursor. The whole former filter is
    // replaced, not narrowed.
    filter_ = filter;
    store::Cursor& cursor = table_.VEKTable;
    cursor.SetFilter(filter.Expression());
    cursor.SetFiltered(true);
}

void PartyListView::ApplyActiveFilter(std::int16_t active) {
    PartyViewFilter filter;
    filter.Add(QStringLiteral("AKTIIVI"), store::CompareOp::Equal, active);
    ApplyFilter(filter);
}

int PartyListView::ApplySelection(std::int32_t salespersonId, std::int16_t firstGroup, std::int16_t lastGroup,
                                  std::int16_t active) {
    PartyViewFilter filter;
    filter.Add(QStringLiteral("AKTIIVI"), store::CompareOp::Equal, active);
    // Taken after the conditions that are present in any case, so that the comparison at the end
    // shows whether a salesperson or group condition was really added: 1 means none was, 0 means
    // at least one.
    const int plain = filter.Count();
    const store::TableDef* definition = table_.TableDefinition();
    // A table without HENKKUNTAID ignores the salesperson, since a condition on a column it lacks
    // could not be applied; such a call can still return 1.
    if (salespersonId != 0 && definition != nullptr && definition->ColumnIndex(QStringLiteral("HENKKUNTAID")) >= 0)
        filter.Add(QStringLiteral("HENKKUNTAID"), store::CompareOp::Equal, salespersonId);
    // The range needs both ends and includes them: 10 and 20 keep groups 10 to 20, while 10 and 0
    // set no group condition at all.
    if (firstGroup != 0 && lastGroup != 0) {
        filter.Add(QStringLiteral("SIDOSLAJITUNNUS"), store::CompareOp::GreaterEqual, firstGroup);
        filter.Add(QStringLiteral("SIDOSLAJITUNNUS"), store::CompareOp::LessEqual, lastGroup);
    }
    ApplyFilter(filter);
    return filter.Count() == plain ? 1 : 0;
}

void PartyListView::RefreshWithDetails() {
    // A failed refresh of the list is only logged, so the details are refreshed in either case.
    if (table_.VEKTable.Active()) {
        try {
            table_.VEKTable.Refresh();
        } catch (const store::StoreError& error) {
            qCWarning(lcData) << "refresh of" << table_.TableName << "failed:" << error.message();
        }
    }
    lookup_.Refresh();
}

store::Value PartyListView::LookupValue(std::int32_t partyId, const QString& column) {
    return lookup_.Value(table_.Database, partyId, column);
}

store::Value PartyListView::LookupValue(std::int32_t partyId, int column) {
    return lookup_.Value(table_.Database, partyId, column);
}

QString PartyListView::LookupText(std::int32_t partyId, int column) {
    return lookup_.Text(table_.Database, partyId, column);
}

QString PartyListView::FieldUpperText(const QString& field) {
    // Details belong to the party and not to the list row, so they are fetched by the SIDOSID of
    // the current row; other fields come from the row itself.
    if (PartyDetailsLookup::IsLookupColumn(field)) {
        const std::int32_t partyId = table_.VEKTable.FieldByName(QStringLiteral("SIDOSID")).AsInteger();
        return LookupValue(partyId, field).ToString().toUpper();
    }
    return table_.VEKTable.FieldByName(field).AsString().toUpper();
}

// ---- the views

TDV3Asiakas::TDV3Asiakas(TVEK3Database* database)
    : TDB3Asiakas(database, false),
      PartyListView(*this, {"UNQ_ASIAKAS_NIMI", "UNQ_ASIAKAS_NO", "IDX_ASIAKAS_POSTINO", "ASIAKASNO"}) {
    // Starts the view with AKTIIVI 0 and TILA 0, without a salesperson or group limit.
    ApplySelection(0, 0, 0, 0);
}

TDV3Toimitta::TDV3Toimitta(TVEK3Database* database)
    : TDB3Toimitta(database, false),
      PartyListView(*this, {"UNQ_TOIMITTA_NIMI", "UNQ_TOIMITTA_NO", "IDX_TOIMITTA_POSTINO", "TOIMITTANO"}) {
    ApplySelection(0, 0, 0);
}

TDV3Sidoshenk::TDV3Sidoshenk(TVEK3Database* database) : TDB3Sidoshenk(database, false) {}

QString TDV3Sidoshenk::TitleName(std::int32_t titleId) {
    if (titleId == 0)
        return {};
    auto found = titles_.constFind(titleId);
    if (found == titles_.constEnd()) {
        QString name;
        try {
            if (std::unique_ptr<DO3Titteli> title = ReadTitteliById(titleId, 0))
                name = title->TITTELINIMI;
        } catch (const std::exception& error) {
            qCWarning(lcData) << "title" << titleId << "could not be read:" << error.what();
        }
        // An unknown title and a failed read are both kept as an empty name, so they are not tried
        // again before RefreshWithDetails clears the names. This differs from Find, which retries
        // after a failure.
        found = titles_.insert(titleId, name);
    }
    return *found;
}

QString TDV3Sidoshenk::GetFieldUpperText(const QString& field) {
    // LOOK_TITTELI is worked out here from TITTELIID, in whatever case it is asked for; every
    // other field is left to the base class.
    if (field.compare(QStringLiteral("LOOK_TITTELI"), Qt::CaseInsensitive) == 0)
        return TitleName(VEKTable.FieldByName(QStringLiteral("TITTELIID")).AsInteger()).toUpper();
    return TDB3Sidoshenk::GetFieldUpperText(field);
}

void TDV3Sidoshenk::RefreshWithDetails() {
    // Cleared even when the table is closed. An error from the cursor's refresh goes on to the
    // caller, unlike in PartyListView::RefreshWithDetails, where it is logged.
    titles_.clear();
    if (VEKTable.Active())
        VEKTable.Refresh();
}

PartyGroupView::PartyGroupView(std::int16_t partyType, TVEK3Database* database)
    : TDB3Sidoslaji(database, false), partyType_(partyType) {
    // The filter brings its TILA condition along, so the view shows the groups of one party type
    // with TILA 0.
    PartyViewFilter filter;
    filter.Add(QStringLiteral("SIDOSTYYPPI"), store::CompareOp::Equal, partyType);
    VEKTable.SetFilter(filter.Expression());
    VEKTable.SetFiltered(true);
}

} // namespace orvel
