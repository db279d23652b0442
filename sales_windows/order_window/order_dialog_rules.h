#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace orvel {

// The conversions and limits of the order's header and row dialogs, without
// a screen.

// The order keeps its rates as markkas per unit of its currency; the
// currency dialog shows them as currency units per euro. Both directions are
// RoundHalfAway(FimPerEur / value, 5); a value that is zero at 5 decimals has
// no counterpart (the field stays empty, the stored rate stays as it was).
std::optional<double> RateAsUnitsPerEuro(double storedRate);
std::optional<double> RateFromUnitsPerEuro(double unitsPerEuro);

// The back-order split of a row: of the quantity ordered, deliveredNow goes
// out now and the rest waits. Delivering more than was ordered is cut to the
// ordered quantity; the back order is never negative.
struct BackorderSplit {
    double deliveredNow = 0;
    double backorder = 0;
};
BackorderSplit SplitBackorder(double ordered, double deliveredNow);

// The invoice number the delivery note and invoice dialog stores: a returned
// invoice (Toiminta 0x20) cannot lose its number, so an empty or zero field
// gives the order's own number back; other documents take what was typed.
std::int32_t KeptInvoiceNumber(std::int32_t typed, std::int32_t orderNumber, std::int16_t toiminta);

// The delivery week and date of a row, kept in step as the user leaves either
// field. Week texts are yyww ("%04d" of DateToYearWeek); dates day numbers.
struct DeliveryTime {
    QString week;
    int date = 0;
};

// Leaving the week field: an empty week clears the date. Otherwise the date
// becomes the Monday of the typed week (never before today) and, when that
// date differs from the one shown before or the week was edited, the week is
// written again as yyww. Nothing when the week cannot be read (letters, a
// week outside 1 to 53): the caller says so and leaves the fields as they are.
std::optional<DeliveryTime> LeaveDeliveryWeek(const DeliveryTime& shown, bool weekEdited, int today);

// Leaving the date field with date typed (0 when empty): a zero date clears
// the week; a date that differs from the kept one, or any date while the week
// is empty, is kept and gives the week. Otherwise nothing changes.
DeliveryTime LeaveDeliveryDate(const DeliveryTime& kept, int date);

} // namespace orvel
