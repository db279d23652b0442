#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// Money is kept in doubles and rounded at the points where the program has
// always rounded; none of these functions throws.

// Money that is added, split and balanced (payments and their entries) is
// kept in whole cents, so that sums and differences never carry a rounding
// residue into a balance; stored fields stay in euros.
using Cents = std::int64_t;

// Euros to cents, halves away from zero as RoundHalfAway(euros, 2) rounds;
// cents back to euros.
Cents ToCents(double euros);
double ToEuros(Cents cents);

// x rounded to n decimals, halves away from zero. The shift by 10^n and the
// truncation are done in doubles, so 1.005 at 2 decimals gives 1.0 (its double
// lies just below the half).
double RoundHalfAway(double x, int n);

// True when x rounds to zero at n decimals: -0.5 <= x * 10^n <= 0.5.
bool IsZeroAt(double x, int n);

// The largest amount, price, quantity or rate a stored number field takes, as
// the entry fields show them ("#########.##"): a value read from a file past
// it (or not finite) is refused, never stored, so that no total that sums it
// runs off to infinity.
inline constexpr double kFieldNumberLimit = 999999999.99;

// Stored fixed-point numbers (v / 10^n) back to doubles, rounded to n decimals.
double ShortToDecimal(int16_t v, int n);
double IntToDecimal(int32_t v, int n);

// Doubles to stored fixed-point numbers: (trunc(x * 10^(n+1)) + 5) div 10 with
// the division truncating toward zero, so 1.25 at 1 decimal gives 13 and -1.26
// gives -12. Negative values thus lose one unit (-1.2 at 1 decimal gives -11).
// The value is not range-checked against the stored width.
int16_t DecimalToShort(double x, int n);
int32_t DecimalToInt(double x, int n);

// x when x >= -0.0001, otherwise 0.
double ZeroIfNegative(double x);

// Euros per markka (1 / 5.94573), for old markka amounts.
double FimToEurFactor();

// The discount amount that a discount text gives on price: "7,5" is 7.5 %,
// "10+5" is 10 % and then 5 % of the rest. An empty text, or one whose number
// rounds to zero at 2 decimals, gives 0. Reading stops at the first character
// that cannot belong to a number, as C's atof does.
double DiscountFromText(double price, const QString& text);

// A discount text as DiscountFromText reads it, so that a statement can apply
// the same rule to many prices. Kinds: None gives 0; Percent gives
// price * factor, with factor = the per cent / 100; Stacked gives
// first := price * a / 100, then first + (price - first) * b / 100.
struct DiscountTerms {
    enum Kind : std::uint8_t { None = 0, Percent = 1, Stacked = 2 };
    Kind kind = None;
    double factor = 0; // Percent
    double a = 0;      // Stacked
    double b = 0;      // Stacked
};
DiscountTerms ReadDiscountText(const QString& text);
double DiscountFromTerms(double price, const DiscountTerms& terms);

// What to add to amount to reach the nearest multiple of 0.05 (cash rounding):
// 12.34 gives +0.01, 12.32 gives -0.02; the result is rounded to 2 decimals.
double CashRoundingAdjustment(double amount);

} // namespace orvel
