#pragma once

#include <QString>

namespace orvel {

// Number formats are C formats in the C locale: the point is the separator
// whatever the user's locale is.

// x with n decimals ("%.<n>lf").
QString FormatDecimals(double x, int n);

// The digits of |x| at n decimals without a separator: 1.5 at 2 gives "150",
// 0.07 gives "007". The fraction is rounded half up, and a carry raises the
// whole part (1.999 at 2 gives "200"). n = 0 gives the whole part alone.
QString FormatAmountDigits(double x, int n);

// x printed with the C format (one floating conversion, e.g. "%.2lf"), then
// the first "." turned into ",".
QString FormatWithDecimalComma(const QString& format, double x);

// Every "." turned into ",".
QString DotsToCommas(const QString& text);

// Display masks of number fields: "#########." followed by n "#", and "0."
// followed by n "0" ("#" when n is 0).
QString MakeOptionalDecimalsMask(int n);
QString MakeFixedDecimalsMask(int n);

// "dd/mm/yyyy", the display format of date columns.
QString GetDateDisplayFormat();

} // namespace orvel
