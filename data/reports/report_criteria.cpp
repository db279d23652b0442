/*
 * Turns the period and number range of a report into caption texts and into filter conditions with
 * bound values. A bound of 0 means not set throughout, and both kinds of range share
 * RangeCondition for their filter.
 */
#include "data/reports/report_criteria.h"

#include "core/date_helpers.h"
#include "data/reports/report_work_table.h"

#include <vector>

namespace orvel {

namespace {

const QString kNumberRangeField = QString::fromLatin1(RaporttiColumns::LUKU1);

// The caller decides which ends are set, so a value is not inspected here. A single bound is
// returned bare, two are joined with And, and none gives an empty condition.
store::FilterExpr RangeCondition(const QString& field, const store::Value& from, const store::Value& to, bool hasFrom,
                                 bool hasTo) {
    std::vector<store::FilterExpr> parts;
    if (hasFrom)
        parts.push_back(store::FilterExpr::Where(field, store::CompareOp::GreaterEqual, from));
    if (hasTo)
        parts.push_back(store::FilterExpr::Where(field, store::CompareOp::LessEqual, to));
    if (parts.empty())
        return {};
    if (parts.size() == 1)
        return parts.front();
    return store::FilterExpr::And(std::move(parts));
}

} // namespace

// Day 2 gives "1.1.1900", counted from 30.12.1899.
QString FormatShortDate(int dayNumber) {
    if (dayNumber == 0)
        return {};
    return DayNumberToDate(dayNumber).toString(QStringLiteral("d.M.yyyy"));
}

QString ReportCriteria::FormatDateRange(bool withLabel) const {
    if (HasDateRange() == 0)
        return {};
    QString text = withLabel ? QStringLiteral("Aikavälillä : ") : QString();
    // The dash is added even when one end is open: a start date alone gives "1.1.1900 - ".
    text += FormatShortDate(DateFrom);
    text += QStringLiteral(" - ");
    text += FormatShortDate(DateTo);
    return text;
}

store::FilterExpr ReportCriteria::DateRangeCondition(const QString& field) const {
    return RangeCondition(field, store::Value(DateFrom), store::Value(DateTo), DateFrom != 0, DateTo != 0);
}

// From 100 to 200 the text is "(LUKU1 >= 100) AND (LUKU1 <= 200)"; from 0 to 200 only the second
// part remains.
ReportCondition ReportCriteria::FormatNumberRangeSql(std::int32_t from, std::int32_t to) {
    ReportCondition result;
    if (from != 0)
        result.text += QStringLiteral("(%1 >= %2)").arg(kNumberRangeField).arg(from);
    if (from != 0 && to != 0)
        result.text += QStringLiteral(" AND ");
    if (to != 0)
        result.text += QStringLiteral("(%1 <= %2)").arg(kNumberRangeField).arg(to);
    // Uses the same tests against 0 as the text above, so that text and condition describe the
    // same range.
    result.condition = RangeCondition(kNumberRangeField, store::Value(from), store::Value(to), from != 0, to != 0);
    return result;
}

} // namespace orvel
