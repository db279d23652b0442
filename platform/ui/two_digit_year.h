#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace orvel {

// Epochs of the entry controllers: prompt dialogs and document windows read
// two-digit years from 1950, list and edit windows from 2000.
inline constexpr int kPromptDateEpoch = 1950;
inline constexpr int kEditDateEpoch = 2000;

// The year a typed year stands for. A year of one or two digits (0..99) is
// the year of the hundred years from epoch on that ends in those digits:
// with epoch 1950, 49 gives 2049 and 50 gives 1950. Longer years are taken as
// they stand; digits is the number of digits typed.
int ExpandTwoDigitYear(int year, int digits, int epoch);

// Reads a date typed as "d.m.yy" or "d.m.yyyy" (blanks around it ignored).
// A lone "." stands for today. Returns nothing for an empty text, a text of
// another shape or a day that does not exist.
std::optional<QDate> ParseShortDate(const QString& text, int epoch, const QDate& today = QDate::currentDate());

// The date as the program shows it: "d.M.yyyy", the year always with four digits.
QString FormatShortDate(const QDate& date);

} // namespace orvel
