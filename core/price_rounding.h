#pragma once

namespace orvel {

// True for the sixteen rounding codes 0.0005, 0.0009, 0.001, 0.005, 0.009,
// 0.01, 0.05, 0.09, 0.1, 0.5, 0.99, 1, 5, 10, 50 and 100, compared at four
// decimals (DecimalToInt(code, 4)).
bool IsRoundingCode(double code);

// A price rounded for a product's rounding code. With the setting
// PriceRoundingByCode the code picks a step and "nearest" or "up" (0.05 rounds
// to the nearest 0.1, 0.1 rounds up to 0.1, 0.99 rounds up to 1 and takes off
// 0.01, ...); other codes leave the price. Without it the code's magnitude
// picks a step of 0.1, 1, 10 or 100 and the price is rounded half up to it;
// a code that is 0 at SalesPriceDecimals, or at least 1000, leaves the price.
// The result is not rounded again, so compare it with a tolerance.
double RoundPriceByCode(double price, double code);

} // namespace orvel
