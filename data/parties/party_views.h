#pragma once

#include "data/parties/party_tables.h"
#include "platform/store/connection.h"
#include "platform/store/cursor_view.h"
#include "platform/store/filter.h"
#include "platform/store/value.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace orvel {

// The SIDOSDET columns a customer or supplier list shows beside its role row,
// read by SIDOSID through a SIDOSDET module of its own and kept until Refresh,
// so that a painted grid does not read the same party again for every cell.
class PartyDetailsLookup {
public:
    // NIMI, NIMI2, NIMI3, LAHIOSOITE, POSTIOSOITE, MAA, PUHELIN, FAKSI, EMAIL.
    static const QStringList& Columns();
    static bool IsLookupColumn(const QString& column);
    // The column's place in Columns(), case-insensitive; -1 for another column.
    static int ColumnIndex(const QString& column);

    // The column of the party; null for a missing party or an unknown column.
    store::Value Value(TVEK3Database* database, std::int32_t partyId, const QString& column);
    // The same by the column's place in Columns(), which a painted cell
    // looks up once and not for every cell.
    store::Value Value(TVEK3Database* database, std::int32_t partyId, int column);
    // The same as a list shows it (Value's text; empty where Value is
    // null), made straight from the kept UTF-8: a cell is painted often.
    QString Text(TVEK3Database* database, std::int32_t partyId, int column);
    // Reads the parties not read yet in one statement, so that a page of a
    // list costs one read and not one per row.
    void Prefetch(TVEK3Database* database, const std::vector<std::int32_t>& partyIds);
    // The page columns read in a list page's own statement (a left join on
    // SIDOSID, store::CursorView::SetPageJoin): one statement for a page
    // instead of two. field: the list's column that holds the party.
    store::CursorView::PageJoin PageJoin(const QString& field) const;
    // A page of a list's rows: the parties whose columns came with the rows
    // (PageJoin) are kept as read, the others read as Prefetch reads them.
    void ReadPage(TVEK3Database* database, const std::vector<store::ViewRow>& rows, int partyField);
    // The columns a page read takes (those a list shows: every column costs
    // for every row of every page); a party's other columns are read with
    // the whole party when first asked for. Every column until set; an
    // unknown name is left out.
    void SetPageColumns(const QStringList& columns);
    // Forgets what was read and re-reads the SIDOSDET table.
    void Refresh();
    // The module the lookups read through; null until the first lookup.
    TDB3Sidosdet* Details() const { return details_.get(); }

private:
    // Of each party read, the texts of its Columns() read so far (those of
    // the read mask, one bit per column), each sharing the bytes of the value
    // it was read as: keeping a party and painting its cells copy no text.
    // Not found: the party has no details.
    struct Party {
        std::array<QByteArray, 9> texts;
        std::uint32_t read = 0;
        bool found = false;
    };
    // Where SIDOSDET lives: its module's schema once opened, else the main one.
    QString DetailsSchema() const;
    // A party of a page read, its page columns in order from column(1) on
    // (column(0) being its key).
    template <typename ColumnAt> Party PageParty(const ColumnAt& column) const;
    // The same into a party made empty in the cache.
    template <typename ColumnAt> void FillPageParty(Party& party, const ColumnAt& column) const;
    // A bit for each of the nine Columns().
    static constexpr std::uint32_t kEveryColumn = (1U << 9) - 1;
    // The kept UTF-8 of the party's column, read first where needed; null
    // for a missing party, an unknown column or a failed read.
    const QByteArray* Find(TVEK3Database* database, std::int32_t partyId, int column);

    void OpenDetails(TVEK3Database* database);
    std::uint32_t pageColumns_ = kEveryColumn;
    std::unique_ptr<TDB3Sidosdet> details_;
    QHash<std::int32_t, Party> cache_;
    // The party asked for last: a painted row asks for its columns one after
    // another. Null whenever the cache changes (a pointer into it would not
    // survive a rehash).
    const Party* lastParty_ = nullptr;
    std::int32_t lastPartyId_ = 0;
};

// The conditions of a party view's filter, always starting with (TILA = 0).
// Each one is a typed condition with a bound value.
class PartyViewFilter {
public:
    PartyViewFilter();
    void Add(const QString& field, store::CompareOp op, std::int32_t value);
    store::FilterExpr Expression() const;
    // The conditions as the engine writes them, e.g. "(TILA = 0) AND (AKTIIVI = 0)".
    QString Text() const;
    int Count() const { return static_cast<int>(conditions_.size()); }

private:
    std::vector<store::Condition> conditions_;
};

// The common behaviour of the customer and supplier list views: the role
// table with the SIDOSDET lookup columns, the three index switches with their
// silent fall-back to the primary index, the nearest-key seeks and the text
// searches, and the active and selection filters.
class PartyListView {
public:
    struct IndexNames {
        const char* name;
        const char* number;
        const char* postcode;
        const char* numberField;
    };

