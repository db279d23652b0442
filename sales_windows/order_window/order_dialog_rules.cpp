#include "sales_windows/order_window/order_dialog_rules.h"

#include "core/date_helpers.h"
#include "core/helper_errors.h"
#include "core/money.h"
#include "core/settings_values.h"

namespace orvel {

namespace {

constexpr int kRateDecimals = 5;

QString WeekTextOf(int date) {
    return QString::asprintf("%04d", DateToYearWeek(date));
}

} // namespace

std::optional<double> RateAsUnitsPerEuro(double storedRate) {
    if (IsZeroAt(storedRate, kRateDecimals))
        return std::nullopt;
    return RoundHalfAway(FimPerEur / storedRate, kRateDecimals);
}

std::optional<double> RateFromUnitsPerEuro(double unitsPerEuro) {
    return RateAsUnitsPerEuro(unitsPerEuro);
}

BackorderSplit SplitBackorder(double ordered, double deliveredNow) {
    BackorderSplit split;
    split.deliveredNow = ordered < deliveredNow ? ordered : deliveredNow;
    const double rest = ordered - split.deliveredNow;
    split.backorder = rest > 0 ? rest : 0;
    return split;
}

std::int32_t KeptInvoiceNumber(std::int32_t typed, std::int32_t orderNumber, std::int16_t toiminta) {
    if (typed == 0 && (toiminta & 0x20) != 0)
        return orderNumber;
    return typed;
}

std::optional<DeliveryTime> LeaveDeliveryWeek(const DeliveryTime& shown, bool weekEdited, int today) {
    DeliveryTime result = shown;
    const QString week = shown.week.trimmed();
    if (week.isEmpty()) {
        result.week.clear();
        result.date = 0;
        return result;
    }
    int date = 0;
    try {
        date = YearWeekToDate(week, DayNumberToDate(today));
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    // A year has 52 or 53 weeks; week 0 or 60 would land in another year.
    const int weekNumber = week.right(2).toInt();
    if (weekNumber < 1 || weekNumber > 53)
        return std::nullopt;
    result.date = date;
    if (date != shown.date || weekEdited)
        result.week = WeekTextOf(date);
    return result;
}

DeliveryTime LeaveDeliveryDate(const DeliveryTime& kept, int date) {
    DeliveryTime result = kept;
    if (date == 0) {
        result.week.clear();
        result.date = 0;
        return result;
    }
    if (date != kept.date || kept.week.trimmed().isEmpty()) {
        result.date = date;
        result.week = WeekTextOf(date);
    }
    return result;
}

} // namespace orvel
