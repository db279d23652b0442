/*
 * Rounds amounts and converts them between doubles, whole cents and stored fixed-point integers,
 * and works out discounts and cash rounding. RoundHalfAway carries most of the rounding, while
 * DecimalToInt rounds in integers and treats negative values differently. A discount text is first
 * parsed into terms, which are then applied to a price. No state is kept between calls.
 */
#include "core/money.h"

#include <cmath>
#include <iterator>

namespace orvel {

namespace {

double PowerOfTen(int n) {
    // The powers a money rounding asks for, exact as doubles up to 10^22;
    // a long ledger rounds every amount it shows.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (n >= 0 && n < static_cast<int>(std::size(kPowers)))
        return kPowers[n];
    // Reached for a negative n or one above 22, which the table does not cover.
    return std::pow(10.0, n);
}

// The leading number of text as C's atof reads it: optional blanks, sign,
// digits with one point, exponent. Anything else ends the number; no number
// at all gives 0. Read in the C locale whatever the user's locale is.
double LeadingNumber(const QString& text) {
    int i = 0;
    const int len = text.size();
    while (i < len && text.at(i).isSpace())
        ++i;
    const int start = i;
    if (i < len && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    int digits = 0;
    // isDigit also accepts digits of other scripts, so the range test keeps the scan to ASCII.
    while (i < len && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < len && text.at(i) == u'.') {
        ++i;
        while (i < len && text.at(i).unicode() < 128 && text.at(i).isDigit()) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    int end = i;
    if (i < len && (text.at(i) == u'e' || text.at(i) == u'E')) {
        int j = i + 1;
        if (j < len && (text.at(j) == u'+' || text.at(j) == u'-'))
            ++j;
        int expDigits = 0;
        while (j < len && text.at(j).unicode() < 128 && text.at(j).isDigit()) {
            ++j;
            ++expDigits;
        }
        // An exponent counts only when it has digits: "5e+" is read as 5.
        if (expDigits > 0)
            end = j;
    }
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    // A number too large for a double, such as "1e999", fails the conversion and gives 0.
    return ok ? value : 0.0;
}

} // namespace

Cents ToCents(double euros) {
    return static_cast<Cents>(RoundHalfAway(euros * 100.0, 0));
}

double ToEuros(Cents cents) {
    return static_cast<double>(cents) / 100.0;
}

double RoundHalfAway(double x, int n) {
    const double p = PowerOfTen(n);
    if (x > 0) {
        // trunc cuts toward zero, so the half is added on the side of the sign: 2.5 becomes 3.0
        // and -2.5 becomes -3.0.
        const double c = x * p + 0.5;
        return std::trunc(c) / p;
    }
    if (x < 0) {
        const double c = x * p - 0.5;
        return std::trunc(c) / p;
    }
    // Zero and NaN both end here, since neither comparison holds for them.
    return 0.0;
}

bool IsZeroAt(double x, int n) {
    const double shifted = x * PowerOfTen(n);
    return shifted >= -0.5 && shifted <= 0.5;
}

double ShortToDecimal(int16_t v, int n) {
    return RoundHalfAway(v / PowerOfTen(n), n);
}

double IntToDecimal(int32_t v, int n) {
    return RoundHalfAway(v / PowerOfTen(n), n);
}

int16_t DecimalToShort(double x, int n) {
    return static_cast<int16_t>(DecimalToInt(x, n));
}

int32_t DecimalToInt(double x, int n) {
    // One extra decimal is kept for the rounding digit, so the scaled value can need more than 32
    // bits.
    const auto scaled = static_cast<int64_t>(std::trunc(x * PowerOfTen(n + 1)));
    return static_cast<int32_t>((scaled + 5) / 10); // C++ division truncates toward zero
}

double ZeroIfNegative(double x) {
    // Values from -0.0001 up to 0 pass unchanged, so the result can still be slightly negative.
    return x >= -0.0001 ? x : 0.0;
}

double FimToEurFactor() {
    return 1.0 / 5.94573;
}

DiscountTerms ReadDiscountText(const QString& text) {
    DiscountTerms terms;
    if (text.isEmpty())
        return terms;
    QString copy = text;
    // LeadingNumber knows only the point as decimal separator.
    copy.replace(u',', u'.');
    // The first plus splits the text even when it leads: "+5" gives a = 0 and b = 5.
    const qsizetype plus = copy.indexOf(u'+');
    if (plus >= 0) {
        terms.kind = DiscountTerms::Stacked;
        terms.a = LeadingNumber(copy.left(plus));
        terms.b = LeadingNumber(copy.mid(plus + 1));
        return terms;
    }
    const double percent = LeadingNumber(copy);
    if (IsZeroAt(percent, 2))
        return terms;
    terms.kind = DiscountTerms::Percent;
    terms.factor = percent / 100.0;
    return terms;
}

double DiscountFromTerms(double price, const DiscountTerms& terms) {
    switch (terms.kind) {
    case DiscountTerms::Percent:
        return price * terms.factor;
    case DiscountTerms::Stacked: {
        const double first = price * terms.a / 100.0;
        // For 200 with "10+5", first is 20, the rest 180 gives 9, and the discount is 29.
        return first + (price - first) * terms.b / 100.0;
    }
    case DiscountTerms::None:
        break;
    }
    return 0.0;
}

double DiscountFromText(double price, const QString& text) {
    return DiscountFromTerms(price, ReadDiscountText(text));
}

double CashRoundingAdjustment(double amount) {
    double whole = 0;
    const double y = std::modf(amount * 10.0, &whole) * 10.0; // hundredths, with the amount's sign
    const double z = RoundHalfAway(10.0 * y, 1);
    // z is in tenths of a cent, so d is the last cent digit: 12.34 gives y = 4, z = 40 and d = 4.
    const auto d = (static_cast<int64_t>(std::trunc(std::fabs(z))) + 5) / 10;
    double adjustment = 0.0;
    switch (d) {
    case 1:
    case 6:
        adjustment = -0.01;
        break;
    case 2:
    case 7:
        adjustment = -0.02;
        break;
    case 3:
    case 8:
        adjustment = 0.02;
        break;
    case 4:
    case 9:
        adjustment = 0.01;
        break;
    // 0 and 5 are already multiples of 0.05; d is 10 when the fraction lies just under the next
    // ten cents.
    default:
        break;
    }
    // d was taken from the absolute value, so negative amounts mirror the result: -12.34 gives
    // -0.01.
    if (std::trunc(z) < 0)
        adjustment = -adjustment;
    return RoundHalfAway(adjustment, 2);
}

} // namespace orvel