    PartyListView(TVEK3Table& table, IndexNames names) : table_(table), names_(names) {}

    void SetNameIndex();
    void SetNumberIndex();
    void SetPostcodeIndex();

    // Kind 1 nearest AAKKOSID (as typed), 2 nearest number (the text as a
    // number), 3 nearest POSTINO; the index must match. Other kinds: nothing.
    void GotoNearestKey(int kind, const QString& text);
    // Kind 4 NIMI, 5 POSTITOIMI, 6 PUHELIN: the first row from the current
    // one whose column contains the text, ignoring case. Not found: message 10
    // and the cursor back where it was. Other kinds: 0.
    bool SearchNext(int kind, const QString& text);

    // (TILA = 0) AND (AKTIIVI = active).
    void ApplyActiveFilter(std::int16_t active);
    // The active filter, then (HENKKUNTAID = salesperson) when not 0 (only a
    // view that has the column), then the group range on SIDOSLAJITUNNUS when
    // both codes are non-zero. 1 when neither a salesperson nor a group
    // condition was added, 0 otherwise.
    int ApplySelection(std::int32_t salespersonId, std::int16_t firstGroup, std::int16_t lastGroup,
                       std::int16_t active);
    // Built when asked for: a list opened again and again never shows it.
    QString FilterText() const { return filter_ ? filter_->Text() : QString(); }

    // The view's table and the lookup table read again, the lookups forgotten.
    void RefreshWithDetails();

    // The lookup column of the current row; other columns as the table holds them.
    QString FieldUpperText(const QString& field);
    store::Value LookupValue(std::int32_t partyId, const QString& column);
    // By the column's place in PartyDetailsLookup::Columns().
    store::Value LookupValue(std::int32_t partyId, int column);
    // LookupValue's text as a list cell shows it (PartyDetailsLookup::Text).
    QString LookupText(std::int32_t partyId, int column);
    // Reads the lookup columns of the parties at once (a page of the list).
    void PrefetchDetails(const std::vector<std::int32_t>& partyIds) { lookup_.Prefetch(table_.Database, partyIds); }
    // A page of a list's rows (GridModel's page read hook), with the
    // details that came joined with them (PartyDetailsLookup::PageJoin).
    void ReadPageDetails(const std::vector<store::ViewRow>& rows, int partyField) {
        lookup_.ReadPage(table_.Database, rows, partyField);
    }
    PartyDetailsLookup& Lookup() { return lookup_; }

private:
    void SwitchIndex(const char* name);
    void ApplyFilter(const PartyViewFilter& filter);

    TVEK3Table& table_;
    IndexNames names_;
    PartyDetailsLookup lookup_;
    // The filter applied last; none before the first.
    std::optional<PartyViewFilter> filter_;
};

// The customer list's view: ASIAKAS with the SIDOSDET lookup columns; a new
// view shows live, active customers only.
class TDV3Asiakas : public TDB3Asiakas, public PartyListView {
public:
    explicit TDV3Asiakas(TVEK3Database* database = nullptr);
    QString GetFieldUpperText(const QString& field) override { return FieldUpperText(field); }
};

// The supplier list's view: TOIMITTA with the lookup columns.
class TDV3Toimitta : public TDB3Toimitta, public PartyListView {
public:
    explicit TDV3Toimitta(TVEK3Database* database = nullptr);
    QString GetFieldUpperText(const QString& field) override { return FieldUpperText(field); }
    // No salesperson on suppliers.
    int ApplySelection(std::int16_t firstGroup, std::int16_t lastGroup, std::int16_t active) {
        return PartyListView::ApplySelection(0, firstGroup, lastGroup, active);
    }
};

// The contact lists' view: SIDOSHENK with LOOK_TITTELI, the title's name.
class TDV3Sidoshenk : public TDB3Sidoshenk {
public:
    explicit TDV3Sidoshenk(TVEK3Database* database = nullptr);
    // TITTELINIMI of the title, empty for none or a missing one.
    QString TitleName(std::int32_t titleId);
    QString GetFieldUpperText(const QString& field) override;
    void RefreshWithDetails();

private:
    QHash<std::int32_t, QString> titles_;
};

// The groups of one party type: (TILA = 0) AND (SIDOSTYYPPI = type), fixed.
class PartyGroupView : public TDB3Sidoslaji {
public:
    PartyGroupView(std::int16_t partyType, TVEK3Database* database);
    std::int16_t PartyType() const { return partyType_; }

private:
    std::int16_t partyType_;
};

class TDV3Asiaryhm : public PartyGroupView {
public:
    explicit TDV3Asiaryhm(TVEK3Database* database = nullptr) : PartyGroupView(1, database) {}
};

class TDV3Toimryhm : public PartyGroupView {
public:
    explicit TDV3Toimryhm(TVEK3Database* database = nullptr) : PartyGroupView(2, database) {}
};

} // namespace orvel
