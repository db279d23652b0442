#include "platform/ui/grid_columns.h"

#include <cmath>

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

} // namespace

QString FormatCell(const store::Value& value, const ColumnFormat& format) {
    if (value.IsNull())
        return {};
    if (format.decimals < 0)
        return value.ToString();
    const double number = value.ToDouble();
    if (format.blankZero && std::round(number * std::pow(10.0, format.decimals)) == 0.0)
        return {};
    QString text = QString::number(number, 'f', format.decimals);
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
