#include "platform/ui/grid_columns.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace orvel {

namespace {

QString GroupThousands(const QString& digits) {
    QString grouped;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += QLatin1Char(' ');
        grouped += digits[i];
    }
    return grouped;
}

// QString::number(number, 'f', decimals) at a fraction of its cost, for
// the cells a list paints by the thousand. Both round the exact binary value
// to the decimals; they part only on an exact half (which this program's Qt
// rounds away from zero and std::to_chars to even), so a half goes to Qt,
// as do a huge number, a negative zero and what is not a number. An exact
// half at the decimals is a number that 2^(decimals + 1) makes an odd whole
// number.
QString FixedDecimalsText(double number, int decimals) {
    // A whole number (a count, a quantity in whole units, a round price) is
    // its digits and the zeros, which the general conversion takes several
    // times as long to reach; a negative zero is left to Qt as below.
    if (decimals >= 0 && decimals <= 17 && std::fabs(number) < 1e15 && number == std::trunc(number) &&
        !(number == 0.0 && std::signbit(number))) {
        char text[48];
        char* end = std::to_chars(text, text + 24, static_cast<long long>(number)).ptr;
        if (decimals > 0) {
            *end++ = '.';
            std::memset(end, '0', static_cast<size_t>(decimals));
            end += decimals;
        }
        return QString::fromLatin1(text, end - text);
    }
    if (decimals <= 17 && std::fabs(number) < 1e15 && !(number == 0.0 && std::signbit(number))) {
        const double doubled = std::ldexp(number, decimals + 1);
        const bool half = doubled == std::trunc(doubled) && std::fmod(doubled, 2.0) != 0.0;
        char text[48];
        const auto [end, error] =
            half ? std::to_chars_result{text, std::errc::value_too_large}
                 : std::to_chars(text, text + sizeof text, number, std::chars_format::fixed, decimals);
        if (error == std::errc())
            return QString::fromLatin1(text, end - text);
    }
    return QString::number(number, 'f', decimals);
}

} // namespace

QString FormatCell(const store::Value& value, const ColumnFormat& format) {
    if (value.IsNull())
        return {};
    if (format.decimals < 0)
        return value.ToString();
    const double number = value.ToDouble();
    if (format.blankZero && std::round(number * std::pow(10.0, format.decimals)) == 0.0)
        return {};
    QString text = FixedDecimalsText(number, format.decimals);
    if (format.thousands) {
        const bool negative = text.startsWith(QLatin1Char('-'));
        if (negative)
            text.remove(0, 1);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        const QString whole = point < 0 ? text : text.left(point);
        text = GroupThousands(whole) + (point < 0 ? QString() : text.mid(point));
        if (negative)
            text.prepend(QLatin1Char('-'));
    }
    // The point of a fixed-decimals number stands before its last decimals;
    // set in place, as a scan of every cell's text would cost more.
    const qsizetype point = text.size() - format.decimals - 1;
    if (format.decimals > 0 && point >= 0 && text[point] == QLatin1Char('.'))
        text[point] = QLatin1Char(',');
    return text;
}

GridColumn PixelColumn(const QString& field, const QString& caption, int pixels) {
    GridColumn column;
    column.field = field;
    column.caption = caption;
    column.pixels = pixels;
    return column;
}

} // namespace orvel
