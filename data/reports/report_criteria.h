#pragma once

#include "platform/store/filter.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace orvel {

// A criterion as the user sees it and as the work table applies it: the text
// for captions, print subtitles and the places that read it, and the same
// rows as a condition with bound values. Nothing typed is ever pasted into
// SQL: the condition alone selects the rows.
struct ReportCondition {
    QString text;
    store::FilterExpr condition;
    bool IsEmpty() const { return condition.IsEmpty(); }
};

// A party the user picked for a report (a customer, a product, a
// salesperson...): its id and the text shown for it. id 0: none picked.
struct PickedParty {
    std::int32_t id = 0;
    QString text;
    // The party's key where a text is its key (a product group's
    // Ryhmaindex); a pick with a key is made also with id 0.
    QString key;

    bool IsMade() const { return id != 0 || !key.isEmpty(); }
};

// The criteria of a report window that need no screen: the period, the
// customer-group range and the picked parties, in the order of the report's
// declaration. Dates are day numbers from 30.12.1899; 0 = not set. This is
// what a report's data module builds from (TDR3Raportti::Build).
class ReportCriteria {
public:
    // Empty when neither date is set; otherwise "Aikavälillä : " (withLabel),
    // the start date when set, " - ", the end date when set. Dates are in the
    // Finnish short date format d.M.yyyy.
    QString FormatDateRange(bool withLabel) const;
    // 1 when either date is set.
    int HasDateRange() const { return DateFrom != 0 || DateTo != 0 ? 1 : 0; }
    // The period on a date column: field >= DateFrom when set, field <=
    // DateTo when set, both bound as dates; empty when neither is set.
    store::FilterExpr DateRangeCondition(const QString& field) const;

    // The range on LUKU1: "(LUKU1 >= from)" when from is not 0, " AND " when
    // both are not 0, "(LUKU1 <= to)" when to is not 0; (0, 0) is empty.
    static ReportCondition FormatNumberRangeSql(std::int32_t from, std::int32_t to);

    int DateFrom = 0;
    int DateTo = 0;
    // The customer-group range; 0 leaves that end open.
    std::int32_t GroupFrom = 0;
    std::int32_t GroupTo = 0;
    std::vector<PickedParty> Picks;
};

// A day number in the short date format d.M.yyyy; empty for 0.
QString FormatShortDate(int dayNumber);

} // namespace orvel
