#pragma once

#include <QString>

#include <optional>

namespace orvel {

// The one reader of numbers typed into fields. Accepts an optional sign,
// digits and at most one decimal separator, a comma or a point alike, with
// blanks around it; the locale plays no part, so "7,5" and "7.5" are both
// 7.5 on every machine. Anything else (empty text, letters, group
// separators, two separators, an exponent, inf, nan) gives nullopt.
std::optional<double> ReadNumberText(const QString& text);

// A value as a field shows it: fixed decimals and the decimal comma, no
// group separators.
QString ShowNumberText(double value, int decimals);

} // namespace orvel
